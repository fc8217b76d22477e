#pragma once
// Stand-in for the game-server client until the front end builds it: the two cloud-save requests
// with their reply contract. The request itself goes through an installable poster, so tests answer
// with a fake server; without one no request leaves the device and the reply says no answer came.
// Request bodies carry the player's tokens: they are never written to the log.
#include <functional>
#include <optional>
#include <string>

#include "engine/codec/json.hpp"
#include "game/core/Singleton.hpp"

class ConnManager : public Singleton<ConnManager> {
public:
    // (result, server result code (-1: no answer or a wrong argument), data (the saved-state JSON
    // of a successful load, else none)). Called exactly once per request.
    using Reply = std::function<void(bool success, int code, const std::optional<eng::Json>& data)>;
    // Sends body to the server path and answers through the reply once.
    using Poster = std::function<void(const std::string& path, const eng::Json& body, Reply reply)>;

    // Installs the transport (empty: none, every request answered (false, -1, none)). Reset with
    // the other statics.
    static void setPoster(Poster poster);

    // With uid, token and jsonText all non-empty: posts {"uid", "access_token", "timestamp",
    // "device_id", "data"} to "/player/save"; else logs "parameter is wrong!" and replies
    // (false, -1, none).
    void savePlayerData(const std::string& uid, const std::string& token, const std::string& jsonText, Reply reply);
    // With uid and token non-empty: posts {"uid", "access_token", "timestamp"} to "/player/load".
    void loadPlayerData(const std::string& uid, const std::string& token, Reply reply);

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

private:
    static void post(const std::string& path, const eng::Json& body, Reply reply);
};
