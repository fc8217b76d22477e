#pragma once
// Stand-in for the town portal until the props-and-home work brings it: what the game scene base
// asks of it (show, hide, disable, its target scene and spot).
#include <string>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/core/SoundManager.hpp"

class TownPortal : public eng::ComponentT<TownPortal> {
public:
    std::string targetScene;
    std::string targetSpot;
    // Seconds until it hides by itself; negative: never.
    float autoHideDur = 30;
    bool bTeleporterEnabled = false;
    // Activates it, enables its teleporter, plays its sound and hides it after autoHideDur.
    void show() {
        stopAllRoutines();
        gameObject().setActive(true);
        bTeleporterEnabled = true;
        SoundManager::play("town_portal_sound");
        if (autoHideDur >= 0) startRoutine(hideLater(autoHideDur));
    }
    void hide() {
        stopAllRoutines();
        gameObject().setActive(false);
    }
    void disable() { bTeleporterEnabled = false; }
    void setTargetScene(const std::string& sceneName, const std::string& spot) {
        targetScene = sceneName;
        targetSpot = spot;
    }
    void setTargetCity(int cityIdx, const std::string& spot) {
        targetScene = "City" + std::to_string(cityIdx) + "Scene";
        targetSpot = spot;
    }

private:
    eng::Routine hideLater(float delay) {
        co_await eng::Wait{delay};
        gameObject().setActive(false);
    }
};
