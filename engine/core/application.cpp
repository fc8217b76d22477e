#include "engine/core/application.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/frame_schedule.hpp"
#include "engine/core/object.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/due_queue.hpp"
#include "engine/time/fast_forward.hpp"
#include "engine/time/time.hpp"

namespace eng {

struct LifecycleOps;

namespace {
struct PendingDestroy {
    Ref<Object> target;
    uint64_t seq;  // destructions due together run in the order they were asked for
};
// A delayed destruction of something destroyed since.
struct DestroyStale {
    bool operator()(const PendingDestroy& p) const { return !p.target; }
};
// The list a phase walked last, held until the phase comes round with another one: a list that
// the schedule replaces during the walk stays alive to its end, without a count taken and dropped
// in every phase of every frame (the lists change only with the hierarchy).
struct PhaseWalk {
    FrameSchedule::ComponentList held;
    bool walking = false;  // a frame run from within this phase's walk takes a list of its own
};
struct PhaseHooks {
    std::vector<std::function<void()>> fn;
    std::vector<const bool*> wanted;  // by hook: called only while this is up, when there is one
};
struct HookLists {
    std::array<PhaseHooks, size_t(Phase::Count)> byPhase;
    uint32_t phasesWithHooks = 0;  // a bit per phase: most have none
    PhaseHooks& operator[](size_t p) { return byPhase[p]; }
};
static_assert(size_t(Phase::Count) <= 32);
struct AppState {
    HookLists hooks;
    std::vector<Ref<Component>> pendingStart;
    // The starts being run, swapped with the queue: both keep their room from frame to frame.
    std::vector<Ref<Component>> startBatch;
    // Destructions at the end of this frame, and delayed ones in a queue by due time.
    std::vector<PendingDestroy> destroyNow;
    // The destructions being carried out, swapped with destroyNow: both keep their room.
    std::vector<PendingDestroy> destroyBatch;
    bool destroying = false;  // destroyBatch is in use (a destruction hook may ask for a round of its own)
    DueQueue<PendingDestroy, DestroyStale> destroyLater;
    uint64_t destroySeq = 0;
    bool quitting = false;
    PhaseWalk fixedWalk, frameWalk, lateWalk;
};
// Never destroyed, and made on first use: read inline, many times a frame.
AppState* gApp = nullptr;
[[gnu::noinline]] AppState& makeApp() {
    gApp = new AppState;
    return *gApp;
}
inline AppState& app() { return gApp ? *gApp : makeApp(); }

// Inlined into the frame: most phases have no hook, and a frame passes a dozen of them.
[[gnu::always_inline]] inline void runHooks(HookLists& hooks, Phase p) {
    if (!(hooks.phasesWithHooks & (1u << unsigned(p)))) return;
    auto& list = hooks[size_t(p)];
    for (size_t i = 0; i < list.fn.size(); ++i)
        if (const bool* w = list.wanted[i]; !w || *w) list.fn[i]();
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


// The components of the list (those with one hook), as the hierarchy stood when the phase began.
template <class F>
void forEachRunning(PhaseWalk& w, const FrameSchedule::ComponentList& current, F&& f) {
    // Pointers stay valid for the whole phase: nothing is freed before the destruction phase.
    if (current->empty()) return;
    // The list holds only objects the frame visits; until the hierarchy changes during the phase
    // the component's own flags are all that can say no.
    auto walk = [&f](const std::vector<Component*>& list) {
        const uint64_t changes = FrameSchedule::hierarchyChanges();
        for (Component* c : list)
            if (FrameSchedule::runsInPhase(*c, changes)) f(*c);
    };
    if (w.walking) {
        const FrameSchedule::ComponentList own = current;
        walk(*own);
        return;
    }
    if (w.held != current) w.held = current;
    w.walking = true;
    walk(*w.held);
    w.walking = false;
}

// What the lifecycle has coming, for fast-forward frames: starts and destructions of this frame
// and a scene change go next frame, delayed destructions at their time.
void reportDue(DueSoon& d) {
    auto& a = app();
    if (!a.pendingStart.empty() || !a.destroyNow.empty() || SceneManager::loadPending()) d.nextFrame = true;
    d.atScaled(a.destroyLater.nextDue());
}
[[maybe_unused]] const bool kDueReported = (FastForward::addSource(reportDue), true);

}  // namespace

void Application::runStarts() {
    auto& a = app();
    auto& pending = a.pendingStart;
    if (pending.empty()) return;  // most frames start nothing
    // Starts asked for by these onStarts wait in the emptied queue for the next frame.
    std::vector<Ref<Component>> nested;
    auto& batch = a.startBatch.empty() ? a.startBatch : nested;  // a start within a start runs apart
    batch.swap(pending);
    for (auto& r : batch) {
        Component* c = r.get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started() || c->destroying() || c->gameObject().goingAway()) continue;
        if (c->isActiveAndEnabled() && c->gameObject().live()) {
            c->started_ = true;
            c->onStart();
        } else if (c->isActiveAndEnabled()) {
            c->startQueued_ = true;
            pending.push_back(r);
        }
        // An inactive or disabled one is queued again when it is enabled, rather than looked at
        // every frame (a scene's hidden panels would cost each frame).
    }
    batch.clear();
}

void Application::addHook(Phase phase, std::function<void()> fn, const bool* wanted) {
    auto& hooks = app().hooks;
    auto& list = hooks[size_t(phase)];
    list.wanted.push_back(wanted);  // first: a hook is never seen without its flag
    list.fn.push_back(std::move(fn));
    hooks.phasesWithHooks |= 1u << unsigned(phase);
}

bool Application::isQuitting() { return app().quitting; }

void Application::registerStart(Component* c) { app().pendingStart.push_back(Ref<Component>(c)); }

void Application::scheduleDestroy(Object* obj, double delaySeconds) {
    GameObject* const g = objectCast<GameObject>(obj);
    Component* const c = g ? nullptr : objectCast<Component>(obj);
    if (g) {
        if (g->destroying()) return;
    } else if (c) {
        if (c->destroying()) return;
        if (objectCast<Transform>(c)) {
            Log::warning("a transform cannot be destroyed on its own; destroy its object");
            return;
        }
    }
    auto& a = app();
    PendingDestroy p{Ref<Object>(obj), ++a.destroySeq};
    if (delaySeconds > 0) {
        const uint64_t seq = p.seq;
        a.destroyLater.push(Time::timeUs() + Time::toUs(delaySeconds), seq, std::move(p));
        return;
    }
    // Marked at once: it takes part in nothing more this frame and reports itself as going.
    // A component marked so keeps its place in the frame lists: the frame skips it by its mark.
    if (g) {
        g->markDestroying();
        FrameSchedule::hierarchyChanged(*g);
    } else if (c) {
        c->destroying_ = true;
    }
    a.destroyNow.push_back(std::move(p));
}

void Application::frameSeconds(double dt) { frame(Time::toUs(dt)); }

int64_t Application::fastForwardFrame(int64_t idleUs) {
    int64_t dt = FastForward::nextFrameUs();
    if (dt == FastForward::kNothingDue) dt = idleUs;
    frame(dt);
    return dt;
}

void Application::frame(int64_t unscaledDeltaUs) {
    AppState& a = app();  // looked up once: a frame passes a dozen phases
    HookLists& hooks = a.hooks;
    Time::beginFrame(unscaledDeltaUs);
    Input::latch();
    runHooks(hooks, Phase::Input);
    if (!a.pendingStart.empty()) runStarts();  // most frames start nothing
    runHooks(hooks, Phase::Start);
    while (Time::takeFixedStep()) {
        forEachRunning(a.fixedWalk, FrameSchedule::withHook(Component::kHookFixed),
                       [](Component& c) { c.onFixedStep(); });
        FrameSchedule::stepRoutines(RoutinePhase::Fixed);
        runHooks(hooks, Phase::FixedStep);
    }
    Time::endFixedSteps();
    runHooks(hooks, Phase::Pointer);
    forEachRunning(a.frameWalk,
                   Input::anyMouseEdge() ? FrameSchedule::frameHooksOnMouseEdge()
                                         : FrameSchedule::withHook(Component::kHookFrame),
                   [](Component& c) { c.onFrame(); });
    runHooks(hooks, Phase::Frame);
    FrameSchedule::stepRoutines(RoutinePhase::Frame);
    runHooks(hooks, Phase::Routines);
    runHooks(hooks, Phase::Async);
    runHooks(hooks, Phase::Tweens);
    forEachRunning(a.lateWalk, FrameSchedule::withHook(Component::kHookLate),
                   [](Component& c) { c.onLateFrame(); });
    runHooks(hooks, Phase::LateFrame);
    runHooks(hooks, Phase::Render);
    FrameSchedule::stepRoutines(RoutinePhase::EndOfFrame);
    runHooks(hooks, Phase::EndOfFrame);
    processDestroys();
    runHooks(hooks, Phase::Destroy);
    if (SceneManager::swapIfPending()) runHooks(hooks, Phase::SceneSwap);
    runHooks(hooks, Phase::Network);
}

namespace {
// The destructions due, worked through; out of line, so that the check every frame makes costs
// no more than the check.
[[gnu::noinline]] void destroyDue(AppState& a) {
    // Hooks of destroyed objects may destroy more; a few rounds settle it.
    std::vector<PendingDestroy> own;
    const bool useKept = !a.destroying;
    std::vector<PendingDestroy>& due = useKept ? a.destroyBatch : own;
    a.destroying = true;
    for (int round = 0; round < 16; ++round) {
        due.clear();
        due.swap(a.destroyNow);
        size_t fromLater = 0;
        a.destroyLater.takeDue(a.quitting ? INT64_MAX : Time::timeUs(), [&](PendingDestroy&& p) {
            due.push_back(std::move(p));
            ++fromLater;
        });
        if (fromLater)
            std::sort(due.begin(), due.end(), [](const PendingDestroy& x, const PendingDestroy& y) { return x.seq < y.seq; });
        std::erase_if(due, [](const PendingDestroy& p) { return !p.target; });
        if (due.empty()) break;
        for (auto& p : due) {
            Object* o = p.target.get();
            if (!o) continue;
            if (auto* g = objectCast<GameObject>(o)) detail::destroyObjectNow(*g);
            else if (auto* c = objectCast<Component>(o)) detail::destroyComponentNow(*c);
        }
    }
    due.clear();
    if (useKept) a.destroying = false;
}
}  // namespace

void Application::processDestroys() {
    AppState& a = app();
    // Most frames destroy nothing (and most have no delayed destruction waiting: the clock is not
    // even read then).
    if (a.destroyNow.empty() && (a.destroyLater.empty() || !a.destroyLater.anyDueBy(a.quitting ? INT64_MAX : Time::timeUs())))
        return;
    destroyDue(a);
}

void Application::destroyDelayedNow() {
    auto& a = app();
    a.destroyLater.takeDue(INT64_MAX, [&a](PendingDestroy&& p) { a.destroyNow.push_back(std::move(p)); });
    processDestroys();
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
    app().startBatch.clear();
    app().destroyNow.clear();
    app().destroyLater.clear();
    for (PhaseWalk* w : {&app().fixedWalk, &app().frameWalk, &app().lateWalk}) w->held.reset();
    FrameSchedule::reset();
    FastForward::setEnabled(false);
    app().quitting = false;
    Time::reset();
    Input::reset();
}

}  // namespace eng
