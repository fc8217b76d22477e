// The quest state machine: accepting, declining, solving and completing with their conversations,
// rewards, statistics and map side effects; progress; pushes to chained quests; the quest's fight;
// and the texts of the journal and the guild board.
#include <algorithm>
#include <cctype>

#include "engine/math/math.hpp"
#include "game/core/GameData.hpp"
#include "game/core/RulesScene.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Item.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/MyScene.hpp"
#include "game/scene/ObtainRequestQueue.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/world/Character.hpp"

namespace {

// Each use in this file first tests hasScene(), so the rules also work with no scene running; keep
// that test in front of new calls.
RulesScene& scene() { return RulesScene::current(); }
bool hasScene() { return RulesScene::running(); }

std::string stateName(QuestState s) { return enum_support::nameOrNumber(s); }

// The cast to unsigned char matters: std::toupper is undefined for negative values, which bytes of
// non-ASCII text can be where char is signed.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A term without a text comes back as the term itself, so callers get a string to show in either
// case.
std::string text(std::string_view term, const TextArgs& args = {}) {
    return MyUtils::getString(term, args).value_or(std::string(term));
}

void notifyUpdated(Quest* quest) {
    if (hasScene()) scene().notifyQuestUpdated(quest, true);
}

// round(f x base) for a positive base, then x 1.3 for an Aquarius player; both halves to even, in
// single precision as the factors are.
int rewardOf(int base, float f, bool bAquarius) {
    // Base 5 at factor 0.5 gives 2.5, rounded to 2; the Aquarius step makes 2.6 of it, so 3 is
    // paid. A rounded value of 1 stays 1 even with the bonus.
    if (base <= 0) return 0;
    int v = eng::roundHalfEvenInt(f * static_cast<float>(base));
    if (v > 0 && bAquarius) v = eng::roundHalfEvenInt(static_cast<float>(v) * Quest::EXTRA_REWARD_FACTOR);
    return v;
}

}  // namespace

// ---- transitions ---------------------------------------------------------------------------------

void Quest::_changeState(State newState) {
    // The state is stored before the owner is told, so a handler that reads it back sees the new
    // one.
    state = newState;
    if (Character* o = owner.get()) o->questDidChangeState(nullptr);
}

// The fee comes before the transition: if it can't be paid, the quest keeps its state and may be
// accepted later. Forcing skips both the state test and the payment.
bool Quest::accept(bool bForce) {
    if (!bForce && state != State::Unknown && state != State::Denied) return false;
    if (!bForce && reqMoney != 0) {
        if (reqMoney < 0) return false;
        GameData* gd = GameData::Instance;
        // A missing saved state is handled like too little money: alert, error sound and no
        // transition.
        if (!gd || !gd->decreaseMoney(reqMoney, false)) {
            if (hasScene()) scene().showRulesAlert("S_ALERT_MONEY_IS_NOT_ENOUGH", nullptr);
            SoundManager::play("error_big_sound");
            return false;
        }
        if (hasScene()) {
            scene().showPopupedMoney(-reqMoney);
            scene().updateStatusBar();
        }
        SoundManager::play("buy_sound");
    }
    // processCheckRoutine compares against the current state, so the change has to come first.
    _changeState(State::Accepted);
    processCheckRoutine(false);
    return true;
}

// Works from whatever state the quest is in. Denied is -1, below the other states, so the "at
// least" effects that follow run only where their threshold is Denied too.
void Quest::deny() {
    _changeState(State::Denied);
    processCheckRoutine(false);
}

// True means the solving has begun. With a conversation to play, the state stays as it was until
// the scene calls finish; without lines, scene or owner it is Solved on return.
bool Quest::solve(bool bForce, const std::function<void()>& aCallback) {
    if (!bForce && state != State::Accepted) return false;
    Character* o = owner.get();
    log("[solve] " + ToString() + ", owner: " + (o ? o->getName() : std::string("null")) +
        ", solvedMsgKeyList: " + std::to_string(solvedMsgKeyList.size()));
    // The captured pointer keeps the quest alive until the conversation ends.
    // weak_from_this().lock() yields null instead of throwing if no shared_ptr owns the quest.
    auto finish = [this, keep = weak_from_this().lock(), aCallback] {
        _changeState(State::Solved);
        processCheckRoutine(false);
        if (aCallback) aCallback();
    };
    if (!solvedMsgKeyList.empty() && hasScene() && o) {
        scene().showRulesStory(o, this, solvedMsgKeyList, acceptMsgKeyList, denyMsgKeyList, finish);
        return true;
    }
    finish();
    return true;
}

