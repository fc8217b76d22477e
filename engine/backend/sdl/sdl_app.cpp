/*
 * Opens the SDL window and runs the game in it: each pass polls SDL events into the input feed,
 * steps the game by the measured time, presents the picture and waits out what is left of the
 * display's interval. The helpers before run() translate keys and coordinates and save
 * screenshots. run() sets up window, renderer, audio and frame target in that order, and lets the
 * frame target and the audio backend go before the renderer and the mixer they use. Failing to get
 * a window or a renderer ends the run with code 1; missing audio does not.
 */
#include "engine/backend/sdl/sdl_app.hpp"

#include <SDL.h>

#include <map>
#include <string>
#include <vector>


#include "engine/audio/audio_backend.hpp"
#include "engine/backend/sdl/sdl_audio.hpp"
#include "engine/backend/sdl/sdl_frame.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/core/application.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/platform/image_codec.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/time/datetime.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/pointer_router.hpp"

namespace eng {
namespace {

// Letters, digits and F1 to F12 are mapped by offset, so Key has to keep each of those runs
// unbroken and in SDL's order: SDLK_c is 2 past SDLK_a and gives Key::A + 2. Other keys go through
// the table; one that is not there returns false and leaves out untouched.
bool mapKey(SDL_Keycode k, Key& out) {
    if (k >= SDLK_a && k <= SDLK_z) {
        out = Key(int(Key::A) + (k - SDLK_a));
        return true;
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        out = Key(int(Key::Num0) + (k - SDLK_0));
        return true;
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        out = Key(int(Key::F1) + (k - SDLK_F1));
        return true;
    }
    static const std::map<SDL_Keycode, Key> table = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_TAB, Key::Tab},       {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::KeypadEnter}, {SDLK_KP_PLUS, Key::KeypadPlus}, {SDLK_KP_MINUS, Key::KeypadMinus},
        {SDLK_SPACE, Key::Space}, {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},     {SDLK_LSHIFT, Key::LShift},
        {SDLK_RSHIFT, Key::RShift}, {SDLK_LCTRL, Key::LCtrl},   {SDLK_RCTRL, Key::RCtrl},
        {SDLK_LALT, Key::LAlt},     {SDLK_RALT, Key::RAlt},
    };
    auto it = table.find(k);
    if (it == table.end()) return false;
    out = it->second;
    return true;
}

// SDL counts from the top-left; the game's pointer pixels count from the bottom-left.
Vec2 toGame(float x, float y) { return {x, float(Screen::height()) - y}; }

void writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> png = ImageCodec::encodePng(Bitmap(w, h, rgba));
    auto st = DataDir::current().writeBytes(path, png);
    if (st) Log::info("screenshot written: " + path);
    else Log::warning("cannot write the screenshot " + path);
}

// Takes the picture from the frame target and names the file by fourteen digits of UTC time. When
// the picture cannot be read nothing is written, and readRgba() has already logged why.
void screenshot(SdlFrame& frame) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!frame.readRgba(rgba, w, h)) return;
    std::string name = WallClock::current().nowUtc().format("yyyyMMddHHmmss");
    std::string dir = DataDir::root() + "/Screenshots";
    (void)DataDir::current().makeDirs(dir);
    writePng(dir + "/Screenshot_" + name + ".png", w, h, rgba);
}

// Video drivers that open no window anyone can see. SDL falls back on them when there is no
// display, and the game would then run unseen and unpaced.
bool drawsNowhere(const char* driver) {
    return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

constexpr int FALLBACK_REFRESH_HZ = 60;

// The display's refresh rate, or 60 when it does not say.
int refreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    // A negative display index, a failed query and a rate of 0 all end in the fallback, so run()
    // can divide by the result without meeting a zero.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return FALLBACK_REFRESH_HZ;
}
}  // namespace

