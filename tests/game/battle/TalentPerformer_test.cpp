// The talent performer on a small board: every talent's hits, effects and summons with their game
// times and the wait it answers; counts of 0; the storm cloud; fireballs on one monster and on a
// tomb; the strikes; the front line of a caster facing left; pick-up talents at level 0; the
// shadow warriors' copies; the undead's level; freezes; monsters gone mid-talent; the point rules.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/particle_system.hpp"
#include "game/model/Item.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "tests/game/battle/SpellBoardSupport.hpp"

using battle_test::BattleFixture;
using battle_test::Landing;
using battle_test::SpellBoard;
using TaT = TalentType;
using E = Effect::Type;

namespace {

// Row first, then column: at(2, 3) is the cell just right of the caster on (2, 2).
int at(int r, int c) { return BattleFixture::cellOf(r, c); }

// The caster's talent, learned (level 1) unless said otherwise.
TalentPtr talentOf(MonsterSprite* caster, TaT type, int n, int targetNumber, int effect = 100, int effect2 = 50,
                   int level = 1) {
    // The fields are written straight over what getInstance gave, so a test's numbers do not
    // depend on the talent table. The talent becomes the caster's own, and a second call for the
    // same caster replaces the first.
    TalentPtr t = Talent::getInstance(type);
    t->level = level;
    t->owner = caster->dataobj.get();
    t->ownerSprite = caster;
    t->performCount = n;
    t->targetNumber = targetNumber;
    t->effect = effect;
    t->effect2 = effect2;
    t->rounds = 3;
    t->range = 3;
    caster->dataobj->talent = t;
    return t;
}

// The default tolerance is two and a half frames of 0.01 s, because Timeline only sees a change
// after the frame it fell in. An expected 0.41 thus accepts about 0.385 to 0.435.
bool near(double a, double b, double tol = 0.025) { return std::abs(a - b) <= tol; }

// A board with a second foe above the first: both stand in front of the caster within 3.
struct TalentBoard : SpellBoard {
    // Declared after the base, so SpellBoard has already built and stepped the caster, mate and
    // foe when this foe is added. It stands one row above the caster's row, which keeps it out of
    // reach of talents that strike along that row only.
    MonsterSprite* foe2 = nullptr;
    explicit TalentBoard(double frameDt = 0.01) : SpellBoard(frameDt) {
        foe2 = add(at(1, 3), true);
        foe2->bRevertDir = true;
        f.app.step();
    }
};

// Keeps the HP changes and drops the effects; look() records the two as separate landings, so hp
// != 0 tells them apart. Two blows on one actor within a single frame show up as one landing with
// the summed loss.
std::vector<Landing> hits(const std::vector<Landing>& l) {
    std::vector<Landing> out;
    for (const Landing& x : l)
        if (x.hp != 0) out.push_back(x);
    return out;
}

}  // namespace

// ---- every talent

