/*
 * Runs small animation, sprite, image and line behaviours on a simulated clock and checks what
 * they leave on their objects at chosen moments. The fixture owns the app that moves the clock and
 * one 0.4 s controller, which animated() puts on the objects that need a clip. A test builds its
 * objects, steps or advances the app, then reads colours, sorting orders or active flags. Objects
 * expected to be destroyed are watched through eng::Ref, which tests false once its target is
 * gone, so no dead pointer has to be read.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/AnimationComponents.hpp"
#include "game/util/FlashEffects.hpp"
#include "game/util/LayoutBehaviours.hpp"
#include "game/util/LifetimeBehaviours.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/SpriteCopies.hpp"
#include "game/util/UIShapes.hpp"

namespace {

struct AnimationHolders : ::testing::Test {
    eng::TestApp app;
    // The event position 0.5 is a fraction of the clip, so trigger2 fires about 0.2 s into the 0.4
    // s state. The animators get this controller by address, and as a fixture member it stays
    // valid for the whole test body.
    eng::AnimController appear{"Appear", {{"appear", 0.4f, false, {}, {{0.5f, "trigger2", {}}}}}};
    eng::GameObject* animated(const char* name, eng::Transform* parent = nullptr) {
        eng::GameObject* g = eng::create(name, parent);
        g->add<eng::SpriteRenderer>();
        g->add<eng::SpriteAnimator>().setController(&appear);
        return g;
    }
};

TEST_F(AnimationHolders, AGroupShowsItsEntriesInTurnAndGoesWithTheOneThatEndsLast) {
    eng::GameObject* holder = eng::create("Holder");
    // The holder stays inactive until its group has both entries, so activation finds a filled
    // list.
    holder->setActive(false);
    eng::GameObject* first = animated("First", &holder->transform());
    eng::GameObject* second = animated("Second", &holder->transform());
    auto& group = holder->add<AnimationController>();
    group.animations = {{first, 0}, {second, 0.3f}};
    holder->setActive(true);
    eng::Ref<eng::GameObject> holderRef(holder);
    app.step();
    // The first entry ends at 0 + 0.4 = 0.4 s and the second at 0.3 + 0.4 = 0.7 s, so index 1 ends
    // last even though both clips are equally long.
    EXPECT_EQ(group.maxAnimation, 1);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    app.advance(0.34);
    EXPECT_TRUE(second->activeSelf());
    // About 0.46 s have passed: the first entry is over and hidden, but the holder has to wait for
    // the second. The next advance reaches about 0.76 s, past 0.7, and the holder goes.
    app.advance(0.1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(holderRef);
    app.advance(0.3);
    EXPECT_FALSE(holderRef);

    // A group without entries has no longest animation and answers -1 instead of an index.
    AnimationController none;
    EXPECT_EQ(none.GetMaxLengthAnimation(), -1);
}

TEST_F(AnimationHolders, AnAnimatedObjectGoesAfterItsStateAndEventsCallBack) {
    eng::GameObject* g = animated("Hit");
    auto& trig = g->add<MyAnimationEventTrigger>();
    int calls = 0;
    trig.callback2 = [&] { ++calls; };
    // The delay is added to the state's length: 0.4 + 0.1 = 0.5 s. The object is therefore still
    // there at 0.3 s and gone at 0.6 s.
    g->add<AnimationAutoDestroy>().delay = 0.1f;
    eng::Ref<eng::GameObject> ref(g);
    app.advance(0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ref);
    app.advance(0.3);
    EXPECT_FALSE(ref);
    // The callback lives on the stack and counts once for the single pass of the clip; the wait
    // after the clip's end does not fire it again.
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimationHolders, ALoopingImageShowsTheSecondNameFirstAndNeedsAnImage) {
    eng::GameObject* g = eng::create("Icon", nullptr, true);
    auto& img = g->add<eng::Image>();
    auto& loop = g->add<AutoLoopImage>();
    loop.fileNames = {"white_block", "check_point"};
    loop.interval = 0.1f;
    // One interval of 0.1 s has passed, which moves the index from 0 to 1. At 0.26 s two have
    // passed and the index wraps back to 0.
    app.advance(0.14);
    ASSERT_NE(img.sprite, nullptr);
    EXPECT_EQ(img.sprite->name, "check_point");
    app.advance(0.12);
    EXPECT_EQ(img.sprite->name, "white_block");

    eng::GameObject* bare = eng::create("Bare");
    bare->add<AutoLoopImage>();
    // With no image to drive, the loop component removes itself; the object stays and can still be
    // asked for it.
    app.step(2);
    EXPECT_EQ(bare->get<AutoLoopImage>(), nullptr);
}

TEST_F(AnimationHolders, BlinksFadesAndScaleColoursFollowTheirFormulas) {
    eng::GameObject* g = eng::create("Blinker");
    auto& sr = g->add<eng::SpriteRenderer>();
    sr.color = {0.2f, 0.4f, 0.6f, 1};
    auto& blink = g->add<MyBlink>();
    blink.interval = 0.1f;
    app.step();
    EXPECT_EQ(sr.color.a, 1);  // elapsed 0 is not past the delay
    app.advance(0.1);          // elapsed 0.1 / 0.1 = 1: odd
    EXPECT_EQ(sr.color, (eng::Color{0.2f, 0.4f, 0.6f, 0}));
    // Elapsed 0.2 / 0.1 = 2 is even, so the sprite shows again. Only alpha is switched, which is
    // why the hidden colour above still has its red, green and blue.
    app.advance(0.1);
    EXPECT_EQ(sr.color.a, 1);

    eng::GameObject* bar = eng::create("Bar", nullptr, true);
    auto& img = bar->add<eng::Image>();
    img.color.a = 0.7f;
    bar->add<ChangeColorByScale>();
    // Red is 1 minus the horizontal scale and green is the scale itself, so 0.25 gives 0.75 and
    // 0.25. Alpha keeps the value set beforehand.
    bar->transform().localScale = {0.25f, 1, 1};
    app.step(2);
    EXPECT_FLOAT_EQ(img.color.r, 0.75f);
    EXPECT_FLOAT_EQ(img.color.g, 0.25f);
    EXPECT_FLOAT_EQ(img.color.a, 0.7f);

    eng::GameObject* soft = eng::create("Soft");
    auto& ssr = soft->add<eng::SpriteRenderer>();
    auto& fe = soft->add<MyFadeEffect>();
    fe.minOpacity = 0.2f;
    fe.maxOpacity = 0.6f;
    app.step(2);
    // Alpha swings around the middle of the two limits, (0.2 + 0.6) / 2 = 0.4, by half their
    // distance, 0.2. One 0.02 s frame is taken off because the colour was computed before
    // elapsedTime last grew.
    EXPECT_NEAR(ssr.color.a, 0.4f + 0.2f * std::sin(fe.elapsedTime - 0.02f), 1e-5);
}

TEST_F(AnimationHolders, LowerSpritesSortInFrontWithTheirShadowBelowAndChildrenAbove) {
    eng::GameObject* cam = eng::create("MainCamera");
    cam->add<eng::Camera>();
    eng::GameObject* low = eng::create("Low");
    low->add<eng::SpriteRenderer>();
    low->transform().setPosition({0, -2, 0});
    low->add<MySpriteShadow>();
    eng::GameObject* hat = eng::create("Hat", &low->transform());
    hat->add<eng::SpriteRenderer>();
    auto& sort = low->add<AutoSortingOrder>();
    sort.bIncludeChildren = true;
    sort.offset = 3;
    eng::GameObject* high = eng::create("High");
    high->add<eng::SpriteRenderer>();
    high->transform().setPosition({0, 2, 0});
    high->add<AutoSortingOrder>();
    app.step();
    int lowOrder = low->get<eng::SpriteRenderer>()->sortingOrder;
    // The order is the offset plus 100 times the distance of y below 10: 3 + 12 * 100 = 1203. A
    // lower y gives a larger order, and the shadow and the child take the neighbouring values 1202
    // and 1204.
    EXPECT_EQ(lowOrder, 3 + int((10 - (-2)) * 100));
    EXPECT_GT(lowOrder, high->get<eng::SpriteRenderer>()->sortingOrder);
    EXPECT_EQ(low->child("Shadow")->get<eng::SpriteRenderer>()->sortingOrder, lowOrder - 1);
    EXPECT_EQ(hat->get<eng::SpriteRenderer>()->sortingOrder, lowOrder + 1);
}

TEST_F(AnimationHolders, ALineRunsFromItsOwnersOriginAtTheAngleOfItsPoints) {
    eng::GameObject* canvas = eng::create("UICanvas", nullptr, true);
    eng::GameObject* owner = eng::create("Owner", &canvas->transform(), true);
    auto& line = owner->add<MyDrawUILine>();
    line.pointA = {10, 10};
    line.pointB = {40, 50};
    app.step();
    ASSERT_EQ(owner->children().size(), 1u);
    eng::GameObject* img = owner->children()[0].get();
    eng::UiRect* rt = eng::uiRectOf(*img);
    // The points differ by 30 and 40, so the length is 50 and the angle is atan2(40, 30), about
    // 53.13 degrees.
    EXPECT_FLOAT_EQ(rt->size().x, 50);
    EXPECT_FLOAT_EQ(rt->size().y, 3);
    // The pivot is the middle of the left edge, so the rotation turns the line around its starting
    // end. That end lies at the owner's origin; pointA contributes only to the difference.
    EXPECT_EQ(rt->pivot(), (eng::Vec2{0, 0.5f}));
    EXPECT_NEAR(img->transform().localRotationZ, 53.130102f, 1e-3);
    EXPECT_EQ(img->transform().localPosition, (eng::Vec3{0, 0, 0}));

    eng::GameObject* mover = eng::create("Mover");
    mover->setActive(false);
    mover->add<AutoResetPosition>();
    mover->transform().localPosition = {3, 4, 0};
    // The position is reset during activation itself: no step runs before the check.
    mover->setActive(true);
    EXPECT_EQ(mover->transform().localPosition, (eng::Vec3{0, 0, 0}));
}

}  // namespace
