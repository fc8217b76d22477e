/*
 * Shows the achievements as a grid and handles claims. show() takes the list, and initBlocks()
 * copies it into a queue that the base dialog's row building drains: takeNextBlockItem() parks one
 * entry in building_ and fillBlock() consumes it. A click is resolved by index against dataList,
 * so that list must keep the order the grid was built from. A claim raises the level at once and
 * leaves the redraw to the closing of its alert.
 */
#include "game/screens/AchievementDialog.hpp"

#include <algorithm>
#include <string>

#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/TextBehaviours.hpp"

namespace {

// A missing template measures as zero, so the layout functions below still give finite numbers
// without one.
eng::Vec2 sizeOf(const eng::GameObject* g) { return g ? MyUtils::getBoundarySize(g) : eng::Vec2{}; }

}  // namespace

void AchievementDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(popInfo);
}

void AchievementDialog::onStart() {
    MyDialog::onStart();
    hidePopInfo();
}

bool AchievementDialog::show() {
    dataList = GameManager::getAllAchievements();
    // The base show builds the rows from the list just taken.
    if (!MyDialog::show()) return false;
    // Reached only when the base show succeeds; a refused show leaves the selection and the
    // description as they were, though dataList is already renewed.
    selectedIdx = -1;
    hidePopInfo();
    return true;
}

void AchievementDialog::updateDisplay(bool bKeepDisplayPanelPos) {
    (void)bKeepDisplayPanelPos;
    // A claim's alert can close after this dialog was hidden; the check keeps that late call from
    // building rows nobody sees. The next show builds them anyway.
    if (gameObject().activeInHierarchy()) initBlocks();
}

void AchievementDialog::didScrolling(float offsetY) {
    MyDialog::didScrolling(offsetY);
    // The description was placed beside a block at click time and does not follow the grid, so
    // scrolling would leave it next to the wrong one.
    hidePopInfo();
}

void AchievementDialog::didHide() {
    MyDialog::didHide();
    // The routine has to stop before the panel is emptied, or it could go on adding blocks to the
    // cleared panel.
    if (blockRoutine_.running()) stopRoutine(blockRoutine_);
    if (displayPanel) MyUtils::removeAllChildren(displayPanel.get());
}

// The first Escape closes only the description and reports the key as used; the base handling gets
// the key once no description is open.
bool AchievementDialog::processEscFunc() {
    if (popInfo && popInfo->activeSelf()) {
        hidePopInfo();
        return true;
    }
    return MyDialog::processEscFunc();
}

// ---------------------------------------------------------------- the grid

void AchievementDialog::initBlocks() {
    // The queue is a copy because building empties it, while clicks still need dataList whole.
    // With no template it stays empty and zero blocks are asked for.
    remainList = templateBlock ? dataList : std::vector<AchievementPtr>{};
    rebuildBlocks(int(remainList.size()));
}

MyDialog::BlockItem AchievementDialog::takeNextBlockItem() {
    return takeFirstOf(remainList, building_);
}

eng::Vec2 AchievementDialog::blockPosition(int index) const {
    const eng::Vec2 size = sizeOf(templateBlock.get());
    // Columns come from the remainder and rows from the quotient. With blocks of 100 by 100, index
    // 7 is column 2 of row 1: x = 110 * 2 + 25 = 245 and y = -25 - 110 = -135, as y grows upwards.
    return {(size.x + GAP) * float(index % NUMBER_PER_ROW) + PADDING,
            -PADDING - (size.y + GAP) * float(index / NUMBER_PER_ROW)};
}

float AchievementDialog::contentHeightFor(int n) const {
    // Rounds up to whole rows: 12 blocks give (12 + 4) / 5 = 3 rows. At a block height of 100 that
    // is 110 * 3 - 10 + 50 = 370; the last row has no gap below it.
    const int rows = (n + NUMBER_PER_ROW - 1) / NUMBER_PER_ROW;
    return (sizeOf(templateBlock.get()).y + GAP) * float(rows) - GAP + 2 * PADDING;
}

float AchievementDialog::progressOf(const Achievement& a) {
    const int goal = a.getGoal();
    if (goal < 0) return 0;  // no goal to measure against
    const int from = a.getGoalByLevel(a.level - 1);
    const int value = a.value();
    if (goal <= from) return value >= goal ? 1.0f : 0.0f;
    // With a previous goal of 20, a goal of 50 and a value of 35, the share is 15 / 30 = 0.5. The
    // clamp holds values outside the span at an empty or full bar.
    return std::clamp(float(value - from) / float(goal - from), 0.0f, 1.0f);
}

