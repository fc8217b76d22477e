// The first world map's fog as the player leaves it: stored on leaving, written with the game
// save, read back after a restart; a stored state that does not parse leaves the map as its file
// has it and the store as it was.
#include <gtest/gtest.h>

#include "engine/testing/test_app.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "game/core/GameManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/world/MapData.hpp"
#include "game/world/Player.hpp"

using namespace eng;

namespace {
Player* player() { return GameManager::getCurrScene() ? GameManager::getCurrScene()->player.get() : nullptr; }
void enter(TestApp& app, const char* scene) {
    app.loadScene(scene);
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == scene && player(); }, 3.0));
    app.step(2);
}
}  // namespace

TEST(MapStateFlow, TheFogSurvivesASaveAndARestart) {
    TestApp app;
    enter(app, "Map1Scene");
    TileMap* map = TileMap::instance();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->keepsOwnState);
    const int total = map->width * map->height;
    app.input().hold(Key::Right, 40);
    const int uncovered = map->fogCount();
    ASSERT_LT(uncovered, total);

    GameManager::changeSceneWithGeneralEffect("HomeScene");
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene"; }, 3.0));
    GameManager::saveData();
    // A restart: the store comes from the file again.
    MapData::Instance.reset();
    MapData::load(true);
    ASSERT_TRUE(MapData::Instance);
    ASSERT_TRUE(MapData::Instance->getData("MapData_Map1Scene"));

    enter(app, "Map1Scene");
    map = TileMap::instance();
    ASSERT_NE(map, nullptr);
    // The stand point is where the walk began, so arriving uncovers nothing new.
    EXPECT_EQ(map->fogCount(), uncovered);
}

TEST(MapStateFlow, AStoredStateThatDoesNotParseLeavesTheMapFromItsFile) {
    int fresh = 0;  // the fog of a first visit
    {
        TestApp first;
        enter(first, "Map1Scene");
        fresh = TileMap::instance()->fogCount();
    }
    TestApp app;
    enter(app, "HomeScene");
    ASSERT_TRUE(MapData::Instance);
    MapData::Instance->setData("MapData_Map1Scene", "{not a map");
    enter(app, "Map1Scene");
    TileMap* map = TileMap::instance();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(app.log().contains("the tile map state is refused"));
    EXPECT_EQ(map->fogCount(), fresh);
    EXPECT_EQ(MapData::Instance->getData("MapData_Map1Scene").value_or(""), "{not a map");
}
