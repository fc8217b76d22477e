#pragma once
// What the city's two betting games share: a running copy of the player's money (a stake comes off
// it at once; the saved money is set to it when the fight or spin starts), stakes of at most 999 a
// key, the chosen stake per tap among the stake buttons, the winnings pot (GameData::gambleMoney,
// 0 to 99,999,999) that only the transfer button moves into the money, and the first-visit tip.
// While a stake is placed the dialog cannot be closed; while a game or a transfer runs (bRunning)
// and from a settle until its counting is over (bSettling) no stake, re-bet or transfer is taken.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "game/scene/MyDialog.hpp"

class BettingDialog : public eng::ComponentT<BettingDialog, MyDialog> {
public:
    static constexpr int MAX_BET = 999;
    static constexpr int BET_ARRAY[] = {10, 100, 999};
    static constexpr int MAX_GAMBLE_MONEY = 99'999'999;
    static constexpr eng::Color NORMAL_BET_BLOCK_COLOR = eng::Color::fromBytes(20, 20, 20, 255);
    static constexpr eng::Color HIGHLIGHTED_BET_BLOCK_COLOR = eng::Color::fromBytes(255, 255, 150, 255);
    static constexpr float DISABLED_BUTTON_OPACITY = 0.3f;
    static constexpr float COUNTING_DURATION = 1.0f;

    // Parts of the template.
    eng::Ref<eng::GameObject> lblWin;    // the pot, a counting text
    eng::Ref<eng::GameObject> lblMoney;  // the money, a counting text
    eng::Ref<eng::GameObject> betBlocksPanel;
    eng::Ref<eng::GameObject> betBlockTemplate;
    eng::Ref<eng::GameObject> btnStart;
    eng::Ref<eng::GameObject> btnTransfer;
    std::vector<eng::Ref<eng::GameObject>> betValueButtons;

    // Key (monster 1..4 or symbol 1..9) to its stake for the coming game; every key present.
    std::map<int, int> betDic;
    // The bet blocks, key k at k - 1.
    std::vector<eng::Ref<eng::GameObject>> betBlocks;
    int betValue = 0;
    int money = 0;
    int gambleMoney = 0;
    bool bRunning = false;
    bool bSettling = false;

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;
    bool isEscapable() override { return !bRunning && !bSettling && !hasStake(); }

    bool hasStake() const;
    // The stake buttons: the stake per tap.
    void doChangeBetValue(int value);
    // The pot into the money: both counters count, the saved pot becomes 0.
    void doTransfer();

    ENG_MESSAGES(BettingDialog, MyDialog, ENG_MSG(doChangeBetValue), ENG_MSG(doTransfer))

protected:
    // The stake remembered for the run (the hand-over state's field of the dialog).
    virtual int& rememberedBetValue() = 0;
    // The tip counter of the dialog's first-visit panel.
    virtual std::string tutorialKey() const = 0;
    // Called as a transfer starts (bStarting) and when its money count has ended.
    virtual void onTransfer(bool bStarting) { (void)bStarting; }

    // The base's grey or normal look, then the button's "Image" and "Text" at 0.3 or full opacity.
    void setButtonEnabled(eng::GameObject* btn, bool bEnable);
    // The saved money and pot read; the remembered stake (at least 10) taken and highlighted.
    void readSavedState();
    void highlightBetValue();
    // betValue more on key: capped at 999 (charging only the difference); the block shows it, the
    // start button is enabled, transfer disabled, close hidden. Refused with the error sound (and 0)
    // for too little money, a key already at 999, or while refusing stakes.
    int placeStake(int key);
    void showStake(int key);
    void clearStakes();
    void refreshTransferButton();
    // Pot and money labels rewritten, both counters stopped.
    void refreshLabels();
    // The pot grows by win (clamped), counting up over 1 s with its tick; the saved pot is set now.
    void addWinnings(int win, std::function<void()> onCounted);
    // The first visit shows the tip panel (its counter then raised, limit 99).
    void checkTutorial();
    void setCloseShown(bool bShown);
    void refreshCityStatusBar();
    bool refusesStakes() const { return bRunning || bSettling; }

private:
    eng::Ref<eng::GameObject> lastHighlighted;
};
