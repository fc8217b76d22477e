// Every skill type played out by the battle's real performer on a small board: who takes what,
// which effect with which value, rounds and source, AP and MP moved, cells and moves, monsters
// made, the wait and the sound; then the check routine, the timing on the game clock, the edge
// cases, the working modes in real strikes and the faults the performer must not repeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/random.hpp"
#include "engine/resources/addressables.hpp"
#include "game/combat/SkillPerformer.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Skill.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"

using battle_test::BattleFixture;
using battle_test::neutral;
using SkT = SkillType;
using ET = Effect::Type;

namespace {
// Short form of the fixture's cell index, row first, then column. The tests use rows 0 to 5 and
// columns 0 to 9.
int at(int r, int c) { return BattleFixture::cellOf(r, c); }

// The caster "me" (ally, middle row, facing right), its target "foe" face to face, the foe's
// neighbour "near" above it, the caster's mate below it and an enemy tomb two cells above the
// caster. Everyone strikes for 10 with 100 HP, 100 AP and 50 MP, nobody has acted this round.
struct SkillBoard {
    // Declared before the references into it, so it is built first and destroyed last. The raw
    // pointers below belong to the battle it holds and must not be followed once their actor is
    // destroyed.
    BattleFixture f;
    MonsterSprite* me = nullptr;
    MonsterSprite* foe = nullptr;
    MonsterSprite* near = nullptr;
    MonsterSprite* mate = nullptr;
    MonsterSprite* tomb = nullptr;
    MonsterSpriteRef tombRef;  // a skill may break the tomb and its actor leave

    // Leaves five one-cell actors at (2,2), (2,3), (1,3), (3,2) and (0,2). The distances, columns
    // and free neighbours the tests count on follow from these cells, so moving one changes many
    // expected values.
    SkillBoard() {
        // A fixed seed before the first placement makes whatever is drawn while setting up, and in
        // the test after it, the same on each run.
        eng::Random::seed(7);
        me = f.place(at(2, 2), false);
        foe = f.place(at(2, 3), true);
        near = f.place(at(1, 3), true);
        mate = f.place(at(3, 2), false);
        tomb = f.place(at(0, 2), true);
        // The tomb goes through the loop too and is killed afterwards. AP and MP are written after
        // neutral so that these amounts stand, and initialPos is recorded because the tests
        // measure the caster's walk back against it.
        for (MonsterSprite* m : all()) {
            neutral(m);
            m->dataobj->ap = 100;
            m->dataobj->mp = 50;
            m->initialPos = m->getCenterPosition();
        }
        for (MonsterSprite* m : {foe, near, tomb}) m->bRevertDir = true;
        // Death is written straight into the fields instead of dealt with hurt, so no death
        // handling, revival or end of battle starts while the board is being built.
        tomb->dataobj->hp = 0;
        tomb->bDead = true;
        tombRef = MonsterSpriteRef(tomb);
        // The battle's own side lists must name the placed actors, since the end of a battle is
        // judged from them. One test shortens the enemy list to a single entry for that purpose.
        f.bs->monsters = {MonsterSpriteRef(me), MonsterSpriteRef(mate)};
        f.bs->enemies = {MonsterSpriteRef(foe), MonsterSpriteRef(near), MonsterSpriteRef(tomb)};
        f.app.step();
    }
    // Includes the tomb, whose HP is 0. A loop that checks for no damage must leave it out,
    // because lost gives 100 for it from the start.
    std::vector<MonsterSprite*> all() const { return {me, foe, near, mate, tomb}; }

    // A learned skill of the caster with these table values, cost 10 and 2 rounds.
    SkillPtr learn(SkT type, int effect, int effect2, MonsterSprite* owner = nullptr, int level = 1) {
        // With no owner given the caster of the board learns the skill. Passing foe, near or mate
        // makes that monster the caster or the one that reacts.
        MonsterSprite* o = owner ? owner : me;
        SkillPtr s = Skill::getInstance(type, level, o->dataobj.get());
        // perform is handed a target but no caster, so the skill has to know its owner's sprite as
        // well as the data object it was made for.
        s->ownerSprite = MonsterSpriteRef(o);
        // Overwrites the table's values, so the expected numbers depend on the arguments and not
        // on game data. Most strikes read effect as a percentage: 90 makes a strike of 10 deal 9.
        s->effect = effect;
        s->effect2 = effect2;
        s->rounds = 2;
        s->cost = 10;
        // Added to the skills already there. A test that learns one with a passive mode has to
        // clear the list before a later strike that should not set it off.
        o->dataobj->skills.push_back(s);
        return s;
    }
    // Moves a monster at once, without a walk. The target cell must be free, since nothing here
    // checks it, and the monster must cover one cell, since one is released and one claimed.
    void moveOnBoard(MonsterSprite* ms, int cell) {
        // Released before currPosIndex changes, and only if this monster really holds the cell, so
        // another actor standing there keeps it.
        if (MyGrid* g = ms->getCurrGrid(); g && g->getOccupiedObject() == ms) g->clearOccupiedObject();
        ms->currPosIndex = cell;
        MyGrid* g = f.bs->getGrid(cell);
        g->setOccupiedObject(ms);
        ms->setPosition(g->getMonsterStandPosition());
        // The home position moves along with the monster. Otherwise a caster would be measured
        // against, or walk back to, the cell it was placed on first.
        ms->initialPos = ms->getCenterPosition();
    }
    // Damage counted from full health. HP below zero counts too, so a monster at -10 of 100 has
    // lost 110, and a heal lowers the figure.
    static int lost(const MonsterSprite* m) { return m->getMaxHp() - m->getHp(); }
    int plays(const std::string& clip) { return f.app.audio().playCount(clip); }
    // The actors on the board that the test did not place.
    std::vector<MonsterSprite*> made() const {
        // The list asked here holds the player's side: rows expect exactly one new actor while foe
        // and near still stand. A monster made for the enemy has to be looked up by its cell, and
        // an extra ally placed by a test would be counted as made.
        std::vector<MonsterSprite*> out;
        for (MonsterSprite* m : f.bs->getMonsters())
            if (m != me && m != mate) out.push_back(m);
        return out;
    }
};

// The one effect of that type on m, checked for value, rounds and source.
void expectEffect(const MonsterSprite* m, ET type, int value, int rounds, const MonsterSprite* source) {
    // A failed ASSERT leaves this helper but not the test that called it. It stops the null effect
    // from being read below, and the test then goes on to its next check.
    const Effect* e = m->getEffect(type);
    ASSERT_NE(e, nullptr) << Effect::typeName(type) << " on " << m->getObjectName();
    EXPECT_EQ(e->value1, value) << Effect::typeName(type);
    EXPECT_EQ(e->remainRounds, rounds) << Effect::typeName(type);
    EXPECT_EQ(e->caster.get(), source) << Effect::typeName(type);
}

// A monster's elements count only with all four points given.
void setElements(MonsterSprite* m, int earth, int water, int fire, int wind) {
    // Zeros are written too, so a call replaces whatever an earlier one set. setElements(m, 0, 0,
    // 0, 0) wipes a monster before the next row of a loop.
    auto& d = m->dataobj->elementDic;
    d[Const::Element::Earth] = earth;
    d[Const::Element::Water] = water;
    d[Const::Element::Fire] = fire;
    d[Const::Element::Wind] = wind;
}

// Names a place on the board instead of pointing at a monster, because the table is built before
// any board exists. None hands a null target to perform.
enum class Aim { Foe, None, Mate, Tomb };

// One row of the table. setup runs on a new board before the skill is learned, then the skill is
// cast, and expect runs after 3.5 seconds of game time.
struct Case {
    SkT type;
    // Their meaning depends on the type: a percentage of the strike, a chance, a share of AP, MP
    // or level, or a number of copies. Effects kept per mille read ten times the table value, so
    // 15 becomes 150.
    int effect, effect2;
    Aim aim;
    // What perform returns, in seconds. It is no promise that the hit has landed by then or is
    // still to come; the timing tests below pin that.
    float wait;
    const char* sound;  // one sound the skill plays, or none
    // May be left empty, and is tested before the call. expect is called without such a test, so a
    // row has to supply it.
    std::function<void(SkillBoard&)> setup;
    std::function<void(SkillBoard&)> expect;
};

// Effects given to an actor that has not acted yet last one round more: 2 table rounds read 3.
constexpr int R3 = 3;
// Two table rounds, one from the skill itself and one because the receiver has not acted: 2 + 1 +
// 1 = 4.
constexpr int R4 = 4;  // the skills that give R + 1

}  // namespace

