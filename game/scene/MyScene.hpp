#pragma once
// MyScene: the component at the root of every scene's controller ("The Scene Controller"). It gives
// every scene its lifecycle hooks, a one-second tick that reaches the visible pop-ups, pause and
// resume, and named delayed callbacks that run on the scene.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "game/util/MyUtils.hpp"

class MyDialog;

class MyScene : public eng::ComponentT<MyScene> {
public:
    static constexpr float AUTO_HIDE_LOADING_DURATION = 3;

    // Scene data.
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
    virtual void showMask() {}
    virtual void hideMask() {}
    virtual void initAdjustablePanelPosition(float offsetY) {}
    virtual void onAdjustUIPosition(float offsetY);
    virtual bool isShouldCountGameElaspedSeconds() { return false; }
    virtual eng::GameObject* getPauseButton() { return nullptr; }
    virtual void tick();
    virtual void clearState() {}
    virtual void saveState() {}
    virtual bool loadState() { return true; }

    // The pressing indicator: the radial fill at the pointer while something is held (screen
    // pixels). It comes with the scene's pop-ups; until then there is none: it is never visible,
    // and showing or hiding it does nothing.
    virtual bool isPressingIndicatorVisible() const { return false; }
    virtual void showPressingIndicator(eng::Vec2 pos) { (void)pos; }
    virtual void hidePressingIndicator() {}

    // Paused label and pause button (their pop-up parts come with the dialogs).
    void showPausedLabel();
    void hidePausedLabel();
    void updatePauseButton(bool bPause);
    // Guided mode refusal and the once-only intro (tutorial guidance).
    void showDisableUIMsg();
    void showIntroTutorialPanel(float delay);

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

private:
    eng::Routine processDelay(float delay, MyUtils::MyCallback callback, std::string key, uint64_t token);
    struct Pending {
        eng::RoutineHandle routine;
        uint64_t token = 0;
    };
    std::map<std::string, Pending> tempRoutines;
    uint64_t nextToken_ = 1;
};
