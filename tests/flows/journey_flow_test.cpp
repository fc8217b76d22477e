// A player's first two sessions and a new device, as one walk against the loopback game server,
// because each stage needs the one before: a first start on an empty data directory, the language
// question, the title, a new game, the dream's questions, the home's tutorial, out through the
// town onto the world map, an encounter won by the auto battle, home, a sleep that saves, and an
// orderly quit. The next start asks no language and continues into the same home. Then the
// player registers, is verified, logs in and sleeps, which sends the cloud save; a start on an
// emptied data directory logs in by the login dialog and continues with that same state. A
// failure names the stage the journey had reached.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/AccountDialogs.hpp"
#include "game/frontend/LanguageDialog.hpp"
#include "game/frontend/MainMenuDialog.hpp"
#include "game/frontend/MainScene.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/LoadingScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/PlayerInfoDialog.hpp"
#include "game/screens/GainMonsterProcessor.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/screens/ObtainDialog.hpp"
#include "game/world/Chest.hpp"
#include "game/world/HomeScene.hpp"
#include "game/world/MapObject.hpp"
#include "game/world/Player.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/flows/QuestionnaireSupport.hpp"
#include "tests/game/frontend/LoopbackServerSupport.hpp"
#include "tests/game/progression/StorySupport.hpp"

using namespace eng;

namespace {

// What the player would recognise as their own game: who they are, their money, their monsters,
// their bags and their quests.
struct Progress {
    std::string name;
    int face = -1;
    Const::ZodiacSign sign = Const::ZodiacSign::Unknown;
    int money = -1;
    std::vector<std::tuple<std::string, int, int>> monsters;  // guid, level, experience
    std::vector<std::string> items;                           // each bag, then its items' guids
    std::vector<std::pair<std::string, QuestState>> quests;

    static Progress of(const GameData& gd) {
        Progress p;
        p.name = gd.playerName, p.face = gd.playerCharIdx, p.sign = gd.playerZodiacSign, p.money = gd.money;
        for (const MonsterPtr& m : gd.monsters) p.monsters.emplace_back(m->guid, m->level, m->exp);
        for (const BaggagePtr& b : gd.baggages) {
            p.items.push_back("bag");
            if (b)
                for (const ItemPtr& i : b->items) p.items.push_back(i ? i->guid : "-");
        }
        for (const auto& [key, q] : gd.questDic) p.quests.emplace_back(key, q ? q->state : QuestState::Unknown);
        for (const QuestPtr& q : gd.guildQuests) p.quests.emplace_back(q->identifier, q->state);
        return p;
    }
    bool operator==(const Progress&) const = default;
};

void PrintTo(const Progress& p, std::ostream* os) {
    *os << "{" << p.name << ", face " << p.face << ", sign " << int(p.sign) << ", money " << p.money << ", "
        << p.monsters.size() << " monsters, " << p.items.size() << " bag entries, " << p.quests.size() << " quests}";
}

const std::string kEmail = "robin@example.com";
const std::string kPassword = "open-sesame";

struct Journey : ::testing::Test {
    TestOptions opt;
    std::optional<TestApp> app;
    LoopbackServer* server = nullptr;
    std::optional<::testing::ScopedTrace> trace;
    std::string stage;

    void SetUp() override {
        opt.firstScene = "LoadingScene";
        app.emplace(opt);
        server = &flows::titleServer();
        ASSERT_TRUE(server->started);
    }
    void TearDown() override {
        trace.reset();
        if (HasFailure())
            std::cerr << "the journey stopped at the stage \"" << stage << "\"; last log lines:\n" << app->log().tail(40);
    }

    // Every later failure names this stage.
    void at(const std::string& s) {
        stage = s;
        trace.reset();
        trace.emplace(__FILE__, __LINE__, "journey stage: " + s);
    }