TEST(Talents, EachHitsOrSummonsOnItsTimeAndAnswersItsWait) {
    // The values index the who[] array further down, so both must keep the same order.
    enum Who { Caster, Mate, Foe, Foe2, Near };
    struct Hit {
        Who who;
        double t;
        // Inclusive bounds, negative for damage: -23, -15 means a loss of 15 to 23 HP.
        int lo, hi;  // HP change; both 0: an effect instead
        E effect = E::Unknown;
        // Inclusive bounds for the new effect's value1, read only when effect is set.
        int vlo = 0, vhi = 0;
    };
    struct Case {
        TaT type;
        int n, targetNumber;
        // What perform() must return. For the wave talents it grows with n: Fire_Breathing gives
        // 0.4 + 2 x 0.2 = 0.8, Whirlwind 0.8 + 2 x 0.15 = 1.1.
        float wait;
        std::vector<Hit> want;
        int summons = 0;     // allies that appear, at 3 s
        bool nearFoe = false;  // a foe next to the caster is its target
    };
    const int pint = 19;  // round(0.6 x 32 x 100 / 100)
    // Integer arithmetic gives 152 / 10 = 15 and 228 / 10 + 1 = 23, so a magic hit may cost 15 to
    // 23 HP.
    const int plo = pint * 8 / 10, phi = pint * 12 / 10 + 1;
    // A plain hit between neutral monsters costs 10. Many effect values are ten times the points:
    // effect2 50 becomes 500, and Guardian's 10 to 50 becomes 100 to 500, while Revive and
    // Bleeding keep the points as they are. Moon_Blade lists Foe alone because Foe2 is not on the
    // caster's row.
    const Case cases[] = {
        {TaT::Fire_Breathing, 2, 999, 0.8f,
         {{Caster, 0.01, 0, 0, E::Armor_Down, 500, 500}, {Caster, 0.01, 0, 0, E::Speed_Down, 500, 500},
          {Foe, 0.41, -10, -10}, {Foe2, 0.41, -10, -10}, {Foe, 0.61, -10, -10}, {Foe2, 0.61, -10, -10}}},
        {TaT::Sonic_Roar, 2, 999, 0.6f,
         {{Foe, 0.21, -10, -10}, {Foe2, 0.21, -10, -10}, {Foe, 0.21, 0, 0, E::Armor_Down, 500, 500},
          {Foe2, 0.21, 0, 0, E::Armor_Down, 500, 500}, {Foe, 0.41, -10, -10}, {Foe2, 0.41, -10, -10}}},
        {TaT::War_Stomp, 2, 999, 1.2f,
         {{Foe, 1.1, -10, -10}, {Foe2, 1.1, -10, -10}, {Foe, 1.1, 0, 0, E::Paralyzed, 0, 0},
          {Foe2, 1.1, 0, 0, E::Paralyzed, 0, 0}}},
        {TaT::Frenzy_Attack, 2, 1, 1.6f, {{Near, 0.6, -10, -10}, {Near, 0.8, -10, -10}}, 0, true},
        {TaT::Heavy_Strike, 2, 1, 2.0f, {{Near, 1.5, -10, -10}, {Near, 1.5, 0, 0, E::Stunned, 500, 500}}, 0, true},
        {TaT::Tornado, 2, 999, 3.5f, {{Foe, 3.01, -10, -10}, {Foe2, 3.01, -10, -10}}},
        {TaT::Lightning_Storm, 2, 999, 3.4f,
         {{Foe, 1.01, -phi, -plo}, {Foe2, 1.01, -phi, -plo}, {Foe, 1.01, 0, 0, E::Paralyzed, 0, 0},
          {Foe2, 1.01, 0, 0, E::Paralyzed, 0, 0}, {Foe, 1.21, -phi, -plo}, {Foe2, 1.21, -phi, -plo}}},
        {TaT::Guardian, 2, -999, 1.2f,
         {{Caster, 1.2, 0, 0, E::Attack_Up, 100, 500}, {Caster, 1.2, 0, 0, E::Armor_Up, 100, 500},
          {Caster, 1.2, 0, 0, E::Speed_Up, 100, 500}, {Mate, 1.2, 0, 0, E::Attack_Up, 100, 500},
          {Mate, 1.2, 0, 0, E::Armor_Up, 100, 500}, {Mate, 1.2, 0, 0, E::Speed_Up, 100, 500}}},
        {TaT::Nature_Force, 2, -999, 2.0f,
         {{Caster, 2.01, 0, 0, E::Revive, 10, 50}, {Mate, 2.01, 0, 0, E::Revive, 10, 50}}},
        {TaT::Banshee_Howl, 2, 999, 1.0f,
         {{Foe, 0.05, 0, 0, E::Chaos, 0, 0}, {Foe2, 0.05, 0, 0, E::Chaos, 0, 0}}},
        {TaT::Undead_Legion, 2, 999, 3.5f, {}, 2},
        {TaT::Shadow_Warrior, 2, 999, 3.5f, {}, 2},
        {TaT::Heaven_Contract, 2, -999, 3.0f,
         {{Caster, 3.0, 0, 0, E::Resurrectable, 1000, 1000}, {Mate, 3.0, 0, 0, E::Resurrectable, 1000, 1000}}},
        {TaT::Satan_Agreement, 2, 999, 3.0f,
         {{Foe, 3.0, 0, 0, E::Death_Mark, 0, 0}, {Foe2, 3.0, 0, 0, E::Death_Mark, 0, 0}}},
        {TaT::Krylde_Curse, 2, 999, 1.0f,
         {{Foe, 0.05, 0, 0, E::Attack_Down, 1000, 1000}, {Foe, 0.05, 0, 0, E::Armor_Down, 1000, 1000},
          {Foe, 0.05, 0, 0, E::Speed_Down, 1000, 1000}, {Foe2, 0.05, 0, 0, E::Attack_Down, 1000, 1000},
          {Foe2, 0.05, 0, 0, E::Armor_Down, 1000, 1000}, {Foe2, 0.05, 0, 0, E::Speed_Down, 1000, 1000}}},
        {TaT::Magic_Implosion, 2, 999, 2.2f, {{Foe, 2.0, -phi, -plo}, {Foe2, 2.0, -phi, -plo}}},
        {TaT::Whirlwind, 2, 999, 1.1f,
         {{Foe, 0, 0, 0, E::Bleeding, 5, 5}, {Foe2, 0, 0, 0, E::Bleeding, 5, 5}, {Foe, 0.3, -10, -10},
          {Foe2, 0.3, -10, -10}, {Foe, 0.45, -10, -10}, {Foe2, 0.45, -10, -10}}},
        {TaT::Moon_Blade, 2, 999, 0.35f, {{Foe, 0.05, -10, -10}}},
        {TaT::Furious_Stare, 2, 999, 2.5f,
         {{Foe, 2.0, 0, 0, E::Hate, 0, 0}, {Foe, 2.0, 0, 0, E::Distracted, 1000, 1000},
          {Foe2, 2.0, 0, 0, E::Hate, 0, 0}, {Foe2, 2.0, 0, 0, E::Distracted, 1000, 1000}}},
    };
    // A talent type added to the enum fails here until it gets a row of its own.
    ASSERT_EQ(std::size(cases) + 1, size_t(Talent::TOTAL_TYPE));  // Fire_Missile has its own test
    for (const Case& c : cases) {
        SCOPED_TRACE(Talent::typeName(c.type));
        // A new board for each row, so HP, effects and summoned allies from one talent cannot
        // reach the next.
        TalentBoard b;
        // Added before watchAll(), which records only the monsters present at that moment. For the
        // other rows it stays null, and they must not name Near.
        MonsterSprite* nearFoe = c.nearFoe ? b.add(at(2, 3), true) : nullptr;
        if (nearFoe) {
            nearFoe->bRevertDir = true;
            // The strikes take their victim from targetObj, so it has to be set before perform().
            b.caster->targetObj = nearFoe;
        }
        // Effects as chances are sure here; the ranges give E..E2.
        const bool chance = c.type == TaT::Banshee_Howl || c.type == TaT::Satan_Agreement;
        const int effect = c.type == TaT::Guardian ? 10 : c.type == TaT::Nature_Force ? 10
                           : c.type == TaT::Krylde_Curse ? 100 : chance ? 100 : 100;
        // Lightning_Storm gets 100 because its row counts on both foes being paralyzed; the storm
        // tests below pass 0 instead.
        const int effect2 = c.type == TaT::Lightning_Storm ? 100 : c.type == TaT::Guardian ? 50
                            : c.type == TaT::Nature_Force ? 50 : c.type == TaT::Krylde_Curse ? 100 : 50;
        TalentPtr t = talentOf(b.caster, c.type, c.n, c.targetNumber, effect, effect2);
        const size_t allies = b.f.bs->monsters.size();
        // Has to come after the board is complete and before perform(): it stores the HP and
        // effects that later looks are compared with and sets the zero of the recorded times.
        b.watchAll();
        EXPECT_FLOAT_EQ(t->perform(), c.wait);
        // Catches what perform() does at once, before a frame passes. Whirlwind's Bleeding is
        // expected at time 0 and would otherwise be noted a frame late.
        b.line.look();
        b.line.run(b.f.app, 2.95);
        EXPECT_EQ(b.f.bs->monsters.size(), allies);  // nobody appears before 3 s
        // Together 4.45 s of frames, which leaves room for the last landings at 3.01 s of game
        // time even when freezes hold the game clock back.
        b.line.run(b.f.app, 1.5);

        MonsterSprite* who[] = {b.caster, b.mate, b.foe, b.foe2, nearFoe};
        // A working copy: each expected hit strikes one landing off it, and whatever remains was
        // not expected. Two equal landings therefore need two entries in the row.
        std::vector<Landing> left = b.line.seen;
        for (const Hit& h : c.want) {
            const std::string name = who[h.who]->getObjectName();
            auto it = std::find_if(left.begin(), left.end(), [&](const Landing& l) {
                if (l.who != name || !near(l.t, h.t)) return false;
                // An effect landing carries 0 HP, so it can never stand in for a wanted HP change.
                if (h.effect == E::Unknown) return l.hp >= h.lo && l.hp <= h.hi && l.hp != 0;
                return l.effect == h.effect && l.value >= h.vlo && l.value <= h.vhi;
            });
            if (it == left.end()) {
                // Records the failure and goes on, so one run reports everything that is missing
                // from the row.
                ADD_FAILURE() << "missing on " << name << " at " << h.t << ": hp " << h.lo << ".." << h.hi
                              << " effect " << Effect::typeName(h.effect);
                continue;
            }
            left.erase(it);
        }
        // Nothing else lands, but a thrown or revived monster's own later changes.
        for (const Landing& l : left)
            ADD_FAILURE() << "unexpected on " << l.who << " at " << l.t << ": hp " << l.hp << " effect "
                          << Effect::typeName(l.effect);
        // Summoned allies join after watchAll() and are not recorded, so they are checked by count
        // alone.
        EXPECT_EQ(b.f.bs->monsters.size(), allies + size_t(c.summons));
    }
}

