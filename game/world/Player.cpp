// The player: keys and targets, the action key, carried pieces, walking towards regeneration and
// encounters, vehicles and the hand-over of position and facing. And the vehicles themselves.
#include "game/world/Player.hpp"

#include "engine/input/input.hpp"
#include "engine/physics/volume.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "engine/time/time.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/core/SoundManager.hpp"
#include "game/world/PuzzleObject.hpp"
#include "game/world/WorldScenes.hpp"

// ---------------------------------------------------------------- start

void Player::_initVariables() {
    Character::_initVariables();
    pc = gameObject().get<eng::PlayerMover>();
}

void Player::onCreate() {
    Character::onCreate();
    // Looks again only when _initVariables did not leave a mover.
    if (!pc) pc = gameObject().get<eng::PlayerMover>();
    if (progressBar) progressBar->setActive(false);
}

void Player::onStart() {
    Character::onStart();
    bDetectPlayer = false;
    setAnimating(false);
    setMaxSpeed(MAX_SPEED);
    // The marker is a child of the player, so it moves along with it. It is created hidden, and
    // showMarker and hideMarker only toggle it; on a world map it is twice as large as elsewhere.
    eng::GameObject* m = eng::create("Marker", &transform());
    auto& msr = m->add<eng::SpriteRenderer>();
    msr.sprite = MyUtils::getSpriteFromSheet("white_circle_s");
    msr.color = MyColor::red;
    const float s = MapScene::Instance ? 3.0f : 1.5f;
    m->transform().localScale = {s, s, 1};
    m->transform().localPosition = {0, 0, -3};
    m->setActive(false);
    marker = m;
}

void Player::showMarker() {
    if (marker) marker->setActive(true);
}

void Player::hideMarker() {
    if (marker) marker->setActive(false);
}

// ---------------------------------------------------------------- every frame

void Player::onFrame() {
    // Each frame handles the action key, then the carried piece, then movement. Movement has a
    // fixed priority: held direction keys first, then a vehicle, then a walk to a target, which
    // the base class carries out.
    if (bPaused) return;
    detectKeyCode();
    // Placed before the bMovable check, so the carried piece stays in front of the player even
    // when walking is barred.
    if (PuzzleObject* piece = pickedObject.get()) piece->transform().setPosition(getFrontPos());
    if (!bMovable) return;
    const float x = eng::Input::axis("Horizontal"), y = eng::Input::axis("Vertical");
    if (x != 0 || y != 0) {
        // Direction keys override a pending walk: without dropping the target, the player would
        // head for it again once the keys are let go.
        resetTargetPosition();
        updateMovement(x, y);
        hideRelatedUIs();
        onMoving(calculateDeltaDistance());
        return;
    }
    if (vehicle) {
        // The vehicle steers itself towards the shared target; the ride still counts as distance.
        onMoving(calculateDeltaDistance());
        if (!isTargetPositionExist() && bMoving) stop(false);
        return;
    }
    if (!isTargetPositionExist()) {
        stop(false);
        // Called for its side effect; the distance is dropped, so that movement while idle does
        // not count towards an encounter.
        calculateDeltaDistance();
        return;
    }
    Character::onFrame();
}

float Player::calculateDeltaDistance() {
    // On foot the base class measures the distance; aboard it is the straight line between this
    // call's position and the last one's.
    if (!vehicle) return Character::calculateDeltaDistance();
    const eng::Vec2 now = position();
    const float d = eng::Vec2::distance(lastPos, now);
    lastPos = now;
    // The body's own count is taken and discarded, so that the ride is not counted a second time.
    if (pcb) pcb->takeTravelled();
    return d;
}

void Player::detectKeyCode() {
    // Acts on release of the key. Aboard, the key means only leaving, and that happens before the
    // popup check; on foot, an open popup swallows the key.
    if (!eng::Input::keyUp(eng::Key::Return) && !eng::Input::keyUp(eng::Key::KeypadEnter)) return;
    if (vehicle) {
        attemptLeaveVehicle();
        return;
    }
    BaseScene* s = getScene();
    if (s && s->isShowingPopupDlg()) return;
    stop(false);
    interact();
}

