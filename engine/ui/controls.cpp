/*
 * Turns routed pointer callbacks and per-frame callbacks into control state, visuals and change
 * events. The setters of toggle, slider and input field share one pattern: limit the value where
 * it has a range, return if nothing changes, store it, refresh through show(), and raise the event
 * last, so a listener finds the control already up to date. The silent variants and onCreate()
 * raise no event. In the scroll view, dragging, the wheel and the late-frame motion all end in
 * moveContent(), which asks offsetFor() how far a bound would be crossed.
 */
#include "engine/ui/controls.hpp"

#include <algorithm>
#include <cmath>

#include "engine/codec/utf.hpp"
#include "engine/input/input.hpp"
#include "engine/time/time.hpp"

namespace eng {

namespace {
// Code points of UTF-8 text; text that is no valid UTF-8 counts as empty.
std::u32string codePoints(std::string_view s) { return utf::decode(s).value_or(std::u32string()); }
}  // namespace

// ---------------------------------------------------------------- UiControl

void UiControl::onCreate() {
    if (!target) target = Ref<Graphic>(gameObject().get<Graphic>());
    applyTint();
}

void UiControl::applyTint() {
    if (!tint.enabled) return;
    Graphic* g = target.get();
    if (!g) return;
    // Disabled outranks pressed, and pressed outranks hovered, so a control held down under the
    // pointer shows the pressed colour.
    if (!interactable) g->color = tint.disabled;
    else if (pressed_) g->color = tint.pressed;
    else if (hovered_) g->color = tint.highlighted;
    else g->color = tint.normal;
}

void UiControl::onUiPress(PointerEvent&) {
    if (!interactable) return;
    pressed_ = true;
    applyTint();
}

void UiControl::onUiRelease(PointerEvent&) {
    pressed_ = false;
    applyTint();
}

void UiControl::onUiEnter(PointerEvent&) {
    // Recorded even while not interactable, so that setInteractable(true) under a resting pointer
    // shows the highlight at once.
    hovered_ = true;
    applyTint();
}

void UiControl::onUiExit(PointerEvent&) {
    hovered_ = false;
    applyTint();
}

void UiControl::setInteractable(bool on) {
    interactable = on;
    // The press in progress is dropped: enabling the control again before the pointer lifts does
    // not bring it back.
    if (!on) pressed_ = false;
    applyTint();
}

// ---------------------------------------------------------------- Button, Toggle

void Button::onUiClick(PointerEvent& e) {
    if (!interactable || !isActiveAndEnabled() || e.button != 0) return;
    onClick.invoke();
}

void Toggle::onCreate() {
    UiControl::onCreate();
    show();
}

void Toggle::onUiClick(PointerEvent& e) {
    if (!interactable || !isActiveAndEnabled() || e.button != 0) return;
    setIsOn(!isOn);
}

void Toggle::setIsOn(bool on) {
    // Setting the current state again raises nothing, so a listener may pass the value it received
    // back in without looping.
    if (on == isOn) return;
    isOn = on;
    show();
    onValueChanged.invoke(isOn);
}

void Toggle::setIsOnSilently(bool on) {
    isOn = on;
    show();
}

void Toggle::show() {
    if (auto* c = checkmark.get()) c->setActive(isOn);
}

// ---------------------------------------------------------------- Slider

void Slider::onCreate() {
    UiControl::onCreate();
    value = clamp01(value);
    show();
}

void Slider::onUiPress(PointerEvent& e) {
    UiControl::onUiPress(e);
    if (interactable && e.button == 0) setFromPointer(e.position);
}

void Slider::setFromPointer(Vec2 p) {
    // The drag callbacks come here directly, without the check in onUiPress(), so it is repeated.
    if (!interactable) return;
    auto* r = uiRectOf(gameObject());
    if (!r) return;
    Rect w = r->worldRect();
    // An empty rectangle would divide by zero. With x 100 and width 200, a pointer at 150 gives
    // 0.25, and one at 350 gives 1.25, which setValue() clamps to 1.
    if (w.width <= 0) return;
    setValue((p.x - w.x) / w.width);
}

void Slider::setValue(float v) {
    v = clamp01(v);
    if (v == value) return;
    value = v;
    show();
    onValueChanged.invoke(value);
}

void Slider::setValueSilently(float v) {
    value = clamp01(v);
    show();
}

void Slider::show() {
    // The fill keeps its left anchor and stretches to the value; the handle gets both x anchors on
    // the value, so it moves rather than stretches.
    if (auto* f = fill.get()) f->setAnchors({f->anchorMin().x, f->anchorMin().y}, {value, f->anchorMax().y});
    if (auto* h = handle.get()) h->setAnchors({value, h->anchorMin().y}, {value, h->anchorMax().y});
}

// ---------------------------------------------------------------- InputField

void InputField::onCreate() {
    UiControl::onCreate();
    if (!placeholder)
        if (auto* t = gameObject().transform().find("Placeholder")) placeholder = Ref<GameObject>(&t->gameObject());
    show();
}

void InputField::focus() {
    if (!interactable) return;
    focused_ = true;
}

void InputField::endEdit() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.invoke(text);
}

