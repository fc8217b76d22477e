#pragma once
// The orthographic camera. It looks along +z from its position, shows 2 x orthoSize world units of
// height and as much width as its pixel rectangle's aspect gives. Screen points are pixels from the
// bottom-left corner of the screen; viewport points are 0..1 of the camera's rectangle. The z of a
// screen or viewport point is the distance along the view axis (world z - camera z).
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

namespace eng {

class Camera : public ComponentT<Camera> {
public:
    float orthoSize = 5;
    Color background = Color::black();
    Rect viewport{0, 0, 1, 1};  // of the screen, 0..1

    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;
    void onCreate() override;

    // The first enabled camera on an active object in hierarchy order (persistent objects first);
    // null when there is none. It looks through the cameras alone, never the whole scene.
    static Camera* main();

    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;
    // World units per screen pixel.
    float unitsPerPixel() const;
    // The visible world rectangle.
    Rect worldRect() const;

    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec3 viewport) const;

    std::string describe() const override;
};

}  // namespace eng
