/*
 * Carries out a plain teleporter's move: a new player position within the running scene, or a
 * change to another one, once install has hooked it into the engine.
 */
#include "game/world/WorldTeleport.hpp"

#include "engine/platform/log.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"

void WorldTeleport::install() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::TeleporterBase::setHandler(&WorldTeleport::move);
}

void WorldTeleport::move(eng::TeleporterBase& t, eng::GameObject& who) {
    (void)who;
    if (t.targetsSameScene()) {
        GameManager::setPlayerPosition(t.targetTeleporter);
        return;
    }
    // Stored before changeScene is called, so the arrival spot is already known when the next
    // scene comes up.
    if (TempData* td = TempData::Instance()) td->targetTeleporterName = t.targetTeleporter;
    // The scene is told it is left (a random maze forgets its index).
    if (BaseScene* s = GameManager::getCurrScene()) s->onLeave();
    GameManager::changeScene(t.targetScene, 2);
}
