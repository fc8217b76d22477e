// The home (captured monsters, first monsters, tutorial, bed and the saves after sleeping), the
// newbie world (defeat, exit) and a village's town record.
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_transition.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/ConnManager.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/progression/StoryProcessor.hpp"
#include "game/town/City.hpp"
#include "game/world/Chest.hpp"
#include "game/world/HomeScene.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/Player.hpp"
#include "game/world/NewbieWorldScene.hpp"
#include "game/world/VillageScene.hpp"
#include "tests/game/frontend/LoopbackServerSupport.hpp"
#include "tests/game/progression/StorySupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {

MonsterPtr treant() { return Monster::getInstance(MonsterType::Treant, 3); }

// Each test starts with its own GameData. The gd pointer does not own it and is left dangling when
// setInstance replaces the data, so tests that loop over cases must assign it again.
struct HomeFixture : ::testing::Test {
    TestApp app;
    GameData* gd = nullptr;

    void SetUp() override {
        GameData::setInstance(std::make_unique<GameData>());
        gd = GameData::Instance;
    }
    // Two steps let the scene start before it is examined. The result is the scene's static
    // instance, which callers assert before use.
    HomeScene* enterHome() {
        app.loadScene("HomeScene");
        app.step(2);
        return HomeScene::Instance;
    }
    // Waits until the growl dialog is active, for at most the given time, and returns its text. An
    // empty string means that it did not appear or has no text object, so a missing message fails
    // the comparison without a null access.
    std::string growlText(BaseScene* s, double within = 1.0) {
        app.runUntil([&] { return s->growlDlg && s->growlDlg->gameObject().activeSelf(); }, within);
        const GrowlMessage* g = s->growlDlg.get();
        const Text* t = g && g->textObj ? g->textObj->get<Text>() : nullptr;
        return t && g->gameObject().activeSelf() ? t->text : std::string();
    }
    // The dialog must be showing and have finished its opening animation before a test confirms
    // it. False means that this did not happen within two seconds.
    bool confirmUp(BaseScene* s) {
        return app.runUntil([&] { return s->isShowingConfirm() && !s->confirmDlg->bAnimating; }, 2.0);
    }
    // Accepts a null scene and may return null, so that it can be polled in a wait condition.
    static StoryProcessor* story(BaseScene* s) { return s ? s->storyProcessor.get() : nullptr; }
};

}  // namespace

// The captured monsters are taken in order from the front until the home holds thirty; those left
// over keep their place in the captured list.
TEST_F(HomeFixture, CapturedMonstersJoinWhileThereIsRoomAndTheRestWait) {
    struct Case {
        int held;
        size_t joined, waiting;
        const char* growl;
    };
    // With 28 held, two of the three fit and one waits. With 30 held, none fits, all three wait
    // and a different message appears.
    for (const Case& c : {Case{28, 2, 1, "S_GROWL_INSTALL_CATPURED_MONSTERS"}, Case{30, 0, 3, "S_GROWL_MONSTERS_ARE_FULL"}}) {
        SCOPED_TRACE(c.held);
        GameData::setInstance(std::make_unique<GameData>());
        gd = GameData::Instance;
        homeSeenBefore();
        for (int i = 0; i < c.held; ++i) gd->monsters.push_back(treant());
        // The test keeps its own list of the three, so their order and status can be checked after
        // the home has changed the captured list.
        std::vector<MonsterPtr> caught{treant(), treant(), treant()};
        gd->capturedMonsters = caught;
        HomeScene* home = enterHome();
        ASSERT_TRUE(home);
        EXPECT_EQ(gd->monsters.size(), size_t(c.held) + c.joined);
        EXPECT_EQ(gd->capturedMonsters.size(), c.waiting);
        for (size_t i = 0; i < c.joined; ++i) {
            EXPECT_EQ(caught[i]->status, MonsterStatus::Standby);
        }
        // The first one waiting must be the first that did not fit: caught[2] with 28 held,
        // caught[0] with 30.
        if (c.waiting) {
            EXPECT_EQ(gd->capturedMonsters.front(), caught[c.joined]);
        }
        EXPECT_EQ(growlText(home), MyScene::popupText(c.growl));
    }
}

