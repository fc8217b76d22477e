// What the battle shows: every member of the actor's and the scene's presentation (name, layer,
// place, scale, order, opacity, sound, returned seconds and how long it lives) as one table, then
// the cases that matter on their own: one status marker per actor, a baby's confusion, a missing
// template, Earth's enhance, the frozen sequence, mirroring, the floating texts, the sword wave,
// explosions, the talent panel, the light, effects piling up and the display switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/null/scene_listing.hpp"
#include "engine/core/random.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/time/time.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Talent.hpp"
#include "game/util/FlyingText.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"

using battle_test::Duel;

namespace {

// NAN compares unequal even to itself, so a field holding it has to be tested with std::isnan and
// never with ==.
constexpr float kNone = NAN;  // a value the member leaves to its template or draws

enum class Layer { Actor, Scene };

// One row of the table: a call to make and what must be seen of it. The rows are filled by
// position, so the order of the fields matters, and a field put in the middle would shift the
// values after it in each row.
struct Member {
    const char* what;
    std::function<float(MonsterSprite&, BattleScene&)> play;  // NAN: returns nothing
    // What the call returns, the time its caller is told to wait. It is not the lifetime: heal
    // returns 0.4, yet its picture has up to 2 s to go away.
    float seconds;
    Layer layer;
    // The child's name to look for on the layer; it can differ from the name of the template it is
    // built from.
    const char* object;
    eng::Vec2 pos;       // local on the actor's layer, world on the scene's (NAN: not fixed)
    float scale;         // |local x scale| (NAN: not fixed)
    const char* sound;   // nullptr: none
    float opacity;       // of the root's picture (NAN: the template's)
    float goneBy;        // seconds after it appears by which it has ended itself; -1: it stays
};

// Wraps a member that returns nothing so that it fits play's float signature. The NAN it hands
// back matches the NAN in the row's seconds.
float none(const std::function<void()>& f) {
    f();
    return kNone;
}

float ds() { return MonsterSprite::getNormalScale(); }  // a normal monster's display scale

// Builds the table when the test asks for it and not as a static constant, since some rows need
// the display scale worked out at run time.
std::vector<Member> members() {
    using M = MonsterSprite;
    using B = BattleScene;
    // Used by the rows whose scale follows the monster's display scale, such as rock attack with 2
    // * d; the other rows give a fixed scale.
    const float d = ds();
    // The outer lambdas capture nothing and get the actor and the scene as arguments, so the same
    // row can be played first on me and then on the mirrored actor.
    return {
        // "Effects Pack" on the actor
        {"blast", [](M& m, B&) { return none([&] { m.playBlast(0.5f, true); }); }, kNone, Layer::Actor, "blast",
         {0, -1.8f}, 1, nullptr, kNone, 0.6f},
        {"bleeding", [](M& m, B&) { return none([&] { m.playBleedingEffect(0.5f, true); }); }, kNone, Layer::Actor,
         "blood_drop", {0, -2.3f}, 0.5f, "effect/bleeding_sound", kNone, 0.6f},
        {"leech", [](M& m, B&) { return none([&] { m.playLeechEffect(0.5f, true); }); }, kNone, Layer::Actor,
         "suck_blood", {0, -1.5f}, 1.5f, "skill/leech_sound", kNone, 0.6f},
        {"confusion", [](M& m, B&) { return m.playConfusionEffect(true); }, 0.7f, Layer::Actor, "confusion", {0, -3},
         2, "effect/confusion_sound", kNone, 0.8f},
        {"heal", [](M& m, B&) { return m.playHealEffect(true); }, 0.4f, Layer::Actor, "treatment", {0, -1.7f}, 2,
         "magic/heal_sound", 0.8f, 2},
        {"rejuvenation", [](M& m, B&) { return m.playRejuventationEffect(true); }, 0.5f, Layer::Actor, "distortion",
         {0, -1.3f}, 1.3f, "magic/rejuvenation_sound", kNone, 2},
        {"dispel", [](M& m, B&) { return m.playDispelEffect(true); }, 0.5f, Layer::Actor, "transfer", {0, -1.5f}, 1.5f,
         "magic/dispel_sound", 0.8f, 2},
        {"speed up", [](M& m, B&) { return m.playSpeedUpEffect(); }, 0.5f, Layer::Actor, "speed_up", {0, -1.5f}, 1.5f,
         nullptr, kNone, 2},
        {"speed down", [](M& m, B&) { return m.playSpeedDownEffect(); }, 1, Layer::Actor, "slime_trap", {0, -1.7f},
         1.7f, nullptr, kNone, 2},
        {"attack up", [](M& m, B&) { return m.playAttackUpEffect(); }, 0.5f, Layer::Actor, "attack_up", {0, -1.5f},
         1.5f, nullptr, kNone, 2},
        {"attack down", [](M& m, B&) { return m.playAttackDownEffect(); }, 1, Layer::Actor, "attack_down", {0, -1}, 1,
         nullptr, kNone, 1.1f},
        {"armor up", [](M& m, B&) { return m.playArmorUpEffect(); }, 0.5f, Layer::Actor, "invincible", {0, -1.5f}, 1.5f,
         nullptr, kNone, 2},
        {"armor down", [](M& m, B&) { return m.playArmorDownEffect(); }, 0.5f, Layer::Actor, "weakness_analysis",
         {0, -1}, 1, nullptr, kNone, 2},
        {"magic protection", [](M& m, B&) { return none([&] { m.playMagicProtectionEffect(5, true); }); }, kNone,
         Layer::Actor, "damage_bounce", {0, -1.5f}, 1.5f, "magic/cast_positive_magic_sound", kNone, 2},
        {"silent", [](M& m, B&) { return m.playSilentEffect(); }, 1, Layer::Actor, "silent", {0, 1.3f}, 1.5f, nullptr,
         kNone, 1.1f},
        {"berserk", [](M& m, B&) { return none([&] { m.playBerserkEffect(); }); }, kNone, Layer::Actor, "rage",
         {0, -1.5f}, 1.5f, nullptr, kNone, 2},
        {"rock attack", [](M& m, B&) { return none([&] { m.playRockAttackEffect(); }); }, kNone, Layer::Actor,
         "rock_attack", {0, -1.5f}, 2 * d, "rock_attack_sound", kNone, 2},
        {"fire column", [](M& m, B&) { return none([&] { m.playFireColumnEffect(); }); }, kNone, Layer::Actor,
         "fire_column", {0, -1.35f}, 2 * d, "fire_column_sound", kNone, 2},
        {"wind attack", [](M& m, B&) { return none([&] { m.playWindAttackEffect(); }); }, kNone, Layer::Actor,
         "wind_attack", {0, -1.35f}, 2 * d, "wind_attack_sound", kNone, 2},
        {"icicle", [](M& m, B&) { return none([&] { m.playIcicleEffect(1, true); }); }, kNone, Layer::Actor, "Icicle",
         {kNone, kNone}, 1.5f * d, "magic/icicle_sound", kNone, 2},
        {"devour soul", [](M& m, B&) { return none([&] { m.playDevourSoulEffect(1, true); }); }, kNone, Layer::Actor,
         "undead_fire", {kNone, kNone}, 1, "magic/devour_soul_sound", kNone, 2},
        // "Cartoon Flash" on the actor
        {"paralyse magic", [](M& m, B&) { return m.playParalyzeMagicAnim(true); }, 0.5f, Layer::Actor, "FlashFX45_0",
         {0, 0}, 1, "magic/cast_negative_magic_sound", kNone, 2},
        {"revive", [](M& m, B&) { return none([&] { m.playReviveEffect(0.5f, true); }); }, kNone, Layer::Actor,
         "FlashFX25_0", {0, 0}, 1, "effect/revive_sound", 0.7f, 0.6f},
        {"recharge", [](M& m, B&) { return none([&] { m.playRechargeEffect(0.5f, true); }); }, kNone, Layer::Actor,
         "FlashFX28_0", {0, 0}, 1, "effect/recharge_sound", 0.7f, 0.6f},
        {"magic shield", [](M& m, B&) { return none([&] { m.playMagicShieldEffect(true); }); }, kNone, Layer::Actor,
         "FlashFX24_0", {0, 0}, 2, "effect/magic_shield_sound", 0.4f, 2},
        // single animations
        {"cast magic", [](M& m, B&) { return none([&] { m.playCastMagicAnim(true); }); }, kNone, Layer::Actor,
         "Cast Magic Anim", {0, 0}, 1.2f * 1.7f, "cast_magic_sound", kNone, 2},
        {"magic effect", [](M& m, B&) { return none([&] { m.playMagicEffect1Anim(true); }); }, kNone, Layer::Actor,
         "Magic Effect1 Anim", {kNone, kNone}, 1, "magic/cast_positive_magic_sound", kNone, 2},
        {"lightning spark", [](M& m, B&) { return none([&] { m.playLightningSparkAnimation(true); }); }, kNone,
         Layer::Actor, "Paralyzed Effect", {kNone, kNone}, kNone, "effect/paralyzed_sound", kNone, 2},
        {"claw", [](M& m, B&) { return none([&] { m.playClawAttackEffect(true); }); }, kNone, Layer::Actor,
         "Claw Attack Effect", {0, 0}, 2, "skill/claw_attack_sound", kNone, 2},
        {"fear", [](M& m, B&) { return none([&] { m.playFearEffect(1, true); }); }, kNone, Layer::Actor,
         "fear_effect", {0, 0}, 1, "effect/fear_sound", 0.5f, 2},
        {"smoke", [](M& m, B&) { return none([&] { m.playSmokeAnim(true); }); }, kNone, Layer::Scene,
         "Smoke Puff Animation", {kNone, kNone}, kNone, "smoke_puff_sound", kNone, 2},
        {"spray aura", [](M& m, B&) { return none([&] { m.playSprayAuraAnimation(MyColor::red); }); }, kNone,
         Layer::Scene, "spray_aura", {kNone, kNone}, 1, nullptr, kNone, 2},
        // particles on the actor: markers stay, the rest end with their run
        {"chaos marker", [](M& m, B&) { return m.playChaosStatus(); }, 1, Layer::Actor, "pe_chaos_status", {0, 1}, 1,
         nullptr, kNone, -1},
        {"hate marker", [](M& m, B&) { return m.playHateStatus(); }, 1, Layer::Actor, "pe_hate_status", {0, 1}, 1,
         nullptr, kNone, -1},
        {"stunned marker", [](M& m, B&) { return m.playStunnedStatus(); }, 0.7f, Layer::Actor, "pe_stunned_status",
         {0, 1.2f}, 1, nullptr, kNone, -1},
        {"paralysed marker", [](M& m, B&) { return m.playParalyzedStatus(); }, 1.3f, Layer::Actor,
         "pe_paralyzed_status", {0, 0}, 1, nullptr, kNone, -1},
        {"energy lost", [](M& m, B&) { return m.playEnergyLostEffect(); }, 1, Layer::Actor, "pe_energy_lost", {0, 0}, 1,
         nullptr, kNone, 3},
        {"furious stare", [](M& m, B&) { return m.playFuriousStareEffect(); }, 2.5f, Layer::Actor, "pe_furious_stare",
         {0, 0}, 1, nullptr, kNone, 4},
        {"dark beetles", [](M& m, B&) { return m.playDarkBeetlesEffect(); }, 2.5f, Layer::Actor, "pe_dark_beetles",
         {0, 0}, 1, nullptr, kNone, 4},
        {"sword whirl", [](M& m, B&) { return m.playSwordWhirlEffect(); }, 1.5f, Layer::Actor, "pe_sword_whirl_effect",
         {0, -1}, 1, nullptr, kNone, 1.6f},
        {"sword slash", [](M& m, B&) { return m.playSwordSlashEffect(); }, 0.3f, Layer::Actor, "pe_sword_slash_effect",
         {0, 0}, 1, "attack/attack_slash_sound", kNone, 1},
        {"critical up", [](M& m, B&) { return m.playCriticalUpEffect(); }, 1, Layer::Actor, "pe_critical_up_effect",
         {0, 0.3f}, 1, nullptr, kNone, 3},
        {"poisoned", [](M& m, B&) { return m.playPoisonedEffect(); }, 1, Layer::Actor, "pe_poisoned_effect", {0, 0.3f},
         1, nullptr, kNone, 3},
        {"anger", [](M& m, B&) { return m.playAngerEffect(); }, 1, Layer::Actor, "pe_anger_effect", {0, 0.3f}, 1,
         nullptr, kNone, 3},
        {"bloodlust", [](M& m, B&) { return m.playBloodlustEffect(); }, 1, Layer::Actor, "pe_bloodlust_effect", {0, 0},
         1, nullptr, kNone, 3},
        {"resist", [](M& m, B&) { return m.playResistEffect(); }, 1, Layer::Actor, "pe_resist_effect", {0, 0.5f}, 1,
         nullptr, kNone, 3},
        {"weaken", [](M& m, B&) { return m.playWeakenEffect(true); }, 1, Layer::Actor, "pe_weaken_effect", {0, 0}, 1,
         "magic/cast_negative_magic_sound", kNone, 3},
        {"dodge down", [](M& m, B&) { return m.playDodgeDownEffect(true); }, 1, Layer::Actor, "pe_dodge_down_effect",
         {0, 0}, 1, "magic/cast_negative_magic_sound", kNone, 3},
        {"magic hit", [](M& m, B&) { return m.playMagicHitAnim(true); }, 1, Layer::Actor, "pe_magic_hit", {0, 0}, 1,
         "magic/cast_negative_magic_sound", kNone, 3},
        {"negative aura", [](M& m, B&) { return m.playNegativeMagicAnim(true); }, 1, Layer::Actor,
         "pe_negative_magic_aura", {0, -1.3f}, 1, "magic/cast_negative_magic_sound", kNone, 3},
        {"confusion magic", [](M& m, B&) { return m.playConfusionMagicAnim(true); }, 1, Layer::Actor,
         "pe_confusion_magic", {0, 0}, 1, "magic/cast_negative_magic_sound", kNone, 3},
        {"chaos", [](M& m, B&) { return m.playChaosEffect(true); }, 1.2f, Layer::Actor, "pe_chaos_effect", {0, 0}, 1,
         "magic/cast_negative_magic_sound", kNone, 3},
        {"positive aura", [](M& m, B&) { return m.playPositiveMagicAnim(true); }, 1, Layer::Actor,
         "pe_positive_magic_aura", {0, -1.3f}, 1, "magic/cast_positive_magic_sound", kNone, 3},
        {"loss of points", [](M& m, B&) { return m.playLossApEffect(); }, 1, Layer::Actor, "pe_loss_ap_effect", {0, 0},
         1, nullptr, kNone, 3},
        {"enhance water", [](M& m, B&) { return m.playEnhanceElementEffect(Const::Element::Water, true); }, 2,
         Layer::Actor, "pe_enhance_water", {0, -1.5f}, 1, nullptr, kNone, 4},
        {"resurrection", [](M& m, B&) { return m.playResurrectAnim(true); }, 3, Layer::Actor, "pe_resurrect_light",
         {0, -1.4f}, 1, "resurrect_sound", kNone, 5},
        // the scene's effects at world points
        {"spout hit", [](M&, B& b) { return b.playSpoutHitEffect({1, 2}); }, 1, Layer::Scene, "Particle Effect", {1, 2},
         1, nullptr, kNone, 3},
        {"implosion", [](M&, B& b) { return b.playMagicImplosionEffect({1, 2}); }, 3, Layer::Scene,
         "pe_magic_implosion", {1, 2}, 1, nullptr, kNone, 5},
        {"fleeing souls", [](M&, B& b) { return b.playFleeingSoulsEffect({1, 2}); }, 3, Layer::Scene,
         "pe_fleeing_souls", {1, 2}, 1, nullptr, kNone, 5},
        {"wandering spirits", [](M&, B& b) { return b.playWanderingSpiritsEffect(); }, 3, Layer::Scene,
         "pe_wandering_spirits", {0, -2}, 1, nullptr, kNone, 6},
        {"absorb energy", [](M&, B& b) { return b.playAbsorbEnergyEffect({1, 2}); }, 3, Layer::Scene,
         "pe_absorb_energy", {1, 2}, 1, nullptr, kNone, 5},
        {"dark sun", [](M&, B& b) { return b.playDarkSunEffect({1, 2}); }, 3, Layer::Scene, "pe_dark_sun", {1, 2}, 1,
         nullptr, kNone, 6},
        {"small explosion", [](M&, B& b) { return b.playExplosionEffect({1, 2}, true); }, 3, Layer::Scene,
         "pe_explosion_small", {1, 2}, 1, nullptr, kNone, 3},
        {"large explosion", [](M&, B& b) { return b.playExplosionEffect({1, 2}, false); }, 3, Layer::Scene,
         "pe_explosion_large", {1, 2}, 1, nullptr, kNone, 3},
        {"hurricane", [](M&, B& b) { return b.playHurricanEffect(); }, 3, Layer::Scene, "pe_hurrican", {-7, 0}, 1,
         nullptr, kNone, 6},
        {"sweep", [](M&, B& b) { return b.playSweepEffect({1, 2}, false); }, 0.3f, Layer::Scene, "pe_sweep_effect",
         {1, 2}, 1, nullptr, kNone, 1},
        {"puncture", [](M&, B& b) { return b.playPunctureEffect({1, 2}, false); }, 0.3f, Layer::Scene,
         "pe_puncture_effect", {1, 2}, 1, nullptr, kNone, 1},
        {"demon tentacle", [](M&, B& b) { return b.playDemonTentacleEffect({1, 2}, 0.5f); }, 1, Layer::Scene,
         "pe_demon_tentacle", {1, 2}, 1, nullptr, kNone, 0.6f},
        {"cartoon flash", [](M&, B& b) { return none([&] { b.playCartoonFlashEffect(25, {1, 2}, 1.5f); }); }, kNone,
         Layer::Scene, "FlashFX25_0", {1, 2}, 1.5f, nullptr, kNone, 2},
        {"cartoon explosion", [](M&, B& b) { return none([&] { b.playCartoonExplosionEffect(1, {1, 2}, 2); }); }, kNone,
         Layer::Scene, "Explosion1_0", {1, 2}, 2, nullptr, kNone, 2},
    };
}

// Each actor has a layer of its own, while the scene's is shared. That is why an actor's row can
// be played on two actors and still be told apart.
eng::Transform* layerOf(Layer l, MonsterSprite& ms, BattleScene& bs) {
    return l == Layer::Actor ? ms.effectLayer.get() : bs.getEffectLayer();
}

// A child that is already marked for destruction counts as gone, so a caller need not wait for the
// frame that really removes it. A missing layer gives nullptr as well.
eng::GameObject* findOn(eng::Transform* layer, const std::string& name) {
    if (!layer) return nullptr;
    eng::Transform* t = layer->find(name);
    return t && !t->gameObject().goingAway() ? &t->gameObject() : nullptr;
}

// Every renderer of the effect and its children, their orders.
std::vector<int> ordersOf(eng::GameObject& o) {
    std::vector<eng::Renderer*> rs;
    o.collectInChildren(rs, true);
    std::vector<int> out;
    for (eng::Renderer* r : rs) out.push_back(r->sortingOrder);
    return out;
}

// me, bs and app are references into d. Members are initialized in the order they are declared, so
// d has to stay first, or the references would be bound to something not yet built.
struct Presentation : ::testing::Test {
    Duel d;
    MonsterSprite& me = *d.me;
    BattleScene& bs = *d.f.bs;
    eng::TestApp& app = d.f.app;
};

}  // namespace

