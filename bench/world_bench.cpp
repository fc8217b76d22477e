// The world's per-frame work, measured: the draw list of a large four-layer tile map in view, and
// one fixed step of many walkers among many trigger volumes.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/application.hpp"
#include "engine/physics/volume.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "engine/tilemap/tile_map.hpp"

namespace {

// bigMap places these tiles by the numbers 1 to 4, in the order they are added here, so a tile put
// in the middle would change what its layers show.
std::shared_ptr<eng::TileSet> tiles() {
    auto set = std::make_shared<eng::TileSet>();
    set->add({"grass", '.', eng::PassWalk | eng::PassAir, eng::Color::fromBytes(95, 174, 74), eng::Color::fromBytes(74, 145, 57), "dots"});
    set->add({"forest", 'T', eng::PassWalk | eng::PassAir, eng::Color::fromBytes(47, 110, 44), eng::Color::black(), "trees"});
    set->add({"water", '~', eng::PassBoat | eng::PassAir, eng::Color::fromBytes(90, 167, 224), eng::Color::white(), "waves"});
    set->add({"fog", '?', eng::PassAir, eng::Color::fromBytes(16, 20, 24)});
    return set;
}

eng::TileMap& bigMap(int size) {
    auto& map = eng::create("TileMap")->add<eng::TileMap>();
    map.tileset = tiles();
    map.resize(size, size);
    const int ground = map.addLayer("ground", eng::TileMap::Layer::Ground, 0);
    const int over = map.addLayer("overlay", eng::TileMap::Layer::Overlay, 1);
    const int deco = map.addLayer("deco", eng::TileMap::Layer::Overlay, 2);
    const int fog = map.addLayer("fog", eng::TileMap::Layer::Fog, 9);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            map.setTile(ground, x, y, 1);
            // The patterns use no randomness, so each run draws the same map. The first marks one
            // cell in 11 along a row (x = 0, 11, 22 in row 0), the second marks diagonals 13
            // apart, and the last marks cells where x or y is a multiple of 5, about 36 in 100.
            if ((x * 7 + y * 3) % 11 == 0) map.setTile(over, x, y, 2);
            if ((x + y) % 13 == 0) map.setTile(deco, x, y, 3);
            if ((x * y) % 5 == 0) map.setTile(fog, x, y, 4);
        }
    map.rebuild();
    return map;
}

void BM_TileMapDrawListInView(benchmark::State& state) {
    eng::TestApp app;
    eng::GameObject* cam = eng::create("MainCamera");
    cam->transform().localPosition = {40, 40, -10};
    cam->add<eng::Camera>().orthoSize = 2.5f;
    bigMap(256);
    eng::DrawList list;
    for (auto _ : state) {
        eng::RenderSystem::build(list);
        // Keeps the compiler from dropping the build as work whose result is not read.
        benchmark::DoNotOptimize(list.items.data());
    }
}
BENCHMARK(BM_TileMapDrawListInView)->Unit(benchmark::kMicrosecond);

void BM_FixedStepMoversAndVolumes(benchmark::State& state) {
    eng::TestApp app;
    bigMap(64);
    for (int i = 0; i < 200; ++i) {
        eng::GameObject* g = eng::create("Volume");
        // Twenty to a row, 1 apart, with the rows 2 apart: i = 45 lands at (5, 4).
        g->transform().localPosition = {float(i % 20) * 1.0f, float(i / 20) * 2.0f, 0};
        auto& v = g->add<eng::BoxVolume>();
        v.isTrigger = true;
        v.size = {0.32f, 0.32f, 1};
    }
    for (int i = 0; i < 60; ++i) {
        eng::GameObject* g = eng::create("Walker");
        // i = 37 lands at (11.5, 8.5). The grid spans x 1 to 14.5 and y 1 to 13.5, within the
        // spread of the volumes.
        g->transform().localPosition = {1 + float(i % 10) * 1.5f, 1 + float(i / 10) * 2.5f, 0};
        g->add<eng::TileBody>();
        g->add<eng::Body>();
        g->add<eng::BoxVolume>().size = {0.2f, 0.2f, 1};
        // The two remainders mix the signs, so walkers head along four diagonals: i = 0 gives (-1,
        // -0.5), i = 3 gives (1, -0.5).
        g->add<eng::CharacterMover>().move(i % 2 ? 1.0f : -1.0f, i % 3 ? 0.5f : -0.5f);
    }
    // One step outside the timed loop, so what new objects need in their first step is not
    // measured.
    app.step();
    for (auto _ : state) {
        // Looking the bodies up is part of the measured time.
        for (eng::TileBody* b : eng::findAll<eng::TileBody>()) b->onFixedStep();
        eng::Volumes::step();
    }
}
BENCHMARK(BM_FixedStepMoversAndVolumes)->Unit(benchmark::kMicrosecond);

}  // namespace