TEST(Talents, AreaEffectsPlayTheSoundOfTheFirstReceiverOnly) {
    for (TaT type : {TaT::Sonic_Roar, TaT::Krylde_Curse, TaT::Banshee_Howl, TaT::War_Stomp}) {
        SCOPED_TRACE(Talent::typeName(type));
        TalentBoard b;
        // Both effect numbers are 100 so that effects working as chances land on both foes, which
        // the counts below rely on.
        TalentPtr t = talentOf(b.caster, type, 1, 999, 100, 100);
        t->perform();
        b.f.app.advance(1.5);
        int sounded = 0, silent = 0;
        for (MonsterSprite* ms : {b.foe, b.foe2})
            for (const auto& e : ms->effectList) (e->bPlaySoundEffect ? sounded : silent) += 1;
        // Krylde_Curse puts three effects on a foe (attack, armor and speed down), the others one.
        // With two foes that makes 3 sounded and 3 silent, or 1 and 1.
        const int kinds = type == TaT::Krylde_Curse ? 3 : 1;
        EXPECT_EQ(sounded, kinds);
        EXPECT_EQ(silent, kinds);
    }
}

// ---- counts of 0 and the storm cloud

TEST(Talents, WithACountOfZeroNoWaveHitsAndNobodyAppears) {
    struct Case {
        TaT type;
        float wait;
    };
    // These are the waits with the share of the waves taken away: Fire_Breathing's 0.8 for two
    // waves becomes 0.4, Lightning_Storm's 3.4 becomes 3.0. The two summoning talents answer 3.5
    // whatever the count.
    for (const Case& c : {Case{TaT::Fire_Breathing, 0.4f}, Case{TaT::Sonic_Roar, 0.2f}, Case{TaT::Whirlwind, 0.8f},
                          Case{TaT::Lightning_Storm, 3.0f}, Case{TaT::Fire_Missile, 0},
                          Case{TaT::Undead_Legion, 3.5f}, Case{TaT::Shadow_Warrior, 3.5f}}) {
        SCOPED_TRACE(Talent::typeName(c.type));
        TalentBoard b;
        TalentPtr t = talentOf(b.caster, c.type, 0, 999);
        const size_t allies = b.f.bs->monsters.size();
        b.watchAll();
        EXPECT_FLOAT_EQ(t->perform(), c.wait);
        b.line.run(b.f.app, 4.0);
        // Only HP changes are ruled out; effects may still land with a count of 0.
        EXPECT_TRUE(hits(b.line.seen).empty());
        EXPECT_EQ(b.f.bs->monsters.size(), allies);
    }
}

