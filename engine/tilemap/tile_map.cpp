/*
 * Turns a JSON tile set into numbered kinds, keeps grids of those numbers in layers, and answers
 * from them who may enter a cell, how much fog is left and what to draw. A cell's value is an
 * index into the set's kinds, and the layers share one row-by-row indexing by width, so each grid
 * has to hold width times height entries. State goes from the live layers to a second copy and to
 * text; on the way back textToData fills only that copy, and rebuild must follow to make it live.
 * Each layer is drawn by a renderer on a child object, which reads the live layers when it emits.
 */
#include "engine/tilemap/tile_map.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/codec/json.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/listing_format.hpp"

namespace eng {

namespace {
std::optional<Color> parseColor(std::string_view s) {
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    unsigned v = 0;
    auto r = std::from_chars(s.data() + 1, s.data() + 7, v, 16);
    // from_chars stops without an error at the first character that is not a hex digit, so the end
    // pointer is compared too; otherwise "#12g456" would read as 0x12.
    if (r.ec != std::errc() || r.ptr != s.data() + 7) return std::nullopt;
    // For "#ff8000" v is 0xff8000: the shifts bring down 255, 128 and 0, and the casts to uint8_t
    // cut off the higher bytes.
    return Color::fromBytes(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}
const char* kindName(TileMap::Layer::Kind k) {
    switch (k) {
        case TileMap::Layer::Ground: return "ground";
        case TileMap::Layer::Overlay: return "overlay";
        case TileMap::Layer::Collision: return "collision";
        case TileMap::Layer::Fog: return "fog";
    }
    // Reached only by a value outside the enum; a new kind needs its own case above.
    return "?";
}
}  // namespace

// ---------------------------------------------------------------- tile set

uint16_t TileSet::idOfLegend(char legend) const {
    // Starting at 1 keeps 0 free to mean "not found", which callers can test as false.
    for (size_t i = 1; i < kinds.size(); ++i)
        if (kinds[i].legend == legend) return uint16_t(i);
    return 0;
}

uint16_t TileSet::idOfName(std::string_view name) const {
    for (size_t i = 1; i < kinds.size(); ++i)
        if (kinds[i].name == name) return uint16_t(i);
    return 0;
}

// The id is the position in kinds, so it depends on the order of the calls. Duplicates are not
// looked for here: the lookups return the first match, and fromJson checks before it adds.
uint16_t TileSet::add(TileKind k) {
    kinds.push_back(std::move(k));
    return uint16_t(kinds.size() - 1);
}

// Ids count the kinds accepted, not the entries read: if entry 0 is refused and entry 1 is good,
// entry 1 gets id 1. The error lines use the entry's place in the list, counted from 0.
TileSet TileSet::fromJson(const Json& json, std::vector<std::string>* errors) {
    TileSet set;
    auto fail = [&](const std::string& line) {
        if (errors) errors->push_back(line);
    };
    const Json& tiles = json["tiles"];
    if (!tiles.isArray()) {
        fail("the tile set has no \"tiles\" list");
        return set;
    }
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Json& t = tiles.at(i);
        std::string where = "tile " + std::to_string(i);
        TileKind k;
        k.name = t["name"].asString().value_or("");
        if (!k.name.empty()) where += " \"" + k.name + "\"";
        std::string legend = t["legend"].asString().value_or("");
        if (k.name.empty()) {
            fail(where + ": no name");
            continue;
        }
        // A blank is refused because it is the legend of the empty entry 0.
        if (legend.size() != 1 || legend[0] == ' ') {
            fail(where + ": the legend must be one visible character");
            continue;
        }
        k.legend = legend[0];
        // A non-zero id means that a kind accepted earlier has this legend or name. A refused kind
        // reserves neither, because it never reaches add.
        if (set.idOfLegend(k.legend) || set.idOfName(k.name)) {
            fail(where + ": its name or legend is used twice");
            continue;
        }
        // From here on a problem only clears ok, so one pass reports the bad pass words and
        // colours of a kind together before it is dropped.
        bool ok = true;
        const Json& pass = t["pass"];
        for (size_t j = 0; j < pass.size(); ++j) {
            std::string p = pass.at(j).asString().value_or("");
            // The words add up as bits: "walk" and "air" give 1 | 4 = 5. An empty list leaves
            // PassNone, a kind nobody may enter.
            if (p == "walk") k.pass |= PassWalk;
            else if (p == "boat") k.pass |= PassBoat;
            else if (p == "air") k.pass |= PassAir;
            else {
                fail(where + ": unknown pass \"" + p + "\"");
                ok = false;
            }
        }
        auto colour = parseColor(t["color"].asString().value_or(""));
        if (!colour) {
            fail(where + ": the colour must be written #rrggbb");
            ok = false;
        }
        // The pattern colour may be left out, which keeps the default of TileKind; once present it
        // has to parse.
        if (t.has("patternColor")) {
            auto pc = parseColor(t["patternColor"].asString().value_or(""));
            if (!pc) {
                fail(where + ": the pattern colour must be written #rrggbb");
                ok = false;
            } else {
                k.patternColor = *pc;
            }
        }
        if (!ok) continue;
        k.color = *colour;
        // The pattern name is not checked here. One that CellPainter::pattern does not know draws
        // no marks, just as "plain" does.
        k.pattern = t["pattern"].asString().value_or("plain");
        set.add(std::move(k));
    }
    return set;
}

// ---------------------------------------------------------------- map

TileMap* TileMap::instance() { return findFirst<TileMap>(); }

// Every live cell becomes empty, even when the size stays the same. Old tiles could not simply
// stay in place, because a new width changes which cell an index belongs to. Negative sizes become
// 0.
void TileMap::resize(int w, int h) {
    width = std::max(0, w);
    height = std::max(0, h);
    for (Layer& l : layers) l.tiles.assign(size_t(width) * size_t(height), 0);
}

int TileMap::addLayer(const std::string& name, Layer::Kind kind, int sortingOrder) {
    // For a name already taken, the kind and sorting order passed in are ignored and the layer
    // keeps its own.
    if (int i = layerIndex(name); i >= 0) return i;
    Layer l;
    l.name = name;
    l.kind = kind;
    l.sortingOrder = sortingOrder;
    // The grid takes the map's present size, so that passAt and emit can index it without a check
    // of their own. The layer's scene object comes later, from ensureLayerObjects.
    l.tiles.assign(size_t(width) * size_t(height), 0);
    layers.push_back(std::move(l));
    return int(layers.size()) - 1;
}

int TileMap::layerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return int(i);
    return -1;
}

