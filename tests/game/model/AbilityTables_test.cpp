// The three ability tables against every rule the records and the executors rely on. Each checker
// lists what is wrong with a table; the real tables must give nothing, and a copy broken in one of
// those ways must be caught.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game_settings.hpp"

namespace {

using eng::Json;
using Problems = std::vector<std::string>;
using SkT = SkillType;
using MgT = MagicType;
using TaT = TalentType;
using Mode = SkillWorkingMode;

// A file that cannot be opened or parsed gives a default Json instead of stopping. The checkers
// then report it as a broken table, so a wrong path fails the test and does not pass as an empty
// result.
Json readTable(const std::string& file) {
    std::ifstream in(std::string(game_settings::kAssetsDir) + "/Data/" + file);
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = Json::parse(ss.str());
    return parsed ? *parsed : Json();
}

// The kind has to match exactly: 20.0 is not accepted as an integer, nor 1 as a bool.
void needKind(Problems& p, const std::string& name, const Json& row, const char* key, Json::Kind kind) {
    if (!row.has(key) || row[key].kind() != kind) p.push_back(name + ": key " + key + " missing or of the wrong kind");
}

// The common keys of every ability row and the exact set of type names.
template <class E>
void checkCommon(Problems& p, const Json& table, const std::vector<E>& types, std::vector<const char*> extraInts,
                 std::vector<const char*> extraBools) {
    // The row checks below make no sense without an object, so this one problem is reported alone.
    if (!table.isObject()) {
        p.push_back("table is not an object");
        return;
    }
    // The names come from the enum, so a type added there without a row in the table is reported
    // at once.
    std::set<std::string> expected;
    for (E t : types) expected.insert(enum_support::nameOrNumber(t));
    // Looks for rows without a type, while the loop below looks for types without a row. A
    // misspelt row is therefore reported twice, as an unexpected row and as a missing one.
    for (const std::string& k : table.keys())
        if (!expected.count(k)) p.push_back("unexpected row " + k);
    for (const std::string& name : expected) {
        if (!table.has(name)) {
            p.push_back("missing row " + name);
            // With no row there is nothing further to check for this name.
            continue;
        }
        const Json& row = table[name];
        std::vector<const char*> ints = {"cost", "effect", "effect2", "rounds", "target", "range"};
        // Each ability kind adds its own keys here, such as "mode" for skills and "count" for
        // talents.
        ints.insert(ints.end(), extraInts.begin(), extraInts.end());
        for (const char* k : ints) needKind(p, name, row, k, Json::Kind::Int);
        needKind(p, name, row, "percentage", Json::Kind::Bool);
        for (const char* k : extraBools) needKind(p, name, row, k, Json::Kind::Bool);
        needKind(p, name, row, "icon", Json::Kind::String);
        // The text is optional, so a value of another kind counts as empty and is reported here as
        // well.
        if (row["icon"].asString().value_or("").empty()) p.push_back(name + ": no icon");
        if (row["cost"].asInt() < 0) p.push_back(name + ": negative cost");
        if (row["rounds"].asInt() < 0) p.push_back(name + ": negative rounds");
        int target = row["target"].asInt();
        int range = row["range"].asInt();
        // The sign tells the side, negative for friends and positive for enemies, so the size is
        // checked without it.
        int magnitude = target < 0 ? -target : target;
        // Allowed sizes are 0, 1 to 10, and 999 for everyone in reach. So -999 passes, while 11
        // and -50 do not.
        if (!(magnitude == 0 || magnitude == 999 || (magnitude >= 1 && magnitude <= 10)))
            p.push_back(name + ": target number out of use");
        if (range < 0) p.push_back(name + ": negative range");
    }
}

// Keeps the type lists in the rules short; an empty list gives false.
template <class E>
bool in(E t, std::initializer_list<E> set) {
    for (E s : set)
        if (s == t) return true;
    return false;
}

// Returns the broken rules as text, and an empty list means that the table is in order. It goes on
// after a problem where it can, so one run names them all.
Problems checkSkills(const Json& table) {
    Problems p;
    checkCommon(p, table, Skill::getAllTypes(), {"mode"}, {});
    // The rules below read the keys as numbers and flags without checking them again, so they run
    // only on a table whose rows and kinds are right.
    if (!p.empty()) return p;
    for (SkT t : Skill::getAllTypes()) {
        std::string n = enum_support::nameOrNumber(t);
        const Json& row = table[n];
        int mode = row["mode"].asInt();
        int target = row["target"].asInt();
        int range = row["range"].asInt();
        // Checked before the cast, so that the enum never holds a number outside its modes. The
        // other rules for this skill are skipped, since several of them compare the mode.
        if (mode < 0 || mode > 7) {
            p.push_back(n + ": mode out of range");
            continue;
        }
        Mode m = static_cast<Mode>(mode);
        // Types without an executor act only through the lasting bonuses of the permanent mode,
        // and a permanent skill is never performed, so it must be one of them.
        bool noExecutor = in(t, {SkT::Revive, SkT::Recharge, SkT::Stun_Strike, SkT::Extra_Strike,
                                 SkT::Enhance_Destructive_Magic, SkT::Enhance_Negative_Magic,
                                 SkT::Enhance_Positive_Magic, SkT::Rock_Skin, SkT::Magic_Resist});
        // Works in both directions: a skill without an executor in another mode would do nothing,
        // and one with an executor in the permanent mode would never be performed.
        if (noExecutor != (m == Mode::Permanent)) p.push_back(n + ": permanent mode and executor disagree");
        // Strikes that take only the target handed in react to the owner's own attack.
        if (in(t, {SkT::Curse_Strike, SkT::Weaken_Strike, SkT::Slow_Strike}) && m != Mode::OnAttack)
            p.push_back(n + ": must react to the owner's attack");
        // Fear and the counter strike act while the owner is being attacked.
        if (in(t, {SkT::Fear, SkT::Counter_Strike}) && m != Mode::OnBeAttacked)
            p.push_back(n + ": must react to being attacked");
        // The revival share is read right after the death reactions.
        if (t == SkT::Rebirth && m != Mode::OnDead) p.push_back(n + ": must react to death");
        // Executors without a target run the check with none: a one-target rule would always fail.
        bool noTarget = in(t, {SkT::Invisible, SkT::Illusion, SkT::War_Cry, SkT::Rebirth, SkT::Call_Companion,
                               SkT::Stomp, SkT::Berserk, SkT::Anger, SkT::Bloodlust, SkT::Resist, SkT::Roar,
                               SkT::Taunt, SkT::Hurrican, SkT::Frighten, SkT::Summon_Undead, SkT::Body_Mending,
                               SkT::Dodge_Aura, SkT::Speed_Aura, SkT::Mighty_Aura, SkT::Assassin_Aura});
        // Both signs are refused, since one friend needs a target as much as one enemy does.
        if (noTarget && (target == 1 || target == -1)) p.push_back(n + ": one-target rule on a skill without target");
        // Effects on the caster itself.
        if (in(t, {SkT::Invisible, SkT::Illusion, SkT::Rebirth, SkT::Call_Companion, SkT::Berserk, SkT::Anger,
                   SkT::Bloodlust, SkT::Resist, SkT::Body_Mending}) &&
            target != 0)
            p.push_back(n + ": must aim at the owner");
        // Helping skills go to friends; the rest of the targeted ones to enemies.
        bool helps = in(t, {SkT::War_Cry, SkT::Dodge_Aura, SkT::Speed_Aura, SkT::Mighty_Aura, SkT::Assassin_Aura,
                            SkT::Guard, SkT::Angel_Bless, SkT::Elemental_Enhance, SkT::Resurrect});
        // 0 is refused along with positive numbers, as it would aim the skill at the owner alone.
        if (helps && target >= 0) p.push_back(n + ": helping skill must aim at friends");
        // The two skills that use tombs stand with the harmful ones, because their target number
        // is positive too.
        bool hurts = in(t, {SkT::Roar, SkT::Taunt, SkT::Frighten, SkT::Stomp, SkT::Hurrican, SkT::Eat_Corpse,
                            SkT::Summon_Undead});
        if (hurts && target <= 0) p.push_back(n + ": must aim at enemies or their tombs");
        // A targeted skill needs cells to find its targets on; an owner-only one asks for no board.
        if (target != 0 && range < 1) p.push_back(n + ": targeted without range");
        // The reverse of the rule above: a range on an owner-only skill would never be used, so it
        // points to a mistake in one of the two numbers.
        if (target == 0 && range != 0) p.push_back(n + ": owner-only skill with a range");
        // The executor's values: copies, cells and chances that must be there to do anything.
        if (t == SkT::Illusion && row["effect2"].asInt() < 1) p.push_back(n + ": no illusion copies");
        // Here effect2 counts cells, so 0 would leave nothing to hit.
        if (t == SkT::Puncture && row["effect2"].asInt() < 1) p.push_back(n + ": punctures no cell");
        // A chance of 100 or more would make the strike certain.
        if (t == SkT::Extra_Strike && row["effect"].asInt() > 99) p.push_back(n + ": chance above 99");
        // Per-mille skills show their values divided by ten only when flagged as percentages.
        if (Skill::isPercentageValueBasedOn1000(t) && !row["percentage"].asBool())
            p.push_back(n + ": per-mille skill not flagged as a percentage");
        // 1000 stands for the whole in per-mille values, and the cap itself is still allowed.
        if (t == SkT::Anger && row["effect"].asInt() > 1000) p.push_back(n + ": above the Anger cap");
        if (t == SkT::Resist && row["effect"].asInt() > 500) p.push_back(n + ": above the Resist cap");
        // Skills that lay an effect for their rounds need at least one.
        bool laysEffect =
            in(t, {SkT::Bite, SkT::Charge, SkT::Devour, SkT::Curse_Strike, SkT::Weaken_Strike, SkT::Slow_Strike,
                   SkT::Chaos_Strike, SkT::Elemental_Enhance, SkT::War_Cry, SkT::Tear, SkT::Constrict, SkT::Berserk,
                   SkT::Anger, SkT::Bloodlust, SkT::Resist, SkT::Guard, SkT::Spout_Venom, SkT::Roar, SkT::Taunt,
                   SkT::Silence, SkT::Dodge_Aura, SkT::Speed_Aura, SkT::Mighty_Aura, SkT::Assassin_Aura,
                   SkT::Angel_Bless, SkT::Web, SkT::Jump_Attack, SkT::Frighten, SkT::Death_Strike, SkT::Body_Mending,
                   SkT::Demon_Drag, SkT::Infect, SkT::Invisible});
        // An effect with 0 rounds would be over as soon as it was laid.
        if (laysEffect && row["rounds"].asInt() < 1) p.push_back(n + ": effect without rounds");
        // An action that costs more than the action points a monster can hold is never affordable.
        if (row["cost"].asInt() > 100) p.push_back(n + ": costs more than the action-point cap");
    }
    // Problems stand in the order of the skill types, with those of one skill next to each other.
    return p;
}

// Works like the skill check, with one flag more in the common part and stricter numbers: magics
// are all cast on something, so range and power may not be 0.
Problems checkMagics(const Json& table) {
    Problems p;
    checkCommon(p, table, Magic::getAllTypes(), {}, {"have_effect_range"});
    // As with skills, the rules below rely on the keys being present and of the right kind.
    if (!p.empty()) return p;
    for (MgT t : Magic::getAllTypes()) {
        std::string n = enum_support::nameOrNumber(t);
        const Json& row = table[n];
        int target = row["target"].asInt();
        // The common check allows a cost of 0; a magic must cost something.
        if (row["cost"].asInt() < 1) p.push_back(n + ": free magic");
        if (row["range"].asInt() < 1) p.push_back(n + ": no range");
        if (row["effect"].asInt() < 1) p.push_back(n + ": no power");
        // Equal ends pass, since that is just a fixed power. Without the flag effect2 is not an
        // upper end, so it may be lower.
        if (row["have_effect_range"].asBool() && row["effect2"].asInt() < row["effect"].asInt())
            p.push_back(n + ": power range upside down");
        // Positive magics help friends; the others are aimed at enemies (the availability check
        // asks for a hostile within range for them).
        if (Magic::isPositive(t) && target >= 0) p.push_back(n + ": positive magic must aim at friends");
        // Together with the rule above this leaves no place for 0: a magic never aims at its
        // caster alone.
        if (!Magic::isPositive(t) && target <= 0) p.push_back(n + ": must aim at enemies");
        // The sign rule alone would let -10 through, and some friends would then miss the healing.
        if (t == MgT::Mass_Heal && target != -999) p.push_back(n + ": must reach every friend");
        if (t == MgT::Arrow_Rain && target != 999) p.push_back(n + ": must reach every hostile");
        // The jumps are 0.1 / targetNumber apart and fall off by effect2 percent each.
        if (t == MgT::Chain_Lightning &&
            (target < 1 || row["effect2"].asInt() < 1 || row["effect2"].asInt() > 100))
            p.push_back(n + ": jumps need a count and a falloff within 1..100");
        if (t == MgT::Icicle && target < 1) p.push_back(n + ": no icicle target");
        // Lists the magics that leave an effect behind; a new one of that sort has to be added
        // here, or its rounds go unchecked.
        bool laysEffect = in(t, {MgT::Toxic_Cloud, MgT::Curse, MgT::Weaken, MgT::Slow, MgT::Confusion, MgT::Paralyze,
                                 MgT::Chaos, MgT::Rejuvenation, MgT::Stone_Skin, MgT::Haste, MgT::Attack_Up,
                                 MgT::Magic_Protection, MgT::Magic_Shield});
        if (laysEffect && row["rounds"].asInt() < 1) p.push_back(n + ": effect without rounds");
    }
    return p;
}

// Follows the same steps as the other two checks, with the count and the intelligence flag as
// extra keys.
Problems checkTalents(const Json& table) {
    Problems p;
    checkCommon(p, table, Talent::getAllTypes(), {"count"}, {"based_on_inte"});
    if (!p.empty()) return p;
    for (TaT t : Talent::getAllTypes()) {
        std::string n = enum_support::nameOrNumber(t);
        const Json& row = table[n];
        int target = row["target"].asInt();
        int count = row["count"].asInt();
        // A cost of 100 still passes, as a monster with full action points can pay it; 101 does
        // not.
        if (row["cost"].asInt() > 100) p.push_back(n + ": costs more than the action-point cap");
        // Only these use intelligence points, and the description must say so.
        bool byInte = in(t, {TaT::Lightning_Storm, TaT::Fire_Missile, TaT::Magic_Implosion});
        // Fails both when the flag is missing on one of the three and when it is set on another
        // talent, since the description would be wrong either way.
        if (row["based_on_inte"].asBool() != byInte) p.push_back(n + ": intelligence flag disagrees with its use");
        // Range points are drawn between effect and effect2.
        if (in(t, {TaT::Guardian, TaT::Nature_Force, TaT::Krylde_Curse}) &&
            row["effect2"].asInt() < row["effect"].asInt())
            p.push_back(n + ": range points upside down");
        // Everything from 0 upwards is refused, so these talents can reach neither enemies nor
        // just the owner.
        if (in(t, {TaT::Guardian, TaT::Nature_Force, TaT::Heaven_Contract}) && target >= 0)
            p.push_back(n + ": helping talent must aim at friends");
        // Both numbers must be exactly 1; a longer range would let the strike land from afar.
        if (in(t, {TaT::Frenzy_Attack, TaT::Heavy_Strike}) && (target != 1 || row["range"].asInt() != 1))
            p.push_back(n + ": strikes one adjacent target");
        if (in(t, {TaT::Undead_Legion, TaT::Shadow_Warrior}) && target != 0) p.push_back(n + ": summons for its owner");
        // For these the count is the number of waves, hits or summons, so 0 would spend the cost
        // for nothing.
        bool waves = in(t, {TaT::Fire_Breathing, TaT::Sonic_Roar, TaT::Frenzy_Attack, TaT::Lightning_Storm,
                            TaT::Fire_Missile, TaT::Whirlwind, TaT::Undead_Legion, TaT::Shadow_Warrior});
        if (waves && count < 1) p.push_back(n + ": hits or summons nothing");
        // For the other talents a count of 0 is fine; only a negative one is refused.
        if (count < 0) p.push_back(n + ": negative count");
        // A talent aimed at cells within its range needs a range; the front-area ones do not.
        bool frontArea = in(t, {TaT::Fire_Breathing, TaT::Sonic_Roar, TaT::Moon_Blade});
        // A target of 0 is left out, because such a talent stays with its owner and needs no
        // cells.
        if (!frontArea && target != 0 && row["range"].asInt() < 1) p.push_back(n + ": targeted without range");
        // The front-area talents are let off the range rule, so their target number gets a check
        // of its own.
        if (frontArea && target <= 0) p.push_back(n + ": front attack must aim at enemies");
    }
    return p;
}

// One problem per line, and an empty text for none. Comparing this with "" makes a failed test
// print the problems themselves and not just their number.
std::string joined(const Problems& p) {
    std::string s;
    for (const auto& x : p) s += x + "\n";
    return s;
}

// One way to spoil a table: the label is printed if the change goes unnoticed, and the function
// changes the Json it is given in place.
struct Breakage {
    const char* what;
    std::function<void(Json&)> apply;
};

// Tests the checkers themselves: a rule that never fires would let the real tables pass without
// proving anything.
void expectCaught(const char* tableFile, const std::function<Problems(const Json&)>& check,
                  const std::vector<Breakage>& breakages) {
    Json table = readTable(tableFile);
    for (const auto& b : breakages) {
        // Every breakage starts from a new copy, so changes do not add up and one cannot be caught
        // on account of another.
        Json copy = table;
        b.apply(copy);
        // Asks for some problem, not for a certain one. That the breakage caused it follows from
        // the test on the unbroken tables, which allows no problem at all.
        EXPECT_FALSE(check(copy).empty()) << tableFile << " broken by: " << b.what;
    }
}

}  // namespace

