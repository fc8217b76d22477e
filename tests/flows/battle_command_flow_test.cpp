// A battle played by hand, as a player does it: a saved team of two, the title's Play, the home,
// an encounter, then in each of the player's turns taps on the cells toward the enemies, once a
// skill (the key S and a tap on it in its list) and once a spell (the key Q, a tap on it and a tap
// on an enemy), the key A and a tap on an enemy beside, or the key Z, with the auto battle off,
// until the victory; its continue tap, and the home again with the result handed over. A picture
// is drawn 0.3 s into the skill and into the spell by the window's drawing code offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/test_app.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/flows/FramePictures.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {

struct HandPlayed {
    TestApp app;
    BattleScene* bs = nullptr;
    int attacks = 0, rests = 0, walks = 0, skills = 0, magics = 0;
    flows::FramePictures pictures;

    // The frame as it stands, drawn offscreen and written as a picture (also where the variable
    // BATTLE_PICTURES names a folder).
    void picture(const std::string& name) { pictures.take(name, "BATTLE_PICTURES"); }
    // A tap where the enemy shows, below any neighbour standing over its top, until the action is
    // taken.
    void tapAnEnemy(MonsterSprite* ms) {
        for (MonsterSprite* e : bs->getEnemies()) {
            if (!e->isSelectable()) continue;
            const Vec2 c = e->getCenterPosition();
            for (Vec2 at : {c, Vec2{c.x, c.y - 0.3f}, Vec2{c.x - 0.3f, c.y - 0.4f}, Vec2{c.x + 0.3f, c.y - 0.4f}}) {
                tapWorld(at);
                if (ms->action != MonsterSprite::Action::Unknown) return;
            }
        }
    }
    // The skill or the spell first in its list: its key, a tap on its row, then a tap on an enemy
    // when it asks for a target; a picture 0.3 s into the action.
    bool useAbility(MonsterSprite* ms, Key key, eng::GameObject* list, MonsterSprite::Action act, const char* name) {
        app.input().key(key);
        app.step(2);
        app.advance(0.4);  // the ring and the list unfold
        eng::GameObject* row = list ? list->child("Display Panel/Block 1") : nullptr;
        if (!row || !row->activeInHierarchy()) return false;
        // The list stands in the world beside the ring: a tap on the middle of the row.
        eng::Vec3 mid = row->transform().position();
        if (const eng::UiRect* r = eng::uiRectOf(*row)) mid.y -= r->size().y * row->transform().lossyScale().y / 2;
        const Vec3 s = Camera::main()->worldToScreen(mid);
        app.input().tap({s.x, s.y});
        app.step(2);
        if (!app.runUntil([&] { return ms->action != MonsterSprite::Action::Unknown; }, 0.5)) tapAnEnemy(ms);
        if (ms->action != act) return false;
        app.advance(0.3);
        picture(name);
        return true;
    }

    void tapWorld(Vec2 world) {
        Camera* cam = Camera::main();
        const Vec3 s = cam->worldToScreen({world.x, world.y, 0});
        app.input().tap({s.x, s.y});
        app.step(2);
    }
    // The commanded monster stands ready for its move: the cells are offered.
    bool waitForCommand() {
        return app.runUntil(
            [&] {
                return bs->bEnding || (bs->bPlayerTurn && bs->currMonster && !bs->bProcessingActions && !bs->bAnimating &&
                                       bs->btnFinishMove && bs->btnFinishMove->activeSelf());
            },
            15.0);
    }
    MyGrid* closestOfferedCell(MonsterSprite* ms) {
        MyGrid* best = nullptr;
        int bestDist = INT_MAX;
        for (MyGrid* g : bs->board.grids) {
            if (!g->colliderEnabled || g == bs->getGrid(ms)) continue;
            for (MonsterSprite* e : bs->getEnemies()) {
                if (!e->isAlive()) continue;
                const int d = g->getDistanceBetween(*bs->getGrid(e));
                if (d < bestDist) bestDist = d, best = g;
            }
        }
        return best;
    }
    // One monster's command by taps and keys.
    void command() {
        MonsterSprite* ms = bs->currMonster.get();
        app.advance(0.6);  // the camera settles on it
        if (!ms->isNearbyEnemy()) {
            if (MyGrid* g = closestOfferedCell(ms)) {
                tapWorld(g->centre);
                ++walks;
                app.advance(0.2 * 6 + 0.8);
            }
        }
        if (ms->action != MonsterSprite::Action::Unknown) return;
        const Monster& m = *ms->dataobj;
        if (skills == 0 && !m.skills.empty() && useAbility(ms, Key::S, bs->skillsPanel.get(), MonsterSprite::Action::Skill, "battle_skill")) {
            ++skills;
            return;
        }
        if (magics == 0 && !m.magics.empty() && useAbility(ms, Key::Q, bs->magicsPanel.get(), MonsterSprite::Action::Magic, "battle_magic")) {
            ++magics;
            return;
        }
        if (ms->action != MonsterSprite::Action::Unknown) return;
        if (ms->isNearbyEnemy()) {
            app.input().key(Key::A);
            app.step(2);
            app.advance(0.4);
            tapAnEnemy(ms);
            if (ms->action == MonsterSprite::Action::Attack) ++attacks;
        }
        if (ms->action == MonsterSprite::Action::Unknown) {
            app.input().key(Key::Z);
            app.step(2);
            if (ms->action == MonsterSprite::Action::Rest) ++rests;
        }
    }
};

}  // namespace