// Any layer or cell out of range reads as 0, the same answer as an empty cell. With width 10, cell
// (3, 2) is entry 2 * 10 + 3 = 23.
uint16_t TileMap::tile(int layer, int cx, int cy) const {
    if (layer < 0 || size_t(layer) >= layers.size() || !inside({cx, cy})) return 0;
    return layers[size_t(layer)].tiles[size_t(cy) * size_t(width) + size_t(cx)];
}

// A write out of range is dropped silently. The id is not compared with the tile set; passAt
// treats an id without a kind as impassable, and emit skips it.
void TileMap::setTile(int layer, int cx, int cy, uint16_t id) {
    if (layer < 0 || size_t(layer) >= layers.size() || !inside({cx, cy})) return;
    layers[size_t(layer)].tiles[size_t(cy) * size_t(width) + size_t(cx)] = id;
}

// floor, not a plain cast, is needed left of and below the origin: with origin 0 and cells of
// 0.32, x = -0.1 gives -0.31 and so cell -1, while a cast would give 0 and count the point as
// inside. The result is not clamped, so callers test or clamp it.
Vec2i TileMap::worldToCell(Vec2 w) const {
    return {int(std::floor((w.x - origin.x) / cellSize.x)), int(std::floor((w.y - origin.y) / cellSize.y))};
}

