// The small templates the utility library makes objects from: the plain button that createButton
// instantiates and the key badge that showHotKey puts on a button. Both are UI elements with a
// child "Text"; what the button's click does is added to the instance by the library.
#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {

// A child "Text" filling its parent, centred.
void addLabel(eng::GameObject& parent, int fontSize, eng::Color color) {
    eng::GameObject* label = eng::create("Text", &parent.transform(), true);
    if (eng::UiRect* rt = eng::uiRectOf(*label)) rt->setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& text = label->add<eng::Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = eng::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
}

std::unique_ptr<eng::GameObject> buildButton() {
    auto root = eng::GameObject::makeDetached("ButtonTemplate", true);
    if (eng::UiRect* rt = eng::uiRectOf(*root)) rt->setSizeDelta({160, 48});
    root->add<eng::Image>().color = MyColor::darkblue;
    root->add<eng::Button>();
    addLabel(*root, 24, MyColor::textColor);
    return root;
}

std::unique_ptr<eng::GameObject> buildHotkey() {
    auto root = eng::GameObject::makeDetached("Hotkey", true);
    if (eng::UiRect* rt = eng::uiRectOf(*root)) rt->setSizeDelta({32, 32});
    auto& badge = root->add<eng::Image>();
    badge.color = eng::Color::fromBytes(0, 0, 0, 160);
    badge.raycastTarget = false;
    addLabel(*root, 18, MyColor::lightYellow);
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    eng::TemplateRegistry::add(MyUtils::templateKey("ButtonTemplate"), buildButton);
    eng::TemplateRegistry::add(MyUtils::templateKey("Hotkey"), buildHotkey);
    return true;
}();

}  // namespace
