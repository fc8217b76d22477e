// A picture of the second world map drawn by the SDL code offscreen: roaming enemies and resource
// piles beside the player show in their colours over the map's tiles, and the frame check passes
// (set WORLD_MAP_PICTURE to a file name to keep the picture).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "game_settings.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SceneData.hpp"
#include "game/core/TempData.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/MapScene.hpp"
#include "game/world/Player.hpp"
#include "tests/sdl/PictureTestSupport.hpp"

namespace {
struct WorldMapPicture : OffscreenPicture {};
}  // namespace

TEST_F(WorldMapPicture, EnemiesAndPilesShowBesideThePlayer) {
    TempData::Instance()->bDisableMeetEnemy = true;
    TempData::Instance()->generateEnemyRemainTime = 100000;
    app.loadScene("Map2Scene");
    ASSERT_TRUE(app.runUntil([] { return MapScene::Instance && MapScene::Instance->player; }, 2.0));
    MapScene& map = *MapScene::Instance;
    // Three piles due: they lie on three of the map's spawn points; the player goes to the first.
    SceneData* d = map.getData();
    ASSERT_NE(d, nullptr);
    d->resCount = 3;
    d->bHasGeneratedRes = false;
    map.generateResourceObjects(false);
    map.showResourceObjects();
    app.step();
    ASSERT_EQ(map.resourceLayer->childCount(), 3u);
    eng::GameObject& pile = map.resourceLayer->childAt(0)->gameObject();
    const eng::Vec2 pilePos = pile.transform().position().xy();
    map.player->setCenterBottomPos(pilePos + eng::Vec2{-0.5f, -0.3f});
    // Two enemies stand still beside it.
    for (eng::Vec2 off : {eng::Vec2{0.6f, 0.1f}, eng::Vec2{-0.2f, 0.6f}}) map.createEnemy(pilePos + off, false);
    for (auto& e : map.mapEnemies) e->pause();
    // The map alone, without the HUD and the first visit's guidance over it.
    if (eng::Transform* canvas = map.UICanvas.get()) canvas->gameObject().setActive(false);
    app.step(60);  // the camera settles and the fog lifts around the player
    ASSERT_TRUE(frame->readRgba(rgba, w, h));
    if (const char* out = std::getenv("WORLD_MAP_PICTURE")) frame->writeLastFrame(out);

    const eng::Color pileColour = pile.get<eng::SpriteRenderer>()->color;
    const eng::Color p = at(pilePos);
    EXPECT_TRUE(near(p, pileColour)) << str(p) << " against " << str(pileColour);
    const eng::Color enemyBody = eng::Color::fromBytes(150, 40, 120);
    for (auto& e : map.mapEnemies) {
        // The body below the eyes.
        const eng::Color c = at(e->transform().position().xy() + eng::Vec2{0, -0.08f});
        EXPECT_TRUE(near(c, enemyBody)) << str(c);
    }

#ifdef FRAME_CHECK_EXE
    const std::string png = ::testing::TempDir() + "world_map.png";
    std::filesystem::remove(png);
    frame->writeLastFrame(png);
    const std::string check = std::string("'") + FRAME_CHECK_EXE + "' '" + png + "' --tiles '" +
                              std::string(game_settings::kAssetsDir) + "/Maps/tileset.json' 2 >/dev/null 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0);
#endif
}
