/*
 * Adds a monster's equipment slots to the item bag dialog and carries out the drops that involve
 * them. show binds the monster, and reset redraws the bags and then the slots from the monster's
 * itemDic. Drops end in moveSlotItemToBaggage or dropOnOther, which change the model and report
 * success; they do not redraw the blocks themselves. When the worn set changes, equipmentChanged
 * recomputes the values and refreshes an open info sheet.
 */
#include "game/screens/MonsterEqDialog.hpp"

#include <algorithm>

#include "engine/ui/ui_rect.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameManager.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/screens/MonsterInfoDialog.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"

void MonsterEqDialog::visitRefs(const eng::RefVisitor& v) {
    ItemBagDialog::visitRefs(v);
    v(equipmentPanel);
    v(monster);
}

// Looked up anew on each call, so it turns null once the sprite is gone or has no data; callers
// have to test it.
Monster* MonsterEqDialog::data() const {
    const MonsterSprite* ms = monster.get();
    return ms ? ms->dataobj.get() : nullptr;
}

bool MonsterEqDialog::show() { return MyDialog::show(); }

bool MonsterEqDialog::show(MonsterSprite* ms, AnimationMode aAnimMode) {
    if (!ms || !ms->dataobj) {
        logWarning("ms is null!");
        return false;
    }
    monster = ms;
    animMode = aAnimMode;
    prepareShowing();
    if (!MyDialog::show()) return false;
    // isBattleForm reads this flag, so it is settled before beginShowing runs.
    bNotOwned_ = !MonsterInfoDialog::isOwnedByPlayer(ms->dataobj.get());
    beginShowing();
    return true;
}

bool MonsterEqDialog::isBattleForm() const { return bProcessingBattle || bNotOwned_; }

void MonsterEqDialog::reset() {
    ItemBagDialog::reset();
    initEquipments();
}

std::vector<DroppableGUI*> MonsterEqDialog::slotTargets() const {
    std::vector<DroppableGUI*> out;
    if (!equipmentPanel) return out;
    for (const auto& child : equipmentPanel->children()) {
        eng::GameObject* panel = MyUtils::getChild(child.get(), "Droppable Panel");
        // Children without a drop target are skipped, so users of the list go by each target's own
        // index and not by its place in the vector.
        if (DroppableGUI* drop = panel ? panel->get<DroppableGUI>() : nullptr) out.push_back(drop);
    }
    return out;
}

void MonsterEqDialog::initEquipments() {
    Monster* m = data();
    for (DroppableGUI* slot : slotTargets()) {
        eng::GameObject& panel = slot->gameObject();
        // Cleared before the lookup, so a slot whose item is gone ends up empty.
        MyUtils::removeAllChildren(&panel);
        slot->restoreColor();
        const ItemPtr* item = m ? m->itemDic.get(slot->index) : nullptr;
        if (!item || !*item) continue;
        eng::GameObject* block = createItemBlock(*item, slot);
        if (!block) continue;
        block->transform().setParent(&panel.transform(), false);
        // The block is centred and unscaled in its new parent, whatever placement it was created
        // with.
        block->transform().localPosition = {0, 0, 0};
        block->transform().localScale = {1, 1, 1};
    }
}

// ---------------------------------------------------------------- use and drops

bool MonsterEqDialog::isUsable(const Item& item) const { return item.isConsumable(); }

void MonsterEqDialog::useItem(const ItemPtr& item) {
    // A refused use leaves everything as it is; only a successful one redraws the bags, the slots
    // and the sheet.
    if (!item || !item->consume(data())) return;
    reset();
    refreshSheet();
}

void MonsterEqDialog::refreshSheet() {
    auto* s = dynamic_cast<BaseScene*>(scene.get());
    if (!s) s = GameManager::getCurrScene();
    MonsterInfoDialog* sheet = s ? s->monsterInfoDlg.get() : nullptr;
    if (sheet && sheet->isVisible()) sheet->updateDisplay();
}

void MonsterEqDialog::equipmentChanged() {
    if (Monster* m = data()) m->feedAttr(true, 0);
    refreshSheet();
}

bool MonsterEqDialog::moveSlotItemToBaggage(DroppableGUI* source, const ItemPtr& item, Baggage& bag) {
    Monster* m = data();
    // Removed from the slot before it enters the bag, so a failed removal cannot leave the item in
    // both places.
    if (!m || !m->removeItem(source->index)) {
        logWarning("remove item from monster failed!");
        return false;
    }
    bag.addItem(item);
    equipmentChanged();
    return true;
}

// Handles two sources: an item with a baggage comes from a bag and is equipped, otherwise it must
// come from another slot and the two slots swap. The target and the kind of item are checked
// before anything moves.
bool MonsterEqDialog::dropOnOther(DroppableGUI* target, DroppableGUI* source, const ItemPtr& item) {
    Monster* m = data();
    const int slot = target->index;
    if (!parentNamed(target, "Dropbox") || !m || slot < 0 || slot >= Monster::MAX_ITEMS) {
        logOtherDroppable(target);
        return false;
    }
    if (item->isConsumable()) {
        growl("S_GROWL_CANNOT_EQUIP_CONSUMABLE_ITEM");
        return false;
    }
    if (Baggage* from = item->baggage) {
        const auto at = std::find(from->items.begin(), from->items.end(), item);
        // Kept as an offset taken before the removal, because the iterator may not survive the
        // changes to the list.
        const auto place = at - from->items.begin();
        if (!from->removeItem(item)) {
            logWarning("remove item from baggage failed!");
            return false;
        }
        // The worn item takes the place the new one left, so even a full bag takes it.
        if (ItemPtr old = m->getItem(slot)) {
            m->removeItem(slot);
            from->addItem(old);
            // Relies on addItem putting the old item last. Dropping B from A B C D on a slot
            // wearing X gives A C D, then A C D X, and the rotation moves X to offset 1: A X C D.
            std::rotate(from->items.begin() + place, from->items.end() - 1, from->items.end());
        }
        m->addItem(slot, item);
        equipmentChanged();
        return true;
    }
    if (parentNamed(source, "Dropbox")) {
        const int other = source->index;
        ItemPtr moved = m->getItem(other);
        ItemPtr there = m->getItem(slot);
        // The source slot must still hold the dragged item, or the swap would move something else.
        if (moved != item || other < 0 || other >= Monster::MAX_ITEMS) {
            logOtherDroppable(target);
            return false;
        }
        // Between two slots of one monster: what it wears is the same, so nothing is recomputed.
        m->itemDic[slot] = moved;
        // An empty target leaves the source slot without an entry instead of with a null one.
        // Dropping an item on its own slot writes the same item back twice and changes nothing.
        if (there) m->itemDic[other] = there;
        else m->itemDic.erase(other);
        return true;
    }
    logOtherDroppable(target);
    return false;
}
