// Chosen actions playing out: the attack with allies joining in and its wait, the skill, magic and
// talent waits, what fails spending nothing, confusion, the rage meter's sources, the overlay
// signs, help that outlives its attacker or loses its target, dead-target skills aimed at tombs
// and friends kept out of a friend's skill.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "game/combat/MagicPerformer.hpp"
#include "game/combat/SkillPerformer.hpp"
#include "game/combat/TalentPerformer.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/util/SmoothCamera2D.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"

using battle_test::BattleFixture;
using battle_test::giveEffect;
using battle_test::learn;
using Act = MonsterSprite::Action;

namespace {
int at(int r, int c) { return BattleFixture::cellOf(r, c); }

// An executor installed as the battle's one instance while it lives, recording what it was asked.
template <class Base>
struct Installed : Base {
    // The initialiser runs before the constructor body, so this keeps the old instance before
    // Instance is overwritten; the destructor puts it back. Two of the same kind must therefore
    // end in reverse order of their creation, as locals do.
    Base* previous = Base::Instance;
    Installed() { Base::Instance = this; }
    ~Installed() override { Base::Instance = previous; }
    // calls and targets are filled together by hit(): entry n of both belongs to the same call,
    // with a null target where the executor gets none.
    std::vector<std::string> calls;
    std::vector<MonsterSprite*> targets;
    float wait = 0;
    float hit(const char* name, MonsterSprite* target) {
        calls.push_back(name);
        targets.push_back(target);
        return wait;
    }
};
// Records these four skills in place of playing them, so they deal no damage of their own; a skill
// not listed here would still reach SkillPerformer's own method.
struct Skills : Installed<SkillPerformer> {
    float performBite(MonsterSprite*, Skill*, MonsterSprite* t) override { return hit("Bite", t); }
    float performGuard(MonsterSprite*, Skill*, MonsterSprite* t) override { return hit("Guard", t); }
    float performEatCorpse(MonsterSprite*, Skill*, MonsterSprite* t) override { return hit("Eat_Corpse", t); }
    float performResurrect(MonsterSprite*, Skill*, MonsterSprite* t) override { return hit("Resurrect", t); }
};
struct Magics : Installed<MagicPerformer> {
    float performFireball(MonsterSprite* caster, Magic*, MonsterSprite*) override {
        // Records the target the action stored on the caster, not the one passed in, so a test
        // sees what the action chose when none was given. The cast needs that target to be a
        // monster.
        return hit("Fireball", static_cast<MonsterSprite*>(caster->targetObj.get()));
    }
};
struct Talents : Installed<TalentPerformer> {
    float performNatureForce(MonsterSprite*, Talent*) override { return hit("Nature_Force", nullptr); }
};

struct Field {
    BattleFixture f;
    // A blank monster (strikes for 10, of 100 HP) facing the other side: no backstab.
    MonsterSprite* place(int row, int col, bool enemy, int hp = 100) {
        MonsterSprite* ms = battle_test::ready(f.place(at(row, col), enemy), hp);
        ms->bRevertDir = enemy;
        return ms;
    }
    // Runs the actor's action routine to its end; the game seconds it took.
    double run(MonsterSprite* ms) {
        eng::RoutineHandle h = f.bs->startRoutine(ms->startAction());
        // The routine runs up to its first wait inside startRoutine(), before game time moves, so
        // this is the true beginning. The 6 s limit below turns an action that does not end into a
        // failure and not a hang.
        const double start = eng::Time::time();
        EXPECT_TRUE(f.app.runUntil([&] { return !h.running(); }, 6.0));
        return eng::Time::time() - start;
    }
    eng::RoutineHandle start(MonsterSprite* ms) { return f.bs->startRoutine(ms->startAction()); }
};

// Two frames of 0.02 s: each wait ends in the first frame at or past its time.
constexpr double FRAMES = 0.045;
}  // namespace

