#pragma once
// Map files: assets/Maps/<Scene>.json, read against the tile set assets/Maps/tileset.json.
//
//   {"scene": "Map1Scene",
//    "controller": {"kind": "MapScene", "fields": {"index": 1, "zone": "Unknown", "music": "map_bgm",
//                                                  "encounters": true}},
//    "size": [w, h], "cellSize": 0.32,
//    "layers": [{"name": "ground", "kind": "ground", "order": 0, "rows": ["....", ...]}, ...],
//    "objects": [{"kind": "Teleporter", "name": "Home Gate", "layer": "object", "cell": [x, y],
//                 "fields": {"targetScene": "HomeScene", "targetTeleporter": "Home Door"},
//                 "refs": {"field": "Other Object"},
//                 "children": [{"kind": "Spot", "name": "ExitSpot", "cell": [x, y]}]}]}
//
// Rows are written top row first, one legend character per cell (a space: no tile). Cells of
// objects count from the top-left cell, as the rows read; "rect": [x, y, w, h] instead of "cell"
// covers several (areas, spawn bounds, volumes). Problems are collected as lines naming the file
// (and the row or object); what is valid is still built.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/math/math.hpp"
#include "engine/tilemap/tile_map.hpp"

class BaseScene;

struct MapObjectSpec {
    std::string kind, name, layer = "object";
    eng::RectI cells{0, 0, 1, 1};  // x, y from the top-left cell
    bool hasRect = false;
    eng::Json fields = eng::Json::object();
    std::vector<std::pair<std::string, std::string>> refs;  // field -> object name
    std::vector<MapObjectSpec> children;
};

struct MapLayerSpec {
    std::string name;
    eng::TileMap::Layer::Kind kind = eng::TileMap::Layer::Ground;
    int order = 0;
    std::vector<std::string> rows;
};

struct MapFile {
    std::string file;  // for the messages
    std::string scene;
    std::string controllerKind;
    eng::Json controllerFields = eng::Json::object();
    int width = 0, height = 0;
    float cellSize = 0.32f;
    std::vector<MapLayerSpec> layers;
    std::vector<MapObjectSpec> objects;
    std::vector<std::string> errors;

    // The object kinds the loader builds itself; any other kind must be a registered template.
    static bool isBuiltInKind(std::string_view kind);
    static bool isKnownKind(std::string_view kind);

    static MapFile parse(std::string_view fileName, std::string_view text, const eng::TileSet& tiles);
    // The shipped tile set (one per run) and map of a scene; a missing file gives none, logged.
    static const std::shared_ptr<const eng::TileSet>& tileset();
    static std::optional<MapFile> load(std::string_view sceneName);

    // Cell (top-left counting) to world: the centre of the cell / the bottom-left corner of cell (0,0)
    // lies at the origin.
    eng::Vec2 cellCentre(int x, int yFromTop) const;
    eng::Vec2 rectCentre(const eng::RectI& r) const;
    eng::Vec2i toMapCell(int x, int yFromTop) const { return {x, height - 1 - yFromTop}; }

    // Fills the tile map (size, layers; unknown legends become empty cells).
    void fillTileMap(eng::TileMap& map) const;
    // Builds the tile map object "TileMap" and the objects under the scene's layers; the objects'
    // references are resolved by name once all exist. Returns the tile map.
    eng::TileMap* build(BaseScene& target) const;
};
