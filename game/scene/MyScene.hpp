#pragma once
// MyScene: the component at the root of every scene's controller ("The Scene Controller"). It gives
// every scene its lifecycle hooks, a one-second tick that reaches the visible pop-ups, pause and
// resume, and named delayed callbacks that run on the scene.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <functional>
#include <optional>

#include "engine/core/object.hpp"
#include "engine/text/text_layout.hpp"
#include "game/util/MyUtils.hpp"

class MyDialog;
class MyAlertDialog;
class MyConfirmDialog;
class MyPromptDialog;
class GrowlMessage;
class MyLoadingIndicator;
class MyPressingIndicator;

namespace eng {
class Camera;
struct Sprite;
}  // namespace eng

class MyScene : public eng::ComponentT<MyScene> {
public:
    static constexpr float AUTO_HIDE_LOADING_DURATION = 3;

    // Scene data.
    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<eng::GameObject> adjustablePanel;
    eng::Ref<eng::GameObject> previewPanel;
    eng::Ref<eng::GameObject> tutorialPanelMobile;
    eng::Ref<eng::GameObject> tutorialPanelTablet;
    bool bShowIntroTutorial = false;
    eng::Ref<eng::Transform> UICanvas;
    eng::Ref<eng::Transform> baseLayer;
    eng::Ref<eng::Transform> objectLayer;
    eng::Ref<eng::Transform> effectLayer;
    eng::Ref<eng::Transform> uiLayer;
    float periodCallDuration = -1;
    bool bTutorialEnabled = false;

    eng::Vec2 screenSize;
    eng::Vec2 worldSize;
    eng::Vec2 orgAdjustablePanelPos;
    bool bCtrlPressed = false, bShiftPressed = false, bAltPressed = false;
    bool bPaused = false;
    bool bLeaving = false;
    bool bPausable = true;
    bool bShowDamageText = true, bShowRestoreHpText = true, bShowRestoreMpText = true, bShowOtherFlyingText = true,
         bShowHurtEffect = true;
    bool bShowingHotkey = false;
    bool bTutorialPanelSkippable = true;
    int testingIndex = 0;

    // Finger indicators and the one target whose clicks are accepted while set (guidance).
    std::vector<eng::Ref<eng::GameObject>> indicatorList;
    eng::Ref<eng::GameObject> indicatedTarget;

    // Scene-owned pop-ups, masks and indicators: each made from its common template on first use
    // (unless the scene data already holds one) and then only shown and hidden.
    eng::Ref<eng::GameObject> bgMask;
    eng::Ref<eng::GameObject> alertMask;
    eng::Ref<eng::GameObject> animatingTextMaskBlock;
    eng::Ref<MyLoadingIndicator> loadingIndicator;
    eng::Ref<MyPressingIndicator> pressingIndicator;
    eng::Ref<eng::GameObject> lblPaused;
    eng::Ref<MyAlertDialog> alertDlg;
    eng::Ref<MyConfirmDialog> confirmDlg;
    eng::Ref<MyPromptDialog> promptDlg;
    eng::Ref<GrowlMessage> growlDlg;
    eng::Ref<eng::GameObject> targetedMask;

    // The controller of the scene created last, unless its object has gone; else the controller
    // on the object "The Scene Controller"; else none.
    static MyScene* getCurrScene();

    // Lifecycle.
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onFixedStep() override {}
    void onAppPause(bool paused) override {}
    void visitRefs(const eng::RefVisitor& v) override;

    virtual void _initVariables();
    virtual void didMouseDown(eng::Vec3 worldPos) {}
    virtual void didMouseUp(eng::Vec3 worldPos) {}
    virtual void detectKeyCode() {}
    virtual void periodCall() {}
    virtual void initByResolution() {}
    virtual void doBack();
    virtual void showHotKeys() { bShowingHotkey = !bShowingHotkey; }
    virtual void loadFromTemplate();
    virtual void initText() {}
    // Tells the asset system to release what is no longer referenced; the scene change calls it
    // on the leaving scene.
    virtual void onExit();
    virtual void reset() {}
    virtual bool pause(bool bShowLabel);
    virtual bool resume();
    virtual bool isShowingPopupDlg();
    virtual std::vector<MyDialog*> getCurrVisibleDialogs();
    virtual void showMask();
    virtual void hideMask();
    virtual void initAdjustablePanelPosition(float offsetY) {}
    virtual void onAdjustUIPosition(float offsetY);
    virtual bool isShouldCountGameElaspedSeconds() { return false; }
    virtual eng::GameObject* getPauseButton() { return nullptr; }
    virtual void tick();
    virtual void clearState() {}
    virtual void saveState() {}
    virtual bool loadState() { return true; }

