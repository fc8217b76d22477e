// The game-server client against the loopback server: what each request puts on the wire, how
// every kind of reply ends, the service information and what the log is allowed to hold.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/crypto.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/Const.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/ConnManager.hpp"
#include "game/frontend/ServerInfo.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/frontend/LoopbackServerSupport.hpp"

namespace {
using gameserver::Fault;
// The loopback server and GameManager are both given this salt, so the hash the client sends and
// the one the server works out rest on the same text.
const std::string kSalt = "fixture-salt-of-23-chars";
// The plus and the at sign are there for the verification status request, which carries the id in
// its query: they have to arrive as %2B and %40.
const std::string kUid = "ann+1@example.com";
const std::string kToken = "player-token-0123456789abcdef";

// What the callback of the latest request delivered. The code starts at 12345, which no test
// expects, so a callback that did not run cannot pass for a 0 or a -1.
struct Answer {
    int calls = 0;
    bool ok = false;
    int code = 12345;
    std::optional<eng::Json> data;
};

// Shared by the tests that need a server. Members are built in the order written and destroyed in
// reverse, so the app exists before the server starts and outlives it. GoogleTest builds a new
// fixture for each test, so accounts and recorded requests do not carry over from one test to the
// next.
struct Client : ::testing::Test {
    eng::TestApp app;
    LoopbackServer server{kSalt};
    ConnManager* cm = nullptr;
    Answer answer;

    // Fixes what the requests depend on: the salt has to match the server's, the language appears
    // as "lang" in the bodies, and a new GameData keeps the state of an earlier test out of this
    // one.
    void SetUp() override {
        GameManager::overrideAccountSettings(kSalt, std::nullopt);
        UserPref::setLanguageCode("en", true);
        GameData::setInstance(std::make_unique<GameData>());
        cm = ConnManager::Instance();
    }
    // Clears the previous answer and returns a callback that writes into the fixture. All requests
    // share the one answer, so a second call of the same callback raises the count to 2, which the
    // tests look for. Call it once per request, because settle() stops as soon as the count is no
    // longer 0.
    ConnManager::SendRequestCallback record() {
        answer = {};
        return [this](bool ok, int code, const std::optional<eng::Json>& data) {
            ++answer.calls, answer.ok = ok, answer.code = code, answer.data = data;
        };
    }
    // Frames until the answer came (the time-out takes 7.1 s of game time).
    void settle(double limit = 8.0) {
        // A frame is 0.02 s, so the default limit is 400 frames, and the 7.1 s time-out comes
        // after about 355 of them. If the callback already ran inside the request, no frame is
        // stepped. Running out of frames is not reported here; the caller sees it as a count of 0.
        for (int i = 0; i < int(limit / 0.02) && answer.calls == 0; ++i) app.step(1);
    }
    // Puts the account on the server under this device's own id, so a login that checks the device
    // is accepted. Without a save argument the account has no cloud save.
    void onServer(bool verified = true, std::optional<eng::Json> save = std::nullopt) {
        server->addAccount({kUid, kToken, GameManager::getDeviceId(false), verified, std::move(save)});
    }
    // Sends the login and steps frames until it is answered, so the caller can read the answer
    // straight away. Passing false makes it a forced login, which leaves the device check out.
    void login(bool checkDevice = true) {
        cm->loginUser(kUid, kToken, CommonConst::Platform::Android, checkDevice, record());
        settle();
    }
};

std::vector<std::string> keysOf(const eng::Json& j) { return j.keys(); }
}  // namespace

