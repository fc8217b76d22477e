// The shared rule formulas of the game manager, its random monster and maze choices on fixture
// data, the check of the saved world events (undecidable city attacks leave the list), the
// reputation growl and the repeated sound effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/NullRulesScene.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/MyUtilsTime.hpp"

namespace {

// Text that does not parse is recorded as a failure without stopping the test, which goes on with
// a default Json value.
eng::Json J(const std::string& text) {
    auto parsed = eng::Json::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(eng::Json());
}

// The application is a member, so it exists before SetUp resets the game data and lasts until the
// test is over. gd holds the instance as it was after that reset.
struct GameManagerRulesFixture : ::testing::Test {
    eng::TestApp app;
    GameData* gd = nullptr;
    void SetUp() override {
        GameData::reset();
        gd = GameData::Instance;
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use gd
        // without checking it.
        ASSERT_NE(gd, nullptr);
    }
};

TEST_F(GameManagerRulesFixture, FormulasOfTheSavedValues) {
    struct Difficulty {
        int notoriety, reputation, expected;
    };
    // The rows fit whole-number division of each value on its own, then a clamp to 0..10. 999 /
    // 500 gives 1 and 1999 / 1000 gives 1, so 2, while 499 and 999 both give 0. 6000 / 500 gives
    // 12, cut to 10, and -5000 ends at 0.
    for (const Difficulty& c : std::vector<Difficulty>{
             {999, 1999, 2}, {6000, 0, 10}, {0, 0, 0}, {-5000, 0, 0}, {499, 999, 0}, {500, 1000, 2}, {0, 99999, 10}}) {
        gd->notoriety = c.notoriety;
        gd->reputation = c.reputation;
        EXPECT_EQ(GameManager::getDifficulty(), c.expected) << c.notoriety << " / " << c.reputation;
    }

    struct Lost {
        int money, expected;
    };
    // A tenth of the money is lost, with halves rounded to the even number: 2.5 becomes 2, 3.5
    // becomes 4 and 1.5 becomes 2. The loss stops at 10000, so 200000 costs 10000 and not 20000.
    for (const Lost& c : std::vector<Lost>{{25, 2}, {35, 4}, {15, 2}, {0, 0}, {9, 1}, {20 * 10000, 10000}, {100004, 10000}}) {
        gd->money = c.money;
        EXPECT_EQ(GameManager::calculateLostMoney(), c.expected) << c.money;
    }

    struct Companions {
        int number, cost, reputation;
    };
    // Each further companion costs four times as much as the one before, and the reputation needed
    // is a tenth of the cost: 1250 * 4 = 5000, which needs 500.
    for (const Companions& c : std::vector<Companions>{{3, 1250, 125}, {4, 5000, 500}, {5, 20000, 2000}, {6, 80000, 8000}}) {
        EXPECT_EQ(GameManager::getIncrMaxCompanionsCost(c.number), c.cost) << c.number;
        EXPECT_EQ(GameManager::getIncrMaxCompanionsReqReputation(c.number), c.reputation) << c.number;
    }

    struct Resist {
        int resist;
        float expected;
    };
    // The factor is 1 - resist / 1000, so 250 gives 0.75 and a negative resist of -200 raises it
    // to 1.2. Exactly 1000 gives zero, but 1500, which would be -0.5, gives the tiny positive
    // 0.00001.
    for (const Resist& c : std::vector<Resist>{{1000, 0.0f}, {1500, 0.00001f}, {-200, 1.2f}, {0, 1.0f}, {250, 0.75f}})
        EXPECT_FLOAT_EQ(GameManager::getResistFactor(c.resist), c.expected) << c.resist;

    gd->reputation = 99999;
    gd->notoriety = 99999;
    // Both factors start from 1 and grow in proportion to a value that tops out at 99999.
    // Reputation adds up to 1 and notoriety up to 3, so a notoriety of 33333 gives 1 + 3 / 3 = 2.
    EXPECT_FLOAT_EQ(GameManager::getReputationFactor(), 2.0f);
    EXPECT_FLOAT_EQ(GameManager::getNotorietyFactor(), 4.0f);
    gd->reputation = 0;
    gd->notoriety = 33333;
    EXPECT_FLOAT_EQ(GameManager::getReputationFactor(), 1.0f);
    EXPECT_NEAR(GameManager::getNotorietyFactor(), 2.0f, 1e-4);

    gd->reputation = 499;
    EXPECT_TRUE(GameManager::isNewbie());
    gd->reputation = 500;
    EXPECT_FALSE(GameManager::isNewbie());

    // The factor is random, so only its range can be checked, and the assertions end the test at
    // the first draw outside it.
    for (int i = 0; i < 200; ++i) {
        float f = GameManager::getRandomFactor();
        ASSERT_GE(f, 0.8f);
        ASSERT_LE(f, 1.2f);
    }
}

TEST_F(GameManagerRulesFixture, WorldAndLanguageQueries) {
    // The zone queries follow the current zone in TempData, whereas the madness and peace queries
    // further down follow the saved world condition.
    TempData::Instance()->currZone = MapZoneType::Newbie_World;
    EXPECT_TRUE(GameManager::isInNewbieWorld());
    EXPECT_FALSE(GameManager::isInDevildom());
    TempData::Instance()->currZone = static_cast<MapZoneType>(3000);
    EXPECT_TRUE(GameManager::isInDevildom());

    gd->worldCond = Const::WorldEndCond::Madness;
    EXPECT_TRUE(GameManager::isWorldMadness());
    EXPECT_FALSE(GameManager::isWorldPeace());

    struct Lang {
        const char* code;
        bool asia, chinese, english;
        const char* font;
    };
    // Korean counts as Asian but not Chinese and still gets the same font as zh-CN, so the font
    // follows the Asian flag. The region part does not matter for English: en-GB is treated like
    // en.
    for (const Lang& c : std::vector<Lang>{{"ko", true, false, false, "Fonts/NotoSerifTC-SemiBold"},
                                           {"zh-CN", true, true, false, "Fonts/NotoSerifTC-SemiBold"},
                                           {"en", false, false, true, "Fonts/NotoSerif-Regular"},
                                           {"en-GB", false, false, true, "Fonts/NotoSerif-Regular"},
                                           {"fr", false, false, false, "Fonts/NotoSerif-Regular"}}) {
        UserPref::setLanguageCode(c.code, true);
        EXPECT_EQ(GameManager::isAsiaLanguage(), c.asia) << c.code;
        EXPECT_EQ(GameManager::isChinese(), c.chinese) << c.code;
        EXPECT_EQ(GameManager::isEnglish(), c.english) << c.code;
        EXPECT_EQ(GameManager::getFont().name(), c.font) << c.code;
        EXPECT_EQ(MyUtils::getFont(), GameManager::getFont()) << c.code;
    }

    EXPECT_EQ(GameManager::getElementalColorHex(Const::Element::Fire), "F53924");
    // Numbers outside the known elements, above or below, give an empty optional, so callers have
    // to check before using the colour.
    EXPECT_EQ(GameManager::getElementalColorHex(static_cast<Const::Element>(7)), std::nullopt);
    EXPECT_EQ(GameManager::getElementalColor(static_cast<Const::Element>(-1)), std::nullopt);
    EXPECT_EQ(GameManager::getZodiacSignSprite(Const::ZodiacSign::Sagittarius), "icon_zodiac_sagittarius");
}

// ---- random choices on fixture data ---------------------------------------------------------------------

struct RandomChoiceFixture : GameManagerRulesFixture {
    // Only the species given here have a prototype; the others score nothing.
    void species(MonsterType type, int pCon, int fire) {
        // The entry is stored under the enum's name. Only the first attribute and the third
        // element value vary, while the other attributes stay at 1 and the other elements at 0, so
        // a species' score depends on the two arguments alone.
        GameManager::Instance()->tables().monsterBasicDatas.set(
            std::string(enumName(type)),
            J(R"({"attr":[)" + std::to_string(pCon) + R"(,1,1,1,1],"element":[0,0,)" + std::to_string(fire) +
              R"(,0],"skill":[],"talent":0,"dmg_base_percent":10,"dmg_dice_number":1})"));
    }
    // The base SetUp has to be called by hand, or gd would stay null. The species table is emptied
    // afterwards, so that entries already loaded cannot compete with those a test adds.
    void SetUp() override {
        GameManagerRulesFixture::SetUp();
        GameManager::Instance()->tables().monsterBasicDatas = eng::Json::object();
    }
};

TEST_F(RandomChoiceFixture, RandomMonsterComesFromTheTenBestScorers) {
    // Twelve species score above 7 on constitution + fire: the two lowest can never be picked.
    std::vector<MonsterType> all = Monster::getAllTypes();
    std::vector<MonsterType> strong(all.begin(), all.begin() + 12);
    // The sums noted here count fire at three quarters: 10 + 6 = 16 for the first ten and 10 + 0 =
    // 10 for the last two. Those two also pass the threshold of 7, so only the limit of ten keeps
    // them out.
    for (size_t i = 0; i < strong.size(); ++i) species(strong[i], 10, int(i) < 10 ? 8 : 0);  // 16 vs 10
    // A weak one below the threshold.
    species(all[20], 2, 4);  // 2 + 3 = 5

    std::set<MonsterType> seen;
    // With an even pick among ten, the chance that a given species is missing after 300 draws is
    // 0.9 to the power of 300, practically nil, so the exact comparison of the sets below is
    // stable.
    for (int i = 0; i < 300; ++i) {
        MonsterPtr m = GameManager::generateRandomMonster(0, Const::Element::Fire, false);
        ASSERT_NE(m, nullptr);
        seen.insert(m->type);
        EXPECT_EQ(m->level, 1);
    }
    std::set<MonsterType> best(strong.begin(), strong.begin() + 10);
    EXPECT_EQ(seen, best);
    EXPECT_TRUE(app.log().contains("============ targetBasicAttr: CON, targetElemental: Fire ============"));
}

TEST_F(RandomChoiceFixture, WithoutAnyHighScorerTheSpeciesIsAnyOne) {
    // The only species with data scores far below the threshold for the attribute and element
    // asked for here, so the shortlist stays empty and the choice falls back to all species.
    species(MonsterType(3), 2, 4);
    std::set<MonsterType> seen;
    for (int i = 0; i < 200; ++i) seen.insert(GameManager::generateRandomMonster(4, Const::Element::Water, true)->type);
    // More than 20 different species cannot come from a shortlist of ten.
    EXPECT_GT(seen.size(), 20u);
}

TEST_F(RandomChoiceFixture, RandomMazeTypesComeFromTheCacheAndZeroBeforeAnyRebuild) {
    // Zero stands for no type at all, as the real types in this test run from 1 to 10.
    EXPECT_EQ(GameManager::getRandomMazeType(), 0);

    gd->mapMazeDic.clear();
    auto maze = [&](int key, int type, bool visible) {
        MapMazePtr m = MapMaze::getInstance(key);
        m->type = type;
        m->bVisible = visible;
        gd->mapMazeDic.insert_or_assign(key, m);
    };
    maze(101, 3, true);
    maze(102, 5, false);
    maze(150, 7, true);
    maze(100, 1, false);  // not inside map 1's range
    maze(200, 2, false);  // map 2
    maze(199, 9, false);
    // Map 1 owns the keys strictly between 100 and 200, and visible mazes are not available. That
    // removes 100 and 200 by range and 101 and 150 by visibility, leaving 102 and 199.
    EXPECT_EQ(GameManager::getAvailableRandomMazeIndexList(1), (std::vector<int>{102, 199}));

    std::vector<int> free = GameManager::getAvailableRandomMazeTypeList();
    // Only visible mazes use up their type, so 3 and 7 are missing. Types 5, 1, 2 and 9 belong to
    // hidden mazes and stay free.
    EXPECT_EQ(free, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10}));
    for (int i = 0; i < 100; ++i) {
        int t = GameManager::getRandomMazeType();
        EXPECT_NE(std::find(free.begin(), free.end(), t), free.end()) << t;
    }

    // Every type in use: the cache rebuilds to nothing every time it is asked.
    gd->mapMazeDic.clear();
    for (int t = 1; t <= 10; ++t) maze(300 + t, t, true);
    // The mazes were replaced behind the cache's back, so it has to be rebuilt explicitly;
    // otherwise the free types found earlier could still be handed out.
    GameManager::updateAvailableRandomMazeTypeList();
    EXPECT_TRUE(GameManager::getAvailableRandomMazeTypeList().empty());
    EXPECT_TRUE(GameManager::getAvailableRandomMazeTypeList().empty());
    EXPECT_EQ(GameManager::getRandomMazeType(), 0);
}

