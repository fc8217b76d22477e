// The monster record: experience table, levels and skill points under the player's sign, derived
// values of a hand-computed species, prices, the saved form and damaged saves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/testing/log_capture.hpp"
#include "engine/text/localization_table.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"

namespace {

// EXPECT_TRUE does not end the test, so a malformed literal reports its text and the caller goes
// on with a default Json instead of dereferencing an empty optional.
eng::Json J(const std::string& text) {
    auto parsed = eng::Json::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(eng::Json());
}

using Z = Const::ZodiacSign;

// GoogleTest builds a new fixture object for each test, so the log capture starts anew each time.
// The shared state lives in statics instead, which is why both SetUp and TearDown reset them.
class MonsterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the language and the species rows are set, so that it cannot undo
        // them.
        eng::Statics::resetAll();
        eng::Log::setConsole(false);
        // A fixed seed makes the random draws repeat from run to run, which the tests that count
        // random outcomes rely on.
        eng::Random::seed(11);
        // No texts: every term comes back as it is.
        eng::LocalizationTable::instance().setTerms("en", {});
        eng::LocalizationTable::instance().setLanguage("en");
        // Hand-computed species: potentials 5/4/3/6/2 (sum 20), no skills, no talent.
        setPrototype(MonsterType::Treant,
                     R"({"attr":[5,4,3,6,2],"element":[4,3,2,1],"skill":[],"talent":0,)"
                     R"("dmg_base_percent":30,"dmg_dice_number":2})");
        // Two active skills (Grab, Bite), no talent.
        setPrototype(MonsterType::Goblin,
                     R"({"attr":[4,4,4,4,4],"element":[4,3,2,1],"skill":[1,2],"talent":0,)"
                     R"("dmg_base_percent":20,"dmg_dice_number":2})");
    }
    void TearDown() override {
        eng::Statics::resetAll();
        eng::Log::setConsole(true);
    }

    // The row goes into the tables of the current GameManager. GameManager::resetInstance() brings
    // back the shipped tables, so a test that calls it has to set its own rows again afterwards.
    static void setPrototype(MonsterType type, const std::string& json) {
        GameManager::Instance()->tables().monsterBasicDatas.set(std::string(enumName(type)), J(json));
    }
    // The player's sign as a record finds it: in the current saved state.
    static void setZodiac(Z sign) {
        // An existing state is kept and only its sign changes. Call this before making a monster,
        // since a record takes the sign while it is being created.
        if (!GameData::Instance) GameData::setInstance(std::make_unique<GameData>());
        GameData::Instance->playerZodiacSign = sign;
    }
    eng::LogCapture logs;
};

}  // namespace

// The values are running totals, not the cost of one level: going from level 2 to 3 takes 8635 -
// 2578 = 6057. The row for level 11 lies above the top level, but a level-10 monster still
// measures its next step against it.
TEST(MonsterGrowthTable, RequiredExperienceOfLevelsOneToEleven) {
    const int expected[] = {0, 2578, 8635, 18704, 33189, 52421, 76684, 106232, 141289, 182062, 228741};
    for (int lv = 1; lv <= 11; ++lv) EXPECT_EQ(Monster::calculateReqExp(lv), expected[lv - 1]) << "level " << lv;
}

// A new monster starts with exactly the experience its level requires and 2 x level - 2 skill
// points, plus 2 under Libra: level 10 gives 18, or 20 with Libra. Levels below 1 are raised to 1
// first, so -4 under Libra still gives 2 points and no experience.
TEST_F(MonsterFixture, LevelOneAndTenExperienceAndSkillPointsUnderEachSign) {
    struct Case {
        int level;
        Z sign;
        int exp;
        int skillPts;
    };
    const Case cases[] = {
        {1, Z::Unknown, 0, 0},       {1, Z::Libra, 0, 2},        {1, Z::Pisces, 0, 0},
        {10, Z::Unknown, 182062, 18}, {10, Z::Libra, 182062, 20}, {10, Z::Aries, 182062, 18},
        {0, Z::Unknown, 0, 0},       {-4, Z::Libra, 0, 2},
    };
    for (const auto& c : cases) {
        setZodiac(c.sign);
        MonsterPtr m = Monster::getInstance(MonsterType::Treant, c.level);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->level, c.level < 1 ? 1 : c.level);
        EXPECT_EQ(m->exp, c.exp) << c.level << " " << enumName(c.sign);
        EXPECT_EQ(m->skillPts, c.skillPts) << c.level << " " << enumName(c.sign);
        EXPECT_EQ(m->playerZodiac, c.sign);
    }
}

// The level cap is checked apart from the experience: 228741 is the full requirement of level 11,
// yet the level-10 monster is refused and later gains return 0.
TEST_F(MonsterFixture, LevelUpAndExperienceStopAtTheTopLevel) {
    MonsterPtr m = Monster::getInstance(MonsterType::Treant, 10);
    m->exp = 228741;
    EXPECT_FALSE(m->levelUp(false));
    EXPECT_TRUE(logs.contains("the monster has reached the maximum level."));
    EXPECT_EQ(m->_increaseExp(500, true), 0);
    EXPECT_EQ(m->exp, 228741);
    EXPECT_EQ(m->level, 10);

    MonsterPtr young = Monster::getInstance(MonsterType::Treant, 1);
    EXPECT_FALSE(young->levelUp(false));  // 0 of 2578
    // Reaching the requirement exactly is enough; nothing beyond 2578 is needed.
    young->exp = 2578;
    EXPECT_TRUE(young->levelUp(false));
    EXPECT_EQ(young->level, 2);
    EXPECT_EQ(young->skillPts, 2);
    // Level 1 starts at 1 x 5 + 3 = 8 and the smallest gain for a potential of 5 is 5 - 2 = 3, so
    // 11 is the lowest possible result whatever the draw.
    EXPECT_GE(young->baseCon, 8 + 3);  // gained p +- 2 (p = 5) over 1 x 5 + 3
}

