/*
 * Gives a map's placed props their behaviour: signs, doors and keys, obstacles, an altar, tombs,
 * traps, triggers and quest items. A use arrives through interact(), or through onVolumeEnter()
 * when the player walks into a trap or trigger, and its results go to the scene, the quest records
 * and the sounds. Several props set the triggered flag once used, and their onStart() reads it
 * back, so a spent prop comes up hidden, removed or in its used look. Work that ends after a
 * delay, dialog or fade holds a Ref and tests it before touching the object.
 */
#include "game/world/MapProps.hpp"

#include <algorithm>

#include "engine/physics/volume.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/TextBehaviours.hpp"
#include "game/world/Character.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/Player.hpp"

namespace {
Player* scenePlayer(const BaseScene* s) { return s ? s->player.get() : nullptr; }

// An empty id and missing game data both give null, so callers have one test for "no such quest".
QuestPtr playerQuest(const std::string& id) {
    return id.empty() || !GameData::Instance ? nullptr : GameData::Instance->getQuest(id);
}

// The player holds the quest in at least that state (Denied < Unknown < Accepted < Solved < Completed).
bool questReached(const std::string& id, Quest::State state) {
    // The states compare by their numeric order: an Accepted quest passes for Unknown and Accepted
    // but fails for Solved. A quest that is not found fails for every state, even the lowest.
    QuestPtr q = playerQuest(id);
    return q && int(q->state) >= int(state);
}

// A null scene counts as already running, so fades and notices are not held back.
bool starting(const BaseScene* s) { return s && s->bIniting; }

// Shows or hides each present object; fades the shown ones in unless the scene is starting.
void setObjectsVisible(const std::vector<eng::Ref<eng::GameObject>>& objs, bool visible, bool bStarting) {
    for (const auto& r : objs) {
        eng::GameObject* g = r.get();
        if (!g) continue;
        g->setActive(visible);
        if (!bStarting) {
            // Opacity goes to zero first so that the one-second fade starts from fully
            // transparent. While the scene is starting both calls are skipped and the objects
            // simply have their final state.
            Fade::Set(g, 0);
            Fade::In(g, 1.0f);
        }
    }
}
}  // namespace

// The player is recognised by the PlayerMover on the very object that owns the volume; parents and
// children are not searched.
bool isPlayerCollider(const eng::BoxVolume& other) { return other.gameObject().get<eng::PlayerMover>() != nullptr; }

// ---------------------------------------------------------------- MapSign

void MapSign::_initVariables() {
    MapObject::_initVariables();
    // Set after the base call, so these values stand whatever the base has filled in.
    duration = 3.0f;
    nearbyDistance = 0.5f;
}

// Reports the use as handled even when show() refuses, for example because the message is empty.
bool MapSign::interact() {
    show();
    return true;
}

bool MapSign::isAbleToShow() const { return !bPaused && isValid() && dialogue; }

bool MapSign::show() {
    if (!isAbleToShow() || displayMessage.empty()) return false;
    showDialogue();
    eng::GameObject* msg = getMessageObject();
    // Works on a copy: displayMessage keeps its key, so each showing looks the text up afresh.
    std::string text = displayMessage;
    // Text containing "S_" is treated as a localization key. If the lookup yields nothing, the raw
    // text is shown instead.
    if (text.find("S_") != std::string::npos) {
        TextArgs args;
        if (!paramStr1.empty()) args.push_back(TextArg(paramStr1));
        // The second argument goes in only behind a first one; paramStr2 alone would otherwise
        // land in the first argument's place.
        if (!paramStr1.empty() && !paramStr2.empty()) args.push_back(TextArg(paramStr2));
        text = MyUtils::getStringWithDetection(text, args).value_or(text);
    }
    if (msg) {
        float width = 0;
        // The wrapping width is that of the message's parent. Without a parent it stays 0 and the
        // text is shown unwrapped.
        if (eng::Transform* parent = msg->transform().parent()) width = MyUtils::getBoundarySize(&parent->gameObject()).x;
        auto* wrap = msg->get<AutoWrapTextMesh>();
        if (!wrap && msg->get<eng::MeshText>()) wrap = &msg->add<AutoWrapTextMesh>();
        if (wrap && width > 0) {
            // The break mode must be set before FitToWidth() runs: Asian languages break between
            // characters, others do not.
            wrap->bSeperatedByChar = GameManager::isAsiaLanguage();
            text = wrap->FitToWidth(text, width);
        }
        if (auto* mt = msg->get<eng::MeshText>()) mt->text = text;
    }
    // A repeated press restarts the countdown. With a duration of 3, presses at 0 s and 2 s close
    // the bubble at 5 s; the first timer, if left running, would close it at 3 s.
    if (autoHideRoutine.running()) stopRoutine(autoHideRoutine);
    autoHideRoutine = {};
    // A duration of zero or less starts no timer, so the bubble stays until something else hides
    // it, such as a click on it.
    if (duration > 0) {
        eng::Ref<MapSign> self = this;
        autoHideRoutine = delayProcess(duration, [self] {
            if (self) self->hide();
        });
    }
    SoundManager::playClick(4);
    return true;
}

