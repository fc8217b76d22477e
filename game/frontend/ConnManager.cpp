#include "game/frontend/ConnManager.hpp"

#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "game/core/GameManager.hpp"
#include "game/util/MyUtils.hpp"

namespace {
ConnManager::Poster& poster() {
    static ConnManager::Poster p;
    return p;
}
const bool posterReset = eng::Statics::onReset([] { poster() = nullptr; });

void replyOnce(const ConnManager::Reply& reply, bool ok, int code, const std::optional<eng::Json>& data) {
    if (reply) reply(ok, code, data);
}
}  // namespace

void ConnManager::log(std::string_view text) { eng::Log::info(text); }
void ConnManager::logWarning(std::string_view text) { eng::Log::warning(text); }
void ConnManager::logError(std::string_view text) { eng::Log::error(text); }

void ConnManager::setPoster(Poster p) {
    (void)posterReset;
    poster() = std::move(p);
}

void ConnManager::post(const std::string& path, const eng::Json& body, Reply reply) {
    // Only the path is logged: the body holds the access token and the player's saved state.
    if (!poster()) {
        logWarning("no game-server client in this build, request not sent: " + path);
        replyOnce(reply, false, -1, std::nullopt);
        return;
    }
    // A transport that forgets to answer must not answer twice either: the reply is handed over
    // as it is, and the transport owns the one call.
    poster()(path, body, std::move(reply));
}

void ConnManager::savePlayerData(const std::string& uid, const std::string& token, const std::string& jsonText,
                                 Reply reply) {
    if (uid.empty() || token.empty() || jsonText.empty()) {
        logWarning("parameter is wrong!");
        replyOnce(reply, false, -1, std::nullopt);
        return;
    }
    std::string timestamp = MyUtils::getNow();
    eng::Json body = eng::Json::object();
    body.set("uid", uid);
    body.set("access_token", GameManager::generateAccessToken(uid, token, timestamp));
    body.set("timestamp", timestamp);
    body.set("device_id", GameManager::getDeviceId(false));
    body.set("data", jsonText);
    post("/player/save", body, std::move(reply));
}

void ConnManager::loadPlayerData(const std::string& uid, const std::string& token, Reply reply) {
    if (uid.empty() || token.empty()) {
        logWarning("parameter is wrong!");
        replyOnce(reply, false, -1, std::nullopt);
        return;
    }
    std::string timestamp = MyUtils::getNow();
    eng::Json body = eng::Json::object();
    body.set("uid", uid);
    body.set("access_token", GameManager::generateAccessToken(uid, token, timestamp));
    body.set("timestamp", timestamp);
    post("/player/load", body, std::move(reply));
}
