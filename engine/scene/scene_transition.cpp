/*
 * Hides a scene change behind an overlay. load() starts a routine that raises the overlay, asks
 * SceneManager for the scene, waits for the swap and lowers the overlay again. The one instance is
 * made on demand and busy_ marks the time an overlay may be up.
 */
#include "engine/scene/scene_transition.hpp"

#include <algorithm>

#include "engine/core/statics.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"

namespace eng {

namespace {
double g_defaultCover = 0.35;
double g_defaultReveal = 0.35;
Ref<SceneTransition> g_instance;
const bool registered = Statics::onReset([] { g_instance.reset(); });
}  // namespace

SceneTransition& SceneTransition::instance() {
    (void)registered;
    if (SceneTransition* t = g_instance.get(); t && !t->gameObject().goingAway()) return *t;
    GameObject* g = create("(transition) SceneTransition");
    SceneTransition& t = g->add<SceneTransition>();
    // The swap destroys the active scene's objects; from the persistent scene the routine lives
    // through it.
    SceneManager::makePersistent(g);
    g_instance = &t;
    return t;
}

void SceneTransition::setDefaultDurations(double cover, double reveal) {
    g_defaultCover = std::max(0.0, cover);
    g_defaultReveal = std::max(0.0, reveal);
}

void SceneTransition::onCreate() {
    // Copied once at creation, so a later setDefaultDurations does not reach an existing instance.
    coverSeconds = g_defaultCover;
    revealSeconds = g_defaultReveal;
}

void SceneTransition::onDestroyed() {
    // An overlay left behind would hide every later frame.
    if (busy_) RenderSystem::clearOverlay();
    busy_ = false;
}

void SceneTransition::load(std::string scene, std::string effectName) {
    target_ = std::move(scene);
    effect_ = std::move(effectName);
    if (coverSeconds <= 0 && revealSeconds <= 0) {
        SceneManager::load(target_);
        return;
    }
    if (routine_.running()) stopRoutine(routine_);
    busy_ = true;
    routine_ = startRoutine(run());
}

Routine SceneTransition::run() {
    double t = 0;
    RenderSystem::setOverlay(effect_, 0);
    while (t < coverSeconds) {
        co_await NextFrame{};
        t += Time::unscaledDeltaTime();
        // With 0.35 s and frames of 0.1 s the amounts are about 0.29, 0.57, 0.86 and then 1,
        // clamped from 1.14.
        RenderSystem::setOverlay(effect_, float(std::min(1.0, coverSeconds > 0 ? t / coverSeconds : 1.0)));
    }
    SceneManager::load(target_);
    co_await NextFrame{};  // the swap ran at the end of the frame before
    t = 0;
    while (t < revealSeconds) {
        co_await NextFrame{};
        t += Time::unscaledDeltaTime();
        // A reveal of zero never enters the loop, so there is no division by zero.
        RenderSystem::setOverlay(effect_, float(std::max(0.0, 1.0 - t / revealSeconds)));
    }
    RenderSystem::clearOverlay();
    busy_ = false;
}

}  // namespace eng
