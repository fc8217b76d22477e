#pragma once
// The on-screen joystick: a round pad on the screen canvas, a UI control of the pointer router.
// A press on the pad touches it; while touched the axes are the pointer's offset from the pad's
// centre divided by its radius, kept inside the unit circle (each axis in -1..1); the release
// lets go and the axes return to 0. The handle child ("Handle") follows the axes. Pointer ids keep
// a joystick drag and a tap elsewhere apart.
//
// Placement: the pad's diameter is size x kUnitPx pixels; its lower-left edge sits spacingH x
// kSpacingPx from the left and spacingV x kSpacingPx from the bottom of its parent's rectangle.
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/ui/pointer_router.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

class OnScreenJoystick : public ComponentT<OnScreenJoystick>,
                         public UiPressHandler,
                         public UiReleaseHandler,
                         public UiDragHandler {
public:
    static constexpr float kUnitPx = 100;
    static constexpr float kSpacingPx = 32;
    float size = 1.5f;
    float spacingH = 1, spacingV = 1;
    Ref<UiRect> handle;  // the "Handle" child when empty at creation

    // The active joystick of that name ("MoveJoystick"), or null.
    static OnScreenJoystick* find(std::string_view name);

    void onCreate() override;
    void onDisabled() override { letGo(); }
    void onUiPress(PointerEvent& e) override;
    void onUiRelease(PointerEvent& e) override;
    void onUiBeginDrag(PointerEvent& e) override { follow(e); }
    void onUiDrag(PointerEvent& e) override { follow(e); }
    void onUiEndDrag(PointerEvent&) override {}

    bool isTouched() const { return touched_; }
    Vec2 axes() const { return axes_; }
    void setSize(float s) { size = s; }
    void setSpacing(float h, float v) {
        spacingH = h;
        spacingV = v;
    }
    // Applies size and spacings to the pad's rectangle.
    void relayout();
    void visitRefs(const RefVisitor& v) override { v(handle); }

private:
    void follow(const PointerEvent& e);
    void letGo();
    bool touched_ = false;
    int pointerId_ = -1;
    Vec2 axes_;
};

}  // namespace eng
