#pragma once
// Stand-in for the hand-over state between scenes until it is built: the fields the save files
// use. The hand-over state work replaces this file under the same names.
#include "engine/time/datetime.hpp"
#include "game/core/Singleton.hpp"
#include "game/world/MapZone.hpp"

class TempData : public Singleton<TempData> {
public:
    bool bInitialized = false;
    // The zone the player is in (town lookups read it).
    MapZoneType currZone = MapZoneType::Unknown;
    // The played time is counted from here; every save adds the whole seconds since it.
    eng::DateTime lastSavePlayTime;
    TempData();
    // Marks the state initialised when the saved state exists.
    void init();
    // Forgets everything handed over.
    static void reset();
};
