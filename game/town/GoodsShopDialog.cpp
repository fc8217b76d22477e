/*
 * Fills a four-column grid with goods and carries out trades on the row the player picks.
 * Selecting a tab loads the number and price maps, and reset() then drops the selection and
 * rebuilds the rows from them. A click on a row stores its kind, the trade button opens the amount
 * panel for that kind, and the slider holds a share from 0 to 1 of the number shown. doSubmit()
 * turns that share into a buy or a sale according to the open tab, writes the new number back into
 * the map and closes the panel. A trader, when given, takes the town's place as the source of
 * goods.
 */
#include "game/town/GoodsShopDialog.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/math/math.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/Const.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Goods.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/town/City.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Character.hpp"

namespace {

// A key without a translation is shown as the key itself, so a label is not left blank.
std::string text(const std::string& key) { return MyUtils::getString(key).value_or(key); }

// A number with the given decimals; the halves of the last digit go to even.
std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Reads without inserting, unlike operator[], so looking up a kind that is not there adds no entry
// that would later become a row.
int valueIn(const std::map<GoodsType, int>& m, GoodsType k) {
    auto it = m.find(k);
    return it == m.end() ? 0 : it->second;
}

void setColor(eng::GameObject* g, eng::Color c) {
    if (!g) return;
    if (auto* img = g->get<eng::Image>()) img->color = c;
}

// Null when the dialog's scene is not a BaseScene; the trades then still go through and just leave
// out the status bar effects.
BaseScene* gameScene(const MyDialog& d) { return dynamic_cast<BaseScene*>(d.scene.get()); }

// A refused trade: the growl and the error sound.
bool refuse(const MyDialog& d, const std::string& growlKey) {
    // The result is constantly false so that buy() and sell() can refuse and return in one
    // statement.
    if (d.scene) d.scene->growl(growlKey);
    SoundManager::playError();
    return false;
}

}  // namespace

// Hands over the eng::Ref fields of this class after those of the base. The town is held by a
// shared pointer and is not among them.
void GoodsShopDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(btnShop);
    v(btnOwned);
    v(btnPurchase);
    v(btnSell);
    v(operatePanel);
    v(pricePanel);
    v(opPic);
    v(lblOpName);
    v(lblOpPrice);
    v(lblOpMaxAmount);
    v(lblOpAmount);
    v(lblOpWeight);
    v(lblOpTotalValue);
    v(lblLoading);
    v(slider);
    v(selectedBlock);
    v(fromChar);
}

void GoodsShopDialog::onCreate() {
    MyDialog::onCreate();
    // Remembers the template's own colour, which a row gets back when it loses the highlight.
    if (templateBlock)
        if (auto* img = templateBlock->get<eng::Image>()) blockColor = img->color;
    if (operatePanel) {
        // Starts the panel shrunk and inactive: isOperating() reads the active flag, and
        // showOperatePanel() grows the panel from this scale.
        operatePanel->transform().localScale = {0, 0, 1};
        operatePanel->setActive(false);
    }
}

// ---------------------------------------------------------------- opening and closing

bool GoodsShopDialog::show(Character* aFromChar) {
    // The town is required even when a trader is given, because the own tab takes its prices from
    // the town.
    city = GameManager::getCurrCity();
    if (!city) {
        logWarning("city is null!");
        return false;
    }
    if (!MyDialog::show()) return false;
    bDidTrade = false;
    // Has to be set before the tab is selected, since doSelectShop() chooses between the trader's
    // and the town's goods by it.
    fromChar = aFromChar;
    const std::string title = aFromChar ? aFromChar->getName(false) : text("S_DLG_TITLE_GOODS_SHOP");
    if (lblTitle) MyUtils::changeChildText(lblTitle.get(), title);
    // Forced, because bViewShop may already be true from its default or from the last opening, and
    // an unforced call would then load nothing.
    doSelectShop(true);
    return true;
}

bool GoodsShopDialog::hide(AnimationMode mode) {
    if (!MyDialog::hide(mode)) return false;
    // The trader hears whether at least one trade went through since the dialog was shown. This
    // must come before the reference is dropped on the next line.
    if (Character* c = fromChar.get()) c->didHideGoodsDlg(bDidTrade);
    fromChar.reset();
    hideOperatePanel(false);
    return true;
}