bool Player::interact() {
    // Tries the targeted object, then putting down a carried piece, then nearby objects, and stops
    // at the first that applies. A player holding a piece therefore releases it before using
    // anything nearby.
    if (MapObject* t = targetMapObj.get()) {
        t->interact();
        // The cast gives null for an object that is not a character, which clears the previous
        // partner; the nearby branch below keeps it instead.
        interactingChar = dynamic_cast<Character*>(t);
        return true;
    }
    if (hasPickedObj()) {
        releaseObject();
        return true;
    }
    BaseScene* s = getScene();
    IMapObject* used = s ? s->triggerNearbyObjects() : nullptr;
    if (used) {
        if (auto* c = dynamic_cast<Character*>(used)) interactingChar = c;
        return true;
    }
    speakNothing();
    return false;
}

void Player::speakNothing() { speak("S_CHAR_MSG_PLAYER_NOTHING_HAPPEN"); }

void Player::pause() {
    Character::pause();
    // Zero input stops the mover, since onFrame returns early while paused and would not do it.
    updateMovement(0, 0);
}

void Player::moveTo(eng::Vec2 pos, MyUtils::MyCallback callback) {
    // Both get the target: the vehicle steers by its own copy, while the player's copy keeps
    // onFrame from stopping the ride.
    if (MapVehicle* v = vehicle.get()) v->moveTo(pos);
    Character::moveTo(pos, std::move(callback));
}

// ---------------------------------------------------------------- walking

void Player::onMoving(float deltaDistance) {
    Character::onMoving(deltaDistance);
    if (!isAbleToTriggerEnemy()) return;
    // Distance counts only where enemies can be met, on foot or aboard. Passing the limit resets
    // the count to zero, so any surplus is lost.
    walkDistance += deltaDistance;
    if (walkDistance <= WALK_DISTANCE_TRIGGER) return;
    walkDistance = 0;
    if (GameData::Instance)
        for (const MonsterPtr& m : GameData::Instance->getActiveMonsters())
            if (m && m->isAlive()) {
                // Each full stretch gives every living active monster 1 HP and 1 MP before the
                // encounter roll.
                m->increaseHp(1);
                m->increaseMp(1);
            }
    attemptTriggerEenmy(7);
}

bool Player::isAbleToTriggerEnemy() const {
    const BaseScene* s = getScene();
    return s && s->isAbleToTriggerEnemy();
}

bool Player::attemptTriggerEenmy(int chanceNum) {
    // This check also proves that getScene() is not null for the call below.
    if (!isAbleToTriggerEnemy()) return false;
    if (!MyUtils::chance(chanceNum)) return false;
    getScene()->meetEnemy();
    return true;
}

// ---------------------------------------------------------------- puzzle pieces

void Player::pickupObject(PuzzleObject* obj) {
    if (!obj) return;
    // Only one piece is carried at a time; releasing the old one first restores its collision.
    if (pickedObject) releaseObject();
    pickedObject = obj;
    // The piece is moved to the player's front every frame, so it must not block while carried.
    obj->disableCollision();
    if (!obj->pickupSound.empty()) SoundManager::play(obj->pickupSound);
    if (BaseScene* s = getScene()) s->updateReleaseObjButton();
}

void Player::releaseObject() {
    if (PuzzleObject* p = pickedObject.get()) {
        p->enableCollision();
        if (!p->releaseSound.empty()) SoundManager::play(p->releaseSound);
        pickedObject.reset();
    }
    // Runs even when nothing was carried, so the button always matches the current state.
    if (BaseScene* s = getScene()) s->updateReleaseObjButton();
}

// ---------------------------------------------------------------- vehicles

void Player::driveVehicle(MapVehicle* aVehicle, bool bImmediately) {
    // A player already aboard cannot switch vehicles directly; the first one has to be left.
    if (vehicle || !aVehicle) return;
    vehicle = aVehicle;
    aVehicle->occupy(this);
    if (pc && aVehicle->vc) aVehicle->vc->link(*pc);
    // Immediate boarding hides the player at once and plays no sound; otherwise the player fades
    // out.
    if (bImmediately) setOpacity(0);
    else fadeOut(0.3f);
    // The collider stays off for the whole ride and is turned on again in leaveVehicleSuccess.
    if (m_collider) m_collider->setEnabled(false);
    if (MapScene* ms = MapScene::Instance) ms->showLeaveVehicleButton();
    if (!bImmediately) SoundManager::play("leave_sound");
    if (TempData* td = TempData::Instance()) td->drivingVehicleName = aVehicle->gameObject().name();
}

