#include "content/scenes/StandInScenes.hpp"

#include "content/scenes/ControlParts.hpp"
#include "content/scenes/SceneParts.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameManager.hpp"
#include "game/world/WorldScenes.hpp"

namespace {

// Fields every stand-in shares: the canvas and the layers.
template <class T>
T& addSceneController(eng::GameObject& canvas, eng::GameObject*& ctrlObj) {
    ctrlObj = &SceneParts::addController();
    ctrlObj->setActive(false);
    T& scene = ctrlObj->add<T>();
    scene.UICanvas = &canvas.transform();
    return scene;
}

const bool registered = [] {
    eng::SceneRegistry::add(1, "MainScene", [](eng::SceneBuilder&) {
        SceneParts::addCamera(eng::Color::fromBytes(24, 30, 52));
        eng::GameObject& canvas = SceneParts::addCanvas();
        SceneParts::addLabel(canvas.transform(), "Title", "Menagerie", 56, 120);
        eng::GameObject& play = SceneParts::addButton(canvas.transform(), "BtnPlay", "Play",
                                                      ui::Pin{.pos = {0, -80}, .size = {200, 60}});
        play.get<eng::Button>()->onClick.addListener([] { GameManager::changeSceneWithGeneralEffect("HomeScene"); });
        eng::GameObject* ctrl = nullptr;
        auto& scene = addSceneController<StandInTitleScene>(canvas, ctrl);
        SceneParts::withoutMapParts(scene);
        scene.bgmName = "title_bgm";
        ctrl->setActive(true);
    });

    eng::SceneRegistry::add(2, "HomeScene", [](eng::SceneBuilder&) {
        SceneParts::addCamera(eng::Color::fromBytes(40, 70, 40));
        eng::GameObject* objects = eng::create("ObjectLayer");
        eng::GameObject* characters = eng::create("CharacterLayer");
        eng::GameObject* stand = eng::create("PlayerStandPoint", &objects->transform());
        stand->transform().localPosition = {1, 2, 0};
        eng::GameObject& canvas = SceneParts::addCanvas();
        eng::GameObject* ctrl = nullptr;
        auto& scene = addSceneController<HomeScene>(canvas, ctrl);
        scene.objectLayer = &objects->transform();
        scene.characterLayer = &characters->transform();
        scene.playerStandPoint = stand;
        scene.playerTemplateArray = {"Player"};
        scene.bgmName = "home_bgm";
        scene.bEnemyTriggerable = true;
        ControlParts::addOnScreenControls(scene, canvas.transform());
        ctrl->setActive(true);
    });

    return true;
}();

}  // namespace
