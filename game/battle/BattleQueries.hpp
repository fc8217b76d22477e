#pragma once
// What the ability and effect records may ask of the running battle: the cells and monsters an
// ability reaches, and marking the monsters an area ability is about to affect. The battle scene
// implements it; the records never see the scene itself. Sides of the tomb queries are absolute:
// 0 any, 1 the player's, 2 the enemy's. Queries answer new lists.
#include <vector>

class MonsterSprite;
class MyGrid;

class BattleQueries {
public:
    // The live battle, or none outside battle.
    static BattleQueries* Instance;

    BattleQueries() = default;
    BattleQueries(const BattleQueries&) = delete;
    BattleQueries& operator=(const BattleQueries&) = delete;
    virtual ~BattleQueries() {
        if (Instance == this) Instance = nullptr;
    }

    virtual std::vector<MyGrid*> getGridsWithin(MonsterSprite* ms, int range) = 0;
    virtual std::vector<MyGrid*> getNearbyGrids(MonsterSprite* ms) = 0;
    virtual std::vector<MonsterSprite*> getNearbyTombs(MonsterSprite* refMonster, int targetSide) = 0;
    virtual std::vector<MonsterSprite*> getTombsWithin(MonsterSprite* refMonster, int range, int targetSide) = 0;
    virtual std::vector<MonsterSprite*> getAttackableHostileTargetsWithin(MonsterSprite* refMonster, int range,
                                                                          MonsterSprite* exceptMs) = 0;
    virtual std::vector<MonsterSprite*> getNearbyAttackableHostileTargets(MonsterSprite* refMonster,
                                                                          MonsterSprite* exceptMs) = 0;
    virtual std::vector<MonsterSprite*> getFriendsWithin(MonsterSprite* refMonster, int range,
                                                         MonsterSprite* exceptMs) = 0;
    virtual std::vector<MonsterSprite*> getNearbyFriends(MonsterSprite* refMonster, MonsterSprite* exceptMs) = 0;
    // The monsters an area ability is about to affect: they blink until the choice ends and are
    // remembered as marked (the list before is dropped).
    virtual void markAffectedMonsters(const std::vector<MonsterSprite*>& list) = 0;
};