bool GoodsShopDialog::processEscFunc() {
    // The panel counts as open until its closing animation ends, so Escape during the shrinking
    // still goes to the panel and not to the dialog.
    if (isOperating()) {
        hideOperatePanel(false);
        return true;
    }
    return MyDialog::processEscFunc();
}

bool GoodsShopDialog::isOperating() const { return operatePanel && operatePanel->activeSelf(); }

// ---------------------------------------------------------------- tabs

void GoodsShopDialog::tintTabs() {
    setColor(btnShop.get(), bViewShop ? SELECTED_ICON_COLOR : MyColor::white);
    setColor(btnOwned.get(), bViewShop ? MyColor::white : SELECTED_ICON_COLOR);
}

void GoodsShopDialog::doSelectShop(bool bForce) {
    // Tabs do not change under the mask or the tutorial. The trade panel raises the mask, so the
    // maps it works from cannot be swapped for the other tab's while it is open.
    if ((mask && mask->activeSelf()) || (tutorialPanel && tutorialPanel->activeSelf())) return;
    if (bViewShop && !bForce) return;
    bViewShop = true;
    dataDic.clear();
    priceDic.clear();
    if (Character* c = fromChar.get()) {
        // The trader keeps his numbers and prices under plain int keys, hence the casts here and
        // the cast back in buy().
        for (const auto& [k, n] : c->tmpGoodsDataDic) dataDic[static_cast<GoodsType>(k)] = n;
        for (const auto& [k, p] : c->tmpGoodsPriceDic) priceDic[static_cast<GoodsType>(k)] = p;
    } else if (city) {
        // The town lists every kind; one its record lacks (a damaged save) reads as 0.
        for (GoodsType k : Goods::getAllTypes()) {
            const int* n = city->goodsDic.get(k);
            const int* p = city->goodsPriceDic.get(k);
            dataDic[k] = n ? *n : 0;
            priceDic[k] = p ? *p : 0;
        }
    }
    // Comes after the maps are filled, because the rows are built from them.
    reset();
    if (btnPurchase) btnPurchase->setActive(true);
    if (btnSell) btnSell->setActive(false);
    tintTabs();
    if (pricePanel) pricePanel->setActive(false);
    SoundManager::play("market_sound");
}

void GoodsShopDialog::doSelectOwned(bool bForce) {
    if ((mask && mask->activeSelf()) || (tutorialPanel && tutorialPanel->activeSelf())) return;
    if (!bViewShop && !bForce) return;
    bViewShop = false;
    dataDic.clear();
    priceDic.clear();
    valueDic.clear();
    if (GameData* gd = GameData::Instance) {
        for (const auto& [k, n] : gd->goodsDic) dataDic[k] = n;
        // The average paid value of each kind held; a kind not held has none.
        for (GoodsType k : Goods::getAllTypes()) {
            // goodsValueDic holds the total paid for a kind, not a unit price. With 15 held and
            // 450 paid in all, the average is 30. Testing the held number first also keeps the
            // division away from zero.
            const int held = valueIn(dataDic, k);
            const int* paid = gd->goodsValueDic.get(k);
            valueDic[k] = held > 0 ? eng::roundHalfEvenInt(double(paid ? *paid : 0) / double(held)) : 0;
        }
    }
    if (city)
        for (GoodsType k : Goods::getAllTypes()) {
            const int* p = city->goodsPriceDic.get(k);
            priceDic[k] = p ? *p : 0;
        }
    reset();
    if (btnPurchase) btnPurchase->setActive(false);
    // With a trader the own goods can be looked at but not sold; sell() refuses that case as well.
    if (btnSell) btnSell->setActive(!fromChar);
    tintTabs();
    if (pricePanel) {
        MyUtils::changeChildText(pricePanel.get(), "");
        pricePanel->setActive(true);
    }
    SoundManager::play("open_storage_sound");
}

// Brings the view back to nothing selected, after a tab change and after a trade alike. It redraws
// from dataDic and does not reload it, so a caller must update the map first. Both trade buttons
// stay disabled until a row is clicked.
void GoodsShopDialog::reset() {
    if (selectedBlock) setColor(selectedBlock.get(), blockColor);
    selectedBlock.reset();
    selectedKind_ = GoodsType{};
    initBlocks();
    if (btnPurchase) updateButton(btnPurchase.get(), false);
    if (btnSell) updateButton(btnSell.get(), false);
    GameData* gd = GameData::Instance;
    // Loads are kept in grams and shown in kilograms: 12345 of 20000 reads as 12.3 / 20.
    if (lblLoading && gd)
        MyUtils::changeText(lblLoading.get(), text("S_GOODS_LOADING") + ": <color=white>" +
                                                  fixed(gd->getLoading() / 1000.0, 1) + "</color> / " +
                                                  fixed(gd->getLoadingCapacity() / 1000.0, 0) + " " +
                                                  text("S_WEIGHT_KILOGRAM"));
}

