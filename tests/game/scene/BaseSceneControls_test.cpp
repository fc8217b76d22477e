// The game scene's on-screen controls and input: the joystick read every physics step (driven by
// the mouse through the input latch), taps that walk the player, Escape and Tab, the control
// layout of each resolution class and the controls kept under the background mask.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/joystick.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/scene/SceneMasks.hpp"
#include "game/util/MyButton.hpp"
#include "game/world/Player.hpp"
#include "game/world/PuzzleObject.hpp"
#include "game/world/WorldScenes.hpp"
#include "tests/engine/ui_test_support.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {

constexpr Vec2i kNormalScreen{1024, 768};  // 4:3
constexpr Vec2i kWideScreen{1136, 640};

// A map object that counts how often the player used it; whether the player stands by is set.
struct Switch : ComponentT<Switch, MapObject> {
    int uses = 0;
    bool near = false;
    bool isPlayerNearby() const override { return near; }
    bool interact() override {
        ++uses;
        return true;
    }
};

// A dialog that may never be escaped.
struct StuckDialog : ComponentT<StuckDialog, MyDialog> {
    bool isEscapable() override { return false; }
};

// A player that records what the scene's controls ask of it and does nothing on its own.
struct RecordingPlayer : ComponentT<RecordingPlayer, Player> {
    int moveByDistanceCalls = 0, stopCalls = 0, moveToCalls = 0;
    Vec2 moveDistance;
    std::optional<Vec2> moveTarget;
    void onFrame() override {}
    void moveByDistance(float dx, float dy) override {
        ++moveByDistanceCalls;
        moveDistance = {dx, dy};
        bMoving = true;
    }
    void moveTo(Vec2 pos, MyUtils::MyCallback callback) override {
        ++moveToCalls;
        moveTarget = pos;
        Player::moveTo(pos, std::move(callback));
    }
    bool stop(bool bForce) override {
        ++stopCalls;
        return Player::stop(bForce);
    }
};

[[maybe_unused]] const bool kRecordingPlayer = [] {
    TemplateRegistry::add(MyUtils::templateKey("ControlsPlayer"), [] {
        auto root = GameObject::makeDetached("Player");
        root->add<PlayerMover>();
        root->add<RecordingPlayer>();
        return root;
    });
    return true;
}();

// A game scene over a screen canvas with the joystick "MoveJoystick" at the lower left, the
// interact and release buttons at the lower right, a player, and its masks already arrived.
struct ControlsScene {
    TestApp app;
    GameObject* canvas = nullptr;
    GameObject* pad = nullptr;
    MyButton* interact = nullptr;
    MyButton* release = nullptr;
    BaseScene* scene = nullptr;
    std::vector<std::string> sounds;

