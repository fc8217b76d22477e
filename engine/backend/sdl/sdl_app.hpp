#pragma once
// The window: SDL2 video, input and sound around the engine's frame loop. Window scaling never
// changes game coordinates: the renderer keeps a logical size equal to the chosen resolution.
#include <string>

namespace eng {

struct SdlAppOptions {
    int frames = 0;            // 0: until the window is closed
    int windowWidth = 1136;    // the device size the game chooses its resolution from
    int windowHeight = 640;
    std::string dumpFrame;     // a PNG of the last frame drawn, written at the end of the run
};

class SdlApp {
public:
    // Runs the game until it quits; returns the exit code.
    static int run(const SdlAppOptions& opt);
};

}  // namespace eng
