/*
 * Makes the root objects and simple widgets that scene builders start from, each returned by
 * reference so the caller can go on filling it. Labels and button captions go through one text
 * helper, which gives them the same font and shadow. The controller object comes back bare: the
 * caller adds the scene component to it.
 */
#include "content/scenes/SceneParts.hpp"

#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "game/core/CommonConst.hpp"
#include "game/core/MyColor.hpp"
#include "game/scene/BaseScene.hpp"

namespace SceneParts {

namespace {
// The scenes' own letters: the serif face, with a shadow.
eng::Text& sceneText(eng::GameObject& g, const std::string& text, int size, eng::Color color) {
    eng::Text& t = ui::text(g, {.fontSize = size, .color = color});
    t.text = text;
    t.font = eng::Resources::font("Fonts/NotoSerif-Regular");
    t.shadow = true;
    return t;
}
}  // namespace

eng::GameObject& addCamera(eng::Color background) {
    eng::GameObject* cam = eng::create("MainCamera");
    // Ten units back along z, so that objects at z 0 lie in front of the camera and not in its own
    // plane.
    cam->transform().localPosition = {0, 0, -10};
    cam->add<eng::Camera>().background = background;
    return *cam;
}

eng::GameObject& addCanvas() {
    eng::GameObject* canvas = eng::create("UICanvas", nullptr, true);
    canvas->add<eng::Canvas>();
    return *canvas;
}

eng::Text& addLabel(eng::Transform& parent, const char* name, const std::string& text, int size, float y) {
    // Stretched between the left and right anchors, so a width of 0 means exactly the canvas's
    // width; the height is twice the font size, 48 px for size 24.
    eng::GameObject* g = ui::child(
        parent.gameObject(), name,
        ui::Span{.anchorMin = ui::Left, .anchorMax = ui::Right, .pos = {0, y}, .size = {0, float(size) * 2}});
    return sceneText(*g, text, size, eng::Color::white());
}

eng::GameObject& addButton(eng::Transform& parent, const char* name, const std::string& text,
                           const ui::Place& where) {
    eng::GameObject* g = ui::child(parent.gameObject(), name, where);
    ui::image(*g, {.color = MyColor::darkblue});
    g->add<eng::Button>();
    sceneText(*ui::child(*g, "Text", ui::Fill), text, 22, MyColor::textColor);
    return *g;
}

eng::GameObject& addController() {
    return *eng::create(std::string(CommonConst::DEFAULT_SCENE_CONTROLLER_NAME));
}

void withoutMapParts(BaseScene& scene) {
    scene.bCreatePlayer = false;
    scene.bShowStatusBar = false;
    scene.bShowAreaName = false;
    scene.bShowEvent = false;
}

}  // namespace SceneParts
