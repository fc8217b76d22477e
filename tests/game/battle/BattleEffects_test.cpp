// Effects on actors by their stacking rules and refusals, capture, death into tombs, the death
// mark, resurrection, and experience shared by damage.
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Skill.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"

using battle_test::BattleFixture;
using battle_test::neutral;

namespace {
// Turns a row and a column into the flat cell index that place and getGrid take, so the tests can
// speak of the board by rows and columns.
int at(int r, int c) { return BattleFixture::cellOf(r, c); }

}  // namespace

// Deriving from Duel instead of holding one puts f, me and foe in scope by their bare names.
// googletest builds a new fixture for each test, so the hp and effects that one test changes on
// these actors do not reach the next.
struct ActorEffects : ::testing::Test, battle_test::Duel {};

TEST_F(ActorEffects, StackingRules) {
    using T = Effect::Type;
    // Not active: one more round, so it lasts its own next three rounds.
    me->bActive = false;
    EXPECT_EQ(me->affectEffect(T::Poisoned, 3, 5, 0, 0, foe, false)->remainRounds, 4);
    // Active and acting on itself: the rounds it was given.
    foe->bActive = true;
    EXPECT_EQ(foe->affectEffect(T::Speed_Up, 3, 100, 0, 0, foe, false)->remainRounds, 3);
    // Unique and accumulating: one entry, capped, with the new rounds.
    foe->affectEffect(T::Anger, 5, 800, 0, 0, foe, false);
    auto anger = foe->affectEffect(T::Anger, 2, 300, 0, 0, foe, false);
    // 800 + 300 would be 1100, so the cap of 1000 shows. The rounds become the later 2, neither
    // the larger 5 nor the sum 7.
    EXPECT_EQ(anger->value1, 1000);
    EXPECT_EQ(anger->remainRounds, 2);
    // Not unique: other values stand apart; the same values again reuse the entry, new caster.
    auto a = foe->affectEffect(T::Attack_Up, 3, 300, 0, 0, foe, false);
    auto b = foe->affectEffect(T::Attack_Up, 3, 200, 0, 0, foe, false);
    EXPECT_NE(a, b);
    auto c = foe->affectEffect(T::Attack_Up, 3, 200, 0, 0, me, false);
    EXPECT_EQ(b, c);
    EXPECT_EQ(c->caster.get(), me);
    int ups = 0;
    // foe was also given Speed_Up and Anger above, so the entries are counted by type. Three
    // Attack_Up calls must have left two of them.
    for (const auto& e : foe->effectList) ups += e->type == T::Attack_Up;
    EXPECT_EQ(ups, 2);
    // A bad round count is logged and applied.
    EXPECT_NE(me->affectEffect(T::Attack_Down, 0, 1, 0, 0, nullptr, false), nullptr);
    EXPECT_TRUE(f.app.log().contains("remainRounds is wrong. rounds: 0"));
}

TEST_F(ActorEffects, RefusedForTheDeadAnIllusionAndAnImmuneEpic) {
    using T = Effect::Type;
    // hp is written directly, without hurt, so the refusal is tried on the hp alone and no blow is
    // processed beforehand.
    foe->dataobj->hp = 0;
    EXPECT_EQ(foe->affectEffect(T::Stunned, 1, 100, 0, 0, me, false), nullptr);
    // me has taken no damage, which leaves bFake as the ground for this refusal.
    me->bFake = true;
    EXPECT_EQ(me->affectEffect(T::Stunned, 1, 100, 0, 0, nullptr, false), nullptr);
    MonsterSprite* epic = f.place(BattleBoard::EPIC_MONSTER_POS_INDEX, true, MonsterKind::Epic);
    T immune = T::Unknown;
    // Asks the game's own rule for the first epic-immune type instead of naming one, so the test
    // follows changes to that rule. The scan starts at 1 and includes LAST_TYPE.
    for (int i = 1; i <= Effect::LAST_TYPE; ++i)
        if (Effect::isEpicImmune(T(i))) {
            immune = T(i);
            break;
        }
    // Unknown here means that the scan found nothing, and the refusal below would then say nothing
    // about immunity.
    ASSERT_NE(immune, T::Unknown);
    EXPECT_EQ(epic->affectEffect(immune, 2, 100, 0, 0, nullptr, false), nullptr);
    EXPECT_TRUE(epic->effectList.empty());
}