    // The program quit as when its window is closed, and started again on what it left (or on an
    // emptied data directory); the server is the same, and the game is pointed at it again.
    void relaunch(bool emptyDataDir) {
        Relaunch left = app->quit();
        // A few minutes pass before the next start (the server's clock goes along).
        left.wall->advance(300);
        if (emptyDataDir) left = left.withEmptyDataDir();
        app.emplace(opt, left);
        flows::titleServer();
    }

    bool runUntil(const std::function<bool()>& cond, double seconds) { return app->runUntil(cond, seconds); }
    void tap(const GameObject* g) { flows::Hand{*app}.tap(g); }

    static Player* player() { return flows::currentPlayer(); }
    static HomeScene* home() { return HomeScene::Instance; }
    bool inScene(const std::string& name) {
        return runUntil([&] { return app->currentScene() == name && GameManager::getCurrScene() && player(); }, 6.0);
    }
    bool alertUp(BaseScene* s) {
        return runUntil([&] { return s->isShowingAlert() && s->alertDlg && !s->alertDlg->bAnimating; }, 8.0);
    }
    bool confirmUp(BaseScene* s) {
        return runUntil([&] { return s->isShowingConfirm() && s->confirmDlg && !s->confirmDlg->bAnimating; }, 3.0);
    }
    std::string alertText(BaseScene* s) {
        const Text* t = s->alertDlg && s->alertDlg->desc ? s->alertDlg->desc->get<Text>() : nullptr;
        return t ? t->text : std::string();
    }

    // The language question of a first start, answered by a tap on English.
    bool chooseEnglish() {
        LanguageDialog* lang = nullptr;
        const bool asked = runUntil(
            [&] {
                lang = LoadingScene::Instance() ? LoadingScene::Instance()->languageDlg.get() : nullptr;
                return lang && lang->isVisible() && !lang->isAnimating();
            },
            6.0);
        if (!asked) return false;
        tap(lang->displayPanel->child("en"));
        return UserPref::getLanguageCode() == "en";
    }
    // The title against the server, ready for a tap, and started: one met again in the run is
    // ready before its start has shown the user panel.
    MainScene* titleReady() {
        MainScene* t = flows::readyTitle(*app);
        return t && runUntil([&] { return t->started(); }, 1.0) ? t : nullptr;
    }
    static std::string textOf(const GameObject* g) {
        const Text* t = g ? g->get<Text>() : nullptr;
        return t ? t->text : std::string("<no text>");
    }
    // Holds Left or Right until the player's feet are at x.
    bool walkToX(float x) {
        const float from = player()->getCenterBottomPos().x;
        if (std::abs(from - x) < 0.02f) return true;
        const bool right = x > from;
        return flows::holdUntil(*app, right ? Key::Right : Key::Left, [&] {
            const float px = player()->getCenterBottomPos().x;
            return right ? px >= x - 0.02f : px <= x + 0.02f;
        });
    }
    // Walks with the arrow keys, first along x and then along y, until the object is in reach,
    // and uses it with Return as a player does.
    bool use(MapObject* obj) {
        if (!obj || !player()) return false;
        const float dx = obj->transform().position().x - player()->transform().position().x;
        if (!obj->isPlayerNearby() && std::abs(dx) > 0.05f) {
            const Key k = dx > 0 ? Key::Right : Key::Left;
            const float x = obj->transform().position().x;
            flows::holdUntil(*app, k, [&] {
                const float px = player()->transform().position().x;
                return obj->isPlayerNearby() || (k == Key::Right ? px >= x - 0.02f : px <= x + 0.02f);
            });
        }
        if (!obj->isPlayerNearby()) {
            const float dy = obj->transform().position().y - player()->transform().position().y;
            if (!flows::holdUntil(*app, dy > 0 ? Key::Up : Key::Down, [&] { return obj->isPlayerNearby(); })) return false;
        }
        app->input().key(Key::Return);
        app->step(2);
        return true;
    }
    MapObject* named(const char* name) {
        GameObject* g = findActive(name);
        return g ? g->get<MapObject>() : nullptr;
    }

