// The journal: the Active and Completed lists newest first from the saved tables, six entries a
// spread at their places with their state texts, the page numbers and buttons, the bookmarks, the
// hint pop-up on a click, and the journal button's mark taken away when it opens.
#include <gtest/gtest.h>

#include "engine/ui/controls.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/JournalDialog.hpp"
#include "tests/game/screens/ProgressionScreensSupport.hpp"

namespace {

using State = QuestState;
using Mode = JournalDialog::Mode;

// Fixture for the journal dialog. A test fills the quest stores with story() and guildJob(), calls
// open(), and then reads the dialog through book, which is null until open() has run.
struct Journal : progression_screens::HomeWithTables {
    JournalDialog* book = nullptr;

    // The base set-up runs first, then both quest stores are emptied, so that list sizes and page
    // counts come from the quests a test adds itself.
    void SetUp() override {
        HomeWithTables::SetUp();
        gd().clearQuestDic();
        gd().guildQuests.clear();
    }

    // The store shares the returned object instead of copying it: a test can still change the
    // quest after adding it, as the hidden Q_Lost_Lamb does, and can compare the pointer with the
    // journal's list.
    QuestPtr story(const char* id, State state) {
        QuestPtr q = Quest::getInstance(std::string(id));
        q->state = state;
        gd().addQuest(q);
        return q;
    }
    // Jobs go in at the back, so the last one added counts as the newest. A different progress for
    // each job lets a test tell from the state text which one an entry shows.
    QuestPtr guildJob(State state, int progress = 0) {
        QuestPtr q = job(QuestType::CollectRes, state);
        q->progress = progress;
        gd().guildQuests.push_back(q);
        return q;
    }
    JournalDialog* open() {
        scene->showJournalDlg();
        settle();
        // A plain pointer to the dialog that the scene holds. It is taken after settle(), when the
        // entries can be read.
        book = scene->journalDlg.get();
        return book;
    }
    std::vector<eng::GameObject*> entries() const { return liveChildren(book->displayPanel.get()); }
    bool enabled(const eng::Ref<eng::GameObject>& btn) const { return btn->get<eng::Button>()->interactable; }
    float tagY(const eng::Ref<eng::GameObject>& tag) const { return tag->transform().localPosition.y; }
    // A tap and the frames its sounds take to load.
    void tap(const eng::GameObject* g) {
        const eng::Vec2 at = MyUtils::getRectArea(g).center();
        // Press and release fall on different frames, so the input sees a button held and then let
        // go.
        app.input().press(at);
        app.step();
        app.input().release(at);
        app.step(3);
    }
    int beeps() { return app.audio().playCount("beep/beep1_sound"); }
};

TEST_F(Journal, ActiveListsStoryQuestsThenGuildJobsNewestFirstWithTheirStateTexts) {
    story("Q_Sage_Quiz", State::Accepted);
    QuestPtr solved = story("Q_Open_Road", State::Solved);
    story("Q_Lost_Lamb", State::Accepted)->bVisible = false;  // kept out of the journal
    story("Q_Three_Captives", State::Completed);
    QuestPtr working = guildJob(State::Accepted, 0);
    guildJob(State::Unknown);  // offered only
    open();
    // Six quests went in and three are left: the hidden one, the completed one and the job still
    // in state Unknown are dropped.
    ASSERT_EQ(book->dataList.size(), 3u);
    // The guild job leads although it comes from another store; behind it the story quests run
    // backwards, Q_Open_Road (added second) before Q_Sage_Quiz (added first).
    EXPECT_EQ(book->dataList[0], working);
    EXPECT_EQ(book->dataList[1], solved);
    EXPECT_EQ(book->dataList[2]->identifier, "Q_Sage_Quiz");
    const std::vector<eng::GameObject*> e = entries();
    ASSERT_EQ(e.size(), 3u);
    // Three forms of state text: an accepted guild job counts its progress, a solved quest names
    // its owner, and an accepted story quest just says it is not completed.
    EXPECT_EQ(childText(e[0], "State"), popup("S_PROGRESS") + ": 0 / 4");
    EXPECT_EQ(childText(e[1], "State"), popup("S_STATE") + ": " + popup("S_QUEST_SOLVED", {solved->ownerName}));
    EXPECT_EQ(childText(e[2], "State"), popup("S_STATE") + ": " + popup("S_UNCOMPLETED"));
    EXPECT_EQ(childText(e[0], "Name"), working->name());

    book->doSwitchMode(int(Mode::Completed));
    settle();
    // Q_Three_Captives is the one completed quest. The switch has refilled dataList, so its entry
    // 0 is now that quest and supplies the owner's name.
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(childText(entries()[0], "State"),
              popup("S_STATE") + ": " + popup("S_QUEST_COMPLETED", {book->dataList[0]->ownerName}));
}

TEST_F(Journal, SpreadsOfSixWithTheirPageNumbersAndButtons) {
    // Progress 0 to 6 in order of adding. Newest first, the first spread holds jobs 6 down to 1,
    // and job 0 is left alone on the second.
    for (int i = 0; i < 7; ++i) guildJob(State::Accepted, i);
    open();
    const eng::Vec2 size = MyUtils::getBoundarySize(book->templateBlock.get());
    std::vector<eng::GameObject*> e = entries();
    ASSERT_EQ(e.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e[size_t(i)]->name(), "Block " + std::to_string(i + 1));
        // Entries fill a column of three before the next one starts: i / 3 is the page side and i
        // % 3 the row. Entry 4 is at column 1, row 1, so x = size.x + 50 and y = -(size.y + 70); y
        // falls as rows go down.
        EXPECT_FLOAT_EQ(e[size_t(i)]->transform().localPosition.x, (size.x + 50) * float(i / 3));
        EXPECT_FLOAT_EQ(e[size_t(i)]->transform().localPosition.y, -(size.y + 70) * float(i % 3));
    }
    EXPECT_EQ(book->getTotalPages(), 2);
    EXPECT_FALSE(enabled(book->btnPrevPage));
    EXPECT_TRUE(enabled(book->btnNextPage));

