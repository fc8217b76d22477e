// Account tokens, device identity, version comparison and the cloud save and load through the
// loopback game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/device.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/ConnManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/frontend/LoopbackServerSupport.hpp"
#include "tests/game/scene/PopupTestSupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

namespace {
// The game side and the loopback server are given this same salt, and the digests expected below
// are built from it, so all three have to agree on it.
const std::string kSalt = "fixture-salt";

// Each test gets a scene, a server and a counter of its own. The usual path is to sign in, start a
// save or load, let time pass with settle(), and then read the outcome from the callback count,
// the alert, the sounds played and the requests the server recorded.
struct AccountFixture : ::testing::Test, PopupSceneFixture {
    LoopbackServer server{kSalt};
    int callbacks = 0;
    // The returned function holds a pointer to the fixture, so it must not run after the test has
    // ended. The counter adds up over the whole test unless the test sets it back to zero.
    std::function<void()> countCallback() {
        return [this] { ++callbacks; };
    }

    void SetUp() override {
        GameManager::overrideAccountSettings(kSalt, std::nullopt);
        // In the two failure texts {[0]} marks where the result code goes, so code 500 on a save
        // reads "save failed (500)". That lets a test tell from the alert alone which code came
        // through.
        useTerms({{"Popup/S_ALERT_SAVE_DATA_FAILED", "save failed ({[0]})"},
                  {"Popup/S_ALERT_READ_RECORD_FAILED", "read failed ({[0]})"},
                  {"Popup/S_ALERT_CANNOT_ACCESS_UID", "no account"},
                  {"Popup/S_ALERT_INTERNAL_ERROR_SHORT", "internal error"},
                  {"Popup/S_ALERT_ANOTHER_DEVICE_LOGINED", "another device"},
                  {"Popup/S_GROWL_SAVE_DATA_TO_SERVER_SUCCESSFULLY", "saved"}});
        SoundManager::Instance()->init();
        // A save needs a current state to send; without one it ends in the internal error alert
        // instead of a request.
        GameData::setInstance(std::make_unique<GameData>());
    }
    // The account on the device, and the same one on the server (this device's).
    void signIn(const std::string& uid = "ann@example.com", const std::string& token = "tok-123") {
        // The server's record carries this device's own id, so a save is not answered as coming
        // from another device. Adding the same uid again with another id changes that, which is
        // how the relogin tests provoke the answer.
        server->addAccount({uid, token, GameManager::getDeviceId(false), true, std::nullopt});
        UserPref::setUserId(uid);
        UserPref::setToken(token);
        UserPref::setVerified(true);
    }
    int played(const std::string& clip) { return app.audio().playCount(clip); }
    // An empty result means that no alert is showing, so a test that expects "" also proves that
    // nothing came up. The dialog is checked first because its text is read through it.
    std::string alertText() {
        return scene->alertDlg && scene->isShowingAlert() ? textOf(scene->alertDlg->desc.get()) : std::string();
    }
    // Half a second of game time is well past the 0.1 s between a server reply and the answer to
    // the caller.
    void settle() { app.advance(0.5); }
};
}  // namespace

