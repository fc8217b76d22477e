#pragma once
// One visit of a small world map for the tests: a world-map controller with its layers, the
// player at its stand point, spawn points (each a 0.6-unit box) at given places, the game's enemy,
// ghost and resource-pile templates, the interaction and leave-vehicle buttons; started as a scene
// starts and left as a scene change leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/volume.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/MapScene.hpp"
#include "game/world/Player.hpp"

struct WorldMapVisit : ::testing::Test {
    static constexpr const char* APPEAR_NAME = "TestMap";

    eng::TestApp app;
    eng::GameObject* ctl = nullptr;
    MapScene* scene = nullptr;
    std::vector<eng::GameObject*> roots;
    // Where the spawn points of the next visit stand.
    std::vector<eng::Vec2> spots{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    eng::Vec2 standAt{0, -2};

    std::vector<std::string> sounds;

    void SetUp() override {
        GameData::setInstance(std::make_unique<GameData>());
        // No spawn pass unless a test asks for one.
        TempData::Instance()->generateEnemyRemainTime = 1000;
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    void TearDown() override { SoundManager::setListener({}); }
    int heard(const std::string& name) const { return int(std::count(sounds.begin(), sounds.end(), name)); }

    eng::GameObject* root(const std::string& name, bool ui = false) {
        eng::GameObject* g = eng::create(name, nullptr, ui);
        roots.push_back(g);
        return g;
    }
    static eng::GameObject* copyOf(const char* key, eng::Transform* parent) {
        const eng::GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey(key));
        return proto ? eng::instantiate(*proto, parent) : nullptr;
    }

    // Builds the map; `fill` changes it before it starts.
    MapScene& enter(const std::function<void(MapScene&)>& fill = {}) {
        roots.clear();
        ctl = root("Scene Controller");
        ctl->setActive(false);
        scene = &ctl->add<MapScene>();
        scene->index = 2;
        scene->sceneAppearName = APPEAR_NAME;
        scene->bShowEvent = false;
        scene->playerTemplateArray = {"Player"};
        scene->characterLayer = &root("Characters")->transform();
        eng::GameObject* objects = root("Objects");
        scene->objectLayer = &objects->transform();
        scene->enemyLayer = &root("Enemies")->transform();
        scene->effectLayer = &root("Effects")->transform();
        eng::GameObject* spawn = eng::create("Spawn Layer", &objects->transform());
        for (size_t i = 0; i < spots.size(); ++i) {
            eng::GameObject* p = eng::create("Spawn Point " + std::to_string(i), &spawn->transform());
            p->transform().setPosition({spots[i].x, spots[i].y, 0});
            p->add<eng::BoxVolume>().size = {0.6f, 0.6f, 1};
            p->add<MapEnemySpawnPoint>();
        }
        scene->spawnLayer = &spawn->transform();
        scene->resourceLayer = &eng::create("Resource Layer", &objects->transform())->transform();
        eng::GameObject* stand = eng::create("PlayerStandPoint", &objects->transform());
        stand->transform().setPosition({standAt.x, standAt.y, 0});
        scene->playerStandPoint = stand;
        eng::GameObject* holder = eng::create("Templates", &ctl->transform());
        holder->setActive(false);
        scene->enemyTemplate = copyOf("Enemy", &holder->transform());
        scene->ghostTemplate = copyOf("Ghost", &holder->transform());
        scene->resObjTemplate = copyOf("ResourcePile", &holder->transform());
        eng::GameObject* canvas = root("UICanvas", true);
        scene->btnInteract = &eng::create("Btn Interact", &canvas->transform(), true)->add<MyButton>();
        scene->btnLeaveVehicle = &eng::create("Btn Leave Vehicle", &canvas->transform(), true)->add<MyButton>();
        if (fill) fill(*scene);
        ctl->setActive(true);
        app.step();
        return *scene;
    }
    // Leaves the map as a scene change does.
    void leave() {
        scene->onExit();
        for (eng::GameObject* g : roots) eng::destroy(g);
        app.step();
        scene = nullptr;
    }

    SceneData& record() {
        SceneDataPtr d = GameData::Instance->getSceneData(APPEAR_NAME);
        if (!d) {
            d = SceneData::getInstance();
            GameData::Instance->setSceneData(APPEAR_NAME, d);
        }
        return *d;
    }
    // The enemies and ghosts in the enemy layer, dissolving ones included.
    template <class T = MapEnemy>
    std::vector<T*> inLayer() const {
        std::vector<T*> out;
        for (T* e : eng::findAll<T>(true))
            if (scene && e->transform().parent() == scene->enemyLayer.get()) out.push_back(e);
        return out;
    }
    std::vector<MapEnemy*> living() const {
        std::vector<MapEnemy*> out;
        for (auto& r : scene->mapEnemies)
            if (r) out.push_back(r.get());
        return out;
    }
    // The piles shown (not on their way out), in the layer's order.
    std::vector<eng::GameObject*> piles() const {
        std::vector<eng::GameObject*> out;
        for (size_t i = 0; i < scene->resourceLayer->childCount(); ++i) {
            eng::GameObject& g = scene->resourceLayer->childAt(i)->gameObject();
            if (!g.goingAway()) out.push_back(&g);
        }
        return out;
    }
    Player& player() const { return *scene->player; }
    eng::BoxVolume& playerVolume() const { return *player().gameObject().get<eng::BoxVolume>(); }
};