// No account is prepared, so several of these requests may well be refused. That does not matter
// here: the test looks at what was sent and at the number of answers, not at whether they
// succeeded.
TEST_F(Client, EveryRequestPutsItsPathAndItsBodyKeysInOrderOnTheWire) {
    const std::string state = GameData::getJsonString();
    // Registration and login both send these six keys as one block. In the login body they stand
    // between "timestamp" and "check_device_id", which makes ten keys in all.
    const std::vector<std::string> identity = {"platform", "device", "device_id", "os_version", "app_version", "lang"};
    // The first list is taken by value, so appending works on a copy and the shared identity list
    // stays as it is for the next case.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // One request and what it must look like on the wire. The send functions capture the test's
    // locals by reference, so the cases may not outlive the test body.
    struct Case {
        const char* what;
        std::function<void(ConnManager::SendRequestCallback)> send;
        std::string method, path, query;
        std::vector<std::string> keys;  // empty: no body
    };
    const std::vector<Case> cases = {
        {"service information", [&](auto cb) { cm->loadServiceInfo(CommonConst::Platform::Android, cb); }, "GET",
         "/service_info/android", "", {}},
        {"registration",
         [&](auto cb) { cm->registerUser(kUid, kToken, state, CommonConst::Platform::Android, MyUtils::getNow(), cb); },
         "POST", "/player/register", "", with({"uid", "token", "timestamp", "data"}, identity)},
        {"login", [&](auto cb) { cm->loginUser(kUid, kToken, CommonConst::Platform::Android, true, cb); }, "POST",
         "/player/login", "", with(with({"uid", "access_token", "timestamp"}, identity), {"check_device_id"})},
        {"save", [&](auto cb) { cm->savePlayerData(kUid, kToken, state, cb); }, "POST", "/player/save", "",
         {"uid", "access_token", "timestamp", "device_id", "data"}},
        {"load", [&](auto cb) { cm->loadPlayerData(kUid, kToken, cb); }, "POST", "/player/load", "",
         {"uid", "access_token", "timestamp"}},
        {"password reset", [&](auto cb) { cm->sendForgetLoginEmail(kUid, cb); }, "POST", "/player/forget_login", "",
         {"uid", "lang"}},
        {"verification mail", [&](auto cb) { cm->sendVerifyEmail(kUid, kToken, cb); }, "POST",
         "/player/send_verify_email", "", {"uid", "lang", "access_token", "timestamp"}},
        {"verification status", [&](auto cb) { cm->checkVerifyStatus(kUid, kToken, cb); }, "GET",
         "/player/check_verify_status", "uid=ann%2B1%40example.com", {}},
        {"redeem code", [&](auto cb) { cm->sendRedeemCode("GEMS-1", cb); }, "POST", "/api/redeem_code", "", {"code"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what the previous case sent. The count of exactly one below then also shows that
        // the client did not send the request twice.
        server->clearRequests();
        c.send(record());
        settle();
        EXPECT_EQ(answer.calls, 1);
        auto sent = server->requests();
        // This has to be an ASSERT: with an empty list the test must stop before sent[0] is read.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, c.method);
        EXPECT_EQ(sent[0].path, c.path);
        EXPECT_EQ(sent[0].query, c.query);
        // The two GET requests have no body, so they leave the loop here, before an empty text
        // would be parsed as JSON.
        if (c.keys.empty()) {
            EXPECT_TRUE(sent[0].body.empty());
            continue;
        }
        eng::Json body = LoopbackServer::bodyOf(sent[0]);
        // Comparing whole lists catches a missing key, an extra key and a changed order alike.
        EXPECT_EQ(keysOf(body), c.keys);
        EXPECT_EQ(sent[0].body, body.dump()) << "compact JSON";
        // The device check is the one real boolean. Everything else is a string, including the
        // timestamp and the game state, which travels as JSON text inside the JSON body.
        for (const std::string& k : c.keys)
            EXPECT_EQ(body[k].kind(), k == "check_device_id" ? eng::Json::Kind::Bool : eng::Json::Kind::String) << k;
        // The password reset and the redeem code have no timestamp and get an empty text here.
        // That is harmless, since the value is used only for bodies with an access token, and
        // those do have one.
        const std::string ts = body["timestamp"].asString().value_or("");
        if (body.has("access_token")) {
            // The current time is read after the frames were stepped, so this holds only while
            // stepping frames leaves the clock behind getNow() alone. Tests that need another time
            // move the wall clock themselves.
            EXPECT_EQ(ts, MyUtils::getNow());
            // The token itself is not what goes into this field. The hash is taken over token,
            // salt and timestamp joined by underscores, here
            // "player-token-0123456789abcdef_fixture-salt-of-23-chars_" followed by the timestamp
            // of the same body.
            EXPECT_EQ(body["access_token"].asString(), eng::crypto::md5Hex(kToken + "_" + kSalt + "_" + ts));
        }
        if (body.has("data")) {
            EXPECT_EQ(body["data"].asString(), state) << "the state's JSON as one string";
        }
        if (body.has("check_device_id")) {
            EXPECT_TRUE(body["check_device_id"].asBool());
        }
        if (body.has("platform")) {
            EXPECT_EQ(body["platform"].asString(), "android");
            EXPECT_EQ(body["device"].asString(), "Test Device");
            EXPECT_EQ(body["device_id"].asString(), GameManager::getDeviceId(false));
            EXPECT_EQ(body["os_version"].asString(), "TestOS 1.0");
            EXPECT_EQ(body["app_version"].asString(), "0.1.0");
        }
        if (body.has("lang")) {
            EXPECT_EQ(body["lang"].asString(), "en");
        }
        if (body.has("uid")) {
            EXPECT_EQ(body["uid"].asString(), kUid);
        }
    }
}

TEST_F(Client, TwoLoginsASecondApartDifferInTheirTimeOnly) {
    onServer();
    login();
    // Without this second both logins would carry the same timestamp, and with it the same access
    // token, because the hash includes the time.
    app.wall().advance(1);
    login(false);
    auto sent = server->requests();
    ASSERT_EQ(sent.size(), 2u);
    eng::Json a = LoopbackServer::bodyOf(sent[0]), b = LoopbackServer::bodyOf(sent[1]);
    std::vector<std::string> differ;
    for (const std::string& k : a.keys())
        if (!(a[k] == b[k])) differ.push_back(k);
    // The names come in the order of the body's keys. The last one differs because the second
    // login is a forced one, not because of the clock.
    EXPECT_EQ(differ, (std::vector<std::string>{"access_token", "timestamp", "check_device_id"}));
    EXPECT_FALSE(b["check_device_id"].asBool()) << "a forced login";
}

// These requests call back before they return, so no settle() is needed and the answer is checked
// without a single frame in between.
TEST_F(Client, AMissingArgumentAndTheLanguageRequestsAnswerAtOnceAndSendNothing) {
    const std::string state = "{}";
    struct Case {
        const char* what;
        std::function<void(ConnManager::SendRequestCallback)> send;
        // True where a missing argument is reported in the log. The two language requests fail
        // with the same code but without that warning.
        bool guard;  // "parameter is wrong!"
    };
    const std::vector<Case> cases = {
        {"registration without a timestamp",
         [&](auto cb) { cm->registerUser(kUid, kToken, state, CommonConst::Platform::Android, "", cb); }, true},
        {"registration without a user id",
         [&](auto cb) { cm->registerUser("", kToken, state, CommonConst::Platform::Android, "t", cb); }, true},
        {"login without a token", [&](auto cb) { cm->loginUser(kUid, "", CommonConst::Platform::Android, true, cb); },
         true},
        {"save without a state", [&](auto cb) { cm->savePlayerData(kUid, kToken, "", cb); }, true},
        {"load without a user id", [&](auto cb) { cm->loadPlayerData("", kToken, cb); }, true},
        {"language list", [&](auto cb) { cm->getLanguageList(cb); }, false},
        {"language data", [&](auto cb) { cm->getLanguageData("fr", cb); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed for the language cases: a warning left by an earlier case would otherwise look
        // like theirs.
        app.log().clear();
        c.send(record());
        EXPECT_EQ(answer.calls, 1) << "at once";
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.code, ConnManager::RESP_CODE_UNKNOWN);
        EXPECT_FALSE(answer.data);
        EXPECT_EQ(app.log().contains("parameter is wrong!", eng::Log::Warning), c.guard);
    }
    // Gives a request that was merely queued three frames to go out. The list then has to be empty
    // for all the cases together.
    app.step(3);
    EXPECT_TRUE(server->requests().empty());
}

// Two groups of failures are told apart. When the reply is well formed, the server's own code is
// passed on, such as 302. When there is no usable reply, because of a time-out, a broken transfer
// or a malformed text, the code is -1. Data is handed over only on success.
TEST_F(Client, EveryKindOfReplyEndsInOneAnswer) {
    struct Case {
        const char* what;
        Fault fault;
        bool ok;
        int code;
        const char* warning;  // a warning line holds this ("" for none)
    };
    // The last case sends 0.0 as the code. It equals zero in value but is not an integer, so it
    // must count as unreadable and not as a success.
    const std::vector<Case> cases = {
        {"success with data", {}, true, 0, ""},
        {"internal error", {Fault::Code, 1}, false, 1, "call API failed >>> code: 1, message: fault on demand"},
        {"another device", {Fault::Code, 302}, false, 302, "call API failed >>> code: 302, message: fault on demand"},
        {"incompatible data", {Fault::Code, 9000}, false, 9000, "call API failed >>> code: 9000"},
        {"never answered", {Fault::Park}, false, -1, "connection timeout! url: "},
        {"dropped in the middle", {Fault::Drop}, false, -1, "there is an error: transfer closed"},
        {"500 with HTML", {Fault::Html500}, false, -1, "unreadable reply to /player/login (HTTP 500)"},
        {"200 that is no JSON", {Fault::NotJson}, false, -1, "unreadable reply to /player/login (HTTP 200)"},
        {"no UTF-8", {Fault::NotUtf8}, false, -1, "the reply is not UTF-8 text"},
        {"no \"code\"", {Fault::MissingKey, 0, "code"}, false, -1, "the reply lacks \"code\""},
        {"no \"data\"", {Fault::MissingKey, 0, "data"}, false, -1, "the reply lacks \"data\""},
        {"no \"time\"", {Fault::MissingKey, 0, "time"}, false, -1, "the reply lacks \"time\""},
        {"no \"path\"", {Fault::MissingKey, 0, "path"}, false, -1, "the reply lacks \"path\""},
        {"no \"message\"", {Fault::MissingKey, 0, "message"}, false, -1, "the reply lacks \"message\""},
        {"\"code\" as a text", {Fault::CodeAsText}, false, -1, "the reply's \"code\" is not an integer"},
        {"\"code\" a real", {Fault::Override, 0, "code", eng::Json(0.0)}, false, -1, "is not an integer"},
    };
    eng::Json save = GameData::Instance->toJSON();
    onServer(true, save);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The "never answered" case leaves its request parked at the server. It is let go here,
        // before the next case logs in.
        server->releaseParked();
        // Setting the fault again replaces the one from the case before, so no clearing is needed
        // between cases.
        server->setFault("/player/login", c.fault);
        app.log().clear();
        login();
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(answer.code, c.code);
        if (*c.warning) {
            EXPECT_TRUE(app.log().contains(c.warning, eng::Log::Warning)) << app.log().tail(5);
        }
        if (c.ok) {
            ASSERT_TRUE(answer.data);
            EXPECT_EQ((*answer.data)["verified"].asInt(), 1);
            // The reply's data is itself an object with a "data" key. The state comes back there
            // as a JSON object, although the client uploads it as a string.
            EXPECT_EQ((*answer.data)["data"], save) << "the saved state as an object";
        } else {
            EXPECT_FALSE(answer.data);
        }
        // Another 0.6 s of frames, in which a late event for the same request must not run the
        // callback again.
        app.step(30);
        EXPECT_EQ(answer.calls, 1) << "exactly one answer";
    }
}

// The cases form one story and depend on their order. The registration creates the account that
// the later cases use, a changed clock stays changed until a later case turns it back, and the
// forced login is what makes the following save succeed.
TEST_F(Client, ServerRefusalsAndTheirCodesComeFromTheServersOwnChecks) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void(ConnManager::SendRequestCallback)> send;
        bool ok;
        int code;
        // Kept apart from success, because a save ends with code 0 and still passes no data.
        bool withData;
    };
    const std::string state = "{\"money\":5}";
    // Followed through for the device: the account is replaced by one bound to "OTHER", so login
    // and save both end with 302. The forced login binds it to this device. The replacement also
    // had no save, so the first load gives 3, and after the save the same load gives 0.
    const std::vector<Case> cases = {
        {"an unknown user cannot log in", [] {}, [&](auto cb) { cm->loginUser(kUid, kToken, CommonConst::Platform::Android, true, cb); },
         false, 300, false},
        {"registration", [] {}, [&](auto cb) { cm->registerUser(kUid, kToken, state, CommonConst::Platform::Android, MyUtils::getNow(), cb); },
         true, 0, true},
        {"the same user id again", [] {}, [&](auto cb) { cm->registerUser(kUid, kToken, state, CommonConst::Platform::Android, MyUtils::getNow(), cb); },
         false, 303, false},
        {"the other answer for a taken id", [&] { server->setTakenUidCode(98); },
         [&](auto cb) { cm->registerUser(kUid, kToken, state, CommonConst::Platform::Android, MyUtils::getNow(), cb); },
         false, 98, false},
        {"a wrong token", [] {}, [&](auto cb) { cm->loginUser(kUid, "other", CommonConst::Platform::Android, true, cb); },
         false, 70, false},
        {"a clock an hour off", [&] { app.wall().advance(3600); },
         [&](auto cb) { cm->loginUser(kUid, kToken, CommonConst::Platform::Android, true, cb); }, false, 71, false},
        {"an unverified login", [&] { app.wall().advance(-3600); },
         [&](auto cb) { cm->loginUser(kUid, kToken, CommonConst::Platform::Android, true, cb); }, true, 0, true},
        {"the status before verification", [] {}, [&](auto cb) { cm->checkVerifyStatus(kUid, kToken, cb); }, true, 0, true},
        {"the verification mail", [] {}, [&](auto cb) { cm->sendVerifyEmail(kUid, kToken, cb); }, true, 0, true},
        {"another device", [&] { server->addAccount({kUid, kToken, "OTHER", false, std::nullopt}); },
         [&](auto cb) { cm->loginUser(kUid, kToken, CommonConst::Platform::Android, true, cb); }, false, 302, false},
        {"its save too", [] {}, [&](auto cb) { cm->savePlayerData(kUid, kToken, state, cb); }, false, 302, false},
        {"a forced login adopts this device", [] {},
         [&](auto cb) { cm->loginUser(kUid, kToken, CommonConst::Platform::Android, false, cb); }, true, 0, true},
        {"a load without a cloud save", [] {}, [&](auto cb) { cm->loadPlayerData(kUid, kToken, cb); }, false, 3, false},
        {"a save passes no data", [] {}, [&](auto cb) { cm->savePlayerData(kUid, kToken, state, cb); }, true, 0, false},
        {"and loads back", [] {}, [&](auto cb) { cm->loadPlayerData(kUid, kToken, cb); }, true, 0, true},
        {"a reset mail to an unknown address", [] {}, [&](auto cb) { cm->sendForgetLoginEmail("nobody@example.com", cb); },
         false, 3, false},
        {"an unknown code", [] {}, [&](auto cb) { cm->sendRedeemCode("NOPE", cb); }, false, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to run before the request, as it sets up the account, the server's answer or the
        // clock for it. Its effect lasts into the cases that follow.
        c.prepare();
        c.send(record());
        settle();
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(answer.code, c.code);
        EXPECT_EQ(answer.data.has_value(), c.withData);
    }
    // What the answers carried.
    server->setVerified(kUid, true);
    cm->checkVerifyStatus(kUid, kToken, record());
    settle();
    ASSERT_TRUE(answer.data);
    // The data of this reply is a bare boolean and not an object, so callers cannot look up a key
    // in it.
    EXPECT_EQ(*answer.data, eng::Json(true));
    cm->loadPlayerData(kUid, kToken, record());
    settle();
    ASSERT_TRUE(answer.data);
    // The 5 comes from the save near the end of the cases. The state sent at registration was lost
    // when the account was replaced.
    EXPECT_EQ((*answer.data)["money"].asInt(), 5);
    // One mail in total: the reset request for the unknown address was refused and must not have
    // sent any.
    EXPECT_EQ(server->mails(), (std::vector<std::pair<std::string, std::string>>{{"verify", kUid}}));
}

// The list holds the words "path" and "code" as elements, so finding those words somewhere in the
// reply is not enough. Two warnings are expected, one with the reason and one with the path and
// the HTTP status.
TEST_F(Client, AReplyThatIsNoObjectIsUnreadable) {
    server->setFile("/player/check_verify_status", "[0,\"path\",\"code\"]", "text/json");
    cm->checkVerifyStatus(kUid, kToken, record());
    settle();
    EXPECT_EQ(answer.code, -1);
    EXPECT_TRUE(app.log().contains("the reply is not a JSON object", eng::Log::Warning));
    EXPECT_TRUE(app.log().contains("unreadable reply to /player/check_verify_status (HTTP 200)", eng::Log::Warning));
}

// Nothing listens at this address, so the connection itself fails. The caller gets the same -1 as
// for a time-out or an unreadable reply.
TEST_F(Client, ARefusedPortIsNoAnswer) {
    ConnManager::setServerSiteURL("http://127.0.0.1:" + std::to_string(gameserver::GameServer::closedPort()));
    cm->loadServiceInfo(CommonConst::Platform::Android, record());
    settle();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.code, -1);
    EXPECT_TRUE(app.log().contains("there is an error: ", eng::Log::Warning));
}

