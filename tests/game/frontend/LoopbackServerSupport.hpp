#pragma once
// The loopback game server for a test: started on a free port of 127.0.0.1, the game's client
// pointed at it, its clock at the fake wall clock, and its parked requests known to the network
// phase (which waits for every other transfer to end). Make it after the TestApp: the statics
// reset would forget the address.
#include <optional>
#include <string>

#include "engine/codec/json.hpp"
#include "engine/platform/http_client.hpp"
#include "game/frontend/ConnManager.hpp"
#include "game/util/MyUtilsTime.hpp"
#include "game_settings.hpp"
#include "tools/menagerie-server/GameServer.hpp"

struct LoopbackServer {
    gameserver::GameServer server;

    explicit LoopbackServer(std::string salt = game_settings::kTokenSalt) : server(options(std::move(salt))) {
        started = server.start(0);
        attach();
    }
    // Points this run's client at the server again, its clock at the fake wall clock's now: for a
    // server kept across TestApps, whose statics reset forgot it.
    void attach() {
        syncClock();
        ConnManager::setServerSiteURL(server.baseUrl());
        eng::HttpClient::setParkedCheck([this](long port) { return server.isParked(port); });
    }
    ~LoopbackServer() {
        eng::HttpClient::setParkedCheck(nullptr);
        server.stop();
    }
    gameserver::GameServer* operator->() { return &server; }

    // The server's clock reads the fake wall clock's now.
    void syncClock() { server.setTime(MyUtils::getNow()); }
    void fault(const std::string& path, gameserver::Fault::Kind kind, int code = 0, std::string key = {},
               eng::Json value = {}) {
        server.setFault(path, {kind, code, std::move(key), std::move(value)});
    }
    // Requests to the path wait unanswered until releaseParked, then get thenCode (0: the real answer).
    void park(const std::string& path, int thenCode = 0) { fault(path, gameserver::Fault::Park, thenCode); }
    // The recorded request's body read as JSON (null when it is none).
    static eng::Json bodyOf(const gameserver::RecordedRequest& r) { return eng::Json::parse(r.body).value_or(eng::Json()); }

    bool started = false;

private:
    static gameserver::ServerOptions options(std::string salt) {
        gameserver::ServerOptions o;
        o.salt = std::move(salt);
        return o;
    }
};
