/*
 * Simulates pointer presses, moves and releases on UI and world objects and checks which messages,
 * callbacks and sounds come out of them. Input is given to the app and handled in the following
 * step(), so the length of a press is the number of steps between press and release, at 0.02 s
 * each. Buttons find the target's method by name and pass it an integer, which Receiver stores
 * with the time; sounds are counted in the app's audio and warnings are looked up in its log.
 * ButtonFixture builds the usual scene of canvas, button and target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "game/core/SoundManager.hpp"
#include "game/util/ClickController.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyInputField.hpp"
#include "game/util/MyMouseClickHandler.hpp"
#include "game/util/MyPressingIndicator.hpp"
#include "tests/engine/ui_test_support.hpp"

using namespace eng;

namespace {
// Target for the buttons: ENG_MESSAGES makes doPick and doName reachable by name. doPick takes an
// int, as the buttons send, while doName takes text and so serves for the mismatch in kind.
struct Receiver : ComponentT<Receiver> {
    std::vector<int> got;
    std::vector<double> at;
    void doPick(int n) {
        got.push_back(n);
        at.push_back(Time::time());
    }
    void doName(const std::string&) {}
    ENG_MESSAGES(Receiver, Component, ENG_MSG(doPick), ENG_MSG(doName))
};

// One button on a canvas that sends 7 to doPick on a separate target. The point at is the centre
// of the button, which spans 100 to 200 by 100 to 150 pixels, so small moves stay on it.
struct ButtonFixture {
    TestApp app;
    Receiver* receiver = nullptr;
    MyButton* button = nullptr;
    GameObject* image = nullptr;
    Vec2 at{150, 125};
    ButtonFixture() {
        SoundManager::Instance()->init();
        uitest::camera();  // 64 px per world unit on the 640 px high screen
        GameObject* root = uitest::canvas();
        GameObject* b = uitest::element(root, "Btn", {100, 100, 100, 50});
        image = uitest::element(b, "Image", {0, 0, 100, 50});
        // Unequal channels tell a tint that multiplies from one that sets a fixed colour.
        image->get<Image>()->color = Color{1, 0.5f, 1, 1};
        receiver = &create("Target")->add<Receiver>();
        button = &b->add<MyButton>();
        button->targetObject = Ref<GameObject>(&receiver->gameObject());
        button->targetMethodName = "doPick";
        button->targetMethodParam = 7;
        app.step();
    }
    // Presses at the centre, lets the frames pass and releases shifted by move, so the pointer
    // jumps in the release frame. The last step is needed for the release to be handled.
    void holdFrames(int frames, Vec2 move = {}, int buttonIdx = 0) {
        app.input().press(at, buttonIdx);
        app.step(frames);
        app.input().release(at + move, buttonIdx);
        app.step();
    }
    int clickSounds() { return app.audio().playCount("click/click1_sound"); }
};
}  // namespace

TEST(MyButtonClicks, TapSendsOnceWithSoundLongerPressesAndDragsDoNot) {
    struct Case {
        const char* name;
        int frames;  // of 0.02 s
        Vec2 move;   // pixels, 64 to a world unit
        int sends;
        bool dragging;
    };
    // The time limit for a click lies between 0.1 and 0.2 s, the drag limit between 0.03 and 0.05
    // units: 1.92 / 64 = 0.03 and 3.2 / 64 = 0.05.
    const std::vector<Case> cases = {
        {"a 0.1 s tap", 5, {}, 1, false},
        {"a 0.2 s press", 10, {}, 0, false},
        {"moved 0.03 units: still a click", 5, {1.92f, 0}, 1, false},
        {"moved 0.05 units: a drag", 5, {3.2f, 0}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonFixture f;
        int ups = 0;
        f.button->onMouseUpCB = [&](MyButton*) { ++ups; };
        f.holdFrames(c.frames, c.move);
        f.app.step();  // the click sound loads, then plays
        // This vector constructor takes a count and a value, so a click expects one 7 and the
        // other rows an empty list.
        EXPECT_EQ(f.receiver->got, std::vector<int>(size_t(c.sends), 7));
        EXPECT_EQ(f.clickSounds(), c.sends);
        // The mouse-up callback still comes after a press too long to click, but not after a drag.
        EXPECT_EQ(ups, c.dragging ? 0 : 1);
        EXPECT_EQ(f.button->isDragging(), c.dragging);
    }
}

TEST(MyButtonClicks, PressTintRightClicksAndSwitchedOffButtons) {
    ButtonFixture f;
    f.app.input().press(f.at);
    f.app.step();
    // The press multiplies the colour by 0.7: 1 becomes 0.7 and 0.5 becomes 0.35. The release has
    // to give back the original colour, not white.
    EXPECT_FLOAT_EQ(f.image->get<Image>()->color.r, 0.7f);
    EXPECT_FLOAT_EQ(f.image->get<Image>()->color.g, 0.35f);
    f.app.input().release(f.at);
    f.app.step();
    EXPECT_EQ(f.image->get<Image>()->color, (Color{1, 0.5f, 1, 1}));

    std::vector<std::string> seen;
    f.button->onMouseUpCB = [&](MyButton*) { seen.push_back("up"); };
    f.button->onRightClickCB = [&](MyButton*) { seen.push_back("right"); };
    f.holdFrames(2, {}, 1);
    // 1.2 s is far beyond the click limit of the left button, yet the right click counts. It sends
    // nothing: the single 7 below comes from the left tap above.
    f.holdFrames(60, {}, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"up", "right", "up", "right"}));
    EXPECT_EQ(f.receiver->got, (std::vector<int>{7}));

    // A button switched off takes no press and sends nothing.
    f.button->setInteractable(false);
    f.holdFrames(2);
    EXPECT_EQ(f.receiver->got, (std::vector<int>{7}));
}

TEST(MyButtonClicks, RepeatsHalveWhileHeldAndTheLongPressFiresOnce) {
    ButtonFixture f;
    std::vector<double> repeats, longs;
    f.button->onKeepPressingCB = [&](MyButton*) { repeats.push_back(Time::time()); };
    f.button->onLongPressCB = [&](MyButton*) { longs.push_back(Time::time()); };
    double start = Time::time();
    f.app.input().press(f.at);
    f.app.step(100);  // 2 s
    f.app.input().release(f.at);
    f.app.step();
    ASSERT_GE(repeats.size(), 4u);
    // The wait starts at 1 s and halves after each repeat: 0.5, 0.25 and 0.125 s more.
    const double want[] = {1.0, 1.5, 1.75, 1.875};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(repeats[i] - start, want[i], 0.07) << i;
    // The repeats during the 2 s hold do not set off a second long press.
    ASSERT_EQ(longs.size(), 1u);
    EXPECT_NEAR(longs[0] - start, 0.51, 0.011);  // the first frame past 0.5 s

    // A repeat starts the held time again: released 0.1 s after the first repeat, it clicks.
    f.receiver->got.clear();
    // An empty callback is enough to turn repeating on; nullptr, further down, turns it off.
    f.button->onKeepPressingCB = [](MyButton*) {};
    f.app.input().press(f.at);
    // 56 frames are 1.12 s, past the first repeat at 1 s and short of the second at 1.5 s.
    f.app.step(56);
    f.app.input().release(f.at);
    f.app.step();
    EXPECT_EQ(f.receiver->got, (std::vector<int>{7}));
    // Without repeats a long press never clicks.
    f.receiver->got.clear();
    f.button->onKeepPressingCB = nullptr;
    f.holdFrames(56);
    EXPECT_TRUE(f.receiver->got.empty());
}

TEST(MyButtonClicks, DelayedSendAndMissingTargetOrWrongOperation) {
    {
        SCOPED_TRACE("a delayed button sounds at once and sends later");
        ButtonFixture f;
        f.button->delay = 0.5f;
        double start = Time::time();
        f.holdFrames(2);
        f.app.step();
        EXPECT_EQ(f.clickSounds(), 1);
        EXPECT_TRUE(f.receiver->got.empty());
        f.app.advance(0.6);
        ASSERT_EQ(f.receiver->got, (std::vector<int>{7}));
        // Two held frames and the release frame make 0.06 s; the delay of 0.5 s counts from the
        // release, which gives 0.56 s.
        EXPECT_NEAR(f.receiver->at[0] - start, 0.56, 0.03);
    }
    {
        SCOPED_TRACE("no operation name: the warning, the sound all the same");
        ButtonFixture f;
        f.button->targetMethodName.clear();
        f.holdFrames(2);
        f.app.step();
        EXPECT_TRUE(f.app.log().contains("targetObject is null or targetMethodName is empty!", Log::Warning));
        EXPECT_EQ(f.clickSounds(), 1);
    }
    {
        SCOPED_TRACE("an operation the target lacks or that takes another kind warns");
        ButtonFixture f;
        f.button->targetMethodName = "doNothing";
        f.holdFrames(2);
        EXPECT_TRUE(f.app.log().contains("named message doNothing has no receiver on Target", Log::Warning));
        // This method exists on the target but wants text while the button passes an int, so the
        // warning differs from the one for an unknown name.
        f.button->targetMethodName = "doName";
        f.holdFrames(2);
        EXPECT_TRUE(f.app.log().contains("expects an argument of kind text", Log::Warning));
    }
    {
        SCOPED_TRACE("without a target the button sends to its own object");
        // Builds its own scene because the fixture's button has a target set, while here
        // targetObject stays unset. Sound is off, as SoundManager is not initialised in this
        // block.
        TestApp app;
        GameObject* root = uitest::canvas();
        GameObject* b = uitest::element(root, "Self", {0, 0, 100, 100});
        auto& r = b->add<Receiver>();
        auto& mb = b->add<MyButton>();
        mb.targetMethodName = "doPick";
        mb.targetMethodParam = 3;
        mb.bPlaySound = false;
        app.step();
        app.input().tap({50, 50});
        app.step();
        EXPECT_EQ(r.got, (std::vector<int>{3}));
    }
}

TEST(MySpriteButtonClicks, SendsThroughTheColliderAndSoundsEvenWhenMisconfigured) {
    TestApp app;
    SoundManager::Instance()->init();
    uitest::camera();
    auto& r = create("Target")->add<Receiver>();
    // The button is a 1 x 1 box at the world origin, so world points are converted to screen
    // pixels for the input.
    GameObject* g = uitest::boxObject("Sprite", {0, 0}, {1, 1});
    auto& sb = g->add<MySpriteButton>();
    sb.displaySpriteRender = Ref<SpriteRenderer>(g->get<SpriteRenderer>());
    sb.targetObject = Ref<GameObject>(&r.gameObject());
    sb.targetMethodName = "doPick";
    sb.targetMethodParam = 9;
    app.step();
    app.input().press(uitest::screenOf({0, 0}));
    app.step();
    EXPECT_FLOAT_EQ(g->get<SpriteRenderer>()->color.r, 0.7f);
    app.input().release(uitest::screenOf({0, 0}));
    // The first frame handles the release, the second lets the click sound load and play.
    app.step(2);
    EXPECT_EQ(g->get<SpriteRenderer>()->color, Color::white());
    EXPECT_EQ(r.got, (std::vector<int>{9}));
    sb.targetMethodName.clear();
    app.input().tap(uitest::screenOf({0, 0}));
    app.step(2);
    // One sound from the working click and one from the click without a method name.
    EXPECT_EQ(app.audio().playCount("click/click1_sound"), 2);
    EXPECT_TRUE(app.log().contains("targetObject is null or targetMethodName is empty!", Log::Warning));
    // Released away from the sprite: no click, the tint restored.
    app.input().press(uitest::screenOf({0, 0}));
    app.step();
    app.input().release(uitest::screenOf({3, 3}));
    app.step(2);
    EXPECT_EQ(app.audio().playCount("click/click1_sound"), 2);
    EXPECT_EQ(g->get<SpriteRenderer>()->color, Color::white());
}

TEST(MyPointerHandlers, ClickHandlerLongPressIndicatorAndFieldDeselection) {
    TestApp app;
    GameObject* root = uitest::canvas();
    GameObject* h = uitest::element(root, "Handler", {0, 0, 100, 100});
    auto& handler = h->add<MyMouseClickHandler>();
    std::vector<std::string> seen;
    handler.leftClick.addListener([&](Transform* t) { seen.push_back("left " + t->gameObject().name()); });
    handler.rightClick.addListener([&](Transform*) { seen.push_back("right"); });
    handler.middleClick.addListener([&](Transform*) { seen.push_back("middle"); });
    handler.longPress.addListener([&](Transform*) { seen.push_back("long"); });
    GameObject* fieldObj = uitest::element(root, "Password", {300, 0, 100, 40});
    auto& field = fieldObj->add<MyInputField>();
    int deselected = 0;
    field.deselectCB = [&](MyInputField*) { ++deselected; };
    app.step();

    app.input().tap({50, 50});
    app.step();
    app.input().press({50, 50});
    // Past the long-press limit, so this gives a long press, and the release adds no left click.
    app.step(30);  // 0.6 s
    app.input().release({50, 50});
    app.step();
    app.input().press({50, 50}, 1);
    // Held for 1.2 s, the right button still gives a plain right click and no long press.
    app.step(60);
    app.input().release({50, 50}, 1);
    app.step();
    app.input().press({50, 50}, 2);
    // Press and release come with no frame between them, and the middle click is still seen.
    app.input().release({50, 50}, 2);
    app.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"left Handler", "long", "right", "middle"}));

    app.input().tap({350, 20});
    app.step();
    // What is typed into the field must not turn up in the log, although leaving the field is
    // logged.
    app.input().type("secret");
    app.step();
    app.input().tap({50, 50});
    app.step();
    EXPECT_EQ(deselected, 1);
    EXPECT_TRUE(app.log().contains("deselected...Password (MyInputField)"));
    EXPECT_FALSE(app.log().contains("secret"));

    // The indicator fills over its duration and then hides itself.
    GameObject* ind = uitest::element(root, "Indicator", {0, 0, 50, 50});
    auto& pi = ind->add<MyPressingIndicator>();
    pi.imgComp = Ref<Image>(ind->get<Image>());
    int finished = 0;
    pi.onFinishCB = [&] { ++finished; };
    app.step();
    pi.show({200, 300});
    EXPECT_TRUE(pi.isVisible());
    EXPECT_EQ(ind->transform().position(), (Vec3{200, 300, 0}));
    // 13 frames are 0.26 s, and a fill of 0.52 fits a duration of 0.5 s, which the next 20 frames
    // pass.
    app.step(13);
    EXPECT_NEAR(ind->get<Image>()->fillAmount, 0.52f, 1e-4);
    app.step(20);
    EXPECT_FALSE(pi.isVisible());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ind->get<Image>()->fillAmount, 1.0f);
}

TEST(MyButtonClicks, ARowButtonDraggedByItsListSendsNothing) {
    TestApp app;
    uitest::camera();
    GameObject* root = uitest::canvas();
    GameObject* view = uitest::element(root, "List", {0, 0, 300, 200});
    // The content starts at -200, so the row at 300 shows at 100 to 150 and the press at 120 hits
    // it.
    GameObject* content = uitest::element(view, "Content", {0, -200, 300, 400}, false);
    auto& sv = view->add<ScrollView>();
    sv.content = Ref<UiRect>(uiRectOf(*content));
    // With inertia the list could drift on after the release and carry the row away from the
    // second tap.
    sv.inertia = false;
    GameObject* row = uitest::element(content, "Row", {0, 300, 300, 50});
    auto& r = create("Target")->add<Receiver>();
    auto& b = row->add<MyButton>();
    b.targetObject = Ref<GameObject>(&r.gameObject());
    b.targetMethodName = "doPick";
    b.bPlaySound = false;
    app.step();
    app.input().drag({150, 120}, {150, 170}, 5);  // the row is pressed, the list is dragged
    app.step();
    EXPECT_TRUE(r.got.empty());
    // The drag flag stays set after the release; the next press has to clear it, or the tap below
    // would not count.
    EXPECT_TRUE(b.isDragging());
    EXPECT_GT(uiRectOf(*content)->anchoredPosition().y, -200.0f);
    app.input().tap({150, 170});  // the row has moved up with the list: a tap on it clicks
    app.step();
    // targetMethodParam was not set, so its default of 0 is sent.
    EXPECT_EQ(r.got, (std::vector<int>{0}));
}

TEST(MyPointerHandlers, HoverEventsAndClickEffectsInTurn) {
    TestApp app;  // a 1136 px wide screen
    GameObject* root = uitest::canvas();
    auto& over = uitest::element(root, "Hover", {0, 0, 100, 100})->add<MyMouseOverHandler>();
    std::vector<std::string> seen;
    over.onMouseEnter.addListener([&](Transform* t) { seen.push_back("enter " + t->gameObject().name()); });
    over.onMouseLeave.addListener([&](Transform*) { seen.push_back("leave"); });
    // The test owns both templates and effects merely refers to them, so they have to outlive the
    // clicks.
    auto protoA = GameObject::makeDetached("SparkA");
    auto protoB = GameObject::makeDetached("SparkB");
    auto& cc = create("Clicks")->add<ClickController>();
    cc.effects = {Ref<GameObject>(protoA.get()), Ref<GameObject>(protoB.get())};
    app.step();

    app.input().move({50, 50});
    // A frame has to pass between the two moves, or the pointer would never be seen inside.
    app.step();
    app.input().move({500, 300});
    app.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Hover", "leave"}));

    // Every primary press spawns the next template, over the UI too; the right half is mirrored.
    for (Vec2 p : {Vec2{50, 50}, Vec2{900, 50}, Vec2{100, 50}}) {
        // Half of 1136 is 568, so 900 falls in the mirrored half and gives an x scale of -1, while
        // 50 and 100 give 1.
        app.input().tap(p);
        app.step();
    }
    std::vector<std::string> spawned;
    std::vector<float> scales;
    // Copies carry the names of their templates. The detached templates are not visited, or the
    // list would have five entries and not three.
    forEachObject([&](GameObject& g) {
        if (g.name() == "SparkA" || g.name() == "SparkB") {
            spawned.push_back(g.name());
            scales.push_back(g.transform().localScale.x);
        }
    });
    EXPECT_EQ(spawned, (std::vector<std::string>{"SparkA", "SparkB", "SparkA"}));
    EXPECT_EQ(scales, (std::vector<float>{1, -1, 1}));
    // Three spawns over two templates leave the index on SparkB for the next press.
    EXPECT_EQ(cc.index, 1);
}
