#pragma once
// Stand-in for the battle scene until it exists: its one live instance and the board queries the
// ability records ask. Every query answers an empty list here; the real scene replaces this file
// under the same names. Sides of the tomb queries are absolute: 0 any, 1 the player's, 2 the enemy's.
#include <vector>

#include "game/battle/MyGrid.hpp"
#include "game/combat/MonsterSprite.hpp"

class BattleScene {
public:
    // The live battle, or none outside battle. A scene registers itself while it lives.
    static BattleScene* Instance;

    BattleScene() { Instance = this; }
    BattleScene(const BattleScene&) = delete;
    BattleScene& operator=(const BattleScene&) = delete;
    virtual ~BattleScene() {
        if (Instance == this) Instance = nullptr;
    }

    // Monsters an area ability is about to affect (they blink until the choice ends).
    std::vector<MonsterSpriteRef> tmpMarkedMonsterList;

    virtual std::vector<MyGrid*> getGridsWithin(MonsterSprite* /*ms*/, int /*range*/) { return {}; }
    virtual std::vector<MyGrid*> getNearbyGrids(MonsterSprite* /*ms*/) { return {}; }
    virtual std::vector<MonsterSprite*> getNearbyTombs(MonsterSprite* /*refMonster*/, int /*targetSide*/) { return {}; }
    virtual std::vector<MonsterSprite*> getTombsWithin(MonsterSprite* /*refMonster*/, int /*range*/, int /*targetSide*/) {
        return {};
    }
    virtual std::vector<MonsterSprite*> getAttackableHostileTargetsWithin(MonsterSprite* /*refMonster*/, int /*range*/,
                                                                          MonsterSprite* /*exceptMs*/) {
        return {};
    }
    virtual std::vector<MonsterSprite*> getNearbyAttackableHostileTargets(MonsterSprite* /*refMonster*/,
                                                                          MonsterSprite* /*exceptMs*/) {
        return {};
    }
    virtual std::vector<MonsterSprite*> getFriendsWithin(MonsterSprite* /*refMonster*/, int /*range*/,
                                                         MonsterSprite* /*exceptMs*/) {
        return {};
    }
    virtual std::vector<MonsterSprite*> getNearbyFriends(MonsterSprite* /*refMonster*/, MonsterSprite* /*exceptMs*/) {
        return {};
    }
};
