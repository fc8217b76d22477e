// The slot machine in the first city: the ring's cells, spins that move 70 to 84 cells to the stop
// chosen before and slow down at both ends, the pay-out into the pot, the free spin, re-betting,
// the transfer, and the stakes refused while a win still counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/ui/controls.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/town/CityScene.hpp"
#include "game/town/SlotMachineDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyCustValue.hpp"
#include "tests/game/town/BettingTestSupport.hpp"

namespace {

// Opens the slot machine through the city and works it by calling its handlers directly. A full
// round is bet, doStart and settle; a test that needs a known stop sets selectedBlockIdx and calls
// finish, which leaves out the spin. The dialog keeps its own money and gambleMoney beside those
// in GameData: a stake comes off the dialog's money first, and GameData follows when the spin
// starts. Wins go into gambleMoney, and doTransfer moves that pot into the money.
struct SlotFixture : BettingFixture {
    SlotMachineDialog* dlg = nullptr;

    void SetUp() override {
        BettingFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before city is used.
        if (HasFatalFailure()) return;
        city->showSlotMachineDlg();
        dlg = opened(city->slotMachineDlg);
        ASSERT_NE(dlg, nullptr);
        app.step(2);  // the ring's cells are built in the frame after the start
        // Drops the sounds of the opening, so that heard counts only what the test itself causes.
        sounds.clear();
    }

    bool closeShown() const { return dlg->btnClose && dlg->btnClose->activeSelf(); }
    // Stakes n times on a symbol with the given stake per tap.
    void bet(int symbol, int perTap, int n = 1) {
        // doBet takes only the symbol, so the stake per tap has to be chosen first. For example,
        // bet(3, 10, 2) puts 20 on symbol 3.
        dlg->doChangeBetValue(perTap);
        for (int i = 0; i < n; ++i) dlg->doBet(symbol);
    }
    // Runs the spin to its stop and the win count to its end.
    void settle() { app.advance(10); }
};

TEST_F(SlotFixture, TheRingIsASevenBySevenSquareWalkedClockwiseFromTheTopLeft) {
    ASSERT_EQ(dlg->blocks.size(), 24u);
    // The distance from one cell to the next. The border of a 7 by 7 square has 4 * 6 = 24 cells,
    // and y falls going down, so cell 7, just under the top right corner, lies at (384, -64).
    const float b = 64;
    struct Case {
        int i;
        float x, y;
    };
    const std::vector<Case> cases = {{0, 0, 0},          {3, 3 * b, 0},      {6, 6 * b, 0},      {7, 6 * b, -b},
                                     {12, 6 * b, -6 * b}, {13, 5 * b, -6 * b}, {18, 0, -6 * b},     {19, 0, -5 * b},
                                     {23, 0, -b}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        eng::GameObject* cell = dlg->blocks[size_t(c.i)].get();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->name(), "Block - " + std::to_string(c.i));
        EXPECT_NEAR(cell->transform().localPosition.x, c.x, 0.01);
        EXPECT_NEAR(cell->transform().localPosition.y, c.y, 0.01);
    }
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(dlg->blocks[i]->get<MyCustValue>()->num1, SlotMachineDialog::BLOCK_ARRAY[i]);
    EXPECT_EQ(MyUtils::getColor(MyUtils::getChild(dlg->blocks[9].get(), "BG")),
              SlotMachineDialog::NORMAL_BLOCK_COLOR_SPECIAL);
    EXPECT_EQ(MyUtils::getColor(MyUtils::getChild(dlg->blocks[3].get(), "BG")),
              SlotMachineDialog::NORMAL_BLOCK_COLOR_SUPER);
    EXPECT_TRUE(MyUtils::getChild(dlg->blocks[0].get(), "Mask")->activeSelf()) << "the highlight starts on cell 0";
    ASSERT_EQ(dlg->betBlocks.size(), 9u);
    // The names count from 1 and the array from 0, so symbol n has index n - 1, as it does in
    // ODDS_ARRAY.
    EXPECT_EQ(dlg->betBlocks[8]->name(), "Bet Block - 9");
    EXPECT_EQ(gd->getTipCount("SlotMachineDialog_Tutorial"), 1);
    EXPECT_TRUE(dlg->tutorialPanel->activeSelf());
}

