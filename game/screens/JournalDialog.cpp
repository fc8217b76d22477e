/*
 * Fills the quest book one spread at a time. Opening it, switching the tag or turning a page sets
 * mode and pageIndex and then calls updateDisplay, which reads the quests again and copies the
 * spread's share into remainDataList. The entries are then made one after another:
 * takeNextBlockItem passes a quest to fillBlock through building_. A click finds its quest again
 * from pageIndex and the entry's place, so dataList must stay as it was when the spread was built.
 */
#include "game/screens/JournalDialog.hpp"

#include <algorithm>
#include <cctype>

#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsScreen.hpp"
#include "game/util/TextBehaviours.hpp"

namespace {

eng::Vec2 sizeOf(const eng::GameObject* g) { return g ? MyUtils::getBoundarySize(g) : eng::Vec2{}; }

// A key with no translation is shown as the key itself, so a label is not left empty.
std::string text(const char* key, const TextArgs& args = {}) {
    return MyUtils::getString(key, args).value_or(key);
}

// True for a missing, empty or whitespace-only text. The unsigned char parameter matters:
// std::isspace is undefined for negative char values, which UTF-8 bytes can give.
bool isBlank(const std::optional<std::string>& s) {
    return !s || std::all_of(s->begin(), s->end(), [](unsigned char c) { return std::isspace(c); });
}

void setLocalY(eng::GameObject* g, float y) {
    if (g) g->transform().localPosition.y = y;
}

}  // namespace

void JournalDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(lblPageNum1);
    v(lblPageNum2);
    v(btnPrevPage);
    v(btnNextPage);
    v(btnTag1);
    v(btnTag2);
    v(popInfo);
    v(selectedBlock);
}

void JournalDialog::onCreate() {
    MyDialog::onCreate();
    bSkipInitBlocks = true;  // the spread is built by updateDisplay
    hidePopInfo();
}

bool JournalDialog::show() {
    if (!MyDialog::show()) return false;
    // Each opening starts at the first spread of the quests in progress, whatever was shown
    // before.
    mode = Mode::Active;
    pageIndex = 0;
    updateDisplay();
    if (auto* s = dynamic_cast<BaseScene*>(scene.get()))
        if (s->statusBar) s->statusBar->hideJournalButtonAttention();
    if (TempData* td = TempData::Instance()) td->bShowingAttentionOnJoural = false;
    return true;
}

// initQuestBlocks comes first because the next button depends on getTotalPages, which counts the
// dataList filled there.
void JournalDialog::updateDisplay() {
    initQuestBlocks();
    updatePageNumber();
    updatePrevNextButtons();
    updateTagButtons();
    hidePopInfo();
    // Again once the slide has settled the tags' places.
    eng::Ref<JournalDialog> self(this);
    // The callback tests its Ref because the dialog may be gone before the delay ends.
    MyUtils::delayProcess(TAG_REFRESH_DELAY, [self] {
        if (self) self->updateTagButtons();
    });
}

// ---------------------------------------------------------------- the spread

void JournalDialog::initQuestBlocks() {
    MyDialog::initBlocks();
    dataList.clear();
    remainDataList.clear();
    selectedBlock.reset();
    if (GameData* gd = GameData::Instance) {
        if (mode == Mode::Active) {
            dataList = gd->getUncompletedQuests(true);
            // Guild jobs are appended last, so after the reversal below they stand ahead of the
            // other quests.
            for (const QuestPtr& q : gd->getUncompletedGuildQuests()) dataList.push_back(q);
        } else {
            dataList = gd->getCompletedQuests(true);
        }
    }
    // The saved tables keep the order things were added in: reversed, the newest comes first.
    std::reverse(dataList.begin(), dataList.end());
    // Without a template no entry can be made; emptying dataList too makes getTotalPages return 0,
    // which keeps the next button disabled.
    if (dataList.empty() || !templateBlock) {
        dataList.clear();
        rebuildBlocksQuietly();
        return;
    }
    // pageIndex counts spreads of six entries, not single pages. With 8 quests and pageIndex 1,
    // from is 6 and entries 6 and 7 are taken.
    const size_t from = size_t(pageIndex) * NUMBER_PER_PAGE;
    for (size_t i = from; i < dataList.size() && i < from + NUMBER_PER_PAGE; ++i) remainDataList.push_back(dataList[i]);
    rebuildBlocksQuietly();
}

void JournalDialog::rebuildBlocksQuietly() {
    // No empty message in a book: the pages just stay blank.
    if (displayPanel) MyUtils::removeAllChildren(displayPanel.get());
    // With nothing to build, a routine still running from the former spread has to be stopped, or
    // it would go on after the pages were cleared.
    if (!remainDataList.empty()) createNextBlock(0);
    else if (blockRoutine_.running()) stopRoutine(blockRoutine_);
}

MyDialog::BlockItem JournalDialog::takeNextBlockItem() {
    return takeFirstOf(remainDataList, building_);
}

eng::Vec2 JournalDialog::blockPosition(int index) const {
    const eng::Vec2 size = sizeOf(templateBlock.get());
    // Entries run down the left page first, then down the right. Index 4 gives column 4 / 3 = 1
    // and row 4 % 3 = 1, so it is the middle entry on the right; y is negative because rows go
    // downwards.
    return {(size.x + 50) * float(index / NUMBER_PER_SIDE), -(size.y + 70) * float(index % NUMBER_PER_SIDE)};
}

