// The game scene base on the stand-in scenes: scene changes and their effects, the relogin after a
// long stay in the background, the round trip through a battle, lost money, the encounter and
// frozen time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/SceneParts.hpp"
#include "game/battle/BattleScene.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_transition.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/util/FlashEffects.hpp"
#include "game/util/MyButton.hpp"
#include "game/world/MapData.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/Player.hpp"
#include "engine/tilemap/movers.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "game/world/WorldScenes.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {

// Where the home's map file puts the player.
Vec2 standPoint() { return GameManager::getCurrScene()->playerStandPoint->transform().position().xy(); }

// Starts a test in HomeScene after three frames. The sound listener is installed after those
// frames, so sounds holds what was played from then on and nothing from the scene's own start.
struct SceneFixture : ::testing::Test {
    TestApp app;
    std::vector<std::string> sounds;

    SceneFixture() {
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step(3);
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    // The listener captures this fixture but is held by SoundManager, so it has to go before the
    // fixture does. The destructor body runs before the members are destroyed, so a sound played
    // while the app shuts down no longer reaches the vector.
    ~SceneFixture() override { SoundManager::setListener({}); }

    // Asked for again at each use, because a scene change replaces the controller. A pointer kept
    // from before the change is not the scene the player is in after it.
    static BaseScene* scene() { return GameManager::getCurrScene(); }
    static TempData& temp() { return *TempData::Instance(); }
    bool heard(const std::string& name) const {
        for (auto& s : sounds)
            if (s == name) return true;
        return false;
    }
    // The scene's alert once its pop-up has loaded.
    MyAlertDialog* shownAlert() {
        // Polls for up to two seconds. Both conditions are needed, since the alert can count as
        // showing while its pop-up animation still runs. The scene is tested on each poll and
        // again afterwards, as there may be none at that moment.
        app.runUntil([] { return scene() && scene()->isShowingAlert() && !scene()->alertDlg->bAnimating; }, 2.0);
        return scene() ? scene()->alertDlg.get() : nullptr;
    }
};

}  // namespace

// The checks between the change request and the next frame run while the home scene still exists.
// That is why dlg can still be used after the list of visible dialogs has been emptied, and why
// the dialog object is expected to be active still.
TEST_F(SceneFixture, ChangeSceneTellsTheLeavingSceneAndForgetsTheDialogsWithoutHidingThem) {
    BaseScene* home = scene();
    ASSERT_NE(home, nullptr);
    // The leaving scene stores its map's own state on exit.
    eng::TileMap* tm = eng::TileMap::instance();
    ASSERT_NE(tm, nullptr);
    tm->setTile(0, 1, 1, 0);  // a cell changed by play
    // The text is taken after the tile was changed, so the inequality further down asks for a
    // stored map that differs from this one in more than that tile.
    std::string before = tm->dataToText();
    home->bHaneleMapBySelf = true;
    home->alert("S_ALERT_EVENT_MEET_ENEMY");
    MyAlertDialog* dlg = shownAlert();
    ASSERT_NE(dlg, nullptr);
    ASSERT_FALSE(MyDialog::getVisibleDialogs().empty());

    // The request stores the map state, empties the dialog list and picks the effect within the
    // call. The scene itself changes in the frame run by app.step() below.
    GameManager::changeSceneWithGeneralEffect("MainScene");
    EXPECT_TRUE(MyDialog::getVisibleDialogs().empty());
    EXPECT_TRUE(dlg->gameObject().activeInHierarchy());
    EXPECT_TRUE(app.log().contains(">>> curr scene: The Scene Controller"));
    EXPECT_TRUE(app.log().contains("target scene: MainScene"));
    ASSERT_TRUE(MapData::Instance);
    // A missing entry becomes an empty string, which would pass the inequality below. The search
    // for the ground runs is what proves that a map was stored.
    std::string stored = MapData::Instance->getData("MapData_HomeScene").value_or("");
    EXPECT_NE(stored, before);
    // The ground text is a list of runs written as value*count. Before the run 0*1 come 5 + 1 + 7
    // = 13 cells, and that single 0 is the tile set above.
    EXPECT_NE(stored.find("\"ground\":\"14*5,15*1,14*7,0*1,13*9,"), std::string::npos) << stored;
    EXPECT_EQ(SceneTransition::instance().effect(), "Transitions/blinds");
    app.step();
    EXPECT_EQ(app.currentScene(), "MainScene");
}

