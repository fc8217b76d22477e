#pragma once
// AdventurerGuildDialog: the guild board of a city. It lists the saved guild jobs (the saved list
// itself, so a job taken off the board is gone from the save), counts down to the next job, lets
// the player accept, decline, report and abandon jobs and sells one more place in the active team.
//
// Jobs are made by the saved state's hourly rule at every show and when the visible countdown
// runs out; a job made by the countdown shows at the next rebuild (any action, or the next show).
// Job states change only through the quest record; the board removes jobs from the list.
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/MyDialog.hpp"

class AdventurerGuildDialog : public eng::ComponentT<AdventurerGuildDialog, MyDialog> {
public:
    static constexpr int MAX_COMPANIONS = 6;
    static constexpr float ROW_GAP = 20;
    static constexpr float ROW_X = 80;
    static constexpr float ROW_TOP = -10;
    static constexpr int POPUP_FONT_SIZE = 24;
    static constexpr float POPUP_RISE = 20;
    static constexpr float POPUP_DURATION = 1.5f;
    static constexpr float REACH_ALERT_DELAY = 2;

    eng::Ref<eng::GameObject> btnIncrMaxCompanions;
    eng::Ref<eng::GameObject> lblReputation;  // also where the reputation pop-ups rise from
    eng::Ref<eng::GameObject> lblRemainTime;
    // The jobs still to be made into rows, first job first.
    std::vector<QuestPtr> remainList;
    // Seconds to the next job; 999999 until the first show.
    int refreshRemainTime = 999999;

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;

    bool show() override;
    using MyDialog::show;
    void initBlocks() override;
    void tick() override;

    // The saved job list itself (none without a saved state).
    std::vector<QuestPtr>* dataList() const;
    void updateDisplay(bool bKeepDisplayPanelPos);
    void updateRemainTime();

    // ---- Row buttons (the parameter is the row index) and the purchase.
    void doAccept(int index);
    void doDecline(int index);
    void doReport(int index);
    void doAbandon(int index);
    void doIncrMaxCompanions();
    void confirmedIncrMaxCompanions();
    void showPopupedReputation(int val);

    // ---- The list-row pattern.
    BlockItem takeNextBlockItem() override;
    void fillBlock(eng::GameObject& block, int index) override;
    eng::Vec2 blockPosition(int index) const override;
    float contentHeightFor(int n) const override;

    ENG_MESSAGES(AdventurerGuildDialog, MyDialog, ENG_MSG(doAccept), ENG_MSG(doDecline), ENG_MSG(doReport),
                 ENG_MSG(doAbandon), ENG_MSG(doIncrMaxCompanions))

private:
    // The job of a row; none (with the warning) for an index outside the list.
    QuestPtr jobAt(int index) const;
    QuestPtr building_;
};
