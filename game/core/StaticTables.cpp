/*
 * Reads the designer tables from JSON files, derives the goods prototypes and area dictionaries
 * from them, and answers lookups by using an enum value's name as the key. loadStaticData has to
 * run first, because initAreaMonsterTypes and initGoods build on the parsed tables. A missing
 * entry is answered in one of three ways, depending on the lookup: a silent null, a null with a
 * warning, or an eng::JsonError.
 */
#include "game/core/StaticTables.hpp"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "game/core/GameManager.hpp"
#include "game/progression/Achievement.hpp"
#include "game/world/MapZone.hpp"
#include "game_settings.hpp"

namespace {
// The result points into the table itself, so it must not be kept across a reload. A table that is
// not an object is treated like one without the entry.
const eng::Json* entry(const eng::Json& table, const std::string& name) {
    if (!table.isObject() || !table.has(name)) return nullptr;
    return &table[name];
}
// The throwing counterpart of entry. The word in what only shapes the message: "quest" and key X
// give "no quest data for X".
const eng::Json& requiredEntry(const eng::Json& table, const std::string& key, const char* what) {
    if (!table.isObject() || !table.has(key)) throw eng::JsonError(std::string("no ") + what + " data for " + key);
    return table[key];
}
}  // namespace

namespace {
// A reset may replace the tables without a hand-out of the writable ones (the next manager made
// loads its own): what records kept from the old ones goes too.
[[maybe_unused]] const bool kDropKeptOnReset = eng::Statics::onReset([] { StaticTables::noteWritable(); });
}  // namespace

// Asks for the read-only tables on purpose: handing out the writable ones counts as a possible
// write and makes records read their kept prototype values again.
const StaticTables* StaticTables::instance() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->readTables() : nullptr;
}

// Each failure is logged and yields an empty object, so later lookups simply find nothing and the
// other tables still load.
eng::Json StaticTables::readTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        eng::Log::error("cannot read the resource file data! filepath: " + path);
        return eng::Json::object();
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // JSON forbids a raw line feed inside a string. Removing them lets a text broken over two
    // lines parse, with its halves joined without a space: "ab" and "cd" become "abcd".
    std::erase(text, '\n');
    std::string error;
    auto parsed = eng::Json::parse(text, &error);
    // A valid document whose top level is an array or a plain value is refused too, since the
    // lookups go by name.
    if (!parsed || !parsed->isObject()) {
        eng::Log::error("the static data table is not a JSON object: " + path + " " + error);
        return eng::Json::object();
    }
    return *parsed;
}

void StaticTables::loadStaticData(const std::string& dataDir) {
    eng::Log::info(">>> load static data...");
    // The directory is given without a trailing slash; each file name below brings its own.
    std::string dir = dataDir.empty() ? std::string(game_settings::kAssetsDir) + "/Data" : dataDir;
    // Each assignment replaces a whole table, which ends pointers and references into the old one.
    // The derived dictionaries are not touched here, so initAreaMonsterTypes and initGoods have to
    // run again after a reload.
    monsterBasicDatas = readTable(dir + "/monsters_data.json");
    skillBasicDatas = readTable(dir + "/skills_data.json");
    magicBasicDatas = readTable(dir + "/magics_data.json");
    talentBasicDatas = readTable(dir + "/talent_data.json");
    itemBasicDatas = readTable(dir + "/items_data.json");
    goodsBasicDatas = readTable(dir + "/goods_data.json");
    achievementBasicDatas = readTable(dir + "/achievements_data.json");
    mapAreaDatas = readTable(dir + "/map_area_data.json");
    questDatas = readTable(dir + "/quests_data.json");
    storyDatas = readTable(dir + "/story_data.json");
    cityDatas = readTable(dir + "/cities_data.json");
}

// A species belongs to one area: a second listing (a mistake in the table) is skipped with a
// warning, so the two tables always agree.
void StaticTables::initAreaMonsterTypes() {
    // Without clearing, a second run would find each species already in monsterAreaDic, skip it as
    // a duplicate and leave the area lists empty.
    areaMonstersDic.clear();
    monsterAreaDic.clear();
    if (!mapAreaDatas.isObject()) return;
    // The order of getAllTypes, not that of the keys in the file, decides which area keeps a
    // species listed under two.
    for (MapArea::Type area : MapArea::getAllTypes()) {
        std::string areaName = enum_support::nameOrNumber(area);
        if (!mapAreaDatas.has(areaName)) continue;
        std::vector<MonsterType> list;
        const eng::Json& names = mapAreaDatas[areaName];
        for (size_t i = 0; i < names.size(); ++i) {
            // An element that is not a string is turned into its JSON text, so the warning can
            // still show what stood there.
            std::string text = names.at(i).asString().value_or(names.at(i).dump());
            MonsterType type = enumFromName<MonsterType>(text).value_or(MonsterType::Unknown);
            // Catches both a name that matches no species and one that names Unknown itself.
            if (type == MonsterType::Unknown) {
                eng::Log::warning("monster type is unknown! str: " + text);
                continue;
            }
            // Also catches a repeat within one area: a list of A, B, A gives A, B and one warning.
            if (auto known = monsterAreaDic.find(type); known != monsterAreaDic.end()) {
                eng::Log::warning("monster type is already in an area! str: " + text + ", area: " +
                                  enum_support::nameOrNumber(known->second));
                continue;
            }
            // Both dictionaries are filled together, so a species in an area's list maps back to
            // that same area.
            list.push_back(type);
            monsterAreaDic[type] = area;
        }
        // Stored even when the list is empty, so an area present in the table differs from one it
        // lacks, for which getMonsterTypesInArea gives none.
        areaMonstersDic[area] = std::move(list);
    }
}

