/*
 * Turns three matching items into one new item, from dragging blocks into slots to paying and
 * handing over the result. The bags and itemDic are the source of truth: the blocks on screen are
 * thrown away and rebuilt from them by refreshDisplay after a drop, a mode change or a finished
 * job. A drop updates that data, then checkSlots decides whether the job may start. From there
 * control runs through doProcess, confirmedProcess and, after the progress bar, finishProcess,
 * with bProcessing locking the dialog in between. Nothing is charged or consumed before
 * finishProcess, so it tests everything again.
 */
#include "game/town/BlacksmithDialog.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/math/math.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/Const.hpp"
#include "game/core/EnumTable.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/ItemBlock.hpp"
#include "game/town/ShopParts.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/MyUtils.hpp"

namespace {

// Yields a zero size for a null object or one without a UiRect, so layout code can call it on
// optional panels without a check of its own.
eng::Vec2 sizeOf(const eng::GameObject* g) {
    const eng::UiRect* r = g ? eng::uiRectOf(*g) : nullptr;
    return r ? r->size() : eng::Vec2{};
}

// With a start position of 0, rfind can match only at index 0, so the rest of the string is not
// searched.
bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

const char* modeName(BlacksmithDialog::Mode m) { return m == BlacksmithDialog::Mode::Craft ? "Craft" : "Upgrade"; }

// A Capricorn player pays nine tenths of the blacksmith's money costs.
int bySign(int cost) {
    // Without game data the full cost stands. For a Capricorn a cost of 500 becomes 450 and 5000
    // becomes 4500.
    const GameData* gd = GameData::Instance;
    if (gd && gd->playerZodiacSign == Const::ZodiacSign::Capricorn) return eng::roundHalfEvenInt(double(cost) * 0.9);
    return cost;
}

}  // namespace

void BlacksmithDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    // These are the object references the class holds, the slots following below; a new eng::Ref
    // field has to be added here to be visited as well.
    for (auto* r : {&operationPanel, &baggagePanel, &requirementPanel, &itemInfoPanel, &topmostPanel, &btnCraft,
                    &btnUpgrade, &btnProcess, &reqResTemplateBlock, &generateItemPanel, &selectedBaggageObj,
                    &selectedBlock})
        v(*r);
    for (auto& s : slots) v(s);
}

// ---------------------------------------------------------------- creation, show and hide

void BlacksmithDialog::onCreate() {
    MyDialog::onCreate();
    // Slots are gathered in the child order of operationPanel, and slots[i] displays itemDic[i]. A
    // drop instead finds its place through DroppableGUI::index, so the child order and those
    // indices have to agree.
    slots.clear();
    if (operationPanel)
        for (const auto& c : operationPanel->children())
            if (eng::GameObject* drop = MyUtils::getChild(c.get(), "Droppable Panel"))
                if (auto* d = drop->get<DroppableGUI>()) slots.emplace_back(d);
    itemDic = {};
    clearRequirement();
    onScrollUpCB = [this](MyDialog*) { doScrollDisplayPanel(-1); };
    onScrollDownCB = [this](MyDialog*) { doScrollDisplayPanel(1); };
    // Only copies of this template are meant to be seen; showRequirement switches each copy on
    // after instantiating it.
    if (reqResTemplateBlock) reqResTemplateBlock->setActive(false);
    if (generateItemPanel) generateItemPanel->setActive(false);
}

bool BlacksmithDialog::show(AnimationMode aAnimMode) {
    animMode = aAnimMode;
    // When the base class refuses to show, the selection, mode and slots stay as they were.
    if (!MyDialog::show()) return false;
    for (int i = 0; i < 4; ++i) shop_parts::tint(shop_parts::baggageIcon(baggagePanel.get(), i), eng::Color::white());
    if (DroppableGUI* list = listDropTarget()) list->restoreColor();
    // The first bag is selected by hand because doSelectBaggage returns early when the index is
    // already 0, which would skip the tint after the icons were turned white above.
    selectedBaggageIdx = 0;
    selectedBaggageObj = shop_parts::baggageIcon(baggagePanel.get(), 0);
    shop_parts::tint(selectedBaggageObj.get(), shop_parts::SELECTED_ICON_COLOR);
    mode = Mode::Upgrade;
    // Runs after the bag index and mode are set, since it builds the list from that bag and dims
    // the tab of that mode. A dialog shown again therefore begins in Upgrade with empty slots.
    reset();
    return true;
}

bool BlacksmithDialog::hide(AnimationMode aMode) {
    if (!MyDialog::hide(aMode)) return false;
    // A block being dragged hangs under topmostPanel, outside the list and the slots, so it has to
    // be removed separately.
    if (topmostPanel) MyUtils::removeAllChildren(topmostPanel.get());
    return true;
}

