#pragma once
// A short-lived portal with particles that carries a teleporter to a town or to the devildom; it
// hides by itself after its duration (the particles die out for a second, then it is gone).
#include <string>

#include "engine/core/object.hpp"
#include "engine/physics/volume.hpp"
#include "engine/time/routine.hpp"
#include "game/progression/Quest.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/MyTeleporter.hpp"

namespace eng {
class ParticleSystem;
}

class TownPortal : public eng::ComponentT<TownPortal> {
public:
    static constexpr float DEFAULT_AUTO_HIDE_DURATION = 30.0f;
    // Seconds the particles are given to die out before the portal goes.
    static constexpr float PARTICLE_FADE_DURATION = 1.0f;

    eng::Ref<MyTeleporter> teleporter;
    eng::Ref<eng::ParticleSystem> ps;
    float autoHideDur = DEFAULT_AUTO_HIDE_DURATION;  // below 0: never hides by itself
    bool bAppearByQuest = false;
    std::string revealQuestId;
    Quest::State revealQuestState = Quest::State::Completed;
    eng::RoutineHandle hideRoutine;
    eng::RoutineHandle delayProcessRoutine;

    void onCreate() override;
    void onStart() override;
    void show();
    void hide() { hide(0); }
    void hide(float delayTime);
    // The teleporter only: the portal stays visible.
    void enable();
    void disable();
    // Restarts the portal's single delayed call.
    void delayProcess(float delay, MyUtils::MyCallback callback);
    void stopDelayProcess();
    // Target "City" + cityIdx + "Scene"; the spot changes only when one is given.
    void setTargetCity(int cityIdx, const std::string& targetTeleporterName);
    void setTargetScene(const std::string& sceneName, const std::string& targetTeleporterName);
    bool isTeleporterEnabled() const { return teleporter && teleporter->boxCollider && teleporter->boxCollider->enabled(); }
    // The teleporter's target, for those who ask where the portal leads.
    std::string targetScene() const { return teleporter ? teleporter->targetScene : std::string(); }
    std::string targetSpot() const { return teleporter ? teleporter->targetTeleporter : std::string(); }

    void visitRefs(const eng::RefVisitor& v) override;

private:
    MyTeleporter* findTeleporter();
    eng::Routine hideAfter(float delayTime);
    eng::Routine callLater(float delay, MyUtils::MyCallback callback);
};
