#include "engine/core/application.hpp"

#include <array>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"

namespace eng {

struct LifecycleOps;

namespace {
struct PendingDestroy {
    Ref<Object> target;
    int64_t dueUs;
};
struct AppState {
    std::array<std::vector<std::function<void()>>, size_t(Phase::Count)> hooks;
    std::vector<Ref<Component>> pendingStart;
    std::vector<PendingDestroy> pendingDestroy;
    bool quitting = false;
};
AppState& app() {
    static AppState s;
    return s;
}

void runHooks(Phase p) {
    auto& list = app().hooks[size_t(p)];
    for (size_t i = 0; i < list.size(); ++i) list[i]();
}

// Every component of the loaded scenes, persistent ones first, in hierarchy order; objects that
// are inactive are skipped with their subtrees.
std::vector<Component*> snapshot() {
    std::vector<Component*> out;
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        if (!g.activeSelf() || g.destroying()) return;
        for (auto& c : g.components()) out.push_back(c.get());
        for (auto& ch : g.children()) walk(*ch);
    };
    for (Scene* s : {&SceneManager::persistent(), &SceneManager::active()})
        for (auto& r : s->roots()) walk(*r);
    return out;
}

template <class F>
void forEachRunning(F&& f) {
    // Pointers stay valid for the whole phase: nothing is freed before the destruction phase.
    for (Component* c : snapshot())
        if (c->started() && c->isActiveAndEnabled()) f(*c);
}

void stepRoutines(RoutinePhase phase) {
    for (Component* c : snapshot()) {
        if (c->destroying()) continue;
        c->stepRoutinesFor(phase);
    }
}

}  // namespace

void Application::runStarts() {
    auto& pending = app().pendingStart;
    auto batch = std::move(pending);
    pending.clear();
    for (auto& r : batch) {
        Component* c = r.get();
        if (!c || c->started() || c->destroying() || c->gameObject().goingAway()) continue;
        if (c->isActiveAndEnabled() && c->gameObject().live()) {
            c->started_ = true;
            c->onStart();
        } else {
            pending.push_back(r);  // starts once it is active and enabled
        }
    }
}

void Application::addHook(Phase phase, std::function<void()> fn) { app().hooks[size_t(phase)].push_back(std::move(fn)); }

bool Application::isQuitting() { return app().quitting; }

void Application::registerStart(Component* c) { app().pendingStart.push_back(Ref<Component>(c)); }

void Application::scheduleDestroy(Object* obj, double delaySeconds) {
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        if (g->destroying()) return;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->destroying()) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::warning("a transform cannot be destroyed on its own; destroy its object");
            return;
        }
    }
    int64_t due = delaySeconds > 0 ? Time::timeUs() + Time::toUs(delaySeconds) : INT64_MIN;
    if (due == INT64_MIN) {
        // Marked at once: it takes part in nothing more this frame and reports itself as going.
        if (auto* g = dynamic_cast<GameObject*>(obj)) g->destroying_ = true;
        else if (auto* c = dynamic_cast<Component*>(obj)) c->destroying_ = true;
    }
    app().pendingDestroy.push_back({Ref<Object>(obj), due});
}

void Application::frameSeconds(double dt) { frame(Time::toUs(dt)); }

void Application::frame(int64_t unscaledDeltaUs) {
    Time::beginFrame(unscaledDeltaUs);
    Input::latch();
    runHooks(Phase::Input);
    runStarts();
    runHooks(Phase::Start);
    while (Time::takeFixedStep()) {
        forEachRunning([](Component& c) { c.onFixedStep(); });
        stepRoutines(RoutinePhase::Fixed);
        runHooks(Phase::FixedStep);
    }
    Time::endFixedSteps();
    runHooks(Phase::Pointer);
    forEachRunning([](Component& c) { c.onFrame(); });
    runHooks(Phase::Frame);
    stepRoutines(RoutinePhase::Frame);
    runHooks(Phase::Routines);
    runHooks(Phase::Async);
    runHooks(Phase::Tweens);
    forEachRunning([](Component& c) { c.onLateFrame(); });
    runHooks(Phase::LateFrame);
    runHooks(Phase::Render);
    stepRoutines(RoutinePhase::EndOfFrame);
    runHooks(Phase::EndOfFrame);
    processDestroys();
    runHooks(Phase::Destroy);
    if (SceneManager::swapIfPending()) runHooks(Phase::SceneSwap);
    runHooks(Phase::Network);
}

void Application::processDestroys() {
    auto& list = app().pendingDestroy;
    // Hooks of destroyed objects may destroy more; a few rounds settle it.
    for (int round = 0; round < 16 && !list.empty(); ++round) {
        std::vector<PendingDestroy> due, later;
        for (auto& p : list) {
            if (!p.target) continue;
            bool now = p.dueUs == INT64_MIN || p.dueUs <= Time::timeUs() || isQuitting();
            (now ? due : later).push_back(p);
        }
        list = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            Object* o = p.target.get();
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) detail::destroyObjectNow(*g);
            else if (auto* c = dynamic_cast<Component*>(o)) detail::destroyComponentNow(*c);
        }
    }
}

void Application::forEachLiveComponent(const std::function<void(Component&)>& fn) {
    for (Component* c : snapshot())
        if (!c->destroying()) fn(*c);
}

void Application::broadcastAppPause(bool paused) {
    forEachLiveComponent([&](Component& c) {
        if (c.created()) c.onAppPause(paused);
    });
}

void Application::quit() {
    if (app().quitting) return;
    forEachLiveComponent([](Component& c) {
        if (c.created()) c.onAppQuit();
    });
    app().quitting = true;
    SceneManager::destroyAll();
}

void Application::resetForTests() {
    app().quitting = true;
    SceneManager::destroyAll();
    app().pendingStart.clear();
    app().pendingDestroy.clear();
    app().quitting = false;
    Time::reset();
    Input::reset();
}

}  // namespace eng
