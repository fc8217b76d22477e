#pragma once
// 2D colliders for point queries and extents. Shapes are in the object's local space (offset and
// size scaled, rotated and moved by the transform); depth is ignored.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/bounds.hpp"

namespace eng {

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset;

    virtual bool contains(Vec2 world) const = 0;
    virtual Bounds bounds() const = 0;
    // The world centre of the shape (the transformed offset).
    Vec2 worldCenter() const;
};

class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
public:
    Vec2 size{1, 1};
    bool contains(Vec2 world) const override;
    Bounds bounds() const override;
    std::string describe() const override;
};

// The radius scales with the larger of the two scale factors.
class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;
    bool contains(Vec2 world) const override;
    Bounds bounds() const override;
};

// One closed path; points are relative to the offset. Edges count as inside.
class PolygonCollider2D : public ComponentT<PolygonCollider2D, Collider2D> {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    bool contains(Vec2 world) const override;
    Bounds bounds() const override;
    std::vector<Vec2> worldPoints() const;
};

struct PointQuery {
    // Enabled colliders on active objects of the loaded scenes (triggers included) that contain p,
    // in hierarchy order (persistent objects first); overlapPoint answers the first or null.
    static Collider2D* overlapPoint(Vec2 p);
    static std::vector<Collider2D*> overlapPointAll(Vec2 p);
};

}  // namespace eng
