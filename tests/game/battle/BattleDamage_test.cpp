// Strikes and damage on the board: the damage pipeline (defending, magic shield, reflection,
// resists, damage over time, dodge, backstab and critical, elements, absorption), the walk-in
// attack with its strikes and protector, strikes on tombs and on objects that are gone.
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Skill.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"

using battle_test::BattleFixture;
using battle_test::neutral;

namespace {
int at(int r, int c) { return BattleFixture::cellOf(r, c); }


// Pushes the effect straight onto the target's list, so a test controls its value and caster
// exactly. A null caster is the default, for effects whose source does not matter to the test.
std::shared_ptr<Effect> give(MonsterSprite* ms, Effect::Type t, int value, MonsterSprite* caster = nullptr) {
    auto e = Effect::getInstance(ms, t, 3, value);
    e->caster = MonsterSpriteRef(caster);
    ms->effectList.push_back(e);
    return e;
}
}  // namespace

// The expected numbers in these tests rest on the foe starting at 100 HP and a plain blow from me
// taking 10.
struct Damage : ::testing::Test, battle_test::Duel {};

TEST_F(Damage, DefendingThenTheMagicShieldThenTheHpAndASpentShieldLeavesTheList) {
    foe->bDefend = true;
    // A shield of 3 is smaller than the 10 left after defending, so this single hit uses it up and
    // must also remove it from the list.
    give(foe, Effect::Type::Magic_Shield, 3);
    EXPECT_EQ(foe->hurt(20, 0, me), 7);  // 10 after defending, 3 absorbed
    EXPECT_EQ(foe->getHp(), 93);
    EXPECT_FALSE(foe->hasEffect(Effect::Type::Magic_Shield));
    // The booking is keyed by the attacker's dataobj and holds the HP really lost, 7, not the 20
    // dealt.
    EXPECT_EQ(foe->hurtDic[me->dataobj], 7);
}

TEST_F(Damage, ReflectionGoesBackThroughTheAttackersResistAndNoFurther) {
    foe->dataobj->addExtraAttribute(AttributeType::Physical_Dmg_Reflection, 500);
    // Both sides reflect, so an endless or second bounce would show as the foe falling below 60.
    me->dataobj->addExtraAttribute(AttributeType::Physical_Dmg_Reflection, 500);
    me->dataobj->r_physicalResist = 500;
    foe->hurt(40, 0, me);
    EXPECT_EQ(foe->getHp(), 60);
    EXPECT_EQ(me->getHp(), 90);  // 20 reflected, halved by its resist, not bounced back again
    EXPECT_TRUE(me->hurtDic.empty());  // reflected damage books nothing
}

TEST_F(Damage, ResistsPoisonOverTimeAndItsBooking) {
    struct Case {
        // Resists count in thousandths: 15 x 0.5 + 5 x 0.8 = 11.5, expected as 12, so the fraction
        // is not cut off. Full resist gives 0 with no minimum of one, and 1200 must not turn the
        // damage into a gain.
        int physicalResist, magicalResist, physical, magical, expectLost;
    } cases[] = {{0, 0, 15, 5, 20}, {500, 200, 15, 5, 12}, {1000, 0, 30, 0, 0}, {1200, 1000, 30, 30, 0}};
    for (const Case& c : cases) {
        neutral(foe);
        foe->dataobj->r_physicalResist = c.physicalResist;
        foe->dataobj->r_magicalResist = c.magicalResist;
        // With no attacker, nothing is booked for me here, which keeps the booking checked further
        // down at the poison's own 10.
        foe->hurt(c.physical, c.magical, nullptr);
        EXPECT_EQ(100 - foe->getHp(), c.expectLost) << c.physicalResist << " " << c.magicalResist;
    }
    neutral(foe);
    foe->dataobj->r_magicalResist = 200;
    give(foe, Effect::Type::Poisoned, 10, me);
    // Poison passes through the magical resist: 10 x 0.8 = 8 lost.
    foe->checkLossHp();
    EXPECT_EQ(foe->getHp(), 92);
    EXPECT_EQ(foe->hurtDic[me->dataobj], 10);  // the caster is booked the unresisted value
}

