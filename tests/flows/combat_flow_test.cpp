// A battle won blow by blow as the program runs it: the title's Play, the home, an encounter, the
// battle; the team strikes every enemy with its walk-in attack until the victory panel and its
// reward blocks show, the end screen's control is tapped, and the player is back at the saved place
// with a save file that deciphers to the money the battle brought.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/testing/test_app.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/EncipheredFile.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Player.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"

using namespace eng;

namespace {

MonsterSprite* firstStanding(const std::vector<MonsterSprite*>& side) {
    for (MonsterSprite* ms : side)
        if (ms && ms->isAlive()) return ms;
    return nullptr;
}

}  // namespace

TEST(CombatFlow, StrikingEveryEnemyWinsAndTheSaveHoldsTheNewMoney) {
    TestOptions opt;
    opt.firstScene = "MainScene";
    TestApp app(opt);
    BattleScene* bs = flows::enterBattle(app);
    ASSERT_NE(bs, nullptr);
    ASSERT_FALSE(bs->getEnemies().empty());
    const int moneyBefore = GameData::Instance->money;
    // The team fells any enemy with one blow; the enemies never dodge it.
    for (MonsterSprite* ms : bs->getMonsters()) battle_test::neutral(ms, 100000);
    for (MonsterSprite* ms : bs->getEnemies()) ms->dataobj->r_dodgeChance = 0;

    // One blow at a time, each waited out with the walk back, until the last enemy falls.
    int blows = 0;
    while (!bs->bEnding && blows < 30) {
        MonsterSprite* foe = firstStanding(bs->getEnemies());
        MonsterSprite* striker = firstStanding(bs->getMonsters());
        ASSERT_NE(foe, nullptr);
        ASSERT_NE(striker, nullptr);
        const float seconds = striker->moveToAttack(foe, 1, false);
        app.advance(seconds + 1.0);
        EXPECT_TRUE(foe->isDead()) << "blow " << blows;
        ++blows;
    }
    ASSERT_TRUE(bs->bEnding);
    ASSERT_TRUE(app.runUntil([&] { return bs->battleResult != Const::BattleResult::Unknown; }, 2.0));
    EXPECT_EQ(bs->battleResult, Const::BattleResult::Victory);
    ASSERT_TRUE(bs->victoryPanel && bs->victoryPanel->activeInHierarchy());
    // The death rewards are granted at once and shown block by block.
    const int moneyAfter = GameData::Instance->money;
    EXPECT_GT(moneyAfter, moneyBefore);
    GameObject* blocks = bs->rewardPanel ? bs->rewardPanel->child("Display Panel") : nullptr;
    ASSERT_NE(blocks, nullptr);
    ASSERT_TRUE(app.runUntil([&] { return blocks->transform().childCount() > 0; }, 2.0));

    // The end screen's control: a tap on its mask once the continue hint is up.
    ASSERT_TRUE(app.runUntil([&] { return bs->bLeavable; }, 4.0));
    app.input().tap(MyUtils::getRectArea(bs->endingMask.get()).center());
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene" && GameManager::getPlayer(); }, 4.0));
    app.step();
    EXPECT_EQ(GameManager::getPlayer()->transform().position().xy(), (Vec2{3, 4}));

    std::optional<Json> saved = Json::parse(EncipheredFile::read(GameData::getLatestFile()));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["money"].asInt(), moneyAfter);
    EXPECT_EQ(GameData::Instance->money, moneyAfter);
}
