#pragma once
// Stand-in for the sound manager until the audio service exists: the one entry the model calls.
// It plays nothing; a listener (set by tests) sees every request. The real manager replaces this
// file under the same names.
#include <functional>
#include <string>

#include "game/core/Singleton.hpp"

class SoundManager : public Singleton<SoundManager> {
public:
    // Reads the stored volumes (nothing to read in the stand-in).
    void init() {}

    // Plays the named effect; pitchOffset > 0 varies the pitch, bShouldCheck suppresses a repeat
    // while the same effect still plays, volume < 0 is the stored effect volume.
    static void play(const std::string& soundEffectName, float pitchOffset = 0, bool bShouldCheck = false,
                     float volume = -1);

    using Listener = std::function<void(const std::string& name, bool bShouldCheck)>;
    static void setListener(Listener listener);
};
