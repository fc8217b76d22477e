#pragma once
// Stand-in for the scene's 2D tile map until the engine's tile map exists: the part of its
// interface the game scene base calls (one per scene or none; whether the scene keeps the map's
// state itself; the state written to its data, to text and back; rebuild; fog). Replaced by the
// tile map under its own name when it is built.
#include <string>
#include <string_view>

#include "engine/core/object.hpp"

class TileMapSeam : public eng::ComponentT<TileMapSeam> {
public:
    static TileMapSeam* instance() { return eng::findFirst<TileMapSeam>(); }
    bool keepsOwnState = false;
    // The stand-in's whole state is one text.
    std::string state;
    std::string data;
    bool fogVisible = true;
    int rebuilds = 0;

    void saveStateToData() { data = state; }
    std::string dataToText() const { return data; }
    bool textToData(std::string_view text) {
        data = std::string(text);
        return true;
    }
    void rebuild() {
        state = data;
        ++rebuilds;
    }
    void clearFog() {}
    void setFogVisible(bool on) { fogVisible = on; }
};
