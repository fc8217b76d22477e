/*
 * Checks a counting label, a progress bar, a waiting text and tooltips by stepping a simulated
 * clock and reading what they show. The bar, the waiting text and the tooltips are built from
 * templates that load asynchronously, so instanceOf() runs the app until the copy exists, and the
 * tooltip tests step a few frames before they look. Tooltips share one static container that
 * outlives scenes and keeps the slots of destroyed entries, so the order of creating, hiding and
 * clearing matters there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyAnimatingTextMaskBlock.hpp"
#include "game/util/MyCountingText.hpp"
#include "game/util/MyProgressBar.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/Tooltip.hpp"

namespace {

// The template instantiated once it arrives.
eng::GameObject* instanceOf(eng::TestApp& app, const char* name) {
    eng::GameObject* made = nullptr;
    // The callback gets the shared template, so a copy is made and the template itself stays
    // unchanged. If nothing arrives within the limit the result is null, which callers have to
    // check before use.
    MyUtils::loadTemplateAsync(name, [&](const eng::GameObject* proto) { made = eng::instantiate(*proto); });
    app.runUntil([&] { return made != nullptr; }, 1);
    return made;
}

struct CountingTextCounts : ::testing::Test {
    eng::TestApp app;
    eng::GameObject* label = nullptr;
    MyCountingText* counter = nullptr;
    void SetUp() override {
        label = eng::create("Money", nullptr, true);
        label->add<eng::Text>();
        counter = &label->add<MyCountingText>();
    }
    // Every distinct text shown while stepping until the count ends.
    std::vector<std::string> shown(double seconds) {
        std::vector<std::string> out;
        auto* t = label->get<eng::Text>();
        std::string last = t->text;
        // At 0.02 s a step, 3 seconds make about 150 steps. A text is recorded when it differs
        // from the one a step earlier; the text on entry is not, so callers add it themselves.
        for (int f = 0; f < int(seconds / 0.02); ++f) {
            app.step();
            if (t->text != last) out.push_back(t->text);
            last = t->text;
        }
        return out;
    }
    static std::vector<std::string> range(int from, int to, int step) {
        std::vector<std::string> out;
        // Both ends are included and the sign of step picks the direction: range(48, 2, -2) gives
        // 48, 46, ... 2. A step of 0 must not be passed, as v would then never move.
        for (int v = from; step > 0 ? v <= to : v >= to; v += step) out.push_back(std::to_string(v));
        return out;
    }
};

TEST_F(CountingTextCounts, CountsInStepsSizedToTheChangeAndEndsOnTheEndValue) {
    struct Case {
        int begin, end;
        float duration;
        float interval;
        std::vector<std::string> expected;
    };
    auto upTo = [](std::vector<std::string> v, int last) {
        v.push_back(std::to_string(last));
        return v;
    };
    // A large change takes bigger steps instead of shorter waits than a frame: 0 to 1000 in 1 s
    // moves by 20 every 0.02 s, which is 50 texts. Going from 50 to 0 moves by 2 every 0.05 s. The
    // end value is appended separately in the expectations because the count must land on it
    // exactly.
    const Case cases[] = {
        {0, 10, 1, 0.1f, upTo(range(1, 9, 1), 10)},
        {0, 1000, 1, 0.02f, upTo(range(20, 980, 20), 1000)},
        {50, 0, 1, 0.05f, upTo(range(48, 2, -2), 0)},
        // Shorter than one interval: one by one.
        {7, 3, 0.01f, 0.1f, upTo(range(6, 4, -1), 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.begin << " -> " << c.end);
        // A text that no count can produce makes the first number visible as a change.
        label->get<eng::Text>()->text = "start";
        int done = 0;
        counter->startCounting(c.begin, c.end, c.duration, [&] { ++done; }, false);
        EXPECT_FLOAT_EQ(counter->interval, c.interval);
        // The first step shows at once.
        std::vector<std::string> seen{label->get<eng::Text>()->text};
        for (auto& s : shown(3)) seen.push_back(s);
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(counter->bProcessing);
    }
}

TEST_F(CountingTextCounts, EqualEndsShowTheEndAtOnceAndCallBack) {
    int done = 0;
    counter->startCounting(5, 5, 1, [&] { ++done; });
    // There is nothing to step through, so the text and the callback are both done before
    // startCounting returns.
    EXPECT_EQ(label->get<eng::Text>()->text, "5");
    EXPECT_EQ(done, 1);
}

TEST_F(CountingTextCounts, ABusyCounterWarnsUnlessForcedAndAResetNeverCallsBack) {
    int first = 0, second = 0;
    counter->startCounting(0, 100, 1, [&] { ++first; });
    // Five steps are 0.1 s of a 1 s count, so the next request meets a running one. It is dropped
    // entirely: the label still reaches 100 and the second callback stays silent.
    app.step(5);
    counter->startCounting(0, 5, 1, [&] { ++second; });
    EXPECT_TRUE(app.log().contains("still runnning..."));
    app.advance(1.2);
    EXPECT_EQ(label->get<eng::Text>()->text, "100");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    counter->startCounting(0, 100, 1, [&] { ++first; });
    app.step(5);
    // With both trailing flags set, the new count takes over the running one. The abandoned count
    // never calls back, so first stays at 1 while the label ends on 300.
    counter->startCounting(200, 300, 1, [&] { ++second; }, true, true);
    app.advance(1.2);
    EXPECT_EQ(label->get<eng::Text>()->text, "300");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    counter->startCounting(0, 100, 1, [&] { ++first; });
    app.step(10);
    // A reset freezes the label at the number it shows after about 0.2 s and drops the callback.
    // The long wait afterwards proves that no step is still pending.
    counter->reset();
    std::string stopped = label->get<eng::Text>()->text;
    app.advance(1.5);
    EXPECT_EQ(label->get<eng::Text>()->text, stopped);
    EXPECT_NE(stopped, "100");
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(counter->bProcessing);
}

struct ProgressAndWaiting : ::testing::Test {
    eng::TestApp app;
};

TEST_F(ProgressAndWaiting, AProgressBarFillsOverItsDurationAndHidesOnlyWhenAsked) {
    for (bool autoHide : {false, true}) {
        SCOPED_TRACE(autoHide);
        eng::GameObject* g = instanceOf(app, "Progress Bar");
        ASSERT_NE(g, nullptr);
        auto* pb = g->get<MyProgressBar>();
        ASSERT_TRUE(pb && pb->bar && pb->barRT && pb->lblText);
        int done = 0;
        pb->begin(0.5f, autoHide, [&] { ++done; });
        app.advance(0.3);
        // The bar is filled by scaling it horizontally, and the scale equals the percentage. After
        // 0.3 of 0.5 s that is about 0.6.
        EXPECT_NEAR(pb->bar->transform().localScale.x, pb->getPercent(), 1e-6);
        EXPECT_GT(pb->getPercent(), 0.5f);
        EXPECT_EQ(done, 0);
        app.advance(0.3);
        EXPECT_EQ(done, 1);
        // The last frame may carry the scale slightly past 1, so only a lower bound is checked.
        EXPECT_GE(pb->bar->transform().localScale.x, 1);
        EXPECT_EQ(g->activeSelf(), !autoHide);
        app.advance(0.5);
        // Staying at 1 through another half second shows that a full bar does not report its end
        // again.
        EXPECT_EQ(done, 1);
    }
}

TEST_F(ProgressAndWaiting, TheWaitingTextGainsADotEveryIntervalAndStartsAgainAfterThree) {
    eng::GameObject* g = instanceOf(app, "AnimatingTextMaskBlock");
    ASSERT_NE(g, nullptr);
    auto* block = g->get<MyAnimatingTextMaskBlock>();
    ASSERT_TRUE(block && block->txtobj && block->imgobj);
    EXPECT_NE(block->imgobj->get<MyRotater>(), nullptr);
    auto* t = block->txtobj->get<eng::Text>();
    std::vector<std::string> seen;
    std::vector<int> frames;
    std::string last = t->text;
    // Seventy frames leave room for the five texts compared below, whose four gaps of 12 frames
    // take 48. The first entry is the change from the template's own text to "Loading".
    for (int f = 1; f <= 70; ++f) {
        app.step();
        if (t->text != last) {
            seen.push_back(t->text);
            frames.push_back(f);
        }
        last = t->text;
    }
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5),
              (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));
    // 0.23 s plus up to one physics step: twelve steps of 0.02 s.
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 12);

    // Told to stand still, the icon loses its rotator.
    eng::GameObject* still = instanceOf(app, "AnimatingTextMaskBlock");
    still->get<MyAnimatingTextMaskBlock>()->bRotateIcon = false;
    app.step(2);
    EXPECT_EQ(still->get<MyAnimatingTextMaskBlock>()->imgobj->get<MyRotater>(), nullptr);
}

struct TooltipPlacement : ::testing::Test {
    eng::TestApp app;
    eng::GameObject* canvas = nullptr;
    eng::GameObject* master(const char* name, eng::Vec2 pos) {
        eng::GameObject* m = eng::create(name, &canvas->transform(), true);
        eng::uiRectOf(*m)->setLayout({0, 0}, {0, 0}, {0.5f, 0}, {0, 0}, {120, 40});
        // The pivot is the middle of the bottom edge, so a master placed at (300, 200) covers x
        // from 240 to 360 and y from 200 to 240.
        m->transform().setPosition({pos.x, pos.y, 0});
        return m;
    }
    void SetUp() override { canvas = eng::create("UICanvas", nullptr, true); }
};

TEST_F(TooltipPlacement, ATooltipStandsCentredOnItsMastersTopEdge) {
    eng::GameObject* m = master("Button", {300, 200});
    Tooltip::getInstance("Shows the map", &canvas->transform(), m, {5, 5}, 20);
    // The tooltip is registered when its template has arrived, not during the call, so the
    // container is still empty here.
    EXPECT_TRUE(Tooltip::container().empty());
    app.step(3);
    ASSERT_EQ(Tooltip::container().size(), 1u);
    Tooltip* tip = Tooltip::container()[0].get();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->gameObject().name(), "Tooltip");
    EXPECT_EQ(tip->ToString(), "[Tooltip] text: Shows the map");
    EXPECT_EQ(tip->maxFontSize, 20);
    auto* label = tip->gameObject().child("Text")->get<eng::Text>();
    EXPECT_EQ(label->text, "Shows the map");
    EXPECT_TRUE(label->bestFit);
    EXPECT_EQ(label->maxSize, 20);
    float w = eng::uiRectOf(tip->gameObject())->size().x;
    eng::Vec3 p = tip->transform().position();
    // This comes to 300 - w / 2, the left edge of a box of width w centred on the master; a width
    // of 100 would give 250. The height is the master's bottom plus its 40 units.
    EXPECT_FLOAT_EQ(p.x, 300 + (120 - w) / 2 - 120 * 0.5f);
    EXPECT_FLOAT_EQ(p.y, 240);

    // Hiding works by master: the canvas is not this tooltip's master, so nothing happens. Passing
    // m destroys it, yet its slot stays in the container as an empty reference.
    tip->hide(canvas);
    app.step();
    EXPECT_TRUE(Tooltip::container()[0]);
    tip->hide(m);
    app.step();
    EXPECT_FALSE(Tooltip::container()[0]);
}

TEST_F(TooltipPlacement, ClearingAfterASceneChangeDestroysOnlyTheLiveTooltips) {
    eng::SceneRegistry::add(960, "TooltipSceneA", [](eng::SceneBuilder&) {});
    eng::SceneRegistry::add(961, "TooltipSceneB", [](eng::SceneBuilder&) {});
    app.loadScene("TooltipSceneA");
    // The canvas belongs to the loaded scene, so it is made anew after each load. The member has
    // to be updated too, because master() attaches its objects to it.
    canvas = eng::create("UICanvas", nullptr, true);
    Tooltip::getInstance("old", &canvas->transform(), master("Old", {100, 100}));
    app.step(3);
    ASSERT_EQ(Tooltip::container().size(), 1u);
    app.loadScene("TooltipSceneB");
    EXPECT_FALSE(Tooltip::container()[0]);
    canvas = eng::create("UICanvas", nullptr, true);
    Tooltip::getInstance("new", &canvas->transform(), master("New", {100, 100}));
    app.step(3);
    // The dead entry of the first scene still holds slot 0, so the new tooltip is found in slot 1.
    // clearAll has to step over the empty reference before it empties the list.
    ASSERT_EQ(Tooltip::container().size(), 2u);
    eng::Ref<Tooltip> live = Tooltip::container()[1];
    ASSERT_TRUE(live);
    Tooltip::clearAll();
    EXPECT_TRUE(Tooltip::container().empty());
    app.step();
    EXPECT_FALSE(live);

    // A master gone before the template arrives gets no tooltip.
    eng::Addressables::setLatencyFrames(3);
    eng::GameObject* gone = master("Gone", {0, 0});
    Tooltip::getInstance("late", &canvas->transform(), gone);
    eng::destroy(gone);
    app.step(5);
    EXPECT_TRUE(Tooltip::container().empty());
}

}  // namespace
