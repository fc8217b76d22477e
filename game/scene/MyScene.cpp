/*
 * Runs a scene from creation to pause and resume, and gives the rest of the game one place to
 * reach the current controller. onCreate registers the controller and reads the preferences;
 * onStart then starts a one-second tick loop, which passes on to the visible popups. Pausing stops
 * that loop and resuming starts a new one. Separate routines serve a repeating period call and
 * one-off delayed callbacks, which a key can replace or cancel while they wait.
 */
#include "game/scene/MyScene.hpp"

#include "engine/core/statics.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/CommonConst.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UserPref.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyLoadingIndicator.hpp"
#include "game/util/MyPressingIndicator.hpp"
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
    // The stored controller counts only while neither it nor its object is being destroyed.
    // Otherwise the lookup by name decides, and the result is null when no such object or
    // component is found, so callers must check it.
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
    v(mainCamera);
    v(indicatedTarget);
    for (auto& r : indicatorList) v(r);
    v(bgMask);
    v(alertMask);
    v(animatingTextMaskBlock);
    v(loadingIndicator);
    v(pressingIndicator);
    v(lblPaused);
    v(alertDlg);
    v(confirmDlg);
    v(promptDlg);
    v(growlDlg);
    v(targetedMask);
}

void MyScene::onCreate() {
    // Set before the rest of the setup, so that code called from here on already gets this
    // controller from getCurrScene. A scene created later takes the place over.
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
    // Scenes answer a key's press or release only: a frame without either asks none of them.
    if (eng::Input::anyKeyDown() || eng::Input::anyKeyUp()) detectKeyCode();
    if (!eng::Input::anyMouseEdge()) return;  // neither a press nor a release: most frames
    // Press and release are each tested against the GUI at their own moment, so a press on a
    // button released outside it gives didMouseUp without a didMouseDown.
    if (eng::Input::buttonDown("Fire1") && !MyUtils::isClickingGUI()) didMouseDown(MyUtils::getMousePos());
    if (eng::Input::buttonUp("Fire1") && !MyUtils::isClickingGUI()) didMouseUp(MyUtils::getMousePos());
}

void MyScene::_initVariables() {
    log("init MyScene variables");
    if (eng::GameObject* cam = eng::findActive("MainCamera"))
        if (auto* c = cam->get<eng::Camera>()) mainCamera = c;
    if (!UICanvas)
        if (eng::GameObject* g = eng::findActive("UICanvas")) UICanvas = &g->transform();
    // A field that is already set is kept. The position applies only to a newly created object;
    // one found by name stays where it is. With findFirst false, as for the base layer, no search
    // is made and an empty field always gets a new object.
    auto layer = [](eng::Ref<eng::Transform>& field, const char* name, eng::Vec3 pos, bool findFirst) {
        if (field) return;
        eng::GameObject* g = findFirst ? eng::findActive(name) : nullptr;
        if (!g) {
            g = eng::create(name);
            g->transform().setPosition(pos);
        }
        field = &g->transform();
    };
    layer(baseLayer, "Base Layer", {0, 0, 10}, false);
    layer(objectLayer, "Object Layer", {0, 0, 0}, true);
    layer(effectLayer, "Effect Layer", {0, 0, 0}, true);
    layer(uiLayer, "UI Layer", {0, 0, -1}, true);
    // The z values give the depth order; the sibling order follows it.
    objectLayer->setSiblingIndex(baseLayer->siblingIndex() + 1);
    // Reads the index set just before, so the order of these calls matters: with the base layer at
    // 2 and the others behind it, they end at 3, 4 and 5.
    effectLayer->setSiblingIndex(objectLayer->siblingIndex() + 1);
    uiLayer->setSiblingIndex(effectLayer->siblingIndex() + 1);
}

void MyScene::doBack() {
    if (bTutorialEnabled) showDisableUIMsg();
}

void MyScene::onExit() { eng::Resources::releaseUnused(); }

bool MyScene::pause(bool bShowLabel) {
    // False tells the caller that nothing changed. A successful pause stops the tick loop only;
    // period calls and pending delays are not touched here.
    if (!bPausable || bPaused) return false;
    bPaused = true;
    if (bShowLabel) showPausedLabel();
    stopTickRoutine();
    return true;
}

