// What monsters without a command choose on small boards (rest, self-help in danger, mass or
// single heals, area or single spells, negative spells by the effects already carried, the
// owner's preferences, talents, Chaos) and where they walk before acting.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/random.hpp"
#include "engine/platform/log.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"

using battle_test::BattleFixture;
using battle_test::giveEffect;
using battle_test::learn;
using Act = MonsterSprite::Action;

namespace {
int at(int r, int c) { return BattleFixture::cellOf(r, c); }

// Sets pInte to 6, the value the spell choices and the danger roll below are tested with, and
// hands the same pointer back so the call can wrap place().
MonsterSprite* smart(MonsterSprite* ms) {
    ms->dataobj->pInte = 6;
    return ms;
}

// Overwrites the preferences the monster already has, so pref must not be null. The second entry
// of actions stands for Defend and the third for Skill, as the tests below show; skills holds the
// chances of the active skills. With {0, 0, 100, 0} and {100} any draw from 0 to 99 lands on the
// first active skill, so no seed is needed.
void customise(MonsterSprite* ms, std::vector<int> actions, std::vector<int> skills = {}, bool useTalent = false) {
    MonsterPref& p = *ms->dataobj->pref;
    p.bCustomize = true;
    p.bUseTalent = useTalent;
    p.actionChanceList = std::move(actions);
    p.skillChanceList = std::move(skills);
}

// One battle per case. An hp of 30 puts a monster under the 35 % danger mark and 0 makes it a
// tomb; the default of 100 is a healthy one. Distances on this board count rows plus columns: (0,
// 0) to (5, 9) is 14.
struct Board {
    BattleFixture f;
    MonsterSprite* place(int row, int col, bool enemy, int hp = 100) { return battle_test::ready(f.place(at(row, col), enemy), hp); }
};
}  // namespace