TEST(BattleCommandFlow, ATeamOfTwoIsCommandedByTapsAndKeysToTheVictoryAndHome) {
    // The set-up's shuffles draw from the seeded generator: the same battle every run.
    BattleScene::shuffleBytes = [](std::span<uint8_t> out) {
        for (uint8_t& b : out) b = uint8_t(Random::next() & 0xff);
    };
    HandPlayed h;
    TestApp& app = h.app;
    UserPref::setLanguageCode("en");
    // The saved team, written first.
    homeSeenBefore();
    app.loadScene("HomeScene");
    app.step();
    battle_test::addTeam(2, 25);
    // One knows a skill it casts on itself, the other a spell it throws at an enemy.
    Monster& first = *GameData::Instance->monsters[0];
    first.skills = {Skill::getInstance(SkillType::Berserk, 1, &first)};
    Monster& second = *GameData::Instance->monsters[1];
    second.magics = {Magic::getInstance(MagicType::Fireball, 1, &second)};
    ASSERT_TRUE(GameData::save());
    app.loadScene("MainScene");
    homeSeenBefore();
    ASSERT_TRUE(flows::playFromTitle(app));
    ASSERT_TRUE(app.runUntil([&] { return GameManager::getPlayer() != nullptr; }, 2.0));
    BaseScene* home = GameManager::getCurrScene();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(GameData::Instance->monsters.size(), 2u);
    home->meetEnemy();
    ASSERT_TRUE(app.runUntil([&] { return home->isShowingAlert() && home->alertDlg && !home->alertDlg->bAnimating; }, 2.0));
    home->alertDlg->doOkay();
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "BattleScene" && BattleScene::Instance &&
                                          BattleScene::Instance->rounds == 1; }, 4.0));
    h.bs = BattleScene::Instance;
    BattleScene* bs = h.bs;
    ASSERT_EQ(bs->getMonsters().size(), 2u);
    ASSERT_FALSE(bs->getEnemies().empty());

    // The player's turns by hand, the enemies' in between, until no enemy is left.
    for (int turn = 0; turn < 60 && !bs->bEnding; ++turn) {
        const int round = bs->rounds;
        for (int k = 0; k < 2 && h.waitForCommand() && !bs->bEnding; ++k) h.command();
        EXPECT_FALSE(bs->bEnableAI);
        ASSERT_TRUE(app.runUntil([&] { return bs->bEnding || bs->rounds > round; }, 60.0));
    }
    EXPECT_GT(h.walks, 0);
    EXPECT_GT(h.attacks, 0);
    EXPECT_EQ(h.skills, 1);
    EXPECT_EQ(h.magics, 1);
    h.pictures.expectDrawn(2);
    ASSERT_TRUE(bs->bEnding);
    ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->bLeavable; }, 8.0));
    EXPECT_EQ(bs->battleResult, Const::BattleResult::Victory);
    // The continue tap anywhere on the ending mask.
    app.input().tap(MyUtils::getRectArea(bs->endingMask.get()).center());
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene" && GameManager::getPlayer(); }, 5.0));
    app.step(2);
    // The home took the result: it is handed over once.
    EXPECT_EQ(TempData::Instance()->battleResult, Const::BattleResult::Unknown);
    BattleScene::shuffleBytes = {};
    EXPECT_TRUE(app.log().contains(", target scene: HomeScene"));
}