// Asks for the same scene once per index and reads the effect right after the request. Indexes
// outside this table are not covered here.
TEST_F(SceneFixture, EachTransitionIndexNamesItsEffect) {
    struct Case {
        int index;
        const char* effect;
    };
    for (const Case& c : {Case{0, "Transitions/plain"}, Case{1, "Transitions/fade"}, Case{2, "Transitions/blinds"},
                          Case{6, "Transitions/cinema"}, Case{7, "Transitions/pixelate"}, Case{9, "Transitions/tiles"}}) {
        GameManager::changeScene("HomeScene", c.index);
        EXPECT_EQ(SceneTransition::instance().effect(), c.effect) << c.index;
        // One frame carries out the requested change, so the next index starts from a finished
        // one.
        app.step();
    }
    // The pixel helper gives the effect that index 7 gives in the table above.
    GameManager::changeSceneWithPixelEffect("BattleScene");
    EXPECT_EQ(SceneTransition::instance().effect(), "Transitions/pixelate");
}

// Each case builds its own app, so neither the pause nor the hand-over state of one case can leak
// into the next.
TEST(SceneRelogin, BackFromTheBackgroundAfterMoreThanTenMinutesRelogsIn) {
    struct Case {
        double seconds;
        bool relogin;
    };
    // The limit is tested from both sides: 600 and 600.9 seconds do not cause a relogin, 601 does.
    // A fraction of a second past ten minutes is therefore not enough, as if 600.9 were cut to 600
    // and then compared with 600.
    for (const Case& c : {Case{600, false}, Case{600.9, false}, Case{601, true}, Case{3600, true}}) {
        TestApp app;
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step(3);
        BaseScene* home = GameManager::getCurrScene();
        ASSERT_NE(home, nullptr);
        // The money belongs to GameData, the three values after it to TempData. Setting both lets
        // the end of the test tell what the relogin resets from what it keeps.
        GameData::Instance->money = 321;
        TempData::Instance()->playerPos = {4, 5};
        TempData::Instance()->lastSceneName = "HomeScene";
        TempData::Instance()->newItemsDic["item-guid"] = true;
        app.appPause(c.seconds);
        app.step();
        EXPECT_EQ(home->isPaused(), c.relogin) << c.seconds;
        // The wait is used in both directions. With a relogin the alert has two seconds to open
        // fully; without one, half a second must pass with no alert, and runUntil then returns
        // false.
        const bool alerted = app.runUntil([&] { return home->isShowingAlert() && !home->alertDlg->bAnimating; },
                                          c.relogin ? 2.0 : 0.5);
        EXPECT_EQ(alerted, c.relogin) << c.seconds;
        if (!c.relogin) {
            EXPECT_EQ(app.currentScene(), "HomeScene");
            continue;
        }
        // Confirming the alert leaves the scene, so home must not be used after the wait below has
        // seen LoadingScene.
        home->alertDlg->doOkay();
        ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "LoadingScene"; }, 2.0));
        // The hand-over state is fresh; the saved state is as it was.
        EXPECT_LE(TempData::Instance()->playerPos.x, -9000);
        EXPECT_FALSE(TempData::Instance()->lastSceneName.has_value());
        EXPECT_TRUE(TempData::Instance()->newItemsDic.empty());
        EXPECT_EQ(GameData::Instance->money, 321);
    }
}

// Covers the two ways round the alert: an empty key, and no scene to show it on. In both, a single
// frame after the call is enough to be in LoadingScene, with nothing to confirm.
TEST_F(SceneFixture, ReloginWithoutAKeyOrSceneGoesStraightBack) {
    GameManager::processReloginRoutine(scene(), "");
    EXPECT_TRUE(scene()->isPaused());
    app.step();
    EXPECT_EQ(app.currentScene(), "LoadingScene");
    // Lets the loading scene run a few frames before the second request comes from inside it.
    app.step(3);
    GameManager::processReloginRoutine(nullptr, "S_ALERT_IDLE_TOO_LONG");
    app.step();
    EXPECT_EQ(app.currentScene(), "LoadingScene");
}

