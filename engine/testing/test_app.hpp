#pragma once
// The deterministic harness: one TestApp per test resets every static, installs a fake wall clock,
// keeps files in memory under "/data", installs a FakeDevice and a recording NullAudio,
// captures the log, and steps frames on a fixed frame time. Nothing sleeps; time is simulated.
// A test of what survives a restart quits one TestApp and starts the next on what it left (Relaunch).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/null_audio.hpp"
#include "engine/backend/null/scene_listing.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math.hpp"
#include "engine/testing/log_capture.hpp"
#include "engine/time/datetime.hpp"

namespace eng {

class CredentialStore;
class DataDir;
class PreferenceStore;
class TestApp;

// What a later start of the program on the same machine finds: the data directory's files, the
// preferences, the stored credentials, and the wall clock, which went on meanwhile.
struct Relaunch {
    std::shared_ptr<DataDir> files;
    std::shared_ptr<PreferenceStore> preferences;
    std::shared_ptr<CredentialStore> credentials;
    std::shared_ptr<FakeWallClock> wall;

    // The same machine after its data directory was emptied: the files, the preferences and the
    // credentials (all kept there) are gone; only the clock goes on.
    Relaunch withEmptyDataDir() const { return {nullptr, nullptr, nullptr, wall}; }
};

struct TestOptions {
    Vec2i deviceSize{1136, 640};
    double frameDt = 0.02;  // one fixed step per frame
    uint64_t seed = 1;
    DateTime wallStart = DateTime::fromCivil(2024, 3, 5, 7, 8, 9);
    std::string firstScene;  // loaded in the constructor when set
    bool echoLog = false;    // also print the log to standard error
    double transitionSeconds = 0;  // cover and reveal of scene transitions: instant by default
};

// Writes the input feed; events latch at the next step().
class FakeInput {
public:
    explicit FakeInput(TestApp& app) : app_(app) {}
    void press(Vec2 px, int button = 0, int pointer = 0);
    void move(Vec2 px, int pointer = 0);
    void release(Vec2 px, int button = 0, int pointer = 0);
    // Press and release in one frame.
    void tap(Vec2 px, int pointer = 0);
    // Press at from, move over frames, release at to.
    void drag(Vec2 from, Vec2 to, int frames, int pointer = 0);
    // Down and up edges in one frame.
    void key(Key k);
    void keyDown(Key k);
    void keyUp(Key k);
    void hold(Key k, int frames);
    void type(std::string_view utf8);
    void wheel(float dy);

private:
    TestApp& app_;
};

class TestApp {
public:
    explicit TestApp(TestOptions opt = {});
    // A later start on what an earlier TestApp left at its quit(). The earlier one must be gone
    // first (both share the process's statics): `std::optional<TestApp>::emplace` does that. What
    // `from` leaves empty starts empty, as in the plain constructor; the wall clock goes on from
    // where it stood (opt.wallStart is not used when `from` has one); the device is a fresh
    // FakeDevice, whose defaults are the same machine.
    TestApp(TestOptions opt, Relaunch from);
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    // Requests the scene and runs the frame at whose end it loads.
    void loadScene(std::string_view name);
    void step(int frames = 1);
    // Runs frames until at least this much unscaled time has passed.
    void advance(double seconds);
    // Steps until cond holds; on time-out prints the listing and the last log lines and returns false.
    bool runUntil(const std::function<bool()>& cond, double timeoutSeconds);
    // The application goes to the background for wallSeconds of wall-clock time and comes back.
    void appPause(double wallSeconds);
    // The program ends in an orderly way, as when its window is closed: every component hears of
    // the quit, every object goes, and the preferences are written. Returns what a next start on
    // this machine finds. Step no further frames afterwards.
    Relaunch quit();

    FakeInput& input() { return input_; }
    LogCapture& log() { return *log_; }
    FakeWallClock& wall() { return *wall_; }
    NullAudio& audio() { return *audio_; }
    std::string listing(ListingOptions o = {}) const;
    std::string currentScene() const;
    const TestOptions& options() const { return opt_; }

private:
    void start(Relaunch from);

    TestOptions opt_;
    std::unique_ptr<LogCapture> log_;
    std::shared_ptr<FakeWallClock> wall_;
    std::shared_ptr<NullAudio> audio_;
    FakeInput input_;
};

}  // namespace eng
