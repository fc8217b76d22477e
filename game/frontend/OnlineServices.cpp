/*
 * Turns the server flags on and stamps the current time, and answers advertising calls with log
 * lines; Reset does nothing without a ServerInfo, and init warns once per object.
 */
#include "game/frontend/OnlineServices.hpp"

#include "engine/platform/log.hpp"
#include "game/util/MyUtilsTime.hpp"

void ServerInfo::Reset() {
    if (ServerInfo* s = Instance()) {
        s->bForceUpdate = true;
        s->bShowAd = s->bShowRewardedAd = s->bShowInterstitialAd = true;
        s->serverTime = MyUtils::getNowDate();
    }
}

void ADManager::init() {
    if (bInitialized) return;
    bInitialized = true;
    eng::Log::warning("advertising is not supported on this platform");
}

void ADManager::showRewardedVideo() { eng::Log::info("[ADManager] showRewardedVideo: no advertising service, no video"); }