// ---------------------------------------------------------------- rows

void GoodsShopDialog::initBlocks() {
    total = 0;
    int n = 0;
    // The count has to follow the same rule as takeNextBlockItem(): the shop tab lists a kind with
    // number 0, the own tab leaves it out.
    for (const auto& [k, number] : dataDic)
        if (bViewShop || number > 0) ++n;
    // A working copy that takeNextBlockItem() uses up entry by entry, while dataDic stays whole
    // for fillBlock() and the trades.
    remainDic = dataDic;
    if (!templateBlock) remainDic.clear();
    rebuildBlocks(n);
}

// Takes the kinds in the order of the map's keys and leaves the chosen one in taken_. fillBlock()
// reads it from there, so a row must be filled before the next item is taken.
MyDialog::BlockItem GoodsShopDialog::takeNextBlockItem() {
    // The own tab passes over kinds not held at once.
    while (!remainDic.empty()) {
        auto it = remainDic.begin();
        const GoodsType k = it->first;
        const int number = it->second;
        remainDic.erase(it);
        if (!bViewShop && number <= 0) continue;
        taken_ = k;
        return BlockItem::Present;
    }
    return BlockItem::End;
}

eng::Vec2 GoodsShopDialog::blockPosition(int index) const {
    return gridBlockPosition(index, NUMBER_PER_ROW, {GAP_X, GAP_Y}, PADDING);
}

float GoodsShopDialog::contentHeightFor(int n) const { return gridContentHeight(n, NUMBER_PER_ROW, GAP_Y, PADDING); }

void GoodsShopDialog::fillBlock(eng::GameObject& block, int index) {
    (void)index;
    const GoodsType k = taken_;
    const int number = valueIn(dataDic, k);
    if (eng::GameObject* img = block.child("Image"))
        if (auto* i = img->get<eng::Image>()) i->sprite = MyUtils::getSpriteFromSheet(Goods::getSpriteByType(k));
    MyUtils::changeChildText(&block, Goods::getNameByType(k), "Name");
    const Goods* basic = Goods::getBasicData(k);
    MyUtils::changeChildText(&block, std::to_string(basic ? basic->weight : 0), "Weight Panel/Text");
    if (eng::GameObject* num = block.child("Number")) {
        MyUtils::changeText(num, std::to_string(number));
        if (auto* t = num->get<eng::Text>()) t->color = number == 0 ? MyColor::gray : MyColor::white;
    }
    // The own tab shows the average paid value here; the town's price for the kind appears in the
    // price panel once the row is clicked.
    MyUtils::changeChildText(&block, std::to_string(bViewShop ? valueIn(priceDic, k) : valueIn(valueDic, k)), "Price");
    // The row carries its kind, not its index, and doClickBlock() casts the number back to
    // GoodsType.
    if (auto* btn = block.get<MyButton>()) btn->targetMethodParam = int(k);
    ++total;
}

// The highlighted object comes from the GUI selection and the kind from the parameter. When no
// object is selected the method ends with selectedBlock empty, and doPurchase() then refuses to
// open the panel whatever kind was stored before.
void GoodsShopDialog::doClickBlock(int kind) {
    MyDialog::doClickBlock(kind);
    if (selectedBlock) setColor(selectedBlock.get(), blockColor);
    selectedBlock = MyUtils::getSelectedGUI();
    if (!selectedBlock) return;
    setColor(selectedBlock.get(), SELECTED_BLOCK_COLOR);
    selectedKind_ = static_cast<GoodsType>(kind);
    updatePricePanel();
    if (bViewShop) updateButton(btnPurchase.get(), true);
    else updateButton(btnSell.get(), true);
}

