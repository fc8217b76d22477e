/*
 * Keeps one constant Material per built-in look and hands out pointers to these shared objects, so
 * callers must not delete them; modeName gives the text that listings print for a mode.
 */
#include "engine/render/material.hpp"

namespace eng {

namespace {
const Material kSpriteDefault{Material::Mode::Default, "Sprites-Default"};
const Material kUiDefault{Material::Mode::Default, "UI-Default"};
const Material kFont{Material::Mode::Font, "FontMaterial"};
const Material kGrayscale{Material::Mode::Grayscale, "GrayscaleMaterial"};
const Material kFillColor{Material::Mode::FillColor, "FillColorMaterial"};
const Material kFlash{Material::Mode::Flash, "FlashMaterial"};
const Material kAdditive{Material::Mode::Additive, "AdditiveMaterial"};
}  // namespace

const Material* Material::spriteDefault() { return &kSpriteDefault; }
const Material* Material::uiDefault() { return &kUiDefault; }
const Material* Material::font() { return &kFont; }

const Material* Material::builtin(std::string_view name) {
    // The sprite and UI defaults are not in this list, so "Sprites-Default" gives null like an
    // unknown name. The match is exact, case included.
    for (const Material* m : {&kGrayscale, &kFillColor, &kFlash, &kAdditive, &kFont})
        if (m->name == name) return m;
    return nullptr;
}

const char* modeName(Material::Mode m) {
    switch (m) {
        case Material::Mode::Default: return "Default";
        case Material::Mode::Grayscale: return "Grayscale";
        case Material::Mode::FillColor: return "FillColor";
        case Material::Mode::Flash: return "Flash";
        case Material::Mode::Additive: return "Additive";
        case Material::Mode::Font: return "Font";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Default";
}

}  // namespace eng