// Runs in stages: completion lines, payment, reward pop-up, then _processCompletedRotuine. The
// lines and the pop-up are skipped when there is nothing to show, and each stage starts the next,
// so true can be returned well before the state is Completed.
bool Quest::complete(bool bForce, bool bImmediately, const std::function<void()>& aCallback) {
    if (!bForce && state != State::Solved) {
        logWarning("state is wrong! state: " + stateName(state));
        return false;
    }
    bWillBeCompleted = true;
    Character* o = owner.get();
    log("[complete] " + ToString() + ", owner: " + (o ? o->getName() : std::string("null")) +
        ", completedMsgKeyList: " + std::to_string(completedMsgKeyList.size()));
    // Stored before anything is paid, because pay can finish the whole completion synchronously
    // and the callback is consumed there.
    completedCallback = aCallback;
    // Exactly one side finishes the completion: obtainReward returns true when the pop-up's
    // callback will do it, and false when it has to be done here. bImmediately therefore counts
    // only on the path without a pop-up.
    auto pay = [this, keep = weak_from_this().lock(), bImmediately] {
        if (!obtainReward()) _processCompletedRotuine(bImmediately);
    };
    // Without a running scene no conversation can play; the rewards are paid at once.
    if (!completedMsgKeyList.empty() && o && hasScene()) {
        scene().showRulesStory(o, this, completedMsgKeyList, {}, {}, pay);
        return true;
    }
    pay();
    return true;
}

// Everything is credited here, before the pop-up opens; the request merely carries the amounts to
// show. With no saved state nothing is paid, but the false result still lets complete finish.
bool Quest::obtainReward() {
    GameData* gd = GameData::Instance;
    if (!gd) {
        logWarning("there is no saved state to pay the rewards into!");
        return false;
    }
    const float f = diffcultyFactor;
    const bool bAquarius = gd->playerZodiacSign == Const::ZodiacSign::Aquarius;
    bool bShow = false;

    // Reputation leaves bShow alone, so a quest that pays nothing else finishes without a pop-up.
    int rep = rewardOf(reputation, f, bAquarius);
    if (rep > 0) gd->increaseReputation(rep);
    int m = rewardOf(money, f, bAquarius);
    if (m > 0) {
        gd->increaseMoney(m);
        bShow = true;
    }
    int g = rewardOf(gem, f, bAquarius);
    if (g > 0) {
        gd->increaseGem(g);
        bShow = true;
    }
    // One material type is drawn for the whole amount, and the same one is credited and shown.
    ItemMaterialType matType = ItemMaterial::getRandomType();
    int n = rewardOf(material, f, bAquarius);
    if (n > 0) {
        gd->increaseMaterial(matType, n);
        bShow = true;
    }
    if (!bShow) return false;

    RulesScene::ObtainRequest request;
    request.moneyNum = m;
    request.gemNum = g;
    request.materialNum = n;
    request.matType = matType;
    // The completion waits for this callback, which also holds the quest alive while the pop-up is
    // queued.
    request.callback = [this, keep = weak_from_this().lock()] { _processCompletedRotuine(false); };
    ObtainRequestQueue::showObtainDlg(std::move(request));
    return true;
}

// The order counts: the state must be Completed before the map effects test it, and the caller's
// callback comes last, once the statistics are updated.
void Quest::_processCompletedRotuine(bool bImmediately) {
    _changeState(State::Completed);
    if (!isGeneralType()) {
        processCheckRoutine(bImmediately);
        if (hasScene()) scene().updateCharacters(false);
    }
    if (GameData* gd = GameData::Instance) gd->increaseStatisticsData(Const::StatisticsType::COMPLETE_QUEST_COUNT, 1);
    if (triggerStoryId && !triggerStoryId->empty()) {
        Const::StoryChapter chapter = enum_support::fromNameIgnoreCase<Const::StoryChapter>(*triggerStoryId);
        MyScene* running = MyScene::getCurrScene();
        // Captures only the chapter, not the quest, and tests for a scene again because the
        // delayed call may run after the scene has gone.
        auto show = [chapter] {
            if (hasScene()) scene().showChapter(chapter, nullptr);
        };
        if (running && hasScene())
            running->delayProcess(0.03f, show);
        else
            show();
    }
    if (completedCallback) {
        // Moved out and cleared before the call, so it runs once and a callback that completes
        // this quest again can store a new one without losing it.
        std::function<void()> callback = std::move(completedCallback);
        completedCallback = nullptr;
        callback();
    }
}

