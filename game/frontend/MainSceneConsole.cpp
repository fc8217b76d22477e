// The title's hidden console: seven quick taps open it; it takes a few developer commands, the
// build's money phrase (once per saved game) and redeem codes. What is typed is never logged: the
// phrase is a build setting and a code is the player's.
#include <algorithm>
#include <cctype>

#include "game/core/Const.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/core/GameData.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/ConnManager.hpp"
#include "game/frontend/MainScene.hpp"
#include "game/util/MyObject.hpp"
#include "game/util/MyUtils.hpp"
#include "game_settings.hpp"

// Both hidden triggers share this one counter. A tap cancels the reset left waiting by the tap
// before, so the series lives as long as the gaps between taps stay under
// SERIAL_CLICK_RESET_DELAY. The tap that reaches SERIAL_CLICK_COUNT zeroes the counter itself,
// returns true and leaves no reset behind.
bool MainScene::countSerialClick(eng::GameObject* host) {
    ++serialClickTestingPanelCount;
    MyObject* obj = host ? host->get<MyObject>() : nullptr;
    // Must come before the new delay is started: an old reset firing in the middle of a series
    // would throw away the taps counted so far.
    if (obj) obj->clearAllTempRoutines();
    if (serialClickTestingPanelCount >= SERIAL_CLICK_COUNT) {
        serialClickTestingPanelCount = 0;
        return true;
    }
    eng::Ref<MainScene> self(this);
    MyUtils::delayProcess(
        SERIAL_CLICK_RESET_DELAY,
        [self] {
            if (self) self->serialClickTestingPanelCount = 0;
        },
        obj);
    return false;
}

void MainScene::doTriggerTestingMode() {
    if (countSerialClick(lblCopyright.get())) showConsole();
}

void MainScene::doTriggerLoginDialog() {
    if (countSerialClick(userPanel.get())) showLoginDialog(false);
}

