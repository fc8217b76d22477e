#pragma once
// A battle to test the board and its actors in: the battle scene loaded headless, and actors of
// real monsters placed on its cells.
#include <string>

#include "content/templates/BattleTemplates.hpp"
#include "game/model/MonsterPref.hpp"
#include "engine/testing/test_app.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"

namespace battle_test {

// The battle's own flow stands still and what its start placed is gone: the test lays out the
// board.
inline void clearBattle(BattleScene& bs) {
    bs.stopAllRoutines();
    for (MonsterSprite* ms : bs.getMonsters()) ms->removeSelf(0);
    for (MonsterSprite* ms : bs.getEnemies()) ms->removeSelf(0);
    bs.monsters.clear();
    bs.enemies.clear();
    bs.resetAllGrids(true);
    for (auto& ob : bs.obstacles)
        if (ob) ob->destroySelf(false, 0);
    bs.obstacles.clear();
    for (auto& co : bs.consumableList)
        if (co) co->destroySelf(false, 0);
    bs.consumableList.clear();
}

// A saved team of n Treants of that level, all in the active team.
inline void addTeam(int n, int level = 3) {
    for (int i = 0; i < n; ++i) {
        MonsterPtr m = Monster::getInstance(MonsterType::Treant, level);
        m->status = MonsterStatus::Active;
        GameData::Instance->monsters.push_back(m);
    }
}

struct BattleFixture {
    eng::TestApp app;
    BattleScene* bs = nullptr;

    explicit BattleFixture(eng::TestOptions opt = {}) : app(opt) {
        app.loadScene("BattleScene");
        app.step(2);
        bs = BattleScene::Instance;
        clearBattle(*bs);
    }

    // An actor of a new level-5 monster on the cell; an epic one holds its whole footprint.
    MonsterSprite* place(int cell, bool enemy, MonsterKind kind = MonsterKind::Normal,
                         MonsterType type = MonsterType::Treant) {
        MonsterPtr m = Monster::getInstance(type, 5, kind);
        eng::GameObject* go = eng::instantiate(*BattleTemplates::buildMonsterSprite(), nullptr);
        go->setName(std::string(enemy ? "Enemy " : "Ally ") + std::to_string(cell));
        auto& ms = *go->get<MonsterSprite>();
        ms.init(m);
        ms.bEnemy = enemy;
        ms.currPosIndex = cell;
        MyGrid* g = bs->getGrid(cell);
        g->setOccupiedObject(&ms);
        if (ms.isEpic()) ms.setOccuipedGrids(g);
        ms.setPosition(g->getMonsterStandPosition());
        return &ms;
    }

    static int cellOf(int row, int col) { return row + col * 6; }
};

// Makes the actor strike for exactly dmg, with the HP given and no resists, dodge, critical,
// elements or skills, so a test reads its damage plainly.
inline void neutral(MonsterSprite* ms, int dmg = 10, int hp = 100) {
    Monster& m = *ms->dataobj;
    m.dmgBase = dmg;
    m.dmgDiceNumber = 0;
    m.r_criticalChance = m.r_dodgeChance = m.r_physicalResist = m.r_magicalResist = 0;
    m.skills.clear();
    m.extraAttrDic.clear();
    m.elementDic.clear();
    m.maxHp = m.hp = hp;
}

// An ally and an enemy face to face in the middle row (ally left, enemy right), both neutral.
struct Duel {
    BattleFixture f;
    MonsterSprite* me = nullptr;
    MonsterSprite* foe = nullptr;
    Duel() {
        me = f.place(BattleFixture::cellOf(2, 2), false);
        foe = f.place(BattleFixture::cellOf(2, 3), true);
        neutral(me);
        neutral(foe);
        foe->bRevertDir = true;  // facing the ally: no backstab
        f.app.step();
    }
};

// A neutral monster (see neutral) of that HP out of 100 that knows no magic or talent, is not
// smart, follows no preferences, has AP and MP to spare and its turn to come: a blank to teach.
inline MonsterSprite* ready(MonsterSprite* ms, int hp = 100) {
    neutral(ms, 10, hp);
    Monster& m = *ms->dataobj;
    m.hp = hp;
    m.maxHp = 100;
    m.magics.clear();
    m.talent.reset();
    m.pInte = 0;
    m.ap = m.mp = m.maxMp = 200;
    if (m.pref) m.pref->bCustomize = m.pref->bUseTalent = false;
    ms->bActive = true;
    return ms;
}

// An effect on the actor, with the caster when given.
inline std::shared_ptr<Effect> giveEffect(MonsterSprite* ms, Effect::Type t, int value, MonsterSprite* caster = nullptr,
                                          int rounds = 3) {
    auto e = Effect::getInstance(ms, t, rounds, value);
    e->caster = MonsterSpriteRef(caster);
    ms->effectList.push_back(e);
    return e;
}

// A skill, magic or talent learned by the actor's monster and bound to the actor.
inline SkillPtr learn(MonsterSprite* ms, SkillType t, int level = 1) {
    SkillPtr s = Skill::getInstance(t, level, ms->dataobj.get());
    s->ownerSprite = MonsterSpriteRef(ms);
    ms->dataobj->skills.push_back(s);
    return s;
}
inline MagicPtr learn(MonsterSprite* ms, MagicType t, int level = 1) {
    MagicPtr m = Magic::getInstance(t, level, ms->dataobj.get());
    m->ownerSprite = MonsterSpriteRef(ms);
    ms->dataobj->magics.push_back(m);
    return m;
}
inline TalentPtr learn(MonsterSprite* ms, TalentType t) {
    TalentPtr tal = Talent::getInstance(t);
    tal->level = 1;
    tal->owner = ms->dataobj.get();
    tal->ownerSprite = MonsterSpriteRef(ms);
    ms->dataobj->talent = tal;
    return tal;
}

}  // namespace battle_test
