// The title against the loopback game server: the service information and what blocks the title
// (no answer, the clock, the version), the automatic login once per run, the guest step, the tap,
// the user panel; the hidden console with its commands and redeem codes; the storage permission.
#include <gtest/gtest.h>

#include "engine/platform/device.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/Const.hpp"
#include "game/core/TempData.hpp"
#include "game/frontend/ServerInfo.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtilsTime.hpp"
#include "game_settings.hpp"
#include "tests/game/frontend/AccountDialogsSupport.hpp"

namespace {

using account_test::cloudState;
using gameserver::Fault;

// Takes the title from its start to the point where a tap leads on: the service information must
// arrive and pass the clock and version checks, and a stored verified account then logs in. A test
// prepares faults, accounts and preferences first, loads the title, and lets settles() run until
// the title is ready or shows something to answer. ServerInfo and TempData outlive a title within
// one run, so loops that need a fresh start reset what they depend on. The console tests begin on
// a title that has already settled, with the start-up requests cleared away.
constexpr const char* kServiceInfo = "/service_info/android";

// The title is loaded by each test once the server is set up.
struct Title : account_test::TitleFixture {
    // Set in the constructor because that runs before SetUp, where the base fixture would
    // otherwise start the title too early.
    Title() { bStartTitleInSetUp = false; }
    void SetUp() override {
        TitleFixture::SetUp();
        // The tests write money and other values before the title is loaded, so a game state has
        // to exist by then.
        if (!GameData::Instance) GameData::reset();
    }

