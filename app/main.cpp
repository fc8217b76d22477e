// menagerie: the game. A window by default; --headless runs a fixed number of frames with no
// display on the fixed step, for scripted runs and CI.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "engine/core/application.hpp"
#ifdef GAME_HAS_SDL
#include "engine/backend/sdl/sdl_app.hpp"
#include "engine/backend/sdl/sdl_frame.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#endif
#include "engine/render/draw_list.hpp"
#include "engine/render/screen.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/credential_store.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "game_settings.hpp"

namespace {
struct Options {
    bool headless = false;
    int frames = 600;
    bool framesGiven = false;
    uint64_t seed = 1;
    std::string dataDir;
    std::string logFile;
    std::string scene;
    std::string dumpFrame;
};

int runHeadless(const Options& o) {
    int rc = 0;
#ifdef GAME_HAS_SDL
    // With a picture wanted, every frame is drawn offscreen by the window's own drawing code, and
    // screen captures during the run read those frames.
    std::unique_ptr<eng::SdlFrame> offscreen;
    if (!o.dumpFrame.empty()) {
        eng::installTrueTypeMetrics();
        offscreen = eng::SdlFrame::offscreen();
        if (offscreen) {
            eng::RenderSystem::setRenderer(offscreen.get());
            offscreen->installAsFrameReader();
        } else {
            rc = 3;
        }
    }
#endif
    const int64_t step = eng::Time::toUs(eng::Time::fixedDeltaTime());
    for (int i = 0; i < o.frames && !eng::Application::isQuitting(); ++i) eng::Application::frame(step);
    if (!o.dumpFrame.empty()) {
#ifdef GAME_HAS_SDL
        if (offscreen && !offscreen->hasFrame()) {
            // No frame ran: the picture of the state as it stands.
            eng::DrawList now;
            eng::RenderSystem::build(now);
            offscreen->draw(now);
        }
        if (!offscreen || !offscreen->writeLastFrame(o.dumpFrame)) rc = 3;
#else
        eng::Log::error("this build cannot draw pictures; --dump-frame needs the SDL backend");
        rc = 3;
#endif
    }
    eng::Application::quit();
#ifdef GAME_HAS_SDL
    eng::RenderSystem::setRenderer(nullptr);
#endif
    return rc;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Menagerie: a monster-collecting role-playing game"};
    Options o;
    cli.add_flag("--headless", o.headless, "Run without a display");
    auto* framesOpt = cli.add_option("--frames", o.frames, "Frames to run (headless: on the fixed 0.02 s step)")
                          ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--data-dir", o.dataDir, "Per-user data directory (default: $XDG_DATA_HOME/menagerie)");
    cli.add_option("--log", o.logFile, "Also write the log to this file");
    cli.add_option("--scene", o.scene, "Start in this scene instead of the first one");
    cli.add_option("--dump-frame", o.dumpFrame, "Write the last frame as a PNG picture (needs --frames in a window)");
    CLI11_PARSE(cli, argc, argv);
    o.framesGiven = framesOpt->count() > 0;

    if (!o.logFile.empty() && !eng::Log::setFile(o.logFile)) {
        std::fprintf(stderr, "cannot open log file %s\n", o.logFile.c_str());
        return 2;
    }
    eng::Random::seed(o.seed);

    // The per-user data directory and the stores kept in it.
    auto data = std::make_shared<eng::FileDataDir>(eng::DataDir::resolveRoot(o.dataDir));
    if (auto st = data->makeDirs(data->rootDir()); !st) eng::Log::error(st.error());
    eng::DataDir::install(data);
    eng::PreferenceStore::install(std::make_shared<eng::FilePreferenceStore>(data));
    eng::CredentialStore::install(std::make_shared<eng::FileCredentialStore>(data));
    eng::Device::install(std::make_shared<eng::SystemDevice>(game_settings::kAppVersion));

    std::string first = o.scene.empty() ? eng::SceneRegistry::firstScene() : o.scene;
    if (first.empty() || !eng::SceneRegistry::builder(first)) {
        eng::Log::error("no scene to start: \"" + first + "\"");
        return 1;
    }
    eng::SceneManager::load(first);

    int rc = 0;
#ifdef GAME_HAS_SDL
    if (!o.headless) {
        eng::SdlAppOptions w;
        w.frames = o.framesGiven ? o.frames : 0;
        w.dumpFrame = o.dumpFrame;
        rc = eng::SdlApp::run(w);
    } else {
        rc = runHeadless(o);
    }
#else
    if (!o.headless) eng::Log::info("this build has no window; running headless");
    rc = runHeadless(o);
#endif
    // Preferences changed during the run are written now at the latest.
    eng::PreferenceStore::atExit();
    return rc;
}
