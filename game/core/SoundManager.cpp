#include "game/core/SoundManager.hpp"

#include "engine/core/statics.hpp"

namespace {
SoundManager::Listener& listener() {
    static SoundManager::Listener l;
    return l;
}
[[maybe_unused]] const bool kReset = eng::Statics::onReset([] { listener() = nullptr; });
}  // namespace

void SoundManager::play(const std::string& soundEffectName, float, bool bShouldCheck, float) {
    if (listener()) listener()(soundEffectName, bShouldCheck);
}

void SoundManager::setListener(Listener l) { listener() = std::move(l); }