void Quest::abandon() {
    if (reputation <= 0) return;
    // The penalty is half the scaled reputation, rounded down, without the Aquarius bonus:
    // reputation 5 at factor 1.5 gives 7.5, rounded to 8, so 4 is lost. A scaled value of 1 costs
    // nothing.
    int a = eng::roundHalfEvenInt(diffcultyFactor * static_cast<float>(reputation));
    if (a > 1)
        if (GameData* gd = GameData::Instance) gd->decreaseReputation(a / 2);
}

// ---- progress --------------------------------------------------------------------------------------

void Quest::increaseProgress(int val) {
    // Progress is not capped at targetNumber, so displays may meet larger values.
    progress += val;
    // solve(false) refuses once the quest has left Accepted, so further progress on a solved job
    // announces nothing.
    if (isGeneralType() && progress >= targetNumber && solve(false)) notifyUpdated(this);
}

namespace {
// Creates the list on first use and returns false for an id already in it, so one character or
// enemy can't count twice.
bool addDistinct(std::optional<std::vector<std::string>>& list, const std::string& id) {
    if (!list) list.emplace();
    if (std::find(list->begin(), list->end(), id) != list->end()) return false;
    list->push_back(id);
    return true;
}
}  // namespace

// The result tells whether the id was new, not whether the quest was solved. With targetNumber 3,
// the third distinct id solves it. Unlike increaseProgress, this isn't limited to guild jobs.
bool Quest::addHelpingCharacter(const std::string& charId) {
    if (!addDistinct(helpingCharGuids, charId)) return false;
    if (static_cast<int>(helpingCharGuids->size()) >= targetNumber && solve(false)) notifyUpdated(this);
    return true;
}

bool Quest::addKilledEnemy(const std::string& enemyGuid) {
    if (!addDistinct(killEnemyGuids, enemyGuid)) return false;
    if (static_cast<int>(killEnemyGuids->size()) >= targetNumber && solve(false)) notifyUpdated(this);
    return true;
}

// ---- side effects of a state ----------------------------------------------------------------------------

void Quest::processCheckRoutine(bool bImmediately) {
    // These effects run at their state and again at later ones: with removeObjState Solved,
    // objects are removed on solving and requested once more on completing. The scene calls must
    // tolerate that repetition.
    if (state >= removeObjState) removeObjects(bImmediately);
    if (state >= hideObjState) hideObjects(bImmediately);
    if (state >= revealObjState) revealObjects(bImmediately);
    // Tested for equality, so the item is given at one state and not again at later ones. The
    // default Unknown matches no state that the transitions here set.
    if (state == obtainExtraItemState && !bImmediately) obtainExtraObject();
    // By default this test passes from Unknown upwards; triggerAnotherQuest then stops at the
    // empty id or the Unknown target state.
    if (state >= triggerQuestWhenState) triggerAnotherQuest(triggerQuestId.value_or(std::string()), triggerQuestChangeState);
}

void Quest::removeObjects(bool bImmediately) {
    if (removeObjIds.empty() || !hasScene()) return;
    for (const std::string& id : removeObjIds) scene().removeObject(id, bImmediately, false);
}

void Quest::hideObjects(bool bImmediately) {
    if (hideObjIds.empty() || !hasScene()) return;
    for (const std::string& id : hideObjIds) scene().hideObject(id, bImmediately);
}

void Quest::revealObjects(bool bImmediately) {
    if (revealObjIds.empty() || !hasScene()) return;
    for (const std::string& id : revealObjIds) scene().revealObject(id, bImmediately);
}

bool Quest::obtainExtraObject() {
    if (!extraItemSpriteName || extraItemSpriteName->empty()) return false;
    std::string message = "S_ALERT_OBTAIN_QUEST_ITEM";
    if (extraItemName && !extraItemName->empty())
        message = MyUtils::getStringWithTagDetection(*extraItemName).value_or(*extraItemName);
    if (hasScene())
        scene().showRulesAlertCust(message, nullptr, ItemMaterial::SPRITE_SHEET, *extraItemSpriteName, std::string(),
                                        150.0f);
    SoundManager::play("collect_quest_item_sound");
    return true;
}

