// Bodies of the stand-ins for the saved state, the persistent record, the map-state store and the
// hand-over state. Each keeps its contract's shape: the load entry points do nothing once their
// state exists. Replaced, with their headers, when those parts are built.
#include "engine/core/statics.hpp"
#include "game/core/GameData.hpp"
#include "game/core/PersistentData.hpp"
#include "game/core/TempData.hpp"
#include "game/world/MapData.hpp"

GameData* GameData::Instance = nullptr;
PersistentData* PersistentData::Instance = nullptr;
MapData* MapData::Instance = nullptr;

namespace {
GameData g_gameData;
PersistentData g_persistent;
MapData g_mapData;
const bool registered = eng::Statics::onReset([] {
    GameData::Instance = nullptr;
    PersistentData::Instance = nullptr;
    MapData::Instance = nullptr;
});
}  // namespace

bool GameData::save(const std::string&) { return Instance != nullptr; }
GameData* GameData::load(const std::string&, bool bForce) {
    (void)registered;
    if (!Instance || bForce) reset();
    return Instance;
}
void GameData::reset() { Instance = &g_gameData; }

void PersistentData::save() {}
PersistentData* PersistentData::load(bool bForce) {
    if (!Instance || bForce) reset();
    return Instance;
}
void PersistentData::reset() { Instance = &g_persistent; }

MapData* MapData::load(bool bForce) {
    if (!Instance || bForce) reset();
    return Instance;
}
void MapData::save() {}
void MapData::reset() { Instance = &g_mapData; }

void TempData::init() { bInitialized = GameData::Instance != nullptr; }
void TempData::reset() {
    if (TempData* t = Instance()) t->bInitialized = false;
}