void BlacksmithDialog::didShow() {
    MyDialog::didShow();
    if (!displayPanel) return;
    for (const auto& c : displayPanel->children()) {
        // Children already being destroyed can still be listed here, and must not be switched on
        // again.
        if (c->goingAway()) continue;
        c->transform().localScale = {1, 1, 1};
        // Wakes the blocks that placeBlocks left inactive because they were made during the show
        // animation.
        c->setActive(true);
    }
}

void BlacksmithDialog::didHide() {
    MyDialog::didHide();
    if (generateItemPanel) generateItemPanel->setActive(false);
    hideMask();
}

// ---------------------------------------------------------------- modes and the display

void BlacksmithDialog::applyMode() {
    const bool bUpgrade = mode == Mode::Upgrade;
    // The current mode's tab is dimmed; the other one is the way to switch.
    if (btnUpgrade) bUpgrade ? disableButton(btnUpgrade.get(), true) : enableButton(btnUpgrade.get(), true);
    if (btnCraft) bUpgrade ? enableButton(btnCraft.get(), true) : disableButton(btnCraft.get(), true);
}

void BlacksmithDialog::reset() {
    // The slots are emptied before the redraw, because initBlocks leaves slotted items out of the
    // list and updateSlots draws whatever itemDic holds. The items themselves are still in their
    // bags and so reappear in the list.
    itemDic = {};
    applyMode();
    refreshDisplay();
}

// Redraws from itemDic and the bags without changing either. It also clears the requirement and
// hides the process button, so a caller that keeps items in the slots has to call checkSlots
// afterwards, as onDropItem and the failure path of finishProcess do.
void BlacksmithDialog::refreshDisplay() {
    selectedBlock.reset();
    shop_parts::clearItemInfo(itemInfoPanel.get());
    initBlocks();
    updateBaggageIcons();
    updateSlots();
    clearRequirement();
    if (topmostPanel) MyUtils::removeAllChildren(topmostPanel.get());
    if (btnProcess) btnProcess->setActive(false);
}

void BlacksmithDialog::doUpgradeItem() {
    if (bProcessing) return SoundManager::playError();
    // Switching modes goes through reset, so items placed for the other mode leave the slots.
    mode = Mode::Upgrade;
    reset();
}

void BlacksmithDialog::doCraftItem() {
    if (bProcessing) return SoundManager::playError();
    mode = Mode::Craft;
    reset();
}

void BlacksmithDialog::doSelectBaggage(int index) {
    if (bProcessing) return SoundManager::playError();
    if (index == selectedBaggageIdx) return;
    GameData* gd = GameData::Instance;
    // Fetched before selectedBaggageIdx changes; the check at the end needs the bag that was being
    // viewed.
    BaggagePtr oldBag = gd ? gd->getBaggage(selectedBaggageIdx) : nullptr;
    shop_parts::tint(selectedBaggageObj.get(), eng::Color::white());
    selectedBaggageIdx = index;
    selectedBaggageObj = shop_parts::baggageIcon(baggagePanel.get(), index);
    shop_parts::tint(selectedBaggageObj.get(), shop_parts::SELECTED_ICON_COLOR);
    // Only the list is rebuilt. itemDic is left alone, so the three slots can be filled from
    // different bags.
    initBlocks();
    updateBaggageIcons();
    if (topmostPanel) MyUtils::removeAllChildren(topmostPanel.get());
    // The information of an item left behind in the other bag goes with it.
    ItemPtr shown = shop_parts::itemOf(selectedBlock.get());
    if (shown && oldBag && shown->baggage == oldBag.get() && !isInSlot(shown.get())) {
        shop_parts::clearItemInfo(itemInfoPanel.get());
        selectedBlock.reset();
    }
}

std::vector<ItemPtr>* BlacksmithDialog::dataList() const {
    GameData* gd = GameData::Instance;
    return gd ? gd->getBaggageItems(selectedBaggageIdx) : nullptr;
}

// Compares object identity, so two separate items with the same type, level and quality are not
// confused. A null item counts as not slotted, although an empty slot also holds null.
bool BlacksmithDialog::isInSlot(const Item* item) const {
    return item && std::any_of(itemDic.begin(), itemDic.end(), [item](const ItemPtr& p) { return p.get() == item; });
}

DroppableGUI* BlacksmithDialog::listDropTarget() const {
    return scrollablePanel ? scrollablePanel->get<DroppableGUI>() : nullptr;
}

// ---------------------------------------------------------------- the list, the icons and the slots

