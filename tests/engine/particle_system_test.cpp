// Particles: the start colour as a two-colour gradient; child systems following their parent,
// stopping that keeps the live particles, a run that removes its object; a sheet animation of one
// pass that ends its effect; the shapes drawn by code.
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shape_art.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/testing/test_app.hpp"

TEST(ParticleStartColor, GradientRunsBetweenItsTwoColoursAndClampsOutside) {
    eng::ParticleSystem ps;
    ps.startColor = {0.2f, 0.4f, 0.6f, 1};
    EXPECT_EQ(ps.startColorAt(0.7f), ps.startColor);  // no gradient: the one colour

    ps.setStartColorGradient({1, 1, 1, 1}, {1, 0, 0, 0});
    struct Case {
        float t;
        eng::Color want;
    };
    // Outside 0..1 the nearer end is returned: -2 gives the first colour, 3 the second. At 0.5 the
    // alpha is 1 + (0 - 1) * 0.5 = 0.5.
    for (const Case& c : {Case{0, {1, 1, 1, 1}}, Case{1, {1, 0, 0, 0}}, Case{0.5f, {1, 0.5f, 0.5f, 0.5f}},
                          Case{-2, {1, 1, 1, 1}}, Case{3, {1, 0, 0, 0}}}) {
        const eng::Color got = ps.startColorAt(c.t);
        // Green and alpha are enough to tell the colours apart: red is 1 at both ends and blue
        // runs like green.
        EXPECT_FLOAT_EQ(got.g, c.want.g) << c.t;
        EXPECT_FLOAT_EQ(got.a, c.want.a) << c.t;
    }
    // Colours are written with the alpha last: {1, 0, 0, 0} is FF for red and 00 for green, blue
    // and alpha.
    EXPECT_NE(ps.describe().find("gradient=#FFFFFFFF..#FF000000"), std::string::npos) << ps.describe();
}


namespace {
// A system of 0.5 s runs spraying four particles at the start of each, living 0.3 s.
eng::ParticleSystem& spray(eng::GameObject& g, bool loop) {
    // The life of 0.3 s is shorter than the 0.5 s run, so the particles of one burst are gone
    // before the next burst. The tests below rely on that to tell two runs apart by the particle
    // count.
    auto& ps = g.add<eng::ParticleSystem>();
    ps.duration = 0.5f;
    ps.loop = loop;
    ps.burstCount = 4;
    ps.startLifetime = 0.3f;
    return ps;
}
}  // namespace

TEST(ParticleChildren, PlayStopAndLoopWithTheirParentAndStoppingKeepsTheLiveParticles) {
    eng::TestApp app;
    eng::GameObject* root = eng::create("Effect");
    // The tree stays inactive while both systems are set up. Activating it starts the two together
    // with their final settings, and the burst is out at once, before a frame has passed.
    root->setActive(false);
    eng::ParticleSystem& parent = spray(*root, true);
    eng::GameObject* childObj = eng::create("Sparks", &root->transform());
    eng::ParticleSystem& child = spray(*childObj, false);
    root->setActive(true);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    EXPECT_EQ(child.particleCount(), 4u);
    app.advance(0.4);
    EXPECT_EQ(child.particleCount(), 0u);  // lived their 0.3 s
    // Now at 0.55 s, past the parent's 0.5 s run. The child's second burst is about 0.05 s old, so
    // all four particles are still there.
    app.advance(0.15);
    // The parent's run started again: the child that does not loop runs again with it.
    EXPECT_TRUE(child.isPlaying());
    EXPECT_EQ(child.particleCount(), 4u);
    parent.stop();
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    EXPECT_EQ(child.particleCount(), 4u);  // already out: they live on
    EXPECT_TRUE(parent.isAlive());
    // The burst was about 0.05 s old when stopped; 0.35 s more brings it to 0.4 s, past its life
    // of 0.3 s. With no particle left and nothing playing, the system no longer counts as alive.
    app.advance(0.35);
    EXPECT_FALSE(parent.isAlive());
    parent.play();
    EXPECT_TRUE(child.isPlaying());
}

TEST(ParticleChildren, ARunThatEndsRemovesItsObjectOnceTheLastParticleIsGoneAndTheGameDrawsStayTheSame) {
    eng::TestApp app;
    eng::Random::seed(7);
    // The first number the game stream gives after seed 7. The stream is seeded again below, so
    // the later draw gives the same number only if creating and setting up the particle system
    // took none from it.
    const uint32_t expected = [] {
        eng::Random::seed(7);
        return eng::Random::next();
    }();
    eng::Random::seed(7);
    eng::GameObject* root = eng::create("Puff");
    eng::ParticleSystem& ps = spray(*root, false);
    ps.stopAction = eng::ParticleSystem::StopAction::Destroy;
    ps.spreadAngle = 90;
    ps.startSpeedMax = 3;
    // Particles keep coming until the run ends at 0.5 s and then live 0.3 s, so the last can be
    // out until about 0.8 s. The object is therefore still there at 0.6 s and gone at 0.9 s.
    ps.rateOverTime = 20;
    EXPECT_EQ(eng::Random::next(), expected);  // particles draw from the presentation stream
    // A Ref turns false once its object is destroyed, while the raw root pointer could not be
    // tested after that.
    eng::Ref<eng::GameObject> ref(root);
    app.advance(0.6);
    EXPECT_TRUE(ref) << "the last particles are still out";
    app.advance(0.3);
    EXPECT_FALSE(ref);
}

