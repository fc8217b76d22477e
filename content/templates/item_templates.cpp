// The item's picture panel that every item list fills its blocks with. Placeholder art: the item's
// named icon over a soft square glow in the level's name colour (levels 2 to 5), and a yellow
// wash on top for the selected block.
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/image.hpp"
#include "game/model/Item.hpp"
#include "game/util/MyUtils.hpp"

namespace {

using eng::Color;

std::unique_ptr<eng::GameObject> buildItemImagePanel() {
    auto root = ui::root("Item Image Panel", ui::Pin{.size = {100, 100}});
    // Behind the icon: one glow per level above 1, in the colour the item's name takes there.
    eng::GameObject* effects = ui::child(*root, "Special Effect Block", ui::Fill);
    const Color glows[] = {Color::fromBytes(95, 195, 195, 150), Color::fromBytes(255, 247, 71, 150),
                           Color::fromBytes(33, 173, 255, 150), Color::fromBytes(40, 255, 104, 150)};
    for (int k = 0; k < 4; ++k) {
        const std::string name = "Effect " + std::to_string(k + 1);
        eng::GameObject* frame = ui::child(*effects, name.c_str(), ui::Pin{.size = {140, 140}}, false);
        ui::image(*frame, {.color = glows[k], .raycastTarget = false});
    }
    eng::GameObject* image = ui::child(*root, "Image", ui::Fill);
    ui::image(*image, {.raycastTarget = false});  // the panel puts the item's icon here
    eng::GameObject* selected = ui::child(*root, "Selected BG", ui::Fill, false);
    ui::image(*selected, {.color = Color::fromBytes(255, 220, 80, 110), .raycastTarget = false});
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    eng::TemplateRegistry::add(MyUtils::templateKey("Item Image Panel"), buildItemImagePanel);
    return true;
}();

}  // namespace
