// The epilogue of the world's end in the maze that hosts the choice: the world change of each end
// (once per processor, written at once), the lines of the end's chapter typed one per tap, the taps
// it refuses, and the broken chapters that end it at once with the maze's music back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/ScrollGuard.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/progression/TheEndProcessor.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/world/MazeScene.hpp"
#include "game/world/Player.hpp"

using namespace eng;
using W = Const::WorldEndCond;

namespace {

struct EndingFixture : ::testing::Test {
    TestApp app;
    MazeScene* maze = nullptr;
    int finished = 0;
    std::string mazeMusic;

    EndingFixture() {
        UserPref::setLanguageCode("en", true);
        GameData::reset();
        app.loadScene("MazeCoastRuinScene");
        app.step(2);
        maze = MazeScene::Instance;
        mazeMusic = SoundManager::getCurrBgmName().value_or("");
    }
    static GameData& gd() { return *GameData::Instance; }
    TheEndProcessor* tp() const { return maze ? maze->theEndProcessor.get() : nullptr; }
    TextTyper* typer() const { return tp() ? tp()->tt1.get() : nullptr; }

    // The end stored as the maze stores it, and its epilogue shown.
    void showEnd(W cond) {
        gd().worldCond = cond;
        tp()->show(cond, [this] { ++finished; });
    }
    // Past the opening moment, a tap of Return.
    void tap() {
        app.advance(TheEndProcessor::OPENING_DELAY + 0.02);
        app.input().key(Key::Return);
        app.step();
    }
    bool lineDone() { return app.runUntil([&] { return !tp()->bSpeaking; }, 10.0); }
    std::string shownText() const {
        const Text* t = typer() ? typer()->gameObject().get<Text>() : nullptr;
        return t ? t->text : std::string();
    }
    static void plantStory(const std::string& chapter, const std::string& json) {
        GameManager::Instance()->tables().storyDatas.set(chapter, *Json::parse(json));
    }
    MonsterPtr addMonster(std::vector<MonsterPtr>& list, int level) {
        MonsterPtr m = Monster::getInstance(MonsterType::Treant, level);
        list.push_back(m);
        return m;
    }
};

}  // namespace

TEST_F(EndingFixture, TheProcessorWaitsInactiveInTheMazeThatHostsTheEnd) {
    ASSERT_TRUE(maze && maze->bHandleTheEndCond && tp());
    EXPECT_FALSE(tp()->isShowing());
    ASSERT_TRUE(tp()->dispPanel && typer());
    EXPECT_EQ(tp()->dispPanel->child("Scrollable Panel/Viewport/Text"), &typer()->gameObject());
}

// ---------------------------------------------------------------- the world change

TEST_F(EndingFixture, PeaceTakesEveryTownToTheTopValueWithEverythingUnlocked) {
    struct Case {
        MapZoneType zone;
        int value;
    };
    const std::vector<Case> cases = {{MapZoneType(1), 10000}, {MapZoneType(2), City::MAX_VALUE}, {MapZoneType(501), 0}};
    for (const Case& c : cases) {
        CityPtr city = gd().getCity(c.zone);
        ASSERT_TRUE(city) << int(c.zone);
        city->value = c.value;
    }
    showEnd(W::Peace);
    app.step(2);
    for (const CityPtr& city : gd().getCities()) {
        SCOPED_TRACE(int(city->zoneType));
        EXPECT_EQ(city->value, City::MAX_VALUE);
        EXPECT_TRUE(city->isHouseUnlocked());
        EXPECT_TRUE(city->isPortalUnlocked());
        EXPECT_TRUE(city->isMiner1Unlocked());
        EXPECT_TRUE(city->isMiner2Unlocked());
        EXPECT_TRUE(city->isMiner3Unlocked());
    }
}

TEST_F(EndingFixture, MadnessRaisesTheTeamOneLevelToItsRequirementAndLeavesTheCagedAlone) {
    gd().monsters.clear();
    MonsterPtr top = addMonster(gd().monsters, 10);
    top->exp = Monster::calculateReqExp(10) + 1234;
    MonsterPtr low = addMonster(gd().monsters, 3);
    MonsterPtr caged = addMonster(gd().capturedMonsters, 3);
    const int cagedExp = caged->exp + 7;
    caged->exp = cagedExp;
    // Madness leaves the towns as they are.
    const int townValue = gd().getCity(MapZoneType(1))->value;

    showEnd(W::Madness);
    app.step(2);
    EXPECT_EQ(top->level, 10);
    EXPECT_EQ(top->exp, Monster::calculateReqExp(10));
    EXPECT_EQ(low->level, 4);
    EXPECT_EQ(low->exp, Monster::calculateReqExp(4));
    EXPECT_EQ(caged->level, 3);
    EXPECT_EQ(caged->exp, cagedExp);
    EXPECT_EQ(gd().getCity(MapZoneType(1))->value, townValue);
}

