/*
 * Rebuilds the draw list in the render phase and passes it to the renderer, if one is set. The
 * order of commands is the order of painting: world renderers, lights, world canvases, screen
 * canvases, then the overlay. build first walks the objects and sorts what it found into lists,
 * then lets each item append its own commands through a DrawContext, which carries the camera and
 * the mask rectangles. The list, the renderer and the switches live in one shared state that the
 * static functions read and change.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/application.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

namespace {
struct RenderState {
    bool installed = false;
    bool enabled = true;
    IRenderer* renderer = nullptr;
    DrawList last;
    bool overlay = false;
    OverlayCmd overlayCmd;
};
// A local static is built on first use, so other static initialisers may call this whatever their
// order.
RenderState& rs() {
    static RenderState s;
    return s;
}

// Drops the frame, the overlay and any disabling, but leaves installed and renderer as they are.
[[maybe_unused]] const bool kReset = Statics::onReset([] {
    rs().last = DrawList{};
    rs().overlay = false;
    rs().enabled = true;
});

bool drawable(const Component& c) { return c.isActiveAndEnabled() && !c.gameObject().goingAway(); }

// Depth first: an object's own graphics come before its children's, so children paint over it.
// Testing activeSelf is enough, since the walk starts at a canvas active in the hierarchy and does
// not go below an inactive object.
void emitUi(const GameObject& g, DrawContext& ctx) {
    if (!g.activeSelf() || g.destroying()) return;
    bool clipped = false;
    if (auto* clip = g.get<RectClip>(); clip && clip->enabled()) {
        if (auto* r = uiRectOf(g)) {
            Vec3 c[4];
            r->worldCorners(c);
            Vec2 lo = ctx.toScreen(c[0]), hi = lo;
            // All four corners are needed because a turned rectangle, or a screen axis running the
            // other way, can put the extremes at any of them. The clip is the upright box around
            // them.
            for (auto& p : c) {
                Vec2 s = ctx.toScreen(p);
                lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
                hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
            }
            ctx.list.add(ClipPushCmd{{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}}, g.name());
            clipped = true;
        }
    }
    for (auto* gr : g.getAll<Graphic>())
        if (gr->enabled()) gr->emit(ctx);
    for (auto& ch : g.children()) emitUi(*ch, ctx);
    // Popped only if it was pushed, and after the children, so the clip covers the whole subtree
    // and the pairs stay balanced.
    if (clipped) ctx.list.add(ClipPopCmd{}, g.name());
}
}  // namespace

Vec2 DrawContext::toScreen(Vec3 world) const {
    // Without a camera, as for screen canvases, positions count as pixels already.
    if (!camera) return world.xy();
    return camera->worldToScreen(world).xy();
}

float DrawContext::pixelsPerUnit() const {
    if (!camera) return 1;
    float u = camera->unitsPerPixel();
    return u > 0 ? 1 / u : 0;
}

void RenderSystem::install() {
    setUiTransformFactory(&UiRect::makeForFactory);
    if (rs().installed) return;
    rs().installed = true;
    // The hook is added once however often install runs. It gets the address of enabled, which
    // stays valid because the state is static. The list is built even with no renderer, so
    // lastList still shows the frame.
    Application::addHook(
        Phase::Render,
        [] {
            build(rs().last);
            if (rs().renderer) rs().renderer->draw(rs().last);
        },
        &rs().enabled);
}

void RenderSystem::setRenderer(IRenderer* r) { rs().renderer = r; }
IRenderer* RenderSystem::renderer() { return rs().renderer; }
const DrawList& RenderSystem::lastList() { return rs().last; }
void RenderSystem::setEnabled(bool on) { rs().enabled = on; }
bool RenderSystem::isEnabled() { return rs().enabled; }

void RenderSystem::setOverlay(std::string effect, float progress) {
    rs().overlay = true;
    rs().overlayCmd = OverlayCmd{std::move(effect), clamp01(progress)};
}
void RenderSystem::clearOverlay() { rs().overlay = false; }

void RenderSystem::build(DrawList& out) {
    out.clear();
    out.screen = {Screen::width(), Screen::height()};
    Camera* cam = Camera::main();
    out.clearColor = cam ? cam->background : Color::black();

    // One walk in hierarchy order collects everything that draws.
    std::vector<Renderer*> world;
    std::vector<Light2D*> lights;
    std::vector<SpriteMask*> masks;
    std::vector<Canvas*> canvases;
    forEachObject(
        [&](GameObject& g) {
            if (g.goingAway() || !g.activeInHierarchy()) return;
            for (auto& c : g.components()) {
                if (auto* r = dynamic_cast<Renderer*>(c.get())) {
                    if (drawable(*r)) world.push_back(r);
                } else if (auto* l = dynamic_cast<Light2D*>(c.get())) {
                    if (drawable(*l)) lights.push_back(l);
                } else if (auto* m = dynamic_cast<SpriteMask*>(c.get())) {
                    if (drawable(*m)) masks.push_back(m);
                } else if (auto* cv = dynamic_cast<Canvas*>(c.get())) {
                    // Nested canvases draw as part of their root's tree.
                    bool root = !g.parent() || !g.parent()->getInParents<Canvas>();
                    // Only outermost canvases are kept; listing a nested one too would draw it
                    // twice, since emitUi reaches it from its root.
                    if (root && drawable(*cv)) canvases.push_back(cv);
                }
            }
        },
        false);

    if (cam) {
        // The stable sort leaves equal items in hierarchy order, so they do not swap from frame to
        // frame. Sorting order wins over depth: order 0 at z 5, then order 0 at z 1, then order 1
        // at z 9.
        std::stable_sort(world.begin(), world.end(), [](const Renderer* a, const Renderer* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->transform().position().z > b->transform().position().z;  // farther first
        });
        DrawContext ctx{out, cam};
        // Masks must be in the context before any renderer emits, because SpriteRenderer::emit
        // reads the first of them. Taking the smaller coordinate and the absolute difference keeps
        // width and height positive if the projection flips an axis.
        for (auto* m : masks) {
            Bounds b = m->bounds();
            Vec2 lo = ctx.toScreen(b.min()), hi = ctx.toScreen(b.max());
            ctx.spriteMasks.push_back({std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)});
        }
        for (auto* r : world) r->emit(ctx);
        for (auto* l : lights) l->emit(ctx);
    }

    std::vector<Canvas*> worldCanvases, screenCanvases;
    for (auto* c : canvases) (c->mode == Canvas::Mode::World ? worldCanvases : screenCanvases).push_back(c);
    auto byOrder = [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; };
    std::stable_sort(worldCanvases.begin(), worldCanvases.end(), byOrder);
    std::stable_sort(screenCanvases.begin(), screenCanvases.end(), byOrder);
    if (cam) {
        DrawContext ctx{out, cam};
        for (auto* c : worldCanvases) emitUi(c->gameObject(), ctx);
    }
    for (auto* c : screenCanvases) {
        // Fitted before emitting, so that the graphics are placed for the current screen size.
        c->fitToScreen();
        DrawContext ctx{out, nullptr};
        emitUi(c->gameObject(), ctx);
    }
    if (rs().overlay) out.add(rs().overlayCmd, "overlay");
}

}  // namespace eng