// The order matters here: pause, saved place and sound belong to the call itself, the flash comes
// next, then the alert, and the battle is entered only after the alert is confirmed.
TEST_F(SceneFixture, EncounterPausesSavesFlashesAlertsThenEntersTheBattle) {
    BaseScene* home = scene();
    ASSERT_TRUE(home->player);
    // A place and a direction set by hand, so that the saved position can be told from the one the
    // scene gave the player at its start.
    home->player->setPositionXY({5, 6});
    home->player->setDirection({1, 0});
    home->meetEnemy();
    // No frame has run since meetEnemy, so the checks from here to the flash panel cover what the
    // call does before it returns.
    EXPECT_TRUE(home->isPaused());
    EXPECT_TRUE(home->isLeaving());
    EXPECT_TRUE(heard("meet_enemy"));
    EXPECT_EQ(temp().lastSceneName.value_or(""), "HomeScene");
    EXPECT_EQ(temp().playerPos, (Vec2{5, 6}));
    ASSERT_TRUE(home->flashPanel);
    EXPECT_TRUE(home->flashPanel->activeInHierarchy());
    // The panel blinks while the alert is on its way.
    ASSERT_NE(home->flashPanel->get<MyFlash>(), nullptr);
    // A set keeps one copy of each alpha, so two or more entries after five frames mean that the
    // alpha really changed. A panel standing still would leave exactly one.
    std::set<float> alphas;
    for (int i = 0; i < 5; ++i) {
        app.step();
        alphas.insert(home->flashPanel->get<Image>()->color.a);
    }
    EXPECT_GE(alphas.size(), 2u);
    // Together with the five frames above this is still too early for the alert, which shows that
    // the flash gets its time first.
    app.advance(0.1);
    EXPECT_FALSE(home->isShowingAlert());
    MyAlertDialog* dlg = shownAlert();
    ASSERT_NE(dlg, nullptr);
    // By the time the alert stands open the flash panel is switched off again, while the scene is
    // still the home one until the alert is confirmed.
    EXPECT_FALSE(home->flashPanel->activeInHierarchy());
    EXPECT_EQ(app.currentScene(), "HomeScene");
    dlg->doOkay();
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "BattleScene"; }, 2.0));
    EXPECT_EQ(SceneTransition::instance().effect(), "Transitions/pixelate");
}

// Follows the hand-over through TempData: saveState writes scene name and place, the battle leaves
// them alone, and the home scene uses them up on arrival.
TEST_F(SceneFixture, VictoryReturnsThePlayerToTheSavedPlaceAndHandsTheResultOnOnce) {
    scene()->player->setPositionXY({5, 6});
    // The player faces the way its walk animation does.
    scene()->player->gameObject().get<eng::DirectionalAnimation>()->facing = {1, 0};
    scene()->saveState();
    GameManager::changeSceneWithPixelEffect("BattleScene");
    app.step();
    ASSERT_EQ(app.currentScene(), "BattleScene");
    // The battle records no state of its own.
    scene()->saveState();
    EXPECT_EQ(temp().lastSceneName.value_or(""), "HomeScene");
    // Won through the battle's own end once it has started; a second end changes nothing.
    ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->battleWave == 1; }, 1.0));
    // The victory is settled first and the defeat right after it in the same frame. The return to
    // (5, 6) below shows that the victory stood, since a defeat would have sent the player to the
    // stand point.
    BattleScene::Instance->processVictory();
    BattleScene::Instance->processDefeated(false);
    // The end screen is left by its control once the continue hint is up.
    ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->bLeavable; }, 4.0));
    BattleScene::Instance->doFinishBattle();
    // Waits for the player as well as for the scene, because the checks below read position and
    // direction from it.
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene" && scene() && scene()->player; }, 3.0));
    app.step();
    EXPECT_EQ(scene()->player->transform().position().xy(), (Vec2{5, 6}));
    EXPECT_EQ(scene()->player->getDirection(), (Vec2{1, 0}));
    // An x of -9999 marks that no place is stored, so the test takes anything at or below -9000 as
    // none. Place and battle result are both cleared on arrival, which keeps a later scene start
    // from using them a second time.
    EXPECT_LE(temp().playerPos.x, -9000);
    EXPECT_EQ(temp().battleResult, Const::BattleResult::Unknown);
}

