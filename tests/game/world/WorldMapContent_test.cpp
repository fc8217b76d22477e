// The five world maps and their towns as shipped: each map knows its index, holds the areas of its
// town and three villages (the areas the town records name), spawn points that are also the
// resource spots, a marked town on its gate, an empty random-maze layer and its neighbours' gates;
// each town is its zone, with its gate back, its door home, its portal spot and its townsfolk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/town/City.hpp"
#include "game/world/Character.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/MapScene.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/WorldScenes.hpp"

using namespace eng;

namespace {
const char* const kVillages[] = {"Village_Idio",     "Village_Rendos",  "Village_Thuraca", "Village_Paretri",
                                 "Village_Myndamis", "Village_Arsinth", "Village_Kerkanos", "Village_Zakrarta",
                                 "Village_Laoderma", "Village_Mariunt", "Village_Chalcin", "Village_Salazal",
                                 "Village_Tireoz",   "Village_Mutemouth", "Village_Baerney"};

std::string gateTarget(const char* name) {
    GameObject* g = findActive(name);
    // The game's teleporter sits on the spot's child "Area".
    if (g && !g->get<TeleporterBase>() && g->child("Area")) g = g->child("Area");
    const TeleporterBase* t = g ? g->get<TeleporterBase>() : nullptr;
    return t ? t->targetScene + "/" + t->targetTeleporter : "(none)";
}
}  // namespace

TEST(WorldMapContent, EachMapHoldsItsTownItsVillagesAndItsWays) {
    TestApp app;
    TempData::Instance()->bDisableMeetEnemy = true;
    std::vector<MapArea::Type> seen;
    for (int n = 1; n <= 5; ++n) {
        const std::string scene = "Map" + std::to_string(n) + "Scene";
        SCOPED_TRACE(scene);
        app.loadScene(scene);
        app.step(2);
        MapScene* map = MapScene::Instance;
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->index, n);
        EXPECT_EQ(TempData::Instance()->currMapIndex, n);
        const std::string city = "City_" + std::to_string(n);
        std::vector<std::string> towns{city};
        for (int v = 0; v < 3; ++v) towns.push_back(kVillages[3 * (n - 1) + v]);
        // The areas of the map are those its town records name.
        for (const std::string& t : towns) {
            CityPtr rec = GameData::Instance->getCity(enum_support::fromNameIgnoreCase<MapZone::Type>(t));
            ASSERT_TRUE(rec) << t;
            Transform* a = map->areaLayer->find(t + " Area");
            ASSERT_NE(a, nullptr) << t;
            const MapArea::Type type = a->gameObject().get<MapArea>()->type;
            EXPECT_EQ(type, rec->belongArea) << t;
            seen.push_back(type);
            // Each town's marker told its record where it lies.
            GameObject* marker = findActive(t + " Marker");
            ASSERT_NE(marker, nullptr) << t;
            EXPECT_FLOAT_EQ(rec->posX, marker->transform().position().x) << t;
        }
        ASSERT_GT(map->spawnLayer->childCount(), 3u);
        for (size_t i = 0; i < map->spawnLayer->childCount(); ++i)
            EXPECT_EQ(map->spawnLayer->childAt(i)->gameObject().get<MapEnemySpawnPoint>()->chanceNum, 30);
        EXPECT_EQ(map->randomMazeLayer->childCount(), 0u);
        EXPECT_GT(map->mazeLayer->childCount(), 0u) << "places for the maze gates";
        EXPECT_TRUE(map->enemyTemplate && map->ghostTemplate && map->resObjTemplate);
        EXPECT_EQ(gateTarget((city + " Gate").c_str()), "City" + std::to_string(n) + "Scene/Map Gate");
        // The neighbours' gates lead to the gate back.
        for (int m : {n - 1, n + 1}) {
            if (m < 1 || m > 5) continue;
            const std::string to = "To Map" + std::to_string(m);
            EXPECT_EQ(gateTarget(to.c_str()), "Map" + std::to_string(m) + "Scene/To Map" + std::to_string(n));
        }
        EXPECT_EQ(map->boat && map->balloon, n % 2 == 1) << "water with its vehicles on the odd maps";
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, MapArea::getAllTypes()) << "the twenty areas lie on the five maps";
}

TEST(WorldMapContent, EachTownIsItsZoneWithItsWaysAndItsTownsfolk) {
    TestApp app;
    for (int n = 1; n <= 5; ++n) {
        const std::string scene = "City" + std::to_string(n) + "Scene";
        SCOPED_TRACE(scene);
        app.loadScene(scene);
        app.step(2);
        ASSERT_NE(CityScene::Instance, nullptr);
        EXPECT_EQ(int(TempData::Instance()->currZone), n);
        EXPECT_EQ(TempData::Instance()->currMapIndex, n);
        EXPECT_EQ(gateTarget("Map Gate"), "Map" + std::to_string(n) + "Scene/City_" + std::to_string(n) + " Gate");
        EXPECT_EQ(gateTarget("Door Home"), "HomeScene/Home Door");
        EXPECT_NE(findActive("Town Portal Area"), nullptr);
        // Hidden ones count too: a new city shows neither its portal keeper nor its miners yet.
        std::vector<Character::Type> types;
        for (Character* c : findAll<Character>(true))
            if (!c->isPlayer()) types.push_back(c->type);
        for (Character::Type t : {Character::Type::Priest, Character::Type::Teacher, Character::Type::Traveler})
            EXPECT_EQ(std::count(types.begin(), types.end(), t), 1) << enum_support::nameOrNumber(t);
        EXPECT_EQ(std::count(types.begin(), types.end(), Character::Type::Miner), 3);
        EXPECT_EQ(std::count(types.begin(), types.end(), Character::Type::Chief), n == 1 ? 1 : 0);
        for (Character* c : findAll<Character>(true)) {
            const std::string name = c->gameObject().name();
            SCOPED_TRACE(name);
            if (c->type == Character::Type::Miner) {
                EXPECT_EQ(name, "Miner " + c->targetMethodParam);
                EXPECT_EQ(c->targetMethodName, "doCollectMaterial");
            }
            if (!c->isBossNPC()) continue;
            // One keeper of each facility, each opening it by its message and guarded by its spot.
            EXPECT_NE(c->type, Character::Type::Oracle);
            EXPECT_EQ(std::count(types.begin(), types.end(), c->type), 1);
            EXPECT_TRUE(c->banditSpot);
            EXPECT_EQ(c->guid.size(), 32u);
            EXPECT_TRUE(CityScene::classMessages().find(c->targetMethodName)) << c->targetMethodName;
        }
        EXPECT_EQ(std::count_if(types.begin(), types.end(), [](Character::Type t) { return int(t) > 1000; }), 10);
        EXPECT_TRUE(findActive("Teacher")->get<Character>()->isAbleToTeach());
    }
}
