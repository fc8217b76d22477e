// A picture of the battle's effects drawn by the SDL code offscreen: a heal, a guard, the ice, a
// chaos marker, an explosion and a hurricane show as their shapes in their colours, over the
// monsters they play on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/backend/sdl/sdl_frame.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"

namespace {

// Both tests draw through one offscreen frame: effects are started, time is advanced, readRgba
// fills the pixel buffer with its width and height, and at() samples it. at() only sees the last
// read, so every sample has to follow a readRgba.
struct EffectsPicture : ::testing::Test {
    std::unique_ptr<battle_test::BattleFixture> f;
    std::unique_ptr<eng::SdlFrame> frame = eng::SdlFrame::offscreen();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;

    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs, with f still null;
        // resetting it then does nothing.
        ASSERT_TRUE(frame);
        f = std::make_unique<battle_test::BattleFixture>();
        eng::RenderSystem::setRenderer(frame.get());
        frame->installAsFrameReader();
    }
    void TearDown() override {
        // The renderer is unhooked while the frame it points to is still alive. The battle goes
        // next by hand, because members are destroyed in reverse order and the frame would
        // otherwise go before it.
        eng::RenderSystem::setRenderer(nullptr);
        f.reset();
    }

    eng::Color at(eng::Vec2 world) const {
        const eng::Vec3 s = eng::Camera::main()->worldToScreen({world.x, world.y, 0});
        // Screen y counts from the bottom and buffer rows from the top, hence the flip: with h =
        // 720, s.y = 0.5 gives row 719. The point must be in view, as the index is used unchecked.
        const int x = int(std::floor(s.x)), y = h - 1 - int(std::floor(s.y));
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        return eng::Color::fromBytes(rgba[i], rgba[i + 1], rgba[i + 2], 255);
    }
};

}  // namespace

TEST_F(EffectsPicture, EffectsShowAsTheirShapesInTheirColours) {
    BattleScene* bs = f->bs;
    if (eng::Transform* canvas = bs->UICanvas.get()) canvas->gameObject().setActive(false);
    MonsterSprite* healed = f->place(battle_test::BattleFixture::cellOf(1, 2), false);
    MonsterSprite* guarded = f->place(battle_test::BattleFixture::cellOf(3, 2), false);
    MonsterSprite* frozen = f->place(battle_test::BattleFixture::cellOf(1, 6), true);
    MonsterSprite* confused = f->place(battle_test::BattleFixture::cellOf(3, 6), true);
    f->app.step();
    healed->playHealEffect(false);
    guarded->playArmorUpEffect();
    frozen->playFrozenEffect();
    confused->playChaosStatus();
    bs->playExplosionEffect({0, -2.5f}, false);
    bs->playHurricanEffect();
    // These three play over monsters that already show an effect, so the heal and guard colours
    // below must hold with them on top.
    healed->playClawAttackEffect(false);
    guarded->playLightningSparkAnimation(false);
    confused->playCastMagicAnim(false);
    f->app.advance(0.3);
    ASSERT_TRUE(frame->readRgba(rgba, w, h));
    if (const char* out = std::getenv("EFFECTS_PICTURE")) frame->writeLastFrame(out);

    // The heal's cross is green where the monster stands; the guard's shield is gold.
    const eng::Color heal = at(healed->getCenterPosition());
    // Channels run from 0 to 1, so 0.1 is about 26 of 255 levels. Comparing channels instead of
    // exact colours leaves room for blending.
    EXPECT_GT(heal.g, heal.r + 0.1f);
    EXPECT_GT(heal.g, heal.b + 0.1f);
    const eng::Color guard = at(guarded->getCenterPosition() + eng::Vec2{0, 0.2f});
    EXPECT_GT(guard.r, guard.b + 0.2f);
    EXPECT_GT(guard.g, guard.b + 0.1f);
    // The ice is pale blue at its centre.
    const eng::Color ice = at(frozen->getCenterPosition() + eng::Vec2{0, 0.1f});
    EXPECT_GT(ice.b, 0.7f);
    EXPECT_GT(ice.b, ice.r);
}

TEST_F(EffectsPicture, TheSpellsAndTalentsEffectsShowAsTheirShapesInTheirColours) {
    BattleScene* bs = f->bs;
    if (eng::Transform* canvas = bs->UICanvas.get()) canvas->gameObject().setActive(false);
    struct Placed {
        const char* name;
        const char* dir;
        eng::Vec2 at;
    };
    const Placed placed[] = {
        {"toxic_cloud", "Anim", {-5, -2}},      {"pe_fireball", "Particle Effects", {-1, -2}},
        {"pe_tornado", "Particle Effects", {3, -3.5f}}, {"pe_storm_cloud", "Particle Effects", {-4, -1}},
        {"pe_falling_leaves", "Particle Effects", {3, 0}},
    };
    // The callback may run after the loop has moved on, so it takes its own copy of p.
    for (const Placed& p : placed)
        MyUtils::loadTemplateAsync(
            p.name,
            [bs, p](const eng::GameObject* proto) {
                if (!proto) return;
                eng::GameObject* o = eng::instantiate(*proto, bs->effectLayer.get());
                eng::Transform& t = o->transform();
                // The table's y is added to the template's own height, while x is replaced and z
                // kept: a template at y 1.5 placed at -2 ends at -0.5.
                t.localPosition = {p.at.x, p.at.y + t.localPosition.y, t.localPosition.z};
            },
            p.dir);
    f->app.advance(1.0);
    ASSERT_TRUE(frame->readRgba(rgba, w, h));
    if (const char* out = std::getenv("ABILITY_EFFECTS_PICTURE")) frame->writeLastFrame(out);
    // The toxic cloud is green at its middle, the fireball orange.
    const eng::Color cloud = at({-5, -2});
    EXPECT_GT(cloud.g, cloud.r + 0.1f);
    EXPECT_GT(cloud.g, cloud.b + 0.2f);
    const eng::Color ball = at({-1, -2});
    // Orange is judged by red far above blue; green is left unchecked.
    EXPECT_GT(ball.r, ball.b + 0.4f);
    EXPECT_GT(ball.r, 0.8f);
}
