#pragma once
// The drawn part of a UI element. A graphic draws its own element's rectangle; siblings draw in
// sibling order (later on top). canvasAlpha is the element's own opacity, multiplied into its colour
// when drawn.
#include "engine/core/object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"

namespace eng {

class UiRect;

class Graphic : public Component {
public:
    Color color = Color::white();
    const Material* material = nullptr;  // null: the default UI material
    bool raycastTarget = true;
    float canvasAlpha = 1;

    const Material& effectiveMaterial() const { return material ? *material : *Material::uiDefault(); }
    // The element's rectangle, or null on an object that is no UI element.
    UiRect* rectTransform() const;
    // The colour as drawn: alpha times canvasAlpha.
    Color drawColor() const;
    virtual void emit(DrawContext& ctx) const = 0;
    // "rect=(x,y,w,h)" of the world rectangle, rounded, plus the kind's details.
    std::string describe() const override;
};

// Clips the drawing (and, later, the pointer hits) of its object's descendants to its world
// rectangle.
class RectClip : public ComponentT<RectClip> {
public:
    std::string describe() const override;
};

}  // namespace eng
