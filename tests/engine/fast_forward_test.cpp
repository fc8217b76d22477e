// Fast-forward frames: each frame jumps both clocks to the next due work, so waits, tweens,
// real-time waits under a freeze and delayed destructions come exactly on time in a handful of
// frames; next-frame work gets a frame of no length; fixed steps run only while something uses them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/fast_forward.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"

using namespace eng;

namespace {
struct Host : ComponentT<Host> {
    std::vector<double> at;  // game time of each event, in order
    Routine waitScaled(double s) {
        co_await Wait{s};
        at.push_back(Time::time());
    }
    // A freeze as the battle makes one: time scale 0 for some real seconds.
    Routine freeze(double realSeconds) {
        Time::setTimeScale(0);
        co_await WaitRealtime{realSeconds};
        Time::setTimeScale(1);
        at.push_back(-Time::realtime());
    }
    Routine nextFrame(int64_t* frameSeen) {
        co_await NextFrame{};
        *frameSeen = Time::frameCount();
        at.push_back(Time::time());
    }
    Routine fixedSteps(int n) {
        for (int i = 0; i < n; ++i) co_await NextFixedStep{};
        at.push_back(Time::time());
    }
    // Frames with only timed waits, then a wait of another kind booked from inside a resume.
    Routine afterQuiet(int kind, int64_t* frameSeen) {
        co_await Wait{0.25};
        co_await Wait{0.25};
        at.push_back(Time::time());
        *frameSeen = Time::frameCount();
        if (kind == 0) co_await NextFrame{};
        else if (kind == 1) co_await EndOfFrame{};
        else co_await NextFixedStep{};
        at.push_back(Time::time());
        *frameSeen = Time::frameCount() - *frameSeen;
    }
    Routine until(const bool* flag) {
        auto ready = [flag] { return *flag; };
        co_await WaitUntil{ready};
        at.push_back(Time::time());
    }
};

struct Stepper : ComponentT<Stepper> {
    int steps = 0;
    bool idle = false;
    void onFixedStep() override { ++steps; }
    bool wantsFixedSteps() const override { return !idle; }
};

struct FastForwardTest : ::testing::Test {
    TestApp app;
    Host* host = nullptr;
    void SetUp() override {
        host = &create("Host")->add<Host>();
        app.step();  // the start behind us
        FastForward::setEnabled(true);
    }
    // Fast-forward frames until the game clock has moved (frames of no length before it).
    void nextTimedFrame() {
        const int64_t t = Time::timeUs();
        for (int n = 0; n < 10 && Time::timeUs() == t; ++n) Application::fastForwardFrame(0);
    }
    // Fast-forward frames until nothing has a time of its own; the number of frames run.
    int runOut(int limit = 100) {
        int n = 0;
        while (n < limit && FastForward::nextFrameUs() != FastForward::kNothingDue) {
            Application::fastForwardFrame(0);
            ++n;
        }
        return n;
    }
};
}  // namespace

TEST_F(FastForwardTest, AWaitATweenAndARealTimeWaitUnderAFreezeResumeOnTime) {
    const double t0 = Time::time(), r0 = Time::realtime();
    host->startRoutine(host->waitScaled(0.3));
    double tweenEnd = -1;
    float x = 0;
    tw::value(0, 1, 0.2, [&x](float v) { x = v; }, nullptr).onComplete([&] { tweenEnd = Time::time(); });
    host->startRoutine(host->freeze(0.5));
    const int64_t frame0 = Time::frameCount();
    runOut();
    // The freeze holds the scaled clock for half a real second; then the tween ends 0.2 s and the
    // wait 0.3 s of game time after they began, each on its own frame.
    ASSERT_EQ(host->at.size(), 2u);
    EXPECT_DOUBLE_EQ(-host->at[0], r0 + 0.5);
    EXPECT_DOUBLE_EQ(tweenEnd, t0 + 0.2);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_DOUBLE_EQ(host->at[1], t0 + 0.3);
    EXPECT_DOUBLE_EQ(Time::realtime(), r0 + 0.8);
    EXPECT_LE(Time::frameCount() - frame0, 4);
}

TEST_F(FastForwardTest, NextFrameWorkGetsAFrameOfNoLengthAndConditionsHoldNothingBack) {
    const double t0 = Time::time();
    int64_t seen = 0;
    bool flag = false;
    host->startRoutine(host->until(&flag));
    host->startRoutine(host->nextFrame(&seen));
    const int64_t frame0 = Time::frameCount();
    EXPECT_EQ(FastForward::nextFrameUs(), 0);
    Application::fastForwardFrame(0);
    EXPECT_EQ(seen, frame0 + 1);
    EXPECT_DOUBLE_EQ(Time::time(), t0);
    // Only the condition is left: it has no time, so the host's idle frame length is taken.
    EXPECT_EQ(FastForward::nextFrameUs(), FastForward::kNothingDue);
    host->startRoutine(host->waitScaled(1.5));
    flag = true;
    Application::fastForwardFrame(0);
    // The condition was looked at in the frame that went to the wait's end.
    ASSERT_EQ(host->at.size(), 3u);
    EXPECT_DOUBLE_EQ(host->at[1], t0 + 1.5);
    EXPECT_DOUBLE_EQ(host->at[2], t0 + 1.5);
}

