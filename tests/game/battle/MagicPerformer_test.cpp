// The magic performer on a small board: the points of a cast, every spell's targets, landings,
// values and results (also after a failed check), the chain of lightning, the icicles, the arrows,
// the toxic cloud, epic targets, dispelling, hits whose monsters left meanwhile, and the templates
// the spells load.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/random.hpp"
#include "engine/render/lightning_bolt.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Talent.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "tests/game/battle/SpellBoardSupport.hpp"

using battle_test::BattleFixture;
using battle_test::Landing;
using battle_test::SpellBoard;
using MgT = MagicType;
using E = Effect::Type;

namespace {

// Starts from a level-1 instance, then overwrites the fields the tests reckon with, so the
// expected numbers follow from the arguments and not from the spell's own data. With
// bHaveEffectRange off, the power comes from effect alone, and effect2 is free for a second
// meaning, such as the share a lightning jump keeps. The spell also joins the caster's magics.
MagicPtr spellOf(MonsterSprite* caster, MgT type, int effect, int effect2 = 0) {
    MagicPtr m = Magic::getInstance(type, 1, caster->dataobj.get());
    m->ownerSprite = caster;
    m->effect = effect;
    m->effect2 = effect2;
    m->bHaveEffectRange = false;
    m->rounds = 3;
    m->range = 4;
    caster->dataobj->magics.push_back(m);
    return m;
}

// The performer's own operation for the type (Magic::perform answers its own waits).
float perform(MgT type, MonsterSprite* c, Magic* m, MonsterSprite* t) {
    // Calling the performer directly hands the spell's own wait back to the test. With t null the
    // spell falls back on the caster's targetObj, which is how most tests aim. Arrow_Rain and
    // Mass_Heal take no target at all, so t is ignored for them.
    MagicPerformer& p = *MagicPerformer::Instance;
    switch (type) {
        case MgT::Fireball: return p.performFireball(c, m, t);
        case MgT::Toxic_Cloud: return p.performToxicCloud(c, m, t);
        case MgT::Icicle: return p.performIcicle(c, m, t);
        case MgT::Chain_Lightning: return p.performChainLightning(c, m, t);
        case MgT::Arrow_Rain: return p.performArrowRain(c, m);
        case MgT::Devour_Soul: return p.performDevourSoul(c, m, t);
        case MgT::Curse: return p.performCurse(c, m, t);
        case MgT::Weaken: return p.performWeaken(c, m, t);
        case MgT::Slow: return p.performSlow(c, m, t);
        case MgT::Confusion: return p.performConfusion(c, m, t);
        case MgT::Paralyze: return p.performParalyze(c, m, t);
        case MgT::Chaos: return p.performChaos(c, m, t);
        case MgT::Heal: return p.performHeal(c, m, t);
        case MgT::Rejuvenation: return p.performRejuvenation(c, m, t);
        case MgT::Mass_Heal: return p.performMassHeal(c, m);
        case MgT::Dispel: return p.performDispel(c, m, t);
        case MgT::Stone_Skin: return p.performStoneSkin(c, m, t);
        case MgT::Haste: return p.performHaste(c, m, t);
        case MgT::Attack_Up: return p.performAttackUp(c, m, t);
        case MgT::Magic_Protection: return p.performMagicProtection(c, m, t);
        case MgT::Magic_Shield: return p.performMagicShield(c, m, t);
        // No row of the spell table accepts -1: a fixed result is compared exactly and a flight
        // time must be above 0. A spell left out of this switch therefore fails its row.
        default: return -1;
    }
}

// Compares game seconds. A landing is noticed only when the board looks, so its time can be
// slightly off the nominal moment; the default allows a little over a hundredth of a second.
bool near(double a, double b, double tol = 0.011) { return std::abs(a - b) <= tol; }

}  // namespace

// ---- points of a cast