// Types whose second value is a chance often have two rows, one at 100 and one at 0. Both outcomes
// are then certain and do not hang on the seed.
TEST(SkillPerformerTable, EverySkillTypeOnASmallBoard) {
    const std::vector<Case> cases = {
        {SkT::Grab, 100, 30, Aim::Foe, 0.5f, "attack/attack_punch_sound", {}, [](SkillBoard& b) {
             EXPECT_EQ(SkillBoard::lost(b.foe), 10);
             // The second value is the share of AP taken: 30% of 100 leaves 70.
             EXPECT_EQ(b.foe->dataobj->ap, 70);
         }},
        {SkT::Bite, 100, 0, Aim::Foe, 0.5f, "skill/bite_sound", {}, [](SkillBoard& b) {
             EXPECT_EQ(SkillBoard::lost(b.foe), 10);
             expectEffect(b.foe, ET::Bleeding, 10, R3, b.me);
         }},
        {SkT::Leech, 100, 0, Aim::Foe, 0.5f, "attack/attack_punch_sound",
         [](SkillBoard& b) { b.me->dataobj->hp = 50; }, [](SkillBoard& b) {
             EXPECT_EQ(SkillBoard::lost(b.foe), 10);
             // The caster starts wounded at 50, so the 10 HP drained are visible. At full health
             // the cap would hide them.
             EXPECT_EQ(b.me->getHp(), 60);
         }},
        {SkT::Tail_Attack, 100, 100, Aim::Foe, 0.5f, "attack/attack_punch_sound", {}, [](SkillBoard& b) {
             EXPECT_EQ(SkillBoard::lost(b.foe), 10);
             // The landing cell is drawn at random, so the row asks that the foe has left (2,3)
             // and that its new cell names it as occupant.
             EXPECT_NE(b.foe->currPosIndex, at(2, 3));
             EXPECT_EQ(b.f.bs->getGrid(b.foe->currPosIndex)->getOccupiedObject(), b.foe);
         }},
        {SkT::Tail_Attack, 100, 0, Aim::Foe, 0.5f, nullptr, {}, [](SkillBoard& b) {
             EXPECT_EQ(b.foe->currPosIndex, at(2, 3));
         }},
        {SkT::Claw_Attack, 100, 50, Aim::Foe, 0.5f, nullptr,
         [](SkillBoard& b) { b.foe->affectEffect(ET::Bleeding, 5, 0, 0, 0, nullptr, false); },
         [](SkillBoard& b) { EXPECT_EQ(SkillBoard::lost(b.foe), 15); }},
        {SkT::Charge, 100, 100, Aim::Foe, 0.5f, "skill/charge_sound", {}, [](SkillBoard& b) {
             EXPECT_EQ(SkillBoard::lost(b.foe), 10);
             // With the second value at 100 the paralysis is certain. The twin row with 0 shows
             // the same charge without it.
             expectEffect(b.foe, ET::Paralyzed, 0, R3, b.me);
         }},
        {SkT::Charge, 100, 0, Aim::Foe, 0.5f, "attack/attack_punch_sound", {},
         [](SkillBoard& b) { EXPECT_FALSE(b.foe->hasEffect(ET::Paralyzed)); }},
        {SkT::Devour, 20, 0, Aim::Foe, 0.5f, "skill/devour_sound", {}, [](SkillBoard& b) {
             EXPECT_EQ(SkillBoard::lost(b.foe), 0);
             // No strike is dealt. The one cast leaves two effects of value 20, Devoured on the
             // foe and Revive on the caster, and the caster's own lasts a round longer.
             expectEffect(b.foe, ET::Devoured, 20, R3, b.me);
             expectEffect(b.me, ET::Revive, 20, R4, b.me);
         }},
        {SkT::Curse_Strike, 10, 0, Aim::Foe, 0.5f, nullptr, {},
         [](SkillBoard& b) { expectEffect(b.foe, ET::Attack_Down, 100, R3, b.me); }},
        {SkT::Weaken_Strike, 10, 0, Aim::Foe, 0.5f, nullptr, {},
         [](SkillBoard& b) { expectEffect(b.foe, ET::Armor_Down, 100, R3, b.me); }},
        {SkT::Slow_Strike, 15, 0, Aim::Foe, 0.5f, nullptr, {},
         [](SkillBoard& b) { expectEffect(b.foe, ET::Speed_Down, 150, R3, b.me); }},
        {SkT::Chaos_Strike, 100, 0, Aim::Foe, 0.5f, nullptr, {},
         [](SkillBoard& b) { expectEffect(b.foe, ET::Chaos, 0, R3, b.me); }},
        {SkT::Chaos_Strike, 0, 0, Aim::Foe, 0.5f, nullptr, {},
         [](SkillBoard& b) { EXPECT_FALSE(b.foe->hasEffect(ET::Chaos)); }},
        {SkT::Fear, 100, 0, Aim::Foe, 0.5f, nullptr, {}, [](SkillBoard& b) { EXPECT_TRUE(b.foe->bTmpStopAttack); }},
        {SkT::Fear, 0, 0, Aim::Foe, 0.5f, nullptr, {}, [](SkillBoard& b) { EXPECT_FALSE(b.foe->bTmpStopAttack); }},
        // Fire against a Wind monster: 1 + 0.08 x 10; absolute, so its resist does not count.
        {SkT::Elemental_Attack, 100, 0, Aim::Foe, 0.5f, nullptr,
         [](SkillBoard& b) {
             // Ten fire points against ten wind points give a factor of 1 + 0.08 x 10 = 1.8, so
             // the strike of 10 becomes 18. The physical resist set below would lower the result
             // if it were applied.
             setElements(b.me, 0, 0, 10, 0);
             setElements(b.foe, 0, 0, 0, 10);
             b.foe->dataobj->r_physicalResist = 500;
         },
         [](SkillBoard& b) { EXPECT_EQ(SkillBoard::lost(b.foe), 18); }},
        {SkT::Elemental_Enhance, 2, 0, Aim::Mate, 0.5f, nullptr,
         [](SkillBoard& b) { setElements(b.me, 0, 10, 0, 0); },
         [](SkillBoard& b) { expectEffect(b.mate, ET::Enhance_Water, 2, R3, b.me); }},
        {SkT::Tear, 100, 15, Aim::Foe, 0.5f, "attack/attack_punch_sound", {}, [](SkillBoard& b) {
             EXPECT_EQ(SkillBoard::lost(b.foe), 10);
             expectEffect(b.foe, ET::Vulnerable, 150, R3, b.me);
             // Besides the damage and the effect, the victim's own target turns to the caster.
             EXPECT_EQ(b.foe->targetObj.get(), b.me);
         }},
        {SkT::Constrict, 0, 40, Aim::Foe, 0.5f, "skill/constrict_sound", {}, [](SkillBoard& b) {
             // The first value, 0, means no damage, and the second takes 40% of the foe's 100 AP
             // and leaves 60. The two halves of the skill work independently.
             EXPECT_EQ(SkillBoard::lost(b.foe), 0);
             EXPECT_EQ(b.foe->dataobj->ap, 60);
             expectEffect(b.foe, ET::Hate, 0, R3, b.me);
         }},
        {SkT::Guard, 20, 0, Aim::Mate, 0.5f, "skill/guard_sound", {}, [](SkillBoard& b) {
             // One cast, two receivers: the mate gets the protection with the caster as its
             // source, and the caster itself gets the armour, 20 read as 200 per mille.
             expectEffect(b.mate, ET::Protecting, 0, R3, b.me);
             expectEffect(b.me, ET::Armor_Up, 200, R3, b.me);
         }},
        {SkT::Spout_Venom, 100, 100, Aim::Foe, 0.5f, "spout_hit_sound", {}, [](SkillBoard& b) {
             EXPECT_EQ(SkillBoard::lost(b.foe), 10);
             expectEffect(b.foe, ET::Poisoned, 10, R3, b.me);
         }},
        {SkT::Spout_Venom, 100, 0, Aim::Foe, 0.5f, "skill/spout_venom_sound", {}, [](SkillBoard& b) {
             EXPECT_EQ(SkillBoard::lost(b.foe), 10);
             EXPECT_FALSE(b.foe->hasEffect(ET::Poisoned));
         }},
        {SkT::Multi_Attack, 100, 50, Aim::Foe, 0.5f, "skill/multi_attack_sound", {}, [](SkillBoard& b) {
             // The chosen target takes the first value, 100% of 10, and the monster beside it the
             // second, 50% or 5. The mate stands next to the caster and is spared as an ally.
             EXPECT_EQ(SkillBoard::lost(b.foe), 10);
             EXPECT_EQ(SkillBoard::lost(b.near), 5);
             EXPECT_EQ(SkillBoard::lost(b.mate), 0);
         }},
        {SkT::Silence, 0, 0, Aim::Foe, 0.5f, nullptr, {},
         [](SkillBoard& b) { expectEffect(b.foe, ET::Silent, 0, R3, b.me); }},
        {SkT::Angel_Bless, 30, 0, Aim::Mate, 0.5f, nullptr, {},
         [](SkillBoard& b) { expectEffect(b.mate, ET::Resurrectable, 300, R3, b.me); }},
        {SkT::Counter_Strike, 100, 80, Aim::Foe, 0.5f, "attack/attack_punch_sound", {},
         [](SkillBoard& b) { EXPECT_EQ(SkillBoard::lost(b.foe), 8); }},
        {SkT::Counter_Strike, 0, 80, Aim::Foe, 0.5f, nullptr, {},
         [](SkillBoard& b) { EXPECT_EQ(SkillBoard::lost(b.foe), 0); }},
        {SkT::Web, 30, 30, Aim::Foe, 0.5f, "spout_hit_sound", {}, [](SkillBoard& b) {
             // The first value takes 30% of the AP, and the second slows by 300 per mille.
             EXPECT_EQ(b.foe->dataobj->ap, 70);
             expectEffect(b.foe, ET::Speed_Down, 300, R3, b.me);
         }},
        {SkT::Jump_Attack, 100, 0, Aim::Foe, 0.5f, "attack/attack_punch_sound", {}, [](SkillBoard& b) {
             EXPECT_EQ(SkillBoard::lost(b.foe), 10);
             expectEffect(b.me, ET::Critical_Hit_Up, 0, R3, b.me);
         }},
        {SkT::Sweep, 90, 0, Aim::Foe, 0.5f, "attack/attack_slash_slow_sound", {}, [](SkillBoard& b) {
             // The sweep runs along the target's column. foe at (2,3) and near at (1,3) share
             // column 3, so both take 90% of 10.
             EXPECT_EQ(SkillBoard::lost(b.foe), 9);
             EXPECT_EQ(SkillBoard::lost(b.near), 9);
             EXPECT_EQ(SkillBoard::lost(b.me), 0);
         }},
        {SkT::Puncture, 90, 3, Aim::Foe, 0.5f, "attack/attack_impact_sound", {}, [](SkillBoard& b) {
             // The line follows the target's row, so near, one row above, is not touched although
             // it stands beside the target.
             EXPECT_EQ(SkillBoard::lost(b.foe), 9);
             EXPECT_EQ(SkillBoard::lost(b.near), 0);
         }},
        {SkT::Eat_Corpse, 30, 0, Aim::Tomb, 0.7f, "skill/eat_corpse_sound",
         [](SkillBoard& b) { b.me->dataobj->hp = 50; }, [](SkillBoard& b) {
             // From 50 the caster gains 30. The corpse takes a full strike of 10, not 30% of one,
             // and goes from 0 to -10, so the heal is not simply the damage dealt.
             EXPECT_EQ(b.me->getHp(), 80);
             EXPECT_EQ(b.tomb->getHp(), -10);
         }},
        {SkT::Death_Strike, 20, 0, Aim::Foe, 0.5f, nullptr, {},
         [](SkillBoard& b) { expectEffect(b.me, ET::Slayer, 200, R4, b.me); }},
        {SkT::Resurrect, 50, 0, Aim::Tomb, 0.7f, "resurrect_sound", {}, [](SkillBoard& b) {
             // The same actor comes back to life with 50 of its 100 HP; no new monster is made for
             // it.
             EXPECT_TRUE(b.tomb->isAlive());
             EXPECT_EQ(b.tomb->getHp(), 50);
         }},
        {SkT::Assimilate, 80, 0, Aim::Foe, 0.5f, "undead_sound", {}, [](SkillBoard& b) {
             auto made = b.made();
             ASSERT_EQ(made.size(), 1u);
             EXPECT_EQ(made[0]->dataobj->level, 4);  // 0.8 x the foe's 5
             EXPECT_EQ(made[0]->dataobj->type, b.me->dataobj->type);
             // Of the foe's four neighbours, the caster holds (2,2) and near holds (1,3). That
             // leaves these two cells, and the choice between them is open.
             EXPECT_TRUE(made[0]->currPosIndex == at(3, 3) || made[0]->currPosIndex == at(2, 4));
         }},
        {SkT::Demon_Drag, 15, 0, Aim::Foe, 2.0f, "skill/demon_drag_sound",
         [](SkillBoard& b) { b.moveOnBoard(b.foe, at(2, 5)); }, [](SkillBoard& b) {
             // The foe starts three columns from the caster at (2,5) and ends in the cell directly
             // in front of it. The old cell must be released as well, or it would stay blocked by
             // nobody.
             EXPECT_EQ(b.foe->currPosIndex, at(2, 3));
             EXPECT_EQ(b.f.bs->getGrid(at(2, 3))->getOccupiedObject(), b.foe);
             EXPECT_FALSE(b.f.bs->getGrid(at(2, 5))->isOccupied());
             expectEffect(b.foe, ET::Marked, 150, R3, b.me);
         }},
        {SkT::Infect, 10, 20, Aim::Foe, 0.5f, nullptr, {}, [](SkillBoard& b) {
             // One of five weakenings is drawn at random, so the row counts matches instead of
             // naming one. The first three take their value from 10, read as 100, and the last two
             // from 20, read as 200.
             int found = 0;
             for (auto [t, v] : {std::pair{ET::Attack_Down, 100}, {ET::Armor_Down, 100}, {ET::Speed_Down, 100},
                                 {ET::Dodge_Down, 200}, {ET::Critical_Hit_Down, 200}})
                 if (const Effect* e = b.foe->getEffect(t)) found += e->value1 == v;
             EXPECT_EQ(found, 1);
         }},
        {SkT::Absorb_Energy, 30, 0, Aim::Foe, 0.5f, "energy_lost_sound",
         [](SkillBoard& b) { b.me->dataobj->mp = 0; }, [](SkillBoard& b) {
             // 30% of 50 MP is 15: the foe keeps 35 and the caster, emptied in the setup, holds
             // exactly those 15.
             EXPECT_EQ(b.foe->dataobj->mp, 35);
             EXPECT_EQ(b.me->dataobj->mp, 15);
         }},
        {SkT::Invisible, 0, 0, Aim::None, 0.5f, nullptr, {},
         [](SkillBoard& b) { expectEffect(b.me, ET::Invisible, 0, R3, b.me); }},
        {SkT::Illusion, 40, 2, Aim::None, 0.5f, nullptr, {}, [](SkillBoard& b) {
             auto made = b.made();
             ASSERT_EQ(made.size(), 2u);
             for (MonsterSprite* m : made) {
                 EXPECT_TRUE(m->bFake);
                 // The first value sets the copies' HP, 40 of 100, and the second how many there
                 // are.
                 EXPECT_EQ(m->getHp(), 40);
             }
         }},
        {SkT::War_Cry, 15, 0, Aim::None, 0.3f, "skill/war_cry_sound", {}, [](SkillBoard& b) {
             // The caster counts among those its own cry reaches, and the foe standing next to it
             // gets nothing.
             expectEffect(b.me, ET::Attack_Up, 150, R3, b.me);
             expectEffect(b.mate, ET::Attack_Up, 150, R3, b.me);
             EXPECT_FALSE(b.foe->hasEffect(ET::Attack_Up));
         }},
        {SkT::Rebirth, 100, 0, Aim::None, 0.5f, nullptr, {},
         [](SkillBoard& b) { EXPECT_FLOAT_EQ(b.me->tmpResurrectHpPercent, 1); }},
        {SkT::Rebirth, 0, 0, Aim::None, 0.5f, nullptr, {},
         [](SkillBoard& b) { EXPECT_FLOAT_EQ(b.me->tmpResurrectHpPercent, 0); }},
        {SkT::Call_Companion, 80, 0, Aim::None, 0.5f, "footstep_sound", {}, [](SkillBoard& b) {
             auto made = b.made();
             ASSERT_EQ(made.size(), 1u);
             EXPECT_EQ(made[0]->dataobj->level, 4);
             EXPECT_TRUE(made[0]->bSummoned);
             EXPECT_LT(made[0]->currPosIndex, 12);  // a start cell of the player's side
         }},
        {SkT::Stomp, 80, 100, Aim::None, 0.3f, "skill/stomp_sound", {}, [](SkillBoard& b) {
             EXPECT_EQ(SkillBoard::lost(b.foe), 8);
             // Distance is counted in steps along rows and columns. near is diagonal to the
             // caster, one row and one column off, which makes two.
             EXPECT_EQ(SkillBoard::lost(b.near), 0);  // two cells away
             expectEffect(b.foe, ET::Paralyzed, 0, R3, b.me);
         }},
        {SkT::Stomp, 80, 0, Aim::None, 0.3f, nullptr, {},
         [](SkillBoard& b) { EXPECT_FALSE(b.foe->hasEffect(ET::Paralyzed)); }},
        {SkT::Berserk, 30, 15, Aim::None, 0.5f, "skill/berserk_sound", {}, [](SkillBoard& b) {
             // A gain and a price from one cast: the first value raises the attack, the second
             // lowers the armour, and both last four rounds.
             expectEffect(b.me, ET::Attack_Up, 300, R4, b.me);
             expectEffect(b.me, ET::Armor_Down, 150, R4, b.me);
         }},
        {SkT::Anger, 100, 0, Aim::None, 0.5f, "skill/anger_sound", {},
         [](SkillBoard& b) { expectEffect(b.me, ET::Anger, 100, R3, b.me); }},
        {SkT::Bloodlust, 150, 0, Aim::None, 0.5f, "skill/bloodlust_sound", {},
         [](SkillBoard& b) { expectEffect(b.me, ET::Bloodlust, 150, R3, b.me); }},
        {SkT::Resist, 80, 0, Aim::None, 0.5f, "skill/resist_sound", {},
         [](SkillBoard& b) { expectEffect(b.me, ET::Resist, 80, R3, b.me); }},
        {SkT::Roar, 15, 0, Aim::None, 0.3f, "skill/roar_sound", {}, [](SkillBoard& b) {
             expectEffect(b.foe, ET::Armor_Down, 150, R3, b.me);
             expectEffect(b.near, ET::Armor_Down, 150, R3, b.me);
         }},
        {SkT::Taunt, 100, 0, Aim::None, 0.3f, "skill/taunt_sound", {}, [](SkillBoard& b) {
             expectEffect(b.foe, ET::Hate, 0, R3, b.me);
             expectEffect(b.near, ET::Hate, 0, R3, b.me);
         }},
        {SkT::Taunt, 0, 0, Aim::None, 0.3f, nullptr, {}, [](SkillBoard& b) { EXPECT_FALSE(b.foe->hasEffect(ET::Hate)); }},
        {SkT::Dodge_Aura, 80, 0, Aim::None, 0.5f, nullptr, {}, [](SkillBoard& b) {
             expectEffect(b.me, ET::Dodge_Aura, 80, R3, b.me);
             expectEffect(b.mate, ET::Dodge_Aura, 80, R3, b.me);
         }},
        {SkT::Speed_Aura, 150, 0, Aim::None, 0.5f, nullptr, {},
         [](SkillBoard& b) { expectEffect(b.mate, ET::Speed_Aura, 150, R3, b.me); }},
        {SkT::Mighty_Aura, 100, 0, Aim::None, 0.5f, nullptr, {},
         [](SkillBoard& b) { expectEffect(b.mate, ET::Mighty_Aura, 100, R3, b.me); }},
        {SkT::Assassin_Aura, 80, 0, Aim::None, 0.5f, nullptr, {},
         [](SkillBoard& b) { expectEffect(b.mate, ET::Assassin_Aura, 80, R3, b.me); }},
        {SkT::Hurrican, 70, 0, Aim::None, 3.0f, "skill/hurrican_sound", {}, [](SkillBoard& b) {
             EXPECT_EQ(SkillBoard::lost(b.foe), 7);
             EXPECT_EQ(SkillBoard::lost(b.near), 7);
             // The second value is the chance to throw the victims. At 0 they are hurt and stay;
             // the next row has it at 100 and both must have moved.
             EXPECT_EQ(b.foe->currPosIndex, at(2, 3));
         }},
        {SkT::Hurrican, 70, 100, Aim::None, 3.0f, nullptr, {}, [](SkillBoard& b) {
             EXPECT_NE(b.foe->currPosIndex, at(2, 3));
             EXPECT_NE(b.near->currPosIndex, at(1, 3));
         }},
        {SkT::Frighten, 15, 0, Aim::None, 0.3f, "skill/frighten_sound", {}, [](SkillBoard& b) {
             expectEffect(b.foe, ET::Attack_Down, 150, R3, b.me);
             expectEffect(b.near, ET::Attack_Down, 150, R3, b.me);
         }},
        {SkT::Summon_Undead, 80, 0, Aim::None, 1.0f, "skeleton_sound", {}, [](SkillBoard& b) {
             // tombRef reads as null once the actor is destroyed. This is why the board keeps it:
             // the plain pointer tomb must not be followed here.
             EXPECT_FALSE(b.tombRef);  // broken and gone after its fade
             auto made = b.made();
             ASSERT_EQ(made.size(), 1u);
             EXPECT_EQ(made[0]->dataobj->type, MonsterType::Skeleton);
             EXPECT_EQ(made[0]->dataobj->level, 4);
             // The skeleton stands where the tomb was, and takes the side of the caster instead of
             // that of the fallen enemy.
             EXPECT_EQ(made[0]->currPosIndex, at(0, 2));
             EXPECT_FALSE(made[0]->bEnemy);
         }},
        {SkT::Body_Mending, 10, 0, Aim::None, 0.5f, nullptr, {},
         [](SkillBoard& b) { expectEffect(b.me, ET::Body_Mending, 10, R4, b.me); }},
    };
    // Gathers the types seen here and in the loop below. As a set it counts a type with two rows
    // once.
    std::set<SkT> covered;
    for (const Case& k : cases) {
        SCOPED_TRACE(Skill::typeName(k.type) + " " + std::to_string(k.effect) + "/" + std::to_string(k.effect2));
        covered.insert(k.type);
        // A new board for each row, so no effect, wound or spent AP is carried into the next.
        SkillBoard b;
        if (k.setup) k.setup(b);
        SkillPtr s = b.learn(k.type, k.effect, k.effect2);
        MonsterSprite* target = k.aim == Aim::Foe ? b.foe : k.aim == Aim::Mate ? b.mate : k.aim == Aim::Tomb ? b.tomb : nullptr;
        EXPECT_FLOAT_EQ(s->perform(target), k.wait);
        // Read before the clock moves: the cost of 10 is taken from 100 AP during the call, not
        // when the hit lands. A setup must therefore leave the caster's AP alone.
        EXPECT_EQ(b.me->dataobj->ap, 90);
        EXPECT_EQ(s->performCount, 1);
        // Longer than the slowest row: Hurrican strikes at 2.5 seconds and returns a wait of 3. It
        // also covers the tomb's fade of one second.
        b.f.app.advance(3.5);
        k.expect(b);
        if (k.sound) {
            EXPECT_GE(b.plays(k.sound), 1) << k.sound;
        }
    }

    // The nine without a performer: the cost and the count, nothing else.
    for (SkT t : {SkT::Revive, SkT::Recharge, SkT::Stun_Strike, SkT::Extra_Strike, SkT::Enhance_Destructive_Magic,
                  SkT::Enhance_Negative_Magic, SkT::Enhance_Positive_Magic, SkT::Rock_Skin, SkT::Magic_Resist}) {
        SCOPED_TRACE(Skill::typeName(t));
        covered.insert(t);
        SkillBoard b;
        // Both values at 100 and a real target, so that a performer added for one of these types
        // would most likely show itself in the checks below.
        SkillPtr s = b.learn(t, 100, 100);
        EXPECT_FLOAT_EQ(s->perform(b.foe), 0.0f);
        b.f.app.advance(3.5);
        EXPECT_EQ(b.me->dataobj->ap, 90);
        EXPECT_EQ(s->performCount, 1);
        for (MonsterSprite* m : b.all()) {
            EXPECT_TRUE(m->effectList.empty()) << m->getObjectName();
            // A tomb has lost its whole 100 HP from the start, so the damage check would fail on
            // it for no reason.
            if (m != b.tomb) {
                EXPECT_EQ(SkillBoard::lost(m), 0) << m->getObjectName();
            }
        }
        EXPECT_EQ(b.foe->dataobj->ap, 100);
        EXPECT_TRUE(b.made().empty());
    }
    // Makes the table complete by force: a type added to the enum without a row above leaves the
    // set one short and fails here.
    EXPECT_EQ(covered.size(), size_t(Skill::TOTAL_TYPE));
}

