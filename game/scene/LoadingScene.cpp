/*
 * Plays the opening light animation and then leaves for the next scene. onStart notes the light's
 * full radius, darkens it and calls reset, which sets the clock to zero; onFrame waits out
 * beginDelay, grows the light, waits processRoutineDelay and hands over once. Without a stored
 * language code the language dialog is shown in place of the scene change.
 */
#include "game/scene/LoadingScene.hpp"

#include <algorithm>

#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/time/time.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/LanguageDialog.hpp"
#include "game/frontend/ADManager.hpp"

namespace {
eng::Ref<LoadingScene> g_instance;
}

LoadingScene* LoadingScene::Instance() {
    LoadingScene* s = g_instance.get();
    // An instance already on its way out counts as none, so a new scene can register in its place.
    return (s && !s->gameObject().goingAway()) ? s : nullptr;
}

void LoadingScene::visitRefs(const eng::RefVisitor& v) {
    BaseScene::visitRefs(v);
    v(lightObj);
    v(languageDlg);
}

void LoadingScene::onCreate() {
    BaseScene::onCreate();
    if (LoadingScene* live = Instance(); live && live != this) {
        eng::destroy(&gameObject());
    } else {
        g_instance = this;
    }
    SoundManager::stopBGM();
    SoundManager::clearCurrBgmName();
    if (MyUtils::isIOS()) beginDelay = BEGIN_DELAY_IOS;
    else if (MyUtils::isAndroid()) beginDelay = BEGIN_DELAY_ANDROID;
    if (languageDlg) setupDialog(languageDlg.get());
    if (ADManager* ad = ADManager::Instance()) ad->init();
    UserPref::setDeveloperMode(false);
}

void LoadingScene::onDestroyed() {
    // Only the registered scene clears the reference; the end of a duplicate leaves the live one
    // in place.
    if (g_instance.get() == this) g_instance.reset();
    BaseScene::onDestroyed();
}

void LoadingScene::onStart() {
    BaseScene::onStart();
    // The radius must be read before the next line sets it to 0, as it is the size the animation
    // grows back to.
    if (eng::Light2D* light = lightObj ? lightObj->get<eng::Light2D>() : nullptr) orgLightRadius = light->radius;
    setLightRadius(0);
    reset();
}

void LoadingScene::setLightRadius(float r) {
    if (eng::Light2D* light = lightObj ? lightObj->get<eng::Light2D>() : nullptr) light->radius = r;
}

void LoadingScene::reset() {
    const std::string sound = lightAppearSound;
    delayProcess(
        beginDelay,
        [sound] {
            if (sound.empty()) return;
            SoundManager::PlayAudioClip(eng::Resources::clip(sound), 0, -1, UserPref::getSFXVolume());
        },
        "lightAppearSound");
    elapsedTime = 0;
    bDidProcessRoutine = false;
    if (languageDlg) languageDlg->hideImmediately();
}

void LoadingScene::onFrame() {
    MyScene::onFrame();
    elapsedTime += float(eng::Time::deltaTime());
    // The radius grows linearly with time. If beginDelay were 1 and ANIMATION_DURATION 2, an
    // elapsed time of 2 would give half of orgLightRadius.
    if (elapsedTime <= beginDelay + ANIMATION_DURATION) {
        if (elapsedTime > beginDelay)
            setLightRadius(std::min((elapsedTime - beginDelay) / ANIMATION_DURATION, 1.0f) * orgLightRadius);
    } else if (elapsedTime > beginDelay + ANIMATION_DURATION + processRoutineDelay && !bDidProcessRoutine) {
        // Set before the hand-over so that later frames do not repeat it; reset clears it for
        // another run.
        bDidProcessRoutine = true;
        onAnimationFinished();
    }
}

void LoadingScene::onAnimationFinished() {
    const std::string code = UserPref::getLanguageCode();
    log(">>> lang: " + code);
    if (code.empty()) {
        if (languageDlg) languageDlg->show();
        return;
    }
    goNextScene();
}

void LoadingScene::goNextScene() {
    if (nextSceneName.empty()) {
        logWarning("nextSceneName is empty!");
        return;
    }
    GameManager::changeSceneWithGeneralEffect(nextSceneName);
}

void LoadingScene::testing1() {
    BaseScene::testing1();
    UserPref::setLanguageCode("", false);
    reset();
}

void LoadingScene::testing2() {
    BaseScene::testing2();
    if (languageDlg) {
        languageDlg->showLoadingIndicator(1, true);
        languageDlg->showMask();
    }
}

void LoadingScene::testing3() {
    BaseScene::testing3();
    if (languageDlg) {
        languageDlg->hideLoadingIndicator();
        languageDlg->hideMask();
    }
}
