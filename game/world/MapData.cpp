/*
 * Keeps the saved state texts of all scenes in one shared store and moves them between memory and
 * an enciphered JSON file. Saving turns Instance into text and hands it to EncipheredFile; loading
 * goes the other way through parseJsonString and parseJsonData, which swap in a new store once the
 * text has parsed. Instance is null until load or reset has run, so one of them has to come first.
 */
#include "game/world/MapData.hpp"

#include "engine/core/statics.hpp"
#include "engine/platform/data_dir.hpp"
#include "game/core/EncipheredFile.hpp"

std::shared_ptr<MapData> MapData::Instance;

namespace {
// After a statics reset Instance is null again, so the next load reads the file even with bForce
// false.
[[maybe_unused]] const bool kReset = eng::Statics::onReset([] { MapData::Instance.reset(); });
}  // namespace

std::string MapData::getSceneKey(const std::string& sceneName) { return "MapData_" + sceneName; }

void MapData::setData(const std::string& key, const std::string& text) { dataDic[key] = text; }

std::optional<std::string> MapData::getData(const std::string& key) const {
    auto it = dataDic.find(key);
    if (it == dataDic.end()) {
        logWarning("cannot get the map data: " + key);
        return std::nullopt;
    }
    return it->second;
}

eng::Json MapData::toJSON() const {
    eng::Json obj = eng::Json::object();
    obj.set("dataDic", Dic2JsonObject(dataDic));
    return obj;
}

bool MapData::parseJSON(const eng::Json& obj) {
    return runGuardedParse([&] {
        if (obj.has("dataDic")) dataDic = JsonObject2Dic<std::string, std::string>(obj["dataDic"]);
    });
}

std::string MapData::getDirPath() { return eng::DataDir::root() + "/_map_data"; }
std::string MapData::getFilePath() { return getDirPath() + "/MapData.gd"; }

void MapData::save() {
    if (!Instance) {
        logWarning("there is no instance existed! can't save data...");
        return;
    }
    EncipheredFile::saveRecord(getDirPath(), getFilePath(), getJsonString());
}

MapData* MapData::load(bool bForce) {
    if (Instance && !bForce) return Instance.get();
    if (!eng::DataDir::current().exists(getFilePath())) {
        logWarning("cannot find the game data file!");
        // A forced load without a file discards the store in memory, while a file that fails to
        // parse leaves it alone.
        reset();
        return Instance.get();
    }
    std::optional<std::string> text = EncipheredFile::loadRecord(getFilePath());
    bool loaded = text && parseJsonString(*text);
    // This fallback keeps the returned pointer from being null on the failure path.
    if (!loaded && !Instance) reset();
    return Instance.get();
}

void MapData::reset() { Instance = std::make_shared<MapData>(); }

std::string MapData::getJsonString() { return Instance ? Instance->toJSONString() : std::string(); }

bool MapData::parseJsonString(const std::string& text) {
    std::string error;
    auto parsed = eng::Json::parse(text, &error);
    if (!parsed) {
        logError("get exception: " + error);
        return false;
    }
    if (!parsed->isObject()) {
        logError("get exception: the map data is not a JSON object");
        return false;
    }
    return parseJsonData(*parsed);
}

bool MapData::parseJsonData(const eng::Json& json) {
    auto store = std::make_shared<MapData>();
    if (!store->parseJSON(json)) return false;
    // Pointers returned by an earlier load refer to the replaced store and have to be fetched
    // again.
    Instance = std::move(store);
    return true;
}