// Runs the whole way from the encounter through a lost battle back to the home scene, where the
// debt is either taken in full or dropped.
TEST(SceneDefeatRoundTrip, TheLossIsTakenAtHomeOnlyWhenHeldAndThePlayerStartsAtTheStandPoint) {
    struct Case {
        int money;
        int moneyAfter;
        bool sound;
    };
    // The debt is the defeat's tenth plus the 30 added below. With 100 that is 10 + 30 = 40, which
    // leaves 60. With 10 the debt is more than the player holds, so the money stays at 10 and no
    // sound is played.
    for (const Case& c : {Case{100, 60, true}, Case{10, 10, false}}) {
        SCOPED_TRACE(c.money);
        TestApp app;
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step(3);
        std::vector<std::string> sounds;
        SoundManager::setListener([&](const std::string& name, bool) { sounds.push_back(name); });
        GameData::Instance->money = c.money;
        BaseScene* home = GameManager::getCurrScene();
        // The encounter saves this place. It differs from the stand point, so finding the player
        // at the stand point later proves that the defeat dropped it.
        home->player->setCenterBottomPos({5, 6});
        home->meetEnemy();
        ASSERT_TRUE(app.runUntil([&] { return home->isShowingAlert() && !home->alertDlg->bAnimating; }, 2.0));
        home->alertDlg->doOkay();
        ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "BattleScene"; }, 2.0));
        ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->battleWave == 1; }, 1.0));
        // Lost at once: the battle scene itself never settles the debt, even though the defeat
        // comes before the half second after its start.
        BattleScene::Instance->processDefeated(false);
        // Read directly after the defeat, then compared once the end screen can be left. Money and
        // debt must both be unchanged over that wait.
        const int owed = TempData::Instance()->lostMoney;
        // The end screen is left by its control once the continue hint is up.
        ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->bLeavable; }, 4.0));
        EXPECT_EQ(GameData::Instance->money, c.money);
        EXPECT_EQ(TempData::Instance()->lostMoney, owed);
        // The money the fight cost on top of the defeat's tenth, taken at home.
        TempData::Instance()->lostMoney += 30;
        // Leaves the battle scene, so the added debt has to be in TempData before this call for
        // the home scene to find it.
        BattleScene::Instance->doFinishBattle();
        ASSERT_TRUE(app.runUntil(
            [&] { return app.currentScene() == "HomeScene" && GameManager::getCurrScene() && GameManager::getPlayer(); },
            3.0));
        // A defeat forgets the saved place.
        EXPECT_EQ(GameManager::getPlayer()->getCenterBottomPos(), standPoint());
        EXPECT_EQ(TempData::Instance()->battleResult, Const::BattleResult::Unknown);
        // Drops what the encounter and the battle played, so the search below finds only sounds
        // from the home scene.
        sounds.clear();
        // The two advances enclose the half second after the scene's start: at about 0.4 s the
        // money is untouched, at about 0.6 s the debt is settled.
        app.advance(0.4);
        EXPECT_EQ(GameData::Instance->money, c.money);
        app.advance(0.2);
        EXPECT_EQ(GameData::Instance->money, c.moneyAfter);
        // Zero in both cases. A debt that the player cannot pay is cleared too and is not kept for
        // a later scene.
        EXPECT_EQ(TempData::Instance()->lostMoney, 0);
        EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "money_dropped_sound") != sounds.end(), c.sound);
        // The listener refers to the local vector, which dies at the end of this pass, and before
        // the app does. It must be cleared first.
        SoundManager::setListener({});
    }
}

// A zone that changes the music keeps the scene's own tune from starting, unless the call is
// forced. A zone that does not change it has no influence.
TEST_F(SceneFixture, TheScenesMusicGivesWayToAZoneThatPlaysItsOwn) {
    struct Case {
        const char* name;
        bool hasZone;
        bool zoneChangesMusic;
        bool force;
        bool plays;
    };
    for (const Case& c : {Case{"no zone", false, false, false, true}, Case{"quiet zone", true, false, false, true},
                          Case{"zone with music", true, true, false, false},
                          Case{"zone with music, forced", true, true, true, true}}) {
        SCOPED_TRACE(c.name);
        // Stops the tune and clears its name, since the name is what the check reads. Without
        // this, home_bgm from an earlier case would look like a success in the case that must stay
        // silent.
        SoundManager::stopBGM();
        SoundManager::clearCurrBgmName();
        scene()->zone = nullptr;
        if (c.hasZone) {
            GameObject* z = create("Zone");
            z->add<MapZone>().bChangeBGM = c.zoneChangesMusic;
            scene()->zone = z;
        }
        // Plays with the zone set just above. An empty name afterwards means that the scene left
        // the music to the zone.
        scene()->playBGM(c.force);
        EXPECT_EQ(SoundManager::getCurrBgmName().value_or(""), c.plays ? "home_bgm" : "");
    }
}

