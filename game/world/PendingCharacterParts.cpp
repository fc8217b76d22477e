// What characters call of the code still to come, with the contracts it will keep: the record and
// the use of a non-player character and its angry routine, its quest binding and quest news, its
// death and the bandits of town bosses. Each is the plain, neutral form until that code
// replaces this file.
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/world/Character.hpp"

CharacterDataPtr Character::getData() const {
    if (guid.empty()) return nullptr;
    if (bTempObject) {
        TempData* td = TempData::Instance();
        const CharacterDataPtr* d = td ? td->tmpNpcDic.get(guid) : nullptr;
        return d ? *d : nullptr;
    }
    if (!GameData::Instance) return nullptr;
    const CharacterDataPtr* d = GameData::Instance->npcDic.get(guid);
    return d ? *d : nullptr;
}

// The use of a character: until praise, quests, events, anger and fights come, the map object's
// interaction and then, for a character that answers the player, its own line; its seconds start
// the cool-down.
bool Character::interact() {
    if (!MapObject::interact()) return false;
    if (bResponsePlayer) {
        const float x = speakSomething();
        if (x > 0) processAutoStopInteract(x);
    }
    return true;
}

// Angry at the player: peace one time in five or a fight; the use lasts 3 s.
float Character::triggerAngryRoutine() {
    MyUtils::log("[" + gameObject().name() + "] is angry at the player.");
    return 3;
}

void Character::initQuest() {}

void Character::questDidChangeState(Quest* targetQuest) { (void)targetQuest; }

// The death of the character; until it comes, the character is simply gone.
void Character::processDyingRoutine(bool bPlaySfx) {
    (void)bPlaySfx;
    bInteractable = false;
    gameObject().setActive(false);
}

void Character::setUpBandit() {}
