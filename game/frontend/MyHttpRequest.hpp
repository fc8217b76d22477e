#pragma once
// One HTTP request to the game server, reported through one of two callbacks: the reply's body
// text, or an error text. Each request has its own object and its own host scene object
// "Temp Object for Http Request" carrying its two routines: the send routine, which waits for the
// engine's HTTP client, and the polling routine, which counts 0.1 s polls of game time and gives up
// with "timeout!" once the count passes 7.0. An HTTP error status is a reply, not an error.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"

class TempObject;

class MyHttpRequest : public std::enable_shared_from_this<MyHttpRequest> {
public:
    using OnResponseDelegate = std::function<void(const std::string& responsedData)>;
    using OnErrorDelegate = std::function<void(const std::string& errorMsg)>;

    static constexpr float TIMEOUT = 7.0f;
    static constexpr float PERIOD_CALL_INTERVAL = 0.1f;

    OnResponseDelegate onResponseCB;
    OnErrorDelegate onErrorCB;
    std::string url;
    std::optional<std::string> postData;  // none: GET
    float elapsedTime = 0;                // a count of polls (0.1 each), single precision
    bool bConnecting = false;
    eng::Ref<TempObject> _tempObj;
    eng::RoutineHandle currRoutine;
    eng::RoutineHandle periodCallRoutine;
    // HTTP status of the reply handed to onResponseCB (0 before one); kept by reset like the URL.
    long responseCode = 0;

    virtual ~MyHttpRequest();

    // A new request object sending at once; the one entry for the game server's client.
    static std::shared_ptr<MyHttpRequest> send(const std::string& aUrl, std::optional<std::string> aPostData,
                                               OnResponseDelegate aCallback, OnErrorDelegate aErrorCB);
    static std::shared_ptr<MyHttpRequest> getInstance();
    // Refused with a warning while this object runs a request.
    void _send(const std::string& aUrl, std::optional<std::string> aPostData, OnResponseDelegate aCallback,
               OnErrorDelegate aErrorCB);

    virtual eng::Routine processPeriodCallRoutine();
    virtual void periodCall();
    // Stops both routines and destroys the host (deferred) when a request runs; then clears the
    // callbacks, the body, the counter and bConnecting. The URL stays.
    void reset();

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

protected:
    MyHttpRequest() = default;

private:
    struct Pending;
    eng::Routine processSend();
    uint64_t transferId_ = 0;
    std::shared_ptr<Pending> pending_;
};
