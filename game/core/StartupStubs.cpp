// Bodies of the stand-ins for the saved state and the hand-over state. Each keeps its contract's
// shape: the load entry points do nothing once their state exists. Replaced, with their headers,
// when those parts are built.
#include <memory>

#include "engine/codec/json.hpp"
#include "engine/core/statics.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/util/MyUtilsTime.hpp"

GameData* GameData::Instance = nullptr;

namespace {
std::unique_ptr<GameData> g_gameData;
const bool registered = eng::Statics::onReset([] {
    GameData::Instance = nullptr;
    g_gameData.reset();
});
}  // namespace

void GameData::reset() {
    (void)registered;
    g_gameData = std::make_unique<GameData>();
    g_gameData->bNewGame = true;
    Instance = g_gameData.get();
}

std::string GameData::getJsonString() {
    if (!Instance) return std::string();
    eng::Json obj = eng::Json::object();
    obj.set("bNewGame", eng::Json(Instance->bNewGame));
    obj.set("playElaspedSeconds", eng::Json(double(Instance->playElaspedSeconds)));
    return obj.dump();
}

bool GameData::parseJsonString(const std::string& content) {
    auto parsed = eng::Json::parse(content);
    if (!parsed || !parsed->isObject()) return false;
    auto fresh = std::make_unique<GameData>();
    if (parsed->has("bNewGame")) fresh->bNewGame = (*parsed)["bNewGame"].asBool();
    if (parsed->has("playElaspedSeconds")) fresh->playElaspedSeconds = (*parsed)["playElaspedSeconds"].asFloat();
    g_gameData = std::move(fresh);
    Instance = g_gameData.get();
    return true;
}

TempData::TempData() : lastSavePlayTime(MyUtils::getNowDate()) {}
void TempData::init() { bInitialized = GameData::Instance != nullptr; }
void TempData::reset() {
    if (TempData* t = Instance()) {
        t->bInitialized = false;
        t->lastSavePlayTime = MyUtils::getNowDate();
    }
}
