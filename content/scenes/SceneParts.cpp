#include "content/scenes/SceneParts.hpp"

#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/CommonConst.hpp"
#include "game/core/MyColor.hpp"

namespace SceneParts {

eng::GameObject& addCamera(eng::Color background) {
    eng::GameObject* cam = eng::create("MainCamera");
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
    eng::GameObject* g = eng::create(name, &parent, true);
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
    t.raycastTarget = false;
    return t;
}

eng::GameObject& addButton(eng::Transform& parent, const char* name, const std::string& text, eng::Vec2 pos,
                           eng::Vec2 size) {
    eng::GameObject* g = eng::create(name, &parent, true);
    if (eng::UiRect* rt = eng::uiRectOf(*g)) rt->setLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    g->add<eng::Image>().color = MyColor::darkblue;
    g->add<eng::Button>();
    eng::Text& label = addLabel(g->transform(), "Text", text, 22, 0);
    if (eng::UiRect* lr = eng::uiRectOf(label.gameObject())) lr->setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label.color = MyColor::textColor;
    return *g;
}

eng::GameObject& addController() { return *eng::create(std::string(CommonConst::DEFAULT_SCENE_CONTROLLER_NAME)); }

}  // namespace SceneParts
