// maptool: the map files' helper.
//   maptool check [FILE...] [--assets DIR]   the map test (all map files when none is named);
//                                            one line per problem, exit 1 when there is any
//   maptool png FILE OUT [--cell N]           the tiles and object marks as a picture, to review
//   maptool gen --scene NAME --size W H [--rooms] [--seed S]
//                                            a seeded starting layout, finished by hand
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "content/maps/MapFile.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/image_codec.hpp"
#include "engine/render/bitmap.hpp"
#include "game_settings.hpp"
#include "tools/assetcheck/SourceScan.hpp"
#include "tools/maptool/MapCheck.hpp"

namespace {
// Returns the program's exit code. Problems in the map go to the error stream but do not stop the
// drawing, so a half-finished map can still be looked at.
int drawPng(const std::string& assets, const std::string& file, const std::string& out, int cell) {
    auto tj = assetcheck::readText(assets + "/Maps/tileset.json");
    auto mj = assetcheck::readText(file);
    if (!tj || !mj) {
        // When neither file can be read, the tile set is the one named.
        std::cerr << "cannot read " << (tj ? file : assets + "/Maps/tileset.json") << "\n";
        return 1;
    }
    auto parsed = eng::Json::parse(*tj);
    eng::TileSet tiles = parsed ? eng::TileSet::fromJson(*parsed, nullptr) : eng::TileSet{};
    MapFile m = MapFile::parse(std::filesystem::path(file).filename().string(), *mj, tiles);
    for (auto& e : m.errors) std::cerr << e << "\n";
    // Without a size there is no picture to make; the reasons were printed just above.
    if (m.width == 0) return 1;
    eng::Bitmap pic(m.width * cell, m.height * cell, eng::Rgba8{0, 0, 0, 255});
    // Layers are painted in list order, each tile filling its whole cell, so a later layer hides
    // an earlier one.
    for (const MapLayerSpec& l : m.layers) {
        if (l.kind == eng::TileMap::Layer::Fog) continue;  // the review shows what lies under it
        for (size_t r = 0; r < l.rows.size(); ++r)
            for (size_t c = 0; c < l.rows[r].size(); ++c) {
                // A legend character that stands for no tile leaves the cell as the layers beneath
                // painted it, or black.
                const eng::TileKind* k = tiles.kind(tiles.idOfLegend(l.rows[r][c]));
                if (!k) continue;
                for (int y = 0; y < cell; ++y)
                    for (int x = 0; x < cell; ++x) {
                        // A short upright stroke marks patterned tiles: with 8 pixels per cell it
                        // lies at x = 4 and runs from y = 2 to 5. Cells under 4 pixels are too
                        // small for it and stay plain.
                        bool mark = cell >= 4 && x == cell / 2 && y >= cell / 4 && y < cell - cell / 4 && k->pattern != "plain";
                        pic.set(int(c) * cell + x, int(r) * cell + y, eng::Rgba8::from(mark ? k->patternColor : k->color));
                    }
            }
    }
    // Objects: a frame in a colour by kind over their cells.
    std::function<void(const MapObjectSpec&)> mark = [&](const MapObjectSpec& o) {
        eng::Rgba8 col = o.kind == "Teleporter" || o.kind == "MyTeleporter" || o.kind == "TownPortal" ? eng::Rgba8{255, 0, 255, 255}
                         : o.kind == "StandPoint" ? eng::Rgba8{255, 255, 0, 255}
                         : o.kind == "Area"       ? eng::Rgba8{255, 255, 255, 255}
                                                  : eng::Rgba8{255, 64, 64, 255};
        // x1 and y1 are the last pixels inside the frame, not one past it: at 8 pixels per cell,
        // an object at column 2 with width 3 spans pixels 16 to 39.
        int x0 = o.cells.x * cell, y0 = o.cells.y * cell, x1 = (o.cells.x + o.cells.width) * cell - 1,
            y1 = (o.cells.y + o.cells.height) * cell - 1;
        // Each pixel is tested against the picture, since objects may be placed partly or wholly
        // outside the map.
        for (int x = x0; x <= x1; ++x)
            for (int y : {y0, y1})
                if (x >= 0 && y >= 0 && x < pic.width() && y < pic.height()) pic.set(x, y, col);
        for (int y = y0; y <= y1; ++y)
            for (int x : {x0, x1})
                if (x >= 0 && y >= 0 && x < pic.width() && y < pic.height()) pic.set(x, y, col);
        for (auto& ch : o.children) mark(ch);
    };
    for (auto& o : m.objects) mark(o);
    if (!eng::ImageCodec::writePng(out, pic)) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

// Terrain: grass with seeded blobs of forest, hills and a lake; rooms: walls round floor rooms
// joined by doors. Both leave objects to the author.
std::string generate(const std::string& scene, int w, int h, bool rooms, uint64_t seed) {
    // The layout depends on the seed and on the order of the draws below; adding, removing or
    // reordering a draw changes what an existing seed gives.
    eng::Random::seed(seed);
    // One text per row, the top row first. Open terrain starts as all ground, rooms start as solid
    // wall and are carved out.
    std::vector<std::string> rows(size_t(h), std::string(size_t(w), rooms ? '#' : '.'));
    // Fills n discs at random centres, cut off at the map's edge. With r = 2 the offset (1, 1)
    // gives 2 <= 4 and is filled, while (2, 1) gives 5 and is not.
    auto blob = [&](char t, int n, int radius) {
        for (int i = 0; i < n; ++i) {
            int cx = eng::Random::range(0, w), cy = eng::Random::range(0, h);
            int r = eng::Random::range(1, radius + 1);
            for (int y = cy - r; y <= cy + r; ++y)
                for (int x = cx - r; x <= cx + r; ++x)
                    if (x >= 0 && y >= 0 && x < w && y < h && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                        rows[size_t(y)][size_t(x)] = t;
        }
    };
    if (!rooms) {
        // The counts grow with the area: 40 by 30 is 1200 cells, which gives 8 blobs of the first
        // sort and 4 of the second, and max keeps at least one on small maps. Later blobs
        // overwrite earlier ones, so the lake, here with a radius limit of 5, is never covered.
        blob('T', std::max(1, w * h / 150), 3);
        blob('h', std::max(1, w * h / 300), 2);
        blob('~', 1, std::max(2, std::min(w, h) / 6));
    } else {
        int x = 1;
        // x is the left column of the next room, starting at 1 to leave the outer wall standing. A
        // map must be at least 6 wide for the first room to be cut.
        while (x + 4 < w) {
            // The max calls keep each upper bound above its lower one on low maps: with h = 4, h -
            // 2 is 2 and would fall below the 3.
            int rw = eng::Random::range(4, 9), rh = eng::Random::range(3, std::max(4, h - 2));
            int y0 = eng::Random::range(1, std::max(2, h - rh));
            // Stops one short of the bottom and right edges, so a room that would run over is cut
            // and the outer wall stays closed.
            for (int y = y0; y < std::min(h - 1, y0 + rh); ++y)
                for (int xx = x; xx < std::min(w - 1, x + rw); ++xx) rows[size_t(y)][size_t(xx)] = '_';
            // One wall column is left after the room, and the door goes into it: a room at x = 1
            // with rw = 5 has floor in columns 1 to 5, its door in column 6, and the next room
            // begins at 7.
            int next = x + rw + 1;
            if (next < w - 1) rows[size_t(y0)][size_t(next - 1)] = 'D';
            x = next;
        }
    }
    eng::Json o = eng::Json::object();
    o.set("scene", scene);
    eng::Json ctrl = eng::Json::object();
    ctrl.set("kind", rooms ? "HomeScene" : "MapScene");
    ctrl.set("fields", eng::Json::object());
    o.set("controller", ctrl);
    eng::Json size = eng::Json::array();
    size.push(w);
    size.push(h);
    o.set("size", size);
    eng::Json layer = eng::Json::object();
    layer.set("name", "ground");
    layer.set("kind", "ground");
    layer.set("order", 0);
    eng::Json rs = eng::Json::array();
    for (auto& r : rows) rs.push(r);
    layer.set("rows", rs);
    eng::Json layers = eng::Json::array();
    layers.push(layer);
    o.set("layers", layers);
    // MapCheck accepts a map without objects even though it has no arrival spot. It does expect
    // the file to be named after the scene.
    o.set("objects", eng::Json::array());
    return o.dump();
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Checks, draws and lays out the game's map files"};
    // Exactly one subcommand has to be given, which is why the last branch of main can take gen
    // for granted.
    cli.require_subcommand(1);
    // Shared by the --assets options of check and png; only one of them is used in a run.
    std::string assets = game_settings::kAssetsDir;

    auto* check = cli.add_subcommand("check", "the map test on the named map files (all when none is named)");
    std::vector<std::string> files;
    check->add_option("files", files, "map files")->check(CLI::ExistingFile);
    check->add_option("--assets", assets, "the assets folder")->check(CLI::ExistingDirectory);

    auto* png = cli.add_subcommand("png", "draws a map file's tiles and object marks");
    std::string pngIn, pngOut;
    int cellPx = 8;
    png->add_option("file", pngIn, "map file")->required()->check(CLI::ExistingFile);
    png->add_option("out", pngOut, "picture to write")->required();
    png->add_option("--cell", cellPx, "pixels per cell")->check(CLI::Range(1, 64));
    png->add_option("--assets", assets, "the assets folder")->check(CLI::ExistingDirectory);

    auto* gen = cli.add_subcommand("gen", "prints a seeded starting layout of terrain or rooms");
    std::string scene = "NewScene";
    std::vector<int> size{40, 30};
    bool rooms = false;
    uint64_t seed = 1;
    gen->add_option("--scene", scene, "scene name");
    // generate() relies on the lower limit of 4 for its room sizes, and the default gives both
    // values when the option is left out.
    gen->add_option("--size", size, "width and height")->expected(2)->check(CLI::Range(4, 1024));
    gen->add_flag("--rooms", rooms, "rooms joined by doors instead of open terrain");
    gen->add_option("--seed", seed, "seed of the layout");
    // The macro returns from main by itself after a parse error or a request for help.
    CLI11_PARSE(cli, argc, argv);

    if (*check) {
        std::vector<std::string> problems = MapCheck::run(assets, files);
        for (const std::string& p : problems) std::cout << p << "\n";
        // The count goes to the same stream as the problems and is printed even when there are
        // none; a script should go by the exit code.
        std::cout << "maptool check: " << problems.size() << " problem(s)\n";
        return problems.empty() ? 0 : 1;
    }
    if (*png) return drawPng(assets, pngIn, pngOut, cellPx);
    // The layout goes to standard output, to be redirected into a file.
    std::cout << generate(scene, size[0], size[1], rooms, seed) << "\n";
    return 0;
}