TEST_F(SceneFixture, WithoutAStoredPlaceThePlayerStandsAtTheStandPoint) {
    EXPECT_EQ(scene()->player->getCenterBottomPos(), standPoint());
    // A title scene records nothing either.
    GameManager::changeSceneWithGeneralEffect("MainScene");
    app.step(2);
    // Asked of the MainScene controller, which must leave the scene name unset. With nothing
    // recorded, loadState has nothing to restore and returns false.
    scene()->saveState();
    EXPECT_FALSE(temp().lastSceneName.has_value());
    EXPECT_FALSE(scene()->loadState());
}

// The debt is put in place in MainScene and the home scene is then entered, because it is the
// start of that scene that settles it.
TEST(SceneLostMoney, TakenHalfASecondAfterTheStartOnlyWhenHeld) {
    struct Case {
        int money;
        int lost;
        int moneyAfter;
        bool sound;
    };
    // Holding exactly the debt is enough: 30 - 30 leaves 0 and the sound plays. With 10 against 30
    // nothing is taken, not even a part. With no debt there is no change and no sound.
    for (const Case& c : {Case{100, 30, 70, true}, Case{30, 30, 0, true}, Case{10, 30, 10, false}, Case{50, 0, 50, false}}) {
        TestApp app;
        app.loadScene("MainScene");
        app.step(2);
        std::vector<std::string> sounds;
        SoundManager::setListener([&](const std::string& name, bool) { sounds.push_back(name); });
        GameData::Instance->money = c.money;
        TempData::Instance()->lostMoney = c.lost;
        GameManager::changeSceneWithGeneralEffect("HomeScene");
        app.step(2);
        // Still short of the half second, so the money must be as it was. The further 0.2 s goes
        // past it.
        app.advance(0.4);
        EXPECT_EQ(GameData::Instance->money, c.money) << c.lost;
        app.advance(0.2);
        EXPECT_EQ(GameData::Instance->money, c.moneyAfter) << c.money << " " << c.lost;
        // Holds for the four cases alike, so a debt that was too high is dropped as well.
        EXPECT_EQ(TempData::Instance()->lostMoney, 0);
        const bool heard = std::find(sounds.begin(), sounds.end(), "money_dropped_sound") != sounds.end();
        EXPECT_EQ(heard, c.sound) << c.money << " " << c.lost;
        // The vector behind the listener ends with this pass, so the listener goes first.
        SoundManager::setListener({});
    }
}

// The freeze must count real time, since the scaled clock stands still while it lasts. The two
// later parts check that the scale comes back when something else ends the freeze early.
TEST_F(SceneFixture, FreezeTimeStopsScaledTimersAndAlwaysRestoresTheTimeScale) {
    bool fired = false;
    // A delay of 0.1 s on the scaled clock. The freeze begins at once, so 0.8 s of real time
    // passes below without the timer firing.
    scene()->delayProcess(0.1f, [&] { fired = true; });
    scene()->freezeTime(1.0f);
    EXPECT_EQ(Time::timeScale(), 0);
    app.advance(0.8);
    EXPECT_FALSE(fired);
    // Now 0.8 + 0.4 = 1.2 s have passed, more than the one second of the freeze, so the scale is
    // back at 1.
    app.advance(0.4);
    EXPECT_EQ(Time::timeScale(), 1);
    // The delay can only run off after the freeze, so some more frames are given before the timer
    // is checked.
    app.step(10);
    EXPECT_TRUE(fired);

    // Cut short by a scene change.
    scene()->freezeTime(30.0f);
    // The freeze asked for is 30 seconds and only two frames follow, so a scale of 1 can come from
    // the scene change alone and not from the freeze running out.
    GameManager::changeSceneWithGeneralEffect("MainScene");
    app.step(2);
    EXPECT_EQ(app.currentScene(), "MainScene");
    EXPECT_EQ(Time::timeScale(), 1);

    // Cut short by the relogin's stop of every routine.
    scene()->freezeTime(30.0f);
    GameManager::processReloginRoutine(scene(), "S_ALERT_IDLE_TOO_LONG");
    // Checked without a frame in between, so the scale has to be restored inside the relogin call
    // itself.
    EXPECT_EQ(Time::timeScale(), 1);
}