void GoodsShopDialog::updatePricePanel() {
    if (bViewShop || !pricePanel) return;
    const int p = valueIn(priceDic, selectedKind_);
    const int v = valueIn(valueDic, selectedKind_);
    std::string s = std::to_string(p);
    // Goods that cost nothing have no profit to show: the price alone.
    if (v > 0) {
        // Profit in percent of the average paid value. A price of 120 against 100 paid gives
        // +20.0% in the first colour, and 90 gives -10.0% in the second, where the minus comes
        // from the number itself. An equal price also takes the second colour.
        const double x = (double(p) / double(v) - 1) * 100;
        s += x > 0 ? " <color=#3f3><size=18>(+" : " <color=#f33><size=18>(";
        s += fixed(x, 1) + "%)</size></color>";
    }
    MyUtils::changeChildText(pricePanel.get(), s);
}

int GoodsShopDialog::shownNumber(GoodsType kind) const { return valueIn(dataDic, kind); }

// ---------------------------------------------------------------- the trade panel

void GoodsShopDialog::doPurchase() {
    if (!selectedBlock) {
        logWarning("selectedBlock is null!");
        return;
    }
    // A listed kind can be sold out, since the shop tab keeps rows with number 0.
    if (shownNumber(selectedKind_) == 0) {
        alert("S_ALERT_GOODS_EMPTY");
        SoundManager::playError();
        return;
    }
    showOperatePanel(false);
}

// Opening the panel is the same for both directions; doSubmit() tells a purchase from a sale by
// the open tab.
void GoodsShopDialog::doSell() { doPurchase(); }

void GoodsShopDialog::showOperatePanel(bool bImmediately) {
    if (!selectedBlock) {
        logWarning("there is no selected block!");
        return;
    }
    if (!operatePanel) return;
    operatePanel->setActive(true);
    showMask();
    eng::Transform& t = operatePanel->transform();
    // A closing animation may still be running on this transform and would work against the
    // opening one.
    eng::tw::kill(t);
    if (bImmediately) {
        t.localScale = {1, 1, 1};
    } else {
        t.localScale = {0, 0, 1};
        eng::tw::scale(t, eng::Vec3{1, 1, 1}, PANEL_ANIM_DURATION);
    }
    MyUtils::disableButton(btnShop.get(), true);
    MyUtils::disableButton(btnOwned.get(), true);
    // From here the trade follows operatingType, which also marks the panel as in use: the amount
    // routine, doFeedMax() and both trades stop when it is empty.
    operatingType = selectedKind_;
    // The slider starts at zero, and the labels are brought in line by the direct call to
    // updateOperatePanelDisplay() below.
    if (slider) slider->setValueSilently(0);
    if (opPic)
        if (auto* img = opPic->get<eng::Image>()) img->sprite = MyUtils::getSpriteFromSheet(Goods::getSpriteByType(operatingType));
    MyUtils::changeText(lblOpName.get(), Goods::getNameByType(operatingType));
    updateOperatePanelDisplay(operatingType, 0);
    SoundManager::play("dialog_show_sound");
}

// Clears the traded kind at once but leaves the panel active and the mask up until the shrinking
// ends. The tab buttons are enabled again and the sound is played even if no panel was open, which
// happens when hide() closes the whole dialog.
void GoodsShopDialog::hideOperatePanel(bool bImmediately) {
    if (slider) slider->setValueSilently(0);
    const bool wasOpen = isOperating();
    operatingType = GoodsType{};
    if (operatePanel && wasOpen) {
        eng::Transform& t = operatePanel->transform();
        eng::tw::kill(t);
        // The callback can run after the animation, when the dialog or its panel may be gone, so
        // it holds a reference that it tests first.
        eng::Ref<GoodsShopDialog> self(this);
        auto close = [self] {
            if (!self || !self->operatePanel) return;
            self->operatePanel->setActive(false);
            self->hideMask();
        };
        if (bImmediately) {
            t.localScale = {0, 0, 1};
            close();
        } else {
            eng::tw::scale(t, eng::Vec3{0, 0, 1}, PANEL_ANIM_DURATION).onComplete(close);
        }
    }
    MyUtils::enableButton(btnShop.get(), true);
    MyUtils::enableButton(btnOwned.get(), true);
    SoundManager::play("dialog_hide_sound");
}

