/*
 * Keeps the one record of what the game server announced and fills it from JSON. Until a version
 * has been read, isConnected stays false and the four flags keep their default of true. The parser
 * does not touch systemTime; here only Reset sets it.
 */
#include "game/frontend/ServerInfo.hpp"

#include "engine/platform/log.hpp"
#include "game/util/MyUtilsTime.hpp"

// Does nothing while no instance exists. Clearing the version is what turns isConnected false
// again.
void ServerInfo::Reset() {
    if (ServerInfo* s = Instance()) {
        s->version.reset();
        s->bForceUpdate = s->bPlayRewardedVideoAd = s->bPlayInterstitialAd = s->bPlayBanerAd = true;
        s->systemTime = MyUtils::getNowDate();
    }
}

bool ServerInfo::parseJSONFromServer(const eng::Json& data) {
    if (!data.isObject()) {
        eng::Log::error(std::string("get exception: the service information is ") + eng::Json::kindName(data.kind()) +
                        ", not an object");
        return false;
    }
    // A version that is not text leaves the earlier one in place.
    if (auto v = data["version"].asString()) version = *v;
    auto flag = [&data](const char* key, bool& field) {
        // A key that is present always decides the flag: 1 gives true, while 0, 2 or the text "1"
        // gives false.
        if (data.has(key)) field = data[key].kind() == eng::Json::Kind::Int && data[key].asInt() == 1;
    };
    flag("force_update", bForceUpdate);
    flag("ad_rewarded_video", bPlayRewardedVideoAd);
    flag("ad_interstitial", bPlayInterstitialAd);
    flag("ad_banner", bPlayBanerAd);
    return true;
}

void ServerInfo::Info() const {
    auto yes = [](bool b) { return b ? std::string("true") : std::string("false"); };
    eng::Log::info("[ServerInfo]\n  version: " + version.value_or("(none)") + "\n  force update: " + yes(bForceUpdate) +
                   "\n  rewarded video ad: " + yes(bPlayRewardedVideoAd) + "\n  interstitial ad: " +
                   yes(bPlayInterstitialAd) + "\n  banner ad: " + yes(bPlayBanerAd) +
                   "\n  server time: " + MyUtils::getTimestamp(systemTime));
}
