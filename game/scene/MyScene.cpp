#include "game/scene/MyScene.hpp"

#include "engine/core/statics.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/CommonConst.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/scene/MyDialog.hpp"

namespace {
// A weak handle: once the old controller's object is going away, callers fall back to the
// scene object by name instead of reaching a destroyed controller.
eng::Ref<MyScene> g_currentScene;
const bool registered = eng::Statics::onReset([] { g_currentScene.reset(); });
}  // namespace

void MyScene::log(std::string_view text) { MyUtils::log(text); }
void MyScene::logWarning(std::string_view text) { MyUtils::logWarning(text); }
void MyScene::logError(std::string_view text) { MyUtils::logError(text); }

MyScene* MyScene::getCurrScene() {
    (void)registered;
    MyScene* s = g_currentScene.get();
    if (s && !s->destroying() && !s->gameObject().goingAway()) return s;
    eng::GameObject* g = eng::findActive(CommonConst::DEFAULT_SCENE_CONTROLLER_NAME);
    return g ? g->get<MyScene>() : nullptr;
}

void MyScene::visitRefs(const eng::RefVisitor& v) {
    v(adjustablePanel);
    v(previewPanel);
    v(tutorialPanelMobile);
    v(tutorialPanelTablet);
    v(UICanvas);
    v(baseLayer);
    v(objectLayer);
    v(effectLayer);
    v(uiLayer);
}

void MyScene::onCreate() {
    g_currentScene = this;
    GameManager::initResolution();
    screenSize = MyUtils::getScreenSize();
    worldSize = MyUtils::getWorldSize();
    if (previewPanel) eng::destroy(previewPanel.get());
    if (tutorialPanelMobile) tutorialPanelMobile->setActive(false);
    if (tutorialPanelTablet) tutorialPanelTablet->setActive(false);
    if (adjustablePanel) orgAdjustablePanelPos = adjustablePanel->transform().position().xy();
    bShowDamageText = UserPref::getShowDamageText();
    bShowRestoreHpText = UserPref::getShowRestoreHpText();
    bShowRestoreMpText = UserPref::getShowRestoreMpText();
    bShowOtherFlyingText = UserPref::getShowOtherFlyingText();
    bShowHurtEffect = UserPref::getShowHurtEffect();
    loadFromTemplate();
    initAdjustablePanelPosition(-9999);
}

void MyScene::onStart() {
    initText();
    initByResolution();
    startTickRoutine();
    if (bShowIntroTutorial) {
        const std::string key = MyUtils::getCurrentSceneName();
        if (UserPref::get(key) == 0) {
            // Stored first: the intro opens once per scene name, panel or not.
            UserPref::set(key, 1);
            showIntroTutorialPanel(2);
        }
    }
}

void MyScene::onFrame() {
    detectKeyCode();
    if (eng::Input::buttonDown("Fire1") && !MyUtils::isClickingGUI()) didMouseDown(MyUtils::getMousePos());
    if (eng::Input::buttonUp("Fire1") && !MyUtils::isClickingGUI()) didMouseUp(MyUtils::getMousePos());
}

void MyScene::_initVariables() { log("init MyScene variables"); }

void MyScene::doBack() {
    if (bTutorialEnabled) showDisableUIMsg();
}

// The masks and the scene's pop-ups are requested here from their templates; they arrive with the
// dialog framework.
void MyScene::loadFromTemplate() {}

void MyScene::onExit() {}

bool MyScene::pause(bool bShowLabel) {
    if (!bPausable || bPaused) return false;
    bPaused = true;
    if (bShowLabel) showPausedLabel();
    stopTickRoutine();
    return true;
}

bool MyScene::resume() {
    bPaused = false;
    hidePausedLabel();
    updatePauseButton(true);
    startTickRoutine();
    return true;
}

bool MyScene::isShowingPopupDlg() { return !getCurrVisibleDialogs().empty(); }

// The scene's alert, confirm and prompt, each when it exists and is visible; the pop-ups come with
// the dialog framework.
std::vector<MyDialog*> MyScene::getCurrVisibleDialogs() { return {}; }

void MyScene::onAdjustUIPosition(float offsetY) {
    if (adjustablePanel) initAdjustablePanelPosition(offsetY);
}

void MyScene::tick() {
    for (MyDialog* dlg : getCurrVisibleDialogs()) dlg->tick();
}

// Label, pause button, guided-mode message and intro panel: their objects come with the dialog
// framework and the tutorial guidance; the calls are in place.
void MyScene::showPausedLabel() {}
void MyScene::hidePausedLabel() {}
void MyScene::updatePauseButton(bool) {}
void MyScene::showDisableUIMsg() {}
void MyScene::showIntroTutorialPanel(float) {}

// ---------------------------------------------------------------- routines

void MyScene::startTickRoutine() {
    stopTickRoutine();
    tickRoutine = startRoutine(processTickRoutine());
}

void MyScene::stopTickRoutine() {
    if (tickRoutine.running()) stopRoutine(tickRoutine);
    tickRoutine.reset();
}

eng::Routine MyScene::processTickRoutine() {
    for (;;) {
        co_await eng::Wait{1.0};
        tick();
    }
}

void MyScene::startPeriodCall() {
    if (periodCallDuration <= 0) return;
    if (periodCallRoutine.running()) stopRoutine(periodCallRoutine);
    periodCallRoutine = startRoutine(processPeriodCallRoutine());
}

void MyScene::stopPeriodCall() {
    if (periodCallRoutine.running()) stopRoutine(periodCallRoutine);
    periodCallRoutine.reset();
}

eng::Routine MyScene::processPeriodCallRoutine() {
    if (periodCallDuration <= 0) {
        co_await eng::NextFrame{};
        co_return;
    }
    for (;;) {
        co_await eng::Wait{periodCallDuration};
        periodCall();
    }
}

void MyScene::delayProcess(float delay, MyUtils::MyCallback callback, const std::string& key) {
    if (!gameObject().activeInHierarchy()) return;
    if (!key.empty()) stopDelayProcess(key);
    const uint64_t token = nextToken_++;
    eng::RoutineHandle h = startRoutine(processDelay(delay, std::move(callback), key, token));
    // A zero-length wait still resumes next frame, so the handle is stored before it can finish.
    if (!key.empty() && h.running()) tempRoutines[key] = Pending{h, token};
}

eng::Routine MyScene::processDelay(float delay, MyUtils::MyCallback callback, std::string key, uint64_t token) {
    co_await eng::Wait{delay};
    if (!key.empty()) {
        auto it = tempRoutines.find(key);
        // Only our own entry: a newer request of the same name keeps its place.
        if (it != tempRoutines.end() && it->second.token == token) tempRoutines.erase(it);
    }
    if (callback) callback();
}

void MyScene::stopDelayProcess(const std::string& key) {
    if (key.empty()) return;
    auto it = tempRoutines.find(key);
    if (it == tempRoutines.end()) return;
    eng::RoutineHandle h = it->second.routine;
    tempRoutines.erase(it);
    if (h.running()) stopRoutine(h);
}

bool MyScene::hasDelayProcess(const std::string& key) const { return tempRoutines.count(key) > 0; }
