#pragma once
// TempData: the state of the running game that is never saved. What one scene hands to the next
// (where the player stood, the scene to return to, the fight about to start and the result of the
// one that ended), marks and lists the screens show during the run, and per-scene world state
// that lasts until the game is closed or reset. One long-lived manager, kept across scene changes.
//
// Most fields are plain and read and written directly by the subsystem that owns their meaning;
// reset() returns the run to the start of a game and keeps the fields marked "kept" below.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/ordered_map.hpp"
#include "engine/math/math.hpp"
#include "engine/time/datetime.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/Const.hpp"
#include "game/core/Singleton.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/progression/Quest.hpp"
#include "game/world/CharacterData.hpp"
#include "game/world/EnemyData.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/RandomObjData.hpp"

class TempData : public Singleton<TempData> {
public:
    static constexpr float UNSET_POS = -9999;

    // ---- run flags and times ----------------------------------------------------------------
    bool _bInitialized = false;          // set by init once the saved state exists
    bool bDidLoginAccount = false;       // the title scene logged the account in this run
    bool bDisableMeetEnemy = false;      // while set no encounter starts
    bool bShowCreditByMainMenu = false;  // the credits were opened from the main menu
    eng::DateTime lastSavePlayTime;      // every save adds the whole seconds since it to the played time
    eng::DateTime lastEnterAppTime;      // kept: the application went to or came back from the background

    // ---- places and scene hand-over ---------------------------------------------------------
    std::optional<std::string> lastSceneName;        // the scene to return to after a battle or the credits
    eng::Vec2 playerPos{UNSET_POS, UNSET_POS};       // a coordinate not above -9000: none stored
    eng::Vec2 playerDir{0, 0};
    eng::OrderedMap<std::string, eng::Vec3> objectPosDic;  // movable map objects by guid
    eng::OrderedMap<MonsterPtr, int> earnedExpDic;         // experience earned in the current battle
    eng::OrderedMap<std::string, bool> newItemsDic;        // items marked new, by guid
    eng::OrderedMap<std::string, bool> newMonstersDic;     // monsters marked new, by guid
    std::vector<MonsterPtr> gainedMonsterList;             // gained and not yet presented
    std::optional<std::string> targetTeleporterName;       // where the arriving player is placed
    bool bTeleportPlayer = false;
    bool bTeleportToDevildom = false;                      // kept
    std::optional<std::string> drivingVehicleName;         // kept
    std::optional<std::string> playerStartingMsg;          // a line the player says on arrival
    std::optional<std::vector<int>> answerList;            // the new-game questionnaire's answers
    Const::BattleResult battleResult = Const::BattleResult::Unknown;  // kept
    int currMapIndex = 0;                                  // kept
    MapAreaType currMapArea = MapAreaType::Unknown;
    MapZoneType currZone = MapZoneType::Unknown;
    MapZoneType lastZone = MapZoneType::Unknown;

    // ---- fight description and battle result ------------------------------------------------
    QuestPtr battleTargetQuest;
    std::optional<std::vector<MonsterPtr>> comingMonsters;  // only a developer hook fills it
    std::vector<MonsterPtr> comingEnemies;
    int ragePts = 0;
    int lostMoney = 0;

    // ---- marks and lists for the screens ----------------------------------------------------
    bool bShowingAttentionOnJoural = false;
    std::vector<MonsterType> newUnlockedCreatureTypeList;
    std::vector<MonsterPtr> tmpCapturedMonsters;
    std::vector<MonsterPtr> arenaMonsterList;  // kept
    // Kept across scene changes and resets as a weak handle: it reads as none once the actor's
    // object is gone, so a later scene never touches a destroyed actor.
    MonsterSpriteRef tmpMonsterSprite;
    int slotMachineSelectedBetValue = 0;   // kept
    int slotMachineLastIndex = 0;          // kept
    int monsterArenaSelectedBetValue = 0;  // kept
    int generateEnemyRemainTime = 0;       // kept

    // The opponent (kept: the battle scene clears these itself).
    std::optional<std::string> fightingNpcGuid;
    int fightingNpcLevel = 0;
    bool bFightingMonsterizedNPC = false;
    bool bFightingTempNpc = false;
    bool bFightingGhost = false;
    bool bFightingBandit = false;
    bool bMeetEpicEnemy = false;
    int meetEnemyLevel = 0;
    int meetEnemyNumber = 0;
    MonsterType meetEnemyType = MonsterType::Unknown;
    int currMazeIndex = 0;