TEST_F(SlotFixture, EverySpinMovesSeventyToEightyFourCellsToTheStopChosenBeforeAndSlowsAtBothEnds) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed per round makes a failing spin repeatable; the trace names the seed.
        eng::Random::seed(seed);
        // The same dialog plays all rounds, so each spin starts on the cell where the one before
        // it stopped.
        const int start = dlg->selectedBlockIdx;
        bet(1, 10);
        dlg->doStart();
        ASSERT_TRUE(dlg->bRunning);
        ASSERT_GE(dlg->totalSteps, 70);
        ASSERT_LE(dlg->totalSteps, 84);
        // Whole rounds drop out: from cell 0, 70 steps end on cell 22 (70 - 48) and 84 steps on
        // cell 12 (84 - 72).
        const int stop = (start + dlg->totalSteps) % 24;
        // The waits of a spin add up to about 8 s at most, as checked below, so the 10 s of settle
        // reach the stop.
        settle();
        EXPECT_FALSE(dlg->bRunning);
        EXPECT_EQ(dlg->selectedBlockIdx, stop);
        EXPECT_EQ(TempData::Instance()->slotMachineLastIndex, stop);
        EXPECT_TRUE(MyUtils::getChild(dlg->blocks[size_t(stop)].get(), "Mask")->activeSelf());

        const std::vector<float>& w = dlg->stepWaits;
        ASSERT_EQ(int(w.size()), dlg->totalSteps);
        // These eight waits add up to 3.88 s and the last five to 2.00 s, which leaves roughly 1.7
        // to 2.1 s for all the fast cells between them.
        const std::vector<float> head = {1.0f, 0.85f, 0.70f, 0.55f, 0.40f, 0.25f, 0.10f, 0.03f};
        const std::vector<float> tail = {0.10f, 0.25f, 0.40f, 0.55f, 0.70f};
        for (size_t k = 0; k < head.size(); ++k) EXPECT_NEAR(w[k], head[k], 1e-4) << "wait " << k;
        // Counted from the end because the number of steps varies: with 70 steps these are the
        // waits 65 to 69.
        for (size_t k = 0; k < tail.size(); ++k) EXPECT_NEAR(w[w.size() - 5 + k], tail[k], 1e-4) << "tail " << k;
        const float total = std::accumulate(w.begin(), w.end(), 0.0f);
        EXPECT_GE(total, 7.6f - 1e-3f);
        EXPECT_LE(total, 8.0f + 1e-3f);
        // A free spin keeps its stakes on the table, and they would add to the bet of the next
        // seed if they were not played out here.
        if (SlotMachineDialog::BLOCK_ARRAY[size_t(stop)] == SlotMachineDialog::ONE_MORE_TIME_TYPE) {
            dlg->doStart();  // the free spin, to leave the stakes played
            settle();
        }
    }
    // Twelve spins of at least 70 cells make at least 840 steps, each expected to be heard.
    EXPECT_GT(heard("text_typing_sound"), 12 * 70);
}

