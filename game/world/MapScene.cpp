/*
 * Runs a world map on top of BaseScene: the start draws spots for resource piles and builds them,
 * and each unpaused tick counts down to the next enemy spawn and then ticks the enemies. The
 * children of spawnLayer serve both jobs, enemies by component and piles by child index, so
 * reordering them moves the listed piles. The scene holds neither record itself: the spawn
 * countdown lives in TempData, the pile count and spot list in SceneData. Piles are only a view of
 * that list, which has to be filled before they are shown.
 */
#include "game/world/MapScene.hpp"

#include <algorithm>

#include "game/core/EnumSupport.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SceneData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyCustValue.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/MapObject.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/Player.hpp"

// The base call covers the inherited references; a new Ref member of this class belongs in this
// list too.
void MapScene::visitRefs(const eng::RefVisitor& v) {
    BaseScene::visitRefs(v);
    v(areaLayer);
    v(spawnLayer);
    v(mazeLayer);
    v(randomMazeLayer);
    v(resourceLayer);
    v(resObjTemplate);
    v(pickaxe);
    v(btnLeaveVehicle);
    v(boat);
    v(balloon);
}

// ---------------------------------------------------------------- creation and start

void MapScene::_initVariables() {
    BaseScene::_initVariables();
    eng::Transform* objects = objectLayer.get();
    if (!objects) return;
    eng::Transform* parent = objects->parent();
    int at = objects->siblingIndex() + 1;
    const char* names[] = {"Area Layer", "Spawn Layer", "Maze Layer", "Random Maze Layer"};
    eng::Ref<eng::Transform>* slots[] = {&areaLayer, &spawnLayer, &mazeLayer, &randomMazeLayer};
    for (size_t i = 0; i < 4; ++i) {
        eng::Transform* layer = objects->find(names[i]);
        if (!layer && parent) layer = parent->find(names[i]);
        if (!layer) {
            layer = &eng::create(names[i], parent)->transform();
            layer->setPosition({0, 0, 0});
        }
        // Only layers beside the object layer are ordered; one found beneath it keeps its place
        // and uses up no index. With the object layer at 3 and all four newly made, they land at 4
        // to 7.
        if (parent && layer->parent() == parent) layer->setSiblingIndex(at++);
        *slots[i] = layer;
    }
}

void MapScene::onCreate() {
    BaseScene::onCreate();
    // A second map scene removes itself before it can overwrite the running map's index in
    // TempData.
    if (Instance && Instance != this) {
        eng::destroy(this);
        return;
    }
    Instance = this;
    if (TempData* td = TempData::Instance()) td->currMapIndex = index;
    if (pickaxe) pickaxe->setActive(false);
    if (btnLeaveVehicle) btnLeaveVehicle->gameObject().setActive(false);
}

void MapScene::onDestroyed() {
    // A rejected duplicate is destroyed as well, and must not clear the pointer to the scene that
    // is still running.
    if (Instance == this) Instance = nullptr;
    BaseScene::onDestroyed();
}

void MapScene::onStart() {
    BaseScene::onStart();
    getData();
    checkRandomObjGuids(randomMazeLayer.get());
    checkRandomObjGuids(objectLayer.get());
    // Drawing comes before showing, because showResourceObjects reads the list that this call
    // fills.
    generateResourceObjects(false);
    showResourceObjects();
}

// ---------------------------------------------------------------- tick and enemies

void MapScene::tick() {
    BaseScene::tick();
    if (!bPaused) tickEnemies(ENEMY_SPAWN_INTERVAL);
}

void MapScene::tickEnemies(int interval) {
    if (TempData* td = TempData::Instance()) {
        td->generateEnemyRemainTime -= 1;
        // With interval 20 a pass sets 20 and the next comes 20 ticks later; a countdown at 0 or
        // below gives a pass on the very next tick.
        if (td->generateEnemyRemainTime <= 0) {
            td->generateEnemyRemainTime = interval;
            attemptGenerateEnemies();
        }
    }
    // A copy: an enemy whose life ends leaves the list later, but a spawn may add to it now.
    std::vector<eng::Ref<MapEnemy>> enemies = mapEnemies;
    for (const eng::Ref<MapEnemy>& e : enemies)
        if (e && e->isActiveAndEnabled()) e->tick();
}