void JournalDialog::fillBlock(eng::GameObject& block, int index) {
    (void)index;
    // Moving the quest out leaves building_ empty, so the dialog keeps no extra hold on it once
    // the entry is made.
    QuestPtr q = std::move(building_);
    if (!q) return;
    MyUtils::changeChildSprite(&block, MyUtils::getSpriteOrPlaceholder(q->sprite()), "Icon");
    MyUtils::changeChildText(&block, q->name(), "Name");
    const std::string state = text("S_STATE") + ": ";
    std::string line;
    // The finished states are tested before progress, so a solved quest with a target shows its
    // state and not its count. An unfinished one at 3 of 10 ends in "3 / 10".
    if (q->state == QuestState::Solved) line = state + text("S_QUEST_SOLVED", {q->ownerName});
    else if (q->state == QuestState::Completed) line = state + text("S_QUEST_COMPLETED", {q->ownerName});
    else if (q->isProgressable())
        line = text("S_PROGRESS") + ": " + std::to_string(q->progress) + " / " + std::to_string(q->targetNumber);
    else line = state + text("S_UNCOMPLETED");
    MyUtils::changeChildText(&block, line, "State");
}

// ---------------------------------------------------------------- page furniture

int JournalDialog::getTotalPages() const {
    // Rounds up to whole spreads: 0 quests give 0, 6 give 1 and 7 give 2.
    return int((dataList.size() + NUMBER_PER_PAGE - 1) / NUMBER_PER_PAGE);
}

void JournalDialog::updatePageNumber() {
    // Each spread carries two page numbers: pageIndex 2 shows 5 and 6. An empty book still shows 1
    // and 2.
    MyUtils::changeText(lblPageNum1.get(), std::to_string(pageIndex * 2 + 1));
    MyUtils::changeText(lblPageNum2.get(), std::to_string(pageIndex * 2 + 2));
}

void JournalDialog::updatePrevNextButtons() {
    auto set = [this](eng::GameObject* btn, bool bEnable) {
        if (!btn) return;
        if (bEnable) enableButton(btn, true);
        else disableButton(btn, true);
        // The page corners draw only their arrow and label.
        MyUtils::setOpacity(btn, 0);
    };
    set(btnPrevPage.get(), pageIndex > 0);
    set(btnNextPage.get(), pageIndex < getTotalPages() - 1);
}

void JournalDialog::updateTagButtons() {
    setLocalY(btnTag1.get(), mode == Mode::Active ? TAG_Y_SELECTED : TAG_Y_OTHER);
    setLocalY(btnTag2.get(), mode == Mode::Completed ? TAG_Y_SELECTED : TAG_Y_OTHER);
}

void JournalDialog::doSwitchMode(int index) {
    if (index == int(mode)) return;
    // Any index other than Completed's counts as Active. The page goes back to 0 because the other
    // list may have fewer spreads.
    mode = index == int(Mode::Completed) ? Mode::Completed : Mode::Active;
    pageIndex = 0;
    updateDisplay();
    SoundManager::play("turn_page_sound");
}

void JournalDialog::doPrevPage() {
    if (pageIndex <= 0) return;
    --pageIndex;
    updateDisplay();
}

void JournalDialog::doNextPage() {
    // Keeps pageIndex on an existing spread; with an empty list 0 >= -1 holds, so it stays at 0.
    if (pageIndex >= getTotalPages() - 1) return;
    ++pageIndex;
    updateDisplay();
}

// ---------------------------------------------------------------- the hint

void JournalDialog::doClickBlock(int index) {
    // No click sound: the pop-up's beep answers.
    eng::GameObject* entry = MyUtils::getSelectedGUI();
    // A second click on the entry whose hint is open does nothing. initQuestBlocks clears
    // selectedBlock, so a rebuilt spread starts afresh.
    if (!entry || entry == selectedBlock.get()) return;
    // index is the place on the spread: index 2 on pageIndex 1 is quest 1 * 6 + 2 = 8 of dataList.
    const int at = pageIndex * NUMBER_PER_PAGE + index;
    if (index < 0 || at >= int(dataList.size())) {
        logWarning("index is wrong! index: " + std::to_string(index));
        return;
    }
    selectedBlock = entry;
    showPopInfo(entry, dataList[size_t(at)]->getInfoMessage());
}

void JournalDialog::showPopInfo(eng::GameObject* block, const std::optional<std::string>& msg) {
    if (!block || !popInfo) return;
    const std::string shown = isBlank(msg) ? text("Quest/S_QUEST_MSG_INFO_NONE") : *msg;
    const eng::Vec2 size = sizeOf(block);
    const eng::Vec3 at = block->transform().position();
    // The hint goes an eighth of the entry's width to the right and one full height down. Halves
    // round to the even number, so a width of 100 gives 12.5 and shifts by 12.
    popInfo->transform().setPosition(
        {at.x + float(eng::roundHalfEvenInt(size.x / 8)), at.y - float(eng::roundHalfEvenInt(size.y)), at.z});
    MyUtils::changeChildText(popInfo.get(), shown, "Text");
    popInfo->setActive(true);
    if (auto* fit = popInfo->get<AutoResizeTextBlock>()) fit->process();
    SoundManager::playBeep(1);
}

void JournalDialog::hidePopInfo() {
    if (popInfo) popInfo->setActive(false);
}
