/*
 * Turns axis values and steering into motion on the tile map, and runs vehicle rides and
 * teleporters. The movers and Steering write a direction into the object's TileBody, and the
 * body's own fixed step turns that into a position after asking the tile map. While a player is
 * linked to a vehicle, its axis values are passed on, and the vehicle's fixed step writes the
 * player's position, both riding and landing. Teleporters remember the player inside their volume
 * and share one frame stamp, which spaces their teleports out.
 */
#include "engine/tilemap/movers.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/physics/volume.hpp"
#include "engine/platform/log.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "engine/time/time.hpp"

namespace eng {

namespace {
struct TeleportState {
    // Far enough back that a teleport at frame 0 already passes the 10-frame rule.
    int64_t lastFrame = -1000;
};
TeleportState& tp() {
    static TeleportState s;
    return s;
}
[[maybe_unused]] const bool kReset = Statics::onReset([] { tp() = TeleportState{}; });
// Installed once by the game at start-up; it survives the resets between tests like a hook.
TeleporterBase::Handler& teleportHandler() {
    static TeleporterBase::Handler h;
    return h;
}

// A move turns the facing to its main axis (as the walk sprites are drawn) and plays the walk; no
// move stops it.
void faceAlong(DirectionalAnimation* anim, float ax, float ay) {
    if (!anim) return;
    if (ax != 0 || ay != 0) {
        anim->facing = std::fabs(ax) >= std::fabs(ay) ? Vec2{ax > 0 ? 1.0f : -1.0f, 0} : Vec2{0, ay > 0 ? 1.0f : -1.0f};
        anim->animating = true;
    } else {
        anim->animating = false;
    }
}

// Keeps z, so moving on the map never changes an object's depth.
void placeXY(Transform& t, Vec2 p) {
    Vec3 cur = t.position();
    t.setPosition({p.x, p.y, cur.z});
}
}  // namespace

// ---------------------------------------------------------------- body

bool TileBody::collidesAt(Vec2 pos, Vec2 offset) const {
    TileMap* map = TileMap::instance();
    if (!map) return false;
    Vec2 c = pos + footOffset + offset;
    Vec2 h = footSize * 0.5f;
    // Only the four corners are sampled, so the foot box must be no larger than a cell for the
    // test to cover it.
    for (Vec2 corner : {Vec2{c.x - h.x, c.y - h.y}, Vec2{c.x + h.x, c.y - h.y}, Vec2{c.x + h.x, c.y + h.y},
                        Vec2{c.x - h.x, c.y + h.y}})
        if (map->blocked(corner, passMask)) return true;
    return false;
}

void TileBody::stepBy(float dt) {
    Vec2 pos = transform().position().xy();
    // Set before the early returns, so prevPos equals the position after a step that did not move.
    prevPos = pos;
    if (direction.x == 0 && direction.y == 0) return;
    Vec2 d = direction * (maxSpeed * dt);
    Vec2 to = pos;
    // Tries the full move, then x alone, then y alone. With d = (0.02, 0.02) and a wall to the
    // right, the first two collide and the body slides by (0, 0.02), adding 0.02 to travelled.
    if (!collisions || !collidesAt(pos + d)) to = pos + d;
    else if (d.x != 0 && !collidesAt(pos + Vec2{d.x, 0})) to = pos + Vec2{d.x, 0};
    else if (d.y != 0 && !collidesAt(pos + Vec2{0, d.y})) to = pos + Vec2{0, d.y};
    if (to == pos) return;
    placeXY(transform(), to);
    travelled += Vec2::distance(pos, to);
}

void TileBody::onStart() { prevPos = transform().position().xy(); }
void TileBody::onFixedStep() { stepBy(float(Time::fixedDeltaTime())); }

// ---------------------------------------------------------------- animation

int DirectionalAnimation::direction8Of(Vec2 v) {
    if (v.x == 0 && v.y == 0) return 0;
    // Sectors of 45 degrees around the eight directions, counted from Down towards Right.
    float a = std::atan2(v.x, -v.y);  // 0 = down, +pi/2 = right
    // Adding 0.5 before the floor centres each sector on its direction. Left (-1, 0) gives -pi/2,
    // so -2 + 0.5 floors to -2, which the wrap below turns into 6.
    int d = int(std::floor(a / (3.14159265f / 4) + 0.5f));
    return ((d % 8) + 8) % 8;
}

int DirectionalAnimation::direction8() const { return direction8Of(facing); }

// Any integer wraps, so -1 gives 7, Down-Left. Diagonals are not normalised; their length is about
// 1.41.
Vec2 DirectionalAnimation::vectorOf(int d) {
    static const Vec2 v[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    return v[((d % 8) + 8) % 8];
}

void DirectionalAnimation::stopAtFrame(int f) {
    animating = false;
    frame = std::clamp(f, 0, std::max(0, frameCount - 1));
    clock_ = 0;
}

void DirectionalAnimation::onFrame() {
    if (!animating || frameCount <= 1 || fps <= 0) return;
    clock_ += float(Time::deltaTime());
    // At 8 fps with 2 frames, a clock of 0.3 s gives int(2.4) = 2, so frame 0.
    frame = int(clock_ * fps) % frameCount;
}

// ---------------------------------------------------------------- movers

void CharacterMover::move(float ax, float ay) {
    axes_ = {ax, ay};
    if (auto* body = gameObject().get<TileBody>()) body->direction = axes_;
    faceAlong(gameObject().get<DirectionalAnimation>(), ax, ay);
}

void PlayerMover::move(float ax, float ay) {
    if (VehicleMover* v = vehicle.get()) {
        // Kept here too, so lastAxes still reports the input while riding; the player's own body
        // and facing stay untouched.
        axes_ = {ax, ay};
        v->move(ax, ay);
        return;
    }
    CharacterMover::move(ax, ay);
}

uint32_t VehicleMover::passMask() const { return kind == Boat ? PassBoat : (PassWalk | PassBoat | PassAir); }

int VehicleMover::direction8() const {
    auto* anim = gameObject().get<DirectionalAnimation>();
    return anim ? anim->direction8() : 0;
}

void VehicleMover::move(float ax, float ay) {
    if (landing) return;
    if (auto* body = gameObject().get<TileBody>()) body->direction = {ax, ay};
    faceAlong(gameObject().get<DirectionalAnimation>(), ax, ay);
}

void VehicleMover::link(PlayerMover& p) {
    player = &p;
    p.vehicle = this;
    if (auto* body = p.gameObject().get<TileBody>()) body->direction = {};
    if (kind == Aircraft) altitude = 1;
}

void VehicleMover::unlink() {
    if (PlayerMover* p = player.get()) p->vehicle.reset();
    player.reset();
}

void VehicleMover::beginLanding(Vec3 point) {
    landing = true;
    landingPoint = point;
    if (auto* body = gameObject().get<TileBody>()) {
        body->direction = {};
        body->collisions = false;
    }
    if (auto* anim = gameObject().get<DirectionalAnimation>()) anim->animating = false;
}

void VehicleMover::onStart() {
    // The mask is taken from kind once, so kind must be set before the start.
    if (auto* body = gameObject().get<TileBody>()) body->passMask = passMask();
}

void VehicleMover::onFixedStep() {
    PlayerMover* p = player.get();
    if (!p) return;
    Transform& pt = p->transform();
    if (!landing) {
        // The driver rides along, hidden by the game.
        Vec3 me = transform().position();
        pt.setPosition({me.x, me.y, pt.position().z});
        return;
    }
    // The descent finishes before the player moves: from 1 at 0.1 per step, about ten fixed steps.
    if (altitude > 0) {
        altitude = std::max(0.0f, altitude - descentPerStep);
        return;
    }
    Vec2 at = pt.position().xy();
    Vec2 to{landingPoint.x, landingPoint.y};
    Vec2 d = to - at;
    // The limit is about 0.14 units. From 1 unit away the distance shrinks by a quarter per step
    // and passes it after seven pulls; the player is not snapped to the exact point.
    if (d.x * d.x + d.y * d.y > 0.02f) {
        placeXY(pt, at + d * 0.25f);
        return;
    }
    // The landing state is cleared before the message goes out, so its receiver sees a finished
    // landing. The link remains; until unlink is called, the next step puts the player back on the
    // vehicle.
    landing = false;
    if (auto* body = gameObject().get<TileBody>()) body->collisions = true;
    p->gameObject().sendMessage("leaveVehicleSuccess", Ref<GameObject>(&gameObject()));
}

// ---------------------------------------------------------------- steering

void Steering::onFixedStep() {
    const float dt = float(Time::fixedDeltaTime());
    Vec2 pos = transform().position().xy();
    Vec2 desired;
    Transform* t = target.get();
    if (mode == Wander) {
        float a = float(Random::value() * 6.283185307179586);
        desired = Vec2{std::cos(a), std::sin(a)} * maxSpeed;
    } else if (t) {
        Vec2 d = t->position().xy() - pos;
        float dist = d.length();
        float stopAt = mode == Follow ? followDistance : 0;
        if (dist > stopAt && dist > 0) {
            float speed = maxSpeed;
            // With followDistance 0.4 and arriveRadius 0.5, a target 0.65 away gives 0.25 / 0.5,
            // half of maxSpeed.
            if ((mode == Arrive || mode == Follow) && dist - stopAt < arriveRadius)
                speed = maxSpeed * (dist - stopAt) / arriveRadius;
            desired = d * (speed / dist);
        }
    }
    // Without a target, or within the stop distance, desired is zero and this brakes. maxForce
    // caps the velocity change per step and is not scaled by dt.
    Vec2 steer = desired - velocity;
    float f = steer.length();
    if (f > maxForce && f > 0) steer = steer * (maxForce / f);
    acceleration = steer;
    velocity = velocity + acceleration;
    float v = velocity.length();
    if (v > maxSpeed && v > 0) velocity = velocity * (maxSpeed / v);
    if (auto* body = gameObject().get<TileBody>()) {
        // Divided by the body's maxSpeed because stepBy multiplies by it again: velocity 0.5 with
        // a body speed of 2 gives direction 0.25.
        body->direction = body->maxSpeed > 0 ? velocity * (1 / body->maxSpeed) : Vec2{};
    } else {
        placeXY(transform(), pos + velocity * dt);
    }
}

// ---------------------------------------------------------------- teleporter

void TeleporterBase::setHandler(Handler h) { teleportHandler() = std::move(h); }

bool TeleporterBase::targetsSameScene() const {
    return std::all_of(targetScene.begin(), targetScene.end(), [](char c) { return std::isspace((unsigned char)c); });
}

void TeleporterBase::doTeleport(GameObject& who) {
    if (teleportHandler()) teleportHandler()(*this, who);
    else Log::warning("no teleport handler is installed; " + gameObject().name() + " does nothing");
}

bool TeleporterBase::tryTeleport(GameObject& who) {
    int64_t now = Time::frameCount();
    if (now - tp().lastFrame < 10) return false;
    // Stamped before the move, so a volume entered during doTeleport is refused. After a teleport
    // at frame 100, frame 109 is refused and 110 goes ahead.
    tp().lastFrame = now;
    doTeleport(who);
    return true;
}

void TeleporterBase::onVolumeEnter(BoxVolume& other) {
    GameObject& g = other.gameObject();
    if (!g.get<PlayerMover>()) return;
    // Remembered even when teleportOnEnter is off, since the activation key in onFrame needs it.
    inside_ = &g;
    if (teleportOnEnter) tryTeleport(g);
}

void TeleporterBase::onVolumeExit(BoxVolume& other) {
    if (inside_.get() == &other.gameObject()) inside_.reset();
}

void TeleporterBase::onFrame() {
    if (activationKey == Key::Count) return;
    if (GameObject* g = inside_.get(); g && Input::key(activationKey)) tryTeleport(*g);
}

}  // namespace eng
