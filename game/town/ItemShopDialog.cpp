/*
 * Lists either the town's items for sale or the contents of one of the player's bags, and buys or
 * sells what is selected there. Two weak pointers, of which the category methods set one and clear
 * the other, decide which list dataList() returns. Trades change that list in place and then call
 * resetList(), which drops the selection and starts a routine that lays the blocks out one after
 * another. A countdown in tick() renews the town's stock, and a paid draw renews it at once. While
 * a draw is being laid out, bGeneratingItems holds back purchases, item sales, bag changes and
 * further draws.
 */
#include "game/town/ItemShopDialog.hpp"

#include <string>

#include "engine/math/math.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/town/ShopParts.hpp"
#include "game/util/MyUtils.hpp"

namespace {
// An object that is missing or has no UI rectangle counts as size zero.
eng::Vec2 sizeOf(const eng::GameObject* g) {
    const eng::UiRect* r = g ? eng::uiRectOf(*g) : nullptr;
    return r ? r->size() : eng::Vec2{};
}
}  // namespace

void ItemShopDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    // The loop goes over pointers, so the visitor receives the fields themselves and not copies of
    // them.
    for (auto* r : {&baggagePanel, &itemInfoPanel, &pricePanel, &btnShopItems, &btnPurchase, &btnSell, &btnSellBaggage,
                    &lblRemainTime, &selectedBlock, &selectedCategory})
        v(*r);
}

void ItemShopDialog::onCreate() { MyDialog::onCreate(); }
void ItemShopDialog::detectKeyCode() { MyDialog::detectKeyCode(); }

// The live list of the current view, not a copy: a purchase erases from it directly. It is null
// when neither source is set or the one set no longer exists, and callers treat that as an empty
// view.
std::vector<ItemPtr>* ItemShopDialog::dataList() const {
    if (CityPtr c = stockCity_.lock()) return &c->shopItems;
    if (BaggagePtr b = viewedBag_.lock()) return &b->items;
    return nullptr;
}

// ---------------------------------------------------------------- opening and the countdown

bool ItemShopDialog::show() {
    if (!MyDialog::show()) return false;
    // A draw cut short by closing the dialog must not leave the lock on for the next opening.
    bGeneratingItems = false;
    selectedBaggageIdx = -1;
    CityPtr city = GameManager::getCurrCity();
    refreshRemainTime = city ? city->getGenereateShopItemsRemainTime() : NO_COUNTDOWN;
    clearItemInfo();
    updateBaggageIcons();
    if (lblRemainTime) MyUtils::changeText(lblRemainTime.get(), MyUtils::getTimeStringShort(refreshRemainTime, false));
    // Forced, because the shop may still be marked as the current view from the last opening, and
    // its list has to be built anew.
    doSelectShop(true);
    return true;
}

void ItemShopDialog::tick() {
    MyDialog::tick();
    // A count that has run out, or that started at zero or below, begins again at 3600 without
    // renewing the stock on this tick.
    if (refreshRemainTime <= 0) {
        refreshRemainTime = 3600;
    } else if (refreshRemainTime-- == 1) {
        // Without a town the lookup has warned; nothing renews.
        if (CityPtr city = GameManager::getCurrCity()) {
            city->attemptGenerateShopItems(false);
            refreshRemainTime = city->getGenereateShopItemsRemainTime();
            // A bag view keeps its list; the new stock shows on the way back to the shop.
            if (selectedBaggageIdx == -1) resetList();
        }
    }
    if (lblRemainTime) MyUtils::changeText(lblRemainTime.get(), MyUtils::getTimeStringShort(refreshRemainTime, false));
}

// ---------------------------------------------------------------- categories

void ItemShopDialog::markCategory(eng::GameObject* category) {
    // The old mark is removed before the new one is set. When both are the same object, it
    // therefore ends up highlighted.
    shop_parts::tint(selectedCategory.get(), eng::Color::white());
    selectedCategory = category;
    shop_parts::tint(category, shop_parts::SELECTED_ICON_COLOR);
}