    // Walks east and west along the road until a monster is met, and takes the alert's okay into
    // the battle.
    bool meetAnEnemy() {
        BaseScene* map = GameManager::getCurrScene();
        bool met = false;
        for (int leg = 0; leg < 40 && !met; ++leg) {
            const Key k = leg % 2 ? Key::Left : Key::Right;
            app->input().keyDown(k);
            for (int f = 0; f < 150 && !met; ++f) {
                app->step();
                met = map->isPaused();
            }
            app->input().keyUp(k);
            app->step();
            met = met || map->isPaused();
        }
        if (!met || !alertUp(map)) return false;
        EXPECT_EQ(alertText(map), MyScene::popupText("S_ALERT_EVENT_MEET_ENEMY"));
        tap(map->alertDlg->btnOkay.get());
        return runUntil([&] { return app->currentScene() == "BattleScene"; }, 3.0);
    }
    // The battle played by the auto battle, and its end screen tapped away once it may be left;
    // whether it was won, none when it did not end. A win pays money.
    std::optional<bool> fightByAutoBattle() {
        if (!runUntil([] { return BattleScene::Instance && BattleScene::Instance->rounds >= 1; }, 4.0)) return {};
        BattleScene* battle = BattleScene::Instance;
        const int moneyBefore = GameData::Instance->money;
        app->input().tap(MyUtils::getRectArea(battle->btnAI.get()).center());
        app->step();
        if (!battle->bEnableAI) return {};
        if (!runUntil([&] { return BattleScene::Instance && BattleScene::Instance->bLeavable; }, 3000.0)) return {};
        const bool won = battle->victoryPanel->activeSelf();
        if (won) {
            EXPECT_GT(GameData::Instance->money, moneyBefore);
        }
        tap(battle->endingMask.get());
        // A win goes back where the player stood, a defeat home.
        if (!inScene(won ? "Map1Scene" : "HomeScene")) return {};
        return won;
    }
    // From the world map through the town's gate and the home's door; a fight on the way is
    // fought (and a lost one ends at home too).
    bool walkHome() {
        for (int legs = 0; legs < 10; ++legs) {
            const std::string scene = app->currentScene();
            if (scene == "HomeScene") return true;
            if (scene == "BattleScene") {
                if (!fightByAutoBattle()) return false;
                continue;
            }
            const char* door = scene == "Map1Scene" ? "City_1 Gate" : "Door Home";
            const char* next = scene == "Map1Scene" ? "City1Scene" : "HomeScene";
            GameObject* g = findActive(door);
            if (!g || !walkToX(g->transform().position().x)) return false;
            BaseScene* s = GameManager::getCurrScene();
            flows::holdUntil(*app, Key::Up, [&] { return app->currentScene() == next || s->isPaused(); });
            if (s->isPaused() && app->currentScene() == scene) {
                if (!alertUp(s)) return false;
                tap(s->alertDlg->btnOkay.get());
                if (!runUntil([&] { return app->currentScene() == "BattleScene"; }, 3.0)) return false;
                continue;
            }
            if (!inScene(next)) return false;
        }
        return false;
    }