// Each row runs in the same steps: play it on me, check the object and its sound, replay it on a
// mirrored actor if it belongs to an actor, then wait for its end. A row must leave the layers
// empty, because the next one looks up its object by name.
TEST_F(Presentation, EveryMemberIsNamedPlacedOrderedSoundedTimedAndEndsAsItsTableSays) {
    MonsterSprite* mirrored = d.f.place(battle_test::BattleFixture::cellOf(5, 5), false);
    mirrored->changeDirection();
    app.step();
    // Without a turned actor the mirroring check below would compare against the wrong side, so
    // the test stops here.
    ASSERT_TRUE(mirrored->isFlipHorizontal());
    for (const Member& m : members()) {
        // Puts the row's name into each failure message; the line number alone would be the same
        // for all rows.
        SCOPED_TRACE(m.what);
        // Several rows share a sound, such as magic/cast_negative_magic_sound, so the counts start
        // again at each row.
        app.audio().clear();
        const float got = m.play(me, bs);
        // A row without a return value needs this branch, since EXPECT_FLOAT_EQ fails on NAN even
        // when both sides are NAN.
        if (std::isnan(m.seconds)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_FLOAT_EQ(got, m.seconds);
        }
        // Two frames are given for the object to appear on its layer after the call.
        app.step(2);
        eng::Transform* layer = layerOf(m.layer, me, bs);
        eng::GameObject* o = findOn(layer, m.object);
        // ASSERT leaves the whole test and not just this row, so the rows after a missing object
        // stay unchecked. The lines below use o without asking again.
        ASSERT_NE(o, nullptr) << "not on its layer";
        // The listing names it under its layer.
        const std::string listing = eng::SceneListing::build();
        EXPECT_NE(listing.find(layer->gameObject().path() + "/" + m.object), std::string::npos);
        // The x alone decides whether a place is checked, so a row that leaves its place open sets
        // both to kNone.
        if (!std::isnan(m.pos.x)) {
            // An actor's effect is measured from its own layer, so heal's (0, -1.7) holds wherever
            // me stands. The scene's effects are measured in world units, so a call at {1, 2} must
            // be found at (1, 2).
            const eng::Vec3 p = m.layer == Layer::Actor ? o->transform().localPosition : o->transform().position();
            EXPECT_NEAR(p.x, m.pos.x, 1e-4);
            EXPECT_NEAR(p.y, m.pos.y, 1e-4);
        }
        if (!std::isnan(m.scale)) {
            // Mirroring makes the x scale negative, so the size is compared without its sign; the
            // sign has its own check further down.
            EXPECT_NEAR(std::fabs(o->transform().localScale.x), m.scale, 1e-4);
        }
        if (!std::isnan(m.opacity)) {
            EXPECT_NEAR(MyUtils::getOpacity(o), m.opacity, 1e-4);
        }
        // The smoke is the one row drawn at the actor's own animation order; the others share the
        // fixed effect order.
        const int order = std::string(m.object) == "Smoke Puff Animation" ? me.getAnimSortingOrder()
                                                                           : MonsterSprite::EFFECT_SORTING_ORDER;
        const std::vector<int> orders = ordersOf(*o);
        // front() on an empty vector is undefined, so an effect without a renderer has to end the
        // test here.
        ASSERT_FALSE(orders.empty()) << "draws nothing";
        // The root (or a member's root without a picture: its parts) stands in front of the field.
        EXPECT_EQ(orders.front(), order);
        // Counted before the mirrored replay, which makes the same call again. A row with nullptr
        // makes no statement about sounds.
        if (m.sound) {
            EXPECT_EQ(app.audio().playCount(m.sound), 1) << m.sound;
        }
        // On a mirrored actor the animations and flashes are mirrored, nothing else is.
        if (m.layer == Layer::Actor) {
            // The replay uses the mirrored actor's own layer, so the object still running on me
            // cannot be mistaken for it.
            m.play(*mirrored, bs);
            app.step(2);
            eng::GameObject* mo = findOn(mirrored->effectLayer.get(), m.object);
            ASSERT_NE(mo, nullptr);
            // The kind is read from the registry: treatment has a key in the Effects Pack and must
            // be mirrored, while pe_chaos_status has one in neither pack and must not be. The
            // lookup goes by the object's name, and Icicle is added by hand.
            const bool animation = eng::TemplateRegistry::has(MyUtils::templateKey(m.object, "Effects Pack")) ||
                                   eng::TemplateRegistry::has(MyUtils::templateKey(m.object, "Cartoon Flash")) ||
                                   std::string(m.object) == "Icicle";
            EXPECT_EQ(mo->transform().localScale.x < 0, animation) << "mirroring";
            // Only the copy is cleared at once; the object on me goes on running, as its end is
            // still to be checked.
            mirrored->clearAnimation();
        }
        // Markers have no end of their own, so they are seen to last 3 s and are then cleared by
        // hand, which keeps the next row's layer empty.
        if (m.goneBy < 0) {
            app.advance(3);
            EXPECT_NE(findOn(layer, m.object), nullptr) << "a marker stays until it is taken away";
            me.clearAnimation();
        } else {
            // goneBy is an upper limit and not the exact life. Blast is asked to run 0.5 s and may
            // take 0.6, and the frames already stepped above come on top.
            app.advance(m.goneBy);
            app.step(2);
            EXPECT_EQ(findOn(layer, m.object), nullptr) << "still there after " << m.goneBy << " s";
        }
        // Lets removals finish before the next row starts to look for its object.
        app.step(2);
    }
}

