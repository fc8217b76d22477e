#pragma once
// The window: SDL2 video, input and sound around the engine's frame loop. Window scaling never
// changes game coordinates: the renderer keeps a logical size equal to the chosen resolution.
#include <string>

namespace eng {

struct SdlAppOptions {
    int frames = -1;           // frames to run; negative: until the window is closed; 0: none
    int windowWidth = 1136;    // the device size the game chooses its resolution from
    int windowHeight = 640;
    std::string dumpFrame;     // a PNG of the last frame drawn, written at the end of the run
};

class SdlApp {
public:
    // Runs the game until it quits or has run its frames; returns the exit code: 1 when there is
    // no display (a video driver that draws nowhere is refused unless SDL_VIDEODRIVER asks for
    // it) or no window, 3 when the last frame's picture cannot be written. The loop never runs
    // faster than the display refreshes: vsync when the renderer has it, and a frame cap at the
    // display's rate in any case.
    static int run(const SdlAppOptions& opt);
};

}  // namespace eng