// A child named ExitSpot wins over the target's own position, and a target without one is used
// directly. A name that is blank or not found is logged and leaves the player where it was.
TEST_F(SceneFixture, PlacingThePlayerPrefersTheTargetsExitSpot) {
    GameObject* door = create("Door", scene()->objectLayer.get());
    door->transform().localPosition = {7, 7, 0};
    GameObject* spot = create("ExitSpot", &door->transform());
    spot->transform().localPosition = {0, -1, 0};
    GameObject* sign = create("Sign", scene()->objectLayer.get());
    sign->transform().localPosition = {-3, 2, 0};
    // The player stands with its feet on the spot.
    auto feet = [&] { return scene()->player->getCenterBottomPos(); };
    GameManager::setPlayerPosition("Door");
    // The door is at (7, 7) and its spot lies at (0, -1) from it, so the feet go to (7, 6).
    EXPECT_NEAR(feet().x, 7, 1e-4);
    EXPECT_NEAR(feet().y, 6, 1e-4);
    GameManager::setPlayerPosition("Sign");
    // The sign has no exit spot, so its own position (-3, 2) is where the feet go.
    EXPECT_NEAR(feet().x, -3, 1e-4);
    EXPECT_NEAR(feet().y, 2, 1e-4);
    GameManager::setPlayerPosition("  ");
    EXPECT_TRUE(app.log().contains("there is no target object name!"));
    GameManager::setPlayerPosition("Nowhere");
    EXPECT_TRUE(app.log().contains("cannot find the target object! object name: Nowhere"));
    // Still the sign's height, so neither of the two failed calls moved the player.
    EXPECT_NEAR(feet().y, 2, 1e-4);
}

// Goes through the developer hooks one after the other in a single scene. Later parts build on the
// same app and log, so the log checks use texts that belong to one hook.
TEST_F(SceneFixture, DeveloperPanelHooks) {
    // The language toggles between the two built-in ones.
    for (const auto& [before, after] : std::vector<std::pair<std::string, std::string>>{
             {"en", "zh-TW"}, {"zh-TW", "en"}, {"", "en"}}) {
        UserPref::setLanguageCode(before, true);
        scene()->testing_changeLang();
        // An empty code counts as not being en, so the toggle ends at en and not at zh-TW.
        EXPECT_EQ(UserPref::getLanguageCode(), after) << before;
        EXPECT_TRUE(app.log().contains("##### set language code: " + after));
    }

    // Sound off, then back on at half volume.
    UserPref::setBGMVolume(0.8f);
    scene()->testing_switchVolume();
    EXPECT_EQ(UserPref::getBGMVolume(), 0);
    EXPECT_EQ(UserPref::getSFXVolume(), 0);
    // The 0.8 from before is not remembered: music and effects both come back at 0.5.
    scene()->testing_switchVolume();
    EXPECT_EQ(UserPref::getBGMVolume(), 0.5f);
    EXPECT_EQ(UserPref::getSFXVolume(), 0.5f);

    // Chests under the object layer close again.
    GameObject* box = create("Box", scene()->objectLayer.get());
    Chest& chest = box->add<Chest>();
    chest.guid = "00000000000000000000000000000b01";
    chest.bDidOpen = true;
    // Gives the chest both marks of an opened one, the flag and the triggered state, so that the
    // reset has to undo each of them.
    chest.setAsTriggered();
    scene()->testing_resetAllChests();
    EXPECT_TRUE(app.log().contains("###### reset all chests"));
    EXPECT_FALSE(chest.bDidOpen);
    EXPECT_FALSE(chest.isTriggered());

    // Accepted quests are solved; others keep their state.
    auto accepted = std::make_shared<Quest>();
    accepted->identifier = "Q_DEV_ACCEPTED";
    accepted->state = Quest::State::Accepted;
    auto denied = std::make_shared<Quest>();
    denied->identifier = "Q_DEV_DENIED";
    denied->state = Quest::State::Denied;
    // The test keeps its own pointers to the quests. The new state is later read through them,
    // which works because the quest list shares these objects and does not copy them.
    ASSERT_TRUE(GameData::Instance->addQuest(accepted));
    ASSERT_TRUE(GameData::Instance->addQuest(denied));
    scene()->testing_updateQuests();
    EXPECT_EQ(accepted->state, Quest::State::Solved);
    EXPECT_EQ(denied->state, Quest::State::Denied);

    // Quests in the states a developer file lists (0 skipped); without the file only a warning.
    scene()->testing_completeQuests();
    EXPECT_TRUE(app.log().contains("cannot read the quest states for testing: Data/testing_update_quests_state"));
    // Kept so that the real assets directory can be put back after the hook has read its file from
    // the temporary one.
    const std::string oldAssets = Resources::assetsDir();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("menagerie-devquests-" + std::to_string(::getpid()));
    // The process id in the directory name keeps test processes that run at the same time out of
    // each other's files.
    std::filesystem::create_directories(dir / "Data");
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the hook reads it. The expected results are 3 for Completed, 1 for
    // Accepted, and no quest at all for 0.
    std::ofstream(dir / "Data" / "testing_update_quests_state.json") << R"({"Q_DEV_A": 3, "Q_DEV_B": 0, "Q_DEV_C": 1})";
    Resources::setAssetsDir(dir.string());
    scene()->testing_completeQuests();
    // Restored before the next ASSERT, because a failing one returns from the test and would leave
    // the assets directory pointing at the removed folder.
    Resources::setAssetsDir(oldAssets);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(GameData::Instance->getQuest("Q_DEV_A"));
    EXPECT_EQ(GameData::Instance->getQuest("Q_DEV_A")->state, Quest::State::Completed);
    EXPECT_FALSE(GameData::Instance->getQuest("Q_DEV_B"));
    ASSERT_TRUE(GameData::Instance->getQuest("Q_DEV_C"));
    EXPECT_EQ(GameData::Instance->getQuest("Q_DEV_C")->state, Quest::State::Accepted);
    EXPECT_TRUE(app.log().contains("[Q_DEV_A] >>> state: Completed"));

    // The panel's buttons call the scene; hiding hides the panel.
    GameObject* panel = create("Testing Panel", scene()->UICanvas.get());
    GameObject* btnObj = create("Btn", &panel->transform());
    MyButton& btn = btnObj->add<MyButton>();
    // Runs after the panel and its button exist under the canvas, since it is this call that sets
    // the button's target to the object holding the scene.
    scene()->initTestingMode();
    EXPECT_EQ(btn.targetObject.get(), &scene()->gameObject());
    scene()->doHideTestingPanel();
    EXPECT_FALSE(panel->activeSelf());
}

