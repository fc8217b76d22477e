/*
 * Drives the static SoundManager calls frame by frame and checks what arrives in the audio event
 * record: clip, volume, pitch, position and the life of the temporary object that carries an
 * effect. A request by name first loads its clip, so a test has to call app.step() before it looks
 * for the play, while PlayAudioClip gets its clip directly and sounds within the call. Clips with
 * a chosen length or a chosen failure are declared in the ClipStore under effectKey before the
 * request that uses them. The record keeps growing during a test, so later counts include earlier
 * plays unless it is cleared.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/platform/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "game/core/UserPref.hpp"
#include "tests/game/core/SoundManagerTestSupport.hpp"

using sound_test::effectKey;
using sound_test::SoundFixture;

namespace {
struct SoundManagerEffects : SoundFixture {};
}  // namespace

TEST_F(SoundManagerEffects, NamesAndShortcutsAddressTheirEffects) {
    struct Case {
        const char* what;
        std::function<void()> request;
        std::string clip;
    };
    std::vector<Case> cases = {
        {"a bare name gets the suffix", [] { SoundManager::play("reset", 0, false, -1); }, "reset_sound"},
        {"a full name stays", [] { SoundManager::play("reset_sound", 0, false, -1); }, "reset_sound"},
        {"a folder name", [] { SoundManager::play("attack/attack_slash"); }, "attack/attack_slash_sound"},
        {"error", [] { SoundManager::playError(); }, "error_sound"},
        {"big error", [] { SoundManager::playErrorBig(); }, "error_big_sound"},
        {"click 4", [] { SoundManager::playClick(4); }, "click/click4_sound"},
        {"cancel", [] { SoundManager::playCancel(); }, "cancel_sound"},
        {"beep 3", [] { SoundManager::playBeep(3); }, "beep/beep3_sound"},
        {"attack", [] { SoundManager::playAttack(); }, "attack/attack_punch_sound"},
        {"critical", [] { SoundManager::playAttackCritical(); }, "attack/attack_critical_sound"},
        {"miss", [] { SoundManager::playAttackMiss(); }, "attack/attack_miss_sound"},
        {"pick-up", [] { SoundManager::playPickUp(); }, "pickup_sound"},
        {"jump", [] { SoundManager::playJump(); }, "jump_sound"},
    };
    // Both reset cases end in the same clip, so the record is emptied for each case to keep the
    // size at 1.
    for (auto& c : cases) {
        audio().clear();
        c.request();
        EXPECT_TRUE(audio().plays().empty()) << c.what << ": the sound is loaded first";
        app.step();
        auto played = audio().plays();
        // Must be an ASSERT: played[0] below would read outside an empty vector.
        ASSERT_EQ(played.size(), 1u) << c.what;
        EXPECT_EQ(played[0].clip, c.clip) << c.what;
        EXPECT_FLOAT_EQ(played[0].volume, UserPref::DEFAULT_VOLUME) << c.what;
        EXPECT_FLOAT_EQ(played[0].pitch, 1.0f) << c.what;
        app.advance(0.5);
    }
}

TEST_F(SoundManagerEffects, CheckedRequestsInsideTheWindowAreDropped) {
    // A length of 1.2 s gives a window of 0.6 s, so the steps at 0.3 and 0.55 fall inside it and
    // the one at 0.66 outside. Had the unchecked play at 0.5 opened a window too, that would last
    // until about 1.1 s and the request at 0.66 would be dropped.
    eng::ClipStore::defineSilent(effectKey("heal_sound"), 1.2);
    // Two checked requests in one frame: the second finds the first in the window on completion.
    SoundManager::play("heal_sound", 0, true, -1);
    SoundManager::play("heal", 0, true, -1);
    app.step();
    EXPECT_EQ(plays("heal_sound"), 1);
    // Read after the step that completed the load, since the window counts from the play and not
    // from the request.
    const double opened = eng::Time::time();

    struct Step {
        double at;  // seconds after the window opened
        bool check;
        // A running total, as the record is not cleared between steps: the dropped request at 0.55
        // leaves it at 2.
        int expectedPlays;
        const char* what;
    };
    std::vector<Step> steps = {
        {0.3, true, 1, "checked, inside the window (0.5 x 1.2 s)"},
        {0.5, false, 2, "unchecked always plays"},
        {0.55, true, 2, "an unchecked play opened no window of its own, the first one still holds"},
        {0.66, true, 3, "checked, after the window"},
    };
    // The wait ends on the first frame at or past s.at and the load takes one more step, so the
    // times in the table keep some distance from the 0.6 s edge.
    for (auto& s : steps) {
        while (eng::Time::time() - opened < s.at) app.step();
        SoundManager::play("heal_sound", 0, s.check, -1);
        app.step();
        EXPECT_EQ(plays("heal_sound"), s.expectedPlays) << s.what;
    }
}

TEST_F(SoundManagerEffects, CheckedRequestsStillLoadingWhenTheFirstCompletesAreDropped) {
    eng::Addressables::setLatencyFrames(3);
    SoundManager::play("cure", 0, true, -1);
    app.step();
    SoundManager::play("cure", 0, true, -1);  // the first is still loading: nothing to check against yet
    SoundManager::play("cure", 0, false, -1);
    // The first request is already one step along, so four more steps cover its latency of 3
    // frames and that of the two requests made a step later.
    app.step(4);
    EXPECT_EQ(plays("cure_sound"), 2) << "the first and the unchecked one";
}

TEST_F(SoundManagerEffects, ShortcutsWithTheCheckUseASmallWindow) {
    // 0.02 x 0.3 s: over after one frame.
    SoundManager::playPickUp();
    SoundManager::playPickUp();
    app.step();
    EXPECT_EQ(plays("pickup_sound"), 1);
    // The window is only 0.006 s, so this one step passes it and the third request is heard, which
    // brings the total to 2.
    app.step();
    SoundManager::playPickUp();
    app.step();
    EXPECT_EQ(plays("pickup_sound"), 2);
}

TEST_F(SoundManagerEffects, VolumeAndPitch) {
    // The last argument is the volume: 0.5 is used as given, while the -1 passed in other tests
    // takes the volume held by the manager.
    SoundManager::play("explicit", 0, false, 0.5f);
    app.step();
    EXPECT_FLOAT_EQ(audio().plays("explicit_sound").at(0).volume, 0.5f);

    // Five seconds keep this effect sounding while the volume is changed, so its voice can still
    // be asked for its volume afterwards.
    eng::ClipStore::defineSilent(effectKey("long_sound"), 5.0);
    SoundManager::play("long");
    app.step();
    eng::Voice before = audio().plays("long_sound").at(0).voice;
    SoundManager::setSFXVolume(0.3f);
    EXPECT_FLOAT_EQ(UserPref::getSFXVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().volumeOf(before), UserPref::DEFAULT_VOLUME) << "an effect already playing keeps its volume";
    SoundManager::play("after");
    app.step();
    EXPECT_FLOAT_EQ(audio().plays("after_sound").at(0).volume, 0.3f);

    // A variation of 0.3 around the normal pitch of 1.0 allows 0.7 to 1.3. The set drops equal
    // values, so a size above 1 means that at least two of the twelve plays differ.
    std::set<float> pitches;
    for (int i = 0; i < 12; ++i) SoundManager::play("monster", 0.3f, false, -1);
    app.step();
    for (auto& e : audio().plays("monster_sound")) {
        EXPECT_GE(e.pitch, 0.7f);
        EXPECT_LE(e.pitch, 1.3f);
        pitches.insert(e.pitch);
    }
    EXPECT_EQ(audio().playCount("monster_sound"), 12);
    EXPECT_GT(pitches.size(), 1u) << "the pitch varies";
}

TEST_F(SoundManagerEffects, FailuresPlayNothing) {
    // The first clip fails in the load itself, the second loads but holds no clip, so each takes
    // its own path to its own warning.
    eng::ClipStore::defineMissing(effectKey("gone_sound"));
    eng::ClipStore::defineNoAsset(effectKey("hollow_sound"));
    struct Case {
        const char* what;
        std::function<void()> request;
        const char* warning;
    };
    std::vector<Case> cases = {
        {"empty name", [] { SoundManager::play(""); }, "soundEffectName is null!"},
        {"cannot be loaded", [] { SoundManager::play("gone"); }, "load audio clip failed!"},
        {"loaded without clip", [] { SoundManager::play("hollow"); }, "cannot get the clip data! soundEffectName: hollow_sound"},
        {"a clip to play is missing",
         [] { EXPECT_EQ(SoundManager::PlayAudioClip(nullptr), nullptr); },
         "clip is null!"},
    };
    for (auto& c : cases) {
        // Cleared for each case so that the count of exactly 1 belongs to this request alone.
        app.log().clear();
        c.request();
        app.step(2);
        EXPECT_EQ(app.log().count(c.warning, eng::Log::Warning), 1) << c.what << "\n" << app.log().tail(5);
        EXPECT_TRUE(audio().plays().empty()) << c.what;
        EXPECT_TRUE(oneShots().empty()) << c.what;
    }

    // The flag is set on the live instance and affects both effects and music. events() also lists
    // stops and pauses, so an empty list says more than an empty plays().
    sm->bMute = true;
    SoundManager::play("quiet");
    SoundManager::playBGM("bgm_quiet");
    app.step(2);
    EXPECT_TRUE(audio().events().empty()) << "muted";
    EXPECT_EQ(eng::Addressables::pendingCount(), 0u) << "a muted manager loads nothing";
    EXPECT_EQ(SoundManager::getCurrBgmName(), "bgm_quiet") << "the name is recorded all the same";
}

TEST_F(SoundManagerEffects, OneShotsLiveOnTemporaryObjectsOfTheCurrentScene) {
    eng::ClipStore::defineSilent(effectKey("door_sound"), 0.8);
    // The z of 99 is not used: the shot ends up at -10. The sixth argument is the duration, where
    // -1 keeps the clip's own 0.8 s.
    SoundManager::play(3, 4, 99, "door", 0, -1, false, 0.5f, -1);
    app.step();
    auto shots = oneShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->transform().position(), eng::Vec3(3, 4, -10)) << "depth from the camera";
    EXPECT_FALSE(shots[0]->scene()->persistent());
    // The Ref turns false once the object is destroyed, which a plain pointer could not show.
    eng::Ref<eng::GameObject> shot = shots[0];
    // The wait below ends when the object goes; the bound of 3 s keeps a shot that is never
    // destroyed from hanging the test.
    const double started = eng::Time::time();
    while (shot && eng::Time::time() - started < 3) app.step();
    EXPECT_NEAR(eng::Time::time() - started, 0.8, 0.021) << "destroyed after the clip's length";

    // A given duration cuts the effect short.
    SoundManager::play(0, 0, 0, "door", 0, 0.2f, false, 0.5f, -1);
    app.step();
    shot = oneShots().at(0);
    // The first door play is still in the record, so the newest one is at the back.
    eng::Voice v = audio().plays("door_sound").back().voice;
    // 0.22 s is just past the duration of 0.2 and far short of the clip's 0.8, so only the given
    // duration can have ended the shot.
    app.advance(0.22);
    EXPECT_FALSE(shot);
    EXPECT_EQ(audio().history(v).back().kind, eng::AudioEvent::Stop);
}

TEST_F(SoundManagerEffects, APlayedClipIgnoresPitchAndDurationAndReadsTheStoredVolume) {
    eng::AudioClip tick{"tick", 0.5, 0};
    UserPref::setSFXVolume(0.25f);  // stored, not yet read by the manager
    // Both values would show if they were used: 0.3 would vary the pitch, and 5 s would keep the
    // object alive well beyond the check at 0.52 s. The clip also plays under its own name, with
    // no suffix added.
    eng::AudioSource* src = SoundManager::PlayAudioClip(&tick, 0.3f, 5.0f, -1);
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->isPlaying()) << "plays at once, no load";
    auto e = audio().plays("tick").at(0);
    EXPECT_FLOAT_EQ(e.pitch, 1.0f);
    EXPECT_FLOAT_EQ(e.volume, 0.25f);
    eng::Ref<eng::GameObject> g = &src->gameObject();
    app.advance(0.52);
    EXPECT_FALSE(g) << "gone after the clip's length, not the duration asked";
}

TEST_F(SoundManagerEffects, ASceneChangeEndsOneShotsButNotTheMusic) {
    eng::SceneRegistry::add(960, "SoundSceneA", [](eng::SceneBuilder&) {});
    eng::SceneRegistry::add(961, "SoundSceneB", [](eng::SceneBuilder&) {});
    app.loadScene("SoundSceneA");
    // Ten seconds are far more than this test runs, so the Stop found later comes from the scene
    // change and not from the clip's end.
    eng::ClipStore::defineSilent(effectKey("long_sound"), 10.0);
    SoundManager::playBGM("bgm_town");
    SoundManager::play("long");
    app.step();
    ASSERT_EQ(plays("long_sound"), 1);
    eng::Voice shot = audio().plays("long_sound")[0].voice;
    app.loadScene("SoundSceneB");
    EXPECT_FALSE(audio().playing(shot));
    EXPECT_EQ(audio().history(shot).back().kind, eng::AudioEvent::Stop);
    EXPECT_TRUE(oneShots().empty());
    EXPECT_TRUE(SoundManager::isPlayingBGM());
    EXPECT_EQ(SoundManager::Instance(), sm) << "the manager survives";
}

TEST_F(SoundManagerEffects, EffectsSoundFromTheMainCamera) {
    eng::GameObject* camObj = eng::create("Main Camera");
    camObj->add<eng::Camera>();
    // A depth other than the -10 seen for one-shots elsewhere shows that the position follows this
    // camera.
    camObj->transform().setPosition({5, 6, -20});
    struct Case {
        const char* what;
        std::function<void()> request;
        eng::Vec3 at;
    };
    std::vector<Case> cases = {
        {"by name", [] { SoundManager::play("cancel"); }, {5, 6, -20}},
        {"at a point: x and y kept, depth from the camera",
         [] { SoundManager::play(1, 2, 3, "cancel", 0, -1, false, 0.5f, -1); }, {1, 2, -20}},
    };
    for (auto& c : cases) {
        c.request();
        app.step();
        auto shots = oneShots();
        ASSERT_EQ(shots.size(), 1u) << c.what;
        EXPECT_EQ(shots[0]->transform().position(), c.at) << c.what;
        // Lets this shot end, so that oneShots() holds a single object in the next case.
        app.advance(0.4);
    }
}

TEST_F(SoundManagerEffects, TheAssetManifestGivesLengths) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    fs::path dir = fs::temp_directory_path() / ("menagerie_sound_manifest_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The enclosing block closes the stream, so the manifest is fully written before
        // setAssetsDir points at it.
        std::ofstream out(dir / "manifest.json");
        // Effects are listed by path and extension, music by its bare resource name. The third
        // entry names a file that is never created here.
        out << R"({"Assets/Sounds/door_sound.mp3": {"length": 0.8},)"
            << R"( "BGMs/bgm_listed": {"length": 30},)"
            << R"( "Assets/Sounds/broken_sound.mp3": {"file": "Sounds/none.ogg"}})";
    }
    eng::Resources::setAssetsDir(dir.string());
    SoundManager::play("door");
    SoundManager::play("broken");
    app.step();
    ASSERT_EQ(oneShots().size(), 2u);
    eng::Ref<eng::GameObject> door = oneShots()[0];
    EXPECT_TRUE(app.log().contains("sound file missing", eng::Log::Warning)) << "a listed file that is not there plays silent";
    // The two checks bracket the listed length: at 0.5 s the object is still there, at 0.82 s it
    // is gone.
    app.advance(0.5);
    EXPECT_TRUE(door) << "the door sound lasts 0.8 s";
    app.advance(0.32);
    EXPECT_FALSE(door);
    SoundManager::playBGM("bgm_listed", true);
    EXPECT_TRUE(SoundManager::isPlayingBGM());
    fs::remove_all(dir);
}