TEST(BattleAIChoices, SmallBoards) {
    struct Case {
        const char* what;
        std::function<void(Board&)> check;
    };
    const Case cases[] = {
        {"nothing adjacent rests",
         [](Board& b) {
             MonsterSprite* me = b.place(2, 2, false);
             b.place(2, 7, true);
             me->processAI();
             EXPECT_EQ(me->action, Act::Rest);
             EXPECT_FALSE(me->targetObj);
         }},
        {"three endangered, the caster counted, get the mass heal with no target",
         [](Board& b) {
             MonsterSprite* me = smart(b.place(2, 2, false, 30));
             b.place(1, 2, false, 30);
             b.place(2, 4, false, 30);
             learn(me, MagicType::Heal);
             learn(me, MagicType::Mass_Heal);
             EXPECT_TRUE(me->processMagicAI(MagicKind::Positive));
             EXPECT_EQ(me->action, Act::Magic);
             EXPECT_EQ(me->selectedMagic->type, MagicType::Mass_Heal);
             EXPECT_FALSE(me->targetObj);
         }},
        {"two endangered get a heal on one of them",
         [](Board& b) {
             MonsterSprite* me = smart(b.place(2, 2, false, 30));
             MonsterSprite* hurt = b.place(1, 2, false, 30);
             // At 90 HP this friend is out of danger, so the count stops at two, one short of the
             // mass heal.
             b.place(2, 4, false, 90);
             learn(me, MagicType::Heal);
             learn(me, MagicType::Mass_Heal);
             EXPECT_TRUE(me->processMagicAI(MagicKind::Positive));
             EXPECT_EQ(me->selectedMagic->type, MagicType::Heal);
             EXPECT_TRUE(me->targetObj.get() == me || me->targetObj.get() == hurt);
         }},
        {"four hostiles within four get the arrow rain with no target",
         [](Board& b) {
             MonsterSprite* me = smart(b.place(2, 2, false));
             // Seen from (2, 2) the rows 0 to 3 of column 4 lie 4, 3, 2 and 3 cells away, so all
             // four are inside the range of four.
             for (int row = 0; row < 4; ++row) b.place(row, 4, true);
             learn(me, MagicType::Fireball);
             learn(me, MagicType::Arrow_Rain);
             EXPECT_TRUE(me->processMagicAI(MagicKind::Destructive));
             EXPECT_EQ(me->selectedMagic->type, MagicType::Arrow_Rain);
             EXPECT_FALSE(me->targetObj);
         }},
        {"one hostile gets a single-target spell on it",
         [](Board& b) {
             MonsterSprite* me = smart(b.place(2, 2, false));
             MonsterSprite* foe = b.place(2, 5, true);
             b.place(2, 9, true);  // beyond four
             learn(me, MagicType::Arrow_Rain);
             learn(me, MagicType::Fireball);
             EXPECT_TRUE(me->processMagicAI(MagicKind::Destructive));
             EXPECT_EQ(me->selectedMagic->type, MagicType::Fireball);
             EXPECT_EQ(me->targetObj.get(), foe);
         }},
        {"a negative spell skips a target carrying its effect and fails when all do",
         [](Board& b) {
             MonsterSprite* me = smart(b.place(2, 2, false));
             MonsterSprite* cursed = b.place(2, 4, true);
             MonsterSprite* other = b.place(3, 4, true);
             learn(me, MagicType::Curse);
             giveEffect(cursed, Effect::Type::Attack_Down, 100);
             // The pick is repeated because one right answer could be luck: an even draw between
             // the two targets would pass eight times in a row once in 256.
             for (int i = 0; i < 8; ++i) {
                 me->targetObj.reset();
                 ASSERT_TRUE(me->processMagicAI(MagicKind::Negative));
                 EXPECT_EQ(me->targetObj.get(), other);
             }
             giveEffect(other, Effect::Type::Attack_Down, 100);
             // The loop has left its own action behind; starting from Unknown shows that a failed
             // choice writes none.
             me->action = Act::Unknown;
             EXPECT_FALSE(me->processMagicAI(MagicKind::Negative));
             EXPECT_EQ(me->action, Act::Unknown);
         }},
        {"a drawn skill that cannot be performed rests, even beside a tomb to strike",
         [](Board& b) {
             MonsterSprite* me = b.place(2, 2, false);
             b.place(2, 3, true, 0);  // a tomb
             // The one living hostile is four cells away and the one beside is dead, so the drawn
             // Bite must end in a rest and not in a strike at the tomb.
             b.place(2, 6, true);
             learn(me, SkillType::Bite);
             customise(me, {0, 0, 100, 0}, {100});
             me->processAI();
             EXPECT_EQ(me->action, Act::Rest);
         }},
        {"the skill chances follow the active skills: a passive one listed first is skipped",
         [](Board& b) {
             MonsterSprite* me = b.place(2, 2, false);
             b.place(2, 3, true);
             // Revive has to be learned first: if the chances were counted over all learned
             // skills, the single entry of 100 would fall on it instead of Bite.
             learn(me, SkillType::Revive);
             learn(me, SkillType::Bite);
             customise(me, {0, 0, 100, 0}, {100});
             me->processAI();
             EXPECT_EQ(me->action, Act::Skill);
             ASSERT_TRUE(me->selectedSkill);
             EXPECT_EQ(me->selectedSkill->type, SkillType::Bite);
             EXPECT_FALSE(b.f.app.log().contains("index exceeds skill list"));
         }},
        {"an enemy never releases its talent; a player's monster set to does at full rage",
         [](Board& b) {
             b.f.bs->ragePts = 100;
             MonsterSprite* foe = b.place(2, 5, true);
             MonsterSprite* me = b.place(2, 2, false);
             // The enemy chooses first, on the same meter, which belongs to the battle and not to
             // a monster. Choosing does not spend it, the action does once it starts, so the
             // player's monster still finds it full.
             for (MonsterSprite* ms : {foe, me}) {
                 learn(ms, TalentType::Nature_Force);
                 customise(ms, {100, 0, 0, 0}, {}, true);
                 ms->processAI();
             }
             EXPECT_NE(foe->action, Act::Talent);
             EXPECT_EQ(me->action, Act::Talent);
         }},
        {"a talent striking the caster's target takes a hostile beside it",
         [](Board& b) {
             b.f.bs->ragePts = 100;
             MonsterSprite* me = b.place(2, 2, false);
             MonsterSprite* foe = b.place(2, 3, true);
             learn(me, TalentType::Heavy_Strike);
             customise(me, {100, 0, 0, 0}, {}, true);
             me->processAI();
             EXPECT_EQ(me->action, Act::Talent);
             EXPECT_EQ(me->targetObj.get(), foe);
         }},
        {"with none beside it the draw decides and the meter stays full",
         [](Board& b) {
             b.f.bs->ragePts = 100;
             MonsterSprite* me = b.place(2, 2, false);
             b.place(2, 6, true);
             learn(me, TalentType::Frenzy_Attack);
             customise(me, {100, 0, 0, 0}, {}, true);
             me->processAI();
             EXPECT_EQ(me->action, Act::Rest);
             // Plays the chosen rest out as well, since the meter is emptied by a talent's action
             // and not by the choice.
             b.f.bs->startRoutine(me->startAction());
             b.f.app.advance(2.0);
             EXPECT_EQ(b.f.bs->ragePts, 100);
         }},
        {"under Chaos the former friends are the ones attacked",
         [](Board& b) {
             MonsterSprite* me = b.place(2, 2, false);
             // The friend is beside the monster and the enemy six cells away; Chaos swaps the
             // sides, so the friend is the one within reach of an attack.
             MonsterSprite* friendNow = b.place(2, 3, false);
             b.place(2, 8, true);
             giveEffect(me, Effect::Type::Chaos, 1);
             me->processAI();
             EXPECT_EQ(me->action, Act::Attack);
             EXPECT_EQ(me->targetObj.get(), friendNow);
         }},
        {"a player's monster without preferences warns and rests",
         [](Board& b) {
             MonsterSprite* me = b.place(2, 2, false);
             b.place(2, 3, true);
             me->dataobj->pref.reset();
             me->processAI();
             EXPECT_EQ(me->action, Act::Rest);
             EXPECT_TRUE(b.f.app.log().contains("monster's pref is null!", int(eng::Log::Level::Warning)));
         }},
    };
    // Each case has a board of its own, built and torn down inside the loop, so effects, rage and
    // log lines do not reach the next one. No seed is set here: a new case must hold for any draw
    // or bring its own seed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        c.check(b);
    }
}

