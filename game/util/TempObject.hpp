#pragma once
// TempObject marks an object made only to host timed routines (a delayed callback, a fade, a
// repeated sound). A routine that finds it on its host knows the host is its own to destroy.
#include <string>
#include <utility>

#include "engine/core/object.hpp"

class TempObject : public eng::ComponentT<TempObject> {
public:
    // No frame hook: the host only carries routines, and leaves the frame lists untouched as it
    // comes and goes.
    void onStart() override {}

    // A new object of that name in the active scene, carrying a TempObject.
    static eng::GameObject* createHost(std::string name) {
        eng::GameObject* host = eng::create(std::move(name));
        host->add<TempObject>();
        return host;
    }
};