// Emptied references may still sit in the list, so its size is not the count; inactive enemies do
// count.
int MapScene::enemyCount() const {
    return int(std::count_if(mapEnemies.begin(), mapEnemies.end(), [](const eng::Ref<MapEnemy>& e) { return bool(e); }));
}

bool MapScene::isAbleToGenerateEnemy() const { return enemyCount() < MAX_ENEMIES; }

void MapScene::attemptGenerateEnemies() {
    eng::Transform* layer = spawnLayer.get();
    if (!layer) return;
    if (!isAbleToGenerateEnemy()) {
        log("enemies are too many!");
        return;
    }
    if (!player) return;
    // Counted once: every point of the pass sees the same room left.
    const int n = enemyCount();
    const eng::Vec2 foot = player->getFootPos();
    // The points are gathered first, so the walk does not depend on the layer's children staying
    // unchanged while enemies are generated.
    std::vector<eng::Ref<MapEnemySpawnPoint>> points;
    for (size_t i = 0; i < layer->childCount(); ++i)
        if (MapEnemySpawnPoint* p = layer->childAt(i)->gameObject().get<MapEnemySpawnPoint>()) points.emplace_back(p);
    for (const eng::Ref<MapEnemySpawnPoint>& p : points) {
        if (!p) continue;
        const eng::Vec2 at = p->transform().position().xy();
        // The distance limit is exclusive. With 12 enemies counted, each point in reach is handed
        // 18.
        if ((at - foot).length() < MAX_SPAWN_DISTANCE) p->attemptGenerate(MAX_ENEMIES - n);
    }
}

// ---------------------------------------------------------------- reaching objects

