#pragma once
// Stand-in for the hand-over state between scenes until it is built; the saved-state work
// replaces this file under the same names.
#include "game/core/Singleton.hpp"

class TempData : public Singleton<TempData> {
public:
    bool bInitialized = false;
    // Marks the state initialised when the saved state exists.
    void init();
    // Forgets everything handed over.
    static void reset();
};
