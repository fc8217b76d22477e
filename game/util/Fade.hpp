#pragma once
// Fade: changes the opacity of one scene object over time and calls back once the target is
// reached. One fade per object: starting another replaces the running one. The opacity moves by
// deltaTime / duration each frame and the last step may pass the target by up to one frame's step
// (it is applied as computed); the callback comes in the frame after the step that reached it.
// A missing or inactive object is ignored: no fade and no callback.
#include <functional>

#include "engine/core/object.hpp"

class Fade : public eng::ComponentT<Fade> {
public:
    using OnFinishedDelegate = eng::Callback<void()>;

    OnFinishedDelegate onFinishedCB;
    float alpha = 1;
    float targetAlpha = 0;
    float duration = 1;
    bool bDecreaseAlpha = false;

    static void To(eng::GameObject* gobj, float duration, float targetAlphaValue, std::function<void()> aCallback = {});
    static void In(eng::GameObject* gobj, float duration, std::function<void()> aCallback = {});
    static void Out(eng::GameObject* gobj, float duration, std::function<void()> aCallback = {});
    static void OutAndHide(eng::GameObject* gobj, float duration);
    static void OutAndDestroy(eng::GameObject* gobj, float duration);
    static void Set(eng::GameObject* gobj, float alphaVal);

    void onStart() override;
    void onFrame() override;
};