    // ---- per-scene world state for the run --------------------------------------------------
    eng::OrderedMap<std::string, EnemyDataPtr> enemyDic;                 // by guid
    eng::OrderedMap<std::string, std::vector<std::string>> sceneEnemies;  // scene name -> guids
    eng::OrderedMap<std::string, eng::OrderedMap<std::string, RandomObjDataPtr>> sceneAppearedRandomObjs;
    eng::OrderedMap<std::string, CharacterDataStatus> banditStatusDic;    // by guid
    eng::OrderedMap<std::string, bool> tmpTriggeredObjDic;               // temporary objects triggered
    eng::OrderedMap<std::string, CharacterDataPtr> tmpNpcDic;            // temporary characters
    std::vector<std::string> ownedKeyGuids;

    TempData();

    // Marks the state initialised when the saved state exists.
    void init();
    // _reset() on the instance.
    static void reset();
    // Every field back to its start-of-game value, except those marked kept.
    void _reset();

    void increaseMonsterEarnedExpRecord(const MonsterPtr& m, int exp);
    void clearEarnedExpDic() { earnedExpDic.clear(); }
    eng::OrderedMap<MonsterPtr, int>& getEarnedExpDic() { return earnedExpDic; }

    // False when the item is already marked.
    static bool addNewItem(const ItemPtr& item);
    // True when there was a mark.
    static bool removeNewItem(const ItemPtr& item);
    static bool isNewItem(const ItemPtr& item);
    static bool addNewMonster(const MonsterPtr& m);
    static bool removeNewMonster(const MonsterPtr& m);
    static bool isNewMonster(const MonsterPtr& m);
    static void addGainedMonster(const MonsterPtr& m);

    void resetPlayerPos() { playerPos = {UNSET_POS, UNSET_POS}; }
    void setTmpObjTriggered(const std::string& key) { tmpTriggeredObjDic[key] = true; }

    // False when the guid has a record already; else a new record with status Unknown.
    bool createNPCData(const std::string& guid);
    CharacterDataPtr getNPCData(const std::string& guid) const;
    // Without a record: the warning "there is no character data! guid: " + guid.
    void updateNPCStatus(const std::string& guid, CharacterDataStatus status);

    // Records data under its own guid in the scene's map (made on first use). A guid already
    // recorded for the scene is replaced: objects without a guid all share the key "", and are
    // recorded again on every visit.
    void addSceneAppearedObjs(const std::string& key, const RandomObjDataPtr& data);
    // False when the scene or the object has no record.
    bool removeSceneAppearedObj(const std::string& key, const std::string& objGuid);
    void logSeneAppearedObjs() const;

    // Keeps ms as the actor that shows monster details outside battles; the actor kept before is
    // destroyed when it is another one and still there.
    void keepMonsterSprite(MonsterSprite* ms);

    // ---- developer feeders (game/core/TempDataTesting.cpp); only developer hooks reach them ------
    // Empties the team, the captured and the training monsters and makes `count` random monsters
    // of `level` (0 or less: a random level 1..10 each), better ones always with bStronger, else
    // with a 30% chance, fully restored, with random magics. The first three join the team,
    // active, on three different random stand cells 0..11; the rest are captured, or join the
    // team once the captured ones are full.
    void testing_createMonsters(int count, int level, bool bStronger);
    // Every material a random 0..499.
    void testing_feedMaterials();
    // Ten random general items into the bags, of `level` (negative: a random level each).
    void testing_feedBaggageItems(int level);
    // A random general item in each of the monster's four equipment slots (replacing what is
    // there), its derived values recomputed keeping HP and MP.
    void testing_feedItems(const MonsterPtr& m);
    // A random monster of level 99 with all five potentials 10, wrapped once in a new battle actor
    // (from the "MonsterSprite" template) that keeps the monster alive while its object lives. The
    // actor is kept weakly in tmpMonsterSprite (the one kept before destroyed); with bShowInfo the
    // running scene's information sheet shows it; then callback gets it. Nothing happens when the
    // template does not load.
    void testing_createMonsterSprite(std::function<void(MonsterSprite*)> callback, bool bShowInfo);

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

    void onCreate() override { init(); }
};
