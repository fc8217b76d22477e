/*
 * Builds quests from a saved record, an identifier, a type or a random draw, and fills in the rest
 * from the static quest table. These paths go through init(), which picks the table entry by type
 * or identifier, so those members and the state have to be set before it. The random draw then
 * adds a target and a difficulty factor, and the reward getters multiply the table's amounts by
 * that same factor.
 */
#include "game/progression/Quest.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/math/math.hpp"
#include "engine/platform/log.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsText.hpp"
#include "game/util/MyUtilsTime.hpp"

namespace {
std::vector<std::string> strings(const eng::Json& v) { return MyJsonObject::JsonArray2StringList(v); }
QuestState readState(const eng::Json& v) { return static_cast<QuestState>(v.asInt()); }
}  // namespace

Quest::Quest() : startTime(MyUtils::getNowDate()) {}

std::string Quest::ToString() const {
    return "[Quest] identifier: " + identifier + ", type: " + enum_support::nameOrNumber(type) +
           ", state: " + enum_support::nameOrNumber(state) + ", diffcultyFactor: " + TextArg(diffcultyFactor).text.value_or("") +
           ", reputation: " + std::to_string(reputation) + ", money: " + std::to_string(money) +
           ", gem: " + std::to_string(gem) + ", material: " + std::to_string(material) +
           ", startTime: " + MyUtils::getTimestamp(startTime);
}

// Rewards and message keys are left out because init() reads them from the table again after a
// load, so a changed table also reaches quests already saved.
eng::Json Quest::toJSON() const {
    eng::Json o = eng::Json::object();
    o.set("identifier", identifier);
    o.set("type", static_cast<int>(type));
    o.set("state", static_cast<int>(state));
    o.set("ownerGuid", ownerGuid);
    o.set("ownerName", ownerName);
    o.set("ownerZone", static_cast<int>(ownerZone));
    o.set("startTime", MyUtils::getTimestamp(startTime));
    o.set("diffcultyFactor", static_cast<double>(diffcultyFactor));
    o.set("targetMonsterType", static_cast<int>(targetMonsterType));
    o.set("targetMatType", static_cast<int>(targetMatType));
    o.set("targetNumber", targetNumber);
    o.set("progress", progress);
    o.set("linkedMazeIdx", linkedMazeIdx);
    return o;
}

bool Quest::parseJSON(const eng::Json& obj) {
    bool ok = runGuardedParse([&] {
        identifier = obj.required("identifier").asString().value_or(std::string());
        type = static_cast<Type>(obj.required("type").asInt());
        state = static_cast<State>(obj.required("state").asInt());
        ownerGuid = obj.required("ownerGuid").asString().value_or(std::string());
        ownerName = obj.required("ownerName").asString().value_or(std::string());
        ownerZone = static_cast<MapZoneType>(obj.required("ownerZone").asInt());
        startTime = MyUtils::parseTimestamp(obj.required("startTime").asString());
        diffcultyFactor = obj.required("diffcultyFactor").asFloat();
        targetMonsterType = static_cast<MonsterType>(obj.required("targetMonsterType").asInt());
        targetMatType = static_cast<ItemMaterialType>(obj.required("targetMatType").asInt());
        targetNumber = obj.required("targetNumber").asInt();
        progress = obj.required("progress").asInt();
        linkedMazeIdx = obj.required("linkedMazeIdx").asInt();
    });
    if (!ok) return false;
    // Runs last because the lookup depends on the restored type and identifier, and the choice of
    // messages on the restored state.
    init();
    return true;
}

// Makes "Q" followed by 32 hex digits, eight from each of four random numbers. Digits are taken
// lowest first, so 0x12345678 is written as "87654321".
std::string Quest::generateGUID() {
    static const char* kHex = "0123456789abcdef";
    std::string out = "Q";
    for (int i = 0; i < 4; ++i) {
        uint32_t v = eng::Random::next();
        for (int k = 0; k < 8; ++k) {
            out.push_back(kHex[v & 0xF]);
            v >>= 4;
        }
    }
    return out;
}

QuestPtr Quest::getInstance(Type aType) {
    auto q = std::make_shared<Quest>();
    q->identifier = generateGUID();
    q->type = aType;
    q->init();
    return q;
}

// The type stays at its default until the table entry's "type", if it has one, sets it.
QuestPtr Quest::getInstance(const std::string& aIdentifier) {
    auto q = std::make_shared<Quest>();
    q->identifier = aIdentifier;
    q->init();
    return q;
}

