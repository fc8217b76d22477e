#pragma once
// Starts a scene's music a while after the scene starts. Both fields are set in scene data.
#include <string>

#include "engine/core/object.hpp"

class BGMPlayer : public eng::ComponentT<BGMPlayer> {
public:
    std::string bgmName;   // the music to start; empty starts nothing
    float delayTime = 0;   // seconds of scaled time after the start

    void onStart() override;

private:
    eng::Routine playRoutine();
};
