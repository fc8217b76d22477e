// The queries of the saved state built on the static tables.
#include "engine/platform/log.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/TempData.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsText.hpp"

// Joins static definitions with the saved state: one walks the achievement table, the other finds
// the city of the current zone. The achievement query is not purely a read, because it has
// GameData create an achievement for a type that has none. The list follows the table's key order
// and is empty until both sides are loaded.
std::vector<AchievementPtr> GameManager::getAllAchievements() {
    std::vector<AchievementPtr> out;
    const StaticTables* tables = StaticTables::instance();
    GameData* data = GameData::Instance;
    if (!tables || !data || !tables->achievementBasicDatas.isObject()) return out;
    for (const std::string& key : tables->achievementBasicDatas.keys()) {
        AchievementType type = MyUtils::getEnumFromString<AchievementType>(std::string_view(key));
        AchievementPtr a = data->getAchievement(type);
        if (!a) {
            a = data->createAchievement(type);
            MyUtils::logOrange("create new achievement data! type: " + enum_support::nameOrNumber(type));
        }
        out.push_back(a);
    }
    return out;
}

CityPtr GameManager::getCurrCity() {
    TempData* td = TempData::Instance();
    MapZoneType zone = td ? td->currZone : MapZoneType::Unknown;
    if (MapZone::isCity(zone) || MapZone::isVillage(zone)) {
        // A city zone without game state gives nullptr silently; the warning is kept for zones
        // that are neither city nor village.
        return GameData::Instance ? GameData::Instance->getCity(zone) : nullptr;
    }
    eng::Log::warning("cannot get the city data! currZone: " + enum_support::nameOrNumber(zone));
    return nullptr;
}