void MapSign::hide() { hideDialogue(); }

void MapSign::onClickDialog() {
    // The timer is stopped along with the bubble, or it would cut short a showing opened soon
    // after the click.
    if (autoHideRoutine.running()) stopRoutine(autoHideRoutine);
    autoHideRoutine = {};
    hide();
}

// Composes the message anew on every showing and then leaves wrapping, timer and sound to
// MapSign::show(). A destination without an entry under "Map/" appears by its raw name.
bool MapDirectionalBoard::show() {
    if (!isAbleToShow() || destination.empty()) return false;
    const std::string place = MyUtils::getString("Map/" + destination).value_or(destination);
    displayMessage = LocalizationManager::getString("S_SIGN_TOWARD", {TextArg(place)});
    return MapSign::show();
}

// ---------------------------------------------------------------- MapDoor and MapKey

void MapDoor::onCreate() {
    MapSimpleObject::onCreate();
    // The base has warned already for an empty guid.
    if (!guid.empty() && pairKeyGuid.empty()) MyUtils::logWarning("door's guid or pairKeyGuid is empty!");
}

void MapDoor::onStart() {
    MapSimpleObject::onStart();
    // A door opened earlier is hidden at once, without the fade that interact() uses.
    if (isTriggered()) hide(true);
}

// Looks in the run's list of owned keys first and falls back to the saved flag of the key's guid.
bool MapDoor::hasKey() const {
    TempData* td = TempData::Instance();
    if (td && std::find(td->ownedKeyGuids.begin(), td->ownedKeyGuids.end(), pairKeyGuid) != td->ownedKeyGuids.end())
        return true;
    // A key picked in an earlier run is gone from the map (its flag is saved) while the run's list
    // of owned keys starts empty: the saved flag counts as having it.
    return GameData::Instance && GameData::Instance->isObjTriggered(pairKeyGuid);
}

bool MapDoor::interact() {
    // An inactive door or one without a paired key never reaches hasKey(); it logs and then falls
    // through to the "locked" line, as a door whose key is missing does.
    if (!isActive() || pairKeyGuid.empty()) {
        MyUtils::logWarning("pairKeyGuid is empty!");
    } else if (hasKey()) {
        MyUtils::log("[" + gameObject().name() + "] ##### open this door!");
        // This flag is what makes onStart() hide the door on later visits. The key stays in the
        // owned list, so it can open another door with the same pairKeyGuid.
        setAsTriggered();
        if (BaseScene* s = getScene()) s->growl("S_GROWL_HAS_OPEN_A_DOOR");
        SoundManager::play("door_lock_open_sound");
        SoundManager::play("metal_door_appear_sound");
        hide(false);
        return true;
    }
    if (Player* p = scenePlayer(getScene())) p->speak("S_CHAR_MSG_DOOR_LOCKED");
    return false;
}

void MapKey::onCreate() {
    MapSimpleObject::onCreate();
    // The shadow's opacity is noted at creation, before fadeOutAndHide() can change it.
    if (eng::GameObject* sh = shadow.get()) shadowOpacity = MyUtils::getOpacity(sh);
}

void MapKey::onStart() {
    MapSimpleObject::onStart();
    if (isTriggered()) hide(true);
}

const eng::Sprite* MapKey::getSprite() const {
    // The style number completes the sprite name: style 2 gives "quest_item_key2".
    return MyUtils::getSpriteOrPlaceholder("quest_item_key" + std::to_string(style), "item_icon_atlas");
}