TEST(SkillPerformerTable, DrainFactorsStayAtMostOneUpToLevelTen) {
    // Web lowers AP directly and is never refused; its factor and those of the other drains must
    // never ask for more than the target holds.
    for (SkT t : {SkT::Web, SkT::Grab, SkT::Constrict, SkT::Absorb_Energy}) {
        // No owner is needed, since nothing is cast and the factors are computed from the skill's
        // own table values and level.
        SkillPtr s = Skill::getInstance(t, 1, nullptr);
        ASSERT_TRUE(s);
        for (int level = 1; level <= 10; ++level) {
            // The level is changed on the same object, so the factor has to be worked out from the
            // level at the time of asking.
            s->level = level;
            // Grab and Constrict drain AP by their second value; Web and Absorb_Energy drain by
            // their first. A factor of 1 means all that the target has.
            const float f = (t == SkT::Grab || t == SkT::Constrict) ? s->getActualEffectFactor2() : s->getActualEffectFactor();
            EXPECT_LE(f, 1.0f) << Skill::typeName(t) << " level " << level;
        }
    }
}

// ---- the check routine and target resolution

struct SkillChecks : ::testing::Test, SkillBoard {};

// The rows keep to the waits these types return when they succeed, so a refused cast holds up the
// battle's pace exactly as a good one does.
TEST_F(SkillChecks, EachFailureReturnsItsRowsWaitChangesNothingAndKeepsTheCostSpent) {
    struct Row {
        SkT type;
        Aim aim;
        float wait;
        const char* warning;
    } rows[] = {
        {SkT::Bite, Aim::None, 0.5f, "there is no target!"},           // no target and the caster aims at none
        {SkT::Demon_Drag, Aim::None, 2.0f, "there is no target!"},
        {SkT::Eat_Corpse, Aim::Foe, 0.7f, "target is alive!"},
        {SkT::Resurrect, Aim::Mate, 0.7f, "target is alive!"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Skill::typeName(r.type));
        f.app.log().clear();
        SkillPtr s = learn(r.type, 50, 0);
        // The rows share one board and each cast spends 10, so the AP is filled up again to make
        // 90 the right answer every time.
        me->dataobj->ap = 100;
        EXPECT_FLOAT_EQ(s->perform(r.aim == Aim::Foe ? foe : r.aim == Aim::Mate ? mate : nullptr), r.wait);
        EXPECT_TRUE(f.app.log().contains(r.warning));
        EXPECT_EQ(me->dataobj->ap, 90);
        f.app.advance(2);
        for (MonsterSprite* m : all()) {
            EXPECT_TRUE(m->effectList.empty());
            if (m != tomb) {
                EXPECT_EQ(lost(m), 0);
            }
        }
        // A refused melee skill must not leave its caster standing away from home.
        EXPECT_NEAR(me->getCenterPosition().x, me->initialPos.x, 1e-3);
    }
    // Without caster or skill.
    SkillPerformer* sp = SkillPerformer::Instance;
    ASSERT_NE(sp, nullptr);
    // Calls the performer directly, past the skill's own perform, to reach its guards against
    // null. The wait of the type is returned even then.
    EXPECT_FLOAT_EQ(sp->performHurrican(me, nullptr), 3.0f);
    EXPECT_TRUE(f.app.log().contains("caster or skill is null! caster: "));
    EXPECT_FLOAT_EQ(sp->performSummonUndead(nullptr, learn(SkT::Summon_Undead, 80, 0).get()), 1.0f);
    // With no caster the tombs must not be touched, so the check for null has to come before any
    // of them is marked for removal.
    EXPECT_FALSE(tomb->bWillRemove);
}

