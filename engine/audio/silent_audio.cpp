/*
 * Hands out fresh ids from 1 and remembers only looping voices, so loops_ alone decides what
 * playing() answers.
 */
#include "engine/audio/silent_audio.hpp"

#include <algorithm>

namespace eng {

ClipHandle SilentAudio::load(const std::vector<uint8_t>&, double* lengthOut) {
    if (lengthOut) *lengthOut = kDefaultClipLength;
    return nextClip_++;
}

Voice SilentAudio::play(const AudioClip&, float, float, bool loop) {
    const Voice v = nextVoice_++;
    if (loop) loops_.push_back(v);
    return v;
}

// A one-shot was not stored, so stopping it changes nothing.
void SilentAudio::stop(Voice v) { std::erase(loops_, v); }

bool SilentAudio::playing(Voice v) const { return std::find(loops_.begin(), loops_.end(), v) != loops_.end(); }

}  // namespace eng
