/*
 * Drives audio sources on a test app whose backend records each call it gets as an event. A test
 * makes a source on a fresh object, plays it, moves the clock on or changes the object, then
 * compares the source's own state with the backend's history for that voice. Tests copy the voice
 * into a local first, because playing again gives the source another one and some cases destroy
 * the source. The last test swaps the recording backend for a silent one.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip_store.hpp"
#include "engine/audio/silent_audio.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/time.hpp"

using namespace eng;

namespace {
struct AudioSourceTest : ::testing::Test {
    TestApp app;
    // One second long, the length the timings below are reckoned against. Sources get its address,
    // not a copy, and the backend is asked for its plays by the name.
    AudioClip clip{"beep", 1.0, 0};

    // Builds a new object for each call and returns the source unplayed, so a test can still set
    // fields that must be in place when play() is called.
    AudioSource& makeSource(const char* name = "Speaker") {
        auto& src = create(name)->add<AudioSource>();
        src.clip = &clip;
        return src;
    }
    // Strips the history to its kinds in call order, so one comparison catches a missing, extra or
    // misplaced backend call.
    std::vector<AudioEvent::Kind> kinds(Voice v) {
        std::vector<AudioEvent::Kind> out;
        for (auto& e : app.audio().history(v)) out.push_back(e.kind);
        return out;
    }
};
}  // namespace

TEST_F(AudioSourceTest, PlayPauseStopOverAVoicesLife) {
    AudioSource& src = makeSource();
    src.volume = 0.5f;
    src.pitch = 1.2f;
    src.play();
    Voice v = src.voice();
    // A started sound must have a nonzero voice; the history check at the end depends on it.
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(src.isPlaying());
    auto plays = app.audio().plays("beep");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.2f);
    EXPECT_FALSE(plays[0].loop);

    app.advance(0.4);
    src.pause();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(src.isPaused());
    // Paused time does not count toward the clip's length.
    app.advance(2.0);
    src.unpause();
    EXPECT_TRUE(src.isPlaying());
    // Heard time is now 0.8 of 1.0 seconds, so the clip still plays; the next 0.4 brings it to 1.2
    // and past the end. Had the two paused seconds counted, it would be over already.
    app.advance(0.4);
    EXPECT_TRUE(src.isPlaying());
    app.advance(0.4);
    EXPECT_FALSE(src.isPlaying()) << "ended after one second of hearing";
    src.stop();  // nothing left to stop: no call reaches the backend
    EXPECT_EQ(kinds(v), (std::vector{AudioEvent::Play, AudioEvent::Pause, AudioEvent::Resume}));
}

TEST_F(AudioSourceTest, PlayingAgainRestartsAndALoopRunsUntilStopped) {
    AudioSource& src = makeSource();
    src.loop = true;
    src.play();
    Voice first = src.voice();
    // Five times the clip's length, so only the loop flag can keep it playing.
    app.advance(5.0);
    EXPECT_TRUE(src.isPlaying());
    src.play();
    EXPECT_NE(src.voice(), first);
    // The restart must stop the old voice itself, or both would sound at once.
    EXPECT_EQ(kinds(first), (std::vector{AudioEvent::Play, AudioEvent::Stop}));
    src.stop();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_FALSE(app.audio().isSounding("beep"));
}

TEST_F(AudioSourceTest, NothingStartsWithoutClipOrOnAnInactiveObject) {
    AudioSource& none = makeSource("NoClip");
    none.clip = nullptr;
    none.play();
    EXPECT_FALSE(none.isPlaying());

    AudioSource& off = makeSource("Off");
    off.gameObject().setActive(false);
    off.play();
    EXPECT_FALSE(off.isPlaying());
    EXPECT_TRUE(app.log().contains("not active and enabled", Log::Warning));
    // The log covers both sources: each refusal happens before the backend is called.
    EXPECT_TRUE(app.audio().events().empty());
}

TEST_F(AudioSourceTest, VolumeReachesThePlayingVoiceBySetterOrField) {
    AudioSource& src = makeSource();
    // Looping keeps one voice alive through the step, so each volume is read from the same sound.
    src.loop = true;
    src.play();
    src.setVolume(0.3f);
    // Read without a step in between: the setter applies at once, unlike the field write that
    // follows.
    EXPECT_FLOAT_EQ(app.audio().volumeOf(src.voice()), 0.3f);
    src.volume = 0.7f;  // written by hand: applied in the late phase
    app.step();
    EXPECT_FLOAT_EQ(app.audio().volumeOf(src.voice()), 0.7f);
    src.setVolume(3.0f);
    EXPECT_FLOAT_EQ(app.audio().volumeOf(src.voice()), 1.0f) << "the backend gets 0..1";
}

TEST_F(AudioSourceTest, TheSoundEndsWithItsObject) {
    // Each way of ending a sound, with a label that names both the object and the failing case.
    struct Case {
        const char* what;
        std::function<void(AudioSource&)> end;
    };
    std::vector<Case> cases = {
        {"object destroyed", [](AudioSource& s) { destroy(&s.gameObject()); }},
        {"component destroyed", [](AudioSource& s) { destroy(&s); }},
        {"object deactivated", [](AudioSource& s) { s.gameObject().setActive(false); }},
        {"component disabled", [](AudioSource& s) { s.setEnabled(false); }},
    };
    for (auto& c : cases) {
        AudioSource& src = makeSource(c.what);
        // A looping sound cannot run out by itself, so the Stop found below must come from the
        // case's action.
        src.loop = true;
        src.play();
        // Saved beforehand because two of the cases destroy the source; after c.end(src) only the
        // voice may be used.
        Voice v = src.voice();
        c.end(src);
        app.step();
        EXPECT_FALSE(app.audio().playing(v)) << c.what;
        EXPECT_EQ(app.audio().history(v).back().kind, AudioEvent::Stop) << c.what;
    }
}

TEST_F(AudioSourceTest, ACopyHoldsTheSettingsButIsSilent) {
    AudioSource& src = makeSource();
    src.volume = 0.4f;
    src.loop = true;
    src.play();
    GameObject* copy = instantiate(src.gameObject());
    auto* dup = copy->get<AudioSource>();
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(dup->clip, &clip);
    EXPECT_FLOAT_EQ(dup->volume, 0.4f);
    EXPECT_TRUE(dup->loop);
    // Settings are copied but the voice is not. If it were shared, destroying the copy would
    // silence the original.
    EXPECT_FALSE(dup->isPlaying());
    destroy(copy);
    app.step();
    EXPECT_TRUE(src.isPlaying()) << "destroying the copy leaves the original's sound alone";
}

TEST_F(AudioSourceTest, OneShotLivesForItsDuration) {
    struct Case {
        const char* what;
        double duration;
        double lifetime;
    };
    // A duration of -1 selects the clip's own length. Pitch does not shorten it: dividing by 1.1
    // would give about 0.91 seconds, outside the tolerance of 0.021 around 1.0.
    std::vector<Case> cases = {{"clip length", -1, 1.0}, {"given duration", 0.3, 0.3}};
    for (auto& c : cases) {
        AudioSource* src = AudioSource::playOneShot(clip, {1, 2, -10}, 0.6f, 1.1f, c.duration);
        // The Ref turns false once the object is destroyed, which lets the loop below watch for
        // that; src itself would dangle. The five-second limit keeps a one-shot that never ends
        // from hanging the test.
        Ref<GameObject> g = &src->gameObject();
        EXPECT_EQ(g->name(), "One shot audio") << c.what;
        EXPECT_EQ(g->transform().position(), Vec3(1, 2, -10)) << c.what;
        EXPECT_TRUE(src->isPlaying()) << c.what;
        // The list keeps the earlier case's play as well, so only the last entry belongs to this
        // one.
        auto last = app.audio().plays("beep").back();
        EXPECT_FLOAT_EQ(last.volume, 0.6f) << c.what;
        EXPECT_FLOAT_EQ(last.pitch, 1.1f) << c.what;
        double start = Time::time();
        while (g && Time::time() - start < 5) app.step();
        EXPECT_NEAR(Time::time() - start, c.lifetime, 0.021) << c.what;
    }
}

TEST_F(AudioSourceTest, LoadingASceneEndsItsSounds) {
    SceneRegistry::add(950, "AudioA", [](SceneBuilder&) {});
    SceneRegistry::add(951, "AudioB", [](SceneBuilder&) {});
    app.loadScene("AudioA");
    // Ten seconds long, so it cannot have ended by itself when the second scene is loaded.
    AudioClip longClip{"long", 10.0, 0};
    AudioSource* shot = AudioSource::playOneShot(longClip, {}, 1);
    Voice v = shot->voice();
    GameObject* keeper = create("Keeper");
    SceneManager::makePersistent(keeper);
    auto& music = keeper->add<AudioSource>();
    music.clip = &clip;
    music.loop = true;
    music.play();
    app.loadScene("AudioB");
    EXPECT_FALSE(app.audio().playing(v));
    EXPECT_TRUE(music.isPlaying()) << "a source on a persistent object keeps playing";
}

// The batch runs' backend: music still counts as playing until stopped, a one-shot is over at once.
TEST_F(AudioSourceTest, OnTheSilentBackendALoopPlaysUntilStoppedAndAOneShotIsOverAtOnce) {
    // Replaces the backend that sources play through, while app.audio() still means the recording
    // one. That is why its event list must stay empty at the end.
    Audio::install(std::make_shared<SilentAudio>());
    AudioSource& music = makeSource("Music");
    music.loop = true;
    music.play();
    AudioSource& beep = makeSource("Beep");
    beep.play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(beep.isPlaying());
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(app.audio().events().empty());
}
