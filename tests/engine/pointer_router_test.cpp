/*
 * Checks how pointer input reaches UI elements and colliders, and how the controls built on it
 * behave: buttons, toggles, sliders, text fields, scroll views and the on-screen joystick. A test
 * builds a small canvas or a few boxes, feeds input through app.input() and steps the app, which
 * delivers the events. Recorder components write what they are told into the trace that Traced has
 * hooked up, and the order in that list is what the routing tests compare. Two further tests cover
 * calls by message name and scrolling with elastic bounds and inertia.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/input/input.hpp"
#include "engine/input/joystick.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/pointer_router.hpp"
#include "tests/engine/ui_test_support.hpp"

using namespace eng;

namespace {
// Points to the trace of the running test, or is null when there is none; note() then drops the
// entry, so recorders may be called outside a trace.
std::vector<std::string>* g_trace = nullptr;
void note(const GameObject& g, const std::string& what) {
    if (g_trace) g_trace->push_back(g.name() + ":" + what);
}

// Presses and clicks carry the button index into the trace, releases do not.
struct UiRecorder : ComponentT<UiRecorder>, UiPressHandler, UiReleaseHandler, UiClickHandler, UiSelectHandler {
    void onUiPress(PointerEvent& e) override { note(gameObject(), "press" + std::to_string(e.button)); }
    void onUiRelease(PointerEvent&) override { note(gameObject(), "release"); }
    void onUiClick(PointerEvent& e) override { note(gameObject(), "click" + std::to_string(e.button)); }
    // A control told of its deselection still holds the selection then (a form that checks "the
    // field holding the selection" at the end of an edit checks the field just left).
    void onUiDeselect() override {
        note(gameObject(), UiEvents::selected() == &gameObject() ? "deselect" : "deselect-after-the-move");
    }
};
// Handles drags only, so a press on an element inside it goes to that element's own handler while
// the drag comes here.
struct DragRecorder : ComponentT<DragRecorder>, UiDragHandler {
    void onUiBeginDrag(PointerEvent&) override { note(gameObject(), "begindrag"); }
    void onUiDrag(PointerEvent&) override { note(gameObject(), "drag"); }
    void onUiEndDrag(PointerEvent&) override { note(gameObject(), "enddrag"); }
};
struct HoverRecorder : ComponentT<HoverRecorder>, UiEnterExitHandler {
    void onUiEnter(PointerEvent&) override { note(gameObject(), "enter"); }
    void onUiExit(PointerEvent&) override { note(gameObject(), "exit"); }
};
struct ColliderRecorder : ComponentT<ColliderRecorder> {
    void onColliderPress() override { note(gameObject(), "cpress"); }
    void onColliderClick() override { note(gameObject(), "cclick"); }
    void onColliderRelease() override { note(gameObject(), "crelease"); }
};
// Notes in its frame hook whatever the UI told it this frame, to show the order of the two.
struct FrameWatcher : ComponentT<FrameWatcher>, UiPressHandler {
    bool pressedThisFrame = false;
    void onUiPress(PointerEvent&) override { pressedThisFrame = true; }
    void onFrame() override {
        note(gameObject(), pressedThisFrame ? "frame-after-press" : "frame");
        // Cleared each frame, so a press marks only the frame it was delivered in.
        pressedThisFrame = false;
    }
};

// Hooks its own list up as the trace for one scope. Tests declare it after the TestApp, so it is
// destroyed first, and whatever the recorders are told while the app shuts down is no longer
// noted.
struct Traced {
    std::vector<std::string> trace;
    Traced() { g_trace = &trace; }
    ~Traced() { g_trace = nullptr; }
    void clear() { trace.clear(); }
};
}  // namespace

TEST(PointerRouterClicks, ClickNeedsPressAndReleaseOnTheSameHandler) {
    struct Case {
        const char* name;
        Vec2 releaseAt;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"released on it", {150, 150}, {"A:press0", "A:release", "A:click0"}},
        {"released on a child without handlers", {105, 105}, {"A:press0", "A:release", "A:click0"}},
        {"released on another handler", {350, 150}, {"A:press0", "A:release"}},
        {"released over nothing", {700, 500}, {"A:press0", "A:release"}},
    };
    // The release goes to whichever handler was pressed, wherever the pointer ends up; the click
    // follows only if the release point leads to the same handler. Inner has no handler of its
    // own, so a release there counts for its parent A. The moves are far longer than a drag
    // threshold, yet the click survives because no element here handles drags.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        Traced t;
        GameObject* root = uitest::canvas();
        GameObject* a = uitest::element(root, "A", {100, 100, 100, 100});
        a->add<UiRecorder>();
        uitest::element(a, "Inner", {0, 0, 20, 20});
        uitest::element(root, "B", {300, 100, 100, 100})->add<UiRecorder>();
        app.step();
        app.input().press({150, 150});
        app.step();
        app.input().move(c.releaseAt);
        app.step();
        app.input().release(c.releaseAt);
        app.step();
        EXPECT_EQ(t.trace, c.want);
    }
}

TEST(PointerRouterClicks, RightAndMiddleButtonsCarryTheirIndexAndTopmostWins) {
    TestApp app;
    Traced t;
    GameObject* root = uitest::canvas();
    uitest::element(root, "Under", {100, 100, 100, 100})->add<UiRecorder>();
    uitest::element(root, "Over", {100, 100, 100, 100})->add<UiRecorder>();  // later sibling: on top
    app.step();
    // Press and release arrive in the same step and still give the full sequence. Under has the
    // same rectangle as Over but hears nothing.
    app.input().press({150, 150}, 1);
    app.input().release({150, 150}, 1);
    app.step();
    app.input().press({150, 150}, 2);
    app.input().release({150, 150}, 2);
    app.step();
    EXPECT_EQ(t.trace, (std::vector<std::string>{"Over:press1", "Over:release", "Over:click1", "Over:press2",
                                                 "Over:release", "Over:click2"}));
}

TEST(PointerRouterClicks, ClipAndNonTargetsLetThePointerThrough) {
    TestApp app;
    Traced t;
    GameObject* root = uitest::canvas();
    GameObject* clip = uitest::element(root, "Clip", {0, 0, 200, 200}, false);
    clip->add<RectClip>();
    // Covers x from 250 to 350, while the clip ends at 200, so the tap at (300, 50) falls on the
    // element but outside the visible area.
    uitest::element(clip, "Outside", {250, 0, 100, 100})->add<UiRecorder>();  // drawn outside the clip
    GameObject* glass = uitest::element(root, "Glass", {0, 0, 400, 400});
    // Glass is a later sibling and lies on top at the tapped point. Without this line it would be
    // hit first, and the pointer would count as being over the UI.
    glass->get<Image>()->raycastTarget = false;
    app.step();
    app.input().tap({300, 50});
    app.step();
    EXPECT_TRUE(t.trace.empty());
    EXPECT_FALSE(UiEvents::pointerOverUi());
    // With the clip switched off the same tap reaches Outside, which shows that the clip alone had
    // blocked it.
    clip->get<RectClip>()->setEnabled(false);
    app.input().tap({300, 50});
    app.step();
    EXPECT_EQ(t.trace, (std::vector<std::string>{"Outside:press0", "Outside:release", "Outside:click0"}));
    EXPECT_TRUE(UiEvents::pointerOverUi());
    EXPECT_TRUE(UiEvents::pointerOverUi(0));
}

TEST(PointerRouterClicks, UiHandlersRunBeforeTheFrameHooks) {
    TestApp app;
    Traced t;
    GameObject* root = uitest::canvas();
    uitest::element(root, "W", {0, 0, 100, 100})->add<FrameWatcher>();
    app.step();
    // Drops the "W:frame" noted in the first step, so that the trace holds just the step with the
    // press.
    t.clear();
    app.input().press({50, 50});
    app.step();
    EXPECT_EQ(t.trace, (std::vector<std::string>{"W:frame-after-press"}));
}

TEST(PointerRouterDrag, DragBeginningElsewhereCancelsTheClick) {
    TestApp app;
    Traced t;
    GameObject* root = uitest::canvas();
    GameObject* list = uitest::element(root, "List", {0, 0, 400, 400});
    list->add<DragRecorder>();
    uitest::element(list, "Row", {0, 0, 400, 50})->add<UiRecorder>();
    app.step();
    app.input().press({100, 25});
    app.step();
    app.input().move({100, 30});  // below the drag threshold: still a press
    app.step();
    EXPECT_EQ(t.trace, (std::vector<std::string>{"Row:press0"}));
    // 20 px from the press point, enough to start a drag. Row hears its release at once, without a
    // click, and List, the ancestor that handles drags, takes over with its begin and a first drag
    // step.
    app.input().move({100, 45});
    app.step();
    app.input().release({100, 25});  // back on the row: one more drag step, and no click
    app.step();
    EXPECT_EQ(t.trace, (std::vector<std::string>{"Row:press0", "Row:release", "List:begindrag", "List:drag",
                                                 "List:drag", "List:enddrag"}));
}

TEST(PointerRouterSelection, PressingElsewhereDeselects) {
    TestApp app;
    Traced t;
    GameObject* root = uitest::canvas();
    uitest::element(root, "A", {0, 0, 100, 100})->add<UiRecorder>();
    uitest::element(root, "B", {200, 0, 100, 100})->add<UiRecorder>();
    app.step();
    app.input().tap({50, 50});
    app.step();
    EXPECT_EQ(UiEvents::selected()->name(), "A");
    app.input().tap({50, 50});  // the same one again: no deselection
    app.step();
    app.input().tap({250, 50});
    app.step();
    EXPECT_EQ(UiEvents::selected()->name(), "B");
    app.input().tap({700, 500});  // nothing there
    app.step();
    EXPECT_EQ(UiEvents::selected(), nullptr);
    std::vector<std::string> deselects;
    // The search also matches "deselect-after-the-move", so the exact comparison below checks that
    // the selection had not yet moved when the handler was told.
    for (auto& s : t.trace)
        if (s.find("deselect") != std::string::npos) deselects.push_back(s);
    EXPECT_EQ(deselects, (std::vector<std::string>{"A:deselect", "B:deselect"}));
}

TEST(PointerRouterHover, EnterAndExitFollowThePointer) {
    TestApp app;
    Traced t;
    GameObject* root = uitest::canvas();
    uitest::element(root, "H", {0, 0, 100, 100})->add<HoverRecorder>();
    app.step();
    app.input().move({50, 50});
    app.step();
    // Moving inside the element gives no second "enter".
    app.input().move({60, 60});
    app.step();
    app.input().move({500, 500});
    app.step();
    EXPECT_EQ(t.trace, (std::vector<std::string>{"H:enter", "H:exit"}));
}

TEST(ColliderMessages, ClickComesBeforeReleaseAndOnlyOverTheSameCollider) {
    struct Case {
        const char* name;
        Vec2 releaseWorld;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"released over it", {0.2f, 0.2f}, {"Box:cpress", "Box:cclick", "Box:crelease"}},
        {"released elsewhere", {3, 3}, {"Box:cpress", "Box:crelease"}},
        {"released over another", {2, 0}, {"Box:cpress", "Box:crelease"}},
    };
    // UI elements hear the release before the click; colliders hear the click first and the
    // release last. The release is sent even when the pointer has left the box, which reaches half
    // a unit from its centre: (0.2, 0.2) is on it, (3, 3) is over nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        Traced t;
        uitest::camera();
        uitest::boxObject("Box", {0, 0}, {1, 1})->add<ColliderRecorder>();
        uitest::boxObject("Other", {2, 0}, {1, 1})->add<ColliderRecorder>();
        app.step();
        app.input().press(uitest::screenOf({0, 0}));
        app.step();
        app.input().release(uitest::screenOf(c.releaseWorld));
        app.step();
        EXPECT_EQ(t.trace, c.want);
    }
}

TEST(ColliderMessages, NearestThenHigherOrderWinsAndRightButtonSendsNothing) {
    TestApp app;
    Traced t;
    uitest::camera();
    // The last argument is the drawing order. Low and High lie at the same depth, so the order
    // decides: 5 beats 1.
    uitest::boxObject("Low", {0, 0}, {1, 1}, 1)->add<ColliderRecorder>();
    uitest::boxObject("High", {0, 0}, {1, 1}, 5)->add<ColliderRecorder>();
    GameObject* near = uitest::boxObject("Near", {3, 0}, {1, 1}, 0);
    near->add<ColliderRecorder>();
    // Moved closer to the camera than Far. Depth is compared before order, so Near wins with 0
    // against 9.
    near->transform().setPosition({3, 0, -1});
    uitest::boxObject("Far", {3, 0}, {1, 1}, 9)->add<ColliderRecorder>();
    app.step();
    app.input().tap(uitest::screenOf({0, 0}));
    app.step();
    app.input().tap(uitest::screenOf({3, 0}));
    app.step();
    // Button 1 over High: the trace below has no entry for it.
    app.input().press(uitest::screenOf({0, 0}), 1);
    app.input().release(uitest::screenOf({0, 0}), 1);
    app.step();
    EXPECT_EQ(t.trace, (std::vector<std::string>{"High:cpress", "High:cclick", "High:crelease", "Near:cpress",
                                                 "Near:cclick", "Near:crelease"}));
}

TEST(UiControlsBasics, ButtonToggleSliderAndInputField) {
    TestApp app;
    GameObject* root = uitest::canvas();
    int clicks = 0;
    auto& button = uitest::element(root, "Button", {0, 0, 100, 50})->add<Button>();
    button.onClick.addListener([&] { ++clicks; });
    std::vector<bool> toggled;
    auto& toggle = uitest::element(root, "Toggle", {200, 0, 50, 50})->add<Toggle>();
    toggle.onValueChanged.addListener([&](bool on) { toggled.push_back(on); });
    std::vector<float> values;
    auto& slider = uitest::element(root, "Slider", {400, 0, 200, 20})->add<Slider>();
    slider.onValueChanged.addListener([&](float v) { values.push_back(v); });
    GameObject* fieldObj = uitest::element(root, "Field", {0, 300, 300, 40});
    // Never handed to the field: the InputField finds this child by itself and shows or hides it.
    GameObject* ph = uitest::element(fieldObj, "Placeholder", {0, 0, 300, 40}, false);
    auto& field = fieldObj->add<InputField>();
    field.characterLimit = 4;
    std::vector<std::string> ended;
    field.onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
    app.step();

    app.input().tap({50, 25});
    app.step();
    // The second tap lands on the same spot but must not count, so clicks stays at 1.
    button.interactable = false;
    app.input().tap({50, 25});
    app.step();
    EXPECT_EQ(clicks, 1);

    app.input().tap({225, 25});
    app.step();
    // Switches the toggle off without an event. The next tap therefore turns it on again, which
    // gives true twice; without this line the second value would be false.
    toggle.setIsOnSilently(false);
    app.input().tap({225, 25});
    app.step();
    EXPECT_EQ(toggled, (std::vector<bool>{true, true}));

    // The slider covers x from 400 to 600, so 450 gives 50 / 200 = 0.25. The pointer at 700 would
    // give 1.5 and is held at 1.
    app.input().press({450, 10});  // a quarter of the way
    app.step();
    app.input().move({700, 10});  // past the end: clamped
    app.step();
    app.input().release({700, 10});
    app.step();
    // Changes the value without calling the listener, so the list still has two entries.
    slider.setValueSilently(0.5f);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f}));

    EXPECT_TRUE(ph->activeSelf());
    app.input().tap({50, 320});
    app.step();
    EXPECT_TRUE(field.focused());
    // Six characters against a limit of 4: the surplus is dropped and the first four stay.
    app.input().type("abcdef");
    app.step();
    EXPECT_EQ(field.text, "abcd");
    EXPECT_FALSE(ph->activeSelf());
    app.input().key(Key::Backspace);
    app.step();
    EXPECT_EQ(field.text, "abc");
    // Losing the focus reports the end of the edit once, with the text as it stands after the
    // backspace.
    app.input().tap({900, 500});  // pressing elsewhere ends the edit
    app.step();
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
}

TEST(UiControlsScroll, ClampedDragAndWheelStopAtTheContentBounds) {
    TestApp app;
    GameObject* root = uitest::canvas();
    GameObject* viewObj = uitest::element(root, "View", {0, 0, 200, 200});
    // The content is 500 high in a view of 200, so it can travel 300: y is -300 with its top in
    // view and 0 with its bottom in view.
    GameObject* contentObj = uitest::element(viewObj, "Content", {0, -300, 200, 500}, false);  // top at the view's top
    auto& sv = viewObj->add<ScrollView>();
    sv.content = Ref<UiRect>(uiRectOf(*contentObj));
    sv.movement = ScrollView::Move::Clamped;
    // Without inertia the content stops with the pointer, so the positions below can be compared
    // exactly.
    sv.inertia = false;
    app.step();
    auto* c = uiRectOf(*contentObj);
    // Dragging down at the top moves nothing; dragging up moves the content up to its bottom.
    app.input().drag({100, 100}, {100, 50}, 5);
    app.step();
    EXPECT_EQ(c->anchoredPosition().y, -300.0f);
    // Upwards by 190 - 50 = 140 px: -300 + 140 = -160.
    app.input().drag({100, 50}, {100, 190}, 7);
    app.step();
    EXPECT_EQ(c->anchoredPosition().y, -160.0f);
    // Another 180 px would lead to 20, past the end, and is cut to 0.
    app.input().drag({100, 10}, {100, 190}, 6);
    app.step();
    EXPECT_EQ(c->anchoredPosition().y, 0.0f);  // content bottom at the view's bottom
    EXPECT_FLOAT_EQ(sv.verticalNormalizedPosition(), 0.0f);
    app.input().move({100, 100});
    // Two notches of 30 px bring the content from 0 back to -60.
    app.input().wheel(2);  // towards the top, 30 px a notch
    app.step();
    EXPECT_EQ(c->anchoredPosition().y, -60.0f);
    // The normalised position runs against the anchor: 1 is the top at y -300, and 0 is the bottom
    // at y 0.
    sv.setVerticalNormalizedPosition(1);
    EXPECT_EQ(c->anchoredPosition().y, -300.0f);
}

TEST(OnScreenJoystickControl, AxesAndTouchedStateFromAPointerDrag) {
    TestApp app;
    GameObject* root = uitest::canvas();
    GameObject* pad = uitest::element(root, "MoveJoystick", {0, 0, 10, 10});
    uitest::element(pad, "Handle", {0, 0, 10, 10});
    auto& joy = pad->add<OnScreenJoystick>();
    joy.setSize(2);
    joy.setSpacing(1, 1);
    // Applies the size and the spacing set just before; the 10 x 10 rectangle the pad was created
    // with no longer counts.
    joy.relayout();  // a 200 px pad from (32, 32): centre (132, 132), radius 100
    app.step();
    EXPECT_EQ(OnScreenJoystick::find("MoveJoystick"), &joy);
    EXPECT_FALSE(joy.isTouched());

    // The last argument is the pointer id. The joystick follows pointer 1 from here on, and so
    // ignores the tap of pointer 2 below.
    app.input().press({132, 132}, 0, 1);
    app.step();
    EXPECT_TRUE(joy.isTouched());
    EXPECT_EQ(joy.axes(), (Vec2{0, 0}));
    // 50 px right of the centre over a radius of 100 gives 0.5.
    app.input().move({182, 132}, 1);
    app.step();
    EXPECT_FLOAT_EQ(joy.axes().x, 0.5f);
    // A second finger tapping elsewhere leaves the joystick alone.
    app.input().tap({900, 500}, 2);
    // The offset (0, 400) would be 4 radii long and is shortened to length 1 with its direction
    // kept.
    app.input().move({132, 532}, 1);  // far above: kept on the unit circle
    app.step();
    EXPECT_TRUE(joy.isTouched());
    EXPECT_FLOAT_EQ(joy.axes().x, 0.0f);
    EXPECT_FLOAT_EQ(joy.axes().y, 1.0f);
    // The offset (-100, -100) is about 1.414 radii long. Scaled back to length 1, each axis
    // becomes -0.7071, and the handle stands at that share of the radius, -70.71 px.
    app.input().move({32, 32}, 1);
    app.step();
    EXPECT_NEAR(joy.axes().x, -0.7071f, 1e-3);
    EXPECT_NEAR(joy.axes().y, -0.7071f, 1e-3);
    EXPECT_NEAR(uiRectOf(*pad->child("Handle"))->anchoredPosition().x, -70.71f, 0.01);
    app.input().release({32, 32}, 0, 1);
    app.step();
    EXPECT_FALSE(joy.isTouched());
    // Letting go returns the axes to zero; the last direction does not linger.
    EXPECT_EQ(joy.axes(), (Vec2{0, 0}));
}

namespace {
// Keeps each number it is sent. ENG_MESSAGES lists doPick under its name, which is what lets it be
// called by text.
struct Receiver : ComponentT<Receiver> {
    std::vector<int> got;
    void doPick(int n) { got.push_back(n); }
    ENG_MESSAGES(Receiver, Component, ENG_MSG(doPick))
};
}  // namespace

TEST(RequiredMessages, UnknownNameOrWrongKindWarnsAndEventsCallThroughThem) {
    TestApp app;
    GameObject* g = create("Target");
    auto& r = g->add<Receiver>();
    // The return value counts the receivers, so 0 means that nobody took the message.
    EXPECT_EQ(sendMessageRequired(*g, "doPick", 4), 1);
    EXPECT_EQ(sendMessageRequired(*g, "doMissing", 4), 0);
    EXPECT_TRUE(app.log().contains("named message doMissing has no receiver on Target", Log::Warning));
    // The text "4" is not converted to an int: a warning is logged and, as the final list shows,
    // doPick is not called.
    sendMessageRequired(*g, "doPick", std::string("4"));
    EXPECT_TRUE(app.log().contains("expects an argument of kind int", Log::Warning));

    Event<> ev;
    // The argument 7 is stored with the binding and passed on each invoke.
    ev.bind(g, "doPick", 7);
    int listened = 0;
    ev.addListener([&] { ++listened; });
    Event<> copy = ev;  // keeps the bound call, drops the listener
    ev.invoke();
    copy.invoke();
    // 4 from the direct message, then one 7 from ev and one from its copy. The listener ran only
    // for ev.
    EXPECT_EQ(r.got, (std::vector<int>{4, 7, 7}));
    EXPECT_EQ(listened, 1);
}

TEST(UiControlsScroll, ElasticOvershootSpringsBackAndInertiaCarriesOn) {
    TestApp app;
    GameObject* root = uitest::canvas();
    GameObject* viewObj = uitest::element(root, "View", {0, 0, 200, 200});
    GameObject* contentObj = uitest::element(viewObj, "Content", {0, -300, 200, 500}, false);
    auto& sv = viewObj->add<ScrollView>();
    sv.content = Ref<UiRect>(uiRectOf(*contentObj));
    // The movement mode is left at its default, which lets the content be pulled past its bounds.
    sv.inertia = false;
    app.step();
    auto* c = uiRectOf(*contentObj);
    // Pulled down past the top: it follows by less than the pointer, then springs back.
    app.input().drag({100, 150}, {100, 50}, 5);
    // Read before the next step, while the overshoot is still there. The pointer went down 100 px,
    // and the content followed by more than 0 but less than that.
    float overshoot = c->anchoredPosition().y;
    EXPECT_LT(overshoot, -300.0f);
    EXPECT_GT(overshoot, -400.0f);
    app.step();
    // Within one second the spring has to end exactly on the bound, not merely close to it.
    app.advance(1);
    EXPECT_EQ(c->anchoredPosition().y, -300.0f);

    // With inertia a fast flick keeps moving after the release, slows down and stays in bounds.
    sv.inertia = true;
    sv.movement = ScrollView::Move::Clamped;
    // Upwards by 60 px, away from the top bound, so there is room left to coast.
    app.input().drag({100, 20}, {100, 80}, 3);
    app.step();
    float atRelease = c->anchoredPosition().y;
    app.step(3);
    EXPECT_GT(c->anchoredPosition().y, atRelease);
    app.advance(3);
    // The velocity has to reach exactly zero and not just become small, or the content would creep
    // on.
    EXPECT_EQ(sv.velocity, (Vec2{0, 0}));
    // 0 is the position with the content's bottom in view; the small margin allows for float
    // rounding.
    EXPECT_LE(c->anchoredPosition().y, 1e-3f);
}