// The half steps to the middle: with origin 0 and cells of 0.32, cell 0 has its centre at 0.16.
Vec2 TileMap::cellCentre(Vec2i c) const {
    return {origin.x + (float(c.x) + 0.5f) * cellSize.x, origin.y + (float(c.y) + 0.5f) * cellSize.y};
}

Rect TileMap::worldRect() const { return {origin.x, origin.y, float(width) * cellSize.x, float(height) * cellSize.y}; }

uint32_t TileMap::passAt(Vec2i c) const {
    if (!inside(c)) return PassNone;
    uint32_t pass = PassNone;
    // The topmost non-empty tile decides: layers later in the list lie on top.
    for (size_t i = 0; i < layers.size(); ++i) {
        const Layer& l = layers[i];
        // Skipped before the tile is read, or covered ground would take its passage from the fog
        // tile.
        if (l.kind == Layer::Fog) continue;
        uint16_t id = l.tiles[size_t(c.y) * size_t(width) + size_t(c.x)];
        if (id == 0) continue;
        const TileKind* k = tileset ? tileset->kind(id) : nullptr;
        // This replaces the value instead of adding bits, so a wall with no pass bits closes the
        // walkable grass below it. An id without a kind, or a map without a tile set, closes the
        // cell as well.
        pass = k ? k->pass : PassNone;
    }
    return pass;
}

// One shared bit is enough: mask walk | boat (3) on a walk cell (1) leaves 1, so it is not
// blocked. An empty mask is blocked everywhere.
bool TileMap::blocked(Vec2 world, uint32_t passMask) const { return (passAt(worldToCell(world)) & passMask) == 0; }

// ---------------------------------------------------------------- state

void TileMap::saveStateToData() { data_ = layers; }

std::string TileMap::dataToText() const {
    // Until something has been saved or read into the data, the live layers are written instead.
    const std::vector<Layer>& src = data_.empty() ? layers : data_;
    Json o = Json::object();
    o.set("v", 1);
    o.set("w", width);
    o.set("h", height);
    Json ls = Json::object();
    for (const Layer& l : src) {
        std::string runs;
        size_t i = 0;
        while (i < l.tiles.size()) {
            // j runs to the end of the stretch of equal ids that starts at i: the cells 0,0,0,5,5
            // become "0*3,5*2". Runs may cross from one row into the next, since the grid is taken
            // as one long list.
            size_t j = i;
            while (j < l.tiles.size() && l.tiles[j] == l.tiles[i]) ++j;
            if (!runs.empty()) runs += ',';
            runs += std::to_string(l.tiles[i]) + '*' + std::to_string(j - i);
            i = j;
        }
        ls.set(l.name, runs);
    }
    o.set("layers", std::move(ls));
    return o.dump();
}

