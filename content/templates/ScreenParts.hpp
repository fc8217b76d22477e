#pragma once
// The few pieces the screens' template builders lay their panels out with: a place measured from
// the parent's top-left corner, plain colour blocks, texts, named placeholder pictures, labelled
// buttons that call the dialog root, the clipped scroll list the dialogs find by name, and the
// potentials radar and element cell templates of the monster screens.
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_mesh.hpp"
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

// The potentials radar in parent: the grey rim "Rim" and over it the polygon "Diagram", its five
// vertices at the least distance until a monster fills them.
inline GameObject* radar(GameObject& parent, const ui::Place& where) {
    GameObject* rim = ui::child(parent, "Rim", where);
    auto& edge = rim->add<eng::PolygonGraphic>();
    edge.radii = {1, 1, 1, 1, 1};
    edge.color = Color::fromBytes(70, 84, 104, 255);
    edge.raycastTarget = false;
    GameObject* diagram = ui::child(parent, "Diagram", where);
    auto& poly = diagram->add<eng::PolygonGraphic>();
    poly.radii = {0.05f, 0.05f, 0.05f, 0.05f, 0.05f};
    poly.color = Color::fromBytes(60, 200, 255, 200);
    poly.raycastTarget = false;
    return diagram;
}

// The four element cell templates under root, hidden ("Grid Earth" green, "Grid Water" blue,
// "Grid Fire" red, "Grid Wind" yellow), into the dialog's four fields in that order.
inline void elementCells(GameObject& root, eng::Ref<GameObject>* const (&grids)[4]) {
    const char* names[4] = {"Grid Earth", "Grid Water", "Grid Fire", "Grid Wind"};
    const char* hexes[4] = {"25EC29", "2491F5", "F53924", "FECD0B"};
    for (int i = 0; i < 4; ++i) {
        *grids[i] = block(root, names[i], at(0, 0, 12, 24), MyUtils::Hex2Color(hexes[i]), false);
        grids[i]->get()->get<eng::Image>()->raycastTarget = false;
    }
}

}  // namespace screen_parts
