/*
 * Turns a saved play counter into a series of levelled goals with rewards. A record saves only its
 * type and claimed level; goals and rewards come from the static tables when it is made by
 * getInstance() or parsed. The level is also the index of the next goal, so isReachedGoal()
 * compares value() with goalList[level] and levelUp() moves on by one entry. With goals 10, 50 and
 * 200 and a counter of 60, two levelUp() calls succeed and the third returns false.
 */
#include "game/progression/Achievement.hpp"

#include <cctype>

#include "engine/platform/log.hpp"
#include "game/core/GameData.hpp"
#include "game/core/StaticTables.hpp"
#include "game/util/MyUtilsText.hpp"

namespace {
std::string upper(std::string s) {
    // std::toupper is undefined for negative values other than EOF, so the char goes through
    // unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

std::string Achievement::ToString() const {
    return "[Achievement] type: " + enum_support::nameOrNumber(type) + ", level: " + std::to_string(level);
}

eng::Json Achievement::toJSON() const {
    eng::Json o = eng::Json::object();
    o.set("type", static_cast<int>(type));
    o.set("level", level);
    return o;
}

bool Achievement::parseJSON(const eng::Json& obj) {
    bool ok = runGuardedParse([&] {
        type = static_cast<Type>(obj.required("type").asInt());
        level = obj.required("level").asInt();
    });
    if (!ok) return false;
    // The result of parsing tells only whether both keys were read; the outcome of this table load
    // is not passed on.
    loadPrototypeData();
    return true;
}

AchievementPtr Achievement::getInstance(Type type) {
    auto a = std::make_shared<Achievement>();
    a->type = type;
    a->level = 0;
    a->init();
    return a;
}

bool Achievement::loadPrototypeData() {
    try {
        const StaticTables* gm = StaticTables::instance();
        if (!gm) throw eng::JsonError("no game manager");
        const eng::Json& d = gm->getAchievementBasicData(type);
        // A type without table data is only a warning: the lists keep what they had, and while
        // goalList is empty isReachedGoal() stays false.
        if (d.isNull()) {
            logWarning("the achievement data is null! type: " + enum_support::nameOrNumber(type));
            return true;
        }
        goalList = JsonArray2IntList(d.required("goal"));
        rewardList = JsonArray2IntList(d.required("reward"));
    } catch (const std::exception& e) {
        logError("get exception: " + describeException(e));
        return false;
    }
    return true;
}

Const::StatisticsType Achievement::getStatisticsType(Type type) {
    using S = Const::StatisticsType;
    switch (type) {
        case Type::Monster_Hunter: return S::CAPTURE_MONSTER_COUNT;
        case Type::Monster_Slayer: return S::KILL_MONSTER_COUNT;
        case Type::Warlord: return S::BATTLE_VICTORY_COUNT;
        case Type::Egg_Hatcher: return S::HATCH_EGG_COUNT;
        case Type::Collect_Material: return S::COLLECT_MATERIAL_COUNT;
        case Type::Find_Loot: return S::COLLECT_LOOT_COUNT;
        case Type::Open_Chest: return S::OPEN_CHEST_COUNT;
        case Type::Attack_NPC: return S::ATTACK_NPC_COUNT;
        case Type::Social_NPC: return S::SOCIAL_NPC_COUNT;
        case Type::Expel_Bandit: return S::EXPEL_BANDIT_COUNT;
        case Type::Trade_Goods: return S::EARNED_MONEY_BY_TRADE_GOODS;
        case Type::Gamble: return S::EARNED_MONEY_BY_SLOT_MACHINE;
        case Type::Win_Arena: return S::EARNED_MONEY_BY_MONSTER_ARENA;
        case Type::Train_Monster: return S::TRAINING_MONSTER_COUNT;
        case Type::Craft_Item: return S::CRAFT_ITEM_COUNT;
        case Type::Upgrade_Item: return S::UPGRADE_ITEM_COUNT;
        case Type::Save_Hostage: return S::SAVE_HOSTAGE_COUNT;
        default: return S::Unknown;
    }
}

int Achievement::value() const {
    return GameData::Instance ? GameData::Instance->getStatisticsData(getStatisticsType(type)) : 0;
}

int Achievement::getGoalByLevel(int aLevel) const {
    if (aLevel < 0) return 0;
    if (aLevel < static_cast<int>(goalList.size())) return goalList[static_cast<size_t>(aLevel)];
    // -1 marks that no goal is left, which desc() relies on.
    return -1;
}

int Achievement::getRewardByLevel(int aLevel) const {
    if (aLevel >= 0 && aLevel < static_cast<int>(rewardList.size())) return rewardList[static_cast<size_t>(aLevel)];
    return 0;
}

bool Achievement::isReachedGoal() const {
    // The range test must come before the comparison: past the list getGoal() is -1, and a counter
    // of 0 would already reach it.
    if (isWon() || level < 0 || level >= static_cast<int>(goalList.size())) return false;
    return value() >= getGoal();
}

// Moves up one level per call and pays nothing itself. getReward() follows the level, so the
// reward for the goal just reached has to be read before this call.
bool Achievement::levelUp() {
    if (!isReachedGoal()) return false;
    ++level;
    return true;
}

// The key carries the level being worked on, capped at MAX_LEVEL: level 0 gives suffix 1, and
// levels 2 and 3 both give 3. A missing text shows the key itself.
std::string Achievement::name() const {
    std::string key = "Achievement/S_ACH_NAME_" + upper(enum_support::nameOrNumber(type)) + "_" +
                      std::to_string(std::min(level + 1, MAX_LEVEL));
    return MyUtils::getString(key).value_or(key);
}

std::string Achievement::desc() const {
    std::string key = "Achievement/S_ACH_DESC_" + upper(enum_support::nameOrNumber(type));
    // Once every level is claimed there is no next goal: the text names the last one reached.
    int goal = getGoal();
    if (goal < 0 && !goalList.empty()) goal = goalList.back();
    return MyUtils::getString(key, {goal}).value_or(key);
}

void Achievement::log(std::string_view text) { eng::Log::info(text); }
void Achievement::logWarning(std::string_view text) { eng::Log::warning(text); }
void Achievement::logError(std::string_view text) { eng::Log::error(text); }
