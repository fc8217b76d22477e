// Lookups of the achievement, quest, city and map-area tables, and the queries built on them.
#include "engine/platform/log.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsText.hpp"

namespace {
const eng::Json& requiredEntry(const eng::Json& table, const std::string& key, const char* what) {
    if (!table.isObject() || !table.has(key)) throw eng::JsonError(std::string("no ") + what + " data for " + key);
    return table[key];
}
}  // namespace

const eng::Json& GameManager::getAchievementBasicData(AchievementType type) const {
    return requiredEntry(achievementBasicDatas, enum_support::nameOrNumber(type), "achievement");
}

const eng::Json& GameManager::getQuestData(const std::string& questId) const {
    return requiredEntry(questDatas, questId, "quest");
}

const eng::Json* GameManager::getCityBasicData(MapZoneType aType) const {
    std::string name = enum_support::nameOrNumber(aType);
    if (!cityDatas.isObject() || !cityDatas.has(name)) return nullptr;
    return &cityDatas[name];
}

std::optional<std::vector<MonsterType>> GameManager::getMonsterTypesInArea(MapAreaType area) const {
    auto it = areaMonstersDic.find(area);
    if (it == areaMonstersDic.end()) {
        eng::Log::warning("there is no monster type data for area! areaIndex: " + enum_support::nameOrNumber(area));
        return std::nullopt;
    }
    return it->second;
}

std::vector<AchievementPtr> GameManager::getAllAchievements() {
    std::vector<AchievementPtr> out;
    GameManager* gm = Instance();
    GameData* data = GameData::Instance;
    if (!gm || !data || !gm->achievementBasicDatas.isObject()) return out;
    for (const std::string& key : gm->achievementBasicDatas.keys()) {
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
        return GameData::Instance ? GameData::Instance->getCity(zone) : nullptr;
    }
    eng::Log::warning("cannot get the city data! currZone: " + enum_support::nameOrNumber(zone));
    return nullptr;
}
