// Pictures of the battle at the player's turn, drawn by the SDL code offscreen: the commanded
// monster's reachable cells coloured with the Finish Move button, then, after a tap on it, the
// ring of actions open around the monster with every label large enough to read. (Finishing the
// move or choosing an action clears the cells, so the two never show in one frame.)
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_frame.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Monster.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

TEST(CommandRingPicture, TheRingOpensOverTheColouredCellsWithReadableLabels) {
    eng::TestApp app;
    std::unique_ptr<eng::SdlFrame> frame = eng::SdlFrame::offscreen();
    ASSERT_TRUE(frame);
    eng::RenderSystem::setRenderer(frame.get());
    frame->installAsFrameReader();
    UserPref::setLanguageCode("en");
    homeSeenBefore();
    app.loadScene("HomeScene");
    app.step();
    battle_test::addTeam(2);
    app.loadScene("BattleScene");
    ASSERT_TRUE(app.runUntil(
        [&] {
            BattleScene* b = BattleScene::Instance;
            return b && b->currMonster && b->btnFinishMove && b->btnFinishMove->activeSelf();
        },
        5.0));
    BattleScene* bs = BattleScene::Instance;
    MonsterSprite* ms = bs->currMonster.get();
    app.advance(1.0);  // the zoom and the camera settle
    MyGrid* offered = nullptr;
    MyGrid* idle = nullptr;
    for (MyGrid* g : bs->board.grids) {
        if (g->colliderEnabled && !offered && g != bs->getGrid(ms)) offered = g;
        if (!g->colliderEnabled && !g->isOccupied() && !g->extraObj && g->col == 4 && !idle) idle = g;
    }
    ASSERT_TRUE(offered && idle);
    app.step(2);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(frame->readRgba(rgba, w, h));
    auto pixel = [&](eng::Vec2 world) {
        const eng::Vec3 s = eng::Camera::main()->worldToScreen({world.x, world.y, 0});
        const size_t i = (size_t(h - 1 - int(s.y)) * size_t(w) + size_t(int(s.x))) * 4;
        return std::array<int, 3>{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    // Beside the cell's middle, away from any name written there.
    EXPECT_NE(pixel(offered->centre + eng::Vec2{0.5f, 0.4f}), pixel(idle->centre + eng::Vec2{0.5f, 0.4f}));
    const std::string cells = ::testing::TempDir() + "command_cells.png";
    ASSERT_TRUE(frame->writeLastFrame(cells));
    if (const char* out = std::getenv("CELLS_PICTURE")) frame->writeLastFrame(out);

    // The player's tap on Finish Move (a button at the monster, in the world).
    const eng::Vec3 at = eng::Camera::main()->worldToScreen(bs->btnFinishMove->transform().position());
    app.input().tap({at.x, at.y});
    app.advance(0.6);
    ASSERT_TRUE(bs->actionPerformPanel->activeSelf());
    EXPECT_EQ(ms->steps, 0);
    app.step(2);

    const std::string png = ::testing::TempDir() + "command_ring.png";
    ASSERT_TRUE(frame->writeLastFrame(png));
    if (const char* out = std::getenv("RING_PICTURE")) frame->writeLastFrame(out);
#ifdef FRAME_CHECK_EXE
    for (const std::string& picture : {cells, png})
        EXPECT_EQ(std::system((std::string("'") + FRAME_CHECK_EXE + "' '" + picture + "' >/dev/null 2>&1").c_str()), 0)
            << picture;
#endif
    // Every action's label is drawn, at 12 screen pixels or more.
    std::set<std::string> labels;
    for (const eng::DrawItem& item : eng::RenderSystem::lastList().items) {
        const auto* t = std::get_if<eng::TextCmd>(&item.cmd);
        if (!t) continue;
        for (const eng::TextLine& line : t->laid.lines)
            for (const eng::TextRun& run : line.runs)
                if (float(run.size) * t->scale >= 12) labels.insert(run.text);
    }
    for (const char* name : {"Attack", "Defend", "Skill", "Magic", "Capture", "Rest", "Talent"})
        EXPECT_TRUE(labels.count(name)) << name;
    eng::RenderSystem::setRenderer(nullptr);
}
