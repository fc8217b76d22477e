// The advertising service hands its callbacks out in a later frame, on the main thread, and only
// to the listeners still registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/fake_ad_service.hpp"
#include "engine/testing/test_app.hpp"

namespace {

// Writes each callback as one line, so order and arguments are compared together. The result
// appears as its number: 1 for Skipped, 2 for Finished.
struct Recorder : eng::AdListener {
    std::vector<std::string> heard;
    void onAdsReady(const std::string& p) override { heard.push_back("ready " + p); }
    void onAdsDidError(const std::string& m) override { heard.push_back("error " + m); }
    void onAdsDidStart(const std::string& p) override { heard.push_back("start " + p); }
    void onAdsDidFinish(const std::string& p, eng::AdResult r) override {
        heard.push_back("finish " + p + " " + std::to_string(int(r)));
    }
};

TEST(AdService, CallbacksComeInTheNextFrameInOrderToRegisteredListenersOnly) {
    eng::TestApp app;
    auto ads = std::make_shared<eng::FakeAdService>();
    eng::AdService::install(ads);
    Recorder a, b;
    ads->addListener(&a);
    // If the second call counted, a would hear each line twice and differ from b.
    ads->addListener(&a);  // once only
    ads->addListener(&b);
    // With a result preset, show() brings both the start and the finish, so three calls make four
    // lines.
    ads->autoPlay = eng::AdResult::Skipped;
    ads->makeReady("P");
    ads->show("P");
    ads->fail("oops");
    EXPECT_TRUE(a.heard.empty()) << "never inside the call";
    EXPECT_FALSE(ads->isReady("P")) << "a shown video is used up";
    app.step();
    const std::vector<std::string> expected = {"ready P", "start P", "finish P 1", "error oops"};
    EXPECT_EQ(a.heard, expected);
    EXPECT_EQ(b.heard, expected);

    // b leaves before the finish is reported, so its list stays at four lines while a gets a
    // fifth.
    ads->removeListener(&b);
    ads->finish("P", eng::AdResult::Finished);
    app.step();
    EXPECT_EQ(a.heard.back(), "finish P 2");
    EXPECT_EQ(b.heard.size(), expected.size());
}

TEST(AdService, TheDefaultServiceIsUnsupportedAndNeverReady) {
    eng::TestApp app;
    eng::AdService& ads = eng::AdService::current();
    EXPECT_FALSE(ads.isSupported());
    EXPECT_FALSE(ads.isReady("VideoAD"));
    // Showing on a service that cannot play is allowed; the request must leave its placement name
    // in the log.
    ads.show("VideoAD");
    EXPECT_TRUE(app.log().contains("VideoAD"));
}

}  // namespace
