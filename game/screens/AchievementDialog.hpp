#pragma once
// AchievementDialog: every achievement as a grid of icons, five a row, each with its stars, its
// progress bar towards the next goal and a glow when that goal is reached. A click on a glowing
// achievement claims the level's gems; a click on any other shows its description.
//
// The gems are credited at the claim itself; only the flying gems and the rebuild wait for the
// claim's alert to close, so an alert that replaces it cannot lose them.
#include <vector>

#include "engine/core/object.hpp"
#include "game/progression/Achievement.hpp"
#include "game/scene/MyDialog.hpp"

class AchievementDialog : public eng::ComponentT<AchievementDialog, MyDialog> {
public:
    static constexpr float PADDING = 25;
    static constexpr float GAP = 10;
    static constexpr int NUMBER_PER_ROW = 5;
    static constexpr float REWARD_PANEL_HEIGHT = 64;

    eng::Ref<eng::GameObject> popInfo;
    std::vector<AchievementPtr> dataList;
    std::vector<AchievementPtr> remainList;
    int selectedIdx = -1;

    void onStart() override;
    void visitRefs(const eng::RefVisitor& v) override;

    bool show() override;
    using MyDialog::show;
    void didScrolling(float offsetY) override;
    void doClickBlock(int index) override;
    void didHide() override;
    void initBlocks() override;
    bool processEscFunc() override;

    void updateDisplay(bool bKeepDisplayPanelPos);
    void showPopInfo(eng::GameObject* block, const AchievementPtr& a);
    void hidePopInfo();

    // The bar's filled share: the way from the previous goal to the current one, 0 to 1. A span
    // of 0 (a broken table) is full once reached and empty before.
    static float progressOf(const Achievement& a);

    // ---- The list-row pattern.
    BlockItem takeNextBlockItem() override;
    void fillBlock(eng::GameObject& block, int index) override;
    eng::Vec2 blockPosition(int index) const override;
    float contentHeightFor(int n) const override;

private:
    eng::GameObject* blockAt(int index) const;
    AchievementPtr building_;
};
