// The credits scene started directly with the hand-over state set as the title or an ending
// leaves it: the roll and when it becomes leavable, the hint, the three ways out, the keypad's
// speed, the endless roll and where the text comes from.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/resources/resources.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/CreditScene.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {

struct Credits : ::testing::Test {
    TestApp app;

    explicit Credits(TestOptions o = {}) : app(o) { homeSeenBefore(); }

    CreditScene* scene() { return CreditScene::Instance(); }
    UiRect* content() { return uiRectOf(*scene()->displayPanel); }
    float y() { return content()->anchoredPosition().y; }
    float areaHeight() { return content()->parentUi()->size().y; }
    // How far the roll has gone past the content's height.
    float over() { return y() - scene()->totalHeight; }
    bool hintShown() { return scene()->lblProceed && scene()->lblProceed->activeInHierarchy(); }

    // The scene as it is entered: loaded, started, and its content put below the visible area.
    void start(bool seenBefore) {
        UserPref::setDidViewCredit(seenBefore);
        app.loadScene("CreditScene");
        ASSERT_NE(scene(), nullptr);
        app.step(3);
    }
    void rollUntilOver(float past) {
        ASSERT_TRUE(app.runUntil([&] { return over() > past; }, 60.0)) << over();
    }
    void escape() {
        app.input().key(Key::Escape);
        app.step();
    }
    void tapClose() {
        app.input().tap(MyUtils::getRectArea(scene()->creditDlg->child("Close Button")).center());
        app.step();
    }
};

}  // namespace

TEST_F(Credits, AFirstViewingWaitsRollsAndBecomesLeavableThirtyPastTheEnd) {
    start(false);
    CreditScene& s = *scene();
    EXPECT_FLOAT_EQ(s.beginDelay, CreditScene::BEGIN_DELAY_ANDROID);
    EXPECT_FALSE(s.bLeavable);
    EXPECT_FALSE(hintShown());
    // The text starts just below the visible area and waits there for the begin delay.
    EXPECT_FLOAT_EQ(y(), -areaHeight());
    EXPECT_FLOAT_EQ(s.totalHeight, s.lblCredit->preferredHeight() + CreditScene::BOTTOM_PADDING);
    EXPECT_FLOAT_EQ(content()->size().y, s.totalHeight);
    app.advance(1.9);
    EXPECT_FLOAT_EQ(y(), -areaHeight());
    app.advance(1.1);
    const float y1 = y();
    EXPECT_GT(y1, -areaHeight());
    app.advance(1.0);
    EXPECT_NEAR(y() - y1, s.speed, 1.5f);

    // Close to the end neither way out does anything.
    rollUntilOver(25);
    escape();
    tapClose();
    EXPECT_EQ(app.currentScene(), "CreditScene");
    EXPECT_FALSE(s.bLeavable);
    EXPECT_FALSE(hintShown());
    EXPECT_FALSE(UserPref::getDidViewCredit());

    // Thirty past the end: leavable, remembered, and the hint fades in to 0.8.
    rollUntilOver(CreditScene::FINISH_DISTANCE);
    EXPECT_TRUE(s.bLeavable);
    EXPECT_TRUE(UserPref::getDidViewCredit());
    ASSERT_TRUE(hintShown());
    EXPECT_LT(MyUtils::getOpacity(s.lblProceed.get()), 0.1f);
    app.advance(0.4);
    const float midway = MyUtils::getOpacity(s.lblProceed.get());
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.6f);
    app.advance(1.0);
    EXPECT_NEAR(MyUtils::getOpacity(s.lblProceed.get()), CreditScene::PROCEED_OPACITY, 0.03f);
    EXPECT_EQ(app.currentScene(), "CreditScene");
}

TEST_F(Credits, EitherWayOutLeavesOnceTheRollHasFinished) {
    struct Way {
        const char* name;
        void (Credits::*leave)();
    };
    for (const Way& way : {Way{"Escape", &Credits::escape}, Way{"close button", &Credits::tapClose}}) {
        SCOPED_TRACE(way.name);
        TempData::Instance()->lastSceneName.reset();
        start(false);
        rollUntilOver(CreditScene::FINISH_DISTANCE);
        (this->*way.leave)();
        EXPECT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene"; }, 1.0));
        EXPECT_TRUE(UserPref::getDidViewCredit());
    }
}

TEST_F(Credits, LaterViewingsShowTheHintAndLeaveAtOnce) {
    start(true);
    EXPECT_TRUE(scene()->bLeavable);
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(app.currentScene(), "CreditScene");
    escape();
    EXPECT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene"; }, 1.0));
}

