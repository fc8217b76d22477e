// Into a battle and out again as the program runs it: the title's Play, the home, an encounter
// with its alert, the battle by the pixel transition with the saved team on the left and the
// enemies on the right, and out through the actors' removal: back to the saved place after the
// enemies, home after the team.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/data_dir.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/FlyingText.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Player.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

TEST(BattleFlow, RemovingEveryEnemyBringsThePlayerBackToTheSavedPlace) {
    TestOptions opt;
    opt.firstScene = "MainScene";
    TestApp app(opt);
    BattleScene* bs = flows::enterBattle(app);
    ASSERT_NE(bs, nullptr);
    ASSERT_EQ(bs->getMonsters().size(), 3u);
    for (MonsterSprite* ms : bs->getMonsters()) EXPECT_LT(ms->currPosIndex, 12);
    ASSERT_FALSE(bs->getEnemies().empty());
    for (MonsterSprite* ms : bs->getEnemies()) EXPECT_GE(ms->currPosIndex, 48);
    // The actors' events: each enemy leaves the field (the last one ends the battle).
    for (MonsterSprite* ms : bs->getEnemies()) bs->onMonsterRemove(ms, false);
    // The end screen is left by its control once the continue hint is up.
    ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->bLeavable; }, 4.0));
    BattleScene::Instance->doFinishBattle();
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene" && GameManager::getPlayer(); }, 4.0));
    app.step();
    EXPECT_EQ(GameManager::getPlayer()->transform().position().xy(), (Vec2{3, 4}));
}

TEST(BattleFlow, RemovingTheTeamBringsThePlayerHome) {
    TestOptions opt;
    opt.firstScene = "MainScene";
    TestApp app(opt);
    BattleScene* bs = flows::enterBattle(app);
    ASSERT_NE(bs, nullptr);
    for (MonsterSprite* ms : bs->getMonsters()) bs->onMonsterRemove(ms, false);
    EXPECT_TRUE(bs->bEnding);
    // The end screen is left by its control once the continue hint is up.
    ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->bLeavable; }, 4.0));
    BattleScene::Instance->doFinishBattle();
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene" && GameManager::getPlayer(); }, 4.0));
    app.step();
    // A defeat forgets the saved place: the player starts at the stand point.
    EXPECT_NE(GameManager::getPlayer()->transform().position().xy(), (Vec2{3, 4}));
}

TEST(BattleFlow, BothSidesPlayTheirTurnsByThemselvesToTheEndOfTheBattle) {
    TestOptions opt;
    opt.firstScene = "MainScene";
    TestApp app(opt);
    BattleScene* bs = flows::enterBattle(app);
    ASSERT_NE(bs, nullptr);
    // The player switches the auto battle on; the enemies choose their own moves: walks,
    // strikes, skills and spells until one side is gone.
    bs->doSwitchAI();
    // Hits float their damage for a second: looked for twice a second.
    bool damageShown = false;
    int frame = 0;
    ASSERT_TRUE(app.runUntil(
        [&] {
            if (!damageShown && ++frame % 25 == 0)
                for (FlyingText* ft : eng::findAll<FlyingText>())
                    if (auto* m = ft->gameObject().get<MeshText>(); m && m->text.rfind("-", 0) == 0) damageShown = true;
            return BattleScene::Instance && BattleScene::Instance->bEnding;
        },
        3000.0))
        << app.log().tail(30);
    EXPECT_TRUE(bs->bEnableAI);
    EXPECT_GT(bs->rounds, 1);
    EXPECT_TRUE(!BattleScene::checkRemainAliveList(bs->getEnemies()) ||
                !BattleScene::checkRemainAliveList(bs->getMonsters()));
    EXPECT_TRUE(damageShown);
    EXPECT_EQ(app.log().count("", int(Log::Level::Error)), 0) << app.log().tail(30);
    ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->bLeavable; }, 6.0));
    BattleScene::Instance->doFinishBattle();
    EXPECT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene" && GameManager::getPlayer(); }, 4.0));
}

#ifdef FRAME_CHECK_EXE
// The program started straight into the battle on a data directory holding a saved team: a
// second in, the picture shows the board, both sides and the turn label.
TEST(BattleFlow, TheProgramStartedInTheBattleDrawsItsFirstSecond) {
    const std::string dir = ::testing::TempDir() + "battle_flow_data";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        TestApp app;
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step();
        for (int i = 0; i < 3; ++i) {
            MonsterPtr m = Monster::getInstance(MonsterType::Treant, 3);
            m->status = MonsterStatus::Active;
            GameData::Instance->monsters.push_back(m);
        }
        DataDir::install(std::make_shared<FileDataDir>(dir));
        EXPECT_TRUE(GameData::save());
        DataDir::install(nullptr);
    }
    const std::string png = dir + "/battle.png";
    const std::string logFile = dir + "/battle.log";
    const std::string run = std::string("'") + MENAGERIE_EXE + "' --headless --scene BattleScene --frames 55 --seed 7" +
                            " --data-dir '" + dir + "' --log '" + logFile + "' --dump-frame '" + png + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(std::system((std::string("'") + FRAME_CHECK_EXE + "' '" + png + "' >/dev/null 2>&1").c_str()), 0);
    std::ifstream in(logFile);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The saved team was read (no defeat for want of monsters) and the enemies were made.
    EXPECT_NE(log.find("chosenType: "), std::string::npos);
    EXPECT_EQ(log.find("target scene: HomeScene"), std::string::npos);
}
#endif