TEST_F(SkillChecks, AnActiveSkillTakesTheCastersTargetButTheThreeStrikesOnlyTheOneHandedIn) {
    me->targetObj = eng::Ref<BattlefieldObject>(foe);
    SkillPtr bite = learn(SkT::Bite, 100, 0);
    // A null target falls back to the caster's current target, set one line above, so the bite
    // lands on foe.
    bite->perform(nullptr);
    f.app.advance(1);
    EXPECT_EQ(lost(foe), 10);

    // The caster's target is still foe from above, yet these three refuse to fall back on it and
    // warn instead.
    for (SkT t : {SkT::Curse_Strike, SkT::Weaken_Strike, SkT::Slow_Strike}) {
        SCOPED_TRACE(Skill::typeName(t));
        f.app.log().clear();
        SkillPtr s = learn(t, 10, 0);
        EXPECT_FLOAT_EQ(s->perform(nullptr), 0.5f);
        EXPECT_TRUE(f.app.log().contains("there is no target!"));
    }
    for (ET e : {ET::Attack_Down, ET::Armor_Down, ET::Speed_Down}) EXPECT_FALSE(foe->hasEffect(e));
}

TEST_F(SkillChecks, TheShippedProjectilesLoadAndAMissingOneLandsNoHit) {
    for (const char* name : {"pe_spout", "pe_shoot_web"})
        EXPECT_TRUE(eng::TemplateRegistry::has(MyUtils::templateKey(name, "Particle Effects"))) << name;
    SkillPerformer* sp = SkillPerformer::Instance;
    bool landed = false;
    // The last argument is the callback run when the projectile arrives. The flag records that it
    // ran, without any damage being involved.
    sp->playSpoutVenomAnim(me, foe, [&] { landed = true; });
    f.app.advance(1);
    EXPECT_TRUE(landed);
    EXPECT_FALSE(f.app.log().contains("load template failed"));

    // A projectile that cannot load: the loader's warning and no hit.
    landed = false;
    // The callback must not run when the template is missing; otherwise a projectile nobody saw
    // would still hurt.
    sp->playProjectile("pe_no_such_projectile", true, me, foe, [&] { landed = true; });
    f.app.advance(1);
    EXPECT_FALSE(landed);
    EXPECT_TRUE(f.app.log().contains("pe_no_such_projectile"));
}

