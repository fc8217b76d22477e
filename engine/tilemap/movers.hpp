#pragma once
// What moves on a tile map. Motion happens on fixed steps only: a TileBody goes its direction at
// its maximum speed and, when the tile map stops one axis, slides along the other. The movers turn
// two axis values into a body's direction and a facing; the player's mover hands them to the
// vehicle it drives, and a vehicle carries the player and sets it down when it lands.
//
// Objects that move carry a Body beside these, so that trigger volumes see them.
#include <functional>
#include <string>

#include "engine/core/object.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math.hpp"

namespace eng {

class TileMap;
class BoxVolume;
class PlayerMover;
class VehicleMover;

class TileBody : public ComponentT<TileBody> {
public:
    Vec2 direction;  // per unit of maxSpeed; set by the movers
    Vec2 prevPos;    // the position before the last step
    // World units really moved by the steps since the last takeTravelled (a teleport is no step).
    float travelled = 0;
    float takeTravelled() {
        float t = travelled;
        travelled = 0;
        return t;
    }
    float maxSpeed = 1;  // world units per second at a direction of length 1
    bool collisions = true;
    uint32_t passMask = 1;  // PassWalk
    // The foot box, from the object's position.
    Vec2 footOffset{0, -0.1f};
    Vec2 footSize{0.2f, 0.1f};

    // The foot box at pos (+ offset) touches a cell the mask does not pass (or leaves the map).
    // Without a tile map nothing collides.
    bool collidesAt(Vec2 pos, Vec2 offset = {}) const;
    // One step of dt seconds: the whole move, or the free axis alone, or none.
    void stepBy(float dt);
    void onStart() override;
    void onFixedStep() override;
};

// Facing and a walk cycle for placeholders and sprites drawn by direction.
class DirectionalAnimation : public ComponentT<DirectionalAnimation> {
public:
    Vec2 facing{0, -1};
    bool animating = false;
    int frame = 0;
    int frameCount = 2;
    float fps = 8;

    // Down 0, Down-Right 1, Right 2, Up-Right 3, Up 4, Up-Left 5, Left 6, Down-Left 7.
    int direction8() const;
    static int direction8Of(Vec2 v);
    static Vec2 vectorOf(int direction8);
    void setDirection8(int d) { facing = vectorOf(d); }
    // Stops the cycle and shows that frame.
    void stopAtFrame(int f);
    void onFrame() override;

private:
    float clock_ = 0;
};

class CharacterMover : public ComponentT<CharacterMover> {
public:
    // The axis values (each -1..1 times the character's speed factor) become the body's direction;
    // a non-zero move also turns the facing and plays the walk, a zero one stops the walk.
    virtual void move(float ax, float ay);
    Vec2 lastAxes() const { return axes_; }

protected:
    Vec2 axes_;
};

class PlayerMover : public ComponentT<PlayerMover, CharacterMover> {
public:
    // While set, moves go to the vehicle and the player rides on it.
    Ref<VehicleMover> vehicle;
    void move(float ax, float ay) override;
    void visitRefs(const RefVisitor& v) override { v(vehicle); }
};

class VehicleMover : public ComponentT<VehicleMover> {
public:
    enum Kind { Boat = 0, Aircraft = 1 };
    Kind kind = Boat;
    Ref<PlayerMover> player;
    // Where the player may set foot, tested with this offset from the landing point.
    Vec2 landingOffset;
    bool landing = false;
    Vec3 landingPoint;
    // An aircraft flies at height 1 and comes down before the player steps out.
    float altitude = 0;
    float descentPerStep = 0.1f;

    // The pass bits of the kind: water for a boat, everything for an aircraft.
    uint32_t passMask() const;
    int direction8() const;
    void move(float ax, float ay);
    // Links the two movers (both ways); the player rides from now on.
    void link(PlayerMover& p);
    void unlink();
    // The landing has been agreed: the vehicle stops, comes down, and the player walks to the point;
    // once there (squared distance at most 0.02, pulled a quarter of the way per fixed step) the
    // player's object gets the named message "leaveVehicleSuccess" with this vehicle's object.
    void beginLanding(Vec3 point);

    void onStart() override;
    void onFixedStep() override;
    void visitRefs(const RefVisitor& v) override { v(player); }
};

// Moves its object towards a target (seek, arrive, follow) or at random (wander), limited by a
// maximum force and speed; through the object's TileBody when it has one.
class Steering : public ComponentT<Steering> {
public:
    enum Mode { Seek, Arrive, Wander, Follow };
    Vec2 velocity, acceleration;
    float maxForce = 1, maxSpeed = 1;
    Mode mode = Seek;
    Ref<Transform> target;
    float arriveRadius = 0.5f;  // slowing down inside it (Arrive, Follow)
    float followDistance = 0.4f;

    void onFixedStep() override;
    void visitRefs(const RefVisitor& v) override { v(target); }
};

// A volume that moves the player elsewhere: to a teleporter of another scene, or (blank target
// scene) to one of this scene. It acts when the player's mover enters it (with teleportOnEnter) or
// stays in it while the activation key is down; at most once every 10 frames over all teleporters.
// The move itself is the game's: doTeleport calls the installed handler.
class TeleporterBase : public ComponentT<TeleporterBase> {
public:
    std::string targetScene, targetTeleporter;
    bool teleportOnEnter = true;
    Key activationKey = Key::Count;  // Count: none

    using Handler = std::function<void(TeleporterBase&, GameObject& who)>;
    // The game's move, installed once; it outlives the resets between tests. Null: nothing moves.
    static void setHandler(Handler h);
    // A blank or white-space target scene names this scene.
    bool targetsSameScene() const;
    virtual void doTeleport(GameObject& who);
    // Applies the rate rule; true when the teleport went ahead.
    bool tryTeleport(GameObject& who);

    void onVolumeEnter(BoxVolume& other) override;
    void onVolumeExit(BoxVolume& other) override;
    void onFrame() override;

private:
    Ref<GameObject> inside_;
};

}  // namespace eng
