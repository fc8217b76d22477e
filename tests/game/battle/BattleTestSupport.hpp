#pragma once
// A battle to test the board and its actors in: the battle scene loaded headless, and actors of
// real monsters placed on its cells.
#include <string>

#include "content/templates/BattleTemplates.hpp"
#include "engine/testing/test_app.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameManager.hpp"
#include "game/model/Monster.hpp"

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

}  // namespace battle_test