TEST(BattleActions, TwoAlliesBesideTheTargetJoinInAtAFactorOfOnePointTwo) {
    Field b;
    MonsterSprite* me = b.place(2, 2, false);
    MonsterSprite* foe = b.place(2, 3, true);
    MonsterSprite* up = b.place(1, 3, false);
    MonsterSprite* down = b.place(3, 3, false);
    b.f.app.step();
    me->action = Act::Attack;
    me->targetObj = eng::Ref<BattlefieldObject>(foe);
    eng::RoutineHandle h = b.start(me);
    const double t0 = eng::Time::time();
    // Advances to a moment counted from t0 instead of by a step, so the rounding to whole frames
    // does not add up over the checks.
    auto until = [&](double t) { b.f.app.advance(t0 + t - eng::Time::time()); };
    // The helpers come in the order of the cells around the target: left, right, down, up.
    until(0.13);
    // The attacker holds the left cell and the right one is empty, so the friend below is the
    // first helper. Each helper starts 0.15 s after the one before: down at 0.15, up at 0.3, which
    // the moments 0.13, 0.17 and 0.33 bracket.
    EXPECT_FALSE(down->bMoving);
    until(0.17);
    EXPECT_TRUE(down->bMoving);
    EXPECT_FALSE(up->bMoving);
    until(0.33);
    EXPECT_TRUE(up->bMoving);
    ASSERT_TRUE(b.f.app.runUntil([&] { return !h.running(); }, 2.0));
    // The attacker's walk-in and one strike (0.12 + 0.2), the two helps 0.3, the closing 0.03.
    EXPECT_NEAR(eng::Time::time() - t0, 0.32 + 0.3 + 0.03, FRAMES);
    b.f.app.advance(1.0);
    // 10 damage times 1.2 is 12, for the attacker and both helpers alike: 100 - 36 leaves 64.
    EXPECT_EQ(foe->getHp(), 100 - 3 * 12);
    EXPECT_EQ(me->dataobj->ap, 190);
    EXPECT_EQ(up->dataobj->ap, 200);  // helping costs nothing
    EXPECT_EQ(b.f.bs->ragePts, 1);  // the attack; the foe's hurts raise nothing
}

TEST(BattleActions, TheWaitsOfASkillAMagicAndATalent) {
    {
        // A skill waits at least 0.7 s whatever its executor returns.
        Field b;
        Skills skills;
        skills.wait = 0.2f;
        MonsterSprite* me = b.place(2, 2, false);
        MonsterSprite* foe = b.place(2, 3, true);
        learn(me, SkillType::Bite);
        me->action = Act::Skill;
        me->selectedSkill = me->dataobj->getSkill(SkillType::Bite);
        // The executor's 0.2 s is below the floor, so 0.7 counts, and 0.03 is the closing wait
        // that ends an action.
        EXPECT_NEAR(b.run(me), 0.7 + 0.03, FRAMES);
        EXPECT_EQ(skills.targets, std::vector<MonsterSprite*>{foe});
        EXPECT_EQ(me->dataobj->ap, 200 - me->selectedSkill->cost);
    }
    {
        // A magic lands 0.3 s after the cast starts and the action waits 1 s.
        Field b;
        Magics magics;
        MonsterSprite* me = b.place(2, 2, false);
        MonsterSprite* foe = b.place(2, 5, true);
        MagicPtr fireball = learn(me, MagicType::Fireball);
        me->action = Act::Magic;
        me->selectedMagic = fireball;
        eng::RoutineHandle h = b.start(me);
        const double t0 = eng::Time::time();
        // 0.27 s is just short of the landing at 0.3 and 0.27 + 0.06 = 0.33 just past it, each
        // with room for a frame of 0.02.
        b.f.app.advance(0.27);
        EXPECT_TRUE(magics.calls.empty());
        b.f.app.advance(0.06);
        EXPECT_EQ(magics.targets, std::vector<MonsterSprite*>{foe});
        ASSERT_TRUE(b.f.app.runUntil([&] { return !h.running(); }, 2.0));
        EXPECT_NEAR(eng::Time::time() - t0, 1.0 + 0.03, FRAMES);
        EXPECT_EQ(me->dataobj->ap, 190);
        EXPECT_EQ(me->dataobj->mp, 200 - fireball->getActualCost());
    }
    {
        // Below a full meter a talent only logs; at full the panel empties the meter at once and
        // the talent runs after its 1.5 s.
        Field b;
        Talents talents;
        talents.wait = 0.4f;
        MonsterSprite* me = b.place(2, 2, false);
        TalentPtr talent = learn(me, TalentType::Nature_Force);
        me->action = Act::Talent;
        // One point short of full: the attempt must end after the closing wait, leave the 99
        // points alone and not reach the executor.
        b.f.bs->ragePts = 99;
        EXPECT_NEAR(b.run(me), 0.03, FRAMES);
        EXPECT_TRUE(b.f.app.log().contains(me->getName() + " cannot perform talent!"));
        EXPECT_EQ(b.f.bs->ragePts, 99);
        EXPECT_TRUE(talents.calls.empty());

        b.f.bs->ragePts = 100;
        // start() and not run(), because the next check reads the meter before a single frame has
        // passed: the emptying belongs to the first stretch of the routine, ahead of its first
        // wait.
        eng::RoutineHandle h = b.start(me);
        const double t0 = eng::Time::time();
        EXPECT_EQ(b.f.bs->ragePts, 0);
        b.f.app.advance(1.45);
        EXPECT_TRUE(talents.calls.empty());
        b.f.app.advance(0.1);
        EXPECT_EQ(talents.calls, std::vector<std::string>{"Nature_Force"});
        // Measured from the full 200, so it also shows that the refused attempt above took no AP.
        EXPECT_EQ(me->dataobj->ap, 200 - talent->cost);
        ASSERT_TRUE(b.f.app.runUntil([&] { return !h.running(); }, 2.0));
        EXPECT_NEAR(eng::Time::time() - t0, 1.5 + 0.4 + 0.03, FRAMES + 0.02);  // three waits
    }
}

