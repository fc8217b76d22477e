// The player's profile: face, name, sign and its effect, reputation and notoriety, the eight
// statistics rows, the monster count and the averages over the owned monsters (0.0 with none),
// the way to the achievements and the one way back to the title.
#include <gtest/gtest.h>

#include "engine/scene/scene_transition.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/screens/AchievementDialog.hpp"
#include "game/screens/PlayerInfoDialog.hpp"
#include "tests/game/screens/ProgressionScreensSupport.hpp"

namespace {

// Drives the profile dialog in a real home scene and compares the texts it shows with values
// written into the saved state. A test first arranges GameData, then calls open(), and after that
// reads rows and panels through the small text helpers below. Those helpers go through the shared
// profile pointer, which stays null until open() has run. A change to the saved state made after
// opening is looked for only once the dialog has been hidden and opened again.
struct PlayerProfile : progression_screens::HomeWithTables {
    PlayerInfoDialog* profile = nullptr;

    // The base part loads the scene and has to come first, because gd() dereferences the GameData
    // instance checked there. Emptying both lists makes the counts and averages depend on what the
    // test adds itself.
    void SetUp() override {
        HomeWithTables::SetUp();
        gd().monsters.clear();
        gd().capturedMonsters.clear();
    }
    // Lets one second of game time pass before taking the dialog from the scene, so the slide and
    // the rows are finished when a test measures them.
    PlayerInfoDialog* open() {
        scene->showPlayerInfoDlg(false);
        settle();
        profile = scene->playerInfoDlg.get();
        return profile;
    }
    // The five potentials are overwritten so that their sum is known, 10 + 1 + 2 + 3 + 4 = 20 for
    // the first monster of the averages test. The elemental values stay as getInstance made them,
    // which is why that test computes its earth average from the records.
    MonsterPtr own(int con, int str, int dex, int inte, int luk) {
        MonsterPtr m = Monster::getInstance(MonsterType::Treant, 3);
        m->pCon = con, m->pStr = str, m->pDex = dex, m->pInte = inte, m->pLuk = luk;
        gd().monsters.push_back(m);
        return m;
    }
    // Uses the dialog's own formatter, so a comparison checks the label and the value but does not
    // pin down how the two are joined.
    static std::string line(const char* key, const std::string& value) {
        return PlayerInfoDialog::buildBlockText(popup(key), value);
    }
    // Rows are found by position among the live children. An index past the end yields "<no row>",
    // which fails the comparison with a readable text and avoids reading outside the vector.
    std::string statistic(int index) const {
        const std::vector<eng::GameObject*> rows = liveChildren(profile->statisticsPanel.get());
        return index < int(rows.size()) ? textOf(rows[size_t(index)]) : std::string("<no row>");
    }
    std::string potential(const std::string& name) const {
        return childText(profile->basicAttrPanel.get(), ("Container/" + name).c_str());
    }
    std::string element(const char* name) const { return childText(profile->elementalPanel.get(), name); }
};

TEST_F(PlayerProfile, ThePlayerTheSignAndTheStatisticsRows) {
    gd().playerName = "Ann";
    gd().playerZodiacSign = Const::ZodiacSign::Taurus;
    gd().reputation = 321;
    gd().notoriety = 12;
    // 5400 seconds are 5400 / 3600 = 1.5 hours, the value expected in the first row.
    gd().playElaspedSeconds = 5400;
    gd().increaseStatisticsData(Const::StatisticsType::BATTLE_VICTORY_COUNT, 9);
    gd().increaseStatisticsData(Const::StatisticsType::OPEN_CHEST_COUNT, 4);
    open();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(textOf(profile->lblPlayerName.get()), "Ann");
    EXPECT_EQ(profile->avatarImg->sprite, GameManager::getAvatarSprite());
    EXPECT_EQ(childText(profile->zodiacPanel.get(), "Name"), popup("S_ZODIAC_TAURUS"));
    EXPECT_EQ(childText(profile->zodiacPanel.get(), "Desc"),
              line("S_ZODIAC_SIGN_EFFECT", popup("S_ZODIAC_DESC_TAURUS")));
    EXPECT_EQ(textOf(profile->lblReputation.get()), line("S_REPUTATION", "321"));
    EXPECT_EQ(textOf(profile->lblNotoriety.get()), line("S_NOTORIETY", "12"));

    struct Row {
        const char* key;
        const char* value;
    };
    const Row rows[] = {{"S_STATISTICS_TOTAL_PLAY_TIME", "1.5"},    {"S_STATISTICS_BATTLE_VICTORY_COUNT", "9"},
                        {"S_STATISTICS_BATTLE_DEFEATED_COUNT", "0"}, {"S_STATISTICS_CAPTURED_MONSTERS", "0"},
                        {"S_STATISTICS_KILLED_MONSTERS", "0"},       {"S_STATISTICS_COMPLETED_QUESTS", "0"},
                        {"S_STATISTICS_EXPEL_BANDIT_COUNT", "0"},    {"S_STATISTICS_OPEN_CHEST_COUNT", "4"}};
    const std::vector<eng::GameObject*> made = liveChildren(profile->statisticsPanel.get());
    ASSERT_EQ(made.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(rows[i].key);
        EXPECT_EQ(statistic(i), line(rows[i].key, rows[i].value));
        // A row object is named after its translated label, not after the string key.
        EXPECT_EQ(made[size_t(i)]->name(), popup(rows[i].key));
        // Row i hangs i block heights below the first, so row 0 sits at 0 and row 2 at minus two
        // heights.
        EXPECT_FLOAT_EQ(made[size_t(i)]->transform().localPosition.y, -profile->blockSize.y * float(i));
    }

    // Shown again, it is rebuilt from the saved state rather than added to.
    gd().playElaspedSeconds = 36000;
    // Hiding without animation and stepping a frame ends the first showing before the next one. A
    // rebuild that kept the old rows would leave 16 live children here, not 8. The new time, 36000
    // / 3600, also shows that a whole number keeps its decimal, "10.0".
    profile->hide(MyDialog::AnimationMode::Immediately);
    app.step();
    open();
    EXPECT_EQ(liveChildren(profile->statisticsPanel.get()).size(), 8u);
    EXPECT_EQ(statistic(0), line("S_STATISTICS_TOTAL_PLAY_TIME", "10.0"));
}

TEST_F(PlayerProfile, TheAveragesOverTheOwnedMonsters) {
    own(10, 1, 2, 3, 4);
    own(12, 1, 2, 3, 5);
    own(14, 1, 2, 3, 5);
    gd().capturedMonsters.push_back(Monster::getInstance(MonsterType::Treant, 3));  // caged: not counted
    open();
    EXPECT_EQ(textOf(profile->lblMonsterNumber.get()), line("S_ANALYTICS_MONSTER_NUMBER", "3"));
    // Index 0 is the constitution: (10 + 12 + 14) / 3 = 12.0. Index 4 is the luck: (4 + 5 + 5) / 3
    // = 4.67, shown as 4.7.
    EXPECT_EQ(potential(GameManager::getBasicAttrStringByIndex(0)),
              PlayerInfoDialog::buildBlockText(GameManager::getBasicAttrStringByIndex(0), "12.0"));
    EXPECT_EQ(potential(GameManager::getBasicAttrStringByIndex(4)),
              PlayerInfoDialog::buildBlockText(GameManager::getBasicAttrStringByIndex(4), "4.7"));
    // Sums 20, 23 and 25.
    EXPECT_EQ(childText(profile->basicAttrPanel.get(), "Field"), line("S_ANALYTICS_MONSTER_AVG_POTENTIAL", "22.7"));
    // Summed as a double, so the division by 3 below keeps its fraction before oneDecimal rounds
    // it.
    double earth = 0;
    for (const MonsterPtr& m : gd().monsters) earth += m->getElementalArray()[0];
    EXPECT_EQ(element("Value Earth"), PlayerInfoDialog::oneDecimal(earth / 3));

    // CON, STR and DEX down the left column, INT and LUK down the right.
    const float h = profile->blockSize.y;
    // A missing container becomes null, for which liveChildren returns an empty list, so the size
    // check fails cleanly before a row is indexed.
    const eng::GameObject* container = profile->basicAttrPanel->transform().find("Container") ?
        &profile->basicAttrPanel->transform().find("Container")->gameObject() : nullptr;
    const std::vector<eng::GameObject*> rows = liveChildren(container);
    ASSERT_EQ(rows.size(), 5u);
    // The column breaks after three entries: x goes from 5 to 205 and y starts again at -5, one
    // block height further down per row.
    const eng::Vec2 places[5] = {{5, -5}, {5, -5 - h}, {5, -5 - 2 * h}, {205, -5}, {205, -5 - h}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[size_t(i)]->name(), GameManager::getBasicAttrStringByIndex(i));
        EXPECT_FLOAT_EQ(rows[size_t(i)]->transform().localPosition.x, places[i].x);
        EXPECT_FLOAT_EQ(rows[size_t(i)]->transform().localPosition.y, places[i].y);
    }
}