TEST_F(Client, TheServiceInformationSetsTheServerClockOnlyFromAReadableReply) {
    ServerInfo* info = ServerInfo::Instance();
    // The failing cases compare against this value, so the readable reply has to come last: once
    // it has set the clock, the old value is gone.
    const eng::DateTime before = info->systemTime;
    struct Case {
        const char* what;
        Fault fault;
        std::optional<eng::Json> data;  // the service information's data, default when none
        bool ok;
    };
    // The two cases with bad data do carry a readable time. The clock must stay put for them as
    // well, so a good time alone is not enough to set it.
    const std::vector<Case> cases = {
        {"\"time\" a word", {Fault::Override, 0, "time", eng::Json("soon")}, std::nullopt, false},
        {"\"time\" a number", {Fault::Override, 0, "time", eng::Json(5)}, std::nullopt, false},
        {"data without a version", {}, eng::Json::object(), false},
        {"data a list", {}, eng::Json::array(), false},
        {"a readable reply", {}, std::nullopt, true},
    };
    server->setTime("2030-01-02 03:04:05");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->setFault("/service_info/android", c.fault);
        if (c.data) server->setServiceInfo(*c.data);
        cm->loadServiceInfo(CommonConst::Platform::Android, record());
        settle();
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(answer.code, c.ok ? 0 : -1);
        EXPECT_EQ(answer.data.has_value(), c.ok);
        EXPECT_EQ(info->systemTime, c.ok ? eng::DateTime::fromCivil(2030, 1, 2, 3, 4, 5) : before);
        // Even the readable reply sets just the clock. The record is passed to the callback and
        // counts as connected once parseJSONFromServer() has taken it.
        EXPECT_FALSE(info->isConnected()) << "only the title stores the record";
        server->clearFaults();
        // The server keeps the information it was given, so the unusable data of this case would
        // spoil the next one. The final case needs a record with a version.
        server->setServiceInfo([] {
            eng::Json d = eng::Json::object();
            d.set("version", "0.2.0");
            return d;
        }());
    }
}