int SdlApp::run(const SdlAppOptions& opt) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("no display: cannot start the window system (") + SDL_GetError() +
                   "); use --headless to run without one");
        return 1;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Only SDL_VIDEODRIVER naming the very driver in use lifts the refusal: dummy asked for and
    // dummy running goes on, while offscreen with the variable unset ends with 1. drawsNowhere()
    // is true only for a non-null driver, so the comparison after it can use the pointer.
    if (drawsNowhere(driver) && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        Log::error(std::string("no display: the window would not be seen (video driver \"") + driver +
                   "\"); set DISPLAY or WAYLAND_DISPLAY, or use --headless to run without one");
        SDL_Quit();
        return 1;
    }
    Screen::setDeviceSize({opt.windowWidth, opt.windowHeight});
    SDL_Window* window = SDL_CreateWindow("Menagerie", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.windowWidth,
                                          opt.windowHeight, SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::error(std::string("cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    // The local pointer ends with this statement, so run() itself holds no reference to the
    // backend when the mixer is closed.
    if (auto audio = makeSdlAudio()) Audio::install(audio);
    PointerRouter::install();
    installTrueTypeMetrics();
    RenderSystem::install();
    // The game's frames are drawn at its resolution and shown scaled; captures read them back.
    auto frameTarget = std::make_unique<SdlFrame>(renderer);
    RenderSystem::setRenderer(frameTarget.get());
    frameTarget->installAsFrameReader();
    SDL_StartTextInput();

    // Vsync paces the loop when the renderer has it; the cap holds it to the display's rate when
    // vsync is missing or does not wait (software renderers, some virtual displays), so the loop
    // never spins a core. With working vsync a frame already takes the whole interval and the cap
    // waits nothing.
    SDL_RendererInfo info;
    const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const int hz = refreshRate(window);
    Log::info("window on video driver " + std::string(driver ? driver : "?") + ", " + std::to_string(hz) +
              " frames a second at most" + (vsync ? " (vsync)" : " (frame cap)"));
    const double freq = double(SDL_GetPerformanceFrequency());
    // Counter ticks per frame: 1,000,000 ticks a second at 60 Hz give 16,666.
    const Uint64 interval = Uint64(freq / double(hz));

    int rc = 0;
    // Zero matches no real size, so the first pass sets the logical size before it translates any
    // event.
    int logicalW = 0, logicalH = 0;
    // From SDL's finger ids to the small pointer ids the game sees; 0 is the mouse, so fingers
    // begin at 1.
    std::map<SDL_FingerID, int> fingers;
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    for (int frame = 0; running && (opt.frames < 0 || frame < opt.frames); ++frame) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        // The game may pick another resolution at any scene start.
        if (Screen::width() != logicalW || Screen::height() != logicalH) {
            logicalW = Screen::width();
            logicalH = Screen::height();
            SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
        }
        bool wantShot = false;
        SDL_Event e;
        InputFeed& feed = Input::feed();
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    // A held key repeats its down event; only the first one reaches the game.
                    if (e.key.repeat) break;
                    Key k;
                    if (!mapKey(e.key.keysym.sym, k)) break;
                    if (e.type == SDL_KEYDOWN) {
                        feed.keyDown(k);
                        // Only noted here, since this pass's frame is not drawn yet. The game
                        // receives the key as well.
                        if (k == Key::F12) wantShot = true;
                    } else {
                        feed.keyUp(k);
                    }
                    break;
                }
                case SDL_TEXTINPUT: feed.text(e.text.text); break;
                case SDL_MOUSEMOTION:
                    // SDL also reports touches as mouse events under this id; letting them through
                    // would give one tap two pointers, 0 and the finger's.
                    if (e.motion.which != SDL_TOUCH_MOUSEID) feed.pointerMove(0, toGame(float(e.motion.x), float(e.motion.y)));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers come as touches below
                    int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                    Vec2 p = toGame(float(e.button.x), float(e.button.y));
                    if (e.type == SDL_MOUSEBUTTONDOWN) feed.pointerDown(0, p, b);
                    else feed.pointerUp(0, p, b);
                    break;
                }
                case SDL_MOUSEWHEEL: feed.wheel({float(e.wheel.x), float(e.wheel.y)}); break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // Finger positions come as fractions of the picture: with 1136 by 640, x 0.5
                    // is 568, and y 0.25 is 160 from the top, so 480 from the bottom.
                    Vec2 p = toGame(e.tfinger.x * float(logicalW), e.tfinger.y * float(logicalH));
                    if (e.type == SDL_FINGERDOWN) {
                        // Takes the lowest free id: with 1 and 2 down, lifting 1 makes the next
                        // finger 1 again, so ids stay small however many touches a run sees.
                        int id = 1;
                        while (true) {
                            bool taken = false;
                            for (auto& [f, i] : fingers) taken |= i == id;
                            if (!taken) break;
                            ++id;
                        }
                        fingers[e.tfinger.fingerId] = id;
                        feed.pointerDown(id, p, 0);
                    } else {
                        auto it = fingers.find(e.tfinger.fingerId);
                        if (it == fingers.end()) break;
                        if (e.type == SDL_FINGERMOTION) feed.pointerMove(it->second, p);
                        else {
                            feed.pointerUp(it->second, p, 0);
                            fingers.erase(it);
                        }
                    }
                    break;
                }
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::broadcastAppPause(true);
                    else if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::broadcastAppPause(false);
                    break;
                default: break;
            }
        }
        if (!running) break;
        // Read at the same point of each pass, so dt covers a whole pass, including the previous
        // present and wait.
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / freq;
        last = now;
        if (dt > 0.1) dt = 0.1;  // a stall never turns into a burst of catch-up steps
        // The frame's render phase draws into the window.
        Application::frameSeconds(dt);
        if (Application::isQuitting()) break;
        // Captures come before present(), because a picture read straight from the window need not
        // survive it.
        if (wantShot) screenshot(*frameTarget);
        const bool lastFrame = opt.frames > 0 && frame + 1 == opt.frames;
        if (lastFrame && !opt.dumpFrame.empty() && !frameTarget->writeLastFrame(opt.dumpFrame)) {
            Log::error("cannot write the last frame to " + opt.dumpFrame);
            rc = 3;
        }
        frameTarget->present();
        const Uint64 spent = SDL_GetPerformanceCounter() - frameStart;
        // Cut to whole milliseconds: at 60 Hz a pass that took 4 ms has about 12.67 ms left and
        // waits 12.
        if (spent < interval) SDL_Delay(Uint32(double(interval - spent) * 1000.0 / freq));
    }
    if (opt.frames == 0 && !opt.dumpFrame.empty()) {
        // No frame ran: the picture of the game as it starts, as headless runs give it.
        DrawList now;
        RenderSystem::build(now);
        frameTarget->draw(now);
        if (!frameTarget->writeLastFrame(opt.dumpFrame)) {
            Log::error("cannot write the last frame to " + opt.dumpFrame);
            rc = 3;
        }
    }
    // The order matters: the game quits while renderer and sound still exist, the render system
    // forgets the frame before it is destroyed, and the frame frees its drawer and texture before
    // the SDL renderer goes.
    Application::quit();
    RenderSystem::setRenderer(nullptr);
    frameTarget.reset();
    SDL_StopTextInput();
    // The backend is let go before the mixer closes, because its destructor still halts channels
    // and frees chunks through SDL_mixer.
    Audio::install(nullptr);
    closeSdlAudio();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return rc;
}

}  // namespace eng