// Pisces adds a tenth and Extra_Exp counts per mille, so 200 turns 100 into 120. Rounding comes
// last and sends halves to the even neighbour, which is why 4.5 drops to 4 but 7.5 rises to 8.
TEST_F(MonsterFixture, ExperienceGainUnderPiscesAndExtraExperience) {
    struct Case {
        Z sign;
        bool considerZodiac;
        int extraExp;
        int val;
        int gained;
    };
    const Case cases[] = {
        {Z::Unknown, true, 0, 125, 125},
        {Z::Pisces, true, 0, 125, 138},   // 137.5 -> 138
        {Z::Pisces, false, 0, 125, 125},  // the training room does not ask for the sign
        {Z::Unknown, true, 200, 100, 120},
        {Z::Unknown, true, 500, 3, 4},    // 4.5 -> 4, halves to even
        {Z::Unknown, true, 500, 5, 8},    // 7.5 -> 8
    };
    for (const auto& c : cases) {
        setZodiac(c.sign);
        MonsterPtr m = Monster::getInstance(MonsterType::Treant, 2);
        if (c.extraExp) m->addExtraAttribute(AttributeType::Extra_Exp, c.extraExp);
        const int before = m->exp;
        // The return value is the amount really added after bonuses and rounding, not the amount
        // asked for.
        EXPECT_EQ(m->_increaseExp(c.val, c.considerZodiac), c.gained) << enumName(c.sign) << " " << c.val;
        EXPECT_EQ(m->exp, before + c.gained);
    }
}

// The record is keyed by shared pointers, so each entry counts as an owner. A monster that has
// left every other place lives on until the record is cleared.
TEST_F(MonsterFixture, EarnedExperienceRecordSharesOwnershipOfTheMonster) {
    TempData* temp = TempData::Instance();
    ASSERT_NE(temp, nullptr);
    temp->clearEarnedExpDic();  // the battle's record starts empty
    // This has to be a reference: clearing a copy would leave the real record holding the monster,
    // and the last check would fail.
    eng::OrderedMap<MonsterPtr, int>& record = temp->getEarnedExpDic();
    std::weak_ptr<Monster> watch;
    {
        MonsterPtr m = Monster::getInstance(MonsterType::Treant, 3);
        watch = m;
        // Passing false leaves the sign out of the sum, so the recorded gain is exactly 40.
        m->_increaseExp(40, false);
    }
    // An assertion rather than an expectation, because begin() is dereferenced below and an empty
    // record has no first entry.
    ASSERT_EQ(record.size(), 1u);
    EXPECT_FALSE(watch.expired());  // the record keeps the monster alive
    EXPECT_EQ(record.begin()->second, 40);
    record.clear();
    EXPECT_TRUE(watch.expired());
}

// Epic values do not simply scale with the attributes: HP goes from 36 to 278, not to 36 x 5 x 2 =
// 360. Each column therefore needs its own number, and a change to one formula should move only
// the columns that depend on it.
TEST_F(MonsterFixture, DerivedValuesOfNormalBabyAndEpicMonsters) {
    struct Expected {
        MonsterKind kind;
        int con, str, dex, inte, luk;
        int maxHp, maxMp, regenAp, maxSteps, avg, dmgBase, dice, crit, phys, magic, dodge;
    };
    // Level 3, base attributes 3 x p + 3 = 18/15/12/21/9.
    const Expected cases[] = {
        {MonsterKind::Normal, 18, 15, 12, 21, 9, 36, 33, 9, 2, 3, 1, 2, 7, 2, 14, 8},
        // Half HP and MP: 0.5 x 33 = 16.5 rounds to 16.
        {MonsterKind::Baby, 18, 15, 12, 21, 9, 18, 16, 9, 2, 3, 1, 2, 7, 2, 14, 8},
        // Five times the attributes, twice the HP and MP.
        {MonsterKind::Epic, 90, 75, 60, 105, 45, 278, 328, 13, 2, 9, 3, 6, 36, 9, 68, 39},
    };
    for (const auto& c : cases) {
        MonsterPtr m = Monster::getInstance(MonsterType::Treant, 3, c.kind, false, false);
        ASSERT_TRUE(m);
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The base attributes are the same for all three kinds. The kind's factor goes into con,
        // str and the others only, so Epic keeps baseCon 18 while con is 90.
        EXPECT_EQ(m->baseCon, 18);
        EXPECT_EQ(m->baseInte, 21);
        EXPECT_EQ((std::vector<int>{m->con, m->str, m->dex, m->inte, m->luk}),
                  (std::vector<int>{c.con, c.str, c.dex, c.inte, c.luk}));
        EXPECT_EQ(m->maxHp, c.maxHp);
        EXPECT_EQ(m->hp, c.maxHp);
        EXPECT_EQ(m->maxMp, c.maxMp);
        EXPECT_EQ(m->mp, c.maxMp);
        EXPECT_EQ(m->regenAp, c.regenAp);
        EXPECT_EQ(m->maxSteps, c.maxSteps);
        EXPECT_EQ(m->getAvgDamage(), c.avg);
        EXPECT_EQ(m->dmgBase, c.dmgBase);
        EXPECT_EQ(m->dmgDiceDimension, c.dice);
        EXPECT_EQ(m->r_criticalChance, c.crit);
        EXPECT_EQ(m->r_physicalResist, c.phys);
        EXPECT_EQ(m->r_magicalResist, c.magic);
        EXPECT_EQ(m->r_dodgeChance, c.dodge);
        // HP and MP start full, but action points start at zero.
        EXPECT_EQ(m->ap, 0);
    }
}

