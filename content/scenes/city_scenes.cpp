// The five city scenes, each made from its map file: the city hub's controller, its house door and
// the tutorial panel the first visit of a game shows.
#include <string>

#include "content/scenes/MapSceneBuild.hpp"
#include "content/ui_dsl.hpp"
#include "engine/ui/image.hpp"
#include "game/town/CityScene.hpp"

namespace {
using map_scene_build::buildMapScene;

// The panel over the screen that tells a new player what the city offers; its button closes it.
eng::GameObject* addTutorialPanel(CityScene& scene) {
    if (!scene.UICanvas) return nullptr;
    eng::GameObject& canvas = scene.UICanvas->gameObject();
    eng::GameObject* panel = ui::child(canvas, "City Tutorial Panel", ui::Pin{.size = {820, 420}}, false);
    ui::image(*panel, {.color = eng::Color::fromBytes(0, 0, 0, 210)});
    eng::GameObject* text = ui::child(*panel, "Text", ui::Span{.pos = {0, 30}, .size = {-80, -140}});
    ui::text(*text, {.fontSize = 28, .color = MyColor::white}).text = MyUtils::getString("Tutorial/S_TUTORIAL_CITY").value_or("");
    eng::GameObject* close = ui::child(*panel, "Button Close",
                                       ui::Pin{.anchor = ui::Bottom, .pivot = ui::Bottom, .pos = {0, 24}, .size = {200, 56}});
    ui::image(*close, {.color = MyColor::darkblue});
    ui::button(*close, &scene.gameObject(), "hideTutorialPanel");
    ui::label(*close, {.fontSize = 24}).text = "OK";
    return panel;
}

const bool registered = [] {
    for (int i = 1; i <= 5; ++i) {
        const std::string city = "City" + std::to_string(i) + "Scene";
        eng::SceneRegistry::add(50 + i, city, [city](eng::SceneBuilder&) {
            buildMapScene<CityScene>(city, eng::Color::fromBytes(40, 36, 30), [](CityScene& s, const MapFile&) {
                if (eng::Transform* door = s.objectLayer ? s.objectLayer->find("Door Home") : nullptr)
                    s.houseDoor = &door->gameObject();
                eng::GameObject* panel = addTutorialPanel(s);
                s.tutorialPanelMobile = panel;
                s.tutorialPanelTablet = panel;
            })->setActive(true);
        });
    }
    return true;
}();

}  // namespace