bool TileMap::textToData(std::string_view text) {
    std::string error;
    auto parsed = Json::parse(text, &error);
    auto refuse = [&](const std::string& why) {
        Log::warning("the tile map state is refused: " + why);
        return false;
    };
    if (!parsed || !parsed->isObject()) return refuse(parsed ? "not an object" : error);
    const Json& j = *parsed;
    // A missing or different version is refused before any other field is relied on.
    if (j["v"].asInt() != 1) return refuse("unknown version");
    if (j["w"].asInt() != width || j["h"].asInt() != height) return refuse("the size differs from the map's");
    // All work goes into this copy, and data_ is replaced only after the last check, so a refusal
    // halfway changes nothing. Layers the text does not mention keep the tiles they have here.
    std::vector<Layer> next = data_.empty() ? layers : data_;
    const Json& ls = j["layers"];
    const size_t cells = size_t(width) * size_t(height);
    // Without a tile set only id 0 is accepted.
    const size_t kinds = tileset ? tileset->kinds.size() : 1;
    for (const std::string& name : ls.keys()) {
        auto it = std::find_if(next.begin(), next.end(), [&](const Layer& l) { return l.name == name; });
        if (it == next.end()) return refuse("unknown layer " + name);
        std::string runs = ls[name].asString().value_or("");
        std::vector<uint16_t> tiles;
        tiles.reserve(cells);
        std::string_view rest = runs;
        while (!rest.empty()) {
            size_t comma = rest.find(',');
            // For the last run comma is npos, and substr then takes all that is left.
            std::string_view run = rest.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            size_t star = run.find('*');
            unsigned id = 0, count = 0;
            if (star == std::string_view::npos) return refuse("a run without a count in " + name);
            auto a = std::from_chars(run.data(), run.data() + star, id);
            auto b = std::from_chars(run.data() + star + 1, run.data() + run.size(), count);
            // Both numbers must fill their side of the star completely, so "3x*2" and "3*" are
            // refused.
            if (a.ec != std::errc() || b.ec != std::errc() || a.ptr != run.data() + star ||
                b.ptr != run.data() + run.size())
                return refuse("a run that is not a number in " + name);
            if (id >= kinds) return refuse("unknown tile " + std::to_string(id) + " in " + name);
            // Checked before the insert, so an oversized count is refused without allocating room
            // for it.
            if (tiles.size() + count > cells) return refuse("too many cells in " + name);
            tiles.insert(tiles.end(), count, uint16_t(id));
        }
        // Too few is refused as well, because the grid is later indexed over the full width and
        // height.
        if (tiles.size() != cells) return refuse("too few cells in " + name);
        it->tiles = std::move(tiles);
    }
    data_ = std::move(next);
    return true;
}

// Layers are matched by name, so their order in the data does not matter. A live layer with no
// match, or with a grid of another size, keeps its tiles, as do all of them while the data is
// empty.
void TileMap::rebuild() {
    if (!data_.empty()) {
        // The drawing order and visibility are the live map's; tiles come from the data.
        for (Layer& l : layers)
            for (const Layer& d : data_)
                if (d.name == l.name && d.tiles.size() == l.tiles.size()) l.tiles = d.tiles;
    }
    ensureLayerObjects();
}

void TileMap::clearFog() {
    // The data is cleared too, or the next rebuild would bring the old fog back.
    for (auto* ls : {&layers, &data_})
        for (Layer& l : *ls)
            if (l.kind == Layer::Fog) std::fill(l.tiles.begin(), l.tiles.end(), 0);
}

// Only drawing changes: the fog tiles stay, so fogCount gives the same number and revealAround
// still clears them.
void TileMap::setFogVisible(bool on) {
    fogVisible_ = on;
    for (Layer& l : layers)
        if (l.kind == Layer::Fog) l.visible = on;
}

void TileMap::revealAround(Vec2 world, float radius) {
    // Only the square of cells around the circle is visited. After the clamping below, a square
    // wholly outside the map has lo above hi, and the loops do not run.
    Vec2i lo = worldToCell({world.x - radius, world.y - radius});
    Vec2i hi = worldToCell({world.x + radius, world.y + radius});
    lo = {std::max(lo.x, 0), std::max(lo.y, 0)};
    hi = {std::min(hi.x, width - 1), std::min(hi.y, height - 1)};
    const float r2 = radius * radius;
    for (Layer& l : layers) {
        if (l.kind != Layer::Fog) continue;
        for (int y = lo.y; y <= hi.y; ++y)
            for (int x = lo.x; x <= hi.x; ++x) {
                Vec2 c = cellCentre({x, y});
                float dx = c.x - world.x, dy = c.y - world.y;
                // The cell's centre decides, not its corners. With cells of 0.32, the point at the
                // centre of (0, 0) and radius 0.4, cell (1, 0) lies 0.32 away and is cleared,
                // while (1, 1) lies 0.45 away and stays. The saved data keeps its fog until
                // saveStateToData runs.
                if (dx * dx + dy * dy <= r2) l.tiles[size_t(y) * size_t(width) + size_t(x)] = 0;
            }
    }
}