// With no monsters the sum and the count are both zero, a division without a printable result, so
// the dialog has to settle on 0.0 by itself.
TEST_F(PlayerProfile, WithoutMonstersEveryAverageShowsZero) {
    open();
    EXPECT_EQ(textOf(profile->lblMonsterNumber.get()), line("S_ANALYTICS_MONSTER_NUMBER", "0"));
    for (const char* e : {"Value Earth", "Value Water", "Value Fire", "Value Wind"}) EXPECT_EQ(element(e), "0.0") << e;
    EXPECT_EQ(childText(profile->basicAttrPanel.get(), "Field"), line("S_ANALYTICS_MONSTER_AVG_POTENTIAL", "0.0"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(potential(GameManager::getBasicAttrStringByIndex(i)),
                  PlayerInfoDialog::buildBlockText(GameManager::getBasicAttrStringByIndex(i), "0.0"));
}

TEST_F(PlayerProfile, TheAchievementsButtonSwapsTheDialogs) {
    open();
    profile->showAchievemntDlg();
    settle();
    EXPECT_FALSE(profile->isVisible());
    ASSERT_TRUE(scene->achDlg);
    EXPECT_TRUE(scene->achDlg->isVisible());
}

TEST_F(PlayerProfile, TheBackButtonLeavesForTheTitleOnceEvenTappedTwice) {
    open();
    // Held as a Ref because the loop asks after both taps whether the button still exists.
    eng::Ref<eng::GameObject> back(&profile->transform().find("Back Button")->gameObject());
    // Measured once before the first tap, so that the second tap lands on the same spot whatever
    // the transition is doing by then.
    const eng::Vec2 at = MyUtils::getRectArea(back.get()).center();
    // A covering transition of the game's own length: the profile is still there for a second tap.
    eng::SceneTransition::instance().coverSeconds = 0.35;
    for (int i = 0; i < 2; ++i) {
        app.input().press(at);
        app.step();
        app.input().release(at);
        app.step();
        ASSERT_TRUE(back);
        // Already locked after the first tap. The second pass shows that another tap does not
        // unlock it.
        EXPECT_FALSE(back->get<eng::Button>()->interactable);
    }
    EXPECT_EQ(TempData::Instance()->lastSceneName, "HomeScene");
    // Two taps but one logged target: the second must not start another scene change. On failure
    // the end of the log is printed with the message.
    EXPECT_EQ(app.log().count("target scene: MainScene"), 1) << app.log().tail(20);
    EXPECT_TRUE(app.runUntil([&] { return app.currentScene() == "MainScene"; }, 5.0));
}

}  // namespace
