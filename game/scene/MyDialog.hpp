#pragma once
// MyDialog: the component at the root of every dialog. It finds its standard children by name,
// sizes and places itself on the screen, shows and hides with a slide or a zoom (or at once) while
// telling four observers, keeps the global stack of visible dialogs, can be dragged by its header
// (the dropped place is remembered in the preference store), counts its timers down on the fixed
// step and builds list rows one at a time from a hidden template row.
//
// States: hidden (scale 0, inactive after the first hide), showing, shown, hiding. show and hide
// are refused while a show or hide animation runs; hide is refused while the closable delay runs.
// A dialog leaves the visible stack when its hide starts, not when it ends.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/CommonConst.hpp"

class MyScene;
class MyLoadingIndicator;

namespace eng {
class UiRect;
class ScrollView;
}  // namespace eng

class MyDialog : public eng::ComponentT<MyDialog> {
public:
    enum class AnimationMode : int { Unknown = 0, Immediately = 1, Slide = 2, Zoom = 3 };

    using WillShowDelagte = eng::Callback<void(MyDialog*)>;
    using WillHideDelagte = eng::Callback<void(MyDialog*)>;
    using DidShowDelagte = eng::Callback<void(MyDialog*)>;
    using DidHideDelagte = eng::Callback<void(MyDialog*)>;
    using OnScrollUpDelegate = eng::Callback<void(MyDialog*)>;
    using OnScrollDownDelegate = eng::Callback<void(MyDialog*)>;

    static constexpr float ANIM_DURATION_SLIDE = 0.3f;
    static constexpr float ANIM_DURATION_ZOOM = 0.15f;
    static constexpr float DEFAULT_SCREEN_PADDING = 20;
    static constexpr float CREATE_NEXT_BLOCK_DELAY = 0.01f;

    WillShowDelagte willShowCB;
    WillHideDelagte willHideCB;
    DidShowDelagte didShowCB;
    DidHideDelagte didHideCB;
    OnScrollUpDelegate onScrollUpCB;
    OnScrollUpDelegate onScrollDownCB;

    // Standard children, found by name at creation.
    eng::Ref<eng::GameObject> background;        // "BG"
    eng::Ref<eng::GameObject> header;            // "Header": the drag handle
    eng::Ref<eng::GameObject> content;           // "Content"
    eng::Ref<eng::GameObject> scrollablePanel;   // "Scrollable Panel"
    eng::Ref<eng::ScrollView> scrollRect;        // its scroll view
    eng::Ref<eng::GameObject> mask;              // "Mask": an overlay inside the dialog
    eng::Ref<eng::GameObject> tutorialPanel;     // "Tutorial Panel"
    eng::Ref<eng::GameObject> tutorialIntroPanel;  // its "Intro"
    eng::Ref<eng::GameObject> icon;              // "Icon"
    eng::Ref<eng::GameObject> lblTitle;          // "Title"
    eng::Ref<eng::GameObject> btnClose;          // "Close Button"
    eng::Ref<eng::GameObject> iconMore;          // "Scrollable Panel/Viewport/More Icon"
    eng::Ref<eng::GameObject> displayPanel;      // "Scrollable Panel/Viewport/Display Panel"
    eng::Ref<eng::GameObject> templateBlock;     // "Template Block": the hidden row template
    eng::Ref<MyScene> scene;

    // Settings (template data).
    AnimationMode animMode = AnimationMode::Slide;
    bool bPlaySoundEffect = true;
    bool bShowMoreIcon = true;
    bool bSkipInitScaleY = false;
    bool bSkipResize = false;
    bool bSkipInitBlocks = false;
    bool bDraggable = true;
    bool bEscapable = true;
    bool bShowIntroTutorial = false;
    float screenPadding = DEFAULT_SCREEN_PADDING;
    CommonConst::HorizontalAlignment horizonalAlignemnt = CommonConst::HorizontalAlignment::Center;
    CommonConst::VerticalAlignment verticalAlignment = CommonConst::VerticalAlignment::Middle;
    eng::Vec2 alignmentOffset;
    float autoHideDuration = -1;
    float loadingIndicatorScale = 0.5f;

