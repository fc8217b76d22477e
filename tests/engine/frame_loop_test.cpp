// The frame loop's own bookkeeping: the hook lists each phase walks are held across frames rather
// than taken anew each time, so a list replaced in the middle of a walk (or by a frame run inside
// one) must still be walked to its end as it stood when the phase began; a module hook kept with a
// flag is called only while its flag is up, in its place among the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"

using namespace eng;

namespace {
std::vector<std::string>* g_trace = nullptr;
void note(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}
// The module hooks' own trace, kept apart: the hooks stay for the whole run.
std::vector<std::string>* g_hookTrace = nullptr;
void noteHook(const char* s) {
    if (g_hookTrace) g_hookTrace->push_back(s);
}

struct Traced : ComponentT<Traced> {
    std::string tag;
    std::function<void()> onFrameDo;  // runs once, inside the next onFrame
    explicit Traced(std::string t) : tag(std::move(t)) {}
    void onFrame() override {
        note(tag);
        if (auto f = std::exchange(onFrameDo, nullptr)) f();
    }
    void onLateFrame() override {
        note(tag + ".late");
    }
};

struct FrameLoopTest : ::testing::Test {
    TestApp app;
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> take() { return std::exchange(trace, {}); }
};
using Trace = std::vector<std::string>;
}  // namespace

TEST_F(FrameLoopTest, AWalkGoesOnOverTheListAsItStoodWhenAFrameRunsInsideIt) {
    GameObject* a = create("A");
    auto& first = a->add<Traced>("a");
    create("B")->add<Traced>("b");
    GameObject* c = create("C");
    c->add<Traced>("c");
    c->setActive(false);
    app.step();
    take();

    // The inner frame walks the lists with C in them; the outer walk ends over the lists without.
    first.onFrameDo = [&] {
        c->setActive(true);
        Application::frame(20000);
    };
    app.step();
    EXPECT_EQ(take(), (Trace{"a", "a", "b", "c", "a.late", "b.late", "c.late", "b", "a.late", "b.late", "c.late"}));

    // The held lists follow the next change: C is visited in every phase again, and then no more.
    app.step();
    EXPECT_EQ(take(), (Trace{"a", "b", "c", "a.late", "b.late", "c.late"}));
    first.onFrameDo = [&] { c->setActive(false); };
    app.step();
    EXPECT_EQ(take(), (Trace{"a", "b", "a.late", "b.late"}));
}

TEST_F(FrameLoopTest, AHookKeptWithAFlagRunsOnlyWhileItIsUpAndInItsPlace) {
    // Hooks outlive resets: they are added once, and trace only while a test of this file runs.
    static bool up = false;
    static const bool added = [] {
        Application::addHook(Phase::EndOfFrame, [] { noteHook("before"); });
        Application::addHook(Phase::EndOfFrame, [] { noteHook("flagged"); }, &up);
        Application::addHook(Phase::EndOfFrame, [] { noteHook("after"); });
        return true;
    }();
    (void)added;
    Trace calls;
    g_hookTrace = &calls;
    const struct {
        bool up;
        Trace calls;
    } cases[] = {
        {false, {"before", "after"}},
        {true, {"before", "flagged", "after"}},
        {false, {"before", "after"}},
    };
    for (const auto& c : cases) {
        up = c.up;
        app.step();
        EXPECT_EQ(std::exchange(calls, {}), c.calls) << "flag " << c.up;
    }
    g_hookTrace = nullptr;
    up = false;
}
