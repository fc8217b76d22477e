// The developers' test scene as the program opens it by name: its panel's buttons reach the scene's
// test hooks, the first of them opens and closes the test dialog and lists the game's scenes.
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "game/scene/MyScene.hpp"
#include "game/scene/TestingScene.hpp"
#include "game/util/MyUtils.hpp"

using namespace eng;

namespace {
Vec2 centreOf(const GameObject* g) { return MyUtils::getRectArea(g).center(); }
}  // namespace

// The steps share one running app and depend on their order: each tap starts from the dialog state
// the one before it left.
TEST(TestingSceneFlow, OpensByNameAndItsPanelDrivesTheTestHooks) {
    ASSERT_GE(SceneRegistry::indexOf("TestingScene"), 0) << "a registered scene";
    TestOptions opt;
    opt.firstScene = "TestingScene";
    TestApp app(opt);
    TestingScene* scene = nullptr;
    // The cast gives null while another scene is current, so the wait ends only once the pointer
    // can be used below.
    ASSERT_TRUE(app.runUntil(
        [&] {
            scene = dynamic_cast<TestingScene*>(MyScene::getCurrScene());
            return scene != nullptr;
        },
        2.0));
    app.advance(0.5);
    ASSERT_TRUE(scene->testingDlg);
    EXPECT_FALSE(scene->testingDlg->isVisible());
    GameObject* panel = scene->UICanvas->gameObject().child("Testing Panel");
    ASSERT_NE(panel, nullptr);
    // A failed ASSERT here returns from the lambda alone; the test itself goes on with its next
    // line.
    auto tap = [&](const char* button) {
        GameObject* b = panel->child(button);
        ASSERT_NE(b, nullptr) << button;
        app.input().tap(centreOf(b));
        app.advance(0.5);
    };

    tap("Btn Testing 1");
    EXPECT_TRUE(scene->testingDlg->isVisible());
    // The scene lines pin both index and name, so a change in the order of these four scenes fails
    // here.
    for (const char* line : {"[testing1] >>> testingIndex: 0", "#####[0] scene name: LoadingScene",
                             "#####[1] scene name: MainScene", "#####[2] scene name: HomeScene",
                             "#####[3] scene name: BattleScene"})
        EXPECT_TRUE(app.log().contains(line)) << line;
    // The dialog's own close button, then the panel's button again.
    GameObject* close = scene->testingDlg->gameObject().child("Close Button");
    ASSERT_NE(close, nullptr);
    app.input().tap(centreOf(close));
    app.advance(0.5);
    EXPECT_FALSE(scene->testingDlg->isVisible());
    // The button follows the dialog's visibility, not a count of presses: press one opened it, its
    // own button closed it, so press two opens and press three closes.
    tap("Btn Testing 1");
    EXPECT_TRUE(scene->testingDlg->isVisible());
    tap("Btn Testing 1");
    EXPECT_FALSE(scene->testingDlg->isVisible());

    tap("Btn Func 1");
    tap("Btn Func 2");
    tap("Btn Func 3");
    tap("Btn Clear");
    for (const char* line : {"##### test func1", "##### test func2", "##### test func3", "##### test clear"})
        EXPECT_EQ(app.log().count(line), 1) << line;
    // Hiding comes last because it deactivates the panel that holds every button tapped above.
    tap("Btn Hide");
    EXPECT_FALSE(panel->activeSelf());
}