TEST(SceneChangeEdges, FromAPlainControllerAndAroundTheBuildOrder) {
    TestApp app;
    // A controller without the game scene base is told nothing and logs an empty current scene.
    GameObject* ctl = create("The Scene Controller");
    // MyScene is a controller but not a BaseScene, so getCurrScene gives null. The scene change
    // has to work without anyone to tell.
    ctl->add<MyScene>();
    app.step();
    ASSERT_EQ(GameManager::getCurrScene(), nullptr);
    GameManager::changeScene("HomeScene", 2);
    EXPECT_TRUE(app.log().contains(">>> curr scene: , target scene: HomeScene"));
    app.step(2);
    ASSERT_EQ(app.currentScene(), "HomeScene");

    // Next from the last scene of the build goes to the first; previous from the first to the last.
    const std::vector<std::string> names = SceneRegistry::names();
    // With a single name, first and last would be the same and the wrap in either direction could
    // not be seen.
    ASSERT_GE(names.size(), 2u);
    GameManager::changeSceneWithGeneralEffect(names.back());
    app.step(2);
    GameManager::loadNextScene();
    app.step(2);
    EXPECT_EQ(app.currentScene(), names.front());
    GameManager::loadPrevScene();
    app.step(2);
    EXPECT_EQ(app.currentScene(), names.back());
    // No frame follows, so target and effect are read while the reload is still only requested.
    // The target is the scene already running.
    GameManager::reloadScene();
    EXPECT_EQ(SceneTransition::instance().target(), names.back());
    EXPECT_EQ(SceneTransition::instance().effect(), "Transitions/blinds");
}

