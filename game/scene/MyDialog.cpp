/*
 * Gives dialogs their common life: finding their parts by child name, sizing and placing them,
 * animating them in and out, and keeping the stack of those on screen. show and hide start scale
 * tweens whose end calls didShow or didHide, and bAnimating, set between the two, makes further
 * show and hide calls fail. Per-frame code handles keys, dragging and the wheel, while fixed steps
 * run the timers for closing, auto hide and the tutorial. Lists are filled one row at a time by a
 * routine that copies an inactive template. The stack and the dragged dialog are shared by all
 * dialogs and hold references that turn empty when a dialog is destroyed.
 */
#include "game/scene/MyDialog.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/statics.hpp"
#include "engine/input/input.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/scene/MyLoadingIndicator.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/TextBehaviours.hpp"
#include "game/util/MyUtils.hpp"

namespace {
// Ordered by time of showing, the latest at the back. References can go empty here, so the stack
// functions call prune before reading.
std::vector<eng::Ref<MyDialog>> g_visible;
// The one dialog that holds the current drag, or none.
eng::Ref<MyDialog> g_dragging;
// Registered during static initialisation, so a reset of the engine's statics also empties the
// stack and the drag.
const bool registered = eng::Statics::onReset([] {
    g_visible.clear();
    g_dragging.reset();
});

// The stack without the dialogs destroyed meanwhile.
void prune() {
    (void)registered;
    g_visible.erase(std::remove_if(g_visible.begin(), g_visible.end(), [](const eng::Ref<MyDialog>& r) { return !r; }),
                    g_visible.end());
}

eng::GameObject* childOf(const eng::GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    // The name may be a path: "Viewport/Display Panel" goes down two levels.
    eng::Transform* t = parent->transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

// Hides every direct child of obj, then obj.
void hideWithChildren(eng::GameObject& obj) {
    // With the children off too, the next showTutorialPanel brings up a bare panel and its caller
    // turns on the part it wants, as showIntroTutorialPanel does.
    for (auto& ch : obj.children()) ch->setActive(false);
    obj.setActive(false);
}
}  // namespace

void MyDialog::log(std::string_view text) { MyUtils::log(text); }
void MyDialog::logWarning(std::string_view text) { MyUtils::logWarning(text); }
void MyDialog::logError(std::string_view text) { MyUtils::logError(text); }

eng::UiRect* MyDialog::rt() const { return eng::uiRectOf(gameObject()); }

// Derived dialogs with references of their own call this first and then pass theirs, as
// MyAlertDialog does.
void MyDialog::visitRefs(const eng::RefVisitor& v) {
    v(background);
    v(header);
    v(content);
    v(scrollablePanel);
    v(scrollRect);
    v(mask);
    v(tutorialPanel);
    v(tutorialIntroPanel);
    v(icon);
    v(lblTitle);
    v(btnClose);
    v(iconMore);
    v(displayPanel);
    v(templateBlock);
    v(scene);
    v(loadingIndicator);
}

// ---------------------------------------------------------------- creation and placement

void MyDialog::onCreate() {
    // Scene, screen size and child references come first because the sizing and placing below read
    // them. A child that is absent leaves its reference empty, so later code tests a part before
    // using it.
    scene = MyScene::getCurrScene();
    screenSize = MyUtils::getScreenSize();
    eng::GameObject& g = gameObject();
    background = childOf(&g, "BG");
    icon = childOf(&g, "Icon");
    lblTitle = childOf(&g, "Title");
    header = childOf(&g, "Header");
    content = childOf(&g, "Content");
    scrollablePanel = childOf(&g, "Scrollable Panel");
    mask = childOf(&g, "Mask");
    tutorialPanel = childOf(&g, "Tutorial Panel");
    btnClose = childOf(&g, "Close Button");
    templateBlock = childOf(&g, "Template Block");
    if (scrollablePanel) {
        displayPanel = childOf(scrollablePanel.get(), "Viewport/Display Panel");
        iconMore = childOf(scrollablePanel.get(), "Viewport/More Icon");
        scrollRect = scrollablePanel->get<eng::ScrollView>();
    }
    if (tutorialPanel) tutorialIntroPanel = childOf(tutorialPanel.get(), "Intro");

    // Size before alignment: initAlignment measures the dialog with the targetScale that initSize
    // may lower.
    initSize();
    initAlignment();

    // Hides the dialog by scale once it has been placed. Either branch is enough for isVisible to
    // be false, as it needs both x and y above zero; the second keeps x.
    eng::Vec3& s = transform().localScale;
    if (bSkipInitScaleY) s = {0, 0, s.z};
    else s.y = 0;

    if (iconMore) {
        // Remembered before anything moves the icon; didShow and showMoreIcon put it back here.
        if (bShowMoreIcon) orgMoreIconPos = iconMore->transform().localPosition.xy();
        iconMore->setActive(false);
    }
    if (tutorialPanel) tutorialPanel->setActive(false);
    // The template stays inactive and serves for copying; processNextBlock activates the copies.
    if (templateBlock) templateBlock->setActive(false);
    if (mask) mask->setActive(false);
}

void MyDialog::onStart() {
    initText();
    initByResolution();
    // Runs after onCreate's alignment, so a position stored by an earlier drop wins over it.
    initPosition();
}

// Runs once, and not for stretched dialogs. The ratio just decides whether to shrink, not by how
// much: a screen half the default height gives 0.5, and the scale still becomes 0.9. targetScale
// has to be set along with localScale because show animates up to targetScale.
void MyDialog::initSize() {
    if (MyUtils::isStretch(this) || bSkipResize || bInitedSize) return;
    bInitedSize = true;
    const float ratio = screenSize.y / float(CommonConst::DEFAULT_RESOLUTION_NORMAL.height);
    if (ratio > 0 && ratio < 1) {
        targetScale = {0.9f, 0.9f};
        transform().localScale.x = 0.9f;
        transform().localScale.y = 0.9f;
    }
}

// Works out the lower left corner. With a screen 1000 wide, a dialog 400 wide and a padding of 20,
// left gives 20, centre 300 and right 580.
void MyDialog::initAlignment() {
    using H = CommonConst::HorizontalAlignment;
    using V = CommonConst::VerticalAlignment;
    if (MyUtils::isStretch(this)) return;
    if (horizonalAlignemnt == H::Unknown && verticalAlignment == V::Unknown) return;
    const eng::Vec2 size = getActualBoundarySize();
    const float w = size.x, h = size.y, m = screenPadding, W = screenSize.x, H_ = screenSize.y;
    float x = 0, y = 0;
    switch (horizonalAlignemnt) {
        case H::Left: x = m; break;
        case H::Center: x = (W - w) / 2; break;
        case H::Right: x = W - m - w; break;
        default: break;
    }
    switch (verticalAlignment) {
        case V::Bottom: y = m; break;
        case V::Middle: y = (H_ - h) / 2; break;
        case V::Top: y = H_ - m - h; break;
        default: break;
    }
    // The offset is applied before the limits, so it cannot push a dialog that fits past the
    // padding: right at 580 plus an offset of 50 is 630, which comes back to 580. An axis left
    // Unknown starts from 0 and is raised to the padding in the same way.
    x += alignmentOffset.x;
    y += alignmentOffset.y;
    if (x < m) x = m;
    else if (x + w > W - m) x = W - m - w;
    if (y < m) y = m;
    else if (y + h > H_ - m) y = H_ - m - h;
    setPosition(x, y);
}

// Example: a dialog rectangle of 600 by 400 with a targetScale of 0.9 gives 540 by 360, whatever
// point of its animation it is at.
eng::Vec2 MyDialog::getActualBoundarySize(const eng::GameObject* obj) const {
    // The dialog itself at its full scale: its rectangle times targetScale. Its boundary size
    // already carries its current scale, which would count the 0.9 of low screens twice once shown
    // and reads 0 while it is hidden by scale.
    if (obj == &gameObject())
        if (const eng::UiRect* r = rt())
            if (targetScale.x > 0 && targetScale.y > 0) return r->size() * targetScale;
    eng::Vec2 size = MyUtils::getBoundarySize(obj);
    if (targetScale.x > 0 && targetScale.y > 0) size = size * targetScale;
    return size;
}
eng::Vec2 MyDialog::getActualBoundarySize(const eng::Component* comp) const {
    return getActualBoundarySize(comp ? &comp->gameObject() : nullptr);
}
eng::Vec2 MyDialog::getActualBoundarySize() const { return getActualBoundarySize(&gameObject()); }

// Takes the lower left corner, limits it to the screen and returns the limited corner, while the
// transform gets the pivot point. A width of 400, a pivot of 0.5 and x = 300 put the pivot at 500.
eng::Vec2 MyDialog::setPosition(float x, float y) {
    const eng::Vec2 size = getActualBoundarySize();
    const float w = size.x, h = size.y;
    if (x < 0) x = 0;
    else if (x > screenSize.x - w) x = screenSize.x - w;
    if (y < 0) y = 0;
    else if (y > screenSize.y - h) y = screenSize.y - h;
    eng::Vec2 pivot{0.5f, 0.5f};
    if (eng::UiRect* r = rt()) pivot = r->pivot();
    // Whole pixels, with halves going to the even neighbour: a width of 401 at x = 300 gives
    // 500.5, which becomes 500.
    transform().setPosition({float(eng::roundHalfEven(w * pivot.x + x)), float(eng::roundHalfEven(h * pivot.y + y)), 0});
    return {x, y};
}

void MyDialog::initPosition() {
    if (!bDraggable) return;
    const std::string& name = gameObject().name();
    // A coordinate of -9000 or less counts as nothing stored, and the dialog keeps the place it
    // has.
    const float x = UserPref::getDialogPosX(name);
    const float y = UserPref::getDialogPosY(name);
    // The stored point is the pivot at the drop; it comes back as the top-left corner.
    if (x > -9000 && y > -9000) setPosition(x, y - getActualBoundarySize().y);
}

// ---------------------------------------------------------------- show and hide

bool MyDialog::show() {
    gameObject().setActive(true);
    return show(targetScale);
}

// Returns false and changes nothing while a show or hide is still animating, so callers have to
// check the result before filling the dialog, as MyAlertDialog::show does.
bool MyDialog::show(eng::Vec2 fullScale) {
    if (bAnimating) {
        log("dialog is animating!");
        return false;
    }
    gameObject().setActive(true);
    switch (animMode) {
        case AnimationMode::Zoom: zoomIn(fullScale); break;
        case AnimationMode::Slide: slideIn(fullScale); break;
        case AnimationMode::Immediately:
            transform().localScale.x = fullScale.x;
            transform().localScale.y = fullScale.y;
            // No tween will call didShow in this mode, so it is called here; didShowCB thus runs
            // before the blocks are prepared and before the dialog joins the stack.
            didShow();
            break;
        default: break;
    }
    // Any earlier auto hide is cancelled, so a caller sets autoHideDuration after show, not
    // before.
    autoHideDuration = -1;
    if (bPlaySoundEffect && animMode != AnimationMode::Immediately) SoundManager::play("dialog_show_sound");
    if (!bSkipInitBlocks) initBlocks();
    addVisibleDialog(this);
    if (bShowIntroTutorial) {
        const std::string& name = gameObject().name();
        // The dialog's name is the preference key. It turns from 0 to 1 at the first show, so the
        // intro appears once, held for 2 seconds.
        if (UserPref::get(name) == 0) {
            UserPref::set(name, 1);
            showIntroTutorialPanel(2);
        }
    }
    return true;
}

void MyDialog::slideIn(eng::Vec2 fullScale) {
    if (bAnimating) return;
    bAnimating = true;
    if (willShowCB) willShowCB(this);
    // x is at full size from the start and y grows, so the dialog unrolls; zoomIn grows both.
    transform().localScale.x = fullScale.x;
    transform().localScale.y = 0;
    // The tween can outlive the dialog, so its end action goes through a reference that is empty
    // once the dialog is destroyed.
    eng::Ref<MyDialog> self(this);
    tween = eng::tw::scaleY(transform(), fullScale.y, ANIM_DURATION_SLIDE).onComplete([self] {
        if (self) self->didShow();
    });
}

void MyDialog::zoomIn(eng::Vec2 fullScale) {
    if (bAnimating) return;
    bAnimating = true;
    if (willShowCB) willShowCB(this);
    transform().localScale.x = 0;
    transform().localScale.y = 0;
    eng::Ref<MyDialog> self(this);
    tween = eng::tw::scaleX(transform(), fullScale.x, ANIM_DURATION_ZOOM);
    // Both axes take the same time, and only the y tween has an end action, so didShow runs once.
    tween2 = eng::tw::scaleY(transform(), fullScale.y, ANIM_DURATION_ZOOM).onComplete([self] {
        if (self) self->didShow();
    });
}

// Refused during an animation and while a closable delay is running; true means that the hide has
// started or, in immediate mode, is already done. Unknown stands for the dialog's own animMode.
bool MyDialog::hide(AnimationMode mode) {
    if (bAnimating) {
        log("dialog is animating!");
        return false;
    }
    if (closableRemain > 0) {
        log("not closable yet, remain: " + MyUtils::toText(closableRemain));
        return false;
    }
    if (mode == AnimationMode::Unknown) mode = animMode;
    switch (mode) {
        case AnimationMode::Zoom: zoomOut(); break;
        case AnimationMode::Slide: slideUp(); break;
        case AnimationMode::Immediately:
            // Same end state as a slide: x stays at full scale and y is 0. didHide runs before the
            // dialog leaves the stack, and no sound is played.
            transform().localScale.x = targetScale.x;
            transform().localScale.y = 0;
            didHide();
            removeVisibleDialog(this);
            return true;
        default: break;
    }
    if (bPlaySoundEffect) SoundManager::play("dialog_hide_sound");
    // An animated hide leaves the stack at its start, so getLastVisibleDialog no longer returns a
    // dialog that is on its way out.
    removeVisibleDialog(this);
    return true;
}

void MyDialog::slideUp() {
    if (bAnimating) return;
    bAnimating = true;
    if (willHideCB) willHideCB(this);
    eng::Ref<MyDialog> self(this);
    // x is left alone, as y at 0 is enough to hide the dialog.
    tween = eng::tw::scaleY(transform(), 0, ANIM_DURATION_SLIDE).onComplete([self] {
        if (self) self->didHide();
    });
}

void MyDialog::zoomOut() {
    if (bAnimating) return;
    bAnimating = true;
    if (willHideCB) willHideCB(this);
    eng::Ref<MyDialog> self(this);
    tween = eng::tw::scaleX(transform(), 0, ANIM_DURATION_ZOOM);
    // As in zoomIn, the end action hangs on one of the two tweens, so didHide runs once.
    tween2 = eng::tw::scaleY(transform(), 0, ANIM_DURATION_ZOOM).onComplete([self] {
        if (self) self->didHide();
    });
}

void MyDialog::didShow() {
    // Cleared before didShowCB, so the callback may hide the dialog without being refused as
    // animating.
    bAnimating = false;
    if (iconMore && bShowMoreIcon) {
        eng::Vec3& p = iconMore->transform().localPosition;
        p = {orgMoreIconPos.x, orgMoreIconPos.y, p.z};
    }
    if (didShowCB) didShowCB(this);
}

// The callback comes last, when the dialog is inactive and bAnimating is cleared, so it may show
// the dialog again.
void MyDialog::didHide() {
    bAnimating = false;
    gameObject().setActive(false);
    hideMask();
    hideMoreIcon();
    hideTutorialPanel();
    if (didHideCB) didHideCB(this);
}

void MyDialog::completeAnimation() {
    // Copies: completing runs the end action, which may start new tweens into these fields.
    eng::TweenHandle a = tween, b = tween2;
    // In a slide the end action is on the first tween, in a zoom on the second. Completing it runs
    // didShow or didHide, which clears bAnimating. The active test skips a handle left over from
    // an earlier animation.
    if (a.active()) a.complete();
    if (b.active()) b.complete();
}

// Derived dialogs can give closing another meaning: MyConfirmDialog overrides this to answer with
// cancel.
void MyDialog::doClose() { doClose(AnimationMode::Unknown); }

void MyDialog::doClose(AnimationMode mode) {
    if (isAbleToClickButton()) hide(mode);
}

// True from the moment a show tween has lifted both scales above zero, so a dialog still growing
// counts as visible.
bool MyDialog::isVisible() const {
    const eng::Vec3& s = transform().localScale;
    return gameObject().activeInHierarchy() && s.x > 0 && s.y > 0;
}

// The result is the reverse of bEscapable: true for a dialog that may not be escaped.
bool MyDialog::processEscFunc() {
    if (bEscapable) return false;
    log("the dialog(" + gameObject().name() + ") cannot be escaped!");
    return true;
}

void MyDialog::onClickDisabledButton() { SoundManager::playError(); }

void MyDialog::doClickBlock(int index) {
    (void)index;
    SoundManager::playClick(1);
}

void MyDialog::doClickMask() { hideMask(); }

// ---------------------------------------------------------------- the visible stack

bool MyDialog::addVisibleDialog(MyDialog* dlg) {
    prune();
    if (!dlg) return false;
    // A dialog already listed keeps its place; adding it again does not move it to the back.
    for (auto& r : g_visible)
        if (r.get() == dlg) return false;
    g_visible.emplace_back(dlg);
    return true;
}

bool MyDialog::removeVisibleDialog(MyDialog* dlg) {
    prune();
    auto it = std::find_if(g_visible.begin(), g_visible.end(), [dlg](const eng::Ref<MyDialog>& r) { return r.get() == dlg; });
    if (it == g_visible.end()) return false;
    g_visible.erase(it);
    return true;
}

MyDialog* MyDialog::getLastVisibleDialog() {
    prune();
    return g_visible.empty() ? nullptr : g_visible.back().get();
}

// Takes the latest dialog off the stack without hiding it; that is left to the caller.
MyDialog* MyDialog::popVisibleDialog() {
    prune();
    if (g_visible.empty()) return nullptr;
    MyDialog* d = g_visible.back().get();
    g_visible.pop_back();
    return d;
}

// Hands out a copy, so a caller can go through it while hide calls change the stack. The raw
// pointers do not follow later destruction, so they are not for keeping.
std::vector<MyDialog*> MyDialog::getVisibleDialogs() {
    prune();
    std::vector<MyDialog*> out;
    for (auto& r : g_visible) out.push_back(r.get());
    return out;
}

void MyDialog::clearVisibleDialogs(bool bHide) {
    if (bHide) {
        for (MyDialog* d : getVisibleDialogs()) {
            eng::Ref<MyDialog> keep(d);
            if (!keep) continue;
            // hide refuses while bAnimating is set, so a running animation is finished first. Its
            // end action runs callbacks that may destroy the dialog, hence the second test of
            // keep.
            keep->completeAnimation();
            if (keep) keep->hide(AnimationMode::Immediately);
        }
    }
    // Empties the stack of dialogs whose hide was refused as well, for example by a closable
    // delay. Without bHide the dialogs are just forgotten and stay as they are.
    g_visible.clear();
}

MyDialog* MyDialog::getCurrDraggingDialog() { return g_dragging.get(); }

// ---------------------------------------------------------------- frames and steps

void MyDialog::onFrame() {
    if (isVisible()) detectKeyCode();
    if (bDraggable) {
        // A press starts the drag and OnDragging then follows the pointer frame by frame. On
        // release OnDrop clears bDragging before the test below, so the position it stored is not
        // moved again.
        if (eng::Input::mouseDown(0)) OnDrag();
        else if (eng::Input::mouseUp(0)) OnDrop();
        if (bDragging) OnDragging();
    }
    const float wheel = eng::Input::scrollDelta().y;
    if (wheel > 0) onScrollUp();
    else if (wheel < 0) onScrollDown();
}

void MyDialog::onFixedStep() {
    const float dt = float(eng::Time::fixedDeltaTime() * eng::Time::timeScale());
    if (tutorialRemain > 0) tutorialRemain -= dt;
    // hide tests this count, and MyAlertDialog::onFixedStep reads it right after calling here.
    if (closableRemain > 0) closableRemain -= dt;
    // Zero or less means no auto hide. The hide is tried once, in the step that takes the count
    // below zero.
    if (autoHideDuration > 0) {
        autoHideDuration -= dt;
        if (autoHideDuration < 0) hide(AnimationMode::Unknown);
    }
    if (isActiveAndEnabled()) {
        // The counter runs from 0 to 20, so the icon is checked on one of every 21 enabled steps,
        // which spares measuring and logging in the others.
        if (updateFrameCount == 0) updateMoreIcon();
        updateFrameCount = updateFrameCount >= 20 ? 0 : updateFrameCount + 1;
    }
}

void MyDialog::onScrollUp() {
    if (onScrollUpCB) onScrollUpCB(this);
}
void MyDialog::onScrollDown() {
    if (onScrollDownCB) onScrollDownCB(this);
}
void MyDialog::onScrolling() {
    if (scrollRect && scrollRect->velocity.y != 0) didScrolling(scrollRect->velocity.y);
}

// ---------------------------------------------------------------- dragging

void MyDialog::OnDrag() {
    // A drag needs a header, and it has to start on it.
    if (bDragging || !header) return;
    const eng::Vec2 pointer = eng::Input::pointerPosition();
    if (!MyUtils::getRectArea(header.get()).contains(pointer) || !isVisible()) return;
    if (MyDialog* other = g_dragging.get(); other && other != this) {
        // Every draggable dialog sees the same press: the one drawn on top wins.
        if (transform().siblingIndex() <= other->transform().siblingIndex()) return;
        // The dialog underneath loses its drag without storing a position, because its OnDrop
        // returns early once bDragging is false.
        other->bDragging = false;
    }
    g_dragging = this;
    // Keeps the grip: with the pointer at (500, 400) and the pivot at (450, 300) the offset is
    // (50, 100), and the dialog does not jump to the pointer.
    draggingOffset = pointer - transform().position().xy();
    bDragging = true;
}

void MyDialog::OnDragging() {
    const eng::Vec2 size = getActualBoundarySize();
    eng::Vec2 pivot{0.5f, 0.5f};
    if (eng::UiRect* r = rt()) pivot = r->pivot();
    const eng::Vec2 pointer = eng::Input::pointerPosition();
    // setPosition wants the lower left corner, so the pivot's share of the size is taken off. With
    // the pointer at x = 520, an offset of 50, a width of 400 and a pivot of 0.5, the corner is
    // 270 and the pivot lands on 470.
    setPosition(pointer.x - draggingOffset.x - size.x * pivot.x, pointer.y - draggingOffset.y - size.y * pivot.y);
}

void MyDialog::OnDrop() {
    if (!bDragging) return;
    bDragging = false;
    orgPos = transform().position().xy();
    // Stored under the object's name and read back by initPosition, so dialogs of the same name
    // share one position.
    UserPref::setDialogPosX(gameObject().name(), orgPos.x);
    UserPref::setDialogPosY(gameObject().name(), orgPos.y);
    if (g_dragging.get() == this) g_dragging.reset();
}

bool MyDialog::isActuallyDragging() const {
    if (!header) return false;
    const eng::Vec2 p = transform().position().xy();
    // True once either axis is more than 1 away from orgPos, which OnDrop sets; smaller shifts do
    // not count.
    return std::fabs(p.x - orgPos.x) > 1 || std::fabs(p.y - orgPos.y) > 1;
}

// ---------------------------------------------------------------- more icon

void MyDialog::updateMoreIcon() {
    if (!iconMore || !bShowMoreIcon) return;
    // The icon tells that more content lies below, so it goes once the panel is scrolled to its
    // end. Without a display panel it stays on.
    if (displayPanel && isDisplayPanelScrollToBottom(displayPanel.get())) hideMoreIcon();
    else showMoreIcon();
}

void MyDialog::showMoreIcon() {
    if (!iconMore) return;
    // Position and shaker are set just when the icon comes on; repeated calls would otherwise put
    // a moving icon back each time.
    if (!iconMore->activeSelf()) {
        eng::Vec3& p = iconMore->transform().localPosition;
        p = {orgMoreIconPos.x, orgMoreIconPos.y, p.z};
        if (auto* shaker = iconMore->get<MyShaker>()) shaker->distance = 3;
    }
    iconMore->setActive(true);
}

void MyDialog::hideMoreIcon() {
    if (iconMore && bShowMoreIcon) iconMore->setActive(false);
}

// ---------------------------------------------------------------- lists

void MyDialog::setDisplayPanelHeight(float h) {
    if (!displayPanel) return;
    if (eng::UiRect* r = eng::uiRectOf(*displayPanel)) r->setSizeDelta({r->sizeDelta().x, h});
}

void MyDialog::resetDisplayPanelPosition() {
    if (!displayPanel) return;
    eng::Vec3& p = displayPanel->transform().localPosition;
    p = {0, 0, p.z};
}

void MyDialog::turnDisplayPanelPage(float dy, float duration, float offDelay, eng::RoutineHandle& switchOff) {
    if (!scrollRect || !displayPanel) return;
    scrollRect->setEnabled(true);
    eng::Transform& t = displayPanel->transform();
    eng::tw::localMoveY(t, t.localPosition.y + dy, duration);
    // A switch-off still waiting from the last page turn would disable the view in the middle of
    // this one, so it is stopped first.
    if (switchOff.running()) stopRoutine(switchOff);
    // The lambda captures nothing and takes its values as parameters, because the lambda object is
    // gone after this statement while parameters are copied into the coroutine's frame. The
    // reference covers a view destroyed during the wait.
    switchOff = startRoutine([](eng::Ref<eng::ScrollView> v, float delay) -> eng::Routine {
        co_await eng::Wait{delay};
        if (eng::ScrollView* sv = v.get()) sv->setEnabled(false);
    }(scrollRect, offDelay));
}

void MyDialog::initBlocks() {
    setDisplayPanelHeight(0);
    resetDisplayPanelPosition();
}

void MyDialog::rebuildBlocks(int itemCount) {
    // The qualified call stays with the base version, so a derived initBlocks that calls
    // rebuildBlocks is not entered again.
    MyDialog::initBlocks();
    // Stopped before the children are removed, or the old routine could go on adding rows to the
    // new list.
    if (blockRoutine_.running()) stopRoutine(blockRoutine_);
    if (displayPanel) MyUtils::removeAllChildren(displayPanel.get());
    if (itemCount > 0 && templateBlock) {
        remainCount_ = itemCount;
        createNextBlock(0);
        // The full height is set at once, though the rows arrive one by one, so the scroll range
        // does not change while they appear.
        setDisplayPanelHeight(contentHeightFor(itemCount));
    } else {
        remainCount_ = 0;
        showEmptyMessage();
        setDisplayPanelHeight(0);
    }
}

// Counts down remainCount_: a count of 3 gives Present three times and then End, which finishes
// the routine.
MyDialog::BlockItem MyDialog::takeNextBlockItem() {
    if (remainCount_ <= 0) return BlockItem::End;
    --remainCount_;
    return BlockItem::Present;
}

// Rows are 5 apart with no gap after the last: three rows of 100 need 3 * 105 - 5 = 310. The 5 has
// to match blockPosition.
float MyDialog::contentHeightFor(int n) const {
    const float rowH = templateBlock ? MyUtils::getBoundarySize(templateBlock.get()).y : 0;
    return n > 0 ? n * (rowH + 5) - 5 : 0;
}

// Fills rows from the left and goes down with negative y. With blocks of 100 by 100, gaps of 10,
// three per row and a padding of 20, index 4 is column 1 of row 1, at (130, -130). perRow must be
// above zero.
eng::Vec2 MyDialog::gridBlockPosition(int index, int perRow, eng::Vec2 gap, float padding) const {
    const eng::Vec2 size = templateBlock ? MyUtils::getBoundarySize(templateBlock.get()) : eng::Vec2{};
    return {(size.x + gap.x) * float(index % perRow) + padding, -padding - (size.y + gap.y) * float(index / perRow)};
}

float MyDialog::gridContentHeight(int n, int perRow, float gapY, float padding) const {
    if (n <= 0) return 0;
    const float h = templateBlock ? MyUtils::getBoundarySize(templateBlock.get()).y : 0;
    // Rounds up so that a part-filled row counts: 7 blocks at three per row make 3 rows. With a
    // height of 100, a gap of 10 and a padding of 20 the content is 330 - 10 + 40 = 360.
    const int rows = (n + perRow - 1) / perRow;
    return (h + gapY) * float(rows) - gapY + 2 * padding;
}

void MyDialog::hangListRow(eng::GameObject& row, int index, float h, float gap) {
    if (eng::UiRect* rt = eng::uiRectOf(row)) {
        // Anchored across the parent's top edge, so a width delta of 0 means the full width of the
        // parent. With a height of 80 and a gap of 5, index 2 hangs at -170.
        rt->setAnchors({0, 1}, {1, 1});
        rt->setPivot({0, 1});
        rt->setSizeDelta({0, h});
        rt->setAnchoredPosition({0, -(h + gap) * float(index)});
    }
    row.transform().localScale = {1, 1, 1};
}

// Counts from the template's own position: with the template at y = -10 and rows of 100, index 2
// is at -10 - 2 * 105 = -220.
eng::Vec2 MyDialog::blockPosition(int index) const {
    const float rowH = templateBlock ? MyUtils::getBoundarySize(templateBlock.get()).y : 0;
    eng::Vec2 start;
    if (templateBlock) start = templateBlock->transform().localPosition.xy();
    return {start.x, start.y - index * (rowH + 5)};
}

void MyDialog::createNextBlock(int index) {
    // One list routine at a time, since two would both draw from remainCount_.
    if (blockRoutine_.running()) stopRoutine(blockRoutine_);
    blockRoutine_ = startRoutine(processNextBlock(index));
}

eng::Routine MyDialog::processNextBlock(int index) {
    // One row per wait; the loop stands for the next row's routine, so a routine never has to
    // stop itself to start its successor.
    for (;;) {
        const BlockItem item = takeNextBlockItem();
        if (item == BlockItem::End) co_return;
        if (item == BlockItem::Present && templateBlock && displayPanel) {
            eng::GameObject* block = eng::instantiate(*templateBlock, &displayPanel->transform());
            // Names count from 1, while the button's parameter below is the index from 0.
            block->setName("Block " + std::to_string(index + 1));
            const eng::Vec2 pos = blockPosition(index);
            eng::Vec3& lp = block->transform().localPosition;
            lp = {pos.x, pos.y, lp.z};
            block->transform().localScale = {1, 1, 1};
            // The copy takes over the template's inactive state, so it has to be switched on.
            block->setActive(true);
            if (auto* btn = block->get<MyButton>()) btn->targetMethodParam = index;
            // Called last, so the content is filled in with position, scale and button parameter
            // already set and may change them.
            fillBlock(*block, index);
        }
        co_await eng::Wait{CREATE_NEXT_BLOCK_DELAY};
        // Absent items take no index.
        if (item == BlockItem::Present) ++index;
    }
}

void MyDialog::showEmptyMessage() {
    if (!displayPanel) {
        logWarning("display panel is null!");
        return;
    }
    hideMoreIcon();
    setDisplayPanelHeight(0);
    // A child of the display panel, so the next rebuildBlocks removes it together with the rows.
    eng::GameObject* msg = eng::create("Empty Message", &displayPanel->transform(), true);
    auto& text = msg->add<eng::Text>();
    text.text = MyUtils::getString("S_NO_DATA").value_or(std::string());
    text.font = MyUtils::getFont();
    text.color = MyColor::textColor;
    text.fontSize = 32;
    text.alignment = eng::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    // The panel's height has just been set to 0, so the message is centred on its parent instead:
    // a view of 600 by 800 gives (300, -400).
    eng::Vec2 view;
    if (eng::Transform* parent = displayPanel->transform().parent())
        if (eng::UiRect* vr = eng::uiRectOf(parent->gameObject())) view = vr->size();
    if (eng::UiRect* r = eng::uiRectOf(*msg)) r->setSizeDelta({400, 50});
    msg->transform().localPosition = {view.x / 2, -view.y / 2, 0};
    msg->transform().localScale = {1, 1, 1};
}

bool MyDialog::isDisplayPanelScrollToBottom(const eng::GameObject* panel) const {
    if (!panel) return false;
    const eng::Vec3 lp = panel->transform().localPosition;
    float parentH = 0;
    if (eng::Transform* parent = panel->transform().parent()) parentH = getActualBoundarySize(&parent->gameObject()).y;
    log("display panel local pos: " + MyUtils::toText(lp.x) + ", " + MyUtils::toText(lp.y) +
        ", parent height: " + MyUtils::toText(parentH));
    // Counts as the bottom from 10 units before the end. At a scale of 1, with content 1000 high
    // in a view of 400, a scroll of 590 is enough, as 590 + 400 reaches 990.
    return lp.y + parentH >= getActualBoundarySize(panel).y - 10;
}

void MyDialog::testing_createBlocks() {
    if (!templateBlock || !displayPanel) return;
    const float rowH = MyUtils::getBoundarySize(templateBlock.get()).y;
    for (int i = 0; i < 10; ++i) {
        eng::GameObject* block = eng::instantiate(*templateBlock, &displayPanel->transform());
        block->setName("Block " + std::to_string(i + 1));
        block->transform().localPosition = {0, -i * (rowH + 5), 0};
        block->setActive(true);
    }
    // The same sum as contentHeightFor(10), since the ten rows above also stand 5 apart.
    setDisplayPanelHeight((rowH + 5) * 10 - 5);
}

// ---------------------------------------------------------------- tutorial panel and intro

bool MyDialog::showTutorialPanel(float duration) {
    if (!tutorialPanel) return false;
    // Until onFixedStep has counted this down, hideTutorialPanel leaves the panel up unless
    // forced. Running out does not hide the panel by itself; it takes a later call.
    tutorialRemain = duration;
    tutorialPanel->setActive(true);
    return true;
}

void MyDialog::hideTutorialPanel() { hideTutorialPanel(false); }

void MyDialog::hideTutorialPanel(bool bForce) {
    if (!tutorialPanel) return;
    if (tutorialRemain > 0 && !bForce) return;
    hideWithChildren(*tutorialPanel);
}

void MyDialog::showIntroTutorialPanel(float duration) {
    // The intro is tested first, so a dialog without one does not open an empty tutorial panel.
    if (!tutorialIntroPanel || !showTutorialPanel(duration)) return;
    tutorialIntroPanel->setActive(true);
    // The texts are fitted after their panel has been switched on.
    for (auto& ch : tutorialIntroPanel->children())
        if (auto* fit = ch->get<AutoResizeTextBlock>()) fit->process();
    SoundManager::playBeep(1);
}

// ---------------------------------------------------------------- looks

void MyDialog::updateButton(eng::GameObject* buttonObj, bool bEnable) {
    if (!buttonObj) {
        logWarning("buttonObj is null!");
        return;
    }
    if (auto* b = buttonObj->get<MyButton>()) b->setEnabled(bEnable);
    else logWarning("the button object doesn't have MyButton component.");
    auto look = [bEnable](eng::GameObject* o) {
        if (!o) return;
        if (bEnable) MyUtils::resetMaterial(o);
        else MyUtils::grayscale(o);
    };
    look(childOf(buttonObj, "BG"));
    eng::GameObject* image = childOf(buttonObj, "Image");
    if (!image) image = childOf(buttonObj, "Mask/Image");
    // The button object itself changes its look only if it has an image; otherwise just its BG
    // does.
    if (image) {
        look(buttonObj);
        look(image);
    }
}

// Undoes disableButton and needs the same bSetOpacity: opacity goes back to 1 or the material is
// reset, not both, so a mismatch leaves the button half faded or grey.
void MyDialog::enableButton(eng::GameObject* btn, bool bSetOpacity) {
    if (!btn) {
        logWarning("btn is null!");
        return;
    }
    MyUtils::enableButton(btn, bSetOpacity);
    eng::GameObject* image = childOf(btn, "Image");
    if (!image) image = childOf(btn, "Mask/Image");
    for (eng::GameObject* o : {image, childOf(btn, "Text")}) {
        if (!o) continue;
        if (bSetOpacity) MyUtils::setOpacity(o, 1);
        else MyUtils::resetMaterial(o);
    }
}

void MyDialog::disableButton(eng::GameObject* btn, bool bSetOpacity) {
    if (!btn) {
        logWarning("btn is null!");
        return;
    }
    MyUtils::disableButton(btn, bSetOpacity);
    eng::GameObject* image = childOf(btn, "Image");
    if (!image) image = childOf(btn, "Mask/Image");
    for (eng::GameObject* o : {image, childOf(btn, "Text")}) {
        if (!o) continue;
        // Fades to half or turns grey, and leaves the other property untouched.
        if (bSetOpacity) MyUtils::setOpacity(o, 0.5f);
        else MyUtils::grayscale(o);
    }
}

void MyDialog::changeTitle(const std::string& key) {
    // A key without a text gives an empty title.
    if (lblTitle) MyUtils::changeText(lblTitle.get(), MyUtils::getString(key).value_or(std::string()));
}

void MyDialog::adjustIconSize() {
    if (!icon) return;
    const eng::Vec2 sz = MyUtils::getSpriteActualSize(icon.get(), false);
    // A size of zero would divide by zero below, so the icon then keeps its size.
    if (sz.x <= 0 || sz.y <= 0) return;
    eng::UiRect* r = eng::uiRectOf(*icon);
    if (!r) return;
    // The longer side becomes 50 and the other follows in proportion: 200 by 100 gives 50 by 25,
    // and 100 by 200 gives 25 by 50.
    if (sz.x > sz.y) r->setSizeDelta({50, 50 * sz.y / sz.x});
    else r->setSizeDelta({50 * sz.x / sz.y, 50});
}

// ---------------------------------------------------------------- overlays

void MyDialog::showMask() {
    if (mask) mask->setActive(true);
}
void MyDialog::hideMask() {
    if (mask) mask->setActive(false);
}

void MyDialog::showLoadingIndicator(float duration, bool bLoop) {
    // Once loaded, the indicator is kept and reused with the new settings.
    if (MyLoadingIndicator* ind = loadingIndicator.get()) {
        ind->duration = duration;
        ind->bLoop = bLoop;
        ind->show();
        return;
    }
    // One load at a time: calls before it arrives only update what it starts with.
    pendingIndicatorDuration_ = duration;
    pendingIndicatorLoop_ = bLoop;
    if (loadingIndicatorRequested_) return;
    // Set before the load is asked for, so it also holds if the callback runs within that call.
    loadingIndicatorRequested_ = true;
    eng::Ref<MyDialog> self(this);
    MyScene::loadCommonTemplate("LoadingIndicator", [self](const eng::GameObject* proto) {
        if (!self) return;
        self->loadingIndicatorRequested_ = false;
        if (!proto) return;  // the next call tries again
        eng::GameObject* g = eng::instantiate(*proto, &self->transform());
        auto* ind = g->get<MyLoadingIndicator>();
        if (!ind) {
            logWarning("the loading indicator template has no MyLoadingIndicator!");
            // The copy is of no use without the component and is removed; as the request flag is
            // already cleared, a later call loads again.
            eng::destroy(g);
            return;
        }
        self->loadingIndicator = ind;
        const float s = self->loadingIndicatorScale;
        g->transform().localScale = {s, s, 1};
        // Kept inactive until it is placed and has its settings; show comes last.
        g->setActive(false);
        const eng::Vec2 size = MyUtils::getBoundarySize(&self->gameObject());
        eng::Vec2 pivot{0.5f, 0.5f};
        if (eng::UiRect* r = self->rt()) pivot = r->pivot();
        // The middle of the dialog as seen from its pivot: with a width of 600, a pivot of 0 gives
        // 300 and a pivot of 0.5 gives 0.
        g->transform().localPosition = {size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y), 0};
        // Read from the fields rather than from the first call's arguments, so the latest call
        // made during the load counts.
        ind->duration = self->pendingIndicatorDuration_;
        ind->bLoop = self->pendingIndicatorLoop_;
        ind->show();
    });
}

void MyDialog::hideLoadingIndicator() {
    if (MyLoadingIndicator* ind = loadingIndicator.get())
        if (ind->isVisible()) ind->hide();
}

// Like confirm and growl, this goes through the scene found in onCreate and does nothing when
// there is none.
void MyDialog::alert(const std::string& key) {
    if (MyScene* s = scene.get())
        s->alert(key, eng::TextAnchor::MiddleCenter, {}, std::nullopt, nullptr, false, -1);
}

// Cancelling gets an empty callback, so a caller hears only of an okay; without a scene okCB is
// never run.
void MyDialog::confirm(const std::string& key, std::function<void()> okCB) {
    if (MyScene* s = scene.get())
        s->confirm(key, eng::TextAnchor::MiddleCenter, std::move(okCB), {}, std::nullopt, std::nullopt, nullptr, true);
}

void MyDialog::growl(const std::string& key) {
    if (MyScene* s = scene.get()) s->growl(key, false, -1);
}