void InputField::setText(std::string t) {
    if (characterLimit > 0) {
        auto cps = codePoints(t);
        if (int(cps.size()) > characterLimit) {
            // Cuts code points, not bytes, so no character is split: with a limit of 3, four
            // letters of two bytes each keep the first three, six bytes.
            cps.resize(size_t(characterLimit));
            t = utf::encode(cps);
        }
    }
    if (t == text) return;
    text = std::move(t);
    show();
    onValueChanged.invoke(text);
}

void InputField::onFrame() {
    if (!focused_) return;
    // The frame's edits gather in a copy and reach setText() once, so typing raises at most one
    // onValueChanged per frame.
    std::string next = text;
    for (char32_t c : codePoints(Input::typedText())) {
        if (c < 0x20) continue;
        // A minus sign passes only as the first character: typing -5 into an empty field gives -5,
        // while a minus typed after 12 is skipped.
        if (content == Content::Integer && !((c >= '0' && c <= '9') || (c == '-' && next.empty()))) continue;
        if (characterLimit > 0 && int(codePoints(next).size()) >= characterLimit) break;
        next += utf::encode(c);
    }
    if (Input::keyDown(Key::Backspace) && !next.empty()) {
        auto cps = codePoints(next);
        cps.pop_back();
        next = utf::encode(cps);
    }
    setText(next);
    if (Input::keyDown(Key::Return) || Input::keyDown(Key::KeypadEnter)) {
        // Clears focused_ first, so a deselection that follows from setSelected(nullptr) raises no
        // second onEndEdit.
        endEdit();
        if (UiEvents::selected() == &gameObject()) UiEvents::setSelected(nullptr);
    }
}

void InputField::show() {
    if (auto* v = textView.get())
        v->text = content == Content::Password ? std::string(codePoints(text).size(), '*') : text;
    if (auto* p = placeholder.get()) p->setActive(text.empty());
}

// ---------------------------------------------------------------- ScrollView

UiRect* ScrollView::view() const {
    if (auto* v = viewport.get()) return v;
    return uiRectOf(gameObject());
}

// The y axis points up, so the top edge is y + height. With a viewport from 0 to 400 and content
// 1000 high at y -700, the content's top is at 300 and the result is 100 upwards. Content larger
// than the viewport cannot leave a gap on both sides, so one correction per axis is enough. An
// axis that does not scroll reports 0.
Vec2 ScrollView::offsetFor(Vec2 d) const {
    UiRect* c = content.get();
    UiRect* v = view();
    if (!c || !v) return {};
    Rect cr = c->worldRect(), vr = v->worldRect();
    cr.x += d.x;
    cr.y += d.y;
    Vec2 off;
    if (horizontal) {
        if (cr.width <= vr.width) off.x = vr.x - cr.x;  // short content sits at the left
        else if (cr.x > vr.x) off.x = vr.x - cr.x;
        else if (cr.x + cr.width < vr.x + vr.width) off.x = (vr.x + vr.width) - (cr.x + cr.width);
    }
    if (vertical) {
        float ctop = cr.y + cr.height, vtop = vr.y + vr.height;
        if (cr.height <= vr.height) off.y = vtop - ctop;  // short content sits at the top
        else if (ctop < vtop) off.y = vtop - ctop;
        else if (cr.y > vr.y) off.y = vr.y - cr.y;
    }
    return off;
}

void ScrollView::moveContent(Vec2 d) {
    UiRect* c = content.get();
    if (!c) return;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    if (d.x == 0 && d.y == 0) return;
    if (movement == Move::Clamped) d = d + offsetFor(d);
    // The clamp can cancel the whole move; then nothing is written and no event is raised.
    if (d.x == 0 && d.y == 0) return;
    c->setAnchoredPosition(c->anchoredPosition() + d);
    onValueChanged.invoke(c->anchoredPosition());
}

void ScrollView::onUiBeginDrag(PointerEvent& e) {
    if (e.button != 0 || !content) return;
    dragging_ = true;
    velocity = {};
    dragStartContent = content->anchoredPosition();
    // Anchored at the press, not at the current position, so the distance travelled before the
    // drag began still counts.
    dragStartPointer = e.pressPosition;
    lastDragDelta = {};
}

