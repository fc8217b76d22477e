// Bodies of the player stand-in: its stored position and facing go through the hand-over state;
// picking an object up and releasing it refresh the scene's interact and release buttons.
#include "game/world/Player.hpp"

#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"

bool Player::loadPosition() {
    TempData* td = TempData::Instance();
    if (!td || td->playerPos.x <= -9000 || td->playerPos.y <= -9000) return false;
    const eng::Vec2 pos = td->playerPos;
    setCenterBottomPos(pos);
    td->resetPlayerPos();
    if (MyScene* s = MyScene::getCurrScene()) s->setCameraPosition(pos);
    return true;
}

void Player::savePosition() {
    if (TempData* td = TempData::Instance()) td->playerPos = transform().position().xy();
}

void Player::loadDirection() {
    if (TempData* td = TempData::Instance()) facing = td->playerDir;
}

void Player::saveDirection() {
    if (TempData* td = TempData::Instance()) td->playerDir = facing;
}

void Player::driveVehicle(MapVehicle* aVehicle, bool bImmediately) {
    (void)bImmediately;
    if (vehicle || !aVehicle) return;
    vehicle = aVehicle;
    if (TempData* td = TempData::Instance()) td->drivingVehicleName = aVehicle->gameObject().name();
}

void Player::pickObject(eng::GameObject* obj) {
    if (!obj || pickedObj) return;
    pickedObj = obj;
    if (BaseScene* scene = GameManager::getCurrScene()) scene->updateReleaseObjButton();
}

void Player::releaseObject() {
    if (!pickedObj) return;
    pickedObj.reset();
    if (BaseScene* scene = GameManager::getCurrScene()) scene->updateReleaseObjButton();
}
