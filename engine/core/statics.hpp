#pragma once
// Process-wide state (game singletons, current scene, dialog stacks, ...) registers a reset here so
// that a test harness can start every test from a clean slate.
#include <functional>

namespace eng {

struct Statics {
    // Registers fn; returns a dummy so it can initialise a static: `static bool r = Statics::onReset(...)`.
    static bool onReset(std::function<void()> fn);
    static void resetAll();
};

}  // namespace eng
