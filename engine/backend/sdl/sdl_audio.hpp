#pragma once
// Sound through SDL_mixer: effects on mixer channels, the music on a looping channel of its own so
// that it pauses and changes volume per channel. SDL_mixer has no pitch control, so the pitch of a
// request is accepted and not applied.
#include <memory>

#include "engine/audio/audio_backend.hpp"

namespace eng {

// Opens the audio device; null when it cannot be opened (the game then stays silent).
std::shared_ptr<AudioBackend> makeSdlAudio();
void closeSdlAudio();

}  // namespace eng
