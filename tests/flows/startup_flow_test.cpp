// The whole start-up as the program runs it: the first scene, the language question answered by a
// tap when no language is stored, and the title scene after it.
#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/LanguageDialog.hpp"
#include "game/scene/LoadingScene.hpp"
#include "game/util/MyUtils.hpp"

using namespace eng;

TEST(StartupFlow, FirstRunAsksForALanguageByTapThenShowsTheTitle) {
    TestOptions opt;
    opt.firstScene = SceneRegistry::firstScene();
    ASSERT_EQ(opt.firstScene, "LoadingScene");
    TestApp app(opt);
    ASSERT_NE(LoadingScene::Instance(), nullptr);
    LanguageDialog* dlg = LoadingScene::Instance()->languageDlg.get();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(app.runUntil([&] { return dlg->gameObject().activeInHierarchy() && !dlg->bAnimating; }, 6.0));
    GameObject* en = dlg->displayPanel->child("en");
    ASSERT_NE(en, nullptr);
    app.input().tap(MyUtils::getRectArea(en).center());
    app.step();
    EXPECT_EQ(UserPref::getLanguageCode(), "en");
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "MainScene"; }, 1.0));
}

TEST(StartupFlow, LaterRunsGoStraightOnToTheTitle) {
    TestOptions opt;
    opt.firstScene = "LoadingScene";
    TestApp app(opt);
    UserPref::setLanguageCode("zh-TW");
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "MainScene"; }, 4.0));
    EXPECT_FALSE(app.log().contains("nextSceneName is empty!"));
}