TEST_F(Presentation, EveryNameTheBattleLoadsResolvesToATemplate) {
    // The keys are formed in different ways: with a pack name, through animTemplateName, or from
    // the bare name. A new effect has to be added to the group whose form its template uses.
    std::vector<std::string> keys;
    for (const char* n : {"blast", "blood_drop", "suck_blood", "confusion", "treatment", "distortion", "transfer",
                          "speed_up", "slime_trap", "attack_up", "attack_down", "invincible", "weakness_analysis",
                          "damage_bounce", "silent", "rage", "rock_attack", "fire_column", "wind_attack",
                          "frozen_retain", "frozen_disappear", "ice_thorn", "undead_fire"})
        keys.push_back(MyUtils::templateKey(n, "Effects Pack"));
    for (const char* n : {"FlashFX24_0", "FlashFX25_0", "FlashFX28_0", "FlashFX45_0"})
        keys.push_back(MyUtils::templateKey(n, "Cartoon Flash"));
    for (const char* n : {"cast_magic", "magic_effect1", "lightning_spark", "claw_attack", "fear_effect", "spray_aura",
                          "smoke_puff", "capture"})
        keys.push_back(MyUtils::templateKey(MonsterSprite::animTemplateName(n)));
    for (const char* n :
         {"pe_energy_lost", "pe_furious_stare", "pe_dark_beetles", "pe_sword_whirl_effect", "pe_chaos_status",
          "pe_hate_status", "pe_stunned_status", "pe_paralyzed_status", "pe_sword_slash_effect", "pe_critical_up_effect",
          "pe_poisoned_effect", "pe_anger_effect", "pe_bloodlust_effect", "pe_resist_effect", "pe_weaken_effect",
          "pe_dodge_down_effect", "pe_magic_hit", "pe_negative_magic_aura", "pe_confusion_magic", "pe_chaos_effect",
          "pe_positive_magic_aura", "pe_loss_ap_effect", "pe_enhance_earth", "pe_enhance_water", "pe_enhance_fire",
          "pe_enhance_wind", "pe_resurrect_light", "pe_death_mark", "pe_death_effect", "pe_aura_1", "pe_aura_2",
          "pe_aura_3", "pe_aura_4", "pe_spout_hit", "pe_sword_wave", "pe_magic_implosion", "pe_fleeing_souls",
          "pe_wandering_spirits", "pe_absorb_energy", "pe_dark_sun", "pe_explosion_small", "pe_explosion_large",
          "pe_hurrican", "pe_sweep_effect", "pe_puncture_effect", "pe_demon_tentacle"})
        keys.push_back(MyUtils::templateKey(n, "Particle Effects"));
    // The floating texts and sprites belong to no pack, so their key is made from the name alone.
    for (const char* n : {"FlyingDamage", "FlyingRestoredHp", "FlyingRestoredMp", "FlyingBackstab", "FlyingCritical",
                          "FlyingCounter", "FlyingTextMesh", "FlyingSprite"})
        keys.push_back(MyUtils::templateKey(n));
    // Counts the callbacks that came. The expectations sit inside the callback, so a load that
    // never answered would otherwise go unnoticed.
    int answered = 0;
    for (const std::string& key : keys)
        eng::Addressables::loadTemplate(key, [&answered, key](eng::LoadStatus st, const eng::GameObject* proto) {
            EXPECT_EQ(st, eng::LoadStatus::Ok) << key;
            EXPECT_NE(proto, nullptr) << key;
            ++answered;
        });
    // The callbacks write to answered by reference, so they have to run while this test is still
    // going; three frames are allowed for that.
    app.step(3);
    EXPECT_EQ(answered, int(keys.size()));
    // The pictures the battle takes from its sheets are drawn shapes, not bare placeholders.
    for (const char* s : {"effect_shield", "effect_protecting", "effect_web", "effect_arrow", "effect_angel_wings"}) {
        const eng::Sprite* sp = MyUtils::getSpriteFromSheet(s);
        ASSERT_NE(sp, nullptr) << s;
        // A sprite that is not null can still carry the placeholder flag, so both are asked.
        EXPECT_FALSE(sp->placeholder) << s;
    }
}