// Runs on the files the game loads, so an edit to the data that breaks a rule fails here with the
// row and the rule named.
TEST(AbilityTables, ShippedTablesKeepEveryRule) {
    EXPECT_EQ(joined(checkSkills(readTable("skills_data.json"))), "");
    EXPECT_EQ(joined(checkMagics(readTable("magics_data.json"))), "");
    EXPECT_EQ(joined(checkTalents(readTable("talent_data.json"))), "");
    // The check above already ties the rows to the list of types; the size ties both to
    // TOTAL_TYPE, which has to be raised along with a new type.
    EXPECT_EQ(readTable("skills_data.json").size(), static_cast<size_t>(Skill::TOTAL_TYPE));
    EXPECT_EQ(readTable("magics_data.json").size(), static_cast<size_t>(Magic::TOTAL_TYPE));
    EXPECT_EQ(readTable("talent_data.json").size(), static_cast<size_t>(Talent::TOTAL_TYPE));
}

TEST(AbilityTables, BrokenSkillTableIsCaught) {
    // Each change keeps the rest of the row as it is. War_Cry with 999, for example, is a valid
    // target number and fails only because a helping skill must aim at friends. A new rule in
    // checkSkills should get a row here that breaks it.
    expectCaught("skills_data.json", checkSkills,
                 {
                     {"a row missing", [](Json& t) { t.erase("Bite"); }},
                     {"a misspelt row", [](Json& t) { t.set("Hurricane", t["Hurrican"]); t.erase("Hurrican"); }},
                     {"a real where an integer belongs", [](Json& t) { t["Grab"]["cost"] = Json(20.0); }},
                     {"percentage as a number", [](Json& t) { t["Grab"]["percentage"] = Json(1); }},
                     {"Revive made active", [](Json& t) { t["Revive"]["mode"] = Json(0); }},
                     {"Bite made permanent", [](Json& t) { t["Bite"]["mode"] = Json(1); }},
                     {"Curse_Strike made active", [](Json& t) { t["Curse_Strike"]["mode"] = Json(0); }},
                     {"Fear reacting to its own attack", [](Json& t) { t["Fear"]["mode"] = Json(3); }},
                     {"Rebirth made periodic", [](Json& t) { t["Rebirth"]["mode"] = Json(2); }},
                     {"War_Cry aimed at one", [](Json& t) { t["War_Cry"]["target"] = Json(-1); }},
                     {"War_Cry aimed at enemies", [](Json& t) { t["War_Cry"]["target"] = Json(999); }},
                     {"Resurrect aimed at enemies", [](Json& t) { t["Resurrect"]["target"] = Json(1); }},
                     {"Bite without range", [](Json& t) { t["Bite"]["range"] = Json(0); }},
                     {"Anger with a range", [](Json& t) { t["Anger"]["range"] = Json(2); }},
                     {"Illusion without copies", [](Json& t) { t["Illusion"]["effect2"] = Json(0); }},
                     {"aura not a percentage", [](Json& t) { t["Speed_Aura"]["percentage"] = Json(false); }},
                     {"Silence without rounds", [](Json& t) { t["Silence"]["rounds"] = Json(0); }},
                     {"unaffordable cost", [](Json& t) { t["Stomp"]["cost"] = Json(150); }},
                     {"mode out of range", [](Json& t) { t["Grab"]["mode"] = Json(9); }},
                 });
}