bool MapKey::interact() {
    if (!isActive() || guid.empty()) {
        MyUtils::logWarning("guid is empty!");
        playerSpeakNothing();
        return false;
    }
    TempData* td = TempData::Instance();
    if (!td) return false;
    // A guid already in the list is refused before anything changes, so picking up keys here never
    // enters one twice.
    if (std::find(td->ownedKeyGuids.begin(), td->ownedKeyGuids.end(), guid) != td->ownedKeyGuids.end()) {
        MyUtils::logWarning("get duplicated key! ");
        playerSpeakNothing();
        return false;
    }
    MyUtils::log("[" + gameObject().name() + "] ##### add this key!");
    // The list serves doors during this run. The triggered flag keeps the key hidden at later
    // starts and, once saved, lets MapDoor::hasKey() find it when the list is empty again.
    td->ownedKeyGuids.push_back(guid);
    setAsTriggered();
    if (const eng::Sprite* sp = getSprite()) {
        if (BaseScene* s = getScene()) s->alertCust("S_ALERT_OBTAIN_A_KEY", {}, sp, std::nullopt, 150);
    } else {
        MyUtils::logWarning("key sprite is null! style: " + std::to_string(style));
    }
    SoundManager::play("collect_item_sound");
    hide(false);
    return true;
}

void MapKey::fadeOutAndHide() {
    MapSimpleObject::fadeOutAndHide();
    // The shadow is held by its own reference and gets a fade of its own beside the base's.
    if (eng::GameObject* sh = shadow.get()) Fade::Out(sh, DEFAULT_FADE_DURATION);
}

// ---------------------------------------------------------------- MapObstacle

void MapObstacle::onStart() {
    MapObject::onStart();
    eng::Ref<MapObstacle> self = this;
    // The check runs once, CHECK_DELAY after the start. delayProcess() starts nothing on an
    // inactive object, so an obstacle inactive at this point is not checked from here.
    delayProcess(CHECK_DELAY, [self] {
        if (self) self->checkGuardsAndQuests();
    });
}

// Starts from the full list and takes one off for each entry that is missing, inactive, dying or
// dead. Of three entries, one null and one Dying, 1 remains. An active object without a Character,
// or without NPC data, counts as standing.
int MapObstacle::countStandingGuards() const {
    int count = int(connectedObjArray.size());
    for (const auto& r : connectedObjArray) {
        eng::GameObject* g = r.get();
        if (!g || !g->activeInHierarchy()) {
            --count;
            // Skips the status test, so an entry is never taken off twice.
            continue;
        }
        if (Character* c = g->get<Character>()) {
            CharacterDataPtr d = GameData::Instance ? GameData::Instance->getNPCData(c->guid) : nullptr;
            if (d && (d->status == CharacterData::Status::Dying || d->status == CharacterData::Status::Death)) --count;
        }
    }
    return count;
}

void MapObstacle::checkGuardsAndQuests() {
    // The test for an empty list matters: with no guards listed the count is 0 as well, and the
    // obstacle would be removed as though they had all fallen.
    if (bAutoDestroy && !connectedObjArray.empty() && countStandingGuards() == 0) {
        // The flag limits the message and beep to the first time; the removal below happens at
        // every visit while no guard stands.
        if (!autoDestroyMsg.empty() && !isTriggered()) {
            if (BaseScene* s = getScene()) s->growl(autoDestroyMsg);
            SoundManager::playBeep(2);
            setAsTriggered();
        }
        eng::destroy(&gameObject());
        return;
    }
    if (!bAppearByQuest) return;
    // The reveal condition is settled first, and an obstacle it hides needs no further test. With
    // the same quest in both fields, reveal at Accepted and disappear at Solved, the obstacle
    // shows only while the quest is Accepted.
    if (!revealQuestId.empty()) {
        const bool shown = questReached(revealQuestId, revealQuestState);
        gameObject().setActive(shown);
        if (!shown) return;
    }
    if (!disappearQuestId.empty() && questReached(disappearQuestId, disappearQuestState)) gameObject().setActive(false);
}

bool MapObstacle::interact() {
    if (bDisableInteract) return false;
    BaseScene* s = getScene();
    Player* p = scenePlayer(s);
    if (!p) {
        MyUtils::logWarning("scene or player is null!");
        return true;
    }
    const std::string msg = displayMessage.empty() ? "S_CHAR_MSG_PLAYER_MEET_OBSTACLE" : displayMessage;
    eng::Ref<Player> who = p;
    // The delay is started on the player, not on the obstacle, and carries its own copy of the
    // message, so it needs nothing from the obstacle when it fires.
    p->delayProcess(0.03f, [who, msg] {
        if (!who) return;
        who->stop(true);
        who->speak(msg);
    });
    return true;
}

