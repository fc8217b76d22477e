#pragma once
// BattleScene: the battle's controller on the game scene base. It owns the board (a plain model,
// drawn here as one tappable object per cell), the obstacles and pick-ups placed at each reset,
// the battlefield picture and its background, and answers the ability records through the narrow
// BattleQueries interface. It reads the fight from the hand-over state, places the team and each
// wave of enemies, plays rounds and side-turns, takes the player's commands and answers the board
// queries.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/ordered_map.hpp"
#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/battle/BattleBoard.hpp"
#include "game/battle/BattleQueries.hpp"
#include "game/battle/BattlefieldObject.hpp"
#include "game/battle/MyGrid.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "engine/codec/ordered_map.hpp"
#include "engine/render/renderer.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/world/MapZone.hpp"

class TempData;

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

    // The battle's presentation: the actors' looks and sounds, the turn label, the scene's sounds
    // and effect objects. Off for the simulator and headless batch runs: every operation keeps its
    // seconds and callbacks, and moves, shakes and what gameplay waits for keep their schedule. On
    // by default.
    static void setPresentationEnabled(bool on) { MonsterSprite::setDisplayEnabled(on); }
    static bool isPresentationEnabled() { return MonsterSprite::isDisplayEnabled(); }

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

    // ---- the player's commands: who is commanded, the action ring, the skills and magics lists,
    // the control buttons and the action keys (BattleSceneCommands.cpp)
    MonsterSprite::Action tmpAction = MonsterSprite::Action::Unknown;
    SkillPtr tmpSkill;
    MagicPtr tmpMagic;
    bool doClickActionButton(int actIndex);
    bool doClickActionButton(MonsterSprite::Action act);
    bool checkActionAvailable(MonsterSprite* ms, MonsterSprite::Action act);
    bool isAbleToPerformAction(MonsterSprite* ms, MonsterSprite::Action act);
    bool assignMonsterAction(MonsterSprite* ms, MonsterSprite::Action act);
    float showActionPerformPanel(MonsterSprite* ms);
    float hideActionPerformPanel(bool bImmediately = false);
    void showSkillsPanel(MonsterSprite* ms);
    void showMagicsPanel(MonsterSprite* ms);
    // One row of a list panel: "level", "iconName", "fullname", "cost", "enable".
    using AdvanceRow = eng::OrderedMap<std::string, std::string>;
    void showAdvancePanel(eng::GameObject* panel, const std::vector<AdvanceRow>& rows, eng::GameObject* refButton);
    // Every action button but the one a list unfolds from: greyed, off and faint.
    void dimActionButtonsBut(eng::GameObject* kept);
    void hideAdvancePanel(eng::GameObject* panel);
    void onClickActionPanelMask();
    void doSelectSkill(int index);
    void doSelectMagic(int index);
    void doSelectTalent();
    void updateActionButton(eng::GameObject* button, MonsterSprite* ms);
    void setActionButtonOpacity(eng::GameObject* button, float opacity);
    eng::GameObject* getActionButtonImageObj(eng::GameObject* button) const;
    virtual void focusNextMonster();
    void finishMove();
    void doFinishMove() { finishMove(); }
    virtual void showControlButton(eng::GameObject* btn, float fadeDur);
    void hideControlButton(eng::GameObject* btn, float fadeDur);
    virtual void hideAllControlButtons(float fadeDur);
    void showControlPanel();
    void disableAllGrids();
    void unmarkGrids();
    void detectKeyCode() override;
    void initText() override;

    // ---- target choice, area confirmation, pointer input and the rage gauge (BattleSceneTargets.cpp)
    void processChooseTargetRoutine(MonsterSprite* refMs, bool bEnemySide, MonsterSprite::Action act, int range,
                                    const std::vector<AttackableObject*>& extraList, bool bIncludeSelf,
                                    bool bOnlySameRow);
    // The choice among the dead for a skill that works on them.
    void processChooseDeadTarget(MonsterSprite* refMs, const SkillPtr& skill);
    void showIndicators(const std::vector<AttackableObject*>& list, bool bZoomOut);
    void hideAllIndicators();
    void showAffectedMonsters(MonsterAbility* ability, MonsterSprite* refMs,
                              const std::optional<std::vector<MyGrid*>>& gList);
    // The area's cells back to normal and its monsters no longer blinking.
    void clearAreaMarks();
    void doConfirmAction();
    void doCancelAction();
    void doCancelChoose();
    virtual void onClickGrid(MyGrid* grid);
    virtual void onClickObject(BattlefieldObject* obj);
    void didSelectObjectForAction(BattlefieldObject* target);
    virtual void onLongPressMonster(MonsterSprite* ms);
    // The rage meter of the player's side: full at 100. A rise applies only while the meter is
    // below full and is not capped (99 + 50 gives 149); each change redraws the gauge.
    bool isRageMaximum() const { return ragePts >= MAX_RAGE_PTS; }
    void incrRagePts(int pts);
    void resetRagePts();
    virtual void initRagePanel();
    virtual void updateRagePanel();
    void restoreRagePanel();
    void highlightRagePanel();
    bool isDraggingArrowExisted() const { return bool(draggingArrow); }
    bool isAbleToDraggingArrow(MonsterSprite* ms) const { return ms && ms == currMonster.get(); }
    void createDraggingArrow(eng::Color color);
    void updateDraggingArrow(eng::Vec2 beginPos, eng::Vec2 endPos);
    void removeDraggingArrow();
    static constexpr float DRAGGING_ARROW_MAX_LENGTH = 2.3f;

    // ---- presentation (BattleScenePresentation.cpp): floating texts over the field, effects at
    // world points, the talent panel and the light behind the field. Each returns at once the
    // seconds its caller waits; with the display off nothing is made, the seconds stay.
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
    float playSpoutHitEffect(eng::Vec2 pos);
    void playCartoonExplosionEffect(int index, eng::Vec2 pos, float scale);
    void playCartoonFlashEffect(int index, eng::Vec2 pos, float scale);
    float playSwordWaveEffect(eng::Vec2 startPos, eng::Vec2 endPos);
    float playMagicImplosionEffect(eng::Vec2 pos);
    float playFleeingSoulsEffect(eng::Vec2 pos);
    float playWanderingSpiritsEffect();
    float playAbsorbEnergyEffect(eng::Vec2 pos);
    float playDarkSunEffect(eng::Vec2 pos);
    float playExplosionEffect(eng::Vec2 pos, bool bSmall);
    float playHurricanEffect();
    float playSweepEffect(eng::Vec2 pos, bool bRevertDir);
    float playPunctureEffect(eng::Vec2 pos, bool bRevertDir);
    float playDemonTentacleEffect(eng::Vec2 pos, float duration);
    // The talent panel over the field for the monster performing its talent: 1.5, or 0.03 with
    // nothing shown (no monster or no talent). It empties the rage meter.
    float playSpecialAnimation(MonsterSprite* ms);
    // The light behind the field, from the left or the right, pulsing once (a new call restarts).
    void showBehindLight(bool bFromLeft);
    eng::Routine _processShow2DLight(eng::Ref<eng::Light2D> lightObj, float maxRadius, int loop, float percentGap);
    std::vector<eng::Vec2> wordInitPosList;

    // ---- battlefield queries (BattleSceneQueries.cpp). Every list is new; the side lists are
    // `monsters` and `enemies`, swapped for a monster under Chaos.
    std::vector<MonsterSprite*> getHostileTargets(MonsterSprite* refMonster);
    std::vector<MonsterSprite*> getFriends(MonsterSprite* refMonster, bool bExceptSelf);
    MonsterSprite* getRandomHostileTarget(MonsterSprite* refMonster);
    MonsterSprite* getRandomFriend(MonsterSprite* refMonster, bool bExceptSelf);
    std::vector<MonsterSprite*> getAttackableHostileTargets(MonsterSprite* refMonster);
    MonsterSprite* getRandomAttackableHostileTarget(MonsterSprite* refMonster);
    std::vector<MonsterSprite*> getSameColMonsters(MonsterSprite* aMonster);
    std::vector<MonsterSprite*> getSameRowMonsters(MonsterSprite* aMonster);
    std::vector<BattlefieldObject*> getNearbyObjects(BattlefieldObject* refObj);
    // Whether obj is among what getNearbyObjects(refObj) lists.
    bool isNearbyObject(BattlefieldObject* refObj, const BattlefieldObject* obj) const;
    std::vector<AttackableObject*> getNearbyAttackableObjects(BattlefieldObject* refObj);
    std::vector<Obstacle*> getNearbyObstacles(BattlefieldObject* refObj);
    std::vector<MonsterSprite*> getNearbyMonsters(BattlefieldObject* refObj, MonsterSprite* exceptMs, bool bOnlyAlive);
    std::vector<MonsterSprite*> getNearbyTombs(MonsterSprite* refMonster, int targetSide) override;
    std::vector<MonsterSprite*> getNearbyHostileTargets(MonsterSprite* refMonster, MonsterSprite* exceptMs);
    // The size of getNearbyHostileTargets, without the list.
    int countNearbyHostileTargets(MonsterSprite* refMonster, MonsterSprite* exceptMs);
    std::vector<MonsterSprite*> getNearbyAttackableHostileTargets(MonsterSprite* refMonster,
                                                                  MonsterSprite* exceptMs) override;
    MonsterSprite* getRandomNearbyAttackableHostileTarget(MonsterSprite* refMonster, MonsterSprite* exceptMs);
    MonsterSprite* getAllyNearbyAttackableHostileTarget(MonsterSprite* refMonster, MonsterSprite* exceptMs);
    std::vector<MonsterSprite*> getMonstersWithin(MonsterSprite* refMonster, int range, MonsterSprite* exceptMs,
                                                  bool bOnlyAlive);
    std::vector<MonsterSprite*> getHostileTargetsWithin(MonsterSprite* refMonster, int range, MonsterSprite* exceptMs);
    // Whether getHostileTargetsWithin would list anyone.
    bool anyHostileTargetWithin(MonsterSprite* refMonster, int range);
    std::vector<MonsterSprite*> getAttackableHostileTargetsWithin(MonsterSprite* refMonster, int range,
                                                                  MonsterSprite* exceptMs) override;
    MonsterSprite* getRandomAttackableHostileTargetsWithin(MonsterSprite* refMonster, int range, MonsterSprite* exceptMs);
    std::vector<MonsterSprite*> getFriendsWithin(MonsterSprite* refMonster, int range, MonsterSprite* exceptMs) override;
    std::vector<MonsterSprite*> getNearbyFriends(MonsterSprite* refMonster, MonsterSprite* exceptMs) override;
    MonsterSprite* getRandomFriendWithin(MonsterSprite* refMonster, int range, MonsterSprite* exceptMs);
    std::vector<MonsterSprite*> getTombsWithin(MonsterSprite* refMonster, int range, int targetSide) override;
    MonsterSprite* getClosestHostileTarget(MonsterSprite* refMonster, bool bAttackable);
    MonsterSprite* getClosestFriend(MonsterSprite* refMonster, bool bExceptSelf);
    MonsterSprite* getRandomMonster();
    MonsterSprite* getRandomEnemy();
    // Cells from a simulated reach search (its marks stay on the cells).
    MyGrid* getFrontestMovableGrid(MonsterSprite* refMonster);
    MyGrid* getClosestGridForAttack(MonsterSprite* refMonster, int maxSteps);
    MyGrid* getClosestGridNearbyTarget(MonsterSprite* refMonster, MonsterSprite* targetMonster, int maxSteps);
    MyGrid* getClosestMovableGridNearHostileTarget(MonsterSprite* refMonster);
    MyGrid* getFurtherMovableGrid(MonsterSprite* refMonster);
    void markAffectedMonsters(const std::vector<MonsterSprite*>& list) override;

    // ---- set-up and enemy generation (BattleSceneSetup.cpp)
    void onStart() override;
    void reset() override;
    void tick() override;
    std::vector<MonsterSprite*> createMonsters();
    void decideEnemies();
    std::vector<MonsterSprite*> createComingEnemies();
    MonsterSprite* createEpicMonster();
    std::vector<MonsterSprite*> createEnemies(int number);
    MonsterType decideEnemyMonsterType();
    int decideEnemyNumber();
    int decideEnemyLevel();
    static std::vector<int> getPuttablePosIndexList(bool bEnemySide);
    std::vector<int> getEmptyPuttablePosIndexList(bool bEnemySide) const;
    int getRandomEmptyPosIndex(bool bEnemySide) const;
    void decideMonstersPosIndex(const std::vector<MonsterPtr>& list, bool bEnemySide);
    bool changeMonsterPosIndex(MonsterSprite* ms, int newPosIndex);
    std::vector<MonsterSprite*> generateMonsterSprites(std::vector<MonsterPtr>& dataList, bool bEnemySide,
                                                       bool bPlayAnim);
    // A summoned ally of refMs's side on standPosIndex (-1: a free start cell); none when no
    // start cell is free or no monster can be made.
    virtual MonsterSprite* createFriend(MonsterSprite* refMs, MonsterType type, int level, int standPosIndex);
    std::vector<MonsterSprite*> createIllusions(MonsterSprite* caster, int number, float hpFactor);
    MonsterSprite* getMonsterSpriteByData(const Monster* m, bool bEnemy) const;
    // Developer hooks.
    void testing1() override;
    void testing2() override;
    void testing3() override;
    void testing4() override;
    void testing5() override;
    void testing6() override;

    // ---- turn flow (BattleSceneTurns.cpp)
    void processNewBattle();
    void animationDidStop();
    void processNextRound();
    void processNextWave(int incrWave);
    void resetRemainRounds(int offset);
    void showTurnLabel(bool bPlayer, float duration, float opacity);
    eng::Routine changeSide();
    void onAllMonstersFinishAction();
    void processNextMonsterAction();
    eng::Routine _processNextMonsterAction();
    // Starts the monster's action routine, as the next monster in the queue.
    void startTurnOf(MonsterSprite* ms);
    eng::Routine processMonsterAction(MonsterSprite* ms);
    void onMonsterFinishAction(MonsterSprite* ms);
    void addWaitingList(MonsterSprite* ms);
    static void resetMonsterAsInactive(const std::vector<MonsterSprite*>& list);
    static void resetMonsterStatus(const std::vector<MonsterSprite*>& list);
    void onMonsterJoin(MonsterSprite* ms);
    void onMonsterHurt(MonsterSprite* ms);
    void onMonsterDead(MonsterSprite* ms);
    void onMonsterRemove(MonsterSprite* ms, bool bBeingCaptured);
    void onMonsterDisappear(MonsterSprite*) {}
    void onMonsterInvisible(MonsterSprite*) {}
    static bool checkRemainAliveList(const std::vector<MonsterSprite*>& list);
    void onAllEnemiesRemoved();
    void onAllMonstersRemoved();
    MonsterSprite* getEnemyBoss() const;
    bool isFightingBoss() const { return getEnemyBoss() != nullptr; }
    float getAnimationDuration() const { return ANIMATION_DURATION; }
    void stopProcessActionRoutine();
    // A side list as it stands now (live actors only): walked instead of the list itself, which a
    // death or a summon may change meanwhile.
    std::vector<MonsterSprite*> sideOf(bool bEnemySide) const;
    std::vector<MonsterSprite*> getMonsters() const { return sideOf(false); }
    std::vector<MonsterSprite*> getEnemies() const { return sideOf(true); }

    // ---- the end of the battle and its rewards (BattleSceneEnd.cpp)
    static constexpr int REWARD_BLOCKS_PER_COLUMN = 3;
    void addRewardDic(const std::string& key, int value);
    void addRewardMoney(int money);
    void addRewardGem(int gem);
    void addRewardMaterial(ItemMaterialType matType, int value);
    // Each runs once: a later end call does nothing.
    virtual void processVictory();
    virtual void processDefeated(bool bFleeSuccess);
    void processDefeated() { processDefeated(false); }
    // Grants the table (halved with bPartial) and shows it; the amounts granted.
    eng::OrderedMap<std::string, int> gainReward(bool bPartial);
    eng::Routine _processShowRewardBlocks(eng::OrderedMap<std::string, int> rewards);
    // Where the count-th block of that size stands: columns of three, top to bottom.
    static eng::Vec2 rewardBlockPosition(int count, eng::Vec2 size);
    // The end screen's control: leaves once the continue hint is up.
    void doFinishBattle();
    void leave();
    void backHome();
    // ---- battle-wide controls, camera and the message line (BattleSceneControls.cpp)
    void doSwitchAI();
    void doChangeSide();
    void doFlee();
    void doZoomInOut();
    virtual void updateAIButton();
    void zoomIn(MonsterSprite* ms, bool bDisabled = false);
    void zoomIn(eng::Vec2 pos, bool bDisabled);
    virtual void zoomOut();
    using MyScene::moveCamera;
    void moveCamera(MonsterSprite* ms);
    void moveCamera(eng::Vec2 endPos, eng::Vec2 worldSize) override;
    bool showTutorialPanel(float duration) override;
    // Completes the help panel's "Intro" for a platform: the hotkeys only on PC, the rows' texts,
    // and elsewhere the rows laid out for touch screens.
    void completeHelpPanel(eng::GameObject* panel, CommonConst::Platform platform);
    static std::string buildBlockText(const std::string& fieldStr, const std::string& valueStr);
    bool resume() override;
    virtual void resetUIDisplay();
    virtual void showContinueMessage();
    virtual void updateActionMessage(MonsterSprite* ms, bool bProcessAction);
    virtual int getSelectedActionRange(MonsterSprite* ms) const;
    bool isShowingMask() const;
    void showFocusedTargetSign() {}
    void hideFocusedTargetSign() {}
    // Starts the side's monsters acting in turn (with the auto battle, or the enemy side).
    void startMonsterActions();

    // ---- constants and state of the fight
    static constexpr bool DEBUG = false;
    static constexpr int TESTING_MONSTER_NUMBER = 2;
    static constexpr int TESTING_ENEMY_NUMBER = 2;
    static constexpr int TESTING_ENEMY_LEVEL = 0;
    static constexpr float CAMERA_SIZE_DEFAULT = 5.0f;
    static constexpr float CAMERA_SIZE_LARGE = 8.0f;
    static constexpr float MONSTER_OFFSET_Y = 0.5f;
    static constexpr float CHANGE_SIDE_DELAY = 1.5f;
    static constexpr float ANIMATION_DURATION = 1.0f;
    static constexpr float PROCESS_NEXT_ACTION_DELAY = 0.3f;
    static constexpr int FLYING_TEXT_DEFAULT_FONT_SIZE = 60;
    static constexpr int FLEE_CHANCE = 30;
    static constexpr int DEVILDOM_ENEMY_NUMBER = 10;
    static constexpr float PARTIAL_REWARD_FACTOR = 0.5f;
    static constexpr eng::Color DISABLED_TEXT_COLOR = eng::Color::fromBytes(100, 100, 100, 255);
    MonsterType TESTING_MONSTER_TYPE = MonsterType::Unknown;
    MonsterType TESTING_ENEMY_TYPE = MonsterType::Unknown;

    // Scene objects (each may be missing).
    eng::Ref<eng::GameObject> topPanel, actionMsgPanel, ragePanel, rageTemplateBlock, lblBattleWave, lblRound,
        lblRemainRound, lblCommand, endingMask, victoryPanel, defeatPanel, rewardPanel, turnPanel, notifyMsgPanel,
        lblProceed, specialAnimPanel, actionPerformPanel, controlPanel, actButtonsPanel, actionMask, skillsPanel,
        magicsPanel, btnAI, btnSwitchZoom, btnChangeSide, btnFlee, btnCancelChoose, btnCancelChooseUI,
        confirmActPanel, draggingArrow, monsterTemplate;
    eng::Ref<eng::Light2D> behindLight, resurrectLight;

    std::vector<MonsterSpriteRef> monsters;
    std::vector<MonsterSpriteRef> enemies;
    std::optional<std::vector<MonsterSpriteRef>> waitingActList;
    eng::Vec2 monsterSize{1, 1};
    MapAreaType currArea = MapAreaType::Unknown;
    int battleWave = 0;
    int rounds = 0;
    int remainRounds = 0;
    eng::OrderedMap<std::string, int> rewardDic;
    eng::OrderedMap<std::string, eng::Vec3> actionBtnPosDic;
    eng::Color ragePanelColor = eng::Color::white();
    float orgLightRadius = 0;
    float orgResurrectLightRadius = 0;
    Const::BattleResult battleResult = Const::BattleResult::Unknown;
    eng::RoutineHandle processNextRoutine, processMonsterActionRoutine, processLightRoutine;
    int64_t actionRoutineCount = 0;  // action routines the turn flow has started (for the simulator)
    bool bEnding = false;
    bool bLeavable = false;
    bool bPlayerTurn = true;
    bool bEnableAI = false;
    bool bProcessingActions = false;
    bool bAnimating = false;
    bool bSelectingTarget = false;
    bool bInNewbieWorld = false;
    bool bInDevildom = false;
    bool bFightingTrial = false;
    bool bFightingNPC = false;
    bool bFightingTempNPC = false;
    bool bFightingGhost = false;
    bool bFightingBandit = false;
    bool bTesting = false;
    // The shuffles of the set-up draw from here (a seeded source makes a battle repeatable).
    static inline MyUtils::ByteSource shuffleBytes;

    ENG_MESSAGES(BattleScene, BaseScene, ENG_MSG(doFinishBattle),
                 ::eng::MessageTable::Entry{"doClickActionButton",
                                            ::eng::detail::makeHandler<Self>(
                                                static_cast<bool (Self::*)(int)>(&Self::doClickActionButton))},
                 ENG_MSG(doSelectSkill), ENG_MSG(doSelectMagic), ENG_MSG(onClickActionPanelMask),
                 ENG_MSG(doFinishMove), ENG_MSG(doConfirmAction), ENG_MSG(doCancelAction), ENG_MSG(doCancelChoose),
                 ENG_MSG(doSwitchAI), ENG_MSG(doChangeSide), ENG_MSG(doFlee), ENG_MSG(doZoomInOut))

private:
    void showEndScreen(eng::GameObject* panel, const std::string& music);
    void makeLeavableLater();
    eng::RoutineHandle rewardBlocksRoutine;
    bool bEndedInTrial = false;  // the trial state as it was when the battle was lost
    std::vector<MonsterSprite*> sameLine(MonsterSprite* aMonster, bool bColumn) const;
    std::vector<eng::Ref<eng::GameObject>> gridObjects_;
};