TEST_F(EndingFixture, TheChangeRunsOncePerProcessorAndNotForAnUnknownEnd) {
    gd().monsters.clear();
    MonsterPtr m = addMonster(gd().monsters, 3);
    showEnd(W::Madness);
    app.step(2);
    ASSERT_EQ(m->level, 4);
    // Shown again before it ended (its lines run out at once now): the same processor changes
    // nothing more, and the music back is still the maze's.
    GameManager::Instance()->tables().storyDatas.erase("The_End_Madness");
    showEnd(W::Madness);
    app.step(2);
    EXPECT_EQ(m->level, 4);
    EXPECT_FALSE(tp()->isShowing());
    EXPECT_EQ(SoundManager::getCurrBgmName().value_or(""), mazeMusic);

    // A fresh maze, a fresh processor, but no end known: nothing changes.
    app.loadScene("MazeCoastRuinScene");
    app.step(2);
    maze = MazeScene::Instance;
    gd().worldCond = W::Unknown;
    tp()->show(W::Unknown, nullptr);
    app.step(2);
    EXPECT_EQ(m->level, 4);
}

TEST_F(EndingFixture, AReloadRightAfterAPeacefulEndShowsEveryTownAtTheTop) {
    gd().getCity(MapZoneType(1))->value = 10000;
    maze->processTheEndCond(W::Peace);
    app.step(2);
    // The game quits here, before any later save, and is started again from its files.
    GameData::load(std::string(), true);
    ASSERT_TRUE(GameData::Instance);
    EXPECT_EQ(gd().worldCond, W::Peace);
    for (const CityPtr& city : gd().getCities()) {
        EXPECT_EQ(city->value, City::MAX_VALUE) << int(city->zoneType);
        EXPECT_TRUE(city->isPortalUnlocked()) << int(city->zoneType);
    }
}

// ---------------------------------------------------------------- lines and taps

TEST_F(EndingFixture, TheLinesOfTheEndsChapterAreTypedOnePerTapOverTheirOwnMusic) {
    plantStory("The_End_Peace", R"({"message_key": "S_STORY_END_PEACE_", "count": 2, "messages": ["S_IGNORED"]})");
    Player* player = maze->player.get();
    ASSERT_TRUE(player);
    showEnd(W::Peace);
    EXPECT_TRUE(tp()->isShowing());
    // Its taps are Return presses: the player, who would take them, stands still meanwhile.
    EXPECT_TRUE(player->bPaused);
    EXPECT_EQ(SoundManager::getCurrBgmName().value_or(""), tp()->bgmName);
    EXPECT_NE(tp()->bgmName, mazeMusic);
    EXPECT_EQ(tp()->msgKeyList, (std::vector<std::string>{"S_STORY_END_PEACE_1", "S_STORY_END_PEACE_2"}));
    ASSERT_TRUE(lineDone());
    EXPECT_EQ(shownText(), MyUtils::getStringWithTagDetection("S_STORY_END_PEACE_1").value_or("?"));
    tap();
    ASSERT_TRUE(lineDone());
    EXPECT_EQ(shownText(), MyUtils::getStringWithTagDetection("S_STORY_END_PEACE_2").value_or("?"));
    EXPECT_EQ(finished, 0);
    tap();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tp()->isShowing());
    EXPECT_FALSE(player->bPaused);
    EXPECT_EQ(SoundManager::getCurrBgmName().value_or(""), mazeMusic);
}

TEST_F(EndingFixture, ATextMissingFromTheLanguageShowsItsKey) {
    plantStory("The_End_Madness", R"({"message_key": "S_STORY_NO_SUCH_END_", "count": 1})");
    showEnd(W::Madness);
    ASSERT_TRUE(lineDone());
    EXPECT_NE(shownText().find("S_STORY_NO_SUCH_END_1"), std::string::npos) << shownText();
}