TEST(AbilityTables, BrokenMagicTableIsCaught) {
    // The Heal row with effect2 at 10 counts on the real table having a higher effect and the
    // range flag set; if Heal were retuned below that, this row would need a smaller number.
    expectCaught("magics_data.json", checkMagics,
                 {
                     {"a row missing", [](Json& t) { t.erase("Haste"); }},
                     {"Heal aimed at enemies", [](Json& t) { t["Heal"]["target"] = Json(1); }},
                     {"Fireball aimed at friends", [](Json& t) { t["Fireball"]["target"] = Json(-1); }},
                     {"Heal range upside down", [](Json& t) { t["Heal"]["effect2"] = Json(10); }},
                     {"Chain_Lightning without jumps", [](Json& t) { t["Chain_Lightning"]["target"] = Json(0); }},
                     {"Curse without rounds", [](Json& t) { t["Curse"]["rounds"] = Json(0); }},
                     {"range flag missing", [](Json& t) { t["Heal"].erase("have_effect_range"); }},
                     {"free spell", [](Json& t) { t["Slow"]["cost"] = Json(0); }},
                 });
}

TEST(AbilityTables, BrokenTalentTableIsCaught) {
    // Tornado at 101 sits one above the cap, so a limit that slipped by one would be noticed.
    // Guardian with effect2 at 1 is caught as long as its effect in the real table is above 1.
    expectCaught("talent_data.json", checkTalents,
                 {
                     {"a row missing", [](Json& t) { t.erase("Tornado"); }},
                     {"count missing", [](Json& t) { t["Whirlwind"].erase("count"); }},
                     {"no breath waves", [](Json& t) { t["Fire_Breathing"]["count"] = Json(0); }},
                     {"intelligence flag on a strike", [](Json& t) { t["Heavy_Strike"]["based_on_inte"] = Json(true); }},
                     {"intelligence flag off the storm", [](Json& t) { t["Lightning_Storm"]["based_on_inte"] = Json(false); }},
                     {"Guardian points upside down", [](Json& t) { t["Guardian"]["effect2"] = Json(1); }},
                     {"Guardian aimed at enemies", [](Json& t) { t["Guardian"]["target"] = Json(999); }},
                     {"Frenzy_Attack from afar", [](Json& t) { t["Frenzy_Attack"]["range"] = Json(3); }},
                     {"unaffordable cost", [](Json& t) { t["Tornado"]["cost"] = Json(101); }},
                 });
}
