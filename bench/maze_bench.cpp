// A maze scene built from its map file, as entering it builds it: the largest fixed maze, and the
// largest random maze with a fog state stored from an earlier visit.
#include <benchmark/benchmark.h>

#include <string>

#include "content/maps/MapFile.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "game/core/GameData.hpp"
#include "game/world/MapData.hpp"
#include "game/world/MazeScene.hpp"

namespace {

// The fog state of a visit that lifted the left half of the fog.
std::string halfLiftedFog(const std::string& scene) {
    std::optional<MapFile> f = MapFile::load(scene);
    if (!f) return {};
    auto holder = eng::GameObject::makeDetached("Fog");
    auto& map = holder->add<eng::TileMap>();
    f->fillTileMap(map);
    const int fog = map.layerIndex("fog");
    for (int y = 0; fog >= 0 && y < map.height; ++y)
        for (int x = 0; x < map.width / 2; ++x) map.setTile(fog, x, y, 0);
    map.saveStateToData();
    return map.dataToText();
}

void buildMaze(benchmark::State& state, const std::string& scene, bool withFog) {
    eng::TestApp app;
    GameData::setInstance(std::make_unique<GameData>());
    MapData::reset();
    const std::string fog = withFog ? halfLiftedFog(scene) : std::string();
    for (auto _ : state) {
        if (withFog) MapData::Instance->setData("MapData_" + scene, fog);
        eng::SceneManager::load(scene);
        app.step(1);
        benchmark::DoNotOptimize(MazeScene::Instance);
    }
}

void BM_LargestFixedMazeFromItsFile(benchmark::State& state) { buildMaze(state, "MazeDevildomScene", false); }
BENCHMARK(BM_LargestFixedMazeFromItsFile)->Unit(benchmark::kMillisecond);

void BM_LargestRandomMazeFromItsFileAndFogState(benchmark::State& state) { buildMaze(state, "RM5Scene", true); }
BENCHMARK(BM_LargestRandomMazeFromItsFileAndFogState)->Unit(benchmark::kMillisecond);

}  // namespace
