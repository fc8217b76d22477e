// The login and registration dialogs against the loopback game server: the checks of what is
// typed, every reply of a login, a registration, the password reset, the verification mail and
// its check, the guest, the logout, the keys, and what the log may hold.
#include <gtest/gtest.h>

#include "engine/codec/json.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "game/core/Const.hpp"
#include "game/core/EncipheredFile.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game_settings.hpp"
#include "tests/game/frontend/AccountDialogsSupport.hpp"

namespace {

using gameserver::Fault;
using account_test::cloudState;
using account_test::TitleFixture;

// Drives the title's login and registration dialogs as a player would, by typed text, buttons,
// keys and confirmations, and lets a loopback server answer. Each test compares what was shown and
// heard, which requests arrived, and what UserPref and GameData hold afterwards. The usual path is
// loginWith or registerWith, which submit a form and wait for the reply, then takeAlert, which
// reads the alert and closes it so that the next step can go on. Faults, recorded requests and
// sounds carry over between the cases of a loop, so a loop clears those that its checks depend on.
struct AccountDialogs : TitleFixture {};

TEST_F(AccountDialogs, TheLoginFormChecksWhatIsTypedBeforeAnythingIsSent) {
    // Puts tester01 on the list of test ids, which lets it pass the address check although it has
    // no @ sign.
    GameManager::overrideAccountSettings(std::nullopt, std::vector<std::string>{"tester01"});
    addAccount("ann@example.com", "abcd", true);
    addAccount("tester01", "abcd", true);
    struct Case {
        const char* what;
        const char* email;
        std::string pwd;
        const char* alertKey;  // none: no alert
        const char* sentUid;   // none: nothing sent
    };
    // The password limits are tried from both sides: 3 and 21 characters are refused, while the 4
    // of abcd pass. An empty address is refused silently, a malformed one with an alert.
    const Case cases[] = {
        {"an empty address", "", "abcd", nullptr, nullptr},
        {"no address", "ann.example.com", "abcd", "S_ALERT_EMAIL_FORMAT_INVALID", nullptr},
        {"3 characters", "ann@example.com", "abc", "S_ALERT_PASSWORD_FORMAT_INVALID", nullptr},
        {"21 characters", "ann@example.com", std::string(21, 'p'), "S_ALERT_PASSWORD_FORMAT_INVALID", nullptr},
        {"capitals", "Ann@Example.COM", "abcd", "S_ALERT_LOGIN_SUCCESS", "ann@example.com"},
        {"a test id", "tester01", "abcd", "S_ALERT_LOGIN_SUCCESS", "tester01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Another account is put on the device before each case. It must be gone after a refused
        // form and replaced after a successful login, so an old token never stays beside a new
        // attempt.
        UserPref::setUserId(std::string("someone@example.com"));
        UserPref::setToken(std::string("old-token"));
        server->clearRequests();
        loginWith(c.email, c.pwd);
        // Without a key, takeAlert waits its full 2 s before it reports that none came, so a late
        // alert would be noticed too.
        if (c.alertKey) EXPECT_EQ(takeAlert(), popup(c.alertKey));
        else EXPECT_EQ(takeAlert(), "<no alert>");
        if (!c.sentUid) {
            EXPECT_EQ(requestsTo("/player/login"), 0u);
            // The account on the device goes all the same.
            EXPECT_FALSE(UserPref::getUserId());
            continue;
        }
        ASSERT_EQ(requestsTo("/player/login"), 1u);
        const eng::Json body = LoopbackServer::bodyOf(server->requests().back());
        EXPECT_EQ(body["uid"].asString(), c.sentUid);
        // The token comes from the lower-cased address, so any capitalisation logs into one account.
        EXPECT_EQ(UserPref::getToken(), GameManager::generatePlayerToken(c.sentUid, c.pwd));
        EXPECT_EQ(UserPref::getUserId(), c.sentUid);
    }
    // Written by the case without an address; the log keeps the lines of all cases, so one check
    // after the loop is enough.
    EXPECT_TRUE(app.log().contains("email format is invalid."));
}

TEST_F(AccountDialogs, EveryLoginReplyEndsInItsOwnAlertAndAFailureLeavesTheDeviceLoggedOut) {
    // The starting value differs from every cloud copy, so the first case shows that 4321 really
    // came from the server.
    GameData::Instance->money = 10;
    struct Case {
        const char* what;
        bool verified;
        std::optional<eng::Json> save;
        int faultCode;  // 0: the server's own answer
        std::string alert;
        const char* sound;
        bool loggedIn;
        int moneyAfter;
    };
    // The cases build on each other through the money: the first one loads 4321, and the later
    // ones must leave it there. The 999 of the unverified account is not taken over, and the copy
    // with a null table fails to read without spoiling the game in memory, though the login itself
    // stands.
    const Case cases[] = {
        {"verified with a cloud copy", true, cloudState(4321), 0, popup("S_ALERT_LOGIN_SUCCESS"), "beep/beep2_sound", true, 4321},
        {"unverified: the cloud copy waits", false, cloudState(999), 0, popup("S_ALERT_EMAIL_NOT_VERIFIED"), "error_big_sound", true, 4321},
        {"a cloud copy with a null table", true, *eng::Json::parse(R"({"money":5,"cityDic":null})"), 0,
         popup("S_ALERT_READ_RECORD_FAILED", "-1"), "error_sound", true, 4321},
        {"70", true, std::nullopt, 70, popup("S_ALERT_VERIFY_ACCESS_TOKEN_FAILED"), "error_big_sound", false, 4321},
        {"300", true, std::nullopt, 300, popup("S_ALERT_EMAIL_NOT_EXIST"), "error_big_sound", false, 4321},
        {"9 with its code", true, std::nullopt, 9, popup("S_ALERT_LOGIN_FAILED", "9"), "error_big_sound", false, 4321},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new address per case, player1 to player6, so each login meets only the account and the
        // cloud copy added for it.
        const std::string uid = "player" + std::to_string(++n) + "@example.com";
        addAccount(uid, "abcd", c.verified, c.save);
        // The code set for an earlier case would otherwise answer this login as well.
        server->clearFaults();
        if (c.faultCode) server.fault("/player/login", Fault::Code, c.faultCode);
        sounds.clear();
        loginWith(uid, "abcd");
        EXPECT_EQ(takeAlert(), c.alert);
        EXPECT_TRUE(heard(c.sound));
        EXPECT_EQ(UserPref::getUserId().has_value(), c.loggedIn);
        // The last three accounts are verified on the server, but a failed login must not leave
        // that flag on the device.
        EXPECT_EQ(UserPref::isVerified(), c.loggedIn && c.verified);
        ASSERT_NE(GameData::Instance, nullptr);
        EXPECT_EQ(GameData::Instance->money, c.moneyAfter);
        // Only a successful login has to close the dialog; after a failure either state is
        // accepted here.
        EXPECT_FALSE(login->isVisible() && c.loggedIn);
    }
}

TEST_F(AccountDialogs, AnUnreadableReplyIsAConnectionErrorAndStaysLoggedOut) {
    addAccount("ann@example.com", "abcd", true);
    // The account and password are right, so nothing but the unreadable reply can make this login
    // fail.
    server.fault("/player/login", Fault::NotJson);
    loginWith("ann@example.com", "abcd");
    EXPECT_EQ(takeAlert(), popup("S_ALERT_CONNECTION_ERROR"));
    EXPECT_FALSE(UserPref::getUserId());
}

TEST_F(AccountDialogs, AnAccountInUseElsewhereIsOfferedAndTakenOverWithoutTheDeviceCheck) {
    addAccount("ann@example.com", "abcd", true);
    server.fault("/player/login", Fault::Code, 302);
    loginWith("ann@example.com", "abcd");
    EXPECT_EQ(confirmText(), popup("S_CONFIRM_FORCE_LOGIN"));
    // Code 302 leads to a question and not to the error alert, so its sound must be missing. The
    // device stays logged out until the player has answered.
    EXPECT_FALSE(heard("error_big_sound"));
    EXPECT_FALSE(UserPref::getUserId());
    // Cleared before the answer, because the confirmation sends the second login at once and it
    // would get 302 again.
    server->clearFaults();
    answerConfirm(true);
    // Both conditions are needed: isRequesting alone is already false between the two logins, so
    // the wait could end before the second one was sent.
    settle([&] { return requestsTo("/player/login") == 2 && !login->isRequesting(); });
    ASSERT_EQ(requestsTo("/player/login"), 2u);
    // The first login asks the server to compare the device, the confirmed one tells it not to;
    // that flag is what takes the account over.
    EXPECT_EQ(LoopbackServer::bodyOf(server->requests()[0])["check_device_id"].asBool(), true);
    EXPECT_EQ(LoopbackServer::bodyOf(server->requests()[1])["check_device_id"].asBool(), false);
    EXPECT_EQ(takeAlert(), popup("S_ALERT_LOGIN_SUCCESS"));
    EXPECT_EQ(UserPref::getUserId(), "ann@example.com");
}

TEST_F(AccountDialogs, AVerifiedReplyWithoutAnIntegerOrWithDataThatIsNoObject) {
    struct Case {
        const char* what;
        eng::Json data;
        bool verified;
    };
    // Only an integer counts as verified, so the text "1" and true both leave the account
    // unverified, and the 77 beside the text is not loaded. Data that is JSON inside a string is
    // not parsed a second time: the login succeeds and the money stays 10.
    const Case cases[] = {
        {"verified as text", *eng::Json::parse(R"({"verified":"1","data":{"money":77}})"), false},
        {"verified as true", *eng::Json::parse(R"({"verified":true})"), false},
        {"data as text", *eng::Json::parse(R"({"verified":1,"data":"{\"money\":77}"})"), true},
    };
    addAccount("ann@example.com", "abcd", true);
    GameData::Instance->money = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the data of the server's reply, so the same account can be answered in three
        // different shapes.
        server.fault("/player/login", Fault::Override, 0, "data", c.data);
        loginWith("ann@example.com", "abcd");
        EXPECT_EQ(takeAlert(), popup(c.verified ? "S_ALERT_LOGIN_SUCCESS" : "S_ALERT_EMAIL_NOT_VERIFIED"));
        EXPECT_EQ(UserPref::isVerified(), c.verified);
        EXPECT_EQ(GameData::Instance->money, 10);
    }
    EXPECT_TRUE(app.log().contains("the login reply's data is not an object and is ignored"));
}

TEST_F(AccountDialogs, ReturnOrEnterStartsALoginAndASecondPressDuringTheRequestSendsNothing) {
    addAccount("ann@example.com", "abcd", true);
    title->showLoginDialog(true);
    app.advance(0.5);
    login->emailInputer->setText("ann@example.com");
    login->pwdInputer->setText("abcd");
    // The reply is held back, which keeps the first request open while the next keys are pressed.
    server.park("/player/login");
    // A frame passes after the press and another after the release, so the dialog sees each key as
    // a separate stroke.
    auto press = [&](eng::Key k) {
        app.input().keyDown(k);
        app.step();
        app.input().keyUp(k);
        app.step();
    };
    press(eng::Key::Return);
    // The later keys only test the lock once the first request has reached the server; pressed
    // earlier, they could come before it.
    ASSERT_TRUE(app.runUntil([&] { return server->parkedCount() == 1; }, 2.0));
    press(eng::Key::KeypadEnter);
    press(eng::Key::Return);
    server->releaseParked();
    settle([&] { return !login->isRequesting(); });
    EXPECT_EQ(requestsTo("/player/login"), 1u);
    EXPECT_EQ(takeAlert(), popup("S_ALERT_LOGIN_SUCCESS"));
    // The second call finds nothing, so the extra keys queued neither another login nor another
    // alert.
    EXPECT_EQ(takeAlert(), "<no alert>");
    EXPECT_EQ(UserPref::getUserId(), "ann@example.com");

    // On the logged-in panel there is nothing to send: the account stays.
    login->show(false);
    app.advance(0.5);
    // Without this panel the next key press would test the form again, and the unchanged count of
    // 1 would prove nothing.
    ASSERT_TRUE(login->contentForLogined->activeSelf());
    press(eng::Key::Return);
    app.advance(0.5);
    EXPECT_EQ(requestsTo("/player/login"), 1u);
    EXPECT_EQ(UserPref::getUserId(), "ann@example.com");
}

TEST_F(AccountDialogs, TabMovesTheFocusBetweenTheFields) {
    title->showLoginDialog(true);
    app.advance(0.5);
    EXPECT_EQ(login->focusedInputer.get(), login->emailInputer.get());
    // With two fields, the second Tab has to come back to the address.
    for (eng::InputField* expected : {login->pwdInputer.get(), login->emailInputer.get()}) {
        app.input().keyDown(eng::Key::Tab);
        app.step();
        app.input().keyUp(eng::Key::Tab);
        app.step();
        EXPECT_EQ(login->focusedInputer.get(), expected);
        // The dialog's own focus and the selection of the UI system are kept separately; typed
        // text would go to the wrong field if they parted.
        EXPECT_EQ(eng::UiEvents::selected(), &expected->gameObject());
    }
    reg->show();
    app.advance(0.5);
    // Three fields make one full round, from the address through password and confirmation back to
    // the address. Here switchFocus is called directly, without the key.
    for (eng::InputField* expected : {reg->pwdInputer.get(), reg->cfmInputer.get(), reg->emailInputer.get()}) {
        reg->switchFocus();
        EXPECT_EQ(reg->focusedInputer.get(), expected);
    }
}

TEST_F(AccountDialogs, TheLoggedInPanelShowsTheAccountsState) {
    struct Case {
        const char* what;
        std::string uid;
        bool verified;
        const char* status;
        bool verifyButtons;
    };
    // The guest is stored as verified too, so the guest's id has to be tested ahead of the flag,
    // or the panel would show the text for a verified address. The two mail buttons belong to the
    // unverified account alone.
    const Case cases[] = {
        {"guest", std::string(Const::GUEST_USER_ID), true, "System/S_LOGIN_AS_GUEST", false},
        {"verified", "ann@example.com", true, "System/S_EMAIL_IS_VERIFIED", false},
        {"unverified", "ann@example.com", false, "System/S_EMAIL_NOT_VERIFIED", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserPref::setUserId(c.uid);
        UserPref::setVerified(c.verified);
        // With false the dialog picks its panel from the stored account; with true, further down,
        // it shows the form although an account is still stored.
        login->show(false);
        app.advance(0.5);
        EXPECT_FALSE(login->content->activeSelf());
        EXPECT_TRUE(login->contentForLogined->activeSelf());
        EXPECT_EQ(textOf(login->lblStatus.get()), LocalizationManager::getString(c.status));
        EXPECT_EQ(login->btnResendCfmEmail->activeSelf(), c.verifyButtons);
        EXPECT_EQ(login->btnCheckVerifyStatus->activeSelf(), c.verifyButtons);
        // Hidden without an animation, so that the next case opens the dialog from a settled
        // state.
        login->hide(MyDialog::AnimationMode::Immediately);
        app.step();
    }
    // Without an account, or when asked for, the form: emptied, its error line hidden.
    login->show(true);
    app.advance(0.5);
    EXPECT_TRUE(login->content->activeSelf());
    EXPECT_FALSE(login->contentForLogined->activeSelf());
    EXPECT_EQ(login->emailInputer->text, "");
    EXPECT_FALSE(login->lblErrorMsg->activeSelf());
    EXPECT_EQ(login->pwdInputer->content, eng::InputField::Content::Password);
}

TEST_F(AccountDialogs, TheRegistrationFormMarksEachFieldAndStopsOnAnyFailure) {
    // Reads a field's mark from its icon: absent or inactive is "none", green "valid", red
    // "invalid". Any other colour gives "?", which matches no expected value and fails the test.
    auto mark = [&](eng::InputField* f) -> std::string {
        eng::GameObject* icon = f->gameObject().child("Icon");
        if (!icon || !icon->activeSelf()) return "none";
        const eng::Image* img = icon->get<eng::Image>();
        return img->color == MyColor::green ? "valid" : img->color == MyColor::red ? "invalid" : "?";
    };
    struct Case {
        const char* what;
        const char *email, *pwd, *cfm;
        const char* alertKey;
        const char *emailMark, *pwdMark, *cfmMark;
    };
    // The confirmation is judged only by whether it equals the password. Two empty fields match,
    // so it is valid in the first case, and so is abc beside abc although the password itself is
    // too short.
    const Case cases[] = {
        {"all empty: no alert", "", "", "", nullptr, "invalid", "invalid", "valid"},
        {"a mismatch", "bob@example.com", "abcd", "abce", "S_ALERT_PASSWORD_CONFIRM_FAILED", "valid", "valid", "invalid"},
        {"no address", "bob", "abcd", "abcd", "S_ALERT_EMAIL_FORMAT_INVALID", "invalid", "valid", "valid"},
        {"3 characters", "bob@example.com", "abc", "abc", "S_ALERT_PASSWORD_FORMAT_INVALID", "valid", "invalid", "valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // False because no request may go out; waiting for one would only run into the time limit.
        registerWith(c.email, c.pwd, c.cfm, false);
        EXPECT_EQ(takeAlert(), c.alertKey ? popup(c.alertKey) : std::string("<no alert>"));
        EXPECT_EQ(mark(reg->emailInputer.get()), c.emailMark);
        EXPECT_EQ(mark(reg->pwdInputer.get()), c.pwdMark);
        EXPECT_EQ(mark(reg->cfmInputer.get()), c.cfmMark);
        reg->hide(MyDialog::AnimationMode::Immediately);
        app.step();
    }
    EXPECT_EQ(requestsTo("/player/register"), 0u);
    // Each show starts clean.
    reg->show();
    app.advance(0.5);
    EXPECT_EQ(mark(reg->emailInputer.get()), "none");
    EXPECT_EQ(reg->emailInputer->text, "");
}

TEST_F(AccountDialogs, ARegistrationStoresTheAccountUnverifiedAndOpensTheLoginPanel) {
    // An amount to recognise the local game by when it comes back as the account's save on the
    // server.
    GameData::Instance->money = 321;
    registerWith("Bob@Example.com", "abcd", "abcd");
    ASSERT_EQ(requestsTo("/player/register"), 1u);
    const eng::Json body = LoopbackServer::bodyOf(server->requests().back());
    EXPECT_EQ(body["uid"].asString(), "bob@example.com");
    std::optional<gameserver::Account> acc = server->account("bob@example.com");
    ASSERT_TRUE(acc && acc->save);
    // The local progress is the account's first cloud copy.
    EXPECT_EQ((*acc->save)["money"].asInt(), 321);
    EXPECT_EQ(UserPref::getUserId(), "bob@example.com");
    // The token is made from the lower-cased address, as at login, so the account can later be
    // entered with any capitalisation.
    EXPECT_EQ(UserPref::getToken(), GameManager::generatePlayerToken("bob@example.com", "abcd"));
    EXPECT_TRUE(UserPref::isRegisteredAccount());
    EXPECT_FALSE(UserPref::isVerified());
    EXPECT_EQ(takeAlert(), popup("S_ALERT_REGISTER_USER_SUCCESS"));
    // The login panel opens after the alert has been closed by takeAlert, and its animation must
    // be over before its contents are checked.
    ASSERT_TRUE(app.runUntil([&] { return login->isVisible() && !login->isAnimating(); }, 1.0));
    EXPECT_TRUE(login->contentForLogined->activeSelf());
    EXPECT_TRUE(login->btnResendCfmEmail->activeSelf());
    EXPECT_EQ(textOf(login->lblStatus.get()), LocalizationManager::getString("System/S_EMAIL_NOT_VERIFIED"));

    // A second account on this device is refused before anything is sent.
    login->doRegister();
    EXPECT_EQ(takeAlert(), popup("S_ALERT_HAS_REGISTERED_IN_THIS_DEVICE"));
    EXPECT_TRUE(heard("error_sound"));
    app.advance(0.5);
    EXPECT_FALSE(reg->isVisible());
}

TEST_F(AccountDialogs, EveryRegistrationFailureHasItsAlertAndLeavesTheDeviceLoggedOut) {
    struct Case {
        const char* what;
        int takenCode;
        Fault::Kind fault;
        int faultCode;
        std::string alert;
    };
    // The server answers a taken address with either 98 or 303, and both lead to the same alert.
    // In the last two cases the fault replaces that answer: an unreadable reply counts as a
    // connection error, and an unknown code such as 5 appears in the text.
    const Case cases[] = {
        {"98", 98, Fault::None, 0, popup("S_ALERT_EMAIL_ALREADY_EXISTED")},
        {"303", 303, Fault::None, 0, popup("S_ALERT_EMAIL_ALREADY_EXISTED")},
        {"-1", 303, Fault::NotJson, 0, popup("S_ALERT_CONNECTION_ERROR")},
        {"another code", 303, Fault::Code, 5, popup("S_ALERT_REGISTER_USER_FAILED", "5")},
    };
    addAccount("taken@example.com", "abcd", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->clearFaults();
        server->setTakenUidCode(c.takenCode);
        if (c.fault != Fault::None) server.fault("/player/register", c.fault, c.faultCode);
        // A guest is on the device before each attempt, so the empty id at the end shows that a
        // failed registration logs out the guest as well.
        UserPref::setUserId(std::string(Const::GUEST_USER_ID));
        sounds.clear();
        registerWith("taken@example.com", "abcd", "abcd");
        EXPECT_EQ(takeAlert(), c.alert);
        EXPECT_TRUE(heard("error_big_sound"));
        EXPECT_FALSE(UserPref::getUserId());
        EXPECT_FALSE(UserPref::isRegisteredAccount());
    }
}

TEST_F(AccountDialogs, ARegistrationReplyWithoutATextUidKeepsTheUidSent) {
    // The uid arrives as the number 7, which must not be stored as an id; the dialog falls back to
    // the address it sent and logs that.
    server.fault("/player/register", Fault::Override, 0, "data", *eng::Json::parse(R"({"uid":7})"));
    registerWith("bob@example.com", "abcd", "abcd");
    EXPECT_EQ(takeAlert(), popup("S_ALERT_REGISTER_USER_SUCCESS"));
    EXPECT_EQ(UserPref::getUserId(), "bob@example.com");
    EXPECT_TRUE(app.log().contains("the registration reply has no text uid"));
}

TEST_F(AccountDialogs, OnlyTheGuestMayTurnFromTheRegistrationBackToTheLogin) {
    for (bool guest : {true, false}) {
        SCOPED_TRACE(guest ? "guest" : "logged out");
        UserPref::setUserId(guest ? std::optional<std::string>(std::string(Const::GUEST_USER_ID)) : std::nullopt);
        reg->show();
        app.advance(0.5);
        EXPECT_EQ(reg->btnChangeLogin->activeSelf(), guest);
        reg->hide(MyDialog::AnimationMode::Immediately);
        app.step();
    }
    // The loop ended logged out, with the button hidden. The method is called directly, and it
    // still has to lead to the login form.
    reg->show();
    app.advance(0.5);
    reg->doChangeLoginUser();
    app.advance(0.5);
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(login->content->activeSelf());
}

TEST_F(AccountDialogs, TheGuestPlaysWithoutAnyRequest) {
    title->showLoginDialog(true);
    app.advance(0.5);
    login->doGuestLogin();
    // The account is checked without stepping a frame: the guest login is complete when the call
    // returns, as it waits for no reply.
    EXPECT_EQ(UserPref::getUserId(), std::string(Const::GUEST_USER_ID));
    EXPECT_EQ(UserPref::getToken(), std::string(game_settings::kGuestToken));
    EXPECT_TRUE(UserPref::isVerified());
    EXPECT_TRUE(GameManager::isGuestPlayer());
    EXPECT_TRUE(heard("beep/beep3_sound"));
    // The title's user panel turns to the guest's: its register button instead of a user id.
    EXPECT_TRUE(title->btnRegisterAccount->activeSelf());
    EXPECT_FALSE(title->lblUser->activeSelf());
    // The main menu follows after a short delay, still closed at 0.1 s and open at 0.2 s.
    app.advance(0.1);
    EXPECT_FALSE(title->mainMenuDlg->isVisible());
    app.advance(0.1);
    EXPECT_TRUE(title->mainMenuDlg->isVisible());
    // SetUp cleared the title's own requests, so an empty list means the guest login sent none.
    EXPECT_TRUE(server->requests().empty());
    EXPECT_FALSE(login->isVisible());
}

TEST_F(AccountDialogs, ALogoutResetsAndSavesTheLocalGameButTheDeviceStaysRegistered) {
    UserPref::setUserId(std::string("ann@example.com"));
    UserPref::setToken(std::string("tok"));
    UserPref::setVerified(true);
    UserPref::setRegisteredAccount(true);
    // An amount the reset game does not have, so it tells the old game from the new one.
    GameData::Instance->money = 777;
    login->show(false);
    app.advance(0.5);
    login->doLogout();
    EXPECT_EQ(confirmText(), popup("S_CONFIRM_LOGOUT"));
    answerConfirm(true);
    EXPECT_FALSE(UserPref::getUserId());
    EXPECT_FALSE(UserPref::getToken());
    EXPECT_FALSE(UserPref::isVerified());
    EXPECT_EQ(GameData::Instance->money, 777);  // not before the alert closes
    // Closing this alert is what resets the game, so the checks of the money have to come after
    // it.
    EXPECT_EQ(takeAlert(), popup("S_ALERT_LOGOUT_SUCCESS"));
    ASSERT_NE(GameData::Instance, nullptr);
    EXPECT_NE(GameData::Instance->money, 777);
    // What was saved is the reset game.
    std::optional<eng::Json> saved = eng::Json::parse(EncipheredFile::read(GameData::getLatestFile()));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["money"].asInt(), GameData::Instance->money);
    // The flag outlives the logout, and with it the refusal of a second registration on this
    // device.
    EXPECT_TRUE(UserPref::isRegisteredAccount());
    EXPECT_TRUE(login->content->activeSelf());
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(AccountDialogs, AForgottenPasswordSendsTheLowerCasedAddress) {
    addAccount("a@b.com", "abcd", true);
    struct Case {
        const char* what;
        const char* typed;
        int faultCode;
        const char* alertKey;
        const char* sent;
    };
    const Case cases[] = {
        {"capitals", "A@B.com", 0, "S_ALERT_HAS_SENT_RESET_PWD_EMAIL", "a@b.com"},
        {"no such account: 3", "c@d.com", 0, "S_ALERT_EMAIL_NOT_EXIST", "c@d.com"},
        {"another failure", "a@b.com", 60, "S_ALERT_SEND_EMAIL_FAILED", "a@b.com"},
        {"no address", "ab.com", 0, "S_ALERT_EMAIL_FORMAT_INVALID", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->clearFaults();
        server->clearRequests();
        if (c.faultCode) server.fault("/player/forget_login", Fault::Code, c.faultCode);
        title->showLoginDialog(true);
        app.advance(0.5);
        login->doForgetPassword();
        ASSERT_TRUE(app.runUntil([&] { return title->isShowingPrompt(); }, 1.0));
        EXPECT_EQ(textOf(title->promptDlg->desc.get()), popup("S_PROMPT_INPUT_EMAIL"));
        // The login dialog may still be fading out when the prompt is up, so only a visible dialog
        // at rest counts as an error.
        EXPECT_FALSE(login->isVisible() && !login->isAnimating());
        title->promptDlg->inputer->setText(c.typed);
        title->doPromptOkay();
        if (c.sent) settle([&] { return !server->requests().empty() && title->isShowingAlert(); });
        EXPECT_EQ(takeAlert(), popup(c.alertKey));
        if (!c.sent) {
            EXPECT_TRUE(server->requests().empty());
            continue;
        }
        ASSERT_EQ(server->requests().size(), 1u);
        EXPECT_EQ(LoopbackServer::bodyOf(server->requests()[0])["uid"].asString(), c.sent);
    }
}

TEST_F(AccountDialogs, TheVerificationMailAndItsCheckAnswerOnceEachAndNothingPolls) {
    addAccount("ann@example.com", "abcd", false);
    // Restores the unverified account before a step, because the steps either remove the account
    // or set its verified flag.
    auto asAnn = [&] {
        UserPref::setUserId(std::string("ann@example.com"));
        UserPref::setToken(GameManager::generatePlayerToken("ann@example.com", "abcd"));
        UserPref::setVerified(false);
    };
    // The number is the count of requests since the last clearRequests. Waiting for it as well as
    // for the alert keeps a call from returning on an earlier reply.
    auto waitReply = [&](size_t n) {
        settle([&] { return server->requests().size() >= n && title->isShowingAlert(); });
    };
    // Re-send: sent, failed, and no account to send for.
    asAnn();
    login->doResendVerifyEmail();
    EXPECT_EQ(confirmText(), popup("S_CONFIRM_RESEND_VERIFY_EMAIL"));
    answerConfirm(true);
    waitReply(1);
    EXPECT_EQ(takeAlert(), popup("S_ALERT_HAS_SENT_VERIFY_EMAIL"));
    server.fault("/player/send_verify_email", Fault::Code, 60);
    login->doResendVerifyEmail();
    // Called only for its wait: the confirmation must be up before it is answered.
    confirmText();
    answerConfirm(true);
    waitReply(2);
    EXPECT_EQ(takeAlert(), popup("S_ALERT_SEND_EMAIL_FAILED"));
    UserPref::setUserId(std::nullopt);
    login->doResendVerifyEmail();
    confirmText();
    answerConfirm(true);
    EXPECT_EQ(takeAlert(), popup("S_ALERT_EMAIL_FORMAT_INVALID"));
    server->clearFaults();
    server->clearRequests();

    struct Case {
        const char* what;
        bool onServer;
        std::optional<eng::Json> overrideData;
        const char* alertKey;
        bool verifiedAfter;
    };
    // In the second case the server has the account as verified, but the reply carries the text
    // "yes". Only a real boolean may set the flag, so the account stays unverified and the alert
    // reports missing data.
    const Case cases[] = {
        {"not yet", false, std::nullopt, "S_ALERT_EMAIL_NOT_VERIFIED", false},
        {"a status that is no boolean", true, eng::Json("yes"), "S_ALERT_NO_DATA", false},
        {"verified by the mail's link", true, std::nullopt, "S_ALERT_EMAIL_IS_VERIFIED", true},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asAnn();
        server->setVerified("ann@example.com", c.onServer);
        server->clearFaults();
        if (c.overrideData) server.fault("/player/check_verify_status", Fault::Override, 0, "data", *c.overrideData);
        login->doCheckVerifyStatus();
        waitReply(++sent);
        EXPECT_EQ(takeAlert(), popup(c.alertKey));
        EXPECT_EQ(UserPref::isVerified(), c.verifiedAfter);
    }
    // Ten idle seconds leave the count at the 3 checks asked for, so no timer repeats the request.
    app.advance(10);
    EXPECT_EQ(requestsTo("/player/check_verify_status"), sent);
}

TEST_F(AccountDialogs, NoLogLineHoldsThePasswordTheTokenOrABody) {
    // Long and unusual enough that finding it in a log line cannot be chance.
    const std::string pwd = "hunter2-secret";
    registerWith("carol@example.com", pwd, pwd);
    takeAlert();
    // Verified on the server so that the login below takes its full successful path, and the log
    // holds the lines of both requests.
    server->setVerified("carol@example.com", true);
    loginWith("carol@example.com", pwd);
    takeAlert();
    const std::string token = GameManager::generatePlayerToken("carol@example.com", pwd);
    // With no requests recorded, the search for bodies in the log would pass without having
    // compared anything.
    ASSERT_GE(server->requests().size(), 2u);
    for (const auto& line : app.log().lines()) {
        EXPECT_EQ(line.text.find(pwd), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
        // Requests without a body are skipped, since an empty text is found at position 0 of every
        // line and would fail the check.
        for (const auto& r : server->requests())
            if (!r.body.empty()) {
                EXPECT_EQ(line.text.find(r.body), std::string::npos) << line.text;
            }
    }
}

}  // namespace
