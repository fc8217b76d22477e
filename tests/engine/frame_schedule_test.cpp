// The frame visits only what is due: components with a frame hook, routines and delayed tweens and
// destructions by due time, layouts after a change. These tests hold it to the orders and timings
// a walk of the whole scene gave.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>

#include "engine/core/application.hpp"
#include "engine/core/frame_schedule.hpp"
#include "engine/core/object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui_test_support.hpp"

using namespace eng;

namespace {
std::vector<std::string>* g_trace = nullptr;
void note(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// Every frame hook, traced with a tag.
struct Hooks : ComponentT<Hooks> {
    std::string tag;
    std::function<void(Hooks&)> onFrameDo;  // runs inside onFrame, after the trace
    explicit Hooks(std::string t = "h") : tag(std::move(t)) {}
    void onFixedStep() override { note(tag + ".fixed"); }
    void onFrame() override {
        note(tag + ".frame");
        if (onFrameDo) onFrameDo(*this);
    }
    void onLateFrame() override { note(tag + ".late"); }
};

// Only a late-frame hook.
struct LateOnly : ComponentT<LateOnly> {
    std::string tag;
    explicit LateOnly(std::string t = "l") : tag(std::move(t)) {}
    void onStart() override { note(tag + ".start"); }
    void onLateFrame() override { note(tag + ".late"); }
};

// No frame hook at all: hosts routines.
struct Host : ComponentT<Host> {
    std::string tag;
    explicit Host(std::string t = "r") : tag(std::move(t)) {}
    Routine waitThenNote(double s, std::string what) {
        co_await Wait{s};
        note(what);
    }
    Routine nextFrameThenNote(std::string what) {
        co_await NextFrame{};
        note(what);
    }
    Routine realWaitThenNote(double s, std::string what) {
        co_await WaitRealtime{s};
        note(what);
    }
    Routine untilThenNote(const bool* flag, std::string what) {
        co_await WaitUntil{[flag] { return *flag; }};
        note(what);
    }
    // Sets *alive while its frame exists.
    struct Alive {
        bool* flag;
        explicit Alive(bool* f) : flag(f) { *flag = true; }
        ~Alive() { *flag = false; }
    };
    Routine longWait(bool* alive) {
        Alive guard(alive);
        co_await Wait{1000};
        note("long wait over");
    }
};

// A class below a ComponentT class without its own ComponentT: its hook must still run.
struct PlainBase : ComponentT<PlainBase> {};
struct SkipsComponentT : PlainBase {
    void onFrame() override { note("skip.frame"); }
};

// A hook overridden out of the engine's reach still runs.
class HiddenHook : public ComponentT<HiddenHook> {
protected:
    void onFrame() override { note("hidden.frame"); }
};

// What each class is visited for is known from the class alone.
static_assert(detail::frameHooksOf<Host>() == 0);
static_assert(detail::frameHooksOf<LateOnly>() == Component::kHookLate);
static_assert(detail::frameHooksOf<Hooks>() == Component::kAllFrameHooks);
static_assert(detail::frameHooksOf<HiddenHook>() == Component::kHookFrame);

struct FrameScheduleTest : ::testing::Test {
    TestApp app;
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> take() { return std::exchange(trace, {}); }
    // The frames (counted from now, 1 = the next step) in which each traced line came.
    std::map<std::string, int64_t> framesOf(int frames) {
        std::map<std::string, int64_t> at;
        const int64_t start = Time::frameCount();
        for (int i = 0; i < frames; ++i) {
            app.step();
            for (auto& s : take()) at.emplace(s, Time::frameCount() - start);
        }
        return at;
    }
};
using Trace = std::vector<std::string>;
}  // namespace

TEST_F(FrameScheduleTest, HooksRunInHierarchyOrderAsTheHierarchyChanges) {
    GameObject* a = create("A");
    a->add<Hooks>("a1");
    a->add<Host>();  // no hook: never visited
    a->add<Hooks>("a2");
    GameObject* child = create("Child", &a->transform());
    child->add<Hooks>("c");
    GameObject* b = create("B");
    b->add<Hooks>("b");
    GameObject* keeper = create("Keeper");
    keeper->add<Hooks>("p");
    SceneManager::makePersistent(keeper);
    app.step();  // starts
    take();

    struct Case {
        const char* what;
        std::function<void()> change;
        Trace frames;  // the onFrame lines of the next frame
    };
    std::vector<Case> cases = {
        {"persistent first, components before children", [] {}, {"p.frame", "a1.frame", "a2.frame", "c.frame", "b.frame"}},
        {"B moved first among the roots", [&] { b->transform().setAsFirstSibling(); },
         {"p.frame", "b.frame", "a1.frame", "a2.frame", "c.frame"}},
        {"the child moved under B", [&] { child->transform().setParent(&b->transform()); },
         {"p.frame", "b.frame", "c.frame", "a1.frame", "a2.frame"}},
        {"B deactivated: its subtree is skipped", [&] { b->setActive(false); }, {"p.frame", "a1.frame", "a2.frame"}},
        {"a component disabled", [&] { a->getAll<Hooks>()[0]->setEnabled(false); }, {"p.frame", "a2.frame"}},
        {"B back, A marked for destruction", [&] {
             b->setActive(true);
             destroy(a);
         },
         {"p.frame", "b.frame", "c.frame"}},
    };
    for (auto& c : cases) {
        c.change();
        app.step();
        Trace frames;
        for (auto& s : take())
            if (s.ends_with(".frame")) frames.push_back(s);
        EXPECT_EQ(frames, c.frames) << c.what;
    }

    // One frame, all three hooks, in the frame's order.
    app.step();
    EXPECT_EQ(take(), (Trace{"p.fixed", "b.fixed", "c.fixed", "p.frame", "b.frame", "c.frame", "p.late", "b.late", "c.late"}));

    // Places among siblings after a sibling left, a new one came and the order changed.
    GameObject* x = create("X");
    x->add<LateOnly>("x");
    GameObject* y = create("Y");
    y->add<LateOnly>("y");
    app.step(2);  // starts; then Y goes at the end of the frame
    destroy(y);
    take();
    auto lateOrder = [&] {
        app.step();
        Trace late;
        for (auto& s : take())
            if (s.ends_with(".late")) late.push_back(s);
        return late;
    };
    EXPECT_EQ(lateOrder(), (Trace{"p.late", "b.late", "c.late", "x.late"}));
    create("Z")->add<LateOnly>("z");
    app.step();  // starts Z
    take();
    EXPECT_EQ(lateOrder(), (Trace{"p.late", "b.late", "c.late", "x.late", "z.late"}));
    x->transform().setAsLastSibling();
    EXPECT_EQ(lateOrder(), (Trace{"p.late", "b.late", "c.late", "z.late", "x.late"}));
}

TEST_F(FrameScheduleTest, ChangesDuringAPhaseTakeEffectFromTheRightFrame) {
    GameObject* first = create("First");
    auto& driver = first->add<Hooks>("d");
    GameObject* later = create("Later");
    later->add<Hooks>("x");
    GameObject* gone = create("Gone");
    gone->add<Hooks>("g");
    app.step();
    take();

    // Deactivated earlier in the same phase: skipped at once; activated: visited from the next phase.
    later->setActive(false);
    driver.onFrameDo = [&](Hooks& h) {
        later->setActive(true);
        gone->setActive(false);
        h.onFrameDo = nullptr;
    };
    app.step();
    EXPECT_EQ(take(), (Trace{"d.fixed", "g.fixed", "d.frame", "d.late", "x.late"}));

    // A component added during onFrame starts in the next frame's start phase.
    driver.onFrameDo = [&](Hooks& h) {
        later->add<LateOnly>("n");
        h.onFrameDo = nullptr;
    };
    app.step();
    EXPECT_EQ(take(), (Trace{"d.fixed", "x.fixed", "d.frame", "x.frame", "d.late", "x.late"}));
    app.step();
    EXPECT_EQ(take(), (Trace{"n.start", "d.fixed", "x.fixed", "d.frame", "x.frame", "d.late", "x.late", "n.late"}));

    // A component destroyed earlier in the phase is not visited any more.
    driver.onFrameDo = [&](Hooks& h) {
        destroy(later->get<Hooks>());
        h.onFrameDo = nullptr;
    };
    app.step();
    EXPECT_EQ(take(), (Trace{"d.fixed", "x.fixed", "d.frame", "d.late", "n.late"}));

    // Hooks of a class that skipped ComponentT, or that hid its hook, still run.
    create("Skip")->add<SkipsComponentT>();
    create("Hidden")->add<HiddenHook>();
    app.step(2);
    Trace t = take();
    EXPECT_EQ(std::count(t.begin(), t.end(), "skip.frame"), 2);
    EXPECT_EQ(std::count(t.begin(), t.end(), "hidden.frame"), 2);
}

TEST_F(FrameScheduleTest, AFrameHookOnMouseEdgesOnlyRunsInItsPlaceOnFramesWithAnEdge) {
    create("A")->add<Hooks>("a");
    auto& e = create("E")->add<Hooks>("e");
    e.setFrameOnMouseEdgesOnly(true);
    create("B")->add<Hooks>("b");
    app.step();
    take();
    auto next = [&] {
        app.step();
        return take();
    };
    const Trace quiet{"a.fixed", "e.fixed", "b.fixed", "a.frame", "b.frame", "a.late", "e.late", "b.late"};
    const Trace edge{"a.fixed", "e.fixed", "b.fixed", "a.frame", "e.frame", "b.frame", "a.late", "e.late", "b.late"};
    struct Case {
        const char* what;
        std::function<void()> input;
        const Trace& want;
    };
    const Vec2 at{10, 10};
    const std::vector<Case> cases = {
        {"no input", [] {}, quiet},
        {"the left button goes down", [&] { app.input().press(at); }, edge},
        {"held", [] {}, quiet},
        {"the pointer moves while held", [&] { app.input().move(at + Vec2{30, 0}); }, quiet},
        {"released", [&] { app.input().release(at); }, edge},
        {"the right button goes down", [&] { app.input().press(at, 1); }, edge},
        {"and up", [&] { app.input().release(at, 1); }, edge},
        {"a touch", [&] { app.input().press(at, 0, 1); }, edge},
    };
    for (const Case& c : cases) {
        c.input();
        EXPECT_EQ(next(), c.want) << c.what;
    }
    app.input().release(at, 0, 1);
    next();

    // Back to every frame; a copy keeps the setting.
    e.setFrameOnMouseEdgesOnly(false);
    EXPECT_EQ(next(), edge);
    e.setFrameOnMouseEdgesOnly(true);
    EXPECT_EQ(next(), quiet);
    instantiate(e.gameObject())->setName("Copy");
    next();  // starts the copy
    EXPECT_EQ(next(), (Trace{"a.fixed", "e.fixed", "b.fixed", "e.fixed", "a.frame", "b.frame", "a.late", "e.late",
                             "b.late", "e.late"}));
}

// The lists are kept up to date piece by piece as components come and go and subtrees change;
// after any run of such changes they must be what working the order out afresh gives.
TEST_F(FrameScheduleTest, ListsKeptUpToDateEqualListsWorkedOutAfresh) {
    std::mt19937 rng(5);
    auto pick = [&rng](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    std::vector<Ref<GameObject>> objects;
    auto live = [&objects] {
        std::vector<GameObject*> out;
        for (auto& r : objects)
            if (GameObject* g = r.get(); g && !g->destroying()) out.push_back(g);
        return out;
    };
    auto lists = [] {
        std::vector<std::vector<Component*>> out;
        for (unsigned h : {Component::kHookFrame, Component::kHookFixed, Component::kHookLate})
            out.push_back(*FrameSchedule::withHook(h));
        out.push_back(*FrameSchedule::frameHooksOnMouseEdge());
        return out;
    };
    const char* ops[] = {"create", "add hooked", "add plain", "switch", "destroy", "destroy component",
                         "reparent", "reorder", "edges only", "step", "copy"};
    for (int i = 0; i < 600; ++i) {
        std::vector<GameObject*> all = live();
        const size_t op = all.empty() ? 0 : pick(std::size(ops));
        GameObject* g = all.empty() ? nullptr : all[pick(all.size())];
        switch (op) {
            case 0: {
                GameObject* parent = !all.empty() && pick(3) ? all[pick(all.size())] : nullptr;
                GameObject* made = create("O", parent ? &parent->transform() : nullptr);
                if (pick(2)) made->add<Hooks>();
                objects.emplace_back(made);
                break;
            }
            case 1:
                if (pick(2)) g->add<Hooks>();
                else g->add<LateOnly>();
                break;
            case 2: g->add<Host>(); break;
            case 3: g->setActive(!g->activeSelf()); break;
            case 4: destroy(g); break;
            case 5:
                if (g->components().size() > 1) destroy(g->components()[1 + pick(g->components().size() - 1)].get());
                break;
            case 6: {
                GameObject* parent = all[pick(all.size())];
                g->transform().setParent(pick(4) ? &parent->transform() : nullptr);
                break;
            }
            case 7: g->transform().setSiblingIndex(int(pick(4))); break;
            case 8:
                if (Hooks* h = g->get<Hooks>()) h->setFrameOnMouseEdgesOnly(!h->frameOnMouseEdgesOnly());
                break;
            case 9: app.step(); break;
            case 10: {
                // Small trees only, so that copies of copies do not grow the scene without end.
                auto size = [](const GameObject& o, const auto& self) -> size_t {
                    size_t n = 1;
                    for (auto& ch : o.children()) n += self(*ch, self);
                    return n;
                };
                if (size(*g, size) > 6) break;
                GameObject* parent = pick(3) ? all[pick(all.size())] : nullptr;
                objects.emplace_back(instantiate(*g, parent ? &parent->transform() : nullptr));
                break;
            }
        }
        const auto kept = lists();
        FrameSchedule::hierarchyChanged();  // worked out afresh
        ASSERT_EQ(kept, lists()) << "after " << ops[op] << " (change " << i << ")";
    }
}

TEST(FrameHookClasses, TheClassDeclaringOnFrameIsKnownOrVoidWhenOutOfReach) {
    struct Below : ComponentT<Below, Hooks> {};  // runs the onFrame of Hooks
    struct Case {
        const char* what;
        std::unique_ptr<Component> c;
        const std::type_info& want;
    };
    Case cases[] = {
        {"no override", std::make_unique<Host>(), typeid(Component)},
        {"its own", std::make_unique<Hooks>(), typeid(Hooks)},
        {"inherited", std::make_unique<Below>(), typeid(Hooks)},
        {"hidden", std::make_unique<HiddenHook>(), typeid(void)},
        {"below a class without ComponentT", std::make_unique<SkipsComponentT>(), typeid(void)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.c->onFrameDeclaredBy(), c.want) << c.what;
}

TEST_F(FrameScheduleTest, RoutinesDueTogetherResumeInHierarchyThenStartOrder) {
    auto& second = create("Second")->add<Host>();
    auto& first = create("First")->add<Host>();
    first.transform().setAsFirstSibling();
    bool flag = false;
    // Booked differently (timed, next frame, condition), all due in the same frame.
    second.startRoutine(second.waitThenNote(0.02, "second timed"));
    first.startRoutine(first.untilThenNote(&flag, "first until"));
    second.startRoutine(second.nextFrameThenNote("second next"));
    first.startRoutine(first.waitThenNote(0.01, "first timed"));
    flag = true;
    app.step();
    EXPECT_EQ(take(), (Trace{"first until", "first timed", "second timed", "second next"}));

    // A routine stopped before its time never comes back when its booking comes due.
    RoutineHandle h = first.startRoutine(first.waitThenNote(0.04, "stopped"));
    first.startRoutine(first.waitThenNote(0.04, "kept"));
    first.stopRoutine(h);
    app.step(3);
    EXPECT_EQ(take(), (Trace{"kept"}));
    EXPECT_EQ(first.runningRoutineCount(), 0u);

    // One component's routines due in one long frame resume in start order, not in the order
    // their due times or their kinds of wait would give.
    auto& third = create("Third")->add<Host>();
    third.startRoutine(third.waitThenNote(0.03, "late wait"));
    third.startRoutine(third.nextFrameThenNote("next frame"));
    third.startRoutine(third.waitThenNote(0.01, "early wait"));
    Application::frameSeconds(0.04);
    EXPECT_EQ(take(), (Trace{"late wait", "next frame", "early wait"}));
}

// A routine that is the only one due in its frame is resumed where its booking sits and booked
// again in place; whatever it does in its turn, it and what it touched come back when a routine
// taken out and booked again would.
namespace {
struct Turns : ComponentT<Turns> {
    RoutineHandle self;
    Routine child(std::string what, double seconds = 0.04) {
        co_await Wait{seconds};
        note(what);
    }
    // Due before the routine that starts it: booked ahead of it in the queue.
    Routine overdue() {
        co_await Wait{-1};
        note("started in turn");
    }
    // Three waits of 0.04 s, then what the case does in its turn, then one more wait.
    Routine run(int what) {
        for (int i = 0; i < 3; ++i) {
            co_await Wait{0.04};
            note("turn " + std::to_string(i));
        }
        switch (what) {
            case 0: break;  // just waits again
            case 1: co_return;
            case 2: co_await NextFrame{}; break;
            case 3: co_await WaitRealtime{0.04}; break;
            case 4: co_await child("child"); break;
            case 5: stopRoutine(self); co_await Wait{0.02}; break;
            case 6: startRoutine(overdue()); break;
            case 7:
                // Many bookings given up in this turn make the queue sweep what is stale.
                for (int i = 0; i < 200; ++i) {
                    RoutineHandle h = startRoutine(child("never"));
                    stopRoutine(h);
                }
                break;
        }
        co_await Wait{0.04};
        note("after");
    }
};
}  // namespace

TEST_F(FrameScheduleTest, ARoutineDueAloneComesBackWhenItsNextWaitSaysWhateverItDoesInItsTurn) {
    struct Case {
        int what;
        std::map<std::string, int64_t> frames;  // frames of 0.02 s from the start
    };
    // A routine of another object comes due between two turns.
    const std::map<std::string, int64_t> turns = {{"turn 0", 2}, {"turn 1", 4}, {"bystander", 5}, {"turn 2", 6}};
    auto with = [&turns](std::map<std::string, int64_t> more) {
        more.insert(turns.begin(), turns.end());
        return more;
    };
    const std::vector<Case> cases = {
        {0, with({{"after", 8}})},
        {1, with({})},
        {2, with({{"after", 9}})},
        {3, with({{"after", 10}})},
        {4, with({{"child", 8}, {"after", 10}})},
        {5, with({})},
        {6, with({{"started in turn", 7}, {"after", 8}})},
        {7, with({{"after", 8}})},
    };
    for (const auto& c : cases) {
        auto& t = create("Turns")->add<Turns>();
        t.self = t.startRoutine(t.run(c.what));
        auto& other = create("Bystander")->add<Turns>();
        other.startRoutine(other.child("bystander", 0.1));
        EXPECT_EQ(framesOf(12), c.frames) << "case " << c.what;
        EXPECT_EQ(t.runningRoutineCount(), 0u) << "case " << c.what;
        destroy(&t.gameObject());
        destroy(&other.gameObject());
        app.step();
    }
}

TEST_F(FrameScheduleTest, TimedThingsComeDueExactlyAtTheirTimeUnderTheTimeScale) {
    // Frames of 0.02 s; everything waits 0.1 s from before the first frame.
    struct Case {
        double scale;
        std::optional<int64_t> scaled;  // a routine's wait, a tween's delay, a delayed destruction
        int64_t real;                   // a routine's real-time wait, an unscaled tween's delay
    };
    const std::vector<Case> cases = {{1, 5, 5}, {0.5, 10, 5}, {2, 3, 5}, {0, std::nullopt, 5}};
    for (const auto& c : cases) {
        Time::setTimeScale(c.scale);
        GameObject* g = create("Timed");
        auto& host = g->add<Host>();
        host.startRoutine(host.waitThenNote(0.1, "wait"));
        host.startRoutine(host.realWaitThenNote(0.1, "real wait"));
        tw::value(0, 1, 0, [](float) { note("tween"); }, g).delay(0.1);
        tw::value(0, 1, 0, [](float) { note("unscaled tween"); }, g).delay(0.1).unscaled();
        struct Goner : ComponentT<Goner> {
            void onDestroyed() override { note("destroyed"); }
        };
        GameObject* goner = create("Goner");
        goner->add<Goner>();
        destroy(goner, 0.1);
        auto at = framesOf(12);
        auto frameOf = [&](const std::string& s) -> std::optional<int64_t> {
            auto it = at.find(s);
            return it == at.end() ? std::nullopt : std::optional<int64_t>(it->second);
        };
        EXPECT_EQ(frameOf("wait"), c.scaled) << "scale " << c.scale;
        EXPECT_EQ(frameOf("tween"), c.scaled) << "scale " << c.scale;
        EXPECT_EQ(frameOf("destroyed"), c.scaled) << "scale " << c.scale;
        EXPECT_EQ(frameOf("real wait"), c.real) << "scale " << c.scale;
        EXPECT_EQ(frameOf("unscaled tween"), c.real) << "scale " << c.scale;
        Time::setTimeScale(1);
        destroy(g);
        if (!c.scaled) destroy(goner);  // still waiting at a time scale of 0
        app.step();
        take();
    }
}

TEST_F(FrameScheduleTest, DelayedAndMovingThingsDueTogetherKeepTheirCreationOrder) {
    GameObject* g = create("T");
    // A delayed tween made first and a plain one made four frames later both end in frame 5.
    tw::value(0, 1, 0, nullptr, g).delay(0.1).onComplete([] { note("held first"); });
    app.step(4);
    tw::value(0, 1, 0, nullptr, g).onComplete([] { note("moving second"); });
    app.step();
    EXPECT_EQ(take(), (Trace{"held first", "moving second"}));

    // Killing with completion goes through held and moving tweens in creation order.
    tw::value(0, 1, 1, nullptr, &g->transform()).delay(5).onComplete([] { note("k1 held"); });
    tw::value(0, 1, 1, nullptr, &g->transform()).onComplete([] { note("k2 moving"); });
    tw::value(0, 1, 1, nullptr, &g->transform()).delay(3).onComplete([] { note("k3 held"); });
    app.step(2);
    EXPECT_EQ(tw::countActive(g->transform()), 3);
    EXPECT_EQ(tw::complete(g->transform()), 3);
    EXPECT_EQ(take(), (Trace{"k1 held", "k2 moving", "k3 held"}));

    // A delayed destruction and a plain one due in the same frame go in the order asked.
    struct Goner : ComponentT<Goner> {
        std::string tag;
        explicit Goner(std::string t) : tag(std::move(t)) {}
        void onDestroyed() override { note(tag); }
    };
    GameObject* later = create("Later");
    later->add<Goner>("delayed, asked first");
    GameObject* now = create("Now");
    now->add<Goner>("plain, asked second");
    destroy(later, 0.1);
    app.step(4);
    destroy(now);
    app.step();
    EXPECT_EQ(take(), (Trace{"delayed, asked first", "plain, asked second"}));
}

TEST_F(FrameScheduleTest, ADestroyedTargetTakesItsWaitingTweensAndRoutinesAlong) {
    GameObject* g = create("Target");
    auto& host = g->add<Host>();
    bool frameAlive = false;
    host.startRoutine(host.longWait(&frameAlive));
    int applied = 0, completed = 0;
    TweenHandle held = tw::value(0, 1, 0.1, [&](float) { ++applied; }, &g->transform()).delay(0.5).onComplete([&] {
        ++completed;
    });
    app.step();
    ASSERT_TRUE(frameAlive);
    ASSERT_TRUE(held.active());
    destroy(g);
    app.step();
    EXPECT_FALSE(frameAlive);  // freed with its host, not when its wait would have ended
    EXPECT_FALSE(held.active());
    EXPECT_EQ(tw::countAll(), 0);
    app.advance(2);
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(take().empty());
}

namespace {
// Fixed metrics that count how often layout asks them.
struct CountingMetrics : FontMetrics {
    mutable int asked = 0;
    float advance(char32_t c, int px, FontStyle s) const override {
        ++asked;
        return FixedMetrics::instance().advance(c, px, s);
    }
    float lineHeight(int px) const override { return FixedMetrics::instance().lineHeight(px); }
};
}  // namespace

TEST_F(FrameScheduleTest, LayoutRunsAgainOnlyAfterAChange) {
    CountingMetrics metrics, other;
    LaidTextCache cache;
    TextStyle style;
    std::string text = "Hello world";
    Vec2 box{200, 50};
    cache.get(text, style, box, metrics);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool laysOut;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [] {}, false},
        {"the text", [&] { text = "Hello there"; }, true},
        {"the size", [&] { style.fontSize = 20; }, true},
        {"the colour", [&] { style.color = Color{1, 0, 0, 1}; }, true},
        {"the box", [&] { box = {120, 50}; }, true},
        {"nothing again", [] {}, false},
    };
    for (auto& c : cases) {
        c.change();
        int before = metrics.asked;
        cache.get(text, style, box, metrics);
        EXPECT_EQ(metrics.asked > before, c.laysOut) << c.what;
    }
    int before = other.asked;
    cache.get(text, style, box, other);
    EXPECT_GT(other.asked, before) << "other metrics";

    // Through the drawn path: a UI text and a world text measured by the installed hook.
    auto measured = std::make_shared<CountingMetrics>();
    setFontMetricsFactory([measured](const std::string&) { return measured; });
    GameObject* canvas = uitest::canvas();
    GameObject* label = uitest::element(canvas, "Label", {10, 10, 200, 40}, false);
    auto& uiText = label->add<Text>();
    uiText.text = "Score 10";
    uiText.font = FontRef("Fonts/Counting", "/fonts/counting.ttf");
    uitest::camera();
    auto& worldText = create("Caption")->add<MeshText>();
    worldText.text = "Caption";
    worldText.font = uiText.font;
    DrawList list;
    RenderSystem::build(list);
    const std::vector<Case> drawn = {
        {"untouched", [] {}, false},
        {"the UI text changed", [&] { uiText.text = "Score 11"; }, true},
        {"its rectangle resized", [&] { uiRectOf(*label)->setSizeDelta({150, 40}); }, true},
        {"the world text changed", [&] { worldText.text = "Other caption"; }, true},
        {"untouched again", [] {}, false},
    };
    for (auto& d : drawn) {
        d.change();
        int was = measured->asked;
        RenderSystem::build(list);
        EXPECT_EQ(measured->asked > was, d.laysOut) << d.what;
    }
    setFontMetricsFactory(nullptr);
}