    explicit ControlsScene(Vec2i screen = kNormalScreen, int joystickMode = 1, const std::function<void(BaseScene&)>& setup = {})
        : app(TestOptions{.deviceSize = screen}) {
        UserPref::setJoystickMode(joystickMode);
        uitest::camera();
        canvas = uitest::canvas("UICanvas");
        pad = uitest::element(canvas, "MoveJoystick", {0, 0, 10, 10});
        uitest::element(pad, "Handle", {0, 0, 40, 40});
        pad->add<OnScreenJoystick>();
        interact = &uitest::element(canvas, "Btn Interact", {800, 40, 100, 100})->add<MyButton>();
        release = &uitest::element(canvas, "Btn Release Obj", {800, 40, 100, 100})->add<MyButton>();
        release->gameObject().setActive(false);
        // Placed by their lower-right corner, as the 4:3 layout places them.
        for (MyButton* b : {interact, release}) uiRectOf(b->gameObject())->setPivot({1, 0});

        GameObject* ctl = create("The Scene Controller");
        ctl->setActive(false);
        scene = &ctl->add<BaseScene>();
        scene->UICanvas = &canvas->transform();
        scene->objectLayer = &create("Object Layer")->transform();
        scene->joystickObj = pad;
        scene->btnInteract = interact;
        scene->btnReleaseObj = release;
        scene->playerTemplateArray = {"ControlsPlayer"};
        scene->bShowEvent = false;
        scene->bShowStatusBar = false;
        scene->bShowAreaName = false;
        if (setup) setup(*scene);
        ctl->setActive(true);
        app.step(3);
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    ~ControlsScene() { SoundManager::setListener({}); }


    RecordingPlayer& player() { return *scene->player->gameObject().get<RecordingPlayer>(); }
    OnScreenJoystick& joystick() { return *pad->get<OnScreenJoystick>(); }
    // The pad's centre in screen pixels.
    Vec2 padCentre() const { return uiRectOf(*pad)->worldRect().center(); }
    void resetMotion() {
        RecordingPlayer& p = player();
        p.moveByDistanceCalls = p.stopCalls = p.moveToCalls = 0;
    }
    bool heard(const std::string& name) const {
        for (const auto& s : sounds)
            if (s == name) return true;
        return false;
    }
    // A confirmation on screen, its animation done.
    bool showConfirm(std::function<void()> ok, std::function<void()> cancel) {
        scene->confirm("Sure?", std::move(ok), std::move(cancel));
        return app.runUntil([this] { return scene->isShowingConfirm() && !scene->confirmDlg->bAnimating; }, 2.0);
    }
    StuckDialog& showStuckDialog() {
        auto& d = uitest::element(canvas, "Stuck", {100, 100, 300, 200})->add<StuckDialog>();
        d.show();
        app.advance(0.4);
        return d;
    }
    // Click rings in the world at pos, still on screen.
    int clickEffectsAt(Vec2 pos) const {
        int n = 0;
        eng::Transform* layer = scene->objectLayer.get();
        for (size_t i = 0; layer && i < layer->childCount(); ++i) {
            const GameObject& g = layer->childAt(i)->gameObject();
            if (g.name() == "Click Effect" && !g.goingAway() && g.transform().position().xy() == pos) ++n;
        }
        return n;
    }
    std::string growlText() {
        app.runUntil([this] { return scene->growlDlg && scene->growlDlg->gameObject().activeSelf(); }, 1.0);
        const GrowlMessage* g = scene->growlDlg.get();
        const Text* t = g && g->textObj ? g->textObj->get<Text>() : nullptr;
        return t && g->gameObject().activeSelf() ? t->text : std::string();
    }
};

}  // namespace

// ---------------------------------------------------------------- joystick

TEST(BaseSceneJoystick, DeflectionOutsideTheDeadZoneMovesThePlayer) {
    // 4:3: a 200 px pad, so a press 10 px right of the centre reads exactly 0.1.
    struct Case {
        Vec2 offsetPx;
        bool moves;
    };
    const Case cases[] = {
        {{10, 10}, false},  // on the edge of the dead zone
        {{10, 11}, true},
        {{-11, 0}, true},
        {{0, -50}, true},
        {{0, 0}, false},
    };
    ControlsScene f;
    ASSERT_NE(f.scene->player.get(), nullptr);
    for (const Case& c : cases) {
        f.resetMotion();
        const Vec2 at = f.padCentre() + c.offsetPx;
        f.app.input().press(at);  // the mouse: pointer 0
        f.app.step();  // the press reaches the pad after this frame's physics step
        f.resetMotion();
        f.app.step(2);
        ASSERT_TRUE(f.joystick().isTouched());
        EXPECT_EQ(f.player().stopCalls, 0) << c.offsetPx.x << "," << c.offsetPx.y;
        EXPECT_EQ(f.player().moveByDistanceCalls > 0, c.moves) << c.offsetPx.x << "," << c.offsetPx.y;
        if (c.moves) {
            EXPECT_FLOAT_EQ(f.player().moveDistance.x, c.offsetPx.x / 100);
            EXPECT_FLOAT_EQ(f.player().moveDistance.y, c.offsetPx.y / 100);
        }
        // A press on the pad is no tap on the ground.
        EXPECT_EQ(f.player().moveToCalls, 0);
        f.app.input().release(at);
        f.app.step();
    }
}

