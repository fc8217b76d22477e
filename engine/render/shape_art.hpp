#pragma once
// Placeholder art drawn by code: white shapes on transparent ground (a renderer's tint gives them
// their colour), each one texture made in memory once and kept for the run, so effects look like
// what they are before the designers' pictures exist. A shape's sprite is named after it in the
// sheet "shapes" ("shapes/star" in listings); a frame sheet ("sheet_star/star_3") holds the shape
// growing and fading over its frames, for one-pass flash and explosion animations.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/sprite.hpp"

namespace eng {

enum class Shape {
    Disc,     // soft round glow
    Ring,
    Star,     // eight-pointed burst
    Spark,    // four thin points
    Arrow,    // pointing right
    Shield,
    Web,
    Wing,     // a fan of feathers spreading left
    Bolt,
    Drop,     // tip up
    Claw,     // three slashes
    Leaf,
    Cloud,
    Cross,
    Swirl,
    Crescent, // a blade's arc, open to the left
    Snowflake,
    Wave,
    Wings,    // a pair, spreading from the middle
    Face,     // a round head with two eyes and a smile (portraits before their pictures)
};

struct ShapeArt {
    static constexpr int kPixels = 64;  // one world unit

    // The shape's sprite (never null).
    static const Sprite* sprite(Shape shape);
    // frames sprites of one sheet: the shape from a third of its size to full size, fading out.
    static std::vector<const Sprite*> sheet(Shape shape, int frames);
    static std::string_view name(Shape shape);
    static std::optional<Shape> fromName(std::string_view name);
    // A w x h picture of the shape in one colour (atlas entries drawn by code), made once per
    // shape, size and colour.
    static TextureRef picture(Shape shape, int w, int h, Color color);
    // Coverage 0..1 of the shape at (u, v) in [-1, 1] (v up): what the pictures are drawn from.
    static float coverage(Shape shape, float u, float v);
};

}  // namespace eng
