/*
 * Adds a selling price, portal scroll use and sorting to the shared bag dialog. The price is set
 * and cleared along with the base's item information, and a used scroll or a sort rebuilds the
 * list from the bag.
 */
#include "game/screens/ItemListDialog.hpp"

#include <string>

#include "game/core/GameData.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/util/MyUtils.hpp"

void ItemListDialog::visitRefs(const eng::RefVisitor& v) {
    ItemBagDialog::visitRefs(v);
    v(pricePanel);
}

bool ItemListDialog::show() {
    prepareShowing();
    if (!MyDialog::show()) return false;
    beginShowing();
    return true;
}

void ItemListDialog::showItemInfo(Item& item) {
    ItemBagDialog::showItemInfo(item);
    if (pricePanel) MyUtils::changeChildText(pricePanel.get(), std::to_string(item.getSellingPrice()));
}

void ItemListDialog::hideItemInfo() {
    ItemBagDialog::hideItemInfo();
    if (pricePanel) MyUtils::changeChildText(pricePanel.get(), "");
}

bool ItemListDialog::isUsable(const Item& item) const { return item.type == ItemType::Portal_Scroll; }

void ItemListDialog::useItem(const ItemPtr& item) {
    // The rebuild waits for consume() to return true; otherwise the list and selection stay as
    // they are.
    if (item && item->consume(nullptr)) reset();
}

void ItemListDialog::doSort() {
    GameData* gd = GameData::Instance;
    const BaggagePtr bag = gd && selectedBaggageIdx >= 0 ? gd->getBaggage(selectedBaggageIdx) : nullptr;
    if (!bag) return;
    bag->sort();
    initBlocks();
}
