// Characters' deaths: the dying routine after a lost battle (quest reset, treasure, notoriety or
// reputation, fade and tomb), the dead on later visits (tomb, sometimes a ghost), the objects
// removed and revealed with a death, the bandits that threaten town bosses, and hostages.
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/MyUtilsText.hpp"
#include "game/world/Bandit.hpp"
#include "game/world/Hostage.hpp"
#include "game/world/MapObject.hpp"

namespace {
// An empty id or absent game data gives null, so callers need only one test for "no quest".
QuestPtr savedQuest(const std::string& id) {
    if (id.empty() || !GameData::Instance) return nullptr;
    return GameData::Instance->getQuest(id);
}
}  // namespace

// Notoriety the player gains for a death, by the victim's type: a Sister costs 2000, a Kid 1000,
// and a type without its own case 100.
int Character::getNotorietyByType(Type aType) {
    switch (aType) {
        case Type::Chief: return 500;
        case Type::Kid: return 1000;
        case Type::Priest:
        case Type::Sister: return 2000;
        default: return 100;
    }
}

// ---------------------------------------------------------------- dying

void Character::processDyingRoutine(bool bPlaySfx) {
    // Switched off first, so that the character cannot be used while it fades for the next second
    // and a half.
    bInteractable = false;
    if (bFollowPlayer) {
        disableFollow();
        bFollowPlayer = false;
    }
    // Run early so that the objects tied to this death go or appear now and not after the fade. It
    // empties both lists when there is a scene, so a later onDestroy() finds nothing to repeat.
    onDestroy();
    if (bPlaySfx) playDeathSFX();
    if (bHaveQuest && !questId.empty())
        if (QuestPtr q = savedQuest(questId)) {
            // The quest this character offered falls back to Unknown, as its giver is gone.
            quest = q;
            q->state = Quest::State::Unknown;
        }
    if (QuestPtr q = savedQuest(onDeadQuestId)) q->addKilledEnemy(guid);
    BaseScene* s = getScene();
    if (bHaveTreasure && s) {
        s->createTreasureBag(getFootPos(), treasureMoney, treasureGem, treasureMaterials, treasureItems);
        SoundManager::play("bag_dropped_sound");
    }
    GameData* gd = GameData::Instance;
    // A bandit shares its guid with the boss it threatens. Its death therefore goes into
    // banditStatusDic and not through updateStatus(), which would mark the boss's own record as
    // dead.
    if (isBandit()) {
        GameManager::increaseReputation(20, bPlaySfx);
        if (TempData* td = TempData::Instance()) td->banditStatusDic.insert_or_assign(guid, CharacterData::Status::Death);
        if (gd) gd->increaseStatisticsData(Const::StatisticsType::EXPEL_BANDIT_COUNT, 1);
    } else {
        // Notoriety rises only for those who were not enemies; the Death status below is recorded
        // for enemies too.
        if (!bEnemy && gd) {
            const int n = getNotorietyByType(type);
            gd->increaseNotoriety(n);
            LocalizationManager::instance().setNotorietyValue(gd->notoriety);
            if (s) s->growl(MyUtils::getString("Popup/S_GROWL_INCR_NOTORIETY", {n}).value_or("S_GROWL_INCR_NOTORIETY"), false);
            if (bPlaySfx) SoundManager::play("negative_effect_sound");
        }
        updateStatus(CharacterData::Status::Death);
    }
    // The fade ends later, so the callback checks the reference again before it touches the
    // character.
    eng::Ref<Character> self = this;
    fadeOut(1.5f, [self] {
        if (!self) return;
        self->gameObject().setActive(false);
        // Monsters and bandits vanish without a tomb, the same rule as in processDeathAtStart().
        if (self->isMonsterEnemy() || self->isBandit()) return;
        if (BaseScene* sc = self->getScene()) sc->createTomb(self.get(), 0.5f);
    });
}

// For a character already dead when the scene starts: the end state is set up without fade, sound
// or reward.
void Character::processDeathAtStart() {
    gameObject().setActive(false);
    BaseScene* s = getScene();
    for (auto& r : removeObjectsWhenDead)
        if (r && s) s->removeObject(r.get(), true, false);
    // Emptied so that onDestroy() does not remove or reveal the same objects a second time.
    removeObjectsWhenDead.clear();
    for (auto& r : revealObjectsWhenDead)
        if (r && s) s->revealObject(r.get(), true, false);
    revealObjectsWhenDead.clear();
    if (!s || isMonsterEnemy() || isBandit()) return;
    s->createTomb(this, 0);
    TempData* td = TempData::Instance();
    // A ghost needs a free place in enemyDic: if this guid already has an entry there, no roll is
    // made. The ghost takes over the guid and level of the dead.
    if (td && !td->enemyDic.get(guid) && MyUtils::chance(BECOME_GHOST_CHANCE)) {
        const eng::Vec3 p = transform().position();
        s->createGhost({p.x, p.y}, guid, level);
    }
}