TEST(BaseSceneJoystick, DeadZoneKeepsTheMotionAndLettingGoStopsEveryStep) {
    ControlsScene f;
    const Vec2 c = f.padCentre();
    f.resetMotion();
    // Untouched: the player is stopped on every physics step (one per frame here).
    f.app.step(4);
    EXPECT_EQ(f.player().stopCalls, 4);

    f.app.input().press(c + Vec2{50, 0});
    f.app.step(2);
    ASSERT_TRUE(f.player().bMoving);
    EXPECT_FLOAT_EQ(f.player().moveDistance.x, 0.5f);

    // Dragged back into the dead zone: neither a stop nor a new move.
    f.app.input().move(c + Vec2{5, 0});
    f.app.step();
    f.resetMotion();
    f.app.step(3);
    EXPECT_FLOAT_EQ(f.joystick().axes().x, 0.05f);
    EXPECT_EQ(f.player().stopCalls, 0);
    EXPECT_EQ(f.player().moveByDistanceCalls, 0);
    EXPECT_TRUE(f.player().bMoving);
    EXPECT_FLOAT_EQ(f.player().moveDistance.x, 0.5f);

    f.app.input().release(c + Vec2{5, 0});
    f.app.step(2);
    f.resetMotion();
    f.app.step(3);
    EXPECT_EQ(f.player().stopCalls, 3);
    EXPECT_FALSE(f.player().bMoving);
}

TEST(BaseSceneJoystick, OnlyJoystickModeShowsItAndOnlyAShownJoystickStopsThePlayer) {
    for (int mode : {0, 1, 2}) {
        ControlsScene f(kNormalScreen, mode);
        EXPECT_EQ(f.pad->activeSelf(), mode == 1) << mode;
        f.resetMotion();
        f.app.step(2);
        EXPECT_EQ(f.player().stopCalls, mode == 1 ? 2 : 0) << mode;
    }
    // A switched-off joystick component leaves the player alone too.
    ControlsScene f;
    f.joystick().setEnabled(false);
    f.resetMotion();
    f.app.step(2);
    EXPECT_EQ(f.player().stopCalls, 0);
}

// ---------------------------------------------------------------- buttons and layout

TEST(BaseSceneControlButtons, ReleaseButtonShowsWhileThePlayerHoldsSomething) {
    ControlsScene f;
    EXPECT_TRUE(f.interact->gameObject().activeSelf());
    EXPECT_FALSE(f.release->gameObject().activeSelf());
    // The release button talks to the player.
    EXPECT_EQ(f.release->targetObject.get(), &f.player().gameObject());

    f.player().pickupObject(&create("Crate")->add<PuzzleObject>());
    EXPECT_TRUE(f.release->gameObject().activeSelf());
    EXPECT_FALSE(f.interact->gameObject().activeSelf());

    // A click on the release button drops the crate and brings the interact button back.
    f.app.input().tap(uiRectOf(f.release->gameObject())->worldRect().center());
    f.app.step(2);
    EXPECT_FALSE(f.player().hasPickedObj());
    EXPECT_FALSE(f.release->gameObject().activeSelf());
    EXPECT_TRUE(f.interact->gameObject().activeSelf());

    f.scene->hideControlUI();
    EXPECT_FALSE(f.pad->activeSelf());
    EXPECT_FALSE(f.interact->gameObject().activeSelf());
    EXPECT_FALSE(f.release->gameObject().activeSelf());
    f.scene->showControlUI();
    EXPECT_TRUE(f.pad->activeSelf());
    EXPECT_TRUE(f.interact->gameObject().activeSelf());
    EXPECT_FALSE(f.release->gameObject().activeSelf());
}

TEST(BaseSceneControlButtons, WithoutAPlayerTheButtonsAreLeftAsTheSceneHasThem) {
    ControlsScene f(kNormalScreen, 1, [](BaseScene& s) { s.bCreatePlayer = false; });
    f.release->gameObject().setActive(true);
    f.scene->updateReleaseObjButton();
    EXPECT_TRUE(f.release->gameObject().activeSelf());
    EXPECT_TRUE(f.interact->gameObject().activeSelf());
}