void Quest::init() {
    if (identifier.empty()) {
        logWarning("identifier is empty!");
        return;
    }
    loadPrototypeData();
}

bool Quest::loadPrototypeData() {
    int t = static_cast<int>(type);
    // Types 101 to 999 and those above 1000 share one entry per type, because a quest made by type
    // has a random identifier that is no use as a table key. Other types, 1000 itself included,
    // are looked up by their own identifier.
    std::string key = (t > 1000 || (t >= 101 && t <= 999)) ? getDefaultIdentifier() : identifier;
    const StaticTables* gm = StaticTables::instance();
    if (!gm || !gm->questDatas.isObject() || !gm->questDatas.has(key)) {
        // init() ignores this result, so a quest without an entry still exists, with only the
        // values it already had.
        logWarning("cannot retrieve the prototype data. identifier: " + identifier);
        return false;
    }
    try {
        const eng::Json& d = gm->getQuestData(key);
        auto has = [&](const char* k) { return d.has(k); };
        if (has("type")) {
            std::string text = d["type"].asString().value_or(std::string());
            // The type may be written as a name or as decimal digits; the name is tried first, and
            // a text that is neither gives Unknown. The result replaces the type set before the
            // load.
            std::optional<Type> named = enumFromName<Type>(text);
            std::optional<long long> number = jsonrec::parseDecimal(text);
            type = named ? *named : number ? enum_support::fromNumber<Type>(*number) : Type::Unknown;
        }
        // From Completed on only the completed messages are read, so the earlier lists stay empty
        // for a quest loaded in that state.
        if (state < State::Completed) {
            if (has("messages")) msgKeyList = strings(d["messages"]);
            if (has("accept_messages")) acceptMsgKeyList = strings(d["accept_messages"]);
            if (has("deny_messages")) denyMsgKeyList = strings(d["deny_messages"]);
            if (has("solved_messages")) solvedMsgKeyList = strings(d["solved_messages"]);
        }
        if (has("completed_messages")) completedMsgKeyList = strings(d["completed_messages"]);
        if (has("redo_msg")) redoMessage = d["redo_msg"].asString();
        if (has("visible")) bVisible = d["visible"].asBool();
        if (has("reputation")) reputation = d["reputation"].asInt();
        if (has("money")) money = d["money"].asInt();
        if (has("gem")) gem = d["gem"].asInt();
        if (has("material")) material = d["material"].asInt();
        // Adds to the list instead of replacing it, so entries already there are kept; a missing
        // key changes nothing.
        auto append = [&](std::vector<std::string>& list, const char* k) {
            if (!has(k)) return;
            for (std::string& s : strings(d[k])) list.push_back(std::move(s));
        };
        append(connectedQuestIds, "connected_quest_ids");
        append(removeObjIds, "remove_object_ids");
        if (has("remove_object_state")) removeObjState = readState(d["remove_object_state"]);
        append(hideObjIds, "hide_object_ids");
        if (has("hide_object_state")) hideObjState = readState(d["hide_object_state"]);
        append(revealObjIds, "reveal_object_ids");
        if (has("reveal_object_state")) revealObjState = readState(d["reveal_object_state"]);
        if (has("enemies")) {
            enemyList.clear();
            for (int n : JsonArray2IntList(d["enemies"])) enemyList.push_back(static_cast<MonsterType>(n));
        }
        if (has("enemy_lv")) enemyLv = d["enemy_lv"].asInt();
        if (has("is_epic")) bIsEpic = d["is_epic"].asBool();
        if (has("enemy_items")) enemyItems = JsonArray2List<ItemType>(d["enemy_items"], false);
        if (has("auto_complete")) bAutoComplete = d["auto_complete"].asBool();
        if (has("is_trial")) bIsTrial = d["is_trial"].asBool();
        if (has("req_money")) reqMoney = d["req_money"].asInt();
        if (has("req_quest_id")) reqQuestId = d["req_quest_id"].asString();
        if (has("req_quest_state")) reqQuestState = readState(d["req_quest_state"]);
        if (has("trigger_story_id")) triggerStoryId = d["trigger_story_id"].asString();
        if (has("trigger_quest_id")) triggerQuestId = d["trigger_quest_id"].asString();
        if (has("trigger_quest_when_state")) triggerQuestWhenState = readState(d["trigger_quest_when_state"]);
        if (has("trigger_quest_change_state")) triggerQuestChangeState = readState(d["trigger_quest_change_state"]);
        if (has("extra_item_sprite")) extraItemSpriteName = d["extra_item_sprite"].asString();
        if (has("extra_item_name")) extraItemName = d["extra_item_name"].asString();
        if (has("obtain_extra_item_state")) obtainExtraItemState = readState(d["obtain_extra_item_state"]);
        if (has("question_number")) questionNumber = d["question_number"].asInt();
        if (has("question_category")) questionCategory = d["question_category"].asInt();
        // A number in the table takes the place of the one restored from the save; without the key
        // the saved target stays.
        if (has("target_number")) targetNumber = d["target_number"].asInt();
        if (has("consume_mat")) consumeMaterials = JsonObject2Dic<ItemMaterialType, int>(d["consume_mat"]);
    } catch (const std::exception& e) {
        // Entries read before the exception stay in the quest, as the members are written one by
        // one.
        logError("get exception: " + describeException(e));
        log(">>> key: " + key);
        return false;
    }
    return true;
}

