#pragma once
// Steps the flows share: from the title into the home, as a player taps through it against the
// loopback game server, and on from there into a battle through an encounter.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/scene_transition.hpp"
#include "engine/testing/test_app.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/AccountDialogs.hpp"
#include "game/frontend/MainMenuDialog.hpp"
#include "game/frontend/MainScene.hpp"
#include "game/frontend/ServerInfo.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/GainMonsterProcessor.hpp"
#include "game/town/CityScene.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Player.hpp"
#include "tests/flows/QuestionnaireSupport.hpp"
#include "tests/game/frontend/LoopbackServerSupport.hpp"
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

// The game server every flow's title talks to: one loopback server per test process, started on
// first use and pointed at again by each test's run (its TestApp forgot it).
inline LoopbackServer& titleServer() {
    static LoopbackServer* server = new LoopbackServer();  // lives until the process ends
    server->attach();
    return *server;
}

// Taps the middle of a UI object as a player does.
inline void tapUi(eng::TestApp& app, const eng::GameObject* g) {
    if (!g) return;
    app.input().tap(MyUtils::getRectArea(g).center());
    app.step(2);
}

// Until the dialog is up and still; false on a time-out.
inline bool settledDialog(eng::TestApp& app, MyDialog* d) {
    return d && app.runUntil([&] { return d->isVisible() && !d->isAnimating(); }, 2.0);
}

// The title against the flows' server, ready for a tap; loaded when the game is elsewhere. A title
// that could not reach the server (one that asked before it was known) is reconnected as a player
// does: the alert closed, the reconnect button tapped. None on a time-out.
inline MainScene* readyTitle(eng::TestApp& app) {
    titleServer();
    if (!MainScene::Instance()) app.loadScene("MainScene");
    auto settled = [] {
        MainScene* t = MainScene::Instance();
        return t && (t->isReady() || (t->btnReconnect && t->btnReconnect->activeSelf())) &&
               !(t->alertDlg && t->alertDlg->bAnimating);
    };
    if (!app.runUntil(settled, 8.0)) return nullptr;
    MainScene* title = MainScene::Instance();
    if (!title->isReady()) {
        if (title->isShowingAlert()) title->alertDlg->doOkay();
        app.advance(0.5);
        tapUi(app, title->btnReconnect.get());
        if (!app.runUntil([&] { return title->isReady(); }, 8.0)) return nullptr;
    }
    app.runUntil([&] { return !title->isShowingAlertOrConfirm(); }, 2.0);
    return title;
}

// From a ready title into its main menu as a player: a tap, and for anyone not logged in the
// login dialog's guest button. None on a time-out.
inline MainMenuDialog* menuFromTitle(eng::TestApp& app) {
    MainScene* title = readyTitle(app);
    if (!title) return nullptr;
    tapUi(app, title->BG.get());
    if (title->loginDlg && title->loginDlg->isVisible()) {
        if (!settledDialog(app, title->loginDlg.get())) return nullptr;
        tapUi(app, title->loginDlg->btnGuestLogin.get());
    }
    MainMenuDialog* menu = title->mainMenuDlg.get();
    return settledDialog(app, menu) ? menu : nullptr;
}

// The player's name the flows' new games are given in the questionnaire.
inline constexpr const char* NEW_PLAYER_NAME = "Dreamer";

// The questionnaire at the start of a new game, answered by taps and typed keys until the home is
// reached.
inline bool passQuestionnaire(eng::TestApp& app) {
    if (!app.runUntil([] { return QuestionnaireScene::Instance != nullptr; }, 3.0)) return false;
    return answerQuestionnaire(app, NEW_PLAYER_NAME);
}

// The monsters a new game starts with, each presented in turn: tapped through as a player does
// once each may be left. False when the presentation does not end.
inline bool tapThroughGainedMonsters(eng::TestApp& app) {
    GainMonsterProcessor* gained = nullptr;
    const bool started = app.runUntil(
        [&] {
            BaseScene* s = GameManager::getCurrScene();
            gained = s ? s->gainMonsterProcessor.get() : nullptr;
            TempData* td = TempData::Instance();
            const bool waiting = td && !td->gainedMonsterList.empty();
            return (gained && gained->isShowing()) || !waiting;
        },
        3.0);
    if (!started) return false;
    for (int i = 0; i < 8 && gained && gained->isShowing(); ++i) {
        if (!app.runUntil([&] { return gained->bLeavable; }, 6.0)) return false;
        tapUi(app, MyUtils::getChild(&gained->gameObject(), "Click Area"));
        app.step(2);
    }
    return gained == nullptr || !gained->isShowing();
}

// From the title, against the flows' loopback server, into the game as a player: the tap, the
// guest's login, the menu's Play (a new game) or Continue (a saved one) and, for a new game, the
// questionnaire into the home with its first monsters presented. False on a time-out.
inline bool playFromTitle(eng::TestApp& app) {
    MainMenuDialog* menu = menuFromTitle(app);
    if (!menu) return false;
    const bool newGame = GameData::Instance && GameData::Instance->bNewGame;
    tapUi(app, menu->btnPlay.get());
    if (newGame) return passQuestionnaire(app) && tapThroughGainedMonsters(app);
    return app.runUntil([&] { return app.currentScene() != "MainScene" && GameManager::getCurrScene(); }, 3.0);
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