void ItemShopDialog::updateBaggageIcons() {
    GameData* gd = GameData::Instance;
    // Goes through all four places; one without a bag is drawn with a null bag and the number 0.
    for (int i = 0; i < 4; ++i) {
        BaggagePtr bag = gd ? gd->getBaggage(i) : nullptr;
        shop_parts::drawBaggageIcon(shop_parts::baggageIcon(baggagePanel.get(), i), bag.get(),
                                    bag ? bag->getItemNumber() : 0);
    }
}

void ItemShopDialog::doSelectShop(bool bForce) {
    if ((mask && mask->activeSelf()) || (tutorialPanel && tutorialPanel->activeSelf())) return;
    if (bViewShop && !bForce) return;
    bViewShop = true;
    // The index -1 stands for the shop view. tick() relies on it to decide whether renewed stock
    // should be redrawn.
    selectedBaggageIdx = -1;
    stockCity_ = GameManager::getCurrCity();
    viewedBag_.reset();
    markCategory(btnShopItems.get());
    resetList();
    if (btnPurchase) btnPurchase->setActive(true);
    if (btnSell) btnSell->setActive(false);
    if (btnSellBaggage) btnSellBaggage->setActive(false);
    SoundManager::play("market_sound");
}

void ItemShopDialog::doSelectBaggage(int index) {
    // Changing the view now would stop the routine that is laying out the drawn items.
    if (bGeneratingItems) {
        SoundManager::playError();
        return;
    }
    GameData* gd = GameData::Instance;
    BaggagePtr bag = gd ? gd->getBaggage(index) : nullptr;
    // A second tap on the open bag keeps its list and just drops the selected item, so that the
    // panel goes back to the bag's own value.
    if (index == selectedBaggageIdx) {
        shop_parts::markBlock(selectedBlock.get(), false);
        selectedItem.reset();
        clearItemInfo();
    } else {
        bViewShop = false;
        selectedBaggageIdx = index;
        stockCity_.reset();
        // Set before resetList(), which reads its items through dataList(). An empty place stores
        // null here, and the view then shows the empty message.
        viewedBag_ = bag;
        markCategory(shop_parts::baggageIcon(baggagePanel.get(), index));
        resetList();
        if (btnPurchase) btnPurchase->setActive(false);
    }
    SoundManager::play("select_baggage_sound");
    if (bag) {
        // What the bag itself is worth: a bag offer of its level, priced as a sale.
        if (ItemPtr offer = Item::getInstance(ItemType::Baggage, bag->level, 0)) showItemInfo(offer.get());
    }
    if (btnSell) btnSell->setActive(false);
    // With no item selected the bag itself is on offer; clicking an item in doClickBlock() swaps
    // this button for the one that sells the item.
    if (btnSellBaggage) btnSellBaggage->setActive(true);
}

// ---------------------------------------------------------------- the list

void ItemShopDialog::resetList() {
    // The selection goes first, since the blocks it points to are removed by initBlocks().
    // Afterwards the trade buttons wait for a new click.
    selectedBlock.reset();
    selectedItem.reset();
    clearItemInfo();
    initBlocks();
    disableUIButtons();
}

void ItemShopDialog::initBlocks() {
    MyDialog::initBlocks();
    // A routine still placing the previous list shares remainList and the panel with the new one,
    // and would mix its blocks into the new grid.
    if (blocksRoutine_.running()) stopRoutine(blocksRoutine_);
    if (displayPanel) MyUtils::removeAllChildren(displayPanel.get());
    std::vector<ItemPtr>* list = dataList();
    if (list && !list->empty() && templateBlock) {
        // A copy for the routine to use up, so the town's or the bag's list stays untouched while
        // the blocks appear.
        remainList = *list;
        setDisplayPanelHeight(shop_parts::gridHeight(int(remainList.size()), sizeOf(templateBlock.get()).y, GRID_PAD));
        blocksRoutine_ = startRoutine(placeBlocks(0));
    } else {
        remainList.clear();
        // placeBlocks() normally ends the draw's lock; with nothing to place it does not run, so
        // the lock is released here.
        bGeneratingItems = false;
        showEmptyMessage();
        setDisplayPanelHeight(0);
    }
}

