#pragma once
// The backend of batch runs (the battle simulator): it plays nothing and keeps no record, so a run
// of thousands of battles costs nothing in sound. Nothing sounds, so a one-shot voice is over at
// once; a looping one counts as playing until it is stopped, as the music source expects.
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace eng {

class SilentAudio : public AudioBackend {
public:
    ClipHandle load(const std::vector<uint8_t>& bytes, double* lengthOut) override;
    Voice play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void setVolume(Voice, float) override {}
    void stop(Voice v) override;
    void pause(Voice, bool) override {}
    bool playing(Voice v) const override;

private:
    std::vector<Voice> loops_;
    Voice nextVoice_ = 1;
    ClipHandle nextClip_ = 1;
};

}  // namespace eng