TEST(SheetAnimation, OnePassOverItsFramesThenTheEffectItBelongsToIsGone) {
    eng::TestApp app;
    eng::AnimController ctl;
    // Four frames over 0.2 s give each 0.05 s: at 0.12 s the index is 2 (0.12 / 0.05 = 2.4), and
    // at 0.22 s the pass is over.
    ctl.states.push_back({"play", 0.2f, false, eng::ShapeArt::sheet(eng::Shape::Star, 4), {}});
    eng::GameObject* effect = eng::create("Explosion1_0");
    eng::GameObject* frames = eng::create("Frames", &effect->transform());
    auto& sr = frames->add<eng::SpriteRenderer>();
    auto& an = frames->add<eng::SpriteAnimator>();
    // The animator sits on the child "Frames", so ending has to take away the parent, which is the
    // whole effect.
    an.onEnd = eng::SpriteAnimator::OnEnd::DestroyParent;
    an.setController(&ctl);
    // Setting the controller already puts the first frame on the renderer; no time has passed yet.
    EXPECT_EQ(sr.sprite->label(), "sheet_star/star_0");
    eng::Ref<eng::GameObject> ref(effect);
    app.advance(0.12);
    EXPECT_EQ(sr.sprite->label(), "sheet_star/star_2");
    app.advance(0.1);
    EXPECT_FALSE(ref);
}

TEST(ShapeArt, ShapesAreWhatTheirNamesSay) {
    using eng::Shape;
    using eng::ShapeArt;
    struct Case {
        Shape shape;
        float u, v;
        bool covered;
    };
    // Points are measured from the shape's centre. (0.95, 0.95) lies about 1.34 away, outside the
    // disc; the star has a tip along +u but a gap beside it at (0.6, 0.25); the drop is narrow at
    // the top, so v = 0.8 is covered at u = 0 and not at 0.4.
    for (const Case& c : {Case{Shape::Disc, 0, 0, true}, Case{Shape::Disc, 0.95f, 0.95f, false},
                          Case{Shape::Ring, 0, 0, false}, Case{Shape::Ring, 0.75f, 0, true},
                          Case{Shape::Star, 0.85f, 0, true}, Case{Shape::Star, 0.6f, 0.25f, false},
                          Case{Shape::Arrow, 0.8f, 0, true}, Case{Shape::Arrow, -0.8f, 0.4f, false},
                          Case{Shape::Cross, 0, 0.7f, true}, Case{Shape::Cross, 0.6f, 0.6f, false},
                          Case{Shape::Drop, 0, 0.8f, true}, Case{Shape::Drop, 0.4f, 0.8f, false}}) {
        EXPECT_EQ(ShapeArt::coverage(c.shape, c.u, c.v) > 0.5f, c.covered) << ShapeArt::name(c.shape) << " " << c.u << "," << c.v;
    }
    const eng::Sprite* s = ShapeArt::sprite(Shape::Shield);
    EXPECT_EQ(s->label(), "shapes/shield");
    EXPECT_FALSE(s->placeholder);
    EXPECT_EQ(s, ShapeArt::sprite(Shape::Shield));  // made once
    // Names and shapes must convert both ways. The loop ends at Face, so a shape added after it
    // would not be reached.
    for (int i = 0; i <= int(Shape::Face); ++i) EXPECT_EQ(ShapeArt::fromName(ShapeArt::name(Shape(i))), Shape(i));
    EXPECT_FALSE(ShapeArt::fromName("square"));
}

TEST(ParticleChildren, ParticlesAreBornAtTheEmittersOffsetAndMoveWithTheirObject) {
    eng::TestApp app;
    eng::GameObject* root = eng::create("Aura");
    root->transform().localPosition = {1, -1.5f, 0};
    eng::ParticleSystem& ps = spray(*root, true);
    // Without speed the particles stay where they were born, so the centre of the bounds is the
    // object's position plus the offset: x = 1, y = -1.5 + 1.5 = 0.
    ps.startSpeed = ps.startSpeedMax = 0;
    ps.shapeOffset = {0, 1.5f};
    ps.play();
    EXPECT_NEAR(ps.bounds().center.x, 1, 1e-4);
    EXPECT_NEAR(ps.bounds().center.y, 0, 1e-4);
    // No frame runs before the next check: the bounds follow the object's new position directly,
    // giving x = 3 and y = 0 + 1.5.
    root->transform().localPosition = {3, 0, 0};
    EXPECT_NEAR(ps.bounds().center.x, 3, 1e-4);
    EXPECT_NEAR(ps.bounds().center.y, 1.5f, 1e-4);
}