void MapObstacle::onDestroy() {
    MapObject::onDestroy();
    if (!onDestroySoundEffectName.empty()) SoundManager::play(onDestroySoundEffectName);
}

// ---------------------------------------------------------------- MapAltar

void MapAltar::onCreate() {
    MapObject::onCreate();
    // It takes part only once something reveals it.
    gameObject().setActive(false);
}

void MapAltar::onStart() {
    MapObject::onStart();
    // References already set are kept. The renderer is looked for on the object itself and then on
    // its child "Sprite".
    if (!sr) sr = gameObject().get<eng::SpriteRenderer>();
    if (!sr)
        if (eng::GameObject* block = gameObject().child("Sprite")) sr = block->get<eng::SpriteRenderer>();
    if (!animator) animator = gameObject().get<eng::SpriteAnimator>();
    if (isTriggered()) showUsedLook();
}

void MapAltar::showUsedLook() {
    if (eng::SpriteAnimator* a = animator.get()) {
        // The animator goes off before the sprite is set, since a running animation would replace
        // the still picture.
        a->setEnabled(false);
    }
    if (eng::SpriteRenderer* r = sr.get())
        if (const eng::Sprite* sp = MyUtils::getSpriteOrPlaceholder("map_altar_4", "map_object_atlas")) r->sprite = sp;
}

bool MapAltar::interact() {
    BaseScene* s = getScene();
    Player* p = scenePlayer(s);
    // The altar works once: with the flag set, the player only remarks on it and no monster is
    // reset.
    if (isTriggered()) {
        if (p) p->speakNothing();
        return false;
    }
    setAsTriggered();
    GameManager::resetAllMonsters();
    if (s) s->growl("S_GROWL_HEAL_ALL_MONSTERS");
    SoundManager::play("holy_sound");
    if (p) p->playHealEffect(false);
    showUsedLook();
    return true;
}

// ---------------------------------------------------------------- MapTomb

bool MapTomb::interact() {
    BaseScene* s = getScene();
    if (!s) return true;
    const std::string question =
        LocalizationManager::getString("Popup/S_CONFIRM_RESURRECT_NPC", {TextArg(npcName)});
    eng::Ref<MapTomb> self = this;
    s->confirmCust(
        question,
        [self] {
            if (self) self->confirmedResurrect();
        },
        {}, MyUtils::getSpriteOrPlaceholder("icon_coin"), std::to_string(getCost()), 50);
    return true;
}

void MapTomb::confirmedResurrect() {
    MyUtils::log("#### resurrect it!");
    // Read once, so the amount taken and the amount shown as -cost are the same.
    const int cost = getCost();
    BaseScene* s = getScene();
    GameData* gd = GameData::Instance;
    if (!gd) return;
    // Payment comes before every other change: when it fails, the villager's records, the tomb and
    // the ghost stay as they were.
    if (!gd->decreaseMoney(cost, false)) {
        if (s) s->alert("S_ALERT_MONEY_IS_NOT_ENOUGH", {}, std::nullopt, nullptr, true);
        SoundManager::playError();
        return;
    }
    gd->resetNPCStatus(npcGuid);
    // A run-only villager keeps its record in the hand-over state, where its death was written:
    // without this it would lie in a new tomb at the next visit, the money gone.
    if (TempData* td = TempData::Instance())
        if (auto it = td->tmpNpcDic.find(npcGuid); it != td->tmpNpcDic.end() && it->second)
            it->second->status = CharacterData::Status::Normal;
    if (s) {
        s->showPopupedMoney(-cost);
        s->updateStatusBar();
    }
    SoundManager::play("buy_sound");
    playResurrectAnim(true);
    // The tomb stops blocking at once, while its picture takes another second to fade before the
    // object is destroyed.
    disableCollision();
    fadeOutAndDestroy(1.0f, {});
    const eng::Vec3 at = transform().position();
    if (Character* c = s ? s->getCharacterByName(npcObjName) : nullptr) {
        c->gameObject().setActive(true);
        c->reset();
        // Made transparent before the two-second fade starts, so the villager does not flash up at
        // full opacity. init() waits until the fade has ended.
        c->setOpacity(0);
        eng::Ref<Character> who = c;
        c->fadeIn(2.0f, [who] {
            if (who) who->init();
        });
        // Still within the same call, so the villager already stands at the tomb's place when it
        // begins to show.
        c->transform().setPosition(at);
    } else {
        MyUtils::logWarning("cannot get the character object! npcObjName: " + npcObjName);
    }
    // The ghost is the enemy that carries the villager's guid; it leaves as the villager returns.
    if (s)
        if (MapEnemy* ghost = s->getEnemy(npcGuid)) ghost->destroySelf(0.4f, false);
}