TEST(Talents, TheStormCloudStopsEmittingAtWaveHalfTheCount) {
    struct Case {
        int n;
        int stopWave;
    };
    // The stop wave is the count halved in whole numbers: 1 gives 0, 5 gives 2.
    for (const Case& c : {Case{1, 0}, Case{5, 2}}) {
        SCOPED_TRACE(c.n);
        TalentBoard b;
        TalentPtr t = talentOf(b.caster, TaT::Lightning_Storm, c.n, 999, 100, 0);
        t->perform();
        // The cloud is looked up by name on the effect layer, so it needs these frames to arrive
        // there first.
        b.f.app.step(2);
        eng::Transform* cloud = b.f.bs->effectLayer->find("pe_storm_cloud");
        ASSERT_NE(cloud, nullptr);
        auto* ps = cloud->gameObject().get<eng::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        // Waves at 1.0, 1.2, ... of game time after the cloud arrived.
        b.line.runGame(b.f.app, 1.0 + 0.2 * c.stopWave - 0.05);
        EXPECT_TRUE(ps->isPlaying());
        b.line.runGame(b.f.app, 0.1);
        EXPECT_FALSE(ps->isPlaying());
        b.line.runGame(b.f.app, 3.0 + 0.2 * c.n);
        EXPECT_EQ(b.f.bs->effectLayer->find("pe_storm_cloud"), nullptr);  // gone after the wait
    }
}

