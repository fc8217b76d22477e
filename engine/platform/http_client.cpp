/*
 * Runs HTTP requests through one curl multi handle owned by a single state object. Sending builds
 * a transfer, attaches it to the multi handle and files it under its id; polling lets curl move
 * data, takes out what has finished and hands over the replies. Cancelling, a statics reset and
 * quitting drop open transfers without calling back. The open flag must change together with the
 * map, since it decides whether the frame loop polls. In test mode a poll also waits, within a
 * time bound, for transfers to end or be parked.
 */
#include "engine/platform/http_client.hpp"

#include <curl/curl.h>

#include <chrono>
#include <map>
#include <memory>

#include "engine/core/application.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"

namespace eng {

namespace {

// One request from send to its end. Curl keeps raw pointers into it (error buffer, body, the
// struct itself), so it stays at one heap address for as long as its easy handle is in use.
struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;      // curl reads the upload from here, so it lives as long as the transfer
    std::string response;
    HttpClient::Callback callback;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// Curl calls this for each piece of the body; returning a count other than the bytes given would
// end the transfer with a write error.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    if (t->response.empty()) {
        // The whole body at once rather than doubling through a large reply.
        curl_off_t length = -1;
        // An unknown length reads as -1 and reserves nothing. Above 1 << 30 (1073741824 bytes)
        // nothing is reserved either, so a huge claimed length costs no memory up front; the
        // string then grows as the data arrives.
        if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0 &&
            length <= (curl_off_t(1) << 30))
            t->response.reserve(size_t(length));
    }
    t->response.append(data, size * count);
    return size * count;
}

// Whether a transfer is open: the network phase polls only then (a game offline never).
constinit bool gOpen = false;

struct State {
    CURLM* multi = nullptr;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
    uint64_t nextId = 0;
    bool testMode = false;
    std::chrono::microseconds bound{5'000'000};
    std::function<bool(long)> parked;

    State() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~State() {
        // Quitting: the easy handles leave the multi handle before it goes.
        for (auto& [id, t] : transfers) curl_multi_remove_handle(multi, t->easy);
        transfers.clear();
        gOpen = false;
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    void drop(std::map<uint64_t, std::unique_ptr<Transfer>>::iterator it) {
        // Detached from the multi handle first, because erasing runs the Transfer's destructor,
        // which cleans up the easy handle. The iterator is invalid afterwards.
        curl_multi_remove_handle(multi, it->second->easy);
        transfers.erase(it);
        gOpen = !transfers.empty();
    }
    void dropAll() {
        while (!transfers.empty()) drop(transfers.begin());
    }
};

// The state once made, for the network phase's check of every frame: a game that never sends
// makes none (and sets up no transport) until it does.
State* gMade = nullptr;
State& state() {
    static State s;
    gMade = &s;
    return s;
}

const bool kResetRegistered = Statics::onReset([] {
    state().dropAll();
    state().parked = nullptr;
});
const bool kHooked = (Application::addHook(Phase::Network, [] { HttpClient::poll(); }, &gOpen), true);

// Hands every finished transfer to its callback. The handles are taken out first, so a callback
// may send or cancel freely.
void harvest(State& s) {
    std::vector<std::pair<HttpClient::Callback, HttpClient::Reply>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        auto it = s.transfers.find(t->id);
        if (it == s.transfers.end()) continue;
        HttpClient::Reply r;
        // The message is curl's and is gone once its handle is removed, so the result is copied
        // before drop.
        const CURLcode code = msg->data.result;
        // On a transport error the status stays 0 and any partly received body is discarded. A 404
        // or 500 is CURLE_OK here and takes the other branch.
        if (code != CURLE_OK) {
            r.transportError = true;
            r.errorText = t->errorBuffer[0] ? std::string(t->errorBuffer) : std::string(curl_easy_strerror(code));
        } else {
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
            r.body = std::move(t->response);
        }
        done.emplace_back(std::move(t->callback), std::move(r));
        s.drop(it);
    }
    for (auto& [cb, reply] : done)
        if (cb) cb(std::move(reply));
}

// True when the check reports each open transfer as held by the server. A transfer without a local
// port has no connection yet, so the wait goes on for it. With no check set, only completion or
// the time bound ends the wait.
bool allParked(State& s) {
    if (!s.parked) return false;
    for (auto& [id, t] : s.transfers) {
        long port = 0;
        if (curl_easy_getinfo(t->easy, CURLINFO_LOCAL_PORT, &port) != CURLE_OK || port <= 0) return false;
        if (!s.parked(port)) return false;
    }
    return true;
}

}  // namespace