    size_t requestsTo(const std::string& path) {
        size_t n = 0;
        for (const auto& r : server->server.requests())
            if (r.path == path) ++n;
        return n;
    }
    bool settled(MyDialog* d) {
        return runUntil([&] { return d->isVisible() && !d->isAnimating(); }, 3.0);
    }
    // A tap on the field, then the text typed.
    void typeInto(InputField* field, const std::string& text) {
        tap(&field->gameObject());
        app->input().type(text);
        app->step(2);
    }
    // The login dialog's form filled by typing and sent; true once its success alert is closed.
    bool logInByTheDialog(MainScene* title) {
        LoginDialog* login = title->loginDlg.get();
        if (login->isVisible() && !settled(login)) return false;
        if (!login->isVisible() || !login->content->activeSelf()) {
            login->hide(MyDialog::AnimationMode::Immediately);
            app->step();
            title->showLoginDialog(true);
        }
        if (!settled(login)) return false;
        typeInto(login->emailInputer.get(), kEmail);
        typeInto(login->pwdInputer.get(), kPassword);
        tap(login->btnSubmit.get());
        if (!alertUp(title)) return false;
        EXPECT_EQ(alertText(title), MyScene::popupText("S_ALERT_LOGIN_SUCCESS"));
        tap(title->alertDlg->btnOkay.get());
        app->advance(0.5);
        return true;
    }
    // Back to the title from a game scene: the status bar's player information, its Title button.
    bool leaveToTitle() {
        BaseScene* s = GameManager::getCurrScene();
        if (!s || !s->statusBar) return false;
        tap(s->statusBar->gameObject().child("Btn Player Info"));
        if (!runUntil([&] { return s->playerInfoDlg && s->playerInfoDlg->isVisible() && !s->playerInfoDlg->isAnimating(); },
                      3.0))
            return false;
        tap(MyUtils::getChild(&s->playerInfoDlg->gameObject(), "Back Button"));
        return titleReady() != nullptr;
    }

    // The bed used and the sleep confirmed; true once the sleep has ended.
    bool sleep() {
        HomeScene* h = home();
        if (!use(h->bed->get<MapObject>()) || !confirmUp(h)) return false;
        tap(h->confirmDlg->btnOkay.get());
        app->advance(HomeScene::SLEEP_DURATION + 0.5);
        return !h->sleepMask->activeSelf();
    }
};

}  // namespace

