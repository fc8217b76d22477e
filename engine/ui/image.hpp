#pragma once
// A UI image: a sprite (or a plain rectangle in its colour when it has none), whole, nine-sliced or
// filled.
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

class Image : public ComponentT<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
    // 2 top, 3 left.
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool clockwise = true;

    // The sprite's size in pixels; (0, 0) without a sprite.
    Vec2 preferredSize() const;
    void emit(DrawContext& ctx) const override;
    std::string describe() const override;
};

}  // namespace eng