// ---- world events ----------------------------------------------------------------------------------------

TEST_F(GameManagerRulesFixture, UndecidableCityAttacksLeaveTheListAndLostOnesAreReturned) {
    // Puts an attack that began agoSeconds ago at the end of the saved events. The returned
    // pointer shares the event with the list, so the test can read what the check wrote into it,
    // even for an event that was dropped.
    auto attack = [&](int zone, double agoSeconds) {
        auto e = std::make_shared<GameEvent>();
        e->type = GameEventType::Attack_City;
        e->value1 = zone;
        e->date = MyUtils::getNowDate().addSeconds(-agoSeconds);
        gd->events.push_back(e);
        return e;
    };
    gd->events.clear();
    CityPtr city = gd->getCity(MapZoneType::City_2);
    ASSERT_NE(city, nullptr);
    const int valueBefore = city->value;
    GameEventPtr missingTown = attack(9999, 100);
    GameEventPtr noTown = attack(0, 100);
    // An attack runs for 28800 seconds, which is 8 hours. This one is a single second past that
    // and is lost, while the next has 28800 - 28000 = 800 seconds left.
    GameEventPtr lost = attack(2, 28801);
    GameEventPtr running = attack(3, 28000);

    std::vector<GameEventPtr> decided = GameManager::checkEvents();
    ASSERT_EQ(decided.size(), 1u);
    EXPECT_EQ(decided[0], lost);
    EXPECT_EQ(lost->state, GameEventState::Failed);
    EXPECT_LT(city->value, valueBefore);
    // The event keeps the city's loss as a positive number, so it must match the drop in value
    // exactly.
    EXPECT_EQ(lost->resultPts, valueBefore - city->value);

    EXPECT_EQ(running->state, GameEventState::Unknown);
    EXPECT_EQ(running->tmpRemainTime, 800);
    EXPECT_TRUE(gd->getCity(MapZoneType::City_3)->bFighting);

    // A lost attack stays in the list, in its old place beside the running one. Only the two
    // events without a city are removed, each with its own warning.
    EXPECT_EQ(gd->events, (std::vector<GameEventPtr>{lost, running}));
    EXPECT_TRUE(app.log().contains("cannot get the city data! cityType: ", eng::Log::Warning));
    EXPECT_EQ(app.log().count("drop the event that cannot be decided", eng::Log::Warning), 2);

    // A decided event keeps its state on the next check.
    EXPECT_EQ(GameManager::checkEvents(), decided);
}