// ---- fireballs

TEST(Talents, FireMissileMayHitOneMonsterAgainAndItsTomb) {
    TalentBoard b;
    // With the second foe gone, the four fireballs have one monster left to aim at.
    b.foe2->removeSelf(0);
    b.f.app.step();
    TalentPtr t = talentOf(b.caster, TaT::Fire_Missile, 4, 999);
    // Set before watchAll(), or the drop from 100 to 1 would itself be recorded as a hit.
    b.foe->dataobj->hp = 1;
    b.watchAll();
    EXPECT_FLOAT_EQ(t->perform(), 0.8f);
    b.line.run(b.f.app, 2.0);
    const auto got = hits(b.line.of(b.foe->getObjectName()));
    ASSERT_GE(got.size(), 1u);
    EXPECT_FALSE(b.foe->isAlive());
    // The later fireballs strike the tomb, which may break: nothing is left to crash on.
    EXPECT_EQ(b.f.app.log().count("", int(eng::Log::Error)), 0);
    // With two foes alive and many missiles both are struck, and one of them more than once.
    TalentBoard two;
    TalentPtr many = talentOf(two.caster, TaT::Fire_Missile, 8, 999);
    two.watchAll();
    many->perform();
    two.line.run(two.f.app, 3.0);
    const size_t a = hits(two.line.of(two.foe->getObjectName())).size();
    const size_t c = hits(two.line.of(two.foe2->getObjectName())).size();
    // The sum is fixed but the split is not: how many fireballs each foe takes may vary from run
    // to run.
    EXPECT_EQ(a + c, 8u);
    EXPECT_GT(std::max(a, c), 1u);
}

// ---- strikes

TEST(Talents, FrenzyAttackEndsEarlyWhenItsTargetFallsAfterTwoOfFive) {
    TalentBoard b;
    MonsterSprite* target = b.add(at(2, 3), true);
    target->bRevertDir = true;
    // Exactly two hits of 10, so the third of the five finds the target fallen.
    target->dataobj->hp = 20;
    b.caster->targetObj = target;
    const eng::Vec2 home = b.caster->getCenterPosition();
    TalentPtr t = talentOf(b.caster, TaT::Frenzy_Attack, 5, 1);
    b.watchAll();
    // The answered wait is still the one for five hits, 1.6 + 3 x 0.2 = 2.2, although the attack
    // breaks off after two.
    EXPECT_FLOAT_EQ(t->perform(), 2.2f);
    b.line.runGame(b.f.app, 1.35);
    EXPECT_EQ(hits(b.line.of(target->getObjectName())).size(), 2u);
    EXPECT_FALSE(target->isAlive());
    // Back home by 1.35 s (the hits end at 1.0, the walk back takes 0.28), not after five hits
    // at 1.6.
    EXPECT_NEAR(b.caster->getCenterPosition().x, home.x, 0.01);

    TalentBoard far;
    // The strike needs its target on the next cell. Here it gives up with a log line and a token
    // wait of 0.03 s.
    far.caster->targetObj = far.foe;  // two cells away
    TalentPtr t2 = talentOf(far.caster, TaT::Frenzy_Attack, 5, 1);
    EXPECT_FLOAT_EQ(t2->perform(), 0.03f);
    EXPECT_TRUE(far.f.app.log().contains("there is no target monster!"));
}