bool MyScene::resume() {
    // There is no check for being paused: a call on a running scene just restarts the tick loop,
    // and its current one-second wait begins again.
    bPaused = false;
    hidePausedLabel();
    updatePauseButton(true);
    startTickRoutine();
    return true;
}

bool MyScene::isShowingPopupDlg() { return !getCurrVisibleDialogs().empty(); }

// Looks at the alert, confirm and prompt dialogs only, so a growl does not count as a popup. The
// test is isVisible, not MyDialog's stack, so a dialog still animating its hide can be listed here
// after it has left that stack.
std::vector<MyDialog*> MyScene::getCurrVisibleDialogs() {
    std::vector<MyDialog*> out;
    if (alertDlg && alertDlg->isVisible()) out.push_back(alertDlg.get());
    if (confirmDlg && confirmDlg->isVisible()) out.push_back(confirmDlg.get());
    if (promptDlg && promptDlg->isVisible()) out.push_back(promptDlg.get());
    return out;
}

void MyScene::onAdjustUIPosition(float offsetY) {
    if (adjustablePanel) initAdjustablePanelPosition(offsetY);
}

void MyScene::tick() {
    // The list is a copy, so a dialog may hide itself in its tick without disturbing the loop.
    for (MyDialog* dlg : getCurrVisibleDialogs()) dlg->tick();
}


// ---------------------------------------------------------------- routines

void MyScene::startTickRoutine() {
    // Stopping first keeps a single loop alive however often this is called; two loops would tick
    // the dialogs twice a second.
    stopTickRoutine();
    tickRoutine = startRoutine(processTickRoutine());
}

void MyScene::stopTickRoutine() {
    if (tickRoutine.running()) stopRoutine(tickRoutine);
    tickRoutine.reset();
}

eng::Routine MyScene::processTickRoutine() {
    for (;;) {
        // The wait comes first, so the first tick falls a second after the start, not at once.
        co_await eng::Wait{1.0};
        tick();
    }
}

void MyScene::startPeriodCall() {
    // Returns before the stop below, so with a duration of 0 or less a loop already running is
    // left alone.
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
        // The duration is read anew each round, so a change takes effect from the next wait.
        co_await eng::Wait{periodCallDuration};
        periodCall();
    }
}

void MyScene::delayProcess(float delay, MyUtils::MyCallback callback, const std::string& key) {
    // On an inactive object the request is dropped: the callback will not run, and a pending delay
    // of the same key stays. An empty key skips the bookkeeping, so such a delay cannot be
    // cancelled by key.
    if (!gameObject().activeInHierarchy()) return;
    if (!key.empty()) stopDelayProcess(key);
    const uint64_t token = nextToken_++;
    eng::RoutineHandle h = startRoutine(processDelay(delay, std::move(callback), key, token));
    // A zero-length wait still resumes next frame, so the handle is stored before it can finish.
    if (!key.empty() && h.running()) tempRoutines[key] = Pending{h, token};
}

// The key and callback are taken by value because the routine outlives the call that started it; a
// reference could dangle after the wait.
eng::Routine MyScene::processDelay(float delay, MyUtils::MyCallback callback, std::string key, uint64_t token) {
    co_await eng::Wait{delay};
    if (!key.empty()) {
        auto it = tempRoutines.find(key);
        // Only our own entry: a newer request of the same name keeps its place.
        if (it != tempRoutines.end() && it->second.token == token) tempRoutines.erase(it);
    }
    // Runs after the entry is gone, so the callback may request the same key again without
    // stopping the routine it is running in.
    if (callback) callback();
}

void MyScene::stopDelayProcess(const std::string& key) {
    if (key.empty()) return;
    auto it = tempRoutines.find(key);
    if (it == tempRoutines.end()) return;
    // The handle is copied out first, since erasing the entry invalidates the iterator.
    eng::RoutineHandle h = it->second.routine;
    tempRoutines.erase(it);
    if (h.running()) stopRoutine(h);
}

bool MyScene::hasDelayProcess(const std::string& key) const { return tempRoutines.count(key) > 0; }
