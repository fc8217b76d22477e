/*
 * Shows the contents of one bag as a grid of item blocks, with bag icons, item details, a use
 * button and dragging of items between bags. Selecting a bag points dataList at its items, and
 * initBlocks() copies that list and builds one block after another from the copy. Each block
 * carries its item in an ItemBlock component, which selection, use and dropping read back. A drop
 * that is accepted changes the bags first and then calls reset(), which rebuilds the view from the
 * data. In the battle form the blocks can only be clicked, and the bag and scroll panels are
 * hidden.
 */
#include "game/screens/ItemBagDialog.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/tween/tween.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/Const.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/Magic.hpp"
#include "game/screens/ItemBlock.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"

namespace {

eng::Vec2 sizeOf(const eng::GameObject* g) { return g ? MyUtils::getBoundarySize(g) : eng::Vec2{}; }

void setActive(const eng::Ref<eng::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}

// Gives null both for a missing block and for one without an ItemBlock, so callers need a single
// test.
ItemPtr itemOf(const eng::GameObject* block) {
    const ItemBlock* ib = block ? block->get<ItemBlock>() : nullptr;
    return ib ? ib->item : nullptr;
}

// The selection highlight lives in the picture panel, the first child of "Display Panel".
eng::GameObject* selectedBgOf(const eng::GameObject* block) {
    eng::GameObject* display = MyUtils::getChild(block, "Display Panel");
    if (!display || display->transform().childCount() == 0) return nullptr;
    return MyUtils::getChild(&display->transform().childAt(0)->gameObject(), "Selected BG");
}

}  // namespace

void ItemBagDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(baggagePanel);
    v(itemInfoPanel);
    v(scrollControlPanel);
    v(btnUse);
    v(topmostPanel);
    v(selectedBlock);
    v(selectedBaggageObj);
}

void ItemBagDialog::onCreate() {
    MyDialog::onCreate();
    setActive(btnUse, false);
    // Up moves by minus one page and down by plus one.
    onScrollUpCB = [this](MyDialog*) { doScrollDisplayPanel(-1); };
    onScrollDownCB = [this](MyDialog*) { doScrollDisplayPanel(1); };
}

// ---------------------------------------------------------------- show, hide, reset

void ItemBagDialog::prepareShowing() {
    dataList = nullptr;
    // No bag has index -1, so the next doSelectBaggage(0) is not dropped as a repeat of the
    // current choice.
    selectedBaggageIdx = -1;
}

void ItemBagDialog::beginShowing() {
    if (DroppableGUI* drop = listDropTarget()) drop->restoreColor();
    bProcessingBattle = BattleScene::Instance != nullptr;
    reset();
    // After prepareShowing() there is no data list, so reset() builds an empty grid; choosing the
    // first bag then loads its items.
    if (!isBattleForm()) doSelectBaggage(0);
}

bool ItemBagDialog::hide(AnimationMode mode) {
    if (!MyDialog::hide(mode)) return false;
    // A block still held over the dialog goes with it.
    if (topmostPanel) MyUtils::removeAllChildren(topmostPanel.get());
    return true;
}

// Rebuilds the view but keeps the chosen bag and its dataList, so after a drop the same bag is
// still shown, with its new contents and new item counts on the icons. The item selection is lost,
// because the blocks are built anew.
void ItemBagDialog::reset() {
    selectedBlock.reset();
    hideItemInfo();
    setActive(btnUse, false);
    initBlocks();
    const bool bReadOnly = isBattleForm();
    setActive(scrollablePanel, !bReadOnly);
    setActive(baggagePanel, !bReadOnly);
    setActive(scrollControlPanel, !bReadOnly);
    if (!bReadOnly) initBaggages();
}

// ---------------------------------------------------------------- bags

eng::GameObject* ItemBagDialog::baggageIcon(int index) const {
    // Icon names count from 1 while indices count from 0: index 0 is "Baggage 1".
    // targetBaggageIndex() does the reverse, so the two must agree.
    return MyUtils::getChild(baggagePanel.get(), "Baggage " + std::to_string(index + 1));
}

