// The rules of the saved player state: limits of money, gems, reputation and notoriety, material
// and goods stocks, statistics, the timed refills, the daily streak, training slots and the
// containers. The record itself, its JSON form and reset live in GameData.cpp.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/math/math.hpp"
#include "game/core/GameData.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Goods.hpp"
#include "game/model/Item.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/model/Monster.hpp"
#include "game/util/MyUtilsTime.hpp"

namespace {

// Logged for an amount of 0 too, since the three helpers below all test val <= 0.
constexpr const char* kNegative = "value is negative";

// Adds val to value with a cap; 0 or less is refused with the warning.
void increaseCapped(int& value, int val, int cap) {
    // Without this test a negative val would lower the value and slip past the floor at 0 that the
    // decrease helpers keep.
    if (val <= 0) {
        GameData::logWarning(kNegative);
        return;
    }
    // Amounts and stocks stay far below the 32-bit limit; the sum is taken wide all the same.
    value = static_cast<int>(std::min<int64_t>(int64_t(value) + val, cap));
}

// Takes val from value, all or nothing unless forced. With 30 held and 50 asked, an unforced call
// returns false and leaves 30; a forced one leaves 0 and still returns true, so true does not
// prove that the full amount was paid.
bool decreaseWithForce(int& value, int val, bool bForce) {
    if (val <= 0) {
        GameData::logWarning(kNegative);
        return false;
    }
    if (value < val && !bForce) return false;
    value = std::max(value - val, 0);
    return true;
}

// Acts like a forced decrease: 10 less 25 gives 0 and true. False means that val was 0 or less,
// never that the stock was too small.
bool decreaseToZero(int& value, int val) {
    if (val <= 0) {
        GameData::logWarning(kNegative);
        return false;
    }
    value = std::max(value - val, 0);
    return true;
}

// The base time of a refill. A stored time that did not parse reads as the earliest date; it is
// taken as one period ago, so exactly one refill is due, instead of hundreds of thousands.
eng::DateTime refillBase(eng::DateTime stored, const char* what) {
    // The replacement is not stored here. The two refill methods write a new base after crediting
    // it, so an unreadable time is normally repaired by the first attempt.
    if (stored != eng::DateTime::min()) return stored;
    GameData::logWarning(std::string("the stored time cannot be read, it counts as one period ago: ") + what);
    return MyUtils::getNowDate().addSeconds(-GameData::REFILL_PERIOD);
}

// Whole periods to credit: 1 for a forced call within the first period, otherwise the whole
// periods since base (negative when base lies a period or more in the future).
int periodsSince(eng::DateTime base, bool bForce) {
    int elapsed = MyUtils::getElapsedSeconds(base);
    // Tested before the division, so a forced call also yields 1 when base lies in the future and
    // elapsed is negative. A forced call therefore never returns less than 1.
    if (elapsed < GameData::REFILL_PERIOD && bForce) return 1;
    // Integer division drops the fraction towards zero: 2.5 periods give 2, half a period into the
    // future gives 0, and 1.5 periods into the future give -1.
    return elapsed / GameData::REFILL_PERIOD;
}

// Moves the base by the credited periods rather than to the present, so a part period already
// waited is kept: after 2.5 periods with 2 credited, half a period still counts towards the next.
// A forced credit inside the first period pushes the base into the future, which makes the next
// regular refill correspondingly later.
eng::DateTime advanceBase(eng::DateTime base, int periods) {
    return base.addSeconds(double(periods) * GameData::REFILL_PERIOD);
}

// Removes the first match and keeps the order of the rest. Elements compare with ==, which for
// shared pointers means the same object, not one with equal contents. False means that nothing was
// found.
template <class List, class Ptr>
bool eraseOne(List& list, const Ptr& element) {
    auto it = std::find(list.begin(), list.end(), element);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

// ---- money, gems, reputation, notoriety ----------------------------------------------------------

void GameData::increaseMoney(int val) { increaseCapped(money, val, Const::MAX_MONEY); }
// A forced call also succeeds when the player holds less than val and then empties the purse; see
// decreaseWithForce.
bool GameData::decreaseMoney(int val, bool bForce) { return decreaseWithForce(money, val, bForce); }
void GameData::increaseGem(int val) { increaseCapped(gem, val, Const::MAX_GEM); }
bool GameData::decreaseGem(int val, bool bForce) { return decreaseWithForce(gem, val, bForce); }
void GameData::increaseNotoriety(int val) { increaseCapped(notoriety, val, Const::MAX_NOTORIETY); }
bool GameData::decreaseReputation(int val) { return decreaseToZero(reputation, val); }
bool GameData::decreaseNotoriety(int val) { return decreaseToZero(notoriety, val); }

// Static, so it reads the current saved state through Instance; without one the factor is the
// neutral 1. Half of MAX_REPUTATION gives 1.5, and the result stops at 2.
float GameData::getReputationFactor() {
    const float rep = Instance ? static_cast<float>(Instance->reputation) : 0.0f;
    return std::min(1.0f + rep / static_cast<float>(Const::MAX_REPUTATION), 2.0f);
}

// Grows three times as steeply as the reputation factor: a third of MAX_NOTORIETY already gives 2,
// and the full value gives 4, the upper bound.
float GameData::getNotorietyFactor() {
    const float noto = Instance ? static_cast<float>(Instance->notoriety) : 0.0f;
    return std::min(1.0f + 3.0f * noto / static_cast<float>(Const::MAX_NOTORIETY), 4.0f);
}

// ---- materials and goods -------------------------------------------------------------------------

bool GameData::decreaseMaterial(ItemMaterialType type, int number, bool bForce) {
    // Refused without a log entry, unlike the money and gem helpers, and before the dictionary is
    // touched.
    if (number <= 0) return false;
    int& stock = materialDic[type];
    if (stock < number && !bForce) return false;
    stock = std::max(stock - number, 0);
    return true;
}

// Leaves an explicit 0 for each known type rather than an empty dictionary, so code that walks the
// stocks still meets all of them.
void GameData::clearMaterials() {
    materialDic.clear();
    for (ItemMaterialType t : ItemMaterial::getAllTypes()) materialDic.insert_or_assign(t, 0);
}

void GameData::incrGoods(GoodsType type, int number) {
    int& count = goodsDic[type];
    // The sum is taken in 64 bits and capped before it is narrowed, so a large number ends at
    // MAX_GOODS instead of overflowing.
    count = static_cast<int>(std::min<int64_t>(int64_t(count) + number, Const::MAX_GOODS));
}

// All or nothing, with no forced form: 3 held and 5 asked returns false and leaves 3.
bool GameData::decrGoods(GoodsType type, int number) {
    // Looks up without creating an entry, so a type that was never stocked counts as 0 held and a
    // refused call adds nothing to the dictionary.
    int* count = goodsDic.get(type);
    int held = count ? *count : 0;
    if (held < number) return false;
    goodsDic.insert_or_assign(type, held - number);
    return true;
}

// Sums count times unit weight over the known goods types. A type without a stock entry or without
// basic data adds nothing.
int GameData::getLoading() const {
    int64_t grams = 0;
    for (GoodsType t : Goods::getAllTypes()) {
        const int* count = goodsDic.get(t);
        const Goods* basic = Goods::getBasicData(t);
        if (count && basic) grams += int64_t(*count) * basic->weight;
    }
    // Clamped before the cast; a total beyond the int range would otherwise come out as a wrong,
    // possibly negative load.
    return static_cast<int>(std::min<int64_t>(grams, INT32_MAX));
}

// Adds up what the bags carry at most. Empty slots in the list are skipped, and without bags the
// capacity is 0.
int GameData::getLoadingCapacity() const {
    int total = 0;
    for (const BaggagePtr& bag : baggages)
        if (bag) total += bag->loading();
    return total;
}

// Overwrites the known types in place and, unlike clearMaterials, does not empty the dictionary
// first.
void GameData::clearGoods() {
    for (GoodsType t : Goods::getAllTypes()) goodsDic.insert_or_assign(t, 0);
}

void GameData::clearGoodsValueDic() {
    for (GoodsType t : Goods::getAllTypes()) goodsValueDic.insert_or_assign(t, 0);
}

// ---- statistics ------------------------------------------------------------------------------------

void GameData::increaseStatisticsData(Const::StatisticsType type, int val) {
    statisticsDic[enum_support::nameOrNumber(type)] += val;
}

void GameData::clearStatisticsData() { statisticsDic.clear(); }

// ---- daily login streak ------------------------------------------------------------------------------

bool GameData::checkDailyReward() {
    eng::DateTime now = MyUtils::getNowDate();
    // Both times pass through a date text and back, so the time of day drops out and d is measured
    // between midnights. A check at 23:50 followed by one at 00:10 is a full day apart, 86400
    // seconds, although only 20 minutes passed.
    eng::DateTime lastDay = MyUtils::parseTimestampDate(MyUtils::getTimestampDate(lastDailyRewardCheckedDate));
    eng::DateTime today = MyUtils::parseTimestampDate(MyUtils::getTimestampDate(now));
    int d = MyUtils::getDiffSeconds(lastDay, today);
    // Exactly one calendar day later: the streak grows. On the same day d is 0, neither branch
    // runs, and repeated checks change nothing.
    if (d >= 86400 && d <= 172799) {
        lastDailyRewardCheckedDate = now;
        serialLoginDays += 1;
        // MAX_DAILY_REWARDS itself is still a valid day. One past it wraps to 1 rather than 0, so
        // today already counts as the first day of the new round and the result stays true.
        if (serialLoginDays >= Const::MAX_DAILY_REWARDS + 1) resetDailyReward(1);
    } else if (d > 172799 || d < 0) {
        // A skipped day, or a clock set back to before the last check, breaks the streak. It
        // restarts at 0, so this check returns false and the next day's check raises it to 1.
        resetDailyReward(0);
    }
    return serialLoginDays > 0;
}

// Stamps the present as the last check along with the new count, so a further check on the same
// day leaves the count alone.
void GameData::resetDailyReward(int days) {
    serialLoginDays = days;
    lastDailyRewardCheckedDate = MyUtils::getNowDate();
}

// ---- timed refills ------------------------------------------------------------------------------------

bool GameData::attemptGenerateRewardVideos(bool bForce) {
    // Works on the repaired base throughout; the stored field is replaced once something is
    // credited or the clock is found to be behind.
    eng::DateTime base = refillBase(lastGenerateRewardVideoTime, "lastGenerateRewardVideoTime");
    int n = periodsSince(base, bForce);
    // The base lies at least a whole period in the future, as after the clock was set back.
    // Restarting from now keeps the player from waiting until that date.
    if (n < 0 && !bForce) {
        logWarning("the reward video count is less than zero. lastGenerateRewardVideoTime: " +
                   MyUtils::getTimestamp(base));
        lastGenerateRewardVideoTime = MyUtils::getNowDate();
        return false;
    }
    // Nothing is due yet. The base stays as it is, so the running period goes on counting.
    if (n < 1) return false;
    remainRewardVideo += n;
    // Once over the limit the surplus and the begun period are dropped and waiting starts afresh.
    // Landing exactly on the limit takes the other branch and keeps the remainder. True is
    // returned even if the count was already full.
    if (remainRewardVideo > Const::MAX_REWARD_VIDEOS) {
        remainRewardVideo = Const::MAX_REWARD_VIDEOS;
        lastGenerateRewardVideoTime = MyUtils::getNowDate();
    } else {
        lastGenerateRewardVideoTime = advanceBase(base, n);
    }
    return true;
}

// Follows the same steps as attemptGenerateRewardVideos, but has no cap here: all n due periods
// are passed on to generateNewGuildQuests, and the base always advances by n periods.
bool GameData::attemptGenerateGuildQuests(bool bForce) {
    eng::DateTime base = refillBase(lastGenerateGuildQuestTime, "lastGenerateGuildQuestTime");
    int n = periodsSince(base, bForce);
    if (n < 0 && !bForce) {
        logWarning("the generating count is less than zero. lastGenerateGuildQuestsTime: " +
                   MyUtils::getTimestamp(base));
        lastGenerateGuildQuestTime = MyUtils::getNowDate();
        return false;
    }
    if (n < 1) return false;
    lastGenerateGuildQuestTime = advanceBase(base, n);
    generateNewGuildQuests(n);
    return true;
}

// Seconds until the next regular refill. It turns negative when one is overdue and exceeds
// REFILL_PERIOD when the base lies in the future, as after a forced refill. It reads the stored
// time directly, without the repair of refillBase.
int GameData::getGenerateGuildQuestsRemainTime() const {
    return static_cast<int>(
        std::max<int64_t>(int64_t(REFILL_PERIOD) - MyUtils::getElapsedSeconds(lastGenerateGuildQuestTime), INT32_MIN));
}

// ---- guild jobs -----------------------------------------------------------------------------------------

std::vector<QuestPtr> GameData::getGuildQuests(QuestType targetType) {
    // Unknown serves as "no filter" and returns a copy of the whole list; changing the returned
    // vector does not change the saved one.
    if (targetType == QuestType::Unknown) return guildQuests;
    std::vector<QuestPtr> out;
    for (const QuestPtr& q : guildQuests)
        if (q && q->type == targetType) out.push_back(q);
    return out;
}

// Returns the first match in list order, or null. Type, state and target monster must all agree,
// so a job for the same monster in another state is not found.
QuestPtr GameData::getHuntingQuest(MonsterType monsterType, QuestState state) const {
    for (const QuestPtr& q : guildQuests)
        if (q && q->type == QuestType::Hunting && q->state == state && q->targetMonsterType == monsterType) return q;
    return nullptr;
}

QuestPtr GameData::getCaptureQuest(MonsterType monsterType, QuestState state) const {
    for (const QuestPtr& q : guildQuests)
        if (q && q->type == QuestType::Capture && q->state == state && q->targetMonsterType == monsterType) return q;
    return nullptr;
}

// Progress goes to the first accepted job of the type alone. With two accepted hunting jobs, the
// later one does not move until the earlier has left the Accepted state.
void GameData::incrGuildQuestProgress(QuestType targetType, int val) {
    for (const QuestPtr& q : guildQuests) {
        if (q && q->type == targetType && q->state == QuestState::Accepted) {
            q->increaseProgress(val);
            return;
        }
    }
}

// Solved still counts as uncompleted here, so a job whose goal is met stays in this list until its
// state changes again.
std::vector<QuestPtr> GameData::getUncompletedGuildQuests() const {
    std::vector<QuestPtr> out;
    for (const QuestPtr& q : guildQuests)
        if (q && (q->state == QuestState::Accepted || q->state == QuestState::Solved)) out.push_back(q);
    return out;
}

bool GameData::removeGuildQuest(const QuestPtr& quest) { return eraseOne(guildQuests, quest); }

// ---- story quests -----------------------------------------------------------------------------------------

QuestPtr GameData::getQuest(const std::string& questId) const {
    const QuestPtr* q = questDic.get(questId);
    return q ? *q : nullptr;
}

// The identifier is the key. A second quest with the same one is refused and the saved quest, with
// its progress, is kept.
bool GameData::addQuest(const QuestPtr& quest) {
    if (!quest || questDic.contains(quest->identifier)) return false;
    questDic.insert(quest->identifier, quest);
    return true;
}

bool GameData::removeQuest(const std::string& questId) { return questDic.erase(questId); }

std::vector<QuestPtr> GameData::getAllQuests() const {
    std::vector<QuestPtr> out;
    for (const auto& [id, q] : questDic) out.push_back(q);
    return out;
}

// Ignores bVisible, unlike the two queries below, so hidden solved quests are included.
std::vector<QuestPtr> GameData::getSolvedQuests() const {
    std::vector<QuestPtr> out;
    for (const auto& [id, q] : questDic)
        if (q && q->state == QuestState::Solved) out.push_back(q);
    return out;
}

// Every caller asks for the visible quests only; asked otherwise they give every such quest.
std::vector<QuestPtr> GameData::getUncompletedQuests(bool bOnlyVisible) const {
    std::vector<QuestPtr> out;
    for (const auto& [id, q] : questDic)
        if (q && (q->bVisible || !bOnlyVisible) && (q->state == QuestState::Accepted || q->state == QuestState::Solved))
            out.push_back(q);
    return out;
}

std::vector<QuestPtr> GameData::getCompletedQuests(bool bOnlyVisible) const {
    std::vector<QuestPtr> out;
    for (const auto& [id, q] : questDic)
        if (q && (q->bVisible || !bOnlyVisible) && q->state == QuestState::Completed) out.push_back(q);
    return out;
}

// ---- training ---------------------------------------------------------------------------------------------

bool GameData::addTrainingMonster(const MonsterPtr& monster) {
    if (!monster) return false;
    // Checked before the free slots, so a monster already in training gets the right message even
    // when all slots are taken.
    if (trainingDic.contains(monster->guid)) {
        log("the monster is already in training.");
        return false;
    }
    if (static_cast<int>(trainingDic.size()) < Const::MAX_TRAINING_MONSTERS) {
        // The start time is saved as text under the monster's guid; getTrainingMonsterElaspsedTime
        // parses it back. The monster's own state is not changed here.
        trainingDic.insert(monster->guid, MyUtils::getNow());
        return true;
    }
    log("the training monsters are full!");
    return false;
}

// Drops the start time alone. False for null or for a monster without a training entry.
bool GameData::removeTrainingMonster(const MonsterPtr& monster) {
    return monster && trainingDic.erase(monster->guid);
}

// Seconds since training began. The -1 stands for "no entry or no monster", so callers must test
// for it before treating the result as a duration.
int GameData::getTrainingMonsterElaspsedTime(const MonsterPtr& monster) const {
    const std::string* start = monster ? trainingDic.get(monster->guid) : nullptr;
    if (!start) {
        logWarning("monster data is null!");
        return -1;
    }
    return MyUtils::getElapsedSeconds(MyUtils::parseTimestamp(std::string_view(*start)));
}

// Frees no slot: it moves each start back by TRAINING_INTERVAL, so the elapsed time reads as a
// full interval and the monsters pass as finished through the usual query.
void GameData::finishAllTrainingMonsters() {
    std::string finished = MyUtils::getTimestamp(MyUtils::getNowDate().addSeconds(-Const::TRAINING_INTERVAL));
    for (auto& [guid, start] : trainingDic) start = finished;
}

// Clears two separate records: the start times by guid, and the training state that monsters in
// the list still report. Clearing the first alone would leave monsters marked as training without
// a start time.
void GameData::clearTrainingMonsters() {
    trainingDic.clear();
    for (const MonsterPtr& m : monsters)
        if (m && m->isTraining()) m->setAsStandby();
}

// ---- monsters -------------------------------------------------------------------------------------------

bool GameData::addMonster(const MonsterPtr& monster) {
    if (!monster || static_cast<int>(monsters.size()) >= Const::MAX_MONSTERS) return false;
    monsters.push_back(monster);
    return true;
}

bool GameData::removeMonster(const MonsterPtr& monster) { return eraseOne(monsters, monster); }

// Changes the order alone. A monster that is not in the list is not added, so this cannot get
// round the limit of addMonster.
void GameData::moveMonsterToTail(const MonsterPtr& monster) {
    if (eraseOne(monsters, monster)) monsters.push_back(monster);
}

std::vector<MonsterPtr> GameData::getActiveMonsters() const {
    std::vector<MonsterPtr> out;
    for (const MonsterPtr& m : monsters)
        if (m && m->isActive()) out.push_back(m);
    return out;
}

std::vector<MonsterPtr> GameData::getStandbyMonsters() const {
    std::vector<MonsterPtr> out;
    for (const MonsterPtr& m : monsters)
        if (m && m->isStandby()) out.push_back(m);
    return out;
}

std::vector<MonsterPtr> GameData::getTrainingMonsters() const {
    std::vector<MonsterPtr> out;
    for (const MonsterPtr& m : monsters)
        if (m && m->isTraining()) out.push_back(m);
    return out;
}

// Captured monsters live in a list of their own with its own limit; the main monster list and
// MAX_MONSTERS play no part.
bool GameData::addCapturedMonster(const MonsterPtr& monster) {
    if (!monster || !isAbleToCaptureMonster()) return false;
    capturedMonsters.push_back(monster);
    return true;
}

bool GameData::isAbleToCaptureMonster() const {
    return static_cast<int>(capturedMonsters.size()) < Const::MAX_CAPTURED_MONSTERS;
}

bool GameData::removeCapturedMonster(const MonsterPtr& monster) { return eraseOne(capturedMonsters, monster); }

// ---- bags and items ---------------------------------------------------------------------------------------

BaggagePtr GameData::getBaggage(int index) const {
    if (index < 0 || index >= static_cast<int>(baggages.size())) return nullptr;
    return baggages[size_t(index)];
}

bool GameData::addBaggage(const BaggagePtr& bag) {
    if (!bag || static_cast<int>(baggages.size()) >= Const::MAX_BAGGAGES) return false;
    baggages.push_back(bag);
    return true;
}

// Later bags move down one place: after removing bag 1, the former bag 2 answers to index 1.
// Indexes held from before must be looked up again.
bool GameData::removeBaggage(int index) {
    if (index < 0 || index >= static_cast<int>(baggages.size())) return false;
    baggages.erase(baggages.begin() + index);
    return true;
}

// Points to the bag's live item list, not a copy. The bag owns it, so the pointer must not be kept
// after the bag is removed.
std::vector<ItemPtr>* GameData::getBaggageItems(int index) {
    BaggagePtr bag = getBaggage(index);
    return bag ? &bag->items : nullptr;
}

// Offers the item to the bags in index order and stops at the first that accepts it. Indexes
// beyond the bags owned give null and are passed over; false means no bag took the item.
bool GameData::addBaggageItem(const ItemPtr& item) {
    for (int i = 0; i < Const::MAX_BAGGAGES; ++i) {
        BaggagePtr bag = getBaggage(i);
        if (bag && bag->addItem(item)) return true;
    }
    return false;
}

bool GameData::addBaggageItem(const ItemPtr& item, int index) {
    BaggagePtr bag = getBaggage(index);
    return bag && bag->addItem(item);
}

bool GameData::removeBaggageItem(int index, const ItemPtr& item) {
    BaggagePtr bag = getBaggage(index);
    return bag && bag->removeItem(item);
}

void GameData::clearItems() {
    for (const BaggagePtr& bag : baggages)
        if (bag) bag->clearItems();
}

// ---- world events -------------------------------------------------------------------------------------------

void GameData::addEvent(const GameEventPtr& event) {
    if (!event) return;
    events.push_back(event);
    if (static_cast<int>(events.size()) > Const::MAX_EVENTS) events.erase(events.begin());
}

bool GameData::removeEvent(const GameEventPtr& event) { return eraseOne(events, event); }

// For events of type Attack_City, value1 holds the city index; the type is tested first because
// the number is not read that way for others here.
GameEventPtr GameData::getEventByFightingCityIdx(int cityIdx) const {
    for (const GameEventPtr& e : events)
        if (e && e->type == GameEventType::Attack_City && e->value1 == cityIdx) return e;
    return nullptr;
}

// ---- cities and scene records --------------------------------------------------------------------------------

std::vector<CityPtr> GameData::getCities() const {
    std::vector<CityPtr> out;
    for (const auto& [zone, city] : cityDic) out.push_back(city);
    return out;
}

SceneDataPtr GameData::getSceneData(const std::string& key) const {
    const SceneDataPtr* data = sceneDataDic.get(key);
    if (!data) {
        logWarning("cannot get the scene data! key: " + key);
        return nullptr;
    }
    return *data;
}

// Does not replace: when the key is taken, the warning is logged and the earlier record stays.
void GameData::setSceneData(const std::string& key, const SceneDataPtr& data) {
    if (!sceneDataDic.insert(key, data).second) logWarning("the scene data already exists! key: " + key);
}

// ---- non-player characters --------------------------------------------------------------------------------------

bool GameData::createNPCData(const std::string& guid) {
    if (npcDic.contains(guid)) return false;
    npcDic.insert(guid, CharacterData::getInstance(CharacterDataStatus::Unknown));
    return true;
}

CharacterDataPtr GameData::getNPCData(const std::string& guid) const {
    const CharacterDataPtr* data = npcDic.get(guid);
    return data ? *data : nullptr;
}

void GameData::updateNPCStatus(const std::string& guid, CharacterDataStatus status) {
    CharacterDataPtr data = getNPCData(guid);
    if (!data) {
        logWarning("there is no character data! guid: " + guid);
        return;
    }
    data->status = status;
}

// Unlike updateNPCStatus, a missing record is passed over without a warning, and none is created.
void GameData::resetNPCStatus(const std::string& guid) {
    if (CharacterDataPtr data = getNPCData(guid)) data->status = CharacterDataStatus::Normal;
}

CharacterDataStatus GameData::getNPCStatus(const std::string& guid) const {
    CharacterDataPtr data = getNPCData(guid);
    return data ? data->status : CharacterDataStatus::Unknown;
}

void GameData::setNPCFeeling(const std::string& guid, int value) {
    CharacterDataPtr data = getNPCData(guid);
    if (!data) {
        logWarning("there is no character data! guid: " + guid);
        return;
    }
    // The scale runs from 0 to 100: 130 is stored as 100 and -5 as 0.
    data->feeling = std::clamp(value, 0, 100);
}

// The -999 lies outside the 0 to 100 that setNPCFeeling stores, so it cannot be mistaken for a
// feeling it has set.
int GameData::getNPCFeeling(const std::string& guid) const {
    CharacterDataPtr data = getNPCData(guid);
    return data ? data->feeling : -999;
}

// ---- flags ---------------------------------------------------------------------------------------------------------

bool GameData::unlockCreatureType(MonsterType type) { return unlockedCreatureTypes.insert(type, true).second; }

// Relies on the species being numbered from 1 to TOTAL_TYPE without gaps; 0 is left out. A new
// species needs TOTAL_TYPE raised or it stays locked.
void GameData::unlockedAllCreatureTypes() {
    unlockedCreatureTypes.clear();
    for (int i = 1; i <= Monster::TOTAL_TYPE; ++i) unlockedCreatureTypes.insert(static_cast<MonsterType>(i), true);
}

// True the first time a code is entered and false afterwards, so the return value alone tells
// whether it was still unused.
bool GameData::setRedeemCodeAsUsed(const std::string& code) { return redeemCodeDic.insert(code, 1).second; }

// ---- tips and settings ------------------------------------------------------------------------------------------------

int GameData::increaseTipCount(const std::string& key, int max) {
    int& count = tipCountDic[key];
    if (count < max) count += 1;
    return count;
}

int GameData::getTipCount(const std::string& key) const {
    const int* count = tipCountDic.get(key);
    return count ? *count : 0;
}

// Changes existing counters only; a key must first have been created, for instance by
// increaseTipCount.
void GameData::setTipCount(const std::string& key, int val) {
    int* count = tipCountDic.get(key);
    if (!count) {
        logWarning(key + " doesn't exist.");
        return;
    }
    *count = val;
}

// A missing setting gives -1, which keeps it apart from a setting stored as 0.
int GameData::getSettingVal(const std::string& key) const {
    const int* val = settingDic.get(key);
    return val ? *val : -1;
}

// ---- random mazes --------------------------------------------------------------------------------------------------------

MapMazePtr GameData::getMapMazeData(int index) const {
    const MapMazePtr* maze = mapMazeDic.get(index);
    return maze ? *maze : nullptr;
}

// The first maze stored under an index stays; a second one is dropped with a warning.
void GameData::addMapMazeData(int index, const MapMazePtr& maze) {
    if (!mapMazeDic.insert(index, maze).second) logWarning("the maze data already exists! index: " + std::to_string(index));
}

// ---- system clock ----------------------------------------------------------------------------------------------------------

bool GameData::isSystemTimeError() const {
    // Counts a clock that is ahead or behind alike; a difference of exactly the buffer is still
    // accepted. Widening first matters because the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    return std::abs(int64_t(systemTimeAdjustment)) > Const::SYSTEM_TIME_ERROR_BUFFER;
}