TEST(MagicPoints, PowerTimesRandomAndPowerFactorAtLeastOne) {
    // One board serves all the cases, so each case sets the intelligence and clears the extra
    // attributes anew. Only decideEffectPts is called here; nothing is cast.
    SpellBoard b;
    struct Case {
        const char* what;
        MgT type;
        bool range;
        int inte, effect, effect2, extra;  // extra: magic power of the spell's kind, per mille
        int lo, hi;                        // every draw lies here
    };
    // Intelligence 32 stands for a power of 8, so effect 250 gives 8 x 250 / 100 = 20 points. The
    // random factor of 0.8 to 1.2 spreads that over 16 to 24, and 500 per mille of magic power
    // lifts 20 to 30, spread over 24 to 36. Chance spells skip the random factor and stay at
    // exactly 20 or 30. With an effect range, intelligence moves the base from effect (10) towards
    // effect2 (50).
    const Case cases[] = {
        {"power 8 x 2.5", MgT::Fireball, false, 32, 250, 0, 0, 16, 24},
        {"range power at full intelligence", MgT::Fireball, true, 999, 10, 50, 0, 40, 60},
        {"range power at none", MgT::Icicle, true, 0, 10, 50, 0, 8, 12},
        {"power factor of destructive magic", MgT::Fireball, false, 32, 250, 0, 500, 24, 36},
        {"negative power does not raise a destructive spell", MgT::Fireball, false, 32, 250, 0, -1, 16, 24},
        {"chance: no random factor", MgT::Devour_Soul, false, 32, 250, 0, 0, 20, 20},
        {"chance with its power factor", MgT::Paralyze, false, 32, 250, 0, 500, 30, 30},
        {"chance", MgT::Chaos, false, 32, 250, 0, 0, 20, 20},
        {"chance", MgT::Dispel, false, 32, 250, 0, 0, 20, 20},
        {"intelligence 1 still gives a point", MgT::Curse, false, 1, 10, 0, 0, 1, 1},
        {"positive", MgT::Heal, false, 32, 250, 0, 0, 16, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Magic::typeName(c.type)) + ": " + c.what);
        Monster& m = *b.caster->dataobj;
        m.inte = c.inte;
        // Without this the 500 per mille given to one case would still raise the points of the
        // next.
        m.extraAttrDic.clear();
        MagicPtr spell = spellOf(b.caster, c.type, c.effect, c.effect2);
        spell->bHaveEffectRange = c.range;
        // The bonus must be filed under the spell's own kind to count. Destructive is asked first,
        // so a spell that answers to both destructive and negative gets the destructive bonus.
        if (c.extra > 0) {
            const AttributeType kind = spell->isDestructive() ? AttributeType::Destructive_Magic_Power
                                       : spell->isNegative() ? AttributeType::Negative_Magic_Power
                                                             : AttributeType::Positive_Magic_Power;
            m.extraAttrDic[kind] = c.extra;
        } else if (c.extra < 0) {
            // An extra of -1 is a marker, not an amount: it gives the caster 500 of the wrong kind
            // of power. If a fireball counted it, the points would run from 24 to 36 and soon
            // leave the expected 16 to 24.
            m.extraAttrDic[AttributeType::Negative_Magic_Power] = 500;
        }
        // Collects the distinct values, because the bounds alone would also pass a spell that had
        // lost its random factor and gave 20 each time.
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) {
            const int pts = MagicPerformer::decideEffectPts(spell.get(), b.caster);
            EXPECT_GE(pts, c.lo);
            EXPECT_LE(pts, c.hi);
            seen.insert(pts);
        }
        // A case with a spread must show at least two values, and a case with equal bounds exactly
        // one. Sixty draws over nine values, as from 16 to 24, practically never all agree.
        EXPECT_EQ(seen.size() > 1, c.lo != c.hi);
    }
}

// ---- every spell

