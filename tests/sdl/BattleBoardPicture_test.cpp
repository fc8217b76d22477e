// Pictures of a battle drawn by the SDL code offscreen: the board, its cells offered to a monster,
// a rock, an energy ball and two actors each show where they stand, in their colours; and the
// victory screen over it, which the frame check passes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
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
#include "game/util/MyUtilsGeometry.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"
#include "tests/sdl/PictureTestSupport.hpp"

namespace {

struct BoardPicture : OffscreenPicture {
    // The battle scene with its own flow stopped and nothing placed.
    BattleScene* battle() {
        app.loadScene("BattleScene");
        app.step(2);
        BattleScene* bs = BattleScene::Instance;
        if (bs) battle_test::clearBattle(*bs);
        return bs;
    }
    // An actor of a level-5 Treant standing on the cell.
    MonsterSprite* place(BattleScene& bs, int row, int col, bool enemy) {
        eng::GameObject* go = eng::instantiate(*BattleTemplates::buildMonsterSprite(), nullptr);
        auto* ms = go->get<MonsterSprite>();
        ms->init(Monster::getInstance(MonsterType::Treant, 5));
        ms->bEnemy = enemy;
        MyGrid* g = bs.getGrid(row, col);
        ms->currPosIndex = g->index();
        g->setOccupiedObject(ms);
        ms->setPosition(g->getMonsterStandPosition());
        return ms;
    }
};

}  // namespace

TEST_F(BoardPicture, CellsObstaclesPickUpsAndActorsShowWhereTheyStand) {
    BattleScene* bs = battle();
    ASSERT_NE(bs, nullptr);
    // The board alone, without the battle's panels over it.
    if (eng::Transform* canvas = bs->UICanvas.get()) canvas->gameObject().setActive(false);

    Obstacle* rock = bs->createObstacle(bs->getGrid(1, 5), Obstacle::Type::Rock_1);
    ConsumableObject* ball = bs->createConsumableObj(bs->getGrid(4, 4), ConsumableObject::Type::IncrHp);
    MonsterSprite* ally = place(*bs, 2, 0, false);
    place(*bs, 2, 9, true);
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

#ifdef FRAME_CHECK_EXE
TEST_F(BoardPicture, TheVictoryScreenShowsItsPanelOverTheBoardAndPassesTheFrameCheck) {
    BattleScene* bs = battle();
    ASSERT_NE(bs, nullptr);
    MonsterSprite* ally = place(*bs, 2, 2, false);
    MonsterSprite* foe = place(*bs, 2, 7, true);
    bs->monsters.emplace_back(ally);
    bs->enemies.emplace_back(foe);
    bs->addRewardMoney(25);
    bs->addRewardGem(1);
    // The last enemy leaves: the victory, its panel and two reward blocks.
    bs->onMonsterRemove(foe, false);
    ASSERT_TRUE(app.runUntil([&] { return bs->bLeavable; }, 4.0));
    ASSERT_EQ(bs->battleResult, Const::BattleResult::Victory);
    app.step();
    ASSERT_TRUE(frame->readRgba(rgba, w, h));
    const std::string png = ::testing::TempDir() + "victory_screen.png";
    std::filesystem::remove(png);
    frame->writeLastFrame(png);
    if (const char* out = std::getenv("VICTORY_PICTURE")) frame->writeLastFrame(out);

    // The panel's gold shows beside its title, and the board under the mask is dimmed.
    const eng::Rect panel = MyUtils::getRectArea(bs->victoryPanel.get());
    const eng::Color gold = atScreen({panel.x + 12, panel.y + 12});
    EXPECT_GT(gold.r, 0.35f) << str(gold);
    EXPECT_GT(gold.r, gold.b + 0.25f) << str(gold);
    const eng::Color board = eng::Resources::sprite("Images/battlefield_atlas/bf_battlefield")->placeholderColor;
    const eng::Color dimmed = at(bs->getGrid(0, 8)->centre);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, board.r + board.g + board.b - 0.2f) << str(dimmed);
    // Both reward blocks, each wholly inside the reward panel, its icon drawn in the coin's colour.
    eng::Transform& blocks = bs->rewardPanel->child("Display Panel")->transform();
    ASSERT_EQ(blocks.childCount(), 2u);
    const eng::Rect rewards = MyUtils::getRectArea(bs->rewardPanel.get());
    for (size_t i = 0; i < blocks.childCount(); ++i) {
        const eng::Rect b = MyUtils::getRectArea(&blocks.childAt(i)->gameObject());
        EXPECT_TRUE(b.x >= rewards.x && b.y >= rewards.y && b.x + b.width <= rewards.x + rewards.width &&
                    b.y + b.height <= rewards.y + rewards.height)
            << i;
    }
    const eng::Rect coin = MyUtils::getRectArea(blocks.childAt(0)->gameObject().child("Image"));
    const eng::Color coinColour = atScreen({coin.x + 4, coin.y + 4});
    EXPECT_GT(coinColour.r, 0.8f) << str(coinColour);
    EXPECT_GT(coinColour.g, 0.6f) << str(coinColour);
    EXPECT_LT(coinColour.b, 0.3f) << str(coinColour);

    const std::string check = std::string("'") + FRAME_CHECK_EXE + "' '" + png + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0);
}
#endif
