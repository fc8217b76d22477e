#pragma once
// Stand-ins for the online services' managers until they are built: what the relogin and the
// loading scene call of them. The front-end work replaces this file under the same names.
#include "engine/time/datetime.hpp"
#include "game/core/Singleton.hpp"

class ServerInfo : public Singleton<ServerInfo> {
public:
    bool bForceUpdate = true;
    bool bShowAd = true, bShowRewardedAd = true, bShowInterstitialAd = true;
    eng::DateTime serverTime;
    // No known version, forced update assumed, advertisement flags on, server time now.
    static void Reset();
};

class ADManager : public Singleton<ADManager> {
public:
    bool bInitialized = false;
    // Once per run; this build has no advertising service, so it only warns.
    void init();
    // Asks for a rewarded video; this build has no advertising service, so it only logs the ask.
    void showRewardedVideo();
};