TEST_F(Presentation, AStatusMarkerExistsOnceAndOneRemovalTakesItAway) {
    me.playChaosStatus();
    // The first marker must really be on the layer before the second call, or the test would not
    // show that an existing one is taken into account.
    app.step(2);
    me.playChaosStatus();
    app.step(2);
    int count = 0;
    // Goes through the children one by one, since a search by name would answer the same for one
    // marker as for two.
    for (size_t i = 0; i < me.effectLayer->childCount(); ++i)
        if (me.effectLayer->childAt(i)->gameObject().name() == "pe_chaos_status") ++count;
    EXPECT_EQ(count, 1);
    // If a second marker were hidden under the first, one removal would leave it behind and the
    // search below would find it.
    me.removeChaosStatus();
    app.step();
    EXPECT_EQ(findOn(me.effectLayer.get(), "pe_chaos_status"), nullptr);
}

TEST_F(Presentation, ABabysConfusionSitsLowerAndEarthsEnhanceStandsToTheRight) {
    MonsterSprite* baby = d.f.place(battle_test::BattleFixture::cellOf(4, 1), false, MonsterKind::Baby);
    app.step();
    baby->playConfusionEffect(false);
    me.playEnhanceElementEffect(Const::Element::Earth, false);
    // 7 is outside the known elements. The call returns the same 2 s as a real one, so a caller's
    // timing does not change, and the child count of 1 at the end shows that it made nothing.
    EXPECT_EQ(me.playEnhanceElementEffect(Const::Element(7), false), 2);  // no element: nothing
    app.step(2);
    eng::GameObject* c = findOn(baby->effectLayer.get(), "confusion");
    ASSERT_NE(c, nullptr);
    // The table has -3 for a normal monster; a baby's sits 1.2 lower at the same scale of 2.
    EXPECT_FLOAT_EQ(c->transform().localPosition.y, -4.2f);
    EXPECT_FLOAT_EQ(c->transform().localScale.y, 2);
    eng::GameObject* earth = findOn(me.effectLayer.get(), "pe_enhance_earth");
    ASSERT_NE(earth, nullptr);
    // Water stands at x 0 in the table, Earth at 1; the height of -1.5 is the same for both.
    EXPECT_FLOAT_EQ(earth->transform().localPosition.x, 1);
    EXPECT_FLOAT_EQ(earth->transform().localPosition.y, -1.5f);
    EXPECT_EQ(me.effectLayer->childCount(), 1u);
}

