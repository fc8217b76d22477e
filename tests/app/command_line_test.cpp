// The program's command line, run as a player or a script runs it: what --help promises, what is
// refused with which message and exit code, and a window with no display to open it on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What one run left behind. An exit code of -1 cannot come from the program, whose codes lie
// between 0 and 255: it means the pipe did not open or the run did not end by a normal exit.
struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs the program with args (quoted by the caller where needed); env is put in front through env(1).
Outcome runGame(const std::string& args, const std::string& env = "") {
    // popen reads standard output alone, so 2>&1 folds the error stream into the same pipe. With
    // args "--help" and no env the shell gets the quoted program path, then --help 2>&1; with env
    // "-u DISPLAY" the line starts with env -u DISPLAY.
    const std::string command = (env.empty() ? "" : "env " + env + " ") + "'" MENAGERIE_EXE "' " + args + " 2>&1";
    Outcome r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.output.append(buffer.data(), n);
    // Closed only after reading to the end of the output: closing early could break the pipe under
    // a program that is still writing and change its exit code.
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the code has to be unpacked, and
    // only when the process exited normally.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Gives each test a folder of its own, named after the test, so that tests running side by side do
// not share files. The constructor empties it first, because a run that was cut short never
// reached the destructor.
struct CommandLine : ::testing::Test {
    fs::path dir;
    CommandLine() {
        dir = fs::path(::testing::TempDir()) /
              ("menagerie-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~CommandLine() override { fs::remove_all(dir); }
    // Single quotes keep a temporary path with spaces in one piece when the shell splits the
    // command.
    std::string dataDir() const { return "--data-dir '" + (dir / "data").string() + "'"; }
};

}  // namespace

TEST_F(CommandLine, HelpNamesTheScenesAndTheFrameBound) {
    Outcome r = runGame("--help");
    EXPECT_EQ(r.exitCode, 0);
    // The commas around the names below make them match as whole entries, and the closing brace
    // pins VillageBaerneyScene as the last one.
    EXPECT_NE(r.output.find("{LoadingScene,MainScene,HomeScene,BattleScene,Map1Scene,Map2Scene,Map3Scene,Map4Scene,Map5Scene,"
                            "City1Scene,City2Scene,City3Scene,City4Scene,City5Scene,"), std::string::npos)
        << r.output;
    for (const char* scene : {",QuestionnaireScene,", ",TestingScene,", ",MazePaskTempleScene,", ",RM10Scene,", ",VillageBaerneyScene}"})
        EXPECT_NE(r.output.find(scene), std::string::npos) << scene;
    EXPECT_NE(r.output.find("[0 - 1000000]"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("0 starts the game and exits before its first frame, in both modes"), std::string::npos);
}

TEST_F(CommandLine, RefusedArgumentsSaySoAndRunNothing) {
    struct Case {
        std::string args;
        std::string message;
    };
    // The constructor creates only dir, so this file's parent folder does not exist.
    const std::string missing = (dir / "no such folder" / "frame.png").string();
    // Each message is a fragment searched for in the output. The frame counts sit just outside
    // both ends of the range: -1 below 0, and 1000001 above 1000000.
    const std::vector<Case> cases = {
        {"--headless --frames 1 --seed -5", "--seed: the seed must not be negative: -5"},
        {"--headless --frames 1000001", "--frames: Value 1000001 not in range 0 to 1000000"},
        {"--headless --frames -1", "--frames: Value -1 not in range"},
        {"--headless --frames 1 --scene Nowhere", "--scene: Nowhere not in {LoadingScene,"},
        {"--headless --frames 1 --dump-frame '" + missing + "'",
         "--dump-frame: the folder \"" + (dir / "no such folder").string() + "\" does not exist"},
        {"--headless --frames 1 --dump-frame '" + dir.string() + "'", "is a folder, not a picture file"},
        {"--headless --frames 1 --server ftp://127.0.0.1/", "--server: only http and https addresses: ftp://127.0.0.1/"},
        {"--headless --frames 1 --server 'http://'", "--server: not an address: http://"},
        {"--headless --frames 1 --server 127.0.0.1:18080", "--server: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = runGame(c.args + " " + dataDir());
        // Refused arguments end with 2, whereas a window that finds no display ends with 1.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("load static data"), std::string::npos) << "refused before the game starts";
    }
}

TEST_F(CommandLine, HeadlessRunsInTheTestingSceneAndWithZeroFrames) {
    // Seed 0 is the smallest one accepted, since negative seeds are refused.
    Outcome scene = runGame("--headless --frames 5 --seed 0 --scene TestingScene " + dataDir());
    EXPECT_EQ(scene.exitCode, 0) << scene.output;

    // No frame runs; the picture is what is drawn before the first one.
    const fs::path png = dir / "zero.png";
    Outcome zero = runGame("--headless --frames 0 --dump-frame '" + png.string() + "' " + dataDir());
    EXPECT_EQ(zero.exitCode, 0) << zero.output;
    EXPECT_TRUE(fs::exists(png));
}

#ifdef APP_HAS_WINDOW
TEST_F(CommandLine, AWindowWithoutADisplaySaysSoAndFails) {
    // Options for env(1) that unset the variables, so the result does not depend on the desktop
    // the tests are run from.
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    Outcome r = runGame("--frames 5 " + dataDir(), noDisplay);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << "names the way out";

    // A window's picture needs a count of frames: a closed window draws no last frame.
    Outcome dump = runGame("--dump-frame '" + (dir / "w.png").string() + "' " + dataDir(), noDisplay);
    // The display is missing here too, yet the code is 2 and not 1: the arguments are checked
    // before a window is tried.
    EXPECT_EQ(dump.exitCode, 2);
    EXPECT_NE(dump.output.find("--dump-frame in a window needs --frames"), std::string::npos) << dump.output;
}
#endif
