#pragma once
// HTTP on libcurl without a thread of our own: one curl multi handle, driven by the frame's network
// phase (the last phase of a frame). send() only queues; every callback runs in that phase, on the
// main thread, never inside send() or cancel(). A transport failure (any curl error) is told apart
// from a reply: every HTTP status, 500 included, is a reply.
//
// Only http and https are spoken, redirects are not followed, a loopback address never goes
// through a proxy, and https keeps curl's certificate and host-name checks: nothing here turns
// them off.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class HttpClient {
public:
    struct Request {
        std::string url;
        bool post = false;  // POST with body as the raw bytes; GET otherwise (body ignored)
        std::string body;
        // Extra headers on the wire, beside Host and (for a POST) Content-Length.
        std::vector<std::pair<std::string, std::string>> headers;
    };
    struct Reply {
        bool transportError = false;
        std::string errorText;  // curl's text for a transport error
        long status = 0;        // HTTP status of a reply
        std::string body;
    };
    using Callback = std::function<void(Reply)>;

    // Queues the transfer; the callback comes in a later network phase. Returns its id (never 0).
    static uint64_t send(Request request, Callback callback);
    // Drops the transfer: its callback is never called. Unknown ids are ignored.
    static void cancel(uint64_t id);
    // Drops every transfer (a statics reset does this too).
    static void cancelAll();
    static size_t inFlight();

    // The network phase: lets curl work without blocking, then hands the finished transfers to
    // their callbacks. Registered with the frame loop; tests and benchmarks may call it directly.
    static void poll();

    // Test mode: the network phase waits (curl_multi_poll, at most boundSeconds of real time a
    // phase) until every transfer has ended or the parked check reports it parked by the server,
    // so that a reply lands within a frame of its send while stepped game time runs ahead.
    static void setTestMode(bool on, double boundSeconds = 5.0);
    // Tells, by the local port of a transfer's connection, that the server holds it unanswered.
    // Test mode only; cleared by a statics reset.
    static void setParkedCheck(std::function<bool(long localPort)> check);

    // RFC 3986 percent-encoding: unreserved characters kept, every other byte %XX (upper case).
    static std::string percentEncode(std::string_view text);
    // An http or https address with a host; otherwise false and why says what is wrong.
    static bool isWebAddress(std::string_view url, std::string* why = nullptr);
};

}  // namespace eng