void GoodsShopDialog::updateOperatePanelDisplay(GoodsType kind, float percent) {
    const int a = valueIn(dataDic, kind);
    // The number to trade is the slider's share of the stock: 0.5 of 30 gives 15. buy() and sell()
    // round the same product in the same way, so the amount shown is the amount traded.
    const int n = eng::roundHalfEvenInt(double(float(a) * percent));
    const Goods* basic = Goods::getBasicData(kind);
    const int weight = n * (basic ? basic->weight : 0);
    const int price = valueIn(priceDic, kind);
    MyUtils::changeText(lblOpPrice.get(), text("S_PRICE") + ": <color=yellow>" + std::to_string(price) + "</color>");
    MyUtils::changeText(lblOpMaxAmount.get(), text("S_REMAIN_NUMBER") + ": <color=#" + MyUtils::Color2Hex(MyColor::teal) +
                                                  ">" + std::to_string(a) + "</color>");
    MyUtils::changeText(lblOpAmount.get(), std::to_string(n));
    MyUtils::changeText(lblOpWeight.get(), text("S_WEIGHT") + ": <color=white>" + std::to_string(weight) + "</color> " +
                                               text("S_WEIGHT_GRAM"));
    MyUtils::changeText(lblOpTotalValue.get(),
                        text("S_TOTAL_VALUE") + ": <color=white>" + std::to_string(int64_t(n) * price) + "</color>");
}

// Each slider change restarts the short wait, so a drag leads to one redraw and one sound after
// the slider has rested for CHANGE_AMOUNT_DELAY.
void GoodsShopDialog::onChangeAmount() {
    if (onChangeValueRoutine.running()) stopRoutine(onChangeValueRoutine);
    onChangeValueRoutine = startRoutine(changeAmountLater());
}

eng::Routine GoodsShopDialog::changeAmountLater() {
    co_await eng::Wait{CHANGE_AMOUNT_DELAY};
    // The panel may have been closed during the wait, and then there is no kind left to show.
    if (operatingType == GoodsType{}) co_return;
    updateOperatePanelDisplay(operatingType, slider ? slider->value : 0);
    SoundManager::play("text_typing_sound");
}

void GoodsShopDialog::doFeedMax() {
    if (operatingType == GoodsType{} || !slider) return;
    // The full share stands for a sale, which has no load limit, and for goods without weight.
    float v = 1;
    if (bViewShop) {
        GameData* gd = GameData::Instance;
        const Goods* basic = Goods::getBasicData(operatingType);
        const int a = shownNumber(operatingType);
        if (gd && basic && basic->weight > 0 && a > 0) {
            // Whole units that still fit in the free load. With 6000 free and a weight of 500, 12
            // fit; of 30 in stock that is a share of 0.4, which the display turns back into 12. A
            // stock of 8 is capped at 1, and a load already over capacity gives 0.
            const int fits = (gd->getLoadingCapacity() - gd->getLoading()) / basic->weight;
            v = std::min(1.f, float(std::max(fits, 0)) / float(a));
        }
    }
    slider->setValueSilently(v);
    updateOperatePanelDisplay(operatingType, v);
}

// ---------------------------------------------------------------- trading

void GoodsShopDialog::doSubmit() {
    const bool ok = bViewShop ? buy() : sell();
    if (!ok) return;
    log("######### did trade!!!");
    // A refused trade returns above and leaves the panel open, so the player can change the amount
    // and submit again.
    hideOperatePanel(false);
    bDidTrade = true;
}

