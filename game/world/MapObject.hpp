#pragma once
// Everything the player can walk up to and use on a map. IMapObject is what the scene asks of such
// an object; MapObject is the full base (speech bubble, notify mark, interaction cool-down, a
// periodic watch of the player, a position remembered for the run), MapSimpleObject the light one
// (no bubble, no cool-down, fades with its collider). Both keep a one-shot "triggered" flag by
// guid: in the saved state, or only for the run when the object is temporary.
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"
#include "game/util/MyUtils.hpp"

class BaseScene;
namespace eng {
class BoxVolume;
class Body;
class SpriteRenderer;
class Sprite;
}  // namespace eng

class IMapObject {
public:
    virtual ~IMapObject() = default;
    virtual eng::GameObject* getSceneObject() = 0;
    virtual bool isActive() const = 0;
    virtual bool isPlayerNearby() const = 0;
    virtual void reset() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool interact() = 0;
    virtual std::string getRevealSoundEffectName() const = 0;
};

namespace map_objects {
// A fresh identity: 32 lower-case hexadecimal digits from the system's random source (the seeded
// game generator is left alone, so a generated guid never shifts the game's draws).
std::string freshGuid();
// The saved or, for a temporary object, the run's triggered flag under guid.
bool isTriggered(const std::string& guid, bool bTemp);
bool setAsTriggered(const std::string& guid, bool bTemp);
bool setAsNotTriggered(const std::string& guid, bool bTemp);
}  // namespace map_objects

class MapObject : public eng::ComponentT<MapObject>, public IMapObject {
public:
    static constexpr float INTERACT_DEFAULT_DURATION = 1.0f;
    static constexpr float SPEAKING_DEFAULT_DURATION = 3.0f;
    // The cool-down counts down in steps of this many seconds.
    static constexpr float COOL_DOWN_STEP = 0.7f;

    bool bGenerateGuid = false;
    std::string guid;
    bool bTempObject = false;
    eng::Ref<BaseScene> scene;
    eng::Ref<eng::BoxVolume> m_collider;
    eng::Ref<eng::GameObject> area;
    eng::Ref<eng::GameObject> dialogue;
    eng::Ref<eng::GameObject> notifyDlg;
    eng::Ref<eng::GameObject> centerAnchor;
    bool bHandleSendMessage = true;
    eng::Ref<eng::GameObject> targetObject;
    std::string targetMethodName;
    std::string targetMethodParam;
    std::string displayMessage;
    float displayMsgDuration = SPEAKING_DEFAULT_DURATION;
    std::string revealSoundEffectName = "object_appear_sound";
    float periodCallDuration = -1;
    float interactDur = INTERACT_DEFAULT_DURATION;
    float nearbyDistance = 0.6f;
    bool bDisableInteract = false;
    bool bResponsePlayer = false;
    bool bDetectPlayer = false;
    bool bIngnorePlayerDistance = false;
    bool bDisableNotifyDlg = false;
    eng::Vec2 size;
    eng::Event<> onPlayerNearby;
    eng::Event<> onPlayerAway;
    bool bPaused = false;
    bool bDidInteract = false;
    bool bPlayerNearby = false;
    bool bInteractable = true;
    bool bLeavingScene = false;
    eng::RoutineHandle periodCallRoutine;
    eng::RoutineHandle autoStopInteractRoutine;

    // The scene taken on creation, else the current one (an object made before its scene is).
    BaseScene* getScene() const;

    // ---- the interface
    eng::GameObject* getSceneObject() override { return &gameObject(); }
    bool isActive() const override { return isActiveAndEnabled(); }
    bool isPlayerNearby() const override;
    void reset() override;
    void pause() override;
    void resume() override;
    bool interact() override;
    std::string getRevealSoundEffectName() const override { return revealSoundEffectName; }

    // ---- engine hooks
    // The authoring aid: fills the collider, bubble and mark references from the object's own parts.
    virtual void _initVariables();
    void onCreate() override;
    void onStart() override;
    void onColliderPress() override { onPointerDown(); }

    // ---- triggered flag
    virtual bool isTriggered() const { return map_objects::isTriggered(guid, bTempObject); }
    virtual bool setAsTriggered() { return map_objects::setAsTriggered(guid, bTempObject); }
    virtual bool setAsNotTriggered() { return map_objects::setAsNotTriggered(guid, bTempObject); }
    void generateGUID(bool bForce);