TEST_F(Damage, DodgeOfAThousandAlwaysMissesAndNoneNeverDoes) {
    for (int seed = 1; seed <= 20; ++seed) {
        eng::Random::seed(uint64_t(seed));
        foe->dataobj->r_dodgeChance = 1000;
        // The second attack of the previous round left the foe at 90, so HP is put back before
        // each miss is checked.
        foe->dataobj->hp = 100;
        bool called = false;
        // The callback has to run on a miss too, and before attack returns, since no time is
        // advanced here.
        me->attack(foe, 1, [&] { called = true; });
        EXPECT_EQ(foe->getHp(), 100);
        EXPECT_TRUE(called);
        foe->dataobj->r_dodgeChance = 0;
        me->attack(foe, 1, {});
        EXPECT_EQ(foe->getHp(), 90);
    }
}

TEST_F(Damage, ACriticalBackstabTriplesOnceBeforeTheElements) {
    // The foe faces right with the attacker a column behind it: 700 + 300 is a sure critical.
    f.bs->getGrid(at(2, 3))->clearOccupiedObject();
    // The grid's occupant and the foe's currPosIndex are set by hand and must name the same cell.
    f.bs->getGrid(at(2, 1))->setOccupiedObject(foe);
    foe->currPosIndex = at(2, 1);
    foe->bRevertDir = true;
    me->dataobj->r_criticalChance = 700;
    me->dataobj->elementDic[Const::Element::Water] = 10;
    foe->dataobj->elementDic[Const::Element::Fire] = 10;
    me->attack(foe, 1, {});
    // Tripling once for the backstab and again for the critical would give 162 instead.
    EXPECT_EQ(100 - foe->getHp(), 54);  // 10 x 3 x 1.8
}

