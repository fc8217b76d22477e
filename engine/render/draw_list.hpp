#pragma once
// The frame's drawing, as data: built once per frame in the render phase from the main camera and
// the canvases, then handed to the installed IRenderer (the null one in tests, SDL for a window).
// Every position is in screen pixels, bottom-left origin. Text arrives laid out, so all backends
// agree on sizes and only rasterise.
//
// Order: world renderers by sorting order, then z (farther first), then hierarchy order; then
// world-space canvases by canvas sorting order; then screen-space canvases by sorting order, then
// hierarchy order. Inside a canvas, hierarchy order: later siblings draw on top.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"

namespace eng {

class Camera;

struct DrawVertex {
    Vec2 pos;  // screen pixels
    Color color = Color::white();
    Vec2 uv;   // 0..1 of the sprite's rectangle
};

// A textured (or plain) quadrilateral. corners: bottom-left, bottom-right, top-right, top-left of
// the picture before flipping; uvMin/uvMax select part of the sprite (fills).
struct QuadCmd {
    const Sprite* sprite = nullptr;  // null: a plain rectangle in tint
    Vec2 corners[4];
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    bool flipX = false, flipY = false;
    Color tint = Color::white();
    Material::Mode mode = Material::Mode::Default;
    Color fillColor = Color::white();
};

// Triangles with per-vertex colours (radial fills, lines, meshes).
struct MeshCmd {
    const Sprite* sprite = nullptr;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    Material::Mode mode = Material::Mode::Default;
    Color fillColor = Color::white();
};

struct TextCmd {
    LaidText laid;
    FontRef font;
    Vec2 origin;     // screen position of the box's top-left corner
    float scale = 1;  // screen pixels per font pixel
    Color tint = Color::white();  // multiplies every run's colour (alpha of the element)
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{1, -1};  // font pixels
    Material::Mode mode = Material::Mode::Font;
};

struct ClipPushCmd {
    Rect rect;  // screen pixels; nested clips intersect
};
struct ClipPopCmd {};

struct LightCmd {
    Vec2 center;
    float radius = 0;  // screen pixels
    Color color = Color::white();
    float intensity = 1;
};

// The name written on a placeholder.
struct LabelCmd {
    std::string text;
    Vec2 pos;  // centre
    Color color = Color::white();
};

// A full-screen effect over everything (scene transitions).
struct OverlayCmd {
    std::string effect;
    float progress = 0;  // 0..1
};

using DrawCommand = std::variant<QuadCmd, MeshCmd, TextCmd, ClipPushCmd, ClipPopCmd, LightCmd, LabelCmd, OverlayCmd>;

struct DrawItem {
    DrawCommand cmd;
    std::string owner;  // name of the object that drew it (tests, debugging)
};

struct DrawList {
    Vec2i screen;
    Color clearColor = Color::black();
    std::vector<DrawItem> items;

    void add(DrawCommand c, std::string owner = {}) { items.push_back({std::move(c), std::move(owner)}); }
    void clear() { items.clear(); }
    // Owners of the items of one command kind, in draw order.
    template <class Cmd>
    std::vector<std::string> ownersOf() const {
        std::vector<std::string> out;
        for (auto& it : items)
            if (std::holds_alternative<Cmd>(it.cmd)) out.push_back(it.owner);
        return out;
    }
};

// What a renderer needs to emit its commands: the list, how world points reach the screen, and the
// alpha and clip of the canvas it sits in.
struct DrawContext {
    DrawList& list;
    const Camera* camera = nullptr;  // null: coordinates are screen pixels already (screen UI)
    float alpha = 1;
    // The screen rectangles of the active sprite masks (world pass only), in hierarchy order.
    std::vector<Rect> spriteMasks;
    Vec2 toScreen(Vec3 world) const;
    // Screen pixels per world unit (1 for screen UI).
    float pixelsPerUnit() const;
};

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void draw(const DrawList& list) = 0;
};

struct RenderSystem {
    // Hooks the render phase and the UI transform factory in; safe to call again.
    static void install();
    // The renderer that gets each frame's list; null draws nothing.
    static void setRenderer(IRenderer* r);
    static IRenderer* renderer();
    // Builds the list of the current state (what the render phase does, without drawing).
    static void build(DrawList& out);
    // The list of the last rendered frame.
    static const DrawList& lastList();
    // A full-screen effect drawn over everything until cleared.
    static void setOverlay(std::string effect, float progress);
    static void clearOverlay();
    // Skips building lists (benchmarks of game logic); on by default.
    static void setEnabled(bool on);
    static bool isEnabled();
};

}  // namespace eng