TEST_F(AccountFixture, TokensFollowTheirRecipesAndIgnoreTheUserId) {
    // The parts are joined by underscores with the salt last, here md5 of "ann_pw_fixture-salt".
    // The user id does count in this recipe, unlike in the access token's.
    EXPECT_EQ(GameManager::generatePlayerToken("ann", "pw"), MyUtils::md5("ann_pw_" + kSalt));
    EXPECT_EQ(GameManager::generatePlayerToken("ann", "pw"), GameManager::generatePlayerToken("ann", "pw"));
    EXPECT_NE(GameManager::generatePlayerToken("ann", "pw"), GameManager::generatePlayerToken("ann", "pw2"));
    // An MD5 digest written in hexadecimal has 32 characters.
    EXPECT_EQ(GameManager::generatePlayerToken("ann", "pw").size(), 32u);

    const std::string ts = "2024-03-05 07:08:09";
    // The hashed text is "tok_fixture-salt_2024-03-05 07:08:09". The user id is not part of it, so
    // "ann" and "bob" get the same token for the same player token and time.
    EXPECT_EQ(GameManager::generateAccessToken("ann", "tok", ts), MyUtils::md5("tok_" + kSalt + "_" + ts));
    EXPECT_EQ(GameManager::generateAccessToken("ann", "tok", ts), GameManager::generateAccessToken("bob", "tok", ts));
    // Without a timestamp the token is of now, UTC.
    std::string now = GameManager::generateAccessToken("ann", "tok");
    // This holds because the test's clock does not move between the two calls; both tokens are
    // made from the same second.
    EXPECT_EQ(now, GameManager::generateAccessToken("x", "tok", MyUtils::getNow()));
    // One second is enough to change the timestamp and with it the whole digest.
    app.wall().advance(1);
    EXPECT_NE(now, GameManager::generateAccessToken("ann", "tok"));
}

TEST(AccountVersions, NumericComparisonOfThreePartVersions) {
    struct Case {
        std::optional<std::string> version, target;
        bool higher, lower;
    };
    const Case cases[] = {
        {"1.2.10", "1.2.9", true, false}, {"1.3.0", "1.2.9", true, false}, {"1.2.9", "1.3.0", false, true},
        {"2.0.0", "1.9.9", true, false},  {"1.9.9", "2.0.0", false, true}, {"2.0", "1.0.0", false, true},
        {"1.0.0", "1.0.0", false, false}, {"1.0", "1.0.0", false, true},   {std::nullopt, "1.0.0", false, false},
        {"1.0.0", std::nullopt, false, false}, {"1.a.0", "1.0.0", false, true}, {"1.0.0.1", "1.0.0", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.value_or("<none>") + " vs " + c.target.value_or("<none>"));
        EXPECT_EQ(GameManager::isHigherVersion(c.version, c.target), c.higher);
        // Both questions are asked for each pair because one is not the opposite of the other:
        // equal and missing versions answer false to both.
        EXPECT_EQ(GameManager::isLowerVersion(c.version, c.target), c.lower);
    }
}

