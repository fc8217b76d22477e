// Delayed callbacks and timed display effects, on the fake clock (frames of 0.02 s).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/time.hpp"
#include "game/util/MyObject.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/TempObject.hpp"

using namespace eng;

namespace {

// A clickable object whose visibility the test decides (as a battle actor hidden by its own state).
class Shy : public ComponentT<Shy, MyObject> {
public:
    bool shown = true;
    bool isVisible() const override { return shown && MyObject::isVisible(); }
};

struct DelayedCallbacks : ::testing::Test {
    TestApp app;
    int hosts() {
        int n = 0;
        forEachObject([&](GameObject& g) {
            if (g.name() == "Temp Object for Delay Process" && !g.destroying()) ++n;
        });
        return n;
    }
};

// A sprite object with a clickable component to host its effects.
GameObject* spriteObject(const std::string& name, float alpha = 0.5f) {
    GameObject* g = create(name);
    g->add<SpriteRenderer>().color = {1, 1, 1, alpha};
    g->add<MyObject>();
    return g;
}

float alphaOf(GameObject* g) { return g->get<SpriteRenderer>()->color.a; }

}  // namespace

TEST_F(DelayedCallbacks, ACallbackOnAVisibleReferenceRunsWhenDueAndLeavesTheTable) {
    Shy& ref = create("Actor")->add<Shy>();
    int ran = 0;
    MyUtils::delayProcess(1.0f, [&] { ++ran; }, &ref);
    ASSERT_TRUE(ref.getTempRoutines().has_value());
    EXPECT_EQ(ref.getTempRoutines()->size(), 1u);
    EXPECT_EQ(hosts(), 0);  // it runs on the reference itself

    app.advance(0.98);
    EXPECT_EQ(ran, 0);
    app.advance(0.02);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(ref.getTempRoutines()->empty());
}

TEST_F(DelayedCallbacks, AReferenceHiddenWhenDueSkipsTheCallbackAndDropsItsKey) {
    Shy& ref = create("Actor")->add<Shy>();
    int ran = 0;
    ref.delayProcess(0.5f, [&] { ++ran; });
    app.advance(0.2);
    ref.shown = false;
    app.advance(0.4);
    EXPECT_EQ(ran, 0);
    ASSERT_TRUE(ref.getTempRoutines().has_value());
    EXPECT_TRUE(ref.getTempRoutines()->empty());
}

TEST_F(DelayedCallbacks, AnInactiveOrDisabledReferenceRunsOnATemporaryHostThatIsThenDestroyed) {
    struct Row {
        const char* name;
        bool deactivate;
    };
    for (Row row : {Row{"inactive object", true}, Row{"disabled component", false}}) {
        SCOPED_TRACE(row.name);
        Shy& ref = create("Actor")->add<Shy>();
        if (row.deactivate) ref.gameObject().setActive(false);
        else ref.setEnabled(false);
        ref.shown = false;  // not asked: a temporary host calls back whatever the object's state

        int ran = 0;
        RoutineHandle h = MyUtils::delayProcess(0.3f, [&] { ++ran; }, &ref);
        EXPECT_TRUE(h.running());
        EXPECT_FALSE(ref.getTempRoutines().has_value());
        EXPECT_EQ(hosts(), 1);
        GameObject* host = findActive("Temp Object for Delay Process");
        ASSERT_NE(host, nullptr);
        EXPECT_NE(host->get<TempObject>(), nullptr);
        Ref<GameObject> hostRef(host);

        app.advance(0.3);
        EXPECT_EQ(ran, 1);
        EXPECT_FALSE(hostRef);  // destroyed at the end of the frame it called back in
        EXPECT_EQ(hosts(), 0);
    }
}

