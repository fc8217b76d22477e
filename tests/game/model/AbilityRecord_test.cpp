/*
 * Checks the rules of skill, magic and talent records without a board: level scaling and rounding,
 * creation from the tables, saving and reading back, description arguments, target limits and
 * sound names. Many tests run the rows of a small local Case list through one loop and print the
 * row when it fails. Tests that change the shared tables run on the AbilityRecords fixture, whose
 * TearDown resets the game manager so that the change does not reach the next test. Log and sound
 * recorders are built before the calls they listen to, and the log is cleared where an older
 * message could answer for a new one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/random.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/model/AbilityText.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "tests/game/model/AbilityBoardFakes.hpp"

using namespace ability_test;
using SkT = SkillType;
using MgT = MagicType;
using TaT = TalentType;

namespace {

class AbilityRecords : public ::testing::Test {
protected:
    void TearDown() override {
        // Tests on this fixture erase or change table entries in place; the reset keeps those
        // changes from leaking into the next test.
        GameManager::resetInstance();
        // The lookups set by tests capture local variables by reference, so one left installed
        // would write to variables that no longer exist.
        ability_text::setLookup(nullptr);
    }
};

}  // namespace

// The cost is (0.75 + 0.25 x level) x base cost x 0.3, rounded to the nearest whole number with
// ties going to the even one. Level 3 with cost 20 gives 1.5 x 20 x 0.3 = 9.
TEST(MagicCostByLevel, GrowsAQuarterPerLevelAndRoundsHalvesToEven) {
    struct Case {
        int level, cost, mp;
    };
    // The ties are the telling rows: 4.5 goes down to 4 and 7.5 goes up to 8, which plain rounding
    // up or cutting off would not both give.
    const Case cases[] = {
        {3, 20, 9},    // 1.5 x 20 x 0.3
        {1, 5, 2},     // 1.5 -> 2
        {1, 15, 4},    // 4.5 -> 4
        {1, 35, 10},   // 10.5 -> 10
        {1, 25, 8},    // 7.5 -> 8
        {2, 10, 4},    // 3.75
        {5, 10, 6},    // 2 x 10 x 0.3
        {4, 30, 16},   // 15.75
        {1, 999, 300}, // a missing prototype keeps cost 999
        {0, 20, 4},    // not learned: 0.75 x 20 x 0.3 = 4.5 -> 4
    };
    for (const auto& c : cases) {
        Magic m;
        m.level = c.level;
        m.cost = c.cost;
        EXPECT_EQ(m.getActualCost(), c.mp) << "level " << c.level << " cost " << c.cost;
    }
    // One record through the same cases in turn: a level or base cost changed since the last ask
    // gives the new cost, not the one worked out before.
    Magic one;
    // Neighbouring rows change either the level, the cost or both. From {1, 35} to {1, 25} just
    // the cost moves, and from {2, 10} to {5, 10} just the level, so a kept result that watched
    // one of the two would show up.
    for (const auto& c : cases) {
        one.level = c.level;
        one.cost = c.cost;
        EXPECT_EQ(one.getActualCost(), c.mp) << "level " << c.level << " cost " << c.cost;
        // A second ask with nothing changed must give the same answer.
        EXPECT_EQ(one.getActualCost(), c.mp);
    }
}

// The factor is 0.875 + 0.125 x level, so level 1 leaves the value as it is, level 5 adds half and
// level 0 takes off an eighth.
TEST(AbilityLevels, LevelFactorScalesEffectsAndRoundsHalvesToEven) {
    struct Case {
        int level, effect, actual;
        float factor;
    };
    // These factors are multiples of an eighth and exact in binary, so the products really land on
    // the halves: 10 x 1.25 = 12.5 goes to 12, while 4 x 1.375 = 5.5 goes to 6.
    const Case cases[] = {
        {1, 100, 100, 1.0f}, {5, 100, 150, 1.5f}, {2, 20, 22, 1.125f},  // 22.5 -> 22
        {3, 10, 12, 1.25f},  {4, 4, 6, 1.375f},   {5, 5, 8, 1.5f},      // 5.5 -> 6, 7.5 -> 8
        {0, 8, 7, 0.875f},
    };
    for (const auto& c : cases) {
        Skill s;
        s.level = c.level;
        s.effect = c.effect;
        s.effect2 = c.effect;
        EXPECT_FLOAT_EQ(s.getLevelFactor(), c.factor) << c.level;
        EXPECT_EQ(s.getActualEffect(), c.actual) << c.level << " " << c.effect;
        EXPECT_EQ(s.getActualEffect2(), c.actual);
        // The factor comes from the already rounded effect: level 2 with effect 20 gives 0.22, not
        // 0.225.
        EXPECT_FLOAT_EQ(s.getActualEffectFactor(), c.actual / 100.0f);
    }
}

// The extra rounds are (level - 1) / 2 in whole numbers: none at level 1, one at levels 3 and 4,
// two at level 5. The Bite row shows that other types do not get them.
TEST(AbilityLevels, InvisibleAndSilenceLastLongerEveryOtherLevel) {
    struct Case {
        SkT type;
        int level, extra;
    };
    const Case cases[] = {{SkT::Invisible, 1, 0}, {SkT::Invisible, 3, 1}, {SkT::Invisible, 4, 1},
                          {SkT::Invisible, 5, 2}, {SkT::Silence, 5, 2},   {SkT::Bite, 5, 0}};
    for (const auto& c : cases) {
        Skill s;
        s.type = c.type;
        s.level = c.level;
        s.rounds = 2;
        EXPECT_EQ(s.getActualRounds(), 2 + c.extra) << Skill::typeName(c.type) << " " << c.level;
    }
    // A new record starts at level 0. Stepping past either end is refused with false, whereas
    // assigning a level beyond the top is accepted and cut to 5.
    Skill s;
    s.incrLevel();
    EXPECT_EQ(s.level, 1);
    s.level = 5;
    EXPECT_FALSE(s.incrLevel());
    s.level = 0;
    EXPECT_FALSE(s.decrLevel());
    s.assignLevel(9);
    EXPECT_EQ(s.level, 5);
}

// A refused type gives a null pointer, so callers have to check the result before using it.
TEST_F(AbilityRecords, FactoriesRefuseBadTypesAndLoadPrototypes) {
    LogCapture logs;
    EXPECT_EQ(Skill::getInstance(SkT::Unknown, 1, nullptr), nullptr);
    EXPECT_TRUE(logs.hasWarning("type is wrong! aType: Unknown"));
    // A number outside the enum has no name, so the warning shows the number itself.
    EXPECT_EQ(Skill::getInstance(static_cast<SkT>(63), 1, nullptr), nullptr);
    EXPECT_TRUE(logs.hasWarning("type is wrong! aType: 63"));
    EXPECT_EQ(Magic::getInstance(MgT::Unknown, 1, nullptr), nullptr);
    EXPECT_TRUE(logs.hasWarning("type is wrong!"));
    EXPECT_EQ(Talent::getInstance(static_cast<TaT>(21)), nullptr);
    EXPECT_EQ(Talent::getInstance(TaT::Unknown), nullptr);

    // Expected values are read from the table instead of being written out, so retuning the data
    // does not break this test.
    const eng::Json& skills = GameManager::Instance()->tables().skillBasicDatas;
    // Level 9 is asked for on purpose: the skill factory cuts it to MAX_LEVEL.
    auto bite = Skill::getInstance(SkT::Bite, 9, nullptr);
    ASSERT_NE(bite, nullptr);
    EXPECT_EQ(bite->level, Skill::MAX_LEVEL);
    EXPECT_EQ(bite->cost, skills["Bite"]["cost"].asInt());
    EXPECT_EQ(bite->effect, skills["Bite"]["effect"].asInt());
    EXPECT_EQ(bite->rounds, skills["Bite"]["rounds"].asInt());
    EXPECT_EQ(bite->targetNumber, skills["Bite"]["target"].asInt());
    EXPECT_EQ(bite->iconName, "icon_skill_bite");
    EXPECT_EQ(static_cast<int>(bite->mode), skills["Bite"]["mode"].asInt());
    // A permanent skill must count as passive too.
    auto revive = Skill::getInstance(SkT::Revive, 1, nullptr);
    EXPECT_TRUE(revive->isPermanent());
    EXPECT_TRUE(revive->isPassive());

    auto heal = Magic::getInstance(MgT::Heal, 7, nullptr);  // a magic's level is not capped here
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->level, 7);
    EXPECT_TRUE(heal->bHaveEffectRange);
    EXPECT_EQ(heal->range, GameManager::Instance()->tables().magicBasicDatas["Heal"]["range"].asInt());

    auto storm = Talent::getInstance(TaT::Lightning_Storm);
    ASSERT_NE(storm, nullptr);
    // The talent factory is given no level here; a talent begins at 0, which counts as not
    // learned.
    EXPECT_EQ(storm->level, 0);
    EXPECT_FALSE(storm->isLearned());
    EXPECT_EQ(storm->performCount, GameManager::Instance()->tables().talentBasicDatas["Lightning_Storm"]["count"].asInt());
    EXPECT_TRUE(storm->bBasedOnIntelligence);

    // The copy is a separate record with the same type and level, and it has no owner, like the
    // record it was made from.
    auto copy = bite->copy();
    EXPECT_EQ(copy->type, SkT::Bite);
    EXPECT_EQ(copy->level, bite->level);
    EXPECT_EQ(copy->owner, nullptr);
}

// The factories still return a record when the table fails them, so callers get the constructor's
// values and a log entry instead of null.
TEST_F(AbilityRecords, MissingOrBrokenPrototypeLeavesConstructorValues) {
    LogCapture logs;
    GameManager::Instance()->tables().skillBasicDatas.erase("Bite");
    auto bite = Skill::getInstance(SkT::Bite, 1, nullptr);
    ASSERT_NE(bite, nullptr);
    EXPECT_TRUE(logs.hasWarning("wrong skill type! Bite"));
    EXPECT_TRUE(logs.hasWarning("there is no json data."));
    // The constructor's cost is 999, above the 100 that the table checks allow for a skill, so a
    // skill without data stands out.
    EXPECT_EQ(bite->cost, 999);
    EXPECT_EQ(bite->rounds, 0);
    EXPECT_EQ(bite->targetNumber, 0);

    GameManager::Instance()->tables().magicBasicDatas.erase("Slow");
    auto slow = Magic::getInstance(MgT::Slow, 1, nullptr);
    ASSERT_NE(slow, nullptr);
    // Magics take another path than skills here: the missing row ends in a logged exception, not
    // in the two warnings above.
    EXPECT_TRUE(logs.hasError("get exception: "));
    // The cost stays 999, and at level 1 that is 999 x 0.3 = 299.7, rounded to 300.
    EXPECT_EQ(slow->getActualCost(), 300);

    // The error logged for Slow has the same text, so without this the next check would pass on
    // the old line.
    logs.lines.clear();
    // The row itself stays and loses just one key, which is enough to raise the exception and
    // leave the count at 0.
    GameManager::Instance()->tables().talentBasicDatas["Tornado"].erase("count");
    auto tornado = Talent::getInstance(TaT::Tornado);
    EXPECT_TRUE(logs.hasError("get exception: "));
    EXPECT_EQ(tornado->performCount, 0);
}

// Each kind keeps what it read of a prototype for the next record of the type; a change made
// through the writable tables, or an entry taken away, is seen by the next record all the same.
TEST_F(AbilityRecords, KeptPrototypeValuesFollowTheTables) {
    using Tables = StaticTables;
    struct Case {
        const char* what;
        // A pointer to member names the table without holding it, so it is looked up in the
        // current game manager at each use.
        eng::Json Tables::*table;
        const char* entry;
        const char* key;
        // Builds a new record at each call; reading an old record again would show nothing about
        // what is kept.
        std::function<int()> make;  // the value of a record made now, as read from `key`
    };
    const Case cases[] = {
        {"skill", &Tables::skillBasicDatas, "Bite", "cost", [] { return Skill::getInstance(SkT::Bite, 1, nullptr)->cost; }},
        {"magic", &Tables::magicBasicDatas, "Heal", "range", [] { return Magic::getInstance(MgT::Heal, 1, nullptr)->range; }},
        {"talent", &Tables::talentBasicDatas, "Lightning_Storm", "count",
         [] { return Talent::getInstance(TaT::Lightning_Storm)->performCount; }},
        {"species", &Tables::monsterBasicDatas, "Treant", "dmg_dice_number",
         [] { return Monster::getInstance(MonsterType::Treant, 1)->dmgDiceNumber; }},
    };
    // Returns a reference into the live table. The arrow type spells that out, because a plain
    // lambda would return a copy and the changes below would miss the table.
    auto entry = [](const Case& c) -> eng::Json& { return (GameManager::Instance()->tables().*c.table)[c.entry]; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first record reads the table and the second may use the kept values. The row is then
        // changed to read + 7, which can never equal the old value, and set back, so two changes
        // in a row must be noticed.
        const int read = c.make();
        EXPECT_EQ(read, entry(c)[c.key].asInt());
        EXPECT_EQ(c.make(), read);
        entry(c).set(c.key, eng::Json(read + 7));
        EXPECT_EQ(c.make(), read + 7);
        // Setting the old value back also leaves the row as the later parts of the test expect it.
        entry(c).set(c.key, eng::Json(read));
        EXPECT_EQ(c.make(), read);
    }
    // An entry gone after a kept read: the record is made as without one.
    LogCapture logs;
    // This first read matters: it gives the skill kind something to keep, so that the erase below
    // tests a kept entry and not a row never seen.
    ASSERT_EQ(Skill::getInstance(SkT::Grab, 1, nullptr)->cost, GameManager::Instance()->tables().skillBasicDatas["Grab"]["cost"].asInt());
    GameManager::Instance()->tables().skillBasicDatas.erase("Grab");
    EXPECT_EQ(Skill::getInstance(SkT::Grab, 1, nullptr)->cost, 999);
    EXPECT_TRUE(logs.hasWarning("wrong skill type! Grab"));
    // A species read from a broken entry is not kept: it is read, and reported, every time.
    GameManager::Instance()->tables().monsterBasicDatas["Goblin"].erase("talent");
    for (int i = 0; i < 2; ++i) {
        // Clearing inside the loop makes the second pass prove its own report instead of finding
        // the line from the first.
        logs.lines.clear();
        Monster::getInstance(MonsterType::Goblin, 1);
        EXPECT_TRUE(logs.hasError("get exception: ")) << i;
    }
}

// Just the type and level are saved; the other values come back from the tables when the form is
// read.
TEST_F(AbilityRecords, SavedSkillsAndMagicsReadBackEqual) {
    // Covers both ends of the level range, with 0 for a skill not yet learned.
    const std::pair<SkT, int> skills[] = {{SkT::Grab, 1}, {SkT::Absorb_Energy, 5}, {SkT::Silence, 0}};
    for (auto [type, lv] : skills) {
        auto s = Skill::getInstance(type, lv, nullptr);
        eng::Json saved = s->toJSON();
        // Compared as text, so the key order and the absence of other keys are fixed as well. A
        // Bite at level 1 would be saved as {"type":2,"level":1}.
        EXPECT_EQ(saved.dump(), "{\"type\":" + std::to_string(static_cast<int>(type)) + ",\"level\":" +
                                    std::to_string(lv) + "}");
        // Starts with constructor values, so a matching cost and mode can only come from the
        // prototype found through the saved type.
        Skill back;
        ASSERT_TRUE(back.parseJSON(*eng::Json::parse(saved.dump())));
        EXPECT_EQ(back.type, s->type);
        EXPECT_EQ(back.level, s->level);
        EXPECT_EQ(back.cost, s->cost);
        EXPECT_EQ(back.mode, s->mode);
        // Saving again must give the same form, or records would drift with each save and load.
        EXPECT_EQ(back.toJSON(), saved);
    }
    const std::pair<MgT, int> magics[] = {{MgT::Fireball, 1}, {MgT::Chaos, 3}, {MgT::Magic_Shield, 5}};
    for (auto [type, lv] : magics) {
        auto m = Magic::getInstance(type, lv, nullptr);
        eng::Json saved = m->toJSON();
        Magic back;
        ASSERT_TRUE(back.parseJSON(*eng::Json::parse(saved.dump())));
        EXPECT_EQ(back.type, type);
        EXPECT_EQ(back.level, lv);
        EXPECT_EQ(back.bHaveEffectRange, m->bHaveEffectRange);
        // The cost depends on both the level and the base cost, so this one comparison covers the
        // saved part and the part taken from the table.
        EXPECT_EQ(back.getActualCost(), m->getActualCost());
        EXPECT_EQ(back.toJSON(), saved);
    }
}

TEST_F(AbilityRecords, SavedFormsWithoutARequiredKeyFail) {
    LogCapture logs;
    // The three forms lack the type, the level and both in turn; neither key has a default.
    for (const char* text : {R"({"level":2})", R"({"type":2})", R"({})"}) {
        // The forms log the same error, so the lines are cleared before each parse.
        logs.lines.clear();
        Skill s;
        EXPECT_FALSE(s.parseJSON(*eng::Json::parse(text))) << text;
        EXPECT_TRUE(logs.hasError("get exception: ")) << text;
        Magic m;
        logs.lines.clear();
        EXPECT_FALSE(m.parseJSON(*eng::Json::parse(text))) << text;
        EXPECT_TRUE(logs.hasError("get exception: ")) << text;
    }
    // What was read before the missing key stays.
    Skill partly;
    // The type is read before the level. A caller that ignores the false result is left with a
    // Bite at level 0.
    EXPECT_FALSE(partly.parseJSON(*eng::Json::parse(R"({"type":2})")));
    EXPECT_EQ(partly.type, SkT::Bite);
    EXPECT_EQ(partly.level, 0);

    // A monster's list keeps a failed element with what it read, and says so with the whole array.
    logs.lines.clear();
    // The broken element sits in the middle, to show that the ones before and after it are still
    // read.
    auto list = MyJsonObject::JsonArray2List<Skill>(
        *eng::Json::parse(R"([{"type":1,"level":1},{"type":2},{"type":3,"level":2}])"), false);
    // Later lines index the list, so a wrong size stops the test here.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]->type, SkT::Bite);
    EXPECT_EQ(list[2]->level, 2);
    EXPECT_TRUE(logs.hasWarning("parse error!!!!!!!!!!!!!!!!!!!!!!!! [{\"type\":1"));
}

// Numbers that are valid JSON but far out of range are accepted and brought into range, not
// refused.
TEST_F(AbilityRecords, DamagedSavedLevelsStayWithinTheMaximum) {
    for (const char* text : {R"({"type":2,"level":100000})", R"({"type":2,"level":-7})"}) {
        Skill s;
        ASSERT_TRUE(s.parseJSON(*eng::Json::parse(text)));
        // Only the bounds are asked for here; which level a negative number turns into is left
        // open.
        EXPECT_GE(s.level, 0);
        EXPECT_LE(s.level, Skill::MAX_LEVEL);
        Magic m;
        ASSERT_TRUE(m.parseJSON(*eng::Json::parse(R"({"type":201,"level":100000})")));
        // Reading a saved form caps the level, unlike Magic::getInstance, which took level 7 as
        // given.
        EXPECT_EQ(m.level, Magic::MAX_LEVEL);
    }
}

// Talents have no saved form of their own: writing gives null, reading gives false, and both log
// an error.
TEST_F(AbilityRecords, TalentKeepsTheBaseRecordOperations) {
    LogCapture logs;
    auto t = Talent::getInstance(TaT::Guardian);
    EXPECT_TRUE(t->toJSON().isNull());
    EXPECT_TRUE(logs.hasError("the toJSON methold should be overwritten."));
    EXPECT_FALSE(t->parseJSON(eng::Json::object()));
    EXPECT_TRUE(logs.hasError("the parseJSON methold should be overwritten."));
}

TEST(MagicKinds, KindFollowsTheTypeNumber) {
    struct Case {
        int number;
        MagicKind kind;
    };
    // The rows sit on the edges: 1 to 99 is destructive, 101 to 199 negative and 201 onwards
    // positive, while 0, 100 and 200 belong to no kind. A new magic has to take its number from
    // the block of its kind.
    const Case cases[] = {{-1, MagicKind::Unknown},     {0, MagicKind::Unknown},       {1, MagicKind::Destructive},
                          {99, MagicKind::Destructive}, {100, MagicKind::Unknown},     {101, MagicKind::Negative},
                          {199, MagicKind::Negative},   {200, MagicKind::Unknown},     {201, MagicKind::Positive},
                          {209, MagicKind::Positive}};
    for (const auto& c : cases) EXPECT_EQ(Magic::getKind(static_cast<MgT>(c.number)), c.kind) << c.number;

    std::vector<std::string> keys;
    // Returning the key as the text lets a test see which entry was asked for without any language
    // data.
    ability_text::setLookup([&](const std::string& key, const std::vector<std::string>&) {
        keys.push_back(key);
        return key;
    });
    Magic::getKindString(Magic::getKind(static_cast<MgT>(100)));
    Magic::getKindString(Magic::getKind(MgT::Haste));
    EXPECT_EQ(keys, (std::vector<std::string>{"Magic/S_MAGIC_KIND_UNKNOWN", "Magic/S_MAGIC_KIND_POSITIVE"}));
    // This test does not run on the fixture, so it has to remove the lookup itself before the
    // captured list goes out of scope.
    ability_text::setLookup(nullptr);
    EXPECT_EQ(Magic::getKindColorStr(MagicKind::Destructive), "#D2000B");
    EXPECT_EQ(Magic::getKindColorStr(MagicKind::Negative), "#2C02A4");
    EXPECT_EQ(Magic::getKindColorStr(MagicKind::Positive), "#24B700");
    // An unknown kind has no colour at all, so callers must handle the empty optional.
    EXPECT_EQ(Magic::getKindColorStr(MagicKind::Unknown), std::nullopt);
    EXPECT_EQ(Magic::getKindSpriteName(MagicKind::Negative), "icon_magic_kind_negative");

    EXPECT_EQ(Magic::getAllTypes().size(), static_cast<size_t>(Magic::TOTAL_TYPE));
    // A fixed seed makes the 3000 draws repeatable, so the test that each type turns up cannot
    // fail by chance.
    eng::Random::seed(3);
    std::set<MgT> seen;
    const auto all = Magic::getAllTypes();
    for (int i = 0; i < 3000; ++i) {
        MgT t = Magic::getRandomType();
        ASSERT_NE(std::find(all.begin(), all.end(), t), all.end()) << static_cast<int>(t);
        seen.insert(t);
    }
    // Each drawn type was found in the full list, so equal sizes mean that every type was drawn
    // and that the list names none twice.
    EXPECT_EQ(seen.size(), all.size());
    EXPECT_TRUE(Magic::isHealing(MgT::Mass_Heal));
    EXPECT_FALSE(Magic::isHealing(MgT::Dispel));
}

TEST_F(AbilityRecords, MagicPowerGrowsWithIntelligence) {
    LogCapture logs;
    Magic lonely;
    lonely.effect = 100;
    // Power is worked out from the owner's intelligence; with no owner it is 0 whatever the
    // effect, and a warning is logged.
    EXPECT_EQ(lonely.getActualEffectPts(), 0);
    EXPECT_EQ(lonely.getActualEffectByRange(), 0);
    EXPECT_TRUE(logs.hasWarning("owner is null!"));

    Monster owner;
    owner.inte = 32;  // 32^0.6 = 8
    Magic m;
    m.owner = &owner;
    m.level = 1;
    m.effect = 250;
    // 8 x 250 / 100 = 20 at level 1. At level 3 the level factor 1.25 makes it 25.
    EXPECT_EQ(m.getActualEffectPts(), 20);
    m.level = 3;
    EXPECT_EQ(m.getActualEffectPts(), 25);

    struct Case {
        int level, inte, effect, effect2, power;
    };
    // Intelligence moves the power between effect and effect2: 0 gives the lower end and 999 the
    // upper. The level factor comes on top, so level 2 turns 400 into 450 and 200 into 225.
    const Case cases[] = {{1, 0, 200, 400, 200}, {1, 999, 200, 400, 400}, {2, 999, 200, 400, 450},
                          {2, 0, 200, 400, 225}};
    for (const auto& c : cases) {
        owner.inte = c.inte;
        m.level = c.level;
        m.effect = c.effect;
        m.effect2 = c.effect2;
        EXPECT_EQ(m.getActualEffectByRange(), c.power) << c.level << " " << c.inte;
    }
    logs.lines.clear();
    // The last row left effect at 200, so an effect2 of 100 turns the range upside down.
    m.effect2 = 100;
    m.getActualEffectByRange();
    EXPECT_TRUE(logs.hasWarning("the magic effect2 value is smaller than effect1"));
}

TEST_F(AbilityRecords, DescriptionsFillTheirArguments) {
    std::string lastKey;
    std::vector<std::string> lastArgs;
    // Keeps the latest lookup only, so each description must be checked before the next one is
    // asked for.
    ability_text::setLookup([&](const std::string& key, const std::vector<std::string>& args) {
        lastKey = key;
        lastArgs = args;
        return key;
    });
    // Cuts out the text between the first '>' and the last closing colour tag, so
    // "<color=#...>16~24</color>" becomes "16~24". Text without tags comes back unchanged.
    auto strip = [](const std::string& s) {
        auto a = s.find('>');
        auto b = s.rfind("</color>");
        return (a == std::string::npos || b == std::string::npos) ? s : s.substr(a + 1, b - a - 1);
    };

    Monster owner;
    owner.inte = 32;
    // The values differ, with Fire highest, so the main element is not in doubt.
    owner.elementDic[Const::Element::Earth] = 1;
    owner.elementDic[Const::Element::Water] = 2;
    owner.elementDic[Const::Element::Fire] = 8;
    owner.elementDic[Const::Element::Wind] = 3;
    struct SkillCase {
        SkT type;
        int effect;
        const char* shown;
    };
    // Per-mille skills show tenths; other percentages the whole value.
    for (const SkillCase& c : {SkillCase{SkT::Revive, 30, "3"}, SkillCase{SkT::Revive, 35, "3.5"},
                               SkillCase{SkT::Speed_Aura, 155, "15.5"}, SkillCase{SkT::Bite, 110, "110"}}) {
        auto s = Skill::getInstance(c.type, 1, &owner);
        // The effect is set by hand, so the shown number does not hang on the table. Level 1 has
        // the factor 1 and leaves it unscaled.
        s->effect = c.effect;
        s->desc();
        EXPECT_EQ(lastKey, "Skill/S_SKILL_DESC_" + std::string(c.type == SkT::Revive      ? "REVIVE"
                                                               : c.type == SkT::Speed_Aura ? "SPEED_AURA"
                                                                                           : "BITE"));
        // The arguments are indexed below, so a wrong count has to stop the test first.
        ASSERT_EQ(lastArgs.size(), 7u);
        // Per-mille values are divided by ten, and a whole result has no decimals: 30 shows as "3"
        // and 35 as "3.5".
        EXPECT_EQ(strip(lastArgs[1]), c.shown);
        EXPECT_EQ(lastArgs[0].rfind("<color=#", 0), 0u);
        EXPECT_EQ(lastArgs[4], std::to_string(s->targetNumber));
        EXPECT_EQ(lastArgs[6], "S_ELEMENT_FIRE");  // the owner's main element
    }

    auto fire = Magic::getInstance(MgT::Fireball, 1, &owner);
    fire->effect = 250;
    fire->desc();
    EXPECT_EQ(lastKey, "Magic/S_MAGIC_DESC_FIREBALL");
    ASSERT_EQ(lastArgs.size(), 6u);
    EXPECT_EQ(strip(lastArgs[0]), std::to_string(fire->getActualCost()));
    // The power is 8 x 250 / 100 = 20, shown as a spread of a fifth to either side: 16 to 24.
    EXPECT_EQ(strip(lastArgs[1]), "16~24");
    auto soul = Magic::getInstance(MgT::Devour_Soul, 1, &owner);
    soul->effect = 120;  // 8 x 1.2 = 9.6
    soul->desc();
    // This magic shows a single number instead of a spread, with 9.6 rounded to 10.
    EXPECT_EQ(strip(lastArgs[1]), "10");

    auto storm = Talent::getInstance(TaT::Lightning_Storm);
    storm->owner = &owner;
    storm->effect = 100;  // 32 x 0.6 x 100 / 100 = 19.2
    storm->desc();
    EXPECT_EQ(lastKey, "Talent/S_TALENT_DESC_LIGHTNING_STORM");
    ASSERT_EQ(lastArgs.size(), 7u);
    EXPECT_EQ(strip(lastArgs[1]), "19");
    // The same formula with the intelligence handed in instead of the owner's: 10 x 0.6 x 100 /
    // 100 = 6.
    EXPECT_EQ(storm->getActualEffectPtsByInte(10), 6);

    // Called for the key it looks up; the type name goes into the key in capitals.
    Skill::getNameByType(SkT::Tail_Attack);
    EXPECT_EQ(lastKey, "Skill/S_SKILL_NAME_TAIL_ATTACK");
    Talent::getNameByType(TaT::Moon_Blade);
    EXPECT_EQ(lastKey, "Talent/S_TALENT_NAME_MOON_BLADE");
    // Swaps in a fixed name, so the level part of the full name can be checked by itself.
    ability_text::setLookup([](const std::string&, const std::vector<std::string>&) { return std::string("Bite"); });
    auto bite = Skill::getInstance(SkT::Bite, 3, nullptr);
    EXPECT_EQ(bite->fullname(), "Bite III");
    bite->level = 0;
    // Level 0 has no numeral, yet the space after the name stays.
    EXPECT_EQ(bite->fullname(), "Bite ");
}

TEST(AbilityRules, EpicTargetsResistSomeAbilities) {
    FakeSprite epic("Boss", true);
    epic.epic = true;
    FakeSprite normal("Rat", true);
    // Runs over every type, so a new skill that epic targets should resist has to be added to the
    // list below as well.
    for (SkT t : Skill::getAllTypes()) {
        Skill s;
        s.type = t;
        bool refused = t == SkT::Devour || t == SkT::Taunt || t == SkT::Silence;
        EXPECT_EQ(s.isAbleToAffectTarget(&epic), !refused) << Skill::typeName(t);
        EXPECT_TRUE(s.isAbleToAffectTarget(&normal));
    }
    for (MgT t : Magic::getAllTypes()) {
        bool refused = t == MgT::Confusion || t == MgT::Paralyze || t == MgT::Chaos || t == MgT::Devour_Soul;
        EXPECT_EQ(Magic::isAbleToAffectTarget(t, &epic), !refused) << Magic::typeName(t);
        // With no target there is nothing to resist, so the magic check accepts null for every
        // type.
        EXPECT_TRUE(Magic::isAbleToAffectTarget(t, nullptr));
    }
    // Both skills have the same target number, -1, so the differing answers come from the type and
    // not from the number.
    Skill guard;
    guard.type = SkT::Guard;
    guard.targetNumber = -1;
    EXPECT_FALSE(guard.isAbleToWorkOnSelf());
    Skill enhance;
    enhance.type = SkT::Elemental_Enhance;
    enhance.targetNumber = -1;
    EXPECT_TRUE(enhance.isAbleToWorkOnSelf());
    // These act on the dead, so a search for their targets has to look at tombs.
    for (SkT t : {SkT::Eat_Corpse, SkT::Summon_Undead, SkT::Resurrect}) {
        Skill s;
        s.type = t;
        EXPECT_TRUE(s.isTargetDead());
    }
}

// A sound name is the kind as folder, the type name in lower case and then "_sound".
TEST_F(AbilityRecords, AbilitySoundsAreNamedAfterTheirType) {
    SoundRecorder sounds;
    Skill::getInstance(SkT::Tail_Attack, 1, nullptr)->playSoundEffect();
    Magic::getInstance(MgT::Chain_Lightning, 1, nullptr)->playSoundEffect();
    Talent::getInstance(TaT::Moon_Blade)->playSoundEffect();
    ASSERT_EQ(sounds.played.size(), 3u);
    EXPECT_EQ(sounds.played[0].first, "skill/tail_attack_sound");
    EXPECT_EQ(sounds.played[1].first, "magic/chain_lightning_sound");
    EXPECT_EQ(sounds.played[2].first, "talent/moon_blade_sound");
}

// The names are kept per type once made: a type asked again, after others, still gets its own.
TEST_F(AbilityRecords, EachTypeKeepsItsOwnSoundName) {
    using EfT = Effect::Type;
    // The plays are held as functions because the recorder is built after this list. Types return
    // after another one has been played, so a name kept under the wrong type would show. Dodge_Up
    // uses the attack_up sound, so an effect's sound is not always named after its own type.
    const std::pair<std::function<void()>, const char*> plays[] = {
        {[] { Magic::getInstance(MgT::Chain_Lightning, 1, nullptr)->playSoundEffect(); }, "magic/chain_lightning_sound"},
        {[] { Magic::getInstance(MgT::Fireball, 1, nullptr)->playSoundEffect(); }, "magic/fireball_sound"},
        {[] { Magic::getInstance(MgT::Chain_Lightning, 1, nullptr)->playSoundEffect(); }, "magic/chain_lightning_sound"},
        {[] { Skill::getInstance(SkT::Tail_Attack, 1, nullptr)->playSoundEffect(); }, "skill/tail_attack_sound"},
        {[] { Skill::getInstance(SkT::Death_Strike, 1, nullptr)->playSoundEffect(); }, "skill/death_strike_sound"},
        {[] { Skill::getInstance(SkT::Tail_Attack, 1, nullptr)->playSoundEffect(); }, "skill/tail_attack_sound"},
        {[] { Effect::playSoundEffect(EfT::Poisoned, false); }, "effect/poisoned_sound"},
        {[] { Effect::playSoundEffect(EfT::Dodge_Up, false); }, "effect/attack_up_sound"},
        {[] { Effect::playSoundEffect(EfT::Poisoned, true); }, "effect/poisoned_sound"},
    };
    SoundRecorder sounds;
    for (const auto& [play, name] : plays) play();
    // Stops before the loop below could index past the end of the recorded sounds.
    ASSERT_EQ(sounds.played.size(), std::size(plays));
    for (size_t i = 0; i < std::size(plays); ++i) EXPECT_EQ(sounds.played[i].first, plays[i].second) << i;
    // The same effect was played earlier with false, so a flag kept along with the name would come
    // back wrong here.
    EXPECT_TRUE(sounds.played.back().second);  // the check flag still goes with the kept name
}