void ItemBagDialog::initBaggages() {
    GameData* gd = GameData::Instance;
    // Each icon is set in full in both branches, since a slot may have gained or lost its bag
    // since the last call.
    for (int i = 0; i < BAGGAGE_ICONS; ++i) {
        eng::GameObject* bagIcon = baggageIcon(i);
        if (!bagIcon) continue;
        BaggagePtr bag = gd ? gd->getBaggage(i) : nullptr;
        eng::GameObject* image = MyUtils::getChild(bagIcon, "BG/Image");
        eng::GameObject* number = MyUtils::getChild(bagIcon, "Number Panel");
        if (bag) {
            if (image) {
                MyUtils::changeSprite(image, MyUtils::getSpriteOrPlaceholder(bag->sprite(), Baggage::SPRITE_SHEET));
                MyUtils::setOpacity(image, 1);
            }
            MyUtils::enableButton(bagIcon, false);
            if (number) {
                number->setActive(true);
                MyUtils::changeChildText(number, std::to_string(bag->getItemNumber()));
            }
        } else {
            if (image) {
                MyUtils::changeSprite(image, nullptr);
                MyUtils::setOpacity(image, 0);
            }
            MyUtils::disableButton(bagIcon, false);
            if (number) number->setActive(false);
        }
    }
}

void ItemBagDialog::doSelectBaggage(int index) {
    // Choosing the current bag again keeps the selection and plays no sound.
    if (index == selectedBaggageIdx) return;
    GameData* gd = GameData::Instance;
    const int previous = selectedBaggageIdx;
    if (eng::GameObject* old = selectedBaggageObj.get()) MyUtils::setColor(MyUtils::getChild(old, "BG"), MyColor::white);
    // The item read last goes with its bag's list.
    const ItemPtr shown = itemOf(selectedBlock.get());
    const BaggagePtr previousBag = gd && previous >= 0 ? gd->getBaggage(previous) : nullptr;
    // The details are cleared only when the item belongs to the bag being left. An item with
    // another bag, or with none, keeps its details on show.
    const bool bShownGoes = shown && previousBag && shown->baggage == previousBag.get();

    selectedBaggageIdx = index;
    selectedBaggageObj = baggageIcon(index);
    // Without game data the list is null, which initBlocks() treats as empty.
    dataList = gd ? gd->getBaggageItems(index) : nullptr;
    initBlocks();
    if (eng::GameObject* selected = selectedBaggageObj.get())
        MyUtils::setColor(MyUtils::getChild(selected, "BG"), SELECTED_ICON_COLOR);
    if (bShownGoes) {
        hideItemInfo();
        setActive(btnUse, false);
    }
    SoundManager::play("select_baggage_sound");
}

// ---------------------------------------------------------------- the list

void ItemBagDialog::initBlocks() {
    // A copy, because takeNextBlockItem() empties this list as it goes and the bag itself must
    // keep its items.
    remainDataList = dataList ? *dataList : std::vector<ItemPtr>{};
    rebuildBlocks(int(remainDataList.size()));
}

MyDialog::BlockItem ItemBagDialog::takeNextBlockItem() {
    if (remainDataList.empty()) return BlockItem::End;
    // Kept for fillBlock(), which dresses the block with whatever was taken last, so taking and
    // filling must go in step. A null entry is reported as Absent, since dressItemBlock() reads
    // the item without a null test.
    lastTaken_ = remainDataList.front();
    remainDataList.erase(remainDataList.begin());
    return lastTaken_ ? BlockItem::Present : BlockItem::Absent;
}

eng::Vec2 ItemBagDialog::blockPosition(int index) const {
    const eng::Vec2 size = sizeOf(templateBlock.get());
    // Columns run to the right and rows downwards, hence the negative y. With three blocks per
    // row, index 4 would be in column 1 of row 1, counting from 0.
    return {(size.x + BLOCK_GAP) * float(index % NUMBER_PER_ROW) + LIST_PADDING,
            -LIST_PADDING - (size.y + BLOCK_GAP) * float(index / NUMBER_PER_ROW)};
}

float ItemBagDialog::contentHeightFor(int n) const {
    if (n <= 0) return 0;
    const float h = sizeOf(templateBlock.get()).y;
    // Rounds up to whole rows: with three per row, 4 items give (4 + 2) / 3 = 2 rows.
    const int rows = (n + NUMBER_PER_ROW - 1) / NUMBER_PER_ROW;
    // Each row brings a gap, but none is needed after the last one, so one is taken off; the
    // padding counts at top and bottom, matching blockPosition().
    return (h + BLOCK_GAP) * float(rows) - BLOCK_GAP + 2 * LIST_PADDING;
}

void ItemBagDialog::fillBlock(eng::GameObject& block, int index) {
    block.setName("Item Block " + std::to_string(index + 1));
    dressItemBlock(block, lastTaken_, listDropTarget());
}