MapAreaType StaticTables::getMonsterBelongArea(MonsterType mt) const {
    auto it = monsterAreaDic.find(mt);
    return it == monsterAreaDic.end() ? MapAreaType::Unknown : it->second;
}

// Every record reads its prototype from the goods table.
void StaticTables::initGoods() {
    // Assigning over an existing entry lets a rebuild refresh the values behind pointers that
    // getGoodsData gave out earlier.
    for (Goods::Type type : Goods::getAllTypes()) goodsBasicDic.insert_or_assign(type, Goods::getInstance(type));
}

// Finds nothing for any kind until initGoods has run.
const Goods* StaticTables::getGoodsData(GoodsType gt) const {
    auto it = goodsBasicDic.find(gt);
    return it == goodsBasicDic.end() ? nullptr : &it->second;
}

// Takes the key as text, since chapters are not named by an enum here.
const eng::Json& StaticTables::getStoryData(const std::string& key) const {
    const eng::Json* found = entry(storyDatas, key);
    if (!found) throw eng::JsonError("no story data for " + key);
    return *found;
}

const eng::Json* StaticTables::getMonsterBasicData(MonsterType type) const {
    return entry(monsterBasicDatas, enum_support::nameOrNumber(type));
}

// The warning is repeated on each miss. The talent, item and goods lookups below follow the same
// pattern: log the name, then return null.
const eng::Json* StaticTables::getSkillBasicData(SkillType type) const {
    std::string name = enum_support::nameOrNumber(type);
    const eng::Json* found = entry(skillBasicDatas, name);
    if (!found) eng::Log::warning("wrong skill type! " + name);
    return found;
}

const eng::Json* StaticTables::getTalentBasicData(TalentType type) const {
    std::string name = enum_support::nameOrNumber(type);
    const eng::Json* found = entry(talentBasicDatas, name);
    if (!found) eng::Log::warning("wrong talent type! " + name);
    return found;
}

const eng::Json* StaticTables::getItemBasicData(ItemType type) const {
    std::string name = enum_support::nameOrNumber(type);
    const eng::Json* found = entry(itemBasicDatas, name);
    if (!found) eng::Log::warning("wrong item type! " + name);
    return found;
}

const eng::Json* StaticTables::getGoodsBasicData(GoodsType type) const {
    std::string name = enum_support::nameOrNumber(type);
    const eng::Json* found = entry(goodsBasicDatas, name);
    if (!found) eng::Log::warning("wrong goods type! " + name);
    return found;
}

// Returns a reference, so there is no null to test for; callers must be ready for the exception
// instead.
const eng::Json& StaticTables::getMagicBasicData(MagicType type) const {
    std::string name = enum_support::nameOrNumber(type);
    const eng::Json* found = entry(magicBasicDatas, name);
    if (!found) throw eng::JsonError("no magic data for " + name);
    return *found;
}

const eng::Json& StaticTables::getAchievementBasicData(AchievementType type) const {
    return requiredEntry(achievementBasicDatas, enum_support::nameOrNumber(type), "achievement");
}

const eng::Json& StaticTables::getQuestData(const std::string& questId) const {
    return requiredEntry(questDatas, questId, "quest");
}

// A zone without city data is an ordinary answer, hence no warning.
const eng::Json* StaticTables::getCityBasicData(MapZoneType aType) const {
    return entry(cityDatas, enum_support::nameOrNumber(aType));
}

// Hands out a copy, so a caller may reorder or shorten the list without changing the dictionary.
// An empty list means the area is in the table but has no usable species.
std::optional<std::vector<MonsterType>> StaticTables::getMonsterTypesInArea(MapAreaType area) const {
    auto it = areaMonstersDic.find(area);
    if (it == areaMonstersDic.end()) {
        eng::Log::warning("there is no monster type data for area! areaIndex: " + enum_support::nameOrNumber(area));
        return std::nullopt;
    }
    return it->second;
}
