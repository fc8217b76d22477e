// Abilities on the battle board: whether they can be used now, which cells and monsters they reach,
// what performing them spends and which executor runs.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/GameManager.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "tests/game/model/AbilityBoardFakes.hpp"

using namespace ability_test;
using SkT = SkillType;
using MgT = MagicType;
using TaT = TalentType;

namespace {

// One monster with its actor on a fake board.
struct Caster {
    explicit Caster(bool enemy = false) : sprite("Caster", enemy) {
        monster.ap = 100;
        monster.mp = 100;
        monster.maxHp = 200;
        monster.maxMp = 100;
        sprite.dataobj = MonsterPtr(MonsterPtr(), &monster);  // the test owns the monster
        sprite.grid = &ownCell;
    }
    Monster monster;
    FakeSprite sprite;
    MyGrid ownCell;

    template <class A>
    A& own(A& ability) {
        ability.owner = &monster;
        ability.ownerSprite = MonsterSpriteRef(&sprite);
        return ability;
    }
};

class AbilityBattle : public ::testing::Test {
protected:
    void TearDown() override { GameManager::resetInstance(); }
};

}  // namespace

TEST_F(AbilityBattle, SkillNeedsLevelOwnerAndActionPoints) {
    Caster c;
    auto s = Skill::getInstance(SkT::Bite, 1, nullptr);
    EXPECT_FALSE(s->isAbleToPerform(false));  // no owner
    c.own(*s);
    s->level = 0;
    EXPECT_FALSE(s->isAbleToPerform(false));
    s->level = 1;
    c.monster.ap = s->cost - 1;
    EXPECT_FALSE(s->isAbleToPerform(false));
    c.monster.ap = s->cost;
    EXPECT_TRUE(s->isAbleToPerform(false));
    // The advance check asks the board; outside battle there is nothing to aim at.
    EXPECT_FALSE(s->isAbleToPerform(true));
}

TEST_F(AbilityBattle, AdvanceCheckLooksForATargetWithinRange) {
    Caster c;
    FakeBattle battle;
    FakeSprite foe("Foe", true), mate("Mate");
    struct Case {
        SkT type;  // range and target from the table
        bool friendsNear, friendsFar, hostilesNear, hostilesFar, want;
    };
    const Case cases[] = {
        {SkT::Bite, false, false, true, false, true},           // range 1, enemy
        {SkT::Bite, false, false, false, true, false},          // only far hostiles
        {SkT::Spout_Venom, false, false, false, true, true},    // range 3, enemy
        {SkT::Spout_Venom, true, true, false, false, false},
        {SkT::Guard, true, false, false, false, true},          // range 1, friend
        {SkT::Guard, false, true, true, true, false},
        {SkT::Angel_Bless, false, true, false, false, true},    // range 3, friend
        {SkT::Anger, false, false, false, false, true},         // no range: always
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Skill::typeName(k.type));
        battle.friendsNear = k.friendsNear ? std::vector<MonsterSprite*>{&mate} : std::vector<MonsterSprite*>{};
        battle.friendsInRange = k.friendsFar ? std::vector<MonsterSprite*>{&mate} : std::vector<MonsterSprite*>{};
        battle.hostilesNear = k.hostilesNear ? std::vector<MonsterSprite*>{&foe} : std::vector<MonsterSprite*>{};
        battle.hostilesInRange = k.hostilesFar ? std::vector<MonsterSprite*>{&foe} : std::vector<MonsterSprite*>{};
        auto s = Skill::getInstance(k.type, 1, nullptr);
        c.own(*s);
        EXPECT_EQ(s->isAbleToPerform(true), k.want);
    }
}