    // The pressing indicator: the radial fill at the pointer while something is held (screen
    // pixels), made from "PressingIndicator" on first show and the canvas's last child at every show.
    virtual bool isPressingIndicatorVisible() const;
    virtual void showPressingIndicator(eng::Vec2 pos);
    virtual void hidePressingIndicator();

    // ---- Dialog wiring and draw order.
    // Binds the dialog's four observers to this scene's dialogWillShow .. dialogDidHide.
    virtual void setupDialog(MyDialog* dlg);
    virtual void dialogWillShow(MyDialog* dlg);
    virtual void dialogWillHide(MyDialog* dlg) { (void)dlg; }
    virtual void dialogDidShow(MyDialog* dlg) { (void)dlg; }
    virtual void dialogDidHide(MyDialog* dlg);
    // The sibling index of a UI object under the canvas: directly above refObj; else relative to
    // the alert mask (offset 1: above it; 0: kept below it); else above the background mask; else
    // last.
    void assignUISiblingIndex(eng::GameObject* obj, int offset = 0, eng::GameObject* refObj = nullptr);
    void showAlertMask();
    void hideAlertMask();
    virtual void onClickAlertMask();

    // ---- Message pop-ups. Keys beginning "S_" are looked up under "Popup/"; other texts show
    // unchanged. A request before its pop-up has loaded waits for it; of several such requests
    // only the newest is applied.
    static std::string popupText(const std::string& key);
    void alert(const std::string& key, eng::TextAnchor alignment, std::function<void()> callback = {},
               const std::optional<std::string>& buttonText = std::nullopt, eng::GameObject* custPanel = nullptr,
               bool bPlaySoundEffect = false, float delayLeave = -1);
    void alert(const std::string& key, std::function<void()> callback = {},
               const std::optional<std::string>& buttonText = std::nullopt, eng::GameObject* custPanel = nullptr,
               bool bPlaySoundEffect = false, float delayLeave = -1);
    void alertNoMoney();
    void alertCust(const std::string& key, std::function<void()> callback, const eng::Sprite* sprite,
                   const std::optional<std::string>& custText, float custPanelH, float delayLeave = -1);
    void alertCust(const std::string& key, std::function<void()> callback, eng::GameObject* custObj,
                   const std::optional<std::string>& custText, float custPanelH, float delayLeave = -1);
    void hideAlert();
    bool isShowingAlert() const;
    void confirm(const std::string& key, eng::TextAnchor alignment, std::function<void()> okCB,
                 std::function<void()> cancelCB = {}, const std::optional<std::string>& buttonOkayText = std::nullopt,
                 const std::optional<std::string>& buttonCancelText = std::nullopt,
                 eng::GameObject* custPanel = nullptr, bool bPlaySoundEffect = true);
    void confirm(const std::string& key, std::function<void()> okCB, std::function<void()> cancelCB = {},
                 const std::optional<std::string>& buttonOkayText = std::nullopt,
                 const std::optional<std::string>& buttonCancelText = std::nullopt,
                 eng::GameObject* custPanel = nullptr, bool bPlaySoundEffect = true);
    void confirmCust(const std::string& key, std::function<void()> okCB, std::function<void()> cancelCB,
                     const eng::Sprite* sprite, const std::optional<std::string>& custText, float custPanelH);
    void confirmCust(const std::string& key, std::function<void()> okCB, std::function<void()> cancelCB,
                     eng::GameObject* custObj, const std::optional<std::string>& custText, float custPanelH);
    void hideConfirm();
    bool isShowingConfirm() const;
    void doConfirmOkay();
    void doConfirmCancel();
    using PromptOkCallback = std::function<void(MyPromptDialog*, const std::string&)>;
    void prompt(const std::string& key, const std::string& text, int maxLength,
                const std::optional<std::string>& placeHolder, PromptOkCallback okCB, std::function<void()> cancelCB,
                const std::optional<std::string>& buttonOkayText, const std::optional<std::string>& buttonCancelText,
                eng::GameObject* custPanel, bool bPlaySoundEffect, bool bDisableCancel);
    void prompt(const std::string& key, PromptOkCallback okCB);
    void hidePrompt();
    bool isShowingPrompt() const;
    void doPromptOkay();
    void doPromptCancel();
    bool isShowingAlertOrConfirm() const;
    // A negative duration means 3 s.
    void growl(const std::string& key, bool bPlaySoundEffect = true, float duration = -1);

