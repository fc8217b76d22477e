#pragma once
// The UI controls of the pointer router: buttons, toggles, sliders, input fields and scroll views.
// Each control answers the router's handler mixins; a control that is not interactable ignores the
// pointer (it still blocks what lies beneath when its graphic is a raycast target).
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_router.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

// Colours a control's target graphic takes in each state. Off unless enabled, so that a game
// component darkening the same graphic by itself is not overwritten.
struct ColorTint {
    bool enabled = false;
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class UiControl : public Component,
                  public UiPressHandler,
                  public UiReleaseHandler,
                  public UiEnterExitHandler,
                  public UiSelectHandler {
public:
    bool interactable = true;
    Ref<Graphic> target;  // the graphic tinted; the object's own graphic when empty at creation
    ColorTint tint;

    void onCreate() override;
    void onUiPress(PointerEvent& e) override;
    void onUiRelease(PointerEvent& e) override;
    void onUiEnter(PointerEvent& e) override;
    void onUiExit(PointerEvent& e) override;
    void onUiDeselect() override {}
    void setInteractable(bool on);
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    void visitRefs(const RefVisitor& v) override { v(target); }

protected:
    void applyTint();
    bool pressed_ = false;
    bool hovered_ = false;
};

class Button : public ComponentT<Button, UiControl>, public UiClickHandler {
public:
    Event<> onClick;
    // A left click while interactable raises onClick.
    void onUiClick(PointerEvent& e) override;
    void visitRefs(const RefVisitor& v) override {
        UiControl::visitRefs(v);
        onClick.visitRefs(v);
    }
};

class Toggle : public ComponentT<Toggle, UiControl>, public UiClickHandler {
public:
    bool isOn = false;
    Ref<GameObject> checkmark;  // shown while on
    Event<bool> onValueChanged;

    void onCreate() override;
    void onUiClick(PointerEvent& e) override;
    void setIsOn(bool on);
    void setIsOnSilently(bool on);
    void visitRefs(const RefVisitor& v) override {
        UiControl::visitRefs(v);
        v(checkmark);
        onValueChanged.visitRefs(v);
    }

private:
    void show();
};

// A horizontal slider of 0..1; the fill's right anchor and the handle's anchors follow the value.
class Slider : public ComponentT<Slider, UiControl>, public UiDragHandler {
public:
    float value = 0;
    Ref<UiRect> fill, handle;
    Event<float> onValueChanged;

    void onCreate() override;
    void onUiPress(PointerEvent& e) override;
    void onUiBeginDrag(PointerEvent& e) override { setFromPointer(e.position); }
    void onUiDrag(PointerEvent& e) override { setFromPointer(e.position); }
    void onUiEndDrag(PointerEvent&) override {}
    void setValue(float v);
    void setValueSilently(float v);
    void visitRefs(const RefVisitor& v) override {
        UiControl::visitRefs(v);
        v(fill);
        v(handle);
        onValueChanged.visitRefs(v);
    }

private:
    void setFromPointer(Vec2 screenPx);
    void show();
};

// A one-line text entry. Pressing it focuses it; typed text goes in while focused, Backspace takes
// the last character, Return or a deselection ends the edit.
class InputField : public ComponentT<InputField, UiControl> {
public:
    enum class Content { Standard, Password, Integer, Email };
    std::string text;
    int characterLimit = 0;  // characters (code points); 0: no limit
    Content content = Content::Standard;
    Ref<Text> textView;
    Ref<GameObject> placeholder;  // the "Placeholder" child when empty at creation
    Event<std::string> onValueChanged, onEndEdit;

    void onCreate() override;
    void onFrame() override;
    void onUiSelect() override { focus(); }
    void onUiDeselect() override { endEdit(); }
    bool focused() const { return focused_; }
    void focus();
    void endEdit();
    void setText(std::string t);
    void visitRefs(const RefVisitor& v) override {
        UiControl::visitRefs(v);
        v(textView);
        v(placeholder);
        onValueChanged.visitRefs(v);
        onEndEdit.visitRefs(v);
    }

private:
    void show();
    bool focused_ = false;
};

// A scroll view: its content moves inside its viewport when dragged or scrolled with the wheel,
// kept inside the viewport by the movement type, with inertia after a drag.
class ScrollView : public ComponentT<ScrollView>, public UiPressHandler, public UiDragHandler, public UiScrollHandler {
public:
    enum class Move { Unrestricted, Elastic, Clamped };
    Ref<UiRect> content, viewport;  // viewport: the object's own rectangle when empty
    bool horizontal = false, vertical = true, inertia = true;
    Move movement = Move::Elastic;
    float elasticity = 0.1f;
    float deceleration = 0.135f;  // velocity kept per second
    float wheelStep = 30;
    Vec2 velocity;
    Event<Vec2> onValueChanged;

    void onUiPress(PointerEvent&) override { velocity = {}; }
    void onUiBeginDrag(PointerEvent& e) override;
    void onUiDrag(PointerEvent& e) override;
    void onUiEndDrag(PointerEvent& e) override;
    void onUiScroll(PointerEvent& e) override;
    void onLateFrame() override;
    void stop() { velocity = {}; }
    bool dragging() const { return dragging_; }
    // 0 at the bottom (or left), 1 at the top (or right).
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    // How far the content has to move to sit inside the viewport after moving by delta.
    Vec2 offsetFor(Vec2 delta) const;
    void visitRefs(const RefVisitor& v) override {
        v(content);
        v(viewport);
        onValueChanged.visitRefs(v);
    }

private:
    UiRect* view() const;
    void moveContent(Vec2 d);
    bool dragging_ = false;
    Vec2 dragStartContent, dragStartPointer, lastDragDelta;
};

}  // namespace eng
