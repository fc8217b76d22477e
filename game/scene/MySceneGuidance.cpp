// The scene's tutorial guidance (panel, intro, spotlight, finger indicators, click gate), its camera
// operations and its floating feedback for money and gems.
#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/tween_targets.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/SmoothCamera2D.hpp"
#include "game/util/TextBehaviours.hpp"
#include "game/util/Tooltip.hpp"

namespace {
// Passes a null parent through as null, so lookups can be nested without a check at each step. A
// missing name also gives null.
eng::GameObject* directChild(const eng::GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    eng::Transform* t = parent->transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

// Looks only at the direct children of parent. Text blocks nested deeper are not refitted, and
// children without the component are skipped.
void refitTextBlocks(eng::GameObject& parent) {
    for (const auto& child : parent.children())
        if (auto* block = child->get<AutoResizeTextBlock>()) block->process();
}

// Gives null both for a null camera and for a camera without a follower, so callers test one
// pointer for the two cases.
SmoothCamera2D* followerOf(const eng::Camera* cam) { return cam ? cam->gameObject().get<SmoothCamera2D>() : nullptr; }
}  // namespace

// ---------------------------------------------------------------- tutorial panel and intro

eng::GameObject* MyScene::getTargetTutorialPanel() const {
    // Chosen anew on every call from the current resolution. The result is null when the scene
    // data holds no panel for that layout, so callers check it before use.
    return GameManager::isResolutionNormal() ? tutorialPanelTablet.get() : tutorialPanelMobile.get();
}

bool MyScene::isShowingTutorialPanel() const {
    // Tests the panel's own active flag, not that of its parents.
    const eng::GameObject* panel = getTargetTutorialPanel();
    return panel && panel->activeSelf();
}

bool MyScene::showTutorialPanel(float duration) {
    eng::GameObject* panel = getTargetTutorialPanel();
    // Checked before pause(), so a scene without a panel is refused without being left paused.
    if (!panel) {
        logWarning("there is no tutorial panel!");
        return false;
    }
    pause(false);
    panel->setActive(true);
    SoundManager::playBeep(2);
    // With duration 3, hideTutorialPanel() refuses for 3 seconds, until the delayed callback sets
    // the flag again. A duration of zero or less leaves the flag as it was.
    if (duration > 0) {
        bTutorialPanelSkippable = false;
        // The callback holds a Ref, not the bare pointer, because the scene may be gone when the
        // delay ends.
        eng::Ref<MyScene> self(this);
        delayProcess(duration, [self] {
            if (MyScene* s = self.get()) s->bTutorialPanelSkippable = true;
        });
    }
    return true;
}

bool MyScene::hideTutorialPanel() {
    eng::GameObject* panel = getTargetTutorialPanel();
    // A refusal leaves the scene paused and the panel up. The caller learns of it only from the
    // false result.
    if (!panel || !bTutorialPanelSkippable) return false;
    resume();
    panel->setActive(false);
    return true;
}

void MyScene::showIntroTutorialPanel(float duration) {
    eng::GameObject* panel = getTargetTutorialPanel();
    eng::GameObject* intro = directChild(panel, "Intro");
    // The intro child is also looked up before anything is shown, so a panel without "Intro"
    // neither pauses the scene nor opens. That case returns silently; only a missing panel is
    // logged.
    if (!panel || !intro) {
        if (!panel) logWarning("there is no tutorial panel!");
        return;
    }
    if (!showTutorialPanel(duration)) return;
    intro->setActive(true);
    refitTextBlocks(*intro);
    // Sounds in addition to the beep that showTutorialPanel() has already played.
    SoundManager::playBeep(1);
}

void MyScene::showDisableUIMsg() {
    // The growl's own sound is switched off because the error sound on the next line takes its
    // place.
    growl("S_GROWL_DISABLE_UI_TEMPORARILY", false);
    SoundManager::playError();
}

// ---------------------------------------------------------------- spotlight and indicators

void MyScene::showTargetedMask(eng::Vec2 pos, float size) {
    // Sizes up to 0.1 count as unset: 0.05 becomes 1, while 0.2 is kept.
    if (size <= 0.1f) size = 1;
    eng::Ref<MyScene> self(this);
    // Runs at once when the mask exists, else after its first load. Position and size are copied
    // into the callback; if several shows wait for the same load, only the last one places the
    // mask.
    loadTargetedMask([self, pos, size] {
        MyScene* s = self.get();
        eng::GameObject* mask = s ? s->targetedMask.get() : nullptr;
        if (!mask) return;
        mask->setActive(true);
        mask->transform().setPosition({pos.x, pos.y, 0});
        // The sprite mask is a unit block: its scale is its size in world units.
        mask->transform().localScale = {size, size, 1};
    });
}

void MyScene::hideTargetedMask() {
    // A show still waiting for the mask's first load must not bring the mask back after this.
    if (auto it = pendingLoads_.find("TargetedMask"); it != pendingLoads_.end()) it->second.request = nullptr;
    if (targetedMask) targetedMask->setActive(false);
}

// pos is in screen pixels, as showIndicatorAtTarget() passes it. Each call makes a further
// indicator and leaves the earlier ones alone; the result is null when the template is absent.
eng::GameObject* MyScene::showIndicator(eng::Vec2 pos, eng::Vec2 scale, bool bStopShaking) {
    const eng::GameObject* proto = eng::Resources::templateSync("templates/Indicator");
    if (!proto) {
        logWarning("there is no indicator template!");
        return nullptr;
    }
    eng::GameObject* g = eng::instantiate(*proto, UICanvas.get(), false);
    // Drawn just below the tutorial overlay, which moves one place up; without the overlay the
    // indicator stays where the canvas put it (on top).
    if (eng::GameObject* overlay = directChild(UICanvas ? &UICanvas->gameObject() : nullptr, "Tutorial(Clone)"))
        g->transform().setSiblingIndex(overlay->transform().siblingIndex());
    g->transform().localScale = {scale.x, scale.y, g->transform().localScale.z};
    g->transform().setPosition({pos.x, pos.y, 0});
    // Recorded so that clearIndicators() can destroy it later.
    indicatorList.emplace_back(g);
    if (auto* shaker = g->getInChildren<MyShaker>(true)) shaker->bStopped = bStopShaking;
    return g;
}

eng::GameObject* MyScene::showIndicatorAtTarget(eng::GameObject* target, eng::Vec2 offset) {
    return showIndicatorAtTarget(target, offset, {1, 1}, false, false, false, false);
}

// Makes target the only accepted click target, places or hides the spotlight, then puts a finger
// indicator beside it. World objects get the spotlight unless bNoMask is set; targets with a UI
// rectangle never do, and their position is used directly as the indicator's position.
eng::GameObject* MyScene::showIndicatorAtTarget(eng::GameObject* target, eng::Vec2 offset, eng::Vec2 scale,
                                                bool bStopShaking, bool bCreateNew, bool bNoMask,
                                                bool bConsiderCameraPos) {
    (void)bCreateNew;
    if (!target) {
        logWarning("there is no target object!");
        return nullptr;
    }
    // Set before the indicator is made, so the click gate holds even if the indicator template
    // cannot be loaded.
    indicatedTarget = target;
    eng::Vec2 p = target->transform().position().xy();
    if (bConsiderCameraPos) p = p + getCameraPos();
    if (!eng::uiRectOf(*target)) {
        if (bNoMask) {
            hideTargetedMask();
        } else {
            // The spotlight is half as large again as the longer side: a target of 2 by 1 world
            // units gives 1.5 * 2 = 3.
            const eng::Vec2 size = MyUtils::getBoundarySize(target);
            showTargetedMask(p, 1.5f * std::max(size.x, size.y));
        }
        // Converted only after the spotlight has taken p in world units. From here p is in pixels,
        // and so is the offset added below.
        if (mainCamera) p = mainCamera->worldToScreen({p.x, p.y, 0}).xy();
    } else {
        hideTargetedMask();
    }
    return showIndicator(p + offset, scale, bStopShaking);
}

void MyScene::clearIndicators() {
    // An indicator may have been destroyed elsewhere in the meantime, hence the test on each Ref.
    // Resetting the target below opens the click gate for other objects again.
    for (auto& r : indicatorList)
        if (r) eng::destroy(r.get());
    indicatorList.clear();
    indicatedTarget.reset();
}

bool MyScene::isAbleToClickObject(eng::GameObject* obj) {
    // The gate acts only while a target is indicated and obj is not null. The indicated target
    // itself still has to pass the pop-up and UI checks below.
    if (indicatedTarget && obj && obj != indicatedTarget.get()) {
        showDisableUIMsg();
        return false;
    }
    return !isShowingPopupDlg() && !MyUtils::isClickingGUI();
}

void MyScene::onClickObjectRoutine(eng::GameObject* obj, MyUtils::MyCallback callback, bool bSkipCheckTutorialState) {
    // While the tutorial is enabled, clicks are refused here unless the caller passes
    // bSkipCheckTutorialState. Even then isAbleToClickObject() decides, so skipping this check
    // does not skip the indicated target.
    if (bTutorialEnabled && !bSkipCheckTutorialState) {
        showDisableUIMsg();
        return;
    }
    if (isAbleToClickObject(obj) && callback) callback();
}

// ---------------------------------------------------------------- camera

eng::Camera* MyScene::getCamera() const {
    // Searched for on every call and independent of the mainCamera field, so the two can differ,
    // and this one can be null while the other is set.
    eng::GameObject* g = eng::findActive("MainCamera");
    return g ? g->get<eng::Camera>() : nullptr;
}

eng::Vec2 MyScene::getCameraPos() const {
    const eng::Camera* cam = getCamera();
    // Without a camera the result is (0, 0), which a caller cannot tell from a camera at the
    // origin.
    return cam ? cam->transform().position().xy() : eng::Vec2{0, 0};
}

void MyScene::shiftCamera(eng::Vec2 offset) {
    SmoothCamera2D* follower = followerOf(mainCamera.get());
    if (!follower) {
        logWarning("there is no SmoothCamera2D component!");
        return;
    }
    // Counted from where the follower is now, not from its last target. At (2, 0), an offset of
    // (3, 0) targets (5, 0); a second shift made while it is still moving starts from the point
    // reached so far.
    moveCamera(follower->transform().position().xy() + offset);
}

void MyScene::disableCamera() {
    SmoothCamera2D* follower = followerOf(mainCamera.get());
    if (!follower) {
        logWarning("there is no SmoothCamera2D component!");
        return;
    }
    follower->setEnabled(false);
}

void MyScene::enableCamera(eng::Camera* cam) {
    SmoothCamera2D* follower = followerOf(cam);
    if (!follower) {
        logWarning("there is no SmoothCamera2D component!");
        return;
    }
    follower->setEnabled(true);
    // Reset comes after enabling, so the follower restarts its state instead of going on with what
    // it held when it was disabled.
    follower->Reset();
}

float MyScene::resizeCamera(float targetSize, eng::Vec2 endPos, float margin, float duration) {
    eng::Camera* cam = getCamera();
    if (!cam) {
        logWarning("there is no main camera!");
        return duration;
    }
    eng::tw::orthoSize(*cam, targetSize, duration);
    const eng::Camera* main = mainCamera ? mainCamera.get() : cam;
    // World units per pixel at the coming size, as an orthographic size is half the view's height.
    // With targetSize 5 and 1000 pixels of height, k is 0.01; a 1600 by 1000 screen with margin 1
    // then gives a coming size of 17 by 11.
    const float k = 2 * targetSize / main->pixelHeight();
    const eng::Vec2 screen = MyUtils::getScreenSize();
    const eng::Vec2 coming{screen.x * k + margin, screen.y * k + margin};
    // The follower is told the size here because the base moveCamera() ignores its size argument.
    if (SmoothCamera2D* follower = followerOf(mainCamera.get())) follower->setTargetWorldSize(coming);
    moveCamera(endPos, coming);
    return duration;
}

float MyScene::restoreCamera(float duration) {
    eng::Camera* cam = getCamera();
    if (cam) eng::tw::orthoSize(*cam, 5, duration);
    // A camera that follows an object (the player on a map) goes back to its size and to
    // following it: the centred framing is for scenes whose camera has no one to follow.
    if (SmoothCamera2D* follower = followerOf(cam); follower && follower->getTargetObject()) {
        // The follower is handed its own target again, and the early return keeps the centring
        // below from replacing it.
        follower->setTargetObject(follower->getTargetObject());
        return duration;
    }
    // Beside the origin, not on it: the follower treats (0, 0) as no target.
    moveCamera({1e-8f, 0});
    eng::Ref<MyScene> self(this);
    eng::Ref<eng::Camera> camRef(cam);
    // Both references are checked again after the delay, since camera and scene may be gone by
    // then. The follower's mode is reset first, and then the camera is put exactly on (0, 0),
    // removing the tiny offset used above.
    MyUtils::delayProcess(duration, [self, camRef] {
        if (SmoothCamera2D* follower = followerOf(camRef.get())) follower->resetMode();
        if (MyScene* s = self.get()) s->setCameraPosition({0, 0});
    });
    return duration;
}

// ---------------------------------------------------------------- floating feedback and layers

void MyScene::showFlyingLostMoney(int amount, eng::Vec2 pos) {
    // The sign is added here, so amount is expected to be positive: 50 shows as "-50".
    showFlyingTextMesh("-" + std::to_string(amount), pos, 36, MyColor::red, 0.5f, 1, true, -9999);
}

void MyScene::showFlyingGainedMoney(int amount, eng::Vec2 pos) {
    showFlyingTextMesh("+" + std::to_string(amount), pos, 36, MyColor::yellow, 0.5f, 1, true, -9999);
}

void MyScene::showFlyingGainedGem(eng::Vec2 pos) {
    showFlyingSprite(MyUtils::getSpriteFromSheet("icon_gem"), pos, 0.3f, true, 0.5f, 1, true, -9999);
}

void MyScene::tooltip(const std::string& text, eng::GameObject* refObj, eng::Vec2 offset) {
    Tooltip::getInstance(text, UICanvas.get(), refObj, offset, 24);
}

void MyScene::showDirts() {
    if (!baseLayer) return;
    // Switches every direct child of the base layer, whatever it is. Anything else placed directly
    // on that layer appears and disappears with the dirts.
    for (const auto& child : baseLayer->gameObject().children()) child->setActive(true);
}

void MyScene::hideDirts() {
    if (!baseLayer) return;
    for (const auto& child : baseLayer->gameObject().children()) child->setActive(false);
}

void MyScene::debugMsg(const std::string& text) {
    if (!eng::findActive("Debug Panel")) {
        eng::GameObject* panel = MyUtils::createUIPanel(eng::Color::fromBytes(0, 0, 0, 200), UICanvas.get());
        panel->setName("Debug Panel");
        if (eng::UiRect* rt = eng::uiRectOf(*panel)) rt->setSizeDelta({640, 120});
    }
    if (eng::GameObject* msg = eng::findActive("Debug Msg")) {
        // The newest line goes on top and the older text stays below it: "a" followed by "b" reads
        // "b", then "a". The text grows with each call.
        if (auto* t = msg->get<eng::Text>()) t->text = text + "\n" + t->text;
        return;
    }
    eng::GameObject* msg = MyUtils::createUITextObject(text, MyColor::white, 30);
    msg->setName("Debug Msg");
    if (UICanvas) msg->transform().setParent(UICanvas.get(), true);
    if (eng::UiRect* rt = eng::uiRectOf(*msg)) rt->setSizeDelta({640, 120});
}
