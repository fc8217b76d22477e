// A headless frame in which nothing is due, over scenes of growing size: objects whose components
// have no frame hook, routines parked on long waits, tweens held back by long delays and a laid-out
// UI canvas nobody touches. The draw list is off, as in a fast-forwarded battle. Such a frame should
// cost the same whatever the scene holds.
#include <benchmark/benchmark.h>

#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/routine.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"

namespace {

// Game state on an object: no frame hook of its own.
struct Inert : eng::ComponentT<Inert> {
    int value = 0;
    eng::Routine parked() { co_await eng::Wait{1e9}; }
};

void buildIdleScene(int objects) {
    const eng::Sprite* block = eng::Resources::sprite("Images/main_atlas/white_block");
    for (int i = 0; i < objects; ++i) {
        eng::GameObject* g = eng::create("Cell");
        g->transform().localPosition = {float(i % 32), float(i / 32), 0};
        auto& inert = g->add<Inert>();
        g->add<eng::SpriteRenderer>().sprite = block;
        if (i % 10 == 0) {
            inert.startRoutine(inert.parked());
            eng::tw::moveX(g->transform(), 5, 1).delay(1e9);
        }
    }
    eng::GameObject* canvas = eng::create("UICanvas", nullptr, true);
    canvas->add<eng::Canvas>();
    for (int i = 0; i < 20; ++i) {
        eng::GameObject* panel = eng::create("Panel", &canvas->transform(), true);
        uiRectOf(*panel)->setLayout({0, 0}, {0, 0}, {0, 0}, {float(i * 50), 10}, {48, 30});
        panel->add<eng::Image>();
        eng::create("Label", &panel->transform(), true)->add<eng::Text>().text = "Label";
    }
}

void BM_IdleFrame(benchmark::State& state) {
    eng::TestApp app;
    eng::RenderSystem::setEnabled(false);
    buildIdleScene(int(state.range(0)));
    app.step(2);  // starts and first frames behind us
    const int64_t dt = eng::Time::toUs(0.02);
    for (auto _ : state) eng::Application::frame(dt);
    state.counters["objects"] = double(state.range(0));
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(100)->Arg(1000);

}  // namespace
