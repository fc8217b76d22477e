// menagerie-server: the loopback game server for playing online on one machine.
//   menagerie-server [--port N] [--auto-verify] [--db FILE]
// Port 0 picks a free port; the port is printed once the server listens. A line per request
// (method, path, result code). SIGINT or SIGTERM stop it.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>

#include "game_settings.hpp"
#include "tools/menagerie-server/GameServer.hpp"

int main(int argc, char** argv) {
    CLI::App cli{"menagerie-server: the game server on 127.0.0.1"};
    int port = 18080;
    bool autoVerify = false;
    std::string db;
    cli.add_option("--port", port, "Port on 127.0.0.1 (0 picks a free one)")->check(CLI::Range(0, 65535));
    cli.add_flag("--auto-verify", autoVerify, "New accounts count as verified (no e-mail needed)");
    cli.add_option("--db", db, "Keep accounts and cloud saves in this SQLite file (default: memory only)");
    CLI11_PARSE(cli, argc, argv);

    // Signals are taken by the main thread alone, so the server's threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<gameserver::AccountStore> store;
    if (!db.empty()) {
        auto sql = std::make_unique<gameserver::SqliteAccountStore>(db);
        if (!sql->ok()) {
            std::fprintf(stderr, "cannot open the database %s: %s\n", db.c_str(), sql->error().c_str());
            return 1;
        }
        store = std::move(sql);
    }
    std::mutex out;
    gameserver::ServerOptions options;
    options.salt = game_settings::kTokenSalt;
    options.autoVerify = autoVerify;
    options.requestLog = [&out](const std::string& line) {
        std::lock_guard<std::mutex> lock(out);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    gameserver::GameServer server(options, std::move(store));
    // A small table of redeem codes for trying the console out.
    eng::Json gems = eng::Json::object();
    gems.set("status", 0), gems.set("code", "MENAGERIE-GEMS"), gems.set("type", 2), gems.set("amount", 100);
    server.setRedeemCode("MENAGERIE-GEMS", gems);
    eng::Json money = eng::Json::object();
    money.set("status", 99), money.set("code", "MENAGERIE-MONEY"), money.set("type", 4), money.set("amount", 5000);
    server.setRedeemCode("MENAGERIE-MONEY", money);
    if (!server.start(port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    {
        std::lock_guard<std::mutex> lock(out);
        std::printf("listening on %s\n", server.baseUrl().c_str());
        std::fflush(stdout);
    }
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.stop();
    std::printf("stopped\n");
    return 0;
}
