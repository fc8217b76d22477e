/*
 * Resolves a graphic's rectangle and final colour, and writes the text descriptions of graphics
 * and clips from their world rectangles.
 */
#include "engine/ui/graphic.hpp"

#include "engine/render/listing_format.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

UiRect* Graphic::rectTransform() const { return uiRectOf(gameObject()); }

Color Graphic::drawColor() const {
    Color c = color;
    c.a *= canvasAlpha;
    return c;
}

std::string Graphic::describe() const {
    std::string out;
    if (auto* r = rectTransform()) out = "rect=" + listing::rectPx(r->worldRect());
    float a = color.a * canvasAlpha;
    // Opacity is listed only when it is not 1; the leading space depends on a rectangle coming
    // before it.
    if (a != 1) out += (out.empty() ? "a=" : " a=") + listing::num2(a);
    return out;
}

std::string RectClip::describe() const {
    if (auto* r = uiRectOf(gameObject())) return "rect=" + listing::rectPx(r->worldRect());
    return {};
}

}  // namespace eng
