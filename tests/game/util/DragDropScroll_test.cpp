/*
 * Plays pointer gestures against draggable, droppable, scrollable and croppable objects and checks
 * the events, positions and sprites that result. Input is queued on the app and takes effect in
 * the next step, so each gesture alternates between moving the pointer and stepping. DragFixture
 * holds one draggable item and records its events in order; the world-space tests set up their own
 * camera and convert world points with screenOf(). Times come from counting frames of 0.02 s, and
 * world sizes from 100 sprite pixels to a unit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/Draggable.hpp"
#include "game/util/CropSprite.hpp"
#include "game/util/MyScrollRect.hpp"
#include "tests/engine/ui_test_support.hpp"

using namespace eng;

namespace {
// A plain struct and not a gtest fixture, so that a single test can build several and start each
// case with a new app and an empty event list. The listeners capture this, so an instance must not
// be copied or moved.
struct DragFixture {
    TestApp app{TestOptions{.deviceSize = {1024, 768}}};
    GameObject* root = nullptr;
    DraggableGUI* item = nullptr;
    std::vector<std::string> seen;
    std::vector<double> beganAt;
    DragFixture() {
        root = uitest::canvas();
        GameObject* g = uitest::element(root, "Item", {100, 100, 100, 50});
        item = &g->add<DraggableGUI>();
        item->onBeginCallback.addListener([this] {
            seen.push_back("begin");
            beganAt.push_back(Time::time());
        });
        item->onEndCallback.addListener([this] { seen.push_back("end"); });
        item->onLeftClickCallback.addListener([this] { seen.push_back("click"); });
        item->onRightClickCallback.addListener([this] { seen.push_back("right"); });
        // One frame lets the new item start before any input reaches it.
        app.step();
    }
    Vec3 pos() const { return item->transform().position(); }
    // Presses at from, moves by step pixels each frame for frames, releases where it ends.
    void drag(Vec2 from, Vec2 step, int frames) {
        app.input().press(from);
        app.step();
        Vec2 p = from;
        for (int i = 0; i < frames; ++i) {
            p += step;
            app.input().move(p);
            app.step();
        }
        // The release happens at the pointer's own last place, which may lie far from the item
        // when the item was held back at a bound.
        app.input().release(p);
        app.step();
    }
};

// Renderers are given the address of the returned sprite, so callers keep it in a local for as
// long as the object is drawn.
Sprite boxSprite(int wPx, int hPx) {
    Sprite s;
    s.name = "box";
    s.rect = {0, 0, wPx, hPx};
    return s;
}
}  // namespace

TEST(DraggableGUIDrag, AQuickPressClicksAndAHeldDragBeginsAndFollows) {
    {
        SCOPED_TRACE("released after 0.04 s without moving");
        DragFixture f;
        f.app.input().press({150, 125});
        f.app.step(2);
        f.app.input().release({150, 125});
        f.app.step();
        // Two frames are 0.04 s, less than the 0.1 s pick-up delay, so no begin is reported. The
        // release still reports end, then click, and gives the image its white back.
        EXPECT_EQ(f.seen, (std::vector<std::string>{"end", "click"}));
        EXPECT_EQ(DraggableGUI::getCurrentDraggingObject(), nullptr);
        EXPECT_EQ(f.item->gameObject().get<Image>()->color, Color::white());
    }
    {
        SCOPED_TRACE("held 0.2 s and moved 50 px");
        DragFixture f;
        double start = Time::time();
        f.app.input().press({150, 125});
        f.app.step();
        // The tint appears on the press frame, before the pick-up delay is over.
        EXPECT_EQ(f.item->gameObject().get<Image>()->color, Color::fromBytes(0, 100, 255, 160));
        Vec2 p{150, 125};
        DraggableGUI* currentMidway = nullptr;
        for (int i = 0; i < 10; ++i) {
            p += Vec2{5, 0};
            f.app.input().move(p);
            f.app.step();
            // The pick-up falls on the fifth move, at 0.12 s, so the seventh is safely inside the
            // drag. The static current item has to be read here, as the release clears it.
            if (i == 6) currentMidway = DraggableGUI::getCurrentDraggingObject();
        }
        f.app.input().release(p);
        f.app.step();
        EXPECT_EQ(f.seen, (std::vector<std::string>{"begin", "end"}));
        ASSERT_EQ(f.beganAt.size(), 1u);
        EXPECT_NEAR(f.beganAt[0] - start, 0.12, 0.001);  // 0.1 s after the press frame
        EXPECT_EQ(currentMidway, f.item);
        EXPECT_EQ(DraggableGUI::getCurrentDraggingObject(), nullptr);
        // Ten moves of 5 px less the first make 45, so x goes from 100 to 145. The moves made
        // before the pick-up are therefore not lost.
        EXPECT_EQ(f.pos(), (Vec3{145, 100, 0}));  // the first frame's 5 px are dropped
    }
    {
        SCOPED_TRACE("a right click");
        DragFixture f;
        f.app.input().press({150, 125}, 1);
        // Press and release of button 1 fall into the same frame and still count as a right click,
        // with no end or left click beside it.
        f.app.input().release({150, 125}, 1);
        f.app.step();
        EXPECT_EQ(f.seen, (std::vector<std::string>{"right"}));
    }
}

TEST(DraggableGUIDrag, TheItemStaysInsideTheScreenBounds) {
    struct Case {
        Vec2 step;
        Vec3 end;
    };
    // boundaryFactor 1 and a 100 x 50 item on 1024 x 768: x within -100..924, y within 50..768.
    for (const Case& c : {Case{{-100, 0}, {-100, 100, 0}}, Case{{100, 0}, {924, 100, 0}}, Case{{0, -100}, {100, 50, 0}},
                          Case{{0, 100}, {100, 768, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.step.x << "," << c.step.y);
        DragFixture f;
        // Twelve moves of 100 px add up to 1200, more than the screen measures either way, so the
        // pointer overruns every bound and the end position comes from the clamping. The other
        // axis keeps its 100.
        f.drag({150, 125}, c.step, 12);
        EXPECT_EQ(f.pos(), c.end);
    }
}

TEST(DraggableGUIDrop, TargetsLightUpAndTheLastPassedOneIsNamed) {
    DragFixture f;
    auto makeTarget = [&](const char* name, Rect r, int index) {
        GameObject* g = uitest::element(f.root, name, r);
        auto& d = g->add<DroppableGUI>();
        d.index = index;
        d.draggingOverColor = Color{0, 1, 0, 1};
        d.originalColor = Color{0.2f, 0.2f, 0.2f, 1};
        return &d;
    };
    DroppableGUI* first = makeTarget("BoxA", {400, 100, 100, 100}, 1);
    DroppableGUI* second = makeTarget("BoxB", {600, 100, 100, 100}, 2);
    // The boxes were added after the item; moving it to the end of the siblings puts it in front
    // of them again, so the press reaches it.
    f.item->transform().setAsLastSibling();
    f.app.step();
    // The drop box reads the dragged item's own reports: pass over A, then end on B.
    Vec2 p{150, 125};
    f.app.input().press(p);
    f.app.step(8);  // the pick-up delay passes: the item is the current one
    std::vector<Color> firstColors;
    // The three stops are the middle of A, the gap between 500 and 600, and the middle of B. A
    // lights up at the first and has its original colour back at the second.
    for (Vec2 to : {Vec2{450, 150}, Vec2{550, 150}, Vec2{650, 150}}) {
        f.app.input().move(to);
        f.app.step();
        firstColors.push_back(first->gameObject().get<Image>()->color);
    }
    // Read before the release, so that the check after the drop can tell a kept target from one
    // that was set late.
    DroppableGUI* passedBeforeDrop = f.item->passingObj.get();
    f.app.input().release({650, 150});
    f.app.step();
    EXPECT_EQ(passedBeforeDrop, second);
    EXPECT_EQ(f.item->passingObj.get(), second);  // kept after the drop
    EXPECT_EQ(firstColors, (std::vector<Color>{Color{0, 1, 0, 1}, Color{0.2f, 0.2f, 0.2f, 1}, Color{0.2f, 0.2f, 0.2f, 1}}));
    EXPECT_EQ(second->gameObject().get<Image>()->color, (Color{0, 1, 0, 1}));  // left for the screen to restore
}

TEST(DraggableGUIDrop, RevertGlidesBackAndRefusesPickUpsMeanwhile) {
    DragFixture f;
    f.drag({150, 125}, {20, 0}, 10);
    Vec3 dropped = f.pos();
    ASSERT_NE(dropped, (Vec3{100, 100, 0}));
    bool back = false;
    f.item->revert([&] { back = true; });
    f.app.step(5);  // 0.1 s into the glide
    EXPECT_TRUE(f.item->isReverting());
    // The first drag's events are dropped, so the list at the end covers only what happened from
    // the glide on.
    f.seen.clear();
    // The item is moving, so the tap is aimed 10 px inside its present position and not at where
    // it was dropped.
    Vec2 tapAt = f.pos().xy() + Vec2{10, 10};
    f.app.input().press(tapAt);
    f.app.step();
    // A press during the glide does not start any work. Its release reports a click alone, without
    // the end that a press on a resting item brings.
    EXPECT_FALSE(f.item->isWorking());
    f.app.input().release(tapAt);
    f.app.step();
    f.app.advance(0.25);
    EXPECT_TRUE(back);
    EXPECT_FALSE(f.item->isReverting());
    // The glide ends exactly on the starting position, not merely near it, and has called back by
    // then.
    EXPECT_EQ(f.pos(), (Vec3{100, 100, 0}));
    f.drag({150, 125}, {0, 0}, 1);  // picked up again once back
    // The first click is the refused tap; the end and click after it come from the short press
    // once the item is back, which was again too brief for a begin.
    EXPECT_EQ(f.seen, (std::vector<std::string>{"click", "end", "click"}));
}

TEST(DraggableWorld, MovesOnlyBySteps) {
    TestApp app;  // one physics step a frame; 64 px to a world unit
    uitest::camera();
    Sprite s = boxSprite(100, 100);
    GameObject* g = create("Crate");
    g->add<SpriteRenderer>().sprite = &s;
    auto& d = g->add<Draggable>();
    std::vector<Vec2> moves;
    d.onDraggingCB = [&](Vec2 p) { moves.push_back(p); };
    int drops = 0;
    d.onDropCB = [&] { ++drops; };
    app.step();
    Vec2 p = uitest::screenOf({0, 0});
    app.input().press(p);
    app.step();
    ASSERT_TRUE(d.isDragging());
    for (int i = 0; i < 2; ++i) {
        // The pointer moves 2.56 px a frame, which is 0.04 units. Small moves build up until they
        // are large enough, so the single report carries the whole 0.08 and no distance is lost.
        p += Vec2{0.04f * 64, 0};  // 0.04 units a step
        app.input().move(p);
        app.step();
    }
    ASSERT_EQ(moves.size(), 1u);  // nothing at 0.04, a move once 0.08 has built up
    EXPECT_NEAR(moves[0].x, 0.08f, 1e-4);
    EXPECT_NEAR(g->transform().position().x, 0.08f, 1e-4);
    app.input().release(p);
    app.step();
    EXPECT_FALSE(d.isDragging());
    EXPECT_EQ(drops, 1);
}

TEST(ScrollablePanel, ShiftsStopAtTheContentBounds) {
    TestApp app;
    uitest::camera();
    Sprite s = boxSprite(1000, 400);  // a 10 x 4 panel
    GameObject* g = create("Panel");
    g->add<SpriteRenderer>().sprite = &s;
    auto& sc = g->add<Scrollable>();
    // The content is 30 units wide and the panel shows 10 of them, so 20 can be scrolled. The
    // height 0 is below the panel's 4, which leaves nothing to scroll vertically.
    sc.reset(30, 0);
    std::vector<Vec2> shifts;
    sc.onShift = [&](Vec2 d) { shifts.push_back(d); };
    app.step();

    sc.shift({100, 0}, false);  // right from the start: nothing
    EXPECT_EQ(sc.getOverallDiffPos(), (Vec2{0, 0}));
    EXPECT_TRUE(shifts.empty());
    sc.shift({-100, 0}, false);
    // The request for -100 is cut to the bound: -(30 - 10) with 0.1 to spare, -20.1. The panel and
    // the tally move by the same amount.
    EXPECT_FLOAT_EQ(sc.getOverallDiffPos().x, -20.1f);
    EXPECT_FLOAT_EQ(g->transform().position().x, -20.1f);
    EXPECT_EQ(sc.getOverallDiffPos().y, 0);  // content no taller than the panel never moves
    // Already at the bound, so nothing moves and onShift is not called; the count stays at the one
    // real shift.
    sc.shift({-1, 0}, false);
    EXPECT_EQ(shifts.size(), 1u);

    // Animated steps run one at a time; by name from a button too.
    sc.resetOverallDiffPos();
    g->transform().setPosition({0, 0, 0});
    sc.shiftRight();
    app.step(5);
    // Only 0.1 s of the first animation has run. The message is delivered, hence the 1, but the
    // busy panel ignores it: it ends at -5, half its width, and not at -10.
    EXPECT_EQ(g->sendMessage("shiftRight"), 1);
    app.advance(0.4);
    EXPECT_FLOAT_EQ(g->transform().position().x, -5);
    EXPECT_FALSE(sc.isAnimating());
    ASSERT_EQ(shifts.size(), 2u);
    EXPECT_EQ(shifts[1], (Vec2{-5, 0}));

    // Dragged with the pointer: follows it until the bound.
    sc.resetOverallDiffPos();
    g->transform().setPosition({0, 0, 0});
    app.input().drag(uitest::screenOf({0, 0}), uitest::screenOf({-3, 0}), 3);
    app.step();
    EXPECT_NEAR(g->transform().position().x, -3, 1e-3);
    // Once disabled, the panel ignores the same kind of drag that moved it just before and stays
    // at -3.
    sc.disable();
    app.input().drag(uitest::screenOf({-3, 0}), uitest::screenOf({-6, 0}), 3);
    app.step();
    EXPECT_NEAR(g->transform().position().x, -3, 1e-3);
}

TEST(MyScrollRectRoll, RollsByStepsAndStopsWhenDragged) {
    TestApp app;
    GameObject* root = uitest::canvas();
    GameObject* view = uitest::element(root, "Credits", {0, 0, 200, 100});
    // The content is 111 high in a view of 100 and starts with its top at the view's top, which
    // leaves 11 units hidden below.
    GameObject* content = uitest::element(view, "Content", {0, -11, 200, 111}, false);
    auto& roll = view->add<MyScrollRect>();
    roll.content = Ref<UiRect>(uiRectOf(*content));
    // Unrestricted movement lets the content stay where the last step puts it, 1 unit past its
    // end.
    roll.movement = ScrollView::Move::Unrestricted;
    app.step();
    double start = Time::time();
    roll.startAutoScrolling(2, 1);
    std::vector<std::pair<double, float>> steps;
    float last = uiRectOf(*content)->localPosition.y;
    // 150 frames are 3 s, well past the last step at about 1.6 s, so a seventh step would show up
    // in the count.
    for (int i = 0; i < 150; ++i) {
        app.step();
        float y = uiRectOf(*content)->localPosition.y;
        if (y != last) steps.push_back({Time::time() - start, y - last});
        last = y;
    }
    ASSERT_EQ(steps.size(), 6u);  // 11 units in steps of 2: the last one passes by 1
    // The first step comes after the delay of 1 s plus one interval of 0.1 s. The five intervals
    // after it span the 0.5 s checked below.
    EXPECT_NEAR(steps[0].first, 1.1, 0.021);
    for (auto& s : steps) EXPECT_EQ(s.second, 2.0f);
    EXPECT_NEAR(steps[5].first - steps[0].first, 0.5, 0.03);

    // A content no taller than the view does not roll; a drag stops a running roll.
    int began = 0;
    roll.onBeginDragCB = [&] { ++began; };
    roll.startAutoScrolling(2, 0);
    EXPECT_TRUE(roll.isAutoScrolling());
    app.input().drag({100, 50}, {100, 80}, 3);
    app.step();
    EXPECT_EQ(began, 1);
    EXPECT_FALSE(roll.isAutoScrolling());
    // At 100 the content is exactly as tall as the view, so there is nothing to roll and the start
    // is refused at once.
    uiRectOf(*content)->setSizeDelta({200, 100});
    roll.startAutoScrolling(2, 0);
    EXPECT_FALSE(roll.isAutoScrolling());
}

TEST(CropSpriteCut, ADraggedRectangleReplacesTheSpriteByItsPart) {
    TestApp app;
    uitest::camera();
    Sprite s = boxSprite(200, 200);  // 2 x 2 units around the origin
    // The sprite starts at (10, 20) in its texture, not at 0, so a cut that forgot this offset
    // would be noticed.
    s.rect = {10, 20, 200, 200};
    GameObject* photo = create("Photo");
    photo->add<SpriteRenderer>().sprite = &s;
    photo->add<BoxCollider2D>().size = {2, 2};
    auto& crop = create("Cropper")->add<CropSprite>();
    crop.spriteToCrop = Ref<GameObject>(photo);
    app.step();
    ASSERT_NE(findActive("LeftLine"), nullptr);

    // A press beside the sprite is ignored.
    app.input().tap(uitest::screenOf({3, 3}));
    // The press at (3, 3) lies outside the sprite, which reaches from -1 to 1, so no rectangle is
    // started.
    app.step();
    EXPECT_FALSE(crop.isPressed());

    // The drag runs from the lower right to the upper left, so the cut has to order the corners
    // itself.
    app.input().press(uitest::screenOf({0.5f, -0.5f}));
    app.step();
    app.input().move(uitest::screenOf({-0.5f, 0.5f}));
    app.step();
    auto* left = findActive("LeftLine")->get<LineRenderer>();
    ASSERT_EQ(left->positions.size(), 2u);
    // LeftLine follows the x of the press, not the smaller x: with this drag it stands at 0.5, on
    // the right side of the rectangle.
    EXPECT_NEAR(left->positions[0].x, 0.5f, 1e-4);
    EXPECT_NEAR(left->positions[0].y, 0.5f, 1e-4);
    app.input().release(uitest::screenOf({-0.5f, 0.5f}));
    app.step(2);
    // The photo is no longer active, and the cut stands in its place with its position at the
    // rectangle's upper-left corner.
    EXPECT_EQ(findActive("Photo"), nullptr);
    GameObject* cut = findActive("CroppedSprite");
    ASSERT_NE(cut, nullptr);
    EXPECT_NEAR(cut->transform().position().x, -0.5f, 1e-4);
    EXPECT_NEAR(cut->transform().position().y, 0.5f, 1e-4);
    EXPECT_EQ(cut->transform().position().z, -1);
    const Sprite* part = cut->get<SpriteRenderer>()->sprite;
    ASSERT_NE(part, nullptr);
    // From the sprite's lower-left pixel: 50 px in, 50 px up, 100 x 100, hanging from its top left.
    EXPECT_EQ(part->rect, (RectI{60, 70, 100, 100}));
    // The pivot at the top left is what makes the object's position, (-0.5, 0.5), coincide with
    // that corner of the selection.
    EXPECT_EQ(part->pivot, (Vec2{0, 1}));
}