TEST_F(AccountFixture, RegisteredPlayersAndTestAccounts) {
    struct Case {
        const char* what;
        std::optional<std::string> uid, token;
        bool verified;
        std::vector<std::string> testAccounts;
        bool registered, tester;
    };
    // The ordinary way to be registered takes an e-mail address, a token and the verified mark
    // together, and the rows take these away one at a time. Being on the test account list is
    // enough without them. The last row puts an empty string on the list to show that an empty
    // identifier is still refused.
    const std::vector<Case> cases = {
        {"verified e-mail with a token", "ann@example.com", "t", true, {}, true, false},
        {"e-mail and token, not verified", "ann@example.com", "t", false, {}, false, false},
        {"verified e-mail without a token", "ann@example.com", std::nullopt, true, {}, false, false},
        {"not an e-mail", "ann", "t", true, {}, false, false},
        {"the guest", "tmpusr", "t", true, {}, false, false},
        {"a listed test account needs neither token nor verification", "dev-one", std::nullopt, false,
         {"dev-one", "dev-two"}, true, true},
        {"the same identifier with the default (empty) list", "dev-one", std::nullopt, false, {}, false, false},
        {"an empty identifier never matches", "", std::nullopt, false, {""}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is set anew for each row, so the accounts listed in one row do not carry over
        // into the next.
        GameManager::overrideAccountSettings(kSalt, c.testAccounts);
        UserPref::setUserId(c.uid);
        UserPref::setToken(c.token);
        UserPref::setVerified(c.verified);
        EXPECT_EQ(GameManager::isRegisteredPlayer(), c.registered);
        EXPECT_EQ(GameManager::isTesterUID(), c.tester);
    }
    // The guest is told by the user id alone; the token and the verified mark are still those of
    // the last row, that is, none and false.
    UserPref::setUserId(std::string("tmpusr"));
    EXPECT_TRUE(GameManager::isGuestPlayer());
    UserPref::setUserId(std::string("ann@example.com"));
    EXPECT_FALSE(GameManager::isGuestPlayer());
}

TEST(AccountBuildSettings, TheDefaultBuildHasNoTestAccounts) {
    // No account settings are overridden in this test, so the answers come from the list that is
    // built in.
    eng::TestApp app;
    for (const char* uid : {"tester", "test", "dev", "admin", "tmpusr"}) {
        SCOPED_TRACE(uid);
        EXPECT_FALSE(GameManager::isTesterUID(std::string(uid)));
        UserPref::setUserId(std::string(uid));
        // With the token gone, a place on the test account list would be the one way left to count
        // as registered.
        UserPref::setToken(std::nullopt);
        EXPECT_FALSE(GameManager::isRegisteredPlayer());
    }
    EXPECT_EQ(GameManager::getPlatform(), CommonConst::Platform::Android);
}

// signIn() must not be called here before the first check. It asks for the device id itself, which
// would store the fake's earlier id, and the changed one would then not be read.
TEST_F(AccountFixture, TheDeviceIdIsReadOnceAndStoredUpperCase) {
    auto device = std::dynamic_pointer_cast<eng::FakeDevice>(eng::Device::currentShared());
    ASSERT_TRUE(device);
    device->id = "abc-def";
    // Reads made during set-up are dropped, so the count below covers this test's calls alone.
    device->calls.clear();
    EXPECT_EQ(GameManager::getDeviceId(false), "ABC-DEF");
    EXPECT_EQ(GameManager::getDeviceId(false), "ABC-DEF");
    // Counts the recorded device calls by name each time it is run, so the same lambda serves
    // before and after the forced read.
    auto reads = [&] { return std::count(device->calls.begin(), device->calls.end(), "uniqueId"); };
    EXPECT_EQ(reads(), 1);
    EXPECT_EQ(UserPref::getDeviceId(), "ABC-DEF");
    device->id = "new-id";
    // Passing true skips the stored id, reads the device again and overwrites what was stored.
    // With false the answer would still be ABC-DEF here.
    EXPECT_EQ(GameManager::getDeviceId(true), "NEW-ID");
    EXPECT_EQ(reads(), 2);
    EXPECT_EQ(UserPref::getDeviceId(), "NEW-ID");
}

TEST_F(AccountFixture, ACloudSaveWithoutAnAccountSendsNothingAndNeverCallsBack) {
    struct Case {
        const char* what;
        std::optional<std::string> uid, token;
        bool quiet;
        // Rows that stop after the quiet flag keep these defaults: a saved state is present and
        // the alert expected is the one about the account.
        bool withState = true;
        const char* alert = "no account";
    };
    const Case cases[] = {
        {"no user id", std::nullopt, "tok", false},
        {"no token", "ann@example.com", std::nullopt, false},
        {"no user id, quiet", std::nullopt, "tok", true},
        {"no saved state", "ann@example.com", "tok", false, false, "internal error"},
        {"no saved state, quiet", "ann@example.com", "tok", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserPref::setUserId(c.uid);
        UserPref::setToken(c.token);
        // Only the rows about a missing state run without one; a new state is put back at the end
        // of the row for those that follow.
        if (!c.withState) GameData::setInstance(nullptr);
        app.audio().clear();
        GameManager::saveToServer(true, countCallback(), c.quiet);
        // Time passes before the checks so that a late request or callback would have arrived and
        // be seen.
        settle();
        EXPECT_TRUE(server->requests().empty());
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(alertText(), c.quiet ? "" : c.alert);
        // Quiet silences the sound as well as the alert, so such a row leaves no sign at all for
        // the player.
        EXPECT_EQ(played("error_sound"), c.quiet ? 0 : 1);
        if (!GameData::Instance) GameData::setInstance(std::make_unique<GameData>());
        // The alert is closed and given time to go, or the next row could read this row's text.
        scene->hideAlert();
        settle();
    }
}

TEST_F(AccountFixture, ACloudSaveSendsTheStateAndAnswersAfterTheReply) {
    signIn();
    // Holding the reply back on the server keeps the save in its waiting state, so that the
    // request and the mask can be looked at before any answer exists.
    server.park("/player/save");
    GameManager::saveToServer(true, countCallback(), false);
    app.step(2);
    auto sent = server->requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/player/save");
    eng::Json body = LoopbackServer::bodyOf(sent[0]);
    // The keys are compared in order as well as by name, and nothing beyond these five is sent.
    EXPECT_EQ(body.keys(), (std::vector<std::string>{"uid", "access_token", "timestamp", "device_id", "data"}));
    std::string ts = body["timestamp"].asString().value_or("");
    EXPECT_EQ(ts, MyUtils::getNow());
    // The token is rebuilt from the timestamp that was sent, not from a new one, since the two
    // belong together. The user id can be left empty because it does not enter the digest.
    EXPECT_EQ(body["access_token"].asString(), GameManager::generateAccessToken("", "tok-123", ts));
    // The state travels as one string of JSON text, not as a nested object.
    EXPECT_EQ(body["data"].asString(), GameData::getJsonString());
    EXPECT_TRUE(scene->alertMask->activeSelf());

    server->releaseParked();
    // Two frames are enough for the reply to be read and logged but not for the 0.1 s delay to run
    // out.
    app.step(2);
    EXPECT_TRUE(app.log().contains("####### save data to server, respCode: 0"));
    EXPECT_EQ(callbacks, 0) << "the answer comes 0.1 s after the reply";
    settle();
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(scene->alertMask->activeSelf());
    EXPECT_EQ(played("beep/beep2_sound"), 1);
    EXPECT_EQ(textOf(scene->growlDlg->textObj.get()), "saved");
    ASSERT_TRUE(server->account("ann@example.com")->save);
    // What the server keeps, written out again, is the same text as the local state, so nothing
    // was lost or reordered on the way.
    EXPECT_EQ(server->account("ann@example.com")->save->dump(), GameData::getJsonString());
}

TEST_F(AccountFixture, ACloudSaveFailureAlertsWithItsCodeOrStaysQuiet) {
    using gameserver::Fault;
    struct Case {
        const char* what;
        Fault fault;
        bool quiet;
        std::string alert;
        bool signedOut;
        int bigErrors;
    };
    // The relogin itself (code 302 answered aloud) leaves the scene: see AccountRelogin below.
    const Case cases[] = {
        {"server error", {Fault::Code, 500, {}}, false, "save failed (500)", false, 1},
        {"no readable answer", {Fault::Html500, 0, {}}, false, "save failed (-1)", false, 1},
        {"quiet failure", {Fault::Code, 302, {}}, true, "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts from the same signed-in account and then replaces the fault for the
        // save path.
        signIn();
        server->setFault("/player/save", c.fault);
        app.audio().clear();
        GameManager::saveToServer(false, countCallback(), c.quiet);
        settle();
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(alertText(), c.alert);
        EXPECT_EQ(played("error_big_sound"), c.bigErrors);
        // User id, token and verified mark are checked together, since signing out clears all
        // three.
        EXPECT_EQ(!UserPref::getUserId().has_value(), c.signedOut);
        EXPECT_EQ(!UserPref::getToken().has_value(), c.signedOut);
        EXPECT_EQ(UserPref::isVerified(), !c.signedOut);
        scene->hideAlert();
        settle();
    }
}

TEST_F(AccountFixture, AnotherDeviceOnAControllerThatIsNoGameSceneStillAlertsAndRelogsIn) {
    signIn();
    // The account was signed in on another device since.
    server->addAccount({"ann@example.com", "tok-123", "ANOTHER-DEVICE", true, std::nullopt});
    // The save is not quiet, so the answer about the other device is acted upon; a quiet one would
    // leave the account signed in.
    GameManager::saveToServer(false, countCallback(), false);
    settle();
    EXPECT_EQ(alertText(), "another device");
    // The account is signed out as soon as the answer arrives, before the player has closed the
    // alert.
    EXPECT_FALSE(UserPref::getUserId().has_value());
    EXPECT_EQ(played("error_big_sound"), 1);
    EXPECT_EQ(app.currentScene(), "") << "the alert waits for the player";
    ASSERT_TRUE(scene->alertDlg);
    scene->alertDlg->doOkay();
    // The scene change takes some frames after okay, so the test waits for it, for up to 2
    // seconds.
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "LoadingScene"; }, 2.0));
}

