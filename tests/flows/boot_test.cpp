// The game's own first scene, as the program starts it: the managers come up once and survive.
#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/MyScene.hpp"

using namespace eng;

TEST(BootFlow, FirstSceneBringsTheManagersUpOnce) {
    TestOptions opt;
    opt.firstScene = SceneRegistry::firstScene();
    ASSERT_EQ(opt.firstScene, "LoadingScene");
    TestApp app(opt);
    app.advance(2.0);
    ASSERT_NE(MyScene::getCurrScene(), nullptr);
    EXPECT_TRUE(MyScene::getCurrScene()->isTickRunning());
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->bInitialized);
    EXPECT_NE(SoundManager::Instance(), nullptr);
    EXPECT_NE(TempData::Instance(), nullptr);
    EXPECT_FALSE(app.log().contains("Something went really wrong"));

    // Coming back to the first scene finds everything in place.
    app.loadScene("LoadingScene");
    app.step(5);
    int managers = 0;
    forEachObject([&](GameObject& g) {
        if (g.name() == "(singleton) GameManager" && !g.destroying()) ++managers;
    });
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(app.log().count(">>> load static data..."), 1);
}
