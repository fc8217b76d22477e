// The on-screen controls of a game scene and the input that moves the player: the joystick read
// every physics step, taps that walk the player, the Escape and Tab keys, and the order of the
// controls under the background mask.
#include <cmath>

#include "engine/input/input.hpp"
#include "engine/input/joystick.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/CommonConst.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/world/Player.hpp"

namespace {

constexpr const char* kJoystickName = "MoveJoystick";
constexpr eng::Vec2 kNormalButtonSize{128, 128};
constexpr float kNormalButtonMargin = 20;

void setActive(eng::GameObject* g, bool value) {
    if (g) g->setActive(value);
}

eng::GameObject* objectOf(eng::Component* c) { return c ? &c->gameObject() : nullptr; }

}  // namespace

// ---------------------------------------------------------------- layout and visibility

void BaseScene::initByResolutionType() {
    if (GameManager::getResolutionType() != CommonConst::ResolutionType::Normal) return;
    if (joystickObj) {
        if (auto* joy = joystickObj->get<eng::OnScreenJoystick>()) {
            joy->setSize(2);
            joy->setSpacing(3, 4);
            joy->relayout();
        }
    }
    for (eng::GameObject* g : {objectOf(btnInteract.get()), objectOf(btnReleaseObj.get())}) {
        if (!g) continue;
        if (eng::UiRect* rt = eng::uiRectOf(*g)) rt->setSizeKeepPivot(kNormalButtonSize);
        const float z = g->transform().position().z;
        g->transform().setPosition({screenSize.x - kNormalButtonMargin, kNormalButtonMargin, z});
    }
}

void BaseScene::showControlUI() {
    updateJoystick();
    updateInteractButton();
    updateReleaseObjButton();
}

void BaseScene::updateJoystick() {
    if (joystickObj) joystickObj->setActive(UserPref::getJoystickMode() == 1);
}

void BaseScene::updateInteractButton() { setActive(objectOf(btnInteract.get()), true); }

void BaseScene::updateReleaseObjButton() {
    if (!btnInteract || !btnReleaseObj || !player) return;
    const bool holding = player->hasPickedObj();
    btnReleaseObj->gameObject().setActive(holding);
    btnInteract->gameObject().setActive(!holding);
}

void BaseScene::hideControlUI() {
    setActive(joystickObj.get(), false);
    setActive(objectOf(btnInteract.get()), false);
    setActive(objectOf(btnReleaseObj.get()), false);
}

// A pop-up's background mask covers the controls too: each control drawn after the mask takes the
// mask's place, so the mask moves up just above it.
void BaseScene::showMask() {
    MyScene::showMask();
    eng::GameObject* mask = bgMask.get();
    if (!mask) return;
    for (eng::GameObject* g : {objectOf(btnInteract.get()), objectOf(btnReleaseObj.get()), objectOf(btnMinimap.get()),
                               joystickObj.get()}) {
        // Sibling places compare only under one parent.
        if (!g || g->transform().parent() != mask->transform().parent()) continue;
        const int maskIdx = mask->transform().siblingIndex();
        if (g->transform().siblingIndex() > maskIdx) g->transform().setSiblingIndex(maskIdx);
    }
}

// ---------------------------------------------------------------- joystick

bool BaseScene::wantsFixedSteps() const { return player && joystickObj && joystickObj->activeInHierarchy(); }

void BaseScene::onFixedStep() {
    MyScene::onFixedStep();
    if (!player || !joystickObj || !joystickObj->activeInHierarchy()) return;
    // The scene's joystick object is the "MoveJoystick"; looking it up by name every physics step
    // would walk the whole scene, so the name is only the fallback for an object that merely holds it.
    eng::OnScreenJoystick* joy = joystickObj->get<eng::OnScreenJoystick>();
    if (!joy) joy = eng::OnScreenJoystick::find(kJoystickName);
    if (!joy || !joy->isActiveAndEnabled()) return;
    if (!joy->isTouched()) {
        player->stop(false);
        return;
    }
    // Inside the dead zone the player keeps whatever motion it has.
    const eng::Vec2 a = joy->axes();
    if (std::fabs(a.x) > MIN_JOYSTICK_CHECK_DISTANCE || std::fabs(a.y) > MIN_JOYSTICK_CHECK_DISTANCE)
        player->moveByDistance(a.x, a.y);
}

// ---------------------------------------------------------------- taps and keys

void BaseScene::didMouseDown(eng::Vec3 worldPos) {
    MyScene::didMouseDown(worldPos);
    if (isShowingPopupDlg() || !player) return;
    const eng::Vec2 pos = worldPos.xy();
    // With the joystick on, a tap only shows where it landed.
    if (!(joystickObj && joystickObj->activeInHierarchy())) player->moveTo(pos, {});
    playClickEffect(pos);
}

void BaseScene::didMouseUp(eng::Vec3 worldPos) { MyScene::didMouseUp(worldPos); }

void BaseScene::detectKeyCode() {
    MyScene::detectKeyCode();
    if (eng::Input::keyUp(eng::Key::Escape)) doEscFunction();
    if (eng::Input::keyDown(eng::Key::Tab)) showMinimap(nullptr);
    else if (eng::Input::keyUp(eng::Key::Tab)) hideMinimap(nullptr);
}

// ---------------------------------------------------------------- Escape

void BaseScene::doEscFunction() {
    if (bTutorialEnabled || !isEscapable()) return;
    if (isShowingTutorialPanel()) {
        hideTutorialPanel();
        return;
    }
    if (!escapeLastVisibleDialog() && bPaused) resume();
}

bool BaseScene::escapeLastVisibleDialog() { return escapeTopDialog(*this); }

bool BaseScene::escapeTopDialog(MyScene& scene) {
    MyDialog* dlg = MyDialog::getLastVisibleDialog();
    if (!dlg) return false;
    if (!dlg->isEscapable()) {
        scene.growl("S_GROWL_CANNOT_ESCAPE_DIALOG");
        SoundManager::playError();
        return true;
    }
    if (!dlg->processEscFunc()) dlg->doClose();
    return true;
}