// Places one block, waits, and goes on until remainList is empty. During a draw it plays a sound
// for each entry and uses a separate delay.
eng::Routine ItemShopDialog::placeBlocks(int index) {
    while (!remainList.empty()) {
        ItemPtr item = remainList.front();
        remainList.erase(remainList.begin());
        if (item) placeBlock(item, index);
        if (bGeneratingItems) {
            SoundManager::play("put_item3_sound");
            co_await eng::Wait{CREATE_NEXT_BLOCK_DELAY_GENERATING};
        } else {
            co_await eng::Wait{CREATE_NEXT_BLOCK_DELAY};
        }
        // An empty entry leaves its place to the next.
        if (item) ++index;
    }
    // A lucky draw's presentation ends with its last block.
    bGeneratingItems = false;
}

void ItemShopDialog::placeBlock(const ItemPtr& item, int index) {
    if (!templateBlock || !displayPanel) return;
    const eng::Vec2 size = sizeOf(templateBlock.get());
    // Created under the display panel, whose children initBlocks() removes before the next list is
    // laid out.
    eng::GameObject* block = eng::instantiate(*templateBlock, &displayPanel->transform());
    block->setName("Item Block " + std::to_string(index + 1));
    const eng::Vec2 pos = shop_parts::gridPosition(index, size.x, size.y, GRID_MARGIN);
    eng::Vec3& lp = block->transform().localPosition;
    // The grid sets x and y; the depth that came with the template is kept.
    lp = {pos.x, pos.y, lp.z};
    block->transform().localScale = {1, 1, 1};
    block->setActive(true);
    shop_parts::fillItemBlock(*block, item, size.y);
}

void ItemShopDialog::doClickBlock(int index) {
    MyDialog::doClickBlock(index);
    shop_parts::markBlock(selectedBlock.get(), false);
    // The old item is forgotten before the new block is looked up. If no block is found, or it
    // carries no item, a later buy or sell finds nothing selected and stops.
    selectedItem.reset();
    eng::GameObject* block = MyUtils::getSelectedGUI();
    selectedBlock = block;
    if (!block) return;
    shop_parts::markBlock(block, true);
    if (ItemPtr item = shop_parts::itemOf(block)) {
        selectedItem = item;
        showItemInfo(item.get());
    }
    // The open view decides the trade: buying in the shop, selling in a bag. The button is
    // activated as well as enabled, because opening a bag hides the sell button.
    eng::GameObject* btn = bViewShop ? btnPurchase.get() : btnSell.get();
    if (btn) {
        btn->setActive(true);
        enableButton(btn, true);
    }
    if (btnSellBaggage) btnSellBaggage->setActive(false);
}

void ItemShopDialog::disableUIButtons() {
    if (btnPurchase) disableButton(btnPurchase.get(), true);
    if (btnSell) disableButton(btnSell.get(), true);
}

void ItemShopDialog::enableUIButtons() {
    if (btnPurchase) enableButton(btnPurchase.get(), true);
    if (btnSell) enableButton(btnSell.get(), true);
}

// ---------------------------------------------------------------- item information

void ItemShopDialog::showItemInfo(Item* item) {
    if (!item) {
        logWarning("item is null!");
        return;
    }
    shop_parts::showItemInfo(itemInfoPanel.get(), *item);
    // Sales ignore the player's sign; purchases do not.
    const int price = bViewShop ? item->getBuyingPrice()
                                : eng::roundHalfEvenInt(double(item->price()) * Item::SELLING_PRICE_FACTOR);
    if (pricePanel) MyUtils::changeChildText(pricePanel.get(), MyUtils::toText(price), "Text");
}

void ItemShopDialog::clearItemInfo() {
    shop_parts::clearItemInfo(itemInfoPanel.get());
    if (pricePanel) MyUtils::changeChildText(pricePanel.get(), "", "Text");
}

// ---------------------------------------------------------------- buying

void ItemShopDialog::askAbout(const char* key, const std::string& name, void (ItemShopDialog::*answer)()) {
    // The answer arrives later, when the dialog may no longer exist, so the callback holds a
    // reference and calls the given method only if it still leads to a dialog.
    eng::Ref<ItemShopDialog> self(this);
    confirm(MyUtils::getString(std::string("Popup/") + key, {name}).value_or(key), [self, answer] {
        if (ItemShopDialog* d = self.get()) (d->*answer)();
    });
}

