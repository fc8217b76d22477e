#pragma once
// SceneTransition: loads the next scene behind a full-screen effect. It covers the screen with the
// named effect (the render overlay), swaps the scene at the end of the frame the cover completes,
// then uncovers. Its clock is real time, so a frozen time scale never holds a scene change. With
// both durations 0 the swap happens at the end of the calling frame and no overlay is drawn.
#include <string>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"

namespace eng {

class SceneTransition : public ComponentT<SceneTransition> {
public:
    // The one transition component: made on first use, in the persistent scene.
    static SceneTransition& instance();
    // The durations new transition components start with (the test harness sets both to 0).
    static void setDefaultDurations(double cover, double reveal);

    double coverSeconds = 0.35;
    double revealSeconds = 0.35;

    // Starts loading `scene` behind `effectName`. A request while another is covering replaces
    // its target; one while uncovering starts a new cover.
    void load(std::string scene, std::string effectName);
    bool busy() const { return busy_; }
    const std::string& effect() const { return effect_; }
    const std::string& target() const { return target_; }

    void onCreate() override;
    void onDestroyed() override;

private:
    Routine run();
    RoutineHandle routine_;
    std::string target_;
    std::string effect_;
    bool busy_ = false;
};

}  // namespace eng
