// Bodies of the player stand-in: its stored position and facing go through the hand-over state;
// picking an object up and releasing it refresh the scene's interact and release buttons.
#include "game/world/Player.hpp"

#include "engine/input/input.hpp"
#include "engine/time/time.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/model/Monster.hpp"
#include "game/util/MyUtilsRandom.hpp"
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
    TempData* td = TempData::Instance();
    if (!td) return;
    facing = td->playerDir;
    if (auto* anim = gameObject().get<eng::DirectionalAnimation>(); anim && (facing.x != 0 || facing.y != 0))
        anim->facing = facing;
}

void Player::saveDirection() {
    // The walk's facing is the animation's.
    if (auto* anim = gameObject().get<eng::DirectionalAnimation>()) facing = anim->facing;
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

void Player::onMoving(float deltaDistance) {
    if (!isAbleToTriggerEnemy()) return;
    walkDistance += deltaDistance;
    if (walkDistance <= WALK_DISTANCE_TRIGGER) return;
    walkDistance = 0;
    if (GameData::Instance)
        for (const MonsterPtr& m : GameData::Instance->getActiveMonsters())
            if (m && m->isAlive()) {
                m->increaseHp(1);
                m->increaseMp(1);
            }
    attemptTriggerEenmy(7);
}

bool Player::isAbleToTriggerEnemy() const {
    BaseScene* scene = GameManager::getCurrScene();
    return scene && scene->isAbleToTriggerEnemy();
}

bool Player::attemptTriggerEenmy(int chanceNum) {
    if (!isAbleToTriggerEnemy()) return false;
    if (!MyUtils::chance(chanceNum)) return false;
    GameManager::getCurrScene()->meetEnemy();
    return true;
}

void Player::onFrame() {
    if (auto* body = gameObject().get<eng::TileBody>())
        if (float d = body->takeTravelled(); d > 0) onMoving(d);
    if (bPaused) return;
    // The action key: Return or the keypad's Enter, on release; nothing under a pop-up. (Leaving a
    // driven vehicle by it comes with the vehicles.)
    if ((eng::Input::keyUp(eng::Key::Return) || eng::Input::keyUp(eng::Key::KeypadEnter)) && !vehicle) {
        BaseScene* scene = GameManager::getCurrScene();
        if (!scene || !scene->isShowingPopupDlg()) {
            stop(false);
            interact();
        }
    }
    const float ax = eng::Input::axis("Horizontal"), ay = eng::Input::axis("Vertical");
    if (ax != 0 || ay != 0) {
        moveTarget.reset();
        moveToCallback_ = {};
        keyMoving_ = true;
        moveByDistance(ax, ay);
        return;
    }
    if (keyMoving_) {
        keyMoving_ = false;
        stop(false);
    }
    if (!moveTarget) return;
    // The foot point is the bottom of the body's foot box.
    eng::Vec2 foot = transform().position().xy();
    if (auto* body = gameObject().get<eng::TileBody>()) foot = foot + body->footOffset;
    eng::Vec2 d = *moveTarget - foot;
    float dist = d.length();
    eng::Vec2 here = transform().position().xy();
    // Judged only across a physics step: a frame without one moves nothing.
    const int64_t step = eng::Time::fixedStepCount();
    bool blocked = false;
    if (step != lastStep_) {
        blocked = !skipDeltaCheck_ && eng::Vec2::distance(here, lastStepPos_) < 0.0001f;
        skipDeltaCheck_ = false;
        lastStepPos_ = here;
        lastStep_ = step;
    }
    if (dist > 0.05f && !blocked) {
        if (auto* mover = gameObject().get<eng::CharacterMover>()) mover->move(d.x / dist, d.y / dist);
        return;
    }
    moveTarget.reset();
    stop(true);
    if (auto cb = std::move(moveToCallback_)) {
        moveToCallback_ = {};
        cb();
    }
}