uint64_t HttpClient::send(Request request, Callback callback) {
    (void)kResetRegistered;
    (void)kHooked;
    State& s = state();
    auto t = std::make_unique<Transfer>();
    t->id = ++s.nextId;
    t->easy = curl_easy_init();
    t->callback = std::move(callback);
    t->body = std::move(request.body);
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // On the wire: Host, and for a POST Content-Length and the caller's headers; curl's own
    // "Accept" and "Expect: 100-continue" are removed.
    t->headers = curl_slist_append(t->headers, "Accept:");
    if (request.post) {
        t->headers = curl_slist_append(t->headers, "Expect:");
        for (const auto& [name, value] : request.headers)
            t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Curl does not copy these bytes, so they must be the transfer's own and not the
        // request's, which ends with this call. The explicit size lets the body contain zero
        // bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->body.size()));
    } else {
        for (const auto& [name, value] : request.headers)
            t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_multi_add_handle(s.multi, e);
    const uint64_t id = t->id;
    s.transfers.emplace(id, std::move(t));
    gOpen = true;
    return id;
}

void HttpClient::cancel(uint64_t id) {
    State& s = state();
    auto it = s.transfers.find(id);
    if (it != s.transfers.end()) s.drop(it);
}

void HttpClient::cancelAll() { state().dropAll(); }

size_t HttpClient::inFlight() { return state().transfers.size(); }

namespace {
// The network phase with transfers under way.
[[gnu::noinline]] void pollOpen(State& s) {
    if (Application::isQuitting()) {
        s.dropAll();
        return;
    }
    int running = 0;
    curl_multi_perform(s.multi, &running);
    harvest(s);
    if (!s.testMode) return;
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + s.bound;
    // Callbacks run by harvest may send again; the new transfers are in the map too and are waited
    // for within the same bound.
    while (!s.transfers.empty() && !allParked(s)) {
        const auto now = Clock::now();
        if (now >= end) {
            Log::warning("network phase: " + std::to_string(s.transfers.size()) +
                         " transfers still open after the wait bound");
            return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        // Sleeps until a socket is active, at most 10 ms at a time so that the parked check is
        // asked again. The cast above rounds down, hence the added one: 3.4 ms left gives 3 and
        // waits up to 4, and 0.4 ms gives 1 instead of a busy loop.
        curl_multi_poll(s.multi, nullptr, 0, int(left < 10 ? left + 1 : 10), nullptr);
        curl_multi_perform(s.multi, &running);
        harvest(s);
    }
}
}  // namespace

void HttpClient::poll() {
    // Nothing under way (every frame of a game offline): nothing to drop or to harvest.
    if (gMade && !gMade->transfers.empty()) pollOpen(*gMade);
}

void HttpClient::setTestMode(bool on, double boundSeconds) {
    state().testMode = on;
    state().bound = std::chrono::microseconds(int64_t(boundSeconds * 1e6));
}

void HttpClient::setParkedCheck(std::function<bool(long)> check) { state().parked = std::move(check); }

std::string HttpClient::percentEncode(std::string_view text) {
    // Curl takes a length of 0 to mean zero-terminated text, which a view need not be, so an empty
    // one stops here. Otherwise a space becomes %20 and a slash %2F.
    if (text.empty()) return {};
    char* out = curl_easy_escape(nullptr, text.data(), int(text.size()));
    if (!out) return {};
    std::string s(out);
    curl_free(out);
    return s;
}

bool HttpClient::isWebAddress(std::string_view url, std::string* why) {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    CURLU* u = curl_url();
    std::unique_ptr<CURLU, void (*)(CURLU*)> guard(u, curl_url_cleanup);
    const std::string text(url);
    // The flag lets schemes unknown to curl parse, so that they fail below with the message about
    // http and https. A text with no scheme at all fails here.
    if (curl_url_set(u, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return fail("not an address");
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
    const bool web = scheme && (std::string_view(scheme) == "http" || std::string_view(scheme) == "https");
    curl_free(scheme);
    if (!web) return fail("only http and https addresses");
    const bool hasHost = curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    curl_free(host);
    if (!hasHost) return fail("the address has no host");
    return true;
}

}  // namespace eng
