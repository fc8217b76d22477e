#pragma once
// A mesh asset: vertices with normals and texture coordinates, and a triangle index list.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math/bounds.hpp"
#include "engine/math/math.hpp"

namespace eng {

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;  // per vertex; missing ones read as zero
    std::vector<Vec2> uv;       // per vertex; missing ones read as zero
    std::vector<uint32_t> triangles;

    // The box around every vertex; empty at the origin without vertices.
    Bounds bounds() const {
        if (vertices.empty()) return {};
        Vec3 lo = vertices[0], hi = vertices[0];
        for (const Vec3& v : vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        return Bounds::fromMinMax(lo, hi);
    }
};

}  // namespace eng
