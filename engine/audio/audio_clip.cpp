/*
 * Reads a sound file whole into memory and has the installed backend decode it.
 */
#include "engine/audio/audio_clip.hpp"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/platform/log.hpp"

namespace eng {

bool decodeClipFile(AudioClip& clip) {
    if (clip.file.empty()) return false;
    std::ifstream in(clip.file, std::ios::binary);
    if (!in) {
        Log::warning("cannot read the sound file " + clip.file);
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    double length = clip.length;
    ClipHandle h = Audio::backend().load(bytes, &length);
    if (!h) return false;
    // The clip changes only after a successful decode, so every failure above leaves its handle
    // and length as they were.
    clip.h = h;
    clip.length = length;
    return true;
}

}  // namespace eng
