#pragma once
// GameData: the one saved player state of a game in progress - money and gems, monsters, bags,
// quests, cities, non-player characters, flags, counters and the base times of the timed rules.
// There is exactly one current state, GameData::Instance; a reset, a load or a cloud load
// replaces it as a whole (nothing is merged). Its JSON form is what the save files hold and what
// the cloud save exchanges with the game server.
//
// Parsing never leaves a half-read state current: a saved state is read into a fresh object that
// is current only while it parses (nested records read the state being built), and the previous
// state is put back when the parse fails.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/ordered_map.hpp"
#include "engine/time/datetime.hpp"
#include "game/core/Const.hpp"
#include "game/core/MyJsonObject.hpp"
#include "game/core/SceneData.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/progression/Achievement.hpp"
#include "game/progression/GameEvent.hpp"
#include "game/progression/Quest.hpp"
#include "game/town/City.hpp"
#include "game/world/CharacterData.hpp"
#include "game/world/MapMaze.hpp"
#include "game/world/MapZone.hpp"

class GameData : public MyJsonObject {
public:
    // Save files kept (the save-file rotation uses it).
    static constexpr int MAX_FILES = 5;
    static constexpr int REFILL_PERIOD = 3600;

    // The current state; null until the first load or reset. Owned by GameData itself.
    static GameData* Instance;

    // ---- saved fields, in the order toJSON writes them ---------------------------------------
    bool bNewGame = false;
    bool bInNewbieWorld = false;
    std::optional<std::string> applicationVersion;
    std::string playerName;
    int playerCharIdx = 0;
    Const::ZodiacSign playerZodiacSign = Const::ZodiacSign::Unknown;
    Const::WorldEndCond worldCond = Const::WorldEndCond::Unknown;
    float playElaspedSeconds = 0;
    eng::DateTime startPlayingTime;
    eng::DateTime lastDailyRewardCheckedDate;
    eng::DateTime lastGenerateRewardVideoTime;
    eng::DateTime lastGenerateGuildQuestTime;
    int money = 0;
    int gem = 0;
    int reputation = 0;
    int notoriety = 0;
    int stamina = 100;
    int gambleMoney = 0;
    int remainRewardVideo = 3;
    int serialLoginDays = 0;
    int selectedTeamIndex = 1;
    int systemTimeAdjustment = 0;
    int stayCityIndex = 1;  // a MapZone::Type value
    int maxActiveCompanions = 3;
    std::vector<MonsterPtr> monsters;
    std::vector<MonsterPtr> capturedMonsters;
    std::vector<BaggagePtr> baggages;
    std::vector<QuestPtr> guildQuests;
    std::vector<GameEventPtr> events;
    eng::OrderedMap<std::string, int> settingDic;
    eng::OrderedMap<std::string, int> tipCountDic;
    eng::OrderedMap<AchievementType, AchievementPtr> achievementDic;  // saved as "achievementValDic"
    eng::OrderedMap<int, bool> newsDic;
    eng::OrderedMap<std::string, int> redeemCodeDic;
    eng::OrderedMap<ItemMaterialType, int> materialDic;
    eng::OrderedMap<std::string, SceneDataPtr> sceneDataDic;
    eng::OrderedMap<MapZoneType, CityPtr> cityDic;
    eng::OrderedMap<std::string, std::string> trainingDic;
    eng::OrderedMap<std::string, QuestPtr> questDic;
    eng::OrderedMap<std::string, bool> storyDic;
    eng::OrderedMap<std::string, bool> triggeredObjDic;
    eng::OrderedMap<std::string, CharacterDataPtr> npcDic;
    eng::OrderedMap<std::string, bool> tutorialDic;
    eng::OrderedMap<MonsterType, bool> unlockedCreatureTypes;
    eng::OrderedMap<GoodsType, int> goodsDic;
    eng::OrderedMap<GoodsType, int> goodsValueDic;
    eng::OrderedMap<int, MapMazePtr> mapMazeDic;
    eng::OrderedMap<int, bool> randomMazeResetDic;
    eng::OrderedMap<std::string, int> statisticsDic;
    int highestBattleWave = 0;

