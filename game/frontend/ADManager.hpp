#pragma once
// ADManager: the one advertising manager of the run. It initialises the advertising service,
// waits until a rewarded video is available, shows it and pays 3 gems when the service reports it
// watched to the end. The service's callbacks arrive on the main thread (eng::AdService).
#include <string>

#include "engine/platform/ad_service.hpp"
#include "engine/time/routine.hpp"
#include "game/core/Singleton.hpp"

class ADManager : public Singleton<ADManager>, public eng::AdListener {
public:
    enum class Mode { Unknown = 0, Video = 1, Interstitial = 2, Banner = 3 };

    static constexpr float WAIT_VIDEO_AD_DELAY = 5.0f;  // time allowed until the video starts
    static constexpr const char* PLACEMENT_ID_REWARD_VIDEO = "VideoAD";
    static constexpr int REWARD_GEMS = 3;

    Mode mode = Mode::Unknown;
    bool bRewardable = false;  // the current request may still pay its reward
    eng::RoutineHandle timeupRoutine;
    eng::RoutineHandle waitRoutine;

    // Once per run in effect: an unsupported service only warns, an initialised one is left alone.
    void init();

    // A rewarded video: the busy display until it starts, 3 gems if it is watched to the end.
    static void showRewardedVideo();
    // Developer test buttons: the same flow on the same placement.
    static void showInterstitial();
    static void showBanner();

    void onAdsReady(const std::string& placement) override;
    void onAdsDidError(const std::string& message) override;
    void onAdsDidStart(const std::string& placement) override;
    void onAdsDidFinish(const std::string& placement, eng::AdResult result) override;

    void onDestroyed() override;

private:
    static void request(Mode m, bool rewardable);
    void _process();
    eng::Routine processShowAd();
    eng::Routine processTimeup();
    void earnGems();
    static void showBusy();
    static void hideBusy();
    static void alert(const std::string& key);
    static void resumeGame();
};
