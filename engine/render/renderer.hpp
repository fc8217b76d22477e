#pragma once
// World renderers: sprites, mesh texts, lines, meshes; 2D lights and sprite masks.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/bounds.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"

namespace eng {

// The box around world points, widened by pad on x and y.
Bounds boxOf(const std::vector<Vec3>& pts, float pad = 0);

class Renderer : public Component {
public:
    int sortingOrder = 0;
    const Material* material = nullptr;  // null: the kind's default material

    // The world box the renderer covers (depth: the object's z, no extent).
    virtual Bounds bounds() const = 0;
    // Appends this renderer's commands.
    virtual void emit(DrawContext& ctx) const = 0;
    const Material& effectiveMaterial() const;
    virtual const Material& defaultMaterial() const { return *Material::spriteDefault(); }
};

class SpriteRenderer : public ComponentT<SpriteRenderer, Renderer> {
public:
    enum class Mask { None, InsideMask, OutsideMask };
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    Mask mask = Mask::None;

    Bounds bounds() const override;
    void emit(DrawContext& ctx) const override;
    // "order=N sprite=atlas/name(ph) pos=(x,y) size=(w,h) a=0.80" (alpha only when not 1).
    std::string describe() const override;
};

// World text. Its size in world units is font pixels x characterSize x kUnitsPerFontPixel, times
// the object's scale; the anchor says which point of the text block sits at the object's position.
class MeshText : public ComponentT<MeshText, Renderer> {
public:
    static constexpr float kUnitsPerFontPixel = 0.1f;
    std::string text;
    FontRef font;
    int fontSize = 16;
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white();
    float lineSpacing = 1;
    bool richText = true;
    FontStyle style = FontStyle::Normal;

    // Laid out again only after a change.
    const LaidText& laid() const;
    // World units per font pixel, scale included (x axis).
    float unitsPerFontPixel() const;
    Bounds bounds() const override;
    void emit(DrawContext& ctx) const override;
    const Material& defaultMaterial() const override { return *Material::font(); }
    std::string describe() const override;
private:
    mutable LaidTextCache laidCache_;
};

class LineRenderer : public ComponentT<LineRenderer, Renderer> {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  // else positions are local to the object
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();

    std::vector<Vec3> worldPositions() const;
    Bounds bounds() const override;
    void emit(DrawContext& ctx) const override;
    std::string describe() const override;
    // A strip through world points, its width and colour running from start to end along its
    // length (also the lightning bolt's).
    static void emitStrip(DrawContext& ctx, const std::vector<Vec3>& pts, float startWidth, float endWidth,
                          Color startColor, Color endColor, const Material& mat, const std::string& owner);
};

// Triangles in the object's local space.
class MeshRenderer : public ComponentT<MeshRenderer, Renderer> {
public:
    std::vector<Vec3> vertices;
    std::vector<Color> colors;  // per vertex; missing ones are white
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    const Sprite* sprite = nullptr;
    Color color = Color::white();

    Bounds bounds() const override;
    void emit(DrawContext& ctx) const override;
};

class Light2D : public ComponentT<Light2D> {
public:
    float radius = 1;  // world units
    Color color = Color::white();
    float intensity = 1;
    void emit(DrawContext& ctx) const;
    std::string describe() const override;
};

// The area that masked sprites are shown inside (or outside) of; a backend treats it as a
// rectangle.
class SpriteMask : public ComponentT<SpriteMask> {
public:
    const Sprite* sprite = nullptr;
    Bounds bounds() const;
};

}  // namespace eng
