// A player's first minutes as the program runs them: the title's Play button, the home with its
// heads-up display, the status bar's intro closed by its button, a menu button opening its screen,
// and Escape closing it again.
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/UserPref.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/scene/MyScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/SharedDialogs.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {

Vec2 centreOf(const GameObject* g) { return MyUtils::getRectArea(g).center(); }

}  // namespace

TEST(HomeHudFlow, FromTheTitleIntoTheHomeAndThroughAMenuScreenAndBack) {
    TestOptions opt;
    opt.firstScene = "MainScene";
    TestApp app(opt);
    UserPref::setLanguageCode("en");

    homeSeenBefore();
    ASSERT_TRUE(flows::playFromTitle(app));

    auto* scene = dynamic_cast<BaseScene*>(MyScene::getCurrScene());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(app.runUntil([&] { return scene->statusBar && scene->lblAreaName; }, 2.0));
    MyStatusBar* bar = scene->statusBar.get();

    // A first start shows the bar's intro; its close button is what a player taps.
    GameObject* intro = nullptr;
    ASSERT_TRUE(app.runUntil(
        [&] {
            intro = bar->getTargetTutorialPanel();
            return intro && intro->activeInHierarchy();
        },
        3.0));
    app.advance(2.5);  // the panel cannot be closed at once
    GameObject* close = intro->child("Button Close");
    ASSERT_NE(close, nullptr);
    app.input().tap(centreOf(close));
    ASSERT_TRUE(app.runUntil([&] { return !intro->activeInHierarchy(); }, 1.0));

    // The player-information button opens its screen over the home.
    GameObject* btn = bar->gameObject().child("Btn Player Info");
    ASSERT_NE(btn, nullptr);
    app.input().tap(centreOf(btn));
    ASSERT_TRUE(app.runUntil([&] { return scene->playerInfoDlg && scene->playerInfoDlg->isVisible(); }, 2.0));
    app.advance(0.5);
    EXPECT_TRUE(scene->isShowingPopupDlg());

    // Escape closes it and the home is as it was.
    app.input().key(Key::Escape);
    ASSERT_TRUE(app.runUntil([&] { return !scene->playerInfoDlg->isVisible(); }, 1.0));
    app.advance(0.5);
    EXPECT_FALSE(scene->isShowingPopupDlg());
    EXPECT_FALSE(scene->bPaused);
    EXPECT_EQ(app.currentScene(), "HomeScene");
}
