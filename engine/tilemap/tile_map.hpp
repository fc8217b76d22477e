#pragma once
// The tile map of a scene: a grid of cells in layers, each cell a tile id of the map's tile set.
// Tile 0 is an empty cell. The tile set gives every kind its legend character (how map files write
// it), its pass bits (who may enter a cell of that kind) and the colour and pattern it is drawn in.
//
// A cell's passage is the pass bits of its topmost non-empty tile among the ground, overlay and
// collision layers (a bridge over water lets walkers across; a wall on grass stops them); fog
// layers play no part. Outside the grid nothing passes.
//
// Saved state: the map keeps a copy of its layers, its "data". saveStateToData copies the live
// layers into it, dataToText writes it as compact JSON
//   {"v":1,"w":W,"h":H,"layers":{"name":"id*count,id*count,..."}}
// (run-length rows from the bottom-left cell, fog included), textToData reads such a text back
// into the data (refusing a text of another size, an unknown layer or tile, or a wrong count, and
// then leaving the data as it was), and rebuild makes the data the live layers again and redraws.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

class Json;

enum PassBits : uint32_t { PassNone = 0, PassWalk = 1, PassBoat = 2, PassAir = 4 };

struct TileKind {
    std::string name;
    char legend = ' ';
    uint32_t pass = PassNone;
    Color color = Color::white();
    Color patternColor = Color::black();
    // How the cell is marked over its colour: "plain", "dots", "waves", "trees", "bumps", "peaks",
    // "bricks", "planks", "grid", "cross", "stripes".
    std::string pattern = "plain";
};

struct TileSet {
    // Index = tile id; index 0 is the empty cell and is never looked up by legend or name.
    std::vector<TileKind> kinds{TileKind{}};

    const TileKind* kind(uint16_t id) const { return id > 0 && id < kinds.size() ? &kinds[id] : nullptr; }
    // 0 when no kind has it.
    uint16_t idOfLegend(char legend) const;
    uint16_t idOfName(std::string_view name) const;
    uint16_t add(TileKind k);
    // {"tiles":[{"name","legend","pass":["walk","boat","air"],"color":"#rrggbb","pattern",
    // "patternColor"}]}. Problems are appended to errors (each a line naming the kind); a kind with
    // a problem is left out.
    static TileSet fromJson(const Json& json, std::vector<std::string>* errors);
};

class TileMap : public ComponentT<TileMap> {
public:
    struct Layer {
        enum Kind { Ground, Overlay, Collision, Fog };
        std::string name;
        Kind kind = Ground;
        std::vector<uint16_t> tiles;  // width x height, row by row from the bottom
        int sortingOrder = 0;
        bool visible = true;
    };

    // The first live tile map, or null.
    static TileMap* instance();

    bool keepsOwnState = false;
    Vec2 cellSize{0.32f, 0.32f};
    int width = 0, height = 0;
    Vec2 origin;  // world position of the bottom-left corner of cell (0, 0)
    std::vector<Layer> layers;
    std::shared_ptr<const TileSet> tileset;
    // While set, fog within fogRadius world units of it is cleared after every fixed step.
    Ref<Transform> fogRevealer;
    float fogRadius = 3;

    void resize(int w, int h);
    // Adds an empty layer (or answers the existing one of that name); returns its index.
    int addLayer(const std::string& name, Layer::Kind kind, int sortingOrder);
    int layerIndex(std::string_view name) const;  // -1 when none
    uint16_t tile(int layer, int cx, int cy) const;
    void setTile(int layer, int cx, int cy, uint16_t id);
    bool inside(Vec2i c) const { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; }

    Vec2i worldToCell(Vec2 world) const;
    Vec2 cellCentre(Vec2i cell) const;
    Rect worldRect() const;
    uint32_t passAt(Vec2i cell) const;
    // No pass bit of the mask lets into the cell under the point.
    bool blocked(Vec2 world, uint32_t passMask) const;

    void saveStateToData();
    std::string dataToText() const;
    bool textToData(std::string_view text);
    void rebuild();

    // Every fog cell cleared, live and in the data.
    void clearFog();
    void setFogVisible(bool on);
    bool fogVisible() const { return fogVisible_; }
    // Clears the fog of every cell whose centre lies within radius of the point.
    void revealAround(Vec2 world, float radius);
    // Fog cells still covered (all fog layers).
    int fogCount() const;

    void onCreate() override;
    void onFixedStep() override;
    std::string describe() const override;

private:
    std::vector<Layer> data_;
    bool fogVisible_ = true;
    void ensureLayerObjects();
};

// Draws one layer of its map as one mesh: a quad per visible cell in view, in the tile's colour,
// with its pattern marks. One listing line per layer.
class TileLayerRenderer : public ComponentT<TileLayerRenderer, Renderer> {
public:
    Ref<TileMap> map;
    int layer = 0;
    Bounds bounds() const override;
    void emit(DrawContext& ctx) const override;
    std::string describe() const override;
    void visitRefs(const RefVisitor& v) override { v(map); }
};

}  // namespace eng
