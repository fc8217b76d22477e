#pragma once
// What the newbie world asks of the world map's spawn points until the map-enemies work brings
// them, with their contract: a roll of the point's chance (plus an offset) that, on success, makes
// an enemy at a random point of the point's bounds with a fade-in. That work replaces this file.
#include "engine/core/object.hpp"

class BaseScene;

class MapEnemySpawnPoint : public eng::ComponentT<MapEnemySpawnPoint> {
public:
    static constexpr int DEFAULT_CHANCE = 30;
    eng::Ref<BaseScene> scene;
    int chanceNum = DEFAULT_CHANCE;

    // Percent roll with chanceOffset + chanceNum (100 or more always succeeds); generate on success.
    bool attemptGenerate(int chanceOffset);
    void generate();
    void visitRefs(const eng::RefVisitor& v) override { v(scene); }
};