bool Player::attemptLeaveVehicle() {
    MapVehicle* v = vehicle.get();
    if (!v || !v->isOccupied()) return false;
    // True means that the landing has begun, not ended: the player's vehicle reference stays set
    // until leaveVehicleSuccess. A refused landing also keeps the stored vehicle name.
    if (!v->leave()) return false;
    if (TempData* td = TempData::Instance()) td->drivingVehicleName.reset();
    return true;
}

void Player::leaveVehicleSuccess(eng::GameObject* vehicleObj) {
    eng::VehicleMover* m = vehicleObj ? vehicleObj->get<eng::VehicleMover>() : nullptr;
    // Uses the landing point stored in the vehicle's mover, or the player's present position if
    // there is no mover.
    leaveVehicleSuccess(m ? m->landingPoint : transform().position());
}

void Player::leaveVehicleSuccess(eng::Vec3 landingPos) {
    // A target given while aboard was the vehicle's to reach.
    resetTargetPosition();
    setPosition({landingPos.x, landingPos.y});
    // Both remembered positions move to the landing spot, otherwise the jump ashore would look
    // like distance travelled.
    if (pcb) pcb->prevPos = position();
    lastPos = position();
    if (m_collider) m_collider->setEnabled(true);
    fadeIn(0.3f);
    if (MapVehicle* v = vehicle.get()) {
        if (v->vc) {
            // The facing must be read while the mover is still linked and the vehicle still
            // referenced, so unlink and reset follow.
            changeDirection(v->vc->direction8());
            v->vc->unlink();
        }
        vehicle.reset();
    }
    if (MapScene* ms = MapScene::Instance) ms->hideLeaveVehicleButton();
    SoundManager::play("leave_sound");
}

void Player::leaveVehicleFailed() {
    // Reached by message from attemptLeave when the landing spot is blocked; the player stays
    // aboard.
    SoundManager::playError();
    if (BaseScene* s = getScene()) s->growl("S_GROWL_LANDING_FAILED");
}

// ---------------------------------------------------------------- position and facing

void Player::savePosition() {
    if (TempData* td = TempData::Instance()) td->playerPos = position();
}

bool Player::loadPosition() {
    TempData* td = TempData::Instance();
    // A coordinate of -9000 or less on either axis counts as no stored position, so {-9999, -9999}
    // returns false.
    if (!td || td->playerPos.x <= -9000 || td->playerPos.y <= -9000) return false;
    const eng::Vec2 pos = td->playerPos;
    setPositionXY(pos);
    // The stored position is used once. The local copy taken before the reset still serves the
    // camera.
    td->resetPlayerPos();
    if (MyScene* s = MyScene::getCurrScene()) s->setCameraPosition(pos);
    return true;
}

void Player::saveDirection() {
    if (TempData* td = TempData::Instance()) td->playerDir = getDirection();
}

// Unlike the position, the stored facing is not cleared after use.
void Player::loadDirection() {
    // A zero vector is no facing stored: the player keeps the one it has.
    if (TempData* td = TempData::Instance(); td && (td->playerDir.x != 0 || td->playerDir.y != 0))
        setDirection(td->playerDir);
}

// ---------------------------------------------------------------- collisions and speed

bool Player::isCollidable() const { return MapObject::isCollidable() && pcb && pcb->collisions; }

void Player::disableCollision() { Character::disableCollision(); }
void Player::enableCollision() { Character::enableCollision(); }

void Player::incrSpeed() {
    if (MapVehicle* v = vehicle.get()) {
        // Aboard, the vehicle's body changes speed and the player's own speed stays put. The limit
        // is tested before the step, so 9 becomes 10 and then stays.
        if (auto* b = v->gameObject().get<eng::TileBody>(); b && b->maxSpeed < 10) b->maxSpeed += 1;
        return;
    }
    if (maxSpeed() < 10) setMaxSpeed(maxSpeed() + 1);
}