// Returns what the scene reports for the effect, or 0 without a scene. The light sits 0.1 below
// the tomb's position in y and is scaled to 0.3; with bPlaySFX false an empty sound name is
// passed.
float MapTomb::playResurrectAnim(bool bPlaySFX) {
    BaseScene* s = getScene();
    if (!s) return 0;
    const eng::Vec3 p = transform().position();
    return s->playParticleEffect("pe_resurrect_light", {p.x, p.y - 0.1f}, 3.0f, bPlaySFX ? "resurrect_sound" : "", true,
                                 false, [](const eng::GameObject* pe) {
                                     if (pe) const_cast<eng::GameObject*>(pe)->transform().localScale = {0.3f, 0.3f, 1};
                                 });
}

void MapTomb::fadeOut(float duration, MyUtils::MyCallback callback) { Fade::Out(&gameObject(), duration, std::move(callback)); }

void MapTomb::fadeOutAndDestroy(float duration, MyUtils::MyCallback callback) {
    eng::Ref<MapTomb> self = this;
    fadeOut(duration, [self, callback] {
        // The callback runs while the tomb still exists; destruction comes after it.
        if (callback) callback();
        if (self) eng::destroy(&self->gameObject());
    });
}

void MapTomb::disableCollision() {
    if (m_collider) m_collider->setEnabled(false);
}

// ---------------------------------------------------------------- MapTrap

void MapTrap::onStart() {
    MapObject::onStart();
    if (isTriggered()) destroySelf(0.03f);
}

void MapTrap::onVolumeEnter(eng::BoxVolume& other) {
    // Only the player springs a trap: a roaming enemy walking through must not hand the trap's
    // quest to the next random battle.
    if (!isPlayerCollider(other)) return;
    // A trap tied to a quest stays unsprung, and in place, for a player without that quest.
    // Otherwise the quest is handed over here, ahead of the battle that the delayed trigger()
    // starts.
    if (!reqQuestId.empty()) {
        QuestPtr q = playerQuest(reqQuestId);
        if (!q) {
            MyUtils::log("don't trigger the trap! " + gameObject().name());
            return;
        }
        if (TempData* td = TempData::Instance()) td->battleTargetQuest = q;
    }
    eng::Ref<MapTrap> self = this;
    delayProcess(0.05f, [self] {
        // The flag is tested when the delay ends, not when it begins: two entries within 0.05 s
        // may queue two calls, and the second must find the trap already used.
        if (self && !self->isTriggered()) self->trigger();
    });
}

// The trap is used up even when meeting enemies is disabled: the flag is set and the object
// removed without a battle.
void MapTrap::trigger() {
    TempData* td = TempData::Instance();
    if (td && td->bDisableMeetEnemy) MyUtils::log("<color=orange>meet enemy function is disabled.</color>");
    else fight();
    setAsTriggered();
    destroySelf(0.1f);
}

bool MapTrap::interact() {
    // If the base refuses the use, the trap stays armed, with no flag set and no removal.
    if (!MapObject::interact()) return false;
    fight();
    setAsTriggered();
    destroySelf(0.1f);
    return true;
}

void MapTrap::fight() {
    // Drops this trap's waiting routines, such as a second queued trigger(), and the collider goes
    // off below so that no new entry starts another fight.
    stopAllRoutines();
    pause();
    if (m_collider) m_collider->setEnabled(false);
    if (BaseScene* s = getScene()) s->meetEnemy();
    if (TempData* td = TempData::Instance()) {
        // The trap's settings travel to the battle in TempData and are written after meetEnemy()
        // has returned.
        td->bMeetEpicEnemy = bEpic;
        td->meetEnemyLevel = level;
        td->meetEnemyNumber = number;
        td->meetEnemyType = monsterType;
    }
}