    // Every base time "now", every list and table empty (never absent).
    GameData();
    ~GameData() override;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    std::string ToString() const override;
    eng::Json toJSON() const override;
    // Every key optional; an absent key keeps the field. The first error ends the parse with
    // "get exception: " and false.
    bool parseJSON(const eng::Json& obj) override;
    // The compact JSON text of the whole state.
    std::string toJSONText() const;

    // ---- the current state -------------------------------------------------------------------
    // Makes a new game the current state.
    static void reset();
    // Makes `state` the current one (null: none), discarding the previous.
    static void setInstance(std::unique_ptr<GameData> state);
    // ---- Save files (game/core/GameDataFiles.cpp) ----------------------------------------------
    // DATA + "/SavedGames".
    static std::string getDirPath();
    // A new file name in it for the current UTC second: "Data_AutoSave_yyyyMMddHHmmss.gd".
    static std::string getFilePath();
    // The directory's files, whatever their names, by creation time; empty without the directory.
    static std::vector<std::string> getFileList(bool bSortingByTimeDesc);
    static int getFileCount();
    // Empty when there is none.
    static std::string getLatestFile();
    static std::string getOldestFile();
    // Keeps the newest MAX_FILES files.
    static void deleteOldFiles();
    // Writes the state to a new save file (no path: a name from the UTC second); false when the
    // file was not written.
    static bool save(const std::string& filePath = std::string());
    // Reads the newest save file that can be read (or filePath) unless a state is loaded and
    // bForce is false; returns the current state. Without any file, or when no state exists and no
    // file can be read: a new game (the unreadable files stay on disk).
    static GameData* load(const std::string& filePath = std::string(), bool bForce = false);
    static void deleteAllFiles();
    static void clearSavedData();
    // DATA + "/UserData", "/Temp" and "/Download_Cust_Image".
    static std::string getUserDataDirPath();
    static std::string getTempDataDirPath();
    static std::string getDownloadCustImageDirPath();

    // The compact JSON text of Instance (empty without one).
    static std::string getJsonString();
    // Text that is not a JSON object: false, Instance untouched. Otherwise parseJsonData.
    static bool parseJsonString(const std::string& content);
    // A fresh state is current while it is read from jsonobj; on success it stays current and
    // verify() runs, on failure the previous state is current again. The result of parseJSON.
    static bool parseJsonData(const eng::Json& jsonobj);

    // Repairs every monster (Monster::verify), the team first, then the captured ones.
    void verify();
    void init() {}

    // ---- operations the records and the reset use ----------------------------------------------
    // val <= 0: warning "value is negative"; else reputation = min(reputation + val, 99,999).
    void increaseReputation(int val);
    // number <= 0: false. Else the stock grows and the first accepted collect-resource guild job
    // for that material advances by number; true.
    bool increaseMaterial(ItemMaterialType type, int number);
    int getMaterialNumber(ItemMaterialType type) const;
    // The first guild job of type CollectRes in that state for that material, or none.
    QuestPtr getCollectResQuest(ItemMaterialType matType, QuestState state = QuestState::Accepted) const;
    // Up to count tries, stopping once the guild list holds 6; a try without a quest is skipped.
    // Hunting and capture jobs are set near jobCity, or without one near the current city.
    void generateNewGuildQuests(int count, const CityPtr& jobCity = nullptr);
    int getStatisticsData(Const::StatisticsType type) const;
    CityPtr getCity(MapZoneType zoneType) const;
    CityPtr getStayedCity() const { return getCity(static_cast<MapZoneType>(stayCityIndex)); }
    AchievementPtr getAchievement(AchievementType type) const;
    // The type must be new (callers look it up first).
    AchievementPtr createAchievement(AchievementType type);

    // ---- rules of the state (GameDataRules.cpp) ------------------------------------------------
    // Money, gems, reputation, notoriety. An amount of 0 or less: warning "value is negative" and
    // nothing changes (false where there is a result).
    void increaseMoney(int val);                       // capped at 99,999,999
    bool decreaseMoney(int val, bool bForce = false);  // short and not forced: false, unchanged
    void increaseGem(int val);                         // capped at 999,999
    bool decreaseGem(int val, bool bForce = false);
    void increaseNotoriety(int val);                   // capped at 99,999
    bool decreaseReputation(int val);                  // a short amount is taken down to 0
    bool decreaseNotoriety(int val);
    int getMoney() const { return money; }
    void setMoney(int val) { money = val; }
    int getGem() const { return gem; }
    // The price factors of the current saved state, 1 without one: min(1 + reputation / 99,999, 2)
    // for a monster and min(1 + 3 x notoriety / 99,999, 4) for an item (GameManager's formulas of
    // the same names answer these).
    static float getReputationFactor();
    static float getNotorietyFactor();