    // ---- size and anchors
    virtual bool isVisible() const;
    virtual eng::Vec2 getSize();
    virtual eng::Vec2 getCenterBottomPos();
    virtual void setCenterBottomPos(eng::Vec2 pos);
    float z() const { return transform().position().z; }
    bool isValid() const { return !gameObject().goingAway(); }

    // ---- nearby and the player watch
    virtual void hideRelatedUIs() {}
    virtual bool isNearby(MapObject* another) const;
    virtual void detectPlayer();
    void startPeriodCall();
    void stopPeriodCall();
    virtual void periodCall();

    // ---- removal
    virtual void destroySelf(float delay);
    // The scene's notice just before it removes the object.
    virtual void onDestroy();

    // ---- bubble and mark
    void showDialogue();
    virtual void hideDialogue();
    eng::GameObject* getMessageObject() const;
    void showNotifyDlg(const eng::Sprite* sprite);
    void hideNotifyDlg();
    virtual void onClickDialog() {}

    // ---- use
    // The pointer pressed the object's box; nothing in joystick mode.
    void onPointerDown();
    virtual void onClick();
    virtual void stopInteract();
    virtual bool isInteracting() const { return false; }
    void processAutoStopInteract(float remainTime);
    void stopProcessAutoStopInteract();
    virtual void doAdvanceInteract() {}

    // ---- collisions
    virtual bool isCollidable() const;
    virtual void disableCollision();
    virtual void enableCollision();
    void disableTrigger();
    void enableTrigger();

    // ---- remembered position (this run, by guid)
    virtual void savePosition();
    virtual bool loadPosition();

    // A timed routine of this object; null handle when the object is not active.
    eng::RoutineHandle delayProcess(float delay, MyUtils::MyCallback callback);

    void visitRefs(const eng::RefVisitor& v) override;

protected:
    // Sends the set-up named message to the target object's components.
    void sendNamedMessage();

private:
    eng::Routine periodRoutine();
    eng::Routine coolDownRoutine(float remainTime);
    static eng::Routine delayRoutine(float delay, MyUtils::MyCallback callback);
};

class MapSimpleObject : public eng::ComponentT<MapSimpleObject>, public IMapObject {
public:
    static constexpr float DEFAULT_FADE_DURATION = 1.0f;

    eng::Ref<BaseScene> scene;
    eng::Ref<eng::BoxVolume> m_collider;
    eng::Ref<eng::SpriteRenderer> sr;
    bool bGenerateGuid = false;
    bool bTempObject = false;
    std::string guid;
    float nearbyDistance = 0.45f;
    bool bWillHide = false;
    eng::Color orgColor = eng::Color::white();

    BaseScene* getScene() const;
    eng::GameObject* getSceneObject() override { return &gameObject(); }
    bool isActive() const override { return isActiveAndEnabled(); }
    bool isPlayerNearby() const override;
    void reset() override { bWillHide = false; }
    void pause() override {}
    void resume() override {}
    bool interact() override { return false; }
    std::string getRevealSoundEffectName() const override { return "put_item2_sound"; }

    virtual void _initVariables();
    void onCreate() override;
    void onColliderPress() override;

    virtual void destroySelf();
    virtual void fadeOutAndHide();
    virtual void fadeIn();
    virtual void hide(bool bImmediately);
    virtual void show(bool bImmediately);
    void disableCollider();
    void enableCollider();
    void playerSpeakNothing();
    virtual bool isTriggered() const { return map_objects::isTriggered(guid, bTempObject); }
    virtual bool setAsTriggered() { return map_objects::setAsTriggered(guid, bTempObject); }
    virtual bool setAsNotTriggered() { return map_objects::setAsNotTriggered(guid, bTempObject); }
    void generateGUID(bool bForce);
    virtual void onClick();

    void visitRefs(const eng::RefVisitor& v) override;
};

// The scene's extra list of objects the action key can reach.
class SceneObjectsHandler : public eng::ComponentT<SceneObjectsHandler> {
public:
    std::vector<eng::Ref<eng::GameObject>> triggerableObjs;
    // The first listed object present, active in the hierarchy and with the player nearby is used
    // and returned; null when none.
    IMapObject* trigger();
    void visitRefs(const eng::RefVisitor& v) override {
        for (auto& r : triggerableObjs) v(r);
    }
};
