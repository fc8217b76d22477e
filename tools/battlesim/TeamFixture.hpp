#pragma once
// The teams of a simulated battle: the player's team and the first wave of enemies, each monster
// given by species, level and kind, with optional skills, magics, talent level and behaviour
// preferences. Read from a JSON fixture:
//   {"team":    [{"species": "Treant", "level": 5, "kind": "Normal",
//                 "skills": [{"type": "Heavy_Strike", "level": 3}], "magics": ["Heal", {"type": "Haste", "level": 2}],
//                 "talentLevel": 1,
//                 "preferences": {"bUseTalent": true, "actionChanceList": [60, 10, 20, 10]}}],
//    "enemies": [...]}
// Absent skills: the species' skills levelled as a generated enemy's are; absent magics: none;
// absent talent level: the species' talent as made. Given preferences are customised ones (the
// lists default as a new record's); "preferences": null leaves the monster without a record.
// Or drawn: random teams of every species at one level, some of the team set to release their
// talent.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codec/json.hpp"
#include "game/model/ModelTypes.hpp"

struct MonsterSpec {
    MonsterType species = MonsterType::Unknown;
    int level = 1;
    MonsterKind kind = MonsterKind::Normal;
    std::optional<std::vector<std::pair<SkillType, int>>> skills;
    std::optional<std::vector<std::pair<MagicType, int>>> magics;
    std::optional<int> talentLevel;
    bool randomMagics = false;  // without listed magics: random ones, as a generated enemy gets
    enum class Prefs { Default, Custom, None } prefs = Prefs::Default;
    bool bUseTalent = false;
    std::vector<int> actionChanceList, skillChanceList, magicChanceList;

    // A fresh monster as this entry describes it.
    MonsterPtr make() const;
};

struct TeamFixture {
    static constexpr int MIN_TEAM = 1;
    static constexpr int MAX_TEAM = 12;  // the start cells of a side
    std::vector<MonsterSpec> team, enemies;

    // The fixture in the text; on a fault none, and `problem` is one line naming the entry
    // ("team[2].species: unknown species \"Foo\"").
    static std::optional<TeamFixture> parse(std::string_view text, std::string& problem);
    // Teams of 1 to 6 monsters each of any species at that level, drawn from the seeded generator;
    // about a third of the team customised to release its talent at full rage.
    static TeamFixture random(int level);
};
