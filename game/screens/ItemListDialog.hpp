#pragma once
// ItemListDialog: the player's inventory - the bag icons and the selected bag's items. The player
// drags items between bags, reads an item with its selling value, uses a portal scroll (a magic
// scroll needs a monster, so it is used from the equipment screen) and sorts the selected bag. In
// battle it shows neither bags nor items.
#include "engine/core/object.hpp"
#include "game/screens/ItemBagDialog.hpp"

class ItemListDialog : public eng::ComponentT<ItemListDialog, ItemBagDialog> {
public:
    eng::Ref<eng::GameObject> pricePanel;

    void visitRefs(const eng::RefVisitor& v) override;

    // Shows the bags (the first selected outside battle); false when the base refuses.
    bool show() override;
    using MyDialog::show;

    // Handler of the sort button: the selected bag's own order, by type, highest first.
    void doSort();

    ENG_MESSAGES(ItemListDialog, ItemBagDialog, ENG_MSG(doSort))

protected:
    void showItemInfo(Item& item) override;
    void hideItemInfo() override;
    bool isUsable(const Item& item) const override;
    void useItem(const ItemPtr& item) override;
};
