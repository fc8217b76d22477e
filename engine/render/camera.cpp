/*
 * Converts points between world, viewport and screen space for an orthographic view, and picks the
 * camera to look through. Each camera enters a shared live list in onCreate() and leaves it in its
 * destructor, and main() searches that list on every call. The screen conversions go through
 * viewport space, so the world scale is worked out from orthoSize and aspect() alone.
 */
#include "engine/render/camera.hpp"

#include <cstdio>

#include "engine/core/live_list.hpp"
#include "engine/render/screen.hpp"

namespace eng {

Camera::~Camera() { LiveList<Camera>::remove(this); }
void Camera::onCreate() { LiveList<Camera>::add(this); }

// Keeps the best candidate so far and compares each usable camera with it, so the result does not
// depend on the order of the live list.
Camera* Camera::main() {
    Camera* found = nullptr;
    size_t foundIndex = 0;
    auto indexOf = [](const Camera* c) {
        const auto& comps = c->gameObject().components();
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i].get() == c) return i;
        return comps.size();
    };
    for (Camera* c : LiveList<Camera>::all()) {
        const GameObject& g = c->gameObject();
        // Unusable cameras are dropped before any comparison, so walkedBefore() only gets objects
        // that passed these tests.
        if (!c->enabled() || g.destroying() || !g.activeInHierarchy() || !inWalkedScene(g)) continue;
        // Of one object's cameras the first component; of two objects the first in the walk.
        const bool first = !found || (&g == &found->gameObject() ? indexOf(c) < foundIndex
                                                                 : walkedBefore(g, found->gameObject()));
        if (first) {
            found = c;
            foundIndex = indexOf(c);
        }
    }
    return found;
}

float Camera::pixelWidth() const { return viewport.width * float(Screen::width()); }
float Camera::pixelHeight() const { return viewport.height * float(Screen::height()); }

float Camera::aspect() const {
    float h = pixelHeight();
    return h > 0 ? pixelWidth() / h : 1.0f;
}

// With orthoSize 5 and a rectangle 1000 pixels high, this is 2 x 5 / 1000 = 0.01.
float Camera::unitsPerPixel() const {
    float h = pixelHeight();
    return h > 0 ? 2 * orthoSize / h : 0.0f;
}

Rect Camera::worldRect() const {
    Vec3 p = transform().position();
    float halfH = orthoSize, halfW = orthoSize * aspect();
    return {p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH};
}

Vec3 Camera::worldToViewport(Vec3 w) const {
    Vec3 p = transform().position();
    float halfH = orthoSize, halfW = orthoSize * aspect();
    // A view without extent would divide by zero, so every point lands in the middle; z is still
    // the distance from the camera.
    if (halfH == 0 || halfW == 0) return {0.5f, 0.5f, w.z - p.z};
    // With the camera at x = 0, orthoSize 5 and aspect 2, halfW is 10, so world x = 5 gives 5 / 20
    // + 0.5 = 0.75.
    return {(w.x - p.x) / (2 * halfW) + 0.5f, (w.y - p.y) / (2 * halfH) + 0.5f, w.z - p.z};
}

Vec3 Camera::viewportToWorld(Vec3 v) const {
    Vec3 p = transform().position();
    float halfH = orthoSize, halfW = orthoSize * aspect();
    return {p.x + (v.x - 0.5f) * 2 * halfW, p.y + (v.y - 0.5f) * 2 * halfH, p.z + v.z};
}

Vec3 Camera::worldToScreen(Vec3 w) const {
    Vec3 v = worldToViewport(w);
    return {viewport.x * float(Screen::width()) + v.x * pixelWidth(),
            viewport.y * float(Screen::height()) + v.y * pixelHeight(), v.z};
}

Vec3 Camera::screenToWorld(Vec3 s) const {
    float pw = pixelWidth(), ph = pixelHeight();
    // A rectangle without pixels yields 0.5, which viewportToWorld() maps to the camera's own x or
    // y.
    Vec3 v{pw > 0 ? (s.x - viewport.x * float(Screen::width())) / pw : 0.5f,
           ph > 0 ? (s.y - viewport.y * float(Screen::height())) / ph : 0.5f, s.z};
    return viewportToWorld(v);
}

std::string Camera::describe() const {
    Vec3 p = transform().position();
    char buf[96];
    std::snprintf(buf, sizeof buf, "pos=(%.2f,%.2f) size=%.2f", p.x, p.y, orthoSize);
    return buf;
}

}  // namespace eng
