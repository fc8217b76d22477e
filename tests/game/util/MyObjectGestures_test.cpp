/*
 * Runs MyObject and MyButton in a simulated app with scripted mouse input and checks the gestures,
 * hit rectangle, sorting order, delayed callbacks, jumps and pressing-indicator requests that
 * result. Most tests build a Fixture, which sets up a camera and one box object and works out
 * where that object lies on the screen. Input is queued first and then carried into the object by
 * stepping frames, so a press or release needs a step after it before its result can be read.
 * GridThing logs the gestures it receives, and IndicatorScene logs what is asked of the scene.
 * Table-driven gesture cases build a new Fixture each time, so no press state or log carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/time.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyObject.hpp"
#include "tests/engine/ui_test_support.hpp"

using namespace eng;

namespace {
// A battle object of one world unit, as the grid objects give their own size.
struct GridThing : ComponentT<GridThing, MyObject> {
    // Gestures in the order they arrive. Each override runs the base version first, so the base
    // handling is kept, and then adds its name.
    std::vector<std::string> got;
    Vec2 size{1, 1};
    // Replaces the base measurement, which gives (0, 0) here because the object has no sprite. The
    // hit rectangle tests rely on this size.
    Vec2 getSize() const override { return size; }
    void didClick() override {
        MyObject::didClick();
        got.push_back("click");
    }
    void didDoubleClick() override {
        MyObject::didDoubleClick();
        got.push_back("double");
    }
    void didLongPressed() override {
        MyObject::didLongPressed();
        got.push_back("long");
    }
    void didRightClick() override {
        MyObject::didRightClick();
        got.push_back("right");
    }
    void enableRightClicks() { _bDetectRightClickEvent = true; }
    void enableDoubleClicks() { _bDetectDoubleClickEvent = true; }
    void enableMousePosRoute() { _bDetectLeftClickByMousePos = true; }
};

// Frames of 0.05 s make the held times exact in single precision.

struct Fixture {
    // A step is 0.05 s, so a hold of 0.6 s lasts 12 frames.
    TestApp app{TestOptions{.frameDt = 0.05}};
    GridThing* thing = nullptr;
    Vec2 at;  // the object's centre on the screen
    // The world point given to screenOf must match the box position, or presses would miss the
    // centre. The frame stepped in between means tests start with an object that has already been
    // through one update.
    Fixture() {
        uitest::camera();
        GameObject* g = uitest::boxObject("Thing", {0, 0.5f}, {1, 1});
        thing = &g->add<GridThing>();
        app.step();
        at = uitest::screenOf({0, 0.5f});
    }
    // Holds a press for `seconds` (the press frame included), moving by `move` pixels after the
    // first frame, then releases.
    void hold(double seconds, Vec2 move = {}, int button = 0) {
        app.input().press(at, button);
        // Rounds to the nearest frame. 0.15 / 0.05 can come out just under 3 in binary, and the
        // cast alone would cut it to 2.
        int frames = int(seconds / 0.05 + 0.5);
        app.step();
        if (move.x != 0 || move.y != 0) app.input().move(at + move);
        // The press frame has already run, so one fewer is left. A hold must last at least one
        // frame to keep this count from going negative.
        app.step(frames - 1);
        app.input().release(at + move, button);
        app.step();
    }
};
}  // namespace

TEST(MyObjectGestures, HeldTimeAndMovementDecideTheGesture) {
    struct Case {
        const char* name;
        double held;
        Vec2 move;
        std::vector<std::string> want;
    };
    // The cases sit on both sides of each limit. The move of 15 px on both axes covers about 21 px
    // diagonally and is still a hold, so the limit applies to each axis and not to the distance.
    // The last case shows that a swipe rules out the long press but not the click.
    const std::vector<Case> cases = {
        {"a 0.1 s press clicks", 0.1, {}, {"click"}},
        {"a 0.15 s press does not", 0.15, {}, {}},
        {"held 0.6 s: one long press and no click", 0.6, {}, {"long"}},
        {"16 px sideways is a swipe: no long press", 0.6, {16, 0}, {}},
        {"16 px up is a swipe too", 0.6, {0, 16}, {}},
        {"exactly 15 px on both axes is no swipe", 0.6, {15, 15}, {"long"}},
        {"a quick swipe released over the object still clicks", 0.1, {16, 0}, {"click"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.hold(c.held, c.move);
        EXPECT_EQ(f.thing->got, c.want);
        // The release frame must leave no press state behind, or the next press would start with
        // time already counted.
        EXPECT_FALSE(f.thing->isPressed());
        EXPECT_EQ(f.thing->getPressedTime(), 0.0f);
    }
}

// A subclass with a per-frame step of its own.
struct Ticking : ComponentT<Ticking, MyObject> {
    int frames = 0;
    // Having its own onFrame is what keeps this type visited every frame; the base call keeps
    // gesture handling working.
    void onFrame() override {
        MyObject::onFrame();
        ++frames;
    }
};

TEST(MyObjectGestures, BetweenPressesOnlyMouseEdgesVisitItUnlessASubclassStepsEveryFrame) {
    Fixture f;
    auto& ticking = uitest::boxObject("Ticking", {3, 0.5f}, {1, 1})->add<Ticking>();
    f.app.step(2);
    EXPECT_TRUE(f.thing->frameOnMouseEdgesOnly());
    EXPECT_FALSE(ticking.frameOnMouseEdgesOnly());
    // The frames stepped above have been counted already, so the counter restarts to make the next
    // five exact.
    ticking.frames = 0;
    f.app.step(5);
    EXPECT_EQ(ticking.frames, 5);
    // Pressed it is followed every frame, released it waits for edges again.
    f.app.input().press(f.at);
    f.app.step();
    EXPECT_FALSE(f.thing->frameOnMouseEdgesOnly());
    f.app.step(3);
    f.app.input().release(f.at);
    f.app.step();
    EXPECT_TRUE(f.thing->frameOnMouseEdgesOnly());
    EXPECT_FALSE(ticking.frameOnMouseEdgesOnly());
}

TEST(MyObjectGestures, DoubleClickWindowAndRightClicks) {
    struct Case {
        const char* name;
        double gap;  // between the two releases
        std::vector<std::string> want;
    };
    // A second click inside the window is reported as "double" in place of "click", not in
    // addition to it.
    for (const Case& c : {Case{"0.2 s apart", 0.2, {"click", "double"}}, Case{"0.35 s apart", 0.35, {"click", "click"}}}) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.thing->enableDoubleClicks();
        f.app.input().tap(f.at);
        f.app.step();
        // The frame that handles the second tap takes 0.05 s itself. For a gap of 0.2 s, 0.15 s
        // pass here and the last 0.05 s in the step below.
        f.app.advance(c.gap - 0.05);
        f.app.input().tap(f.at);
        f.app.step();
        EXPECT_EQ(f.thing->got, c.want);
    }
    {
        SCOPED_TRACE("right press with right clicks off is ignored");
        Fixture f;
        int downs = 0;
        // Counting presses shows that the right button is ignored from the press on, not merely
        // left without a click at the end.
        f.thing->onMouseDownCB = [&](MyObject*) { ++downs; };
        f.hold(0.1, {}, 1);
        EXPECT_EQ(downs, 0);
        EXPECT_TRUE(f.thing->got.empty());
    }
    {
        SCOPED_TRACE("a right click never clicks, however long");
        Fixture f;
        f.thing->enableRightClicks();
        f.hold(0.1, {}, 1);
        // One second is well past the long press time, yet it still gives "right" and no "long".
        f.hold(1.0, {}, 1);
        EXPECT_EQ(f.thing->got, (std::vector<std::string>{"right", "right"}));
    }
}

TEST(MyObjectGestures, ObserverCallbacksAndThePolledRoute) {
    Fixture f;
    std::vector<std::string> seen;
    f.thing->onMouseDownCB = [&](MyObject*) { seen.push_back("down"); };
    f.thing->onMouseUpCB = [&](MyObject*) { seen.push_back("up"); };
    f.thing->onClickCB = [&](MyObject* o) { seen.push_back("click " + o->gameObject().name()); };
    f.hold(0.1);
    // On release the click is reported before the mouse-up, so an up observer runs after the click
    // has been handled.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click Thing", "up"}));

    // Polled from "Fire1" inside the hit rectangle; the release is taken wherever it happens.
    Fixture g;
    // With the collider removed, a click recorded below comes from the polled route. The step lets
    // the removal take effect before the press.
    g.thing->enableMousePosRoute();
    g.thing->removeCollider();
    g.app.step();
    g.hold(0.1, {200, 0});
    EXPECT_EQ(g.thing->got, (std::vector<std::string>{"click"}));
    g.thing->detectClickEvent(false);
    g.hold(0.1);
    // The single entry is left from the first hold; the second added nothing.
    EXPECT_EQ(g.thing->got, (std::vector<std::string>{"click"}));
}

TEST(MyObjectGeometry, HitRectangleIncludesMinimumEdgesOnly) {
    Fixture f;
    // Centre (0, 0.5), size 1: the rectangle spans x -0.5..0.5 and y 0..1 from the bottom edge.
    EXPECT_EQ(f.thing->getResponsibleArea(), (Rect{-0.5f, 0, 1, 1}));
    // The first argument shifts the rectangle and the second enlarges it about its centre. The
    // centre x becomes 0 + 1 = 1 and the width 1 + 1 = 2, so the left edge is 1 - 1 = 0; the
    // bottom moves from 0 to 2.
    EXPECT_EQ(f.thing->getResponsibleArea({1, 2}, {1, 0}), (Rect{0, 2, 2, 1}));
    struct Case {
        Vec2 world;
        bool inside;
    };
    // Because the maximum edges are excluded, a point on the border of two touching rectangles
    // belongs to only one of them.
    for (const Case& c : {Case{{-0.5f, 0}, true}, Case{{0.49f, 0.99f}, true}, Case{{0.5f, 0.5f}, false},
                          Case{{0, 1}, false}, Case{{-0.51f, 0.5f}, false}}) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
        f.app.input().move(uitest::screenOf(c.world));
        f.app.step();
        EXPECT_EQ(f.thing->isMousePosInside(), c.inside);
    }
}

TEST(MyObjectGeometry, BottomEdgeSortingTruncatesAndZeroSizeWarns) {
    Fixture f;  // camera size 5: visible world height 10
    struct Case {
        float bottom;
        int offset;
        int want;
    };
    // The wanted values fit (10 - bottom) * 100 cut to an integer, plus the offset: 2.345 gives
    // 765.5 and so 765, while -1 gives 1100, or 1107 with offset 7. Lower objects get higher
    // orders.
    for (const Case& c : {Case{2.345f, 0, 765}, Case{-1, 0, 1100}, Case{-1, 7, 1107}}) {
        // The position is the centre, so half the height of 1 is added to put the bottom edge at
        // the wanted value.
        f.thing->transform().setPosition({0, c.bottom + 0.5f, 0});
        EXPECT_EQ(f.thing->initSortingOrder(c.offset, 5), c.want);
        EXPECT_EQ(f.thing->getSortingOrder(), c.want);
    }
    // The base measures the renderer, which has no sprite here: zero, warned about, returned anyway.
    EXPECT_EQ(f.thing->MyObject::getSize(), (Vec2{0, 0}));
    // Object name and component type are matched separately, which leaves the text between them
    // open.
    EXPECT_TRUE(f.app.log().contains("the size is incorrect! Thing (", Log::Warning));
    EXPECT_TRUE(f.app.log().contains("GridThing), size: (0, 0)", Log::Warning));
}

TEST(MyObjectDelays, ClearingTheTableCancelsAndHiddenObjectsSkip) {
    Fixture f;
    int ran = 0;
    f.thing->delayProcess(0.2f, [&] { ++ran; });
    // The table is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(f.thing->getTempRoutines().has_value());
    EXPECT_EQ(f.thing->getTempRoutines()->size(), 1u);
    f.thing->clearAllTempRoutines();
    // Waits past the 0.2 s delay, so a count of 0 means cancelled and not merely pending.
    f.app.advance(0.5);
    EXPECT_EQ(ran, 0);

    f.thing->delayProcess(0.2f, [&] { ++ran; });
    f.app.step();
    // Hidden before it is due: the object's routines stop with it, and it never runs.
    f.thing->setVisible(false);
    f.app.advance(0.5);
    // Showing the object again must not resume the stopped routine, hence the second wait.
    f.thing->setVisible(true);
    f.app.advance(0.5);
    EXPECT_EQ(ran, 0);

    // The stopped one keeps its key; a callback that runs takes its own key out.
    EXPECT_EQ(f.thing->getTempRoutines()->size(), 1u);
    f.thing->delayProcess(0.2f, [&] { ++ran; });
    f.app.advance(0.3);
    EXPECT_EQ(ran, 1);
    // The table held two keys, the stopped one and the new one, and only the new one removed
    // itself. Its size is therefore not a count of callbacks still to run.
    EXPECT_EQ(f.thing->getTempRoutines()->size(), 1u);
}

TEST(MyObjectJumps, JumpsLandWhereTheyAimAndSwitchesNeedACollider) {
    Fixture f;
    bool landed = false;
    f.thing->jump(2, 1, 1, 0.5f, [&] { landed = true; });
    f.app.advance(0.6);
    EXPECT_TRUE(landed);
    // The first two arguments are relative to the start: (0, 0.5) plus (2, 1) is (2, 1.5).
    EXPECT_EQ(f.thing->transform().position(), (Vec3{2, 1.5f, 0}));
    // The direction runs from the given point to the object, (2, 1.5) - (0, 1.5), so a distance of
    // 1 ends at x = 3 with y unchanged.
    f.thing->jumpFromPos({0, 1.5f}, 1, 1, 0.2f);  // straight away from a point on its left
    f.app.advance(0.3);
    EXPECT_NEAR(f.thing->transform().position().x, 3, 1e-4);
    EXPECT_NEAR(f.thing->transform().position().y, 1.5f, 1e-4);

    f.thing->setTriggerFlag(true);
    EXPECT_TRUE(f.thing->isTriggerable());
    f.thing->disableCollider();
    f.thing->restoreColliderAfter(0.2f);
    f.app.advance(0.3);
    EXPECT_TRUE(f.thing->gameObject().get<BoxCollider2D>()->enabled());
    f.thing->removeCollider();
    f.app.step();
    EXPECT_FALSE(f.thing->isTriggerable());
    f.thing->setTriggerFlag(true);  // nothing to switch: no effect, no crash
    f.thing->enableCollider();
}

namespace {
// A scene that only records what is asked of its pressing indicator.
class IndicatorScene : public ComponentT<IndicatorScene, MyScene> {
public:
    std::vector<std::string> calls;
    bool visible = false;
    bool staysHidden = false;  // an indicator that finishes at once: asked for again each frame
    // Checked during a hold: while it returns true no further request comes, and while it returns
    // false the request is repeated.
    bool isPressingIndicatorVisible() const override { return visible; }
    void showPressingIndicator(Vec2) override {
        visible = !staysHidden;
        // Whole hundredths of a second, rounded so that 0.25 s is logged as 25 despite
        // floating-point error.
        calls.push_back("show@" + std::to_string(int(Time::time() * 100 + 0.5)));
    }
    void hidePressingIndicator() override {
        visible = false;
        calls.push_back("hide");
    }
};
}  // namespace

TEST(MyObjectGestures, PressingIndicatorFollowsTheHold) {
    struct Case {
        const char* name;
        double held;
        Vec2 move;
        std::vector<std::string> want;  // times in hundredths of a second after the press frame
    };
    // Release asks for a hide even if nothing was shown, as the quick click proves. The swipe case
    // expects one hide in total for the move and the release.
    const std::vector<Case> cases = {
        {"shown in the first frame past 0.15 s, hidden on release", 0.3, {}, {"show@20", "hide"}},
        {"a quick click never shows it", 0.1, {}, {"hide"}},
        {"a swipe hides it and it stays away", 0.6, {0, 20}, {"hide"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto& sc = create("The Scene Controller")->add<IndicatorScene>();
        f.thing->scene = Ref<MyScene>(&sc);
        f.app.step();
        // Read before the press so that time spent on setup frames can be subtracted from the
        // logged times.
        double t0 = Time::time();
        f.app.input().press(f.at);
        int frames = int(c.held / 0.05 + 0.5);
        f.app.step();
        if (c.move.x != 0 || c.move.y != 0) f.app.input().move(f.at + c.move);
        f.app.step(frames - 1);
        f.app.input().release(f.at + c.move);
        f.app.step();
        std::vector<std::string> rel;
        for (auto& s : sc.calls) {
            if (s.rfind("show@", 0) == 0) {
                // The number starts after the five characters of "show@". With t0 at 0.1 s,
                // "show@30" becomes 30 - 10 = 20.
                int t = std::stoi(s.substr(5)) - int(t0 * 100 + 0.5);
                rel.push_back("show@" + std::to_string(t));
            } else {
                rel.push_back(s);
            }
        }
        EXPECT_EQ(rel, c.want);
    }
    {
        SCOPED_TRACE("not after a long press has fired");
        Fixture f;
        auto& sc = create("The Scene Controller")->add<IndicatorScene>();
        f.thing->scene = Ref<MyScene>(&sc);
        // Keeps the indicator reported as hidden, so every frame that wants it leaves an entry to
        // count.
        sc.staysHidden = true;
        f.app.step();
        f.app.input().press(f.at);
        f.app.step(20);  // 1 s
        // Asked for at 0.2, 0.25, ... 0.45 s; from the long press at 0.5 s on, no more.
        EXPECT_EQ(sc.calls.size(), 6u);
    }
}

namespace {
// Gives the button a method to call. It is registered by name, and that name must equal
// targetMethodName in the test below.
struct PickReceiver : ComponentT<PickReceiver> {
    void doPick(int) {}
    ENG_MESSAGES(PickReceiver, Component, ENG_MSG(doPick))
};
}  // namespace

TEST(MyButtonClicks, AHeldButtonAsksForTheIndicatorInItsLastFrames) {
    TestApp app;
    uitest::camera();
    GameObject* root = uitest::canvas();
    auto& sc = create("The Scene Controller")->add<IndicatorScene>();
    GameObject* b = uitest::element(root, "Btn", {0, 0, 100, 100});
    b->add<PickReceiver>();
    auto& mb = b->add<MyButton>();
    mb.targetMethodName = "doPick";
    mb.scene = Ref<MyScene>(&sc);
    app.step();
    app.input().press({50, 50});
    app.step(10);  // 0.2 s
    app.input().release({50, 50});
    app.step();
    // Both entries are indexed below, so the test must stop here if the count differs. A single
    // show is expected because the indicator then reports itself visible.
    ASSERT_EQ(sc.calls.size(), 2u);
    EXPECT_EQ(sc.calls[0].rfind("show@", 0), 0u);
    EXPECT_EQ(sc.calls[1], "hide");
}
