// The game's first scene. Until the loading scene proper is built, a scene controller stands in
// for it: it brings the managers up exactly as every game scene's creation will, under a camera
// and a canvas that show the game's name.
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameManager.hpp"
#include "game/scene/MyScene.hpp"

namespace {
class StandInLoadingScene : public eng::ComponentT<StandInLoadingScene, MyScene> {
public:
    void onCreate() override {
        MyScene::onCreate();
        GameManager::startManagers();
    }
};

eng::Text& addLabel(eng::Transform& canvas, const char* name, const char* text, int size, float y) {
    eng::GameObject* g = eng::create(name, &canvas, true);
    auto* rt = static_cast<eng::UiRect*>(&g->transform());
    rt->setAnchors({0, 0.5f}, {1, 0.5f});
    rt->setSizeDelta({0, float(size) * 2});
    rt->localPosition = {0, y, 0};
    auto& t = g->add<eng::Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = eng::TextAnchor::MiddleCenter;
    t.font = eng::Resources::font("Fonts/NotoSerif-Regular");
    t.shadow = true;
    return t;
}

const bool registered = [] {
    eng::SceneRegistry::add(0, "LoadingScene", [](eng::SceneBuilder&) {
        eng::GameObject* cam = eng::create("MainCamera");
        cam->transform().localPosition = {0, 0, -10};
        cam->add<eng::Camera>().background = eng::Color::fromBytes(20, 24, 38);
        eng::GameObject* block = eng::create("Light");
        auto& sr = block->add<eng::SpriteRenderer>();
        sr.sprite = eng::Resources::sprite("Images/main_atlas/white_block");
        sr.color = eng::Color::fromBytes(90, 120, 200, 160);
        block->transform().localScale = {3, 0.1f, 1};
        block->transform().localPosition = {0, -2, 0};
        eng::GameObject* canvas = eng::create("UICanvas", nullptr, true);
        canvas->add<eng::Canvas>();
        addLabel(canvas->transform(), "Title", "Menagerie", 48, 40);
        addLabel(canvas->transform(), "Status", "Loading...", 20, -60);
        eng::create("The Scene Controller")->add<StandInLoadingScene>();
    });
    return true;
}();
}  // namespace