TEST(Talents, HeavyStrikeBacksOffToTheLeftWhicheverWayItFaces) {
    for (bool facingLeft : {false, true}) {
        SCOPED_TRACE(facingLeft ? "facing left" : "facing right");
        TalentBoard b;
        MonsterSprite* target = b.add(facingLeft ? at(2, 1) : at(2, 3), true);
        b.caster->bRevertDir = facingLeft;
        b.caster->targetObj = target;
        const eng::Vec2 home = b.caster->getCenterPosition();
        TalentPtr t = talentOf(b.caster, TaT::Heavy_Strike, 1, 1);
        EXPECT_FLOAT_EQ(t->perform(), 2.0f);
        // Stops well before the blow at 1.5 s, while the caster is still drawing back.
        b.f.app.advance(0.98);
        // The same negative offset holds for both directions, so with the target on the left the
        // caster moves toward it.
        EXPECT_NEAR(b.caster->getCenterPosition().x, home.x - 0.49, 0.02);
        EXPECT_EQ(b.caster->bRevertDir, facingLeft);
    }
}

TEST(Talents, MoonBladeOfACasterFacingLeftVisitsTheFarColumnFirst) {
    SpellBoard b;
    // Leaves the caster added below as the only monster on the enemy side.
    b.foe->removeSelf(0);
    MonsterSprite* caster = b.add(at(1, 7), true);
    caster->bRevertDir = true;
    MonsterSprite* farAlly = b.add(at(1, 1), false);
    MonsterSprite* nearAlly = b.add(at(1, 5), false);
    b.f.app.step();
    TalentPtr t = talentOf(caster, TaT::Moon_Blade, 2, 999);
    b.watchAll();
    t->perform();
    b.line.run(b.f.app, 0.6);
    const auto h = hits(b.line.seen);
    // Checked before indexing. The timeline appends frame by frame, so h[0] is the earlier hit.
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].who, farAlly->getObjectName());
    // Only about one frame of slack here, because the moment the blade reaches a column is what
    // this test is about.
    EXPECT_TRUE(near(h[0].t, 0.05, 0.011));
    EXPECT_EQ(h[1].who, nearAlly->getObjectName());
    EXPECT_TRUE(near(h[1].t, 0.2, 0.011));
}

TEST(Talents, FireBreathingWeakensItsCasterWithNobodyInFront) {
    TalentBoard b;
    b.caster->bRevertDir = true;  // facing the empty left side
    TalentPtr t = talentOf(b.caster, TaT::Fire_Breathing, 2, 999);
    b.watchAll();
    t->perform();
    b.line.run(b.f.app, 1.0);
    EXPECT_TRUE(hits(b.line.seen).empty());
    EXPECT_TRUE(b.caster->hasEffect(E::Armor_Down));
    EXPECT_TRUE(b.caster->hasEffect(E::Speed_Down));
}

// ---- level 0, copies, the undead's level

TEST(Talents, PickUpTalentsAtLevelZero) {
    // Guardian: E = round(0.875 x 40) = 35, so every raise is 350; level 1 would give 400.
    for (int level : {0, 1}) {
        TalentBoard b;
        // Both ends of the range are 40, so the drawn value is fixed and can be compared exactly.
        TalentPtr t = talentOf(b.caster, TaT::Guardian, 1, -999, 40, 40, level);
        t->perform();
        b.f.app.advance(1.3);
        ASSERT_TRUE(b.caster->hasEffect(E::Attack_Up));
        EXPECT_EQ(b.caster->getEffect(E::Attack_Up)->value1, level == 0 ? 350 : 400);
    }
    // Magic_Implosion reads the table's effect as it is: the same points at both levels.
    for (int level : {0, 1}) {
        TalentBoard b;
        TalentPtr t = talentOf(b.caster, TaT::Magic_Implosion, 1, 999, 100, 0, level);
        b.watchAll();
        t->perform();
        b.line.run(b.f.app, 2.2);
        for (const Landing& l : hits(b.line.seen)) {
            // The same 15 to 23 as in the big table, from the rounded 19 points.
            EXPECT_GE(-l.hp, 15);
            EXPECT_LE(-l.hp, 23);
        }
    }
}

