/*
 * Keeps one State per voice in voices_ and appends a copy of it to events_ for each call that
 * takes effect. State changes first and is recorded afterwards, so an event shows the voice as the
 * call left it; an unknown voice changes and records nothing. No timer ends a voice: playing()
 * works that out from real time when asked, while events carry scaled time.
 */
#include "engine/audio/null_audio.hpp"

#include "engine/time/time.hpp"

namespace eng {

ClipHandle NullAudio::load(const std::vector<uint8_t>&, double* lengthOut) {
    // Nothing is decoded here: the clip keeps the default length.
    if (lengthOut) *lengthOut = kDefaultClipLength;
    return nextClip_++;
}

Voice NullAudio::play(const AudioClip& clip, float volume, float pitch, bool loop) {
    Voice v = nextVoice_++;
    State& s = voices_[v];
    s.clip = clip.name;
    s.length = clip.length;
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    s.startUs = Time::realtimeUs();
    record(AudioEvent::Play, v, s);
    return v;
}

void NullAudio::setVolume(Voice v, float volume) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    record(AudioEvent::Volume, v, it->second);
}

void NullAudio::stop(Voice v) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    // The entry stays in the map, so volumeOf() still answers for a stopped voice.
    it->second.stopped = true;
    record(AudioEvent::Stop, v, it->second);
}

void NullAudio::pause(Voice v, bool paused) {
    auto it = voices_.find(v);
    // A second pause in a row has to stop here, or it would move pausedAtUs forward and lose the
    // time already paused.
    if (it == voices_.end() || it->second.stopped || it->second.paused == paused) return;
    State& s = it->second;
    if (paused) {
        s.pausedAtUs = Time::realtimeUs();
    } else {
        s.pausedTotalUs += Time::realtimeUs() - s.pausedAtUs;
    }
    s.paused = paused;
    record(paused ? AudioEvent::Pause : AudioEvent::Resume, v, s);
}

const NullAudio::State* NullAudio::find(Voice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

bool NullAudio::playing(Voice v) const {
    const State* s = find(v);
    if (!s || s->stopped) return false;
    if (s->loop || s->paused) return true;
    // A 2 second clip started at 0, paused at 1 and resumed at 3 has pausedTotalUs of 2 seconds:
    // at 3.5 it has been heard for 1.5 and still plays, at 4 it is over.
    int64_t heard = Time::realtimeUs() - s->startUs - s->pausedTotalUs;
    return heard < Time::toUs(s->length);
}

void NullAudio::record(AudioEvent::Kind kind, Voice v, const State& s) {
    events_.push_back({kind, v, s.clip, s.volume, s.pitch, s.loop, Time::frameCount(), Time::time()});
}

std::vector<AudioEvent> NullAudio::eventsOf(AudioEvent::Kind kind, std::string_view clip) const {
    std::vector<AudioEvent> out;
    for (const auto& e : events_)
        if (e.kind == kind && (clip.empty() || e.clip == clip)) out.push_back(e);
    return out;
}

std::vector<AudioEvent> NullAudio::history(Voice v) const {
    std::vector<AudioEvent> out;
    for (const auto& e : events_)
        if (e.voice == v) out.push_back(e);
    return out;
}

bool NullAudio::isSounding(std::string_view clip) const {
    for (const auto& [v, s] : voices_)
        if (s.clip == clip && !s.paused && playing(v)) return true;
    return false;
}

float NullAudio::volumeOf(Voice v) const {
    const State* s = find(v);
    return s ? s->volume : 0;
}

}  // namespace eng
