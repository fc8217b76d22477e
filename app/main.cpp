// menagerie: the game. A window by default; --headless runs a fixed number of frames with no
// display on the fixed step, for scripted runs and CI.
//
// Exit codes: 0 the run ended; 1 the game could not start (no scene, no display or window);
// 2 the command line or the log file was refused; 3 the frame picture could not be made.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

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
#include "engine/platform/http_client.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "game/frontend/ConnManager.hpp"
#include "game_settings.hpp"

namespace {
// A bound far above any scripted run (about five and a half hours on the headless step), so that a
// slip of the keyboard is refused rather than run for days.
constexpr int MAX_FRAMES = 1'000'000;
constexpr int DEFAULT_HEADLESS_FRAMES = 600;

struct Options {
    bool headless = false;
    int frames = DEFAULT_HEADLESS_FRAMES;
    bool framesGiven = false;
    uint64_t seed = 1;
    std::string dataDir;
    std::string logFile;
    std::string scene;
    std::string dumpFrame;
    std::string server;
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
        if (!offscreen || !offscreen->writeLastFrame(o.dumpFrame)) {
            eng::Log::error("cannot write the last frame to " + o.dumpFrame);
            rc = 3;
        }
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

std::string negativeSeedProblem(std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    return first != std::string::npos && text[first] == '-' ? "the seed must not be negative: " + text : std::string();
}

// Why a picture cannot be written at path, checked before the run rather than after it; empty
// when it can.
std::string frameDumpProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    if (fs::is_directory(file, ec)) return "\"" + path + "\" is a folder, not a picture file";
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) return "the folder \"" + folder.string() + "\" does not exist";
    const bool exists = fs::exists(file, ec);
    if (::access(exists ? file.c_str() : folder.c_str(), W_OK) != 0)
        return "\"" + path + "\" cannot be written (no permission)";
    return {};
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Menagerie: a monster-collecting role-playing game"};
    Options o;
    cli.add_flag("--headless", o.headless, "Run without a display, on the fixed 0.02 s step");
    auto* framesOpt =
        cli.add_option("--frames", o.frames,
                       "Frames to run, then exit; 0 starts the game and exits before its first frame, in both modes "
                       "(default: " +
                           std::to_string(DEFAULT_HEADLESS_FRAMES) + " headless, until the window is closed otherwise)")
            ->check(CLI::Range(0, MAX_FRAMES));
    // Unsigned reading would wrap "-5" round to a huge seed; a negative seed is a mistake.
    CLI::Option* seedOpt = cli.add_option("--seed", o.seed, "Seed of the random generator, 0 or more (also makes shuffles repeat)")
        ->check(CLI::Validator(negativeSeedProblem, "NONNEGATIVE"));
    cli.add_option("--data-dir", o.dataDir, "Per-user data directory (default: $XDG_DATA_HOME/menagerie)");
    cli.add_option("--log", o.logFile, "Also write the log to this file");
    cli.add_option("--scene", o.scene, "Start in this scene instead of the first one")
        ->check(CLI::IsMember(eng::SceneRegistry::names()));
    cli.add_option("--dump-frame", o.dumpFrame,
                   "Write the last frame as a PNG picture (in a window, with --frames); with --frames 0, what is drawn "
                   "before the first frame")
        ->check(CLI::Validator(frameDumpProblem, "PNG FILE"));
    cli.add_option("--server", o.server, "Base address of the game server, http or https (default: the build's)")
        ->check(CLI::Validator(
            [](std::string& url) {
                std::string why;
                return eng::HttpClient::isWebAddress(url, &why) ? std::string() : why + ": " + url;
            },
            "URL"));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and the like end with 0; every refusal with the one code for a bad command line.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    o.framesGiven = framesOpt->count() > 0;
#ifdef GAME_HAS_SDL
    if (!o.headless && !o.dumpFrame.empty() && !o.framesGiven) {
        std::fprintf(stderr, "--dump-frame in a window needs --frames: a window that is closed draws no last frame\n");
        return 2;
    }
#endif

    if (!o.logFile.empty() && !eng::Log::setFile(o.logFile)) {
        std::fprintf(stderr, "cannot open log file %s\n", o.logFile.c_str());
        return 2;
    }
    // Without --seed the generator keeps its default start and shuffles stay cryptographic.
    if (seedOpt->count() > 0) eng::Random::seed(o.seed);

    // The per-user data directory and the stores kept in it.
    auto data = std::make_shared<eng::FileDataDir>(eng::DataDir::resolveRoot(o.dataDir));
    if (auto st = data->makeDirs(data->rootDir()); !st) eng::Log::error(st.error());
    eng::DataDir::install(data);
    eng::PreferenceStore::install(std::make_shared<eng::FilePreferenceStore>(data));
    eng::CredentialStore::install(std::make_shared<eng::FileCredentialStore>(data));
    eng::Device::install(std::make_shared<eng::SystemDevice>(game_settings::kAppVersion));
    if (!o.server.empty()) ConnManager::setServerSiteURL(o.server);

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
        w.frames = o.framesGiven ? o.frames : -1;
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
