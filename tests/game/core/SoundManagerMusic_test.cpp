/*
 * Checks the single music track, which sounds from sm->musicSource and is governed by the name the
 * manager remembers. Asking for the remembered name again does nothing, whether or not the track
 * sounds, so a restart needs another name, a cleared name or a resume. Unlike an effect requested
 * by name, a track starts inside the playBGM call, so most checks follow it without a step. The
 * last test covers BGMPlayer, which asks for its track after a delay and therefore needs frames to
 * run.
 */
#include <functional>

#include "game/core/BGMPlayer.hpp"
#include "game/core/UserPref.hpp"
#include "tests/game/core/SoundManagerTestSupport.hpp"

using sound_test::SoundFixture;

namespace {
struct SoundManagerMusic : SoundFixture {
    int trackStarts(const std::string& name) { return plays(name); }
};
}  // namespace

TEST_F(SoundManagerMusic, ATrackStartsOnceAndRestartsOnlyAfterTheNameIsCleared) {
    EXPECT_FALSE(SoundManager::getCurrBgmName());
    SoundManager::playBGM("bgm_battle", true);
    SoundManager::playBGM("bgm_battle", true);
    EXPECT_EQ(trackStarts("bgm_battle"), 1);
    EXPECT_TRUE(SoundManager::isPlayingBGM());
    EXPECT_EQ(SoundManager::getCurrBgmName(), "bgm_battle");
    // A copy of the event, so its voice can still be looked up after the restart has put the track
    // on a new one.
    auto start = audio().plays("bgm_battle")[0];
    EXPECT_TRUE(start.loop);
    EXPECT_FLOAT_EQ(start.volume, UserPref::DEFAULT_VOLUME);
    ASSERT_TRUE(sm->musicSource);
    EXPECT_EQ(&sm->musicSource->gameObject(), &sm->gameObject()) << "on the manager's own object";

    app.advance(3);
    // Without this the next call would be ignored like the second one above. The old voice is
    // stopped before the track is heard anew, so the two never overlap.
    SoundManager::clearCurrBgmName();
    SoundManager::playBGM("bgm_battle", true);
    EXPECT_EQ(trackStarts("bgm_battle"), 2) << "from the beginning, on a new voice";
    EXPECT_EQ(audio().history(start.voice).back().kind, eng::AudioEvent::Stop);
}

TEST_F(SoundManagerMusic, AStoppedTrackStaysSilentUntilAnotherNameIsAskedFor) {
    SoundManager::playBGM("bgm_town", true);
    SoundManager::stopBGM();
    EXPECT_FALSE(SoundManager::isPlayingBGM());
    EXPECT_EQ(SoundManager::getCurrBgmName(), "bgm_town") << "the name stays";
    // The comparison is by name and not by playing state, so this call is ignored although nothing
    // sounds. Stopping alone is no way to replay a track by name.
    SoundManager::playBGM("bgm_town", true);
    app.step();
    EXPECT_FALSE(SoundManager::isPlayingBGM());
    EXPECT_EQ(trackStarts("bgm_town"), 1);
    SoundManager::playBGM("bgm_battle", true);
    EXPECT_TRUE(SoundManager::isPlayingBGM());
    EXPECT_EQ(trackStarts("bgm_battle"), 1);
}

TEST_F(SoundManagerMusic, PauseAndResume) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool playing;
        eng::AudioEvent::Kind last;
    };
    // The order matters, as each action starts from the state the one before left. Resuming a
    // paused track logs Resume, but after a stop the same call logs Play, because there is no
    // position to go on from.
    std::vector<Case> cases = {
        {"pause", [] { SoundManager::pauseBGM(); }, false, eng::AudioEvent::Pause},
        {"resume goes on", [] { SoundManager::resumeBGM(); }, true, eng::AudioEvent::Resume},
        {"stop", [] { SoundManager::stopBGM(); }, false, eng::AudioEvent::Stop},
        {"resume after a stop plays again", [] { SoundManager::resumeBGM(); }, true, eng::AudioEvent::Play},
    };
    SoundManager::playBGM("bgm_home", true);
    for (auto& c : cases) {
        c.act();
        app.step();
        EXPECT_EQ(SoundManager::isPlayingBGM(), c.playing) << c.what;
        EXPECT_EQ(audio().events().back().kind, c.last) << c.what;
        EXPECT_EQ(audio().events().back().clip, "bgm_home") << c.what;
    }
}

TEST_F(SoundManagerMusic, NoSourceBeforeTheFirstTrackAndNothingToControl) {
    // The source is created by the first track, so each of these calls has to cope with having
    // none, and none of them may create it.
    SoundManager::stopBGM();
    SoundManager::pauseBGM();
    SoundManager::resumeBGM();
    SoundManager::setBGMVolume(0.5f);
    EXPECT_FALSE(sm->musicSource);
    EXPECT_FALSE(SoundManager::isPlayingBGM());
    EXPECT_TRUE(audio().events().empty());
}

