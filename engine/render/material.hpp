#pragma once
// Materials are drawing modes, not shaders: a backend derives what each mode needs (a grey copy of
// a texture, a silhouette tinted by the fill colour) and caches it.
#include <string>
#include <string_view>

#include "engine/math/math.hpp"

namespace eng {

struct Material {
    enum class Mode { Default, Grayscale, FillColor, Flash, Additive, Font };
    Mode mode = Mode::Default;
    std::string name;
    Color fillColor = Color::white();  // the silhouette colour of FillColor and Flash

    // The shared default materials: sprites, UI graphics, and text.
    static const Material* spriteDefault();
    static const Material* uiDefault();
    static const Material* font();
    // The named materials of the resources: "GrayscaleMaterial", "FillColorMaterial",
    // "FlashMaterial", "AdditiveMaterial", "FontMaterial"; null for any other name.
    static const Material* builtin(std::string_view name);
};

const char* modeName(Material::Mode m);

}  // namespace eng