// With no dice the damage has no random part. The dimension is still 1 instead of 0, and repeated
// draws return dmgBase each time.
TEST_F(MonsterFixture, DamageDiceAndRateCaps) {
    setPrototype(MonsterType::Hydra, R"({"attr":[4,4,4,4,4],"element":[4,3,2,1],"skill":[],"talent":0,)"
                                     R"("dmg_base_percent":50,"dmg_dice_number":0})");
    MonsterPtr m = Monster::getInstance(MonsterType::Hydra, 5);
    EXPECT_EQ(m->dmgDiceDimension, 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m->getRandomDamage(), m->dmgBase);

    // Luck so high that every rate would pass 900 per mille.
    m->baseLuk = 50000;
    // Changing a base attribute does nothing to the rates by itself; feedAttr has to run to derive
    // them again.
    m->feedAttr(false, 0);
    EXPECT_EQ(m->r_criticalChance, 900);
    EXPECT_EQ(m->r_dodgeChance, 900);
    EXPECT_EQ(m->r_magicalResist, 900);
    EXPECT_EQ(m->r_physicalResist, 900);

    // Keeping HP and MP puts the earlier values back, even above a lowered maximum.
    m->baseLuk = 23;
    m->feedAttr(false, 0);
    m->hp = 5000;
    m->ap = 17;
    // With true the current pools survive the recalculation. They are restored without being cut
    // to the new maximum, so the 5000 set by hand stays.
    m->feedAttr(true, 0);
    EXPECT_EQ(m->hp, 5000);
    EXPECT_EQ(m->ap, 17);
}

// The factors multiply and the result is rounded: 858 x 1.5 x 1.1 is about 1416 for half the top
// reputation under Aries. Training costs 500 per level whatever the potentials are, and
// Sagittarius takes a tenth off, so level 7 costs 3500 - 350 = 3150.
TEST_F(MonsterFixture, PriceAndTrainingCost) {
    struct Case {
        int totalPotential;  // spread over the five potentials
        int level;
        int reputation;  // the saved reputation; its factor 1 + reputation / 99,999, at most 2
        Z sign;
        // Zero here means that the price is not checked for this row, not that the monster is
        // free.
        int price;
        int training;
    };
    const Case cases[] = {
        {20, 3, 0, Z::Unknown, 114, 1500},
        {20, 3, 0, Z::Aries, 125, 1500},
        {20, 3, 99999, Z::Unknown, 228, 1500},
        {20, 3, 0, Z::Sagittarius, 114, 1350},
        {25, 10, 0, Z::Unknown, 858, 5000},
        {25, 10, 50000, Z::Aries, 1416, 5000},
        {15, 1, 0, Z::Unknown, 12, 500},
        {20, 7, 0, Z::Sagittarius, 0, 3150},
    };
    for (const auto& c : cases) {
        setZodiac(c.sign);
        // The sign call above has already made sure that a saved state exists. The reputation is
        // written for each row, so no value carries over from the row before.
        GameData::Instance->reputation = c.reputation;
        MonsterPtr m = Monster::getInstance(MonsterType::Treant, c.level);
        int left = c.totalPotential;
        // Each potential takes up to a fifth of the total plus one until nothing is left: 25 gives
        // 6, 6, 6, 6, 1 and 15 gives 4, 4, 4, 3, 0. Five such shares always cover the total.
        for (int* p : {&m->pCon, &m->pStr, &m->pDex, &m->pInte, &m->pLuk}) {
            *p = std::min(left, c.totalPotential / 5 + 1);
            left -= *p;
        }
        ASSERT_EQ(m->getTotalPotentialPoints(), c.totalPotential);
        if (c.price) {
            // The potentials were changed after creation with no refresh in between, so the price
            // has to be worked out when it is asked for.
            EXPECT_EQ(m->price(), c.price) << c.totalPotential << " L" << c.level;
        }
        EXPECT_EQ(m->getTrainingCost(), c.training) << c.level << " " << enumName(c.sign);
    }
}

// Epic multiplies both rewards by ten. The experience values fit 50 x (level + 1) times the
// factor: level 4 gives 250, and level 2 with 1.5 gives 150 x 1.5 = 225.
TEST_F(MonsterFixture, RewardsAndStars) {
    MonsterPtr normal = Monster::getInstance(MonsterType::Treant, 4);
    MonsterPtr epic = Monster::getInstance(MonsterType::Treant, 4, MonsterKind::Epic);
    EXPECT_EQ(normal->calculateDeadExp(), 250);
    EXPECT_EQ(epic->calculateDeadExp(), 2500);
    EXPECT_EQ(normal->getDeadReward(), 30);
    EXPECT_EQ(epic->getDeadReward(), 300);
    EXPECT_EQ(Monster::calculateDeadExp(2, 1.5f), 225);

    // The pairs sit at the edges of the bands: 22 is still one star, 23 is the first total with
    // two, and 29 the first with five.
    const std::pair<int, int> stars[] = {{20, 1}, {22, 1}, {23, 2}, {25, 3}, {27, 4}, {28, 4}, {29, 5}, {30, 5}};
    for (auto [total, count] : stars) EXPECT_EQ(Monster::calculateStars(total), count) << total;
}