// ---- timing on the game clock

struct SkillTiming : ::testing::Test, SkillBoard {};

TEST_F(SkillTiming, TheMeleeHitLandsAtTwoTenthsThenTheCasterWalksBack) {
    SkillPtr bite = learn(SkT::Bite, 100, 0);
    bite->perform(foe);
    // The checks bracket the hit: nothing after 0.18 seconds, the full 10 after 0.24.
    f.app.advance(0.18);
    EXPECT_EQ(lost(foe), 0);
    f.app.advance(0.06);
    EXPECT_EQ(lost(foe), 10);
    // At the moment of the hit the caster is away from its home. After 0.74 seconds in all it must
    // be back.
    EXPECT_GT(std::abs(me->getCenterPosition().x - me->initialPos.x), 0.1f);
    f.app.advance(0.5);
    EXPECT_NEAR(me->getCenterPosition().x, me->initialPos.x, 1e-3);
}

TEST_F(SkillTiming, AProjectileHitsAfterItsFlight) {
    moveOnBoard(foe, at(2, 8));  // far: a flight of 0.5 x distance / 10
    SkillPtr venom = learn(SkT::Spout_Venom, 100, 0);
    venom->perform(foe);
    const float d = eng::Vec2::distance(me->getCenterPosition(), foe->getPosition());
    const float flight = 0.5f * d / 10.0f;
    // Guards the test itself: with a shorter flight, the early check 0.1 seconds before arrival
    // would prove little.
    ASSERT_GT(flight, 0.2f);
    f.app.advance(flight - 0.1f);
    EXPECT_EQ(lost(foe), 0);
    // Brings the clock to 0.15 seconds past the computed arrival, enough room for the flight
    // time's scatter and the frame steps.
    f.app.advance(0.25);
    EXPECT_EQ(lost(foe), 10);
}

TEST(SkillTimingDisplay, AProjectilesScatterIsDrawnWithTheDisplayOffToo) {
    // The scatter sets the flight time: a battle replayed without display must draw the same.
    int after[2] = {0, 0};
    for (bool display : {true, false}) {
        // The switch is shared by all monsters, so it is set before the board is built and put
        // back after the loop. Left off, it would carry over into later tests.
        MonsterSprite::setDisplayEnabled(display);
        SkillBoard b;
        // Seeded again once the board stands, so both runs begin the cast from the same point
        // however many numbers the setup drew.
        eng::Random::seed(5);
        b.learn(SkT::Web, 30, 30)->perform(b.foe);
        b.f.app.advance(1);
        EXPECT_TRUE(b.foe->hasEffect(ET::Speed_Down));
        // The next number drawn stands for the generator's state. If one run had drawn once more
        // or less than the other, the two values would almost surely differ.
        after[display ? 0 : 1] = MyUtils::randomInt(1000000);
    }
    MonsterSprite::setDisplayEnabled(true);
    EXPECT_EQ(after[0], after[1]);
}

TEST_F(SkillTiming, ASprayCollectsItsTargetsAtFiveHundredthsOfASecond) {
    SkillPtr cry = learn(SkT::War_Cry, 15, 0);
    MonsterSprite* late = f.place(at(4, 2), false);  // placed after the cast, before the collection
    neutral(late);
    late->bEnemy = false;
    cry->perform(nullptr);
    // The cast itself gives nothing, not even to the caster. Who receives the cry is settled when
    // the spray collects, by the positions at that moment.
    EXPECT_FALSE(me->hasEffect(ET::Attack_Up));
    moveOnBoard(mate, at(5, 9));  // gone out of reach before the collection
    f.app.advance(0.1);
    EXPECT_TRUE(me->hasEffect(ET::Attack_Up));
    EXPECT_TRUE(late->hasEffect(ET::Attack_Up));
    EXPECT_FALSE(mate->hasEffect(ET::Attack_Up));
}

TEST_F(SkillTiming, StompHitsAtThreeTenthsWithTwoRoundsOfParalysis) {
    SkillPtr stomp = learn(SkT::Stomp, 80, 100);
    // Set to 5 to show that the stomp ignores the skill's rounds for its paralysis: following them
    // would give 6 below instead of 3.
    stomp->rounds = 5;
    stomp->perform(nullptr);
    f.app.advance(0.25);
    EXPECT_EQ(lost(foe), 0);
    f.app.advance(0.1);
    EXPECT_EQ(lost(foe), 8);
    expectEffect(foe, ET::Paralyzed, 0, 3, me);  // 2, and one more as it has not acted
}

TEST_F(SkillTiming, HurricanAtTwoAndAHalfSeconds) {
    SkillPtr h = learn(SkT::Hurrican, 70, 0);
    h->perform(nullptr);
    f.app.advance(2.4);
    EXPECT_EQ(lost(foe), 0);
    f.app.advance(0.15);
    EXPECT_EQ(lost(foe), 7);
}

TEST_F(SkillTiming, DemonDragHoldsTheFrontCellAtOnceAndPullsAfterOneAndAHalfSeconds) {
    moveOnBoard(foe, at(2, 5));
    const float x0 = foe->getCenterPosition().x;
    SkillPtr drag = learn(SkT::Demon_Drag, 15, 0);
    drag->perform(foe);
    // Checked before the clock moves. The cell is claimed at the cast, 1.5 seconds before the foe
    // arrives, so that nothing can take it in between.
    EXPECT_EQ(f.bs->getGrid(at(2, 3))->getOccupiedObject(), foe);
    EXPECT_EQ(mate->moveToGrid(f.bs->getGrid(at(2, 3))), 0);  // nobody else may walk in meanwhile
    f.app.advance(1.45);
    // At 1.45 seconds the foe still stands where it was although its new cell is already its own:
    // the board's state runs ahead of the picture until the pull.
    EXPECT_FLOAT_EQ(foe->getCenterPosition().x, x0);
    f.app.advance(0.3);
    EXPECT_NEAR(foe->getCenterPosition().x, f.bs->getGrid(at(2, 3))->getMonsterStandPosition().x, 1e-3);
    EXPECT_TRUE(foe->hasEffect(ET::Marked));
}

TEST_F(SkillTiming, SkeletonsRiseUpToThreeTenthsAfterTheirTombsGo) {
    MonsterSprite* tomb2 = f.place(at(1, 1), true);
    neutral(tomb2);
    tomb2->dataobj->hp = 0;
    tomb2->bDead = true;
    SkillPtr s = learn(SkT::Summon_Undead, 80, 0);
    s->perform(nullptr);
    // The tombs are marked during the call, before any skeleton exists.
    EXPECT_TRUE(tomb->bWillRemove);
    EXPECT_TRUE(tomb2->bWillRemove);
    f.app.advance(0.35);
    EXPECT_EQ(made().size(), 2u);
    EXPECT_EQ(plays("skeleton_sound"), 1);  // the first to appear only
}

// ---- edge cases

struct SkillEdges : ::testing::Test, SkillBoard {};