TEST(BattleActions, WhatFailsSpendsNothingAndEndsAfterTheClosingWait) {
    struct Case {
        const char* what;
        std::function<void(Field&, MonsterSprite* me)> arrange;
        std::string message;  // empty: none
        int level;
    };
    const int info = int(eng::Log::Level::Info), warning = int(eng::Log::Level::Warning);
    const Case cases[] = {
        {"too few AP",
         [](Field&, MonsterSprite* me) {
             me->action = Act::Attack;
             // An attack needs 10 AP. The board has no target either, so the expected message
             // shows that the AP are checked before a target is looked for.
             me->dataobj->ap = 5;
         },
         "ap is not enough! reqAp: 10, ap: 5, action: Attack", info},
        {"an attack with nothing beside", [](Field&, MonsterSprite* me) { me->action = Act::Attack; },
         "there is no available target!", warning},
        {"a capture without a monster", [](Field&, MonsterSprite* me) { me->action = Act::Capture; },
         "there is no available target!", warning},
        {"a capture of a monster not beside",
         [](Field& b, MonsterSprite* me) {
             me->action = Act::Capture;
             // Four cells away. This ends without a warning, so the loop checks the log for
             // silence instead of a message.
             me->targetObj = eng::Ref<BattlefieldObject>(b.place(2, 6, true));
         },
         "", info},
        {"no skill selected",
         [](Field&, MonsterSprite* me) {
             me->action = Act::Skill;
             // With no skill selected the action asks for 999 AP, more than the 200 a monster
             // starts with; without this line the AP check would stop it and the missing skill
             // would not be reached.
             me->dataobj->ap = 999;
         },
         "cannot get the selected skill!", warning},
        {"a skill not learned",
         [](Field& b, MonsterSprite* me) {
             b.place(2, 3, true);
             me->action = Act::Skill;
             me->selectedSkill = learn(me, SkillType::Bite, 0);
         },
         "the selected skill cannot be performed! skill: ", warning},
        {"a skill on a target it cannot take",
         [](Field& b, MonsterSprite* me) {
             me->action = Act::Skill;
             me->selectedSkill = learn(me, SkillType::Bite);
             me->targetObj = eng::Ref<BattlefieldObject>(b.place(2, 5, false));
         },
         "cannot proceed skill: ", warning},
        {"no magic selected",
         [](Field&, MonsterSprite* me) {
             me->action = Act::Magic;
             me->dataobj->ap = 999;
         },
         "cannot get the selected magic!", warning},
        {"a magic without its MP",
         [](Field& b, MonsterSprite* me) {
             b.place(2, 4, true);
             me->action = Act::Magic;
             me->selectedMagic = learn(me, MagicType::Fireball);
             me->dataobj->mp = 1;
         },
         "the selected magic cannot be performed! magic: ", warning},
        {"a magic on a tomb",
         [](Field& b, MonsterSprite* me) {
             me->action = Act::Magic;
             me->selectedMagic = learn(me, MagicType::Fireball);
             me->targetObj = eng::Ref<BattlefieldObject>(b.place(2, 4, true, 0));
         },
         "cannot proceed magic action!", warning},
        {"a talent without a full meter",
         [](Field& b, MonsterSprite* me) {
             learn(me, TalentType::Nature_Force);
             me->action = Act::Talent;
             b.f.bs->ragePts = 60;
         },
         " cannot perform talent!", info},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field b;
        Skills skills;
        MonsterSprite* me = b.place(2, 2, false);
        c.arrange(b, me);
        // Read after arrange(), which itself changes AP, MP and rage; the action must then leave
        // these values as they are. The log is cleared at the same point so that lines from the
        // setup do not count.
        const int ap = me->dataobj->ap, mp = me->dataobj->mp, rage = b.f.bs->ragePts;
        b.f.app.log().clear();
        // 0.03 s is the closing wait alone: a refused action adds no wait of its own.
        EXPECT_NEAR(b.run(me), 0.03, FRAMES);
        EXPECT_EQ(me->dataobj->ap, ap);
        EXPECT_EQ(me->dataobj->mp, mp);
        EXPECT_EQ(b.f.bs->ragePts, rage);
        EXPECT_TRUE(skills.calls.empty());
        if (!c.message.empty()) EXPECT_TRUE(b.f.app.log().contains(c.message, c.level)) << b.f.app.log().tail(8);
        else EXPECT_EQ(b.f.app.log().count("", warning), 0) << b.f.app.log().tail(8);
    }
}

