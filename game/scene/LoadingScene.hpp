#pragma once
// LoadingScene: the game's first scene, and the one a forced relogin or a change of language
// returns to. While the managers come up it waits, grows its light, holds it, and then asks for a
// language when none is stored, or goes on to the next scene.
#include <string>

#include "game/scene/BaseScene.hpp"

class LanguageDialog;

class LoadingScene : public eng::ComponentT<LoadingScene, BaseScene> {
public:
    static constexpr float ANIMATION_DURATION = 0.7f;
    static constexpr float BEGIN_DELAY_IOS = 1.0f;
    static constexpr float BEGIN_DELAY_ANDROID = 2.0f;

    // The live loading scene, or none.
    static LoadingScene* Instance();

    // Scene data.
    eng::Ref<eng::GameObject> lightObj;  // carries the Light2D whose radius grows
    eng::Ref<LanguageDialog> languageDlg;
    std::string lightAppearSound;  // sound resource played when the light starts to grow
    std::string nextSceneName;
    float beginDelay = 0;
    float processRoutineDelay = 0;

    // Run-time state.
    float elapsedTime = 0;
    bool bDidProcessRoutine = false;
    float orgLightRadius = 0;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroyed() override;
    void reset() override;
    void testing1() override;
    void testing2() override;
    void testing3() override;
    void visitRefs(const eng::RefVisitor& v) override;

    void goNextScene();
    void onAnimationFinished();

private:
    void setLightRadius(float r);
};
