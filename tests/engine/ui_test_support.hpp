#pragma once
// Small builders for pointer tests: a screen canvas, UI elements placed in screen pixels from the
// bottom-left corner, a main camera, and sprites with box colliders.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"

namespace uitest {

inline eng::GameObject* canvas(const std::string& name = "Canvas") {
    eng::GameObject* c = eng::create(name, nullptr, true);
    c->add<eng::Canvas>();
    return c;
}

// An element whose lower-left corner is at (x, y) pixels of its parent's rectangle.
inline eng::GameObject* element(eng::GameObject* parent, const std::string& name, eng::Rect r, bool image = true) {
    eng::GameObject* g = eng::create(name, &parent->transform(), true);
    eng::uiRectOf(*g)->setLayout({0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    if (image) g->add<eng::Image>();
    return g;
}

// A main camera of orthographic size 5 at (x, y), looking along +z from z -10.
inline eng::Camera& camera(float x = 0, float y = 0, float size = 5) {
    eng::GameObject* g = eng::create("MainCamera");
    g->transform().setPosition({x, y, -10});
    auto& c = g->add<eng::Camera>();
    c.orthoSize = size;
    return c;
}

// A sprite object at (x, y) with a box collider of the given size.
inline eng::GameObject* boxObject(const std::string& name, eng::Vec2 pos, eng::Vec2 size, int order = 0) {
    eng::GameObject* g = eng::create(name);
    g->transform().setPosition({pos.x, pos.y, 0});
    g->add<eng::SpriteRenderer>().sortingOrder = order;
    g->add<eng::BoxCollider2D>().size = size;
    return g;
}

// The screen pixel of a world point under the main camera.
inline eng::Vec2 screenOf(eng::Vec2 world) {
    return eng::Camera::main()->worldToScreen({world.x, world.y, 0}).xy();
}

// The children of parent with that name that are not on their way out, in sibling order.
inline std::vector<eng::GameObject*> liveChildrenNamed(const eng::GameObject* parent, const std::string& name) {
    std::vector<eng::GameObject*> out;
    for (size_t i = 0; i < parent->transform().childCount(); ++i) {
        eng::GameObject& g = parent->transform().childAt(i)->gameObject();
        if (!g.goingAway() && g.name() == name) out.push_back(&g);
    }
    return out;
}

// Components of type T whose objects are not on their way out.
template <class T>
int countLive() {
    int n = 0;
    for (T* c : eng::findAll<T>(true))
        if (!c->gameObject().goingAway()) ++n;
    return n;
}

}  // namespace uitest
