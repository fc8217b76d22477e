// The achievements: the grid five a row with its height, each tile's bar, stars, name and glow by
// the saved counter and the claimed level, claims that pay at once (an alert that replaces the
// claim's alert loses nothing), descriptions for everything else, Escape, and broken table entries.
#include <gtest/gtest.h>

#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/progression/Achievement.hpp"
#include "game/screens/AchievementDialog.hpp"
#include "tests/engine/ui_test_support.hpp"
#include "tests/game/screens/ProgressionScreensSupport.hpp"

namespace {

using Type = Achievement::Type;

// Drives the achievement dialog through the real home scene. The calls have an order: table()
// first, as it throws away existing achievements, then the statistics and claimed levels, then
// open(), which builds the tiles from them. After that claim() and closeAlert() act as the player.
struct AchievementGrid : progression_screens::HomeWithTables {
    AchievementDialog* grid = nullptr;

    // The achievements table: the named types with goals 10, 50, 200 and rewards 5, 20, 80 unless
    // an entry is given whole.
    void table(std::vector<std::pair<std::string, std::string>> entries) {
        std::string text = "{";
        // The JSON is put together by hand. An empty second string stands for the usual goals and
        // rewards, and a comma goes before every entry but the first to keep the text valid.
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i) text += ",";
            const std::string body =
                entries[i].second.empty() ? R"({"goal":[10,50,200],"reward":[5,20,80]})" : entries[i].second;
            text += "\"" + entries[i].first + "\":" + body;
        }
        gm->tables().achievementBasicDatas = parse(text + "}");
        // Achievements created from an earlier table would otherwise live on beside the new goals.
        // This also means that a claimed level has to be set after this call.
        gd().achievementDic.clear();
    }
    AchievementDialog* open() {
        scene->showAchievemntDlg();
        settle();
        // The pointer is taken again at each opening, since the scene owns the dialog.
        grid = scene->achDlg.get();
        return grid;
    }
    std::vector<eng::GameObject*> tiles() const { return liveChildren(grid->displayPanel.get()); }
    // Tiles are looked up afresh on each use, because closing a claim's alert rebuilds the grid
    // and leaves older tile pointers stale. at() throws on a wrong index instead of reading past
    // the end.
    eng::GameObject* tile(int i) const { return tiles().at(size_t(i)); }
    static float fillWidth(const eng::GameObject* t) {
        eng::Transform* img = t->transform().find("Bar/Image");
        // A missing bar gives -1, which cannot be mistaken for an empty bar of width 0.
        return img ? eng::uiRectOf(img->gameObject())->size().x : -1;
    }
    static float fullWidth(const eng::GameObject* t) {
        // A full fill is 2 units narrower than the bar around it.
        return MyUtils::getBoundarySize(&t->transform().find("Bar")->gameObject()).x - 2;
    }
    static bool starLit(const eng::GameObject* t, int k) {
        eng::Transform* s = t->transform().find("Stars Panel/Star " + std::to_string(k));
        const eng::Image* img = s ? s->gameObject().get<eng::Image>() : nullptr;
        // A star is told to be lit by the name of its sprite. A missing star or image counts as
        // unlit.
        return img && img->sprite && img->sprite->name == "icon_star";
    }
    // Clicks a tile by its place in the grid. Whether this claims a reward or opens the
    // description depends on the counter and the claimed level, so tests use it for both.
    void claim(int i) {
        grid->doClickBlock(i);
        app.step(3);
    }
    // Confirms the alert with time on both sides of it. The second wait lets what follows the
    // closing happen, such as the flying gems and the rebuilt grid.
    void closeAlert() {
        app.advance(0.5);
        scene->alertDlg->doOkay();
        app.advance(0.5);
    }
    std::string tipText() const { return childText(grid->popInfo.get(), "Text"); }
};

