#pragma once
// The one vocabulary the content builders lay out and dress their UI elements with, so that every
// placement says at the call which value is which:
//
//   ui::child(*root, "Desc", ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight,
//                                     .pivot = ui::Top, .pos = {0, -40}, .size = {-60, 40}});
//   ui::child(*root, "Icon", ui::Pin{.anchor = ui::Left, .pos = {28, 0}, .size = {36, 36}});
//   ui::label(*button, {.fontSize = 24});
//
// A Pin hangs the element on one point of its parent's rectangle: size is the element's size. A
// Span stretches it between two points: size is added to the rectangle between them (negative
// shrinks it), so Span{.size = {-20, 0}} covers the parent but for 10 px at each side. pos is the
// offset of the pivot from the anchors' reference point (the UI rectangle's anchoredPosition).
// Left-out fields keep the defaults below: a Pin in the middle of its parent, a Span over all of it.
#include <memory>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/text.hpp"
#include "game/core/MyColor.hpp"

namespace eng {
class Image;
class UiRect;
}  // namespace eng
class MyButton;

namespace ui {

// Points of a rectangle, as fractions of its size from the lower-left corner: anchors and pivots.
inline constexpr eng::Vec2 BottomLeft{0, 0};
inline constexpr eng::Vec2 Bottom{0.5f, 0};
inline constexpr eng::Vec2 BottomRight{1, 0};
inline constexpr eng::Vec2 Left{0, 0.5f};
inline constexpr eng::Vec2 Center{0.5f, 0.5f};
inline constexpr eng::Vec2 Right{1, 0.5f};
inline constexpr eng::Vec2 TopLeft{0, 1};
inline constexpr eng::Vec2 Top{0.5f, 1};
inline constexpr eng::Vec2 TopRight{1, 1};

// Hung on one anchor point of the parent.
struct Pin {
    eng::Vec2 anchor = Center;
    eng::Vec2 pivot = Center;
    eng::Vec2 pos{};
    eng::Vec2 size{};
};

// Stretched between two anchor points of the parent.
struct Span {
    eng::Vec2 anchorMin = BottomLeft;
    eng::Vec2 anchorMax = TopRight;
    eng::Vec2 pivot = Center;
    eng::Vec2 pos{};
    eng::Vec2 size{};
};

// Over the whole parent.
inline constexpr Span Fill{};

// Either kind, as the UI rectangle takes it.
struct Place {
    eng::Vec2 anchorMin, anchorMax, pivot, pos, size;
    constexpr Place(const Pin& p)
        : anchorMin(p.anchor), anchorMax(p.anchor), pivot(p.pivot), pos(p.pos), size(p.size) {}
    constexpr Place(const Span& s)
        : anchorMin(s.anchorMin), anchorMax(s.anchorMax), pivot(s.pivot), pos(s.pos), size(s.size) {}
};

// Sets the object's UI rectangle; an object that is no UI element is logged and left alone.
void place(eng::GameObject& g, const Place& where);

// A detached UI root for a template builder, placed.
std::unique_ptr<eng::GameObject> root(const char* name, const Place& where);

// A UI child of parent, placed; stored inactive when active is false.
eng::GameObject* child(eng::GameObject& parent, const char* name, const Place& where, bool active = true);

// How a text looks. Texts made here never take the pointer.
struct TextStyle {
    int fontSize = 24;
    eng::TextAnchor align = eng::TextAnchor::MiddleCenter;
    eng::Color color = MyColor::textColor;
};

// A text on the object itself.
eng::Text& text(eng::GameObject& g, const TextStyle& style);

// The child "Text" of parent (over all of it unless placed otherwise), with a text.
eng::Text& label(eng::GameObject& parent, const TextStyle& style, const Place& where = Fill);

// How an image looks: a sprite of the main sheet by name (none: a plain rectangle in its colour).
struct ImageStyle {
    const char* sprite = nullptr;
    eng::Color color = eng::Color::white();
    bool raycastTarget = true;
};

eng::Image& image(eng::GameObject& g, const ImageStyle& style = {});

// The game's button on the object: a click sends op to the named operations of target's
// components.
MyButton& button(eng::GameObject& g, eng::GameObject* target, const char* op);

}  // namespace ui