TEST_F(DelayedCallbacks, CallbacksThatNeverRun) {
    int ran = 0;
    // The table cleared: the pending callback is cancelled.
    Shy& cleared = create("Cleared")->add<Shy>();
    cleared.delayProcess(0.2f, [&] { ++ran; });
    cleared.clearAllTempRoutines();
    EXPECT_TRUE(cleared.getTempRoutines()->empty());

    // The host destroyed first.
    GameObject* doomed = create("Doomed");
    Shy& doomedRef = doomed->add<Shy>();
    doomedRef.delayProcess(0.2f, [&] { ++ran; });
    destroy(doomed);

    // The reference deactivated while waiting: its routines stop with it.
    Shy& hidden = create("Hidden")->add<Shy>();
    hidden.delayProcess(0.2f, [&] { ++ran; });
    app.step();
    hidden.setVisible(false);

    // Game time standing still.
    Shy& frozen = create("Frozen")->add<Shy>();
    frozen.delayProcess(0.2f, [&] { ran += 100; });
    Time::setTimeScale(0);
    app.advance(1.0);
    EXPECT_EQ(ran, 0);
    Time::setTimeScale(1);
    app.advance(0.2);
    EXPECT_EQ(ran, 100);

    // No callback: nothing happens when due and the temporary host stays until its scene ends.
    MyUtils::delayProcess(0.1f, {});
    app.advance(0.2);
    EXPECT_EQ(hosts(), 1);
}

TEST_F(DelayedCallbacks, APendingCallbackIsDroppedWithItsScene) {
    static const bool registered = [] {
        SceneRegistry::add(960, "DelayA", [](SceneBuilder&) {});
        SceneRegistry::add(961, "DelayB", [](SceneBuilder&) {});
        return true;
    }();
    (void)registered;
    app.loadScene("DelayA");
    int ran = 0;
    MyUtils::delayProcess(0.5f, [&] { ++ran; });
    app.loadScene("DelayB");
    EXPECT_EQ(hosts(), 0);
    app.advance(1.0);
    EXPECT_EQ(ran, 0);
}