TEST(Talents, ShadowWarriorsCopyTheCaster) {
    TalentBoard b;
    Monster& src = *b.caster->dataobj;
    // Mostly differing numbers, so that points swapped between attributes in the copy would show.
    src.pCon = 3, src.pStr = 1, src.pDex = 4, src.pInte = 1, src.pLuk = 5;
    ItemPtr sword = Item::getInstance(ItemType(1), 1, 1);
    ASSERT_NE(sword, nullptr);
    src.clearItems();
    src.addItem(2, sword);
    // The skill and the magic are bound to the source monster here; the copies must be bound to
    // the clone instead.
    src.skills = {Skill::getInstance(SkillType::Bite, 2, &src)};
    src.magics = {Magic::getInstance(MagicType::Heal, 3, &src)};
    TalentPtr t = talentOf(b.caster, TaT::Shadow_Warrior, 2, 999, 50);
    const size_t before = b.f.bs->monsters.size();
    EXPECT_FLOAT_EQ(t->perform(), 3.5f);
    b.f.app.advance(3.5);
    ASSERT_EQ(b.f.bs->monsters.size(), before + 2);
    // New allies are appended, so the clones start at the old size.
    for (size_t i = before; i < b.f.bs->monsters.size(); ++i) {
        MonsterSprite* clone = b.f.bs->monsters[i].get();
        ASSERT_NE(clone, nullptr);
        const Monster& m = *clone->dataobj;
        EXPECT_EQ(m.type, src.type);
        EXPECT_EQ(m.level, src.level);
        EXPECT_EQ(std::vector<int>({m.pCon, m.pStr, m.pDex, m.pInte, m.pLuk}), std::vector<int>({3, 1, 4, 1, 5}));
        EXPECT_EQ(m.maxHp, 50);  // round(0.5 x 100)
        EXPECT_EQ(m.hp, 50);
        ASSERT_NE(m.getItem(2), nullptr);
        // The clone has to hold an item object of its own. A shared one has a single owner field
        // and could not belong to both monsters.
        EXPECT_NE(m.getItem(2), sword);
        EXPECT_EQ(m.getItem(2)->owner, &m);
        ASSERT_EQ(m.skills.size(), 1u);
        EXPECT_EQ(m.skills[0]->type, SkillType::Bite);
        EXPECT_EQ(m.skills[0]->owner, &m);
        EXPECT_EQ(m.skills[0]->ownerSprite.get(), clone);
        ASSERT_EQ(m.magics.size(), 1u);
        EXPECT_EQ(m.magics[0]->level, 3);
        EXPECT_EQ(m.magics[0]->owner, &m);
        EXPECT_EQ(m.magics[0]->ownerSprite.get(), clone);
        EXPECT_LE(b.caster->getDistanceBetween(clone), 2);
    }
    EXPECT_EQ(sword->owner, &src);  // the caster's own items keep their owner
}

TEST(Talents, UndeadLegionRisesAtTheRoundedShareOfTheCastersLevel) {
    struct Case {
        int effect;
        int level;
    };
    // The caster is level 5: 0.5 x 5 = 2.5 goes to 2, 0.7 x 5 = 3.5 to 4.
    for (const Case& c : {Case{50, 2}, Case{70, 4}, Case{100, 5}}) {
        TalentBoard b;
        TalentPtr t = talentOf(b.caster, TaT::Undead_Legion, 1, 999, c.effect);
        const size_t before = b.f.bs->monsters.size();
        t->perform();
        b.f.app.advance(3.1);
        ASSERT_EQ(b.f.bs->monsters.size(), before + 1);
        const Monster& m = *b.f.bs->monsters.back()->dataobj;
        EXPECT_EQ(m.level, c.level);
        const auto undead = Monster::getUndeadTypes();
        EXPECT_NE(std::find(undead.begin(), undead.end(), m.type), undead.end());
    }
}

// ---- freezes

TEST(Talents, FreezesKeepTheGameTimeScheduleWhileRealTimeGrows) {
    TalentBoard b(0.01);
    TalentPtr t = talentOf(b.caster, TaT::Fire_Breathing, 3, 999);
    b.watchAll();
    t->perform();
    // Counted in frames, so the freezes eat into it: three of 0.2 s leave about 1.4 s of game
    // time, enough for the last wave at 0.81.
    b.line.run(b.f.app, 2.0);
    const auto got = hits(b.line.of(b.foe->getObjectName()));
    ASSERT_EQ(got.size(), 3u);
    for (size_t w = 0; w < got.size(); ++w) {
        EXPECT_TRUE(near(got[w].t, 0.41 + 0.2 * double(w))) << got[w].t;
        // Each earlier wave froze the battle for 0.2 s of real time.
        EXPECT_NEAR(got[w].real - got[w].t, 0.2 * double(w), 0.03) << got[w].real;
    }
    // The last freeze must also have ended, with the game clock back at full speed.
    EXPECT_DOUBLE_EQ(eng::Time::timeScale(), 1.0);
}

