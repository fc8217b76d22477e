#include "game/frontend/ConnManager.hpp"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/codec/utf.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/log.hpp"
#include "engine/time/datetime.hpp"
#include "game/core/Const.hpp"
#include "game/core/EnumTable.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/MyHttpRequest.hpp"
#include "game/frontend/ServerInfo.hpp"
#include "game/util/MyUtils.hpp"

namespace {
std::string trimmedAddress(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}
// The address given on the command line for this run; none: the build setting.
std::optional<std::string>& addressOverride() {
    static std::optional<std::string> a;
    return a;
}
const bool kAddressReset = eng::Statics::onReset([] { addressOverride().reset(); });

std::string platformName(CommonConst::Platform platform) {
    std::string name(enumName(platform));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

// {"uid", "access_token", "timestamp"}: the access token made fresh over the current UTC time.
eng::Json authenticated(const std::string& uid, const std::string& token) {
    const std::string timestamp = MyUtils::getNow();
    eng::Json body = eng::Json::object();
    body.set("uid", uid);
    body.set("access_token", GameManager::generateAccessToken(uid, token, timestamp));
    body.set("timestamp", timestamp);
    return body;
}

void answer(const ConnManager::SendRequestCallback& cb, bool ok, int code, std::optional<eng::Json> data = std::nullopt) {
    if (cb) cb(ok, code, data);
}
}  // namespace

void ConnManager::log(std::string_view text) { eng::Log::info(text); }
void ConnManager::logWarning(std::string_view text) { eng::Log::warning(text); }
void ConnManager::logError(std::string_view text) { eng::Log::error(text); }

std::string ConnManager::getServerSiteURL() {
    (void)kAddressReset;
    return trimmedAddress(addressOverride().value_or(std::string(Const::SERVER_SITE_URL)));
}

bool ConnManager::setServerSiteURL(const std::string& url) {
    std::string why;
    if (!eng::HttpClient::isWebAddress(url, &why)) {
        logError("the game server's address \"" + url + "\" is refused: " + why);
        return false;
    }
    addressOverride() = url;
    return true;
}

std::string ConnManager::getConnURL(std::string_view uri) { return getServerSiteURL() + std::string(uri); }

bool ConnManager::guard(std::initializer_list<const std::string*> required, const SendRequestCallback& callback) {
    for (const std::string* arg : required)
        if (arg->empty()) {
            logWarning("parameter is wrong!");
            answer(callback, false, RESP_CODE_UNKNOWN);
            return false;
        }
    return true;
}

void ConnManager::addIdentity(eng::Json& body, CommonConst::Platform platform) {
    body.set("platform", platformName(platform));
    body.set("device", MyUtils::getDeviceName());
    body.set("device_id", GameManager::getDeviceId(false));
    body.set("os_version", MyUtils::getOSVersion());
    body.set("app_version", MyUtils::getCurrVersion());
    body.set("lang", UserPref::getLanguageCode());
}

// ---- Requests -----------------------------------------------------------------------------------

void ConnManager::loadServiceInfo(CommonConst::Platform platform, SendRequestCallback callback) {
    request("/service_info/" + platformName(platform), std::nullopt, Pass::ServiceInfo, std::move(callback));
}

void ConnManager::registerUser(const std::string& uid, const std::string& token, const std::string& jsonstr,
                               CommonConst::Platform platform, const std::string& timestamp,
                               SendRequestCallback callback) {
    if (!guard({&uid, &token, &timestamp}, callback)) return;
    eng::Json body = eng::Json::object();
    body.set("uid", uid);
    body.set("token", token);
    body.set("timestamp", timestamp);
    body.set("data", jsonstr);
    addIdentity(body, platform);
    request("/player/register", std::move(body), Pass::Data, std::move(callback));
}

void ConnManager::loginUser(const std::string& uid, const std::string& token, CommonConst::Platform platform,
                            bool bCheckDeviceId, SendRequestCallback callback) {
    if (!guard({&uid, &token}, callback)) return;
    eng::Json body = authenticated(uid, token);
    addIdentity(body, platform);
    body.set("check_device_id", bCheckDeviceId);
    request("/player/login", std::move(body), Pass::Data, std::move(callback));
}

void ConnManager::savePlayerData(const std::string& uid, const std::string& token, const std::string& jsonstr,
                                 SendRequestCallback callback) {
    if (!guard({&uid, &token, &jsonstr}, callback)) return;
    eng::Json body = authenticated(uid, token);
    body.set("device_id", GameManager::getDeviceId(false));
    body.set("data", jsonstr);
    request("/player/save", std::move(body), Pass::None, std::move(callback));
}

void ConnManager::loadPlayerData(const std::string& uid, const std::string& token, SendRequestCallback callback) {
    if (!guard({&uid, &token}, callback)) return;
    eng::Json body = authenticated(uid, token);
    request("/player/load", std::move(body), Pass::Data, std::move(callback));
}

void ConnManager::sendForgetLoginEmail(const std::string& uid, SendRequestCallback callback) {
    eng::Json body = eng::Json::object();
    body.set("uid", uid);
    body.set("lang", UserPref::getLanguageCode());
    request("/player/forget_login", std::move(body), Pass::Data, std::move(callback));
}

void ConnManager::sendVerifyEmail(const std::string& uid, const std::string& token, SendRequestCallback callback) {
    const std::string timestamp = MyUtils::getNow();
    eng::Json body = eng::Json::object();
    body.set("uid", uid);
    body.set("lang", UserPref::getLanguageCode());
    body.set("access_token", GameManager::generateAccessToken(uid, token, timestamp));
    body.set("timestamp", timestamp);
    request("/player/send_verify_email", std::move(body), Pass::Data, std::move(callback));
}

void ConnManager::checkVerifyStatus(const std::string& uid, const std::string& /*token*/,
                                    SendRequestCallback callback) {
    request("/player/check_verify_status?uid=" + eng::HttpClient::percentEncode(uid), std::nullopt, Pass::Data,
            std::move(callback));
}

void ConnManager::sendRedeemCode(const std::string& code, SendRequestCallback callback) {
    eng::Json body = eng::Json::object();
    body.set("code", code);
    request("/api/redeem_code", std::move(body), Pass::Data, std::move(callback));
}

void ConnManager::getLanguageList(SendRequestCallback callback) { answer(callback, false, RESP_CODE_UNKNOWN); }

void ConnManager::getLanguageData(const std::string& /*locale*/, SendRequestCallback callback) {
    answer(callback, false, RESP_CODE_UNKNOWN);
}

// ---- Replies ------------------------------------------------------------------------------------

void ConnManager::request(const std::string& path, std::optional<eng::Json> body, Pass pass,
                          SendRequestCallback callback) {
    std::optional<std::string> postData;
    if (body) postData = body->dump();
    // The request object is reached through a weak handle: it owns these callbacks.
    auto req = MyHttpRequest::getInstance();
    std::weak_ptr<MyHttpRequest> weak = req;
    req->_send(
        getConnURL(path), std::move(postData),
        [path, pass, callback, weak](const std::string& text) {
            auto r = weak.lock();
            handleReply(path, r ? r->responseCode : 0, text, pass, callback);
        },
        [callback](const std::string&) { answer(callback, false, RESP_CODE_UNKNOWN); });
}

std::optional<eng::Json> ConnManager::parseResponsedData(const std::string& responsedData) {
    if (!eng::utf::valid(responsedData)) {
        logWarning("the reply is not UTF-8 text");
        return std::nullopt;
    }
    std::string error;
    auto j = eng::Json::parse(responsedData, &error);
    if (!j) {
        logWarning("the reply is not JSON: " + error);
        return std::nullopt;
    }
    if (!j->isObject()) {
        logWarning("the reply is not a JSON object");
        return std::nullopt;
    }
    for (const char* key : {"path", "message", "code", "time", "data"})
        if (!j->has(key)) {
            logWarning(std::string("the reply lacks \"") + key + "\"");
            return std::nullopt;
        }
    const eng::Json& e = *j;
    if (e["code"].kind() != eng::Json::Kind::Int) {
        logWarning("the reply's \"code\" is not an integer");
        return std::nullopt;
    }
    // The data may be a whole saved state: only its size goes into the log.
    log("reply path: " + e["path"].asString().value_or(e["path"].dump()) + ", code: " +
        std::to_string(getResponsedCode(e)) + ", message: " + getResponsedMessage(e) +
        ", time: " + e["time"].asString().value_or(e["time"].dump()) +
        ", data: " + std::to_string(e["data"].isNull() ? 0 : e["data"].dump().size()) + " bytes");
    return j;
}

bool ConnManager::isSuccess(const eng::Json& jsonobj) { return getResponsedCode(jsonobj) == RESP_CODE_SUCCESS; }

int ConnManager::getResponsedCode(const eng::Json& jsonobj) {
    const eng::Json& code = jsonobj["code"];
    return code.kind() == eng::Json::Kind::Int ? code.asInt() : RESP_CODE_UNKNOWN;
}

std::string ConnManager::getResponsedMessage(const eng::Json& jsonobj) {
    const eng::Json& m = jsonobj["message"];
    return m.asString().value_or(m.isNull() ? std::string() : m.dump());
}

eng::Json ConnManager::getData(const eng::Json& jsonobj) { return jsonobj["data"]; }

void ConnManager::handleReply(const std::string& path, long status, const std::string& text, Pass pass,
                              const SendRequestCallback& callback) {
    const std::string where = path.substr(0, path.find('?'));
    auto unreadable = [&](const std::string& why) {
        logWarning("unreadable reply to " + where + " (HTTP " + std::to_string(status) + ")" + why);
        answer(callback, false, RESP_CODE_UNKNOWN);
    };
    std::optional<eng::Json> env;
    try {
        env = parseResponsedData(text);
    } catch (const std::exception& e) {
        logError(std::string("get exception: ") + e.what());
    }
    if (!env) return unreadable("");
    const int code = getResponsedCode(*env);  // an integer: parseResponsedData checked it
    if (code != RESP_CODE_SUCCESS) {
        logWarning("call API failed >>> code: " + std::to_string(code) + ", message: " + getResponsedMessage(*env));
        answer(callback, false, code);
        return;
    }
    eng::Json data = getData(*env);
    if (pass == Pass::ServiceInfo) {
        // A clock that does not read would block the title on the player's clock; data without a
        // version would leave the game not connected: both are no answer.
        const eng::Json& e = *env;
        auto time = e["time"].asString();
        auto parsed = time ? eng::DateTime::tryParseExact(*time, "yyyy-MM-dd HH:mm:ss") : std::nullopt;
        if (!parsed) return unreadable(": its \"time\" does not read");
        if (!data.isObject() || !data["version"].isString()) return unreadable(": no \"version\" in its data");
        if (ServerInfo* info = ServerInfo::Instance()) info->systemTime = *parsed;
    }
    if (pass == Pass::None)
        answer(callback, true, RESP_CODE_SUCCESS);
    else
        answer(callback, true, RESP_CODE_SUCCESS, std::move(data));
}