TEST_F(SlotFixture, AWinPaysTheOddsIntoThePotWhichStopsAtItsTop) {
    // The cell must carry the staked symbol, and the pot afterwards is the pot before plus the
    // stake times the odds, up to the top.
    struct Case {
        int symbol, cell, stake, potBefore, potAfter;
    };
    // For example, 100 on symbol 8 at 50 to 1 adds 5000 to a pot of 7. In the last row 99,950,000
    // + 99,900 would pass the top, so the pot stops at 99,999,999.
    const std::vector<Case> cases = {{9, 3, 999, 0, 99900},
                                     {1, 5, 10, 0, 20},
                                     {8, 15, 100, 7, 5007},
                                     {9, 3, 999, 99'950'000, 99'999'999}};
    int earned = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        // Both copies of the pot are set, since the dialog and GameData each hold one.
        dlg->gambleMoney = gd->gambleMoney = c.potBefore;
        bet(c.symbol, c.stake);
        dlg->selectedBlockIdx = c.cell;
        dlg->finish();
        EXPECT_EQ(gd->gambleMoney, c.potAfter) << "saved at once";
        app.advance(1.5);
        EXPECT_EQ(MyUtils::getTextFromComponent(dlg->lblWin->get<eng::Text>()).value_or(""), std::to_string(c.potAfter));
        // The statistic counts the whole win even where the pot is full: the last row adds 99,900
        // although the pot takes only 49,999 of it.
        earned += c.stake * SlotMachineDialog::ODDS_ARRAY[size_t(c.symbol - 1)];
        // Settling moves the stakes from betDic to lastBetDic, which is what a re-bet repeats.
        EXPECT_EQ(dlg->lastBetDic[c.symbol], c.stake);
        EXPECT_EQ(dlg->betDic[c.symbol], 0);
        EXPECT_TRUE(usable(dlg->btnTransfer));
        EXPECT_TRUE(usable(dlg->btnRetbet));
        EXPECT_TRUE(closeShown());
    }
    EXPECT_EQ(gd->getStatisticsData(Const::StatisticsType::EARNED_MONEY_BY_SLOT_MACHINE), earned);
    EXPECT_EQ(heard("gain_exp_sound"), int(cases.size()));

    // A stop on a symbol without a stake pays nothing.
    bet(1, 10);
    dlg->selectedBlockIdx = 0;  // symbol 3
    dlg->finish();
    EXPECT_EQ(heard("cancel_sound"), 1);
    EXPECT_EQ(gd->gambleMoney, 99'999'999);
}

TEST_F(SlotFixture, AFreeSpinKeepsTheStakesChargesNothingAndLeavesOnlyStart) {
    bet(2, 100);
    bet(5, 10);
    gd->money = dlg->money;  // as the start of the spin that stopped on the free spin paid them
    dlg->selectedBlockIdx = 21;
    dlg->finish();
    EXPECT_EQ(dlg->betDic[2], 100);
    EXPECT_EQ(dlg->betDic[5], 10);
    EXPECT_TRUE(usable(dlg->btnStart));
    EXPECT_FALSE(usable(dlg->btnTransfer));
    EXPECT_FALSE(usable(dlg->btnRetbet));
    EXPECT_FALSE(closeShown());
    // With the close button hidden and escape refused, the player cannot walk away from stakes
    // that are still in play.
    EXPECT_FALSE(dlg->isEscapable());
    EXPECT_EQ(heard("gain_reward_sound"), 1);
    const int saved = gd->money;
    dlg->doStart();
    EXPECT_TRUE(dlg->bRunning);
    EXPECT_EQ(gd->money, saved) << "the free spin is not charged again";
    EXPECT_EQ(dlg->money, saved);
    settle();
}

TEST_F(SlotFixture, ReBetRepeatsTheLastStakesUpToTheFirstItCannotPay) {
    EXPECT_FALSE(usable(dlg->btnRetbet)) << "nothing to repeat right after opening";
    bet(1, 10);
    bet(2, 100);
    bet(3, 10, 2);
    dlg->doStart();
    settle();
    ASSERT_FALSE(dlg->bRunning);
    // A re-bet is refused while a win still counts, so a win left over from the spin has to finish
    // first.
    if (dlg->bSettling) app.advance(2);
    const int before = dlg->money;
    dlg->doReBetAll();
    EXPECT_TRUE(dlg->bRunning) << "it starts at once";
    // 10 on symbol 1, 100 on symbol 2 and two taps of 10 on symbol 3 make 130.
    EXPECT_EQ(before - dlg->money, 130);
    EXPECT_EQ(gd->money, dlg->money);
    settle();
    if (dlg->bSettling) app.advance(2);

    // Too little money: symbol 1 is staked, symbol 2 (100) is not, and so nothing after it.
    dlg->money = 60;
    dlg->doReBetAll();
    EXPECT_TRUE(dlg->bRunning);
    EXPECT_EQ(dlg->money, 50);
    EXPECT_EQ(dlg->betDic[1], 10);
    EXPECT_EQ(dlg->betDic[2], 0);
    // The 20 for symbol 3 would fit into the 50 left, so a zero here shows that the re-bet stops
    // at the first stake it cannot pay and does not skip over it.
    EXPECT_EQ(dlg->betDic[3], 0);
    settle();
}

