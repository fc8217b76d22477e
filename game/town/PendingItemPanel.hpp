#pragma once
// Waits for the item screens' block component and item picture panel. Until they arrive this file
// holds them with the same contract, so the shop and the blacksmith can be built and tested; it
// goes when the real ones are in.
#include "engine/core/object.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/util/MyUtilsCore.hpp"

// On every item block of the lists: the item it shows.
class ItemBlock : public eng::ComponentT<ItemBlock> {
public:
    ItemPtr item;
};

namespace pending_item_panel {
// The item's picture panel "Item Image Panel" (its "Image" and the selection mark "Selected BG")
// inside container, size x size, then the callback with it.
void createImagePanel(const ItemPtr& item, eng::GameObject* container, float size,
                      const MyUtils::MyCallbackWithSceneObject& callback);
}  // namespace pending_item_panel
