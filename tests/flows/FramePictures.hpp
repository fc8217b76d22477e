#pragma once
// Pictures a flow takes along the way: the frame as it stands, drawn by the window's drawing code
// on its offscreen renderer and written as a PNG, then each checked to be really drawn. Without
// the SDL backend nothing is drawn and nothing is checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#ifdef GAME_HAS_SDL
#include "engine/backend/sdl/sdl_frame.hpp"
#endif
#include "engine/render/draw_list.hpp"

namespace flows {

struct FramePictures {
    std::vector<std::string> pictures;
    std::vector<bool> lightAnywhere;  // per picture: its light parts stand outside the title's band
#ifdef GAME_HAS_SDL
    std::unique_ptr<eng::SdlFrame> frame = eng::SdlFrame::offscreen();
#endif

    // Written to the test's temporary folder, and also into the folder the variable copyTo names
    // when it is set.
    void take(const std::string& name, const char* copyTo = nullptr, bool anywhere = false) {
#ifdef GAME_HAS_SDL
        if (!frame) return;
        eng::DrawList now;
        eng::RenderSystem::build(now);
        frame->draw(now);
        const std::string png = ::testing::TempDir() + name + ".png";
        if (frame->writeLastFrame(png)) {
            pictures.push_back(png);
            lightAnywhere.push_back(anywhere);
        }
        if (const char* dir = copyTo ? std::getenv(copyTo) : nullptr)
            frame->writeLastFrame(std::string(dir) + "/" + name + ".png");
#else
        (void)name, (void)copyTo, (void)anywhere;
#endif
    }

    // count pictures were written and each is drawn (not blank).
    void expectDrawn(size_t count) const {
#ifdef GAME_HAS_SDL
        ASSERT_EQ(pictures.size(), count);
#ifdef FRAME_CHECK_EXE
        for (size_t i = 0; i < pictures.size(); ++i) {
            const std::string& png = pictures[i];
            const char* mode = lightAnywhere[i] ? " --anywhere" : "";
            EXPECT_EQ(
                std::system((std::string("'") + FRAME_CHECK_EXE + "' '" + png + "'" + mode + " >/dev/null 2>&1").c_str()), 0)
                << png;
        }
#endif
#else
        (void)count;
#endif
    }
};

}  // namespace flows