    // ---- Loading indicator and waiting block.
    void showLoadingIndicator(float duration, bool bLoop);
    void hideLoadingIndicator();
    void autoHideLoading(float delay, MyUtils::MyCallback callback = {});
    void showAnimatingTextMaskBlock(const std::string& text, float width, bool bAutoHide);
    void hideAnimatingTextMaskBlock();
    void showSavingMaskBlock(bool bAutoHide) { showAnimatingTextMaskBlock("Saving", 160, bAutoHide); }
    void showLoadingMaskBlock(bool bAutoHide) { showAnimatingTextMaskBlock("Loading", 160, bAutoHide); }
    void showCheckingMaskBlock(bool bAutoHide) { showAnimatingTextMaskBlock("Checking", 180, bAutoHide); }
    // The spotlight mask (a world object); shown and placed by the tutorial guidance.
    void loadTargetedMask(MyUtils::MyCallback then = {});

    // ---- Pause button.
    virtual void doSwitchPause();

    // ---- Camera and floating feedback.
    void moveCamera(eng::Vec2 endPos);
    virtual void moveCamera(eng::Vec2 endPos, eng::Vec2 worldSize);
    void setCameraPosition(eng::Vec2 endPos);
    void hideIndicator(eng::GameObject* indicator, bool bClearTarget);
    // Floating feedback on the scene's layers: mesh texts and sprites under the UI layer, UI texts
    // under the canvas. A sorting order of -9999 or less means on top.
    using FlyingCallback = std::function<void(eng::GameObject*)>;
    void showFlyingTextMesh(const std::string& text, eng::Vec2 pos, int fontSize, eng::Color color, float distance,
                            float duration, bool bAutoResize, int sortingOrder, FlyingCallback callback = {});
    void showFlyingRichMeshText(const std::string& templateName, const std::string& text, eng::Vec2 pos, int fontSize,
                                eng::Color color, float distance, float duration, bool bAutoResize, int sortingOrder,
                                FlyingCallback callback = {});
    void showFlyingText(const std::string& text, eng::Vec2 pos, int fontSize, eng::Color color, float distance,
                        float duration, bool bAutoResize, bool bBold, FlyingCallback callback = {});
    void showFlyingSprite(const eng::Sprite* sprite, eng::Vec2 pos, float scale, bool bCreateShadow, float distance,
                          float duration, bool bAutoResize, int sortingOrder, FlyingCallback callback = {});

    // Loads the template name of the folder subDir (none when empty); done gets the prototype, or
    // null (after the usual warning) when the load failed, so that a caller can try again on its
    // next request.
    static void loadTemplate(const std::string& name, std::string_view subDir,
                             std::function<void(const eng::GameObject*)> done);
    // The same for the common folder.
    static void loadCommonTemplate(const std::string& name, std::function<void(const eng::GameObject*)> done);

    // Paused label and pause button (their pop-up parts come with the dialogs).
    void showPausedLabel();
    void hidePausedLabel();
    void updatePauseButton(bool bPause);
    // Guided mode refusal and the once-only intro (tutorial guidance).
    void showDisableUIMsg();
    void showIntroTutorialPanel(float duration);

    // ---- Tutorial guidance: the panel (tablet form on the 4:3 layout), the spotlight mask, the
    // finger indicators and the one target whose clicks are accepted while it is indicated.
    eng::GameObject* getTargetTutorialPanel() const;
    // Pauses the scene and shows the panel; with a positive duration it cannot be closed for that
    // long.
    virtual bool showTutorialPanel(float duration);
    virtual bool hideTutorialPanel();
    bool isShowingTutorialPanel() const;
    void showTargetedMask(eng::Vec2 pos, float size);
    void hideTargetedMask();
    void setIndicatedTarget(eng::GameObject* target) { indicatedTarget = target; }
    virtual eng::GameObject* showIndicator(eng::Vec2 pos, eng::Vec2 scale, bool bStopShaking);
    eng::GameObject* showIndicatorAtTarget(eng::GameObject* target, eng::Vec2 offset);
    eng::GameObject* showIndicatorAtTarget(eng::GameObject* target, eng::Vec2 offset, eng::Vec2 scale,
                                           bool bStopShaking, bool bCreateNew, bool bNoMask, bool bConsiderCameraPos);
    void clearIndicators();
    // Clicks on clickable objects: refused (with the growl) for anything but the indicated target,
    // and while a pop-up shows or the pointer is over the UI.
    virtual bool isAbleToClickObject(eng::GameObject* obj);
    void onClickObjectRoutine(eng::GameObject* obj, MyUtils::MyCallback callback, bool bSkipCheckTutorialState = false);

