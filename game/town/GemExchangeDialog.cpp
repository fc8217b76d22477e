/*
 * Trades gems for money. Opening the dialog rebuilds the offers and their blocks; a click keeps
 * the offer's index in selectedIdx and asks the scene for a confirmation, whose answer comes back
 * to confirmedExchange or cancelExchange. Both leave selectedIdx at -1, so a choice is paid for at
 * most once.
 */
#include "game/town/GemExchangeDialog.hpp"

#include "engine/ui/image.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/MyUtils.hpp"

bool GemExchangeDialog::show() {
    if (!MyDialog::show()) return false;
    selectedIdx = -1;
    updateDisplay();
    SoundManager::play("gem_sound");
    return true;
}

void GemExchangeDialog::updateDisplay() {
    if (!gameObject().activeInHierarchy()) return;
    dataList.clear();
    int i = 0;
    for (int n : EXCHANGE_GEM_NUMBER_ARRAY) {
        // Names count from 1 while dataList counts from 0: index 1 is exchange_coin_2, 10 gems for
        // 10,000.
        ++i;
        Offer o;
        o.identifier = "exchange_coin_" + std::to_string(i);
        o.sprite_name = o.identifier;
        o.title = MyUtils::getString("System/S_EXCHANGE_COIN_" + std::to_string(i)).value_or("");
        o.desc = MyUtils::getString("System/S_EXCHANGE_COIN_DESC", {n * MONEY_PER_GEM}).value_or("");
        o.gem_number = n;
        o.amount = n * MONEY_PER_GEM;
        dataList.push_back(std::move(o));
    }
    rebuildBlocks(int(dataList.size()));
}

eng::Vec2 GemExchangeDialog::blockPosition(int index) const {
    const float h = templateBlock ? MyUtils::getBoundarySize(templateBlock.get()).y : 0;
    // Rows go down from the top, so y is negative: with a block 100 high, row 0 is at -30 and row
    // 2 at -30 - 145 * 2 = -320.
    return {80, -PADDING_Y - (h + GAP_Y) * float(index)};
}

void GemExchangeDialog::fillBlock(eng::GameObject& block, int index) {
    if (index < 0 || index >= int(dataList.size())) return;
    const Offer& o = dataList[size_t(index)];
    if (eng::GameObject* img = MyUtils::getChild(&block, "Icon Panel/Image"))
        if (auto* i = img->get<eng::Image>()) i->sprite = MyUtils::getSpriteFromSheet(o.sprite_name);
    MyUtils::changeChildText(&block, o.title, "Info Panel/Title");
    MyUtils::changeChildText(&block, o.desc, "Info Panel/Desc");
    if (eng::GameObject* gem = MyUtils::getChild(&block, "Info Panel/Gem Panel")) {
        gem->setActive(true);
        MyUtils::changeChildText(gem, std::to_string(o.gem_number));
    }
}

void GemExchangeDialog::doClickBlock(int index) {
    MyDialog::doClickBlock(index);
    if (index < 0 || index >= int(dataList.size())) {
        logWarning("index is wrong! index: " + std::to_string(index));
        return;
    }
    selectedIdx = index;
    const Offer& o = dataList[size_t(index)];
    const std::string msg =
        MyUtils::getString("System/S_EXCHANGE_COIN_CONFIRM", {o.gem_number, o.amount}).value_or("");
    if (msg.empty()) {
        logWarning("msg is null!");
        return;
    }
    if (!scene) return;
    // The dialog may be gone when the answer comes, so both callbacks test the Ref.
    eng::Ref<GemExchangeDialog> self(this);
    scene->confirm(
        msg,
        [self] {
            if (self) self->confirmedExchange();
        },
        [self] {
            if (self) self->cancelExchange();
        });
}

void GemExchangeDialog::confirmedExchange() {
    if (selectedIdx < 0 || selectedIdx >= int(dataList.size())) return;
    const int n = dataList[size_t(selectedIdx)].gem_number;
    const int amount = dataList[size_t(selectedIdx)].amount;
    // Cleared only after both numbers are copied, as they are read through it.
    selectedIdx = -1;
    GameData* gd = GameData::Instance;
    // The gems go first; money is added only if they could be taken.
    if (gd && gd->decreaseGem(n, false)) {
        // The money's cap may swallow part of the amount; the gems are taken in full.
        gd->increaseMoney(amount);
        auto* s = dynamic_cast<BaseScene*>(scene.get());
        if (s && s->statusBar) {
            eng::Ref<MyStatusBar> bar = s->statusBar;
            // The gem loss pops up from the animation's callback, which tests the bar again
            // because it runs later.
            bar->playFlyingMoneyAnimation(amount, 100, [bar, n] {
                if (bar) bar->showPopupedGem(-n);
            });
        }
        return;
    }
    alert("S_ALERT_GEM_IS_NOT_ENOUGH");
    SoundManager::playErrorBig();
}