TEST_F(EndingFixture, TapsAreRefusedInTheOpeningMomentWhileALineIsTypedAndWhileScrolled) {
    showEnd(W::Peace);
    // In the opening moment even a finished line takes no tap.
    typer()->displayFull();
    ASSERT_FALSE(tp()->bSpeaking);
    app.input().key(Key::Return);
    app.step();
    EXPECT_EQ(tp()->currIndex, 1);
    tap();
    ASSERT_EQ(tp()->currIndex, 2);

    // While the line types, taps neither cut it short nor go on.
    ASSERT_TRUE(tp()->bSpeaking);
    const size_t partly = shownText().size();
    app.input().key(Key::Return);
    app.step();
    app.input().tap({300, 300});
    app.step();
    app.advance(0.1);
    EXPECT_TRUE(tp()->bSpeaking);
    EXPECT_EQ(tp()->currIndex, 2);
    EXPECT_GT(shownText().size(), partly);
    EXPECT_LT(shownText().size(), typer()->fullText().size());
    ASSERT_TRUE(lineDone());

    // A text taller than its box, scrolled by the player: taps wait until it has lain still for a
    // moment.
    RectTransformExtensions::SetHeight(typer()->gameObject(), 2000);
    ScrollView* sv = tp()->dispPanel->child("Scrollable Panel")->get<ScrollView>();
    ASSERT_TRUE(sv);
    sv->setVerticalNormalizedPosition(0.5f);
    EXPECT_TRUE(tp()->bScrolling);
    app.input().key(Key::Return);
    app.step();
    EXPECT_EQ(tp()->currIndex, 2);
    app.advance(scroll_guard::SETTLE);
    app.input().key(Key::Return);
    app.step();
    EXPECT_EQ(tp()->currIndex, 3);
}

TEST_F(EndingFixture, ThePrimaryButtonReturnAndKeypadEnterEachTapAndASkippedReleaseDoesNot) {
    struct Case {
        const char* what;
        bool skipOnce;
        int key;  // -1: the primary button
        int advanced;
    };
    const std::vector<Case> cases = {
        {"primary button", false, -1, 1},
        {"primary button skipped once", true, -1, 0},
        {"Return", false, int(Key::Return), 1},
        {"Return while the button is skipped", true, int(Key::Return), 1},
        {"keypad Enter", false, int(Key::KeypadEnter), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showEnd(W::Peace);
        app.advance(TheEndProcessor::OPENING_DELAY);
        ASSERT_TRUE(lineDone());
        tp()->bSkipOnce = c.skipOnce;
        if (c.key < 0) app.input().tap({300, 300});
        else app.input().key(Key(c.key));
        app.step();
        EXPECT_EQ(tp()->currIndex, 1 + c.advanced);
        // A skipped release uses the skip up; a key leaves it for the button.
        EXPECT_EQ(tp()->bSkipOnce, c.skipOnce && c.key >= 0);
    }
}

// ---------------------------------------------------------------- broken chapters

TEST_F(EndingFixture, AChapterWithoutLinesEndsAtOnceWithTheMazesMusicBackAndStillChangesTheWorld) {
    struct Case {
        const char* what;
        const char* entry;  // none: the chapter is missing
        bool missing;
    };
    const std::vector<Case> cases = {
        {"no entry", nullptr, true},
        {"no message key", R"({"messages": ["S_STORY_END_PEACE_1"]})", false},
        {"no count", R"({"message_key": "S_STORY_END_PEACE_"})", false},
        {"count 0", R"({"message_key": "S_STORY_END_PEACE_", "count": 0})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.loadScene("MazeCoastRuinScene");
        app.step(2);
        maze = MazeScene::Instance;
        finished = 0;
        if (c.entry) plantStory("The_End_Peace", c.entry);
        else GameManager::Instance()->tables().storyDatas.erase("The_End_Peace");
        gd().getCity(MapZoneType(1))->value = 10000;
        const int missingBefore = app.log().count("cannot get the data!");
        const int emptyBefore = app.log().count("msgList is empty!");
        showEnd(W::Peace);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(tp()->isShowing());
        EXPECT_EQ(SoundManager::getCurrBgmName().value_or(""), mazeMusic);
        EXPECT_EQ(app.log().count("cannot get the data!") - missingBefore, c.missing ? 1 : 0);
        EXPECT_EQ(app.log().count("msgList is empty!") - emptyBefore, 1);
        EXPECT_EQ(gd().getCity(MapZoneType(1))->value, City::MAX_VALUE);
    }
}
