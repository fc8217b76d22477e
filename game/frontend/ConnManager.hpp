#pragma once
// The only way from the game to its game server. One operation per request: each builds the URL
// and the compact JSON body, sends it through MyHttpRequest, reads the reply envelope
// {"path", "message", "code", "time", "data"} and answers the caller once, on the main thread,
// with (success, result code, data). Code -1 is the client's own: no readable answer came (a
// transport failure, the time-out, a missing argument or an unreadable reply).
//
// Nothing of a request body, a token, an access token or the salt is ever logged; a reply logs its
// path, code, message, time and only the size of its data.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/json.hpp"
#include "game/core/CommonConst.hpp"
#include "game/core/Singleton.hpp"

class ConnManager : public Singleton<ConnManager> {
public:
    using SendRequestCallback = std::function<void(bool result, int respCode, const std::optional<eng::Json>& data)>;

    static constexpr int RESP_CODE_UNKNOWN = -1;
    static constexpr int RESP_CODE_SUCCESS = 0;
    static constexpr int RESP_CODE_INTERNAL_ERROR = 1;
    static constexpr int RESP_CODE_PARAMETER_WRONG = 2;
    static constexpr int RESP_CODE_NO_DATA = 3;
    static constexpr int RESP_CODE_ACCESS_DB_ERROR = 4;
    static constexpr int RESP_CODE_REQUEST_DENY = 5;
    static constexpr int RESP_CODE_JSON_DATA_WRONG = 6;
    static constexpr int RESP_CODE_WRONG_REQUEST_METHOD = 7;
    static constexpr int RESP_CODE_WRONG_API_VERSION = 8;
    static constexpr int RESP_CODE_DATA_DUPLICATED = 9;
    static constexpr int RESP_CODE_SEND_MAIL_FAILED = 60;
    static constexpr int RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED = 70;
    static constexpr int RESP_CODE_VERIFY_TIMESTAMP_FAILED = 71;
    static constexpr int RESP_CODE_RESGISTER_DENY = 98;
    static constexpr int RESP_CODE_LOGIN_DENY = 99;
    static constexpr int RESP_CODE_USER_NOT_EXISTED = 300;
    static constexpr int RESP_CODE_INVALID_UID = 301;
    static constexpr int RESP_CODE_INVALID_DEVICE_ID = 302;
    static constexpr int RESP_CODE_EMIAL_HAS_TAKEN = 303;
    static constexpr int RESP_CODE_NICKNAME_HAS_TAKEN = 304;
    static constexpr int RESP_CODE_DIFFERENT_PLATFORM = 305;
    static constexpr int RESP_CODE_BLACKLIST = 666;
    static constexpr int RESP_CODE_ARENA_DATA_HAS_EXISTED = 5001;
    static constexpr int RESP_CODE_GAME_DATA_NOT_COMPATIBLE = 9000;

    // GET "/service_info/" + platform name in lower case. On success ServerInfo::systemTime is set
    // from the envelope's "time" first; a "time" that does not parse, or data without a text
    // "version", is an unreadable reply and leaves ServerInfo alone.
    void loadServiceInfo(CommonConst::Platform platform, SendRequestCallback callback);
    // POST "/player/register"; uid, token and timestamp required.
    void registerUser(const std::string& uid, const std::string& token, const std::string& jsonstr,
                      CommonConst::Platform platform, const std::string& timestamp, SendRequestCallback callback);
    // POST "/player/login"; uid and token required.
    void loginUser(const std::string& uid, const std::string& token, CommonConst::Platform platform,
                   bool bCheckDeviceId, SendRequestCallback callback);
    // POST "/player/save"; uid, token and jsonstr required; success passes no data.
    void savePlayerData(const std::string& uid, const std::string& token, const std::string& jsonstr,
                        SendRequestCallback callback);
    // POST "/player/load"; uid and token required.
    void loadPlayerData(const std::string& uid, const std::string& token, SendRequestCallback callback);
    void sendForgetLoginEmail(const std::string& uid, SendRequestCallback callback);
    void sendVerifyEmail(const std::string& uid, const std::string& token, SendRequestCallback callback);
    // GET "/player/check_verify_status?uid=" + the percent-encoded uid.
    void checkVerifyStatus(const std::string& uid, const std::string& token, SendRequestCallback callback);
    void sendRedeemCode(const std::string& code, SendRequestCallback callback);
    // The server has no language files: nothing is sent and the answer is (false, -1, none) at
    // once, so the language choice falls back to the built-in languages.
    void getLanguageList(SendRequestCallback callback);
    void getLanguageData(const std::string& locale, SendRequestCallback callback);

    // The reply body as an envelope object; none (with a warning) when it is not one.
    static std::optional<eng::Json> parseResponsedData(const std::string& responsedData);
    static bool isSuccess(const eng::Json& jsonobj);
    static int getResponsedCode(const eng::Json& jsonobj);
    static std::string getResponsedMessage(const eng::Json& jsonobj);
    static eng::Json getData(const eng::Json& jsonobj);

    // The game server's base address: `menagerie --server URL`, else the build setting; never
    // with a trailing "/". The contact page uses it too.
    static std::string getServerSiteURL();
    // Sets the address for this run; false with a logged error for anything but an http or https
    // address with a host (the address then stays as it was).
    static bool setServerSiteURL(const std::string& url);
    static std::string getConnURL(std::string_view uri);

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

private:
    enum class Pass { Data, None, ServiceInfo };
    static void request(const std::string& path, std::optional<eng::Json> body, Pass pass, SendRequestCallback callback);
    static void handleReply(const std::string& path, long status, const std::string& text, Pass pass,
                     const SendRequestCallback& callback);
    // The body keys "platform", "device", "device_id", "os_version", "app_version", "lang".
    static void addIdentity(eng::Json& body, CommonConst::Platform platform);
    static bool guard(std::initializer_list<const std::string*> required, const SendRequestCallback& callback);
};