TEST_F(Credits, LeavingGoesWhereTheCreditsWereOpenedFrom) {
    struct Case {
        const char* from;
        bool byMainMenu;
        std::optional<std::string> recorded;
        const char* expected;
    };
    const Case cases[] = {
        {"the main menu", true, std::nullopt, "MainScene"},
        {"the main menu, with a game scene recorded earlier", true, "Map1Scene", "MainScene"},
        {"an ending in a recorded scene", false, "Map1Scene", "Map1Scene"},
        {"an ending with no scene recorded", false, std::nullopt, "HomeScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        TempData::Instance()->bShowCreditByMainMenu = c.byMainMenu;
        TempData::Instance()->lastSceneName = c.recorded;
        start(true);
        scene()->doClose();
        EXPECT_TRUE(app.runUntil([&] { return app.currentScene() == c.expected; }, 1.0));
        EXPECT_FALSE(TempData::Instance()->bShowCreditByMainMenu);
    }
}

// A way out taken while the scene is already leaving changes the scene only once, even when the
// roll passes its end again during the transition.
struct CreditsWithTransition : Credits {
    CreditsWithTransition() : Credits(TestOptions{.transitionSeconds = 1.5}) {}
};

TEST_F(CreditsWithTransition, TheWayOutIsTakenOnce) {
    start(true);
    rollUntilOver(CreditScene::FINISH_DISTANCE - 10);
    app.log().clear();
    escape();
    rollUntilOver(CreditScene::FINISH_DISTANCE + 5);
    ASSERT_EQ(app.currentScene(), "CreditScene");
    EXPECT_FALSE(scene()->bLeavable);
    escape();
    tapClose();
    EXPECT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene"; }, 5.0));
    EXPECT_EQ(app.log().count("target scene: HomeScene"), 1);
}

TEST_F(Credits, TheRollStartsAgainFromBelowEndlessly) {
    start(false);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        rollUntilOver(CreditScene::RESTART_DISTANCE - 1);
        app.step();
        EXPECT_FLOAT_EQ(y(), -areaHeight());
        app.step();
        EXPECT_GT(y(), -areaHeight());
        EXPECT_TRUE(scene()->bLeavable);
    }
    EXPECT_EQ(app.currentScene(), "CreditScene");
}

TEST_F(Credits, KeypadPlusAndMinusChangeTheSpeed) {
    start(false);
    app.advance(2.5);
    struct Press {
        Key key;
        float speed;
    };
    for (const Press& p : {Press{Key::KeypadPlus, 60}, Press{Key::KeypadPlus, 70}, Press{Key::KeypadMinus, 60}}) {
        app.input().key(p.key);
        app.step();
        EXPECT_FLOAT_EQ(scene()->speed, p.speed);
    }
    const float before = y();
    app.step(10);
    EXPECT_NEAR(y() - before, 60 * 0.2f, 0.01f);
}

TEST_F(Credits, TheMusicStartsFromItsBeginningAndLoops) {
    // The same music already playing does not carry on: the scene starts it again.
    SoundManager::playBGM("credit_bgm", true);
    app.step();
    const size_t before = app.audio().plays().size();
    start(false);
    const auto plays = app.audio().plays();
    ASSERT_EQ(plays.size(), before + 1);
    EXPECT_NE(plays.back().clip.find("credit_bgm"), std::string::npos);
    EXPECT_TRUE(plays.back().loop);
}

TEST_F(Credits, TheTextComesFromTheCreditsResourceUnlessTheLabelHoldsOne) {
    struct Case {
        const char* label;           // the label's text before the scene starts
        const char* expectedPrefix;  // what it holds once started
    };
    for (const Case& c : {Case{"", "MENAGERIE\n\n"}, Case{" \n ", "MENAGERIE\n\n"}, Case{"Our own", "Our own"}}) {
        SCOPED_TRACE(c.label);
        UserPref::setDidViewCredit(false);
        app.loadScene("CreditScene");
        scene()->lblCredit->text = c.label;
        app.step();
        EXPECT_EQ(scene()->lblCredit->text.rfind(c.expectedPrefix, 0), 0u) << scene()->lblCredit->text;
    }
}

TEST_F(Credits, AMissingCreditsTextWarnsAndStillBecomesLeavable) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("menagerie-credits-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Resources::setAssetsDir(dir.string());
    start(false);
    EXPECT_TRUE(app.log().contains("cannot read the resource file data! filepath: Data/credit"));
    EXPECT_EQ(scene()->lblCredit->text, "");
    rollUntilOver(CreditScene::FINISH_DISTANCE);
    EXPECT_TRUE(scene()->bLeavable);
    fs::remove_all(dir);
}
