/*
 * Chooses the scene anew at each call, from one shared Choice that holds the installed scene and
 * the fallback.
 */
#include "game/core/RulesScene.hpp"

#include "engine/core/statics.hpp"
#include "game/core/GameManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/NullRulesScene.hpp"

namespace {
struct Choice {
    std::shared_ptr<RulesScene> installed;
    NullRulesScene none;
};

Choice& choice() {
    static Choice c;
    return c;
}

[[maybe_unused]] const bool kReset = eng::Statics::onReset([] {
    choice().installed.reset();
    // Assigning a fresh value clears what the fallback recorded, while references to it obtained
    // from current() still point to the same object.
    choice().none = NullRulesScene();
});
}  // namespace

RulesScene& RulesScene::current() {
    Choice& c = choice();
    if (c.installed) return *c.installed;
    if (BaseScene* scene = GameManager::getCurrScene()) return *scene;
    return c.none;
}

bool RulesScene::running() { return current().isGameSceneRunning(); }

void RulesScene::install(std::shared_ptr<RulesScene> scene) { choice().installed = std::move(scene); }