DroppableGUI* ItemBagDialog::listDropTarget() const {
    return scrollablePanel ? scrollablePanel->get<DroppableGUI>() : nullptr;
}

// ---------------------------------------------------------------- item blocks

eng::GameObject* ItemBagDialog::createItemBlock(const ItemPtr& item, DroppableGUI* origin) {
    // The block is created without a parent, so the caller has to place it. The origin passed in
    // is what onDropItem() later treats as the source of a drag.
    if (!templateBlock || !item) return nullptr;
    eng::GameObject* block = eng::instantiate(*templateBlock);
    block->setName("Item Block");
    block->transform().localScale = {1, 1, 1};
    block->setActive(true);
    dressItemBlock(*block, item, origin);
    return block;
}

// Ties a block to its item and sets up its picture, input and marks. The item must not be null.
// Call it once per block, because each call adds another set of click or drag listeners.
void ItemBagDialog::dressItemBlock(eng::GameObject& block, const ItemPtr& item, DroppableGUI* origin) {
    if (eng::GameObject* display = MyUtils::getChild(&block, "Display Panel")) {
        // The template's own content would otherwise stay beside the new picture. selectedBgOf()
        // relies on the picture panel being the first child.
        MyUtils::removeAllChildren(display);
        item->createImagePanel(display, sizeOf(&block).y);
    }
    ItemBlock* ib = block.get<ItemBlock>();
    if (!ib) ib = &block.add<ItemBlock>();
    ib->item = item;

    // The listeners can outlive the dialog or the block, so they hold references that are tested
    // on each call instead of raw pointers.
    eng::Ref<ItemBagDialog> self(this);
    eng::Ref<eng::GameObject> blockRef(&block);
    if (isBattleForm()) {
        // Read only: a plain click selects.
        eng::Button* btn = block.get<eng::Button>();
        if (!btn) btn = &block.add<eng::Button>();
        btn->onClick.addListener([self, blockRef] {
            if (self && blockRef) self->onSelectItem(blockRef.get());
        });
    } else {
        auto& drag = block.add<DraggableGUI>();
        drag.bAdjustColor = false;
        // Remembers where the block came from; onDropItem() compares it with the target to tell a
        // move from a return.
        drag.relatedObj = origin;
        drag.orgColor = MyUtils::getColor(&block);
        eng::Ref<DraggableGUI> dragRef(&drag);
        drag.onBeginCallback.addListener([self, dragRef] {
            if (self) self->onDragItem(dragRef.get());
        });
        drag.onEndCallback.addListener([self, dragRef] {
            if (self) self->onDropItem(dragRef.get());
        });
        drag.onLeftClickCallback.addListener([self, dragRef] {
            DraggableGUI* d = dragRef.get();
            if (!self || !d) return;
            // A press on a block can already have coloured the drop area beneath it; a plain click
            // must put that colour back.
            if (DroppableGUI* over = d->passingObj.get()) over->restoreColor();
            self->onSelectItem(&d->gameObject());
        });
    }

    if (eng::GameObject* info = MyUtils::getChild(&block, "Info Panel")) {
        // Bags and consumables show no quality percentage.
        const bool bQuality = !item->isBaggage() && !item->isConsumable();
        info->setActive(bQuality);
        if (bQuality) MyUtils::changeChildText(info, std::to_string(item->quality) + "%");
    }
    if (eng::GameObject* magic = MyUtils::getChild(&block, "Magic Icon")) {
        // Scrolls whose magic is still Unknown show no icon.
        const bool bMagic = item->type == ItemType::Magic_Scroll && item->targetMagicType != MagicType::Unknown;
        magic->setActive(bMagic);
        if (bMagic)
            MyUtils::changeChildSprite(magic, MyUtils::getSpriteFromSheet(Magic::getIconName(item->targetMagicType),
                                                                          Const::SPRITE_SHEET_MAGIC_ICON));
    }
    if (eng::GameObject* mark = MyUtils::getChild(&block, "New Symbol")) mark->setActive(TempData::isNewItem(item));
}

// ---------------------------------------------------------------- selection and item information