TEST_F(AchievementGrid, ClaimsClimbTheGoalsAndPayAtOnceThenTheBarMeasuresTheNextSpan) {
    table({{"Monster_Hunter", ""}});
    // A count of 60 passes the first two goals, 10 and 50, but not 200. Two claims can therefore
    // succeed in a row and the third must not.
    gd().increaseStatisticsData(Const::StatisticsType::CAPTURE_MONSTER_COUNT, 60);
    const int gems = gd().gem;
    open();
    ASSERT_EQ(tiles().size(), 1u);
    EXPECT_FLOAT_EQ(fillWidth(tile(0)), fullWidth(tile(0)));
    EXPECT_TRUE(childShown(tile(0), "Glowing"));

    claim(0);
    AchievementPtr a = grid->dataList[0];
    EXPECT_EQ(a->level, 1);
    EXPECT_EQ(gd().gem, gems + 5);
    // The alert names the level just reached, so the first claim uses the name ending in 1.
    EXPECT_EQ(alertText(), popup("Popup/S_ALERT_EARN_ACHIEVEMENT", {popup("Achievement/S_ACH_NAME_MONSTER_HUNTER_1")}));
    EXPECT_EQ(app.audio().playCount("level_up2_sound"), 1);
    closeAlert();  // the gems fly and the grid is rebuilt
    EXPECT_TRUE(childShown(tile(0), "Glowing"));  // 60 is past 50 as well
    EXPECT_TRUE(starLit(tile(0), 1));

    claim(0);
    EXPECT_EQ(a->level, 2);
    // The two rewards add up: 5 from the first claim and 20 from the second.
    EXPECT_EQ(gd().gem, gems + 25);
    closeAlert();
    EXPECT_FALSE(childShown(tile(0), "Glowing"));
    // The bar measures the way from the last claimed goal to the next one, not from zero: (60 -
    // 50) / (200 - 50) is one fifteenth of the full width.
    EXPECT_FLOAT_EQ(fillWidth(tile(0)), fullWidth(tile(0)) * (60.0f - 50) / (200 - 50));

    claim(0);  // not reached: the description, with the goal to come
    EXPECT_EQ(a->level, 2);
    EXPECT_EQ(gd().gem, gems + 25);
    EXPECT_TRUE(grid->popInfo->activeSelf());
    EXPECT_EQ(tipText(), popup("Achievement/S_ACH_DESC_MONSTER_HUNTER", {200}));
}

TEST_F(AchievementGrid, AWonAchievementShowsThreeStarsNoBarAndItsLastGoal) {
    table({{"Warlord", ""}});
    gd().increaseStatisticsData(Const::StatisticsType::BATTLE_VICTORY_COUNT, 999);
    // Level 3 means that all three goals are claimed already. The achievement is created by hand
    // so that the level stands before the grid is built.
    gd().createAchievement(Type::Warlord)->level = 3;
    const int gems = gd().gem;
    open();
    ASSERT_EQ(tiles().size(), 1u);
    EXPECT_FALSE(childShown(tile(0), "Bar"));
    EXPECT_FALSE(childShown(tile(0), "Glowing"));
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(starLit(tile(0), k)) << k;
    EXPECT_EQ(childText(tile(0), "Name Panel/Text"), popup("Achievement/S_ACH_NAME_WARLORD_3"));
    claim(0);
    EXPECT_EQ(grid->dataList[0]->level, 3);
    EXPECT_EQ(gd().gem, gems);
    EXPECT_FALSE(scene->isShowingAlert());
    // There is no fourth goal to name, so the description falls back on the last one, 200.
    EXPECT_EQ(tipText(), popup("Achievement/S_ACH_DESC_WARLORD", {200}));
}

TEST_F(AchievementGrid, TheGridPlacesFiveARowAndIsAsTallAsItsRows) {
    const char* names[] = {"Monster_Hunter", "Monster_Slayer", "Warlord",       "Egg_Hatcher",  "Collect_Material",
                           "Find_Loot",      "Open_Chest",     "Attack_NPC",    "Social_NPC",   "Expel_Bandit",
                           "Trade_Goods",    "Gamble",         "Win_Arena",     "Train_Monster", "Craft_Item",
                           "Upgrade_Item",   "Save_Hostage"};
    // 15 tiles fill three rows exactly and 17 begin a fourth, which tests the rounding of the row
    // count on both sides: (15 + 4) / 5 is 3 and (17 + 4) / 5 is 4.
    for (int count : {15, 17}) {
        SCOPED_TRACE(count);
        std::vector<std::pair<std::string, std::string>> entries;
        for (int i = 0; i < count; ++i) entries.emplace_back(names[i], "");
        table(entries);
        // On the second pass the dialog from the first is still open, so it is hidden at once
        // before it is opened with the new table.
        if (grid) grid->hide(MyDialog::AnimationMode::Immediately);
        app.step();
        open();
        const std::vector<eng::GameObject*> t = tiles();
        ASSERT_EQ(int(t.size()), count);
        const eng::Vec2 size = MyUtils::getBoundarySize(grid->templateBlock.get());
        const int rows = (count + 4) / 5;
        // Rows are 10 apart, with a margin of 25 above and below. Three rows of height h give 3 *
        // (h + 10) - 10 + 50, which is 3h + 70.
        EXPECT_FLOAT_EQ(MyUtils::getBoundarySize(grid->displayPanel.get()).y, float(rows) * (size.y + 10) - 10 + 50);
        // These places are the first tile, the end of the first row, the start of the second and
        // the last tile. Tile 5 is back at x = 25 and one row further down, as y falls towards the
        // bottom.
        for (int i : {0, 4, 5, count - 1}) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(t[size_t(i)]->transform().localPosition.x, (size.x + 10) * float(i % 5) + 25);
            EXPECT_FLOAT_EQ(t[size_t(i)]->transform().localPosition.y, -25 - (size.y + 10) * float(i / 5));
            // The icons follow the place in the grid.
            EXPECT_EQ(t[size_t(i)]->transform().find("Icon")->gameObject().get<eng::Image>()->sprite->name,
                      "gem_" + std::to_string(i + 1));
        }
    }
}

