// The HTTP request runner against the loopback server: the time-out counted in 0.1 s polls of game
// time, transport errors apart from replies (whatever their status), what goes on the wire, and
// the host objects of requests in flight.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "game/frontend/MyHttpRequest.hpp"
#include "tests/game/frontend/LoopbackServerSupport.hpp"

namespace {
// Collects what a request reports, keeping replies and errors apart. The delegates hold a pointer
// to this object, so it must stay at its address while a request can still call back.
struct Outcome {
    std::vector<std::string> responses, errors;
    MyHttpRequest::OnResponseDelegate onResponse() {
        return [this](const std::string& s) { responses.push_back(s); };
    }
    MyHttpRequest::OnErrorDelegate onError() {
        return [this](const std::string& s) { errors.push_back(s); };
    }
    size_t calls() const { return responses.size() + errors.size(); }
};

struct Runner : ::testing::Test {
    eng::TestApp app;
    LoopbackServer server;
    Outcome out;

    std::string url(const std::string& path) { return server->baseUrl() + path; }
    std::shared_ptr<MyHttpRequest> get(const std::string& fullUrl) {
        return MyHttpRequest::send(fullUrl, std::nullopt, out.onResponse(), out.onError());
    }
    static int hosts() {
        int n = 0;
        // Destruction is deferred, so a host already marked for it may still be listed; it is not
        // counted.
        eng::forEachObject([&n](eng::GameObject& g) { n += g.name() == "Temp Object for Http Request" && !g.destroying(); });
        return n;
    }
    // Frames until the outcome has n calls (at most limit frames).
    int framesUntil(size_t n, int limit = 50) {
        // Returns limit when the calls never come, so a caller comparing with a smaller number
        // also catches a request that stays silent.
        int frames = 0;
        while (out.calls() < n && frames < limit) app.step(1), ++frames;
        return frames;
    }
};

// A TLS listener on 127.0.0.1 with a self-signed certificate made for the test.
struct SelfSignedTls {
    std::unique_ptr<httplib::SSLServer> svr;
    std::thread thread;
    int port = 0;
    SelfSignedTls() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago until an hour ahead, so the dates give no reason for refusal and
        // only the missing trust does.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same name and the signature is made with the certificate's
        // own key, which makes it self-signed.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
        // The server's TLS context takes its own references to the certificate and key, so the
        // local ones are released right after.
        svr = std::make_unique<httplib::SSLServer>(cert, key);
        X509_free(cert);
        EVP_PKEY_free(key);
        // One request per connection, so no idle connection is kept open when the listener is
        // stopped.
        svr->set_keep_alive_max_count(1);
        svr->Get(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "text/json"); });
        // Binding happens before the thread starts, so the port is known here and connections can
        // already queue.
        port = svr->bind_to_any_port("127.0.0.1");
        // The constructor returns only once the listener runs, so the destructor's stop() meets a
        // running server.
        thread = std::thread([this] { svr->listen_after_bind(); });
        while (!svr->is_running()) std::this_thread::yield();
    }
    ~SelfSignedTls() {
        // listen_after_bind() returns only after stop(), so joining first would hang; a thread
        // destroyed unjoined would end the whole test program.
        svr->stop();
        thread.join();
    }
};
}  // namespace

