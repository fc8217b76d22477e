#pragma once
// Drag and drop of UI elements. A press picks an item up at once (tinted, brought to the front);
// after a short delay it becomes the one current dragged item; it follows the pointer inside the
// screen; drop targets light up while the pointer is over them and tell the item which target it
// passed; on release the item reports the end of the drag and, when the pointer hardly moved, a
// click. An item can glide back to where it was picked up.
//
// The item needs the UI handlers of a frame before its own frame hook: the hook must see the frame
// of the press to start following the pointer.
#include <functional>
#include <string_view>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/pointer_router.hpp"
#include "game/util/MyUtilsCore.hpp"

class DroppableGUI;

class DraggableGUI : public eng::ComponentT<DraggableGUI>, public eng::UiPressHandler, public eng::UiReleaseHandler {
public:
    static constexpr float REVERT_DURATION = 0.3f;
    static constexpr float CLICK_MAX_PIXELS = 10;

    bool bHorizontal = true, bVertical = true;
    float boundaryFactor = 1;
    bool bAdjustColor = true;
    eng::Color draggingColor = eng::Color::fromBytes(0, 100, 255, 160);
    eng::Color orgColor = eng::Color::white();
    float detectingDelay = 0.1f;
    eng::Event<> onBeginCallback, onEndCallback, onDraggingCallback, onLeftClickCallback, onRightClickCallback;
    eng::RoutineHandle willDragRoutine;

    eng::Vec2 startMousePos, lastPos, lastDragPos, size, screenSize, orgPos;
    eng::Ref<eng::Transform> orgParent;
    eng::Ref<DroppableGUI> relatedObj;
    eng::Ref<DroppableGUI> passingObj;  // the last target passed over while current; never cleared by the drag

    static DraggableGUI* getCurrentDraggingObject();
    static void setCurrentDraggingObject(DraggableGUI* obj);

    void onStart() override;
    void onFrame() override;
    void onUiPress(eng::PointerEvent& e) override;
    void onUiRelease(eng::PointerEvent& e) override;
    void onDrag();
    void onDrop();
    void shiftPos(eng::Vec2 offset);
    eng::Routine readyToDrag(float delay);
    void revert(MyUtils::MyCallback callback = {});
    bool isActuallyDragging() const;
    // A listener for one of the item's events that calls op on owner with the item; nothing once
    // either is gone.
    template <class Owner>
    static std::function<void()> callOn(Owner& owner, DraggableGUI& item, void (Owner::*op)(DraggableGUI*)) {
        eng::Ref<Owner> o(&owner);
        eng::Ref<DraggableGUI> d(&item);
        return [o, d, op] {
            if (Owner* p = o.get()) (p->*op)(d.get());
        };
    }
    void enable() { bDisableDrag = false; }
    void disable() { bDisableDrag = true; }
    bool isReverting() const { return bReverting; }
    bool isWorking() const { return bWorking; }

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

    void visitRefs(const eng::RefVisitor& v) override;

private:
    bool bDisableDrag = false, bWorking = false, bSkipOnce = false, bDragging = false, bReverting = false;
};

class DroppableGUI : public eng::ComponentT<DroppableGUI> {
public:
    int index = 0;
    eng::Color draggingOverColor = eng::Color::white();
    eng::Color originalColor = eng::Color::black();

    DraggableGUI* getRelatedObj() const { return relatedObj_.get(); }
    void setRelatedObj(DraggableGUI* obj) { relatedObj_ = eng::Ref<DraggableGUI>(obj); }

    void onFrame() override;
    // The pointer's screen position lies inside this target's area (the argument is not consulted).
    bool isContainDraggableObject(DraggableGUI* obj) const;
    virtual void changeColor();
    virtual void restoreColor();

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);
    void visitRefs(const eng::RefVisitor& v) override { v(relatedObj_); }

private:
    eng::Ref<DraggableGUI> relatedObj_;
};