void ItemBagDialog::onSelectItem(eng::GameObject* block) {
    const ItemPtr item = itemOf(block);
    // Leaves before anything is changed, so the earlier selection and its details stay.
    if (!item) {
        logWarning("cannot get item data!");
        return;
    }
    // The old highlight goes off before the new one comes on; in this order, clicking the selected
    // block again leaves it highlighted.
    if (eng::GameObject* bg = selectedBgOf(selectedBlock.get())) bg->setActive(false);
    showItemInfo(*item);
    setActive(btnUse, isUsable(*item));
    SoundManager::playClick();
    selectedBlock = block;
    if (eng::GameObject* bg = selectedBgOf(block)) bg->setActive(true);
    // Looking at an item ends its "new" state, both in the shared list and on this block, so a
    // rebuilt list does not mark it again.
    TempData::removeNewItem(item);
    if (eng::GameObject* mark = MyUtils::getChild(block, "New Symbol")) mark->setActive(false);
}

void ItemBagDialog::showItemInfo(Item& item) {
    eng::GameObject* panel = itemInfoPanel.get();
    if (!panel) return;
    eng::GameObject* name = MyUtils::getChild(panel, "Name");
    if (name) {
        MyUtils::changeText(name, item.name());
        MyUtils::setColor(name, item.getNameColor());
    }
    if (eng::GameObject* desc = MyUtils::getChild(panel, "Desc")) MyUtils::changeText(desc, item.desc());
    eng::GameObject* level = MyUtils::getChild(panel, "Level Panel");
    if (!level) return;
    if (item.isConsumable()) {
        // Consumables have no level to show, and the early return also skips placing the panel.
        level->setActive(false);
        return;
    }
    level->setActive(true);
    MyUtils::changeChildText(level, "L" + std::to_string(item.level));
    if (name) {
        // Right after the name as it is drawn.
        eng::Vec3& lp = level->transform().localPosition;
        // The width depends on the text, so this has to come after the name has been changed
        // above.
        lp.x = name->transform().localPosition.x + MyUtils::getActualWidth(name);
    }
}

void ItemBagDialog::hideItemInfo() {
    eng::GameObject* panel = itemInfoPanel.get();
    if (!panel) return;
    for (const char* part : {"Name", "Desc"})
        if (eng::GameObject* g = MyUtils::getChild(panel, part)) MyUtils::changeText(g, "");
    if (eng::GameObject* level = MyUtils::getChild(panel, "Level Panel")) level->setActive(false);
}

// ---------------------------------------------------------------- drag and drop

void ItemBagDialog::onDragItem(DraggableGUI* d) {
    // Taken out of the list so that the block is held over the dialog; hide() clears this panel.
    if (d && topmostPanel) d->transform().setParent(&topmostPanel->transform(), true);
}

// Compares only the start of the parent's name, so "Baggage" matches "Baggage 1" as well as
// "Baggage 2". A target without a parent does not match.
bool ItemBagDialog::parentNamed(const DroppableGUI* target, std::string_view prefix) {
    const eng::Transform* parent = target ? target->transform().parent() : nullptr;
    return parent && parent->gameObject().name().starts_with(prefix);
}

void ItemBagDialog::logOtherDroppable(const DroppableGUI* target) {
    logWarning("should not happen this!!!!!!!!!!!!!!!!!!!!!! it's other droppable: " +
               (target ? target->gameObject().name() : std::string()));
}

int ItemBagDialog::targetBaggageIndex(DroppableGUI* target) const {
    // The list area stands for the bag it is showing.
    if (target == listDropTarget()) return selectedBaggageIdx;
    // From here on the target needs a parent whose name starts with "Baggage"; onDropItem() has
    // tested that. The name is kept in a local string because the view below points into it.
    const std::string name = target->transform().parent()->gameObject().name();
    const std::string_view digits = MyUtils::trimWhiteSpace(std::string_view(name).substr(std::string_view("Baggage").size()));
    int number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest must be a number. "Baggage 3" leaves "3" and gives index 2, while "Baggage"
    // alone or "Baggage 3x" gives -1, which dropOnBaggage() reports as a missing bag.
    if (ec != std::errc() || end != digits.data() + digits.size()) return -1;
    return number - 1;
}

// Decides what a released block means. A drop is either accepted, with the data changed and the
// view rebuilt, or the block goes back to where it came from. Having no target, returning to the
// origin and a refused move all end in revert().
void ItemBagDialog::onDropItem(DraggableGUI* d) {
    if (!d) return;
    bool bAccepted = false;
    DroppableGUI* target = d->passingObj.get();
    if (target && target->isContainDraggableObject(d)) {
        target->restoreColor();
        DroppableGUI* source = d->relatedObj.get();
        const ItemPtr item = itemOf(&d->gameObject());
        if (!source || source == target) {
            // its own origin: nothing to do
        } else if (!item) {
            logWarning("cannot get item data!");
        } else if (target == listDropTarget() || parentNamed(target, "Baggage")) {
            bAccepted = dropOnBaggage(target, source, item);
        } else {
            bAccepted = dropOnOther(target, source, item);
        }
    }
    if (bAccepted) {
        SoundManager::play("put_item_sound");
        // The dragged block sits in the topmost panel, outside the list, so the rebuild in reset()
        // would not remove it.
        eng::destroy(&d->gameObject());
        reset();
        return;
    }
    // Only a real drag earns the error sound; a tap on a block is no failed move.
    if (d->isActuallyDragging()) SoundManager::playError();
    d->revert();
}

