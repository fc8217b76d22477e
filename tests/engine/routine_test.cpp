/*
 * Drives coroutine routines on components through a simulated app and checks when they wake, nest
 * and end. Each test starts routines on a host, moves time by whole frames with step or by seconds
 * with advance, then reads what the routines recorded in the host's fields. A routine runs inside
 * startRoutine up to its first wait, so some counts are checked before a single frame has passed.
 * The later tests cover fixed steps under a time scale and the lifetime of what a waiting
 * condition captures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/time.hpp"

using namespace eng;

namespace {
// Records what its routines do so that a test can read it afterwards: ticks takes time stamps from
// the waits, and the plain markers -1, 99 and 100 show which line of a routine was reached.
struct Host : ComponentT<Host> {
    std::vector<double> ticks;
    int childSteps = 0;
    bool childDone = false;
    Routine tickEverySecond() {
        for (;;) {
            co_await Wait{1.0};
            // Each wait begins only after the previous one ended, so a late wake-up would add up
            // over the loop; the first test demands 1, 2 and 3 to show that it does not.
            ticks.push_back(Time::time());
        }
    }
    Routine realTimeWait(double s) {
        co_await WaitRealtime{s};
        ticks.push_back(Time::realtime());
    }
    Routine child() {
        ++childSteps;
        co_await NextFrame{};
        ++childSteps;
        co_await Wait{0.1};
        childDone = true;
    }
    Routine parent() {
        // Awaiting the child suspends this routine until the child has finished, so -1 in ticks
        // means that the child ran to its end.
        co_await child();
        ticks.push_back(-1);
    }
    // Takes a pointer because the handle does not exist yet when the routine object is made. The
    // first NextFrame matters: by the time *self is read, startRoutine has returned and the caller
    // has stored the handle.
    Routine stopSelf(RoutineHandle* self) {
        co_await NextFrame{};
        stopRoutine(*self);
        ticks.push_back(99);  // runs on to the next suspension, then the routine is gone
        co_await NextFrame{};
        ticks.push_back(100);
    }
};

struct RoutineTest : ::testing::Test {
    TestApp app;
    Host* host = nullptr;
    void SetUp() override { host = &create("Host")->add<Host>(); }
};
}  // namespace

TEST_F(RoutineTest, SecondTicksLandExactlyOnTheSecond) {
    host->startRoutine(host->tickEverySecond());
    app.advance(3.0);
    // Asserted rather than expected, because the lines below index the vector.
    ASSERT_EQ(host->ticks.size(), 3u);
    EXPECT_DOUBLE_EQ(host->ticks[0], 1.0);
    EXPECT_DOUBLE_EQ(host->ticks[1], 2.0);
    EXPECT_DOUBLE_EQ(host->ticks[2], 3.0);
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroRealTimeWaitsDoNot) {
    host->startRoutine(host->tickEverySecond());
    host->startRoutine(host->realTimeWait(0.5));
    Time::setTimeScale(0);
    app.advance(2.0);
    ASSERT_EQ(host->ticks.size(), 1u);  // only the real-time wait
    EXPECT_DOUBLE_EQ(host->ticks[0], 0.5);
    Time::setTimeScale(1);
    // No scaled time passed while the scale was 0, so the one-second wait still has its whole
    // second to go and ends only now, giving the second entry.
    app.advance(1.0);
    EXPECT_EQ(host->ticks.size(), 2u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesDisablingDoesNot) {
    host->startRoutine(host->tickEverySecond());
    host->setEnabled(false);
    app.advance(1.0);
    EXPECT_EQ(host->ticks.size(), 1u);
    host->gameObject().setActive(false);
    EXPECT_EQ(host->runningRoutineCount(), 0u);
    // Activating the object again does not bring the stopped routine back: two more seconds add no
    // tick.
    host->gameObject().setActive(true);
    app.advance(2.0);
    EXPECT_EQ(host->ticks.size(), 1u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    host->startRoutine(host->parent());
    EXPECT_EQ(host->childSteps, 1);  // ran up to its first wait inside startRoutine
    // One frame ends the child's NextFrame. It then waits 0.1 s, so the parent is still held and
    // ticks is empty; the 0.12 s below carry it past that wait.
    app.step();
    EXPECT_EQ(host->childSteps, 2);
    EXPECT_TRUE(host->ticks.empty());
    app.advance(0.12);
    EXPECT_TRUE(host->childDone);
    EXPECT_EQ(host->ticks, std::vector<double>{-1});
}

TEST_F(RoutineTest, StoppingTheParentStopsTheChild) {
    auto h = host->startRoutine(host->parent());
    host->stopRoutine(h);
    app.advance(0.5);
    // The one step is the part that ran inside startRoutine. The child would have reached 2 on the
    // next frame had it outlived its parent.
    EXPECT_EQ(host->childSteps, 1);
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextSuspension) {
    RoutineHandle h;
    h = host->startRoutine(host->stopSelf(&h));
    // The first frame stops the routine and records 99, and the frames after it would record 100
    // if the routine were still resumed.
    app.step(3);
    EXPECT_EQ(host->ticks, std::vector<double>{99});
    EXPECT_EQ(host->runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyedHostTakesItsRoutinesAlong) {
    RoutineHandle h = host->startRoutine(host->tickEverySecond());
    destroy(&host->gameObject());
    app.step();
    EXPECT_FALSE(h.running());
    app.advance(2.0);  // nothing resumes a freed frame
}

TEST_F(RoutineTest, FixedStepsFollowScaledTime) {
    struct Counter : ComponentT<Counter> {
        int steps = 0;
        void onFixedStep() override { ++steps; }
    };
    auto& c = create("Fixed")->add<Counter>();
    app.step();  // start
    app.step(10);
    // At scale 1 each of the 11 frames brings one fixed step. At scale 0 the count stands still,
    // and at 0.5 ten frames bring five, so 11 becomes 16.
    EXPECT_EQ(c.steps, 11);
    Time::setTimeScale(0);
    app.step(10);
    EXPECT_EQ(c.steps, 11);
    Time::setTimeScale(0.5);
    app.step(10);
    EXPECT_EQ(c.steps, 16);
}

namespace {
struct Waiter : ComponentT<Waiter> {
    int woke = 0;
    // Never ends by itself, so a condition that watches its handle stays unmet until somebody
    // stops it.
    Routine forever() {
        for (;;) co_await Wait{1.0};
    }
    // The condition holds a handle and a token, as a battle's waits on its own routines do.
    Routine untilEnded(RoutineHandle other, std::shared_ptr<int> token) {
        // The closure has a name so that it reaches WaitUntil as an lvalue. It holds its own copy
        // of token, which makes the use count show whether the closure has been destroyed.
        auto ended = [other, token] { return !other.running(); };
        co_await WaitUntil{ended};
        ++woke;
        // Keeps the routine alive for one more frame after the wait is met, so the condition is
        // finished with before the routine itself ends.
        co_await NextFrame{};
    }
};
}  // namespace

// Written in place, such a condition would be miscompiled: only a named one is taken.
using CapturesAHandle = decltype([h = RoutineHandle{}] { return h.running(); });
// A temporary closure with a capture is refused, the same closure as an lvalue is accepted, and a
// temporary that captures nothing is accepted too.
static_assert(!std::is_constructible_v<WaitUntil, CapturesAHandle>);
static_assert(std::is_constructible_v<WaitUntil, CapturesAHandle&>);
static_assert(std::is_constructible_v<WaitUntil, decltype([] { return true; })>);

// A condition that captures something with a destructor is released exactly once, whether the
// wait is met or the scene goes while it waits (it was freed twice, crashing on scene change).
TEST_F(RoutineTest, AConditionsCapturesAreReleasedOnceWhetherMetOrCutShort) {
    struct Case {
        const char* name;
        bool metFirst;
    };
    for (const Case& c : {Case{"met, then the routine ends", true}, Case{"scene destroyed while waiting", false}}) {
        SCOPED_TRACE(c.name);
        auto token = std::make_shared<int>(0);
        auto& w = create("Waiter")->add<Waiter>();
        RoutineHandle other = w.startRoutine(w.forever());
        RoutineHandle waiting = w.startRoutine(w.untilEnded(other, token));
        app.step(2);
        EXPECT_EQ(w.woke, 0);
        if (c.metFirst) {
            // Ending the watched routine is what makes the condition true. The three frames then
            // leave room for the wake-up and for the NextFrame after it.
            w.stopRoutine(other);
            app.step(3);
            EXPECT_EQ(w.woke, 1);
            EXPECT_FALSE(waiting.running());
            EXPECT_EQ(token.use_count(), 1);
        }
        SceneManager::destroyAll();
        app.step(2);
        // A count of 1 means that only the test's own pointer is left. A copy never released would
        // leave it higher, and one released twice would bring it too low.
        EXPECT_EQ(token.use_count(), 1);
        EXPECT_FALSE(waiting.running());
    }
}
