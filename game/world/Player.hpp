#pragma once
#include <array>
#include <optional>
// Stand-ins for the map objects, characters and vehicles of world exploration until they are
// built: what the game scene base and the scene change call of them, with their contracts. The
// world exploration work replaces this file under the same names.
#include <string>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/SoundManager.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MyUtils.hpp"

class BaseScene;
class Quest;

// What every interactable map object answers.
class IMapObject {
public:
    virtual ~IMapObject() = default;
    virtual bool isActive() const = 0;
    virtual bool interact() { return false; }
    virtual void reset() {}
    virtual void pause() {}
    virtual void resume() {}
    // False (with a warning) when the scene has no player; the stand-ins know no distance, so a
    // flag says whether the player stands by.
    virtual bool isPlayerNearby() const { return bPlayerNearby; }
    virtual std::string getRevealSoundEffectName() const { return std::string(); }
    bool bPlayerNearby = false;
};

class MapObject : public eng::ComponentT<MapObject>, public IMapObject {
public:
    std::string guid;
    bool bPaused = false;

    bool isActive() const override { return isActiveAndEnabled(); }
    // The destroy hook the scene runs when it removes the object: stops and pauses it.
    virtual void onDestroy() {
        ++destroyHookCalls;
        stopAllRoutines();
        pause();
    }
    int destroyHookCalls = 0;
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

enum class CharacterType : int { Unknown = 0, NPC = 1, Monster = 2, Player = 3 };

class Character : public eng::ComponentT<Character, MapObject> {
public:
    using Type = CharacterType;
    Type type = Type::Unknown;
    int level = 1;
    std::string questId;
    std::string nameKey;
    // Calls of the stand-in's display hooks, for the scene's quest marks.
    int initCalls = 0, updateDisplayCalls = 0, deathSoundCalls = 0;
    float opacity = 1;
    // The last line spoken (the stand-in has no speech bubble: it only records it).
    std::string lastSpokenKey;

    virtual void init() { ++initCalls; }
    virtual void updateDisplay() { ++updateDisplayCalls; }
    // The localised name (the key itself until characters have their own tables).
    virtual std::string getName(bool bShowTitle = false) const {
        (void)bShowTitle;
        return nameKey.empty() ? gameObject().name() : nameKey;
    }
    // Movement through the object's tile-map mover (none: the motion is only kept, so that the
    // scene's controls can be followed). moveByDistance heads by (dx, dy) (each -1..1) until
    // stopped; stop ends any motion and answers whether there was one.
    bool bMoving = false;
    eng::Vec2 moveDistance;
    int moveByDistanceCalls = 0, stopCalls = 0;
    virtual void moveByDistance(float dx, float dy) {
        ++moveByDistanceCalls;
        bMoving = true;
        moveDistance = {dx, dy};
        if (auto* mover = gameObject().get<eng::CharacterMover>()) mover->move(dx, dy);
    }
    virtual bool stop(bool bForce) {
        (void)bForce;
        ++stopCalls;
        const bool was = bMoving;
        bMoving = false;
        moveDistance = {};
        if (auto* mover = gameObject().get<eng::CharacterMover>()) mover->move(0, 0);
        return was;
    }
    void playDeathSFX() {
        ++deathSoundCalls;
        SoundManager::play("attack/attack_slash_sound");
    }
    void fadeOutAndHide(float duration, MyUtils::MyCallback callback = {}) {
        Fade::Out(&gameObject(), duration, [this, callback] {
            gameObject().setActive(false);
            if (callback) callback();
        });
    }
    void fadeOutAndDestroy(float duration, MyUtils::MyCallback callback = {}) {
        Fade::Out(&gameObject(), duration, callback);
        eng::destroy(&gameObject(), duration);
    }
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
    // A quest changed its state (null: the character's own quest): refreshes the quest mark, moves
    // the character 0.03 s later when its move condition is met, and for a quest linked to a random
    // maze resets the maze (Completed) or opens its entrance (Accepted). Stand-in: nothing.
    virtual void questDidChangeState(Quest* targetQuest) { (void)targetQuest; }
};

class MapVehicle : public eng::ComponentT<MapVehicle> {};

class Player : public eng::ComponentT<Player, Character> {
public:
    // World units walked per regeneration step and encounter roll.
    static constexpr float WALK_DISTANCE_TRIGGER = 3.0f;
    // Distance walked since the last regeneration step (only while encounters are allowed).
    float walkDistance = 0;
    // A step of deltaDistance walked: past 3.0 units the living active monsters regain 1 HP and
    // 1 MP and an encounter is rolled at 7 percent (the excess is dropped).
    void onMoving(float deltaDistance);
    // False when the scene allows no encounters; else a percent roll, the scene meeting the enemy
    // on success.
    bool attemptTriggerEenmy(int chanceNum);
    bool isAbleToTriggerEnemy() const;
    // The player's four portraits, indexed by the chosen avatar (the saved character index).
    static constexpr std::array<const char*, 4> FACE_SPRITE_NAMES{"face_m_08", "face_f_04", "face_m_40", "face_f_14"};
    eng::Ref<Character> interactingChar;
    eng::Ref<MapVehicle> vehicle;
    eng::Vec2 facing{0, -1};

