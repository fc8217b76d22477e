/*
 * Runs a betting game on a ring of cells: stakes are placed, a highlight moves round to a stop
 * drawn beforehand, and the stake on that symbol is paid by its odds. Control goes from doStart
 * through startSpin and the processSpin routine to stopSpin and finish. bRunning blocks betting,
 * starting and closing during a spin, and bSettling blocks a new start. betDic holds the current
 * stakes and lastBetDic those of the spin settled last, which doReBetAll places again.
 * selectedBlockIdx carries over, so a spin starts from the last stop.
 */
#include "game/town/SlotMachineDialog.hpp"

#include <algorithm>

#include "engine/render/sprite.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/Quest.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyCustValue.hpp"
#include "game/util/MyUtils.hpp"

namespace {
float widthOf(const eng::GameObject* g) {
    const eng::UiRect* rt = g ? eng::uiRectOf(*g) : nullptr;
    return rt ? rt->size().x : 0;
}
eng::Vec2 sizeOf(const eng::GameObject* g) {
    const eng::UiRect* rt = g ? eng::uiRectOf(*g) : nullptr;
    return rt ? rt->size() : eng::Vec2{};
}
void showRandomMonster(eng::GameObject* img) {
    if (!img) return;
    const std::string name = "monster_" + std::to_string(MyUtils::randomIntWithin(1, 100));
    if (const eng::Sprite* s = MyUtils::getSpriteFromSheet(name, Monster::SPRITE_SHEET)) MyUtils::changeSprite(img, s);
}
}  // namespace

void SlotMachineDialog::onCreate() {
    BettingDialog::onCreate();
    // Every symbol gets a key, so the loops over betDic in show and finish cover all nine.
    for (int n = 1; n <= TOTAL_BLOCK_TYPES; ++n) betDic[n] = lastBetDic[n] = 0;
}

void SlotMachineDialog::visitRefs(const eng::RefVisitor& v) {
    BettingDialog::visitRefs(v);
    v(blocksPanel);
    v(animationBg);
    v(animationImg);
    v(btnRetbet);
    for (auto& b : blocks) v(b);
    v(lastSelectedBlock);
}

int& SlotMachineDialog::rememberedBetValue() {
    static int none = 0;
    TempData* td = TempData::Instance();
    return td ? td->slotMachineSelectedBetValue : none;
}

void SlotMachineDialog::onStart() {
    BettingDialog::onStart();
    setButtonEnabled(btnStart.get(), false);
    refreshTransferButton();
    initBlocks();
    buildBetBlocks();
}

// Goes clockwise from the top-left corner with y negative downwards; a is the panel's width and b
// the cell's. With 700 and 100, cell 6 is at {600, 0}, 12 at {600, -600}, 18 at {0, -600} and 23
// at {0, -100}, just below cell 0.
eng::Vec2 SlotMachineDialog::cellPosition(int i, float a, float b) {
    if (i <= 6) return {b * float(i), 0};
    if (i <= 12) return {a - b, -b * float(i - 6)};
    if (i <= 18) return {a - b * float(i - 11), -(a - b)};
    return {0, b * float(i - 17) - a};
}

const eng::Sprite* SlotMachineDialog::symbolSprite(int symbol) {
    if (symbol == ONE_MORE_TIME_TYPE) return MyUtils::getSpriteFromSheet("slot_icon_more");
    return MyUtils::getSpriteFromSheet("mat_" + std::to_string(symbol), ItemMaterial::SPRITE_SHEET);
}

void SlotMachineDialog::initBlocks() {
    // Built once, from onStart: showing again keeps the ring (the template skips the rebuild).
    if (totalBlocks > 0) return;
    totalBlocks = int(BLOCK_ARRAY.size());
    // Sized before the routines run, since buildCell writes its cell by index.
    blocks.assign(size_t(totalBlocks), {});
    for (int i = 0; i < totalBlocks; ++i) startRoutine(buildCellNextFrame(i));
}

eng::Routine SlotMachineDialog::buildCellNextFrame(int i) {
    co_await eng::NextFrame{};
    buildCell(i);
}

void SlotMachineDialog::buildCell(int i) {
    if (!templateBlock || !blocksPanel) return;
    eng::GameObject* cell = eng::instantiate(*templateBlock, &blocksPanel->transform());
    cell->setName("Block - " + std::to_string(i));
    cell->setActive(true);
    const eng::Vec2 p = cellPosition(i, widthOf(blocksPanel.get()), widthOf(templateBlock.get()));
    cell->transform().localPosition = {p.x, p.y, 0};
    const int symbol = BLOCK_ARRAY[size_t(i)];
    MyCustValue* cv = cell->get<MyCustValue>();
    if (!cv) cv = &cell->add<MyCustValue>();
    cv->num1 = symbol;
    if (const eng::Sprite* s = symbolSprite(symbol)) MyUtils::changeSprite(MyUtils::getChild(cell, "Picture"), s);
    if (eng::GameObject* bg = MyUtils::getChild(cell, "BG")) {
        if (symbol == ONE_MORE_TIME_TYPE) MyUtils::setColor(bg, NORMAL_BLOCK_COLOR_SPECIAL);
        else if (symbol == TOTAL_BLOCK_TYPES) MyUtils::setColor(bg, NORMAL_BLOCK_COLOR_SUPER);
    }
    if (eng::GameObject* m = MyUtils::getChild(cell, "Mask")) m->setActive(false);
    blocks[size_t(i)] = cell;
    // The last cell restores the highlight, which needs the cell at the saved index in place; this
    // counts on the cells being built in index order.
    if (i != totalBlocks - 1) return;
    TempData* td = TempData::Instance();
    selectedBlockIdx = td ? td->slotMachineLastIndex : 0;
    highlight(selectedBlockIdx);
    checkTutorial();
}