TEST_F(Journey, TwoSessionsAndANewDeviceKeepThePlayersGame) {
    at("the language question on an empty data directory");
    ASSERT_TRUE(chooseEnglish());

    at("the title connected");
    MainScene* title = titleReady();
    ASSERT_NE(title, nullptr);

    at("a tap, the guest, the menu's new game");
    MainMenuDialog* menu = flows::menuFromTitle(*app);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textOf(menu->btnPlay->child("Text")), LocalizationManager::getString("S_MAIN_MENU_NEW_GAME"));
    tap(menu->btnPlay.get());
    ASSERT_TRUE(runUntil([&] { return app->currentScene() == "QuestionnaireScene"; }, 3.0));

    at("the dream's questions, by taps and typed keys");
    flows::QuestionnaireChoices choices;
    choices.face = 1;
    choices.sign = Const::ZodiacSign::Leo;
    choices.answerPlaces = {3, 2, 1, 0, 1, 2};
    ASSERT_TRUE(flows::answerQuestionnaire(*app, " Robin ", choices));
    const std::vector<int> answers = choices.handedOver;
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(GameData::Instance->playerName, "Robin");
    EXPECT_EQ(GameData::Instance->playerCharIdx, choices.face);
    EXPECT_EQ(GameData::Instance->playerZodiacSign, choices.sign);

    at("the home with the starting monsters of the answers");
    ASSERT_TRUE(inScene("HomeScene"));
    ASSERT_TRUE(flows::tapThroughGainedMonsters(*app));
    // One monster per answer at an even place, drawn for the quality that answer names.
    ASSERT_EQ(GameData::Instance->monsters.size(), 3u);
    std::vector<std::string> made;
    for (const auto& line : app->log().lines())
        if (line.text.rfind("[generateInitialMonsters]", 0) == 0) made.push_back(line.text.substr(line.text.find("attr: ")));
    ASSERT_EQ(made.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(made[i].substr(0, 7), "attr: " + std::to_string(answers[2 * i])) << i;

    at("the home's opening chapter");
    ASSERT_TRUE(runUntil([] { return storytest::processor() && storytest::processor()->isShowing(); }, 4.0));
    ASSERT_TRUE(storytest::tapThrough(*app));
    ASSERT_EQ(home()->tutorialState, HomeScene::TUTORIAL_STASH);

    at("the tutorial: the stash");
    ASSERT_TRUE(use(home()->stash.get()));
    ASSERT_TRUE(runUntil([] { return home()->obtainDlg && home()->obtainDlg->isVisible(); }, 3.0));
    app->advance(0.6);
    tap(home()->obtainDlg->btnClose.get());
    ASSERT_TRUE(runUntil([] { return storytest::processor() && storytest::processor()->isShowing(); }, 4.0));
    ASSERT_TRUE(storytest::tapThrough(*app));
    ASSERT_EQ(home()->tutorialState, HomeScene::TUTORIAL_CAGE);

    at("the tutorial: the cage");
    ASSERT_TRUE(use(home()->cage->get<MapObject>()));
    ASSERT_TRUE(runUntil([] { return home()->monsterListDlg && home()->monsterListDlg->isVisible(); }, 3.0));
    app->advance(0.6);
    // As the finger shows: each new monster dragged from the standby list onto the team.
    MonsterListDialog* list = home()->monsterListDlg.get();
    ASSERT_EQ(list->mode, MonsterListDialog::Mode::Standby);
    for (int i = 0; i < 3; ++i) {
        const auto standby = flows::liveChildren(list->displayPanel.get());
        ASSERT_FALSE(standby.empty());
        flows::Hand{*app}.drag(standby.front(), list->activePanel.get());
        app->advance(0.6);
    }
    for (const MonsterPtr& m : GameData::Instance->monsters) EXPECT_TRUE(m->isActive());
    app->input().key(Key::Escape);
    ASSERT_TRUE(runUntil([] { return home()->tutorialState == HomeScene::TUTORIAL_BED; }, 2.0));

    at("the tutorial: the bed");
    ASSERT_TRUE(sleep());
    ASSERT_TRUE(runUntil([] { return storytest::processor() && storytest::processor()->isShowing(); }, 4.0));
    ASSERT_TRUE(storytest::tapThrough(*app));
    ASSERT_EQ(home()->tutorialState, HomeScene::TUTORIAL_EXIT);
    ASSERT_TRUE(home()->entrance->activeSelf());

    at("through the town onto the world map");
    ASSERT_TRUE(walkToX(home()->entrance->transform().position().x));
    ASSERT_TRUE(flows::worldMapFromHome(*app));

    at("an encounter on the world map, won by the auto battle");
    // Fights are lost too: a lost one sends the player home, where the bed heals the team for
    // the next walk out.
    bool won = false;
    for (int tries = 0; tries < 8 && !won; ++tries) {
        if (app->currentScene() != "Map1Scene") {
            ASSERT_TRUE(sleep());
            ASSERT_TRUE(walkToX(home()->entrance->transform().position().x));
            ASSERT_TRUE(flows::worldMapFromHome(*app));
        }
        ASSERT_TRUE(meetAnEnemy());
        const std::optional<bool> result = fightByAutoBattle();
        ASSERT_TRUE(result.has_value());
        won = *result;
    }
    ASSERT_TRUE(won) << "eight fights lost";
    ASSERT_EQ(app->currentScene(), "Map1Scene");

    at("home from the world map");
    ASSERT_TRUE(walkHome());

    at("a sleep that saves");
    const int savesBefore = app->log().count("save game data... filePath: ");
    ASSERT_TRUE(sleep());
    EXPECT_EQ(app->log().count("save game data... filePath: "), savesBefore + 1);
    EXPECT_GE(GameData::getFileCount(), 1);
    const Progress firstSession = Progress::of(*GameData::Instance);
    ASSERT_EQ(firstSession.monsters.size(), 3u);

    at("the next start: no language question, Continue, the same home");
    relaunch(false);
    bool asked = false;
    ASSERT_TRUE(runUntil(
        [&] {
            LoadingScene* loading = LoadingScene::Instance();
            asked = asked || (loading && loading->languageDlg && loading->languageDlg->isVisible());
            return app->currentScene() == "MainScene";
        },
        4.0));
    EXPECT_FALSE(asked) << "the language was asked again";
    title = titleReady();
    ASSERT_NE(title, nullptr);
    menu = flows::menuFromTitle(*app);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textOf(menu->btnPlay->child("Text")), LocalizationManager::getString("S_MAIN_MENU_CONTINUE"));
    tap(menu->btnPlay.get());
    ASSERT_TRUE(inScene("HomeScene"));
    EXPECT_EQ(Progress::of(*GameData::Instance), firstSession);

    at("registered from the title, verified and logged in");
    ASSERT_TRUE(leaveToTitle());
    title = MainScene::Instance();
    // The guest's user panel offers the registration.
    ASSERT_TRUE(title->btnRegisterAccount->activeInHierarchy());
    tap(title->btnRegisterAccount.get());
    RegisterDialog* reg = title->registerDlg.get();
    ASSERT_TRUE(settled(reg));
    typeInto(reg->emailInputer.get(), kEmail);
    typeInto(reg->pwdInputer.get(), kPassword);
    typeInto(reg->cfmInputer.get(), kPassword);
    tap(reg->btnSubmit.get());
    ASSERT_TRUE(alertUp(title));
    EXPECT_EQ(alertText(title), MyScene::popupText("S_ALERT_REGISTER_USER_SUCCESS"));
    tap(title->alertDlg->btnOkay.get());
    app->advance(0.5);
    // The mail's link, as the server's hook marks it.
    server->server.setVerified(kEmail, true);
    ASSERT_TRUE(logInByTheDialog(title));
    EXPECT_TRUE(GameManager::isRegisteredPlayer());
    EXPECT_EQ(Progress::of(*GameData::Instance), firstSession) << "the cloud copy made at the registration";

    at("a registered player's sleep sends the cloud save");
    tap(title->BG.get());
    ASSERT_TRUE(settled(title->mainMenuDlg.get())) << "a verified player goes straight to the menu";
    tap(title->mainMenuDlg->btnPlay.get());
    ASSERT_TRUE(inScene("HomeScene"));
    ASSERT_EQ(requestsTo("/player/save"), 0u);
    ASSERT_TRUE(sleep());
    ASSERT_TRUE(runUntil([&] { return requestsTo("/player/save") == 1; }, 3.0));
    app->advance(1.0);
    const Progress registered = Progress::of(*GameData::Instance);
    const std::optional<gameserver::Account> account = server->server.account(kEmail);
    ASSERT_TRUE(account && account->save);
    EXPECT_EQ((*account->save)["money"].asInt(), registered.money);
    EXPECT_EQ((*account->save)["playerName"].asString(), registered.name);

    at("a start on an emptied data directory logs in by the login dialog and continues");
    relaunch(true);
    ASSERT_TRUE(chooseEnglish());
    title = titleReady();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(GameManager::isRegisteredPlayer());
    // Nobody is logged in on this device: the tap opens the login form.
    tap(title->BG.get());
    ASSERT_TRUE(settled(title->loginDlg.get()));
    ASSERT_TRUE(title->loginDlg->content->activeSelf());
    ASSERT_TRUE(logInByTheDialog(title));
    tap(title->BG.get());
    ASSERT_TRUE(settled(title->mainMenuDlg.get()));
    EXPECT_EQ(textOf(title->mainMenuDlg->btnPlay->child("Text")), LocalizationManager::getString("S_MAIN_MENU_CONTINUE"));
    tap(title->mainMenuDlg->btnPlay.get());
    ASSERT_TRUE(inScene("HomeScene"));
    EXPECT_EQ(Progress::of(*GameData::Instance), registered);
}
