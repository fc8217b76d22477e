/*
 * Keeps the one backend in a function-local static, made on first use, so even calls during static
 * initialisation find one. Fetch it anew after install, which drops this holder's share of the old
 * one.
 */
#include "engine/audio/audio_backend.hpp"

#include "engine/audio/null_audio.hpp"
#include "engine/core/statics.hpp"

namespace eng {
namespace {
std::shared_ptr<AudioBackend>& current() {
    static std::shared_ptr<AudioBackend> b = std::make_shared<NullAudio>();
    return b;
}
// Every test starts with a fresh recording.
[[maybe_unused]] const bool kReset = Statics::onReset([] { Audio::install(nullptr); });
}  // namespace

AudioBackend& Audio::backend() { return *current(); }

void Audio::install(std::shared_ptr<AudioBackend> backend) {
    current() = backend ? std::move(backend) : std::make_shared<NullAudio>();
}

}  // namespace eng