int TileMap::fogCount() const {
    int n = 0;
    for (const Layer& l : layers)
        if (l.kind == Layer::Fog) n += int(std::count_if(l.tiles.begin(), l.tiles.end(), [](uint16_t t) { return t != 0; }));
    return n;
}

void TileMap::onCreate() { ensureLayerObjects(); }

void TileMap::onFixedStep() {
    // Works in whole cells from the position at this step, so a fast mover can leave fog between
    // two steps.
    if (Transform* t = fogRevealer.get()) revealAround(t->position().xy(), fogRadius);
}

std::string TileMap::describe() const {
    return "cells=" + std::to_string(width) + "x" + std::to_string(height) + " layers=" + std::to_string(layers.size());
}

// Can be called again and again: a child found by name is reused with its renderer, and only the
// missing ones are made. The index and sorting order are copied, so a change to them in layers
// shows up after the next call.
void TileMap::ensureLayerObjects() {
    if (!gameObject().live()) return;
    for (size_t i = 0; i < layers.size(); ++i) {
        std::string name = "Layer " + layers[i].name;
        GameObject* g = gameObject().child(name);
        if (!g) g = create(name, &transform());
        auto* r = g->get<TileLayerRenderer>();
        if (!r) r = &g->add<TileLayerRenderer>();
        r->map = this;
        r->layer = int(i);
        r->sortingOrder = layers[i].sortingOrder;
    }
}

// ---------------------------------------------------------------- drawing

Bounds TileLayerRenderer::bounds() const {
    TileMap* m = map.get();
    if (!m) return Bounds(transform().position(), {0, 0, 0});
    Rect r = m->worldRect();
    // Covers the whole grid, however few cells are filled, as a flat box at the renderer's own
    // depth.
    return Bounds({r.center().x, r.center().y, transform().position().z}, {r.width, r.height, 0});
}

namespace {
Color faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Appends shapes for one cell to a mesh shared by the whole layer. Positions are fractions of the
// cell, with (0, 0) at its bottom left and (1, 1) at its top right, so marks scale with the cell
// size.
struct CellPainter {
    MeshCmd& m;
    const DrawContext& ctx;
    Vec2 o, s;  // cell origin and size in world units
    void quad(float x0, float y0, float x1, float y1, Color c) {
        // Indices count from the start of the shared mesh, so each shape adds the number of
        // vertices already there: a second quad has b = 4 and uses 4, 5, 6 and 4, 6, 7.
        uint32_t b = uint32_t(m.vertices.size());
        for (Vec2 p : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}})
            m.vertices.push_back({ctx.toScreen({o.x + p.x * s.x, o.y + p.y * s.y, 0}), c, p});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(b + k);
    }
    void tri(Vec2 a, Vec2 b2, Vec2 c2, Color c) {
        uint32_t b = uint32_t(m.vertices.size());
        for (Vec2 p : {a, b2, c2}) m.vertices.push_back({ctx.toScreen({o.x + p.x * s.x, o.y + p.y * s.y, 0}), c, p});
        for (uint32_t k : {0u, 1u, 2u}) m.indices.push_back(b + k);
    }
    // A new pattern name needs a branch here, since an unknown one falls through without marks.
    void pattern(const std::string& p, Color c) {
        if (p == "dots") {
            quad(0.2f, 0.2f, 0.35f, 0.35f, c);
            quad(0.65f, 0.6f, 0.8f, 0.75f, c);
        } else if (p == "waves") {
            quad(0.15f, 0.3f, 0.55f, 0.38f, c);
            quad(0.45f, 0.65f, 0.85f, 0.73f, c);
        } else if (p == "trees") {
            tri({0.2f, 0.3f}, {0.8f, 0.3f}, {0.5f, 0.9f}, c);
            quad(0.45f, 0.1f, 0.55f, 0.3f, c);
        } else if (p == "bumps") {
            tri({0.1f, 0.2f}, {0.9f, 0.2f}, {0.5f, 0.6f}, c);
        } else if (p == "peaks") {
            tri({0.05f, 0.1f}, {0.95f, 0.1f}, {0.5f, 0.95f}, c);
        } else if (p == "bricks") {
            quad(0, 0.47f, 1, 0.53f, c);
            quad(0.47f, 0.53f, 0.53f, 1, c);
            quad(0.2f, 0, 0.26f, 0.47f, c);
        } else if (p == "planks") {
            quad(0.3f, 0, 0.35f, 1, c);
            quad(0.65f, 0, 0.7f, 1, c);
        } else if (p == "grid") {
            quad(0, 0, 1, 0.06f, c);
            quad(0, 0, 0.06f, 1, c);
        } else if (p == "cross") {
            quad(0.45f, 0.15f, 0.55f, 0.85f, c);
            quad(0.15f, 0.45f, 0.85f, 0.55f, c);
        } else if (p == "stripes") {
            tri({0, 0}, {0.3f, 0}, {0, 0.3f}, c);
            tri({0.7f, 1}, {1, 1}, {1, 0.7f}, c);
            quad(0.35f, 0.45f, 0.65f, 0.55f, c);
        }
    }
};
}  // namespace

