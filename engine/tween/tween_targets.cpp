/*
 * Builds fade, colour and camera size tweens by wrapping a component's own field in the generic
 * alpha, color and field tweens. The public overloads forward to two templates that need only a
 * public color member and a type that converts to Object.
 */
#include "engine/tween/tween_targets.hpp"

#include <memory>

#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/graphic.hpp"

namespace eng::tw {

namespace {
template <class C>
TweenHandle fadeOf(C& c, float a, double seconds) {
    // The same pointer serves the getter, the setter and the target, so the tween is dropped with
    // the component and neither lambda touches a destroyed one.
    C* p = &c;
    return alpha([p] { return p->color; }, [p](Color v) { p->color = v; }, a, seconds, p);
}
template <class C>
TweenHandle colorOf(C& c, Color to, double seconds) {
    C* p = &c;
    return color([p] { return p->color; }, [p](Color v) { p->color = v; }, to, seconds, p);
}
}  // namespace

TweenHandle fade(SpriteRenderer& r, float a, double seconds) { return fadeOf(r, a, seconds); }
TweenHandle fade(Graphic& g, float a, double seconds) { return fadeOf(g, a, seconds); }
TweenHandle fade(MeshText& m, float a, double seconds) { return fadeOf(m, a, seconds); }
TweenHandle color(SpriteRenderer& r, Color to, double seconds) { return colorOf(r, to, seconds); }
TweenHandle color(Graphic& g, Color to, double seconds) { return colorOf(g, to, seconds); }
TweenHandle color(MeshText& m, Color to, double seconds) { return colorOf(m, to, seconds); }

TweenHandle orthoSize(Camera& cam, float size, double seconds) {
    // The start size is read when the tween starts moving, after any delay.
    return field(cam.orthoSize, size, seconds, cam);
}

}  // namespace eng::tw