    book->doNextPage();
    settle();
    e = entries();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_FLOAT_EQ(e[0]->transform().localPosition.x, 0);  // on the left page
    EXPECT_EQ(childText(e[0], "State"), popup("S_PROGRESS") + ": 0 / 4");  // the oldest job
    // A spread has two numbered pages, so pageIndex 1 shows 2 x 1 + 1 = 3 and 4.
    EXPECT_EQ(textOf(book->lblPageNum1.get()), "3");
    EXPECT_EQ(textOf(book->lblPageNum2.get()), "4");
    EXPECT_TRUE(enabled(book->btnPrevPage));
    EXPECT_FALSE(enabled(book->btnNextPage));
    // The direct call goes past the disabled button, so the method itself has to keep pageIndex at
    // 1.
    book->doNextPage();  // no spread beyond the last
    EXPECT_EQ(book->pageIndex, 1);
}

TEST_F(Journal, AnEmptyListShowsBlankPagesWithoutAMessage) {
    open();
    book->doSwitchMode(int(Mode::Completed));
    settle();
    EXPECT_TRUE(entries().empty());
    // There are no spreads to count, yet pageIndex stays 0 and the numbers are still those of the
    // first spread, 1 and 2.
    EXPECT_EQ(book->getTotalPages(), 0);
    EXPECT_EQ(textOf(book->lblPageNum1.get()), "1");
    EXPECT_EQ(textOf(book->lblPageNum2.get()), "2");
    EXPECT_FALSE(enabled(book->btnPrevPage));
    EXPECT_FALSE(enabled(book->btnNextPage));
}