// The cloud save answered "another device signed in" on a game scene: the account is signed out
// on this device and the game restarts at the loading scene once the player closes the alert.
TEST(AccountRelogin, AnotherDeviceSignsTheAccountOutAndRestartsAtTheLoadingScene) {
    eng::TestApp app;
    LoopbackServer server;
    homeSeenBefore();
    app.loadScene("HomeScene");
    app.step(3);
    BaseScene* home = GameManager::getCurrScene();
    ASSERT_NE(home, nullptr);
    UserPref::setUserId(std::string("ann@example.com"));
    UserPref::setToken(std::string("tok-123"));
    UserPref::setVerified(true);
    server->addAccount({"ann@example.com", "tok-123", "ANOTHER-DEVICE", true, std::nullopt});
    // This amount and the scene name set next are markers: after the restart the first must still
    // be there and the second must be gone.
    GameData::Instance->money = 321;
    TempData::Instance()->lastSceneName = "HomeScene";
    int callbacks = 0;
    GameManager::saveToServer(false, [&] { ++callbacks; }, false);
    // Waits until the alert has also finished its opening animation, so that okay is pressed on a
    // dialog at rest.
    ASSERT_TRUE(app.runUntil([&] { return home->isShowingAlert() && !home->alertDlg->bAnimating; }, 2.0));
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(home->isPaused()) << "the scene holds still behind the alert";
    EXPECT_EQ(PopupSceneFixture::textOf(home->alertDlg->desc.get()),
              MyUtils::getString("Popup/S_ALERT_ANOTHER_DEVICE_LOGINED").value_or("?"));
    EXPECT_FALSE(UserPref::getUserId().has_value());
    EXPECT_FALSE(UserPref::getToken().has_value());
    EXPECT_FALSE(UserPref::isVerified());
    EXPECT_EQ(app.audio().playCount("error_big_sound"), 1);
    // Signing out alone does not leave the scene; the change is held until the alert is closed.
    EXPECT_EQ(app.currentScene(), "HomeScene");

    home->alertDlg->doOkay();
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "LoadingScene"; }, 2.0));
    // The hand-over state starts afresh; the saved state stays.
    EXPECT_FALSE(TempData::Instance()->lastSceneName.has_value());
    EXPECT_EQ(GameData::Instance->money, 321);
}