namespace {
// A small map scene built by hand: a stand point at (1, 2) and a gate at (8, 0) whose exit spot lies
// one unit below it.
BaseScene& enterPlacementScene(const std::function<void(BaseScene&)>& setUp) {
    SceneParts::addCamera(Color::black());
    GameObject& canvas = SceneParts::addCanvas();
    GameObject* objects = create("ObjectLayer");
    GameObject* characters = create("CharacterLayer");
    GameObject* stand = create("PlayerStandPoint", &objects->transform());
    stand->transform().localPosition = {1, 2, 0};
    GameObject* gate = create("Gate", &objects->transform());
    gate->transform().localPosition = {8, 0, 0};
    create("ExitSpot", &gate->transform())->transform().localPosition = {0, -1, 0};
    GameObject* ctl = create("The Scene Controller");
    // The controller stays inactive while the component is added and its fields are filled, so
    // that its start code does not run on empty layers or a missing stand point. Activating it at
    // the end lets the scene start.
    ctl->setActive(false);
    BaseScene& s = ctl->add<BaseScene>();
    s.UICanvas = &canvas.transform();
    s.objectLayer = &objects->transform();
    s.characterLayer = &characters->transform();
    s.playerStandPoint = stand;
    s.playerTemplateArray = {"Player"};
    s.bShowStatusBar = false;
    s.bShowAreaName = false;
    s.bShowEvent = false;
    // An empty function is allowed, as the portal test passes one. The callback comes after the
    // defaults, so it can override them, and before activation, so the start already sees its
    // changes.
    if (setUp) setUp(s);
    ctl->setActive(true);
    return s;
}
}  // namespace

TEST(SceneArrival, ThePlayerIsPlacedByTeleporterStoredPlaceOrStandPoint) {
    struct Case {
        const char* name;
        std::optional<std::string> teleporter;
        Vec2 stored;  // (-9999, -9999): none
        bool loadPos;
        Vec2 expected;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, {-9999, -9999}, true, {1, 2}},
        {"stored place", std::nullopt, {5, 6}, true, {5, 6}},
        {"stored place not wanted", std::nullopt, {5, 6}, false, {1, 2}},
        {"teleporter before the stored place", std::string("Gate"), {5, 6}, true, {8, -1}},
    };
    // The teleporter case stores a place too and still expects the gate: (8, 0) plus the spot's
    // (0, -1) gives (8, -1). The name therefore goes before the stored place, and that goes before
    // the stand point (1, 2).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        GameData::reset();
        TempData* td = TempData::Instance();
        td->targetTeleporterName = c.teleporter;
        td->playerPos = c.stored;
        // The flag is set in the callback because placement happens as the scene starts, when a
        // later change would come too late.
        BaseScene& s = enterPlacementScene([&](BaseScene& b) { b.bLoadPlayerPos = c.loadPos; });
        app.step();
        ASSERT_TRUE(s.player);
        // A stored place is the player's own position; a stand point or spot is where its feet go.
        const bool stored = !c.teleporter && c.loadPos && c.stored.x > -9000;
        const Vec2 at = stored ? s.player->position() : s.player->getCenterBottomPos();
        EXPECT_NEAR(at.x, c.expected.x, 1e-4);
        EXPECT_NEAR(at.y, c.expected.y, 1e-4);
        // The name is used once. Left in place, it would send the player to the gate again at the
        // next scene start.
        EXPECT_FALSE(td->targetTeleporterName.has_value());
    }
}

TEST(SceneArrival, ThroughAPortalWithAStartingMessage) {
    TestApp app;
    GameData::reset();
    std::vector<std::string> sounds;
    SoundManager::setListener([&](const std::string& name, bool) { sounds.push_back(name); });
    TempData* td = TempData::Instance();
    td->bTeleportPlayer = true;
    td->playerStartingMsg = "S_CHAR_MSG_PLAYER_DEAD";
    BaseScene& s = enterPlacementScene({});
    app.step();
    ASSERT_TRUE(s.player);
    // The flag is taken back during the arrival, so the next scene start does not count as a
    // teleport.
    EXPECT_FALSE(td->bTeleportPlayer);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "teleport_sound"), sounds.end());
    // The player speaks half a second after the start, once.
    app.advance(0.4);
    auto typed = [&] {
        const GameObject* msg = s.player->getMessageObject();
        // Message object and typer may both still be missing before the player speaks. Either case
        // gives an empty text, so the check before the half second needs no special handling.
        const TextTyper* t = msg ? msg->get<TextTyper>() : nullptr;
        return t ? t->fullText() : std::string();
    };
    EXPECT_EQ(typed(), "");
    // Makes 0.6 s in total, past the half second, while the check above was made at about 0.4 s.
    app.advance(0.2);
    EXPECT_EQ(typed(), LocalizationManager::getString("Character/S_CHAR_MSG_PLAYER_DEAD"));
    EXPECT_TRUE(s.player->bSpeaking);
    EXPECT_FALSE(td->playerStartingMsg.has_value());
    // The listener writes to a vector local to this test, so it is removed before that vector is
    // gone.
    SoundManager::setListener({});
}