// The danger roll comes first: on a draw below 70 a smart enemy under 35 % casts Heal on itself
// as self-help; above it the general choice goes on.
TEST(BattleAIChoices, ASmartEnemyInDangerHealsItselfWhenTheSeventyPercentRollPasses) {
    Board b;
    MonsterSprite* me = smart(b.place(2, 5, true, 30));
    b.place(2, 2, false);
    learn(me, MagicType::Heal);
    bool passed = false, failed = false;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        // Looks one draw ahead: the first number of the seed tells how the danger roll will go,
        // and seeding again gives processAI the same number. This holds while the danger roll is
        // the first draw processAI makes; an earlier draw added there would shift it.
        eng::Random::seed(seed);
        const bool roll = MyUtils::randomInt(100) < 70;
        eng::Random::seed(seed);
        // Log, action, spell and target are wiped for each seed, as the monster and the board are
        // shared by the whole loop.
        b.f.app.log().clear();
        me->action = Act::Unknown;
        me->selectedMagic.reset();
        me->targetObj.reset();
        me->processAI();
        // Compared with the roll itself, so the line must appear on a pass and stay away on a
        // failure.
        EXPECT_EQ(b.f.app.log().contains("in dangerous!! cast healing magic! "), roll) << seed;
        if (roll) {
            EXPECT_EQ(me->action, Act::Magic) << seed;
            EXPECT_EQ(me->selectedMagic->type, MagicType::Heal) << seed;
            EXPECT_EQ(me->targetObj.get(), me) << seed;
        }
        (roll ? passed : failed) = true;
    }
    // Fails if the thirty seeds all fell on one side of 70, since one half of the test would then
    // have checked nothing.
    EXPECT_TRUE(passed && failed);
}

// Percentages summing to 60 (all on Defend) leave the draws 60 to 99 to the attack choice.
TEST(BattleAIChoices, PreferencesSummingToSixtyAttackOnTheDrawsAbove) {
    Board b;
    MonsterSprite* me = b.place(2, 2, false);
    MonsterSprite* foe = b.place(2, 3, true);
    customise(me, {0, 60, 0, 0});
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        eng::Random::seed(seed);
        // The same look ahead as above, kept as a number because the border matters: 59 must
        // defend and 60 must attack.
        const int draw = MyUtils::randomInt(100);
        eng::Random::seed(seed);
        me->action = Act::Unknown;
        me->targetObj.reset();
        me->processAI();
        if (draw < 60) {
            EXPECT_EQ(me->action, Act::Defend) << draw;
        } else {
            EXPECT_EQ(me->action, Act::Attack) << draw;
            EXPECT_EQ(me->targetObj.get(), foe) << draw;
        }
    }
}

