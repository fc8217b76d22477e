#pragma once
// What the real-pointer checks share: the game at home in a window larger than its logical size,
// game pixels turned into the window's pixels, and a drag by the X server's pointer (xdotool
// through XTest) that runs in the background while the game's loop goes on.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/backend/sdl/sdl_app.hpp"
#include "engine/core/application.hpp"
#include "engine/math/math.hpp"
#include "engine/platform/credential_store.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene.hpp"
#include "game_settings.hpp"

namespace pointer_smoke {

// Game pixels (from the bottom-left of the logical screen) to the window's pixels.
inline bool toWindow(eng::Vec2 p, int& x, int& y) {
    SDL_Window* w = SDL_GetWindowFromID(1);
    SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
    if (!r) return false;
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(r, &vp);
    SDL_RenderGetScale(r, &sx, &sy);
    x = int((float(vp.x) + p.x) * sx);
    y = int((float(vp.y) + float(eng::Screen::height()) - p.y) * sy);
    return true;
}

// Starts the X pointer's drag from one game point to another by way of their middle; false when
// a point has no window place yet.
inline bool dragInBackground(eng::Vec2 from, eng::Vec2 to) {
    int x1, y1, x2, y2, xm, ym;
    if (!toWindow(from, x1, y1) || !toWindow(to, x2, y2) || !toWindow((from + to) * 0.5f, xm, ym)) return false;
    SDL_Window* w = SDL_GetWindowFromID(1);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    eng::Log::info("window " + std::to_string(ww) + "x" + std::to_string(wh) + ", logical " +
                   std::to_string(eng::Screen::width()) + "x" + std::to_string(eng::Screen::height()) +
                   "; dragging from " + std::to_string(x1) + "," + std::to_string(y1) + " to " + std::to_string(x2) +
                   "," + std::to_string(y2));
    const std::string wid = "$(xdotool search --sync --name Menagerie | head -1)";
    const std::string cmd = "(W=" + wid + "; xdotool mousemove --window $W " + std::to_string(x1) + " " +
                            std::to_string(y1) + " sleep 0.3 mousedown 1 sleep 0.4 mousemove --window $W " +
                            std::to_string(xm) + " " + std::to_string(ym) + " sleep 0.3 mousemove --window $W " +
                            std::to_string(x2) + " " + std::to_string(y2) + " sleep 0.4 mouseup 1) >/dev/null 2>&1 &";
    if (std::system(cmd.c_str()) != 0) eng::Log::error("cannot start xdotool");
    return true;
}

// Runs the game at home in a 1280 x 720 window for at most 40 s with frame() called every frame,
// in a data directory of its own. 77 when xdotool is missing (the check is skipped), else the
// window's own failure or result().
inline int runAtHome(const char* name, std::function<void()> frame, std::function<int()> result) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "xdotool is missing: the real-pointer check is skipped\n");
        return 77;
    }
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    auto data = std::make_shared<eng::FileDataDir>(dir.string());
    if (auto st = data->makeDirs(data->rootDir()); !st) eng::Log::error(st.error());
    eng::DataDir::install(data);
    eng::PreferenceStore::install(std::make_shared<eng::FilePreferenceStore>(data));
    eng::CredentialStore::install(std::make_shared<eng::FileCredentialStore>(data));
    eng::Device::install(std::make_shared<eng::SystemDevice>(game_settings::kAppVersion));
    eng::Application::addHook(eng::Phase::Frame, std::move(frame));
    eng::SceneManager::load("HomeScene");
    eng::SdlAppOptions w;
    w.windowWidth = 1280;  // not the logical size: the window scales the game
    w.windowHeight = 720;
    w.frames = 60 * 40;
    const int rc = eng::SdlApp::run(w);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc != 0 ? rc : result();
}

}  // namespace pointer_smoke
