/*
 * Runs a single HTTP transfer as two routines on a persistent host object: one sends and waits for
 * the reply, the other polls for the time-out. Whichever finishes first calls its callback and
 * then reset, which stops both routines, cancels a transfer still open and drops the host. The
 * routines hold shared pointers to the request, so a caller may discard the one send returns.
 */
#include "game/frontend/MyHttpRequest.hpp"

#include "engine/platform/http_client.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/util/TempObject.hpp"

// The mailbox between the HTTP client's callback and the waiting routine: the callback fills reply
// first and sets done last.
struct MyHttpRequest::Pending {
    bool done = false;
    eng::HttpClient::Reply reply;
};

MyHttpRequest::~MyHttpRequest() {
    // A request whose host went with its scene: the transfer goes too.
    if (transferId_) eng::HttpClient::cancel(transferId_);
}

void MyHttpRequest::log(std::string_view text) { eng::Log::info(text); }
void MyHttpRequest::logWarning(std::string_view text) { eng::Log::warning(text); }
void MyHttpRequest::logError(std::string_view text) { eng::Log::error(text); }

// Uses new because the constructor is protected and std::make_shared could not reach it. The
// object has to be owned by a shared_ptr, as the routines call shared_from_this.
std::shared_ptr<MyHttpRequest> MyHttpRequest::getInstance() { return std::shared_ptr<MyHttpRequest>(new MyHttpRequest()); }

std::shared_ptr<MyHttpRequest> MyHttpRequest::send(const std::string& aUrl, std::optional<std::string> aPostData,
                                                   OnResponseDelegate aCallback, OnErrorDelegate aErrorCB) {
    auto req = getInstance();
    req->_send(aUrl, std::move(aPostData), std::move(aCallback), std::move(aErrorCB));
    return req;
}

void MyHttpRequest::_send(const std::string& aUrl, std::optional<std::string> aPostData, OnResponseDelegate aCallback,
                          OnErrorDelegate aErrorCB) {
    // Tested before any field is overwritten, so a refused call leaves the running request's
    // callbacks alone and the warning names the running request's URL.
    if (bConnecting || currRoutine.running()) {
        logWarning("the request is still connecting: " + url);
        return;
    }
    url = aUrl;
    postData = std::move(aPostData);
    onResponseCB = std::move(aCallback);
    onErrorCB = std::move(aErrorCB);
    elapsedTime = 0;
    responseCode = 0;
    eng::GameObject* host = TempObject::createHost("Temp Object for Http Request");
    // Every request ends in exactly one callback: a scene change on the way must not take it along.
    eng::SceneManager::makePersistent(host);
    TempObject* temp = host->get<TempObject>();
    _tempObj = eng::Ref<TempObject>(temp);
    currRoutine = temp->startRoutine(processSend());
    periodCallRoutine = temp->startRoutine(processPeriodCallRoutine());
}

eng::Routine MyHttpRequest::processSend() {
    // The routine's frame keeps the request alive; the frame goes with the host object.
    std::shared_ptr<MyHttpRequest> self = shared_from_this();
    bConnecting = true;
    eng::HttpClient::Request req;
    req.url = url;
    if (postData) {
        req.post = true;
        req.body = *postData;
        req.headers.emplace_back("Content-Type", "text/json");
    }
    auto pending = std::make_shared<Pending>();
    pending_ = pending;
    // The client's callback holds the mailbox weakly: once reset and the routine's frame have let
    // go of it, a late reply finds nothing to fill.
    std::weak_ptr<Pending> weak = pending;
    transferId_ = eng::HttpClient::send(std::move(req), [weak](eng::HttpClient::Reply r) {
        if (auto p = weak.lock()) {
            p->reply = std::move(r);
            p->done = true;
        }
    });
    // A raw pointer is enough for the test because the local pending, kept in this routine's
    // frame, owns the mailbox for the whole wait.
    Pending* raw = pending.get();
    auto finished = [raw] { return raw->done; };
    co_await eng::WaitUntil{finished};
    // The transfer is over, so its id is cleared to keep reset from cancelling it.
    transferId_ = 0;
    eng::HttpClient::Reply reply = std::move(pending->reply);
    if (reply.transportError) {
        logWarning("there is an error: " + reply.errorText);
        // Called through a copy, so the function survives if the callback itself calls reset.
        // bConnecting is still true at this point: a _send on this same object from inside the
        // callback is refused.
        if (auto cb = onErrorCB) cb(reply.errorText);
    } else {
        responseCode = reply.status;
        if (auto cb = onResponseCB) cb(reply.body);
    }
    reset();
}

eng::Routine MyHttpRequest::processPeriodCallRoutine() {
    std::shared_ptr<MyHttpRequest> self = shared_from_this();
    // Has no exit of its own; it runs until reset stops it or the host goes.
    for (;;) {
        co_await eng::Wait{PERIOD_CALL_INTERVAL};
        periodCall();
    }
}

void MyHttpRequest::periodCall() {
    elapsedTime += PERIOD_CALL_INTERVAL;
    if (elapsedTime > TIMEOUT && bConnecting) {
        logWarning("connection timeout! url: " + url);
        if (auto cb = onErrorCB) cb("timeout!");
        reset();
    }
}

void MyHttpRequest::reset() {
    // On an idle object this block is skipped and the rest merely clears fields, so calling reset
    // twice does no harm.
    if (TempObject* host = _tempObj.get(); host && currRoutine.running()) {
        host->stopRoutine(currRoutine);
        host->stopRoutine(periodCallRoutine);
        // Deferred: the routine calling this is still on the host's stack.
        eng::destroy(&host->gameObject());
    }
    if (transferId_) {
        // A transfer given up (the time-out) is cancelled; its late reply is never delivered.
        eng::HttpClient::cancel(transferId_);
        transferId_ = 0;
    }
    pending_.reset();
    onResponseCB = nullptr;
    onErrorCB = nullptr;
    postData.reset();
    elapsedTime = 0;
    bConnecting = false;
}