void BlacksmithDialog::initBlocks() {
    MyDialog::initBlocks();
    // A placement still under way shares remainDataList_ and displayPanel with the new one. Left
    // running, it would add its own blocks beside the new ones and take items from the same queue.
    if (blocksRoutine_.running()) stopRoutine(blocksRoutine_);
    if (displayPanel) MyUtils::removeAllChildren(displayPanel.get());
    remainDataList_.clear();
    std::vector<ItemPtr>* list = dataList();
    if (!list || list->empty() || !templateBlock) {
        showEmptyMessage();
        setDisplayPanelHeight(0);
        return;
    }
    // An item appears either in the list or in a slot. The queue holds its own ItemPtr copies, so
    // the bag's list may change while blocks are still being placed.
    for (const ItemPtr& it : *list)
        if (it && !isInSlot(it.get())) remainDataList_.push_back(it);
    // The height is reckoned from the whole bag, slotted items included: with 7 items of which 3
    // are slotted, it is still the height for 7.
    setDisplayPanelHeight(shop_parts::gridHeight(int(list->size()), sizeOf(templateBlock.get()).y, GRID_PAD));
    blocksRoutine_ = startRoutine(placeBlocks());
}

// Creates one block per step and waits CREATE_NEXT_BLOCK_DELAY between steps, so a large bag does
// not build all its blocks at once. It resumes after initBlocks has returned, and the state it
// relies on across waits is in members.
eng::Routine BlacksmithDialog::placeBlocks() {
    int index = 0;
    const eng::Vec2 size = sizeOf(templateBlock.get());
    while (!remainDataList_.empty()) {
        ItemPtr item = remainDataList_.front();
        remainDataList_.erase(remainDataList_.begin());
        // displayPanel is tested again on each pass because it may have gone during the wait.
        // index advances only when a block was made, so a failed one leaves no gap in the grid.
        if (eng::GameObject* block = displayPanel ? createItemBlock(item, listDropTarget(), displayPanel.get()) : nullptr) {
            block->setName("Item Block " + std::to_string(index + 1));
            const eng::Vec2 pos = shop_parts::gridPosition(index, size.x, size.y, GRID_MARGIN);
            eng::Vec3& lp = block->transform().localPosition;
            lp = {pos.x, pos.y, lp.z};
            // Blocks made while the dialog still slides in wait for the end of the show.
            block->setActive(!isAnimating());
            ++index;
        }
        co_await eng::Wait{CREATE_NEXT_BLOCK_DELAY};
    }
}

// Builds the draggable block for both the list and the slots. The origin given here is what
// onDropItem later uses to tell where the item came from; a null template, container or item gives
// no block.
eng::GameObject* BlacksmithDialog::createItemBlock(const ItemPtr& item, DroppableGUI* origin, eng::GameObject* container) {
    if (!templateBlock || !container || !item) return nullptr;
    eng::GameObject* block = eng::instantiate(*templateBlock, &container->transform());
    block->transform().localScale = {1, 1, 1};
    block->setActive(true);
    shop_parts::fillItemBlock(*block, item, sizeOf(templateBlock.get()).y);
    auto& drag = block->add<DraggableGUI>();
    drag.bAdjustColor = false;
    // For a list block this is the list's drop target, for a slotted block the slot itself.
    drag.relatedObj = origin;
    drag.orgColor = MyUtils::getColor(block);
    // placeBlocks can still be adding blocks after setProcessing has walked the existing ones, so
    // a block born during the job has to start out disabled.
    if (bProcessing) drag.disable();
    drag.onBeginCallback.addListener(DraggableGUI::callOn(*this, drag, &BlacksmithDialog::onDragItem));
    drag.onEndCallback.addListener(DraggableGUI::callOn(*this, drag, &BlacksmithDialog::onDropItem));
    drag.onLeftClickCallback.addListener(DraggableGUI::callOn(*this, drag, &BlacksmithDialog::onSelectItem));
    return block;
}

void BlacksmithDialog::updateBaggageIcons() {
    GameData* gd = GameData::Instance;
    for (int i = 0; i < 4; ++i) {
        BaggagePtr bag = gd ? gd->getBaggage(i) : nullptr;
        int shown = bag ? bag->getItemNumber() : 0;
        // Slotted items still belong to their bag, so they are subtracted from its count: a bag of
        // 8 with two items in the slots shows 6.
        if (bag)
            for (const ItemPtr& it : itemDic)
                if (it && it->baggage == bag.get()) --shown;
        shop_parts::drawBaggageIcon(shop_parts::baggageIcon(baggagePanel.get(), i), bag.get(), shown);
    }
}