TEST_F(SlotFixture, RefusalsPlayTheErrorSoundAndChangeNothing) {
    struct Case {
        const char* name;
        // Bringing about the state and the refused action are kept apart so that the values to
        // compare can be read between them.
        std::function<void(SlotFixture&)> setUp;
        std::function<void(SlotFixture&)> act;
    };
    // A win of 20 on symbol 1, 0.3 s into its 1 s count.
    const auto duringWinCount = [](SlotFixture& f) {
        f.bet(1, 10);
        f.dlg->selectedBlockIdx = 5;
        f.dlg->finish();
        f.app.advance(0.3);
    };
    // The order matters: the re-bet that stakes nothing has to come before the win-count cases,
    // because their finish leaves stakes that could be repeated.
    const std::vector<Case> cases = {
        {"too little money", [](SlotFixture& f) { f.dlg->money = 5; }, [](SlotFixture& f) { f.dlg->doBet(1); }},
        {"a symbol at 999", [](SlotFixture& f) { f.bet(4, 999); }, [](SlotFixture& f) { f.dlg->doBet(4); }},
        {"start without a stake", [](SlotFixture&) {}, [](SlotFixture& f) { f.dlg->doStart(); }},
        {"a re-bet that stakes nothing", [](SlotFixture&) {}, [](SlotFixture& f) { f.dlg->doReBetAll(); }},
        // While a win still counts, no stake, re-bet or transfer is taken.
        {"a stake during the win count",
         duringWinCount,
         [](SlotFixture& f) { f.dlg->doBet(2); }},
        {"a re-bet during the win count",
         duringWinCount,
         [](SlotFixture& f) { f.dlg->doReBetAll(); }},
        {"a transfer during the win count",
         duringWinCount,
         [](SlotFixture& f) { f.dlg->doTransfer(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp(*this);
        // Read after setUp, which may itself stake money or win. The pot is not put back between
        // cases, so it too is compared with its value at this point.
        const int money = dlg->money, saved = gd->money, pot = gd->gambleMoney;
        const auto stakes = dlg->betDic;
        sounds.clear();
        c.act(*this);
        EXPECT_EQ(heard("error_sound"), 1);
        EXPECT_EQ(dlg->money, money);
        EXPECT_EQ(gd->money, saved);
        EXPECT_EQ(gd->gambleMoney, pot);
        EXPECT_EQ(dlg->betDic, stakes);
        EXPECT_FALSE(dlg->bRunning);
        app.advance(2);
        // The cases share one dialog, so the stakes are cleared and its money is read back from
        // GameData, which no case changes because no spin starts.
        for (auto& [n, s] : dlg->betDic) s = 0;
        dlg->money = gd->money;
    }
}

TEST_F(SlotFixture, TheTransferMovesThePotIntoTheMoneyAndEnablesReBet) {
    EXPECT_FALSE(usable(dlg->btnTransfer)) << "an empty pot";
    bet(1, 10);
    dlg->doStart();
    settle();
    // Sets a known pot in both copies, whatever the spin before has won.
    dlg->gambleMoney = gd->gambleMoney = 500;
    const int money = gd->money;
    dlg->doTransfer();
    // The flag covers the transfer as well as a spin, and closing and re-betting stay blocked
    // until it ends.
    EXPECT_TRUE(dlg->bRunning);
    EXPECT_FALSE(closeShown());
    EXPECT_FALSE(usable(dlg->btnRetbet));
    // GameData has the whole sum at once; only the label takes time to count up to it.
    EXPECT_EQ(gd->money, money + 500);
    EXPECT_EQ(gd->gambleMoney, 0);
    app.advance(1.5);
    EXPECT_FALSE(dlg->bRunning);
    EXPECT_TRUE(closeShown());
    EXPECT_TRUE(usable(dlg->btnRetbet));
    EXPECT_FALSE(usable(dlg->btnTransfer));
    EXPECT_EQ(MyUtils::getTextFromComponent(dlg->lblMoney->get<eng::Text>()).value_or(""), std::to_string(money + 500));
    dlg->doReBetAll();
    EXPECT_TRUE(dlg->bRunning);
    EXPECT_EQ(dlg->betDic[1], 10) << "the stakes of the last settled spin";
    settle();
}

}  // namespace