// The record is parsed directly here, without a server. The flags are strict about the type: the
// integer 1 is true, while 0 and the text "1" are false.
TEST(ServerInfoRecord, FlagsAreTrueExactlyForTheIntegerOneAndAbsentKeysKeepTheirValue) {
    eng::TestApp app;
    ServerInfo* info = ServerInfo::Instance();
    struct Case {
        const char* what;
        std::optional<eng::Json> flag;  // none: the key is absent
        bool expected;
    };
    const std::vector<Case> cases = {
        {"0", eng::Json(0), false}, {"1", eng::Json(1), true}, {"\"1\"", eng::Json("1"), false}, {"absent", std::nullopt, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Turns the flags back to true. Without it the "absent" case would still see the false
        // that the text "1" left behind.
        ServerInfo::Reset();
        eng::Json d = eng::Json::object();
        d.set("version", "1.2.3");
        if (c.flag)
            for (const char* k : {"force_update", "ad_rewarded_video", "ad_interstitial", "ad_banner"}) d.set(k, *c.flag);
        EXPECT_TRUE(info->parseJSONFromServer(d));
        EXPECT_EQ(info->bForceUpdate, c.expected);
        EXPECT_EQ(info->bPlayRewardedVideoAd, c.expected);
        EXPECT_EQ(info->bPlayInterstitialAd, c.expected);
        EXPECT_EQ(info->bPlayBanerAd, c.expected);
        EXPECT_TRUE(info->isConnected());
        EXPECT_EQ(info->version, "1.2.3");
    }
    // A list in place of an object is refused with an error in the log, and the version from the
    // last case has to survive.
    EXPECT_FALSE(info->parseJSONFromServer(eng::Json::array()));
    EXPECT_TRUE(app.log().contains("get exception: ", eng::Log::Error));
    EXPECT_EQ(info->version, "1.2.3") << "an unreadable record changes nothing";

    // Moves values away from their defaults first, so that the checks after Reset() show it
    // restoring them and not merely finding them untouched.
    info->bForceUpdate = info->bPlayBanerAd = false;
    info->systemTime = eng::DateTime::fromCivil(2001, 1, 1);
    // The clock moves 90 s so that Reset() has to read the current time; a time remembered from an
    // earlier reset would differ.
    app.wall().advance(90);
    ServerInfo::Reset();
    EXPECT_FALSE(info->isConnected());
    EXPECT_TRUE(info->bForceUpdate && info->bPlayRewardedVideoAd && info->bPlayInterstitialAd && info->bPlayBanerAd);
    EXPECT_EQ(info->systemTime, app.wall().nowUtc());
    info->Info();
    EXPECT_TRUE(app.log().contains("version: (none)"));
}

TEST_F(Client, NoTokenSaltBodyOrSavedStateReachesTheLog) {
    // A name that cannot turn up in a log line by chance. It is part of the state, so any line
    // that printed the state would contain it.
    GameData::Instance->playerName = "Unmistakable Name";
    const std::string state = GameData::getJsonString();
    // Registration creates the account on the server, which the login, save and load after it rely
    // on.
    cm->registerUser(kUid, kToken, state, CommonConst::Platform::Android, MyUtils::getNow(), record());
    settle();
    ASSERT_TRUE(answer.ok);
    server->setVerified(kUid, true);
    login();
    ASSERT_TRUE(answer.ok);
    ASSERT_TRUE((*answer.data)["data"].isObject()) << "the login reply carried the saved state";
    cm->savePlayerData(kUid, kToken, state, record());
    settle();
    // A failing load is included so that the log lines written for an unreadable reply are
    // searched too.
    server->setFault("/player/load", {Fault::Html500});
    cm->loadPlayerData(kUid, kToken, record());
    settle();
    std::vector<std::string> secrets = {kToken, kSalt, "Unmistakable Name", game_settings::kTokenSalt};
    // The access tokens change with the timestamp, so they are collected from the requests that
    // were really sent, along with each whole body.
    for (const auto& r : server->requests()) {
        secrets.push_back(r.body);
        if (auto t = LoopbackServer::bodyOf(r)["access_token"].asString()) secrets.push_back(*t);
    }
    // These two make sure that replies were logged at all. With an empty log the search below
    // would pass without showing anything.
    EXPECT_TRUE(app.log().contains("reply path: /player/login, code: 0, message: ok, time: "));
    EXPECT_TRUE(app.log().contains(" bytes")) << "the size of the data stands for it";
    for (const auto& line : app.log().lines())
        for (const std::string& s : secrets)
            if (!s.empty()) {
                // Empty strings are skipped before this line, because an empty text is found at
                // position 0 of every line and would fail the test for no reason.
                EXPECT_EQ(line.text.find(s), std::string::npos) << line.text;
            }
}

TEST(ServerAddress, TheCommandLineAddressReplacesTheBuildSettingWithoutATrailingSlash) {
    eng::TestApp app;
    // The address from the build settings is cut down like the one the client returns. It has to
    // be compared before the cases below set another address.
    std::string built(Const::SERVER_SITE_URL);
    while (!built.empty() && built.back() == '/') built.pop_back();
    EXPECT_EQ(ConnManager::getServerSiteURL(), built);
    struct Case {
        std::string url;
        bool accepted;
        std::string after;
    };
    // A refused address leaves the previous one in place, so the order counts: the second case
    // sets port 9000 and the three refusals after it still see that. They fail for a scheme other
    // than http or https, for a missing host and for a missing scheme.
    const std::vector<Case> cases = {
        {"https://play.example.org/", true, "https://play.example.org"},
        {"http://127.0.0.1:9000//", true, "http://127.0.0.1:9000"},
        {"ftp://127.0.0.1/", false, "http://127.0.0.1:9000"},
        {"http://", false, "http://127.0.0.1:9000"},
        {"127.0.0.1", false, "http://127.0.0.1:9000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        app.log().clear();
        EXPECT_EQ(ConnManager::setServerSiteURL(c.url), c.accepted);
        EXPECT_EQ(ConnManager::getServerSiteURL(), c.after);
        // The path brings its own leading slash. With the trailing one removed from the address,
        // the result has a single slash between them.
        EXPECT_EQ(ConnManager::getConnURL("/player/load"), c.after + "/player/load");
        EXPECT_EQ(app.log().contains("is refused", eng::Log::Error), !c.accepted);
    }
}

TEST(PercentEncoding, UnreservedCharactersStayAndEveryOtherByteIsEscaped) {
    // The escaping works on bytes and not on characters: the last letter of the name takes two
    // bytes in UTF-8 and becomes %C3%AB. A space becomes %20 and not a plus. A percent sign is
    // escaped as well, so encoding a text twice gives a different result.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ann+1@example.com", "ann%2B1%40example.com"}, {"a b/c?d=e&f", "a%20b%2Fc%3Fd%3De%26f"},
        {"Zo\xc3\xab", "Zo%C3%AB"}, {"AZaz09-._~", "AZaz09-._~"}, {"", ""}, {"%", "%25"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(eng::HttpClient::percentEncode(in), out) << in;
}