void BlacksmithDialog::updateSlots() {
    for (size_t i = 0; i < slots.size(); ++i) {
        DroppableGUI* slot = slots[i].get();
        if (!slot) continue;
        // The old block is removed even when the slot is now empty, which is how an item taken out
        // disappears from view.
        MyUtils::removeAllChildren(&slot->gameObject());
        slot->restoreColor();
        if (i < itemDic.size() && itemDic[i])
            if (eng::GameObject* block = createItemBlock(itemDic[i], slot, &slot->gameObject())) {
                block->setName("Item Block");
                // At (0, 0) in the middle of the slot, whatever corner the list hangs its blocks by.
                if (eng::UiRect* r = eng::uiRectOf(*block))
                    r->setLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, r->sizeDelta());
            }
    }
}

// ---------------------------------------------------------------- taps and drops

void BlacksmithDialog::onSelectItem(DraggableGUI* d) {
    if (bProcessing || !d) return;
    // The old mark is taken off before selectedBlock moves on, otherwise two blocks would stay
    // marked.
    shop_parts::markBlock(selectedBlock.get(), false);
    if (DroppableGUI* under = d->passingObj.get()) under->restoreColor();
    ItemPtr item = shop_parts::itemOf(&d->gameObject());
    if (!item) {
        logWarning("cannot get item data!");
        return;
    }
    shop_parts::showItemInfo(itemInfoPanel.get(), *item);
    SoundManager::playClick(1);
    selectedBlock = &d->gameObject();
    if (d->relatedObj) shop_parts::markBlock(&d->gameObject(), true);
}

void BlacksmithDialog::onDragItem(DraggableGUI* d) {
    if (!d || bProcessing) return;
    // The block leaves its list or slot while it is dragged. Calls that empty topmostPanel, such
    // as refreshDisplay, therefore remove a block that is still in the air.
    if (topmostPanel) d->transform().setParent(&topmostPanel->transform(), true);
}

// A slot is recognised by its parent's name beginning with "Dropbox"; the number comes from the
// target's own index. That index is not checked here, so callers compare it with
// MAX_PUTTABLE_ITEMS before using it on itemDic.
int BlacksmithDialog::slotOf(const DroppableGUI* target) const {
    const eng::Transform* parent = target ? target->transform().parent() : nullptr;
    if (!parent || !startsWith(parent->gameObject().name(), "Dropbox")) return -1;
    return target->index;
}

// Turns the one-based number in the parent's name into a zero-based bag index: "Baggage3" gives 2.
// Another name, or "Baggage" with no number after it, gives -1.
int BlacksmithDialog::baggageIndexOf(const DroppableGUI* target) const {
    const eng::Transform* parent = target ? target->transform().parent() : nullptr;
    if (!parent) return -1;
    const std::string& name = parent->gameObject().name();
    if (!startsWith(name, "Baggage")) return -1;
    const std::string num = name.substr(std::string_view("Baggage").size());
    char* end = nullptr;
    const long n = std::strtol(num.c_str(), &end, 10);
    // When strtol reads no digits it leaves end at the start of the string, which tells a missing
    // number from a real 0. "Baggage0" also comes out as -1.
    return end == num.c_str() ? -1 : int(n) - 1;
}

void BlacksmithDialog::refuseDrop(DraggableGUI* d) {
    // A release that was not really a drag is turned back without the error sound.
    if (d->isActuallyDragging()) SoundManager::playError();
    d->revert();
}

