#pragma once
// Quest: one task the player is offered, accepts or declines, progresses, solves and completes: a
// story quest of the designers, a timed guild job, or a wanted-item job. Here: the record, its
// prototype table "Data/quests_data", its saved form and the random guild job. The saved state
// owns every recorded quest (questDic by identifier, guildQuests for the guild board).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/ordered_map.hpp"
#include "engine/core/object.hpp"
#include "engine/time/datetime.hpp"
#include "game/core/MyJsonObject.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/world/MapZone.hpp"

class City;
using CityPtr = std::shared_ptr<City>;

enum class QuestType : int {
    Unknown = 0,
    Investigate = 1,
    Retrieve_Item = 2,
    Kill_Enemy = 3,
    Deliver = 4,
    General_Begin = 100,
    Hunting = 101,
    Capture = 102,
    CollectRes = 103,
    WinSlotMachine = 104,
    WinMonsterArena = 105,
    Others_Begin = 1000,
    Retrieve_Wanted_Item = 1001,
};

template <>
struct EnumTable<QuestType> {
    using E = QuestType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"},
        {E::Investigate, "Investigate"},
        {E::Retrieve_Item, "Retrieve_Item"},
        {E::Kill_Enemy, "Kill_Enemy"},
        {E::Deliver, "Deliver"},
        {E::General_Begin, "General_Begin"},
        {E::Hunting, "Hunting"},
        {E::Capture, "Capture"},
        {E::CollectRes, "CollectRes"},
        {E::WinSlotMachine, "WinSlotMachine"},
        {E::WinMonsterArena, "WinMonsterArena"},
        {E::Others_Begin, "Others_Begin"},
        {E::Retrieve_Wanted_Item, "Retrieve_Wanted_Item"},
    };
};

// Ordered: every quest-dependent condition compares with "at least".
enum class QuestState : int { Denied = -1, Unknown = 0, Accepted = 1, Solved = 2, Completed = 3 };

template <>
struct EnumTable<QuestState> {
    using E = QuestState;
    static constexpr EnumEntry<E> entries[] = {
        {E::Denied, "Denied"}, {E::Unknown, "Unknown"},     {E::Accepted, "Accepted"},
        {E::Solved, "Solved"}, {E::Completed, "Completed"},
    };
};

class Quest;
class Character;
using QuestPtr = std::shared_ptr<Quest>;

class Quest : public MyJsonObject, public std::enable_shared_from_this<Quest> {
public:
    using Type = QuestType;
    using State = QuestState;

    static constexpr int TOTAL_GENERAL_TYPES = 5;
    static constexpr float EXTRA_REWARD_FACTOR = 1.3f;

    // Saved.
    std::string identifier;
    Type type = Type::Unknown;
    State state = State::Unknown;
    std::string ownerGuid;
    std::string ownerName;
    MapZoneType ownerZone = MapZoneType::Unknown;
    eng::DateTime startTime;
    float diffcultyFactor = 1.0f;
    MonsterType targetMonsterType = MonsterType::Unknown;
    ItemMaterialType targetMatType = static_cast<ItemMaterialType>(0);
    int targetNumber = 0;
    int progress = 0;
    int linkedMazeIdx = 0;

    // From the prototype.
    std::vector<std::string> msgKeyList;
    std::vector<std::string> acceptMsgKeyList;
    std::vector<std::string> denyMsgKeyList;
    std::vector<std::string> solvedMsgKeyList;
    std::vector<std::string> completedMsgKeyList;
    std::optional<std::string> redoMessage;
    bool bVisible = true;
    int reputation = 0;
    int money = 0;
    int gem = 0;
    int material = 0;
    std::vector<std::string> connectedQuestIds;
    std::vector<std::string> removeObjIds;
    State removeObjState = State::Completed;
    std::vector<std::string> hideObjIds;
    State hideObjState = State::Completed;
    std::vector<std::string> revealObjIds;
    State revealObjState = State::Completed;
    std::vector<MonsterType> enemyList;
    int enemyLv = 0;
    bool bIsEpic = false;
    std::vector<ItemType> enemyItems;
    bool bAutoComplete = false;
    bool bIsTrial = false;
    int reqMoney = 0;
    std::optional<std::string> reqQuestId;
    State reqQuestState = State::Completed;
    std::optional<std::string> triggerStoryId;
    std::optional<std::string> triggerQuestId;
    State triggerQuestWhenState = State::Unknown;
    State triggerQuestChangeState = State::Unknown;
    std::optional<std::string> extraItemSpriteName;
    std::optional<std::string> extraItemName;
    State obtainExtraItemState = State::Unknown;
    int questionNumber = 0;
    int questionCategory = 0;
    std::optional<eng::OrderedMap<ItemMaterialType, int>> consumeMaterials;