TEST(BaseSceneControlLayout, TheFourByThreeLayoutGrowsTheControlsOthersKeepTheirs) {
    struct Case {
        Vec2i screen;
        Rect pad;      // screen pixels
        Vec2 button;   // size
        Vec3 buttonAt;
    };
    const Case cases[] = {
        // size 2 (200 px), spacings 3 and 4 (32 px each); buttons 128 px at (W - 20, 20).
        {kNormalScreen, {96, 128, 200, 200}, {128, 128}, {1004, 20, 0}},
        // the joystick's own size 1.5 and spacings 1; buttons where the scene put them.
        {kWideScreen, {32, 32, 150, 150}, {100, 100}, {800, 40, 0}},
    };
    for (const Case& c : cases) {
        ControlsScene f(c.screen);
        ASSERT_EQ(GameManager::isResolutionNormal(), c.screen.x == kNormalScreen.x);
        const Rect r = uiRectOf(*f.pad)->worldRect();
        EXPECT_EQ(r.x, c.pad.x) << c.screen.x;
        EXPECT_EQ(r.y, c.pad.y) << c.screen.x;
        EXPECT_EQ(r.width, c.pad.width) << c.screen.x;
        for (MyButton* b : {f.interact, f.release}) {
            EXPECT_EQ(uiRectOf(b->gameObject())->size(), c.button) << c.screen.x;
            EXPECT_EQ(b->transform().position(), c.buttonAt) << c.screen.x;
        }
    }
}

TEST(BaseSceneControlLayout, ShowingTheMaskPutsEachControlDrawnAfterItJustBelowIt) {
    ControlsScene f;
    GameObject* mask = f.scene->bgMask.get();
    ASSERT_NE(mask, nullptr);
    // The release button stays before the mask; the joystick and the interact button come after.
    f.release->transform().setSiblingIndex(0);
    f.pad->transform().setAsLastSibling();
    f.interact->transform().setAsLastSibling();
    // A control inside a panel of its own keeps its place in that panel.
    GameObject* panel = uitest::element(f.canvas, "Panel", {0, 0, 10, 10}, false);
    GameObject* other = uitest::element(panel, "Other", {0, 0, 10, 10});
    uitest::element(panel, "Last", {0, 0, 10, 10});
    other->transform().setSiblingIndex(0);
    f.scene->btnInteract = &other->add<MyButton>();

    f.scene->showMask();
    EXPECT_TRUE(mask->activeSelf());
    const int maskAt = mask->transform().siblingIndex();
    EXPECT_EQ(f.release->transform().siblingIndex(), 0);
    EXPECT_LT(f.pad->transform().siblingIndex(), maskAt);
    EXPECT_EQ(other->transform().siblingIndex(), 0);
    // The old interact button is no control of the scene any more: it stays on top.
    EXPECT_GT(f.interact->transform().siblingIndex(), maskAt);

    f.scene->btnInteract = f.interact;
    f.scene->showMask();
    EXPECT_EQ(f.interact->transform().siblingIndex(), mask->transform().siblingIndex() - 1);
    EXPECT_LT(f.pad->transform().siblingIndex(), mask->transform().siblingIndex());
}

// ---------------------------------------------------------------- taps

TEST(BaseSceneTaps, ATapWalksThePlayerUnlessAPopupShowsOrTheJoystickIsOn) {
    struct Case {
        bool popup;
        int joystickMode;
        bool walks, ring;
    };
    for (const Case& c : {Case{false, 0, true, true}, Case{true, 0, false, false}, Case{false, 1, false, true},
                          Case{true, 1, false, false}}) {
        ControlsScene f(kNormalScreen, c.joystickMode);
        if (c.popup) {
            ASSERT_TRUE(f.showConfirm([] {}, [] {}));
        }
        f.resetMotion();
        f.scene->didMouseDown({3, -2, 0});
        EXPECT_EQ(f.player().moveToCalls, c.walks ? 1 : 0) << c.popup << c.joystickMode;
        if (c.walks) {
            EXPECT_EQ(*f.player().moveTarget, (Vec2{3, -2}));
        }
        f.app.step(5);  // the ring's template arrives; the ring lasts half a second
        EXPECT_EQ(f.clickEffectsAt({3, -2}), c.ring ? 1 : 0) << c.popup << c.joystickMode;
    }
}

TEST(BaseSceneTaps, AClickOnTheGroundReachesThePlayerAndOneOnTheUiDoesNot) {
    ControlsScene f(kNormalScreen, 0);
    f.resetMotion();
    f.app.input().tap(uitest::screenOf({2, 1}));
    f.app.step();
    ASSERT_EQ(f.player().moveToCalls, 1);
    EXPECT_NEAR(f.player().moveTarget->x, 2, 1e-3);
    EXPECT_NEAR(f.player().moveTarget->y, 1, 1e-3);
    f.app.input().tap(uiRectOf(f.interact->gameObject())->worldRect().center());
    f.app.step();
    EXPECT_EQ(f.player().moveToCalls, 1);
}

