// The credits stand-in: what the ending leads to until the credits work builds the rolling text.
#include "content/scenes/MapSceneBuild.hpp"
#include "content/scenes/SceneParts.hpp"
#include "content/scenes/StandInScenes.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/controls.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"

// Chooses where the credits lead. When the main-menu flag is set, it is cleared before the scene
// change, so that the next run of the credits does not take the menu path again, and the method
// ends there.
void StandInCreditScene::leave() {
    TempData* td = TempData::Instance();
    if (td && td->bShowCreditByMainMenu) {
        td->bShowCreditByMainMenu = false;
        GameManager::changeSceneWithGeneralEffect("MainScene");
        return;
    }
    // Reached when the flag is unset or there is no TempData. HomeScene is the fallback for a
    // loadState that returns false; after true, nothing more is done here.
    if (!loadState()) GameManager::changeSceneWithGeneralEffect("HomeScene");
}

namespace {
const bool registered = [] {
    eng::SceneRegistry::add(61, "CreditScene", [](eng::SceneBuilder&) {
        SceneParts::addCamera(eng::Color::fromBytes(10, 10, 16));
        eng::GameObject& canvas = SceneParts::addCanvas();
        SceneParts::addLabel(canvas.transform(), "Title", "Credits", 48, 120);
        eng::GameObject& close = SceneParts::addButton(canvas.transform(), "BtnClose", "Close",
                                                       ui::Pin{.pos = {0, -120}, .size = {200, 60}});
        eng::GameObject* ctrlObj = nullptr;
        auto& scene = map_scene_build::addSceneController<StandInCreditScene>(canvas, ctrlObj);
        SceneParts::withoutMapParts(scene);
        scene.bgmName = "credit_bgm";
        // The listener holds a Ref and tests it on each click, so a click that finds the scene
        // component gone does nothing.
        eng::Ref<StandInCreditScene> ref(&scene);
        close.get<eng::Button>()->onClick.addListener([ref] {
            if (ref) ref->doClose();
        });
        ctrlObj->setActive(true);
    });
    return true;
}();
}  // namespace
