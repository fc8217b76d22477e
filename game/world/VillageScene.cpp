/*
 * Keeps a single village scene current through a static pointer and binds it to its entrance
 * object and town record. Creation claims the pointer, start looks the town up and logs a warning
 * when there is none, and destruction gives the pointer up.
 */
#include "game/world/VillageScene.hpp"

#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/town/City.hpp"
#include "game/world/MapZone.hpp"

void VillageScene::visitRefs(const eng::RefVisitor& v) {
    BaseScene::visitRefs(v);
    v(entrance);
}

void VillageScene::_initVariables() {
    eng::Transform* t = objectLayer ? objectLayer->find("Entrance") : nullptr;
    entrance = t ? &t->gameObject() : nullptr;
}

void VillageScene::onCreate() {
    BaseScene::onCreate();
    if (Instance && Instance != this) {
        eng::destroy(&gameObject());
        return;
    }
    Instance = this;
}

void VillageScene::onDestroyed() {
    // A duplicate turned away in onCreate never became Instance, so its teardown must not clear
    // the first scene's pointer.
    if (Instance == this) Instance = nullptr;
    BaseScene::onDestroyed();
}

void VillageScene::onStart() {
    BaseScene::onStart();
    checkRandomObjGuids(objectLayer.get());
    city = GameManager::getCurrCity();
    if (!city) {
        const MapZoneType z = TempData::Instance() ? TempData::Instance()->currZone : MapZoneType::Unknown;
        logWarning("city data is null! currZone: " + MapZone::getNameByType(z));
    }
}