    // ---- Camera operations on the main camera and its follower.
    eng::Camera* getCamera() const;
    eng::Vec2 getCameraPos() const;
    void shiftCamera(eng::Vec2 offset);
    void resetCameraPosition() { moveCamera({0, 0}); }
    void disableCamera();
    void enableCamera() { enableCamera(mainCamera.get()); }
    void enableCamera(eng::Camera* cam);
    float resizeCamera(float targetSize, eng::Vec2 endPos, float margin, float duration);
    float restoreCamera(float duration);

    // ---- Floating money and gems in the world, tooltips, the base layer's dirts, the debug lines.
    void showFlyingLostMoney(int amount, eng::Vec2 pos);
    void showFlyingGainedMoney(int amount, eng::Vec2 pos);
    void showFlyingGainedGem(eng::Vec2 pos);
    void tooltip(const std::string& text, eng::GameObject* refObj) { tooltip(text, refObj, {0, 0}); }
    void tooltip(const std::string& text, eng::GameObject* refObj, eng::Vec2 offset);
    void showDirts();
    void hideDirts();
    void debugMsg(const std::string& text);

    // Delayed callbacks on scaled time, on the scene. A key stands for at most one pending callback.
    void delayProcess(float delay, MyUtils::MyCallback callback, const std::string& key = std::string());
    void stopDelayProcess(const std::string& key);
    bool hasDelayProcess(const std::string& key) const;

    // The one-second tick.
    void startTickRoutine();
    void stopTickRoutine();
    eng::Routine processTickRoutine();

    // The optional period call (every periodCallDuration seconds while positive).
    void startPeriodCall();
    void stopPeriodCall();
    virtual eng::Routine processPeriodCallRoutine();

    eng::Transform* getBaseLayer() const { return baseLayer.get(); }
    eng::Transform* getObjectLayer() const { return objectLayer.get(); }
    eng::Transform* getEffectLayer() const { return effectLayer.get(); }
    eng::Transform* getUILayer() const { return uiLayer.get(); }
    bool isPaused() const { return bPaused; }
    bool isLeaving() const { return bLeaving; }
    bool isAltKeyPressed() const { return bAltPressed; }
    bool isCtrlKeyPressed() const { return bCtrlPressed; }
    bool isShiftKeyPressed() const { return bShiftPressed; }
    bool isFunctionalKeyPressed() const { return bAltPressed || bCtrlPressed || bShiftPressed; }
    bool isTickRunning() const { return tickRoutine.running(); }

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

protected:
    eng::RoutineHandle tickRoutine;
    eng::RoutineHandle periodCallRoutine;

    // Runs request now when made() says the object exists; otherwise keeps it as the newest
    // request for name, loads the template (of the folder subDir) once and, on arrival,
    // create(proto) makes the object before the newest request runs. A failed load shows nothing;
    // the next request loads again. Names are unique among a scene's templates of any folder.
    void withPopup(const std::string& name, const std::function<bool()>& made,
                   std::function<void(const eng::GameObject&)> create, std::function<void()> request,
                   std::string_view subDir = "Common");

    // While name's template is loading, request takes the place of the one waiting for it (none:
    // nothing runs on arrival), so that a hide asked before the arrival is not undone by the show.
    void replacePendingRequest(const std::string& name, std::function<void()> request);

private:
    // One load per template: the newest request waiting for it runs when it arrives.
    struct PendingLoad {
        bool loading = false;
        std::function<void()> request;
    };
    std::map<std::string, PendingLoad> pendingLoads_;
    eng::GameObject* instantiateUnderCanvas(const eng::GameObject& proto);
    void prepareMessageDialog(MyAlertDialog& dlg);
    eng::GameObject* makeCustPanel(eng::GameObject* custObj, const std::optional<std::string>& custText, float h);
    void restartAnimatingTextMaskBlock(const std::string& text, float width, bool bAutoHide);

    eng::Routine processDelay(float delay, MyUtils::MyCallback callback, std::string key, uint64_t token);
    struct Pending {
        eng::RoutineHandle routine;
        uint64_t token = 0;
    };
    std::map<std::string, Pending> tempRoutines;
    uint64_t nextToken_ = 1;
};