TEST_F(Presentation, AMissingTemplateWarnsThroughTheActorShowsNothingAndTheCallerStillWaits) {
    const std::string key = MyUtils::templateKey("treatment", "Effects Pack");
    // Replaces the builder of the heal picture with one that yields nothing. clearBuilt has to
    // follow, or a template built earlier could still be handed out.
    eng::TemplateRegistry::add(key, [] { return std::unique_ptr<eng::GameObject>(); });
    eng::TemplateRegistry::clearBuilt();
    // The wait stays 0.4 s although there is nothing to see, so a battle sequence that counts on
    // it keeps its pace.
    EXPECT_FLOAT_EQ(me.playHealEffect(true), 0.4f);
    app.step(2);
    EXPECT_EQ(me.effectLayer->childCount(), 0u);
    EXPECT_TRUE(app.log().contains("cannot find the template: Effects Pack/treatment"));
    // The sound belongs to the picture: when the picture cannot be made, the sound stays out too.
    EXPECT_EQ(app.audio().playCount("magic/heal_sound"), 0);
    // The registry is shared beyond this test, so the real builders are put back and the empty
    // result is dropped with a second clearBuilt.
    BattleTemplates::registerEffectTemplates();
    eng::TemplateRegistry::clearBuilt();
}

TEST_F(Presentation, AFrozenMonsterShowsTheIceThenItsBreakingAndTheIceGoesASecondLater) {
    me.playFrozenEffect();
    app.step(2);
    eng::Transform* layer = me.effectLayer.get();
    EXPECT_NE(findOn(layer, "frozen_retain"), nullptr);
    EXPECT_EQ(findOn(layer, "frozen_disappear"), nullptr);
    // About half a second in, both objects are there: the breaking starts over the ice and does
    // not replace it.
    app.advance(0.55);
    EXPECT_NE(findOn(layer, "frozen_retain"), nullptr);
    EXPECT_NE(findOn(layer, "frozen_disappear"), nullptr);
    // After a little more than a second in all, the ice must have gone by itself. Each of the two
    // sounds has played once by then.
    app.advance(0.5);
    EXPECT_EQ(findOn(layer, "frozen_retain"), nullptr);
    EXPECT_EQ(app.audio().playCount("frozen_sound"), 1);
    EXPECT_EQ(app.audio().playCount("frozen_disappear_sound"), 1);
}

