#pragma once
// Stand-ins for the roaming map enemies and ghosts until world exploration builds them: how they
// are made from a template with their record, paused, resumed and dissolved, with the contracts the
// game scene base relies on. Their wandering, life time and touching the player come with that work.
#include <string>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/EnemyData.hpp"

class BaseScene;

class MapEnemy : public eng::ComponentT<MapEnemy> {
public:
    // The enemy's record; its guid is the enemy's.
    EnemyDataPtr data;
    // Scene ticks the enemy stays; varied by -3 .. +3 when bRandomLifetime.
    int lifetime = 30;
    bool bRandomLifetime = true;
    // Motion limits, zeroed while paused.
    eng::Vec2 velocity, acceleration;
    float maxForce = 1, maxSpeed = 1;
    bool bPaused = false;
    bool bTriggerEnabled = true;
    eng::Ref<BaseScene> scene;

    std::string getGuid() const { return data ? data->guid : std::string(); }

    // Instantiates the template as "Enemy" under the scene's enemy layer at pos with a new record
    // (MapEnemy, Normal, new guid, level 0, its life time, pos); a 1 s fade-in when bFadeEffect;
    // then callback with the new object, before returning.
    static void createInstance(BaseScene* scene, const eng::GameObject* tmpl, eng::Vec2 pos, bool bFadeEffect,
                               const MyUtils::MyCallbackWithSceneObject& callback);
    virtual void pause();
    virtual void resume();
    // Stops its routines, pauses, disables its trigger, fades out and is destroyed over duration.
    virtual void destroySelf(float duration, bool bPlaySoundEffect);
    // Pauses, then the scene's encounter and the scene forgets the enemy.
    void fight();
    void visitRefs(const eng::RefVisitor& v) override { v(scene); }

private:
    eng::Vec2 savedVelocity_, savedAcceleration_;
    float savedMaxForce_ = 1, savedMaxSpeed_ = 1;
};

class Ghost : public eng::ComponentT<Ghost, MapEnemy> {
public:
    std::string deathSound = "ghost_death_sound";

    // Instantiates the template as "Ghost" under the scene's enemy layer at pos with a new record
    // (Ghost, Normal, guid npcGuid or a new one when empty, level aLevel, life -1); no fade; then
    // callback with the new object.
    static void createInstance(BaseScene* scene, const eng::GameObject* tmpl, eng::Vec2 pos,
                               const std::string& npcGuid, int aLevel, const MyUtils::MyCallbackWithSceneObject& callback);
    // The ghost's death sound when bPlaySoundEffect, then dissolves as a map enemy without sound.
    void destroySelf(float duration, bool bPlaySoundEffect) override;
};