// The pushed quest goes through its own transition and so runs its own side effects, which may
// push a further quest. The result tells whether the target took the push.
bool Quest::triggerAnotherQuest(const std::string& questId, State newState) {
    if (questId.empty() || newState == State::Unknown) return false;
    GameData* gd = GameData::Instance;
    QuestPtr target = gd ? gd->getQuest(questId) : nullptr;
    if (!target) {
        logWarning("another quest doesn't exist! questId: " + questId + ", newState: " + stateName(newState));
        return false;
    }
    // Lets the last of several quests drive a shared target: if it lists A and B, the push from A
    // fails while B is open and the one from B succeeds. An empty list passes; an unknown id
    // blocks.
    auto connectedCompleted = [&] {
        for (const std::string& id : target->connectedQuestIds) {
            QuestPtr q = gd->getQuest(id);
            if (!q || q->state != State::Completed) return false;
        }
        return true;
    };
    bool bChanged = false;
    switch (newState) {
        case State::Completed:
            if (connectedCompleted() && target->state != State::Completed) {
                // Forced, so the target needn't be Solved first; the test above keeps a Completed
                // quest from being paid again.
                target->complete(true, false);
                if (hasScene())
                    scene().showRulesGrowl(text("Popup/S_GROWL_QUEST_IS_COMPLETED", {target->name()}), true, -1);
                bChanged = true;
            }
            break;
        case State::Solved:
            if (connectedCompleted() && target->solve(false)) {
                notifyUpdated(target.get());
                bChanged = true;
            }
            break;
        case State::Accepted:
            // Not forced, so the target's own fee is charged and a quest already accepted or
            // further on refuses.
            if (target->accept(false)) {
                notifyUpdated(target.get());
                bChanged = true;
            }
            break;
        default:
            break;
    }
    // Characters are refreshed even if the target refused the push.
    if (hasScene()) scene().updateCharacters(false);
    return bChanged;
}

// ---- the quest's fight -------------------------------------------------------------------------------------

void Quest::triggerEnemies() {
    if (!hasEnemies()) return;
    TempData* td = TempData::Instance();
    if (!td) return;
    td->battleTargetQuest = weak_from_this().lock();
    td->comingEnemies.clear();
    for (size_t i = 0; i < enemyList.size(); ++i) {
        // An epic fight has a single enemy: only the first entry of enemyList is used.
        if (bIsEpic && i > 0) break;
        MonsterPtr m = Monster::getInstance(enemyList[i], enemyLv, bIsEpic ? Monster::Kind::Epic : Monster::Kind::Normal,
                                            false, false);
        if (!m) continue;
        // Level 1 gives 0.4, rounded to 0, so item level 1; level 12 gives 4.8, rounded to 5, so
        // item level 6.
        int itemLevel = eng::roundHalfEvenInt(static_cast<float>(m->level) / 10.0f * 4.0f) + 1;
        // The position in enemyItems is also the slot number, so an item that can't be created
        // leaves its slot unfilled and doesn't shift the others.
        for (size_t slot = 0; slot < enemyItems.size(); ++slot)
            if (ItemPtr item = Item::getInstance(enemyItems[slot], itemLevel, 100)) m->addItem(static_cast<int>(slot), item);
        m->feedSkillsLevel(false, itemLevel);
        m->feedRandomMagics(-1);
        m->feedAttr(true, 0);
        td->comingEnemies.push_back(m);
    }
    // Called last, when the quest and its enemies are already in TempData for the battle.
    if (hasScene()) scene().meetEnemy();
}

// ---- queries ---------------------------------------------------------------------------------------------------

bool Quest::isTriggerable() const {
    // No requirement means triggerable, while a required quest that isn't recorded blocks. Later
    // states also satisfy it: a requirement of Accepted is met by Solved.
    if (!reqQuestId || reqQuestId->empty()) return true;
    GameData* gd = GameData::Instance;
    QuestPtr req = gd ? gd->getQuest(*reqQuestId) : nullptr;
    if (!req) return false;
    return req->state >= reqQuestState;
}

int Quest::getElaspedTime() const { return MyUtils::getElapsedSeconds(startTime); }

