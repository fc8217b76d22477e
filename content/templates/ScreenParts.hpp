#pragma once
// The few pieces the screens' template builders lay their panels out with: a place measured from
// the parent's top-left corner, plain colour blocks, texts, named placeholder pictures, labelled
// buttons that call the dialog root, and the clipped scroll list the dialogs find by name.
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"

namespace screen_parts {

using eng::Color;
using eng::GameObject;

// Hung from the parent's top-left corner by its own top-left corner, pos measured downward.
inline ui::Pin at(float x, float y, float w, float h) {
    return ui::Pin{.anchor = ui::TopLeft, .pivot = ui::TopLeft, .pos = {x, -y}, .size = {w, h}};
}

inline GameObject* block(GameObject& parent, const char* name, const ui::Place& where, Color color, bool active = true) {
    GameObject* g = ui::child(parent, name, where, active);
    ui::image(*g, {.color = color});
    return g;
}

inline eng::Text& textAt(GameObject& parent, const char* name, const ui::Place& where, int size,
                  eng::TextAnchor align = eng::TextAnchor::MiddleLeft, Color color = MyColor::textColor) {
    return ui::text(*ui::child(parent, name, where), {.fontSize = size, .align = align, .color = color});
}

// A named placeholder picture that lets the pointer through.
inline GameObject* picture(GameObject& parent, const char* name, const ui::Place& where, const char* sprite,
                    bool active = true) {
    GameObject* g = ui::child(parent, name, where, active);
    auto& img = ui::image(*g, {.raycastTarget = false});
    img.sprite = MyUtils::getSpriteOrPlaceholder(sprite);
    return g;
}

// A button sending op (with param) to the dialog root, labelled.
inline GameObject* button(GameObject& root, GameObject& parent, const char* name, const ui::Place& where, const char* op,
                   const char* caption, int param = 0) {
    GameObject* b = block(parent, name, where, MyColor::darkblue);
    ui::button(*b, &root, op).targetMethodParam = param;
    ui::label(*b, {.fontSize = 20}).text = caption;
    return b;
}

// "Scrollable Panel" / "Viewport" (clipped) / "Display Panel" (hung from the top, full width).
inline GameObject* scrollList(GameObject& parent, const ui::Place& where, bool withView) {
    GameObject* scroll = ui::child(parent, "Scrollable Panel", where);
    // Pivoted at its top-left corner: the list's content sits there at the local origin.
    GameObject* viewport = ui::child(*scroll, "Viewport", ui::Span{.pivot = ui::TopLeft, .pos = {0, -30}, .size = {0, -40}});
    viewport->add<eng::RectClip>();
    GameObject* list = ui::child(
        *viewport, "Display Panel", ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::TopLeft});
    if (withView) {
        auto& view = scroll->add<eng::ScrollView>();
        view.content = eng::uiRectOf(*list);
        view.viewport = eng::uiRectOf(*viewport);
    }
    return scroll;
}

}  // namespace screen_parts