// Trims and lower-cases, because the commands are compared with lower-case literals: " ShowLogin "
// becomes "showlogin". Redeem codes take the same way and reach the server in lower case.
std::string MainScene::normaliseConsoleInput(const std::string& text) {
    std::string s(MyUtils::trimWhiteSpace(text));
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which the bytes of non-ASCII text can be as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

void MainScene::showConsole() {
    eng::Ref<MainScene> self(this);
    prompt("Console", "", 999, std::nullopt,
           [self](MyPromptDialog*, const std::string& text) {
               // An untouched prompt is dropped here. Input of spaces gets past this test, becomes
               // empty when normalised and is turned away at the top of didInputRedeemCode.
               if (self && !text.empty()) self->didInputRedeemCode(normaliseConsoleInput(text));
           },
           {}, std::nullopt, std::nullopt, nullptr, true, false);
}

// Expects text already normalised. The order of the tests matters: command names come first, then
// the phrase, and what is left goes out as a redeem code, so a code spelled like a command would
// not reach the server.
void MainScene::didInputRedeemCode(const std::string& code) {
    if (code.empty()) {
        log("code is empty!!!");
        return;
    }
    eng::Ref<MainScene> self(this);
    if (code == "downgrade") {
        confirm("downgrade?", [] { SoundManager::play("reset"); });
    } else if (code == "resetpref") {
        confirm("S_CONFIRM_RESET_PREFERENCE", [] {
            UserPref::reset();
            SoundManager::play("reset");
        });
    } else if (code == "showlogin") {
        showLoginDialog(false);
    } else if (code == "logout") {
        // The stored login is cleared before the scene is checked, so the logout holds even if the
        // title has gone by the time the player confirms. The panel and the alert are what need
        // the scene.
        confirm("logout?", [self] {
            UserPref::setUserId(std::nullopt);
            UserPref::setToken(std::nullopt);
            UserPref::setVerified(false);
            if (!self) return;
            self->updateUserPanel();
            self->alert("S_ALERT_LOGOUT_SUCCESS");
        });
    } else if (code == game_settings::kConsoleCheatPhrase) {
        useCheatPhrase(code);
    } else {
        sendRedeemCode(code);
    }
}

void MainScene::useCheatPhrase(const std::string& phrase) {
    static constexpr int kCheatMoney = 10;
    GameData* gd = GameData::Instance;
    // setRedeemCodeAsUsed tests and records in one call, and the money comes after it, so a
    // repeated phrase ends in the refusal instead of a second payment.
    if (!gd || !gd->setRedeemCodeAsUsed(phrase)) {
        alert("S_ALERT_REDEEM_CODE_USED");
        SoundManager::playError();
        return;
    }
    gd->increaseMoney(kCheatMoney);
    alert("has increased money " + std::to_string(kCheatMoney) + ".");
    SoundManager::play("gain_reward2_sound");
}

void MainScene::sendRedeemCode(const std::string& code) {
    GameData* gd = GameData::Instance;
    // Spares the server a request for a code this save has already used. Nothing is recorded yet;
    // onRedeemReply does that once the server has answered.
    if (gd && gd->isRedeemCodeUsed(code)) {
        alert("S_ALERT_REDEEM_CODE_USED");
        SoundManager::playError();
        return;
    }
    ConnManager* conn = ConnManager::Instance();
    // Tested before the indicator and the mask go up: they are taken down in onRedeemReply, which
    // would not run without a request.
    if (!conn) return;
    showLoadingIndicator(1, true);
    showMask();
    eng::Ref<MainScene> self(this);
    conn->sendRedeemCode(code, [self, code](bool result, int, const std::optional<eng::Json>& data) {
        if (self) self->onRedeemReply(result, data, code);
    });
}

void MainScene::onRedeemReply(bool result, const std::optional<eng::Json>& data, const std::string& code) {
    hideLoadingIndicator();
    hideMask();
    eng::Ref<MainScene> self(this);
    // A failed request returns before the code is recorded, so the player can enter the same code
    // again.
    if (!result) {
        delayProcess(REDEEM_FAILED_ALERT_DELAY, [self] {
            if (!self) return;
            self->alert("S_ALERT_REDEEM_CODE_FAILED");
            SoundManager::playError();
        });
        return;
    }
    // Recorded before the reward is read: a reply that grants nothing still uses the code up.
    GameData* gd = GameData::Instance;
    if (!gd || !gd->setRedeemCodeAsUsed(code)) {
        alert("S_ALERT_INTERNAL_ERROR");
        SoundManager::playError();
        return;
    }
    // A missing body or one that is not an object is replaced by an empty object, so the lookups
    // below have an object to work on.
    const eng::Json reply = data && data->isObject() ? *data : eng::Json::object();
    const auto status = static_cast<Const::RedeemCodeStatus>(reply["status"].asInt());
    const auto type = static_cast<Const::RedeemCodeType>(reply["type"].asInt());
    const int amount = reply["amount"].asInt();
    std::string refusal;
    std::string rewardLine;
    // The status is judged before the type, so a reward is paid for Available and Forever alone.
    // From here on a non-empty refusal marks failure, and rewardLine is filled on the paying
    // branches.
    if (status != Const::RedeemCodeStatus::Available && status != Const::RedeemCodeStatus::Forever) {
        logWarning("wrong status... status: " + enum_support::nameOrNumber(status));
        refusal = "S_ALERT_REDEEM_CODE_USED";
    } else if (type == Const::RedeemCodeType::GainMoney) {
        gd->increaseMoney(amount);
        rewardLine = "\n- " + LocalizationManager::getString("S_GOLD_COINS", {std::to_string(amount)});
    } else if (type == Const::RedeemCodeType::GainGems) {
        gd->increaseGem(amount);
        rewardLine = "\n- " + LocalizationManager::getString("S_GEMS", {std::to_string(amount)});
    } else {
        logWarning("Unknown type: " + enum_support::nameOrNumber(type));
        refusal = "S_ALERT_REDEEM_CODE_FAILED";
    }
    // Saved on the refusing branches too, since the code has been marked as used by then.
    GameData::save();
    showSavingMaskBlock(true);
    if (!refusal.empty()) {
        alert(refusal);
        SoundManager::playError();
        return;
    }
    alert(LocalizationManager::getString("Popup/S_ALERT_REDEEM_CODE_SUCCESSFULLY", {rewardLine}));
    SoundManager::play("gain_reward2_sound");
}