TEST_F(HomeFixture, SixAnswersMakeThreeMonstersAndOnlyTheThirdMayBeMadeSuperStrong) {
    // The outcome depends on random draws, so several seeds are tried, each with new game data and
    // an emptied log. A super-strong line left from an earlier seed would otherwise be counted
    // again.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        GameData::setInstance(std::make_unique<GameData>());
        gd = GameData::Instance;
        gd->monsters.push_back(treant());
        app.log().clear();
        Random::seed(seed);
        // The answers are handed over through TempData before the scene loads. The home uses them
        // up on entry, leaving the list present but empty.
        TempData::Instance()->answerList = std::vector<int>{0, 1, 2, 3, 4, 0};
        HomeScene* home = enterHome();
        ASSERT_TRUE(home);
        ASSERT_EQ(gd->monsters.size(), 3u);
        EXPECT_TRUE(TempData::Instance()->answerList->empty());
        // The first monster takes Earth; the super-strong rule looks at the first three only.
        int superLines = 0;
        for (size_t i = 0; i < 3; ++i)
            if (app.log().contains("[" + gd->monsters[i]->name() + "] set as super strong!")) {
                // Such a line is allowed only for index 2, and only when neither of the first two
                // monsters has more than three stars. No line at all is also a valid outcome.
                ++superLines;
                EXPECT_EQ(i, 2u);
                EXPECT_LE(gd->monsters[0]->getStars(), 3);
                EXPECT_LE(gd->monsters[1]->getStars(), 3);
            }
        EXPECT_LE(superLines, 1);
        // The gained-monster presentation follows; the scene waits for it.
        EXPECT_TRUE(home->isPaused());
    }
}

// The tutorial hangs on the end of a story while its state is 0, not on one particular story, so
// an unrelated player message is enough to start it.
TEST_F(HomeFixture, AnyStoryEndingAtStepZeroStartsTheTutorialAtTheStashAndTheBedWaitsForItsStep) {
    homeSeenBefore();
    HomeScene* home = enterHome();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->tutorialState, 0);
    home->showStory("S_CHAR_MSG_PLAYER_NOTHING_HAPPEN", nullptr);
    // The story has to be on screen before it is tapped through, as earlier taps would not reach
    // it.
    ASSERT_TRUE(app.runUntil([&] { return story(home) && story(home)->isShowing(); }, 2.0));
    ASSERT_TRUE(storytest::tapThrough(app));
    app.step(2);
    EXPECT_EQ(home->tutorialState, HomeScene::TUTORIAL_STASH);
    ASSERT_TRUE(home->stash);
    EXPECT_TRUE(bool(home->stash->onOpenCB));
    // At the stash and cage steps a click on the bed must bring up no question. Half a second is
    // allowed so that a dialog opening late would still be caught.
    for (int step : {HomeScene::TUTORIAL_STASH, HomeScene::TUTORIAL_CAGE}) {
        home->showTutorial(step);
        home->doClickBed();
        app.advance(0.5);
        EXPECT_FALSE(home->isShowingConfirm()) << step;
    }
    home->showTutorial(HomeScene::TUTORIAL_BED);
    home->doClickBed();
    EXPECT_TRUE(confirmUp(home));
}

