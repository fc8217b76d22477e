#pragma once
// The game server's service information and the server's clock.
#include <optional>
#include <string>

#include "engine/codec/json.hpp"
#include "engine/time/datetime.hpp"
#include "game/core/Singleton.hpp"
#include "game/util/MyUtilsTime.hpp"

// What the game server's service information announced, and the server's clock.
class ServerInfo : public Singleton<ServerInfo> {
public:
    std::optional<std::string> version;  // newest version the server announces; none: not connected
    bool bForceUpdate = true;
    bool bPlayRewardedVideoAd = true;
    bool bPlayInterstitialAd = true;
    bool bPlayBanerAd = true;
    eng::DateTime systemTime = MyUtils::getNowDate();

    // Each key optional (an absent one keeps its value): "version" (text) and the four flags, true
    // exactly for the integer 1. False, with the error "get exception: ...", for data that is not
    // an object.
    bool parseJSONFromServer(const eng::Json& data);
    bool isConnected() const { return version.has_value(); }
    // No version, the four flags true, the clock now: the title asks again.
    static void Reset();
    // A summary of the record in the log.
    void Info() const;
};