TEST_F(SkillEdges, ValuesGrowWithTheLevelAndOnlyInvisibleAndSilenceGainRounds) {
    struct Row {
        SkT type;
        int effect, level;
        ET effectType;
        // A pointer to a member, since each row builds its own board and the monster to look at
        // does not exist yet when the table is written.
        MonsterSprite* SkillBoard::*on;
        int value, rounds;
    } rows[] = {
        // 10 x 1.25 = 12.5 rounds to even 12; per mille 120.
        {SkT::Curse_Strike, 10, 3, ET::Attack_Down, &SkillBoard::foe, 120, R3},
        // 10 x 1.375 = 13.75 rounds to 14.
        {SkT::Weaken_Strike, 10, 4, ET::Armor_Down, &SkillBoard::foe, 140, R3},
        // 2 rounds + (5 - 1) / 2 = 4, and one more as it has not acted.
        {SkT::Silence, 0, 5, ET::Silent, &SkillBoard::foe, 0, 5},
        {SkT::Invisible, 0, 4, ET::Invisible, &SkillBoard::me, 0, 4},
        // Per mille already: 100 x 1.5.
        {SkT::Anger, 100, 5, ET::Anger, &SkillBoard::me, 150, R3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Skill::typeName(r.type));
        SkillBoard b;
        // The rows agree on a growth of 0.125 per level above the first: 1.25 at level 3, 1.375 at
        // level 4, 1.5 at level 5. Rounds grow by whole numbers, so Invisible at level 4 has 2 + 3
        // / 2 = 3, and 4 with the extra round.
        SkillPtr s = b.learn(r.type, r.effect, 0, nullptr, r.level);
        // Every row is handed foe as target, including Invisible and Anger, which ignore it and
        // work on the caster.
        s->perform(b.foe);
        b.f.app.advance(0.5);
        expectEffect(b.*r.on, r.effectType, r.value, r.rounds, b.me);
    }
}

TEST_F(SkillEdges, FearCancelsExactlyOneStrikeAsAReactionAndAsAnAction) {
    // As a reaction: the foe fears its attacker, whose strike is then dealt no damage.
    learn(SkT::Fear, 100, 0, foe)->mode = SkillWorkingMode::OnBeAttacked;
    me->attack(foe, 1, {});
    EXPECT_EQ(lost(foe), 0);
    // The cancelled strike uses up the flag, so the fear does not linger on the attacker.
    EXPECT_FALSE(me->bTmpStopAttack);
    // Without this the foe would frighten its attacker again and the second strike would be
    // cancelled too.
    foe->dataobj->skills.clear();
    me->attack(foe, 1, {});
    EXPECT_EQ(lost(foe), 10);

    // As an action: the flag waits for the target's next strike, which it cancels, and no more.
    SkillPtr fear = learn(SkT::Fear, 100, 0);
    fear->mode = SkillWorkingMode::Active;
    fear->perform(foe);
    // Nothing happens to the target until it strikes. The first strike after this deals 0 and
    // clears the way for the second, which deals 10.
    EXPECT_TRUE(foe->bTmpStopAttack);
    foe->attack(me, 1, {});
    EXPECT_EQ(lost(me), 0);
    foe->attack(me, 1, {});
    EXPECT_EQ(lost(me), 10);
}

TEST_F(SkillEdges, ElementalAttackPerElementAtLeastOneAndNothingOnceEitherIsGone) {
    using El = Const::Element;
    // The four numbers are the target's points in earth, water, fire and wind, then come the
    // caster's roll and the damage expected. The caster holds ten points in the one element named
    // first.
    struct Row {
        El element;
        int ea, wa, fi, wi;
        int roll, dmg;
    } rows[] = {
        {El::Earth, 0, 10, 0, 0, 10, 18},  // 1 + 0.08 x (Wa - Wi)
        {El::Water, 0, 0, 10, 5, 10, 18},  // 1 + 0.08 x (Fi - Ea)
        {El::Fire, 0, 5, 0, 0, 10, 6},     // 1 + 0.08 x (Wi - Wa)
        {El::Wind, 10, 0, 10, 0, 10, 10},  // 1 + 0.08 x (Ea - Fi)
        {El::Fire, 0, 10, 0, 0, 1, 1},     // 0.2 of 1 rounds to 0: at least 1
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.element));
        // Restores the foe's HP, so the damage read below belongs to this row alone.
        neutral(foe);
        neutral(me, r.roll);
        // Cleared before the row's element is set, or the ten points of the previous row would
        // still count.
        setElements(me, 0, 0, 0, 0);
        me->dataobj->elementDic[r.element] = 10;
        setElements(foe, r.ea, r.wa, r.fi, r.wi);
        SkillPtr s = learn(SkT::Elemental_Attack, 100, 0);
        s->perform(foe);
        f.app.advance(1.1);
        // With fire against 5 water points the factor is 1 + 0.08 x (0 - 5) = 0.6, so 10 becomes
        // 6. Points in an element outside the row's pair, such as the 5 wind in the water row,
        // change nothing.
        EXPECT_EQ(lost(foe), r.dmg);
    }
    neutral(foe);
    SkillPtr s = learn(SkT::Elemental_Attack, 100, 0);
    s->perform(foe);
    // Destroyed after the cast and before the damage falls due. The pending hit must notice that
    // its caster is gone and deal nothing.
    eng::destroy(&me->gameObject());  // the caster goes during the delay
    f.app.advance(1.1);
    EXPECT_EQ(lost(foe), 0);
}

TEST_F(SkillEdges, PunctureAtTheEdgeAndByTheCastersColumn) {
    // The target in the second-last column, punctured toward the edge: its cell and the last.
    moveOnBoard(me, at(2, 7));
    moveOnBoard(foe, at(2, 8));
    MonsterSprite* edge = f.place(at(2, 9), true);
    neutral(edge);
    // Stands on the caster's other side, at column 6, to show that the line runs away from the
    // caster only.
    MonsterSprite* behind = f.place(at(2, 6), true);
    neutral(behind);
    learn(SkT::Puncture, 90, 3)->perform(foe);
    f.app.advance(1);
    EXPECT_EQ(lost(foe), 9);
    // From column 8 a length of 3 would reach column 10. The line has to stop at the last column,
    // 9, instead of leaving the board or running on into the next row.
    EXPECT_EQ(lost(edge), 9);
    EXPECT_EQ(lost(behind), 0);

    // A target in the caster's own column goes toward the lower columns.
    SkillBoard b;
    // Directly above the caster, so the columns do not tell which way to strike. The line then
    // covers columns 2, 1 and 0: left at column 1 is hit and near at column 3 is not.
    b.moveOnBoard(b.foe, at(1, 2));
    MonsterSprite* left = b.f.place(at(1, 1), true);
    neutral(left);
    b.moveOnBoard(b.near, at(1, 3));
    b.learn(SkT::Puncture, 90, 3)->perform(b.foe);
    b.f.app.advance(1);
    EXPECT_EQ(SkillBoard::lost(b.foe), 9);
    EXPECT_EQ(SkillBoard::lost(left), 9);
    EXPECT_EQ(SkillBoard::lost(b.near), 0);
}

TEST_F(SkillEdges, SweepAndPunctureOfAnEnemyCasterHitOnlyThePlayersSide) {
    // The foe sweeps the caster's column: the caster and its mate there, not the enemy tomb's side.
    MonsterSprite* ally = f.place(at(4, 2), false);
    neutral(ally);
    MonsterSprite* enemyInColumn = f.place(at(5, 2), true);
    neutral(enemyInColumn);
    // me stands in column 2, so the sweep covers that whole column. Three allies in it, down to
    // row 4, take 9 each, while the monster on the caster's own side in row 5 takes none.
    learn(SkT::Sweep, 90, 0, foe)->perform(me);
    f.app.advance(1);
    EXPECT_EQ(lost(me), 9);
    EXPECT_EQ(lost(mate), 9);
    EXPECT_EQ(lost(ally), 9);
    EXPECT_EQ(lost(enemyInColumn), 0);

    SkillBoard b;
    MonsterSprite* enemyInRow = b.f.place(at(2, 1), true);
    neutral(enemyInRow);
    // The line runs from me at column 2 toward the lower columns and passes over enemyInRow at
    // column 1, which is on the caster's side and stays unhurt.
    b.learn(SkT::Puncture, 90, 3, b.foe)->perform(b.me);
    b.f.app.advance(1);
    EXPECT_EQ(SkillBoard::lost(b.me), 9);
    EXPECT_EQ(SkillBoard::lost(enemyInRow), 0);
}

TEST_F(SkillEdges, DemonDragOntoATakenCellReturnsTwoSilently) {
    moveOnBoard(foe, at(2, 5));
    moveOnBoard(near, at(2, 3));  // the caster's front cell
    // Cleared after the moves, so that the count of warnings below concerns the cast alone.
    f.app.log().clear();
    // The usual wait comes back and the foe stays. A taken front cell is an ordinary outcome here,
    // unlike a missing target, which is logged.
    EXPECT_FLOAT_EQ(learn(SkT::Demon_Drag, 15, 0)->perform(foe), 2.0f);
    f.app.advance(2);
    EXPECT_EQ(foe->currPosIndex, at(2, 5));
    EXPECT_EQ(f.app.log().count("", int(eng::Log::Level::Warning)), 0) << f.app.log().tail();
}

TEST_F(SkillEdges, AssimilateBesideASurroundedTargetMakesNothing) {
    // near and the caster already hold the cells above and to the left of the foe. Filling the
    // other two leaves no neighbour free for the new monster.
    for (int cell : {at(3, 3), at(2, 4)}) neutral(f.place(cell, true));
    EXPECT_FLOAT_EQ(learn(SkT::Assimilate, 80, 0)->perform(foe), 0.5f);
    f.app.advance(1);
    EXPECT_TRUE(made().empty());
}

TEST_F(SkillEdges, DevourOnAnEpicWarnsAndDealsNothing) {
    MonsterSprite* epic = f.place(BattleBoard::EPIC_MONSTER_POS_INDEX, true, MonsterKind::Epic);
    neutral(epic);
    SkillPtr s = learn(SkT::Devour, 20, 0);
    s->perform(epic);
    f.app.advance(1);
    EXPECT_TRUE(f.app.log().contains("cannot affect target: "));
    EXPECT_FALSE(epic->hasEffect(ET::Devoured));
    EXPECT_EQ(lost(epic), 0);
}

