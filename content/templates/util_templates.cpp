// The small templates the utility library makes objects from: the plain button that createButton
// instantiates and the key badge that showHotKey puts on a button. Both are UI elements with a
// child "Text"; what the button's click does is added to the instance by the library.
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {

std::unique_ptr<eng::GameObject> buildButton() {
    auto root = ui::root("ButtonTemplate", ui::Pin{.size = {160, 48}});
    ui::image(*root, {.color = MyColor::darkblue});
    root->add<eng::Button>();
    ui::label(*root, {.fontSize = 24});
    return root;
}

std::unique_ptr<eng::GameObject> buildHotkey() {
    auto root = ui::root("Hotkey", ui::Pin{.size = {32, 32}});
    ui::image(*root, {.color = eng::Color::fromBytes(0, 0, 0, 160), .raycastTarget = false});
    ui::label(*root, {.fontSize = 18, .color = MyColor::lightYellow});
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    eng::TemplateRegistry::add(MyUtils::templateKey("ButtonTemplate"), buildButton);
    eng::TemplateRegistry::add(MyUtils::templateKey("Hotkey"), buildHotkey);
    return true;
}();

}  // namespace
