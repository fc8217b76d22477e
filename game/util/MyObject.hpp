#pragma once
// MyObject: the base of every clickable object of the battle grid. It turns the pointer into
// gestures (press, release, click, double click, long press, swipe, right click), each raised as a
// virtual step that subclasses override (calling the base first) and as an optional observer
// callback; a swipe only rules out the long press. While the primary button is held it asks the
// scene for the pressing indicator. It also sorts itself by its bottom edge, keeps the table of its
// pending delayed callbacks so that they can be cancelled together, and offers jumps, collider
// switches, visibility and random chance.
//
// Gesture thresholds: a click is a press held less than 0.15 s; the pressing indicator appears
// once a primary press has been held more than 0.15 s without a gesture; the long press fires at
// 0.5 s; a press moved more than 15 screen pixels on either axis is a swipe.
//
// Between presses the per-frame step only polls mouse edges, so after its first frame the frame
// loop visits it only on a frame where a mouse button went down or up; while pressed it runs every
// frame. A subclass with an onFrame of its own is visited every frame.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/core/CommonConst.hpp"
#include "game/util/MyUtilsCore.hpp"

class MyScene;

class MyObject : public eng::ComponentT<MyObject> {
public:
    // Keyed by number, in no particular order: a delayed call is booked and struck off on every
    // strike and step of a battle, where a key text, or a tree node per call, cost more than the
    // call; the few pending at a time are found by a look at each.
    using TempRoutineTable = std::vector<std::pair<uint64_t, eng::RoutineHandle>>;
    using OnMouseDownDelegate = eng::Callback<void(MyObject*)>;
    using OnMouseMoveDelegate = eng::Callback<void(MyObject*)>;
    using OnMouseUpDelegate = eng::Callback<void(MyObject*)>;
    using OnClickDelegate = eng::Callback<void(MyObject*)>;
    using OnRightClickDelegate = eng::Callback<void(MyObject*)>;
    using OnDoubleClickDelegate = eng::Callback<void(MyObject*)>;
    using OnLongPressedDelegate = eng::Callback<void(MyObject*)>;

    static constexpr float CLICK_MAX_DURATION = 0.15f;
    static constexpr float LONG_PRESS_DURATION = 0.5f;
    static constexpr float SWIPE_MIN_PIXELS = 15;
    static constexpr float DOUBLE_CLICK_WINDOW = 0.3f;

    OnMouseDownDelegate onMouseDownCB;
    OnMouseMoveDelegate onMouseMoveCB;  // declared for users; never raised
    OnMouseUpDelegate onMouseUpCB;
    OnClickDelegate onClickCB;
    OnRightClickDelegate onRightClickCB;
    OnDoubleClickDelegate onDoubleClickCB;
    OnLongPressedDelegate onLongPressCB;

    // The scene controller whose pressing indicator is shown and hidden; none skips the indicator.
    eng::Ref<MyScene> scene;
    // Free value and text for users (a list or grid index, a label).
    int custValue = 0;
    std::string custStr;

    MyObject() = default;
    // A copy (a template instantiated) starts without pending callbacks or a press of its own.
    MyObject(const MyObject& other);

    static void log(std::string_view str);
    static void logWarning(std::string_view str);
    static void logError(std::string_view str);

    // Lifecycle and pointer messages.
    void onCreate() override {}
    void onStart() override {}
    void onFrame() override;
    void onColliderPress() override;
    void onColliderRelease() override;
    void onColliderClick() override;

    // Gesture steps.
    virtual void didMouseDown(int buttonIdx);
    virtual void didMouseMove();
    virtual void didMouseUp(int buttonIdx);
    virtual void didClick();
    virtual void didRightClick();
    virtual void didDoubleClick();
    virtual void didLongPressed();