// Friend-targeted skills on the dead raise the owner's own side, as the target choice does; the
// others keep to the enemy side's tombs whoever uses them.
TEST_F(AbilityBattle, DeadTargetSkillsLookForTombsOfTheRightSide) {
    FakeBattle battle;
    FakeSprite playerTomb("PlayerTomb", false), enemyTomb("EnemyTomb", true);
    playerTomb.alive = enemyTomb.alive = false;
    struct Case {
        const char* what;
        SkT type;
        bool ownerEnemy, ownerChaos;
        std::vector<MonsterSprite*> tombs;
        bool want;
    };
    const Case cases[] = {
        {"enemy Resurrect beside an enemy tomb", SkT::Resurrect, true, false, {&enemyTomb}, true},
        {"enemy Resurrect beside a player tomb only", SkT::Resurrect, true, false, {&playerTomb}, false},
        {"player Resurrect beside a player tomb", SkT::Resurrect, false, false, {&playerTomb}, true},
        {"player Resurrect beside an enemy tomb only", SkT::Resurrect, false, false, {&enemyTomb}, false},
        {"chaotic enemy Resurrect beside a player tomb", SkT::Resurrect, true, true, {&playerTomb}, true},
        {"chaotic enemy Resurrect beside an enemy tomb only", SkT::Resurrect, true, true, {&enemyTomb}, false},
        {"player Eat_Corpse beside an enemy tomb", SkT::Eat_Corpse, false, false, {&enemyTomb}, true},
        {"enemy Eat_Corpse beside an enemy tomb", SkT::Eat_Corpse, true, false, {&enemyTomb}, true},
        {"enemy Eat_Corpse beside a player tomb only", SkT::Eat_Corpse, true, false, {&playerTomb}, false},
        {"no tomb", SkT::Resurrect, true, false, {}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Caster c(k.ownerEnemy);
        c.sprite.chaos = k.ownerChaos;
        battle.tombsNear = k.tombs;
        battle.asked.clear();
        auto s = Skill::getInstance(k.type, 1, nullptr);
        c.own(*s);
        ASSERT_LT(s->range, 2);
        EXPECT_EQ(s->isAbleToPerform(true), k.want);
        ASSERT_FALSE(battle.asked.empty());
        EXPECT_EQ(battle.asked.back().rfind("getNearbyTombs", 0), 0u);
    }

    // Beyond one cell the tombs within the range are asked, with the same sides.
    Caster enemy(true);
    auto summon = Skill::getInstance(SkT::Summon_Undead, 1, nullptr);
    enemy.own(*summon);
    ASSERT_GE(summon->range, 2);
    battle.tombsInRange = {&enemyTomb};
    EXPECT_TRUE(summon->isAbleToPerform(true));
    EXPECT_EQ(battle.asked.back(), "getTombsWithin " + std::to_string(summon->range) + " 2");
    battle.tombsInRange = {&playerTomb};
    EXPECT_FALSE(summon->isAbleToPerform(true));
}

TEST_F(AbilityBattle, DemonDragNeedsAFreeFrontCell) {
    Caster c;
    FakeBattle battle;
    FakeSprite foe("Foe", true);
    battle.hostilesInRange = {&foe};
    auto drag = Skill::getInstance(SkT::Demon_Drag, 1, nullptr);
    c.own(*drag);
    EXPECT_FALSE(drag->isAbleToPerform(true));  // no front cell
    MyGrid front;
    c.sprite.front = &front;
    EXPECT_TRUE(drag->isAbleToPerform(true));
    front.bOccupied = true;
    EXPECT_FALSE(drag->isAbleToPerform(true));
    front.bOccupied = false;
    auto grids = drag->getTargetGrids();
    ASSERT_TRUE(grids.has_value());
    EXPECT_EQ(*grids, std::vector<MyGrid*>{&front});
    c.sprite.front = nullptr;
    EXPECT_TRUE(drag->getTargetGrids()->empty());
}

TEST_F(AbilityBattle, MagicNeedsTenActionPointsAndItsMp) {
    Caster c;
    FakeBattle battle;
    FakeSprite foe("Foe", true);
    auto fire = Magic::getInstance(MgT::Fireball, 1, nullptr);
    auto heal = Magic::getInstance(MgT::Heal, 1, nullptr);
    EXPECT_FALSE(fire->isAbleToPerform(false));
    c.own(*fire);
    c.own(*heal);
    c.monster.ap = 9;
    EXPECT_FALSE(fire->isAbleToPerform(false));
    c.monster.ap = 10;
    EXPECT_TRUE(fire->isAbleToPerform(false));
    c.monster.mp = fire->getActualCost() - 1;
    EXPECT_FALSE(fire->isAbleToPerform(false));
    c.monster.mp = 100;
    // Advance check: a friend-targeted magic needs nobody; the others a hostile within range.
    EXPECT_TRUE(heal->isAbleToPerform(true));
    EXPECT_FALSE(fire->isAbleToPerform(true));
    battle.hostilesInRange = {&foe};
    EXPECT_TRUE(fire->isAbleToPerform(true));
    fire->level = 0;
    EXPECT_FALSE(fire->isAbleToPerform(false));
}

TEST_F(AbilityBattle, TalentNeedsToBeLearnedAndAffordable) {
    Caster c;
    auto t = Talent::getInstance(TaT::Tornado);
    c.own(*t);
    EXPECT_FALSE(t->isAbleToPerform());
    t->level = 1;
    EXPECT_TRUE(t->isAbleToPerform());
    c.monster.ap = t->cost - 1;
    EXPECT_FALSE(t->isAbleToPerform());
}

TEST_F(AbilityBattle, TargetCellsFollowTheRangeAndAddTheOwnCell) {
    LogCapture logs;
    Caster c;
    auto bite = Skill::getInstance(SkT::Bite, 1, nullptr);
    EXPECT_FALSE(bite->getTargetGrids().has_value());  // no actor
    c.own(*bite);
    EXPECT_FALSE(bite->getTargetGrids().has_value());  // no battle
    EXPECT_TRUE(logs.hasWarning("ownerSprite is null!"));

    FakeBattle battle;
    MyGrid a, b;
    battle.nearby = {&a};
    battle.within = {&a, &b};
    struct Case {
        SkT type;
        std::vector<MyGrid*> want;
    };
    const Case cases[] = {
        {SkT::Bite, {&a}},                      // range 1, enemies
        {SkT::Spout_Venom, {&a, &b}},           // range 3
        {SkT::War_Cry, {&a, &b, &c.ownCell}},   // friends and the owner
        {SkT::Guard, {&a}},                     // friends, never itself
        {SkT::Angel_Bless, {&a, &b}},
        {SkT::Anger, {&c.ownCell}},             // the owner alone
    };
    for (const auto& k : cases) {
        auto s = Skill::getInstance(k.type, 1, nullptr);
        c.own(*s);
        EXPECT_EQ(*s->getTargetGrids(), k.want) << Skill::typeName(k.type);
    }

    MyGrid front1, front2;
    struct TalentSprite : FakeSprite {
        std::vector<MyGrid*> all, line;
        std::vector<MyGrid*> getFrontAllGrids() const override { return all; }
        std::vector<MyGrid*> getFrontLineGrids() const override { return line; }
    } ts;
    ts.all = {&front1, &front2};
    ts.line = {&front2};
    auto breath = Talent::getInstance(TaT::Fire_Breathing);
    auto blade = Talent::getInstance(TaT::Moon_Blade);
    breath->ownerSprite = MonsterSpriteRef(&ts);
    blade->ownerSprite = MonsterSpriteRef(&ts);
    EXPECT_EQ(*breath->getTargetGrids(), ts.all);
    EXPECT_EQ(*blade->getTargetGrids(), ts.line);
}

TEST_F(AbilityBattle, TargetMonstersAreFilteredBySideLifeAndVisibility) {
    Caster c;
    FakeBattle battle;
    FakeSprite foe("Foe", true), hiddenFoe("HiddenFoe", true), mate("Mate"), deadMate("DeadMate"),
        deadFoe("DeadFoe", true);
    deadMate.alive = deadFoe.alive = false;
    struct HiddenSprite : FakeSprite {
        using FakeSprite::FakeSprite;
        bool isAttackable() const override { return false; }
    } invisibleFoe("InvisibleFoe", true);
    std::vector<std::unique_ptr<MyGrid>> cells;
    auto cellOf = [&](MonsterSprite* ms) {
        cells.push_back(std::make_unique<MyGrid>());
        cells.back()->setOccupiedObject(ms);
        return cells.back().get();
    };
    MyGrid* fc = cellOf(&foe);
    MyGrid* ic = cellOf(&invisibleFoe);
    MyGrid* mc = cellOf(&mate);
    MyGrid* dmc = cellOf(&deadMate);
    MyGrid* dfc = cellOf(&deadFoe);
    MyGrid empty;
    c.ownCell.setOccupiedObject(&c.sprite);
    battle.within = {fc, ic, mc, dmc, dfc, &empty, fc};
    battle.nearby = battle.within;

    using L = std::vector<MonsterSprite*>;
    struct Case {
        SkT type;
        L want;
    };
    const Case cases[] = {
        {SkT::Spout_Venom, {&foe}},                 // hostile and attackable, once
        {SkT::War_Cry, {&mate, &c.sprite}},         // living friends and the owner
        {SkT::Resurrect, {&deadMate, &deadFoe}},    // the dead only
        {SkT::Anger, {}},                           // aimed at the owner: nobody
    };
    for (const auto& k : cases) {
        auto s = Skill::getInstance(k.type, 1, nullptr);
        c.own(*s);
        EXPECT_EQ(s->getTargetMonsters(), k.want) << Skill::typeName(k.type);
    }

    // A chaotic owner sees its own side as hostile.
    c.sprite.chaos = true;
    auto venom = Skill::getInstance(SkT::Spout_Venom, 1, nullptr);
    c.own(*venom);
    EXPECT_EQ(venom->getTargetMonsters(), L{&mate});
    c.sprite.chaos = false;

    auto cry = Skill::getInstance(SkT::War_Cry, 1, nullptr);
    c.own(*cry);
    cry->showAffectedMonsters();
    EXPECT_EQ(mate.calls, std::vector<std::string>{"blink"});
    ASSERT_EQ(battle.tmpMarkedMonsterList.size(), 2u);
    EXPECT_EQ(battle.tmpMarkedMonsterList[0].get(), &mate);
}

TEST_F(AbilityBattle, SkillPerformanceSpendsItsCostAndRunsItsExecutor) {
    LogCapture logs;
    RecordingSkillPerformer performer;
    FakeSprite foe("Foe", true);
    struct Case {
        SkT type;
        const char* executor;  // none: no executor
        bool passesTarget;
    };
    const Case cases[] = {
        {SkT::Bite, "performBite", true},
        {SkT::Tail_Attack, "performTailAttack", true},
        {SkT::Fear, "performFearSkill", true},
        {SkT::Curse_Strike, "performCurseStrike", true},
        {SkT::Absorb_Energy, "performAbsorbEnergy", true},
        {SkT::War_Cry, "performWarCry", false},
        {SkT::Body_Mending, "performBodyMending", false},
        {SkT::Dodge_Aura, "aura Dodge_Aura", false},
        {SkT::Speed_Aura, "aura Speed_Aura", false},
        {SkT::Mighty_Aura, "aura Mighty_Aura", false},
        {SkT::Assassin_Aura, "aura Assassin_Aura", false},
        {SkT::Revive, nullptr, false},
        {SkT::Rock_Skin, nullptr, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Skill::typeName(k.type));
        Caster c;
        performer.calls.clear();
        performer.lastTarget = nullptr;
        auto s = Skill::getInstance(k.type, 1, nullptr);
        c.own(*s);
        s->cost = 7;
        float wait = s->perform(&foe);
        EXPECT_EQ(c.monster.ap, 93);
        EXPECT_EQ(s->performCount, 1);
        if (k.executor) {
            EXPECT_EQ(performer.calls, std::vector<std::string>{k.executor});
            EXPECT_FLOAT_EQ(wait, performer.wait);
            EXPECT_EQ(performer.lastTarget, k.passesTarget ? &foe : nullptr);
        } else {
            EXPECT_TRUE(performer.calls.empty());
            EXPECT_FLOAT_EQ(wait, 0.0f);
        }
    }

    Caster poor;
    auto bite = Skill::getInstance(SkT::Bite, 1, nullptr);
    poor.own(*bite);
    poor.monster.ap = bite->cost - 1;
    performer.calls.clear();
    EXPECT_FLOAT_EQ(bite->perform(&foe), 0.0f);
    EXPECT_TRUE(logs.hasWarning("cannot proceed!"));
    EXPECT_EQ(poor.monster.ap, bite->cost - 1);
    EXPECT_EQ(bite->performCount, 0);
    EXPECT_TRUE(performer.calls.empty());

    auto loose = Skill::getInstance(SkT::Bite, 1, &poor.monster);
    poor.monster.ap = 100;
    EXPECT_FLOAT_EQ(loose->perform(&foe), 0.0f);
    EXPECT_TRUE(logs.hasWarning("ownerSprite is null!"));
    EXPECT_EQ(poor.monster.ap, 100);
}

TEST_F(AbilityBattle, MagicSpendsItsMpEvenWhenShortAndReturnsItsWait) {
    RecordingMagicPerformer performer;
    struct Case {
        MgT type;
        const char* executor;
        float wait;  // negative: the executor's own
    };
    const Case cases[] = {
        {MgT::Fireball, "performFireball", -1},
        {MgT::Chain_Lightning, "performChainLightning", 0.1f},
        {MgT::Arrow_Rain, "performArrowRain", 0.3f},
        {MgT::Heal, "performHeal", 0.0f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Magic::typeName(k.type));
        Caster c;
        c.monster.mp = 2;
        performer.calls.clear();
        auto m = Magic::getInstance(k.type, 2, nullptr);
        c.own(*m);
        ASSERT_GT(m->getActualCost(), 2);
        float wait = m->perform();
        EXPECT_EQ(c.monster.mp, 0);
        EXPECT_EQ(performer.calls, std::vector<std::string>{k.executor});
        EXPECT_FLOAT_EQ(wait, k.wait < 0 ? performer.wait : k.wait);
        EXPECT_EQ(m->performCount, 0);
    }
}

TEST_F(AbilityBattle, TalentRunsItsExecutorWithoutSpendingActionPoints) {
    LogCapture logs;
    RecordingTalentPerformer performer;
    struct Case {
        TaT type;
        const char* executor;
        float wait;  // negative: the executor's own
    };
    const Case cases[] = {
        {TaT::Fire_Breathing, "performFireBreathing", -1},
        {TaT::Heavy_Strike, "performHeavyStrike", -1},
        {TaT::Undead_Legion, "performUndeadLegion", 3.5f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Talent::typeName(k.type));
        Caster c;
        performer.calls.clear();
        auto t = Talent::getInstance(k.type);
        c.own(*t);
        t->level = 1;
        EXPECT_FLOAT_EQ(t->perform(), k.wait < 0 ? performer.wait : k.wait);
        EXPECT_EQ(performer.calls, std::vector<std::string>{k.executor});
        EXPECT_EQ(c.monster.ap, 100);
    }
    auto t = Talent::getInstance(TaT::Tornado);
    EXPECT_FLOAT_EQ(t->perform(), 0.0f);
    EXPECT_TRUE(logs.hasWarning("ownerSprite is null!"));
}

TEST_F(AbilityBattle, PermanentSkillsRaiseTheOwnersValues) {
    struct Case {
        SkT type;
        int level;
        AttributeType attr;  // Unknown: a resistance instead
        int want;
    };
    // Table effects: Revive 30 and Recharge 30 per mille, Stun_Strike 5, the Enhance skills 10,
    // Rock_Skin and Magic_Resist 8.
    const Case cases[] = {
        {SkT::Revive, 1, AttributeType::Regen_Hp, 6},        // 30 x 200 / 1000
        {SkT::Revive, 2, AttributeType::Regen_Hp, 7},        // 34 x 200 / 1000 = 6.8
        {SkT::Recharge, 1, AttributeType::Regen_Mp, 3},
        {SkT::Stun_Strike, 1, AttributeType::Stun_Chance, 50},
        {SkT::Enhance_Destructive_Magic, 1, AttributeType::Destructive_Magic_Power, 100},
        {SkT::Enhance_Negative_Magic, 1, AttributeType::Negative_Magic_Power, 100},
        {SkT::Enhance_Positive_Magic, 1, AttributeType::Positive_Magic_Power, 100},
        {SkT::Revive, 0, AttributeType::Regen_Hp, 0},        // not learned
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(Skill::typeName(k.type) + " " + std::to_string(k.level));
        Caster c;
        auto s = Skill::getInstance(k.type, k.level, &c.monster);
        s->affectOwner();
        EXPECT_EQ(c.monster.getExtraAttribute(k.attr), k.want);
    }
    Caster c;
    c.monster.r_physicalResist = 100;
    c.monster.r_magicalResist = 50;
    Skill::getInstance(SkT::Rock_Skin, 1, &c.monster)->affectOwner();
    Skill::getInstance(SkT::Magic_Resist, 1, &c.monster)->affectOwner();
    Skill::getInstance(SkT::Bite, 5, &c.monster)->affectOwner();
    EXPECT_EQ(c.monster.r_physicalResist, 180);
    EXPECT_EQ(c.monster.r_magicalResist, 130);
    EXPECT_EQ(c.monster.extraAttrDic.size(), 0u);
}
