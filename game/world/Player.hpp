#pragma once
// The player's character and the vehicles it drives. The player turns held keys and tap targets
// into movement (the scene base feeds it the joystick), uses what is in front with the action key,
// carries one puzzle piece, counts the distance walked towards regeneration and encounters, boards
// and leaves boats and aircraft, and hands its position and facing to the next scene.
#include <array>
#include <string>

#include "engine/tilemap/movers.hpp"
#include "game/world/Character.hpp"
#include "game/world/TownPortal.hpp"

class MapVehicle;
class PuzzleObject;

class Player : public eng::ComponentT<Player, Character> {
public:
    static constexpr float WALK_DISTANCE_TRIGGER = 3.0f;
    static constexpr float MAX_SPEED = 1.0f;
    static constexpr std::array<const char*, 4> FACE_SPRITE_NAMES{"face_m_08", "face_f_04", "face_m_40", "face_f_14"};

    eng::Ref<eng::GameObject> progressBar, progressInnerBar;
    eng::Ref<eng::PlayerMover> pc;
    eng::Ref<MapObject> targetMapObj;
    eng::Ref<eng::GameObject> marker;
    float walkDistance = 0;
    eng::Ref<PuzzleObject> pickedObject;
    eng::Ref<MapVehicle> vehicle;
    eng::Ref<Character> interactingChar;

    void _initVariables() override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void periodCall() override {}
    void pause() override;
    bool interact() override;
    bool isCollidable() const override;
    void disableCollision() override;
    void enableCollision() override;
    void savePosition() override;
    bool loadPosition() override;
    void moveTo(eng::Vec2 pos, MyUtils::MyCallback callback = {}) override;
    void onMoving(float deltaDistance) override;
    void initQuest() override {}
    // The action key: Return or keypad Enter released.
    virtual void detectKeyCode();

    void speakNothing();
    bool attemptTriggerEenmy(int chanceNum);
    bool isAbleToTriggerEnemy() const;
    void pickupObject(PuzzleObject* obj);
    void releaseObject();
    bool hasPickedObj() const { return bool(pickedObject); }
    void driveVehicle(MapVehicle* aVehicle, bool bImmediately);
    bool attemptLeaveVehicle();
    // Called by name by the vehicle's mover once the player stands on the landing point.
    void leaveVehicleSuccess(eng::GameObject* vehicleObj);
    void leaveVehicleSuccess(eng::Vec3 landingPos);
    void leaveVehicleFailed();
    void saveDirection();
    void loadDirection();
    void onLeave() { bMovable = false; }
    void showMarker();
    void hideMarker();
    void incrSpeed();
    void decrSpeed();

    // While driving, the distance it was carried; else the character's.
    float calculateDeltaDistance() override;

    void visitRefs(const eng::RefVisitor& v) override;

    ENG_MESSAGES(Player, Character, ENG_MSG(releaseObject), ENG_MSG(leaveVehicleFailed), ENG_MSG(incrSpeed),
                 ENG_MSG(decrSpeed),
                 ::eng::MessageTable::Entry{"leaveVehicleSuccess",
                                            ::eng::detail::makeHandler<Self>(
                                                static_cast<void (Player::*)(eng::GameObject*)>(&Player::leaveVehicleSuccess))})
};

class MapVehicle : public eng::ComponentT<MapVehicle, MapObject> {
public:
    static constexpr float MIN_MOVE_DISTANCE = 0.05f;
    static constexpr float MIN_MOVE_DELTA_DISTANCE = 0.0001f;

    eng::Ref<eng::VehicleMover> vc;
    eng::Ref<Player> player;
    float speed = 1;
    eng::Vec2 targetPos{-9999, -9999};
    eng::Vec2 lastPos;
    bool bMoving = false, bSkipCheckDeltaDistance = false;
    bool bAppearByQuest = false;
    std::string revealQuestId;
    Quest::State revealQuestState = Quest::State::Completed;

    void pause() override;
    bool interact() override;
    void _initVariables() override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDisabled() override;
    eng::Vec2 getSize() override;
    virtual bool stop(bool bForce);
    virtual void onMoving(float deltaDistance);
    virtual void onStop();

    void moveTo(eng::Vec2 pos);
    void updateMovement(float ax, float ay);
    bool leave();
    void occupy(Player* p);
    bool isOccupied() const { return bool(player); }
    int getDirection() const;

    void visitRefs(const eng::RefVisitor& v) override {
        MapObject::visitRefs(v);
        v(vc);
        v(player);
    }

private:
    SteerJudge judge_;
    bool isTargetPositionExist() const { return targetPos.x > -9000 && targetPos.y > -9000; }
};

// The landing test the game adds to a vehicle's mover: true when the player may step out at the
// point ahead (a boat, by its facing) or below (an aircraft); the landing then begins. A refused
// landing sends "leaveVehicleFailed" to the player's object.
bool attemptLeave(eng::VehicleMover& vc);
