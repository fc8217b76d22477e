/*
 * Keeps the run's hand-over state in one instance and changes it in two ways. The static calls
 * look the instance up themselves and return quietly, with false where they have a result, when
 * there is none; the member calls need an instance in hand. The marks, the scene objects and the
 * temporary characters live in maps keyed by guid, where presence in the map is what counts. A
 * character record has to be created before its status can be updated.
 */
#include "game/core/TempData.hpp"

#include "engine/platform/log.hpp"
#include "game/core/GameData.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"
#include "game/util/MyUtilsTime.hpp"

void TempData::log(std::string_view text) { eng::Log::info(text); }
void TempData::logWarning(std::string_view text) { eng::Log::warning(text); }
void TempData::logError(std::string_view text) { eng::Log::error(text); }

TempData::TempData() : lastSavePlayTime(MyUtils::getNowDate()), lastEnterAppTime(MyUtils::getNowDate()) {}

void TempData::init() {
    // A call made before GameData exists leaves the flag false, so init can be called again later;
    // once the flag is set further calls change nothing.
    if (!_bInitialized && GameData::Instance) _bInitialized = true;
}

void TempData::reset() {
    if (TempData* t = Instance()) t->_reset();
}

// Clears field by field, so a field added to the class survives a reset unless it gets a line
// here. The initialised flag drops too and stays false until init runs again.
void TempData::_reset() {
    _bInitialized = false;
    bDidLoginAccount = false;
    bDisableMeetEnemy = false;
    bShowCreditByMainMenu = false;
    lastSavePlayTime = MyUtils::getNowDate();
    lastSceneName.reset();
    resetPlayerPos();
    playerDir = {0, 0};
    objectPosDic.clear();
    earnedExpDic.clear();
    newItemsDic.clear();
    newMonstersDic.clear();
    gainedMonsterList.clear();
    targetTeleporterName.reset();
    bTeleportPlayer = false;
    playerStartingMsg.reset();
    answerList.reset();
    currMapArea = MapAreaType::Unknown;
    currZone = MapZoneType::Unknown;
    lastZone = MapZoneType::Unknown;
    currMazeIndex = 0;
    battleTargetQuest.reset();
    comingEnemies = std::vector<MonsterPtr>();
    comingMonsters.reset();
    ragePts = 0;
    lostMoney = 0;
    tmpCapturedMonsters.clear();
    bShowingAttentionOnJoural = false;
    newUnlockedCreatureTypeList.clear();
    enemyDic.clear();
    sceneEnemies.clear();
    sceneAppearedRandomObjs.clear();
    banditStatusDic.clear();
    tmpTriggeredObjDic.clear();
    tmpNpcDic.clear();
    ownedKeyGuids.clear();
}

void TempData::increaseMonsterEarnedExpRecord(const MonsterPtr& m, int exp) {
    if (!m) return;
    auto it = earnedExpDic.find(m);
    if (it == earnedExpDic.end()) {
        // The first gain creates the entry and later ones add to it: gains of 30 and then 20 leave
        // 50.
        earnedExpDic[m] = exp;
    } else {
        it->second += exp;
    }
}

namespace {
// The stored value is always true and is not read here; a repeated guid leaves the map as it was
// and reports false.
bool addMark(eng::OrderedMap<std::string, bool>& marks, const std::string& guid) {
    if (marks.contains(guid)) return false;
    marks[guid] = true;
    return true;
}
bool removeMark(eng::OrderedMap<std::string, bool>& marks, const std::string& guid) {
    return marks.erase(guid);
}
}  // namespace

bool TempData::addNewItem(const ItemPtr& item) {
    TempData* t = Instance();
    // The tests run left to right, so item->guid is reached only with an instance and an item.
    // False therefore means already marked, no item or no instance.
    return t && item && addMark(t->newItemsDic, item->guid);
}

bool TempData::removeNewItem(const ItemPtr& item) {
    TempData* t = Instance();
    return t && item && removeMark(t->newItemsDic, item->guid);
}

bool TempData::isNewItem(const ItemPtr& item) {
    TempData* t = Instance();
    return t && item && t->newItemsDic.contains(item->guid);
}

bool TempData::addNewMonster(const MonsterPtr& m) {
    TempData* t = Instance();
    return t && m && addMark(t->newMonstersDic, m->guid);
}

bool TempData::removeNewMonster(const MonsterPtr& m) {
    TempData* t = Instance();
    return t && m && removeMark(t->newMonstersDic, m->guid);
}

bool TempData::isNewMonster(const MonsterPtr& m) {
    TempData* t = Instance();
    return t && m && t->newMonstersDic.contains(m->guid);
}

void TempData::addGainedMonster(const MonsterPtr& m) {
    // Unlike the marks, this list keeps the order of arrival and does not filter repeats.
    if (TempData* t = Instance()) t->gainedMonsterList.push_back(m);
}

bool TempData::createNPCData(const std::string& guid) {
    // An existing record is left alone, so creating it again cannot throw away a status set by
    // updateNPCStatus.
    if (tmpNpcDic.contains(guid)) return false;
    tmpNpcDic[guid] = CharacterData::getInstance(CharacterDataStatus::Unknown);
    return true;
}

CharacterDataPtr TempData::getNPCData(const std::string& guid) const {
    auto it = tmpNpcDic.find(guid);
    return it == tmpNpcDic.end() ? nullptr : it->second;
}

void TempData::updateNPCStatus(const std::string& guid, CharacterDataStatus status) {
    CharacterDataPtr data = getNPCData(guid);
    if (!data) {
        logWarning("there is no character data! guid: " + guid);
        return;
    }
    // The pointer refers to the same record the map holds, so the new status is seen by later
    // getNPCData calls.
    data->status = status;
}

void TempData::addSceneAppearedObjs(const std::string& key, const RandomObjDataPtr& data) {
    if (!data) return;
    sceneAppearedRandomObjs[key].insert_or_assign(data->guid, data);
}

bool TempData::removeSceneAppearedObj(const std::string& key, const std::string& objGuid) {
    // find is used instead of [] so that asking about an unknown scene does not add an empty map
    // for it.
    auto scene = sceneAppearedRandomObjs.find(key);
    if (scene == sceneAppearedRandomObjs.end()) return false;
    return scene->second.erase(objGuid);
}

void TempData::logSeneAppearedObjs() const {
    log("======================== [logSeneAppearedObjs] =============================");
    for (const auto& [key, objs] : sceneAppearedRandomObjs) {
        std::string text = "######### Key: " + key;
        for (const auto& [guid, data] : objs) text += "\n" + guid + ": " + (data ? data->ToString() : "null");
        log(text);
    }
}

void TempData::keepMonsterSprite(MonsterSprite* ms) {
    MonsterSprite* former = tmpMonsterSprite.get();
    // Runs before the handle is overwritten, as the former actor could not be reached afterwards.
    // Keeping the same actor again must not destroy it, hence the comparison; a null ms still
    // destroys the former one.
    if (former && former != ms && former->hasObject()) eng::destroy(&former->gameObject());
    tmpMonsterSprite = ms;
}