void SlotMachineDialog::highlight(int i) {
    if (i < 0 || i >= int(blocks.size())) return;
    // The old mask goes off before the new one comes on, so the moving highlight leaves no trail
    // of lit cells.
    if (eng::GameObject* last = lastSelectedBlock.get())
        if (eng::GameObject* m = MyUtils::getChild(last, "Mask")) m->setActive(false);
    eng::GameObject* cell = blocks[size_t(i)].get();
    if (!cell) return;
    if (eng::GameObject* m = MyUtils::getChild(cell, "Mask")) m->setActive(true);
    lastSelectedBlock = cell;
}

void SlotMachineDialog::buildBetBlocks() {
    if (!betBlockTemplate || !betBlocksPanel) return;
    const eng::Vec2 size = sizeOf(betBlockTemplate.get());
    betBlocks.clear();
    for (int n = 1; n <= TOTAL_BLOCK_TYPES; ++n) {
        eng::GameObject* b = eng::instantiate(*betBlockTemplate, &betBlocksPanel->transform());
        b->setName("Bet Block - " + std::to_string(n));
        b->setActive(true);
        b->transform().localPosition = {size.x * float((n - 1) % 5), -size.y * float((n - 1) / 5), 0};
        if (const eng::Sprite* s = symbolSprite(n)) MyUtils::changeSprite(MyUtils::getChild(b, "Picture Block/Image"), s);
        if (MyButton* mb = b->get<MyButton>()) mb->targetMethodParam = n;
        MyUtils::changeChildText(MyUtils::getChild(b, "Number Block"), "0");
        MyUtils::changeChildText(MyUtils::getChild(b, "Odds Block"), std::to_string(ODDS_ARRAY[size_t(n - 1)]));
        betBlocks.push_back(b);
    }
}

bool SlotMachineDialog::show() {
    if (!MyDialog::show()) return false;
    bRunning = false;
    bSettling = false;
    readSavedState();
    setButtonEnabled(btnRetbet.get(), false);
    refreshTransferButton();
    // No stake is placed while the dialog is closed: this also leaves the last stakes at 0.
    for (auto& [n, s] : betDic) lastBetDic[n] = s;
    clearStakes();
    refreshLabels();
    setCloseShown(true);
    return true;
}

void SlotMachineDialog::didShow() {
    MyDialog::didShow();
    if (animationBg)
        if (MyRotater* r = animationBg->get<MyRotater>()) r->begin();
}

bool SlotMachineDialog::isEscapable() { return BettingDialog::isEscapable(); }

void SlotMachineDialog::doBet(int type) {
    if (bRunning) return;
    if (placeStake(type) > 0) setButtonEnabled(btnRetbet.get(), false);
}

void SlotMachineDialog::doReBetAll() {
    if (bRunning) return;
    if (bSettling) {
        SoundManager::playError();
        return;
    }
    for (int n = 1; n <= TOTAL_BLOCK_TYPES; ++n) {
        const int s = lastBetDic[n];
        // Stops at the first stake the money cannot cover, and later symbols are not tried: with
        // 120 left and last stakes of 50, 100 and 20 on symbols 1 to 3, just the 50 is placed.
        // doStart then spins with what was placed, or plays the error sound if that is nothing.
        if (money < s) break;
        money -= s;
        betDic[n] = s;
        showStake(n);
    }
    MyUtils::changeText(lblMoney.get(), std::to_string(money));
    doStart();
}

void SlotMachineDialog::doStart() {
    if (bRunning) return;
    if (bSettling || !hasStake()) {
        SoundManager::playError();
        return;
    }
    // processSpin raises speed more often than it lowers it and ends above 0, so a new spin must
    // start it from 0 again.
    speed = 0;
    // Writes the money left after staking to the game data. A start after the free spin takes
    // nothing more for stakes already there.
    if (GameData* gd = GameData::Instance) gd->money = money;
    startSpin();
    setCloseShown(false);
    setButtonEnabled(btnStart.get(), false);
    setButtonEnabled(btnTransfer.get(), false);
    setButtonEnabled(btnRetbet.get(), false);
    SoundManager::play("click/click_stone_sound");
}