bool Quest::isAvailable() const {
    if (type != Type::Retrieve_Wanted_Item) return true;
    // Only offers expire; once accepted, a wanted-item job stays available however old it is.
    if (state != State::Unknown && state != State::Denied) return true;
    return getElaspedTime() < 3600;
}

// ---- texts ---------------------------------------------------------------------------------------------------------

std::string Quest::name() const {
    switch (type) {
        case Type::Hunting:
            return text("Quest/S_QUEST_NAME_HUNTING", {targetNumber, Monster::getDefaultName(targetMonsterType)});
        case Type::Capture:
            return text("Quest/S_QUEST_NAME_CAPTURE", {targetNumber, Monster::getDefaultName(targetMonsterType)});
        case Type::CollectRes:
            return text("Quest/S_QUEST_NAME_COLLECT_RES", {targetNumber, ItemMaterial::getNameByType(targetMatType)});
        case Type::WinSlotMachine: return text("Quest/S_QUEST_NAME_WIN_SLOT_MACHINE", {targetNumber});
        case Type::WinMonsterArena: return text("Quest/S_QUEST_NAME_WIN_MONSTER_ARENA", {targetNumber});
        case Type::Retrieve_Wanted_Item:
            return text("Quest/S_QUEST_NAME_RETRIEVE_WANTED_ITEM", {ownerName, MapZone::getNameByType(ownerZone)});
        default: {
            // Story quests find their name by identifier, and a missing text shows the key itself.
            std::string key = "S_QUEST_NAME_" + identifier;
            return MyUtils::getStringWithTagDetection(key, {ownerName}).value_or(key);
        }
    }
}

std::string Quest::sprite() const {
    switch (type) {
        case Type::Investigate: return "journal_icon_10";
        case Type::Retrieve_Item: return "journal_icon_4";
        case Type::Kill_Enemy: return "journal_icon_3";
        case Type::Deliver: return "journal_icon_18";
        case Type::Hunting:
        case Type::Capture: return "journal_icon_6";
        case Type::CollectRes: return "journal_icon_15";
        case Type::WinSlotMachine:
        case Type::WinMonsterArena: return "journal_icon_14";
        case Type::Retrieve_Wanted_Item: return "journal_icon_7";
        default: return std::string();
    }
}

std::optional<std::string> Quest::getInfoMessage() const {
    std::string zoneName = ownerZone != MapZoneType::Unknown ? MapZone::getNameByType(ownerZone) : std::string();
    if (type == Type::Retrieve_Wanted_Item) {
        // The message describes a maze relative to a settlement, so other zones have no text.
        if (!MapZone::isCity(ownerZone) && !MapZone::isVillage(ownerZone)) {
            logWarning("ownerZone is not a city or village type!");
            return std::nullopt;
        }
        GameData* gd = GameData::Instance;
        CityPtr city = gd ? gd->getCity(ownerZone) : nullptr;
        MapMazePtr maze = gd ? gd->getMapMazeData(linkedMazeIdx) : nullptr;
        if (!city || !maze) {
            logWarning("cannot get the maze or city data! linkedMazeIdx: " + std::to_string(linkedMazeIdx) +
                       ", ownerZone" + enum_support::nameOrNumber(ownerZone));
            return std::nullopt;
        }
        CommonConst::GeoDirection dir =
            MyUtils::getGeoDirection(city->getPosition(), eng::Vec2{maze->posX, maze->posY});
        return text("Quest/S_QUEST_MSG_RETRIEVE_WANTED_ITEM_INFO",
                    {ownerName, zoneName, MyUtils::getDirectionalString(dir)});
    }
    int t = static_cast<int>(type);
    // Guild jobs, 101 to 999, have no info text. Wanted-item jobs have already returned above.
    if (t <= 100 || t >= 1000) {
        // The identifier is upper-cased here but used as it stands in name(), so the two text keys
        // can differ in case.
        std::string key = "Quest/S_QUEST_MSG_" + upper(identifier) + "_INFO";
        std::optional<std::string> msg = MyUtils::getStringWithTagDetection(key, {ownerName, zoneName});
        // A result that still begins with "Quest/" is the key and not a text, so it counts as
        // missing.
        if (!msg || msg->rfind("Quest/", 0) == 0) return std::nullopt;
        return msg;
    }
    return std::nullopt;
}
