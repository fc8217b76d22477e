#pragma once
// Tweens of the visual components: the fade (alpha) and colour of sprite renderers, UI graphics and
// mesh texts, and the orthographic size of a camera. Each tween's target is the component itself,
// so killing the tweens of a transform leaves them running, and each dies with its component.
#include "engine/tween/tween.hpp"

namespace eng {

class SpriteRenderer;
class MeshText;
class Graphic;
class Camera;

namespace tw {
TweenHandle fade(SpriteRenderer& r, float alpha, double seconds);
TweenHandle fade(Graphic& g, float alpha, double seconds);
TweenHandle fade(MeshText& m, float alpha, double seconds);
TweenHandle color(SpriteRenderer& r, Color to, double seconds);
TweenHandle color(Graphic& g, Color to, double seconds);
TweenHandle color(MeshText& m, Color to, double seconds);
TweenHandle orthoSize(Camera& cam, float size, double seconds);
}  // namespace tw

}  // namespace eng
