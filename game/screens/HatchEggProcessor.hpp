#pragma once
// HatchEggProcessor: the egg hatching over the whole screen. The egg plays its frames and shakes
// with a small turn every 0.1 s for the duration (40 shakes for 4 s), then the screen fades to
// white as the egg fades out, and 1.1 s later the overlay hides and calls its finish callback
// once. A click does nothing: the hatching cannot be skipped.
#include <functional>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"

class HatchEggProcessor : public eng::ComponentT<HatchEggProcessor> {
public:
    using OnFinishDelegate = std::function<void()>;
    static constexpr float DEFAULT_ANIMATION_DURATION = 4.0f;
    static constexpr float SHAKE_INTERVAL = 0.1f;
    static constexpr float FADE_DURATION = 1.0f;
    static constexpr float FADE_WAIT = 1.1f;
    static constexpr int MAX_TURN_DEGREES = 2;

    eng::Callback<void()> onFinishCB;
    // Parts of the template.
    eng::Ref<eng::GameObject> egg;        // with a MyImageAnimation
    eng::Ref<eng::GameObject> whiteMask;  // the full-screen white layer
    float duration = DEFAULT_ANIMATION_DURATION;
    // How many shakes the running animation has made.
    int shakeCount = 0;

    void visitRefs(const eng::RefVisitor& v) override;

    void show(float aDuration);
    void hide();
    // The overlay's click area: the hatching cannot be skipped.
    void onClick() {}
    bool isShowing() const { return gameObject().activeSelf(); }

    ENG_MESSAGES(HatchEggProcessor, eng::Component, ENG_MSG(onClick))

private:
    eng::RoutineHandle animRoutine;
    static eng::Routine processAnim(eng::Ref<HatchEggProcessor> self, float aDuration);
};