// Applies a drop to the data first and redraws afterwards. A refused drop returns before itemDic
// or a bag has been changed. The target decides the case: the list or a bag icon moves the item to
// that bag, a slot only records it in itemDic while its bag keeps it.
void BlacksmithDialog::onDropItem(DraggableGUI* d) {
    if (!d) return;
    if (bProcessing) return refuseDrop(d);
    DroppableGUI* target = d->passingObj.get();
    if (!target || !target->isContainDraggableObject(d)) return refuseDrop(d);
    target->restoreColor();
    DroppableGUI* origin = d->relatedObj.get();
    // Dropping a block where it came from ends here too, so past this point origin and target
    // differ and the slot swap below cannot meet itself.
    if (!origin || target == origin) {
        logWarning("cannot find the original droppable object.");
        return refuseDrop(d);
    }
    ItemPtr item = shop_parts::itemOf(&d->gameObject());
    if (!item || !item->baggage) {
        logWarning("item data is null or baggage is null!");
        return refuseDrop(d);
    }
    GameData* gd = GameData::Instance;
    const int originSlot = slotOf(origin);
    const int targetSlot = slotOf(target);
    const int bagIdx = baggageIndexOf(target);
    const bool bList = target == listDropTarget();
    if (bList || bagIdx >= 0) {
        // The list stands for the bag being viewed, a bag icon for its own bag.
        BaggagePtr dest = gd ? gd->getBaggage(bList ? selectedBaggageIdx : bagIdx) : nullptr;
        if (!dest) {
            logWarning("targetBaggage is null");
            return refuseDrop(d);
        }
        // When the item is already in that bag there is nothing to move, and the drop merely takes
        // it out of its slot. A full bag can therefore still receive its own slotted item.
        if (dest.get() != item->baggage) {
            // Room is checked before the item is removed, so a full destination cannot leave it
            // without a bag.
            if (!dest->isEnoughCapacity()) {
                shop_parts::refuse(*this, "S_GROWL_BAGGAGE_CAPACITY_FULL");
                return d->revert();
            }
            if (!item->baggage->removeItem(item)) {
                log("remove item from monster failed!");
                return refuseDrop(d);
            }
            dest->addItem(item);
        }
        // Reached only once the move has succeeded; an item that came from the list has originSlot
        // -1 and no slot to clear.
        if (originSlot >= 0 && originSlot < MAX_PUTTABLE_ITEMS) itemDic[size_t(originSlot)].reset();
    } else if (targetSlot >= 0 && targetSlot < MAX_PUTTABLE_ITEMS) {
        if (item->isConsumable()) {
            shop_parts::refuse(*this, "S_GROWL_CANNOT_HANDLE_CONSUMABLE_ITEM");
            return d->revert();
        }
        // Only an upgrade needs a level above the current one; a craft keeps the level and accepts
        // such an item.
        if (mode == Mode::Upgrade && item->level >= Item::MAX_LEVEL) {
            shop_parts::refuse(*this, "S_GROWL_ITEM_LEVEL_IS_MAX");
            return d->revert();
        }
        // With A in slot 0 dropped on B in slot 2, slot 2 gets A and slot 0 gets B. If slot 2 was
        // empty, displaced is null and slot 0 becomes empty. If A came from the list, B is simply
        // forgotten here and shows up in its bag's list again, which it had not left.
        ItemPtr displaced = itemDic[size_t(targetSlot)];
        itemDic[size_t(targetSlot)] = item;
        // Slot to slot the two swap; a displaced item goes back to the list otherwise.
        if (originSlot >= 0 && originSlot < MAX_PUTTABLE_ITEMS) itemDic[size_t(originSlot)] = displaced;
    } else {
        log("the drop target is neither a slot nor a bag: " + target->gameObject().name());
        return refuseDrop(d);
    }
    SoundManager::play("put_item_sound");
    // The dragged block is discarded, as refreshDisplay builds a fresh one at the new place.
    // checkSlots has to come after it, because the refresh hides the process button and clears the
    // requirement.
    eng::destroy(&d->gameObject());
    refreshDisplay();
    checkSlots();
}

// ---------------------------------------------------------------- requirement and costs

void BlacksmithDialog::checkSlots() {
    // The slots are read below only when all three are filled; an empty one would be dereferenced
    // otherwise.
    bool bAble = std::all_of(itemDic.begin(), itemDic.end(), [](const ItemPtr& p) { return bool(p); });
    if (bAble) {
        const Item& a = *itemDic[0];
        // Type and level must match the first slot, while quality and bag may differ. This is why
        // the later cost code can look at slot 0 alone.
        for (const ItemPtr& p : itemDic)
            if (p->type != a.type || p->level != a.level) bAble = false;
        if (mode == Mode::Upgrade && a.level >= Item::MAX_LEVEL) bAble = false;
    }
    if (btnProcess) btnProcess->setActive(bAble);
    if (bAble) {
        SoundManager::playBeep(3);
        showRequirement(*itemDic[0]);
    } else {
        clearRequirement();
    }
}

// Levels 1 to 5 pick 500 to 8000 from the table, so level 3 costs 2000, or 1800 for a Capricorn. A
// null item or a level outside the table gives NO_COST, without the discount.
int BlacksmithDialog::getCraftCost(const Item* item) const {
    if (!item) return NO_COST;
    if (item->level < 1 || item->level > int(CRAFT_ITEM_COST.size())) {
        logWarning("cannot get the upgrade cost! item level: " + std::to_string(item ? item->level : 0));
        return NO_COST;
    }
    return bySign(CRAFT_ITEM_COST[size_t(item->level - 1)]);
}

// The table covers levels 1 to 4, the level being the one before the upgrade: going from 2 to 3
// costs 10000, or 9000 for a Capricorn. Level 5 has no entry and gives NO_COST.
int BlacksmithDialog::getUpgradeCost(const Item* item) const {
    if (!item) return NO_COST;
    if (item->level < 1 || item->level > int(UPGRADE_ITEM_COST.size())) {
        logWarning("cannot get the upgrade cost! item level: " + std::to_string(item->level));
        return NO_COST;
    }
    return bySign(UPGRADE_ITEM_COST[size_t(item->level - 1)]);
}

