#pragma once
// The roaming enemies of the world maps, the ghosts of dead characters, and the spawn points that
// make enemies near the player. An enemy wanders by its steering (set up in its template), lives a
// number of scene ticks, and starts a battle when it touches the player; a ghost is the same with
// the dead character's record and never runs out of life.
#include <string>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/EnemyData.hpp"

class BaseScene;
class MapScene;
namespace eng {
class Steering;
class BoxVolume;
}  // namespace eng

class MapEnemy : public eng::ComponentT<MapEnemy> {
public:
    static constexpr int DEFAULT_LIFE_TIME = 20;

    // The current game scene, taken on creation.
    eng::Ref<BaseScene> scene;
    // What moves it (how is the template's) and the trigger that meets the player.
    eng::Ref<eng::Steering> m_moving;
    eng::Ref<eng::BoxVolume> m_collider;
    // What fades in and out.
    eng::Ref<eng::GameObject> spriteObj, shadow;
    // Life in scene ticks; varied by -3 .. +3 when bRandomLifeTime.
    int lifeTime = DEFAULT_LIFE_TIME;
    bool bRandomLifeTime = true;
    // It already met the player: a second touch starts nothing.
    bool bTriggered = false;
    EnemyDataPtr data;
    // The steering limits kept while paused.
    float orgMaxSpeed = 0, orgMaxForce = 0;

    std::string getGuid() const { return data ? data->guid : std::string(); }

    // Instantiates the template as "Enemy" under the scene's enemy layer at pos with a new record
    // (fresh guid, MapEnemy, Normal, level 0, its life, pos); a 1 s fade-in when bFadeEffect; then
    // callback with the new object, before returning.
    static void createInstance(BaseScene* scene, const eng::GameObject* tmpl, eng::Vec2 pos, bool bFadeEffect,
                               const MyUtils::MyCallbackWithSceneObject& callback);

    // Finds the steering, the trigger and the parts "Sprite" and "Shadow" of its own object.
    virtual void _initVariables();
    // Stops its routines, pauses, turns its trigger off, fades out and is destroyed over duration.
    virtual void destroySelf(float duration, bool bPlaySoundEffect);
    // The battle entry of a roaming enemy: stopped, then the scene's encounter; the scene forgets
    // it, so it is not made again after the battle.
    virtual void fight();
    // The steering stops (velocity and acceleration zero, its limits kept and zeroed); resume
    // gives the limits back. Pausing a paused enemy keeps the limits it had.
    virtual void pause();
    virtual void resume();

    // One scene tick of life: at 0 or less the enemy dissolves, and its scene forgets it 0.05 s
    // later. A life of -1 (a ghost's) never runs out.
    void tick();
    void fadeIn(float duration);
    void fadeOutAndDestroy(float duration);
    void disableTrigger();
    void enableTrigger();

    void onCreate() override;
    // The scene's player entering the trigger starts the battle once (unless encounters are off).
    void onVolumeEnter(eng::BoxVolume& other) override;
    void visitRefs(const eng::RefVisitor& v) override;

protected:
    // Stops the routines, pauses and turns the trigger off: what every battle entry does first.
    void stopForBattle();

private:
    bool bPaused_ = false;
};

class Ghost : public eng::ComponentT<Ghost, MapEnemy> {
public:
    // Instantiates the template as "Ghost" under the scene's enemy layer at pos with the record
    // (Ghost, Normal, guid npcGuid or a new one when empty, level aLevel, life -1, pos); no fade;
    // then callback with the new object.
    static void createInstance(BaseScene* scene, const eng::GameObject* tmpl, eng::Vec2 pos,
                               const std::string& npcGuid, int aLevel, const MyUtils::MyCallbackWithSceneObject& callback);
    // Its death sound first when bPlaySoundEffect, then dissolves as a map enemy.
    void destroySelf(float duration, bool bPlaySoundEffect) override;
    // The battle entry of a ghost: the hand-over names the dead character and its level; the
    // ghost stays in the scene's list (a lost battle finds it again).
    void fight() override;
};

// A spot of a world map where roaming enemies appear: anywhere within the bounds of its object.
class MapEnemySpawnPoint : public eng::ComponentT<MapEnemySpawnPoint> {
public:
    static constexpr int DEFAULT_CHANCE = 30;

    eng::Ref<MapScene> scene;
    // The base chance in percent.
    int chanceNum = DEFAULT_CHANCE;

    void onCreate() override;
    // A percent roll with chanceOffset + chanceNum (100 or more always succeeds); on success an
    // enemy is made and the answer is true.
    bool attemptGenerate(int chanceOffset);
    // An enemy fades in at a random point within the bounds.
    void generate();
    void visitRefs(const eng::RefVisitor& v) override;
};
