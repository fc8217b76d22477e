// Bodies of the stand-in for the hand-over state. It keeps its contract's shape; replaced, with
// its header, when the hand-over state is built.
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/util/MyUtilsTime.hpp"

TempData::TempData() : lastSavePlayTime(MyUtils::getNowDate()) {}
void TempData::init() { bInitialized = GameData::Instance != nullptr; }
void TempData::reset() {
    if (TempData* t = Instance()) {
        t->bInitialized = false;
        t->lastSavePlayTime = MyUtils::getNowDate();
        t->currZone = MapZoneType::Unknown;
    }
}