bool ItemBagDialog::dropOnBaggage(DroppableGUI* target, DroppableGUI* source, const ItemPtr& item) {
    GameData* gd = GameData::Instance;
    const int index = targetBaggageIndex(target);
    const BaggagePtr bag = gd && index >= 0 ? gd->getBaggage(index) : nullptr;
    if (!bag) {
        logWarning("targetBaggage is null!");
        return false;
    }
    // Before the same-bag test: an item dropped on its own full bag is told the bag is full.
    if (!bag->isEnoughCapacity()) {
        growl("S_GROWL_BAGGAGE_CAPACITY_FULL");
        return false;
    }
    if (Baggage* from = item->baggage) {
        // Accepted without moving anything, as when an item is dropped on the icon of the bag
        // being shown; the rebuild puts its block back in the list.
        if (from == bag.get()) return true;
        // Removal comes first and must succeed, otherwise the item would end up in two bags.
        if (!from->removeItem(item)) {
            logWarning("remove item from original baggage failed!");
            return false;
        }
        bag->addItem(item);
        return true;
    }
    // An item without a bag has to come from a slot, recognised by its parent's name starting with
    // "Dropbox".
    if (parentNamed(source, "Dropbox")) return moveSlotItemToBaggage(source, item, *bag);
    logOtherDroppable(target);
    return false;
}

bool ItemBagDialog::moveSlotItemToBaggage(DroppableGUI* source, const ItemPtr&, Baggage&) {
    // Refuses the move; the false result makes onDropItem() send the block back.
    logOtherDroppable(source);
    return false;
}

bool ItemBagDialog::dropOnOther(DroppableGUI* target, DroppableGUI*, const ItemPtr&) {
    logOtherDroppable(target);
    return false;
}

// ---------------------------------------------------------------- use and paging

void ItemBagDialog::doUseItem() {
    eng::GameObject* block = selectedBlock.get();
    if (!block) {
        logWarning("cannot get selected block!");
        return;
    }
    const ItemPtr item = itemOf(block);
    if (!item) {
        logWarning("cannot get item data!");
        return;
    }
    eng::Ref<ItemBagDialog> self(this);
    // The item is captured now, so the answer applies to the item asked about even if the
    // selection changes meanwhile. The dialog is held by reference and tested, as it may be gone
    // by then.
    confirm("S_CONFIRM_USE_ITEM", [self, item] {
        if (ItemBagDialog* d = self.get()) d->useItem(item);
    });
}

void ItemBagDialog::doScrollDisplayPanel(int direction) {
    // Paging is skipped while the list is hidden, as it is in the battle form.
    if (!scrollRect || !displayPanel || !scrollablePanel || !scrollablePanel->activeInHierarchy()) return;
    scrollRect->setEnabled(true);
    const eng::Transform* viewport = displayPanel->transform().parent();
    // One page is the height of the viewport, the parent that shows a part of displayPanel. Adding
    // it to y lifts the content, so direction 1 brings up later rows.
    const float visible = viewport ? sizeOf(&viewport->gameObject()).y : 0;
    eng::Transform& t = displayPanel->transform();
    eng::tw::localMoveY(t, t.localPosition.y + float(direction) * visible, SCROLL_DURATION);
    // A second press restarts the delay; the first timer would otherwise switch the scroll view
    // off during the new movement.
    if (willResetScrollpanel.running()) stopRoutine(willResetScrollpanel);
    eng::Ref<eng::ScrollView> view = scrollRect;
    // The view is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures live in the lambda object, which is gone at the end of this statement,
    // before the wait is over.
    willResetScrollpanel = startRoutine([](eng::Ref<eng::ScrollView> v) -> eng::Routine {
        co_await eng::Wait{SCROLL_OFF_DELAY};
        if (eng::ScrollView* sv = v.get()) sv->setEnabled(false);
    }(view));
}