TEST(ActorCapture, ChanceByHpAndLuck) {
    EXPECT_EQ(MonsterSprite::getCaptureChance(33, 0.1f), 41);  // 33.5 to even is 34
    // At full hp and without luck a chance of 5 is left, not 0.
    EXPECT_EQ(MonsterSprite::getCaptureChance(100, 0), 5);
}

TEST_F(ActorEffects, CaptureEpicRefusedBabyGrowsUpAndPendingCapturesCountTowardTheLimit) {
    MonsterSprite* epic = f.place(BattleBoard::EPIC_MONSTER_POS_INDEX, true, MonsterKind::Epic);
    EXPECT_FALSE(epic->decideCapture(100));
    EXPECT_TRUE(f.app.log().contains("an epic monster cannot be captured!"));

    GameData* gd = GameData::Instance;
    TempData* td = TempData::Instance();
    ASSERT_TRUE(gd && td);
    // Both lists belong to the singletons and not to the fixture's own members, so they are
    // emptied before and after; an entry left over would shift the count that is held against the
    // limit.
    gd->capturedMonsters.clear();
    td->tmpCapturedMonsters.clear();
    // With 11 held, the first capture makes 12 and the next two must be refused. Nothing has
    // joined capturedMonsters by then, so the limit has to count the pending list too, or all
    // three would get in.
    for (int i = 0; i < 11; ++i) gd->capturedMonsters.push_back(Monster::getInstance(MonsterType::Treant, 1));
    std::vector<MonsterSprite*> targets;
    for (int row = 0; row < 3; ++row) {
        // The baby stands in row 0 and is tried first, which makes it the one that is accepted.
        MonsterSprite* t = f.place(at(row, 6), true, row == 0 ? MonsterKind::Baby : MonsterKind::Normal);
        t->dataobj->hp = 0 + 1;  // almost dead: 54 % + luck
        targets.push_back(t);
    }
    me->dataobj->luk = 10000;  // luck enough for a sure roll
    // No frame runs between the three attempts, so the pending entry must exist as soon as the
    // first call returns.
    for (MonsterSprite* t : targets) me->attemptCapture(t, {});
    EXPECT_EQ(td->tmpCapturedMonsters.size(), 1u);
    f.app.step(3);
    // One sound for each refusal, those of targets 1 and 2.
    EXPECT_EQ(f.app.audio().playCount("error_big_sound"), 2);
    EXPECT_TRUE(targets[0]->bWillRemove);
    EXPECT_EQ(td->tmpCapturedMonsters[0]->kind, MonsterKind::Normal);  // the baby grew up
    // A captured monster drops its stand position and its cell is free again, while a refused
    // target keeps standing and is not marked for removal.
    EXPECT_EQ(td->tmpCapturedMonsters[0]->tmpStandPosIndex, -1);
    EXPECT_FALSE(f.bs->getGrid(at(0, 6))->isOccupied());
    EXPECT_FALSE(targets[1]->bWillRemove);
    gd->capturedMonsters.clear();
    td->tmpCapturedMonsters.clear();
}

TEST_F(ActorEffects, DeathMakesATombPlaysTheCategorySoundAndFinallyDies) {
    using C = MonsterCreatureCategory;
    EXPECT_EQ(MonsterSprite::deathSoundName(C::SmallCreature), "death_small_creature_sound");
    EXPECT_EQ(MonsterSprite::deathSoundName(C::Female), "death_female_sound");
    foe->hurt(200, 0, me);
    EXPECT_FALSE(foe->isAlive());
    EXPECT_TRUE(foe->bDead);
    EXPECT_TRUE(foe->bEverDead);
    // The flags above are already set when hurt returns; the tomb is given half a second to
    // appear.
    f.app.advance(0.5);
    ASSERT_TRUE(foe->tomb);
    EXPECT_TRUE(foe->tomb->gameObject().activeSelf());
}

