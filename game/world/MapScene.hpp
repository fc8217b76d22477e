#pragma once
// MapScene: the controller of a world map. It remembers the map's index for the run, spawns
// roaming enemies near the player and counts their lives down every tick, lays the resource piles
// on the map's spawn points from the scene's resource record, lets the action key reach those
// piles, shows the leave-vehicle button while the player drives, and plays the music of the
// world's state.
#include "game/scene/BaseScene.hpp"

class MapVehicle;

class MapScene : public eng::ComponentT<MapScene, BaseScene> {
public:
    // A spawn pass every this many ticks; enemies appear only at spawn points nearer the player
    // than MAX_SPAWN_DISTANCE, and none while MAX_ENEMIES or more roam.
    static constexpr int ENEMY_SPAWN_INTERVAL = 20;
    static constexpr float MAX_SPAWN_DISTANCE = 20.0f;
    static constexpr int MAX_ENEMIES = 30;
    static constexpr int MAX_RESOURCE_DRAW_MISSES = 10;

    // The running world map, or none. Other parts ask it whether the scene is a world map.
    static inline MapScene* Instance = nullptr;

    int index = 0;
    eng::Ref<eng::Transform> areaLayer, spawnLayer, mazeLayer, randomMazeLayer, resourceLayer;
    eng::Ref<eng::GameObject> resObjTemplate;
    eng::Ref<eng::GameObject> pickaxe;
    eng::Ref<MyButton> btnLeaveVehicle;
    // The map's vehicles: set up, reached through the player, never used by the scene itself.
    eng::Ref<MapVehicle> boat, balloon;

    // Authoring aid: finds "Area Layer", "Spawn Layer", "Maze Layer" and "Random Maze Layer" under
    // the object layer by name, or makes them at the origin, in that order after the object layer.
    void _initVariables() override;
    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;
    void tick() override;
    void playBGM(bool bForce) override;
    void pressNumberKey(int number) override { (void)number; }
    IMapObject* triggerNearbyObjects() override;
    void testing2() override;
    void testing3() override;
    // A spawn pass: nothing without a spawn layer or with too many enemies ("enemies are too
    // many!"); else every spawn point in reach tries with the chance raised by the room left.
    virtual void attemptGenerateEnemies();
    bool isAbleToGenerateEnemy() const;
    // The enemies of the list, living or fading.
    int enemyCount() const;

    // ---- resource piles
    // Refreshes the record's count and, once per refresh, tops the list of spots up to it.
    void generateResourceObjects(bool bForce);
    // One pile per listed spot, made afresh under the resource layer.
    void showResourceObjects();
    void clearResourceObjects();
    // A pile was taken: one fewer due, its spot free.
    void notifyPickupResourceObject(int index);

    // ---- vehicles
    void showLeaveVehicleButton();
    void hideLeaveVehicleButton();
    // The leave-vehicle button's handler: the player tries to land.
    void doLeaveVehicle();

    ENG_MESSAGES(MapScene, BaseScene, ENG_MSG(doLeaveVehicle))
    void visitRefs(const eng::RefVisitor& v) override;

protected:
    // The spawn countdown (passes every `interval` ticks) and then every enemy's life.
    void tickEnemies(int interval);
};
