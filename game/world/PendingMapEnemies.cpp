/*
 * Lets a spawn point roll for an enemy and, on success, create it in its assigned scene, or in the
 * current scene without one.
 */
#include "game/world/PendingMapEnemies.hpp"

#include "game/core/GameManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/MyUtils.hpp"

bool MapEnemySpawnPoint::attemptGenerate(int chanceOffset) {
    if (MyUtils::randomInt(100) >= chanceOffset + chanceNum) return false;
    generate();
    return true;
}

void MapEnemySpawnPoint::generate() {
    BaseScene* s = scene ? scene.get() : GameManager::getCurrScene();
    if (s) s->createEnemy(MyUtils::getRandomPosWithin(&gameObject()), true);
}