TEST(BattleActions, ConfusionOfAThousandTakesEveryTurnAndNoneNever) {
    Field b;
    MonsterSprite* me = b.place(2, 2, false);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        eng::Random::seed(seed);
        // Preset to -1 here and to 0 in the second loop, values that fail the checks, so a pass
        // shows that checkCondition() really writes the wait.
        float wait = -1;
        EXPECT_TRUE(me->checkCondition(wait));
        EXPECT_EQ(wait, 0.0f);
    }
    giveEffect(me, Effect::Type::Confusion, 1000);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        eng::Random::seed(seed);
        float wait = 0;
        // False means the turn is lost, and the 0.7 s is what the lost turn takes; with 1000 this
        // must hold for any draw, hence the twenty seeds.
        EXPECT_FALSE(me->checkCondition(wait));
        EXPECT_FLOAT_EQ(wait, 0.7f);
    }
}

TEST(BattleActions, TheRageMeterRisesForThePlayersOwnMonstersOnlyAndNotPastAFullMeter) {
    struct Case {
        const char* what;
        // The attack cases differ from the first in one flag at a time, so a changed rise points
        // at the flag that caused it.
        bool enemy, fake, summoned;
        Act act;
        int rise;
    } cases[] = {
        {"a player's monster attacks", false, false, false, Act::Attack, 1},
        {"an enemy attacks", true, false, false, Act::Attack, 0},
        {"an illusion attacks", false, true, false, Act::Attack, 0},
        {"a summoned monster attacks", false, false, true, Act::Attack, 0},
        {"a player's monster defends", false, false, false, Act::Defend, 0},
        {"a player's monster rests", false, false, false, Act::Rest, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field b;
        MonsterSprite* me = b.place(2, 2, c.enemy);
        // An enemy's tomb to strike: no player's monster is hurt.
        MonsterSprite* tomb = b.place(2, 3, true, 0);
        me->bFake = c.fake;
        me->bSummoned = c.summoned;
        me->bActive = true;
        me->action = c.act;
        me->targetObj = eng::Ref<BattlefieldObject>(tomb);
        // Far from full, so a rise that stays away is due to the monster or its action and not to
        // the cap.
        b.f.bs->ragePts = 10;
        b.run(me);
        EXPECT_EQ(b.f.bs->ragePts, 10 + c.rise);
    }
    Field b;
    MonsterSprite* me = b.place(2, 2, false);
    MonsterSprite* foe = b.place(2, 5, true);
    b.f.bs->ragePts = 40;
    // Both hits go through hurt() with an attacker given: the side of the one hurt decides, not
    // the side of the one striking.
    foe->hurt(5, 0, me);
    EXPECT_EQ(b.f.bs->ragePts, 40);  // an enemy hurt
    me->hurt(5, 0, foe);
    EXPECT_EQ(b.f.bs->ragePts, 41);
    // The rage pick-up at 99 leaves 149; nothing more is added until a talent empties it.
    b.f.bs->ragePts = 99;
    // The points are added whole even when they pass 100. The limit works the other way: hurt()
    // and incrRagePoints() add nothing once the meter is full.
    b.f.bs->incrRagePts(50);
    EXPECT_EQ(b.f.bs->ragePts, 149);
    me->hurt(5, 0, foe);
    me->incrRagePoints();
    EXPECT_EQ(b.f.bs->ragePts, 149);
    EXPECT_TRUE(b.f.bs->isRageMaximum());
    b.f.bs->resetRagePts();
    EXPECT_EQ(b.f.bs->ragePts, 0);
    EXPECT_FALSE(b.f.bs->isRageMaximum());
}

TEST(BattleActions, TheOverlaySignsAreReusedFadedAndHidden) {
    Field b;
    MonsterSprite* me = b.place(2, 2, false);
    MonsterSprite* baby = b.f.place(at(4, 4), false, MonsterKind::Baby);
    b.f.app.step();
    // Counts the signs of one name on a monster's effect layer, so a sign made anew rather than
    // reused shows as 2.
    auto signs = [](MonsterSprite* ms, const char* name) {
        int n = 0;
        eng::Transform* layer = ms->effectLayer.get();
        for (size_t i = 0; i < layer->childCount(); ++i) n += layer->childAt(i)->gameObject().name() == name;
        return n;
    };
    EXPECT_FLOAT_EQ(me->playProtectingEffect(0.6f), 0.6f);
    EXPECT_FLOAT_EQ(me->playProtectingEffect(0.6f), 0.6f);
    EXPECT_EQ(signs(me, "Protecting Effect"), 1);
    eng::GameObject* sign = &me->effectLayer->find("Protecting Effect")->gameObject();
    EXPECT_EQ(sign->get<eng::SpriteRenderer>()->sortingOrder, me->getSortingOrder() + 1);
    // 0.3 s is inside the 0.6 s of the sign and 0.9 s past it, which leaves time for the fade.
    b.f.app.advance(0.3);
    EXPECT_TRUE(sign->activeSelf());
    b.f.app.advance(0.6);
    EXPECT_FALSE(sign->activeSelf());
    // The hidden sign is switched on again; the count of 1 shows that no second object was made
    // for it.
    me->playProtectingEffect(0.6f);
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_EQ(signs(me, "Protecting Effect"), 1);

    EXPECT_FLOAT_EQ(baby->playWebAnim(1.0f), 1.0f);
    eng::GameObject* web = &baby->effectLayer->find("Web Effect")->gameObject();
    // The baby's web is half size; abs() leaves open which way it is mirrored.
    EXPECT_FLOAT_EQ(std::abs(web->transform().localScale.x), 0.5f);
    EXPECT_EQ(signs(baby, "Protecting Effect"), 0);
}

TEST(BattleActions, AHelpWithoutItsAllyOrTargetDoesNothingAndOneWithoutItsAttackerStillRuns) {
    {
        Field b;
        MonsterSprite* me = b.place(2, 2, false);
        MonsterSprite* foe = b.place(2, 3, true);
        MonsterSprite* ally = b.place(1, 3, false);
        MonsterSprite* gone = b.place(3, 3, false);
        const eng::Vec3 at = ally->transform().position();
        // Returns at once with 2 x 0.15 s and merely schedules the helps, so what is destroyed in
        // the next lines is gone before the first one starts.
        EXPECT_FLOAT_EQ(me->makeAlliesHelpAttack(foe, {ally, gone}, 1.2f), 0.3f);
        eng::destroy(&gone->gameObject());
        eng::destroy(&foe->gameObject());
        // 0.6 s covers both start times, 0.15 and 0.3, so an ally that stands still has been
        // skipped and is not just late.
        b.f.app.advance(0.6);
        EXPECT_FALSE(ally->bMoving);
        EXPECT_EQ(ally->transform().position(), at);
    }
    Field b;
    MonsterSprite* me = b.place(2, 2, false);
    MonsterSprite* foe = b.place(2, 3, true);
    MonsterSprite* ally = b.place(1, 3, false);
    me->makeAlliesHelpAttack(foe, {ally}, 1.1f);
    // The scheduled help must not hang on the attacker's object: it is destroyed here and the ally
    // still strikes, for 10 x 1.1 = 11.
    eng::destroy(&me->gameObject());
    b.f.app.advance(1.0);
    EXPECT_EQ(foe->getHp(), 100 - 11);
}

TEST(BattleActions, ADeadTargetSkillChosenWithoutATargetAimsAtATombOfTheSideItCounts) {
    struct Case {
        const char* what;
        SkillType type;
        bool tombOfEnemy;  // the tomb beside the caster and the living monster beside it
        const char* call;
    } cases[] = {
        {"Eat_Corpse eats the enemy's tomb, not the living enemy", SkillType::Eat_Corpse, true, "Eat_Corpse"},
        {"Resurrect raises the friend's tomb, not the living friend", SkillType::Resurrect, false, "Resurrect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field b;
        Skills skills;
        MonsterSprite* me = b.place(2, 2, false);
        MonsterSprite* tomb = b.place(2, 3, c.tombOfEnemy, 0);
        // A living monster of the same side stands beside the caster too, so being dead is the one
        // thing that sets the tomb apart.
        b.place(1, 2, c.tombOfEnemy);
        learn(me, c.type);
        MonsterPref& pref = *me->dataobj->pref;
        pref.bCustomize = true;
        pref.actionChanceList = {0, 0, 100, 0};
        pref.skillChanceList = {100};
        b.run(me);  // the choice is the computer's: action, skill, no target
        EXPECT_EQ(skills.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(skills.targets, std::vector<MonsterSprite*>{tomb});
    }
}

TEST(BattleActions, FriendsJoinAnEnemyTargetedSkillButNotOneOnAFriend) {
    {
        // Guard on a friend, another friend beside it: nobody strikes the one being guarded.
        Field b;
        Skills skills;
        MonsterSprite* me = b.place(2, 2, false);
        MonsterSprite* guarded = b.place(2, 3, false);
        MonsterSprite* beside = b.place(1, 3, false);
        me->action = Act::Skill;
        me->selectedSkill = learn(me, SkillType::Guard);
        me->targetObj = eng::Ref<BattlefieldObject>(guarded);
        // No 0.15 s for a helper in the total, although a friend stands beside the guarded one.
        EXPECT_NEAR(b.run(me), 0.7 + 0.03, FRAMES);
        b.f.app.advance(1.0);
        EXPECT_EQ(skills.calls, std::vector<std::string>{"Guard"});
        EXPECT_FALSE(beside->bMoving);
        EXPECT_EQ(guarded->getHp(), 100);
    }
    // Bite on an enemy with a friend beside it: the friend joins in at 1.1.
    Field b;
    Skills skills;
    MonsterSprite* me = b.place(2, 2, false);
    MonsterSprite* foe = b.place(2, 3, true);
    b.place(1, 3, false);
    me->action = Act::Skill;
    me->selectedSkill = learn(me, SkillType::Bite);
    // The floor of 0.7 s, 0.15 s for the one friend who joins in and the closing 0.03 s.
    EXPECT_NEAR(b.run(me), 0.7 + 0.15 + 0.03, FRAMES);
    b.f.app.advance(1.0);
    // Bite is recorded and not played, so the 11 lost are the friend's strike alone, 10 x 1.1.
    EXPECT_EQ(foe->getHp(), 100 - 11);
}

TEST(BattleActions, TheCameraGoesToTheActorOrToTheMidpointWithAnother) {
    Field b;
    MonsterSprite* me = b.place(2, 2, false);
    MonsterSprite* foe = b.place(2, 5, true);
    // The battle's own follower, with a view small enough that the board's bounds leave both
    // points as they are.
    eng::GameObject* cam = eng::findActive("MainCamera");
    ASSERT_NE(cam, nullptr);
    SmoothCamera2D* follow = cam->get<SmoothCamera2D>();
    ASSERT_NE(follow, nullptr);
    follow->setTargetWorldSize({1, 1});
    // moveCamera() sets the follower's aim at once, so the target position can be read without
    // stepping a frame.
    me->moveCamera(nullptr);
    EXPECT_EQ(follow->getTargetPosition().xy(), me->getPosition());
    me->moveCamera(foe);
    const eng::Vec2 p = me->getPosition(), q = foe->getPosition();
    EXPECT_EQ(follow->getTargetPosition().xy(), (eng::Vec2{(p.x + q.x) / 2, (p.y + q.y) / 2}));
}

TEST(BattleActions, TheApEachActionNeedsAndTheCheapestSkillAndSpell) {
    Field b;
    MonsterSprite* me = b.place(2, 2, false);
    // The answer for a monster with nothing learned: larger than its 200 AP or MP, so a comparison
    // with what it has fails by itself.
    EXPECT_EQ(me->getSkillMinApCost(), 9999);
    EXPECT_EQ(me->getMagicMinMpCost(), 9999);
    learn(me, SkillType::Revive);  // passive, costs nothing: not counted
    SkillPtr leech = learn(me, SkillType::Leech);
    learn(me, SkillType::Bite);
    MagicPtr fireball = learn(me, MagicType::Fireball);
    learn(me, MagicType::Paralyze);
    TalentPtr talent = learn(me, TalentType::Nature_Force);
    // The cheaper of Leech and Bite; counting the free Revive would give 0.
    EXPECT_EQ(me->getSkillMinApCost(), 20);
    EXPECT_EQ(me->getMagicMinMpCost(), fireball->getActualCost());
    me->selectedSkill = leech;
    struct Case {
        // 999 is the answer where no cost can be named, as for Unknown and for the value 8, which
        // is cast from a bare number to try the fallback.
        Act act;
        int ap;
    } cases[] = {{Act::Rest, 0},    {Act::Attack, 10}, {Act::Defend, 5},          {Act::Skill, leech->cost},
                 {Act::Magic, 10},  {Act::Capture, 10}, {Act::Talent, talent->cost}, {Act::Unknown, 999},
                 {Act(8), 999}};
    for (const Case& c : cases) EXPECT_EQ(me->getActionReqAp(c.act), c.ap) << int(c.act);
    me->selectedSkill.reset();
    me->dataobj->talent.reset();
    // With no skill selected or no talent the cost turns into 999, which a monster with 200 AP
    // cannot pay, so the action is refused on AP alone.
    EXPECT_EQ(me->getActionReqAp(Act::Skill), 999);
    EXPECT_EQ(me->getActionReqAp(Act::Talent), 999);
}