// The schedule skips the phases and the report of lists it found empty until something is booked
// there again: a wait booked after quiet frames is still met in its frame, and a next-frame wait
// still holds the next frame to no length while a later wait is pending.
TEST_F(FastForwardTest, AWaitOfAnotherKindAfterQuietFramesIsMetInItsFrame) {
    struct Case {
        int kind;         // next frame, end of frame, next fixed step
        int64_t frames;   // frames from the timed wait's end to the resume
        double maxAhead;  // game seconds from the timed wait's end to the resume, at most
    };
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 0}, Case{2, 1, 0.02}}) {
        host->at.clear();
        const double t0 = Time::time();
        host->startRoutine(host->waitScaled(1.0));  // a later timed wait a missed booking would jump to
        int64_t frames = -1;
        host->startRoutine(host->afterQuiet(c.kind, &frames));
        for (int n = 0; n < 20 && host->at.size() < 2; ++n) Application::fastForwardFrame(0);
        ASSERT_EQ(host->at.size(), 2u) << "kind " << c.kind;
        EXPECT_DOUBLE_EQ(host->at[0], t0 + 0.5) << "kind " << c.kind;
        EXPECT_EQ(frames, c.frames) << "kind " << c.kind;
        EXPECT_LE(host->at[1] - host->at[0], c.maxAhead + 1e-9) << "kind " << c.kind;
        while (host->at.size() < 3) Application::fastForwardFrame(0);
    }
}

TEST_F(FastForwardTest, DelayedWorkComesAtItsTimeAndFixedStepsOnlyWhileUsed) {
    const double t0 = Time::time();
    GameObject* doomed = create("Doomed");
    Ref<GameObject> ref(doomed);
    destroy(doomed, 0.25);
    tw::moveX(host->transform(), 3, 0.1).delay(0.4);
    host->startRoutine(host->waitScaled(1.0));
    const int64_t steps0 = Time::fixedStepCount();
    nextTimedFrame();
    EXPECT_FALSE(ref);
    EXPECT_DOUBLE_EQ(Time::time(), t0 + 0.25);
    nextTimedFrame();  // the delay's end
    EXPECT_DOUBLE_EQ(Time::time(), t0 + 0.4);
    nextTimedFrame();  // the move's end
    EXPECT_DOUBLE_EQ(Time::time(), t0 + 0.5);
    EXPECT_FLOAT_EQ(host->transform().position().x, 3);
    // Nothing has a fixed-step hook: the fixed-step clock stood still.
    EXPECT_EQ(Time::fixedStepCount(), steps0);

    // A routine waiting for fixed steps gets each of them at its boundary; a fixed-step hook holds
    // no frame back and gets the steps of each frame, as a long frame gives them.
    auto& stepper = create("Stepper")->add<Stepper>();
    host->startRoutine(host->fixedSteps(10));
    for (int n = 0; n < 100 && host->at.size() < 2; ++n) Application::fastForwardFrame(0);
    ASSERT_EQ(host->at.size(), 2u);
    EXPECT_DOUBLE_EQ(host->at[0], t0 + 0.7);
    EXPECT_DOUBLE_EQ(host->at[1], t0 + 1.0);
    // Ten steps one by one, then the frame of 0.3 s to the wait's end took five.
    EXPECT_EQ(stepper.steps, 15);
    const int64_t frame = Time::frameCount();
    host->startRoutine(host->waitScaled(1.0));
    while (host->at.size() < 3) Application::fastForwardFrame(0);
    EXPECT_LE(Time::frameCount() - frame, 2);
    EXPECT_EQ(stepper.steps, 20);

    // A hook whose step has nothing to do now takes none: the clock stands still again.
    stepper.idle = true;
    const int64_t idleFrom = Time::fixedStepCount();
    host->startRoutine(host->waitScaled(1.0));
    while (host->at.size() < 4) Application::fastForwardFrame(0);
    EXPECT_EQ(Time::fixedStepCount(), idleFrom);
    EXPECT_EQ(stepper.steps, 20);
}

// Seconds become clock microseconds to nearest with halves to the even neighbour (as the default
// rounding mode's nearbyint gives them), also right beside a half and for times too large for the
// quick way.
TEST(ClockMicroseconds, SecondsRoundToNearestWithHalvesToEven) {
    const double cases[] = {0.0,       0.02,       0.3,       -0.3,        1.5e-6,   2.5e-6,   -1.5e-6,
                            -2.5e-6,   0.4999e-6,  0.5e-6,    -0.5e-6,     1e-7,     -1e-7,    123.4567895,
                            1e9,       -1e9,       4.6e9,     4.6e12,      -4.6e12,  0.29999999999999999};
    for (double s : cases) EXPECT_EQ(eng::Time::toUs(s), int64_t(std::nearbyint(s * 1e6))) << s;
    EXPECT_EQ(eng::Time::toUs(std::nextafter(0.5e-6, 0.0)), 0);
    // Exact halves (2.5e-6 s is 2.5 µs to the last bit) go to the even neighbour.
    const struct { double s; int64_t us; } halves[] = {{0.5e-6, 0}, {1.5e-6, 2}, {2.5e-6, 2}, {3.5e-6, 4}, {-2.5e-6, -2}};
    for (const auto& h : halves) EXPECT_EQ(eng::Time::toUs(h.s), h.us) << h.s;
}
