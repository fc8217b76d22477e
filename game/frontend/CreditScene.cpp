/*
 * Rolls a credits text up through a frame and opens the way out once the text has passed, or at
 * once if it was seen before. onStart hands the remembered viewing to reset, which restarts the
 * clock and the music and measures the content. onFixedStep then moves the content and compares
 * its position with totalHeight, so that height must be current before the roll runs. didFinishAll
 * sets bLeavable; doClose and the Escape key both test it before they call leave.
 */
#include "game/frontend/CreditScene.hpp"

#include "engine/input/input.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MyUtils.hpp"

namespace {
eng::Ref<CreditScene> g_instance;
}

// An object already on its way out counts as none, so callers do not get a dying scene.
CreditScene* CreditScene::Instance() {
    CreditScene* s = g_instance.get();
    return (s && !s->gameObject().goingAway()) ? s : nullptr;
}

void CreditScene::visitRefs(const eng::RefVisitor& v) {
    BaseScene::visitRefs(v);
    v(creditDlg);
    v(displayPanel);
    v(lblCredit);
    v(lblProceed);
}

void CreditScene::onCreate() {
    BaseScene::onCreate();
    // A second scene object destroys itself and leaves the registered one in place.
    if (CreditScene* live = Instance(); live && live != this) {
        eng::destroy(&gameObject());
    } else {
        g_instance = this;
    }
    if (lblProceed) lblProceed->setActive(false);
    if (MyUtils::isIOS()) beginDelay = BEGIN_DELAY_IOS;
    else if (MyUtils::isAndroid()) beginDelay = BEGIN_DELAY_ANDROID;
}

void CreditScene::onDestroyed() {
    // A duplicate being destroyed must not clear the reference to the live scene.
    if (g_instance.get() == this) g_instance.reset();
    BaseScene::onDestroyed();
}

void CreditScene::onStart() {
    BaseScene::onStart();
    reset(UserPref::getDidViewCredit());
}

void CreditScene::reset(bool bShowProceedMsg) {
    elapsedTime = 0;
    bLeavable = bShowProceedMsg;
    loadText();
    // The credits' music always starts from its beginning.
    SoundManager::stopBGM();
    SoundManager::clearCurrBgmName();
    if (!bgmName.empty()) SoundManager::playBGM(bgmName, true);
    if (lblProceed) lblProceed->setActive(bShowProceedMsg);
    if (creditDlg) {
        creditDlg->setActive(true);
        creditDlg->transform().localScale = {1, 1, 1};
    }
    float textHeight = 0;
    if (lblCredit) {
        textHeight = lblCredit->preferredHeight();
        // The label grows to its text so that every line is drawn.
        if (eng::UiRect* r = lblCredit->rectTransform()) r->setSizeDelta({r->sizeDelta().x, textHeight});
    }
    // With a text 1000 units high this is 1150: the scene becomes leavable once the content passes
    // 1180, and the roll starts again past 1350.
    totalHeight = textHeight + BOTTOM_PADDING;
    if (eng::UiRect* content = displayPanel ? eng::uiRectOf(*displayPanel) : nullptr)
        content->setSizeDelta({content->sizeDelta().x, totalHeight});
    // The scene may be gone when the delay ends, so the reference is tested before use.
    eng::Ref<CreditScene> self = this;
    delayProcess(RESET_POSITION_DELAY, [self] {
        if (self) self->resetDisplayPanelPos();
    });
}

void CreditScene::loadText() {
    if (!lblCredit || !MyUtils::trimWhiteSpace(lblCredit->text).empty()) return;
    // A missing text leaves the label empty: the roll still passes and the scene becomes leavable.
    lblCredit->text = MyUtils::readResFile("Data/credit", true).value_or(std::string());
}

void CreditScene::resetDisplayPanelPos() {
    if (creditDlg) creditDlg->transform().localScale = {1, 1, 1};
    eng::UiRect* content = displayPanel ? eng::uiRectOf(*displayPanel) : nullptr;
    eng::UiRect* area = content ? content->parentUi() : nullptr;
    if (!content) return;
    // For an area 600 units high the content starts at y = -600; without a parent area it starts
    // at 0.
    content->setAnchoredPosition({0, area ? -area->size().y : 0});
}

float CreditScene::contentY() const {
    eng::UiRect* content = displayPanel ? eng::uiRectOf(*displayPanel) : nullptr;
    return content ? content->anchoredPosition().y : 0;
}

void CreditScene::setContentY(float y) {
    if (eng::UiRect* content = displayPanel ? eng::uiRectOf(*displayPanel) : nullptr)
        content->setAnchoredPosition({content->anchoredPosition().x, y});
}

void CreditScene::onFixedStep() {
    BaseScene::onFixedStep();
    const float dt = float(eng::Time::deltaTime());
    elapsedTime += dt;
    // Only reset sets elapsedTime back to zero, so a roll that starts again from below does not
    // wait a second time.
    if (elapsedTime <= beginDelay || !displayPanel) return;
    const float y = contentY() + dt * speed;
    setContentY(y);
    const float over = y - totalHeight;
    // This holds at every step between the two distances; the test in didFinishAll makes the
    // repeated calls do nothing.
    if (over > FINISH_DISTANCE) didFinishAll();
    if (over > RESTART_DISTANCE) resetDisplayPanelPos();
}

void CreditScene::didFinishAll() {
    // Once on the way out the scene stays unleavable, so a roll finishing during the transition
    // cannot start a second way out.
    if (bLeavable || bLeaving) return;
    bLeavable = true;
    if (lblProceed && !lblProceed->activeSelf()) {
        // Made transparent before it is activated, so the hint does not show at full strength
        // ahead of its fade.
        MyUtils::setOpacity(lblProceed.get(), 0);
        lblProceed->setActive(true);
        Fade::To(lblProceed.get(), PROCEED_FADE_DURATION, PROCEED_OPACITY);
    }
    UserPref::setDidViewCredit(true);
}

void CreditScene::detectKeyCode() {
    BaseScene::detectKeyCode();
    if (eng::Input::keyUp(eng::Key::Escape) && bLeavable) {
        // Cleared before leaving, so another key press or click cannot start a second scene
        // change.
        bLeavable = false;
        leave();
    } else if (eng::Input::keyUp(eng::Key::KeypadPlus)) {
        speed += SPEED_STEP;
    } else if (eng::Input::keyUp(eng::Key::KeypadMinus)) {
        speed -= SPEED_STEP;
    }
}

void CreditScene::doClose() {
    if (!bLeavable) return;
    bLeavable = false;
    leave();
}

void CreditScene::leave() {
    bLeaving = true;
    TempData* td = TempData::Instance();
    if (td && td->bShowCreditByMainMenu) {
        // The flag is used up here; left set, it would send a later visit from another scene to
        // the title as well.
        td->bShowCreditByMainMenu = false;
        GameManager::changeSceneWithGeneralEffect("MainScene");
        return;
    }
    if (!loadState()) GameManager::changeSceneWithGeneralEffect("HomeScene");
}
