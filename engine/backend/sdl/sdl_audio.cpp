/*
 * Plays sounds on SDL_mixer channels and keeps a VoiceState per voice, because the mixer gives a
 * finished channel to a later sound while the caller may still hold the old id. play() takes any
 * free channel and notes which chunk it started there; the other calls touch the channel only
 * while it still holds that chunk. A voice without a channel is timed by the clock instead. The
 * backend owns its chunks and has to be destroyed before closeSdlAudio() closes the mixer.
 */
#include "engine/backend/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/log.hpp"
#include "engine/time/time.hpp"

namespace eng {
namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 32;

class SdlAudio : public AudioBackend {
public:
    ~SdlAudio() override {
        // Everything is halted first, so the mixer reads no chunk while it is being freed. Freeing
        // a beep's chunk leaves its samples alone; they go with the vectors in beeps_.
        Mix_HaltChannel(-1);
        for (Mix_Chunk* c : chunks_)
            if (c) Mix_FreeChunk(c);
        for (auto& [name, b] : beeps_)
            if (b.chunk) Mix_FreeChunk(b.chunk);
    }

    ClipHandle load(const std::vector<uint8_t>& bytes, double* lengthOut) override {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::warning(std::string("cannot decode a sound: ") + Mix_GetError());
            return 0;
        }
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
        // A decoded chunk is in the device's format, so its bytes divided by the bytes per second
        // give its length: at 44100 Hz with 2 channels of 2 bytes, 88200 bytes are 0.5 seconds.
        if (lengthOut && freq > 0 && channels > 0 && bytesPerSample > 0)
            *lengthOut = double(chunk->alen) / double(freq * channels * bytesPerSample);
        chunks_.push_back(chunk);
        return ClipHandle(chunks_.size());  // 1-based: 0 stays "no clip"
    }

    Voice play(const AudioClip& clip, float volume, float pitch, bool loop) override {
        Voice v = next_++;
        Mix_Chunk* chunk = chunkOf(clip.h);
        // Sounds the designers have not made yet are heard as a short beep of their own pitch, so
        // a play-through is audible; music without a file stays silent.
        if (!chunk && !loop) chunk = beepFor(clip);
        VoiceState st;
        st.chunk = chunk;
        st.loop = loop;
        // Counts only for a voice that gets no channel, for want of a chunk or of a free channel:
        // a loop then plays until it is stopped, a one-shot for its clip's length.
        st.silentUntilUs = loop ? INT64_MAX : Time::realtimeUs() + Time::toUs(clip.length);
        if (chunk) {
            st.channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
            // A channel keeps the volume of its previous sound, so it is set anew at each start.
            if (st.channel >= 0) Mix_Volume(st.channel, toMixVolume(volume));
        }
        voices_[v] = st;
        prune();
        return v;
    }

    void setVolume(Voice v, float volume) override {
        if (auto* st = live(v)) Mix_Volume(st->channel, toMixVolume(volume));
    }
    void stop(Voice v) override {
        auto it = voices_.find(v);
        if (it == voices_.end()) return;
        if (live(v)) Mix_HaltChannel(it->second.channel);
        voices_.erase(it);
    }
    void pause(Voice v, bool paused) override {
        auto it = voices_.find(v);
        if (it == voices_.end()) return;
        it->second.paused = paused;
        if (live(v)) {
            if (paused) Mix_Pause(it->second.channel);
            else Mix_Resume(it->second.channel);
        }
    }
    bool playing(Voice v) const override {
        auto it = voices_.find(v);
        if (it == voices_.end()) return false;
        const VoiceState& st = it->second;
        if (st.paused) return true;
        // Mix_Playing() alone would also be true for a later sound that took over the channel.
        if (st.channel >= 0) return Mix_Playing(st.channel) && Mix_GetChunk(st.channel) == st.chunk;
        return Time::realtimeUs() < st.silentUntilUs;  // a silent clip plays for its length
    }

private:
    Mix_Chunk* beepFor(const AudioClip& clip) {
        auto it = beeps_.find(clip.name);
        // A clip whose beep could not be made is remembered too, with a null chunk, and is not
        // tried again.
        if (it != beeps_.end()) return it->second.chunk;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Beep b;
        if (Mix_QuerySpec(&freq, &format, &channels) && format == AUDIO_S16SYS && channels > 0) {
            uint32_t h = 2166136261u;
            for (unsigned char c : clip.name) h = (h ^ c) * 16777619u;
            // The hash of the name picks one of 48 tones from 330 to 1035 Hz, so a clip sounds the
            // same in each run.
            const double tone = 330.0 + double(h % 48) * 15.0;
            const double seconds = std::min(std::max(clip.length, 0.05), 0.25);
            const int frames = int(seconds * freq);
            b.pcm.resize(size_t(frames) * size_t(channels));
            for (int i = 0; i < frames; ++i) {
                double t = double(i) / freq;
                // Rises over the first 5 ms (t * 200 reaches 1 at 0.005 s), then falls steadily
                // towards 0 at the end, since an abrupt start or stop would be heard as a click.
                double env = std::min(1.0, t * 200) * (1.0 - double(i) / frames);
                auto sample = Sint16(std::sin(t * tone * 6.283185307) * env * 6000);
                for (int ch = 0; ch < channels; ++ch) b.pcm[size_t(i) * size_t(channels) + size_t(ch)] = sample;
            }
            b.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(b.pcm.data()), Uint32(b.pcm.size() * sizeof(Sint16)));
        }
        Mix_Chunk* c = b.chunk;
        // Moving the vector hands over its buffer without copying, so the chunk's pointer into it
        // stays valid.
        beeps_[clip.name] = std::move(b);
        return c;
    }
    struct Beep {
        std::vector<Sint16> pcm;  // owned here: a quick-loaded chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    std::map<std::string, Beep> beeps_;

    struct VoiceState {
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
        bool loop = false;
        bool paused = false;
        int64_t silentUntilUs = 0;
    };
    static int toMixVolume(float v) { return int(v <= 0 ? 0 : v >= 1 ? MIX_MAX_VOLUME : v * MIX_MAX_VOLUME); }
    Mix_Chunk* chunkOf(ClipHandle h) const { return h > 0 && h <= chunks_.size() ? chunks_[size_t(h - 1)] : nullptr; }
    // The voice's channel still plays its own chunk (channels are reused by later effects).
    const VoiceState* live(Voice v) const {
        auto it = voices_.find(v);
        if (it == voices_.end() || it->second.channel < 0) return nullptr;
        return Mix_GetChunk(it->second.channel) == it->second.chunk ? &it->second : nullptr;
    }
    void prune() {
        // Runs at each play(), so ended voices that nobody stopped do not pile up.
        for (auto it = voices_.begin(); it != voices_.end();)
            it = playing(it->first) ? std::next(it) : voices_.erase(it);
    }
    std::vector<Mix_Chunk*> chunks_;
    std::map<Voice, VoiceState> voices_;
    Voice next_ = 1;
};

bool g_open = false;
}  // namespace

std::shared_ptr<AudioBackend> makeSdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no audio device: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("cannot open the audio device: ") + Mix_GetError());
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    g_open = true;
    return std::make_shared<SdlAudio>();
}

void closeSdlAudio() {
    // The flag is down when makeSdlAudio() gave null or the mixer is already closed, so calling
    // this then does nothing.
    if (!g_open) return;
    Mix_CloseAudio();
    g_open = false;
}

}  // namespace eng
