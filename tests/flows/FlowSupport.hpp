#pragma once
// Steps the flows share: from the title's Play button into the home, as a player taps it, and on
// from there into a battle through an encounter.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/scene_transition.hpp"
#include "engine/testing/test_app.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/town/CityScene.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Player.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

namespace flows {

// The middle of a UI element, in screen pixels.
inline eng::Vec2 centreOf(const eng::GameObject* g) { return MyUtils::getRectArea(g).center(); }

// The children of an object not on their way out, in order.
inline std::vector<eng::GameObject*> liveChildren(const eng::GameObject* g) {
    std::vector<eng::GameObject*> out;
    if (g)
        for (const auto& c : g->children())
            if (!c->goingAway()) out.push_back(c.get());
    return out;
}

// The pointer as the window hands it to the router: taps, and drags held and moved over frames.
struct Hand {
    eng::TestApp& app;
    void tap(const eng::GameObject* g) {
        ASSERT_NE(g, nullptr);
        const eng::Vec2 at = centreOf(g);
        app.input().press(at);
        app.step(1);
        app.input().release(at);
        app.step(1);
    }
    // Press, hold and move over several frames, release.
    void dragBetween(eng::Vec2 a, eng::Vec2 b) {
        app.input().press(a);
        app.step(1);
        for (int i = 1; i <= 15; ++i) {
            app.input().move(a + (b - a) * (float(i) / 15.0f));
            app.step(1);
        }
        app.input().release(b);
        app.step(1);
    }
    void drag(const eng::GameObject* from, const eng::GameObject* to) {
        ASSERT_TRUE(from && to);
        dragBetween(centreOf(from), centreOf(to));
    }
};

// Waits for the title's Play button, taps its centre and waits for the home; false on a time-out.
inline bool playFromTitle(eng::TestApp& app) {
    eng::GameObject* play = nullptr;
    bool shown = app.runUntil(
        [&] {
            MyScene* title = MyScene::getCurrScene();
            play = title && title->UICanvas ? title->UICanvas->gameObject().child("BtnPlay") : nullptr;
            return play != nullptr;
        },
        2.0);
    if (!shown) return false;
    app.input().tap(MyUtils::getRectArea(play).center());
    return app.runUntil([&] { return app.currentScene() == "HomeScene"; }, 3.0);
}

// The player of the current scene, or none.
inline Player* currentPlayer() {
    BaseScene* s = GameManager::getCurrScene();
    return s ? s->player.get() : nullptr;
}

// In English from the title's Play into the home, until its player stands there; false on a time-out.
inline bool homeFromTitle(eng::TestApp& app) {
    homeSeenBefore();
    UserPref::setLanguageCode("en");
    return playFromTitle(app) && app.runUntil([] { return currentPlayer() != nullptr; }, 1.0);
}

// Holds the key down until the condition holds (8 s at most), then lets go; false on a time-out.
inline bool holdUntil(eng::TestApp& app, eng::Key k, const std::function<bool()>& until) {
    app.input().keyDown(k);
    const bool ok = app.runUntil(until, 8.0);
    app.input().keyUp(k);
    app.step(2);
    return ok;
}

// From the home onto the first world map as a player walks it: down through the home's door into
// the town, along to the town's gate and down through it. False when a leg does not arrive.
inline bool worldMapFromHome(eng::TestApp& app) {
    auto hold = [&](eng::Key k, const std::function<bool()>& until) { return holdUntil(app, k, until); };
    if (!hold(eng::Key::Down, [&] { return app.currentScene() == "City1Scene" && currentPlayer(); })) return false;
    eng::GameObject* gate = eng::findActive("Map Gate");
    if (!gate) return false;
    const float x = gate->transform().position().x;
    if (!hold(eng::Key::Right, [&] { return currentPlayer()->getCenterBottomPos().x >= x - 0.02f; })) return false;
    return hold(eng::Key::Down, [&] { return app.currentScene() == "Map1Scene" && currentPlayer(); });
}

// From the title to the battle with a team of three level-3 Treants; the player stands at (3, 4)
// at home when the monsters appear, and the battle is in its first round. None on a failure.
inline BattleScene* enterBattle(eng::TestApp& app) {
    homeSeenBefore();
    UserPref::setLanguageCode("en");
    EXPECT_TRUE(playFromTitle(app));
    EXPECT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene" && GameManager::getPlayer(); }, 3.0));
    BaseScene* home = GameManager::getCurrScene();
    if (!home || !home->player || !GameData::Instance) return nullptr;
    for (int i = 0; i < 3; ++i) {
        MonsterPtr m = Monster::getInstance(MonsterType::Treant, 3);
        m->status = MonsterStatus::Active;
        GameData::Instance->monsters.push_back(m);
    }
    home->player->setPositionXY({3, 4});
    home->meetEnemy();
    EXPECT_TRUE(app.runUntil([&] { return home->isShowingAlert() && home->alertDlg && !home->alertDlg->bAnimating; }, 2.0));
    if (!home->alertDlg) return nullptr;
    home->alertDlg->doOkay();
    EXPECT_TRUE(app.runUntil([&] { return app.currentScene() == "BattleScene"; }, 2.0));
    EXPECT_EQ(eng::SceneTransition::instance().effect(), "Transitions/pixelate");
    EXPECT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->rounds == 1; }, 3.0));
    return BattleScene::Instance;
}

// A new game in English whose city intro panels and the chief's guide were already seen.
inline GameData* newGameCityIntrosSeen() {
    GameData::reset();
    UserPref::set("Basic_UI_Intro", 1);
    UserPref::set(MyStatusBar::INTRO_PREF_KEY, 1);
    UserPref::setLanguageCode("en");
    GameData::Instance->setTutorialTriggered(CityScene::TUTORIAL_CHIEF_KEY);
    return GameData::Instance;
}

// Straight into the first city, until its player stands there; none on a time-out.
inline CityScene* enterFirstCity(eng::TestApp& app) {
    app.loadScene("City1Scene");
    const bool in = app.runUntil([] { return CityScene::Instance && CityScene::Instance->player; }, 3.0);
    return in ? CityScene::Instance : nullptr;
}

}  // namespace flows
