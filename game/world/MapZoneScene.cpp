// The zone and area components' scene side: the hand-over state, the saved quests, the music and
// the scene's area label.
#include "engine/physics/volume.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/world/MapZone.hpp"

// Each zone moves the current zone to lastZone before writing its own type; the reverse order
// would lose where the player came from. A mapIndex of zero lets deriveMapIndex work from the type
// and the index left by the previous zone.
void MapZone::onCreate() {
    TempData* td = TempData::Instance();
    if (!td) return;
    td->lastZone = td->currZone;
    td->currZone = type;
    td->currMapIndex = mapIndex != 0 ? mapIndex : deriveMapIndex(type, td->currMapIndex);
}

void MapZone::onStart() {
    if (!bChangeBGM) return;
    QuestPtr quest = (!questId.empty() && GameData::Instance) ? GameData::Instance->getQuest(questId) : nullptr;
    // The state must match exactly: a quest that has moved past questState gets the scene's own
    // music again.
    if (quest && quest->state == questState) {
        SoundManager::playBGM(newBgmName, true);
        return;
    }
    if (BaseScene* scene = GameManager::getCurrScene()) scene->playBGM(true);
}

void MapArea::onVolumeEnter(eng::BoxVolume& other) {
    // Other bodies entering the area leave the label alone.
    if (!other.gameObject().get<eng::PlayerMover>()) return;
    if (TempData* td = TempData::Instance()) td->currMapArea = type;
    if (BaseScene* scene = GameManager::getCurrScene()) scene->updateAreaName(getName());
}