    // The component and its object exist and are not on their way out.
    bool isValid() const;
    // isValid() and the object is active in the scene hierarchy.
    virtual bool isVisible() const;
    // MyUtils::getBoundarySize of the object; a side of exactly 0 logs "the size is incorrect! ".
    virtual eng::Vec2 getSize() const;
    // (x, y - height / 2) of the world position; zero when the object is gone.
    virtual eng::Vec2 getCenterBottomPos() const;
    virtual eng::Vec2 getActualCenter() const;
    // The hit rectangle: getSize() plus sizeOffset wide and high, upward from the bottom edge,
    // centred on x, moved by posOffset.
    virtual eng::Rect getResponsibleArea() const { return getResponsibleArea({0, 0}, {0, 0}); }
    virtual eng::Rect getResponsibleArea(eng::Vec2 posOffset, eng::Vec2 sizeOffset) const;
    // The pointer's world point lies in the hit rectangle (minimum edges in, maximum edges out).
    bool isMousePosInside() const;

    // Drawing order from the bottom edge (a lower edge draws in front); returns the order set.
    virtual int initSortingOrder(int offset, float refCameraSize);
    virtual void setSortingOrder(int z);
    virtual int getSortingOrder() const;

    // Jumps (linear, one hop of height power x 0.8); nothing on an object no longer valid.
    virtual void jumpTo(eng::Vec2 endPos, float power, float duration, MyUtils::MyCallback callback = {});
    void jump(float offsetX, float offsetY, float power, float duration, MyUtils::MyCallback callback = {});
    void jumpRandomly();
    void jumpRandomly(float power);
    void jumpRandomly(eng::Vec2 offset, float power);
    void jumpRandomly(eng::Vec2 offset, float powerX, float powerY);
    void jumpByDirection(CommonConst::Direction dir, float power, float duration, MyUtils::MyCallback callback = {});
    void jumpFromPos(eng::Vec2 fromPos, float distance, float power, float duration, MyUtils::MyCallback callback = {});

    // Visibility and the 2D collider; without a collider the switches do nothing.
    virtual void setVisible(bool bShowIt);
    void setTriggerFlag(bool value);
    bool isTriggerable() const;
    void removeCollider();
    virtual void enableCollider();
    virtual void disableCollider();
    void restoreColliderAfter(float delay);

    void detectClickEvent(bool bEnable) { _bDetectClickEvent = bEnable; }
    // The release decision: a click, or with double clicks the double-click window.
    void detectClicking();
    void startDetectClickingRoutine();
    void stopDetectClickingRoutine();
    eng::Routine detectClickingTimeout();

    // A percent chance (MyUtils::chance).
    bool chance(int successNum) const;

    // MyUtils::delayProcess with this object as the reference: while this object is active and
    // enabled the callback runs on it, only if the object is still visible when due; otherwise on a
    // temporary host, unconditionally.
    eng::RoutineHandle delayProcess(float delay, MyUtils::MyCallback callback);

    // The pending delayed callbacks by key, in no particular order; absent until the first insertion.
    const std::optional<TempRoutineTable>& getTempRoutines() const { return tempRoutines; }
    void addTempRoutine(uint64_t key, eng::RoutineHandle handle);
    void removeTempRoutine(uint64_t key);
    // Stops every pending delayed callback of the table (they never run) and empties it.
    void clearAllTempRoutines();

    void removeAllChildren();
    bool removeChild(eng::GameObject* parent, std::string_view childName);

    void visitRefs(const eng::RefVisitor& v) override;
    bool isPressed() const { return bPressed; }
    bool isSwiping() const { return bSwiping; }
    float getPressedTime() const { return pressedTime; }

protected:
    float pressedTime = 0;
    eng::Vec2 mouseDownPos;
    bool _bDetectClickEvent = true;
    bool _bDetectRightClickEvent = false;
    bool _bDetectDoubleClickEvent = false;
    bool _bDetectLeftClickByMousePos = false;
    bool bClicking = false;
    bool bPressed = false;
    bool bLongPressTriggered = false;
    bool bTriggered = false;
    bool bSwiping = false;
    eng::RoutineHandle detectClickingRoutine;
    std::optional<TempRoutineTable> tempRoutines;

private:
    // Visited only on mouse edges while not pressed, unless a subclass has its own onFrame.
    void updateFrameMode();
    // The clicks found by the mouse position (left, when so routed; right) on this frame's edges.
    void pollMouseEdges();
    // The text form used in log lines: the object's name and the component's type.
    std::string textForm() const;
    int mouseDownButtonIdx = 0;
};