int BlacksmithDialog::getUpgradeReqGems(const Item* item) {
    if (!item) return NO_COST;
    // The gems double with the level: 1, 2, 4 and 8 for levels 1 to 4. The zodiac discount applies
    // to money only and is not used here.
    return eng::roundHalfEvenInt(UPGRADE_REQ_GEMS_BASE * std::pow(2.0, item->level - 1));
}

void BlacksmithDialog::clearRequirement() {
    if (eng::GameObject* panel = requirementPanel ? MyUtils::getChild(requirementPanel.get(), "Display Panel") : nullptr)
        MyUtils::removeAllChildren(panel);
}

void BlacksmithDialog::showRequirement(const Item& item) {
    // Old rows go first, so calling this again replaces the requirement instead of adding to it.
    clearRequirement();
    eng::GameObject* panel = requirementPanel ? MyUtils::getChild(requirementPanel.get(), "Display Panel") : nullptr;
    if (!panel || !reqResTemplateBlock) return;
    std::vector<std::pair<const eng::Sprite*, int>> rows;
    if (mode == Mode::Craft) {
        rows.emplace_back(MyUtils::getSpriteFromSheet("icon_coin"), getCraftCost(&item));
    } else {
        rows.emplace_back(MyUtils::getSpriteFromSheet("icon_coin"), getUpgradeCost(&item));
        rows.emplace_back(MyUtils::getSpriteFromSheet("icon_gem"), getUpgradeReqGems(&item));
        // Amounts come from the same call that confirmedProcess checks and finishProcess charges,
        // so the three agree. They are those of the one item passed in, not multiplied by three.
        for (const auto& [type, n] : item.getActualReqMaterials())
            rows.emplace_back(MyUtils::getSpriteOrPlaceholder(ItemMaterial::getSpriteByType(type), Item::SPRITE_SHEET), n);
    }
    const float panelW = sizeOf(panel).x;
    float x = 10, y = -5;
    for (const auto& [sprite, n] : rows) {
        eng::GameObject* block = eng::instantiate(*reqResTemplateBlock, &panel->transform());
        block->setName("Material Block");
        block->setActive(true);
        block->transform().localScale = {1, 1, 1};
        eng::GameObject* iconObj = MyUtils::getChild(block, "Icon");
        eng::GameObject* number = MyUtils::getChild(block, "Number");
        if (iconObj) MyUtils::changeSprite(iconObj, sprite);
        if (number) MyUtils::changeText(number, std::to_string(n));
        // As wide as the number drawn, from the number's left edge.
        const float w = (number ? MyUtils::getActualWidth(number) + number->transform().localPosition.x : 0);
        const float h = sizeOf(block).y;
        if (eng::UiRect* r = eng::uiRectOf(*block)) r->setSizeDelta({w, r->sizeDelta().y});
        // Blocks flow left to right and wrap. In a panel 200 wide with blocks 60 wide and 30 high,
        // they start at x 10 and 90; the third would reach 170 + 60 = 230, so it goes to x 10 on
        // the next row, at y -5 - 35 = -40.
        if (x + w > panelW) {
            x = 10;
            y -= h + 5;
        }
        eng::Vec3& lp = block->transform().localPosition;
        lp = {x, y, lp.z};
        x += w + 20;
    }
}

// ---------------------------------------------------------------- the job

void BlacksmithDialog::doProcess() {
    if (bProcessing) return SoundManager::playError();
    // The answer to the confirmation comes later, when the dialog may be gone. The callback holds
    // a Ref and tests it instead of using this directly.
    eng::Ref<BlacksmithDialog> self(this);
    confirm(mode == Mode::Craft ? "S_CONFIRM_CRAFT_ITEM" : "S_CONFIRM_UPGRADE_ITEM", [self] {
        if (BlacksmithDialog* d = self.get()) d->confirmedProcess();
    });
}