    // Materials and goods.
    bool decreaseMaterial(ItemMaterialType type, int number, bool bForce = false);
    eng::OrderedMap<ItemMaterialType, int>& getMaterialDic() { return materialDic; }
    void clearMaterials();
    void incrGoods(GoodsType type, int number);  // no sign check, cut to 999,999
    bool decrGoods(GoodsType type, int number);
    int getLoading() const;           // grams carried
    int getLoadingCapacity() const;   // grams the bags carry
    void clearGoods();
    void clearGoodsValueDic();

    // Statistics, by the value's name.
    void increaseStatisticsData(Const::StatisticsType type, int val);
    void clearStatisticsData();

    // Daily login streak.
    bool checkDailyReward();
    void resetDailyReward(int days);
    bool getDailyRewardClaimed(int day) const { (void)day; return false; }
    void setDailyRewardClaimed(int day, bool bClaimed) { (void)day; (void)bClaimed; }
    const eng::OrderedMap<int, bool>* getDailyRewardClaimedDic() const { return nullptr; }

    // Timed refills on the wall clock (one period: REFILL_PERIOD seconds).
    bool attemptGenerateRewardVideos(bool bForce);
    bool attemptGenerateGuildQuests(bool bForce);
    int getGenerateGuildQuestsRemainTime() const;

    // Guild jobs.
    std::vector<QuestPtr> getGuildQuests(QuestType targetType = QuestType::Unknown);
    QuestPtr getHuntingQuest(MonsterType monsterType, QuestState state = QuestState::Accepted) const;
    QuestPtr getCaptureQuest(MonsterType monsterType, QuestState state = QuestState::Accepted) const;
    void incrGuildQuestProgress(QuestType targetType, int val);
    std::vector<QuestPtr> getUncompletedGuildQuests() const;
    bool removeGuildQuest(const QuestPtr& quest);
    void clearGuildQuests() { guildQuests.clear(); }

    // Story quests.
    QuestPtr getQuest(const std::string& questId) const;
    bool addQuest(const QuestPtr& quest);
    bool removeQuest(const std::string& questId);
    std::vector<QuestPtr> getAllQuests() const;
    std::vector<QuestPtr> getSolvedQuests() const;
    std::vector<QuestPtr> getUncompletedQuests(bool bOnlyVisible = true) const;
    std::vector<QuestPtr> getCompletedQuests(bool bOnlyVisible = true) const;
    void clearQuestDic() { questDic.clear(); }

    // Training room (monster guid -> start time text).
    bool addTrainingMonster(const MonsterPtr& monster);
    bool removeTrainingMonster(const MonsterPtr& monster);
    int getTrainingMonsterElaspsedTime(const MonsterPtr& monster) const;
    void finishAllTrainingMonsters();
    void clearTrainingMonsters();

    // Monsters.
    bool addMonster(const MonsterPtr& monster);
    bool removeMonster(const MonsterPtr& monster);
    void moveMonsterToTail(const MonsterPtr& monster);
    void clearMonsters() { monsters.clear(); }
    std::vector<MonsterPtr> getMonsters() const { return monsters; }
    std::vector<MonsterPtr> getActiveMonsters() const;
    std::vector<MonsterPtr> getStandbyMonsters() const;
    std::vector<MonsterPtr> getTrainingMonsters() const;
    bool addCapturedMonster(const MonsterPtr& monster);
    bool isAbleToCaptureMonster() const;
    std::vector<MonsterPtr>& getCapturedMonsters() { return capturedMonsters; }
    bool removeCapturedMonster(const MonsterPtr& monster);
    void clearCapturedMonsters() { capturedMonsters.clear(); }

    // Bags and items.
    std::vector<BaggagePtr>& getBaggages() { return baggages; }
    BaggagePtr getBaggage(int index) const;
    bool addBaggage(const BaggagePtr& bag);
    bool removeBaggage(int index);
    std::vector<ItemPtr>* getBaggageItems(int index);
    bool addBaggageItem(const ItemPtr& item);
    bool addBaggageItem(const ItemPtr& item, int index);
    bool removeBaggageItem(int index, const ItemPtr& item);
    void clearItems();