void ItemShopDialog::askAboutSelected(const char* key, void (ItemShopDialog::*answer)()) {
    if (bGeneratingItems) {
        SoundManager::playError();
        return;
    }
    if (!selectedItem) {
        logWarning("selectedItem is null!");
        return;
    }
    askAbout(key, selectedItem->name(), answer);
}

void ItemShopDialog::doPurchase() { askAboutSelected("S_CONFIRM_BUY", &ItemShopDialog::confirmedPurchase); }

// Checks everything again, since time passes between question and answer. If tick() renews the
// stock in between, resetList() has cleared selectedItem and the purchase ends here.
void ItemShopDialog::confirmedPurchase() {
    std::vector<ItemPtr>* list = dataList();
    GameData* gd = GameData::Instance;
    if (!list || !selectedItem || !gd) {
        logWarning("selectedItem is null!");
        return;
    }
    // Keeps hold of the item for the rest of the method, because resetList() clears selectedItem.
    ItemPtr item = selectedItem;
    BaggagePtr target;
    // An ordinary item goes into the first of the four bags with room. A bag takes a place of its
    // own instead, so it needs fewer than four bags owned.
    if (!item->isBaggage()) {
        for (int i = 0; i < 4 && !target; ++i)
            if (BaggagePtr b = gd->getBaggage(i); b && b->isEnoughCapacity()) target = b;
        if (!target) return shop_parts::refuse(*this, "S_GROWL_NO_SUITABLE_BAGGAGE");
    } else if (gd->getBaggages().size() >= 4) {
        return shop_parts::refuse(*this, "S_GROWL_NO_BAGGAGE_EMPTY_SPACE");
    }
    const int price = item->getBuyingPrice();
    if (gd->money < price) return shop_parts::refuse(*this, "S_GROWL_MONEY_IS_NOT_ENOUGH");

    // Bag space and money have both been checked by now, so nothing after the payment refuses the
    // purchase.
    gd->decreaseMoney(price, false);
    BaseScene* s = shop_parts::sceneOf(*this);
    if (s) s->showPopupedMoney(-price);
    std::erase(*list, item);
    if (item->isBaggage()) gd->addBaggage(Baggage::getInstance(item->level));
    else target->addItem(item);
    // Follows the erase, so the grid is rebuilt without the sold item.
    resetList();
    if (s) s->updateStatusBar();
    updateBaggageIcons();
    SoundManager::play("buy_sound");
}

// ---------------------------------------------------------------- selling

void ItemShopDialog::doSell() { askAboutSelected("S_CONFIRM_SELL", &ItemShopDialog::confirmedSell); }

void ItemShopDialog::confirmedSell() {
    std::vector<ItemPtr>* list = dataList();
    GameData* gd = GameData::Instance;
    BaggagePtr bag = viewedBag_.lock();
    if (!list || !selectedItem || !gd || !bag) {
        logWarning("selectedItem is null!");
        return;
    }
    ItemPtr item = selectedItem;
    // Taking the item out comes before the payment; when the bag does not give it up, no money is
    // added.
    if (!bag->removeItem(item)) {
        logWarning("selectedItem is null!");
        return;
    }
    resetList();
    const int value = eng::roundHalfEvenInt(double(item->price()) * Item::SELLING_PRICE_FACTOR);
    if (value > 0) gd->increaseMoney(value);
    if (BaseScene* s = shop_parts::sceneOf(*this); s && s->statusBar) s->statusBar->playFlyingMoneyAnimation(value, 100, {});
    updateBaggageIcons();
}

// Sells the open bag, found by its index; in the shop view that index is -1.
void ItemShopDialog::doSellBaggage() {
    GameData* gd = GameData::Instance;
    BaggagePtr bag = gd ? gd->getBaggage(selectedBaggageIdx) : nullptr;
    if (!bag) {
        logWarning("targetBaggage is null!");
        return;
    }
    askAbout("S_CONFIRM_SELL", bag->name(), &ItemShopDialog::confirmedSellBaggage);
}