IMapObject* MapScene::triggerNearbyObjects() {
    // Objects the base scene finds take precedence; piles are tried only when it returns none.
    if (IMapObject* found = BaseScene::triggerNearbyObjects()) return found;
    eng::Transform* layer = resourceLayer.get();
    if (!layer || !layer->gameObject().activeInHierarchy()) return nullptr;
    for (size_t i = 0; i < layer->childCount(); ++i) {
        eng::GameObject& g = layer->childAt(i)->gameObject();
        // Piles replaced by showResourceObjects may still be in the layer awaiting destruction and
        // must not be picked.
        if (g.goingAway() || !g.activeInHierarchy()) continue;
        IMapObject* mo = g.get<IMapObject>();
        // The first pile in child order wins, not the nearest one, and it is returned whatever
        // interact() reports.
        if (mo && mo->isPlayerNearby()) {
            mo->interact();
            return mo;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- resource piles

void MapScene::generateResourceObjects(bool bForce) {
    SceneData* d = getData();
    if (!d) return;
    // This runs before the flag and count are read, since it may refresh the record.
    d->attemptGenerateResource(bForce);
    if (d->bHasGeneratedRes) return;
    // Without spots there is nothing to draw from (an index into no children).
    const int spots = spawnLayer ? int(spawnLayer->childCount()) : 0;
    if (spots == 0) {
        log("there is no resource spot; no pile is placed.");
        return;
    }
    // Set only once spots exist, so a call without any leaves the draw open for later. A draw that
    // falls short still counts as done.
    d->bHasGeneratedRes = true;
    std::vector<int>& list = d->resAppearIndexList;
    int misses = 0;
    while (int(list.size()) < d->resCount) {
        const int i = MyUtils::randomInt(spots);
        if (std::find(list.begin(), list.end(), i) != list.end()) {
            // Misses add up over the whole draw, and the tenth ends it. That stops the loop when
            // more piles are due than spots exist: with 3 spots and a count of 5, the list stays
            // at 3.
            if (++misses >= MAX_RESOURCE_DRAW_MISSES) break;
            continue;
        }
        list.push_back(i);
    }
}

namespace {
void emptyLayer(eng::Transform& layer) {
    // Counting upwards relies on destroy leaving the child list intact during the loop; immediate
    // removal would skip children.
    for (size_t i = 0; i < layer.childCount(); ++i) eng::destroy(&layer.childAt(i)->gameObject());
}
}  // namespace

void MapScene::showResourceObjects() {
    SceneData* d = getData();
    if (!resourceLayer || !spawnLayer || !d) return;
    emptyLayer(*resourceLayer);
    if (!resObjTemplate) {
        logWarning("there is no resource object template!");
        return;
    }
    const int spots = int(spawnLayer->childCount());
    for (int idx : d->resAppearIndexList) {
        if (idx < 0 || idx >= spots) continue;  // a list from a map that had more spots
        const eng::Vec3 at = spawnLayer->childAt(size_t(idx))->position();
        eng::GameObject* pile = eng::instantiate(*resObjTemplate, resourceLayer.get());
        pile->transform().setPosition({at.x, at.y, 0});
        if (MapObject* mo = pile->get<MapObject>()) mo->bGenerateGuid = false;
        MyCustValue* v = pile->get<MyCustValue>();
        if (!v) v = &pile->add<MyCustValue>();
        // The spot index travels with the pile, as notifyPickupResourceObject needs that number to
        // free the spot.
        v->num1 = idx;
    }
}

void MapScene::clearResourceObjects() {
    if (SceneData* d = getData()) {
        // bHasGeneratedRes is left alone, so while it stays set generateResourceObjects draws no
        // new spots.
        d->resCount = 0;
        d->resAppearIndexList.clear();
    }
    if (resourceLayer) emptyLayer(*resourceLayer);
}

void MapScene::notifyPickupResourceObject(int idx) {
    SceneData* d = getData();
    if (!d) return;
    // Count and list shrink together, 5 and 5 to 4 and 4, so a taken pile leaves no gap to refill.
    // The count never drops below 0, and an unlisted index still lowers it.
    if (d->resCount > 0) {
        --d->resCount;
        log("resCount: " + std::to_string(d->resCount));
    }
    auto& list = d->resAppearIndexList;
    auto it = std::find(list.begin(), list.end(), idx);
    if (it != list.end()) {
        list.erase(it);
        log("the resource spot is free again. index: " + std::to_string(idx));
    }
}

// ---------------------------------------------------------------- vehicles

void MapScene::showLeaveVehicleButton() {
    if (btnLeaveVehicle) btnLeaveVehicle->gameObject().setActive(true);
    // The two buttons are swapped, so the interact button returns only through
    // hideLeaveVehicleButton.
    if (btnInteract) btnInteract->gameObject().setActive(false);
}

void MapScene::hideLeaveVehicleButton() {
    if (btnLeaveVehicle) btnLeaveVehicle->gameObject().setActive(false);
    if (btnInteract) btnInteract->gameObject().setActive(true);
}

void MapScene::doLeaveVehicle() {
    if (player) player->attemptLeaveVehicle();
}

// ---------------------------------------------------------------- music

void MapScene::playBGM(bool bForce) {
    // Without game data the state is Unknown, which falls through to the base scene's music.
    const Const::WorldEndCond cond = GameData::Instance ? GameData::Instance->worldCond : Const::WorldEndCond::Unknown;
    (void)bForce;  // the world's state decides; a plain map leaves the choice to the scene base
    switch (cond) {
        case Const::WorldEndCond::Madness: SoundManager::playBGM("bgm_map3", true); break;
        case Const::WorldEndCond::Peace: SoundManager::playBGM("bgm_map2", true); break;
        default: BaseScene::playBGM(false); break;
    }
}

// ---------------------------------------------------------------- developer hooks

void MapScene::testing2() {
    BaseScene::testing2();
    // This empties the live event record, not just a log, before the areas are listed.
    if (GameData::Instance) GameData::Instance->getEvents().clear();
    if (!areaLayer) return;
    for (size_t i = 0; i < areaLayer->childCount(); ++i) {
        eng::GameObject& g = areaLayer->childAt(i)->gameObject();
        if (const MapArea* a = g.get<MapArea>()) log("[" + g.name() + "] area: " + a->getName());
    }
}

void MapScene::testing3() {
    BaseScene::testing3();
    for (MonsterType t : GameManager::getMonsterTypeListByElement(Const::Element::Water, 0))
        log("water monster: " + enum_support::nameOrNumber(t));
}