// The stash is used as every map object is: Return beside it opens it (it is the chest that takes
// the map's guid and the use, no second plain map object on it), and it holds something, since
// the tutorial goes on only once its reward is closed.
TEST_F(HomeFixture, TheStashBesideThePlayerOpensWithReturnAndCarriesTheMapsGuid) {
    homeSeenBefore();
    HomeScene* home = enterHome();
    ASSERT_TRUE(home && home->stash && home->player);
    Chest* stash = home->stash.get();
    EXPECT_EQ(stash->getGuid(), "3b7e5c1d9a2f4e608b1c2d3e4f5a6b7c");
    const Vec3 at = stash->transform().position();
    // The player is put 0.4 units above the stash, beside it and not on it. The steps that follow
    // let the scene notice the new position before the key is pressed.
    home->player->transform().setPosition({at.x, at.y + 0.4f, at.z});
    app.step(2);
    ASSERT_TRUE(stash->isPlayerNearby());
    // The key goes through the input, not through a direct interact() call, so the route from key
    // press to nearby object to opened chest is tested as a whole.
    app.input().key(Key::Return);
    app.step(2);
    EXPECT_TRUE(stash->bDidOpen);
    EXPECT_TRUE(app.runUntil([&] { return home->obtainDlg && home->obtainDlg->isVisible(); }, 3.0));
}

// Sleeping heals partway through, while the mask is still up, and ends with the save. The times
// below add up: still hurt at 2.6 s, healed by 2.7 s and the mask gone by 4.1 s.
TEST_F(HomeFixture, SleepHealsAtTwoThirdsSavesLocallyForAGuestAndMakesTheTownTheStay) {
    struct Case {
        MapZoneType zone;
        int stayAfter;
        bool warned;
    };
    // City_3 moves the stay from 1 to 3. A village is not a city, so the stay keeps its value of 1
    // and a warning is logged.
    for (const Case& c : {Case{MapZoneType::City_3, 3, false}, Case{MapZoneType::Village_Idio, 1, true}}) {
        SCOPED_TRACE(int(c.zone));
        GameData::setInstance(std::make_unique<GameData>());
        gd = GameData::Instance;
        homeSeenBefore();
        gd->stayCityIndex = 1;
        MonsterPtr m = treant();
        gd->monsters.push_back(m);
        HomeScene* home = enterHome();
        ASSERT_TRUE(home);
        // The zone is set after the home has loaded, because entering can rewrite it, as the dream
        // world test below shows. Clearing the log next leaves only what the sleep itself writes.
        TempData::Instance()->currZone = c.zone;
        app.log().clear();
        // With hp at 1, the moment of healing is plain to see.
        m->hp = 1;
        home->doClickBed();
        ASSERT_TRUE(confirmUp(home));
        home->doConfirmOkay();
        app.advance(2.6);
        EXPECT_EQ(m->hp, 1);
        EXPECT_TRUE(home->sleepMask->activeSelf());
        app.advance(0.1);
        EXPECT_EQ(m->hp, m->maxHp);
        app.advance(1.4);
        EXPECT_FALSE(home->sleepMask->activeSelf());
        EXPECT_EQ(growlText(home), MyScene::popupText("S_GROWL_GAME_DATA_NOT_SAVE_TO_SERVER"));
        EXPECT_EQ(gd->stayCityIndex, c.stayAfter);
        EXPECT_EQ(app.log().contains("currZone is not a city value!"), c.warned);
    }
}

// The way out stays blocked while the server has not answered and opens on either answer; a failed
// save must not lock the player in.
TEST_F(HomeFixture, ARegisteredPlayersServerSaveOpensTheWayOutWhetherItSucceedsOrFails) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        GameData::setInstance(std::make_unique<GameData>());
        homeSeenBefore();
        // Each round has its own server, so the count of exactly one request below holds for both.
        LoopbackServer server;
        server->addAccount({"ann@example.com", "tok-123", GameManager::getDeviceId(false), true, std::nullopt});
        // The save waits on the server until released, with the answer asked for.
        server.park("/player/save", ok ? 0 : 500);
        // The preferences must match the account on the server and be set before the sleep, since
        // a guest's sleep ends with a local save instead.
        UserPref::setUserId("ann@example.com");
        UserPref::setToken("tok-123");
        UserPref::setVerified(true);
        HomeScene* home = enterHome();
        ASSERT_TRUE(home);
        // The sleep is started directly, without the bed's question. After 4.1 s it is over and
        // the save request has been sent, but its answer is held back.
        home->processSleep();
        app.advance(4.1);
        ASSERT_EQ(server->requests().size(), 1u);
        EXPECT_TRUE(home->obstacle->activeSelf());
        server->releaseParked();
        app.advance(0.5);
        EXPECT_FALSE(home->obstacle->activeSelf());
        // The waiting text may be missing or hidden; only a visible one fails.
        EXPECT_FALSE(home->animatingTextMaskBlock && home->animatingTextMaskBlock->activeInHierarchy());
        // An alert still showing is closed here, so that it does not carry over into the next
        // round.
        if (home->isShowingAlert()) home->hideAlert();
        app.advance(0.5);
    }
}

