#pragma once
// One visit of a game scene for the map tests: a scene controller with its character, object,
// enemy and effect layers, started as a scene starts, and left as a scene change leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/world/MapEnemy.hpp"

// One visit of a game scene: a controller with its layers, made as the scene starts.
struct Visit {
    eng::GameObject* ctl = nullptr;
    BaseScene* scene = nullptr;
    eng::GameObject *characters = nullptr, *objects = nullptr, *enemies = nullptr, *effects = nullptr;
};

struct MapSceneFixture : ::testing::Test {
    eng::TestApp app;
    std::unique_ptr<eng::GameObject> enemyTmpl = eng::GameObject::makeDetached("EnemyTemplate");
    std::unique_ptr<eng::GameObject> ghostTmpl = eng::GameObject::makeDetached("GhostTemplate");

    void SetUp() override {
        enemyTmpl->add<eng::Steering>();
        enemyTmpl->add<MapEnemy>().bRandomLifeTime = false;
        ghostTmpl->add<Ghost>();
        GameData::setInstance(std::make_unique<GameData>());
        TempData::Instance();
    }

    // Builds the scene (its controller of kind T); `fill` adds map objects before it starts.
    template <class T = BaseScene>
    Visit enter(const std::function<void(Visit&)>& fill = {}) {
        Visit v;
        v.ctl = eng::create("Scene Controller");
        v.ctl->setActive(false);
        v.scene = &v.ctl->add<T>();
        v.scene->bCreatePlayer = false;
        v.scene->bShowEvent = false;
        v.scene->sceneAppearName = "TestField";
        v.characters = eng::create("Characters");
        v.objects = eng::create("Objects");
        v.enemies = eng::create("Enemies");
        v.effects = eng::create("Effects");
        v.scene->characterLayer = &v.characters->transform();
        v.scene->objectLayer = &v.objects->transform();
        v.scene->enemyLayer = &v.enemies->transform();
        v.scene->effectLayer = &v.effects->transform();
        v.scene->enemyTemplate = enemyTmpl.get();
        v.scene->ghostTemplate = ghostTmpl.get();
        if (fill) fill(v);
        v.ctl->setActive(true);
        app.step();
        return v;
    }
    // Leaves the scene as a scene change does.
    void leave(Visit& v) {
        v.scene->onExit();
        for (eng::GameObject* g : {v.ctl, v.characters, v.objects, v.enemies, v.effects}) eng::destroy(g);
        app.step();
    }
    static std::vector<MapEnemy*> living(const Visit& v) {
        std::vector<MapEnemy*> out;
        for (auto& r : v.scene->mapEnemies)
            if (r) out.push_back(r.get());
        return out;
    }
};
