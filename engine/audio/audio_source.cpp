/*
 * Drives at most one backend voice per source: play starts it, and pausing and volume changes
 * reach it only while the backend still reports it as playing. Replaying, stopping, disabling and
 * destroying all go through release, which clears the voice and the paused flag, so the next sound
 * starts fresh.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/platform/log.hpp"

namespace eng {
namespace {
float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// The voice, paused flag and applied volume keep their defaults, so a copy can never stop or pause
// the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentT<AudioSource>(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop) {}

void AudioSource::play() {
    release();
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::warning("cannot play an audio source that is not active and enabled: " + gameObject().name());
        return;
    }
    // Stored unclamped, like the field it is compared with in onLateFrame: a volume of 1.5 sounds
    // as 1 but matches 1.5, so it is not sent again each frame.
    appliedVolume_ = volume;
    voice_ = Audio::backend().play(*clip, clampVolume(volume), pitch, loop);
}

void AudioSource::stop() { release(); }

void AudioSource::pause() {
    if (!voice_ || paused_ || !Audio::backend().playing(voice_)) return;
    paused_ = true;
    Audio::backend().pause(voice_, true);
}

void AudioSource::unpause() {
    if (!voice_ || !paused_) return;
    paused_ = false;
    Audio::backend().pause(voice_, false);
}

bool AudioSource::isPlaying() const { return voice_ && !paused_ && Audio::backend().playing(voice_); }

void AudioSource::setVolume(float v) {
    volume = v;
    appliedVolume_ = v;
    if (voice_ && Audio::backend().playing(voice_)) Audio::backend().setVolume(voice_, clampVolume(v));
}

void AudioSource::onLateFrame() {
    if (volume != appliedVolume_) setVolume(volume);
}

void AudioSource::onDisabled() { release(); }
void AudioSource::onDestroyed() { release(); }

void AudioSource::release() {
    // A voice that ended by itself needs no stop, but its number is still forgotten below.
    if (voice_ && Audio::backend().playing(voice_)) Audio::backend().stop(voice_);
    voice_ = 0;
    paused_ = false;
}

std::string AudioSource::describe() const {
    std::string s = "clip=" + (clip ? clip->name : std::string("none"));
    char vol[32];
    std::snprintf(vol, sizeof vol, " vol=%.2f", volume);
    s += vol;
    if (loop) s += " loop";
    if (isPlaying()) s += " playing";
    else if (isPaused()) s += " paused";
    return s;
}

AudioSource* AudioSource::playOneShot(const AudioClip& clip, Vec3 position, float volume, float pitch,
                                      double duration) {
    GameObject* g = create("One shot audio");
    g->transform().setPosition(position);
    auto& src = g->add<AudioSource>();
    // The source keeps only the address, so the clip must outlive the temporary object.
    src.clip = &clip;
    src.volume = volume;
    src.pitch = pitch;
    src.play();
    destroy(g, duration < 0 ? clip.length : duration);
    return &src;
}

}  // namespace eng
