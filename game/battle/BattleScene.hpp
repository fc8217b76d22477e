#pragma once
// BattleScene: the battle's controller on the game scene base. It owns the board (a plain model,
// drawn here as one tappable object per cell), the obstacles and pick-ups placed at each reset,
// the battlefield picture and its background, and answers the ability records through the narrow
// BattleQueries interface. Turn flow, set-up, commands, queries and presentation come with later
// work: their entries here are neutral (empty answers, logged calls).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "game/battle/BattleBoard.hpp"
#include "game/battle/BattleQueries.hpp"
#include "game/battle/BattlefieldObject.hpp"
#include "game/battle/MyGrid.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/scene/BaseScene.hpp"

class BattleScene : public eng::ComponentT<BattleScene, BaseScene>, public BattleQueries {
public:
    static constexpr int BATTLE_FIELD_ROW = BattleBoard::BATTLE_FIELD_ROW;
    static constexpr int BATTLE_FIELD_COL = BattleBoard::BATTLE_FIELD_COL;
    static constexpr int BATTLE_FIELD_PUTTABLE_COL_NUMBER = BattleBoard::BATTLE_FIELD_PUTTABLE_COL_NUMBER;
    static constexpr int MIN_OBSTACLES = BattleBoard::MIN_OBSTACLES;
    static constexpr int MAX_OBSTACLES = BattleBoard::MAX_OBSTACLES;
    static constexpr int MAX_CONSUMABLE_OBJECTS = BattleBoard::MAX_CONSUMABLE_OBJECTS;
    static constexpr int EPIC_MONSTER_POS_INDEX = BattleBoard::EPIC_MONSTER_POS_INDEX;
    static constexpr int MAX_RAGE_PTS = 100;

    // The live battle, or none outside battle.
    static BattleScene* Instance;

    // Scene data.
    eng::Ref<eng::GameObject> gridTemplate;
    eng::Ref<eng::GameObject> obstacleTemplate;
    eng::Ref<eng::GameObject> consumableTemplate;
    eng::Ref<eng::SpriteRenderer> battlefield;
    eng::Ref<eng::SpriteRenderer> battlefieldBG;
    eng::Ref<eng::GameObject> btnFinishMove;

    // The board and what stands on it.
    BattleBoard board;
    eng::Vec2 gridSize{1, 1};
    eng::Vec2 bfPos;
    eng::Vec2 bfSize;
    std::vector<eng::Ref<Obstacle>> obstacles;
    std::vector<eng::Ref<ConsumableObject>> consumableList;
    std::vector<MonsterSpriteRef> tmpMarkedMonsterList;
    MonsterSpriteRef currMonster;
    int ragePts = 0;
    int backgroundIndex = 0;

    BattleScene();
    BattleScene(const BattleScene& o);
    ~BattleScene() override;

    void onCreate() override;
    void onDestroyed() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // ---- board set-up
    void initBattlefield();
    void initBackground();
    struct BackgroundPlacement {
        float y, scale;
    };
    static BackgroundPlacement backgroundPlacement(int n);
    // A new board for the next fight: every cell cleared, new obstacles and pick-ups, a new
    // background.
    void resetBattlefield();

    // ---- cells
    static int getIndexByAxis(int row, int col) { return BattleBoard::getIndexByAxis(row, col); }
    static int getIndexByAxis(eng::Vec2 axis) { return BattleBoard::getIndexByAxis(axis); }
    static eng::Vec2 getAxisByIndex(int posIndex) { return BattleBoard::getAxisByIndex(posIndex); }
    eng::Vec2 getPositionOnAxis(eng::Vec2 axis) const { return board.getPositionOnAxis(axis); }
    MyGrid* getGrid(int row, int col) const { return board.getGrid(row, col); }
    MyGrid* getGrid(int posIndex) const { return board.getGrid(posIndex); }
    MyGrid* getGrid(const BattlefieldObject* obj) const { return board.getGrid(obj); }
    MyGrid* getNextGrid(const MyGrid* g, CommonConst::Direction dir) const { return board.getNextGrid(g, dir); }
    std::vector<MyGrid*> getNearbyGrids(const MyGrid* g) const { return board.getNearbyGrids(g); }
    std::vector<MyGrid*> getNearbyGrids(MonsterSprite* ms) override { return board.getNearbyGrids(getGrid(ms)); }
    std::vector<MyGrid*> getNearbyEmptyGrids(MonsterSprite* ms) const { return board.getNearbyEmptyGrids(getGrid(ms)); }
    std::vector<MyGrid*> getSameColGrids(const MyGrid* g) const { return board.getSameColGrids(g); }
    std::vector<MyGrid*> getSameColGrids(MonsterSprite* ms) const { return board.getSameColGrids(getGrid(ms)); }
    std::vector<MyGrid*> getSameRowGrids(const MyGrid* g, int number, bool bDirectRight) const {
        return board.getSameRowGrids(g, number, bDirectRight);
    }
    std::vector<MyGrid*> getSameRowGrids(MonsterSprite* ms, int number, bool bDirectRight) const {
        return board.getSameRowGrids(getGrid(ms), number, bDirectRight);
    }
    std::vector<MyGrid*> getGridsWithin(const MyGrid* g, int range) const { return board.getGridsWithin(g, range); }
    std::vector<MyGrid*> getGridsWithin(MonsterSprite* ms, int range) override {
        return board.getGridsWithin(getGrid(ms), range);
    }
    std::vector<MyGrid*> getEmptyGridsWithin(MonsterSprite* ms, int range) const {
        return board.getEmptyGridsWithin(getGrid(ms), range);
    }
    std::vector<MyGrid*> getFrontAllGrids(const MyGrid* g, bool bDirectLeft) const {
        return board.getFrontAllGrids(g, bDirectLeft);
    }
    std::vector<MyGrid*> getFrontLineGrids(const MyGrid* g, bool bDirectLeft) const {
        return board.getFrontLineGrids(g, bDirectLeft);
    }
    void resetAllGrids(bool bClearOccuiped) { board.resetAllGrids(bClearOccuiped); }