TEST_F(Runner, AnUnansweredRequestTimesOutOnceAtThe71stPollAndItsLateReplyIsNeverDelivered) {
    // A parked path holds its reply until releaseParked(), so the only thing that can end the
    // request is its own time-out.
    server.park("/player/load");
    const std::string u = url("/player/load");
    auto req = MyHttpRequest::send(u, std::string("{}"), out.onResponse(), out.onError());
    EXPECT_EQ(hosts(), 1);
    // 70 polls of 0.1 s add up to 7.0 in single precision, which does not exceed the limit.
    while (req->elapsedTime < 6.95f) {
        app.step(1);
        ASSERT_TRUE(out.errors.empty()) << "after " << req->elapsedTime;
    }
    EXPECT_TRUE(req->bConnecting);
    // The 71st poll brings about 7.1, over the limit of 7. Up to 10 frames are allowed, so a
    // time-out that comes late fails the bound of 5 below instead of going unnoticed.
    const int framesToTheNextPoll = framesUntil(1, 10);
    EXPECT_LE(framesToTheNextPoll, 5);
    EXPECT_EQ(out.errors, std::vector<std::string>{"timeout!"});
    EXPECT_TRUE(app.log().contains("connection timeout! url: " + u, eng::Log::Warning));
    EXPECT_EQ(eng::HttpClient::inFlight(), 0u) << "the transfer is given up";
    EXPECT_FALSE(req->bConnecting);
    EXPECT_EQ(req->url, u) << "the address stays";

    // The server answers only now, after the time-out was reported. Twenty frames give a late
    // reply every chance to show up wrongly as a response or a second error.
    server->releaseParked();
    app.step(20);
    EXPECT_TRUE(out.responses.empty());
    EXPECT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(hosts(), 0);
}

TEST_F(Runner, TransportFailuresReachTheErrorCallbackAndEveryStatusTheResponseCallback) {
    using gameserver::Fault;
    struct Case {
        const char* what;
        std::string url;
        Fault::Kind fault;
        bool error;
        // "onnect" lacks its first letter so that it matches both "Connect" and "connect" in the
        // transport's message.
        const char* text;  // in the error text, or in the body
        long status;
    };
    server.fault("/dropped", Fault::Drop);
    server.fault("/html", Fault::Html500);
    const std::vector<Case> cases = {
        {"refused", "http://127.0.0.1:" + std::to_string(gameserver::GameServer::closedPort()) + "/x", Fault::None,
         true, "onnect", 0},
        {"dropped in the middle of the body", url("/dropped"), Fault::Drop, true, "transfer closed", 0},
        {"500 with an HTML page", url("/html"), Fault::Html500, false, "<html>", 500},
        {"unknown path", url("/nowhere"), Fault::None, false, "\"code\":7", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assignment clears the lists but keeps the object's address, which the delegates hold.
        out = {};
        // Emptied for each case, so the warning looked for below cannot be left over from the case
        // before.
        app.log().clear();
        auto req = get(c.url);
        // Callers can therefore store the returned request before any callback runs.
        EXPECT_EQ(out.calls(), 0u) << "never inside the call";
        EXPECT_LE(framesUntil(1), 2) << "within a frame of the send";
        // One more frame would expose a second callback and lets the finished host go before
        // hosts() is read.
        app.step(1);
        ASSERT_EQ(out.calls(), 1u);
        if (c.error) {
            EXPECT_NE(out.errors[0].find(c.text), std::string::npos) << out.errors[0];
            EXPECT_TRUE(app.log().contains("there is an error: " + out.errors[0], eng::Log::Warning));
        } else {
            EXPECT_NE(out.responses[0].find(c.text), std::string::npos) << out.responses[0];
            // A 404 or 500 is still a reply: it goes to the response callback, and the status is
            // read from the request itself.
            EXPECT_EQ(req->responseCode, c.status);
        }
        EXPECT_EQ(hosts(), 0);
    }
}

TEST_F(Runner, APostCarriesOneContentTypeHeaderAndAGetNone) {
    // The ë takes two bytes, so these 26 characters make 27 bytes, and Content-Length below must
    // be 27.
    const std::string body = "{\"uid\":\"ann\",\"name\":\"Zoë\"}";
    MyHttpRequest::send(url("/api/redeem_code"), body, out.onResponse(), out.onError());
    get(url("/service_info/android"));
    framesUntil(2);
    auto sent = server->requests();
    ASSERT_EQ(sent.size(), 2u);
    // The two requests run at the same time, so their order of arrival is not fixed; "POST" sorts
    // above "GET".
    std::sort(sent.begin(), sent.end(), [](auto& a, auto& b) { return a.method > b.method; });  // POST first
    using Headers = std::vector<std::pair<std::string, std::string>>;
    // Takes the headers by value and sorts the copy, so the order on the wire does not matter to
    // the comparison.
    auto sorted = [](Headers h) {
        std::sort(h.begin(), h.end());
        return h;
    };
    const std::string host = "127.0.0.1:" + std::to_string(server->port());
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].body, body) << "the raw UTF-8 bytes";
    EXPECT_EQ(sorted(sent[0].headers),
              (Headers{{"Content-Length", std::to_string(body.size())}, {"Content-Type", "text/json"}, {"Host", host}}));
    EXPECT_EQ(sent[1].method, "GET");
    // The full list is compared, so any header added by the HTTP library, such as a user agent,
    // fails the test.
    EXPECT_EQ(sent[1].headers, (Headers{{"Host", host}}));
}