    // State.
    eng::Vec2 screenSize;
    int updateFrameCount = 0;
    bool bInitedSize = false;
    bool bAnimating = false;
    bool bDisableGUI = false;
    eng::TweenHandle tween, tween2;
    eng::Vec2 orgMoreIconPos;
    eng::Vec2 targetScale{1, 1};
    float tutorialRemain = 0;
    float closableRemain = 0;
    bool bShowingHotkey = false;
    eng::Ref<MyLoadingIndicator> loadingIndicator;
    bool bPaused = false;
    bool bDragging = false;
    eng::Vec2 draggingOffset;
    eng::Vec2 orgPos;

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

    // ---- Engine hooks.
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onFixedStep() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // ---- Overridable operations.
    virtual void onScrollUp();
    virtual void onScrollDown();
    virtual void onScrolling();
    virtual void didScrolling(float offsetY) { (void)offsetY; }
    virtual void detectKeyCode() {}
    virtual void alert(const std::string& key);
    virtual void confirm(const std::string& key, std::function<void()> okCB);
    virtual void growl(const std::string& key);
    virtual void initText() {}
    virtual void initByResolution() {}
    virtual void initPosition();
    // Activates the dialog and shows it at its full scale.
    virtual bool show();
    virtual bool show(eng::Vec2 fullScale);
    virtual bool hide(AnimationMode mode);
    virtual void doClose();
    virtual void doClose(AnimationMode mode);
    virtual void doClickBlock(int index);
    virtual void doClickMask();
    virtual void updateButton(eng::GameObject* buttonObj, bool bEnable);
    virtual void adjustContentHeight() {}
    virtual void didShow();
    virtual void didHide();
    virtual bool isAbleToClickButton() { return !bDisableGUI; }
    virtual void initBlocks();
    virtual bool showTutorialPanel(float duration);
    virtual void hideTutorialPanel();
    virtual void hideTutorialPanel(bool bForce);
    virtual void setClosableDelay(float val) { closableRemain = val; }
    virtual void showHotKeys() { bShowingHotkey = !bShowingHotkey; }
    virtual bool isEscapable() { return true; }
    virtual bool processEscFunc();
    virtual void onClickDisabledButton();
    virtual void doShowIntroTutorial() { showIntroTutorialPanel(0); }
    virtual void tick() {}
    virtual void pause() { bPaused = true; }
    virtual void resume() { bPaused = false; }
    virtual void testing1() {}
    virtual void testing2() {}
    virtual void testing3() {}
    virtual void testing4() {}
    virtual void testing5() {}
    virtual void testing6() {}
    virtual void testing7() {}
    virtual void testing8() {}
    virtual void testing9() {}

    // ---- The visible stack (bottom first).
    static bool addVisibleDialog(MyDialog* dlg);
    static bool removeVisibleDialog(MyDialog* dlg);
    static MyDialog* getLastVisibleDialog();
    static MyDialog* popVisibleDialog();
    static std::vector<MyDialog*> getVisibleDialogs();
    // With bHide every listed dialog finishes its animation and hides at once, bottom first; then
    // the stack is emptied either way.
    static void clearVisibleDialogs(bool bHide);
    static MyDialog* getCurrDraggingDialog();

    // ---- State.
    // Active in the hierarchy and scaled above 0 on both axes.
    virtual bool isVisible() const;
    bool isAnimating() const { return bAnimating; }
    void disableGUI() { bDisableGUI = true; }
    void enableGUI() { bDisableGUI = false; }
    // Completes the running show or hide tweens, which runs their end at once.
    void completeAnimation();

