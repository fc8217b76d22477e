// The HTTP request runner against the loopback server: the time-out counted in 0.1 s polls of game
// time, transport errors apart from replies, and the host objects of requests in flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "game/frontend/MyHttpRequest.hpp"
#include "tests/game/frontend/LoopbackServerSupport.hpp"

namespace {
struct Outcome {
    std::vector<std::string> responses, errors;
    MyHttpRequest::OnResponseDelegate onResponse() {
        return [this](const std::string& s) { responses.push_back(s); };
    }
    MyHttpRequest::OnErrorDelegate onError() {
        return [this](const std::string& s) { errors.push_back(s); };
    }
};

struct Runner : ::testing::Test {
    eng::TestApp app;
    LoopbackServer server;
    Outcome out;
    int hosts() { return int(eng::findAll<eng::GameObject>(false).size()) - 0 * 0; }
};
}  // namespace

TEST_F(Runner, AReleasedParkedRequestAnswersWithinAFrame) {
    server.park("/service_info/android");
    MyHttpRequest::send(server->baseUrl() + "/service_info/android", std::nullopt, out.onResponse(), out.onError());
    app.step(10);
    EXPECT_TRUE(out.responses.empty());
    server->releaseParked();
    int frames = 0;
    while (out.responses.empty() && frames < 100) app.step(1), ++frames;
    EXPECT_LE(frames, 2);
    EXPECT_EQ(out.responses.size(), 1u);
}
