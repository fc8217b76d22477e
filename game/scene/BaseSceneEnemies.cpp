// The roaming enemies of a game scene: made from the scene's templates, paused and resumed with the
// world, recorded in the hand-over state when the scene is left and made again on the next visit.
#include <algorithm>

#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/world/MapEnemy.hpp"

namespace {
// Tests the object only, not the status in its record: an inactive enemy is neither saved, paused
// nor resumed.
bool isLiving(const eng::Ref<MapEnemy>& e) { return e && e->isActiveAndEnabled(); }
}  // namespace

void BaseScene::createEnemy(eng::Vec2 pos, bool bFadeEffect, const MyUtils::MyCallbackWithSceneObject& callback) {
    if (!enemyTemplate) {
        logWarning("enemyTemplate is null!");
        return;
    }
    MapEnemy::createInstance(this, enemyTemplate.get(), pos, bFadeEffect, [this, callback](const eng::GameObject* obj) {
        if (!obj) return;
        // Listed before the caller's callback runs, so that the callback can already find or
        // remove the enemy.
        if (MapEnemy* e = const_cast<eng::GameObject*>(obj)->get<MapEnemy>()) mapEnemies.emplace_back(e);
        if (callback) callback(obj);
    });
}

void BaseScene::createGhost(eng::Vec2 pos, const std::string& guid, int level,
                            const MyUtils::MyCallbackWithSceneObject& callback) {
    if (!ghostTemplate) {
        logWarning("ghostTemplate is null!");
        return;
    }
    Ghost::createInstance(this, ghostTemplate.get(), pos, guid, level, [this, callback](const eng::GameObject* obj) {
        if (!obj) return;
        // Ghosts go into the same list as MapEnemy, so saving, pausing and clearing treat both
        // kinds alike.
        if (MapEnemy* e = const_cast<eng::GameObject*>(obj)->get<MapEnemy>()) mapEnemies.emplace_back(e);
        if (callback) callback(obj);
    });
}

void BaseScene::saveEnemyData() {
    TempData* td = TempData::Instance();
    if (!td) return;
    std::vector<std::string> guids;
    for (const eng::Ref<MapEnemy>& ref : mapEnemies) {
        if (!isLiving(ref)) continue;
        MapEnemy* e = ref.get();
        if (!e->data) {
            logWarning("there is no enemy data!");
            continue;
        }
        eng::Vec3 p = e->transform().position();
        e->data->pos = {p.x, p.y};
        // Keyed by guid, so saving the same enemy again replaces its entry instead of adding one.
        td->enemyDic.insert_or_assign(e->data->guid, e->data);
        guids.push_back(e->data->guid);
    }
    // Stored even when empty: otherwise a scene left with no living enemies would bring back those
    // of an earlier visit.
    td->sceneEnemies.insert_or_assign(MyUtils::getCurrentSceneName(), std::move(guids));
}

// Returns how many listed enemies still have a record, not how many were made. With three guids,
// one without a record, one dead and one alive, it returns 2 and makes one enemy.
int BaseScene::initEnemies() {
    TempData* td = TempData::Instance();
    if (!td) return 0;
    auto listIt = td->sceneEnemies.find(MyUtils::getCurrentSceneName());
    if (listIt == td->sceneEnemies.end()) return 0;
    // A copy: making a ghost may change the records while the list is walked.
    std::vector<std::string> guids = listIt->second;
    int count = 0;
    for (const std::string& guid : guids) {
        auto it = td->enemyDic.find(guid);
        if (it == td->enemyDic.end() || !it->second) continue;
        ++count;
        EnemyDataPtr record = it->second;
        if (record->status == EnemyData::Status::Death) continue;
        if (record->type == EnemyData::Type::MapEnemy) {
            createEnemy(record->pos, false);
        } else {
            createGhost(record->pos, record->guid, record->level, [this, record](const eng::GameObject* obj) {
                // A ghost that was dying when saved finishes doing so here. It leaves the list
                // first, so it is no longer paused or saved, and its record becomes Death, so the
                // next visit skips it.
                if (record->status != EnemyData::Status::Dying) return;
                MapEnemy* ghost = obj ? const_cast<eng::GameObject*>(obj)->get<MapEnemy>() : nullptr;
                if (!ghost) return;
                removeEnemy(ghost);
                ghost->destroySelf(3, true);
                record->status = EnemyData::Status::Death;
            });
        }
    }
    return count;
}

void BaseScene::clearEnemies() {
    // Drops the records of all scenes. The guid lists in sceneEnemies stay, but initEnemies skips
    // a guid without a record.
    if (TempData* td = TempData::Instance()) td->enemyDic.clear();
    // Moved to a local list first, so that a removeEnemy call during destroySelf could not disturb
    // the loop.
    std::vector<eng::Ref<MapEnemy>> enemies = std::move(mapEnemies);
    mapEnemies.clear();
    for (const eng::Ref<MapEnemy>& e : enemies)
        if (e) e->destroySelf(0.4f, false);
}

MapEnemy* BaseScene::getEnemy(const std::string& npcGuid) const {
    for (const eng::Ref<MapEnemy>& e : mapEnemies)
        if (e && e->getGuid() == npcGuid) return e.get();
    return nullptr;
}

// Only takes the enemy off the list, without destroying it; one that is not listed is ignored.
void BaseScene::removeEnemy(MapEnemy* e) {
    auto it = std::find_if(mapEnemies.begin(), mapEnemies.end(), [e](const eng::Ref<MapEnemy>& r) { return r.get() == e; });
    if (it != mapEnemies.end()) mapEnemies.erase(it);
}

void BaseScene::pauseAllEnemies() {
    for (const eng::Ref<MapEnemy>& e : mapEnemies)
        if (isLiving(e)) e->pause();
}

void BaseScene::resumeAllEnemies() {
    for (const eng::Ref<MapEnemy>& e : mapEnemies)
        if (isLiving(e)) e->resume();
}