    static std::shared_ptr<eng::FakeDevice> device() {
        return std::dynamic_pointer_cast<eng::FakeDevice>(eng::Device::currentShared());
    }
    // Until the title is ready or shows an alert or a confirmation; true when ready.
    bool settles() {
        // An alert ends the wait too, since a blocked title does not become ready and would use up
        // the 8 seconds. Readiness is read after 0.3 s more, so that something following close
        // behind still counts.
        app.runUntil([&] { return title->isReady() || title->isShowingAlertOrConfirm(); }, 8.0);
        app.advance(0.3);
        return title->isReady();
    }
    std::string growlText() const {
        // With no growl showing, the result is a marker text, so a comparison with an expected
        // message fails readably and needs no null check.
        return title->growlDlg && title->growlDlg->isVisible() ? textOf(title->growlDlg->textObj.get()) : "<no growl>";
    }
    // A stored account the title logs in with (a player with a verified address).
    void storedAccount(const std::string& uid, bool verified = true) {
        UserPref::setUserId(uid);
        // The token is made from the same password, "abcd", that the tests give addAccount, so the
        // server's account and the stored one agree.
        UserPref::setToken(GameManager::generatePlayerToken(uid, "abcd"));
        UserPref::setVerified(verified);
    }
    bool reconnectShown() const { return title->btnReconnect && title->btnReconnect->activeSelf(); }
    // A tap on the background as a player does, by the left edge: clear of the dialogs.
    void tapBackground() {
        app.input().tap({40, 320});
        app.step(2);
        app.advance(0.3);
    }
    // A positive number puts the server behind the device: 601 gives a server time 601 s earlier
    // than the device's now.
    static std::string serverTimeOffBy(int seconds) { return MyUtils::getTimestamp(MyUtils::getNowDate().addSeconds(-seconds)); }
};

TEST_F(Title, NoAnswerIsTheConnectionErrorUntilAReconnectGetsOne) {
    struct Case {
        const char* what;
        bool network;
        Fault::Kind fault;
        std::string key;
        eng::Json value;
    };
    // The cases run from no transfer at all, through a refusal and a reply that is no JSON, to a
    // well-formed reply whose data or time cannot be used. The player must see the same connection
    // error for each.
    const Case cases[] = {
        {"no network", false, Fault::None, "", {}},
        {"a refused request", true, Fault::Code, "", {}},
        {"an unreadable reply", true, Fault::Html500, "", {}},
        {"data {}", true, Fault::Override, "data", eng::Json::object()},
        {"data []", true, Fault::Override, "data", eng::Json::array()},
        {"a time that does not read", true, Fault::Override, "time", eng::Json("soon")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The service information is kept from one title to the next; without the reset a pass
        // could start from the answer the previous pass ended with.
        ServerInfo::Reset();
        server->clearFaults();
        device()->network = c.network;
        if (c.fault != Fault::None) server.fault(kServiceInfo, c.fault, 5, c.key, c.value);
        sounds.clear();
        loadTitle();
        ASSERT_FALSE(settles());
        EXPECT_EQ(textOf(title->alertDlg->desc.get()), popup("S_ALERT_CONNECTION_ERROR"));
        EXPECT_TRUE(heard("error_big_sound"));
        EXPECT_TRUE(reconnectShown());
        EXPECT_TRUE(title->busyMask->activeSelf());
        EXPECT_FALSE(ServerInfo::Instance()->isConnected());
        // The alert has to be closed before the reconnect, because settles() stops at once on an
        // alert that is still showing.
        title->alertDlg->doOkay();
        app.advance(0.5);
        // A tap before the title is connected does nothing.
        title->doClickBg();
        app.advance(0.3);
        EXPECT_FALSE(login->isVisible());

        // Reconnect asks again: now answered, the title is ready for the tap.
        server->clearFaults();
        device()->network = true;
        // Emptied just before the reconnect, so that the one request counted below belongs to it
        // and not to the failed start.
        server->clearRequests();
        title->doReconnect();
        EXPECT_FALSE(reconnectShown());
        ASSERT_TRUE(settles());
        EXPECT_EQ(requestsTo(kServiceInfo), 1u);
        EXPECT_FALSE(title->busyMask->activeSelf());
        EXPECT_TRUE(title->lblDisplayMessage->activeSelf());
    }
}

TEST_F(Title, AVersionAloneIsEnoughAndATapThenOpensTheLoginDialog) {
    // The reply carries no other field, so each of them must be optional. The version equals the
    // app's own, so no update is offered.
    eng::Json onlyVersion = eng::Json::object();
    onlyVersion.set("version", "0.1.0");
    server->setServiceInfo(onlyVersion);
    loadTitle();
    ASSERT_TRUE(settles());
    tapBackground();
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(login->content->activeSelf());
    EXPECT_FALSE(title->lblDisplayMessage->activeSelf());
    // A second tap escapes the dialog, the only one: the tap message is back.
    tapBackground();
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(title->lblDisplayMessage->activeSelf());
}

TEST_F(Title, ADeviceClockMoreThan600SecondsOffBlocksTheTitle) {
    // The limit itself still passes, in both directions: 600 and -600 go on, 601 and -601 are
    // blocked.
    const struct {
        int gap;
        bool blocked;
    } cases[] = {{600, false}, {-600, false}, {601, true}, {-601, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        ServerInfo::Reset();
        server->setTime(serverTimeOffBy(c.gap));
        loadTitle();
        EXPECT_EQ(settles(), !c.blocked);
        // The signed gap is kept whether or not the title is blocked: a server 600 s behind gives
        // +600, one 600 s ahead gives -600.
        EXPECT_EQ(GameData::Instance->systemTimeAdjustment, c.gap);
        EXPECT_EQ(title->isShowingAlert() &&
                      textOf(title->alertDlg->desc.get()) == popup("S_ALERT_SYSTEM_TIME_ERROR"),
                  c.blocked);
        EXPECT_EQ(title->busyMask->activeSelf(), c.blocked);
        // Reconnect belongs to a missing answer. Here the server did answer, so the button stays
        // hidden although the title is masked.
        EXPECT_FALSE(reconnectShown());
    }
}

TEST_F(Title, ANewerServerVersionGatesTheTitle) {
    const std::string store(Const::ANDROID_APP_URL);
    struct Case {
        const char* what;
        const char* version;
        int forced;
        bool answerOk;  // the confirmation's answer (an optional update)
        bool gate;
        bool ready;
    };
    // The parts are compared as numbers: 1.10.0 is newer than 1.9.9 because 10 is above 9, while
    // as plain text it would sort first. "1.10" lacks a third part and is passed over even though
    // the update is forced, and an equal version is not newer.
    const Case cases[] = {
        {"forced", "1.10.0", 1, false, true, false},
        {"optional, cancelled", "1.10.0", 0, false, true, true},
        {"optional, taken", "1.10.0", 0, true, true, false},
        {"not three parts", "1.10", 1, false, false, true},
        {"the same version", "1.9.9", 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerInfo::Reset();
        device()->version = "1.9.9";
        // Cleared for each pass, so that a store page opened by an earlier case is not taken for
        // this one's.
        device()->openedUrls.clear();
        eng::Json info = eng::Json::object();
        info.set("version", c.version);
        info.set("force_update", c.forced);
        server->setServiceInfo(info);
        loadTitle();
        settles();
        // A forced update is an alert with nothing to choose, so the title stays closed; an
        // optional one is a question, and refusing it lets the title go on.
        if (c.gate && c.forced) {
            EXPECT_EQ(takeAlert(), popup("S_ALERT_UPGRADE_APP_VERSION", c.version));
        } else if (c.gate) {
            EXPECT_EQ(confirmText(), popup("S_CONFIRM_UPGRADE_APP_VERSION", c.version));
            answerConfirm(c.answerOk);
        }
        app.advance(0.3);
        EXPECT_EQ(title->isReady(), c.ready);
        const bool storeOpened = !device()->openedUrls.empty() && device()->openedUrls.back() == store;
        // The store opens for a forced update or an accepted one. A cancelled offer and a version
        // that does not gate must leave it unopened.
        EXPECT_EQ(storeOpened, c.gate && (c.forced || c.answerOk));
    }
}

TEST_F(Title, EveryoneNotRegisteredPlaysAsTheyAreWithThreeCompanions) {
    struct Case {
        const char* what;
        std::optional<std::string> uid;
        bool verified;
    };
    const Case cases[] = {
        {"nobody", std::nullopt, false},
        {"the guest", std::string(Const::GUEST_USER_ID), true},
        {"an unverified account", std::string("ann@example.com"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerInfo::Reset();
        // The login step is done once per run, so the flag is taken back to let each case go
        // through it again.
        TempData::Instance()->bDidLoginAccount = false;
        UserPref::setUserId(c.uid);
        UserPref::setToken(c.uid ? std::optional<std::string>("tok") : std::nullopt);
        UserPref::setVerified(c.verified);
        // Starts above the limit, so that the 3 checked below must have been set by the title.
        GameData::Instance->maxActiveCompanions = 5;
        server->clearRequests();
        loadTitle();
        ASSERT_TRUE(settles());
        EXPECT_EQ(requestsTo("/player/login"), 0u);
        EXPECT_TRUE(TempData::Instance()->bDidLoginAccount);
        EXPECT_EQ(GameData::Instance->maxActiveCompanions, 3);
        // The guest's tap goes to the menu; the others log in first.
        tapBackground();
        // The guest is the one case marked verified, so the flag also tells which dialog the tap
        // should open.
        EXPECT_EQ(title->mainMenuDlg->isVisible(), c.verified);
        EXPECT_EQ(login->isVisible(), !c.verified);
    }
}

TEST_F(Title, TheAutomaticLoginRunsOncePerRunAndBringsTheCloudCopy) {
    addAccount("ann@example.com", "abcd", true, cloudState(4321));
    storedAccount("ann@example.com");
    GameData::Instance->money = 10;
    loadTitle();
    ASSERT_TRUE(settles());
    EXPECT_EQ(requestsTo("/player/login"), 1u);
    // The login is the last request of the start, after the service information. The automatic
    // login must ask for the device check.
    EXPECT_TRUE(LoopbackServer::bodyOf(server->requests().back())["check_device_id"].asBool());
    EXPECT_EQ(GameData::Instance->money, 4321);
    EXPECT_EQ(growlText(), popup("S_GROWL_RETRIEVE_GAME_DATA_SUCCESSFULLY"));
    EXPECT_TRUE(heard("beep/beep1_sound"));
    EXPECT_TRUE(UserPref::isVerified());

    // Back at the title later in the run: nothing is asked again, the title is ready at once.
    GameData::Instance->money = 11;
    // Neither ServerInfo nor the login flag is reset this time. The request counts must therefore
    // stay at one, and the 11 set above would turn into 4321 if the cloud copy were taken again.
    loadTitle();
    ASSERT_TRUE(settles());
    EXPECT_EQ(requestsTo("/player/login"), 1u);
    EXPECT_EQ(requestsTo(kServiceInfo), 1u);
    EXPECT_EQ(GameData::Instance->money, 11);
    tapBackground();
    EXPECT_TRUE(title->mainMenuDlg->isVisible());
}

TEST_F(Title, ACloudCopyThatDoesNotReadKeepsTheLocalStateAndTheAccount) {
    // This is valid JSON, so it is the null cityDic that makes the game state unreadable. The
    // money of 5 beside it shows whether part of a failed copy leaks in: the local 10 must
    // survive.
    addAccount("ann@example.com", "abcd", true, *eng::Json::parse(R"({"money":5,"cityDic":null})"));
    storedAccount("ann@example.com");
    GameData::Instance->money = 10;
    loadTitle();
    // The result is not used, because the alert stops the wait; readiness is checked at the end,
    // once the alert has been taken.
    settles();
    EXPECT_EQ(takeAlert(), popup("S_ALERT_READ_RECORD_FAILED", "-1"));
    EXPECT_TRUE(heard("error_sound"));
    EXPECT_EQ(GameData::Instance->money, 10);
    EXPECT_EQ(UserPref::getUserId(), "ann@example.com");
    EXPECT_NE(growlText(), popup("S_GROWL_RETRIEVE_GAME_DATA_SUCCESSFULLY"));
    EXPECT_TRUE(title->isReady());
}

TEST_F(Title, AnUnverifiedReplyGrowlsAndTheTitleGoesOn) {
    addAccount("ann@example.com", "abcd", false, cloudState(4321));
    // The device holds the account as verified while the server says it is not. The server's word
    // wins: the stored flag turns false and the cloud's 4321 is not taken.
    storedAccount("ann@example.com");
    GameData::Instance->money = 10;
    loadTitle();
    // A growl does not stop the title, so it settles as ready without anything to answer.
    ASSERT_TRUE(settles());
    EXPECT_EQ(growlText(), popup("S_ALERT_EMAIL_NOT_VERIFIED"));
    EXPECT_TRUE(heard("beep/beep2_sound"));
    EXPECT_FALSE(UserPref::isVerified());
    EXPECT_EQ(GameData::Instance->money, 10);
}

TEST_F(Title, ARefusedLoginDropsTheAccountWithItsMessage) {
    const struct {
        int code;
        std::string alert;
    } cases[] = {
        {302, popup("S_ALERT_ANOTHER_DEVICE_LOGINED")},
        {300, popup("S_ALERT_NO_PLAYER_DATA")},
        {9, popup("S_ALERT_LOGIN_FAILED", "9")},
    };
    addAccount("ann@example.com", "abcd", true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ServerInfo::Reset();
        TempData::Instance()->bDidLoginAccount = false;
        // Stored again in each pass, since the refusal before it has removed the account from the
        // device.
        storedAccount("ann@example.com");
        server->clearFaults();
        // The account and its token are good, so the refusal comes from the fault alone. Codes 302
        // and 300 have messages of their own; 9 falls to the general one, which names the code.
        server.fault("/player/login", Fault::Code, c.code);
        sounds.clear();
        loadTitle();
        settles();
        EXPECT_EQ(takeAlert(), c.alert);
        EXPECT_TRUE(heard("error_big_sound"));
        EXPECT_FALSE(UserPref::getUserId());
        EXPECT_FALSE(UserPref::getToken());
        EXPECT_FALSE(UserPref::isVerified());
        EXPECT_FALSE(reconnectShown());
        // With the account dropped there is nothing left to log in, so the title goes on instead
        // of offering a reconnect.
        EXPECT_TRUE(title->isReady());
        EXPECT_EQ(textOf(title->lblUser.get()), "");
    }
}

TEST_F(Title, ALoginWithoutAnAnswerWaitsForReconnectWhichAsksForBoth) {
    addAccount("ann@example.com", "abcd", true, cloudState(4321));
    storedAccount("ann@example.com");
    // The service information is answered and the login alone fails. A failure without an answer
    // is no refusal, so the account stays stored for the next attempt.
    server.fault("/player/login", Fault::Html500);
    loadTitle();
    settles();
    EXPECT_EQ(takeAlert(), popup("S_ALERT_CONNECTION_ERROR"));
    EXPECT_TRUE(reconnectShown());
    EXPECT_FALSE(title->isReady());
    EXPECT_EQ(UserPref::getUserId(), "ann@example.com");

    server->clearFaults();
    server->clearRequests();
    title->doReconnect();
    ASSERT_TRUE(settles());
    // The reconnect starts from the beginning: the service information is asked for again although
    // it had arrived the first time.
    EXPECT_EQ(requestsTo(kServiceInfo), 1u);
    EXPECT_EQ(requestsTo("/player/login"), 1u);
    EXPECT_EQ(GameData::Instance->money, 4321);
}

TEST_F(Title, TheUserPanelMasksTheUserIdAndOffersTheGuestARegistration) {
    const struct {
        const char* uid;
        const char* shown;
    } ids[] = {{"a", "a"}, {"ab", "ab"}, {"abc", "a*c"}, {"abc@x.io", "a******o"}, {"ünï@x.io", "ü******o"}};
    for (const auto& c : ids) EXPECT_EQ(MainScene::maskUserId(c.uid), c.shown) << c.uid;

    loadTitle();
    ASSERT_TRUE(settles());
    // The id is stored directly and the panel refreshed by hand, which tests the display without a
    // login.
    UserPref::setUserId(std::string("abc@x.io"));
    title->updateUserPanel();
    EXPECT_EQ(textOf(title->lblUser.get()), "a******o");
    EXPECT_TRUE(title->lblUser->activeSelf());
    EXPECT_FALSE(title->btnRegisterAccount->activeSelf());
    EXPECT_TRUE(title->userPanel->get<MyButton>()->interactable);

    UserPref::setUserId(std::string(Const::GUEST_USER_ID));
    title->updateUserPanel();
    EXPECT_FALSE(title->lblUser->activeSelf());
    EXPECT_TRUE(title->btnRegisterAccount->activeSelf());
    // For the guest the panel itself cannot be pressed; the registration button takes its place.
    EXPECT_FALSE(title->userPanel->get<MyButton>()->interactable);
    title->doRegisterOfficialUser();
    app.advance(0.5);
    EXPECT_TRUE(reg->isVisible());
}

TEST(TitleLayout, TheBackgroundFollowsTheScreenAndTheVersionShows) {
    const struct {
        eng::Vec2i size;
        const char* sprite;
        eng::Vec2 bgSize;
    } cases[] = {{{1024, 768}, "bg_main", {1024, 768}}, {{1136, 640}, "bg_main_wide", {1385, 640}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        eng::TestOptions opt;
        // The screen size has to be chosen before the app is made, which is why this test builds
        // its own app and server instead of using the fixture.
        opt.deviceSize = c.size;
        eng::TestApp app(opt);
        LoopbackServer server;
        app.loadScene("MainScene");
        app.step(3);
        MainScene* title = MainScene::Instance();
        ASSERT_NE(title, nullptr);
        const eng::Image* bg = title->BG->get<eng::Image>();
        ASSERT_TRUE(bg && bg->sprite);
        EXPECT_EQ(bg->sprite->name, c.sprite);
        // The size is checked along with the sprite: the wide picture keeps the screen's height of
        // 640 but is 1385 across, not stretched to 1136.
        EXPECT_EQ(eng::uiRectOf(*title->BG)->sizeDelta(), c.bgSize);
        EXPECT_EQ(title->lblVersion->text, "v" + MyUtils::getCurrVersion());
    }
}

// ---------------------------------------------------------------- the console

struct Console : Title {
    void SetUp() override {
        Title::SetUp();
        loadTitle();
        ASSERT_TRUE(settles());
        // Drops the requests of the start, so that a test can demand an empty list to prove that a
        // console input stayed on the device.
        server->clearRequests();
    }
    // The prompt is told apart by its text, so a prompt opened for another purpose does not count
    // as the console.
    bool consoleShown() { return title->isShowingPrompt() && textOf(title->promptDlg->desc.get()) == "Console"; }
    // Types into the open console and presses its OK; frames until a reply could have come.
    void enter(const std::string& text) {
        title->showConsole();
        // The text is entered after the opening animation has ended. A failed assertion leaves
        // this helper but not the test that called it.
        ASSERT_TRUE(app.runUntil([&] { return title->isShowingPrompt() && !title->promptDlg->bAnimating; }, 2.0));
        title->promptDlg->inputer->setText(text);
        title->doPromptOkay();
        app.advance(0.5);
    }
    void redeemable(const std::string& code, int status, int type, int amount) {
        eng::Json d = eng::Json::object();
        d.set("status", status);
        d.set("code", code);
        d.set("type", type);
        d.set("amount", amount);
        server->setRedeemCode(code, d);
    }
};

TEST_F(Console, SevenTapsLessThanThreeSecondsApartOpenItOnOneCounter) {
    // 2.9 s between taps: the seventh opens the console.
    for (int i = 0; i < 6; ++i) {
        title->doTriggerTestingMode();
        // The limit runs from the last tap, not from the first: the six waits add up to 17.4 s and
        // the count still holds.
        app.advance(2.9);
    }
    EXPECT_FALSE(consoleShown());
    title->doTriggerTestingMode();
    app.advance(0.5);
    EXPECT_TRUE(consoleShown());
    // Opening the console uses the count up, so the next round begins at zero.
    EXPECT_EQ(title->serialClickTestingPanelCount, 0);
    title->doPromptCancel();
    app.advance(0.5);

    // A pause of 3 s starts the count again.
    for (int i = 0; i < 6; ++i) title->doTriggerTestingMode();
    app.advance(3.0);
    // The count falls back by itself once the pause is over, before another tap comes; the tap
    // below is then the first of a new series.
    EXPECT_EQ(title->serialClickTestingPanelCount, 0);
    title->doTriggerTestingMode();
    app.advance(0.5);
    EXPECT_FALSE(consoleShown());

    // The copyright line and the user panel count together: the seventh opens what it asks for.
    app.advance(3.0);
    // The pause above wiped out the single tap left over, so three taps on each side make exactly
    // six.
    for (int i = 0; i < 3; ++i) title->doTriggerTestingMode();
    for (int i = 0; i < 3; ++i) title->doTriggerLoginDialog();
    EXPECT_EQ(title->serialClickTestingPanelCount, 6);
    // The last tap decides: it comes from the user panel, so the login dialog opens and not the
    // console.
    title->doTriggerLoginDialog();
    app.advance(0.5);
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(consoleShown());
}

TEST_F(Console, TheCopyrightLineOpensItByTaps) {
    for (int i = 0; i < 7; ++i) {
        // Real taps on the label, which also check that nothing lies over it and that it is
        // connected to the counter.
        app.input().tap(MyUtils::getRectArea(title->lblCopyright.get()).center());
        app.step(3);
    }
    app.advance(0.5);
    EXPECT_TRUE(consoleShown());
}

TEST_F(Console, CommandsAreTrimmedAndLowerCased) {
    EXPECT_EQ(MainScene::normaliseConsoleInput("  ShowLogin "), "showlogin");
    // Blanks alone trim down to nothing, which is logged and must not be sent as a code.
    enter("   ");
    EXPECT_TRUE(app.log().contains("code is empty!!!"));
    EXPECT_TRUE(server->requests().empty());

    // Text that is no command goes to the server as a redeem code, so the empty request list below
    // also shows that the command was recognised.
    enter("  ShowLogin ");
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(Console, TheDeveloperCommandsAskFirst) {
    UserPref::setJoystickMode(2);
    GameData::Instance->money = 77;
    addAccount("ann@example.com", "abcd", true);
    storedAccount("ann@example.com");
    title->updateUserPanel();

    enter("downgrade");
    EXPECT_EQ(confirmText(), "downgrade?");
    // Cleared after the question is up, so that the sound heard next belongs to the answer.
    sounds.clear();
    answerConfirm(true);
    EXPECT_TRUE(heard("reset"));

    enter("logout");
    EXPECT_EQ(confirmText(), "logout?");
    answerConfirm(true);
    EXPECT_EQ(takeAlert(), popup("S_ALERT_LOGOUT_SUCCESS"));
    EXPECT_FALSE(UserPref::getUserId());
    EXPECT_FALSE(UserPref::getToken());
    EXPECT_FALSE(UserPref::isVerified());
    EXPECT_EQ(textOf(title->lblUser.get()), "");
    // The game on the device is not touched.
    EXPECT_EQ(GameData::Instance->money, 77);

    enter("resetpref");
    EXPECT_EQ(confirmText(), popup("S_CONFIRM_RESET_PREFERENCE"));
    // Refused first, to show that the question alone changes nothing: the joystick mode stays 2
    // and falls to 0 only after the second, accepted one.
    answerConfirm(false);
    EXPECT_EQ(UserPref::getJoystickMode(), 2);
    enter("resetpref");
    answerConfirm(true);
    EXPECT_EQ(UserPref::getJoystickMode(), 0);
    // The list is still empty after the logout as well, so that command clears the account on the
    // device without telling the server.
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(Console, TheMoneyPhrasePaysTenOncePerSavedGame) {
    GameData::Instance->money = 100;
    const std::string phrase = game_settings::kConsoleCheatPhrase;
    std::string shouted = phrase;
    // The cast matters because toupper is undefined for a negative char value.
    for (char& ch : shouted) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    // Entered in capitals and with blanks around it, so the phrase has to be compared after
    // trimming and lower-casing.
    enter(" " + shouted + " ");
    EXPECT_EQ(takeAlert(), "has increased money 10.");
    EXPECT_TRUE(heard("gain_reward2_sound"));
    EXPECT_EQ(GameData::Instance->money, 110);
    sounds.clear();
    // The same phrase in its plain form must count as already used, so its spelling makes no
    // difference and the money stays at 110.
    enter(phrase);
    EXPECT_EQ(takeAlert(), popup("S_ALERT_REDEEM_CODE_USED"));
    EXPECT_TRUE(heard("error_sound"));
    EXPECT_EQ(GameData::Instance->money, 110);
    EXPECT_TRUE(server->requests().empty());
    // The phrase must not be readable in the log.
    EXPECT_FALSE(app.log().contains(phrase));
}

TEST_F(Console, RedeemCodesAreAskedForGrantedSavedAndUsedUp) {
    // Statuses 0 and 99 both lead to a grant here. Type 4 pays gold coins and type 2 pays gems.
    redeemable("gold50", 0, 4, 50);
    redeemable("gems7", 99, 2, 7);
    GameData::Instance->money = 100;
    GameData::Instance->gem = 1;
    struct Case {
        const char* code;
        std::string line;
        int money, gem;
    };
    // The cases build on each other, so their order matters: 100 + 50 gives 150 coins, then 1 + 7
    // gives 8 gems while the coins stay at 150.
    const Case cases[] = {
        {"gold50", "\n- " + LocalizationManager::getString("S_GOLD_COINS", {"50"}), 150, 1},
        {"gems7", "\n- " + LocalizationManager::getString("S_GEMS", {"7"}), 150, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        sounds.clear();
        // The log keeps growing over the test, so the saves are counted before and after; a grant
        // must write the game exactly once.
        const int saves = app.log().count("save game data... filePath: ");
        enter(c.code);
        EXPECT_EQ(takeAlert(), popup("S_ALERT_REDEEM_CODE_SUCCESSFULLY", c.line));
        EXPECT_TRUE(heard("gain_reward2_sound"));
        EXPECT_EQ(GameData::Instance->money, c.money);
        EXPECT_EQ(GameData::Instance->gem, c.gem);
        EXPECT_TRUE(GameData::Instance->isRedeemCodeUsed(c.code));
        EXPECT_EQ(app.log().count("save game data... filePath: "), saves + 1);
    }
    // The first request belongs to gold50. Its body holds the code and nothing about the player.
    const eng::Json body = LoopbackServer::bodyOf(server->requests().front());
    EXPECT_EQ(server->requests().front().path, "/api/redeem_code");
    EXPECT_EQ(body.keys(), std::vector<std::string>{"code"});

    // A used code is refused here, without a request.
    server->clearRequests();
    enter("gold50");
    EXPECT_EQ(takeAlert(), popup("S_ALERT_REDEEM_CODE_USED"));
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(GameData::Instance->money, 150);
}

TEST_F(Console, ARefusedCodeAlertsAfterAMomentAndOneGrantingNothingIsStillUsedUp) {
    // Unknown to the server: the failure shows 0.3 s after the reply.
    title->showConsole();
    // The steps of enter() are written out here because that helper runs half a second on, which
    // would skip the moment before the alert.
    ASSERT_TRUE(app.runUntil([&] { return title->isShowingPrompt() && !title->promptDlg->bAnimating; }, 2.0));
    title->promptDlg->inputer->setText("nosuchcode");
    title->doPromptOkay();
    ASSERT_TRUE(app.runUntil([&] { return requestsTo("/api/redeem_code") == 1; }, 2.0));
    // Two frames let the reply be handled while the 0.3 s delay is still running, so no alert may
    // show yet; the 0.35 s below carry the test past it.
    app.step(2);
    EXPECT_FALSE(title->isShowingAlert());
    app.advance(0.35);
    EXPECT_EQ(takeAlert(), popup("S_ALERT_REDEEM_CODE_FAILED"));
    EXPECT_TRUE(heard("error_sound"));
    // A code the server does not know is not marked as used, so entering it again would ask again.
    EXPECT_FALSE(GameData::Instance->isRedeemCodeUsed("nosuchcode"));

    struct Case {
        const char* code;
        int status, type;
        std::string alert;
        const char* warning;
    };
    // The first is refused for its status and the second for its type. Both have an amount of 50,
    // so the money staying at 100 shows that neither was paid, yet each is marked as used and
    // saved.
    const Case cases[] = {
        {"received", 1, 4, popup("S_ALERT_REDEEM_CODE_USED"), "wrong status... status: Received"},
        {"oddtype", 0, 3, popup("S_ALERT_REDEEM_CODE_FAILED"), "Unknown type: 3"},
    };
    GameData::Instance->money = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        redeemable(c.code, c.status, c.type, 50);
        sounds.clear();
        const int saves = app.log().count("save game data... filePath: ");
        enter(c.code);
        EXPECT_EQ(takeAlert(), c.alert);
        EXPECT_TRUE(heard("error_sound"));
        EXPECT_TRUE(app.log().contains(c.warning));
        EXPECT_EQ(GameData::Instance->money, 100);
        EXPECT_TRUE(GameData::Instance->isRedeemCodeUsed(c.code));
        EXPECT_EQ(app.log().count("save game data... filePath: "), saves + 1);
    }
}

// ---------------------------------------------------------------- storage permission

TEST_F(Title, ThePermissionDialogFollowsTheSystemsThreeAnswers) {
    loadTitle();
    ASSERT_TRUE(settles());
    MyDialog* dlg = title->reqPermissionDlg.get();
    ASSERT_NE(dlg, nullptr);
    eng::GameObject& g = dlg->gameObject();
    using A = eng::Device::PermissionAnswer;
    struct Case {
        const char* what;
        A answer;
        bool shown, settingsMode, neverAsk;
        const char* log;
    };
    // The granted case comes last on purpose: the dialog is still open from the denial before it
    // and has to be closed by the grant.
    const Case cases[] = {
        {"denied", A::Denied, true, false, false, "[onPermissionDenied] ###### permissionName: "},
        {"denied for good", A::DeniedForGood, true, true, true, "[onPermissionDeniedAndDontAskAgain] ###### permissionName: "},
        {"granted", A::Granted, false, false, false, "[onPermissionGranted] ###### permissionName: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One answer for each of the two permissions asked for, reading and writing.
        device()->permissionAnswers = {c.answer, c.answer};
        device()->requestedPermissions.clear();
        title->doRequestPermission();
        app.advance(0.5);
        EXPECT_EQ(device()->requestedPermissions,
                  (std::vector<std::string>{MainScene::PERMISSION_READ, MainScene::PERMISSION_WRITE}));
        EXPECT_TRUE(app.log().contains(std::string(c.log) + MainScene::PERMISSION_WRITE));
        EXPECT_EQ(dlg->isVisible(), c.shown);
        EXPECT_EQ(title->bHasDenyPermissionNeverAsk, c.neverAsk);
        // A closed dialog has no mode to check. When it is shown, a plain denial offers to ask
        // again, while a denial for good offers the system settings or leaving the game.
        if (!c.shown) continue;
        EXPECT_EQ(g.child("Request Button")->activeSelf(), !c.settingsMode);
        EXPECT_EQ(g.child("Settings Button")->activeSelf(), c.settingsMode);
        EXPECT_EQ(g.child("Exit Button")->activeSelf(), c.settingsMode);
        EXPECT_EQ(textOf(g.child("Desc")), LocalizationManager::getString(c.settingsMode ? "System/S_GRANT_ACCESS_DESC_GO_SETTINGS"
                                                                                          : "System/S_GRANT_ACCESS_DESC"));
    }
    title->doGoAndroidSettings();
    EXPECT_EQ(device()->calls.back(), "openAppSettings");
    title->doExit();
    EXPECT_EQ(confirmText(), popup("S_CONFIRM_EXIT_APP"));
    answerConfirm(true);
    EXPECT_TRUE(device()->quitRequested());
}

}  // namespace