void Player::decrSpeed() {
    if (MapVehicle* v = vehicle.get()) {
        // The lower limit works the same way: 2 becomes 1, and 1 is left alone.
        if (auto* b = v->gameObject().get<eng::TileBody>(); b && b->maxSpeed > 1) b->maxSpeed -= 1;
        return;
    }
    if (maxSpeed() > 1) setMaxSpeed(maxSpeed() - 1);
}

void Player::visitRefs(const eng::RefVisitor& v) {
    Character::visitRefs(v);
    v(progressBar);
    v(progressInnerBar);
    v(pc);
    v(targetMapObj);
    v(marker);
    v(pickedObject);
    v(vehicle);
    v(interactingChar);
}

// ---------------------------------------------------------------- vehicles

void MapVehicle::_initVariables() {
    MapObject::_initVariables();
    vc = gameObject().get<eng::VehicleMover>();
}

void MapVehicle::onCreate() {
    MapObject::onCreate();
    if (!vc) vc = gameObject().get<eng::VehicleMover>();
}

void MapVehicle::onStart() {
    MapObject::onStart();
    loadPosition();
    // Taken after loadPosition, so that the move to the saved place does not count as travel.
    lastPos = transform().position().xy();
    if (bAppearByQuest && !revealQuestId.empty()) {
        QuestPtr q = GameData::Instance ? GameData::Instance->getQuest(revealQuestId) : nullptr;
        // A quest-bound vehicle shows only when its quest is found and has reached the required
        // state; without game data it is hidden.
        gameObject().setActive(q && q->state >= revealQuestState);
    }
}

void MapVehicle::onDisabled() { savePosition(); }

eng::Vec2 MapVehicle::getSize() { return MyUtils::getColliderSize(&gameObject()); }

bool MapVehicle::interact() {
    Player* p = getScene() ? getScene()->player.get() : nullptr;
    if (!p) return false;
    p->driveVehicle(this, false);
    return true;
}

void MapVehicle::pause() {
    MapObject::pause();
    updateMovement(0, 0);
}

void MapVehicle::moveTo(eng::Vec2 pos) {
    // A paused vehicle ignores new targets and keeps the one it had.
    if (bPaused) return;
    targetPos = pos;
    // Handed to the blocked test in onFrame, because a vehicle starting from rest has not covered
    // any distance yet.
    bSkipCheckDeltaDistance = true;
}

void MapVehicle::updateMovement(float ax, float ay) {
    if (vc) vc->move(ax, ay);
}

void MapVehicle::onFrame() {
    // Without a driver the vehicle reads no keys and follows no target.
    if (!player || bPaused) return;
    const float x = eng::Input::axis("Horizontal"), y = eng::Input::axis("Vertical");
    const eng::Vec2 here = transform().position().xy();
    if (x != 0 || y != 0) {
        // The pair -9999 stands for no target, so the keys cancel a ride in progress.
        targetPos = {-9999, -9999};
        updateMovement(x, y);
        hideRelatedUIs();
        onMoving(eng::Vec2::distance(lastPos, here));
        lastPos = here;
        return;
    }
    if (!isTargetPositionExist()) {
        stop(false);
        return;
    }
    // Targets are compared with the bottom edge, not the centre: at y 5 with height 1, the foot is
    // at 4.5.
    const eng::Vec2 foot{here.x, here.y - getSize().y / 2};
    const eng::Vec2 d = targetPos - foot;
    const float dist = d.length();
    if (dist > MIN_MOVE_DISTANCE) {
        if (!vc) {
            MyUtils::logWarning("[" + gameObject().name() + "] there is no vehicle controller!");
            return;
        }
        // Dividing by the distance leaves only the direction: an offset of {3, 4} has length 5 and
        // gives {0.6, 0.8} times speed.
        updateMovement(d.x / dist * speed, d.y / dist * speed);
        // Measures the way covered since the last frame, as here was read before this frame's
        // input.
        const float delta = eng::Vec2::distance(lastPos, here);
        lastPos = here;
        onMoving(delta);
        // While the way is free the ride goes on; a blocked vehicle falls through to the forced
        // stop and gives up its target.
        if (!judge_.blocked(bSkipCheckDeltaDistance, delta, MIN_MOVE_DELTA_DISTANCE)) return;
    }
    // Forced, as for characters: a target within reach ends the move of a vehicle at rest too.
    stop(true);
}

