// The scene's tutorial panel and intro, spotlight, finger indicators, click gate and camera moves.
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "game/core/SoundManager.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/SmoothCamera2D.hpp"
#include "tests/game/scene/PopupTestSupport.hpp"

namespace {

// Adds a tutorial panel with an intro inside it to the popup scene. Both start inactive, so
// finding one active later means that the scene opened it.
struct GuidanceFixture : ::testing::Test, PopupSceneFixture {
    eng::GameObject* panel = nullptr;
    eng::GameObject* intro = nullptr;

    void SetUp() override {
        panel = eng::create("Tutorial Panel", &canvas->transform(), true);
        intro = eng::create("Intro", &panel->transform(), true);
        intro->setActive(false);
        panel->setActive(false);
        scene->tutorialPanelMobile = panel;  // the default screen is a wide one
    }
    // Long enough for the loads and slides in these tests to finish.
    void settle() { app.advance(0.5); }
};

TEST_F(GuidanceFixture, IntroPanelPausesAndCannotBeClosedForItsFirstTwoSeconds) {
    scene->showIntroTutorialPanel(2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(intro->activeSelf());
    EXPECT_TRUE(scene->isPaused());
    // The lock of 2 s goes on counting while the scene is paused: at 1.9 s closing is refused, at
    // 2.1 s it works and also lifts the pause.
    app.advance(1.9);
    EXPECT_FALSE(scene->hideTutorialPanel());
    EXPECT_TRUE(panel->activeSelf());
    app.advance(0.2);
    EXPECT_TRUE(scene->hideTutorialPanel());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(scene->isPaused());

    // Opened with no delay it closes at once.
    EXPECT_TRUE(scene->showTutorialPanel(0));
    EXPECT_TRUE(scene->hideTutorialPanel());
}

TEST_F(GuidanceFixture, WithoutAPanelNothingOpensAndTheTabletPanelServesTheNormalLayout) {
    scene->tutorialPanelMobile.reset();
    EXPECT_FALSE(scene->showTutorialPanel(2));
    // With no panel to open, the scene must not pause either, because closing the panel is what
    // would resume it.
    scene->showIntroTutorialPanel(2);
    EXPECT_FALSE(scene->isPaused());
    EXPECT_FALSE(intro->activeSelf());

    scene->tutorialPanelTablet = panel;
    EXPECT_EQ(scene->getTargetTutorialPanel(), nullptr);  // 1136 x 640 is not the 4:3 layout
}

TEST_F(GuidanceFixture, ClickGateRefusesAnythingButTheIndicatedTarget) {
    useTerms({{"Popup/S_GROWL_DISABLE_UI_TEMPORARILY", "Not now"}});
    eng::GameObject* target = eng::create("Target");
    eng::GameObject* other = eng::create("Other");
    int ran = 0;

    std::vector<std::string> sounds;
    // The listener writes to a local vector and is registered through a static call, so it is
    // taken off again before that vector goes out of scope.
    SoundManager::setListener([&](const std::string& name, bool) { sounds.push_back(name); });
    scene->setIndicatedTarget(target);
    // The refusal is more than a false result: it also raises a growl message and plays a sound,
    // which is why the test settles before looking at them.
    EXPECT_FALSE(scene->isAbleToClickObject(other));
    settle();
    SoundManager::setListener({});
    ASSERT_NE(scene->growlDlg.get(), nullptr);
    EXPECT_EQ(textOf(scene->growlDlg->textObj.get()), "Not now");
    // The error sound, and no message sound of the growl itself.
    EXPECT_EQ(sounds, std::vector<std::string>{"error_sound"});
    EXPECT_TRUE(scene->isAbleToClickObject(target));
    // The refused click drops its callback for good, so the count reaches 1 from the target alone.
    scene->onClickObjectRoutine(other, [&] { ++ran; });
    scene->onClickObjectRoutine(target, [&] { ++ran; });
    EXPECT_EQ(ran, 1);

    // Guided mode refuses every click unless the caller skips the check.
    scene->bTutorialEnabled = true;
    scene->onClickObjectRoutine(target, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    // The last argument skips the check, so the callback runs although guided mode is still on.
    scene->onClickObjectRoutine(target, [&] { ++ran; }, true);
    EXPECT_EQ(ran, 2);

    // A showing pop-up refuses even the target.
    scene->bTutorialEnabled = false;
    scene->alert("S_HELLO");
    settle();
    EXPECT_FALSE(scene->isAbleToClickObject(target));
}

TEST_F(GuidanceFixture, SpotlightSizeAndFingerIndicators) {
    // Hidden again before its first load arrives: it stays hidden.
    scene->showTargetedMask({3, 4}, 2);
    scene->hideTargetedMask();
    settle();
    ASSERT_NE(scene->targetedMask.get(), nullptr);
    EXPECT_FALSE(scene->targetedMask->activeSelf());

    struct Case {
        float asked, size;
    };
    // Sizes of 0 and 0.1 both come out as 1, while 2 is kept, so the spotlight does not shrink
    // below its normal size here.
    for (const Case c : {Case{0, 1}, Case{0.1f, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.asked);
        scene->showTargetedMask({3, 4}, c.asked);
        settle();
        ASSERT_NE(scene->targetedMask.get(), nullptr);
        EXPECT_TRUE(scene->targetedMask->activeSelf());
        EXPECT_FLOAT_EQ(scene->targetedMask->transform().localScale.x, c.size);
        EXPECT_FLOAT_EQ(scene->targetedMask->transform().position().x, 3);
    }

    eng::GameObject* button = eng::create("Button", &canvas->transform(), true);
    button->transform().setPosition({200, 100, 0});
    // The offset is added to the target's position: (200, 100) with (0, 40) puts the finger at
    // (200, 140). The loop above left the spotlight on, so finding it off shows that this call hid
    // it.
    eng::GameObject* finger = scene->showIndicatorAtTarget(button, {0, 40});
    ASSERT_NE(finger, nullptr);
    EXPECT_FALSE(scene->targetedMask->activeSelf());  // a UI target gets no spotlight
    EXPECT_FLOAT_EQ(finger->transform().position().x, 200);
    EXPECT_FLOAT_EQ(finger->transform().position().y, 140);
    EXPECT_EQ(scene->indicatedTarget.get(), button);
    ASSERT_EQ(scene->indicatorList.size(), 1u);

    scene->clearIndicators();
    // Removed objects need a step before they are really gone, and the count of live shakers below
    // relies on that.
    app.step();
    EXPECT_TRUE(scene->indicatorList.empty());
    EXPECT_EQ(scene->indicatedTarget.get(), nullptr);
    EXPECT_EQ(countLive<MyShaker>(), 0);
}

TEST_F(GuidanceFixture, RestoreCameraReachesItsSizeAndTheOriginAtItsTime) {
    eng::GameObject* camObj = eng::create("MainCamera");
    auto& cam = camObj->add<eng::Camera>();
    cam.orthoSize = 8;
    auto& follower = camObj->add<SmoothCamera2D>();
    follower.dampTime = 3;  // slow, so that only the final placement reaches the origin in time
    camObj->transform().setPosition({4, 3, -10});
    scene->mainCamera = &cam;
    app.step();

    EXPECT_FLOAT_EQ(scene->restoreCamera(1), 1);
    // At once it heads for the point beside the origin.
    EXPECT_EQ(follower.getMode(), SmoothCamera2D::Mode::FollowPosition);
    EXPECT_FLOAT_EQ(follower.getTargetPosition().x, 1e-8f);
    EXPECT_FLOAT_EQ(follower.getTargetPosition().y, 0);
    // The size is already moving from 8 towards 5 at half time. At 0.96 s the camera is still well
    // short of the origin, and at 1.02 s it stands exactly there. With this damping the follower
    // could not cover that distance in 0.06 s, so the restore itself must place the camera. Its z
    // of -10 is kept.
    app.advance(0.5);
    EXPECT_GT(cam.orthoSize, 5);
    EXPECT_LT(cam.orthoSize, 8);
    app.advance(0.46);
    EXPECT_LT(camObj->transform().position().x, 4);
    EXPECT_GT(camObj->transform().position().x, 0.5f);  // still on its way
    app.advance(0.06);
    EXPECT_FLOAT_EQ(cam.orthoSize, 5);
    EXPECT_EQ(camObj->transform().position(), (eng::Vec3{0, 0, -10}));
    // The follower has let go of its point, so nothing pulls the camera away from the origin
    // afterwards.
    EXPECT_EQ(follower.getMode(), SmoothCamera2D::Mode::Unknown);
    app.advance(0.5);  // and it stays there
    EXPECT_EQ(camObj->transform().position(), (eng::Vec3{0, 0, -10}));
}

TEST_F(GuidanceFixture, RestoringACameraThatFollowsAnObjectKeepsFollowingIt) {
    eng::GameObject* camObj = eng::create("MainCamera");
    auto& cam = camObj->add<eng::Camera>();
    cam.orthoSize = 8;
    auto& follower = camObj->add<SmoothCamera2D>();
    eng::GameObject* hero = eng::create("Hero");
    hero->transform().setPosition({6, 4, 0});
    follower.setTargetObject(&hero->transform());
    scene->mainCamera = &cam;
    app.step();
    // A move to a point first (a close look), then the restore.
    scene->moveCamera({1, 1});
    EXPECT_FLOAT_EQ(scene->restoreCamera(1), 1);
    app.advance(1.5);
    EXPECT_FLOAT_EQ(cam.orthoSize, 5);
    EXPECT_EQ(follower.getMode(), SmoothCamera2D::Mode::FollowTarget);
    EXPECT_EQ(follower.getTargetObject(), &hero->transform());
    // The follower eases towards the hero, so the position is compared with a tolerance.
    EXPECT_NEAR(camObj->transform().position().x, 6, 0.1f);
    EXPECT_NEAR(camObj->transform().position().y, 4, 0.1f);
}

}  // namespace
