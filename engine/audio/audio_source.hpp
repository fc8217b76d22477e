#pragma once
// A component that plays one clip at a time through the installed backend. Its sound stops when
// the component is disabled or its object deactivated or destroyed, so a scene change ends the
// sounds of that scene's objects.
#include <string>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/object.hpp"

namespace eng {

class AudioSource : public ComponentT<AudioSource> {
public:
    const AudioClip* clip = nullptr;  // clips are never released, so a plain pointer is safe
    float volume = 1;                 // 0..1; a field changed by hand reaches the sound in the late phase
    float pitch = 1;                  // playback speed factor; a backend may only approximate it
    bool loop = false;

    AudioSource() = default;
    // A copy (an instantiated template) holds the same settings but is silent.
    AudioSource(const AudioSource& other);

    // Starts the clip from its beginning, ending what this source played before. Without a clip, or
    // on a source that is not active and enabled, nothing starts.
    void play();
    void stop();
    void pause();
    void unpause();
    // Sounding: started, not paused, stopped or past its end.
    bool isPlaying() const;
    bool isPaused() const { return paused_ && voice_ && Audio::backend().playing(voice_); }
    // Sets the volume and applies it at once to what plays.
    void setVolume(float v);
    Voice voice() const { return voice_; }

    void onLateFrame() override;
    void onDisabled() override;
    void onDestroyed() override;
    std::string describe() const override;

    // Plays clip once on a new object "One shot audio" at position in the active scene and destroys
    // the object after duration seconds of scaled time (the clip's length when negative).
    static AudioSource* playOneShot(const AudioClip& clip, Vec3 position, float volume, float pitch = 1,
                                    double duration = -1);

private:
    void release();

    Voice voice_ = 0;
    bool paused_ = false;
    float appliedVolume_ = 1;
};

}  // namespace eng
