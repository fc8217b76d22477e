/*
 * Builds UI elements in two steps: root or child creates the object and lays it out through place,
 * then text, image or button adds one component and returns it, so the caller can go on to set
 * fields the style does not cover. label joins both steps in one call.
 */
#include "content/ui_dsl.hpp"

#include "engine/platform/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace ui {

void place(eng::GameObject& g, const Place& where) {
    eng::UiRect* rt = eng::uiRectOf(g);
    if (!rt) {
        eng::Log::write(eng::Log::Warning, "cannot place an object that is no UI element: " + g.name());
        return;
    }
    rt->setLayout(where.anchorMin, where.anchorMax, where.pivot, where.pos, where.size);
}

std::unique_ptr<eng::GameObject> root(const char* name, const Place& where) {
    auto g = eng::GameObject::makeDetached(name, true);
    place(*g, where);
    return g;
}

eng::GameObject* child(eng::GameObject& parent, const char* name, const Place& where, bool active) {
    eng::GameObject* g = eng::create(name, &parent.transform(), true);
    place(*g, where);
    // The layout is already set by now, so a hidden child needs only activating later.
    if (!active) g->setActive(false);
    return g;
}

eng::Text& text(eng::GameObject& g, const TextStyle& style) {
    auto& t = g.add<eng::Text>();
    t.fontSize = style.fontSize;
    t.alignment = style.align;
    t.color = style.color;
    t.raycastTarget = false;
    return t;
}

eng::Text& label(eng::GameObject& parent, const TextStyle& style, const Place& where) {
    // Each call creates a further child, so a second label on the same parent does not replace the
    // first.
    return text(*child(parent, "Text", where), style);
}

eng::Image& image(eng::GameObject& g, const ImageStyle& style) {
    auto& img = g.add<eng::Image>();
    // Without a name the sheet is not asked and the component keeps its default sprite.
    if (style.sprite) img.sprite = MyUtils::getSpriteFromSheet(style.sprite);
    img.color = style.color;
    img.raycastTarget = style.raycastTarget;
    return img;
}

MyButton& button(eng::GameObject& g, eng::GameObject* target, const char* op) {
    auto& btn = g.add<MyButton>();
    btn.targetObject = target;
    btn.targetMethodName = op;
    return btn;
}

}  // namespace ui