// ---------------------------------------------------------------- MapTrigger

void MapTrigger::onStart() {
    MapSimpleObject::onStart();
    if (!isTriggered()) return;
    // The flag alone tells that the linked objects were changed, so their visibility is applied
    // again at each start. Passing true does it without fades or notices.
    if (bUpdateObjects) process(true);
    hide(false);
}

void MapTrigger::onVolumeEnter(eng::BoxVolume& other) {
    if (!anyPurpose()) {
        MyUtils::log("don't trigger it! " + gameObject().name());
        return;
    }
    if (isPlayerCollider(other) && !isTriggered()) trigger();
}

// A result of true uses the trigger up for good; false leaves it to be tried again after
// REARM_DELAY.
bool MapTrigger::trigger() {
    // Off before process() runs, so walking in again cannot fire the trigger while it is busy.
    disableCollider();
    if (process(false)) {
        setAsTriggered();
        hide(false);
        return true;
    }
    eng::Ref<MapTrigger> self = this;
    MyUtils::delayProcess(REARM_DELAY, [self] {
        if (!self) return;
        self->enableCollider();
        // Must be cleared together with the collider's return, as process() refuses to run while
        // it is set.
        self->bProcessed = false;
    });
    return false;
}

bool MapTrigger::interact() {
    MyUtils::log("[" + gameObject().name() + "] ########### interact");
    // A trigger with none of these four purposes, such as one that only plays a chapter, cannot be
    // used by hand: the player just remarks on it.
    if (bTriggerCharQuest || bTriggerSolveQuest || bUpdateObjects || bGetItem) {
        if (isTriggered()) {
            MyUtils::log("it has been triggered already.");
        } else if (process(false)) {
            setAsTriggered();
            hide(false);
            return true;
        }
    }
    playerSpeakNothing();
    return false;
}

bool MapTrigger::processCharQuest() {
    if (targetCharName.empty()) {
        MyUtils::logWarning("targetCharName is empty!");
        return false;
    }
    BaseScene* s = getScene();
    Character* c = s ? s->getCharacterByName(targetCharName) : nullptr;
    // False here means "not yet": an absent character or one without a quest leaves the trigger
    // unspent.
    if (!c || !c->isActive() || !c->getQuest()) return false;
    // A character holding a quest uses the trigger up, whether or not the conversation can play.
    if (!c->isAbleToTriggerQuest()) return true;
    Quest* q = c->getQuest();
    eng::Ref<MapTrigger> self = this;
    auto ended = [self] {
        if (self) self->storyDidEnd();
    };
    if (targetCharName2.empty()) {
        s->showStory(c, q, q->msgKeyList, q->acceptMsgKeyList, q->denyMsgKeyList, ended);
    } else if (Character* c2 = s->getCharacterByName(targetCharName2); c2 && c2->isActive()) {
        s->showStory(c, c2, q, q->msgKeyList, q->acceptMsgKeyList, q->denyMsgKeyList, ended);
    } else {
        // Without the second character no story plays, yet the trigger still counts as used.
        MyUtils::log("2nd character doesn't show up.");
    }
    return true;
}

bool MapTrigger::processSolveQuest() {
    if (solveQuestId.empty()) {
        MyUtils::logWarning("solveQuestId is empty!");
        return false;
    }
    QuestPtr q = playerQuest(solveQuestId);
    if (!q) {
        MyUtils::logWarning("cannot get the quest data! solveQuestId: " + solveQuestId);
        return false;
    }
    BaseScene* s = getScene();
    // Counts dead enemies among the direct children of the character layer. With killEnemyNumber 3
    // and two dead, the failure message is shown and false returned before the quest or any object
    // is touched; a number of 0 skips the test.
    if (killEnemyNumber > 0) {
        int count = 0;
        if (s && s->characterLayer)
            for (size_t i = 0; i < s->characterLayer->childCount(); ++i)
                if (Character* c = s->characterLayer->childAt(i)->gameObject().get<Character>(); c && c->bEnemy && c->isDead())
                    ++count;
        MyUtils::log("###### check killed enemy number: " + std::to_string(killEnemyNumber) + ", count: " + std::to_string(count));
        if (count < killEnemyNumber) {
            if (s && !failedMsg.empty()) s->showStory(failedMsg, {});
            return false;
        }
    }
    q->solve(false, nullptr);
    if (eng::GameObject* h = hideObject.get()) h->setActive(false);
    if (eng::GameObject* r = revealObject.get()) r->setActive(true);
    // The quest is solved by now, so a missing scene costs only the notice, not the result.
    if (!s) return true;
    // The update notice appears at once when there is no closing story; otherwise it waits until
    // the story ends.
    if (q->solvedMsgKeyList.empty()) {
        s->notifyQuestUpdated(q.get(), true);
    } else {
        eng::Ref<MapTrigger> self = this;
        eng::Ref<BaseScene> sc = s;
        s->showStory(q->solvedMsgKeyList, [self, sc, q] {
            if (sc) sc->notifyQuestUpdated(q.get(), true);
            if (self) self->storyDidEnd();
        });
    }
    return true;
}

