/*
 * Builds an item's picture under a container, along with a hidden selection mark, and hands the
 * finished panel to the caller.
 */
#include "game/town/PendingItemPanel.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/model/Item.hpp"
#include "game/util/MyUtils.hpp"

namespace pending_item_panel {

void createImagePanel(const ItemPtr& item, eng::GameObject* container, float size,
                      const MyUtils::MyCallbackWithSceneObject& callback) {
    // With no item or no container nothing is built and the callback is not called.
    if (!item || !container) return;
    eng::GameObject* panel = eng::create("Item Image Panel", &container->transform(), true);
    (void)size;
    // Stretched over the container, the picture over the panel.
    if (eng::UiRect* r = eng::uiRectOf(*panel)) r->setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    eng::GameObject* img = eng::create("Image", &panel->transform(), true);
    if (eng::UiRect* r = eng::uiRectOf(*img)) r->setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    img->add<eng::Image>().sprite = MyUtils::getSpriteOrPlaceholder(item->sprite(), Item::SPRITE_SHEET);
    eng::GameObject* sel = eng::create("Selected BG", &panel->transform(), true);
    // Starts hidden; the name is the one shop_parts::markBlock looks for.
    sel->setActive(false);
    if (callback) callback(panel);
}

}  // namespace pending_item_panel