TEST_F(AchievementGrid, AReplacedAlertStillLeavesTheGemsPaidAndAZeroRewardPaysNothing) {
    table({{"Open_Chest", R"({"goal":[1,2,3],"reward":[7,0,9]})"}});
    // A count of 3 reaches all three goals at once, so each claim here is decided by its reward
    // alone: 7 first, then 0.
    gd().increaseStatisticsData(Const::StatisticsType::OPEN_CHEST_COUNT, 3);
    const int gems = gd().gem;
    open();
    claim(0);
    scene->alert("S_ALERT_MONEY_IS_NOT_ENOUGH");  // takes the claim's alert and its closing
    app.step(2);
    EXPECT_EQ(gd().gem, gems + 7);
    closeAlert();
    // Closing the alert that took over must not pay a second time, and the gems paid at the click
    // must not be lost with the replaced one.
    EXPECT_EQ(gd().gem, gems + 7);

    // Live images are counted before the claim as a baseline. Flying gems would add images, so the
    // number after the claim may not be higher.
    const int flights = uitest::countLive<eng::Image>();
    claim(0);  // a reward of 0: the alert, no gems, nothing flies
    EXPECT_EQ(grid->dataList[0]->level, 2);
    EXPECT_TRUE(scene->isShowingAlert());
    closeAlert();
    EXPECT_EQ(gd().gem, gems + 7);
    EXPECT_LE(uitest::countLive<eng::Image>(), flights);
    EXPECT_TRUE(starLit(tile(0), 2));  // rebuilt all the same: the claimed level shows
}

TEST_F(AchievementGrid, BrokenEntriesLogTheirErrorNeverGlowAndPayNothing) {
    // The three entries break in different ways: one has no goals, one has no rewards, and one
    // repeats a goal so that the span between two goals is 0.
    table({{"Gamble", R"({"reward":[5,5,5]})"}, {"Win_Arena", R"({"goal":[0,0,500]})"},
           {"Craft_Item", R"({"goal":[4,4,8],"reward":[1,2,3]})"}});
    gd().increaseStatisticsData(Const::StatisticsType::EARNED_MONEY_BY_SLOT_MACHINE, 100);
    gd().increaseStatisticsData(Const::StatisticsType::CRAFT_ITEM_COUNT, 4);
    const int gems = gd().gem;
    open();
    EXPECT_GE(app.log().count("get exception: "), 2);
    ASSERT_EQ(tiles().size(), 3u);
    EXPECT_FALSE(childShown(tile(0), "Glowing"));  // no goals: never reached
    EXPECT_FLOAT_EQ(fillWidth(tile(0)), 0);
    claim(0);
    EXPECT_EQ(grid->dataList[0]->level, 0);

    // This type's counter was never raised here, yet a goal of 0 counts as reached. The claim goes
    // through, the level rises, and the missing reward pays nothing.
    claim(1);  // goal 0 reached with no reward to pay
    EXPECT_EQ(grid->dataList[1]->level, 1);
    EXPECT_EQ(gd().gem, gems);
    closeAlert();

    // A span of 0 between two goals: full once reached, never NaN.
    claim(2);
    closeAlert();
    // The count of 4 meets the first and the second goal, both 4. After one claim the tile still
    // glows, and its bar is full although the span is 4 - 4 = 0.
    EXPECT_EQ(grid->dataList[2]->level, 1);
    EXPECT_TRUE(childShown(tile(2), "Glowing"));
    EXPECT_FLOAT_EQ(fillWidth(tile(2)), fullWidth(tile(2)));
    AchievementPtr broken = grid->dataList[2];
    broken->level = 1;
    // The counter is set directly because it has to fall below the goal. Now 3 - 4 is divided by a
    // span of 0, and the progress must come out as 0, not as minus infinity.
    gd().statisticsDic.insert_or_assign("CRAFT_ITEM_COUNT", 3);
    EXPECT_FLOAT_EQ(AchievementDialog::progressOf(*broken), 0);
}

TEST_F(AchievementGrid, EscapeClosesTheDescriptionFirstAndScrollingHidesIt) {
    table({{"Find_Loot", ""}});
    open();
    // Nothing has been counted for this type, so the click opens the description instead of
    // claiming.
    claim(0);
    ASSERT_TRUE(grid->popInfo->activeSelf());
    // The return value tells whether Escape was used up. True means that the description took it
    // and the dialog stays; false leaves the closing to the caller.
    EXPECT_TRUE(grid->processEscFunc());  // consumed by the description
    EXPECT_FALSE(grid->popInfo->activeSelf());
    EXPECT_FALSE(grid->processEscFunc());  // now the dialog itself closes
    claim(0);
    grid->didScrolling(12);
    EXPECT_FALSE(grid->popInfo->activeSelf());
    grid->hide(MyDialog::AnimationMode::Immediately);
    app.step(2);
    EXPECT_TRUE(tiles().empty());  // the rows go with the dialog
}

}  // namespace
