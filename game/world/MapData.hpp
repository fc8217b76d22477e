#pragma once
// Stand-in for the store of the tile-map states of visited scenes, until the map-state file is
// built; that work replaces this file under the same names.
#include <optional>
#include <string>

class MapData {
public:
    static MapData* Instance;
    // Reads the file only when no store is loaded or when forced; a missing file gives an empty store.
    static MapData* load(bool bForce);
    // Writes the file when a store exists.
    static void save();
    // Replaces the store with an empty one.
    static void reset();
};