void AchievementDialog::fillBlock(eng::GameObject& block, int index) {
    // Moving the entry out leaves building_ empty, so one entry cannot fill two blocks.
    AchievementPtr a = std::move(building_);
    if (!a) return;
    // The icons follow the place in the grid, not the kind.
    MyUtils::changeChildSprite(
        &block, MyUtils::getSpriteOrPlaceholder("gem_" + std::to_string(index + 1), "item_icon_atlas"), "Icon");
    if (eng::GameObject* bar = MyUtils::getChild(&block, "Bar")) {
        bar->setActive(!a->isWon());
        // The fill is 2 units narrower than the bar when full: a bar of 102 at half progress gets
        // a width of 50. The height stays as it is.
        if (!a->isWon())
            if (eng::GameObject* fill = MyUtils::getChild(bar, "Image"))
                if (eng::UiRect* r = eng::uiRectOf(*fill))
                    r->setSizeDelta({(sizeOf(bar).x - 2) * progressOf(*a), r->sizeDelta().y});
    }
    if (eng::GameObject* stars = MyUtils::getChild(&block, "Stars Panel"))
        for (int k = 1; k <= a->level; ++k)
            MyUtils::changeChildSprite(stars, MyUtils::getSpriteOrPlaceholder("icon_star"), "Star " + std::to_string(k));
    MyUtils::changeChildText(&block, a->name(), "Name Panel/Text");
    if (eng::GameObject* glow = MyUtils::getChild(&block, "Glowing")) glow->setActive(a->isReachedGoal());
}

eng::GameObject* AchievementDialog::blockAt(int index) const {
    // Blocks are found by their name, which counts from 1: index 0 is "Block 1". A block that is
    // not built yet gives null, and showPopInfo then leaves the description where it last stood.
    return displayPanel ? MyUtils::getChild(displayPanel.get(), "Block " + std::to_string(index + 1)) : nullptr;
}

// ---------------------------------------------------------------- claims and descriptions

void AchievementDialog::doClickBlock(int index) {
    MyDialog::doClickBlock(index);
    if (index < 0 || index >= int(dataList.size())) {
        logWarning("index is wrong! index: " + std::to_string(index));
        return;
    }
    selectedIdx = index;
    AchievementPtr a = dataList[size_t(index)];
    if (!a->isReachedGoal()) {
        showPopInfo(blockAt(index), a);
        return;
    }
    // The reward belongs to the level being claimed, so it too is read before levelUp() moves the
    // achievement on.
    const int reward = a->getReward();
    const std::string name = a->name();  // the title of the level being claimed
    a->levelUp();
    if (reward > 0)
        if (GameData* gd = GameData::Instance) gd->increaseGem(reward);
    // The alert may outlive the dialog, so the callback holds a reference it can test instead of a
    // bare this.
    eng::Ref<AchievementDialog> self(this);
    auto closed = [self, reward] {
        if (!self) return;
        if (reward > 0)
            if (auto* s = dynamic_cast<BaseScene*>(self->scene.get()))
                if (s->statusBar)
                    s->statusBar->playFlyingGemAnimation(reward, MyStatusBar::DEFAULT_OFFSET, {}, false);
        // Rebuilt whatever the reward: the claimed level changes the row.
        self->updateDisplay(false);
    };
    if (scene) {
        const std::string text =
            MyUtils::getString("Popup/S_ALERT_EARN_ACHIEVEMENT", {name}).value_or("S_ALERT_EARN_ACHIEVEMENT");
        scene->alertCust(text, closed, MyUtils::getSpriteOrPlaceholder("icon_gem"), std::to_string(reward),
                         REWARD_PANEL_HEIGHT);
    }
    SoundManager::play("level_up2_sound");
}

void AchievementDialog::showPopInfo(eng::GameObject* block, const AchievementPtr& a) {
    if (!popInfo || !a) return;
    if (block) {
        const eng::Vec3 at = block->transform().position();
        // The drop depends on the block's height: a block 120 high puts the description 70 below
        // the block's position. Rounding keeps the offset a whole number.
        const float lower = float(eng::roundHalfEvenInt(sizeOf(block).y - 50));
        popInfo->transform().setPosition({at.x, at.y - lower, at.z});
    }
    MyUtils::changeChildText(popInfo.get(), a->desc(), "Text");
    popInfo->setActive(true);
    // The fit runs last, when the new text is in place and the panel is active.
    if (auto* fit = popInfo->get<AutoResizeTextBlock>()) fit->process();
    SoundManager::playBeep(1);
}

void AchievementDialog::hidePopInfo() {
    if (popInfo) popInfo->setActive(false);
}