TEST_F(HomeFixture, AHomeReachedFromTheDreamWorldStandsInTheStayedTown) {
    homeSeenBefore();
    gd->stayCityIndex = 3;
    // The dream world is not a town the home can stand in, so the stayed city replaces it. The
    // zone, the door's target and the music must all follow that city.
    TempData::Instance()->currZone = MapZoneType::Newbie_World;
    HomeScene* home = enterHome();
    ASSERT_TRUE(home);
    EXPECT_EQ(TempData::Instance()->currZone, MapZoneType::City_3);
    Transform* area = home->entrance->transform().find("Area");
    ASSERT_TRUE(area);
    EXPECT_EQ(area->gameObject().get<TeleporterBase>()->targetScene, "City3Scene");
    // With no music playing, the empty fallback makes this an ordinary failed comparison.
    EXPECT_EQ(SoundManager::getCurrBgmName().value_or(""), "bgm_city3");
}

TEST_F(HomeFixture, TheDreamWorldClearsItsEnemiesAfterADefeatAndItsExitBenchesTheTeamAndGoesHome) {
    homeSeenBefore();
    // The dream world's story is marked as seen, so that it does not play over the steps below.
    gd->setStoryTriggered("Dream_World");
    gd->bInNewbieWorld = true;
    MonsterPtr m = treant();
    m->status = MonsterStatus::Active;
    gd->monsters.push_back(m);
    app.loadScene("NewbieWorldScene");
    app.step(2);
    NewbieWorldScene* dream = NewbieWorldScene::Instance;
    ASSERT_TRUE(dream);
    EXPECT_EQ(TempData::Instance()->currZone, MapZoneType::Newbie_World);
    EXPECT_EQ(dream->spawnAreaList.size(), 3u);
    // An enemy is added and listed by hand, so the list is known to hold something when the defeat
    // clears it.
    GameObject* e = create("Enemy", dream->enemyLayer.get());
    dream->mapEnemies.emplace_back(&e->add<MapEnemy>());
    dream->didEndBattle(Const::BattleResult::Defeated);
    app.advance(0.6);
    EXPECT_TRUE(dream->mapEnemies.empty());

    dream->doExit();
    ASSERT_TRUE(confirmUp(dream));
    dream->doConfirmOkay();
    // The dream scene is replaced here, so its pointer must not be used afterwards. The monster is
    // still reachable through the test's own handle.
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene"; }, 3.0));
    EXPECT_FALSE(gd->bInNewbieWorld);
    EXPECT_EQ(m->status, MonsterStatus::Standby);
    EXPECT_EQ(SceneTransition::instance().effect(), std::string("Transitions/") + GameManager::transitionTemplate[6]);
}

TEST_F(HomeFixture, AVillageFindsItsTownRecordOrSaysItHasNone) {
    homeSeenBefore();
    app.loadScene("VillageParetriScene");
    app.step(2);
    VillageScene* v = VillageScene::Instance;
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->entrance);
    EXPECT_EQ(TempData::Instance()->currZone, MapZoneType::Village_Paretri);
    EXPECT_EQ(TempData::Instance()->currMapIndex, 2);
    EXPECT_EQ(v->city, GameManager::getCurrCity());
    // Either outcome passes as long as the two agree: the message is logged exactly when the
    // village has no town record.
    EXPECT_EQ(!v->city, app.log().contains("city data is null! currZone: "));
}