// ---------------------------------------------------------------- Escape

TEST(BaseSceneEscape, EscapeClosesTheTopDialogOrResumesTheScene) {
    enum class Dlg { None, Stuck, Confirm };
    struct Case {
        const char* name;
        Dlg dialog;
        bool paused, tutorialMode, tutorialPanel;
        // after Escape
        bool dialogVisible, cancelled, growled, paused_, panelShown;
    };
    const Case cases[] = {
        {"stuck dialog", Dlg::Stuck, false, false, false, true, false, true, false, false},
        {"confirmation", Dlg::Confirm, false, false, false, false, true, false, false, false},
        {"nothing", Dlg::None, false, false, false, false, false, false, false, false},
        {"paused", Dlg::None, true, false, false, false, false, false, false, false},
        {"paused under a dialog", Dlg::Confirm, true, false, false, false, true, false, true, false},
        {"tutorial mode", Dlg::Confirm, true, true, false, true, false, false, true, false},
        {"tutorial panel", Dlg::Confirm, false, false, true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        ControlsScene f;
        BaseScene& s = *f.scene;
        GameObject* panel = uitest::element(f.canvas, "Tutorial Panel", {0, 0, 500, 300});
        panel->setActive(false);
        s.tutorialPanelTablet = panel;
        bool cancelled = false;
        MyDialog* dlg = nullptr;
        if (c.dialog == Dlg::Stuck) dlg = &f.showStuckDialog();
        if (c.dialog == Dlg::Confirm) {
            ASSERT_TRUE(f.showConfirm([] {}, [&] { cancelled = true; })) << c.name;
            dlg = s.confirmDlg.get();
        }
        if (c.paused) s.pause(false);
        if (c.tutorialPanel) {
            ASSERT_TRUE(s.showTutorialPanel(0)) << c.name;
        }
        s.bTutorialEnabled = c.tutorialMode;
        // Something else paused the player alone: only a resume of the scene would wake it.
        const bool sceneRunning = !s.isPaused();
        if (sceneRunning) f.player().pause();
        f.sounds.clear();

        f.app.input().key(Key::Escape);
        f.app.step();
        f.app.advance(0.5);
        if (dlg) {
            EXPECT_EQ(dlg->isVisible(), c.dialogVisible) << c.name;
        }
        EXPECT_EQ(cancelled, c.cancelled) << c.name;
        EXPECT_EQ(f.heard("error_sound"), c.growled) << c.name;
        if (c.growled) {
            EXPECT_EQ(f.growlText(), MyScene::popupText("S_GROWL_CANNOT_ESCAPE_DIALOG")) << c.name;
        } else {
            EXPECT_FALSE(s.growlDlg && s.growlDlg->gameObject().activeSelf()) << c.name;
        }
        EXPECT_EQ(s.isPaused(), c.paused_) << c.name;
        EXPECT_EQ(panel->activeSelf(), c.panelShown) << c.name;
        if (sceneRunning) {
            EXPECT_TRUE(f.player().bPaused) << c.name;
        }
    }
}

TEST(BaseSceneEscape, ADialogThatHandlesEscapeItselfStaysWithoutAGrowl) {
    ControlsScene f;
    auto& d = uitest::element(f.canvas, "Own", {100, 100, 300, 200})->add<MyDialog>();
    d.bEscapable = false;
    d.show();
    f.app.advance(0.4);
    EXPECT_TRUE(f.scene->escapeLastVisibleDialog());
    f.app.advance(0.4);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(f.scene->growlDlg.get(), nullptr);
    EXPECT_FALSE(f.heard("error_sound"));
    d.bEscapable = true;
    EXPECT_TRUE(f.scene->escapeLastVisibleDialog());
    f.app.advance(0.4);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(f.scene->escapeLastVisibleDialog());
}

TEST(BaseSceneEscape, AClickOnTheBackgroundMaskIsEscapeOnTheTopDialog) {
    ControlsScene f;
    ASSERT_NE(f.scene->bgMask.get(), nullptr);
    StuckDialog& stuck = f.showStuckDialog();
    f.scene->bgMask->get<BgMask>()->doClick();
    EXPECT_TRUE(f.heard("error_sound"));
    EXPECT_EQ(f.growlText(), MyScene::popupText("S_GROWL_CANNOT_ESCAPE_DIALOG"));
    EXPECT_TRUE(stuck.isVisible());

    stuck.hide(MyDialog::AnimationMode::Immediately);
    bool cancelled = false;
    ASSERT_TRUE(f.showConfirm([] {}, [&] { cancelled = true; }));
    f.scene->bgMask->get<BgMask>()->doClick();
    f.app.advance(0.5);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(f.scene->isShowingConfirm());
}

// ---------------------------------------------------------------- Tab

TEST(BaseSceneKeys, TheMinimapShowsWhileTabIsHeld) {
    ControlsScene f(kNormalScreen, 1, [](BaseScene& s) { s.bShowMinimap = true; });
    ASSERT_TRUE(f.app.runUntil([&] { return f.scene->minimap && f.scene->btnMinimap; }, 1.0));
    // The minimap button drawn last goes under the mask with the minimap.
    f.scene->btnMinimap->transform().setAsLastSibling();
    f.app.input().keyDown(Key::Tab);
    f.app.step();
    EXPECT_TRUE(f.scene->minimap->activeSelf());
    EXPECT_TRUE(f.scene->bgMask->activeSelf());
    EXPECT_LT(f.scene->btnMinimap->transform().siblingIndex(), f.scene->bgMask->transform().siblingIndex());
    f.app.step(3);
    EXPECT_TRUE(f.scene->minimap->activeSelf());
    f.app.input().keyUp(Key::Tab);
    f.app.step();
    EXPECT_FALSE(f.scene->minimap->activeSelf());
    EXPECT_FALSE(f.scene->bgMask->activeSelf());
}

TEST(BaseSceneKeys, TabWithoutAMinimapDoesNothing) {
    ControlsScene f;
    const size_t lines = f.app.log().lines().size();
    f.app.input().keyDown(Key::Tab);
    f.app.step(2);
    f.app.input().keyUp(Key::Tab);
    f.app.step(2);
    EXPECT_EQ(f.app.log().lines().size(), lines);
    EXPECT_FALSE(f.scene->bgMask->activeSelf());
}

// ---------------------------------------------------------------- a playable scene

TEST(BaseSceneHomeControls, TheMouseDrivesTheJoystickAndTheButtonsOfTheHomeScene) {
    TestApp app(TestOptions{.deviceSize = kWideScreen});
    UserPref::setJoystickMode(1);
    homeSeenBefore();
    app.loadScene("HomeScene");
    app.step(3);
    BaseScene* home = GameManager::getCurrScene();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->player.get(), nullptr);
    GameObject* pad = home->joystickObj.get();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->activeSelf());
    EXPECT_EQ(OnScreenJoystick::find("MoveJoystick"), pad->get<OnScreenJoystick>());
    Player& p = *home->player;

    // A mouse drag from the pad's centre to its right edge: full speed to the right.
    const Vec2 c = uiRectOf(*pad)->worldRect().center();
    app.input().press(c);
    app.step();
    for (float x : {50.0f, 120.0f, 200.0f}) {
        app.input().move(c + Vec2{x, 0});
        app.step();
    }
    // Every physics step the target is a full step to the right of its foot, level with it.
    app.step(2);
    ASSERT_TRUE(p.isTargetPositionExist());
    EXPECT_NEAR(p.targetPos.x - p.getCenterBottomPos().x, 1.0f, 0.05f);
    EXPECT_NEAR(p.targetPos.y - p.getCenterBottomPos().y, 0.0f, 1e-4f);
    const float x0 = p.transform().position().x;
    app.step(10);
    EXPECT_GT(p.transform().position().x, x0);
    app.input().release(c + Vec2{200, 0});
    app.step(2);
    EXPECT_FALSE(p.bMoving);
    EXPECT_FALSE(p.isTargetPositionExist());

    // The interact button makes the player use what stands by.
    GameObject* sw = create("Switch", home->objectLayer.get());
    auto& lever = sw->add<Switch>();
    lever.near = true;
    ASSERT_TRUE(home->btnInteract->gameObject().activeSelf());
    app.input().tap(uiRectOf(home->btnInteract->gameObject())->worldRect().center());
    app.step(2);
    EXPECT_EQ(lever.uses, 1);
    EXPECT_FALSE(app.log().contains("has no receiver"));
}