    // ---- obstacles and pick-ups
    Obstacle* createObstacle(MyGrid* targetGrid, Obstacle::Type obType);
    bool removeObstacle(Obstacle* ob);
    ConsumableObject* createConsumableObj(MyGrid* targetGrid, ConsumableObject::Type coType);
    bool removeConsumableObject(ConsumableObject* co);
    void generateRandomObstacles();
    void generateRandomConsumableObjects();

    // ---- movement
    std::vector<MyGrid*> searchPath(MonsterSprite* refMonster, int maxSteps, bool bSimulate);
    void enableGrids();

    // Keeps a record alive until its delayed calls are done (the pick-ups' talents).
    void keepAliveFor(std::shared_ptr<void> record, float seconds);

    // ---- set-up, commands and rage (later work; neutral here)
    // A summoned ally of refMs's side on standPosIndex (-1: a free start cell); none for now.
    virtual MonsterSprite* createFriend(MonsterSprite* refMs, MonsterType type, int level, int standPosIndex);
    virtual void showControlButton(eng::GameObject* btn, float duration);
    virtual void onClickGrid(MyGrid* grid);
    virtual void onClickObject(BattlefieldObject* obj);
    virtual void onLongPressMonster(MonsterSprite* ms);
    bool isRageMaximum() const { return ragePts >= MAX_RAGE_PTS; }
    // Adds only while the meter is below full; the sum is not capped.
    void incrRagePts(int pts);

    // ---- floating texts (later work; neutral here: each logs its name and value)
    virtual void showFlyingDamage(int val, eng::Vec2 pos);
    virtual void showFlyingRestoredHp(int val, eng::Vec2 pos);
    virtual void showFlyingRestoredMp(int val, eng::Vec2 pos);
    void showFlyingExp(int val, eng::Vec2 pos);
    void showFlyingLevelUp(eng::Vec2 pos);
    void showFlyingBackstab(eng::Vec2 pos);
    void showFlyingCriticalHit(eng::Vec2 pos);
    void showFlyingCounter(eng::Vec2 pos);
    void showFlyingMiss(eng::Vec2 pos);
    void showFlyingDodged(eng::Vec2 pos);
    void showFlyingFeared(eng::Vec2 pos);
    void showFlyingChaos(eng::Vec2 pos);
    void showFlyingParalyzed(eng::Vec2 pos);
    void showFlyingCursed(eng::Vec2 pos);
    void showFlyingWeakened(eng::Vec2 pos);
    void showFlyingSlowed(eng::Vec2 pos);

    // ---- battlefield queries (later work; empty answers here)
    std::vector<MonsterSprite*> getHostileTargets(MonsterSprite* refMonster);
    std::vector<MonsterSprite*> getFriends(MonsterSprite* refMonster, bool bExceptSelf);
    MonsterSprite* getRandomHostileTarget(MonsterSprite* refMonster);
    MonsterSprite* getRandomFriend(MonsterSprite* refMonster, bool bExceptSelf);
    std::vector<MonsterSprite*> getAttackableHostileTargets(MonsterSprite* refMonster);
    std::vector<AttackableObject*> getNearbyAttackableObjects(BattlefieldObject* refObj);
    std::vector<MonsterSprite*> getNearbyMonsters(BattlefieldObject* refObj, MonsterSprite* exceptMs, bool bOnlyAlive);
    MonsterSprite* getAllyNearbyAttackableHostileTarget(MonsterSprite* refMonster, MonsterSprite* exceptMs);
    std::vector<MonsterSprite*> getHostileTargetsWithin(MonsterSprite* refMonster, int range, MonsterSprite* exceptMs);
    MonsterSprite* getRandomFriendWithin(MonsterSprite* refMonster, int range, MonsterSprite* exceptMs);
    MonsterSprite* getClosestHostileTarget(MonsterSprite* refMonster, bool bAttackable);
    MonsterSprite* getClosestFriend(MonsterSprite* refMonster, bool bExceptSelf);
    std::vector<BattlefieldObject*> getNearbyObjects(BattlefieldObject* refObj);
    std::vector<Obstacle*> getNearbyObstacles(BattlefieldObject* refObj);
    std::vector<MonsterSprite*> getNearbyHostileTargets(MonsterSprite* refMonster, MonsterSprite* exceptMs);
    std::vector<MonsterSprite*> getNearbyTombs(MonsterSprite* refMonster, int targetSide) override;
    std::vector<MonsterSprite*> getTombsWithin(MonsterSprite* refMonster, int range, int targetSide) override;
    std::vector<MonsterSprite*> getAttackableHostileTargetsWithin(MonsterSprite* refMonster, int range,
                                                                  MonsterSprite* exceptMs) override;
    std::vector<MonsterSprite*> getNearbyAttackableHostileTargets(MonsterSprite* refMonster,
                                                                  MonsterSprite* exceptMs) override;
    std::vector<MonsterSprite*> getFriendsWithin(MonsterSprite* refMonster, int range, MonsterSprite* exceptMs) override;
    std::vector<MonsterSprite*> getNearbyFriends(MonsterSprite* refMonster, MonsterSprite* exceptMs) override;
    void markAffectedMonsters(const std::vector<MonsterSprite*>& list) override;

private:
    std::vector<eng::Ref<eng::GameObject>> gridObjects_;
};
