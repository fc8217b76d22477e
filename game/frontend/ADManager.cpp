#include "game/frontend/ADManager.hpp"

#include <algorithm>

#include "engine/platform/log.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game_settings.hpp"

void ADManager::init() {
    eng::AdService& ads = eng::AdService::current();
    if (!ads.isSupported()) {
        eng::Log::warning("[ADManager] the advertising service is not supported on this platform");
        return;
    }
    // Listening comes first: a manager made again later in the run still hears the service that
    // an earlier one initialised (adding twice keeps one).
    ads.addListener(this);
    if (ads.isInitialized()) return;
    ads.initialize(game_settings::kAdGameId, false);
}

void ADManager::onDestroyed() { eng::AdService::current().removeListener(this); }

void ADManager::showRewardedVideo() { request(Mode::Video, true); }
void ADManager::showInterstitial() { request(Mode::Interstitial, false); }
void ADManager::showBanner() { request(Mode::Banner, false); }

// The test entries leave bRewardable as the last request left it.
void ADManager::request(Mode m, bool rewardable) {
    ADManager* self = Instance();
    if (!self) return;
    if (rewardable) self->bRewardable = true;
    self->mode = m;
    self->_process();
}

void ADManager::_process() {
    stopRoutine(timeupRoutine);
    timeupRoutine = startRoutine(processTimeup());
    showBusy();
    // An earlier request's wait is dropped, so a placement that becomes ready is shown once.
    stopRoutine(waitRoutine);
    waitRoutine = startRoutine(processShowAd());
}

eng::Routine ADManager::processShowAd() {
    for (;;) {
        eng::AdService& ads = eng::AdService::current();
        if (ads.isReady(PLACEMENT_ID_REWARD_VIDEO)) {
            ads.show(PLACEMENT_ID_REWARD_VIDEO);
            co_return;
        }
        co_await eng::NextFrame{};
    }
}

// Real time: the scene may stand paused while the service looks for a video.
eng::Routine ADManager::processTimeup() {
    co_await eng::WaitRealtime{WAIT_VIDEO_AD_DELAY};
    eng::Log::info("[ADManager] the video did not start in time");
    hideBusy();
    alert("S_ALERT_PLAY_AD_FAILED");
}

void ADManager::onAdsReady(const std::string& placement) { eng::Log::info("[ADManager] ready: " + placement); }

void ADManager::onAdsDidError(const std::string& message) { eng::Log::warning("[ADManager] error: " + message); }

void ADManager::onAdsDidStart(const std::string& placement) {
    eng::Log::info("[ADManager] started: " + placement);
    hideBusy();
    stopRoutine(timeupRoutine);
}

void ADManager::onAdsDidFinish(const std::string& placement, eng::AdResult result) {
    (void)placement;
    switch (result) {
        case eng::AdResult::Failed:
            eng::Log::warning("The ad did not finish due to an error.");
            SoundManager::playError();
            break;
        case eng::AdResult::Skipped:
            eng::Log::info("The ad was skipped before reaching the end.");
            alert("S_ALERT_SKIP_REWARD_VIDEO");
            break;
        case eng::AdResult::Finished:
            eng::Log::info("The ad was successfully shown.");
            earnGems();
            break;
    }
    resumeGame();
}

void ADManager::earnGems() {
    GameData* gd = GameData::Instance;
    if (!gd) {
        eng::Log::warning("[ADManager] no saved state: the video pays nothing");
        return;
    }
    if (!bRewardable) {
        eng::Log::warning("[ADManager] this request has already paid");
        return;
    }
    bRewardable = false;
    gd->increaseGem(REWARD_GEMS);
    gd->remainRewardVideo = std::max(0, gd->remainRewardVideo - 1);
    if (BaseScene* s = GameManager::getCurrScene())
        if (MyStatusBar* bar = s->statusBar.get()) bar->playFlyingGemAnimation(REWARD_GEMS, 100, {}, false);
}

void ADManager::showBusy() {
    if (BaseScene* s = GameManager::getCurrScene()) {
        s->showAlertMask();
        s->showLoadingIndicator(1, true);
    }
}

void ADManager::hideBusy() {
    if (BaseScene* s = GameManager::getCurrScene()) {
        s->hideAlertMask();
        s->hideLoadingIndicator();
    }
}

void ADManager::alert(const std::string& key) {
    if (BaseScene* s = GameManager::getCurrScene()) s->alert(key);
}

void ADManager::resumeGame() {
    if (BaseScene* s = GameManager::getCurrScene()) s->resume();
}