TEST(DamageElements, TheCycleWaterFireWindEarth) {
    using E = Const::Element;
    auto one = [](E e) {
        eng::OrderedMap<E, int> m;
        m[e] = 10;
        return m;
    };
    // Each element beats the next in the cycle at 1.8 and is weak the other way round at 0.2.
    // Equal elements, and those two steps apart such as Water and Wind, stay at 1.0.
    struct Case {
        E attacker, defender;
        float factor;
    } cases[] = {{E::Water, E::Fire, 1.8f}, {E::Fire, E::Wind, 1.8f}, {E::Wind, E::Earth, 1.8f},
                 {E::Earth, E::Water, 1.8f}, {E::Fire, E::Water, 0.2f}, {E::Water, E::Earth, 0.2f},
                 {E::Water, E::Water, 1.0f}, {E::Water, E::Wind, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MonsterSprite::compareElement(one(c.attacker), one(c.defender)), c.factor)
            << int(c.attacker) << " " << int(c.defender);
    EXPECT_FLOAT_EQ(MonsterSprite::compareElement({}, one(E::Fire)), 1.0f);
}

TEST_F(Damage, AtLeastOneAfterElementsAndAbsorption) {
    // A blow of 1 at factor 0.2 would come to 0.2, yet it still has to cost 1 HP.
    neutral(me, 1);
    me->dataobj->elementDic[Const::Element::Fire] = 10;
    foe->dataobj->elementDic[Const::Element::Water] = 10;
    me->attack(foe, 1, {});
    EXPECT_EQ(foe->getHp(), 99);

    neutral(me, 12);
    neutral(foe);
    me->dataobj->hp = 50;
    me->dataobj->addExtraAttribute(AttributeType::Absorb_Hp, 5);
    // 50 is more than the foe's 7 MP, so the transfer is limited by what the target has; maxMp of
    // 100 leaves the attacker ample room.
    me->dataobj->addExtraAttribute(AttributeType::Absorb_Mp, 50);
    me->dataobj->maxMp = 100;
    me->dataobj->mp = 0;
    foe->dataobj->maxMp = 100;
    foe->dataobj->mp = 7;
    me->attack(foe, 1, {});
    EXPECT_EQ(me->getHp(), 55);
    EXPECT_EQ(me->dataobj->mp, 7);
    EXPECT_EQ(foe->dataobj->mp, 0);
}

TEST_F(Damage, AStrikerKilledByReflectionInItsOwnHitIsNotHealedByAbsorbing) {
    // The full 40 comes back against 10 HP, leaving -30; absorbing 50 after that would lift the
    // striker above zero again.
    neutral(me, 40, 10);
    me->dataobj->addExtraAttribute(AttributeType::Absorb_Hp, 50);
    foe->dataobj->addExtraAttribute(AttributeType::Physical_Dmg_Reflection, 1000);
    me->attack(foe, 1, {});
    EXPECT_FALSE(me->isAlive());
    EXPECT_LE(me->getHp(), 0);
}

TEST_F(Damage, ATombTakesBlowsUntilItHasTakenMoreThanItsFullHp) {
    neutral(foe, 10, 50);
    foe->dataobj->hp = 0;
    neutral(me, 30);
    me->attack(foe, 1, {});
    EXPECT_EQ(foe->getHp(), -30);
    // 30 taken is still within the full 50, so the tomb stays; the second blow brings it to 60.
    EXPECT_FALSE(foe->bWillRemove);
    me->attack(foe, 1, {});
    EXPECT_EQ(foe->getHp(), -60);
}

// These tests go through moveToAttack, whose strikes land as the app clock advances, so HP is read
// only after advancing.
struct Melee : Damage {};

TEST_F(Melee, ElevenStrikesLastTwoPointThreeTwoSecondsAndTheWalkBackComesAfterTheLast) {
    me->dataobj->skills.push_back(Skill::getInstance(SkillType::Extra_Strike, 10, me->dataobj.get()));
    neutral(foe, 1, 1000);
    me->dataobj->skills.back()->effect = 200;  // every roll at the 99 % cap
    float secs = 0;
    uint64_t seed = 1;
    // Replays the ten rolls up front, which relies on moveToAttack drawing them first from the
    // same engine.
    for (; seed < 50; ++seed) {  // a seed whose ten 99 % rolls all succeed
        eng::Random::seed(seed);
        const auto save = eng::Random::engine();
        int n = 1;
        for (int i = 0; i < 10 && MyUtils::chance(99); ++i) ++n;
        eng::Random::engine() = save;
        if (n == 11) break;
    }
    // Rewinds the engine so the attack meets exactly the rolls just tried.
    eng::Random::seed(seed);
    secs = me->moveToAttack(foe, 1, false);
    ASSERT_FLOAT_EQ(secs, 2.32f);
    // The eleventh strike falls at 2.12 s; stopping at 2.17 s is after it but before the walk
    // back.
    f.app.advance(0.12 + 0.2 * 10 + 0.05);
    EXPECT_EQ(foe->getHp(), 1000 - 110);
    const eng::Vec2 struckPos = me->getPosition();
    f.app.advance(0.6);
    EXPECT_NE(me->getPosition().x, struckPos.x);  // walked back home
}

TEST_F(Melee, AProtectorWithinThreeCellsStepsInOneFartherDoesNot) {
    MonsterSprite* guard = f.place(at(2, 6), true);
    neutral(guard);
    f.app.step();
    // The effect sits on the protected foe and names the guard as its caster. The guard is three
    // columns away, at 6 against 3, and takes the blow in the foe's place.
    give(foe, Effect::Type::Protecting, 1, guard);
    me->moveToAttack(foe, 1, false);
    f.app.advance(1);
    EXPECT_EQ(guard->getHp(), 90);
    EXPECT_EQ(foe->getHp(), 100);

    neutral(guard);
    f.bs->getGrid(at(2, 6))->clearOccupiedObject();
    // Four columns away now, with the effect still on the foe, so distance alone decides.
    guard->currPosIndex = at(2, 7);
    f.bs->getGrid(at(2, 7))->setOccupiedObject(guard);
    me->moveToAttack(foe, 1, false);
    f.app.advance(1);
    EXPECT_EQ(guard->getHp(), 100);
    EXPECT_EQ(foe->getHp(), 90);
}

TEST_F(Melee, AStruckObjectThatIsGoneTakesNothingYetTheAttackerWalksBack) {
    me->moveToAttack(foe, 1, false);
    // Read before the clock runs, while the attacker has not yet left its cell.
    const eng::Vec2 home = me->getPosition();
    // 0.06 s is before the first strike at 0.12 s, so the target vanishes during the approach.
    // Only the attacker is read afterwards.
    f.app.advance(0.06);
    eng::destroy(&foe->gameObject());
    f.app.advance(1);
    EXPECT_FLOAT_EQ(me->getPosition().x, home.x);
}