bool GoodsShopDialog::buy() {
    const GoodsType k = operatingType;
    GameData* gd = GameData::Instance;
    const Goods* basic = Goods::getBasicData(k);
    if (dataDic.empty() || k == GoodsType{} || !gd || !basic) {
        logWarning("goods type is unknown!");
        SoundManager::playError();
        return false;
    }
    const int a = shownNumber(k);
    const int p = valueIn(priceDic, k);
    const int n = eng::roundHalfEvenInt(double((slider ? slider->value : 0) * float(a)));
    if (n <= 0) return refuse(*this, "S_ALERT_TRADE_NUMBER_ZERO");
    // Widened to 64 bits so that neither the difference nor the weight below is cut off before
    // they are compared.
    const int64_t free = int64_t(gd->getLoadingCapacity()) - gd->getLoading();
    const int64_t w = int64_t(n) * basic->weight;
    log("buy goods: " + Goods::getNameByType(k) + ", unit weight: " + std::to_string(basic->weight) + ", number: " +
        std::to_string(n) + ", weight: " + std::to_string(w) + ", free: " + std::to_string(free));
    if (free < w) return refuse(*this, "S_GROWL_LOADING_EXCEED");
    Character* trader = fromChar.get();
    // Points at the partner's own record of the kind, so the subtraction below changes the
    // trader's or the town's stock directly. It stays null when the partner has no entry.
    int* stock = nullptr;
    if (trader) {
        auto it = trader->tmpGoodsDataDic.find(int(k));
        if (it != trader->tmpGoodsDataDic.end()) stock = &it->second;
    } else if (city) {
        stock = city->goodsDic.get(k);
    }
    if (!stock || *stock < n) {
        logWarning("something is wrong!");
        SoundManager::playError();
        return false;
    }
    const int cost = n * p;
    // Taking the money is the last step that can refuse. The stock, the load and the player's
    // goods are touched after it, so a failed payment needs nothing undone.
    if (!gd->decreaseMoney(cost)) return refuse(*this, "S_GROWL_MONEY_IS_NOT_ENOUGH");
    *stock -= n;
    if (!trader && city) {
        // Demand moves by the traded part of maxNumber. Buying 20 where maxNumber is 100 gives a
        // share of 0.2, hence a factor of 2, or 0.6 for goods the town itself produces. A trader's
        // goods leave the town's demand alone.
        const float share = float(n) / float(basic->maxNumber);
        const float factor = city->isProduceGoods(k) ? share * TRADE_DEMAND_LOWER_FACTOR : share * TRADE_DEMAND_FACTOR;
        city->updateGoodsDemand(k, true, factor);
    }
    gd->incrGoods(k, n);
    // Adds to the total paid for the kind: 10 bought at 20 and 5 more at 50 make 450, which the
    // own tab divides by the 15 held.
    gd->goodsValueDic[k] += cost;
    // The shown number is taken from the partner's record before reset() redraws the rows. The
    // price map is left as it was when the tab was selected.
    dataDic[k] = *stock;
    reset();
    if (BaseScene* s = gameScene(*this); s && s->statusBar) {
        s->statusBar->updateDisplay(false);
        s->statusBar->showPopupedMoney(-cost);
        s->statusBar->playFlyingGoodsAnimation(k, n, 100, {});
    }
    SoundManager::play("buy_sound");
    return true;
}

bool GoodsShopDialog::sell() {
    const GoodsType k = operatingType;
    GameData* gd = GameData::Instance;
    const Goods* basic = Goods::getBasicData(k);
    // Sales go to the town alone, so a trader's presence stops them here, as does a missing town.
    if (dataDic.empty() || k == GoodsType{} || !gd || !basic || fromChar || !city) {
        logWarning("goods type is unknown!");
        SoundManager::playError();
        return false;
    }
    const int a = shownNumber(k);
    const int p = valueIn(priceDic, k);
    const int v = valueIn(valueDic, k);
    const int n = eng::roundHalfEvenInt(double((slider ? slider->value : 0) * float(a)));
    if (n <= 0) return refuse(*this, "S_ALERT_TRADE_NUMBER_ZERO");
    // Taking the goods from the player comes first; if that fails, the town gets nothing and no
    // money is paid.
    if (!gd->decrGoods(k, n)) {
        logWarning("something is wrong!");
        SoundManager::playError();
        return false;
    }
    city->incrGoods(k, n);
    city->updateGoodsDemand(k, false, float(n) / float(basic->maxNumber) * TRADE_DEMAND_FACTOR);
    gd->increaseMoney(n * p);
    // Takes the sold part out of the total paid at the average value. Selling 6 of 15 units
    // averaging 30 removes 180 from 450, and the 270 left over 9 units still average 30.
    gd->goodsValueDic[k] -= n * v;
    // Records the profit, not the income: 6 units sold at 40 with an average of 30 count as 60. A
    // sale below the paid value gives a negative figure.
    gd->increaseStatisticsData(Const::StatisticsType::EARNED_MONEY_BY_TRADE_GOODS, n * p - n * v);
    dataDic[k] = a - n;
    reset();
    if (BaseScene* s = gameScene(*this); s && s->statusBar) s->statusBar->playFlyingMoneyAnimation(n * p, 100, {});
    SoundManager::play("sell_sound");
    return true;
}

// ---------------------------------------------------------------- tutorial

bool GoodsShopDialog::showTutorialPanel(float duration) {
    const bool shown = MyDialog::showTutorialPanel(duration);
    if (shown && tutorialIntroPanel)
        if (eng::GameObject* b = tutorialIntroPanel->child("Block Market Price")) b->setActive(!bViewShop);
    return shown;
}