TEST(BattleAIMovement, WhereTheWalkEnds) {
    struct Case {
        const char* what;
        std::function<void(Board&)> check;
    };
    // Walks out the chosen move and reports where the monster stands.
    auto walk = [](Board& b, MonsterSprite* ms, int steps) {
        // steps is the range of this one walk. processMoveAI() returns how long the walk takes, 0
        // when the monster stays; the extra 0.1 s lets the last step finish before the cell or
        // distance is read.
        ms->steps = steps;
        const float t = ms->processMoveAI();
        b.f.app.advance(double(t) + 0.1);
        return t;
    };
    const Case cases[] = {
        {"the hated monster within twelve steps is sought past a nearer hostile",
         [&](Board& b) {
             MonsterSprite* me = b.place(2, 2, false);
             b.place(2, 5, true);
             // 3 rows plus 6 columns make 9, inside the twelve, while the other hostile is 3 away.
             // Twelve steps are enough to get all the way, so the walk ends beside it.
             MonsterSprite* hated = b.place(5, 8, true);
             giveEffect(me, Effect::Type::Hate, 1, hated);
             walk(b, me, 12);
             EXPECT_EQ(me->getDistanceBetween(hated), 1);
         }},
        {"a caster beside an enemy steps back",
         [&](Board& b) {
             MonsterSprite* me = smart(b.place(2, 2, false));
             MonsterSprite* foe = b.place(2, 3, true);
             learn(me, MagicType::Fireball);
             EXPECT_GT(walk(b, me, 3), 0.0f);
             EXPECT_GT(me->getDistanceBetween(foe), 1);
         }},
        {"an epic caster beside an enemy stays",
         [&](Board& b) {
             MonsterSprite* foe = b.f.place(BattleBoard::EPIC_MONSTER_POS_INDEX, true, MonsterKind::Epic);
             battle_test::ready(foe);
             smart(foe);
             learn(foe, MagicType::Fireball);
             b.place(4, 8, false);
             EXPECT_EQ(walk(b, foe, 3), 0.0f);
             EXPECT_EQ(foe->currPosIndex, BattleBoard::EPIC_MONSTER_POS_INDEX);
         }},
        {"a caster with a hostile within four holds its cell",
         [&](Board& b) {
             MonsterSprite* me = smart(b.place(2, 2, false));
             b.place(2, 5, true);
             learn(me, MagicType::Fireball);
             EXPECT_EQ(walk(b, me, 3), 0.0f);
             EXPECT_EQ(me->currPosIndex, at(2, 2));
         }},
        {"a fighter walks to the closest cell to strike from",
         [&](Board& b) {
             MonsterSprite* me = b.place(2, 2, false);
             MonsterSprite* foe = b.place(2, 5, true);
             // From 3 cells away two steps reach (2, 4), beside the foe; the third step allowed is
             // not used.
             EXPECT_FLOAT_EQ(walk(b, me, 3), 2 * MonsterSprite::MOVE_DURATION);
             EXPECT_EQ(me->getDistanceBetween(foe), 1);
         }},
        {"beyond eight steps it closes in on the closest hostile",
         [&](Board& b) {
             MonsterSprite* me = b.place(0, 0, false);
             MonsterSprite* foe = b.place(5, 9, true);
             walk(b, me, 3);
             // 5 rows plus 9 columns are 14 cells; the three steps all shorten it, to 11.
             EXPECT_EQ(me->getDistanceBetween(foe), 14 - 3);
         }},
        {"with no hostile on the board it goes frontmost",
         [&](Board& b) {
             MonsterSprite* me = b.place(2, 2, false);
             walk(b, me, 3);
             // Dividing a cell index by 6 gives its column: from column 2 three steps forward end
             // in column 5.
             EXPECT_EQ(me->currPosIndex / 6, 5);
         }},
        {"boxed in with no hostile it has no destination",
         [&](Board& b) {
             // Column 0 is the edge of the board, so three friends are enough to close all ways
             // out.
             MonsterSprite* me = b.place(2, 0, false);
             b.place(1, 0, false);
             b.place(3, 0, false);
             b.place(2, 1, false);
             EXPECT_EQ(walk(b, me, 3), 0.0f);
             EXPECT_TRUE(b.f.app.log().contains("there is no destination!", int(eng::Log::Level::Warning)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        c.check(b);
    }
}
