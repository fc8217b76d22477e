#pragma once
// Animation holders: a group of animations that appear in turn and then remove their object
// (AnimationController), objects that remove themselves once their animation or particle run has
// ended, animation events that call code back, frame-by-frame sprite animations
// (MyImageAnimation) and a UI image that loops through named sprites (AutoLoopImage).
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/util/MyUtilsCore.hpp"

namespace eng {
struct Sprite;
}

// One entry of an animation group.
struct Animation {
    eng::Ref<eng::GameObject> animationObject;  // carries a sprite animator
    float delay = 0;
};

class AnimationController : public eng::ComponentT<AnimationController> {
public:
    std::vector<Animation> animations;
    // Index of the entry that ends last; -1: none.
    int maxAnimation = -1;

    // The entry with the largest (length of its current state + delay), the first on ties; -1 for
    // an empty list.
    int GetMaxLengthAnimation() const;
    eng::Routine DelayPlay(int animation, float times);
    eng::Routine Disappear(int animation);
    void onStart() override;
    void visitRefs(const eng::RefVisitor& v) override {
        for (auto& a : animations) v(a.animationObject);
    }

private:
    void play(int animation);
};

class AnimationAutoDestroy : public eng::ComponentT<AnimationAutoDestroy> {
public:
    float delay = 0;
    void onStart() override;
};

class ParticleEffectAutoDestroy : public eng::ComponentT<ParticleEffectAutoDestroy> {
public:
    float delay = 0;
    void onStart() override;
};

// Animation events call trigger1 .. trigger5 by name; each runs its callback when set.
class MyAnimationEventTrigger : public eng::ComponentT<MyAnimationEventTrigger> {
    ENG_MESSAGES(MyAnimationEventTrigger, eng::Component, ENG_MSG(trigger1), ENG_MSG(trigger2), ENG_MSG(trigger3),
                 ENG_MSG(trigger4), ENG_MSG(trigger5))
public:
    eng::Callback<void()> callback1, callback2, callback3, callback4, callback5;
    void trigger1() { if (callback1) callback1(); }
    void trigger2() { if (callback2) callback2(); }
    void trigger3() { if (callback3) callback3(); }
    void trigger4() { if (callback4) callback4(); }
    void trigger5() { if (callback5) callback5(); }
};

class MyImageAnimation : public eng::ComponentT<MyImageAnimation> {
public:
    using OnFinishDelegate = eng::Callback<void(eng::GameObject*, const std::string&, const std::string&)>;

    OnFinishDelegate onFinishCB;
    float interval = 0.5f;
    bool bStopped = false;
    bool bLoop = true;
    bool bAutoDestroy = false;
    std::string mainFilename;
    std::string spriteSheetName;
    std::vector<const eng::Sprite*> spriteList;
    float elapsedTime = 0;
    int index = 0;

    // Back to frame 0, showing the main sprite of the main atlas when one is named.
    void reset();
    void addSprite(const eng::Sprite* sp) { spriteList.push_back(sp); }
    void clearSpriteList() { spriteList.clear(); }
    // One frame step.
    void updateDisplay();
    void onFrame() override;
};

class AutoLoopImage : public eng::ComponentT<AutoLoopImage> {
public:
    std::vector<std::string> fileNames;
    float interval = 1;
    int index = 0;
    float elapsedTime = 0;

    void changeImage();
    void onStart() override;
    void onFixedStep() override;
};