std::string Quest::guildOwnerName() {
    return MyUtils::getString("S_ADVENTURER_GUILD").value_or("S_ADVENTURER_GUILD");
}

// Draws one of the general types, which are numbered from 101 without gaps, and gives it a target
// to suit. The result is null when a hunting or capture quest finds no city, so callers have to
// test it.
QuestPtr Quest::generateRandomGeneral(const CityPtr& jobCity) {
    int k = MyUtils::randomInt(TOTAL_GENERAL_TYPES);
    QuestPtr q = getInstance(static_cast<Type>(101 + k));
    q->ownerName = guildOwnerName();
    // One factor sets both the size of the target and, through diffcultyFactor, the reward, so a
    // larger task pays more.
    float f = MyUtils::randomWithin(0.5f, 1.5f);
    switch (q->type) {
        case Type::Hunting:
        case Type::Capture: {
            CityPtr city = jobCity ? jobCity : GameManager::getCurrCity();
            if (!city) return nullptr;
            std::vector<MonsterType> kinds = city->getNearbyMonsterTypeList();
            if (kinds.empty()) {
                log("###### cannot get the monster type list!");
                // Without nearby kinds the monster is drawn from type numbers 1 to 100.
                q->targetMonsterType = static_cast<MonsterType>(1 + MyUtils::randomInt(100));
            } else {
                q->targetMonsterType = kinds[static_cast<size_t>(MyUtils::randomInt(static_cast<int>(kinds.size())))];
            }
            q->diffcultyFactor = f;
            // Hunting asks for 4 to 12 monsters. Capture asks for 2 to 8, since halves go to the
            // even number: 2.5 becomes 2 and 7.5 becomes 8.
            q->targetNumber = eng::roundHalfEvenInt((q->type == Type::Hunting ? 8.0f : 5.0f) * f);
            break;
        }
        case Type::CollectRes:
            q->diffcultyFactor = f;
            q->targetMatType = ItemMaterial::getRandomType();
            q->targetNumber = eng::roundHalfEvenInt(8.0f * f);
            break;
        default: {
            q->diffcultyFactor = f;
            int m = GameData::Instance ? GameData::Instance->money : 0;
            // The clamp keeps the target within bounds for poor and rich players. With 200 money
            // the base is 3 x 1000, so the target lies between 1500 and 4500; from 100000 money
            // upwards it lies between 150000 and 450000.
            m = std::clamp(m, 1000, 100000);
            q->targetNumber = eng::roundHalfEvenInt(f * static_cast<float>(3 * m));
            break;
        }
    }
    return q;
}

// A table value of 0 or less gives no reward. Otherwise it is scaled and rounded half to even: 10
// at a factor of 1.25 is 12.5 and gives 12.
int Quest::getRewardReputation() const {
    return reputation <= 0 ? 0 : eng::roundHalfEvenInt(diffcultyFactor * static_cast<float>(reputation));
}

int Quest::getRewardMoney() const {
    return money <= 0 ? 0 : eng::roundHalfEvenInt(diffcultyFactor * static_cast<float>(money));
}

// Half of the scaled reputation, halved after rounding by integer division, so a reward of 5 costs
// 2. The value is positive, and a caller has to subtract it.
int Quest::getPunishedRepuation() const {
    return reputation <= 0 ? 0 : eng::roundHalfEvenInt(diffcultyFactor * static_cast<float>(reputation)) / 2;
}

void Quest::log(std::string_view text) { eng::Log::info(text); }
void Quest::logWarning(std::string_view text) { eng::Log::warning(text); }
void Quest::logError(std::string_view text) { eng::Log::error(text); }
