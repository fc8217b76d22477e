// The game's first scene: the game's name over a dark sky, a light that grows while the managers
// come up, and the language question when no language has been chosen yet.
#include "content/scenes/SceneParts.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "content/templates/DialogTemplates.hpp"
#include "game/frontend/LanguageDialog.hpp"
#include "game/scene/LoadingScene.hpp"

namespace {

// The outer lambda runs during static initialisation for its side effect, and the bool only gives
// it something to initialise. The scene's objects are made later, when the registered inner lambda
// is called.
const bool registered = [] {
    eng::SceneRegistry::add(0, "LoadingScene", [](eng::SceneBuilder&) {
        SceneParts::addCamera(eng::Color::fromBytes(20, 24, 38));
        eng::GameObject* lightObj = eng::create("Light");
        lightObj->transform().localPosition = {0, -2, 0};
        auto& light = lightObj->add<eng::Light2D>();
        light.radius = 3;
        light.color = eng::Color::fromBytes(150, 180, 255);
        auto& sr = lightObj->add<eng::SpriteRenderer>();
        sr.sprite = eng::Resources::sprite("Images/main_atlas/white_block");
        sr.color = eng::Color::fromBytes(90, 120, 200, 160);
        // Light and sprite sit on one object, so the single lightObj handed to the scene carries
        // both. The scale stretches the block to 3 times its width and a tenth of its height,
        // which makes it a flat bar.
        lightObj->transform().localScale = {3, 0.1f, 1};
        eng::GameObject& canvas = SceneParts::addCanvas();
        SceneParts::addLabel(canvas.transform(), "Title", "Menagerie", 48, 40);
        SceneParts::addLabel(canvas.transform(), "Status", "Loading...", 20, -60);
        LanguageDialog* dlg = makeLanguageDialog(canvas.transform());

        eng::GameObject& ctrl = SceneParts::addController();
        // The controller is off while its component is added and filled, and comes on as the last
        // step. Switched on earlier, LoadingScene could start with its canvas, light or dialog
        // still unset.
        ctrl.setActive(false);
        auto& scene = ctrl.add<LoadingScene>();
        scene.UICanvas = &canvas.transform();
        scene.lightObj = lightObj;
        scene.languageDlg = dlg;
        scene.lightAppearSound = "Assets/Sounds/light_appear_sound.mp3";
        scene.nextSceneName = "MainScene";
        scene.beginDelay = LoadingScene::BEGIN_DELAY_ANDROID;
        scene.processRoutineDelay = 0.5f;
        SceneParts::withoutMapParts(scene);
        scene.bPlayingBGM = false;
        ctrl.setActive(true);
    });
    return true;
}();

}  // namespace