void ScrollView::onUiDrag(PointerEvent& e) {
    if (!dragging_ || !content) return;
    // Measured from the start of the drag rather than summed from deltas, so movement swallowed at
    // a bound does not shift the content against the pointer.
    Vec2 want = dragStartContent + (e.position - dragStartPointer);
    Vec2 d = want - content->anchoredPosition();
    if (movement == Move::Elastic) {
        // Past the edge the content follows at a rubber-band fraction of the pointer.
        Vec2 off = offsetFor(d);
        Vec2 vs = view() ? view()->size() : Vec2{1, 1};
        // The result grows ever more slowly and stays below size: an overshoot of 100 in a view of
        // 400 gives about 48. Below, adding off brings the content back to the bound, and band()
        // lets it out again by the damped part.
        auto band = [](float overshoot, float size) {
            if (size <= 0) return 0.0f;
            return (1 - 1 / (std::fabs(overshoot) * 0.55f / size + 1)) * size * (overshoot < 0 ? -1.0f : 1.0f);
        };
        if (off.x != 0) d.x += off.x + band(-off.x, vs.x);
        if (off.y != 0) d.y += off.y + band(-off.y, vs.y);
    }
    Vec2 before = content->anchoredPosition();
    moveContent(d);
    lastDragDelta = content->anchoredPosition() - before;
    float dt = float(Time::unscaledDeltaTime());
    // Taken from the distance really moved, so a drag held by the clamp leaves no speed for the
    // inertia.
    if (dt > 0) velocity = lastDragDelta / dt;
}

void ScrollView::onUiEndDrag(PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity = {};
}

void ScrollView::onUiScroll(PointerEvent& e) {
    Vec2 d{0, 0};
    if (vertical) d.y = -e.scroll.y * wheelStep;
    else if (horizontal) d.x = e.scroll.y * wheelStep;
    if (horizontal && vertical) d.x = e.scroll.x * wheelStep;
    Move keep = movement;
    if (movement == Move::Elastic) movement = Move::Clamped;  // the wheel never overshoots
    moveContent(d);
    movement = keep;
}

void ScrollView::onLateFrame() {
    if (dragging_ || !content) return;
    float dt = float(Time::unscaledDeltaTime());
    if (dt <= 0) return;
    Vec2 off = offsetFor({});
    if (movement == Move::Elastic && (off.x != 0 || off.y != 0)) {
        // Springs back over about the elasticity time.
        float k = std::min(1.0f, dt / std::max(0.0001f, elasticity));
        velocity = {};
        Vec2 step = off * k;
        if (std::fabs(off.x) < 0.5f) step.x = off.x;
        if (std::fabs(off.y) < 0.5f) step.y = off.y;
        Move keep = movement;
        movement = Move::Unrestricted;
        moveContent(step);
        movement = keep;
        return;
    }
    if (!inertia || (velocity.x == 0 && velocity.y == 0)) return;
    // The power of dt makes the slowdown independent of the frame rate: at 0.135, a speed of 1000
    // is about 367 after half a second. Speeds below 1 become 0, so the motion ends.
    velocity = velocity * std::pow(deceleration, dt);
    if (std::fabs(velocity.x) < 1) velocity.x = 0;
    if (std::fabs(velocity.y) < 1) velocity.y = 0;
    Vec2 want = velocity * dt;
    Vec2 before = content->anchoredPosition();
    moveContent(want);
    // Stopped by a bound: that axis has nowhere left to go.
    Vec2 moved = content->anchoredPosition() - before;
    if (std::fabs(moved.x - (horizontal ? want.x : 0)) > 1e-3f) velocity.x = 0;
    if (std::fabs(moved.y - (vertical ? want.y : 0)) > 1e-3f) velocity.y = 0;
}

float ScrollView::verticalNormalizedPosition() const {
    UiRect* c = content.get();
    UiRect* v = view();
    if (!c || !v) return 0;
    Rect cr = c->worldRect(), vr = v->worldRect();
    float range = cr.height - vr.height;
    // Content that fits counts as being at the top. Otherwise, with a range of 600, a content
    // bottom 600 below the viewport's gives 1, and level bottoms give 0.
    if (range <= 0) return 1;
    return clamp01((vr.y - cr.y) / range);
}

void ScrollView::setVerticalNormalizedPosition(float n) {
    UiRect* c = content.get();
    UiRect* v = view();
    if (!c || !v) return;
    Rect cr = c->worldRect(), vr = v->worldRect();
    float range = cr.height - vr.height;
    if (range <= 0) return;
    float wantY = vr.y - clamp01(n) * range;
    c->setAnchoredPosition(c->anchoredPosition() + Vec2{0, wantY - cr.y});
    // Leftover inertia would carry the content away from the position just set.
    velocity = {};
    onValueChanged.invoke(c->anchoredPosition());
}

}  // namespace eng
