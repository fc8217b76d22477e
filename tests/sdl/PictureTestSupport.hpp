#pragma once
// A picture test's frame: the SDL drawing code on its offscreen renderer, the drawn frame read
// back, the colour under a world point, and colours compared and shown.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_frame.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/scene/BaseScene.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

// Writes the last drawn frame as the frame dump writes it (also into the folder the environment
// variable envDir names, when it is set) and checks the file shows a drawn frame.
inline void dumpAndCheck(eng::SdlFrame& frame, const std::string& name, const char* envDir) {
    const std::string png = ::testing::TempDir() + name + ".png";
    EXPECT_TRUE(frame.writeLastFrame(png));
    if (const char* dir = std::getenv(envDir)) frame.writeLastFrame(std::string(dir) + "/" + name + ".png");
#ifdef FRAME_CHECK_EXE
    EXPECT_EQ(std::system((std::string("'") + FRAME_CHECK_EXE + "' '" + png + "' >/dev/null 2>&1").c_str()), 0) << png;
#endif
}

// The home scene in English, its opening already seen, with its saved state; null when it did
// not come up.
inline BaseScene* openHome(eng::TestApp& app) {
    UserPref::setLanguageCode("en");
    homeSeenBefore();
    app.loadScene("HomeScene");
    app.step(3);
    BaseScene* home = GameManager::getCurrScene();
    return home && GameData::Instance ? home : nullptr;
}

struct OffscreenPicture : ::testing::Test {
    eng::TestApp app;
    std::unique_ptr<eng::SdlFrame> frame = eng::SdlFrame::offscreen();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;

    void SetUp() override {
        ASSERT_TRUE(frame);
        eng::RenderSystem::setRenderer(frame.get());
        frame->installAsFrameReader();
    }
    void TearDown() override { eng::RenderSystem::setRenderer(nullptr); }

    eng::Color at(eng::Vec2 world) const {
        const eng::Vec3 s = eng::Camera::main()->worldToScreen({world.x, world.y, 0});
        return atScreen({s.x, s.y});
    }
    // Screen pixels, y upward.
    eng::Color atScreen(eng::Vec2 s) const {
        const int x = int(std::floor(s.x)), y = h - 1 - int(std::floor(s.y));
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        return eng::Color::fromBytes(rgba[i], rgba[i + 1], rgba[i + 2], 255);
    }
    static bool near(eng::Color a, eng::Color b, float tol = 0.06f) {
        return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
    }
    static std::string str(eng::Color c) {
        return "(" + std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) + "," +
               std::to_string(int(c.b * 255)) + ")";
    }
};