TEST_F(DelayedCallbacks, KeysAreFreshAndTheTableHoldsEachPendingCallback) {
    Shy& ref = create("Actor")->add<Shy>();
    std::vector<int> order;
    ref.delayProcess(0.3f, [&] { order.push_back(3); });
    ref.delayProcess(0.1f, [&] { order.push_back(1); });
    ref.delayProcess(0.2f, [&] { order.push_back(2); });
    EXPECT_EQ(ref.getTempRoutines()->size(), 3u);
    app.advance(0.3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(ref.getTempRoutines()->empty());
    // Keys in the form of a version-4 GUID, counting up in the last twelve hex digits.
    const std::string a = MyUtils::newGuid(), b = MyUtils::newGuid();
    EXPECT_NE(a, b);
    ASSERT_EQ(a.size(), 36u);
    EXPECT_EQ(a.substr(0, 24), "00000000-0000-4000-8000-");
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef", 24), std::string::npos) << a;
    EXPECT_EQ(std::stoull(b.substr(24), nullptr, 16), std::stoull(a.substr(24), nullptr, 16) + 1);
}

TEST_F(DelayedCallbacks, BlinkTimeline) {
    GameObject* obj = spriteObject("Blinker");
    MyUtils::blink(obj, 2.5f, 1.0f);
    struct Sample {
        double at;  // seconds since the start
        float alpha;
    };
    // Opaque at 1 s, transparent at 2 s, opaque at 3 s, then it stops (no change at 4 s).
    const Sample samples[] = {{0.98, 0.5f}, {1.0, 1.0f}, {1.98, 1.0f}, {2.0, 0.0f},
                              {3.0, 1.0f}, {4.0, 1.0f}, {6.0, 1.0f}};
    double now = 0;
    for (const Sample& s : samples) {
        app.advance(s.at - now);
        now = s.at;
        EXPECT_FLOAT_EQ(alphaOf(obj), s.alpha) << "at " << s.at;
    }
}

TEST_F(DelayedCallbacks, AnEndlessBlinkStopsWithTheHostsRoutines) {
    GameObject* obj = spriteObject("Blinker");
    MyUtils::blink(obj, 0, 0.5f);
    app.advance(1.5);
    EXPECT_FLOAT_EQ(alphaOf(obj), 1.0f);  // third change: opaque
    MyUtils::stopAllRoutines(obj);
    app.advance(2.0);
    EXPECT_FLOAT_EQ(alphaOf(obj), 1.0f);
}

TEST_F(DelayedCallbacks, FlickeringFadeOutThenDestroyAndCallBack) {
    GameObject* obj = spriteObject("Fading", 1.0f);
    Ref<GameObject> ref(obj);
    int called = 0;
    MyUtils::blinkFadeOut(obj, 1.0f, 10, true, [&] { ++called; });
    Ref<GameObject> host(findActive("Temp Object for blinkFadeOut"));
    ASSERT_TRUE(host);

    // Step i: start - start / repeat x i, 0.2 lower on even steps and 0.2 higher on odd ones.
    app.advance(0.1);
    EXPECT_NEAR(alphaOf(obj), 0.8f, 1e-5);
    app.advance(0.1);
    EXPECT_NEAR(alphaOf(obj), 1.1f, 1e-5);
    app.advance(0.1);
    EXPECT_NEAR(alphaOf(obj), 0.6f, 1e-5);
    EXPECT_EQ(called, 0);
    app.advance(0.7);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(host);
}

TEST_F(DelayedCallbacks, FadeOutKeepsTheObjectWhenAskedAndSurvivesItsDisappearance) {
    GameObject* kept = spriteObject("Kept", 1.0f);
    Ref<GameObject> keptRef(kept);
    MyUtils::blinkFadeOut(kept, 0.2f, 2, false);
    GameObject* gone = spriteObject("Gone", 1.0f);
    int called = 0;
    MyUtils::blinkFadeOut(gone, 0.2f, 2, true, [&] { ++called; });
    app.step();
    destroy(gone);
    app.advance(0.3);
    EXPECT_TRUE(keptRef);
    EXPECT_NEAR(alphaOf(kept), 0.5f + 0.2f, 1e-5);
    EXPECT_EQ(called, 1);
    int hostsLeft = 0;
    forEachObject([&](GameObject& g) {
        if (g.name() == "Temp Object for blinkFadeOut") ++hostsLeft;
    });
    EXPECT_EQ(hostsLeft, 0);
}

TEST_F(DelayedCallbacks, SteppedColourChangeStopsShortOfTheEndColour) {
    GameObject* obj = spriteObject("Tinted");
    const Color start{1, 0, 0, 1};
    obj->get<SpriteRenderer>()->color = start;
    MyUtils::fadeColor(obj, {0, 0, 0, 255}, {255, 255, 255, 255}, 1.0f);
    EXPECT_EQ(obj->get<SpriteRenderer>()->color, start);  // the begin colour is never set
    app.advance(0.02);
    EXPECT_EQ(obj->get<SpriteRenderer>()->color, Color::fromBytes(5, 5, 5, 255));
    app.advance(1.0);
    EXPECT_EQ(obj->get<SpriteRenderer>()->color, Color::fromBytes(250, 250, 250, 255));

    // Downward steps truncate toward zero too: (0 - 255) / 50 is -5. Steps shorter than a frame
    // take a frame each.
    GameObject* down = spriteObject("Darkened");
    MyUtils::fadeColor(down, {255, 255, 255, 255}, {0, 0, 0, 0}, 0.5f);
    app.advance(0.6);
    EXPECT_EQ(down->get<SpriteRenderer>()->color, Color::fromBytes(105, 105, 105, 105));
    app.advance(0.4);
    EXPECT_EQ(down->get<SpriteRenderer>()->color, Color::fromBytes(5, 5, 5, 5));
}

TEST_F(DelayedCallbacks, FlashPutsTheMaterialBackUnlessTheClickableIsHidden) {
    GameObject* obj = create("Flashing");
    auto& r = obj->add<SpriteRenderer>();
    const Material* grey = Material::builtin("GrayscaleMaterial");
    r.material = grey;
    MyUtils::flash(obj, 0.04f);
    EXPECT_EQ(r.material, Material::builtin("FlashMaterial"));
    app.advance(0.04);
    EXPECT_EQ(r.material, grey);

    GameObject* actor = create("Actor");
    auto& ar = actor->add<SpriteRenderer>();
    Shy& shy = actor->add<Shy>();
    MyUtils::flash(actor, 0.1f);
    shy.shown = false;
    app.advance(0.2);
    EXPECT_EQ(ar.material, Material::builtin("FlashMaterial"));

    // Nothing to flash: nothing happens at all.
    GameObject* bare = create("Bare");
    app.log().clear();
    MyUtils::flash(bare);
    EXPECT_TRUE(app.log().lines().empty());
}
