// The battle entry of a character: the hand-over names the opponent (its guid, level, whether it
// lives only for this run, whether it is an epic monster and which species it fights as), and the
// scene starts the encounter. An enemy character also fights when the player walks into it.
#include "engine/physics/volume.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/world/Character.hpp"
#include "game/world/Player.hpp"

void Character::fight() {
    if (TempData* td = TempData::Instance()) {
        td->fightingNpcGuid = guid;
        td->fightingNpcLevel = level;
        td->bFightingTempNpc = bTempObject;
        td->bMeetEpicEnemy = bIsEpic;
        td->meetEnemyType = monsterType;
    }
    if (BaseScene* s = getScene()) s->meetEnemy();
    bLeavingScene = true;
    if (!bEnemy && GameData::Instance) GameData::Instance->increaseStatisticsData(Const::StatisticsType::ATTACK_NPC_COUNT, 1);
}

void Character::onVolumeEnter(eng::BoxVolume& other) {
    BaseScene* s = getScene();
    if (!bEnemy || !s || !s->player || &other.gameObject() != &s->player->gameObject() || isPlayer()) return;
    TempData* td = TempData::Instance();
    if (td && td->bDisableMeetEnemy) {
        MyUtils::log("meet enemy function is disabled.");
        return;
    }
    const CharacterDataPtr d = getData();
    if (d && (d->status == CharacterData::Status::Dying || d->status == CharacterData::Status::Death)) return;
    // A scene already on its way into a battle starts no second one.
    if (s->bLeaving) return;
    fight();
}
