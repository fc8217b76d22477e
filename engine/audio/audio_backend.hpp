#pragma once
// The seam between the engine's audio sources and whatever makes sound. The null backend (tests,
// headless runs) records every call; a mixer backend for the window plays the samples. Several
// voices play at once; a looping voice runs until it is stopped.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace eng {

// One playing instance of a clip; 0 is no voice.
using Voice = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Decodes a sound file; 0 when it cannot be decoded. lengthOut receives the length in seconds.
    virtual ClipHandle load(const std::vector<uint8_t>& bytes, double* lengthOut) = 0;
    // Starts the clip from its beginning. The whole clip is passed so that a backend can report it
    // by name; a clip with handle 0 is silent but still plays for its length.
    virtual Voice play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void setVolume(Voice v, float volume) = 0;
    virtual void stop(Voice v) = 0;
    virtual void pause(Voice v, bool paused) = 0;
    // Still sounding or paused: not stopped and, unless looping, not past its end.
    virtual bool playing(Voice v) const = 0;
};

struct Audio {
    // The backend in use: a null backend until another is installed.
    static AudioBackend& backend();
    // Installs a backend; none puts a fresh null backend back.
    static void install(std::shared_ptr<AudioBackend> backend);
};

}  // namespace eng