void MapTrigger::processUpdateObjects(bool bStarting) {
    setObjectsVisible(connectedObjects, bRevealObject, bStarting);
    if (!bStarting && bNotify)
        if (BaseScene* s = getScene()) s->notifyObjectUpdated(bRevealObject, true);
}

bool MapTrigger::process(bool bBeginning) {
    // Allows one pass until trigger() clears the mark, so overlapping calls cannot solve or give
    // anything twice.
    if (bProcessed) return false;
    bProcessed = true;
    stopAllRoutines();
    BaseScene* s = getScene();
    const bool bStarting = bBeginning || starting(s);
    bool result = false;
    // These purposes exclude one another in this order: with both a character quest and a quest to
    // solve set, only the character quest runs. The object update and the item below can be added
    // to any of them.
    if (bTriggerCharQuest) {
        result = processCharQuest();
    } else if (bTriggerSolveQuest) {
        result = processSolveQuest();
        // An unsolved quest ends the pass here, so linked objects do not change and no item is
        // given too early. A failed character quest does go on to those steps.
        if (!result) return false;
    } else if (bTriggerStory) {
        if (!bBeginning && storyChapter != Const::StoryChapter::Unknown && s) {
            eng::Ref<MapTrigger> self = this;
            s->showChapter(storyChapter, [self] {
                if (self) self->storyDidEnd();
            });
        }
    }
    if (bUpdateObjects) {
        processUpdateObjects(bStarting);
        result = true;
    }
    if (bGetItem && !itemSprite.empty() && !bStarting) {
        if (s) {
            eng::Ref<MapTrigger> self = this;
            // displayMessage is spoken when the item dialog closes, which is why this branch
            // returns before the line that would speak it immediately.
            s->alertCust("S_ALERT_OBTAIN_QUEST_ITEM",
                         [self] {
                             if (self) self->playerSpeakSomething();
                         },
                         MyUtils::getSpriteOrPlaceholder(itemSprite, "item_icon_atlas"), std::nullopt, 150);
        }
        SoundManager::play("collect_item_sound");
        return true;
    }
    if (!displayMessage.empty() && !bStarting) playerSpeakSomething();
    return result;
}

void MapTrigger::storyDidEnd() { hide(false); }

void MapTrigger::playerSpeakSomething() {
    BaseScene* s = getScene();
    if (s && !displayMessage.empty() && !starting(s)) s->showStory(displayMessage, {});
}

// ---------------------------------------------------------------- QuestObject

void QuestObject::onStart() {
    MapObject::onStart();
    // An object already collected removes itself shortly after the start, before its quest is even
    // looked up.
    if (isTriggered()) {
        destroySelf(0.03f);
        return;
    }
    if (questId.empty()) return;
    quest = playerQuest(questId);
    if (!quest) {
        MyUtils::log("cannot get quest data! questId: " + questId);
        return;
    }
    // A quest finished in some other way also removes the object. In any other state it stays, and
    // interact() decides whether it can be taken.
    if (quest->state == Quest::State::Solved || quest->state == Quest::State::Completed) eng::destroy(&gameObject());
}

// Replaces the cached quest along with the id, so interact() cannot go on working with the former
// one.
void QuestObject::updateQuestId(const std::string& id) {
    questId = id;
    if (id.empty()) {
        MyUtils::logWarning("questId is null!");
        quest = nullptr;
        return;
    }
    quest = playerQuest(id);
}

