// The loading scene: its light grows after the begin delay, and once the full light has been held
// it either goes on to the title or asks for a language.
#include <gtest/gtest.h>

#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/LanguageDialog.hpp"
#include "game/scene/LoadingScene.hpp"

using namespace eng;

namespace {
// Gives -1 when there is no scene or no light object, a value that lies outside the tolerance of
// the radius checks, so a missing light fails there and is not dereferenced.
float radius() {
    LoadingScene* s = LoadingScene::Instance();
    return s && s->lightObj ? s->lightObj->get<Light2D>()->radius : -1;
}
// An active dialog is not enough: its vertical scale must be above zero as well, so a dialog still
// folded away does not count as shown.
bool dialogShown() {
    LoadingScene* s = LoadingScene::Instance();
    return s && s->languageDlg && s->languageDlg->gameObject().activeInHierarchy() &&
           s->languageDlg->transform().localScale.y > 0;
}
}  // namespace

TEST(LoadingSceneFlow, WithAStoredLanguageGoesOnOnceTheLightHasBeenHeld) {
    TestApp app;
    UserPref::setLanguageCode("en");
    app.loadScene("LoadingScene");
    LoadingScene* s = LoadingScene::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->beginDelay, 2.0f);
    // The 2.0 is the begin delay checked above; the other two parts are read from the scene. The
    // test looks 0.1 s before this sum and 0.1 s after it.
    const double total = 2.0 + LoadingScene::ANIMATION_DURATION + s->processRoutineDelay;
    app.advance(total - 0.1);
    EXPECT_EQ(app.currentScene(), "LoadingScene");
    app.advance(0.2);
    EXPECT_EQ(app.currentScene(), "MainScene");
    EXPECT_TRUE(app.log().contains(">>> lang: en"));
}

TEST(LoadingSceneFlow, TheLightGrowsOnlyInsideItsWindow) {
    TestApp app;
    UserPref::setLanguageCode("en");
    app.loadScene("LoadingScene");
    app.step();
    const float full = LoadingScene::Instance()->orgLightRadius;
    ASSERT_GT(full, 0);
    struct Case {
        double at;
        float fraction;
    };
    // The clock starts at 0.04 s for the frames already run, and the loop advances by differences.
    // From 2.0 to 2.36, for instance, it moves 0.36 s.
    double now = 0.04;
    // The light is still dark at the end of the two seconds and about half grown at 2.36. The
    // tolerance is a twentieth of the full radius, so 0.97 also accepts the full light.
    for (const Case& c : {Case{1.0, 0}, Case{2.0, 0}, Case{2.36, 0.5f}, Case{2.68, 0.97f}, Case{2.9, 0.97f}}) {
        app.advance(c.at - now);
        now = c.at;
        EXPECT_NEAR(radius(), c.fraction * full, 0.05f * full) << c.at;
    }
}

TEST(LoadingSceneFlow, WithoutALanguageAsksAndWaitsForTheChoice) {
    TestApp app;
    app.loadScene("LoadingScene");
    app.advance(4);
    EXPECT_TRUE(dialogShown());
    // In the loading scene the only way on is a choice.
    ASSERT_TRUE(LoadingScene::Instance()->languageDlg->btnClose);
    EXPECT_FALSE(LoadingScene::Instance()->languageDlg->btnClose->activeSelf());
    app.advance(20);
    EXPECT_EQ(app.currentScene(), "LoadingScene");
    LanguageDialog* dlg = LoadingScene::Instance()->languageDlg.get();
    // The dialog takes the language from the selected control, so the selection has to be made
    // before doSelectLanguage is called.
    eng::UiEvents::setSelected(dlg->displayPanel->child("zh-TW"));
    dlg->doSelectLanguage();
    EXPECT_EQ(UserPref::getLanguageCode(), "zh-TW");
    // The scene does not change at once after a choice: it is still there after 0.06 s and gone
    // after 0.16 s.
    app.advance(0.06);
    EXPECT_EQ(app.currentScene(), "LoadingScene");
    app.advance(0.1);
    EXPECT_EQ(app.currentScene(), "MainScene");
}

TEST(LoadingSceneFlow, TestingHookAsksAgainAndAMissingNextSceneStays) {
    TestApp app;
    UserPref::setLanguageCode("en");
    app.loadScene("LoadingScene");
    LoadingScene* s = LoadingScene::Instance();
    // Emptied before the routine gets that far. The language is known, so the routine goes for the
    // next scene, logs the empty name and stays.
    s->nextSceneName.clear();
    app.advance(3.5);
    EXPECT_TRUE(app.log().contains("nextSceneName is empty!"));
    EXPECT_EQ(app.currentScene(), "LoadingScene");
    EXPECT_FALSE(dialogShown());
    // The hook clears the stored language and starts the routine over, so this time it ends in the
    // dialog.
    s->testing1();
    EXPECT_EQ(UserPref::getLanguageCode(), "");
    app.advance(3.5);
    EXPECT_TRUE(dialogShown());
}