// With no texts loaded a lookup returns its own key, so the expected names are keys such as
// S_MONSTER_NAME_007 and do not depend on a language.
TEST_F(MonsterFixture, FactoryNamesAndElements) {
    EXPECT_EQ(Monster::getInstance(MonsterType::Unknown, 3), nullptr);
    EXPECT_TRUE(logs.contains("monster type is unknown!", eng::Log::Warning));

    EXPECT_EQ(Monster::getDefaultName(MonsterType::Minotaur), "Monster/S_MONSTER_NAME_007");
    // Each species keeps its own key: another one between two asks of the first.
    EXPECT_EQ(Monster::getDefaultName(MonsterType::Shocker_Lizard), "Monster/S_MONSTER_NAME_100");
    EXPECT_EQ(Monster::getDefaultName(MonsterType::Minotaur), "Monster/S_MONSTER_NAME_007");
    EXPECT_EQ(Monster::getDescByType(MonsterType::Shocker_Lizard), "Monster/S_MONSTER_DESC_100");
    EXPECT_EQ(Monster::getSpriteName(MonsterType::Minotaur), "monster_7");
    EXPECT_EQ(Monster::getSpriteByType(MonsterType::Shocker_Lizard), "monster_100");

    MonsterPtr m = Monster::getInstance(MonsterType::Treant, 1);
    EXPECT_EQ(m->guid.size(), 32u);
    EXPECT_EQ(m->guid.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The array order is earth, water, fire, wind, the same order as the species row.
    EXPECT_EQ(m->getElementalArray(), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(m->getTalentSprite(), "gray_11");  // the species has no talent
    EXPECT_EQ(m->basicInfo(),
              "S_ATTR_CON<size=24><color=#DD405E>5</color></size>   S_ATTR_STR<size=24><color=#DD405E>4</color></size>"
              "   S_ATTR_DEX<size=24><color=#DD405E>3</color></size>   S_ATTR_INT<size=24><color=#DD405E>6</color>"
              "</size>   S_ATTR_LUK<size=24><color=#DD405E>2</color></size>");
    struct ElementCase {
        std::vector<int> points;
        Const::Element main;
    };
    // On a tie the earlier element in the order earth, water, fire, wind wins. {1, 4, 1, 4} is
    // therefore Water, and all zeros give Earth.
    const ElementCase elements[] = {
        {{3, 3, 2, 2}, Const::Element::Earth},
        {{0, 0, 0, 0}, Const::Element::Earth},
        {{1, 2, 5, 2}, Const::Element::Fire},
        {{1, 4, 1, 4}, Const::Element::Water},
    };
    for (const auto& e : elements) {
        m->elementDic[Const::Element::Earth] = e.points[0];
        m->elementDic[Const::Element::Water] = e.points[1];
        m->elementDic[Const::Element::Fire] = e.points[2];
        m->elementDic[Const::Element::Wind] = e.points[3];
        EXPECT_EQ(m->getMainElement(), e.main);
    }
    // One missing element empties the whole answer. The other three still hold 1, 4 and 1 here, so
    // the zeros do not come from the stored points.
    m->elementDic.erase(Const::Element::Wind);
    EXPECT_EQ(m->getElementalArray(), (std::vector<int>{0, 0, 0, 0}));

    EXPECT_EQ(Monster::getCreatureType(MonsterType::Gold_Dragon), MonsterCreatureCategory::Dragon);
    EXPECT_EQ(Monster::getCreatureType(MonsterType::Dryad), MonsterCreatureCategory::Female);
    EXPECT_EQ(Monster::getCreatureType(MonsterType::Toader), MonsterCreatureCategory::Beast);
    EXPECT_EQ(Monster::getAllTypes().size(), 100u);
}

// The draws are random, so the loop checks what must hold for each baby and only asks that some
// name turns up in 40 tries.
TEST_F(MonsterFixture, BabyTakesTheBetterDrawAndMayGetASpecialName) {
    int named = 0;
    for (int i = 0; i < 40; ++i) {
        MonsterPtr baby = Monster::getInstance(MonsterType::Treant, 1, MonsterKind::Baby, false, true);
        EXPECT_GE(baby->getTotalPotentialPoints(), 20);  // each potential gains 0..2 (none is at 10)
        if (!baby->custName.empty()) {
            ++named;
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(baby->custName.rfind("Monster/S_SP_NAME_", 0), 0u);
            // More than one star means a total of at least 23, so a baby that stays at the
            // species' 20 gets no special name.
            EXPECT_GT(baby->stars, 1);
        }
    }
    EXPECT_GT(named, 0);
}

// A species without a row still gives a usable object rather than null. With all potentials at 0
// the base attribute is 4 x 0 + 3 = 3, and steps and dice fall back to 1, not 0.
TEST_F(MonsterFixture, MissingPrototypeLeavesAnEmptyMonster) {
    GameManager::Instance()->tables().monsterBasicDatas.erase("Lich");
    MonsterPtr m = Monster::getInstance(MonsterType::Lich, 4);
    ASSERT_TRUE(m);
    EXPECT_TRUE(logs.contains("cannot get monster basic data! type: Lich", eng::Log::Warning));
    EXPECT_EQ(m->getTotalPotentialPoints(), 0);
    EXPECT_EQ(m->baseCon, 3);
    EXPECT_EQ(m->maxSteps, 1);
    EXPECT_EQ(m->dmgDiceNumber, 1);
    EXPECT_TRUE(m->skills.empty());
    EXPECT_EQ(m->talent, nullptr);
    EXPECT_FALSE(Monster::getPrototypeValue(MonsterType::Lich).has_value());

    // A short array is a failure of the load.
    setPrototype(MonsterType::Lich, R"({"attr":[5,5],"element":[4,3,2,1],"skill":[],"talent":0,)"
                                    R"("dmg_base_percent":30,"dmg_dice_number":2})");
    // The warnings of the first half are dropped, so the error checked below can only come from
    // this load.
    logs.clear();
    Monster fresh;
    fresh.type = MonsterType::Lich;
    EXPECT_FALSE(fresh.loadPrototypeData());
    EXPECT_TRUE(logs.contains("get exception: ", eng::Log::Error));
}

// The shipped tables replace the species rows from SetUp, so this Treant is the real one, whose
// potentials also add up to 20.
TEST_F(MonsterFixture, PrototypeValuesOfTheShippedTable) {
    GameManager::resetInstance();  // the shipped tables again
    auto values = Monster::getPrototypeValue(MonsterType::Treant);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->keys(), (std::vector<std::string>{"con", "str", "dex", "inte", "luk", "e_earth", "e_water",
                                                        "e_fire", "e_wind", "skill_1", "skill_2", "skill_3"}));
    int potentials = 0;
    for (const char* k : {"con", "str", "dex", "inte", "luk"}) potentials += *values->get(k);
    EXPECT_EQ(potentials, 20);

    // Every shipped species loads without a complaint about its sums.
    for (MonsterType t : Monster::getAllTypes()) {
        MonsterPtr m = Monster::getInstance(t, 1);
        ASSERT_TRUE(m) << enumName(t);
        EXPECT_EQ(m->skills.size(), 3u) << enumName(t);
    }
    // The log has not been cleared since the test began, so this covers the load of every species
    // above.
    EXPECT_FALSE(logs.contains("is invalid!"));
}

// The recount starts from the level and subtracts what the skills hold: 2 x 3 - 2 = 4 points, less
// 2 + 1 spent, leaves 1. Libra adds 2 and leaves 3.
TEST_F(MonsterFixture, SkillPointsAreRecountedFromTheLearnedLevels) {
    struct Case {
        Z sign;
        int expected;
    };
    // A captured level-3 enemy with skills at levels 2 and 1 and no talent: 4 - 3 points.
    for (const Case c : {Case{Z::Unknown, 1}, Case{Z::Libra, 3}}) {
        setZodiac(c.sign);
        MonsterPtr enemy = Monster::getInstance(MonsterType::Goblin, 3);
        enemy->feedSkillsLevel(false, -1);
        ASSERT_EQ(enemy->skills.size(), 2u);
        // The levels were dealt out at random just before, so they are overwritten to make the
        // spent sum a known 3.
        enemy->skills[0]->level = 2;
        enemy->skills[1]->level = 1;
        enemy->skillPts = -7;  // whatever it had in battle
        enemy->checkSkillPts();
        EXPECT_EQ(enemy->skillPts, c.expected) << enumName(c.sign);
    }
}

// With -1 there is no lower bound, and the 4 points of level 3 are spent to the last one, in
// whatever split the draw gives.
TEST_F(MonsterFixture, SkillLevelsOfMonstersMadeForBattle) {
    MonsterPtr m = Monster::getInstance(MonsterType::Goblin, 3);  // 4 points
    m->feedSkillsLevel(false, -1);
    EXPECT_EQ(m->skills[0]->level + m->skills[1]->level, 4);
    EXPECT_EQ(m->skillPts, 0);

    m->feedSkillsLevel(false, 3);  // both at least 3 though only 4 points: paid below zero
    EXPECT_GE(m->skills[0]->level, 3);
    EXPECT_GE(m->skills[1]->level, 3);
    // Two skills at 3 or more cost at least 6, so the balance ends at -2 or lower. It stays a true
    // balance, not one cut off at zero, and consumeSkillPts refuses to spend from it.
    EXPECT_EQ(m->skillPts, 4 - m->skills[0]->level - m->skills[1]->level);
    EXPECT_LT(m->skillPts, 0);
    EXPECT_FALSE(m->consumeSkillPts(1));
}

// The chance list runs parallel to the learned magics. The first magic gets 100 and each later one
// adds a 0 at the end, which keeps the sum at 100 without touching earlier entries.
TEST_F(MonsterFixture, LearningMagicsKeepsTheChanceList) {
    MonsterPtr m = Monster::getInstance(MonsterType::Treant, 10);
    EXPECT_TRUE(m->learnMagic(MagicType::Fireball));
    EXPECT_FALSE(m->isAbleToLearnMagic(MagicType::Fireball));  // highest level for 1..10 is 1
    for (MagicType t : {MagicType::Curse, MagicType::Heal, MagicType::Haste, MagicType::Slow}) {
        EXPECT_TRUE(m->isAbleToLearnMagic(t));
        EXPECT_TRUE(m->learnMagic(t));
    }
    EXPECT_EQ(m->pref->magicChanceList, (std::vector<int>{100, 0, 0, 0, 0}));
    // Five magics are known at this point, and a sixth is turned down by both the question and the
    // attempt.
    EXPECT_FALSE(m->isAbleToLearnMagic(MagicType::Icicle));
    EXPECT_FALSE(m->learnMagic(MagicType::Icicle));
    EXPECT_TRUE(m->hasHealingMagic());
    EXPECT_TRUE(m->hasNegativeMagic());

    EXPECT_TRUE(m->forgetMagic(MagicType::Fireball));
    // Forgetting removes the entry together with its weight. The four remaining zeros are not
    // normalised here, so the list sums to 0 until something adjusts it.
    EXPECT_EQ(m->pref->magicChanceList, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(m->hasDestructiveMagic());
    EXPECT_FALSE(m->forgetMagic(MagicType::Fireball));
}

// The pool methods return the amount that really changed, not the amount asked for. Healing 100
// from 10 HP returns maxHp - 10, and a blow of 1000 returns only the HP that was left.
TEST_F(MonsterFixture, PoolsAndEquipmentSlots) {
    MonsterPtr m = Monster::getInstance(MonsterType::Treant, 3);
    m->hp = 10;
    EXPECT_EQ(m->increaseHp(100), m->maxHp - 10);
    EXPECT_EQ(m->decreaseHp(0), 0);
    EXPECT_EQ(m->decreaseHp(1000), m->maxHp);
    EXPECT_EQ(m->decreaseHp(5), 0);
    EXPECT_TRUE(m->isDead());
    // With false a cost above the current MP is refused; with true it goes through and MP stops at
    // 0 instead of turning negative.
    EXPECT_FALSE(m->consumeMp(m->mp + 1, false));
    EXPECT_TRUE(m->consumeMp(m->mp + 1, true));
    EXPECT_EQ(m->mp, 0);
    // Action points stop at 100, so only 100 of the 150 are counted as gained.
    EXPECT_EQ(m->increaseAp(150), 100);
    m->reset();
    EXPECT_EQ(m->hp, m->maxHp);
    EXPECT_EQ(m->ap, 0);
    m->prepareForBattle();
    EXPECT_EQ(m->ap, 3 * m->regenAp);

    // Slots 0..3, four items at most; a refused item keeps its owner and bag as they were.
    for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(m->addItem(slot, Item::getInstance(ItemType::Axe, 1, 100)));
    ItemPtr fifth = Item::getInstance(ItemType::Club, 1, 100);
    Monster other;
    Baggage bag;
    // The item gets an owner and a bag before the refused calls, so that a method which writes
    // these fields before checking the slot would be caught.
    fifth->owner = &other;
    fifth->baggage = &bag;
    for (int slot : {4, -1}) {
        logs.clear();
        EXPECT_FALSE(m->addItem(slot, fifth));
        EXPECT_TRUE(logs.contains("add item failed! index: " + std::to_string(slot), eng::Log::Warning));
        EXPECT_EQ(fifth->owner, &other);
        EXPECT_EQ(fifth->baggage, &bag);
    }
    // Both fields hold plain addresses of locals that are destroyed before the item is, so they
    // are cleared while those objects still exist.
    fifth->owner = nullptr;
    fifth->baggage = nullptr;
    ItemPtr second = m->getItem(1);
    EXPECT_EQ(second->owner, m.get());
    EXPECT_TRUE(m->removeItem(1));
    EXPECT_EQ(second->owner, nullptr);
    EXPECT_FALSE(m->removeItem(1));
    // The slot is free again but -5 is still refused, and the item stays usable for the valid call
    // that follows.
    EXPECT_FALSE(m->addItem(-5, second));
    EXPECT_TRUE(m->addItem(1, second));
    EXPECT_EQ(m->getItemNumber(), 4);
}

// Items and skills are shared and can outlive their monster, while their owner field is a plain
// pointer. The monster has to null it when it goes, or the field would point at freed memory.
TEST_F(MonsterFixture, OwnedRecordsForgetAGoneMonster) {
    ItemPtr item = Item::getInstance(ItemType::Axe, 1, 100);
    SkillPtr skill;
    {
        MonsterPtr m = Monster::getInstance(MonsterType::Goblin, 2);
        ASSERT_TRUE(m->addItem(0, item));
        skill = m->skills.at(0);
        EXPECT_EQ(skill->owner, m.get());
    }
    EXPECT_EQ(item->owner, nullptr);
    EXPECT_EQ(skill->owner, nullptr);
}

// HP and MP are not among the saved keys. Loading derives the maximums again and fills the pools,
// so the copy comes back at full HP.
TEST_F(MonsterFixture, SavedMonsterReadsBackEqual) {
    GameManager::resetInstance();  // the shipped tables, with skills, magics and items
    setZodiac(Z::Libra);
    MonsterPtr m = Monster::getInstance(MonsterType::Red_Dragon, 4, MonsterKind::Normal, true, true);
    m->custName = "Ember";
    m->setAsActive();
    m->bFavorite = true;
    m->killCount = 12;
    m->deadCount = 3;
    m->exp += 77;
    // Writing to index 2 relies on the shipped tables, where each species has three skills; the
    // hand-made rows have two or none.
    m->skills[0]->level = 2;
    m->skills[2]->level = 1;
    if (m->talent) m->talent->level = 1;
    ASSERT_TRUE(m->learnMagic(MagicType::Heal));
    ASSERT_TRUE(m->addItem(2, Item::getInstance(ItemType::Shield, 2, 120)));
    // Learned levels and equipment can change the derived values, so they are refreshed before
    // being compared with those of the loaded copy.
    m->feedAttr(false, 0);
    // Loading recounts the skill points. Without the same recount here the saved number could
    // differ from the loaded one, and the two dumps would not match.
    m->checkSkillPts();
    const eng::Json saved = m->toJSON();
    EXPECT_EQ(saved.keys(),
              (std::vector<std::string>{"guid", "type", "level", "exp", "custName", "status", "bFavorite", "skillPts",
                                        "pCon", "pStr", "pDex", "pInte", "pLuk", "baseCon", "baseStr", "baseDex",
                                        "baseInte", "baseLuk", "talent_lv", "skills", "magics", "items", "killCount",
                                        "deadCount", "pref"}));

    auto back = std::make_shared<Monster>();
    ASSERT_TRUE(back->parseJSON(J(saved.dump())));
    EXPECT_EQ(back->toJSON().dump(), saved.dump());
    EXPECT_EQ(back->guid, m->guid);
    EXPECT_EQ(back->name(), "Ember");
    EXPECT_EQ(back->maxHp, m->maxHp);
    EXPECT_EQ(back->r_physicalResist, m->r_physicalResist);
    EXPECT_EQ(back->hp, back->maxHp);
    EXPECT_EQ(back->skillPts, m->skillPts);
    // Owner links are not part of the saved form. Loading has to point them at the new object, not
    // at the monster that was saved.
    EXPECT_EQ(back->getItem(2)->owner, back.get());
    for (const auto& s : back->skills) EXPECT_EQ(s->owner, back.get());
    EXPECT_EQ(back->pref->owner, back.get());
}

// The recount during the load has to use the sign of the state being read, not that of an earlier
// one. Libra comes first so that a sign left behind would show up as 4 points instead of 2 in the
// next round.
TEST_F(MonsterFixture, MonstersReadInASavedStateTakeItsSignAndRecountUnderIt) {
    // A Goblin at level 3 with both skills at level 1, saved with points that no longer fit.
    setZodiac(Z::Unknown);
    MonsterPtr m = Monster::getInstance(MonsterType::Goblin, 3);
    m->skills[0]->level = 1;
    m->skills[1]->level = 1;
    eng::Json saved = m->toJSON();
    saved.set("skillPts", eng::Json(0));
    // Dropping the state used for creating the Goblin makes sure that the first load cannot find
    // an old sign.
    GameData::setInstance(nullptr);

    struct Case {
        Z sign;
        int skillPts;  // 2 x 3 - 2 (+ 2 for Libra) - 2 spent
    };
    for (const Case& c : {Case{Z::Libra, 4}, Case{Z::Unknown, 2}, Case{Z::Aries, 2}}) {
        SCOPED_TRACE(enumName(c.sign));
        eng::Json state = eng::Json::object();
        state.set("playerZodiacSign", static_cast<int>(c.sign));
        eng::Json list = eng::Json::array();
        list.push(saved);
        state.set("monsters", list);
        ASSERT_TRUE(GameData::parseJsonString(state.dump()));
        ASSERT_EQ(GameData::Instance->monsters.size(), 1u);
        const MonsterPtr& back = GameData::Instance->monsters[0];
        EXPECT_EQ(back->playerZodiac, c.sign);
        EXPECT_EQ(back->skillPts, c.skillPts);
        // A monster made afterwards, as a reward or a capture is, takes the same sign.
        EXPECT_EQ(Monster::getInstance(MonsterType::Treant, 1)->skillPts, c.sign == Z::Libra ? 2 : 0);
    }
}

// The kind is not saved, so an Epic monster comes back as Normal and its fivefold attributes
// shrink to the base values.
TEST_F(MonsterFixture, LoadRebuildsKindSkillPointsAndSpeciesSkills) {
    setZodiac(Z::Unknown);
    MonsterPtr epic = Monster::getInstance(MonsterType::Goblin, 3, MonsterKind::Epic);
    epic->skills[0]->level = 1;
    eng::Json saved = epic->toJSON();
    saved.set("skillPts", eng::Json(40));
    auto back = std::make_shared<Monster>();
    ASSERT_TRUE(back->parseJSON(saved));
    EXPECT_EQ(back->kind, MonsterKind::Normal);
    EXPECT_EQ(back->con, back->baseCon);  // Normal attribute factor
    EXPECT_EQ(back->skillPts, 4 - 1);     // recounted, the saved 40 is ignored

    // A species without a talent loads without "talent_lv"; no "skills" keeps the species skills
    // at level 0, "skills": [] keeps none.
    saved.erase("talent_lv");
    saved.erase("skills");
    auto noSkills = std::make_shared<Monster>();
    ASSERT_TRUE(noSkills->parseJSON(saved));
    ASSERT_EQ(noSkills->skills.size(), 2u);
    EXPECT_EQ(noSkills->skills[0]->level, 0);
    saved.set("skills", eng::Json::array());
    auto emptySkills = std::make_shared<Monster>();
    ASSERT_TRUE(emptySkills->parseJSON(saved));
    EXPECT_TRUE(emptySkills->skills.empty());
}

// Reading stops at the first missing key and reports failure, but values already read are not
// rolled back. A caller that ignores the result holds a half-filled record.
TEST_F(MonsterFixture, MissingRequiredKeyFailsTheRecordAndTheListKeepsIt) {
    MonsterPtr m = Monster::getInstance(MonsterType::Treant, 2);
    m->custName = "Bark";
    const eng::Json good = m->toJSON();
    for (const char* key : {"guid", "type", "level", "exp", "custName", "status", "bFavorite", "pCon", "baseLuk",
                            "killCount", "deadCount", "pref"}) {
        eng::Json broken = good;
        broken.erase(key);
        logs.clear();
        Monster record;
        EXPECT_FALSE(record.parseJSON(broken)) << key;
        EXPECT_TRUE(logs.contains("get exception: ", eng::Log::Error)) << key;
    }
    // "talent_lv" is required of a species with a talent (the shipped Red_Dragon has one).
    GameManager::resetInstance();
    eng::Json dragon = Monster::getInstance(MonsterType::Red_Dragon, 2)->toJSON();
    dragon.erase("talent_lv");
    logs.clear();
    Monster withTalent;
    EXPECT_FALSE(withTalent.parseJSON(dragon));
    EXPECT_TRUE(logs.contains("talent_lv", eng::Log::Error));
    setPrototype(MonsterType::Treant, R"({"attr":[5,4,3,6,2],"element":[4,3,2,1],"skill":[],"talent":0,)"
                                      R"("dmg_base_percent":30,"dmg_dice_number":2})");

    // Optional keys.
    for (const char* key : {"skillPts", "skills", "magics", "items"}) {
        eng::Json lacking = good;
        lacking.erase(key);
        Monster record;
        EXPECT_TRUE(record.parseJSON(lacking)) << key;
    }

    // In a list the failed record stays, holding what was read before the failure.
    eng::Json broken = good;
    broken.erase("custName");
    eng::Json list = eng::Json::array();
    list.push(good);
    list.push(broken);
    logs.clear();
    auto monsters = MyJsonObject::JsonArray2List<Monster>(list, false);
    // The failed entry is not removed, so positions in the list still match those in the saved
    // array.
    ASSERT_EQ(monsters.size(), 2u);
    EXPECT_EQ(monsters[0]->custName, "Bark");
    EXPECT_EQ(monsters[1]->guid, m->guid);
    EXPECT_EQ(monsters[1]->level, 2);
    EXPECT_EQ(monsters[1]->exp, m->exp);
    // Guid, type, level and exp come before the name in the saved order, so they are filled in
    // while the name keeps its initial empty value.
    EXPECT_EQ(monsters[1]->custName, "");
    EXPECT_TRUE(logs.contains("parse error!!!!!!!!!!!!!!!!!!!!!!!! ", eng::Log::Warning));
}

// Bad values are repaired or skipped one by one and the load still succeeds: the level is cut to
// 10, and the item in slot -5 is dropped with a warning.
TEST_F(MonsterFixture, DamagedSaveWithHugeLevelAndNegativeSlotLoadsSafely) {
    MonsterPtr m = Monster::getInstance(MonsterType::Treant, 4);
    ASSERT_TRUE(m->addItem(0, Item::getInstance(ItemType::Axe, 1, 100)));
    eng::Json saved = m->toJSON();
    saved.set("level", eng::Json(100000));
    // The items are edited in a copy, which has to be put back into the record before it takes
    // effect.
    eng::Json items = saved["items"];
    items.set("-5", items["0"]);
    items.erase("0");
    saved.set("items", items);

    auto back = std::make_shared<Monster>();
    EXPECT_TRUE(back->parseJSON(saved));
    EXPECT_EQ(back->level, 10);
    EXPECT_EQ(back->getItemNumber(), 0);
    EXPECT_EQ(back->getItem(-5), nullptr);
    EXPECT_TRUE(logs.contains("add item failed! index: -5", eng::Log::Warning));
    // The points follow the cut level: 2 x 10 - 2 = 18, not a number worked out from 100000.
    EXPECT_EQ(back->skillPts, 18);
    // Level 10 still reports a distance to level 11, here 228741 - 182062 = 46679, although it can
    // never be reached.
    EXPECT_EQ(back->getTotalNextLvDiffExp(), 228741 - 182062);

    saved.set("level", eng::Json(-3));
    auto low = std::make_shared<Monster>();
    EXPECT_TRUE(low->parseJSON(saved));
    EXPECT_EQ(low->level, 1);
}

// Random outfitting has no fixed result, so the checks are about its rules: a destructive magic
// comes first, no type appears twice, and the first magic holds the whole chance.
TEST_F(MonsterFixture, RandomMagicsAndItemsForBattle) {
    GameManager::resetInstance();
    MonsterPtr epic = Monster::getInstance(MonsterType::Lich, 10, MonsterKind::Epic);
    epic->feedRandomMagics(-1);
    ASSERT_FALSE(epic->magics.empty());  // every roll succeeds for an Epic monster
    EXPECT_EQ(magicKindOf(epic->magics[0]->type), MagicKind::Destructive);
    for (const auto& magic : epic->magics) EXPECT_EQ(magic->level, 5);  // round(10 / 10 x 4) + 1
    ASSERT_EQ(epic->pref->magicChanceList.size(), epic->magics.size());
    EXPECT_EQ(epic->pref->magicChanceList[0], 100);
    for (size_t i = 0; i < epic->magics.size(); ++i)
        for (size_t j = i + 1; j < epic->magics.size(); ++j) EXPECT_NE(epic->magics[i]->type, epic->magics[j]->type);

    MonsterPtr dull = Monster::getInstance(MonsterType::Lich, 3);
    // A limit of 0 gives no magics at all, unlike the -1 above.
    dull->feedRandomMagics(0);
    EXPECT_TRUE(dull->magics.empty());

    MonsterPtr boss = Monster::getInstance(MonsterType::Ogre, 10);
    // The HP is set far below the maximum first, so a refill during the outfitting would be
    // noticed.
    boss->hp = 1;
    boss->feedRandomItems();
    EXPECT_LE(boss->getItemNumber(), 4);
    for (int slot = 0; slot < 4; ++slot) {
        // Slots may stay empty, so each one is tested before its item is read.
        if (ItemPtr it = boss->getItem(slot)) {
            EXPECT_LE(it->level, 5);
            EXPECT_EQ(it->owner, boss.get());
        }
    }
    EXPECT_EQ(boss->hp, 1);  // outfitting keeps the current HP
}

// The species starts at a total of 20, and the raise stops at 27 or 28. Stars and base attributes
// have to follow the new potentials: at level 1 baseCon is pCon + 3.
TEST_F(MonsterFixture, SuperStrongRaisesPotentialsUpToTheTarget) {
    MonsterPtr m = Monster::getInstance(MonsterType::Treant, 1);
    m->setAsSuperStrong();
    const int total = m->getTotalPotentialPoints();
    EXPECT_GE(total, 27);
    EXPECT_LE(total, 28);
    EXPECT_EQ(m->stars, Monster::calculateStars(total));
    EXPECT_EQ(m->baseCon, m->pCon + 3);

    // Already at 28: no potential changes, the level is assigned again.
    MonsterPtr strong = Monster::getInstance(MonsterType::Treant, 2);
    // Only the potentials are written here, so baseCon still holds 2 x 5 + 3 = 13. The 23 expected
    // at the end appears only if the attributes are worked out again, even though no potential was
    // raised.
    strong->pCon = 10;
    strong->pStr = 10;
    strong->pDex = 8;
    strong->pInte = 0;
    strong->pLuk = 0;
    strong->setAsSuperStrong();
    EXPECT_EQ(strong->getTotalPotentialPoints(), 28);
    EXPECT_EQ(strong->baseCon, 2 * 10 + 3);
}
