#pragma once
// Stand-ins for the map objects, characters and vehicles of world exploration until they are
// built: what the game scene base and the scene change call of them, with their contracts. The
// world exploration work replaces this file under the same names.
#include <string>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"
#include "game/util/MyUtils.hpp"

class BaseScene;

// What every interactable map object answers.
class IMapObject {
public:
    virtual ~IMapObject() = default;
    virtual bool isActive() const = 0;
    virtual bool interact() { return false; }
    virtual void reset() {}
    virtual void pause() {}
    virtual void resume() {}
};

class MapObject : public eng::ComponentT<MapObject>, public IMapObject {
public:
    std::string guid;
    bool bPaused = false;

    bool isActive() const override { return isActiveAndEnabled(); }
    void pause() override { bPaused = true; }
    void resume() override { bPaused = false; }
    // The middle of the object's bottom edge at pos; a stand-in object has no extent, so its
    // position is the point itself.
    void setCenterBottomPos(eng::Vec2 pos) {
        eng::Vec3 p = transform().position();
        transform().setPosition({pos.x, pos.y, p.z});
    }
    // After delay seconds of scaled time, while the object is active.
    void delayProcess(float delay, MyUtils::MyCallback callback) {
        if (!gameObject().activeInHierarchy()) return;
        startRoutine(runDelay(delay, std::move(callback)));
    }

private:
    static eng::Routine runDelay(float delay, MyUtils::MyCallback callback) {
        co_await eng::Wait{delay};
        if (callback) callback();
    }
};

class Character : public eng::ComponentT<Character, MapObject> {
public:
    std::string nameKey;
    float opacity = 1;
    // The last line spoken (the stand-in has no speech bubble: it only records it).
    std::string lastSpokenKey;

    virtual void init() {}
    void setOpacity(float value) { opacity = value; }
    void fadeIn(float duration, MyUtils::MyCallback callback = {}) {
        (void)duration;
        opacity = 1;
        if (callback) callback();
    }
    bool speak(const std::string& msgKey, bool bForce, float speed, MyUtils::MyCallback callback) {
        (void)bForce;
        (void)speed;
        if (!isActive() || msgKey.empty()) return false;
        lastSpokenKey = msgKey;
        if (callback) callback();
        return true;
    }
    virtual void dialogDidHide() {}
};

class MapVehicle : public eng::ComponentT<MapVehicle> {};

class Player : public eng::ComponentT<Player, Character> {
public:
    eng::Ref<Character> interactingChar;
    eng::Ref<MapVehicle> vehicle;
    eng::Vec2 facing{0, -1};

    // The stored position, when both coordinates are set: applied once, then forgotten.
    virtual bool loadPosition();
    virtual void savePosition();
    void loadDirection();
    void saveDirection();
    void driveVehicle(MapVehicle* aVehicle, bool bImmediately);
    void releaseObject() {}
    void visitRefs(const eng::RefVisitor& v) override {
        v(interactingChar);
        v(vehicle);
    }
};

class TownPortal : public eng::ComponentT<TownPortal> {
public:
    std::string targetScene;
    std::string targetSpot;
    void setTargetCity(int cityIdx, const std::string& spot) {
        targetScene = "City" + std::to_string(cityIdx) + "Scene";
        targetSpot = spot;
    }
};