void ItemShopDialog::confirmedSellBaggage() {
    if (selectedBaggageIdx < 0) {
        logWarning("targetBaggage is null!");
        return;
    }
    GameData* gd = GameData::Instance;
    BaggagePtr bag = gd ? gd->getBaggage(selectedBaggageIdx) : nullptr;
    if (!bag) return shop_parts::refuse(*this, "S_GROWL_NO_SUITABLE_BAGGAGE");

    // The contents are not sold with the bag but moved to the remaining ones, so those must have
    // room for all of them before anything is moved.
    std::vector<BaggagePtr> others;
    for (const BaggagePtr& b : gd->getBaggages())
        if (b && b != bag) others.push_back(b);
    const int n = bag->getItemNumber();
    int room = 0;
    for (const BaggagePtr& b : others) {
        // Stops adding once the room suffices. For 7 items and free places of 3 and 5, the sum
        // reaches 8 and the sale goes on; with 3 and 2 it stays at 5 and is refused.
        if (room >= n) break;
        room += b->getRemainCapacity();
    }
    if (room < n) return shop_parts::refuse(*this, "S_GROWL_NO_SUITABLE_BAGGAGE");

    // A copy, because removeItem() changes the bag's own list while the loop is running.
    const std::vector<ItemPtr> moving = bag->items;
    for (const ItemPtr& it : moving) {
        for (const BaggagePtr& b : others) {
            // Each item goes to the first other bag that still has room; the break keeps it from
            // being added to a second one.
            if (!b->isEnoughCapacity()) continue;
            bag->removeItem(it);
            b->addItem(it);
            break;
        }
    }
    const int price = bag->getSellingPrice();
    gd->removeBaggage(selectedBaggageIdx);
    // With both sources cleared, dataList() returns null and resetList() shows an empty grid
    // instead of the sold bag's contents.
    viewedBag_.reset();
    stockCity_.reset();
    resetList();
    gd->increaseMoney(price);
    BaseScene* s = shop_parts::sceneOf(*this);
    if (s) {
        s->showPopupedMoney(price);
        s->updateStatusBar();
    }
    // No category is open any more, so the mark on the sold bag's icon is taken away.
    shop_parts::tint(selectedCategory.get(), eng::Color::white());
    selectedCategory.reset();
    updateBaggageIcons();
    SoundManager::play("buy_sound");
}

// ---------------------------------------------------------------- the lucky draw

void ItemShopDialog::doLuckyDraw() {
    if (bGeneratingItems) {
        SoundManager::playError();
        return;
    }
    BaseScene* s = shop_parts::sceneOf(*this);
    if (!s) return;
    // The cost travels with the callback, so the gems taken are the number named in the question.
    const int cost = LUCKY_DRAW_COST;
    eng::Ref<ItemShopDialog> self(this);
    s->confirmCust(MyUtils::getString("Popup/S_CONFIRM_LUCKY_DRAW", {cost}).value_or("S_CONFIRM_LUCKY_DRAW"),
                   [self, cost] {
                       if (ItemShopDialog* d = self.get()) d->confirmedLuckyDraw(cost);
                   },
                   {}, MyUtils::getSpriteFromSheet("icon_gem"), std::to_string(cost), 50);
}

void ItemShopDialog::confirmedLuckyDraw(int cost) {
    GameData* gd = GameData::Instance;
    CityPtr city = GameManager::getCurrCity();
    // The payment stands last in the condition, so no gems are taken when the game data or the
    // town is missing.
    if (!gd || !city || !gd->decreaseGem(cost, false)) {
        if (BaseScene* s = shop_parts::sceneOf(*this)) s->alert("S_ALERT_GEM_IS_NOT_ENOUGH");
        SoundManager::playError();
        return;
    }
    city->resetGenerateShopItemTime();
    city->generateNewShopItems(true);
    // Must be set before the list is rebuilt below, because placeBlocks() reads it to choose the
    // draw's delay and sound. The routine clears it after the last block.
    bGeneratingItems = true;
    disableUIButtons();
    refreshRemainTime = city->getGenereateShopItemsRemainTime();
    if (lblRemainTime) MyUtils::changeText(lblRemainTime.get(), MyUtils::getTimeStringShort(refreshRemainTime, false));
    // Makes doSelectShop() go ahead even if the shop is already the current view; otherwise it
    // could return early and leave the old stock on screen.
    bViewShop = false;
    doSelectShop();
    BaseScene* s = shop_parts::sceneOf(*this);
    if (s && s->statusBar) s->statusBar->showPopupedGem(-cost);
    if (s) s->updateStatusBar();
    SoundManager::play("buy_sound");
}