void TileLayerRenderer::emit(DrawContext& ctx) const {
    TileMap* m = map.get();
    if (!m || layer < 0 || size_t(layer) >= m->layers.size()) return;
    const TileMap::Layer& l = m->layers[size_t(layer)];
    if (!l.visible) return;
    // Both ends are inclusive; a map of width 0 has hi.x = -1 and draws nothing.
    Vec2i lo{0, 0}, hi{m->width - 1, m->height - 1};
    // Cells outside the view are left out. Without a camera the whole grid is drawn.
    if (ctx.camera) {
        Rect view = ctx.camera->worldRect();
        Vec2i a = m->worldToCell(view.min()), b = m->worldToCell(view.max());
        lo = {std::max(lo.x, a.x), std::max(lo.y, a.y)};
        hi = {std::min(hi.x, b.x), std::min(hi.y, b.y)};
    }
    MeshCmd cmd;
    const Material& mat = effectiveMaterial();
    cmd.mode = mat.mode;
    cmd.fillColor = mat.fillColor;
    const TileSet* set = m->tileset.get();
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) {
            uint16_t id = l.tiles[size_t(y) * size_t(m->width) + size_t(x)];
            const TileKind* k = set ? set->kind(id) : nullptr;
            // Covers empty cells, ids beyond the set and a missing tile set alike.
            if (!k) continue;
            CellPainter p{cmd, ctx, {m->origin.x + float(x) * m->cellSize.x, m->origin.y + float(y) * m->cellSize.y},
                          m->cellSize};
            // The ground quad goes in before the marks, so the marks come later in the mesh and
            // lie over it.
            p.quad(0, 0, 1, 1, faded(k->color, ctx.alpha));
            p.pattern(k->pattern, faded(k->patternColor, ctx.alpha));
        }
    // A layer with nothing in view adds no command, and so no listing line.
    if (!cmd.indices.empty()) ctx.list.add(std::move(cmd), gameObject().name());
}

std::string TileLayerRenderer::describe() const {
    TileMap* m = map.get();
    if (!m || layer < 0 || size_t(layer) >= m->layers.size()) return "tiles (no map)";
    const TileMap::Layer& l = m->layers[size_t(layer)];
    // Counts the whole layer, not just the cells in view.
    size_t filled = size_t(std::count_if(l.tiles.begin(), l.tiles.end(), [](uint16_t t) { return t != 0; }));
    return std::string("tiles ") + kindName(l.kind) + " order=" + std::to_string(sortingOrder) + " cells=" +
           std::to_string(filled) + (l.visible ? "" : " hidden");
}

}  // namespace eng