    // World events.
    void addEvent(const GameEventPtr& event);  // the oldest goes beyond 3
    bool removeEvent(const GameEventPtr& event);
    std::vector<GameEventPtr>& getEvents() { return events; }
    void clearEvents() { events.clear(); }
    GameEventPtr getEventByFightingCityIdx(int cityIdx) const;

    // Cities.
    void setStayedCity(int index) { stayCityIndex = index; }
    std::vector<CityPtr> getCities() const;

    // Scene records.
    SceneDataPtr getSceneData(const std::string& key) const;
    void setSceneData(const std::string& key, const SceneDataPtr& data);

    // Non-player characters.
    bool createNPCData(const std::string& guid);
    CharacterDataPtr getNPCData(const std::string& guid) const;
    eng::OrderedMap<std::string, CharacterDataPtr>& getNPCDic() { return npcDic; }
    void clearNPCData() { npcDic.clear(); }
    void updateNPCStatus(const std::string& guid, CharacterDataStatus status);
    void resetNPCStatus(const std::string& guid);
    CharacterDataStatus getNPCStatus(const std::string& guid) const;
    void setNPCFeeling(const std::string& guid, int value);
    int getNPCFeeling(const std::string& guid) const;  // -999 when absent

    // Flags.
    void setStoryTriggered(const std::string& key) { storyDic.insert_or_assign(key, true); }
    bool isStoryTriggered(const std::string& key) const { return storyDic.contains(key); }
    void clearStoryDic() { storyDic.clear(); }
    void setObjTriggered(const std::string& key) { triggeredObjDic.insert_or_assign(key, true); }
    bool isObjTriggered(const std::string& key) const { return triggeredObjDic.contains(key); }
    bool removeObjTriggered(const std::string& key) { return triggeredObjDic.erase(key); }
    void clearTriggeredObjDic() { triggeredObjDic.clear(); }
    void setTutorialTriggered(const std::string& key) { tutorialDic.insert_or_assign(key, true); }
    bool isTutorialTriggered(const std::string& key) const { return tutorialDic.contains(key); }
    bool removeTutorialTriggered(const std::string& key) { return tutorialDic.erase(key); }
    void clearTutorialDic() { tutorialDic.clear(); }
    bool unlockCreatureType(MonsterType type);
    bool isUnlockedCreatureType(MonsterType type) const { return unlockedCreatureTypes.contains(type); }
    void clearUnlockedCreatureTypes() { unlockedCreatureTypes.clear(); }
    void unlockedAllCreatureTypes();
    std::vector<MonsterType> getUnlockedCreatureTypes() const { return unlockedCreatureTypes.keys(); }
    void setNewsRead(int pkey) { newsDic.try_emplace(pkey, true); }
    bool isNewsRead(int pkey) const { return newsDic.contains(pkey); }
    void clearNews() { newsDic.clear(); }
    bool setRedeemCodeAsUsed(const std::string& code);
    bool isRedeemCodeUsed(const std::string& code) const { return redeemCodeDic.contains(code); }
    void clearRedeemCodeDic() { redeemCodeDic.clear(); }

    // Tips and settings.
    int increaseTipCount(const std::string& key, int max);
    int getTipCount(const std::string& key) const;
    void setTipCount(const std::string& key, int val);
    eng::OrderedMap<std::string, int>& getTipCountDic() { return tipCountDic; }
    void clearTipCount() { tipCountDic.clear(); }
    void setSettingVal(const std::string& key, int val) { settingDic.insert_or_assign(key, val); }
    int getSettingVal(const std::string& key) const;

    // Random mazes and achievements.
    MapMazePtr getMapMazeData(int index) const;
    void addMapMazeData(int index, const MapMazePtr& maze);
    void checkAchievements() {}

    // System clock.
    bool isSystemTimeError() const;
    void resetPartialDataByErrorSystemTime() {}

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

private:
    // A city attack names its town by value1; one whose value1 is 0 or less, or whose town the
    // state does not hold, can never be decided, so it is dropped as the state is read.
    void dropUndecidableEvents();
};