    // The stored position, when both coordinates are set: applied once, then forgotten.
    virtual bool loadPosition();
    virtual void savePosition();
    void loadDirection();
    void saveDirection();
    void driveVehicle(MapVehicle* aVehicle, bool bImmediately);
    // The player's mark on the minimap, shown while the minimap is; a player without one ignores it.
    eng::Ref<eng::GameObject> marker;
    void showMarker() {
        if (marker) marker->setActive(true);
    }
    void hideMarker() {
        if (marker) marker->setActive(false);
    }
    // The object the player carries, if any. Picking one up and releasing it refresh the scene's
    // interact and release buttons.
    eng::Ref<eng::GameObject> pickedObj;
    bool hasPickedObj() const { return bool(pickedObj); }
    void pickObject(eng::GameObject* obj);
    void releaseObject();
    // Walks its foot point to pos (stopping within 0.05, or when a step gets nowhere), then runs
    // callback once.
    std::optional<eng::Vec2> moveTarget;
    int moveToCalls = 0;
    virtual void moveTo(eng::Vec2 pos, MyUtils::MyCallback callback) {
        ++moveToCalls;
        bMoving = true;
        moveTarget = pos;
        moveToCallback_ = std::move(callback);
        skipDeltaCheck_ = true;
    }
    // The arrow keys (or W, A, S, D) walk while held; a tap target walks to it.
    void onFrame() override;
    // The stand-in has no target object: a held object is released, else the scene's nearby
    // objects answer (a character among them becomes interactingChar).
    bool interact() override;
    void visitRefs(const eng::RefVisitor& v) override {
        v(interactingChar);
        v(vehicle);
        v(marker);
        v(pickedObj);
    }

    // The release button sends "releaseObject" to the player.
    ENG_MESSAGES(Player, eng::Component, ENG_MSG(releaseObject))

private:
    MyUtils::MyCallback moveToCallback_;
    bool skipDeltaCheck_ = false;
    bool keyMoving_ = false;
    eng::Vec2 lastStepPos_;
    int64_t lastStep_ = -1;
};

class TownPortal : public eng::ComponentT<TownPortal> {
public:
    std::string targetScene;
    std::string targetSpot;
    // Seconds until it hides by itself; negative: never.
    float autoHideDur = 30;
    bool bTeleporterEnabled = false;
    // Activates it, enables its teleporter, plays its sound and hides it after autoHideDur.
    void show() {
        stopAllRoutines();
        gameObject().setActive(true);
        bTeleporterEnabled = true;
        SoundManager::play("town_portal_sound");
        if (autoHideDur >= 0) startRoutine(hideLater(autoHideDur));
    }
    void hide() {
        stopAllRoutines();
        gameObject().setActive(false);
    }
    void disable() { bTeleporterEnabled = false; }
    void setTargetScene(const std::string& sceneName, const std::string& spot) {
        targetScene = sceneName;
        targetSpot = spot;
    }
    void setTargetCity(int cityIdx, const std::string& spot) {
        targetScene = "City" + std::to_string(cityIdx) + "Scene";
        targetSpot = spot;
    }

private:
    eng::Routine hideLater(float delay) {
        co_await eng::Wait{delay};
        gameObject().setActive(false);
    }
};
