/*
 * Sets up a simulated run of the engine, drives it frame by frame and takes it down again. Both
 * constructors go through start(), which clears the process-wide state before it installs the
 * fakes and loads a scene last of all. Frames run only through step(), which loadScene(),
 * advance(), runUntil() and the longer input gestures share. FakeInput only writes to the engine's
 * input feed, so what it writes waits for a later frame.
 */
#include "engine/testing/test_app.hpp"

#include <cmath>
#include <iostream>

#include "engine/core/application.hpp"
#include "engine/core/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/screen.hpp"
#include "engine/core/object.hpp"
#include "engine/platform/credential_store.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_transition.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/pointer_router.hpp"

namespace eng {

TestApp::TestApp(TestOptions opt) : opt_(std::move(opt)), input_(*this) { start({}); }

TestApp::TestApp(TestOptions opt, Relaunch from) : opt_(std::move(opt)), input_(*this) { start(std::move(from)); }

void TestApp::start(Relaunch from) {
    Log::setConsole(opt_.echoLog);
    // The resets come before every install below; in the other order they would drop what was just
    // installed.
    Application::resetForTests();
    Statics::resetAll();
    Random::seed(opt_.seed);
    Screen::reset();
    Screen::setDeviceSize(opt_.deviceSize);
    // A relaunch goes on with the same clock object, so time that passed in the earlier run is
    // kept.
    wall_ = from.wall ? from.wall : std::make_shared<FakeWallClock>(opt_.wallStart);
    WallClock::install(wall_);
    // Files in memory (stamped by the fake clock) and a scripted device; the preference and
    // credential stores are fresh memory stores after the reset above, unless an earlier run
    // left some.
    DataDir::install(from.files ? from.files : std::make_shared<MemoryDataDir>("/data"));
    if (from.preferences) PreferenceStore::install(from.preferences);
    if (from.credentials) CredentialStore::install(from.credentials);
    Device::install(std::make_shared<FakeDevice>());
    audio_ = std::make_shared<NullAudio>();
    Audio::install(audio_);
    log_ = std::make_unique<LogCapture>();
    NullRenderer::install();
    PointerRouter::install();
    // A reply from a loopback server lands within a frame of its send, whatever the machine's load.
    HttpClient::setTestMode(true);
    SceneTransition::setDefaultDurations(opt_.transitionSeconds, opt_.transitionSeconds);
    // Comes last because it already runs a frame, which needs the fakes and the transition
    // durations in place.
    if (!opt_.firstScene.empty()) loadScene(opt_.firstScene);
}

TestApp::~TestApp() {
    Application::resetForTests();
    Statics::resetAll();
    WallClock::install(nullptr);
    // The capture stays until the resets are done, so it outlives the objects they take down.
    log_.reset();
    Log::setConsole(true);
}

void TestApp::loadScene(std::string_view name) {
    SceneManager::load(std::string(name));
    step(1);
}

void TestApp::step(int frames) {
    const int64_t dt = Time::toUs(opt_.frameDt);
    for (int i = 0; i < frames; ++i) Application::frame(dt);
}

void TestApp::advance(double seconds) {
    // Rounds up to whole frames: 0.05 s at 0.02 s a frame is 2.5, so 3 frames. The small
    // subtraction stops a quotient that rounding left just above a whole number from costing one
    // frame more.
    int frames = int(std::ceil(seconds / opt_.frameDt - 1e-9));
    step(frames < 0 ? 0 : frames);
}

bool TestApp::runUntil(const std::function<bool()>& cond, double timeoutSeconds) {
    // The limit counts the engine's real time, not the machine's. The condition is tested before
    // the limit, so one that already holds runs no frame, and a time-out of 0 still tests it once.
    const int64_t end = Time::realtimeUs() + Time::toUs(timeoutSeconds);
    while (!cond()) {
        if (Time::realtimeUs() >= end) {
            std::cerr << "runUntil timed out after " << timeoutSeconds << " s\n"
                      << listing() << "--- last log lines ---\n"
                      << log_->tail(50);
            return false;
        }
        step(1);
    }
    return true;
}

void TestApp::appPause(double wallSeconds) {
    Application::broadcastAppPause(true);
    // No frame runs between the two broadcasts: the wall clock jumps while the engine's frame time
    // stands still.
    wall_->advance(wallSeconds);
    Application::broadcastAppPause(false);
}

Relaunch TestApp::quit() {
    Application::quit();
    // As the program does after its last frame.
    PreferenceStore::atExit();
    // Shared pointers keep the stores alive after this TestApp and the statics are gone.
    return {DataDir::currentShared(), PreferenceStore::currentShared(), CredentialStore::currentShared(), wall_};
}

std::string TestApp::listing(ListingOptions o) const { return SceneListing::build(o); }
std::string TestApp::currentScene() const { return SceneManager::activeName(); }

void FakeInput::press(Vec2 px, int button, int pointer) { Input::feed().pointerDown(pointer, px, button); }
void FakeInput::move(Vec2 px, int pointer) { Input::feed().pointerMove(pointer, px); }
void FakeInput::release(Vec2 px, int button, int pointer) { Input::feed().pointerUp(pointer, px, button); }
void FakeInput::tap(Vec2 px, int pointer) {
    press(px, 0, pointer);
    release(px, 0, pointer);
}
void FakeInput::drag(Vec2 from, Vec2 to, int frames, int pointer) {
    press(from, 0, pointer);
    app_.step(1);
    // The last step has the factor 1 and so lands exactly on `to`; 4 frames move by quarters. With
    // the press, frames + 1 frames run, and the release waits for the caller's next step.
    for (int i = 1; i <= frames; ++i) {
        move(from + (to - from) * (float(i) / float(frames)), pointer);
        app_.step(1);
    }
    release(to, 0, pointer);
}
void FakeInput::key(Key k) {
    Input::feed().keyDown(k);
    Input::feed().keyUp(k);
}
void FakeInput::keyDown(Key k) { Input::feed().keyDown(k); }
void FakeInput::keyUp(Key k) { Input::feed().keyUp(k); }
void FakeInput::hold(Key k, int frames) {
    Input::feed().keyDown(k);
    app_.step(frames);
    // The release is fed after the last held frame, so the game sees it only in the next step.
    Input::feed().keyUp(k);
}
void FakeInput::type(std::string_view utf8) { Input::feed().text(utf8); }
void FakeInput::wheel(float dy) { Input::feed().wheel({0, dy}); }

}  // namespace eng
