// A picture of a battle board drawn by the SDL code offscreen: the board, its cells offered to a
// monster, a rock, an energy ball and two actors each show where they stand, in their colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/BattleTemplates.hpp"
#include "engine/backend/sdl/sdl_frame.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/testing/test_app.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/model/Monster.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"

namespace {

struct BoardPicture : ::testing::Test {
    eng::TestApp app;
    std::unique_ptr<eng::SdlFrame> frame = eng::SdlFrame::offscreen();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;

    void SetUp() override {
        ASSERT_TRUE(frame);
        eng::RenderSystem::setRenderer(frame.get());
        frame->installAsFrameReader();
    }
    void TearDown() override { eng::RenderSystem::setRenderer(nullptr); }

    eng::Color at(eng::Vec2 world) const {
        const eng::Vec3 s = eng::Camera::main()->worldToScreen({world.x, world.y, 0});
        const int x = int(std::floor(s.x)), y = h - 1 - int(std::floor(s.y));
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        return eng::Color::fromBytes(rgba[i], rgba[i + 1], rgba[i + 2], 255);
    }
    static bool near(eng::Color a, eng::Color b, float tol = 0.06f) {
        return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
    }
};

std::string str(eng::Color c) {
    return "(" + std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) + "," +
           std::to_string(int(c.b * 255)) + ")";
}

}  // namespace

TEST_F(BoardPicture, CellsObstaclesPickUpsAndActorsShowWhereTheyStand) {
    app.loadScene("BattleScene");
    app.step(2);
    BattleScene* bs = BattleScene::Instance;
    ASSERT_NE(bs, nullptr);
    battle_test::clearBattle(*bs);
    // The board alone, without the battle's panels over it.
    if (eng::Transform* canvas = bs->UICanvas.get()) canvas->gameObject().setActive(false);

    Obstacle* rock = bs->createObstacle(bs->getGrid(1, 5), Obstacle::Type::Rock_1);
    ConsumableObject* ball = bs->createConsumableObj(bs->getGrid(4, 4), ConsumableObject::Type::IncrHp);
    auto place = [&](int row, int col, bool enemy) {
        eng::GameObject* go = eng::instantiate(*BattleTemplates::buildMonsterSprite(), nullptr);
        auto* ms = go->get<MonsterSprite>();
        ms->init(Monster::getInstance(MonsterType::Treant, 5));
        ms->bEnemy = enemy;
        MyGrid* g = bs->getGrid(row, col);
        ms->currPosIndex = g->index();
        g->setOccupiedObject(ms);
        ms->setPosition(g->getMonsterStandPosition());
        return ms;
    };
    MonsterSprite* ally = place(2, 0, false);
    place(2, 9, true);
    bs->currMonster = ally;
    ally->steps = 2;
    bs->enableGrids();
    app.step(2);
    ASSERT_TRUE(frame->readRgba(rgba, w, h));
    if (const char* out = std::getenv("BOARD_PICTURE")) frame->writeLastFrame(out);

    const eng::Color board = eng::Resources::sprite("Images/battlefield_atlas/bf_battlefield")->placeholderColor;
    const eng::Color rockColor = eng::Resources::sprite("Images/battlefield_atlas/bf_rock_1")->placeholderColor;
    const eng::Color ballColor = eng::Resources::sprite("Images/battlefield_atlas/bf_energy_ball_green")->placeholderColor;
    const eng::Color monster = eng::Resources::sprite("Images/monster_atlas/monster_1")->placeholderColor;

    // An idle cell shows the board; an offered one is tinted by the highlight.
    const eng::Color idle = at(bs->getGrid(0, 8)->centre);
    EXPECT_TRUE(near(idle, board)) << str(idle);
    const eng::Color offered = at(bs->getGrid(0, 0)->centre + eng::Vec2{0.6f, 0.45f});
    EXPECT_FALSE(near(offered, board)) << str(offered);
    EXPECT_GT(offered.r, board.r);

    // Away from the name each placeholder is labelled with.
    const eng::Color r = at(eng::Vec2{rock->transform().position().x + 0.6f, rock->transform().position().y + 0.8f});
    EXPECT_TRUE(near(r, rockColor)) << str(r);
    const eng::Color b = at(eng::Vec2{ball->transform().position().x, ball->transform().position().y + 0.1f});
    EXPECT_TRUE(near(b, ballColor)) << str(b);
    const eng::Color m = at(ally->getCenterPosition());
    EXPECT_TRUE(near(m, monster)) << str(m);
}
