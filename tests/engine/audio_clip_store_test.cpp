/*
 * Checks how the clip store answers for keys defined as silent, without an asset, missing or
 * backed by file bytes, and for keys never defined. Asynchronous requests stay pending until a
 * test steps the app, so their answers are collected in callbacks and compared afterwards, while
 * direct lookups return at once. Clip names and the decoding of a file on disk are tested apart
 * from loading.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/clip_store.hpp"
#include "engine/testing/test_app.hpp"

using namespace eng;

namespace {
struct Answer {
    ClipLoadStatus status;
    const AudioClip* clip;
};
}  // namespace

TEST(AudioClipStore, AsynchronousLoadsAnswerInALaterFrameInOrder) {
    TestApp app;
    ClipStore::defineSilent("Assets/Sounds/attack/attack_slash_sound.mp3", 1.2);
    ClipStore::defineNoAsset("Assets/Sounds/empty_sound.mp3");
    ClipStore::defineMissing("Assets/Sounds/gone_sound.mp3");
    struct Case {
        std::string key;
        ClipLoadStatus status;
        std::string name;
        double length;
    };
    // Listed in the order they are requested, since the answers are compared by position. The
    // unlisted key was never defined and still loads, with the default length; only a key defined
    // as missing fails.
    std::vector<Case> cases = {
        {"Assets/Sounds/attack/attack_slash_sound.mp3", ClipLoadStatus::Ok, "attack/attack_slash_sound", 1.2},
        {"Assets/Sounds/unlisted_sound.mp3", ClipLoadStatus::Ok, "unlisted_sound", kDefaultClipLength},
        {"Assets/Sounds/empty_sound.mp3", ClipLoadStatus::NoAsset, "", 0},
        {"Assets/Sounds/gone_sound.mp3", ClipLoadStatus::Failed, "", 0},
    };
    std::vector<std::pair<std::string, Answer>> answers;
    // The callback runs in a later frame, so it takes its own copy of the key, while answers is
    // shared by reference and outlives the step.
    for (auto& c : cases)
        ClipStore::loadAsync(c.key, [&answers, key = c.key](ClipLoadStatus s, const AudioClip* clip) {
            answers.push_back({key, {s, clip}});
        });
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    app.step();
    // Must hold before the loop, which indexes answers by the position of the case.
    ASSERT_EQ(answers.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(answers[i].first, c.key);
        EXPECT_EQ(answers[i].second.status, c.status) << c.key;
        if (c.status == ClipLoadStatus::Ok) {
            ASSERT_NE(answers[i].second.clip, nullptr) << c.key;
            EXPECT_EQ(answers[i].second.clip->name, c.name);
            EXPECT_DOUBLE_EQ(answers[i].second.clip->length, c.length);
            EXPECT_EQ(ClipStore::get(c.key), answers[i].second.clip) << "the same clip, loaded once";
        } else {
            EXPECT_EQ(answers[i].second.clip, nullptr) << c.key;
            EXPECT_EQ(ClipStore::get(c.key), nullptr) << c.key;
        }
    }
}

TEST(AudioClipStore, ARequestMadeDuringAFrameWaitsForTheNext) {
    TestApp app;
    int answered = 0;
    // Asked from inside an answer, that is, in the middle of a frame.
    ClipStore::loadAsync("BGMs/bgm_battle", [&](ClipLoadStatus, const AudioClip*) {
        ++answered;
        ClipStore::loadAsync("BGMs/bgm_battle", [&](ClipLoadStatus, const AudioClip*) { ++answered; });
    });
    app.step();
    EXPECT_EQ(answered, 1);
    // The outer request has been answered and is gone; the one pending is the request made from
    // inside its answer.
    EXPECT_EQ(ClipStore::pendingCount(), 1);
    app.step();
    EXPECT_EQ(answered, 2);
}

TEST(AudioClipStore, FilesAreDecodedByTheBackendAndPendingLoadsEndWithTheTest) {
    {
        TestApp app;
        ClipStore::defineFile("Assets/Sounds/file_sound.mp3", {1, 2, 3});
        const AudioClip* clip = ClipStore::get("Assets/Sounds/file_sound.mp3");
        ASSERT_NE(clip, nullptr);
        EXPECT_NE(clip->h, 0u);
        // Still unanswered when the block ends its TestApp, and made without a callback. The next
        // app must start with nothing pending, or one test's loads would leak into another.
        ClipStore::loadAsync("Assets/Sounds/file_sound.mp3", nullptr);
    }
    TestApp next;
    EXPECT_EQ(ClipStore::pendingCount(), 0);
}

TEST(AudioClipStore, ClipNames) {
    struct Case {
        const char* key;
        const char* name;
    };
    // The name loses the extension and a leading "Assets/Sounds/" or "BGMs/", but keeps other
    // folders, as "Other/x" does. "v1.2/theme" shows that a dot in a folder name does not count as
    // the start of an extension.
    for (auto c : std::vector<Case>{{"Assets/Sounds/click/click1_sound.mp3", "click/click1_sound"},
                                    {"BGMs/bgm_battle", "bgm_battle"},
                                    {"BGMs/v1.2/theme", "v1.2/theme"},
                                    {"Other/x.ogg", "Other/x"}})
        EXPECT_EQ(ClipStore::clipName(c.key), c.name) << c.key;
}

TEST(AudioClipStore, DecodingAFileTakesTheBackendsLength) {
    TestApp app;
    // The process id keeps two runs at the same time from writing and removing each other's file.
    const std::string path = (std::filesystem::temp_directory_path() / ("menagerie_audio_clip_test_" + std::to_string(::getpid()) + ".bin")).string();
    {
        // The inner block closes the stream, so the bytes are on disk before the file is decoded.
        std::ofstream out(path, std::ios::binary);
        out << "RIFF";
    }
    struct Case {
        std::string file;
        bool decoded;
    };
    for (const Case& c : std::vector<Case>{{path, true}, {"/nonexistent/dir/none.ogg", false}, {"", false}}) {
        // Starts with a length of 2.0, so the check below can tell a length set by decoding from
        // one that a failure left untouched.
        AudioClip clip{"x", 2.0, 0, c.file};
        EXPECT_EQ(decodeClipFile(clip), c.decoded) << c.file;
        EXPECT_EQ(clip.h != 0, c.decoded) << c.file;
        EXPECT_DOUBLE_EQ(clip.length, c.decoded ? kDefaultClipLength : 2.0) << "the null backend decodes nothing";
    }
    // Two of the three cases fail but just one warning is expected, so one of them has to fail
    // without this message.
    EXPECT_EQ(app.log().count("cannot read the sound file", Log::Warning), 1);
    std::remove(path.c_str());
}