void SlotMachineDialog::startSpin() {
    if (bRunning) return;
    stopRoutine(spinRoutine);
    steps = 0;
    totalSteps = 0;
    // Each try draws a distance and looks up the symbol it ends on. From cell 0, 75 steps end on
    // cell 75 % 24 = 3, symbol 9, which is kept with a chance of 20; the free spin is kept without
    // a draw. If all tries fail, totalSteps stays 0 and the spin settles on the current cell after
    // the first wait.
    for (int k = 0; k < STOP_TRIES; ++k) {
        totalSteps = DEFAULT_TOTAL_STEPS + MyUtils::randomInt(15);
        const int t = BLOCK_ARRAY[size_t((selectedBlockIdx + totalSteps) % int(BLOCK_ARRAY.size()))];
        if (t == ONE_MORE_TIME_TYPE || MyUtils::chance(CHANCE_ARRAY[size_t(t - 1)])) break;
        totalSteps = 0;
    }
    bRunning = true;
    stepWaits.clear();
    spinRoutine = startRoutine(processSpin());
}

eng::Routine SlotMachineDialog::processSpin() {
    float wait = std::max(0.03f, 1 - speed);
    stepWaits.push_back(wait);
    co_await eng::Wait{wait};
    while (true) {
        if (steps >= totalSteps) {
            if (TempData* td = TempData::Instance()) td->slotMachineLastIndex = selectedBlockIdx;
            stopSpin();
            co_return;
        }
        // Ten steps raise speed to 1.5 and the last nine bring it down to 0.15. The wait is 1 -
        // speed but at least 0.03, so it sits at 0.03 from the seventh step and grows again near
        // the end: 0.1, 0.25, 0.4, 0.55, 0.7.
        if (steps < 10) speed += ACCELERATION;
        else if (steps >= totalSteps - 9) speed -= ACCELERATION;
        selectedBlockIdx = (selectedBlockIdx + 1) % int(BLOCK_ARRAY.size());
        highlight(selectedBlockIdx);
        SoundManager::play("text_typing_sound");
        showRandomMonster(animationImg.get());
        ++steps;
        // No wait follows the last step: the loop goes straight to the check above and settles.
        if (steps >= totalSteps) continue;
        wait = std::max(0.03f, 1 - speed);
        stepWaits.push_back(wait);
        co_await eng::Wait{wait};
    }
}

void SlotMachineDialog::stopSpin() {
    stopRoutine(spinRoutine);
    if (!bRunning) return;
    finish();
    bRunning = false;
}

void SlotMachineDialog::afterSettle() {
    refreshTransferButton();
    setButtonEnabled(btnRetbet.get(), true);
    setCloseShown(true);
}

void SlotMachineDialog::finish() {
    const int t = BLOCK_ARRAY[size_t(selectedBlockIdx % int(BLOCK_ARRAY.size()))];
    if (t == ONE_MORE_TIME_TYPE) {
        // The stakes stay for another spin, already paid: only start leads on.
        setButtonEnabled(btnStart.get(), true);
        SoundManager::play("gain_reward_sound");
        if (GameData* gd = GameData::Instance) gd->gambleMoney = gambleMoney;
        // Returning here skips afterSettle and the clearing below, so the stakes remain and the
        // re-bet and close buttons are not brought back yet.
        return;
    }
    const int s = betDic[t];
    if (s <= 0) {
        SoundManager::playCancel();
        afterSettle();
    } else {
        const int odds = ODDS_ARRAY[size_t(t - 1)];
        // A stake of 10 on symbol 5 has odds 20 and wins 200.
        const int win = s * odds;
        MyUtils::log("############# blockType: " + std::to_string(t) + ", betNum: " + std::to_string(s) +
                     ", factor: " + std::to_string(odds) + ",  winMoney: " + std::to_string(win));
        eng::Ref<SlotMachineDialog> self(this);
        // After a win the buttons come back only when addWinnings calls back, and the Ref covers a
        // dialog gone by then.
        addWinnings(win, [self] {
            if (self) self->afterSettle();
        });
        SoundManager::play("gain_exp_sound");
        showRandomMonster(animationImg.get());
        if (GameData* gd = GameData::Instance) {
            gd->increaseStatisticsData(Const::StatisticsType::EARNED_MONEY_BY_SLOT_MACHINE, win);
            gd->incrGuildQuestProgress(QuestType::WinSlotMachine, win);
        }
    }
    // Copied before clearStakes, or re-betting would find nothing to place.
    for (auto& [n, stake] : betDic) lastBetDic[n] = stake;
    clearStakes();
    if (GameData* gd = GameData::Instance) gd->gambleMoney = gambleMoney;
}

void SlotMachineDialog::onTransfer(bool bStarting) { setButtonEnabled(btnRetbet.get(), !bStarting); }

void SlotMachineDialog::doClose() {
    if (bRunning) return;
    stopRoutine(spinRoutine);
    MyDialog::doClose();
    // Spins may have changed the saved money, so the city's bar is refreshed after closing.
    refreshCityStatusBar();
}
