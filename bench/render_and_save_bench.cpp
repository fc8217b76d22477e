// What runs every frame or at every save, measured: the draw-list build over a scene of many
// sprites and UI texts, and the saved state's trip through JSON text.
#include <benchmark/benchmark.h>

#include "engine/render/draw_list.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"

namespace {

// Scene setup stays outside the timed loop, so the figure is the build alone. With 64 tiles a row,
// i = 70 lands in column 6, row 1, at (-8.08, -4.68).
void BM_DrawListBuild(benchmark::State& state) {
    eng::TestApp app;
    eng::create("MainCamera")->add<eng::Camera>();
    const eng::Sprite* block = eng::Resources::sprite("Images/main_atlas/white_block");
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        eng::GameObject* g = eng::create("Tile");
        g->transform().localPosition = {float(i % 64) * 0.32f - 10, float(i / 64) * 0.32f - 5, 0};
        auto& sr = g->add<eng::SpriteRenderer>();
        sr.sprite = block;
        // Successive tiles differ in order, so creation order is not sorting order.
        sr.sortingOrder = i % 7;
    }
    eng::GameObject* canvas = eng::create("UICanvas", nullptr, true);
    canvas->add<eng::Canvas>();
    for (int i = 0; i < 40; ++i) eng::create("Label", &canvas->transform(), true)->add<eng::Text>().text = "Label";
    // Kept across iterations: each build is handed the list the previous one filled.
    eng::DrawList list;
    for (auto _ : state) {
        eng::RenderSystem::build(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    // Counts sprites only; the 40 labels add to the time, weighing more at 500 than at 4000.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DrawListBuild)->Arg(500)->Arg(4000);

// Parsing stops at the JSON tree; no GameData is rebuilt from it.
void BM_SavedStateJsonRoundTrip(benchmark::State& state) {
    eng::TestApp app;
    GameData::reset();
    for (auto _ : state) {
        std::string text = GameData::Instance->toJSONText();
        benchmark::DoNotOptimize(text.data());
        auto parsed = eng::Json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_SavedStateJsonRoundTrip);

}  // namespace

// Defines main, so it must stay outside the unnamed namespace and appear once per program.
BENCHMARK_MAIN();