void BlacksmithDialog::confirmedProcess() {
    // Tested again because a job may have begun between the question and its answer.
    if (bProcessing) return;
    GameData* gd = GameData::Instance;
    const Item* first = itemDic[0].get();
    if (!gd || !first) return;
    // Only checks what can be afforded and charges nothing. Money is tested first, then gems, then
    // materials, and the first shortage is the one reported. A NO_COST price goes through the same
    // money comparison.
    const char* alertKey = nullptr;
    if (mode == Mode::Craft) {
        if (gd->money < getCraftCost(first)) alertKey = "S_ALERT_MONEY_IS_NOT_ENOUGH";
    } else if (gd->money < getUpgradeCost(first)) {
        alertKey = "S_ALERT_MONEY_IS_NOT_ENOUGH";
    } else if (gd->gem < getUpgradeReqGems(first)) {
        alertKey = "S_ALERT_GEM_IS_NOT_ENOUGH";
    } else {
        for (const auto& [type, n] : first->getActualReqMaterials())
            if (gd->getMaterialNumber(type) < n) {
                alertKey = "S_ALERT_MATERIAL_NOT_ENOUGH";
                break;
            }
    }
    BaseScene* s = shop_parts::sceneOf(*this);
    if (alertKey) {
        if (s) s->alert(alertKey);
        SoundManager::playError();
        log("cannot proceed.");
        return;
    }
    // Without a scene there is no progress bar to call finishProcess, so bProcessing would stay
    // set and the dialog would remain locked.
    if (!s) return;
    // The lock is set before the progress starts, as finishProcess is what releases it.
    setProcessing(true);
    eng::Ref<BlacksmithDialog> self(this);
    s->showProgress(PROGRESS_TIME, mode == Mode::Craft ? "S_PROCEED_CRAFT" : "S_PROCEED_UPGRADE", [self] {
        if (BlacksmithDialog* d = self.get()) d->finishProcess();
    });
    GameManager::loopPlaySoundEffect(mode == Mode::Craft ? "machine_sound" : "metal_hit_sound", PROGRESS_TIME, 1);
}

void BlacksmithDialog::setProcessing(bool b) {
    bProcessing = b;
    // Every item block, in the list, the slots or on its way back.
    auto walk = [b](auto& self, eng::GameObject& g) -> void {
        if (auto* d = g.get<DraggableGUI>()) b ? d->disable() : d->enable();
        for (const auto& c : g.children()) self(self, *c);
    };
    // The lambda is passed to itself because it cannot refer to its own name. Starting at the
    // dialog's root also reaches blocks under topmostPanel.
    walk(walk, gameObject());
}