TEST_F(AccountFixture, NoTokenOrBodyReachesTheLog) {
    signIn("ann@example.com", "secret-player-token");
    // The name is part of the saved state, so finding it in a log line would mean that a request
    // or reply body had been written there.
    GameData::Instance->playerName = "Unmistakable Name";
    // An empty callback is accepted by both the save and the load.
    GameManager::saveToServer(true, {}, false);
    settle();
    GameManager::loadFromServer({});
    settle();
    auto sent = server->requests();
    ASSERT_EQ(sent.size(), 2u);
    std::vector<std::string> secrets = {"secret-player-token", kSalt, "Unmistakable Name"};
    // The access tokens depend on the time of sending, so they are taken from the requests
    // themselves and added to the words searched for.
    for (const auto& r : sent) secrets.push_back(LoopbackServer::bodyOf(r)["access_token"].asString().value_or("?"));
    for (const auto& line : app.log().lines())
        for (const std::string& s : secrets) EXPECT_EQ(line.text.find(s), std::string::npos) << line.text;
}

TEST_F(AccountFixture, ARequestWithAnEmptyArgumentIsAnsweredAsFailed) {
    // The starting values are the opposite of what is expected, so the checks on ok and code fail
    // if no reply comes.
    struct Reply {
        int calls = 0;
        bool ok = true;
        int code = 0;
    } r;
    auto reply = [&r](bool ok, int code, const std::optional<eng::Json>& data) {
        ++r.calls, r.ok = ok, r.code = code;
        EXPECT_FALSE(data.has_value());
    };
    ConnManager* cm = ConnManager::Instance();
    // One argument at a time is left empty: three ways for a save and two for a load, which makes
    // the five replies and five warnings expected below.
    cm->savePlayerData("", "t", "{}", reply);
    cm->savePlayerData("u", "", "{}", reply);
    cm->savePlayerData("u", "t", "", reply);
    cm->loadPlayerData("", "t", reply);
    cm->loadPlayerData("u", "", reply);
    // No frame has passed yet, so the replies are given inside the calls themselves.
    EXPECT_EQ(r.calls, 5);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.code, -1);
    EXPECT_EQ(app.log().count("parameter is wrong!"), 5);
    // Two frames give a request that had been queued by mistake the time to go out.
    app.step(2);
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(AccountFixture, ACloudLoadReplacesTheStateOnlyWithAWholeState) {
    signIn();
    GameData::Instance->playerName = "Local";
    // The cloud state is a copy of the local one with another name, so the player's name alone
    // tells which of the two is current.
    eng::Json good = GameData::Instance->toJSON();
    good.set("playerName", "Cloud");
    // The broken state carries the name "Cloud" too, so a load that took over only part of it
    // would show.
    eng::Json broken = good;
    broken.set("monsters", eng::Json());  // a null table

    struct Case {
        const char* what;
        std::optional<eng::Json> cloud;  // the server's save
        int faultCode;
        std::string name, alert;
        int beeps, callbacks;
    };
    // The row that succeeds has to be last, because it makes "Cloud" current and the others expect
    // "Local". The first row shows code 0 in its alert: the server answered well, but the state it
    // sent was not whole. Code 3 is the server's answer when the account has no save.
    const std::vector<Case> cases = {
        {"a broken state keeps the local one", broken, 0, "Local", "read failed (0)", 0, 0},
        {"a failure alerts with its code", good, 404, "Local", "read failed (404)", 0, 0},
        {"no cloud save at all", std::nullopt, 0, "Local", "read failed (3)", 0, 0},
        {"a whole state becomes current", good, 0, "Cloud", "", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->clearRequests();
        server->clearFaults();
        server->addAccount({"ann@example.com", "tok-123", GameManager::getDeviceId(false), true, c.cloud});
        // A code of 0 leaves the server's normal answer in place; any other is sent as the
        // failure.
        server.park("/player/load", c.faultCode);
        app.audio().clear();
        callbacks = 0;
        GameManager::loadFromServer(countCallback());
        app.step(2);
        ASSERT_EQ(server->requests().size(), 1u);
        EXPECT_EQ(server->requests()[0].path, "/player/load");
        EXPECT_TRUE(scene->alertMask->activeSelf());
        server->releaseParked();
        settle();
        // The waiting mask is gone; a failure's alert brings its own.
        EXPECT_EQ(scene->alertMask->activeSelf(), !c.alert.empty());
        ASSERT_NE(GameData::Instance, nullptr);
        EXPECT_EQ(GameData::Instance->playerName, c.name);
        EXPECT_EQ(alertText(), c.alert);
        EXPECT_EQ(played("beep/beep3_sound"), c.beeps);
        EXPECT_EQ(callbacks, c.callbacks);
        scene->hideAlert();
        settle();
    }
    // Without a token the load stops at the account check, before a request is made.
    UserPref::setToken(std::nullopt);
    server->clearRequests();
    GameManager::loadFromServer(countCallback());
    settle();
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(alertText(), "no account");
}