TEST_F(ActorEffects, APendingResurrectionLeavesATombWithoutDeathOrExperienceUntilItRises) {
    // me is listed as a fighter so that experience would have a receiver; with nobody to pay, an
    // unchanged exp would prove nothing.
    f.bs->monsters = {MonsterSpriteRef(me)};
    // The value counts in thousandths: 500 comes back below as the share 0.5, which raises foe
    // with 50 hp.
    foe->affectEffect(Effect::Type::Resurrectable, 5, 500, 0, 0, foe, false);
    const int exp = me->dataobj->exp;
    foe->hurt(200, 0, me);
    EXPECT_FALSE(foe->bDead);
    EXPECT_FLOAT_EQ(foe->tmpResurrectHpPercent, 0.5f);
    // The effect is used up by this death; what remains of it is the share stored in
    // tmpResurrectHpPercent.
    EXPECT_TRUE(foe->effectList.empty());
    EXPECT_EQ(me->dataobj->exp, exp);
    EXPECT_FALSE(foe->bEverDead);
    foe->resurrectMe(foe->tmpResurrectHpPercent, 1);
    foe->tmpResurrectHpPercent = 0;
    f.app.advance(1.1);
    EXPECT_EQ(foe->getHp(), 50);
}

TEST_F(ActorEffects, KilledRaisedAndKilledAgainReportsItsDeathAgainPaysOnceAndARaiseGivesAtLeastOneHp) {
    neutral(foe, 10, 5);
    // Another enemy stands, so the battle goes on.
    f.bs->enemies = {MonsterSpriteRef(foe), MonsterSpriteRef(f.place(at(0, 9), true))};
    // Starts the money at nothing, so that the figures below come from foe's deaths alone.
    f.bs->rewardDic.clear();
    const int reward = foe->dataobj->getDeadReward();
    // With a reward of 0, being paid once and being paid twice would look the same.
    ASSERT_GT(reward, 0);
    foe->hurt(10, 0, me);
    ASSERT_TRUE(foe->bDead);
    EXPECT_EQ(f.bs->rewardDic["money"], reward);
    foe->resurrectMe(0.1f, 1);  // 10 % of 5 rounds to 0
    f.app.advance(1.1);
    // 0.1 of 5 is 0.5, which rounds to the even 0. The floor of 1 is needed because a monster
    // raised with 0 hp would still be dead.
    EXPECT_EQ(foe->getHp(), 1);
    EXPECT_TRUE(foe->isAlive());
    EXPECT_FALSE(foe->bDead);
    foe->hurt(10, 0, me);
    EXPECT_TRUE(foe->bDead);
    // bEverDead outlasts the raise, whereas bDead went false with it and is now true again.
    EXPECT_TRUE(foe->bEverDead);
    EXPECT_EQ(f.bs->rewardDic["money"], reward);  // the reward of its first death only
}

TEST_F(ActorEffects, ADeathMarkOnADefenderDealsHalfAndAGoneKillerCountsAsNone) {
    foe->bDefend = true;
    foe->onDeathMarkGone(me);
    EXPECT_TRUE(foe->bWillDead);
    f.app.advance(1.1);
    // The mark takes half from a defender, 100 down to 50. bWillDead is set at once and cleared
    // when the delayed blow has landed.
    EXPECT_EQ(foe->getHp(), 50);
    EXPECT_FALSE(foe->bWillDead);

    foe->bDefend = false;
    MonsterSprite* killer = f.place(at(4, 4), false);
    foe->onDeathMarkGone(killer);
    // The killer is destroyed while the blow is still pending. What runs about a second later must
    // cope with the lost reference and still kill foe.
    eng::destroy(&killer->gameObject());
    f.app.advance(1.1);
    EXPECT_FALSE(foe->isAlive());
}

