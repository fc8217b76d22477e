/*
 * Places box volumes in a stepped test app and checks which enter, exit, press and click hooks
 * run, and in what order. The recorders share the fixture's one trace, so the order between
 * objects is compared as well. Moves are written straight to the transform and show up as events
 * when the app steps, so a test steps before it reads the trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/volume.hpp"
#include "engine/testing/test_app.hpp"
#include "tests/engine/ui_test_support.hpp"

using namespace eng;

namespace {
struct VolumeRecorder : ComponentT<VolumeRecorder> {
    // Has to be set before a hook runs, as the hooks use it unchecked; box() does so right after
    // adding the recorder.
    std::vector<std::string>* trace = nullptr;
    // The receiver comes first: "Gate>Walker" means that Gate was told of Walker entering, and "<"
    // marks an exit.
    void onVolumeEnter(BoxVolume& o) override { trace->push_back(gameObject().name() + ">" + o.gameObject().name()); }
    void onVolumeExit(BoxVolume& o) override { trace->push_back(gameObject().name() + "<" + o.gameObject().name()); }
    void onColliderPress() override { trace->push_back(gameObject().name() + ":down"); }
    void onColliderClick() override { trace->push_back(gameObject().name() + ":click"); }
};

struct VolumeWorld : ::testing::Test {
    TestApp app;
    std::vector<std::string> trace;
    GameObject* box(const char* name, Vec2 pos, bool trigger, bool body) {
        GameObject* g = create(name);
        g->transform().localPosition = {pos.x, pos.y, 0};
        auto& v = g->add<BoxVolume>();
        v.isTrigger = trigger;
        if (body) g->add<Body>();
        g->add<VolumeRecorder>().trace = &trace;
        return g;
    }
    void moveTo(GameObject* g, Vec2 p) { g->transform().localPosition = {p.x, p.y, g->transform().localPosition.z}; }
};
}  // namespace

TEST_F(VolumeWorld, OneEnterAndOneExitReachBothObjects) {
    box("Gate", {0, 0}, true, false);
    GameObject* walker = box("Walker", {5, 0}, false, true);
    box("Rock", {0.5f, 0}, false, false);  // no body: a trigger never reports it
    app.step();
    EXPECT_TRUE(trace.empty());
    moveTo(walker, {0.8f, 0});
    walker->transform().localPosition.z = 3;  // depth plays no part
    // Three steps but one pair of lines: an overlap that lasts is reported when it begins and not
    // again.
    app.step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"Gate>Walker", "Walker>Gate"}));
    trace.clear();
    moveTo(walker, {1.2f, 0});
    app.step(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"Gate<Walker", "Walker<Gate"}));
}

TEST_F(VolumeWorld, DisabledVolumesStaySilent) {
    GameObject* gate = box("Gate", {0, 0}, true, false);
    GameObject* walker = box("Walker", {5, 0}, false, true);
    app.step();
    gate->get<BoxVolume>()->setEnabled(false);
    moveTo(walker, {0, 0});
    app.step(2);
    EXPECT_TRUE(trace.empty());
    // The boxes already overlap, so enabling the gate counts as an enter without any further move.
    gate->get<BoxVolume>()->setEnabled(true);
    app.step();
    EXPECT_EQ(trace, (std::vector<std::string>{"Gate>Walker", "Walker>Gate"}));
    trace.clear();
    walker->setActive(false);  // leaving by going away says nothing
    app.step(2);
    EXPECT_TRUE(trace.empty());
}

TEST_F(VolumeWorld, BodyVelocityIsClearedEveryStep) {
    Body& b = create("Mover")->add<Body>();
    // The mover itself has no volume; its velocity is cleared all the same.
    create("Any")->add<BoxVolume>();
    b.velocity = {1, 2, 0};
    app.step();
    EXPECT_EQ(b.velocity, (Vec3{0, 0, 0}));
}

TEST_F(VolumeWorld, PressAndClickOnABox) {
    // The tap is a screen position, so a camera is needed to turn the world point into one.
    uitest::camera();
    box("Chest", {0, 0}, false, false);
    app.step();
    // Off the centre but inside the box. One step delivers both the press and the click, in that
    // order.
    app.input().tap(uitest::screenOf({0.2f, 0.1f}));
    app.step();
    EXPECT_EQ(trace, (std::vector<std::string>{"Chest:down", "Chest:click"}));
}
