#pragma once
// Taps on things of the world as a player makes them: at a world point through the main camera,
// and the world centre of an object's box to aim at.
#include "engine/physics/volume.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/test_app.hpp"

namespace flows {

inline void tapWorld(eng::TestApp& app, eng::Vec2 world) {
    const eng::Vec3 s = eng::Camera::main()->worldToScreen({world.x, world.y, 0});
    app.input().tap({s.x, s.y});
    app.step(2);
}

inline eng::Vec2 boxCentre(const eng::GameObject& g) {
    const auto* box = g.get<eng::BoxVolume>();
    const eng::Vec3 ls = g.transform().lossyScale();
    const eng::Vec3 p = g.transform().position();
    return {p.x + box->center.x * ls.x, p.y + box->center.y * ls.y};
}

}  // namespace flows