TEST_F(Runner, TwoRequestsOfOneFrameRunOnTheirOwnHostsAndBothHostsGo) {
    server.park("/player/load");
    MyHttpRequest::send(url("/player/load"), std::string("{}"), out.onResponse(), out.onError());
    get(url("/service_info/android"));
    EXPECT_EQ(hosts(), 2);
    framesUntil(1);
    app.step(1);
    EXPECT_EQ(out.responses.size(), 1u) << "the free one does not wait for the parked one";
    // The answered request has dropped its host while the parked one keeps its own.
    EXPECT_EQ(hosts(), 1);
    server->releaseParked();
    // The count covers the whole test, so 2 means the earlier reply plus the parked one.
    framesUntil(2);
    app.step(1);
    EXPECT_EQ(out.responses.size(), 2u);
    EXPECT_EQ(hosts(), 0);
    EXPECT_TRUE(out.errors.empty());
}

TEST_F(Runner, HttpsKeepsItsCertificateCheckAgainstASelfSignedListener) {
    SelfSignedTls tls;
    get("https://127.0.0.1:" + std::to_string(tls.port) + "/service_info/android");
    framesUntil(1);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_TRUE(out.responses.empty());
    // The text must name the certificate; a refused connection would also give one error but prove
    // nothing about the check.
    EXPECT_NE(out.errors[0].find("certificate"), std::string::npos) << out.errors[0];
}

TEST_F(Runner, ASecondSendOnARunningRequestIsRefused) {
    server.park("/player/load");
    auto req = MyHttpRequest::send(url("/player/load"), std::string("{}"), out.onResponse(), out.onError());
    // The parked first request is certain to be running still. The refusal must leave its address
    // alone and create no second host.
    req->_send(url("/other"), std::nullopt, out.onResponse(), out.onError());
    EXPECT_TRUE(app.log().contains("the request is still connecting", eng::Log::Warning));
    EXPECT_EQ(req->url, url("/player/load"));
    EXPECT_EQ(hosts(), 1);
}

TEST_F(Runner, ARequestOutlivesASceneChangeAndStillAnswersOnce) {
    // Both scenes are built empty, so the only thing that matters across the change is the
    // request's host.
    eng::SceneRegistry::add(970, "HttpSceneA", [](eng::SceneBuilder&) {});
    eng::SceneRegistry::add(971, "HttpSceneB", [](eng::SceneBuilder&) {});
    app.loadScene("HttpSceneA");
    server.park("/player/save");
    MyHttpRequest::send(url("/player/save"), std::string("{}"), out.onResponse(), out.onError());
    app.step(2);
    app.loadScene("HttpSceneB");
    app.step(2);
    // The host was created while the first scene was loaded, so an ordinary scene object would be
    // gone by now, and the callback with it.
    EXPECT_EQ(hosts(), 1);
    server->releaseParked();
    framesUntil(1);
    app.step(1);
    EXPECT_EQ(out.responses.size(), 1u);
    EXPECT_EQ(hosts(), 0);
}
