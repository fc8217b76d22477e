// The account services of the game core: the two token recipes, the device identifier, the
// version comparison, the account questions and the two entry points of the cloud save.
#include <charconv>

#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "game/core/Const.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/ConnManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/StringUtils.hpp"
#include "game_settings.hpp"

namespace {
// Answers account questions from UserPref and moves the saved state to and from the server. The
// token recipes and the tester check read one shared settings object, which starts from
// game_settings and can be replaced at run time. Saving and loading follow the same path: check
// uid and token, show the indicator, hand the request to ConnManager, and finish in a delayed
// callback that looks at the scene again. A save that is not quiet and is answered with code 302
// clears the stored account and ends in relogin.
struct AccountSettings {
    std::string tokenSalt = game_settings::kTokenSalt;
    std::vector<std::string> testAccounts = splitAccounts(game_settings::kTestAccounts);

    static std::vector<std::string> splitAccounts(std::string_view list) {
        std::vector<std::string> out;
        size_t start = 0;
        // The test is <= so that an empty list or a trailing semicolon still gets one last pass,
        // whose empty piece is dropped. With "a; b;" the passes yield "a", "b" and an empty piece,
        // so two accounts remain.
        while (start <= list.size()) {
            size_t end = list.find(';', start);
            if (end == std::string_view::npos) end = list.size();
            std::string_view one = MyUtils::trimWhiteSpace(list.substr(start, end - start));
            if (!one.empty()) out.emplace_back(one);
            start = end + 1;
        }
        return out;
    }
};

// Built on first use, so the order in which other files initialise their statics does not matter.
AccountSettings& settings() {
    static AccountSettings s;
    return s;
}
const bool settingsReset = eng::Statics::onReset([] { settings() = AccountSettings{}; });

// A version part: decimal digits only; anything else is not a number here.
std::optional<long long> versionPart(std::string_view part) {
    // Two dots in a row or a dot at either end produce an empty part, which is no number.
    if (part.empty()) return std::nullopt;
    long long v = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // The ptr test rejects trailing text: "12a" parses as 12 but stops before the "a". A value too
    // large for long long comes back through ec. Leading zeros are accepted, so "02" is 2.
    if (ec != std::errc() || ptr != part.data() + part.size() || v < 0) return std::nullopt;
    return v;
}

// Keeps empty parts, so "1..2" gives three parts and an empty string gives one. The views point
// into the caller's text, which must outlive them.
std::vector<std::string_view> splitDots(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = s.find('.', start);
        if (end == std::string_view::npos) {
            parts.push_back(s.substr(start));
            break;
        }
        parts.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Turns a missing preference into an empty one, so callers need a single empty() test for both.
std::string storedText(const std::optional<std::string>& v) { return v.value_or(std::string()); }

// The forced relogin from the scene the cloud save ran in. Every game scene takes the full
// routine; a controller that is not a game scene still stops, tells the player why and goes back
// to the loading scene once the alert is closed.
void relogin(MyScene* scene, const std::string& alertMsgKey) {
    if (!scene) {
        GameManager::processReloginRoutine(nullptr, alertMsgKey);
        return;
    }
    if (auto* game = dynamic_cast<BaseScene*>(scene)) {
        GameManager::processReloginRoutine(game, alertMsgKey);
        return;
    }
    scene->stopAllRoutines();
    scene->pause(false);
    if (alertMsgKey.empty()) GameManager::_backLoadingScene();
    else scene->alert(alertMsgKey, [] { GameManager::_backLoadingScene(); });
}
}  // namespace

void GameManager::overrideAccountSettings(const std::optional<std::string>& tokenSalt,
                                          const std::optional<std::vector<std::string>>& testAccounts) {
    (void)settingsReset;
    // Starts again from the defaults on each call, so an argument left out means the default and
    // not the value of an earlier override. Passing nothing for both restores the configured
    // settings.
    settings() = AccountSettings{};
    if (tokenSalt) settings().tokenSalt = *tokenSalt;
    // Taken as given, without the trimming and dropping of empty entries that splitAccounts does.
    if (testAccounts) settings().testAccounts = *testAccounts;
}

// The order of the parts and the underscores are part of the recipe: uid "7", password "p" and
// salt "s" hash the text "7_p_s". Any change gives a different token for the same player.
std::string GameManager::generatePlayerToken(const std::string& uid, const std::string& password) {
    return MyUtils::md5(uid + "_" + password + "_" + settings().tokenSalt);
}

std::string GameManager::generateAccessToken(const std::string& userId, const std::string& token,
                                             const std::optional<std::string>& timestamp) {
    (void)userId;  // the server's recipe binds only the token and the time
    // Only the digest is returned, so a caller that must also know the time it was made with has
    // to pass the timestamp itself.
    std::string ts = timestamp ? *timestamp : MyUtils::getNow();
    return MyUtils::md5(token + "_" + settings().tokenSalt + "_" + ts);
}

// The stored identifier wins unless it is missing, empty or bForce is set. In those cases the one
// from MyUtils is stored before it is returned, so later unforced calls read it back.
std::string GameManager::getDeviceId(bool bForce) {
    std::optional<std::string> stored = UserPref::getDeviceId();
    if (stored && !stored->empty() && !bForce) return *stored;
    std::string id = MyUtils::getDeviceId();
    UserPref::setDeviceId(id);
    return id;
}

// Compares numerically from left to right and needs exactly three parts on both sides. For
// "1.10.0" against "1.9.9" the first parts tie and 10 > 9 decides, where a comparison as text
// would say the opposite.
bool GameManager::isHigherVersion(const std::optional<std::string>& version,
                                  const std::optional<std::string>& targetVersion) {
    if (!version || !targetVersion || *version == *targetVersion) return false;
    std::vector<std::string_view> a = splitDots(*version), b = splitDots(*targetVersion);
    if (a.size() != 3 || b.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        std::optional<long long> x = versionPart(a[i]), y = versionPart(b[i]);
        // A part that is not a decimal number: nothing can be said, so not higher.
        if (!x || !y) return false;
        // The first difference settles the answer, and the parts after it are not even parsed.
        if (*x != *y) return *x > *y;
    }
    // Reached when the texts differ but the numbers do not, as with "1.02.0" and "1.2.0".
    return false;
}

bool GameManager::isLowerVersion(const std::optional<std::string>& version,
                                 const std::optional<std::string>& targetVersion) {
    // Missing and equal versions must be answered here, because the negation below would turn the
    // false that isHigherVersion gives for them into true.
    if (!version || !targetVersion || *version == *targetVersion) return false;
    return !isHigherVersion(version, targetVersion);
}

// With no stored id the comparison is false, so a player without an account does not count as a
// guest.
bool GameManager::isGuestPlayer() { return UserPref::getUserId() == std::string(Const::GUEST_USER_ID); }

bool GameManager::isTesterUID(const std::optional<std::string>& uid) {
    // Only a missing uid falls back to the stored one; an empty string passed in is kept and
    // answered with false.
    std::string id = uid ? *uid : storedText(UserPref::getUserId());
    if (id.empty()) return false;
    for (const std::string& t : settings().testAccounts)
        if (t == id) return true;
    return false;
}

bool GameManager::isRegisteredPlayer() {
    // Test accounts pass without the email, token and verification checks that everyone else must
    // meet together.
    if (isTesterUID(std::nullopt)) return true;
    std::optional<std::string> uid = UserPref::getUserId();
    return StringUtils::isValidEmail(uid) && !storedText(UserPref::getToken()).empty() && UserPref::isVerified();
}

void GameManager::openAppURL() { MyUtils::openURL(std::string(Const::ANDROID_APP_URL)); }

// With bQuiet there is no indicator, alert, growl, sound or relogin, but callback and onFailure
// still run. When the checks at the top fail, onFailure is called before this method returns;
// otherwise exactly one of the two runs from the delayed reply.
void GameManager::saveToServer(bool bShowIndicator, std::function<void()> callback, bool bQuiet,
                               std::function<void()> onFailure) {
    MyScene* scene = MyScene::getCurrScene();
    std::string uid = storedText(UserPref::getUserId());
    std::string token = storedText(UserPref::getToken());
    std::string failKey;
    if (uid.empty() || token.empty())
        failKey = "S_ALERT_CANNOT_ACCESS_UID";
    else if (!GameData::Instance)
        failKey = "S_ALERT_INTERNAL_ERROR_SHORT";
    if (!failKey.empty()) {
        if (!bQuiet) {
            if (scene) scene->alert(failKey);
            SoundManager::playError();
        }
        if (onFailure) onFailure();
        return;
    }

    // Runs before the request goes out, so it takes place whatever the server answers.
    saveData();
    std::string text = GameData::getJsonString();
    // Fixed once and captured, so the reply hides the indicator and mask only if they were asked
    // for here.
    const bool bIndicator = bShowIndicator && !bQuiet;
    if (bIndicator && scene) {
        scene->showLoadingIndicator(2, true);
        scene->showAlertMask();
    }
    // The reply arrives after this method has returned, so the callbacks carry a Ref and test its
    // pointer before each use of the scene. Without a current scene the Ref is empty.
    eng::Ref<MyScene> sceneRef = scene ? eng::Ref<MyScene>(scene) : eng::Ref<MyScene>();
    ConnManager::Instance()->savePlayerData(
        uid, token, text,
        [sceneRef, bIndicator, bQuiet, callback, onFailure](bool ok, int code, const std::optional<eng::Json>&) {
            MyUtils::logPurple("####### save data to server, respCode: " + std::to_string(code));
            MyUtils::delayProcess(0.1f, [sceneRef, bIndicator, bQuiet, callback, onFailure, ok, code] {
                MyScene* s = sceneRef.get();
                if (bIndicator && s) {
                    s->hideLoadingIndicator();
                    s->hideAlertMask();
                }
                if (ok) {
                    if (!bQuiet) {
                        SoundManager::playBeep(2);
                        if (s) s->growl("S_GROWL_SAVE_DATA_TO_SERVER_SUCCESSFULLY");
                    }
                    if (callback) callback();
                    return;
                }
                // Comes before the bQuiet test, so quiet callers also learn of the failure, and
                // before the account is cleared, so the handler can still read the stored uid and
                // token.
                if (onFailure) onFailure();
                if (bQuiet) return;
                if (code == 302) {
                    // The account is cleared before relogin so that the way back starts without
                    // the refused uid and token. A quiet save has returned by now and leaves them
                    // stored.
                    UserPref::setUserId(std::nullopt);
                    UserPref::setToken(std::nullopt);
                    UserPref::setVerified(false);
                    relogin(s, "S_ALERT_ANOTHER_DEVICE_LOGINED");
                    SoundManager::playErrorBig();
                    return;
                }
                if (s)
                    s->alert(MyUtils::getString("Popup/S_ALERT_SAVE_DATA_FAILED", {code})
                                 .value_or("S_ALERT_SAVE_DATA_FAILED"));
                SoundManager::playErrorBig();
            });
        });
}

// The callback runs only after the data has been read successfully; failures are shown to the
// player but not reported to the caller. Unlike saving, this does not require a GameData instance
// beforehand.
void GameManager::loadFromServer(std::function<void()> callback) {
    MyScene* scene = MyScene::getCurrScene();
    std::string uid = storedText(UserPref::getUserId());
    std::string token = storedText(UserPref::getToken());
    if (uid.empty() || token.empty()) {
        if (scene) scene->alert("S_ALERT_CANNOT_ACCESS_UID");
        SoundManager::playError();
        return;
    }
    if (scene) {
        scene->showLoadingIndicator(1, true);
        scene->showAlertMask();
    }
    eng::Ref<MyScene> sceneRef = scene ? eng::Ref<MyScene>(scene) : eng::Ref<MyScene>();
    ConnManager::Instance()->loadPlayerData(
        uid, token, [sceneRef, callback](bool ok, int code, const std::optional<eng::Json>& data) {
            log("####### load data from server, respCode: " + std::to_string(code));
            // data is a reference into the reply, so the inner lambda captures its own copy to
            // last through the delay.
            MyUtils::delayProcess(0.1f, [sceneRef, callback, ok, code, data] {
                MyScene* s = sceneRef.get();
                if (s) {
                    s->hideLoadingIndicator();
                    s->hideAlertMask();
                }
                // A reply that says success but carries no saved state, or one that does not
                // read whole, is a failure: the state on the device stays current.
                if (ok && data && data->isObject()) {
                    log("load record successfully...");
                    // A false result falls through to the alert below, which then shows the
                    // reply's code although the request itself succeeded.
                    if (GameData::parseJsonData(*data)) {
                        SoundManager::playBeep(3);
                        if (callback) callback();
                        return;
                    }
                }
                if (s)
                    s->alert(MyUtils::getString("Popup/S_ALERT_READ_RECORD_FAILED", {code})
                                 .value_or("S_ALERT_READ_RECORD_FAILED"));
                SoundManager::playError();
            });
        });
}
