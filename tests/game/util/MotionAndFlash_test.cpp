/*
 * Runs motion, flash, animation and sprite-copy components on small objects in a simulated app and
 * checks the transform, colour or sprite they leave behind. A typical test adds a component, sets
 * its public fields before the first step, then advances frames of 0.02 s and compares with the
 * previous frame to find when something changed. Some tests call an update method or wait for a
 * callback count instead, which ties the check to the component's own steps and not to the clock.
 * Components that destroy their object are followed through eng::Ref.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/image.hpp"
#include "game/util/AnimationComponents.hpp"
#include "game/util/FlashEffects.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/SpriteCopies.hpp"

namespace {

struct MotionAndFlash : ::testing::Test {
    eng::TestApp app;
    eng::GameObject* sprite(const char* name = "Sprite") {
        eng::GameObject* g = eng::create(name);
        g->add<eng::SpriteRenderer>();
        return g;
    }
};

TEST_F(MotionAndFlash, AFlashSwitchesItsCountOfTimesInTurnAndThenStays) {
    const eng::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    struct Case {
        int maxCount;
        std::vector<eng::Color> expected;
    };
    // A limit of 0 means no switch at all; unlimited flashing is what an untouched maxCount gives,
    // as the second half shows. With 3 the colours go red, blue, red, and red stays.
    for (const Case& c : {Case{3, {red, blue, red}}, Case{0, {}}, Case{1, {red}}}) {
        SCOPED_TRACE(c.maxCount);
        eng::GameObject* g = sprite();
        auto& f = g->add<MyFlash>();
        f.maxCount = c.maxCount;
        f.color1 = red;
        f.color2 = blue;
        std::vector<eng::Color> seen;
        eng::Color last = g->get<eng::SpriteRenderer>()->color;
        // The loop runs on for 1 s, so a switch beyond the limit would turn up in seen.
        for (int i = 0; i < 50; ++i) {
            app.step();
            eng::Color now = g->get<eng::SpriteRenderer>()->color;
            if (!(now == last)) seen.push_back(now);
            last = now;
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(f.count, int(c.expected.size()));
    }

    // Without a limit it keeps going; stop hides the object, start goes on in the same colour order.
    eng::GameObject* g = sprite();
    auto& f = g->add<MyFlash>();
    f.color1 = red;
    f.color2 = blue;
    app.step(4);
    EXPECT_EQ(g->get<eng::SpriteRenderer>()->color, red);
    f.stop();
    EXPECT_FALSE(g->activeSelf());
    // start() shows the object again and carries on the order: red was last, so blue is next.
    f.start();
    EXPECT_TRUE(g->activeSelf());
    app.step(3);
    EXPECT_EQ(g->get<eng::SpriteRenderer>()->color, blue);
}

TEST_F(MotionAndFlash, AShiftingShakerJumpsBetweenTwoPlacesOncePerPeriod) {
    eng::GameObject* g = sprite();
    g->transform().setPosition({2, 1, 0});
    auto& s = g->add<MyShaker>();
    s.bShiftPos = true;
    // Speed counts jumps per second, so the nominal period is 1 / 5 = 0.2 s.
    s.speed = 5;
    s.distance = 1;
    std::vector<int> changes;
    float last = 2;
    for (int f = 1; f <= 60; ++f) {
        app.step();
        float x = g->transform().position().x;
        // The two places are the start, x = 2, and the start plus the distance, x = 3. Exact
        // comparison works because there is nothing in between.
        EXPECT_TRUE(x == 2 || x == 3) << x;
        if (x != last) changes.push_back(f);
        last = x;
    }
    ASSERT_GE(changes.size(), 4u);
    EXPECT_EQ(g->transform().position().y, 1);
    // 0.2 s plus one physics step.
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 11);

    // With nothing drawn (a fast-forwarded battle) it stands still, and shakes again once drawn.
    eng::RenderSystem::setEnabled(false);
    const float held = g->transform().position().x;
    app.step(30);
    EXPECT_EQ(g->transform().position().x, held);
    // The render switch is static and not tied to this object, so it has to be set back before the
    // shaking can resume.
    eng::RenderSystem::setEnabled(true);
    app.step(30);
    EXPECT_NE(g->transform().position().x, held);
}

TEST_F(MotionAndFlash, AWaveShakerStaysInsideItsBoundary) {
    eng::Sprite wallPicture{"wall"};
    wallPicture.rect = {0, 0, 200, 200};  // 2 x 2 world units
    eng::GameObject* wall = sprite("Wall");
    wall->get<eng::SpriteRenderer>()->sprite = &wallPicture;
    eng::GameObject* g = eng::create("Marker");
    auto& s = g->add<MyShaker>();
    s.boundary = wall;
    s.speed = 3;
    // A distance of 400 would carry the marker far outside, so the wall is what limits x: 2 units
    // wide around 0 allows -1 to 1.
    s.distance = 400;
    float widest = 0;
    for (int f = 0; f < 100; ++f) {
        app.step();
        float x = g->transform().position().x;
        EXPECT_LE(std::abs(x), 1.0f);
        widest = std::max(widest, std::abs(x));
    }
    // Reaching the edge proves that the marker moves and is clamped; one standing still would pass
    // the check inside the loop too.
    EXPECT_FLOAT_EQ(widest, 1.0f);
}

TEST_F(MotionAndFlash, TheSpriteShadowIsMadeOnceAndLiesBelowTheObject) {
    eng::GameObject* g = sprite();
    g->get<eng::SpriteRenderer>()->sortingOrder = 10;
    // A quarter turn would swing an offset given in local axes out to the side. The shadow is
    // expected straight down in world space all the same, at 0.4 below.
    g->transform().setRotationZ(90);
    auto& shadow = g->add<MySpriteShadow>();
    app.step();
    // The first step has already made the shadow, so this call repeats the work and must not add a
    // second child.
    shadow.process();
    app.step();
    int count = 0;
    eng::GameObject* made = nullptr;
    for (auto& ch : g->children())
        if (ch->name() == "Shadow") {
            ++count;
            made = ch.get();
        }
    ASSERT_EQ(count, 1);
    auto* sr = made->get<eng::SpriteRenderer>();
    EXPECT_EQ(sr->sortingOrder, 9);
    EXPECT_EQ(sr->color, eng::Color::fromBytes(0, 0, 0, 128));
    EXPECT_EQ(made->transform().localScale, (eng::Vec3{1.05f, 0.6f, 0}));
    eng::Vec3 offset = made->transform().position() - g->transform().position();
    EXPECT_NEAR(offset.x, 0, 1e-5);
    EXPECT_NEAR(offset.y, -0.4f, 1e-5);
}

TEST_F(MotionAndFlash, GhostsFadeInTurnBelowTheirSprite) {
    eng::Sprite body{"body"};
    eng::GameObject* g = sprite();
    auto* own = g->get<eng::SpriteRenderer>();
    own->sortingOrder = 5;
    own->sprite = &body;
    own->color.a = 0.8f;
    auto& ghosts = g->add<MyGhostSprite>();
    ghosts.count = 3;
    ghosts.gapX = 0.1f;
    ghosts.gapY = -0.2f;
    app.step();
    eng::GameObject* panel = g->child("Ghost Images Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->children().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        eng::GameObject* ghost = panel->children()[size_t(i)].get();
        EXPECT_EQ(ghost->name(), "Ghost " + std::to_string(i));
        auto* sr = ghost->get<eng::SpriteRenderer>();
        EXPECT_EQ(sr->sprite, &body);
        // Alpha falls in count + 1 equal parts, which keeps the last ghost visible: from 0.8 with
        // 3 ghosts it goes 0.6, 0.4, 0.2.
        EXPECT_FLOAT_EQ(sr->color.a, 0.8f - 0.8f / 4 * float(i + 1));
        EXPECT_EQ(sr->sortingOrder, 4 - i);
        // The gap is multiplied by the index, so ghost 0 lies exactly on the sprite and ghost 2 at
        // (0.2, -0.4).
        EXPECT_EQ(ghost->transform().localPosition, (eng::Vec3{0.1f * float(i), -0.2f * float(i), 0}));
    }

    // No sprite to copy: only the empty panel.
    eng::GameObject* bare = sprite("Bare");
    bare->add<MyGhostSprite>().count = 2;
    app.step();
    ASSERT_NE(bare->child("Ghost Images Panel"), nullptr);
    EXPECT_TRUE(bare->child("Ghost Images Panel")->children().empty());
}

TEST_F(MotionAndFlash, ARotaterTurnsOnlyWhenActiveAndAnAnchorIgnoresTheDirection) {
    eng::GameObject* g = sprite();
    auto& r = g->add<MyRotater>();
    r.speed = 2;
    g->setActive(false);
    // begin() on an inactive object starts no routine; the turning sets in after the object is
    // activated.
    r.begin();
    EXPECT_EQ(r.runningRoutineCount(), 0u);
    g->setActive(true);
    app.step(8);
    // With the direction left at its default the angle falls, and the transform takes over the
    // same number.
    EXPECT_LT(r.angle, 0);
    float clockwise = r.angle;
    EXPECT_NEAR(g->transform().rotationZ(), clockwise, 1e-4);

    eng::GameObject* a = sprite("Anchored");
    a->transform().setPosition({1, 0, 0});
    auto& ar = a->add<MyRotater>();
    ar.speed = 90;
    ar.anchorPoint = {0, 0};
    // Asks for clockwise, yet with an anchor the positive speed still turns the other way: 90
    // degrees about the origin takes (1, 0) to (0, 1), not to (0, -1).
    ar.bClockwise = true;
    float lastAngle = 0;
    int steps = 0;
    ar.onUpdateCB = [&](float ang) {
        lastAngle = ang;
        ++steps;
    };
    // Stops at the first turn, since a second one would already put the object at (-1, 0).
    app.runUntil([&] { return steps == 1; }, 1);
    EXPECT_NEAR(a->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(a->transform().position().y, 1, 1e-4);
    EXPECT_NEAR(lastAngle, 90, 1e-3);
}

TEST_F(MotionAndFlash, AShrinkerTakesBothAxesToZeroInTheSameSteps) {
    eng::GameObject* g = sprite();
    g->transform().localScale = {2, 0.5f, 1};
    auto& s = g->add<MyShrinker>();
    s.duration = 0.3f;  // 10 steps
    int updates = 0;
    s.onUpdateCB = [&](eng::Vec2) { ++updates; };
    app.runUntil([&] { return updates == 9; }, 2);
    // An even shrink in ten steps takes 0.2 off x and 0.05 off y each time, so both are above zero
    // after nine. Taking 0.2 off both would push y below zero at the third step.
    EXPECT_GT(g->transform().localScale.x, 0);
    EXPECT_GT(g->transform().localScale.y, 0);
    // One update past the tenth, with a small tolerance, so a rounding remainder does not matter.
    app.runUntil([&] { return updates == 11; }, 2);
    EXPECT_LE(g->transform().localScale.x, 1e-5f);
    EXPECT_LE(g->transform().localScale.y, 1e-5f);
}

TEST_F(MotionAndFlash, AStepScaleChangerSwitchesAndAnOnlyOnceOneEnds) {
    eng::GameObject* g = sprite();
    auto& c = g->add<MyScaleChanger>();
    c.interval = 0.1f;
    c.bOnlyOnce = true;
    c.bAutoDestroy = true;
    // g and c dangle once the object has destroyed itself, so its end is read from this reference.
    eng::Ref<eng::GameObject> ref(g);
    app.step();
    EXPECT_EQ(g->transform().localScale.x, 1);
    // About 0.16 s in all: the first interval is over and the scale has switched. At 0.28 s the
    // second interval is over too, which ends the single round and the object.
    app.advance(0.14);
    EXPECT_EQ(g->transform().localScale.x, 0.5f);
    app.advance(0.12);
    EXPECT_FALSE(ref);

    eng::GameObject* s = sprite("Smooth");
    auto& sc = s->add<MyScaleChanger>();
    sc.bSmooth = true;
    sc.interval = 0.2f;
    app.advance(0.1);
    // In the middle of a smooth change, reset() puts the scale at 0.5 without waiting for a frame.
    sc.reset();
    EXPECT_EQ(s->transform().localScale.x, 0.5f);
}

TEST_F(MotionAndFlash, FrameAnimationsLoopBackToTheFirstFrameOrHoldTheLast) {
    eng::Sprite a{"a"}, b{"b"};
    eng::GameObject* g = sprite();
    auto& anim = g->add<MyImageAnimation>();
    anim.interval = 0.05f;
    // Four intervals pass with an empty sprite list, which leaves the renderer without a sprite.
    app.advance(0.2);
    EXPECT_EQ(g->get<eng::SpriteRenderer>()->sprite, nullptr);
    anim.addSprite(&a);
    anim.addSprite(&b);
    std::vector<const eng::Sprite*> shown;
    int finished = 0;
    anim.onFinishCB = [&](eng::GameObject*, const std::string&, const std::string&) { ++finished; };
    // Calling updateDisplay() directly shows one frame per call while the clock stands still. Five
    // calls make two complete rounds of two sprites, hence two finish callbacks.
    for (int i = 0; i < 5; ++i) {
        anim.updateDisplay();
        shown.push_back(g->get<eng::SpriteRenderer>()->sprite);
    }
    EXPECT_EQ(shown, (std::vector<const eng::Sprite*>{&a, &b, &a, &b, &a}));
    EXPECT_EQ(finished, 2);

    // Sprite a was shown last, so the next call shows b and the one after that has no further
    // frame and holds b. The object can still be read then; it is gone after the following step.
    anim.bLoop = false;
    anim.bAutoDestroy = true;
    eng::Ref<eng::GameObject> ref(g);
    anim.updateDisplay();
    EXPECT_EQ(g->get<eng::SpriteRenderer>()->sprite, &b);
    anim.updateDisplay();
    EXPECT_EQ(g->get<eng::SpriteRenderer>()->sprite, &b);
    app.step();
    EXPECT_FALSE(ref);
}

TEST_F(MotionAndFlash, HoldersGoWhenTheirParticleRunEnds) {
    eng::GameObject* once = eng::create("Burst");
    auto& ps = once->add<eng::ParticleSystem>();
    ps.loop = false;
    ps.duration = 0.5f;
    // The delay is added to the particle run: 0.5 + 0.2 = 0.7 s, so the burst is there at 0.6 s
    // and gone at 0.8 s.
    once->add<ParticleEffectAutoDestroy>().delay = 0.2f;
    eng::GameObject* looping = eng::create("Smoke");
    looping->add<eng::ParticleSystem>().loop = true;
    looping->add<ParticleEffectAutoDestroy>();
    eng::Ref<eng::GameObject> onceRef(once), loopRef(looping);
    app.advance(0.6);
    EXPECT_TRUE(onceRef);
    app.advance(0.2);
    EXPECT_FALSE(onceRef);
    // A looping system has no end to wait for, so its holder is still there after 5.8 s.
    app.advance(5);
    EXPECT_TRUE(loopRef);
}

TEST_F(MotionAndFlash, AGradientColoursVerticesByHeightAndFollowsTheOpacity) {
    eng::GameObject* g = eng::create("Label", nullptr, true);
    // A graphic that adds nothing of its own, so the mesh is a plain rectangle: two triangles, six
    // vertices.
    struct Plain : eng::ComponentT<Plain, eng::MeshGraphic> {};
    auto& gr = g->add<Plain>();
    auto& grad = g->add<MyGradient>();
    grad.color1 = eng::Color{1, 0, 0, 1};
    grad.color2 = eng::Color{0, 0, 1, 1};
    eng::UiMesh mesh = gr.buildMesh();
    ASSERT_EQ(mesh.currentVertCount(), 6);
    for (const auto& v : mesh.vertices()) {
        // The rectangle is centred on its origin and has vertices only at its corners, so the sign
        // of y tells top from bottom and no blended colour occurs.
        bool top = v.position.y > 0;
        EXPECT_EQ(v.color, top ? (eng::Rgba8{255, 0, 0, 255}) : (eng::Rgba8{0, 0, 255, 255}));
    }
    grad.TextType = MyGradient::Type::Horizontal;
    eng::UiMesh across = gr.buildMesh();
    for (const auto& v : across.vertices()) {
        bool left = v.position.x < 0;
        EXPECT_EQ(v.color, left ? (eng::Rgba8{255, 0, 0, 255}) : (eng::Rgba8{0, 0, 255, 255}));
    }
    // Setting the opacity of the object must also reach the alpha of both gradient colours.
    MyUtils::setOpacity(g, 0.5f);
    EXPECT_EQ(grad.color1.a, 0.5f);
    EXPECT_EQ(grad.color2.a, 0.5f);
}

}  // namespace

namespace {

TEST_F(MotionAndFlash, JitterStaysWithinItsDistanceOfThePivotAndAMissingMainSpriteWarns) {
    eng::GameObject* g = sprite();
    auto& s = g->add<Shaking>();
    // The jitter is placed around pivotPos and not around the object's old position: x stays
    // within 0.7 to 1.3 and y within 1.7 to 2.3.
    s.pivotPos = {1, 2};
    s.distance = 0.3f;
    s.duration = 0.04f;
    int moves = 0;
    eng::Vec3 last = g->transform().localPosition;
    for (int f = 0; f < 40; ++f) {
        app.step();
        eng::Vec3 p = g->transform().localPosition;
        // Until the first move the object is still at its old place, outside that range, so only
        // changed positions are measured.
        if (!(p == last)) {
            ++moves;
            EXPECT_LE(std::abs(p.x - 1), 0.3f);
            EXPECT_LE(std::abs(p.y - 2), 0.3f);
            EXPECT_EQ(p.z, 0);
        }
        last = p;
    }
    // A move whenever more than 0.04 s has gathered: never two frames of 0.02 s in a row, and at
    // least every third frame.
    EXPECT_GE(moves, 13);
    // For 40 frames, 40 / 3 rounds down to 13 and 40 / 2 is 20.
    EXPECT_LE(moves, 20);

    auto& anim = g->add<MyImageAnimation>();
    anim.mainFilename = "no_such_frame";
    // An index left over from earlier frames goes back to 0 even though the sprite lookup fails.
    anim.index = 3;
    anim.reset();
    EXPECT_EQ(anim.index, 0);
    EXPECT_TRUE(app.log().contains("cannot get the sprite! mainFilename: no_such_frame"));
    anim.mainFilename = "white_block";
    anim.reset();
    ASSERT_NE(g->get<eng::SpriteRenderer>()->sprite, nullptr);
    EXPECT_EQ(g->get<eng::SpriteRenderer>()->sprite->name, "white_block");
}

}  // namespace