    // Run time only.
    std::optional<std::vector<std::string>> helpingCharGuids;
    std::optional<std::vector<std::string>> killEnemyGuids;
    bool bWillBeCompleted = false;

    Quest();

    std::string ToString() const override;
    eng::Json toJSON() const override;
    // The 13 saved keys, all required; then init, so the prototype applies over them.
    bool parseJSON(const eng::Json& obj) override;

    // A guild or wanted-item job: identifier "Q" + a new GUID, that type, then init.
    static QuestPtr getInstance(Type aType);
    // A story quest with that identifier, then init.
    static QuestPtr getInstance(const std::string& aIdentifier);
    // A random guild job. A hunting or capture job is set near jobCity, or without one near the
    // current city; with neither known there is no such job (none).
    static QuestPtr generateRandomGeneral(const CityPtr& jobCity = nullptr);
    // The owner name of every guild job: the guild's name in the current language.
    static std::string guildOwnerName();
    // "Q" + 32 lower-case hexadecimal digits.
    static std::string generateGUID();

    void init();
    bool loadPrototypeData();

    static bool isGeneralType(Type t) { return static_cast<int>(t) > 100 && static_cast<int>(t) < 1000; }
    static bool isOthersType(Type t) { return static_cast<int>(t) > 1000; }
    static bool isProgressable(Type t) { return static_cast<int>(t) >= 101 && static_cast<int>(t) <= 105; }
    bool isGeneralType() const { return isGeneralType(type); }
    bool isOthersType() const { return isOthersType(type); }
    bool isProgressable() const { return isProgressable(type); }
    bool hasEnemies() const { return !enemyList.empty(); }
    bool isRandomJob() const { return identifier == ownerGuid; }
    // The type's name: the prototype key of generated quests.
    std::string getDefaultIdentifier() const { return enum_support::nameOrNumber(type); }

    // progress += val; a guild job whose progress reaches targetNumber is solved (and the scene
    // announces the update).
    void increaseProgress(int val);
    // Only from Accepted unless forced; the state becomes Solved; true.
    bool solve(bool bForce = false, const std::function<void()>& aCallback = nullptr);

    int getRewardReputation() const;
    int getRewardMoney() const;
    int getPunishedRepuation() const;

    // ---- state machine (QuestStateMachine.cpp) ---------------------------------------------------
    // The owning character while its scene is loaded (never for guild jobs); not saved.
    eng::Ref<Character> owner;
    // The caller's callback of a pending completion, run once when the completion finishes.
    std::function<void()> completedCallback;

    // Unknown or Denied only, unless forced; the fee (reqMoney) is paid unless forced.
    bool accept(bool bForce = false);
    void deny();
    // Solved or forced only. Plays the completion lines with the owner, pays the rewards (through
    // the reward pop-up when there is something to show) and then finishes the completion.
    bool complete(bool bForce = false, bool bImmediately = false, const std::function<void()>& aCallback = nullptr);
    // Reputation penalty of giving up a guild job (the caller removes it).
    void abandon();
    bool addHelpingCharacter(const std::string& charId);
    bool addKilledEnemy(const std::string& enemyGuid);
    // The side effects of the current state on the map: objects removed, hidden and revealed, the
    // quest item handed over (not when bImmediately) and the driven quest pushed.
    void processCheckRoutine(bool bImmediately);
    void removeObjects(bool bImmediately);
    void hideObjects(bool bImmediately);
    void revealObjects(bool bImmediately);
    bool obtainExtraObject();
    bool triggerAnotherQuest(const std::string& questId, State newState);
    // Hands the quest's enemies to the next battle and starts the encounter.
    void triggerEnemies();
    // Pays the rewards; false when there is nothing for the reward pop-up (reputation alone).
    bool obtainReward();

    bool isTriggerable() const;
    // False only for a wanted-item job not accepted whose start lies 3,600 s or more back.
    bool isAvailable() const;
    int getElaspedTime() const;
    std::string name() const;
    std::string sprite() const;
    std::optional<std::string> getInfoMessage() const;

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

private:
    // Sets the state and tells the owner.
    void _changeState(State newState);
    // The end of a completion: Completed, map effects and characters (not for guild jobs), the
    // statistics, the chapter, then the caller's callback.
    void _processCompletedRotuine(bool bImmediately);
};