bool MapVehicle::stop(bool bForce) {
    // Unforced, a vehicle at rest reports false and keeps its target; a forced stop clears it in
    // any case.
    if (!bMoving && !bForce) return false;
    updateMovement(0, 0);
    targetPos = {-9999, -9999};
    onStop();
    return true;
}

void MapVehicle::onMoving(float deltaDistance) {
    (void)deltaDistance;
    // The distance is unused here because Player::onFrame counts the ride itself.
    bMoving = true;
}

void MapVehicle::onStop() {
    lastPos = transform().position().xy();
    bMoving = false;
}

bool MapVehicle::leave() {
    // The landing test comes first, so a refused landing changes neither driver nor target.
    if (!vc || !attemptLeave(*vc)) return false;
    player.reset();
    targetPos = {-9999, -9999};
    bMoving = false;
    return true;
}

void MapVehicle::occupy(Player* p) { player = p; }

// Without a mover the direction is 0.
int MapVehicle::getDirection() const { return vc ? vc->direction8() : 0; }

// ---------------------------------------------------------------- the landing test

bool attemptLeave(eng::VehicleMover& vc) {
    eng::PlayerMover* pm = vc.player.get();
    if (!pm) return false;
    // The default way out is half a unit downwards. A boat uses its facing instead, or a zero
    // vector without an animation, which puts the point on the boat itself.
    eng::Vec2 dir{0, -0.5f};
    if (vc.kind == eng::VehicleMover::Boat) {
        auto* anim = vc.gameObject().get<eng::DirectionalAnimation>();
        dir = anim ? anim->facing : eng::Vec2{};
    }
    const eng::TileMap* map = eng::TileMap::instance();
    const float cell = map ? map->cellSize.x : 0.32f;
    const eng::Vec3 at = vc.transform().position();
    // With a cell of 0.32, a boat facing {1, 0} lands its player 0.256 to the right, while the
    // default direction gives 0.128 down. The depth stays the player's own.
    eng::Vec3 point{at.x + dir.x * cell * 0.8f, at.y + dir.y * cell * 0.8f, pm->transform().position().z};
    // The player's feet are tested at the point itself (with the vehicle's landing offset): a boat
    // beside the shore lands its player just over the edge.
    bool blocked = false;
    auto* body = pm->gameObject().get<eng::TileBody>();
    if (body && map) blocked = map->blocked(eng::Vec2{point.x, point.y} + vc.landingOffset, body->passMask);
    if (!blocked && body && dir.length() > 0) {
        // Just over the edge, the player's foot box may still reach back over the water, where it
        // could not walk on: the point moves on along the way out until the whole box stands free
        // (within a cell).
        Player* p = pm->gameObject().get<Player>();
        // Raises the tested position from the feet to the middle of the body, less 0.05: a height
        // of 0.6 gives 0.25.
        const float lift = p ? p->getSize().y / 2 - 0.05f : 0;
        // Normalised, so eight steps make one cell whatever the length of dir: 0.04 each for a
        // cell of 0.32.
        const eng::Vec2 step = dir * (cell / 8 / dir.length());
        for (int i = 0; i < 8 && body->collidesAt({point.x, point.y + lift}); ++i) {
            const eng::Vec2 next{point.x + step.x, point.y + step.y};
            // A step onto a blocked spot ends the search and keeps the last free point.
            if (map->blocked(next + vc.landingOffset, body->passMask)) break;
            point.x = next.x;
            point.y = next.y;
        }
    }
    // An aircraft must also stand free itself, so a clear spot for the player is not enough.
    if (vc.kind == eng::VehicleMover::Aircraft)
        if (auto* own = vc.gameObject().get<eng::TileBody>()) blocked = blocked || own->collidesAt(at.xy());
    if (blocked) {
        pm->gameObject().sendMessage("leaveVehicleFailed");
        return false;
    }
    // Only an accepted point gets here; Player::leaveVehicleSuccess completes the landing on the
    // player's side.
    vc.beginLanding(point);
    return true;
}