std::string QuestObject::getQuestItemSpriteName() const {
    if (!displaySpriteName.empty()) return displaySpriteName;
    const auto* r = gameObject().get<eng::SpriteRenderer>();
    std::string name = r && r->sprite ? r->sprite->name : std::string();
    // Cuts the seven characters of "(Clone)" out of the name: "herb(Clone)" becomes "herb", the
    // name looked up in the item atlas.
    if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
    return name;
}

bool QuestObject::interact() {
    BaseScene* s = getScene();
    Player* p = scenePlayer(s);
    if (!p) {
        MyUtils::logWarning("player is null!");
        return false;
    }
    // Tries again for a quest that was not found at the start, such as one accepted since then.
    if (!quest && !questId.empty()) quest = playerQuest(questId);
    if (!quest || quest->state != Quest::State::Accepted) {
        MyUtils::log("cannot get the quest: " + questId);
        p->speakNothing();
        return false;
    }
    p->stop(true);
    // The scene is paused from here on; speakForQuest() resumes it once the talking is over.
    s->pause(false);
    bool solved = false;
    if (bIncrProgress) {
        quest->increaseProgress(1);
        // Solves the quest when the target is reached: with a target of 3, progress going from 2
        // to 3 does it, while 1 to 2 leaves it Accepted. The other branch catches a quest that
        // increaseProgress() has already moved to Solved.
        if (quest->state == Quest::State::Accepted && quest->progress >= quest->targetNumber) solved = quest->solve(false, nullptr);
        else solved = quest->state == Quest::State::Solved;
    } else {
        solved = quest->solve(false, nullptr);
    }
    if (solved) s->notifyQuestUpdated(quest.get(), true);
    if (bHaveItem) {
        const std::string name = getQuestItemSpriteName();
        const eng::Sprite* sp = name.empty() ? nullptr : MyUtils::getSpriteOrPlaceholder(name, "item_icon_atlas");
        if (sp) {
            // The dialog closes after the object is gone: its closing speaks for the quest itself.
            eng::Ref<BaseScene> sc = s;
            QuestPtr q = quest;
            std::string msg = displayMessage;
            s->alertCust("S_ALERT_OBTAIN_QUEST_ITEM",
                         [sc, q, msg] {
                             if (sc) speakForQuest(*sc, q, msg);
                         },
                         sp, std::nullopt, 150);
        } else {
            MyUtils::logWarning("cannot get sprite data! spriteName: " + name);
            playerSpeakSomething();
        }
    } else {
        playerSpeakSomething();
    }
    p->showNotifyDlg(nullptr);
    eng::Ref<Player> who = p;
    // Goes through MyUtils and holds the player, not this object, which is removed a few lines
    // below while the mark stays for a second.
    MyUtils::delayProcess(1.0f, [who] {
        if (who) who->hideNotifyDlg();
    });
    SoundManager::play("collect_item_sound");
    // Set whether or not the quest was solved, so that one object adds to the progress once.
    setAsTriggered();
    destroySelf(0);
    return true;
}

// Chooses between the quest's closing story, the given message and silence. Each way leads to
// resume(), directly or through the story's end, because a missed one would leave the game paused.
// It uses nothing but its arguments, so it works after the object is gone.
void QuestObject::speakForQuest(BaseScene& s, const QuestPtr& q, const std::string& msg) {
    s.pause(false);
    eng::Ref<BaseScene> sc = &s;
    auto ended = [sc, q] {
        if (!sc) return;
        // The state is read when the story ends, so the notice follows the quest as it is then.
        if (q && q->state == Quest::State::Solved) sc->notifyQuestUpdated(q.get(), true);
        sc->resume();
    };
    if (q && q->state == Quest::State::Solved && !q->solvedMsgKeyList.empty()) s.showStory(q->solvedMsgKeyList, ended);
    else if (msg.empty()) s.resume();
    else s.showStory(msg, ended);
}

void QuestObject::playerSpeakSomething() {
    if (BaseScene* s = getScene()) speakForQuest(*s, quest, displayMessage);
}

// Ends a talk for an object that still exists, with the same notice and resume that
// speakForQuest() attaches to its stories.
void QuestObject::didEndSpeak() {
    BaseScene* s = getScene();
    if (!s) return;
    if (quest && quest->state == Quest::State::Solved) s->notifyQuestUpdated(quest.get(), true);
    s->resume();
}
