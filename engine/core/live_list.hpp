#pragma once
// Components of one kind that came alive, for kinds looked up every frame but few in number
// (cameras, canvases): a lookup goes through these instead of walking the whole scene, so it costs
// what there is of that kind, not the scene's size. A component joins when its onCreate runs and
// leaves when it is destroyed; the lookup still applies its own tests (active, enabled, loaded).
#include <algorithm>
#include <vector>

#include "engine/core/object.hpp"

namespace eng {

template <class T>
class LiveList {
public:
    static void add(T* c) {
        auto& l = list();
        if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
    }
    static void remove(T* c) { std::erase(list(), c); }
    static const std::vector<T*>& all() { return list(); }

private:
    static std::vector<T*>& list() {
        // Never destroyed: components destroyed during static destruction still leave.
        static auto* l = new std::vector<T*>;
        return *l;
    }
};

// In a scene that forEachObject walks (the persistent one or the active one).
bool inWalkedScene(const GameObject& g);
// a comes before b in the order forEachObject walks them (persistent scene first, parents before
// children, siblings in order).
bool walkedBefore(const GameObject& a, const GameObject& b);

}  // namespace eng