void BlacksmithDialog::finishProcess() {
    // Unlocked before anything is redrawn, since createItemBlock disables blocks made while
    // bProcessing is set. It also means that the early returns below leave the dialog usable.
    setProcessing(false);
    log(std::string("finishProcess: ") + modeName(mode));
    GameData* gd = GameData::Instance;
    BaseScene* s = shop_parts::sceneOf(*this);
    // Ends a failed job. As refreshDisplay hides the process button, checkSlots follows and brings
    // it back if three matching items remain.
    auto fail = [&] {
        logWarning("something is wrong!");
        SoundManager::playError();
        // Slots whose items have left their bags let them go; the rest stay for another try.
        for (ItemPtr& p : itemDic)
            if (p && !(p->baggage && p->baggage->hasItem(p))) p.reset();
        refreshDisplay();
        checkSlots();
    };
    // The three items, still in their bags, are taken out; the bags' lists are kept to give back.
    std::vector<std::pair<Baggage*, std::vector<ItemPtr>>> before;
    // All three items are verified before the first is removed, so a failure in this loop has
    // nothing to give back.
    for (const ItemPtr& p : itemDic) {
        if (!gd || !p || !p->baggage || !p->baggage->hasItem(p)) {
            logWarning("remove original item from baggage failed! it: " + (p ? p->ToString() : std::string("null")));
            return fail();
        }
        // A bag that holds several of the items is saved once, with its whole list.
        if (std::none_of(before.begin(), before.end(), [&](const auto& e) { return e.first == p->baggage; }))
            before.emplace_back(p->baggage, p->baggage->items);
    }
    auto giveBackItems = [&] {
        // Restoring the saved list puts the items back in their former positions, which adding
        // them one by one would not ensure. The back pointer of each item is set again to match.
        for (auto& [bag, items] : before) {
            bag->items = items;
            for (const ItemPtr& it : items)
                if (it) it->baggage = bag;
        }
    };
    for (const ItemPtr& p : itemDic) p->baggage->removeItem(p);

    const ItemPtr first = itemDic[0];
    int newLevel = 0, newQuality = 0, money = 0, gems = 0;
    std::vector<std::pair<ItemMaterialType, int>> takenMaterials;
    // The amounts recorded are those already taken: money, gems and takenMaterials are filled only
    // after a charge succeeds, so a partly paid upgrade returns exactly that part.
    auto giveBackCharges = [&] {
        for (const auto& [type, n] : takenMaterials) gd->getMaterialDic()[type] += n;
        if (gems > 0) gd->increaseGem(gems);
        if (money > 0) gd->increaseMoney(money);
    };
    if (mode == Mode::Craft) {
        const int cost = getCraftCost(first.get());
        if (gd->decreaseMoney(cost, false)) {
            money = cost;
            newLevel = first->level;
            // The average is the lower bound of the draw: qualities 60, 70 and 80 give a new
            // quality drawn between 70 and QUALITY_MAX.
            const double avg = double(itemDic[0]->quality + itemDic[1]->quality + itemDic[2]->quality) / 3.0;
            newQuality = MyUtils::randomIntWithin(eng::roundHalfEvenInt(avg), Item::QUALITY_MAX);
        }
    } else {
        bool bOk = true;
        for (const auto& [type, n] : first->getActualReqMaterials()) {
            if (!gd->decreaseMaterial(type, n, false)) {
                bOk = false;
                break;
            }
            takenMaterials.emplace_back(type, n);
        }
        const int reqGems = getUpgradeReqGems(first.get());
        // bOk is both tested and assigned, so after the first refusal no further charge is tried.
        // The order is materials, gems, money.
        if (bOk && (bOk = gd->decreaseGem(reqGems, false))) gems = reqGems;
        const int cost = getUpgradeCost(first.get());
        if (bOk && (bOk = gd->decreaseMoney(cost, false))) money = cost;
        if (bOk) {
            // Three items of level 2 with qualities 60, 70 and 80 become one of level 3 with
            // quality 60.
            newLevel = first->level + 1;
            newQuality = std::min({itemDic[0]->quality, itemDic[1]->quality, itemDic[2]->quality});
        }
    }
    log("##### newItemLevel: " + std::to_string(newLevel) + ", newItemQuality: " + std::to_string(newQuality));
    // Both values start at 0 and are set only when the charges have gone through, so 0 here stands
    // for a refused charge. Charges and items are given back before fail, which drops slotted
    // items that are not in a bag.
    if (newLevel <= 0 || newQuality <= 0) {
        giveBackCharges();
        giveBackItems();
        return fail();
    }
    if (s && s->statusBar) {
        if (gems > 0) s->statusBar->showPopupedGem(-gems);
    }
    if (s) s->showPopupedMoney(-money);
    gd->increaseStatisticsData(mode == Mode::Craft ? Const::StatisticsType::CRAFT_ITEM_COUNT
                                                   : Const::StatisticsType::UPGRADE_ITEM_COUNT,
                               1);
    ItemPtr made = Item::getInstance(first->type, newLevel, newQuality);
    BaggagePtr viewed = gd->getBaggage(selectedBaggageIdx);
    if (made) {
        // The bag on view is preferred, so the new item shows in the current list; when it is
        // full, the placing is left to GameData.
        if (viewed && viewed->isEnoughCapacity()) viewed->addItem(made);
        else gd->addBaggageItem(made);
    }
    SoundManager::play("gain_item_sound");
    // Comes after the new item is stored, so that the rebuilt list includes it, and empties the
    // slots of the consumed items. It must precede showGenerateItem, and it keeps the current
    // mode.
    reset();
    if (s) s->updateStatusBar();
    if (made) showGenerateItem(made);
}

// ---------------------------------------------------------------- the result and the wheel

void BlacksmithDialog::showGenerateItem(const ItemPtr& item) {
    shop_parts::clearItemInfo(itemInfoPanel.get());
    if (!generateItemPanel || !item) return;
    showMask();
    generateItemPanel->setActive(true);
    if (eng::GameObject* display = MyUtils::getChild(generateItemPanel.get(), "Image Display Panel")) {
        // The panel is reused for later results, so the previous picture has to be removed first.
        MyUtils::removeAllChildren(display);
        item->createImagePanel(display, sizeOf(display).y);
    }
    ItemBlock* ib = generateItemPanel->get<ItemBlock>();
    // The ItemBlock is added on the first result and reused afterwards.
    if (!ib) ib = &generateItemPanel->add<ItemBlock>();
    ib->item = item;
    MyUtils::changeChildText(generateItemPanel.get(), item->desc(), "Info Panel/Desc");
    MyUtils::changeChildText(generateItemPanel.get(), std::to_string(item->quality) + "%", "Quality Panel/Text");
}

void BlacksmithDialog::hideGeneratedItem() {
    hideMask();
    if (generateItemPanel) generateItemPanel->setActive(false);
}

void BlacksmithDialog::hideAllTutorialAndInfoPanels() { hideTutorialPanel(); }

void BlacksmithDialog::doScrollDisplayPanel(int direction) {
    // One wheel step moves a full page, the visible height of the scroll panel: at a height of
    // 300, up gives -300 and down gives 300. Without a panel the height is 0.
    turnDisplayPanelPage(float(direction) * sizeOf(scrollablePanel.get()).y, WHEEL_DURATION, WHEEL_OFF_DELAY,
                         willResetScrollpanel);
}