TEST_F(SkillEdges, RebirthRollsOncePerBattle) {
    SkillPtr s = learn(SkT::Rebirth, 0, 0);
    s->perform(nullptr);  // a failed roll uses up the chance
    // The second cast could not fail its roll, so the 0 that remains shows that no roll was made.
    // The count of earlier casts is what blocks it.
    s->effect = 100;
    s->perform(nullptr);
    EXPECT_FLOAT_EQ(me->tmpResurrectHpPercent, 0);
    s->performCount = 0;  // a new battle
    s->perform(nullptr);
    EXPECT_FLOAT_EQ(me->tmpResurrectHpPercent, 1);
}

TEST_F(SkillEdges, TauntRollsPerMonsterAndSkipsTheImmuneWithoutARoll) {
    MonsterSprite* third = f.place(at(2, 4), true);
    neutral(third);
    MonsterSprite* epic = f.place(BattleBoard::EPIC_MONSTER_POS_INDEX, true, MonsterKind::Epic);
    neutral(epic);
    SkillPtr s = learn(SkT::Taunt, 50, 0);
    // Wide enough to reach all four living enemies. The tomb is not among them, which the size
    // check below relies on.
    s->range = 9;
    // The same seed drawn by hand: one roll per reached monster that can be taunted, in the order
    // reached; the epic one is passed over without a roll.
    std::vector<MonsterSprite*> reached = s->getTargetMonsters();
    ASSERT_EQ(reached.size(), 4u);
    eng::Random::seed(11);
    std::vector<bool> expected;
    // The order of the two conditions matters: for the epic one the && stops before chance is
    // called, so no number is drawn and the later rolls stay in step.
    for (MonsterSprite* m : reached) expected.push_back(m != epic && MyUtils::chance(50));
    // Back to the same seed, so the cast repeats the draws made by hand. This holds only while the
    // cast draws nothing else before its rolls.
    eng::Random::seed(11);
    s->perform(nullptr);
    f.app.advance(0.1);
    for (size_t i = 0; i < reached.size(); ++i)
        EXPECT_EQ(reached[i]->hasEffect(ET::Hate), bool(expected[i])) << reached[i]->getObjectName();
}

TEST_F(SkillEdges, AnAreaEffectSoundsForItsFirstReceiverOnly) {
    for (SkT t : {SkT::War_Cry, SkT::Roar, SkT::Frighten}) {
        SCOPED_TRACE(Skill::typeName(t));
        SkillBoard b;
        b.learn(t, 15, 0)->perform(nullptr);
        b.f.app.advance(0.5);
        const ET e = t == SkT::War_Cry ? ET::Attack_Up : t == SkT::Roar ? ET::Armor_Down : ET::Attack_Down;
        const auto pair = t == SkT::War_Cry ? std::pair{b.me, b.mate} : std::pair{b.foe, b.near};
        ASSERT_TRUE(pair.first->hasEffect(e) && pair.second->hasEffect(e));
        // Exactly one of the two effects carries the sound. Which of them is reached first is left
        // open.
        EXPECT_NE(pair.first->getEffect(e)->bPlaySoundEffect, pair.second->getEffect(e)->bPlaySoundEffect);
    }
}

TEST_F(SkillEdges, ALaterPerformerRemovesItselfAndTheFirstStays) {
    SkillPerformer* first = SkillPerformer::Instance;
    ASSERT_NE(first, nullptr);
    eng::GameObject* other = eng::create("Second Performer");
    // The second performer has to give way during the next step, object and all. Instance must not
    // change hands meanwhile, since the skills are played through it.
    other->add<SkillPerformer>();
    f.app.step();
    EXPECT_EQ(SkillPerformer::Instance, first);
    EXPECT_EQ(eng::findActive("Second Performer"), nullptr);
}

TEST_F(SkillEdges, SummonUndeadTakesEnemyTombsWhoeverCastsAndWithNoneReturnsOne) {
    // An enemy caster raises its own side's fallen, on its own side.
    SkillPtr s = learn(SkT::Summon_Undead, 80, 0, foe);
    EXPECT_FLOAT_EQ(s->perform(nullptr), 1.0f);
    f.app.advance(0.5);
    // Looked up by its cell, since made lists the player's side and this skeleton belongs to the
    // enemy.
    MonsterSprite* skeleton = f.bs->getGrid(at(0, 2))->getOccupiedMonster();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(skeleton->bEnemy);

    // A fallen ally is no enemy tomb: nothing is destroyed, nothing made.
    SkillBoard b;
    // The same fallen monster, now on the player's side, is passed over, so it is the tomb's side
    // that decides and not its being dead.
    b.tomb->bEnemy = false;
    EXPECT_FLOAT_EQ(b.learn(SkT::Summon_Undead, 80, 0)->perform(nullptr), 1.0f);
    b.f.app.advance(0.5);
    EXPECT_FALSE(b.tomb->bWillRemove);
    EXPECT_TRUE(b.made().empty());
}

TEST_F(SkillEdges, IllusionMakesTheTablesNumberWhateverTheLevel) {
    SkillPtr s = learn(SkT::Illusion, 40, 3, nullptr, 5);
    s->perform(nullptr);
    f.app.advance(0.5);
    // At level 5 other values grow by half, which would turn 3 into 4.5. The number of copies must
    // come straight from the table.
    EXPECT_EQ(made().size(), 3u);
}

TEST_F(SkillEdges, AngerSumsToAThousandAtMost) {
    SkillPtr s = learn(SkT::Anger, 400, 0);
    for (int i = 0; i < 3; ++i) s->perform(nullptr);
    // Three casts of 400 would add up to 1200; the value is held at 1000.
    EXPECT_EQ(me->getEffect(ET::Anger)->value1, 1000);
}

TEST_F(SkillEdges, TailAttackNeverThrowsAnEpicAndHurricanLeavesItsFootprint) {
    MonsterSprite* epic = f.place(BattleBoard::EPIC_MONSTER_POS_INDEX, true, MonsterKind::Epic);
    // With 1000 HP the epic one outlives both skills, so its cells cannot be empty merely because
    // it died.
    neutral(epic, 10, 1000);
    // Taken before the skills, as the list of cells it must still hold afterwards. Checking the
    // index alone would not reveal a cell of the footprint that was released.
    const auto footprint = epic->getBrotherGrids();
    moveOnBoard(me, at(3, 7));
    learn(SkT::Tail_Attack, 100, 100)->perform(epic);
    f.app.advance(1);
    EXPECT_GT(lost(epic), 0);
    learn(SkT::Hurrican, 70, 100)->perform(nullptr);
    f.app.advance(3);
    EXPECT_EQ(epic->currPosIndex, BattleBoard::EPIC_MONSTER_POS_INDEX);
    for (MyGrid* g : footprint) EXPECT_EQ(g->getOccupiedObject(), epic);
}

// ---- working modes in real strikes

struct SkillModes : ::testing::Test, SkillBoard {};

TEST_F(SkillModes, EachPassiveModeFiresAtItsMoment) {
    // OnAttack: after the damage, on the attacked monster: the armour it takes away does not
    // soften the strike that set it off.
    foe->dataobj->r_physicalResist = 500;
    const int resisted = MonsterSprite::calculatePhysicalDamage(foe, 10);
    // Guards the test: if the resist did not lower the damage, the strike would read the same
    // whether the armour fell before or after it.
    ASSERT_LT(resisted, 10);
    SkillPtr weaken = learn(SkT::Weaken_Strike, 50, 0);
    weaken->mode = SkillWorkingMode::OnAttack;
    me->attack(foe, 1, {});
    EXPECT_EQ(lost(foe), resisted);
    expectEffect(foe, ET::Armor_Down, 500, R3, me);
    // Each part ends by removing its skill, so that the strikes of the next part do not set it off
    // again.
    me->dataobj->skills.clear();

    // OnBeAttacked: before the strike lands, so the resistance it raises counts for that strike.
    neutral(foe);
    foe->removeAllEffects();
    SkillPtr resist = learn(SkT::Resist, 500, 0, foe);
    resist->mode = SkillWorkingMode::OnBeAttacked;
    me->attack(foe, 1, {});
    ASSERT_TRUE(foe->hasEffect(ET::Resist));
    // Calculated after the strike, with the Resist effect in place. A match shows that the effect
    // was already there when the damage was worked out.
    EXPECT_EQ(lost(foe), MonsterSprite::calculatePhysicalDamage(foe, 10));
    EXPECT_LT(lost(foe), 10);
    foe->dataobj->skills.clear();

    // OnHurt: only while alive.
    SkillPtr anger = learn(SkT::Anger, 100, 0, near);
    anger->mode = SkillWorkingMode::OnHurt;
    near->hurt(5, 0, me);
    EXPECT_TRUE(near->hasEffect(ET::Anger));
    near->removeAllEffects();
    // 200 damage against the 95 HP left kills near, so the count stays at the one cast from the
    // first wound.
    near->hurt(200, 0, me);
    EXPECT_EQ(anger->performCount, 1);

    // OnKill: not for an illusion.
    SkillPtr lust = learn(SkT::Bloodlust, 150, 0);
    lust->mode = SkillWorkingMode::OnKill;
    MonsterSprite* fake = f.place(at(3, 3), true);
    // With 5 HP one strike of 10 kills it. The kill is real, and what keeps Bloodlust quiet is the
    // bFake flag.
    neutral(fake, 10, 5);
    fake->bFake = true;
    me->attack(fake, 1, {});
    EXPECT_EQ(lust->performCount, 0);
    neutral(foe, 10, 5);
    me->attack(foe, 1, {});
    EXPECT_EQ(lust->performCount, 1);

    // OnDead: before the revival is decided, so Rebirth keeps the monster for a full revival.
    SkillPtr rebirth = learn(SkT::Rebirth, 100, 0, mate);
    rebirth->mode = SkillWorkingMode::OnDead;
    mate->hurt(500, 0, foe);
    // Damage of 500 would kill the mate several times over, but the skill fires while the death is
    // still being handled and the monster never becomes a tomb.
    EXPECT_FALSE(mate->bDead);
    EXPECT_EQ(rebirth->performCount, 1);

    // Periodically: after the effects have ticked.
    SkillPtr aura = learn(SkT::Dodge_Aura, 80, 0);
    aura->mode = SkillWorkingMode::Periodically;
    me->resetForNextRound();
    const Effect* e = me->getEffect(ET::Dodge_Aura);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->remainRounds, 2);  // given after the tick, so not ticked itself yet

    // Without the AP: the warning and nothing.
    f.app.log().clear();
    me->dataobj->ap = 0;
    // The aura from the round before has to go, or it would be found below although the new cast
    // was refused.
    me->removeAllEffects();
    me->bActive = false;
    me->resetForNextRound();
    EXPECT_TRUE(f.app.log().contains("cannot proceed!"));
    EXPECT_FALSE(me->hasEffect(ET::Dodge_Aura));
}