void Character::onDestroy() {
    MapObject::onDestroy();
    BaseScene* s = getScene();
    if (!s) return;
    // While the scene is still being set up the changes are made at once, and the growl at the end
    // stays silent.
    const bool bNow = s->bIniting;
    for (auto& r : removeObjectsWhenDead)
        if (r) s->removeObject(r.get(), bNow, false);
    removeObjectsWhenDead.clear();
    bool bRevealed = false;
    for (auto& r : revealObjectsWhenDead)
        if (r) {
            s->revealObject(r.get(), bNow, true);
            bRevealed = true;
        }
    revealObjectsWhenDead.clear();
    if (bRevealed && !bNow) s->growl("S_GROWL_SOMETHING_APPEAR", false);
}

void Character::die() {
    if (BaseScene* s = getScene()) s->removeObject(gameObject().name(), false, false);
}

// ---------------------------------------------------------------- bandits

bool Character::isUnlocked() const {
    // Only a portal keeper can be locked. Without a current city it counts as locked, which keeps
    // setUpBandit() from placing a bandit beside it.
    if (type != Type::Portal_Keeper) return true;
    CityPtr city = GameManager::getCurrCity();
    return city && city->isAbleToUnlockPortal();
}

// Runs for both sides of the pair, which share one entry in banditStatusDic under the boss's guid.
// A bandit looks only at whether it has to die; a boss decides whether a bandit has to be created.
void Character::setUpBandit() {
    TempData* td = TempData::Instance();
    if (!td) return;
    if (isBandit()) {
        // Beaten in battle: it dies in sight when the player comes back.
        const CharacterData::Status* st = td->banditStatusDic.get(guid);
        // processDyingRoutine() moves the entry from Dying to Death, so this scene of dying plays
        // once.
        if (st && *st == CharacterData::Status::Dying) processDyingRoutine(true);
        return;
    }
    if (!isBossNPC() || !isUnlocked()) return;
    if (const CharacterData::Status* st = td->banditStatusDic.get(guid)) {
        // Normal brings back a bandit that still threatens the boss. Dying brings back a beaten
        // one, which then dies through the branch above, so the boss is no longer threatened.
        // Death creates nothing.
        if (*st == CharacterData::Status::Normal || *st == CharacterData::Status::Dying) {
            const bool threatened = *st == CharacterData::Status::Normal;
            createBandit();
            bThreatened = threatened;
        }
        return;
    }
    // Reached only without an entry. A failed roll stores nothing, so the next call rolls again.
    if (!GameManager::isNewbie() && MyUtils::chance(BANDIT_SHOW_CHANCE)) {
        createBandit();
        bThreatened = true;
    }
}

void Character::createBandit() {
    if (!banditSpot) return;
    // Only a missing entry becomes Normal. Overwriting an existing Dying would bring the beaten
    // bandit back as a live threat.
    if (TempData* td = TempData::Instance(); td && !td->banditStatusDic.contains(guid))
        td->banditStatusDic.insert_or_assign(guid, CharacterData::Status::Normal);
    eng::Ref<Character> self = this;
    MyUtils::loadTemplateAsync("Bandit", [self](const eng::GameObject* tmpl) {
        // The template arrives later, so both the boss and its spot are checked again.
        if (!self || !self->banditSpot) return;
        if (!tmpl) {
            MyUtils::logWarning("cannot load the bandit template! boss: " + self->gameObject().name());
            return;
        }
        eng::GameObject* g = eng::instantiate(*tmpl, self->transform().parent());
        // Kept inactive until name, position and guid are set; the delayed call below then
        // activates it.
        g->setActive(false);
        g->setName("Bandit - " + self->gameObject().name());
        const eng::Vec3 spot = self->banditSpot->transform().position();
        // Takes x and y from the spot but keeps its own z, and with it its depth in the scene.
        g->transform().setPosition({spot.x, spot.y, g->transform().position().z});
        // This shared guid links the bandit's fate to the boss's entry.
        if (Character* b = g->get<Character>()) b->guid = self->guid;
        eng::Ref<eng::GameObject> bandit(g);
        self->delayProcess(0.1f, [bandit] {
            if (bandit) bandit->setActive(true);
        });
    });
}

void Bandit::onStart() {
    Character::onStart();
    // A bandit made by createBandit() already carries the boss's guid and must keep it; only the
    // placeholder is replaced.
    if (guid == GENERATE_NEW) generateGUID(true);
    if (nameKey == GENERATE_NEW) nameKey = getRandomNameKey();
}

