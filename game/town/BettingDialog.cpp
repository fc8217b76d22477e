/*
 * Moves money between three places: the dialog's running copy, the stakes in betDic and the pot.
 * placeStake charges the copy only, addWinnings raises the pot and saves it, and doTransfer
 * empties the pot into both the copy and the saved money. readSavedState has to run before the
 * first stake, because it fills both copies and the stake per tap. Values change at once and the
 * counting labels only catch up, with bRunning or bSettling held until the count reports its end.
 */
#include "game/town/BettingDialog.hpp"

#include <algorithm>
#include <cstdint>

#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/town/CityScene.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyCountingText.hpp"
#include "game/util/MyUtils.hpp"

namespace {
// Null for a missing label or one without a counter; callers then finish at once instead of
// waiting for a count.
MyCountingText* counterOf(eng::GameObject* g) { return g ? g->get<MyCountingText>() : nullptr; }

void setBlockNumber(eng::GameObject* block, int n) {
    if (eng::GameObject* num = MyUtils::getChild(block, "Number Block"))
        MyUtils::changeChildText(num, std::to_string(n));
}
}  // namespace

void BettingDialog::onCreate() {
    MyDialog::onCreate();
    if (betBlockTemplate) betBlockTemplate->setActive(false);
}

void BettingDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(lblWin);
    v(lblMoney);
    v(betBlocksPanel);
    v(betBlockTemplate);
    v(btnStart);
    v(btnTransfer);
    for (auto& b : betValueButtons) v(b);
    for (auto& b : betBlocks) v(b);
    v(lastHighlighted);
}

bool BettingDialog::hasStake() const {
    // Keys stay in betDic with a stake of 0, so testing the map for emptiness would not do.
    return std::any_of(betDic.begin(), betDic.end(), [](const auto& kv) { return kv.second > 0; });
}

void BettingDialog::setButtonEnabled(eng::GameObject* btn, bool bEnable) {
    if (!btn) return;
    if (bEnable) enableButton(btn, false);
    else disableButton(btn, false);
    for (const char* part : {"Image", "Text"})
        if (eng::GameObject* o = MyUtils::getChild(btn, part))
            MyUtils::setOpacity(o, bEnable ? 1 : DISABLED_BUTTON_OPACITY);
}

void BettingDialog::readSavedState() {
    if (GameData* gd = GameData::Instance) {
        money = gd->money;
        gambleMoney = gd->gambleMoney;
    }
    // A reference, so raising a remembered 0 to the smallest stake, 10, is also written back for
    // the next visit.
    int& remembered = rememberedBetValue();
    if (remembered < BET_ARRAY[0]) remembered = BET_ARRAY[0];
    betValue = remembered;
    highlightBetValue();
}

void BettingDialog::highlightBetValue() {
    for (auto& ref : betValueButtons) {
        eng::GameObject* b = ref.get();
        const MyButton* mb = b ? b->get<MyButton>() : nullptr;
        // Buttons are matched by the stake in their parameter. If none carries betValue, the
        // previous highlight stays.
        if (!mb || mb->targetMethodParam != betValue) continue;
        // The previous button is dimmed only if it is a different one, and before lastHighlighted
        // moves on.
        if (eng::GameObject* last = lastHighlighted.get(); last && last != b) {
            if (eng::GameObject* halo = MyUtils::getChild(last, "Halo")) halo->setActive(false);
            MyUtils::setColor(MyUtils::getChild(last, "Text"), NORMAL_BET_BLOCK_COLOR);
        }
        if (eng::GameObject* halo = MyUtils::getChild(b, "Halo")) halo->setActive(true);
        MyUtils::setColor(MyUtils::getChild(b, "Text"), HIGHLIGHTED_BET_BLOCK_COLOR);
        lastHighlighted = b;
    }
}

void BettingDialog::doChangeBetValue(int value) {
    if (bRunning) return;
    betValue = value;
    rememberedBetValue() = value;
    SoundManager::play("click/click_stone_sound");
    highlightBetValue();
}

int BettingDialog::placeStake(int key) {
    // The check for the key also keeps the betDic lookups below from adding a new one.
    if (refusesStakes() || money < betValue || !betDic.contains(key)) {
        SoundManager::playError();
        return 0;
    }
    const int s = betDic[key];
    int charged = betValue;
    // With 950 on the key and 100 a tap, 1050 passes the cap: 49 is charged and the stake becomes
    // 999. 899 plus 100 is exactly 999 and is charged in full.
    if (s + betValue >= MAX_BET + 1) {
        charged = MAX_BET - s;
        betDic[key] = MAX_BET;
    } else {
        betDic[key] = s + betValue;
    }
    // Reached when the key already holds 999: the charge is 0, so the tap is refused before any
    // money moves.
    if (charged <= 0) {
        SoundManager::playError();
        return 0;
    }
    money -= charged;
    // The first stake answers the first-visit tip.
    hideTutorialPanel(true);
    showStake(key);
    MyUtils::changeText(lblMoney.get(), std::to_string(money));
    setButtonEnabled(btnStart.get(), true);
    setButtonEnabled(btnTransfer.get(), false);
    setCloseShown(false);
    SoundManager::play("click/click_stone_sound");
    return charged;
}

