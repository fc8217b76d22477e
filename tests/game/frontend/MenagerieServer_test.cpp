// The menagerie-server program as players run it: started on a free port, answering the game's
// client, stopped by its pid; with --db, what it answered survives a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/testing/scratch_dir.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/frontend/ConnManager.hpp"
#include "game/util/MyUtils.hpp"

namespace {
// One run of the program; its standard output is read line by line.
struct ServerProcess {
    // A pid of -1 means there is no child to signal. stop() puts it back after reaping, so the
    // destructor does not signal a pid that the system may have given to another process.
    pid_t pid = -1;
    FILE* out = nullptr;
    std::string url;

    // Blocks until the program prints its first line or closes its output. The url stays empty
    // when the pipe fails, when execv fails (the child ends with 127 and the read meets end of
    // file) or when the first line has another form, so tests check the url or let
    // setServerSiteURL judge it.
    explicit ServerProcess(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            // Once standard output is a copy of the write end, both original descriptors go, so
            // the stream ends as soon as the program does.
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv{const_cast<char*>(MENAGERIE_SERVER_EXE)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(MENAGERIE_SERVER_EXE, argv.data());
            // _exit leaves out the exit handlers and stdio flushing that the forked copy of the
            // test program would otherwise run a second time.
            _exit(127);
        }
        // The parent must drop its own write end, or a read after the program's death would wait
        // for ever instead of meeting end of file.
        close(fds[1]);
        out = fdopen(fds[0], "r");
        const std::string first = line();
        const std::string prefix = "listening on ";
        if (first.rfind(prefix, 0) == 0) url = first.substr(prefix.size());
    }
    ~ServerProcess() {
        if (pid > 0) stop(SIGKILL);
        if (out) fclose(out);
    }
    std::string line() {
        char buf[512];
        // An empty result stands for no stream or end of output, and a blank line looks the same.
        // Text beyond 511 characters comes back in the next call.
        if (!out || !fgets(buf, sizeof buf, out)) return {};
        std::string s(buf);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    // Sends the signal and waits for the end; the exit status.
    int stop(int sig) {
        kill(pid, sig);
        int status = 0;
        // The status is raw, so callers take it apart with WIFEXITED and WEXITSTATUS. Waiting also
        // guarantees that the process is gone before a second one opens the same database.
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
};

struct Answer {
    // settle() steps frames while this is 0, so it must be cleared before each request.
    int calls = 0;
    bool ok = false;
    int code = -99;
    std::optional<eng::Json> data;
};

struct ServerProgram : ::testing::Test {
    eng::TestApp app;
    Answer answer;
    void SetUp() override {
        // The program keeps the system's clock: so does the game here.
        app.wall().set(eng::SystemWallClock().nowUtc());
        GameData::setInstance(std::make_unique<GameData>());
    }
    ConnManager::SendRequestCallback record() {
        // The arguments of a request are evaluated before it is sent, so the old answer is gone
        // before a new one can arrive. The callback writes into the fixture through this.
        answer = {};
        return [this](bool ok, int code, const std::optional<eng::Json>& data) {
            ++answer.calls, answer.ok = ok, answer.code = code, answer.data = data;
        };
    }
    void settle() {
        // Gives up after 400 frames without an answer; ok is then still false and the test's next
        // check fails.
        for (int i = 0; i < 400 && answer.calls == 0; ++i) app.step(1);
    }
};
}  // namespace

TEST_F(ServerProgram, StartsOnAFreePortAnswersTheServiceInformationAndStopsByItsPid) {
    ServerProcess server({"--port", "0"});
    ASSERT_FALSE(server.url.empty());
    EXPECT_EQ(server.url.rfind("http://127.0.0.1:", 0), 0u) << server.url;
    ASSERT_TRUE(ConnManager::setServerSiteURL(server.url));
    ConnManager::Instance()->loadServiceInfo(CommonConst::Platform::Android, record());
    settle();
    EXPECT_TRUE(answer.ok);
    ASSERT_TRUE(answer.data);
    EXPECT_TRUE((*answer.data)["version"].isString());
    // The constructor has already consumed the "listening on" line, so this is the second line
    // printed.
    EXPECT_EQ(server.line(), "GET /service_info/android 0");
    // SIGTERM has to lead to an ordinary exit with 0; a program killed by the signal would fail
    // WIFEXITED.
    const int status = server.stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(ServerProgram, WithADatabaseAnAccountAndItsCloudSaveOutliveAKill) {
    eng::ScratchDir dir("menagerie-server-db");
    const std::string db = (std::filesystem::path(dir.path()) / "accounts.db").string();
    const std::string uid = "ann@example.com";
    const std::string token = GameManager::generatePlayerToken(uid, "correct horse");
    // Set before the state is serialised, so 4321 is a value that the later login can recognise.
    GameData::Instance->money = 4321;
    const std::string state = GameData::getJsonString();
    {
        ServerProcess first({"--port", "0", "--db", db, "--auto-verify"});
        ASSERT_TRUE(ConnManager::setServerSiteURL(first.url));
        ConnManager::Instance()->registerUser(uid, token, state, CommonConst::Platform::Android, MyUtils::getNow(),
                                              record());
        settle();
        ASSERT_TRUE(answer.ok) << answer.code;
        // SIGKILL cannot be caught, so nothing can be saved on the way out: whatever the second
        // run finds was stored before this point.
        first.stop(SIGKILL);
    }
    // Started without --auto-verify, so the verified flag read below has to come from the first
    // run through the database file.
    ServerProcess second({"--port", "0", "--db", db});
    ASSERT_TRUE(ConnManager::setServerSiteURL(second.url));
    ConnManager::Instance()->loginUser(uid, token, CommonConst::Platform::Android, true, record());
    settle();
    ASSERT_TRUE(answer.ok) << answer.code;
    ASSERT_TRUE(answer.data);
    EXPECT_EQ((*answer.data)["verified"].asInt(), 1);
    EXPECT_EQ((*answer.data)["data"]["money"].asInt(), 4321);
    ConnManager::Instance()->loadPlayerData(uid, token, record());
    settle();
    ASSERT_TRUE(answer.ok) << answer.code;
    // The whole text is compared, so a lost field, a changed number or another key order fails
    // here.
    EXPECT_EQ(answer.data->dump(), state);
}
