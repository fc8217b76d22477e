// The game's first scene: the game's name over a dark sky, a light that grows while the managers
// come up, and the language question when no language has been chosen yet.
#include "content/scenes/SceneParts.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/LanguageDialog.hpp"
#include "game/scene/LoadingScene.hpp"

namespace {

LanguageDialog& buildLanguageDialog(eng::Transform& canvas) {
    eng::GameObject* dlgObj =
        ui::child(canvas.gameObject(), "LanguageDialog", ui::Pin{.pos = {0, -40}, .size = {420, 240}});
    ui::image(*dlgObj, {.color = eng::Color::fromBytes(16, 22, 44)});
    SceneParts::addLabel(dlgObj->transform(), "Title", "Language / 語言", 24, 70);
    struct Choice {
        const char* name;
        const char* text;
        const char* code;
        float x;
    };
    const Choice choices[] = {{"Btn_en", "English", "en", -100}, {"Btn_zh-TW", "繁體中文", "zh-TW", 100}};
    for (const Choice& c : choices)
        SceneParts::addButton(dlgObj->transform(), c.name, c.text,
                              ui::Pin{.pos = {c.x, -20}, .size = {170, 56}});
    SceneParts::addButton(dlgObj->transform(), "Close Button", "X",
                          ui::Pin{.pos = {190, 100}, .size = {40, 40}});
    // Covers the buttons while the chosen language is being applied.
    eng::GameObject* mask = ui::child(*dlgObj, "Mask", ui::Fill, false);
    ui::image(*mask, {.color = eng::Color::fromBytes(0, 0, 0, 140)});

    // The dialog finds its standard children when it is made, so it comes after them.
    auto& dlg = dlgObj->add<LanguageDialog>();
    dlg.animMode = MyDialog::AnimationMode::Zoom;
    dlg.bDraggable = false;
    eng::Ref<LanguageDialog> ref = &dlg;
    for (const Choice& c : choices) {
        const std::string code = c.code;
        dlgObj->child(c.name)->get<eng::Button>()->onClick.addListener([ref, code] {
            if (ref) ref->chooseLanguage(code);
        });
    }
    dlgObj->child("Close Button")->get<eng::Button>()->onClick.addListener([ref] {
        if (ref) ref->hide(MyDialog::AnimationMode::Unknown);
    });
    return dlg;
}

}  // namespace

namespace {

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
        lightObj->transform().localScale = {3, 0.1f, 1};
        eng::GameObject& canvas = SceneParts::addCanvas();
        SceneParts::addLabel(canvas.transform(), "Title", "Menagerie", 48, 40);
        SceneParts::addLabel(canvas.transform(), "Status", "Loading...", 20, -60);
        LanguageDialog& dlg = buildLanguageDialog(canvas.transform());

        eng::GameObject& ctrl = SceneParts::addController();
        ctrl.setActive(false);
        auto& scene = ctrl.add<LoadingScene>();
        scene.UICanvas = &canvas.transform();
        scene.lightObj = lightObj;
        scene.languageDlg = &dlg;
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
