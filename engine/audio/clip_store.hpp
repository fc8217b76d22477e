#pragma once
// Where sounds come from, by key ("Assets/Sounds/click/click1_sound.mp3", "BGMs/bgm_battle"): a
// catalogue of what exists, loads by key (synchronous, or asynchronous with the answer in a later
// frame), and the loaded clips, kept for the whole run so a clip pointer never dangles.
//
// The catalogue says per key: a silent clip of a length, a file the backend decodes, an entry
// without an asset, or nothing there. Until the asset manifest lists the game's sounds, a key the
// catalogue does not name is a silent clip of the default length, so the game runs without art.
// Defining a key that was already loaded changes nothing for that clip.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace eng {

enum class ClipLoadStatus { Failed, NoAsset, Ok };

struct ClipStore {
    using Done = std::function<void(ClipLoadStatus, const AudioClip*)>;

    static void defineSilent(std::string key, double length = kDefaultClipLength);
    static void defineFile(std::string key, std::vector<uint8_t> bytes);
    // The key exists but holds no sound: an asynchronous load succeeds without a clip.
    static void defineNoAsset(std::string key);
    // The key cannot be loaded.
    static void defineMissing(std::string key);

    // The clip now, or none for a missing key, one without an asset or a file that does not decode;
    // status (when given) tells which.
    static const AudioClip* get(std::string_view key, ClipLoadStatus* status = nullptr);
    // Answers in the asynchronous phase of a later frame, never inside this call; answers come in
    // the order asked. Loading a key again gives the same clip.
    static void loadAsync(std::string key, Done done);
    // Requests still waiting for their answer.
    static int pendingCount();

    // The clip's name: the key without its folder root and extension, e.g. "click/click1_sound".
    static std::string clipName(std::string_view key);
};

}  // namespace eng