float Bandit::speakSomething() {
    speak("S_CHAR_MSG_BANDIT_" + std::to_string(1 + MyUtils::randomInt(3)));
    // The duration goes back to interact(), which uses it to time the end of the conversation.
    return displayMsgDuration;
}

void Bandit::fight() {
    // Set before the base call, because that call already starts the encounter.
    if (TempData* td = TempData::Instance()) td->bFightingBandit = true;
    Character::fight();
}

// ---------------------------------------------------------------- hostages

void Hostage::onCreate() {
    Character::onCreate();
    type = Type::Hostage;
    speed = 0.3f;
    // The interval varies by hostage: a draw of 5 gives 0.8 + 5 * 0.08 = 1.2.
    periodCallDuration = 0.8f + float(MyUtils::randomInt(10)) * 0.08f;
}

void Hostage::onStart() {
    Character::onStart();
    if (isTriggered() || !bHaveQuest || questId.empty()) return;
    // An untouched quest hostage shows itself only once its quest is in the saved game, in
    // whatever state. Hostages without a quest, or already triggered, keep the activity they have.
    gameObject().setActive(savedQuest(questId) != nullptr);
}

QuestPtr Hostage::getTargetQuest() const { return bHaveQuest ? savedQuest(questId) : nullptr; }

bool Hostage::isPlayerNearby() const { return !bLeaving && Character::isPlayerNearby(); }

// Replaces the character's whole order of answers: a hostage has no menu, praise or anger, and a
// use simply rescues it.
bool Hostage::interact() {
    BaseScene* s = getScene();
    if (s && s->isLeaving()) return false;
    if (bDisableInteract || !bInteractable) {
        MyUtils::log("the interaction of object is diabled.");
        return false;
    }
    facePlayer();
    rescue();
    bDidInteract = true;
    bInteractable = false;
    return true;
}

void Hostage::rescue() {
    // Both marks are set right below, before any callback can run, so progress, statistics and
    // reputation count once per hostage.
    if (isTriggered() || bLeaving) return;
    bLeaving = true;
    setAsTriggered();
    QuestPtr q = getTargetQuest();
    if (q) {
        q->increaseProgress(1);
        // With a target of 3, the third rescue raises progress from 2 to 3 and solves the quest
        // here, before the choice of closing words depends on its state.
        if (q->progress >= q->targetNumber) q->solve(false);
    }
    stop(true);
    bMoveRandom = false;
    if (GameData* gd = GameData::Instance) gd->increaseStatisticsData(Const::StatisticsType::SAVE_HOSTAGE_COUNT, 1);
    // With a quest and a scene the story takes over and didEndSpeak() finishes the rescue.
    // Otherwise the hostage speaks for itself and the callback below does the same work, so the 50
    // reputation is granted on one path only.
    if (playerSpeakSomething()) return;
    if (!dialogue) dialogue = gameObject().child("Dialogue");
    eng::Ref<Hostage> self = this;
    speak(displayMessage.empty() ? "S_CHAR_MSG_THANK_FOR_RESCUE" : displayMessage, false, 1, [self] {
        if (!self) return;
        self->delayProcess(1.5f, [self] {
            if (!self) return;
            self->moveAway();
            GameManager::increaseReputation(50, true);
            QuestPtr tq = self->getTargetQuest();
            if (tq && tq->state == Quest::State::Solved)
                if (BaseScene* sc = self->getScene()) sc->notifyQuestUpdated(tq.get(), true);
        });
    });
}

// Returns false before doing anything when quest or scene is missing, which sends rescue() to its
// fallback.
bool Hostage::playerSpeakSomething() {
    QuestPtr q = getTargetQuest();
    BaseScene* s = getScene();
    if (!q || !s) return false;
    // didEndSpeak() ends this pause with resume() once the story calls back.
    s->pause(false);
    eng::Ref<Hostage> self = this;
    auto end = [self] {
        if (self) self->didEndSpeak();
    };
    // The quest's own closing lines appear only for the rescue that finds it solved; earlier ones
    // use the general line.
    if (q->state == Quest::State::Solved && !q->solvedMsgKeyList.empty()) s->showStory(q->solvedMsgKeyList, end);
    else s->showStory(std::vector<std::string>{"S_QUEST_MSG_RESCUE_A_HOSTAGE"}, end);
    return true;
}

void Hostage::didEndSpeak() {
    moveAway();
    GameManager::increaseReputation(50, true);
    BaseScene* s = getScene();
    QuestPtr q = getTargetQuest();
    if (q && q->state == Quest::State::Solved && s) s->notifyQuestUpdated(q.get(), true);
    if (s) s->resume();
}