TEST(MagicSpells, EachLandsOnItsTargetsAtItsTimeWithItsValueAndResult) {
    enum class Aim { Foe, Mate, None };
    enum class Lands { Damage, Heal, Effect, Dies };
    struct Case {
        MgT type;
        Aim aim;
        int effect;      // with intelligence 32: power = effect x 8 / 100
        Lands lands;
        E effect_;       // the status effect that lands, or Unknown
        int valueScale;  // the effect's value per point: 10 for rates, 1 unchanged, 0 none
        double at;       // game seconds after the cast; negative: the returned wait
        float result;    // negative: the flight time, which varies with the scatter
        float failed;    // the result when the check fails (no target)
    };
    // Power 20 (effect 250); the percent-chance spells get 100 (effect 1250).
    const Case cases[] = {
        {MgT::Fireball, Aim::Foe, 250, Lands::Damage, E::Unknown, 0, -1, -1, 0.5f},
        {MgT::Toxic_Cloud, Aim::Foe, 250, Lands::Effect, E::Poisoned, 1, 0.01, 0.8f, 0.8f},
        {MgT::Icicle, Aim::Foe, 250, Lands::Damage, E::Unknown, 0, 0.6, 0.3f, 0.3f},
        {MgT::Chain_Lightning, Aim::Foe, 250, Lands::Damage, E::Unknown, 0, 0, 0.1f, 0.1f},
        {MgT::Arrow_Rain, Aim::None, 250, Lands::Damage, E::Unknown, 0, 0.3, 0.3f, 0.3f},
        {MgT::Devour_Soul, Aim::Foe, 1250, Lands::Dies, E::Unknown, 0, 1.0, 1, 1},
        {MgT::Curse, Aim::Foe, 250, Lands::Effect, E::Attack_Down, 10, 0.6, 1, 1},
        {MgT::Weaken, Aim::Foe, 250, Lands::Effect, E::Armor_Down, 10, 0.6, 1, 1},
        {MgT::Slow, Aim::Foe, 250, Lands::Effect, E::Speed_Down, 10, 0.6, 1, 1},
        {MgT::Confusion, Aim::Foe, 250, Lands::Effect, E::Confusion, 10, 0.6, 1, 1},
        {MgT::Paralyze, Aim::Foe, 1250, Lands::Effect, E::Paralyzed, 0, 0.7, 1, 1},
        {MgT::Chaos, Aim::Foe, 1250, Lands::Effect, E::Chaos, 0, 0, 1.2f, 0},
        {MgT::Heal, Aim::Mate, 250, Lands::Heal, E::Unknown, 0, 0.4, 0.4f, 0.4f},
        {MgT::Rejuvenation, Aim::Mate, 250, Lands::Effect, E::Revive, 1, 0, 0.5f, 0.5f},
        {MgT::Mass_Heal, Aim::None, 250, Lands::Heal, E::Unknown, 0, 0.4, 0.4f, 0.4f},
        {MgT::Dispel, Aim::Foe, 1250, Lands::Effect, E::Unknown, 0, 0, 0.5f, 0.5f},
        {MgT::Stone_Skin, Aim::Mate, 250, Lands::Effect, E::Armor_Up, 10, 0.6, 1, 1},
        {MgT::Haste, Aim::Mate, 250, Lands::Effect, E::Speed_Up, 10, 0.6, 1, 1},
        {MgT::Attack_Up, Aim::Mate, 250, Lands::Effect, E::Attack_Up, 10, 0.6, 1, 1},
        {MgT::Magic_Protection, Aim::Mate, 250, Lands::Effect, E::Magic_Protection, 10, 0, 0.5f, 0.5f},
        {MgT::Magic_Shield, Aim::Mate, 250, Lands::Effect, E::Magic_Shield, 1, 0, 0.5f, 0.5f},
    };
    // A new spell type raises TOTAL_TYPE and stops the test here until it gets a row of its own.
    ASSERT_EQ(std::size(cases), size_t(Magic::TOTAL_TYPE));
    for (const Case& c : cases) {
        SCOPED_TRACE(Magic::typeName(c.type));
        // Each row gets a fresh board, since effects, wounds or a death left by one spell would
        // disturb the landings of the next.
        SpellBoard b;
        MagicPtr spell = spellOf(b.caster, c.type, c.effect);
        spell->targetNumber = c.aim == Aim::Mate ? -1 : 1;
        MonsterSprite* target = c.aim == Aim::Foe ? b.foe : c.aim == Aim::Mate ? b.mate : nullptr;
        // Dispel needs something to take off. The effect goes on before watchAll, ahead of the
        // landings to be watched.
        if (c.type == MgT::Dispel) b.foe->affectEffect(E::Attack_Down, 5, 100, 0, 0, b.caster, false);
        // The caster is wounded as well, because the Mass_Heal check below expects to see its own
        // healing, exactly once.
        if (c.type == MgT::Mass_Heal) b.caster->dataobj->hp = 40;
        b.caster->targetObj = target;
        b.watchAll();

        const float result = perform(c.type, b.caster, spell.get(), nullptr);
        // Looks once before any time passes, so that landings made within the cast itself, such as
        // those of Chain_Lightning or Rejuvenation, are recorded at time 0. The run that follows
        // lasts 2 s, well past the latest landing in the table, at 1.0 s.
        b.line.look();
        b.line.run(b.f.app, 2.0);
        if (c.result >= 0) {
            EXPECT_FLOAT_EQ(result, c.result);
        } else {
            EXPECT_GT(result, 0.0f);
        }
        // The fireball strikes when its flight ends, and the flight time is what its cast
        // returned, so the result itself is the expected moment.
        const double at = c.at < 0 ? result : c.at;

        // The two spells without a target are read on a monster they must reach: the mate for
        // Mass_Heal, the foe for Arrow_Rain.
        const std::string who = (target ? target : c.lands == Lands::Heal ? b.mate : b.foe)->getObjectName();
        const std::vector<Landing> got = b.line.of(who);
        // Nothing lands on the caster's side from a hostile spell, nor on a foe from a friendly one.
        const std::string other = c.aim == Aim::Foe || c.type == MgT::Arrow_Rain ? b.mate->getObjectName()
                                                                                  : b.foe->getObjectName();
        EXPECT_TRUE(b.line.of(other).empty());
        // The same sum as in the points test, in whole numbers: 250 x 8 / 100 = 20, and 1250 x 8 /
        // 100 = 100, which makes a percent chance certain.
        const int pts = c.effect * 8 / 100;
        switch (c.lands) {
            case Lands::Damage: {
                ASSERT_FALSE(got.empty());
                EXPECT_TRUE(near(got[0].t, at)) << got[0].t;
                // A landing's hp is the signed change, so damage is negated first. For 20 points
                // the hit must lie between 20 x 8 / 10 = 16 and 20 x 12 / 10 = 24.
                EXPECT_GE(-got[0].hp, pts * 8 / 10);
                EXPECT_LE(-got[0].hp, pts * 12 / 10);
                break;
            }
            case Lands::Heal: {
                ASSERT_FALSE(got.empty());
                EXPECT_TRUE(near(got[0].t, at)) << got[0].t;
                EXPECT_GE(got[0].hp, pts * 8 / 10);
                if (c.type == MgT::Mass_Heal) {
                    const auto self = b.line.of(b.caster->getObjectName());
                    ASSERT_EQ(self.size(), 1u);  // healed once, though it counts as its own friend
                    EXPECT_TRUE(near(self[0].t, at));
                }
                break;
            }
            case Lands::Dies:
                // EXPECT with a guard, not ASSERT: a missing landing must not end the test before
                // the foe's death is checked as well.
                EXPECT_FALSE(got.empty());
                if (!got.empty()) {
                    EXPECT_TRUE(near(got[0].t, at)) << got[0].t;
                }
                EXPECT_FALSE(b.foe->isAlive());
                break;
            case Lands::Effect: {
                // Dispel puts no effect on its target, so there is no landing to look up; it is
                // judged by the effect that has gone, and the time in its row is not compared.
                if (c.type == MgT::Dispel) {
                    EXPECT_FALSE(b.foe->hasEffect(E::Attack_Down));
                    break;
                }
                // Searches by effect and does not take the first landing, as a spell may land more
                // than a status: the toxic cloud also deals a hit.
                const auto e = std::find_if(got.begin(), got.end(), [&](const Landing& l) { return l.effect == c.effect_; });
                ASSERT_NE(e, got.end());
                EXPECT_TRUE(near(e->t, at)) << e->t;
                if (c.valueScale == 0) {
                    EXPECT_EQ(e->value, 0);
                } else {
                    // Rates are the points times ten, so a Curse of 20 points must give a multiple
                    // of 10 between 160 and 240. Poison has a scale of 1 and stays between 16 and
                    // 24.
                    EXPECT_EQ(e->value % c.valueScale, 0);
                    EXPECT_GE(e->value, pts * 8 / 10 * c.valueScale);
                    EXPECT_LE(e->value, pts * 12 / 10 * c.valueScale);
                }
                break;
            }
        }

        // The failed check: no target (or no caster for the spells without one) lands nothing.
        SpellBoard again;
        MagicPtr s2 = spellOf(again.caster, c.type, c.effect);
        again.watchAll();
        // The targetObj of this board's caster was not set by the test, so a null target leaves
        // the spell nothing to aim at. Arrow_Rain and Mass_Heal have no target to miss and are
        // given a null caster instead. The wait returned must still match the row, for example 0.5
        // for Fireball but 0 for Chaos.
        const float failed = c.aim == Aim::None ? perform(c.type, nullptr, s2.get(), nullptr)
                                                : perform(c.type, again.caster, s2.get(), nullptr);
        again.line.run(again.f.app, 2.0);
        EXPECT_FLOAT_EQ(failed, c.failed);
        EXPECT_TRUE(again.line.seen.empty());
        EXPECT_TRUE(again.f.app.log().contains(c.aim == Aim::None ? "caster or magic is null!" : "there is no target!"));
    }
}

