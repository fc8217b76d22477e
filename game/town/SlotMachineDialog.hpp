#pragma once
// The slot machine: 24 cells in a 7 by 7 square ring, each one of nine symbols or the free spin.
// Stakes go on symbols; a spin runs the highlight 70 to 84 cells forward, speeding up and then
// slowing down, to a stop chosen before it moves (a stop on a rare symbol is accepted only with
// its chance, else another is drawn). The stake on the stop's symbol pays its odds into the pot; a
// stop on the free spin keeps every stake for another spin at no charge. The ring is built once;
// the highlight starts where the last spin of the run stopped.
#include <array>
#include <map>
#include <vector>

#include "engine/render/sprite.hpp"
#include "engine/time/routine.hpp"
#include "game/town/BettingDialog.hpp"

class SlotMachineDialog : public eng::ComponentT<SlotMachineDialog, BettingDialog> {
public:
    static constexpr int NUMBER_PER_WAY = 7;
    static constexpr int TOTAL_BLOCK_TYPES = 9;
    static constexpr int ONE_MORE_TIME_TYPE = 77;
    static constexpr std::array<int, 9> ODDS_ARRAY = {2, 5, 10, 15, 20, 25, 30, 50, 100};
    static constexpr std::array<int, 9> CHANCE_ARRAY = {100, 100, 100, 66, 50, 45, 40, 30, 20};
    static constexpr std::array<int, 24> BLOCK_ARRAY = {3, 5, 6, 9, 2, 1, 4, 6, 1, 77, 2, 1,
                                                        3, 5, 1, 8, 2, 1, 4, 7, 1, 77, 2, 1};
    static constexpr eng::Color NORMAL_BLOCK_COLOR_SPECIAL = eng::Color::fromBytes(170, 150, 100, 255);
    static constexpr eng::Color NORMAL_BLOCK_COLOR_SUPER = eng::Color::fromBytes(65, 111, 135, 255);
    static constexpr float ACCELERATION = 0.15f;
    static constexpr int DEFAULT_TOTAL_STEPS = 70;
    static constexpr int STOP_TRIES = 31;

    // Parts of the template.
    eng::Ref<eng::GameObject> blocksPanel;
    eng::Ref<eng::GameObject> animationBg;   // turned by a rotater
    eng::Ref<eng::GameObject> animationImg;  // a random monster while the ring moves
    eng::Ref<eng::GameObject> btnRetbet;

    std::map<int, int> lastBetDic;
    std::vector<eng::Ref<eng::GameObject>> blocks;
    int totalBlocks = 0;
    eng::Ref<eng::GameObject> lastSelectedBlock;
    int selectedBlockIdx = 0;
    int steps = 0, totalSteps = 0;
    float speed = 0;
    // The waits of the running spin, in order (what the stepping routine waited).
    std::vector<float> stepWaits;

    void onCreate() override;
    void onStart() override;
    using MyDialog::show;
    bool show() override;
    using MyDialog::doClose;
    void doClose() override;
    void didShow() override;
    void initBlocks() override;
    bool isEscapable() override;
    void visitRefs(const eng::RefVisitor& v) override;

    void doBet(int type);
    void doStart();
    void doReBetAll();
    // Settles on the highlighted cell's symbol.
    void finish();
    void highlight(int i);
    static eng::Vec2 cellPosition(int i, float panelWidth, float cellWidth);
    static const eng::Sprite* symbolSprite(int symbol);

    ENG_MESSAGES(SlotMachineDialog, BettingDialog, ENG_MSG(doBet), ENG_MSG(doStart), ENG_MSG(doReBetAll))

protected:
    int& rememberedBetValue() override;
    std::string tutorialKey() const override { return "SlotMachineDialog_Tutorial"; }
    void onTransfer(bool bStarting) override;

private:
    void buildCell(int i);
    void buildBetBlocks();
    void startSpin();
    void stopSpin();
    eng::Routine processSpin();
    eng::Routine buildCellNextFrame(int i);
    void afterSettle();
    eng::RoutineHandle spinRoutine;
};