TEST_F(ActorEffects, AnEpicTombBrokenMidBattleFreesItsWholeFootprintAtOnce) {
    MonsterSprite* epic = f.place(BattleBoard::EPIC_MONSTER_POS_INDEX, true, MonsterKind::Epic);
    const auto cells = epic->getBrotherGrids();
    // With a footprint of one cell, freeing the cell it stands on would be enough and the scan
    // below would show nothing more.
    ASSERT_GT(cells.size(), 1u);
    neutral(epic, 10, 20);
    // The first blow takes hp from 20 to exactly 0, which leaves a tomb. The next 25 go past minus
    // its full hp, and that breaks it.
    epic->hurt(20, nullptr);
    epic->hurt(25, nullptr);  // -25 < -20: broken
    EXPECT_TRUE(epic->bWillRemove);
    // Looks through the whole board without running a frame first, so a release left to a later
    // frame would fail here.
    for (MyGrid* g : f.bs->board.grids) EXPECT_NE(g->occupiedObj.get(), epic);
}

TEST_F(ActorEffects, ElevenStrikesOnAWeakTombBreakItOnceAndTheAttackerWalksBack) {
    me->dataobj->skills.push_back(Skill::getInstance(SkillType::Extra_Strike, 10, me->dataobj.get()));
    me->dataobj->skills.back()->effect = 200;
    // foe is made a tomb by hand, with a full hp of 5, so the strikes meet a tomb from the start
    // and it breaks while strikes are still to come.
    neutral(foe, 1, 5);
    foe->dataobj->hp = 0;
    foe->bDead = true;
    me->moveToAttack(foe, 1, false);
    f.app.advance(3);
    EXPECT_EQ(f.app.audio().playCount("debris_sound"), 1);  // broken once
    EXPECT_NEAR(me->getPosition().x, me->initialPos.x, 1e-3);
}

TEST_F(ActorEffects, AnAttackerDyingInItsOwnAttackLosesTheRestOfItsStrikes) {
    me->dataobj->skills.push_back(Skill::getInstance(SkillType::Extra_Strike, 10, me->dataobj.get()));
    me->dataobj->skills.back()->effect = 200;
    neutral(me, 10, 10);
    me->dataobj->skills.push_back(Skill::getInstance(SkillType::Extra_Strike, 10, me->dataobj.get()));
    me->dataobj->skills.back()->effect = 200;
    // 600 thousandths send 6 of each 10 damage back. me falls from 10 hp to 4 and then to -2, so
    // it dies on its second strike, and foe has lost two strikes of 10 out of 100.
    foe->dataobj->addExtraAttribute(AttributeType::Physical_Dmg_Reflection, 600);
    me->moveToAttack(foe, 1, false);
    f.app.advance(3);
    EXPECT_FALSE(me->isAlive());
    EXPECT_EQ(foe->getHp(), 80);  // the strikes after its death never ran
}

TEST_F(ActorEffects, ExperienceByDamageAndSharesWithTheDeadOnesPooled) {
    // A level-1 enemy: 100 in all, 30 shared equally, 70 by damage.
    MonsterSprite* second = f.place(at(3, 2), false);
    MonsterSprite* dead = f.place(at(4, 2), false);
    // Equal levels, no experience and no zodiac sign leave damage and shares as the things that
    // tell the three apart.
    for (MonsterSprite* ms : {me, second, dead}) {
        ms->dataobj->level = 1;
        ms->dataobj->exp = 0;
        ms->dataobj->playerZodiac = Const::ZodiacSign::Unknown;
    }
    dead->dataobj->hp = 0;
    MonsterPtr enemy = Monster::getInstance(MonsterType::Treant, 1);
    // init gives foe another data object, so the enemy flag and neutral's values have to be set
    // after it.
    foe->init(enemy);
    foe->bEnemy = true;
    neutral(foe, 10, 7);
    f.bs->monsters = {MonsterSpriteRef(me), MonsterSpriteRef(second), MonsterSpriteRef(dead)};
    // The damage record is keyed by the monster's data, not by its sprite. With 3 here and 7 from
    // the blow, the 70 paid by damage split into 21 and 49.
    foe->hurtDic[second->dataobj] = 3;
    foe->hurt(7, 0, me);  // 7 by me, 3 by second
    // me: 15 + 49 + 4; second: 15 + 21 + 4; the dead one's 15 pooled and halved to 8.
    EXPECT_EQ(me->dataobj->exp, 68);
    EXPECT_EQ(second->dataobj->exp, 40);
    EXPECT_EQ(dead->dataobj->exp, 0);
}