// ---- the faults the performer must not repeat

struct SkillFaults : ::testing::Test, SkillBoard {};

TEST_F(SkillFaults, AHitOnATargetRemovedMeanwhileDoesNothing) {
    MonsterSpriteRef gone(foe);
    // Both hits are pending when their targets are destroyed, one melee and one in flight. The
    // calls that land later must find the target gone and not follow a dangling pointer.
    learn(SkT::Bite, 100, 0)->perform(foe);
    learn(SkT::Spout_Venom, 100, 0)->perform(near);
    eng::destroy(&foe->gameObject());
    eng::destroy(&near->gameObject());
    f.app.advance(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(f.app.log().count("Assertion"), 0);
}

TEST_F(SkillFaults, TwoCostlessCounterStrikersEndTheirExchange) {
    SkillPtr mine = learn(SkT::Counter_Strike, 100, 10);
    mine->mode = SkillWorkingMode::OnBeAttacked;
    mine->cost = 0;
    SkillPtr theirs = learn(SkT::Counter_Strike, 100, 10, foe);
    theirs->mode = SkillWorkingMode::OnBeAttacked;
    // At no cost the AP never runs out, and with the HP set below neither side dies. The limit on
    // depth is then the only thing left to end the exchange.
    theirs->cost = 0;
    neutral(me, 1, 100000);
    neutral(foe, 1, 100000);
    me->dataobj->skills = {mine};
    foe->dataobj->skills = {theirs};
    me->attack(foe, 1, {});  // returns: the chain stops at its depth
    EXPECT_GE(theirs->performCount, 1);
    // Counts both sides together. The chain must have started, which the line above checks, and
    // must stay within the depth limit and a small margin.
    EXPECT_LE(mine->performCount + theirs->performCount, 2 * SkillPerformer::MAX_COUNTER_STRIKE_DEPTH + 2);
}

TEST_F(SkillFaults, DemonDragLeavesAnEpicsFootprintAsItWas) {
    MonsterSprite* epic = f.place(BattleBoard::EPIC_MONSTER_POS_INDEX, true, MonsterKind::Epic);
    neutral(epic);
    const auto footprint = epic->getBrotherGrids();
    moveOnBoard(me, at(2, 5));
    // Facing right from (2,5), the caster has (2,6) in front of it, the cell a pull would claim.
    // It must stay free, since the epic one is not dragged at all.
    me->bRevertDir = false;
    learn(SkT::Demon_Drag, 15, 0)->perform(epic);
    f.app.advance(2);
    EXPECT_EQ(epic->currPosIndex, BattleBoard::EPIC_MONSTER_POS_INDEX);
    for (MyGrid* g : footprint) EXPECT_EQ(g->getOccupiedObject(), epic);
    EXPECT_FALSE(f.bs->getGrid(at(2, 6))->isOccupied());
}

TEST(SkillFaultRows, ALeechOrCorpseEaterKilledByReflectionInItsOwnHitStaysDead) {
    for (SkT t : {SkT::Leech, SkT::Eat_Corpse}) {
        SCOPED_TRACE(Skill::typeName(t));
        SkillBoard b;
        MonsterSprite* victim = t == SkT::Leech ? b.foe : b.tomb;
        // A strike of 100 from a caster with 10 HP: what comes back from the victim kills it
        // within its own hit, before the skill's healing is due.
        neutral(b.me, 100, 10);
        victim->dataobj->addExtraAttribute(AttributeType::Physical_Dmg_Reflection, 1000);
        b.learn(t, 100, 0)->perform(victim);
        b.f.app.advance(1.5);
        EXPECT_FALSE(b.me->isAlive());
        // The healing must not be applied to the dead. Positive HP here would mean a fallen
        // monster with life in it.
        EXPECT_LE(b.me->getHp(), 0);
    }
}

TEST_F(SkillFaults, ASkeletonStillHoldsItsCellAfterTheTombsFade) {
    learn(SkT::Summon_Undead, 80, 0)->perform(nullptr);
    f.app.advance(2);  // past the tomb's 1 s fade
    // The tomb and the skeleton share this cell for a while. When the faded tomb is destroyed it
    // must not clear a cell that by now belongs to the other.
    MonsterSprite* skeleton = f.bs->getGrid(at(0, 2))->getOccupiedMonster();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->dataobj->type, MonsterType::Skeleton);
}

TEST_F(SkillFaults, ATombRaisedByResurrectAndKilledAgainIsReported) {
    // With the raised monster as the sole enemy in the list, its second death ends the battle. foe
    // casts the skill but no longer counts.
    f.bs->enemies = {MonsterSpriteRef(tomb)};
    learn(SkT::Resurrect, 50, 0, foe)->perform(tomb);
    f.app.advance(0.5);
    ASSERT_TRUE(tomb->isAlive());
    tomb->hurt(500, 0, me);
    EXPECT_TRUE(tomb->bDead);
    // The ending starts with the death itself, while the result is read after a further 1.2
    // seconds. A monster raised once must be reported dead again like any other.
    EXPECT_TRUE(f.bs->bEnding);
    f.app.advance(1.2);
    EXPECT_EQ(f.bs->battleResult, Const::BattleResult::Victory);
}

// ---- many skills at once

TEST(SkillBrawl, RandomSkillsOnARandomBoardEndWithoutAnErrorLine) {
    // Every type with the table's own values, cast at random targets, reactions and all, while
    // earlier hits are still pending and monsters die, rise and leave.
    const std::vector<SkT> types = Skill::getAllTypes();
    // Each seed is a different battle that can be replayed, and the trace names the one that
    // failed.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        BattleFixture f;
        eng::Random::seed(seed);
        std::vector<MonsterSprite*> actors;
        for (int i = 0; i < 8; ++i) {
            const bool enemy = i % 2 == 1;
            // Rows 0 to 5 for both sides; allies stand in columns 0 to 4 and enemies in 5 to 9.
            int cell = at(MyUtils::randomInt(6), enemy ? 5 + MyUtils::randomInt(5) : MyUtils::randomInt(5));
            // A cell drawn twice is skipped and not drawn again, so a battle may have fewer than
            // eight monsters.
            if (f.bs->getGrid(cell)->isOccupied()) continue;
            MonsterSprite* ms = f.place(cell, enemy);
            ms->dataobj->skills.clear();
            for (int k = 0; k < 3; ++k) {
                SkillPtr s = Skill::getInstance(types[size_t(MyUtils::randomInt(int(types.size())))],
                                                1 + MyUtils::randomInt(5), ms->dataobj.get());
                s->ownerSprite = MonsterSpriteRef(ms);
                ms->dataobj->skills.push_back(s);
            }
            (enemy ? f.bs->enemies : f.bs->monsters).push_back(MonsterSpriteRef(ms));
            actors.push_back(ms);
        }
        // From here on the actors are reached through references that turn null when one leaves
        // the board. The raw pointers in actors may dangle after the first turn.
        std::vector<MonsterSpriteRef> refs(actors.begin(), actors.end());
        for (int turn = 0; turn < 40; ++turn) {
            MonsterSprite* caster = refs[size_t(MyUtils::randomInt(int(refs.size())))].get();
            MonsterSprite* target = refs[size_t(MyUtils::randomInt(int(refs.size())))].get();
            if (!caster || !caster->dataobj || caster->dataobj->skills.empty()) continue;
            // Filled up each turn so that a cast does not fail for lack of AP and the fight stays
            // busy.
            caster->dataobj->ap = 999;
            SkillPtr s = caster->dataobj->skills[size_t(MyUtils::randomInt(int(caster->dataobj->skills.size())))];
            if (turn % 3 == 0 && target) caster->attack(target, 1, {});  // sets off the reactions
            else s->perform(target);
            // Shorter than many skills take. A Hurrican needs 2.5 seconds to strike, so a dozen
            // further turns pass while its hit is pending, and its victims may be gone by then.
            f.app.advance(0.2);
        }
        // Lets the last casts finish, the longest wait being 3 seconds, so errors raised by late
        // hits are still counted.
        f.app.advance(4);
        EXPECT_EQ(f.app.log().count("", eng::Log::Error), 0) << f.app.log().tail(20);
    }
}
