#pragma once
// MonsterEqDialog: the equipment screen of one monster - its four slots beside the bags. Outside
// battle the player drags items between the bag list, the bag icons and the slots, and uses a
// scroll on the monster; in battle, and for a monster the player does not own (whatever is done to
// it would be lost with it), only the worn items show, to be selected and read.
//
// Slot k is the k-th child of the equipment panel that has a "Droppable Panel" child; that drop
// target carries k in its index and sits in an object named "Dropbox ...".
#include <vector>

#include "engine/core/object.hpp"
#include "game/screens/ItemBagDialog.hpp"

class MonsterSprite;
class Monster;

class MonsterEqDialog : public eng::ComponentT<MonsterEqDialog, ItemBagDialog> {
public:
    eng::Ref<eng::GameObject> equipmentPanel;
    eng::Ref<MonsterSprite> monster;

    void visitRefs(const eng::RefVisitor& v) override;

    // Shows the monster's slots and the bags (the first bag selected outside the battle form);
    // false when the base refuses.
    bool show(MonsterSprite* ms, AnimationMode aAnimMode);
    // Only the base's show.
    bool show() override;
    using MyDialog::show;

    void reset() override;
    void initEquipments();
    bool isBattleForm() const override;
    // The drop targets of the slots, by slot index.
    std::vector<DroppableGUI*> slotTargets() const;

protected:
    bool isUsable(const Item& item) const override;
    void useItem(const ItemPtr& item) override;
    bool moveSlotItemToBaggage(DroppableGUI* source, const ItemPtr& item, Baggage& bag) override;
    bool dropOnOther(DroppableGUI* target, DroppableGUI* source, const ItemPtr& item) override;

private:
    bool bNotOwned_ = false;
    Monster* data() const;
    // The worn items changed: the values are worked out again (HP and MP kept), the sheet redrawn.
    void equipmentChanged();
    void refreshSheet();
};