// ---- scene effects ------------------------------------------------------------------------------------------

TEST_F(GameManagerRulesFixture, ReputationGrowlsOnTheSceneOrWarnsWithoutOne) {
    std::vector<std::string> sounds;
    auto scene = std::make_shared<NullRulesScene>();
    RulesScene::install(scene);
    SoundManager::setListener([&](const std::string& name, bool) { sounds.push_back(name); });

    // The scene is installed but not running yet, which counts as having none: the reputation
    // still rises, but a warning takes the place of the growl.
    GameManager::increaseReputation(20, true);
    EXPECT_EQ(gd->reputation, 20);
    EXPECT_TRUE(app.log().contains("cannot get the current scene!", eng::Log::Warning));
    EXPECT_TRUE(scene->callsOf("growl").empty());

    scene->bRunning = true;
    GameManager::increaseReputation(30, true);
    GameManager::increaseReputation(5, false);
    EXPECT_EQ(gd->reputation, 55);
    // Both calls made on the running scene growl, although the second passes false, so the flag
    // does not govern the growl. The sound is played just once.
    EXPECT_EQ(scene->callsOf("growl").size(), 2u);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "incr_reputation_sound"), 1);
}

TEST_F(GameManagerRulesFixture, RepeatedSoundPlaysEveryIntervalForItsDuration) {
    int plays = 0;
    SoundManager::setListener([&](const std::string& name, bool) { plays += name == "hammer_sound"; });
    // The first play happens at once, not after the first interval, so the count is already 1
    // before time moves.
    GameManager::loopPlaySoundEffect("hammer_sound", 1.0f, 0.3f);
    EXPECT_EQ(plays, 1);
    app.advance(0.35);
    EXPECT_EQ(plays, 2);
    // The clock now stands at 1.35 s. A fifth play would fall at 1.2 s, beyond the duration of 1.0
    // s, so the count stays at 4 from here on.
    app.advance(1.0);
    EXPECT_EQ(plays, 4);  // 0, 0.3, 0.6 and 0.9 s
    app.advance(2.0);
    EXPECT_EQ(plays, 4);
}

}  // namespace