TEST_F(ActorEffects, FreeingTheEnemiesLeavesTheDamageAndExperienceRecordsSafe) {
    TempData* td = TempData::Instance();
    ASSERT_TRUE(td);
    MonsterPtr enemy = Monster::getInstance(MonsterType::Treant, 1);
    me->hurtDic[enemy] = 5;
    td->earnedExpDic[enemy] = 9;
    std::weak_ptr<Monster> w = enemy;
    // Drops the test's own handle, so from here on the two records are what keeps the monster
    // alive.
    enemy.reset();
    eng::destroy(&foe->gameObject());
    f.app.step();
    EXPECT_FALSE(w.expired());  // the records keep it
    // Reading level through each key touches the monster itself, which a record that did not own
    // it could not allow.
    for (const auto& [m, v] : me->hurtDic) EXPECT_GT(m->level, 0);
    for (const auto& [m, v] : td->earnedExpDic) EXPECT_GT(m->level, 0);
    me->hurtDic.clear();
    td->clearEarnedExpDic();
    // Once both records are cleared nothing else may hold the monster, or it would never be freed.
    EXPECT_TRUE(w.expired());
}

TEST_F(ActorEffects, ACapturedEnemyHasItsSkillPointsRecountedWithoutLibraAndCountsInTheStatistics) {
    TempData* td = TempData::Instance();
    GameData* gd = GameData::Instance;
    ASSERT_TRUE(td && gd);
    td->tmpCapturedMonsters.clear();
    Monster& m = *foe->dataobj;
    m.level = 3;
    m.playerZodiac = Const::ZodiacSign::Unknown;
    m.talent.reset();
    m.skills = {Skill::getInstance(SkillType::Extra_Strike, 2, &m), Skill::getInstance(SkillType::Fear, 1, &m)};
    // A figure the recount cannot leave standing: skills of level 2 and 1 at monster level 3 must
    // bring it to 1.
    m.skillPts = 99;
    // The counter is compared with its own earlier value, so captures counted before this test do
    // not matter.
    const int before = gd->getStatisticsData(Const::StatisticsType::CAPTURE_MONSTER_COUNT);
    foe->setAsCaptured();
    foe->setAsCaptured();  // once only
    EXPECT_EQ(m.skillPts, 1);
    EXPECT_EQ(td->tmpCapturedMonsters.size(), 1u);
    EXPECT_EQ(gd->getStatisticsData(Const::StatisticsType::CAPTURE_MONSTER_COUNT), before + 1);
    // The Ref turns empty when its object is destroyed, so it can still be asked after the fade,
    // when the raw pointer foe may no longer be used.
    eng::Ref<MonsterSprite> ref(foe);
    f.app.advance(1.3);
    EXPECT_FALSE(ref);  // faded out and gone
    td->tmpCapturedMonsters.clear();
}

TEST_F(ActorEffects, TheCaptureAnimationStandsOverTheTargetAndADefenderShowsItsShield) {
    me->attemptCapture(foe, {});
    f.app.step(3);
    eng::Transform* layer = f.bs->getEffectLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->find("Capture Animation"), nullptr);
    me->bDefend = true;
    me->hurt(10, nullptr);
    ASSERT_TRUE(me->shieldAnim);
    EXPECT_TRUE(me->shieldAnim->activeSelf());
    f.app.advance(0.4);
    // The shield is switched off and not destroyed, so shieldAnim still points to it after the 0.4
    // s.
    EXPECT_FALSE(me->shieldAnim->activeSelf());
}
