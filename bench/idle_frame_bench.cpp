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
#include "engine/time/fast_forward.hpp"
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
    eng::Routine everyFrame() {
        for (;;) {
            co_await eng::NextFrame{};
            ++value;
        }
    }
};

// A frame hook, as a few battle components have.
struct Ticking : eng::ComponentT<Ticking> {
    int frames = 0;
    void onFrame() override { ++frames; }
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

// The same scenes with one thing due every frame: a routine that resumes each frame, beside 20
// components with a frame hook. The cost is that work, whatever the scene's size.
void BM_FrameWithOneRoutineDue(benchmark::State& state) {
    eng::TestApp app;
    eng::RenderSystem::setEnabled(false);
    buildIdleScene(int(state.range(0)));
    for (int i = 0; i < 20; ++i) eng::create("Ticker")->add<Ticking>();
    auto& busy = eng::create("Busy")->add<Inert>();
    busy.startRoutine(busy.everyFrame());
    app.step(2);
    const int64_t dt = eng::Time::toUs(0.02);
    for (auto _ : state) eng::Application::frame(dt);
    benchmark::DoNotOptimize(busy.value);
}
BENCHMARK(BM_FrameWithOneRoutineDue)->Arg(0)->Arg(1000);

// An object switched on or off every frame: the frame hooks' order is worked out again, at a cost
// that grows with the components that have a hook, not with the scene.
void BM_FrameAfterAnActivationChange(benchmark::State& state) {
    eng::TestApp app;
    eng::RenderSystem::setEnabled(false);
    buildIdleScene(int(state.range(0)));
    for (int i = 0; i < 20; ++i) eng::create("Ticker")->add<Ticking>();
    eng::GameObject* blinking = eng::create("Blinking");
    app.step(2);
    const int64_t dt = eng::Time::toUs(0.02);
    bool on = true;
    for (auto _ : state) {
        on = !on;
        blinking->setActive(on);
        eng::Application::frame(dt);
    }
}
BENCHMARK(BM_FrameAfterAnActivationChange)->Arg(0)->Arg(1000);

// An object with a frame hook made and destroyed every frame, as effects and delayed calls come and
// go in a battle: the hooked component is put into and taken out of the frame lists in its place,
// at a cost that should grow with the hooked components, not with the scene.
void BM_FrameWithAShortLivedHookedObject(benchmark::State& state) {
    eng::TestApp app;
    eng::RenderSystem::setEnabled(false);
    buildIdleScene(int(state.range(0)));
    for (int i = 0; i < 20; ++i) eng::create("Ticker")->add<Ticking>();
    app.step(2);
    const int64_t dt = eng::Time::toUs(0.02);
    for (auto _ : state) {
        eng::GameObject* g = eng::create("Effect");
        g->add<Ticking>();
        eng::Application::frame(dt);
        eng::destroy(g);
    }
}
BENCHMARK(BM_FrameWithAShortLivedHookedObject)->Arg(0)->Arg(1000);

// Asking an object for a component by class, found and not found, as the battle's display helpers
// do many times a turn (a sprite's renderer, a panel's graphic).
void BM_ComponentQuery(benchmark::State& state) {
    eng::TestApp app;
    eng::GameObject* g = eng::create("Actor");
    g->add<Inert>();
    g->add<eng::SpriteRenderer>();
    g->add<Ticking>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(g->get<Ticking>());
        benchmark::DoNotOptimize(g->get<eng::Text>());
    }
}
BENCHMARK(BM_ComponentQuery);

// A label measured for its width as its text goes round a few messages, as the battle's action
// message panel fits itself to each turn's line.
void BM_LabelWidthOfRecurringMessages(benchmark::State& state) {
    eng::TestApp app;
    eng::GameObject* canvas = eng::create("UICanvas", nullptr, true);
    canvas->add<eng::Canvas>();
    auto& label = eng::create("Label", &canvas->transform(), true)->add<eng::Text>();
    const char* messages[] = {"Dryad's turn", "Dryad attacks <color=#ff8c47>Werewolf</color>",
                              "Werewolf casts <color=#46b7ff>Fireball</color> on Dryad", "Naga rests"};
    size_t i = 0;
    for (auto _ : state) {
        label.text = messages[i++ % std::size(messages)];
        benchmark::DoNotOptimize(label.preferredWidth());
    }
}
BENCHMARK(BM_LabelWidthOfRecurringMessages);

// A fast-forward frame over the idle scenes while one routine waits out a series of short waits, as
// a battle's turn flow does: the gathering of what comes due next plus the frame that goes there.
// The scene's size should not show.
struct Waiter : eng::ComponentT<Waiter> {
    int64_t wakes = 0;
    eng::Routine shortWaits() {
        for (;;) {
            co_await eng::Wait{0.3};
            ++wakes;
        }
    }
};

void BM_FastForwardFrame(benchmark::State& state) {
    eng::TestApp app;
    eng::RenderSystem::setEnabled(false);
    buildIdleScene(int(state.range(0)));
    auto& w = eng::create("Waiter")->add<Waiter>();
    w.startRoutine(w.shortWaits());
    app.step(2);
    eng::FastForward::setEnabled(true);
    for (auto _ : state) eng::Application::fastForwardFrame(20000);
    benchmark::DoNotOptimize(w.wakes);
}
BENCHMARK(BM_FastForwardFrame)->Arg(0)->Arg(1000);

}  // namespace