TEST_F(Presentation, AnAnimationOnAMirroredActorIsMirroredAndAParticleIsNot) {
    me.changeDirection();
    ASSERT_TRUE(me.isFlipHorizontal());
    me.playHealEffect(false);
    me.playCastMagicAnim(false);
    me.playChaosStatus();
    app.step(2);
    // The mirroring is a negative x scale; the y scale keeps its 2, so the picture is turned
    // around and not upside down.
    EXPECT_LT(findOn(me.effectLayer.get(), "treatment")->transform().localScale.x, 0);
    EXPECT_FLOAT_EQ(findOn(me.effectLayer.get(), "treatment")->transform().localScale.y, 2);
    EXPECT_GT(findOn(me.effectLayer.get(), "pe_chaos_status")->transform().localScale.x, 0);
}

namespace {
// Finds a floating text by what it says. It returns the first match, so cases that follow each
// other closely need different texts, or one still in the air would be taken for the new one.
// nullptr means that none says it.
FlyingText* flyingWith(const std::string& text) {
    for (FlyingText* ft : eng::findAll<FlyingText>())
        if (auto* m = ft->gameObject().get<eng::MeshText>(); m && m->text == text) return ft;
    return nullptr;
}
}  // namespace

TEST_F(Presentation, FloatingTextsRiseInTheirTemplateSizeAndColourForTheirSeconds) {
    // rise is compared with the text's distance and seconds with its duration, and size is the
    // font size of the mesh text.
    struct Case {
        std::function<void()> show;
        const char* text;
        int size;
        eng::Color color;
        float rise, seconds;
    };
    const eng::Vec2 p{1, 2};
    // The text is what the player reads, made from the number passed in: 25 damage shows as -25
    // and 120 experience as +120 Exp.
    const Case cases[] = {
        {[&] { bs.showFlyingDamage(25, p); }, "-25", 7, MyColor::white, 0.5f, 1},
        {[&] { bs.showFlyingExp(120, p); }, "+120 Exp", 32, MyColor::orange, 0.5f, 2},
        {[&] { bs.showFlyingRestoredHp(30, p); }, "+30", 7, MyColor::white, 0.5f, 1},
        {[&] { bs.showFlyingCriticalHit(p); }, "Critical!", 15, MyColor::white, 2, 2},
        {[&] { bs.showFlyingBackstab(p); }, "Backstab!", 8, MyColor::white, 1, 1.5f},
        {[&] { bs.showFlyingMiss(p); }, "Miss", 60, MyColor::lightgray, 0.5f, 1},
        {[&] { bs.showFlyingFeared(p); }, "Feared", 60, eng::Color::fromBytes(29, 61, 126), 0.5f, 1},
        {[&] { bs.showFlyingParalyzed(p); }, "Paralyzed", 60, MyColor::cyan, 0.5f, 1},
        {[&] { bs.showFlyingSlowed(p); }, "Slowed", 60, MyColor::orange, 0.5f, 1},
        {[&] { bs.showFlyingRestoredMp(12, p); }, "+12", 7, MyColor::white, 0.5f, 1},
        {[&] { bs.showFlyingCounter(p); }, "Counter!", 7, MyColor::white, 1, 1.5f},
        {[&] { bs.showFlyingDodged(p); }, "Dodged", 60, MyColor::lightgray, 0.5f, 1},
        {[&] { bs.showFlyingChaos(p); }, "Chaos", 60, eng::Color::fromBytes(29, 61, 126), 0.5f, 1},
        {[&] { bs.showFlyingCursed(p); }, "Cursed", 60, MyColor::orange, 0.5f, 1},
        {[&] { bs.showFlyingWeakened(p); }, "Weakened", 60, MyColor::orange, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.show();
        app.step(2);
        FlyingText* ft = flyingWith(c.text);
        ASSERT_NE(ft, nullptr);
        const eng::MeshText* m = ft->gameObject().get<eng::MeshText>();
        EXPECT_EQ(m->fontSize, c.size);
        // The text is already fading after two frames, so its alpha is set to 1 before comparing.
        // Both colours are turned into bytes, which takes out tiny float differences.
        EXPECT_EQ(eng::Rgba8::from({m->color.r, m->color.g, m->color.b, 1}), eng::Rgba8::from(c.color));  // it fades
        EXPECT_FLOAT_EQ(ft->distance, c.rise);
        EXPECT_FLOAT_EQ(ft->duration, c.seconds);
        EXPECT_TRUE(ft->bAutoResize);
        EXPECT_EQ(m->sortingOrder, FlyingText::kTopTextOrder);
    }
    bs.showFlyingDamage(25, p);
    app.step(2);
    // rfind with position 0 looks at the start of the name only, so this asks whether the name
    // begins with FlyingDamage, whatever follows it.
    EXPECT_EQ(flyingWith("-25")->gameObject().name().rfind("FlyingDamage", 0), 0u);
    // Kept out of the table because it blinks between two colours and so has no single colour to
    // compare.
    bs.showFlyingLevelUp(p);
    app.step(2);
    FlyingText* up = flyingWith("Level Up!");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->blinkColorA, MyColor::red);
    EXPECT_EQ(up->blinkColorB, MyColor::green);
    EXPECT_EQ(up->gameObject().get<eng::MeshText>()->fontSize, 70);
}

