#pragma once
// A harness for the sound manager: a test app with the recording backend, the manager created and
// initialised, and helpers to ask what the backend heard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/clip_store.hpp"
#include "engine/audio/null_audio.hpp"
#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/time.hpp"
#include "game/core/SoundManager.hpp"

namespace sound_test {

inline std::string effectKey(const std::string& name) { return "Assets/Sounds/" + name + ".mp3"; }

struct SoundFixture : ::testing::Test {
    eng::TestApp app;
    SoundManager* sm = nullptr;

    void SetUp() override {
        sm = SoundManager::Instance();
        ASSERT_NE(sm, nullptr);
        sm->init();
    }
    eng::NullAudio& audio() { return app.audio(); }
    int plays(const std::string& clip) { return audio().playCount(clip); }
    // The one-shot objects alive now.
    std::vector<eng::GameObject*> oneShots() {
        std::vector<eng::GameObject*> out;
        eng::forEachObject([&](eng::GameObject& g) {
            if (g.name() == "One shot audio" && !g.destroying()) out.push_back(&g);
        });
        return out;
    }
    eng::Voice musicVoice() { return sm->musicSource ? sm->musicSource->voice() : 0; }
};

}  // namespace sound_test
