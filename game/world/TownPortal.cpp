/*
 * Shows a portal, lets it lead somewhere for a while and winds it down. Showing turns the
 * teleporter on and starts a countdown; hiding turns the teleporter off first, then the particles,
 * and deactivates the object last. One handle serves both the countdown and an explicit hide, so
 * the newer replaces the older. A second handle carries a single delayed call, which hiding
 * cancels.
 */
#include "game/world/TownPortal.hpp"

#include <vector>

#include "engine/physics/volume.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"

// Looks on the portal itself, then on its "Area" child, and creates an area as a last resort, so
// callers such as setTargetScene get a teleporter in every case.
MyTeleporter* TownPortal::findTeleporter() {
    if (!teleporter) {
        if (MyTeleporter* t = gameObject().get<MyTeleporter>()) teleporter = t;
        else if (eng::GameObject* area = gameObject().child("Area")) teleporter = area->get<MyTeleporter>();
    }
    if (!teleporter) {
        // A portal made without one gets its own, so that it always leads somewhere.
        eng::GameObject* area = eng::create("Area", &transform());
        auto& v = area->add<eng::BoxVolume>();
        v.isTrigger = true;
        v.size = {0.4f, 0.4f, 1};
        teleporter = &area->add<MyTeleporter>();
    }
    return teleporter.get();
}

void TownPortal::onCreate() {
    findTeleporter();
    if (!ps) ps = gameObject().get<eng::ParticleSystem>();
}

void TownPortal::onStart() {
    if (!bAppearByQuest || revealQuestId.empty()) return;
    QuestPtr q = GameData::Instance ? GameData::Instance->getQuest(revealQuestId) : nullptr;
    // Compares states by number, so the order of Quest::State matters: the portal shows from the
    // reveal state onwards, and stays hidden if the quest isn't found.
    gameObject().setActive(q && int(q->state) >= int(revealQuestState));
}

void TownPortal::show() {
    gameObject().setActive(true);
    enable();
    if (ps) ps->play();
    SoundManager::play("town_portal_sound");
    if (autoHideDur >= 0) {
        // Showing again restarts the countdown: with 30 s, a second show at 20 s starts the hiding
        // at 50 s, and the portal is gone at 51 s.
        stopRoutine(hideRoutine);
        hideRoutine = startRoutine(hideAfter(autoHideDur));
    }
}

void TownPortal::hide(float delayTime) {
    stopDelayProcess();
    stopRoutine(hideRoutine);
    if (!gameObject().activeInHierarchy()) {
        // A portal already gone has nothing left to wind down.
        disable();
        return;
    }
    hideRoutine = startRoutine(hideAfter(delayTime));
}

eng::Routine TownPortal::hideAfter(float delayTime) {
    if (delayTime > 0) co_await eng::Wait{delayTime};
    // The teleporter stops working before the particles fade, so the portal can't be used during
    // its last second.
    disable();
    std::vector<eng::ParticleSystem*> systems;
    gameObject().collectInChildren<eng::ParticleSystem>(systems);
    for (eng::ParticleSystem* p : systems) p->stop();
    co_await eng::Wait{PARTICLE_FADE_DURATION};
    gameObject().setActive(false);
}

void TownPortal::enable() {
    if (MyTeleporter* t = findTeleporter()) t->enable();
}

void TownPortal::disable() {
    if (MyTeleporter* t = findTeleporter()) t->disable();
}

void TownPortal::delayProcess(float delay, MyUtils::MyCallback callback) {
    stopDelayProcess();
    // An inactive portal drops the new call, and the earlier one has already been cancelled.
    if (!gameObject().activeInHierarchy()) return;
    delayProcessRoutine = startRoutine(callLater(delay, std::move(callback)));
}

void TownPortal::stopDelayProcess() { stopRoutine(delayProcessRoutine); }

// The callback is taken by value so that it lives in the coroutine through the wait; a reference
// could dangle.
eng::Routine TownPortal::callLater(float delay, MyUtils::MyCallback callback) {
    co_await eng::Wait{delay};
    if (callback) callback();
}

void TownPortal::setTargetCity(int cityIdx, const std::string& targetTeleporterName) {
    setTargetScene("City" + std::to_string(cityIdx) + "Scene", targetTeleporterName);
}

void TownPortal::setTargetScene(const std::string& sceneName, const std::string& targetTeleporterName) {
    MyTeleporter* t = findTeleporter();
    t->targetScene = sceneName;
    if (!targetTeleporterName.empty()) t->targetTeleporter = targetTeleporterName;
}

void TownPortal::visitRefs(const eng::RefVisitor& v) {
    v(teleporter);
    v(ps);
}