TEST_F(Presentation, TheSwordWaveFromRightToLeftIsMirroredAndTravelsForSevenTenths) {
    EXPECT_FLOAT_EQ(bs.playSwordWaveEffect({3, 0}, {-3, 0}), 0.7f);
    app.step(2);
    eng::GameObject* w = findOn(bs.getEffectLayer(), "pe_sword_wave");
    ASSERT_NE(w, nullptr);
    // The wave flies from x 3 to x -3, and a start to the right of the target turns the picture
    // around.
    EXPECT_LT(w->transform().localScale.x, 0);
    // Half of the 0.7 s should bring it to the middle, x 0. At 6 units in 0.7 s the tolerance of
    // 0.3 stands for about 0.035 s, which allows for the frames already stepped.
    app.advance(0.35);
    EXPECT_NEAR(w->transform().position().x, 0, 0.3);
    app.advance(0.4);
    // The wave may have ended itself by now, so its place is checked only if it is still there.
    if (eng::GameObject* still = findOn(bs.getEffectLayer(), "pe_sword_wave")) {
        EXPECT_NEAR(still->transform().position().x, -3, 1e-3);
    }
    app.advance(2);
    // The second wave has the same name, so the first must be gone, or the search below could find
    // the wrong one.
    ASSERT_EQ(findOn(bs.getEffectLayer(), "pe_sword_wave"), nullptr);  // it has ended itself
    bs.playSwordWaveEffect({-3, 0}, {3, 0});
    app.step(2);
    EXPECT_GT(findOn(bs.getEffectLayer(), "pe_sword_wave")->transform().localScale.x, 0);
}

namespace {
// Reads a word's place relative to its parent, so that moving the panel as a whole would not count
// as jitter.
eng::Vec2 wordAt(BattleScene& bs, const char* w) {
    return bs.specialAnimPanel->child(std::string("Display Area/Words/") + w)->transform().localPosition.xy();
}
}  // namespace

TEST_F(Presentation, TheTalentPanelJittersItsWordsAroundTheirFirstPlacesEmptiesTheRageAndHides) {
    ASSERT_TRUE(bs.specialAnimPanel);
    me.dataobj->talent = Talent::getInstance(TalentType::Fire_Breathing);
    // Taken before the first call, while the words are still where the layout put them.
    const eng::Vec2 first[3] = {wordAt(bs, "L"), wordAt(bs, "M"), wordAt(bs, "S")};
    bs.ragePts = 80;
    // Four calls in a row without a frame between them. If each jitter started from the last
    // place, the words could drift by up to 40 units; measured from the first place they stay
    // within 10.
    for (int call = 0; call < 4; ++call) {
        EXPECT_FLOAT_EQ(bs.playSpecialAnimation(&me), 1.5f);
        EXPECT_EQ(bs.ragePts, 0);
        EXPECT_TRUE(bs.specialAnimPanel->activeSelf());
        const char* words[3] = {"L", "M", "S"};
        for (int i = 0; i < 3; ++i) {
            const eng::Vec2 at = wordAt(bs, words[i]);
            EXPECT_LE(std::fabs(at.x - first[i].x), 10);
            EXPECT_LE(std::fabs(at.y - first[i].y), 10);
            // A whole number equals its own floor, so a jitter of 3 passes and one of 3.5 fails.
            EXPECT_EQ(at.x - first[i].x, std::floor(at.x - first[i].x));  // whole units
            // The remembered places must stay the original ones; storing them anew on a later call
            // would make the jitter the new origin.
            EXPECT_EQ(bs.wordInitPosList[size_t(i)], first[i]);
        }
    }
    // The panel is to show for 1.5 s after the last call: at 1.45 s it is still up, and 0.1 s
    // later it is gone.
    app.advance(1.45);
    EXPECT_GE(app.audio().playCount("special_action_sound"), 1);
    EXPECT_TRUE(bs.specialAnimPanel->activeSelf());
    app.advance(0.1);
    EXPECT_FALSE(bs.specialAnimPanel->activeSelf());

    // Without a talent or a monster: nothing shown, the meter left alone.
    bs.ragePts = 40;
    me.dataobj->talent.reset();
    // The wait shrinks from 1.5 s to 0.03, so a battle does not stand still for a panel that is
    // not shown.
    EXPECT_FLOAT_EQ(bs.playSpecialAnimation(&me), 0.03f);
    EXPECT_FLOAT_EQ(bs.playSpecialAnimation(nullptr), 0.03f);
    EXPECT_EQ(bs.ragePts, 40);
    EXPECT_FALSE(bs.specialAnimPanel->activeSelf());
}

// A plain TEST that builds its own fixture, since Presentation's fixture takes no frame time from
// the test.
TEST(PresentationLight, TheLightComesFromItsSidePulsesOnceAndRestartsOnASecondCall) {
    // Frames of a hundredth of a second, so that each 0.03 s step of the pulse is three frames.
    battle_test::BattleFixture f(eng::TestOptions{.frameDt = 0.01});
    BattleScene& bs = *f.bs;
    eng::TestApp& app = f.app;
    eng::Light2D* light = bs.behindLight.get();
    ASSERT_NE(light, nullptr);
    const float full = bs.orgLightRadius;
    ASSERT_GT(full, 0);
    // Starts the light on the right and off the zero height, so the checks show that the call
    // moves x to the other side and leaves y alone.
    light->transform().setPosition({4, 1, 0});
    const double t0 = eng::Time::time();
    bs.showBehindLight(true);
    EXPECT_LT(light->transform().position().x, 0);
    EXPECT_FLOAT_EQ(light->transform().position().y, 1);
    // true puts the light on the left, turned by -150; false puts it on the right with 150, as
    // checked after the pulse.
    EXPECT_FLOAT_EQ(light->transform().rotationZ(), -150);
    std::vector<float> radii;
    float last = -1;
    // Ends when the light switches itself off. The limit of 400 frames, 4 s at this frame time,
    // keeps a light that never does so from looping forever.
    for (int frame = 0; frame < 400 && light->gameObject().activeSelf(); ++frame) {
        // Notes a radius only when it changes. last starts at -1, which no radius equals, so the
        // first value of 0 is noted too.
        if (light->radius != last) radii.push_back(light->radius);
        last = light->radius;
        app.step();
    }
    // 1.8 s in steps of 0.03 s make 60 steps; 58 leaves room for two that are not seen as a
    // change.
    ASSERT_GE(radii.size(), 58u);
    EXPECT_FLOAT_EQ(radii.front(), 0);
    EXPECT_NEAR(*std::max_element(radii.begin(), radii.end()), full, full * 0.02f);
    // The pulse does not run down to 0: the last radius before the light goes off is about a
    // twentieth of the full one.
    EXPECT_NEAR(radii.back(), full * 0.053f, full * 0.01f);
    EXPECT_FALSE(light->gameObject().activeSelf());
    EXPECT_NEAR(eng::Time::time() - t0, 1.8, 0.2);

    bs.showBehindLight(false);
    EXPECT_GT(light->transform().position().x, 0);
    EXPECT_FLOAT_EQ(light->transform().rotationZ(), 150);
    // Half a second is well inside the 1.8 s pulse, so the second call meets a light that is still
    // running and has a radius to reset.
    app.advance(0.5);
    EXPECT_GT(light->radius, 0);
    bs.showBehindLight(false);
    EXPECT_FLOAT_EQ(light->radius, 0);  // restarted from nothing
}