// ---- monsters gone mid-talent

TEST(Talents, WavesGoOnOverMonstersAndTombsThatLeaveAndAfterTheCasterFalls) {
    {
        SCOPED_TRACE("a wave on a removed target and a tomb broken mid-list");
        TalentBoard b;
        b.foe->dataobj->hp = 10;  // falls in the first wave; its tomb takes the next ones
        TalentPtr t = talentOf(b.caster, TaT::Fire_Breathing, 6, 999);
        b.watchAll();
        t->perform();
        b.line.runGame(b.f.app, 2.0);
        // Six waves take 60 of its 100 HP, so this foe lives through them and shows that none was
        // skipped.
        EXPECT_EQ(hits(b.line.of(b.foe2->getObjectName())).size(), 6u);
    }
    {
        SCOPED_TRACE("a target removed before the wave");
        TalentBoard b;
        TalentPtr t = talentOf(b.caster, TaT::Whirlwind, 3, 999);
        b.watchAll();
        t->perform();
        // One frame lets the talent start; the foe then leaves before the first wave at 0.3 s,
        // with its place in the already running attack.
        b.f.app.step();
        b.foe->removeSelf(0);
        b.line.runGame(b.f.app, 1.5);
        EXPECT_EQ(hits(b.line.of(b.foe2->getObjectName())).size(), 3u);
    }
    {
        SCOPED_TRACE("a storm whose caster fell");
        TalentBoard b;
        TalentPtr t = talentOf(b.caster, TaT::Lightning_Storm, 3, 999, 100, 0);
        b.watchAll();
        t->perform();
        // Half a second in, the storm is under way but its first wave at 1.0 s is still to come.
        b.line.run(b.f.app, 0.5);
        b.caster->dataobj->hp = 0;
        b.caster->checkDeadRoutine(b.foe);
        b.line.runGame(b.f.app, 2.0);
        // Three waves cost at most 3 x 23 = 69 HP, so neither foe falls and the count stays at
        // three.
        EXPECT_EQ(hits(b.line.of(b.foe->getObjectName())).size(), 3u);
        EXPECT_EQ(hits(b.line.of(b.foe2->getObjectName())).size(), 3u);
    }
}

// ---- the point rules

TEST(TalentPoints, RangeAndIntelligencePointsAtLeastOne) {
    SpellBoard b;
    struct Case {
        int effect, effect2, level;
        int lo, hi;
        bool warns;
    };
    // Level 0 scales by 0.875: 40 -> 35, 80 -> 70. Reversed bounds give E with a warning.
    for (const Case& c : {Case{10, 30, 1, 10, 30, false}, Case{40, 80, 0, 35, 70, false}, Case{5, 3, 1, 5, 5, true},
                          Case{0, 0, 1, 1, 1, false}}) {
        TalentPtr t = talentOf(b.caster, TaT::Guardian, 1, -999, c.effect, c.effect2, c.level);
        // Emptied for each case, or the warning from the reversed bounds would still be found in
        // the next one.
        b.f.app.log().clear();
        // The value is drawn at random, so it is sampled repeatedly; the test asks only that it
        // stays within the bounds.
        for (int i = 0; i < 40; ++i) {
            const int v = TalentPerformer::decideEffectPtsByRange(t.get());
            EXPECT_GE(v, c.lo);
            EXPECT_LE(v, c.hi);
        }
        EXPECT_EQ(b.f.app.log().contains("max value is smaller than min value."), c.warns) << c.effect;
    }
    TalentPtr t = talentOf(b.caster, TaT::Magic_Implosion, 1, 999, 100);
    // Passing false gives the bare 0.6 x 32 = 19.2, rounded to 19, without the spread seen in the
    // hits.
    EXPECT_EQ(TalentPerformer::decideEffectPtsByInte(t.get(), false), 19);
    b.caster->dataobj->inte = 1;
    t->effect = 10;
    // 0.6 x 1 x 10 / 100 = 0.06 would round to 0; the lower limit lifts it to 1, spread included.
    EXPECT_EQ(TalentPerformer::decideEffectPtsByInte(t.get()), 1);
    EXPECT_GE(TalentPerformer::decideEffectPtsByPhyDamage(b.caster, t.get()), 1);
}
