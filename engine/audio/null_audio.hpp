#pragma once
// The silent backend of tests and headless runs: it plays nothing and records every call with the
// frame it came in, so a test can ask what was played, how loud, at what pitch and when. A voice
// ends after its clip's length of real time, paused time not counted, unless it loops.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace eng {

struct AudioEvent {
    enum Kind { Play, Stop, Pause, Resume, Volume };
    Kind kind = Play;
    Voice voice = 0;
    std::string clip;  // the clip's name
    float volume = 0;  // the voice's volume after the call
    float pitch = 1;
    bool loop = false;
    int64_t frame = 0;
    double time = 0;  // scaled seconds
};

class NullAudio : public AudioBackend {
public:
    ClipHandle load(const std::vector<uint8_t>& bytes, double* lengthOut) override;
    Voice play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void setVolume(Voice v, float volume) override;
    void stop(Voice v) override;
    void pause(Voice v, bool paused) override;
    bool playing(Voice v) const override;

    const std::vector<AudioEvent>& events() const { return events_; }
    // Events of one kind, of one clip when a name is given.
    std::vector<AudioEvent> eventsOf(AudioEvent::Kind kind, std::string_view clip = {}) const;
    std::vector<AudioEvent> plays(std::string_view clip = {}) const { return eventsOf(AudioEvent::Play, clip); }
    int playCount(std::string_view clip) const { return int(plays(clip).size()); }
    // Every event of one voice, in order.
    std::vector<AudioEvent> history(Voice v) const;
    // A voice of this clip is sounding (started, not paused, stopped or ended).
    bool isSounding(std::string_view clip) const;
    float volumeOf(Voice v) const;
    void clear() { events_.clear(); }

private:
    struct State {
        std::string clip;
        double length = 0;
        float volume = 0, pitch = 1;
        bool loop = false, stopped = false, paused = false;
        int64_t startUs = 0, pausedAtUs = 0, pausedTotalUs = 0;
    };
    void record(AudioEvent::Kind kind, Voice v, const State& s);
    const State* find(Voice v) const;

    std::map<Voice, State> voices_;
    std::vector<AudioEvent> events_;
    Voice nextVoice_ = 1;
    ClipHandle nextClip_ = 1;
};

}  // namespace eng
