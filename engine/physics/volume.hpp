#pragma once
// Boxes in the world for characters and objects. There is no collision response: bodies move only
// by what moves them (the tile-map movers); the volumes report overlaps.
//
// After each fixed step every enabled trigger volume is compared on the x/y plane (depth ignored:
// world objects sit at about z 0) with every enabled volume on another object that has a Body.
// A pair that starts to overlap sends onVolumeEnter to the components of both objects, a pair that
// stops sends onVolumeExit; a volume that is disabled, deactivated or destroyed while inside drops
// its pairs silently. Then every body's velocity is cleared.
//
// The pointer router picks these boxes together with the 2D colliders, so a press and a click on a
// box reach onColliderPress and onColliderClick (the world's "pointer down" and "pointer click").
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/bounds.hpp"

namespace eng {

class BoxVolume : public ComponentT<BoxVolume> {
public:
    Vec3 center;  // local, moved and scaled by the transform (rotation ignored)
    Vec3 size{1, 1, 1};
    bool isTrigger = false;

    Bounds bounds() const;
    // The point on the x/y plane lies in the box (faces included).
    bool containsXY(Vec2 world) const;
    bool overlapsXY(const BoxVolume& other) const;
    void onCreate() override;
    std::string describe() const override;
};

class Body : public ComponentT<Body> {
public:
    Vec3 velocity;
    bool detectCollisions = true;
};

struct Volumes {
    // Hooks the overlap test into the fixed step (once; the first volume does it).
    static void install();
    // One round of the test, as run after each fixed step.
    static void step();
    // Enabled volumes of active objects whose box holds the point on the x/y plane, in hierarchy order.
    static std::vector<BoxVolume*> overlapPointAll(Vec2 p);
};

}  // namespace eng
