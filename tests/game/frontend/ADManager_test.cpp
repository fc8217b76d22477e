// The rewarded video in a city: the busy display until the video starts, the 5 s time-up, the
// payment of 3 gems once per request, and what each end of a video shows; on a scripted service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/testing/fake_ad_service.hpp"
#include "game/frontend/ADManager.hpp"
#include "game/scene/MyLoadingIndicator.hpp"
#include "game_settings.hpp"
#include "tests/game/town/CityTestSupport.hpp"

namespace {

// Runs the rewarded video flow of ADManager inside a loaded city, with a fake ad service in place
// of a real one. A request waits until the placement is ready and the video is shown; play then
// sends its start and its end, and the frames stepped afterwards let the manager react. Payment
// lands in the game data's gem and remainRewardVideo, which the tests compare with values read or
// set beforehand. Readiness, shown videos and log lines persist within a test, so a check that
// counts has to clear them first.
constexpr const char* kVideo = ADManager::PLACEMENT_ID_REWARD_VIDEO;

struct AdFixture : CityFixture {
    std::shared_ptr<eng::FakeAdService> ads = std::make_shared<eng::FakeAdService>();
    CityScene* s = nullptr;

    void SetUp() override {
        CityFixture::SetUp();
        // The service goes in before init, because init registers with whichever one is installed.
        // A test that swaps the service later calls init again for the same reason.
        eng::AdService::install(ads);
        s = enter(2);
        ADManager::Instance()->init();
    }
    bool busy() const { return s->loadingIndicator && s->loadingIndicator->isVisible(); }
    // A request with the video ready: it is shown in the next frame.
    void requestReady() {
        ads->makeReady(kVideo);
        ADManager::showRewardedVideo();
        app.step(2);
    }
    // The video plays to its end with this result, delivered a frame later as a real service does.
    void play(eng::AdResult result) {
        ads->start(kVideo);
        ads->finish(kVideo, result);
        app.step(2);
    }
};

TEST_F(AdFixture, InitialisationRegistersOnceAndAnUnsupportedServiceOnlyWarns) {
    EXPECT_TRUE(ads->initialized);
    EXPECT_EQ(ads->gameId, game_settings::kAdGameId);
    EXPECT_FALSE(ads->testMode);
    // The changed id is a marker: a second initialisation would write kAdGameId over it.
    ads->gameId = "untouched";
    ADManager::Instance()->init();
    EXPECT_EQ(ads->gameId, "untouched") << "an initialised service is left alone";

    auto none = std::make_shared<eng::FakeAdService>();
    none->supported = false;
    eng::AdService::install(none);
    ADManager::Instance()->init();
    EXPECT_FALSE(none->initialized);
    EXPECT_TRUE(app.log().contains("not supported"));
}

TEST_F(AdFixture, AManagerMadeAgainStillHearsTheServiceAnEarlierOneInitialised) {
    // The service stays initialised while its manager goes, so the init below meets the case of
    // the test above, where nothing is registered again. The payment shows that the new manager is
    // connected to the service all the same.
    eng::destroy(&ADManager::Instance()->gameObject());
    app.step();
    ADManager::Instance()->init();
    const int gems = gd->gem;
    requestReady();
    play(eng::AdResult::Finished);
    EXPECT_EQ(gd->gem, gems + 3);
}

TEST_F(AdFixture, TheTestEntriesRunTheSameFlowOnTheSamePlacementAndAPaidRequestStaysPaid) {
    const int gems = gd->gem;
    requestReady();
    play(eng::AdResult::Finished);
    // Three videos run to their end but the gems rise by 3, not 9: these two entries show the
    // video without opening a new payment. Banner comes last in the list, which is why it is the
    // mode left behind.
    for (auto entry : {&ADManager::showInterstitial, &ADManager::showBanner}) {
        ads->makeReady(kVideo);
        entry();
        app.step(2);
        play(eng::AdResult::Finished);
    }
    EXPECT_EQ(ADManager::Instance()->mode, ADManager::Mode::Banner);
    const std::vector<std::string> shown(3, kVideo);
    EXPECT_EQ(ads->shown, shown);
    EXPECT_EQ(gd->gem, gems + 3);
}

TEST_F(AdFixture, EachEndOfAVideoPaysOrTellsAndResumesTheScene) {
    struct Case {
        eng::AdResult result;
        int gems;       // paid
        int videos;     // remaining videos taken
        const char* alert;  // key shown, or none
        int errorSounds;
        const char* logLine;
    };
    const Case cases[] = {
        {eng::AdResult::Finished, 3, 1, nullptr, 0, "The ad was successfully shown."},
        {eng::AdResult::Skipped, 0, 0, "S_ALERT_SKIP_REWARD_VIDEO", 0, "The ad was skipped before reaching the end."},
        {eng::AdResult::Failed, 0, 0, nullptr, 1, "The ad did not finish due to an error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        // Set again for each case, so that a finished video leaves 3 - 1 = 2 and the other ends
        // leave 3.
        gd->remainRewardVideo = 3;
        const int gems = gd->gem;
        const int errors = app.audio().playCount("error_sound");
        const int gemSounds = app.audio().playCount("gem_sound");
        requestReady();
        EXPECT_TRUE(busy());
        ASSERT_EQ(ads->shown.size(), 1u);
        // Paused by hand, so that a running scene after the video can only come from the resume at
        // its end.
        s->pause(false);
        play(c.result);
        EXPECT_FALSE(busy());
        EXPECT_FALSE(s->bPaused) << "the scene is resumed";
        EXPECT_EQ(gd->gem, gems + c.gems);
        EXPECT_EQ(gd->remainRewardVideo, 3 - c.videos);
        EXPECT_TRUE(app.log().contains(c.logLine));
        EXPECT_EQ(app.audio().playCount("error_sound"), errors + c.errorSounds);
        if (c.alert) {
            EXPECT_EQ(takeAlert(s), popupText(c.alert));
        }
        // One second gives the gem animation time to sound. For the cases without a key, the next
        // check is also the one that shows no alert came up.
        app.advance(1.0);
        EXPECT_FALSE(s->isShowingAlert());
        EXPECT_EQ(app.audio().playCount("gem_sound") > gemSounds, c.gems > 0) << "the gems fly to the bar";
        // Emptied so that the next case again counts exactly one shown video.
        ads->shown.clear();
        app.advance(5.0);  // no time-up after a started video
        EXPECT_FALSE(s->isShowingAlert());
    }
}

TEST_F(AdFixture, ASecondFinishOfTheSameVideoPaysNothingMore) {
    const int gems = gd->gem;
    requestReady();
    play(eng::AdResult::Finished);
    // A finish with no new request before it. The request is already paid, so neither the gems nor
    // the remaining videos move a second time.
    ads->finish(kVideo, eng::AdResult::Finished);
    app.step(2);
    EXPECT_EQ(gd->gem, gems + 3);
    EXPECT_EQ(gd->remainRewardVideo, 2);
}

TEST_F(AdFixture, AVideoStartingAfterTheTimeUpIsAlertedAtFiveSecondsAndStillPays) {
    const int gems = gd->gem;
    ADManager::showRewardedVideo();
    app.advance(4.9);
    EXPECT_TRUE(busy());
    EXPECT_FALSE(s->isShowingAlert());
    app.advance(0.2);
    EXPECT_FALSE(busy());
    EXPECT_EQ(takeAlert(s), popupText("S_ALERT_PLAY_AD_FAILED"));
    // 4.9 + 0.2 s have passed, and about 0.5 s is counted for taking the alert, which makes 5.6;
    // the rest brings the clock to about 7 s, well after the time-up.
    app.advance(7.0 - 5.6);
    EXPECT_TRUE(ads->shown.empty());
    ads->makeReady(kVideo);
    app.step(2);
    ASSERT_EQ(ads->shown.size(), 1u) << "the wait goes on after the time-up";
    play(eng::AdResult::Finished);
    EXPECT_EQ(gd->gem, gems + 3);
}

TEST_F(AdFixture, WithoutAServiceARequestTimesOutAndNothingIsShown) {
    eng::AdService::install(nullptr);  // the desktop's own: unsupported
    ADManager::Instance()->init();
    EXPECT_TRUE(app.log().contains("not supported"));
    ADManager::showRewardedVideo();
    app.step(2);
    EXPECT_TRUE(busy());
    app.advance(5.1);
    EXPECT_FALSE(busy());
    EXPECT_EQ(takeAlert(s), popupText("S_ALERT_PLAY_AD_FAILED"));
}

TEST_F(AdFixture, TwoRequestsAndOneReadyPlacementShowOneVideoAndPayOnce) {
    const int gems = gd->gem;
    ADManager::showRewardedVideo();
    // The first request passes its time-up, but its wait goes on, so the second request below
    // could leave two waits on one placement.
    app.advance(5.1);
    EXPECT_EQ(takeAlert(s), popupText("S_ALERT_PLAY_AD_FAILED"));
    ADManager::showRewardedVideo();
    app.step(2);
    // The service keeps the placement ready, so every wait still running would show it again.
    ads->ready.insert(kVideo);
    app.step(3);
    EXPECT_EQ(ads->shown.size(), 1u);
    // No longer ready, so no further video can be shown while this one plays and ends.
    ads->ready.clear();
    play(eng::AdResult::Finished);
    // Two requests were made and two ends arrive, yet the gems must rise by 3 and not by 6.
    ads->finish(kVideo, eng::AdResult::Finished);
    app.step(2);
    EXPECT_EQ(gd->gem, gems + 3);
}

TEST_F(AdFixture, TheRemainingVideosNeverDropBelowZero) {
    gd->remainRewardVideo = 0;
    requestReady();
    play(eng::AdResult::Finished);
    EXPECT_EQ(gd->remainRewardVideo, 0);
}

TEST_F(AdFixture, APaymentWithoutAGameSceneAddsTheGemsWithoutTheAnimation) {
    // The static makes the registration run once per process, so repeating the test does not add
    // the same scene twice.
    static const bool registered = [] {
        eng::SceneRegistry::add(975, "AdBareScene", [](eng::SceneBuilder&) {});
        return true;
    }();
    (void)registered;
    const int gems = gd->gem;
    requestReady();
    // The scene changes after the video was shown and before it ends, so the payment finds no city
    // to animate in. The gems must still arrive, with no gem sound.
    app.loadScene("AdBareScene");
    const int gemSounds = app.audio().playCount("gem_sound");
    play(eng::AdResult::Finished);
    app.advance(1.0);
    EXPECT_EQ(gd->gem, gems + 3);
    EXPECT_EQ(app.audio().playCount("gem_sound"), gemSounds);
}

TEST_F(AdFixture, AServiceErrorIsLoggedAndTheRequestEndsByItsTimeUp) {
    ADManager::showRewardedVideo();
    ads->fail("no fill");
    app.step(2);
    EXPECT_TRUE(app.log().contains("no fill"));
    EXPECT_TRUE(busy());
    // The two frames already stepped plus 5.0 s carry the request just past its 5 s limit. The
    // error itself neither ends the busy display nor raises an alert.
    app.advance(5.0);
    EXPECT_EQ(takeAlert(s), popupText("S_ALERT_PLAY_AD_FAILED"));
}

}  // namespace