TEST_F(SoundManagerMusic, VolumeChangesReachThePlayingTrack) {
    SoundManager::playBGM("bgm_battle", true);
    eng::Voice v = musicVoice();
    // One call does two things: it changes the voice now sounding and stores the value, which the
    // next track then starts with.
    SoundManager::setBGMVolume(0.3f);
    EXPECT_FLOAT_EQ(audio().volumeOf(v), 0.3f) << "at once";
    EXPECT_FLOAT_EQ(UserPref::getBGMVolume(), 0.3f);
    SoundManager::setSFXVolume(0.6f);
    EXPECT_FLOAT_EQ(audio().volumeOf(v), 0.3f) << "the effect volume leaves the music alone";
    // The next track starts at the stored music volume.
    SoundManager::playBGM("bgm_town", true);
    EXPECT_FLOAT_EQ(audio().plays("bgm_town").at(0).volume, 0.3f);
}

TEST_F(SoundManagerMusic, InitReadsTheStoredVolumes) {
    UserPref::setBGMVolume(0.2f);
    UserPref::setSFXVolume(0.4f);
    // The preferences were written without going through the manager, so init() has to pick them
    // up before either sound starts. Two different values, 0.2 and 0.4, would reveal a mix-up of
    // music and effects.
    sm->init();
    SoundManager::playBGM("bgm_battle", true);
    SoundManager::play("cancel");
    app.step();
    EXPECT_FLOAT_EQ(audio().plays("bgm_battle").at(0).volume, 0.2f);
    EXPECT_FLOAT_EQ(audio().plays("cancel_sound").at(0).volume, 0.4f);
}

TEST_F(SoundManagerMusic, AMissingTrackLeavesSilenceButBecomesCurrent) {
    eng::ClipStore::defineMissing("BGMs/bgm_nowhere");
    SoundManager::playBGM("bgm_town", true);
    // The change of track stops bgm_town and takes over the new name even though no clip is found,
    // so the old music does not carry on under a wrong name.
    SoundManager::playBGM("bgm_nowhere", true);
    EXPECT_FALSE(SoundManager::isPlayingBGM());
    EXPECT_EQ(SoundManager::getCurrBgmName(), "bgm_nowhere");
    EXPECT_FALSE(audio().isSounding("bgm_town"));
    EXPECT_FALSE(app.log().contains("", eng::Log::Warning)) << "no warning for a missing track";
}

TEST_F(SoundManagerMusic, TheClipFormForgetsTheName) {
    eng::AudioClip credits{"credits_theme", 60, 0};
    SoundManager::playBGM("bgm_battle", true);
    // The second argument is the loop flag, which reaches the source unchanged. A clip passed
    // directly has no name to remember, so the current name is emptied.
    SoundManager::playBGM(&credits, false);
    EXPECT_FALSE(SoundManager::getCurrBgmName());
    EXPECT_FALSE(audio().plays("credits_theme").at(0).loop);
    SoundManager::playBGM("bgm_battle", true);
    EXPECT_EQ(trackStarts("bgm_battle"), 2) << "the name was forgotten, so the same track starts again";
}

namespace {
struct BGMPlayerDelay : SoundFixture {};
}  // namespace

TEST_F(BGMPlayerDelay, StartsTheSceneMusicAfterItsDelay) {
    struct Case {
        std::string name;
        float delay;
        bool plays;
    };
    for (const Case& c : std::vector<Case>{{"bgm_cave", 1.0f, true}, {"bgm_field", 0, true}, {"", 0.5f, false}}) {
        // Both calls are needed: clearing the name lets a track start whatever came before, and
        // stopping makes isPlayingBGM() false, so that a true later on can only come from this
        // case's player.
        SoundManager::clearCurrBgmName();
        SoundManager::stopBGM();
        auto& player = eng::create("Music")->add<BGMPlayer>();
        // The fields are set before the first step, because the start phase that reads them runs
        // in that step.
        player.bgmName = c.name;
        player.delayTime = c.delay;
        const double t0 = eng::Time::time();
        app.step();  // the start phase runs the routine up to its wait
        while (eng::Time::time() - t0 < c.delay + 0.5 && !SoundManager::isPlayingBGM()) app.step();
        // The wait ends with the music or 0.5 s after the delay, so the silent case runs for about
        // 1 s before it is judged.
        const double waited = eng::Time::time() - t0;
        EXPECT_EQ(SoundManager::isPlayingBGM(), c.plays) << "'" << c.name << "'";
        if (c.plays) {
            EXPECT_GE(waited, c.delay) << c.name;
            // With a delay of 1.0 the track has to start between 1.0 and 1.041 s, which leaves a
            // little room for whole frames.
            EXPECT_LE(waited, c.delay + 0.041) << c.name;
            EXPECT_EQ(SoundManager::getCurrBgmName(), c.name);
            EXPECT_EQ(plays(c.name), 1);
        } else {
            EXPECT_FALSE(SoundManager::getCurrBgmName()) << "an empty name starts nothing";
        }
        // Comes last because player refers to a component of this object, and keeps one case's
        // player out of the next.
        eng::destroy(&player.gameObject());
    }
}