void BettingDialog::showStake(int key) {
    // Keys start at 1 and blocks at 0. A key without a block keeps its stake but shows nothing.
    if (key >= 1 && size_t(key) <= betBlocks.size()) setBlockNumber(betBlocks[size_t(key - 1)].get(), betDic[key]);
}

void BettingDialog::clearStakes() {
    for (auto& [key, stake] : betDic) {
        // Set to zero, not erased, since placeStake refuses a key that is absent.
        stake = 0;
        showStake(key);
    }
}

void BettingDialog::refreshTransferButton() { setButtonEnabled(btnTransfer.get(), gambleMoney != 0); }

void BettingDialog::refreshLabels() {
    MyUtils::changeText(lblWin.get(), std::to_string(gambleMoney));
    MyUtils::changeText(lblMoney.get(), std::to_string(money));
    if (MyCountingText* c = counterOf(lblWin.get())) c->reset();
    if (MyCountingText* c = counterOf(lblMoney.get())) c->reset();
}

void BettingDialog::addWinnings(int win, std::function<void()> onCounted) {
    const int before = gambleMoney;
    // Added in 64 bits so a huge win cannot overflow before the clamp: 99,999,990 plus 50 stops at
    // 99,999,999.
    gambleMoney = int(std::clamp(int64_t(gambleMoney) + win, int64_t(0), int64_t(MAX_GAMBLE_MONEY)));
    if (GameData* gd = GameData::Instance) gd->gambleMoney = gambleMoney;
    bSettling = true;
    // The count can end after the dialog is gone, so the callback checks this reference before
    // touching anything.
    eng::Ref<BettingDialog> self(this);
    auto done = [self, cb = std::move(onCounted)] {
        if (!self) return;
        // Released before the caller's callback, which may therefore place stakes or start a
        // transfer itself.
        self->bSettling = false;
        if (cb) cb();
    };
    if (MyCountingText* c = counterOf(lblWin.get())) c->startCounting(before, gambleMoney, COUNTING_DURATION, done, true, true);
    else done();
}

void BettingDialog::doTransfer() {
    if (refusesStakes()) {
        // Only a tap during the winnings count gets the error sound; with bRunning alone it is
        // dropped silently.
        if (bSettling) SoundManager::playError();
        return;
    }
    bRunning = true;
    setButtonEnabled(btnTransfer.get(), false);
    setCloseShown(false);
    onTransfer(true);
    // Both starting values are kept for the counters, as the fields change at once. With a pot of
    // 300 and money of 1200, the labels count 300 to 0 and 1200 to 1500.
    const int p = gambleMoney;
    const int old = money;
    money = std::min<int64_t>(int64_t(money) + p, MAX_GAMBLE_MONEY);
    if (GameData* gd = GameData::Instance) {
        gd->increaseMoney(p);
        gd->gambleMoney = 0;
    }
    gambleMoney = 0;
    eng::Ref<BettingDialog> self(this);
    auto done = [self] {
        if (!self) return;
        self->bRunning = false;
        self->setCloseShown(true);
        self->onTransfer(false);
    };
    // This count alone ends the transfer; the pot's count below has no callback. Without a counter
    // the transfer ends right here, or bRunning would stay set.
    if (MyCountingText* c = counterOf(lblMoney.get())) c->startCounting(old, money, COUNTING_DURATION, done, true, true);
    else done();
    if (MyCountingText* c = counterOf(lblWin.get())) c->startCounting(p, 0, COUNTING_DURATION, {}, false, true);
    else MyUtils::changeText(lblWin.get(), "0");
    SoundManager::play("click/click_stone_sound");
}

void BettingDialog::checkTutorial() {
    GameData* gd = GameData::Instance;
    if (!tutorialPanel || tutorialPanel->activeSelf() || !gd) return;
    const std::string key = tutorialKey();
    // Each game has its own tip key, so seeing one game's tip does not use up the other's.
    if (gd->getTipCount(key) > 0) return;
    gd->increaseTipCount(key, 99);
    showTutorialPanel(0);
}

void BettingDialog::setCloseShown(bool bShown) {
    if (btnClose) btnClose->setActive(bShown);
}

void BettingDialog::refreshCityStatusBar() {
    if (CityScene* city = CityScene::Instance)
        if (MyStatusBar* bar = city->statusBar.get()) bar->updateDisplay(true);
}