    // ---- Geometry. Sizes are the boundary size times targetScale.
    eng::Vec2 getActualBoundarySize() const;
    eng::Vec2 getActualBoundarySize(const eng::Component* comp) const;
    eng::Vec2 getActualBoundarySize(const eng::GameObject* obj) const;
    // (x, y): the bottom-left corner in screen pixels, kept on the screen; returns the kept corner.
    eng::Vec2 setPosition(float x, float y);
    void initSize();
    void initAlignment();

    // ---- Dragging by the header.
    void OnDrag();
    void OnDragging();
    void OnDrop();
    bool isActuallyDragging() const;

    // ---- More icon.
    void updateMoreIcon();
    void showMoreIcon();
    void hideMoreIcon();

    // ---- Lists.
    void setDisplayPanelHeight(float h);
    void resetDisplayPanelPosition();
    // A page turn by the wheel: the list's scroll view on, its content tweened by dy over
    // duration, and the view off again offDelay later (another turn restarts that wait).
    void turnDisplayPanelPage(float dy, float duration, float offDelay, eng::RoutineHandle& switchOff);
    void showEmptyMessage();
    bool isDisplayPanelScrollToBottom(const eng::GameObject* panel) const;
    // The row routine: stops the running one and starts rows from index on.
    void createNextBlock(int index);
    // What the row routine takes from the dialog's remaining items: the end of the list, an
    // absent item (skipped, taking no index) or a present one (made into the row of that index).
    enum class BlockItem { End, Absent, Present };
    virtual BlockItem takeNextBlockItem();
    // takeNextBlockItem for a dialog that keeps the items still to build in a list: the first
    // moves into taken.
    template <class T>
    static BlockItem takeFirstOf(std::vector<T>& remain, T& taken) {
        if (remain.empty()) return BlockItem::End;
        taken = std::move(remain.front());
        remain.erase(remain.begin());
        return BlockItem::Present;
    }
    // Fills a row just cloned for the item taken last (its children by name).
    virtual void fillBlock(eng::GameObject& block, int index) { (void)block, (void)index; }
    // The local position of row index in the display panel: one column downward from the top.
    virtual eng::Vec2 blockPosition(int index) const;
    // The content height for n rows.
    virtual float contentHeightFor(int n) const;
    // Rows laid out as a grid of perRow columns from the panel's top-left corner, padding inside
    // its edges and gap between rows: the local position of row index, and the height of n rows.
    eng::Vec2 gridBlockPosition(int index, int perRow, eng::Vec2 gap, float padding) const;
    float gridContentHeight(int n, int perRow, float gapY, float padding) const;
    // A full-width row of a list hung from the list's top: row index of height h, gap below each.
    static void hangListRow(eng::GameObject& row, int index, float h, float gap);
    // The list pattern in one go, for a list of itemCount items: the old rows destroyed, then the
    // rows made one by one, or the empty message.
    void rebuildBlocks(int itemCount);

    // ---- Looks.
    void enableButton(eng::GameObject* btn, bool bSetOpacity);
    void disableButton(eng::GameObject* btn, bool bSetOpacity);
    void changeTitle(const std::string& key);
    void adjustIconSize();

    // ---- Overlays.
    void showMask();
    void hideMask();
    void showLoadingIndicator(float duration, bool bLoop);
    void hideLoadingIndicator();
    void showIntroTutorialPanel(float duration);

    void testing_createBlocks();

    ENG_MESSAGES(MyDialog, eng::Component, ENG_MSG(doClickBlock), ENG_MSG(doClickMask),
                 ::eng::MessageTable::Entry{"doClose", [](eng::Component& c, const eng::MsgArg&) {
                                                static_cast<MyDialog&>(c).doClose();
                                            }})

protected:
    eng::UiRect* rt() const;
    eng::Routine processNextBlock(int index);
    void slideIn(eng::Vec2 fullScale);
    void zoomIn(eng::Vec2 fullScale);
    void slideUp();
    void zoomOut();
    int remainCount_ = 0;
    eng::RoutineHandle blockRoutine_;
    bool loadingIndicatorRequested_ = false;
    float pendingIndicatorDuration_ = 1;
    bool pendingIndicatorLoop_ = false;
};
