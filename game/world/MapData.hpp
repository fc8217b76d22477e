#pragma once
// MapData: the map-state store. For every visited scene it keeps the tile map's saved state text
// under the key "MapData_" + the scene's name, and writes all of it to one enciphered file,
// DATA + "/_map_data/MapData.gd" ({"dataDic": {key: text, ...}}), with every game save.
#include <memory>
#include <optional>
#include <string>

#include "engine/codec/ordered_map.hpp"
#include "game/core/MyJsonObject.hpp"

class MapData : public MyJsonObject {
public:
    // The current store; null until the first load or reset.
    static std::shared_ptr<MapData> Instance;

    // Scene key -> the tile map's state text, in the order stored.
    eng::OrderedMap<std::string, std::string> dataDic;

    // "MapData_" + sceneName.
    static std::string getSceneKey(const std::string& sceneName);

    // Stores or replaces the text of a scene key.
    void setData(const std::string& key, const std::string& text);
    // The stored text, or none with the warning "cannot get the map data: " + key.
    std::optional<std::string> getData(const std::string& key) const;

    eng::Json toJSON() const override;
    // "dataDic" is optional: an absent key leaves the map empty.
    bool parseJSON(const eng::Json& obj) override;

    static std::string getDirPath();
    static std::string getFilePath();

    // Writes the store; without one the warning "there is no instance existed! can't save
    // data...". Failures are logged as the warning "get an exception: " + text; the game goes on.
    static void save();
    // Nothing is done when a store exists and bForce is false. A missing file gives an empty store
    // (warning "cannot find the game data file!"); a file that cannot be deciphered or parsed is
    // logged and leaves the store as it was (an empty one when there was none). Returns Instance.
    static MapData* load(bool bForce);
    // A new store with an empty dataDic becomes Instance.
    static void reset();

    // The compact JSON text of Instance ("" without one).
    static std::string getJsonString();
    // Text that is not JSON: the error "get exception: " + text, false; JSON that is no object:
    // false. Otherwise parseJsonData.
    static bool parseJsonString(const std::string& text);
    // A new store read from the object becomes Instance when it parses whole; otherwise the
    // current store stays and the result is false.
    static bool parseJsonData(const eng::Json& json);
};