// ---- the chain of lightning

TEST(MagicChainLightning, JumpsHalveEveryThirtiethOfASecondAndStopAtTheTargetNumber) {
    struct Case {
        int targetNumber;
        int foesInRange;
        std::vector<int> hits;
    };
    // Power 20 with effect2 at 50 percent gives 20, 10, 5. The chain ends at the target number or
    // when no foe is left, whichever comes first. A target number of 0 still strikes the first
    // target.
    const Case cases[] = {
        {3, 3, {20, 10, 5}},
        {3, 1, {20}},
        {0, 3, {20}},
        {2, 3, {20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("targetNumber " + std::to_string(c.targetNumber) + ", foes " + std::to_string(c.foesInRange));
        // The jump interval of 1/30 s is exactly twenty times this 1/600, and the tolerance of
        // 0.002 used below is just above it.
        SpellBoard b(1.0 / 600);
        const int cells[] = {BattleFixture::cellOf(1, 4), BattleFixture::cellOf(3, 4)};
        // The board's own foe is the first of the foes, so three in range means adding two and one
        // means adding none.
        for (int i = 0; i + 1 < c.foesInRange; ++i) b.add(cells[i], true);
        MagicPtr chain = spellOf(b.caster, MgT::Chain_Lightning, 250, 50);
        chain->targetNumber = c.targetNumber;
        b.caster->targetObj = b.foe;
        // The jumps' order is shuffled from a source of its own, so the seed below gives the spell's
        // power draw and nothing else.
        BattleScene::shuffleBytes = [](std::span<uint8_t> out) { std::fill(out.begin(), out.end(), uint8_t(0)); };
        // A seed whose draw gives exactly the power, 20.
        uint64_t seed = 1;
        // The power is random between 16 and 24, which would blur the halving. Trying seeds until
        // the draw gives 20 makes the hits exact.
        for (;; ++seed) {
            eng::Random::seed(seed);
            if (MagicPerformer::decideEffectPts(chain.get(), b.caster) == 20) break;
        }
        // The trial draw has used up the random sequence, so the seed is set again and the cast
        // repeats the same draw. This holds only while the power is the first thing the cast
        // draws.
        eng::Random::seed(seed);
        b.watchAll();
        EXPECT_FLOAT_EQ(b.f.bs ? MagicPerformer::Instance->performChainLightning(b.caster, chain.get(), nullptr) : 0,
                        0.1f);
        b.line.look();
        b.line.run(b.f.app, 0.3);
        // Landings on all the watched monsters are counted, so an extra jump, or one onto the
        // caster's side, fails here too. The assertion also guards the indexing below.
        ASSERT_EQ(b.line.seen.size(), c.hits.size());
        for (size_t k = 0; k < c.hits.size(); ++k) {
            EXPECT_EQ(-b.line.seen[k].hp, c.hits[k]) << k;
            // One jump every 0.1 / targetNumber s: a thirtieth of a second for three.
            const double at = c.targetNumber > 0 ? double(k) * 0.1 / c.targetNumber : 0;
            EXPECT_TRUE(near(b.line.seen[k].t, at, 0.002)) << b.line.seen[k].t;
        }
        EXPECT_EQ(b.line.seen[0].who, b.foe->getObjectName());  // the caster's target first
        // The hook is shared by all boards, so it is emptied again once the case is over.
        BattleScene::shuffleBytes = {};
    }
}

// Two casts on one board: the first has neither an argument nor a targetObj to aim at, the second
// is given the foe outright.
TEST(MagicChainLightning, WithoutATargetWarnsAndTheBoltRunsFromTheCaster) {
    SpellBoard b;
    MagicPtr chain = spellOf(b.caster, MgT::Chain_Lightning, 250, 50);
    chain->targetNumber = 1;
    EXPECT_FLOAT_EQ(MagicPerformer::Instance->performChainLightning(b.caster, chain.get(), nullptr), 0.1f);
    EXPECT_TRUE(b.f.app.log().contains("there is no target!"));

    // The bolt belongs to the performer and is reused between casts, so the pointer taken before
    // the second cast must show that cast's path.
    eng::LightningBolt* bolt = MagicPerformer::Instance->lightningBolt.get();
    ASSERT_NE(bolt, nullptr);
    MagicPerformer::Instance->performChainLightning(b.caster, chain.get(), b.foe);
    // The path is read straight after the cast, while the bolt still shows. Its ends are taken
    // from the list of points, so a live bolt is required first.
    ASSERT_TRUE(bolt->isAlive());
    EXPECT_FLOAT_EQ(bolt->points().front().x, b.caster->getCenterPosition().x);
    EXPECT_FLOAT_EQ(bolt->points().back().x, b.foe->getCenterPosition().x);
}

// ---- icicles, arrows, the toxic cloud

TEST(MagicIcicle, TheChosenTargetIsHitFirstEvenOutOfRangeAfterSixTenths) {
    SpellBoard b;
    MonsterSprite* far = b.add(BattleFixture::cellOf(2, 9), true);
    MagicPtr ice = spellOf(b.caster, MgT::Icicle, 250);
    ice->range = 2;  // the foe two cells away is in range, the far one is not
    ice->targetNumber = 1;
    // Only one icicle is allowed and the near foe is the one in range, so a hit on the far monster
    // proves that the chosen target takes precedence over the range.
    b.caster->targetObj = far;
    b.watchAll();
    EXPECT_FLOAT_EQ(MagicPerformer::Instance->performIcicle(b.caster, ice.get(), nullptr), 0.3f);
    b.line.run(b.f.app, 1.0);
    ASSERT_EQ(b.line.seen.size(), 1u);
    EXPECT_EQ(b.line.seen[0].who, far->getObjectName());
    EXPECT_TRUE(near(b.line.seen[0].t, 0.6));

    // With two of them, the one in range follows, at the same moment.
    ice->targetNumber = 2;
    b.line.seen.clear();
    // Restarts the clock of the landings. Without it the second cast would be timed from the
    // first, and its hits would appear a second or more late instead of at 0.6.
    b.line.begin();
    MagicPerformer::Instance->performIcicle(b.caster, ice.get(), nullptr);
    b.line.run(b.f.app, 1.0);
    ASSERT_EQ(b.line.seen.size(), 2u);
    for (const Landing& l : b.line.seen) EXPECT_TRUE(near(l.t, 0.6)) << l.who;
}

TEST(MagicArrowRain, WithNobodyInRangeOnlyItsSoundPlays) {
    SpellBoard b;
    MagicPtr rain = spellOf(b.caster, MgT::Arrow_Rain, 250);
    // The foe stands two cells away, so a range of 1 leaves nobody to shoot at.
    rain->range = 1;
    b.watchAll();
    // Forgets the sounds played while the board was set up, so the count of 1 below belongs to
    // this cast alone.
    b.f.app.audio().clear();
    EXPECT_FLOAT_EQ(MagicPerformer::Instance->performArrowRain(b.caster, rain.get()), 0.3f);
    b.line.run(b.f.app, 1.0);
    EXPECT_TRUE(b.line.seen.empty());
    EXPECT_EQ(b.f.app.audio().playCount("magic/arrow_rain_sound"), 1);
    EXPECT_EQ(b.f.bs->effectLayer->find("Arrow"), nullptr);
}

TEST(MagicToxicCloud, ThePoisonEqualsTheHitAndIsInPlaceBeforeIt) {
    // A finer value than most tests use: the poison and the hit must show up at different times
    // for the strict order below to hold.
    SpellBoard b(0.005);
    MagicPtr cloud = spellOf(b.caster, MgT::Toxic_Cloud, 250);
    b.caster->targetObj = b.foe;
    b.watchAll();
    EXPECT_FLOAT_EQ(MagicPerformer::Instance->performToxicCloud(b.caster, cloud.get(), nullptr), 0.8f);
    b.line.run(b.f.app, 1.5);
    const auto got = b.line.of(b.foe->getObjectName());
    // Exactly two landings, the poison and then the hit. The poison's value must equal the damage
    // dealt, so both come from a single draw of the points; two separate draws between 16 and 24
    // would seldom agree.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].effect, E::Poisoned);
    EXPECT_LT(got[0].t, got[1].t);
    EXPECT_EQ(-got[1].hp, got[0].value);
    EXPECT_EQ(b.foe->getEffect(E::Poisoned)->caster.get(), b.caster);
    EXPECT_EQ(b.f.bs->effectLayer->find("Toxic Cloud"), nullptr);  // gone once it has struck
}

// ---- epic targets, dispel

TEST(MagicEpicTargets, TheFourSpellsAnEpicIsImmuneToWarnAndDoNothing) {
    for (MgT type : {MgT::Confusion, MgT::Paralyze, MgT::Chaos, MgT::Devour_Soul}) {
        SCOPED_TRACE(Magic::typeName(type));
        SpellBoard b;
        MonsterSprite* epic = b.add(BattleBoard::EPIC_MONSTER_POS_INDEX, true, MonsterKind::Epic);
        // Effect 1250 makes the chance 100 percent and the range of 20 is generous, so neither bad
        // luck nor distance can explain why nothing lands; only the immunity can.
        MagicPtr spell = spellOf(b.caster, type, 1250);
        spell->range = 20;
        b.caster->targetObj = epic;
        b.watchAll();
        perform(type, b.caster, spell.get(), nullptr);
        b.line.run(b.f.app, 2.0);
        EXPECT_TRUE(b.f.app.log().contains("the magic cannot affect target! " + Magic::typeName(type)));
        EXPECT_TRUE(b.line.seen.empty());
        EXPECT_TRUE(epic->isAlive());
    }
}

TEST(MagicDispel, TakesOffNegativeEffectsByItsChanceAndEndsThem) {
    SpellBoard b;
    // Devoured takes the monster out of play, so lifting it must also bring the monster back, not
    // just shorten the effect list.
    b.foe->affectEffect(E::Devoured, 5, 30, 0, 0, b.caster, false);
    b.foe->affectEffect(E::Attack_Down, 5, 100, 0, 0, b.caster, false);
    b.foe->affectEffect(E::Attack_Up, 5, 100, 0, 0, b.foe, false);
    // Confirms that Devoured had really made the foe unattackable; otherwise the same question at
    // the end would prove nothing.
    ASSERT_FALSE(b.foe->isAttackable());
    MagicPtr dispel = spellOf(b.caster, MgT::Dispel, 1250);  // 100 %
    EXPECT_FLOAT_EQ(MagicPerformer::Instance->performDispel(b.caster, dispel.get(), b.foe), 0.5f);
    EXPECT_FALSE(b.foe->hasEffect(E::Devoured));
    EXPECT_FALSE(b.foe->hasEffect(E::Attack_Down));
    EXPECT_TRUE(b.foe->hasEffect(E::Attack_Up));  // positive effects stay
    // The effects are gone as soon as the spell returns, but the foe's return to the field is
    // checked only after some game time.
    b.f.app.advance(1.2);
    EXPECT_TRUE(b.foe->isVisible());
    EXPECT_TRUE(b.foe->isAttackable());

    // By chance: 20 % over many effects takes off some, not all.
    for (int i = 0; i < 40; ++i) b.foe->affectEffect(E::Attack_Down, 5, 10 + i, 0, 0, b.caster, false);
    // Effect 250 gives 20 points, here a 20 percent chance rolled for each effect separately. Of
    // 40 effects about 8 go and 32 stay.
    MagicPtr weak = spellOf(b.caster, MgT::Dispel, 250);
    MagicPerformer::Instance->performDispel(b.caster, weak.get(), b.foe);
    int left = 0;
    for (const auto& e : b.foe->effectList) left += e->type == E::Attack_Down;
    // The bounds are wide on purpose. That none of the 40 is taken off has a chance of 0.8 to the
    // 40th power, about 1 in 7500, and losing 30 or more is far rarer still.
    EXPECT_GT(left, 10);
    EXPECT_LT(left, 40);
}

// ---- hits whose monsters left meanwhile

TEST(MagicDelayedHits, NothingLandsWhenTargetOrCasterHasLeft) {
    // Both ends of a delayed hit are tried, since a spell in flight depends on its caster as well
    // as on its target.
    for (bool casterLeaves : {false, true}) {
        SCOPED_TRACE(casterLeaves ? "caster left" : "target left");
        SpellBoard b;
        MagicPtr ice = spellOf(b.caster, MgT::Icicle, 250);
        ice->targetNumber = 1;
        MagicPtr heal = spellOf(b.caster, MgT::Heal, 250);
        MagicPtr curse = spellOf(b.caster, MgT::Curse, 250);
        MagicPerformer& p = *MagicPerformer::Instance;
        p.performIcicle(b.caster, ice.get(), b.foe);
        p.performCurse(b.caster, curse.get(), b.foe);
        p.hurtMonsterWithDelay(0.2f, b.caster, ice.get(), b.foe);
        // Cast only in the round where the caster leaves. When the foe leaves, caster and mate
        // both remain, and the heal would rightly land and be counted as a failure.
        if (casterLeaves) p.performHeal(b.caster, heal.get(), b.mate);
        b.watchAll();
        // One step sets the casts going, but the earliest hit is due only at 0.2 s, so the monster
        // leaves while all of them are pending. The run of 1 s then covers the last ones, due at
        // 0.6 s.
        b.f.app.step();
        (casterLeaves ? b.caster : b.foe)->removeSelf(0);
        b.line.run(b.f.app, 1.0);
        for (const Landing& l : b.line.seen) ADD_FAILURE() << l.who << " " << l.hp;
    }
}

// ---- templates

TEST(MagicTemplates, EveryTemplateTheSpellsAndTalentsLoadExists) {
    eng::TestApp app;
    struct Want {
        const char* name;
        const char* dir;
    };
    const Want wants[] = {{"toxic_cloud", "Anim"},
                          {"fireball", "Anim"},
                          {"pe_fireball", "Particle Effects"},
                          {"pe_fire_breathing", "Particle Effects"},
                          {"pe_sonic_wave", "Particle Effects"},
                          {"pe_tornado", "Particle Effects"},
                          {"pe_storm_cloud", "Particle Effects"},
                          {"pe_falling_leaves", "Particle Effects"}};
    std::vector<std::string> arrived;
    // Loading answers later through the callback, hence the steps below. The prototype is checked
    // for null, so only templates that really loaded are counted.
    for (const Want& w : wants)
        MyUtils::loadTemplateAsync(
            w.name, [&arrived, w](const eng::GameObject* proto) { if (proto) arrived.push_back(w.name); }, w.dir);
    app.step(3);
    EXPECT_EQ(arrived.size(), std::size(wants));
    EXPECT_FALSE(app.log().contains("load template failed!"));
    EXPECT_NE(MyUtils::getSpriteFromSheet("effect_arrow"), nullptr);
}

TEST(MagicTemplates, EachIsDrawnInShapesOfItsColourAndEndsItself) {
    // Played on the field: a run ends its object on its own; the flying fireball, the storm cloud
    // and the leaves play until their spell or talent stops or removes them.
    BattleFixture f;
    struct Case {
        const char* name;
        const char* dir;
        const char* shape;  // the shape its particles are drawn in
        bool loops;
        bool greener, greyer, warmer;  // its colour at a glance
    };
    const Case cases[] = {
        {"toxic_cloud", "Anim", "shapes/ring", false, true, false, false},
        {"fireball", "Anim", "shapes/drop", false, false, false, true},
        {"pe_fireball", "Particle Effects", "shapes/disc", true, false, false, true},
        {"pe_fire_breathing", "Particle Effects", "shapes/drop", false, false, false, true},
        {"pe_sonic_wave", "Particle Effects", "shapes/ring", false, false, false, false},
        {"pe_tornado", "Particle Effects", "shapes/swirl", false, false, true, false},
        {"pe_storm_cloud", "Particle Effects", "shapes/cloud", true, false, true, false},
        {"pe_falling_leaves", "Particle Effects", "shapes/leaf", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each template, so a load that fails cannot pass with the prototype of the
        // previous one.
        const eng::GameObject* proto = nullptr;
        MyUtils::loadTemplateAsync(c.name, [&proto](const eng::GameObject* p) { proto = p; }, c.dir);
        f.app.step(3);
        ASSERT_NE(proto, nullptr);
        eng::GameObject* o = eng::instantiate(*proto, f.bs->effectLayer.get());
        // The reference turns empty when the object is destroyed, while the plain pointer would
        // dangle. After time has advanced, the reference decides whether o may still be used.
        eng::Ref<eng::GameObject> ref(o);
        auto* ps = o->get<eng::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        ASSERT_NE(ps->sprite, nullptr);
        EXPECT_EQ(ps->sprite->label(), c.shape);
        const eng::Color k = ps->startColor;
        if (c.greener) {
            EXPECT_GT(k.g, std::max(k.r, k.b));
        }
        if (c.warmer) {
            // Warm means red leads blue by more than half of the full range; grey means that the
            // strongest and the weakest channel differ by less than a quarter. The sonic wave has
            // no flag set, so its colour is left open.
            EXPECT_GT(k.r, k.b + 0.5f);
        }
        if (c.greyer) {
            EXPECT_LT(std::max({k.r, k.g, k.b}) - std::min({k.r, k.g, k.b}), 0.25f);
        }
        for (const eng::SpriteRenderer* sr : o->getAll<eng::SpriteRenderer>()) {
            if (sr->sprite) {
                // rfind with position 0 can match only at the start, so a result of 0 means that
                // the label begins with "shapes/".
                EXPECT_EQ(sr->sprite->label().rfind("shapes/", 0), 0u) << sr->sprite->label();
            }
        }
        f.app.advance(6);
        // Six seconds is more than a single run needs, so only a looping template may still be
        // there.
        EXPECT_EQ(bool(ref), c.loops);
        // Looping objects do not end by themselves. They are removed here, and the step lets the
        // removal happen before the next template is played.
        if (ref) eng::destroy(o);
        f.app.step();
    }
}

// ---- types outside the tables

TEST(MagicSpells, ATypeOutsideTheTablesIsRefusedWithoutAnyLanding) {
    SpellBoard b;
    MagicPtr spell = spellOf(b.caster, MgT::Fireball, 250);
    // The type is changed only after creation, so the spell is built from a valid type and the
    // unknown one is met first by perform.
    spell->type = MgT(99);
    b.caster->targetObj = b.foe;
    b.watchAll();
    // Uses the spell's own perform and not the helper above, because its handling of an unknown
    // type is what is tested: a wait of 0 and nothing cast.
    EXPECT_FLOAT_EQ(spell->perform(), 0.0f);
    TalentPtr talent = Talent::getInstance(TalentType::Tornado);
    talent->ownerSprite = b.caster;
    // The talent is tried with one number below its types and one above them.
    for (int type : {0, 21}) {
        talent->type = TalentType(type);
        EXPECT_FLOAT_EQ(talent->perform(), 0.0f) << type;
    }
    b.line.run(b.f.app, 1.0);
    EXPECT_TRUE(b.line.seen.empty());
}

TEST(MagicArrowRain, AnEpicMonsterOnSeveralCellsInRangeTakesOneArrow) {
    SpellBoard b;
    MonsterSprite* epic = b.add(BattleBoard::EPIC_MONSTER_POS_INDEX, true, MonsterKind::Epic);
    MagicPtr rain = spellOf(b.caster, MgT::Arrow_Rain, 250);
    rain->range = 12;
    const std::vector<MonsterSprite*> inRange = b.f.bs->getAttackableHostileTargetsWithin(b.caster, 12, nullptr);
    // The premise of the test: if the epic were listed once, a single arrow would not show that
    // the repeats are dropped.
    ASSERT_GT(std::count(inRange.begin(), inRange.end(), epic), 1);  // listed once per cell
    b.watchAll();
    MagicPerformer::Instance->performArrowRain(b.caster, rain.get());
    b.line.run(b.f.app, 0.5);
    EXPECT_EQ(b.line.of(epic->getObjectName()).size(), 1u);
    EXPECT_EQ(b.line.of(b.foe->getObjectName()).size(), 1u);
}

// ---- the performers of the battle scene

TEST(BattlePerformers, OneLiveInstanceEachWithItsBoltASecondRemovesItself) {
    SpellBoard b;
    MagicPerformer* magic = MagicPerformer::Instance;
    TalentPerformer* talents = TalentPerformer::Instance;
    ASSERT_NE(magic, nullptr);
    ASSERT_NE(talents, nullptr);
    EXPECT_NE(magic->lightningBolt.get(), nullptr);
    EXPECT_NE(talents->lightningBolt.get(), nullptr);
    EXPECT_EQ(magic->scene.get(), b.f.bs);
    EXPECT_EQ(talents->effectLayer.get(), b.f.bs->effectLayer.get());

    // Held by references, so that the removal of the objects can be seen without touching a
    // destroyed object.
    eng::Ref<eng::GameObject> second(eng::create("Second Magic Performer"));
    second->add<MagicPerformer>();
    eng::Ref<eng::GameObject> third(eng::create("Second Talent Performer"));
    third->add<TalentPerformer>();
    b.f.app.step();
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);
    // The newcomers must neither take over Instance on arrival nor clear it when they go, or later
    // casts would find no performer.
    EXPECT_EQ(MagicPerformer::Instance, magic);
    EXPECT_EQ(TalentPerformer::Instance, talents);
}
