// The world's end as a player reaches it: in the end-choice maze, loaded by name, the player walks
// onto the trigger of the choice and declines the power; the peaceful epilogue types over its own
// music and is tapped through line by line (drawn offscreen on the way), the towns are at their top,
// the three closing alerts are tapped away, and the credits lead back to the maze.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/progression/StoryProcessor.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/progression/TheEndProcessor.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/MazeScene.hpp"
#include "game/world/Player.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/flows/FramePictures.hpp"
#include "tests/game/progression/StorySupport.hpp"

using namespace eng;

namespace {
const char* const kMaze = "MazeCoastRuinScene";

bool inMaze(TestApp& app) {
    return app.runUntil([&] { return app.currentScene() == kMaze && MazeScene::Instance && flows::currentPlayer(); }, 5.0);
}
}  // namespace

TEST(EndingFlow, PeaceIsChosenItsEpilogueReadTheAlertsClosedAndTheCreditsLeadBackToTheMaze) {
    TestApp app;
    flows::newGameCityIntrosSeen();
    GameData::Instance->getCity(MapZoneType(1))->value = 10000;
    flows::Hand hand{app};
    flows::FramePictures pictures;

    app.loadScene(kMaze);
    ASSERT_TRUE(inMaze(app));
    MazeScene* maze = MazeScene::Instance;
    const std::string mazeMusic = SoundManager::getCurrBgmName().value_or("");
    TheEndProcessor* tp = maze->theEndProcessor.get();
    ASSERT_TRUE(tp);
    EXPECT_FALSE(tp->isShowing());

    // Up onto the trigger of the choice, just above where the player is put.
    Transform* trigger = maze->objectLayer->find("The End Trigger");
    ASSERT_TRUE(trigger);
    const Vec3 at = trigger->position();
    flows::currentPlayer()->setPositionXY({at.x, at.y - 0.5f});
    app.step(2);
    ASSERT_TRUE(flows::holdUntil(app, Key::Up, [] {
        StoryProcessor* sp = storytest::processor();
        return sp && sp->isShowing() && sp->chapter == Const::StoryChapter::The_End_Choices;
    }));
    StoryProcessor* sp = storytest::processor();
    for (int i = 0; i < 20 && !storytest::panelAsks(sp); ++i) storytest::tap(app);
    ASSERT_TRUE(storytest::panelAsks(sp));
    hand.tap(sp->btnDeny.get());

    // The conversation's last line, then the epilogue of peace.
    ASSERT_TRUE(storytest::tapUntil(app, [&] { return tp->isShowing(); }, 20));
    EXPECT_EQ(GameData::Instance->worldCond, Const::WorldEndCond::Peace);
    EXPECT_EQ(SoundManager::getCurrBgmName().value_or(""), tp->bgmName);

    // Each line typed whole before a tap goes on; the first is pictured.
    const Text* text = tp->tt1->gameObject().get<Text>();
    for (int line = 1; tp->isShowing(); ++line) {
        ASSERT_LE(line, 4);
        SCOPED_TRACE(line);
        const std::string expected =
            MyUtils::getStringWithTagDetection("S_STORY_END_PEACE_" + std::to_string(line)).value_or("?");
        // A tap in the middle of the line does nothing.
        app.advance(0.12);
        ASSERT_TRUE(tp->bSpeaking);
        hand.tap(tp->dispPanel.get());
        EXPECT_EQ(tp->currIndex, line);
        ASSERT_TRUE(app.runUntil([&] { return !tp->bSpeaking; }, 10.0));
        EXPECT_EQ(text->text, expected);
        if (line == 1) pictures.take("ending_epilogue", "ENDING_PICTURES");
        hand.tap(tp->dispPanel.get());
    }
    pictures.expectDrawn(1);
    EXPECT_EQ(SoundManager::getCurrBgmName().value_or(""), mazeMusic);
    for (const CityPtr& city : GameData::Instance->getCities()) {
        EXPECT_EQ(city->value, City::MAX_VALUE) << int(city->zoneType);
        EXPECT_TRUE(city->isMiner3Unlocked()) << int(city->zoneType);
    }

    // The three closing alerts, each tapped away.
    const std::string expectedAlerts[] = {
        MyUtils::getString("Story/S_STORY_THE_END_PEACE_ALERT_1").value_or("?"),
        MyUtils::getString("Story/S_STORY_THE_END_PEACE_ALERT_2", {50}).value_or("?"),
        MyUtils::getString("Story/S_STORY_THE_END_ALERT_3").value_or("?"),
    };
    for (const std::string& expected : expectedAlerts) {
        ASSERT_TRUE(app.runUntil([&] { return maze->isShowingAlert() && !maze->alertDlg->bAnimating; }, 3.0)) << expected;
        EXPECT_EQ(maze->alertDlg->desc->get<Text>()->text, expected);
        app.advance(0.5);
        hand.tap(maze->alertDlg->btnOkay.get());
    }

    // The credits, closed as soon as they let the player go, lead back to the maze.
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "CreditScene"; }, 3.0));
    ASSERT_TRUE(app.runUntil(
        [&] {
            if (app.currentScene() == "CreditScene")
                if (BaseScene* credits = GameManager::getCurrScene()) credits->gameObject().sendMessage("doClose");
            return app.currentScene() == kMaze;
        },
        90.0));
    EXPECT_TRUE(inMaze(app));
}