TEST_F(Presentation, EffectsEndThemselvesAndAnActorLeavingTheFieldTakesItsEffectsAlong) {
    // 200 rounds of four effects make 800 objects in 20 s. Fewer than 60 left at the end shows
    // that they go about as fast as they come; effects that never ended would leave all 800.
    for (int i = 0; i < 200; ++i) {
        me.playHealEffect(false);
        me.playAttackUpEffect();
        me.playSpeedUpEffect();
        me.playPositiveMagicAnim(false);
        app.advance(0.1);
    }
    EXPECT_LT(me.effectLayer->childCount(), 60u);
    // Longer than the 3 s the table allows the slowest of the four, so nothing may be left.
    app.advance(4);
    EXPECT_EQ(me.effectLayer->childCount(), 0u);
    EXPECT_EQ(bs.getEffectLayer()->childCount(), 0u);

    // One effect that would stay and one that would end by itself, so the clearing has to take
    // both kinds before their time.
    me.playChaosStatus();
    me.playHealEffect(false);
    app.step(2);
    EXPECT_EQ(me.effectLayer->childCount(), 2u);
    me.clearExtraDisplay();
    app.step();
    // One frame is enough for both to be gone, long before the heal effect would have ended on its
    // own.
    EXPECT_EQ(me.effectLayer->childCount(), 0u);
}

TEST_F(Presentation, WithTheDisplayOffNothingIsMadeTheSecondsStayAndTheGameDrawsTheSame) {
    // Plays the same calls with the display on or off and returns what the game can notice
    // together with the number of objects made. Seed, talent and rage are set anew, so the display
    // is what differs between the two runs.
    auto run = [&](bool display) {
        MonsterSprite::setDisplayEnabled(display);
        eng::Random::seed(42);
        me.dataobj->talent = Talent::getInstance(TalentType::Fire_Breathing);
        bs.ragePts = 50;
        // Only members that return a number are listed; a NAN would make the two vectors unequal
        // even when the runs agree. The elements of a braced list are evaluated from left to
        // right, so the order of the calls is fixed.
        std::vector<float> seconds = {me.playHealEffect(true), me.playChaosStatus(), me.playConfusionEffect(true),
                                      bs.playExplosionEffect({0, 0}, true), bs.playSpecialAnimation(&me),
                                      me.playAngelWingsEffect()};
        me.playMagicEffect1Anim(true);
        me.playLightningSparkAnimation(true);
        bs.showFlyingDamage(10, {0, 0});
        app.step(3);
        // playSpecialAnimation empties the rage with the display on, and it has to do so with the
        // display off as well.
        seconds.push_back(float(bs.ragePts));
        // Equal next draws mean that both runs took the same amount from the game's generator. An
        // effect drawing from it only while shown would shift this number and with it the course
        // of a battle.
        seconds.push_back(float(eng::Random::next() % 1000));  // the game's next draw
        // Counted before clearAnimation, which would take the actor's objects away.
        const size_t made = me.effectLayer->childCount() + bs.getEffectLayer()->childCount();
        me.clearAnimation();
        app.advance(3);
        // The switch is static and reaches beyond this test, so it is turned on again at the end
        // of each run.
        MonsterSprite::setDisplayEnabled(true);
        return std::make_pair(seconds, made);
    };
    const auto on = run(true);
    const auto off = run(false);
    EXPECT_EQ(on.first, off.first);
    // Without objects in the first run, the 0 of the second would prove nothing.
    EXPECT_GT(on.second, 0u);
    EXPECT_EQ(off.second, 0u);
}

TEST_F(Presentation, TheWingsRiseFadingInThenOutAndTheAuraTakesItsColour) {
    EXPECT_FLOAT_EQ(me.playAngelWingsEffect(), 3);
    me.playSprayAuraAnimation(MyColor::red);
    app.step(2);
    std::vector<FlyingSprite*> wings = eng::findAll<FlyingSprite>();
    // The wings are the one flying sprite expected here, so the first one found is theirs.
    ASSERT_EQ(wings.size(), 1u);
    FlyingSprite& w = *wings.front();
    const eng::SpriteRenderer* sr = w.gameObject().get<eng::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->sprite->name, "effect_angel_wings");
    EXPECT_FLOAT_EQ(w.distance, 2);
    EXPECT_FLOAT_EQ(w.duration, 3);
    EXPECT_FALSE(w.bAutoResize);
    EXPECT_NEAR(std::fabs(w.transform().localScale.y), 0.7f, 1e-4);
    // The wings start faint: after two frames the fade-in has not yet come near its top.
    EXPECT_LT(sr->color.a, 0.7f);
    eng::GameObject* aura = findOn(bs.getEffectLayer(), "spray_aura");
    ASSERT_NE(aura, nullptr);
    // The colour sits on the child named Sprite and not on the aura's root.
    EXPECT_EQ(aura->child("Sprite")->get<eng::SpriteRenderer>()->color, MyColor::red);
    app.advance(0.2);
    EXPECT_NEAR(sr->color.a, 0.75f, 0.1f);  // a fade steps a tenth each 0.02 s frame
    // About 1.7 s into the 3 s the fade-out is already under way, so the wings do not wait for the
    // end of their rise to grow faint.
    app.advance(1.5);
    EXPECT_LT(sr->color.a, 0.5f);

}
