#pragma once
// TempObject marks an object made only to host timed routines (a delayed callback, a fade, a
// repeated sound). A routine that finds it on its host knows the host is its own to destroy.
#include "engine/core/object.hpp"

class TempObject : public eng::ComponentT<TempObject> {
public:
    void onStart() override {}
    void onFrame() override {}
};