TEST_F(Journal, TheBookmarksFollowTheModeAndTheModeShownIsLeftAlone) {
    // Seven jobs give a second spread. Standing on it, a needless rebuild would show up as
    // pageIndex falling back to 0.
    for (int i = 0; i < 7; ++i) guildJob(State::Accepted);
    open();
    EXPECT_FLOAT_EQ(tagY(book->btnTag1), JournalDialog::TAG_Y_SELECTED);
    EXPECT_FLOAT_EQ(tagY(book->btnTag2), JournalDialog::TAG_Y_OTHER);
    book->doNextPage();
    settle();
    // Counted after the page has settled, so the sound of that turn is already in the number.
    const int pages = app.audio().playCount("turn_page_sound");
    book->doSwitchMode(int(Mode::Active));  // already shown: same spread, no sound
    app.step(2);
    EXPECT_EQ(book->pageIndex, 1);
    EXPECT_EQ(app.audio().playCount("turn_page_sound"), pages);

    book->doSwitchMode(int(Mode::Completed));
    app.step(2);
    EXPECT_EQ(book->pageIndex, 0);
    EXPECT_EQ(app.audio().playCount("turn_page_sound"), pages + 1);
    EXPECT_FLOAT_EQ(tagY(book->btnTag2), JournalDialog::TAG_Y_SELECTED);
    // Moved out of place in between, the tags are put back 0.3 s later.
    book->btnTag2->transform().localPosition.y = 0;
    // 0.4 s carries the clock past the 0.3 s after which the tags are placed again.
    app.advance(0.4);
    EXPECT_FLOAT_EQ(tagY(book->btnTag1), JournalDialog::TAG_Y_OTHER);
    EXPECT_FLOAT_EQ(tagY(book->btnTag2), JournalDialog::TAG_Y_SELECTED);
}

TEST_F(Journal, AClickedEntryShowsItsHintOnceAndAGuildJobHasNone) {
    story("Q_Sage_Quiz", State::Accepted);
    guildJob(State::Accepted);
    open();
    // The guild job is entry 0 and the story quest entry 1, since guild jobs are listed ahead of
    // story quests.
    std::vector<eng::GameObject*> e = entries();
    ASSERT_EQ(e.size(), 2u);
    // Opening may have made sounds already, so the checks below compare with these starting
    // counts.
    const int clicks = app.audio().playCount("click/click1_sound"), before = beeps();
    tap(e[0]);
    ASSERT_TRUE(book->popInfo->activeSelf());
    EXPECT_EQ(childText(book->popInfo.get(), "Text"), popup("Quest/S_QUEST_MSG_INFO_NONE"));
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_EQ(app.audio().playCount("click/click1_sound"), clicks);  // the beep answers, not a click
    // A copy of the position, kept because the same pop-up object is moved for the next entry.
    const eng::Vec3 first = book->popInfo->transform().position();

    tap(e[0]);  // the same entry: the pop-up stays as it is
    EXPECT_TRUE(book->popInfo->activeSelf());
    EXPECT_EQ(beeps(), before + 1);

    tap(e[1]);  // another entry: the pop-up moves to it with that quest's hint
    EXPECT_EQ(beeps(), before + 2);
    // Both entries are in the left column, so the height is what tells their places apart.
    EXPECT_NE(book->popInfo->transform().position().y, first.y);
    // The hint may be absent or empty, and both cases fall back to the text for no information.
    const std::optional<std::string> hint = book->dataList[1]->getInfoMessage();
    EXPECT_EQ(childText(book->popInfo.get(), "Text"),
              hint && !hint->empty() ? *hint : popup("Quest/S_QUEST_MSG_INFO_NONE"));

    book->doNextPage();  // a rebuild hides it
    book->doSwitchMode(int(Mode::Completed));
    EXPECT_FALSE(book->popInfo->activeSelf());
}

TEST_F(Journal, OpeningTakesAwayTheMarkThatAnAcceptedJobLeft) {
    scene->statusBar->showJournalButtonAttention();
    // The mark on the button and this flag are separate state, so the test sets both and expects
    // opening to clear both.
    TempData::Instance()->bShowingAttentionOnJoural = true;
    open();
    EXPECT_FALSE(TempData::Instance()->bShowingAttentionOnJoural);
    // The mark's object outlives the opening; it is switched off, not destroyed.
    ASSERT_NE(journalMark(), nullptr);
    EXPECT_FALSE(journalMark()->activeSelf());
}

}  // namespace
