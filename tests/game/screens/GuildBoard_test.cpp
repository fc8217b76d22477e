// The guild board: jobs made by the hours away at each show and by the countdown, rows and their
// buttons by the job's state, accepting, declining, reporting and abandoning jobs on the saved list
// itself, the companions purchase with its prices, thresholds and refusals, and bad indices.
#include <gtest/gtest.h>

#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/AdventurerGuildDialog.hpp"
#include "game/util/MyButton.hpp"
#include "tests/game/screens/ProgressionScreensSupport.hpp"

namespace {

using State = QuestState;

// Each test starts from an empty job list and a saved clock set to now. Jobs come from the whole
// hours between that clock and now, so a test that leaves the clock alone gets no job at the show.
struct GuildBoard : progression_screens::HomeWithTables {
    // Null until a test makes the dialog. The loops below use this to see that on their first pass
    // there is nothing to hide yet.
    AdventurerGuildDialog* board = nullptr;

    void SetUp() override {
        HomeWithTables::SetUp();
        standIn(MapZoneType::City_1);
        gd().guildQuests.clear();
        gd().lastGenerateGuildQuestTime = MyUtils::getNowDate();
    }

    // The dialog is made once and shown again by later calls. Jobs are made at a show, so the
    // tests that reopen the board hide it and step a frame before calling this.
    AdventurerGuildDialog* open() {
        if (!board) board = make<AdventurerGuildDialog>("Dialog/AdventurerGuildDialog");
        if (board) board->show();
        settle();
        return board;
    }
    // Reads the panel anew at each call, so that after an accept or a decline a test sees the
    // rebuilt rows and not pointers kept from before.
    std::vector<eng::GameObject*> rows() const { return liveChildren(board->displayPanel.get()); }
    // Moves the saved clock instead of the present time. A negative argument puts the clock in the
    // future: awayFor(-7200) sets it two hours ahead.
    void awayFor(double seconds) {
        gd().lastGenerateGuildQuestTime = MyUtils::getNowDate().addSeconds(-seconds);
    }
    bool buyEnabled() const { return board->btnIncrMaxCompanions->get<MyButton>()->enabled(); }
};

TEST_F(GuildBoard, TheHoursAwayMakeJobsUpToSixAndTheCountdownFollowsTheSavedClock) {
    struct Case {
        const char* name;
        double away;
        int before, after;
        const char* countdown;
        // The whole hours used up, counted even when the full list left no room for their jobs.
        // Less than an hour moves nothing.
        double clockMovedBy;  // hours
    };
    // 3 h 20 min holds three whole hours, but 4 jobs leave room for two; the clock moves 3 h, 20
    // min stay on it, and 40:00 remain. 3601 s leave one second over after the hour, hence 59:59.
    // 900 s are no whole hour, so the clock stays and 45:00 remain.
    const Case cases[] = {
        {"3 h 20 min with 4 jobs: the third hour is lost", 3 * 3600 + 20 * 60, 4, 6, "40:00", 3},
        {"an hour with 6 jobs: nothing, but the clock moves", 3600 + 1, 6, 6, "59:59", 1},
        {"a quarter of an hour: nothing yet", 15 * 60, 2, 2, "45:00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gd().guildQuests.clear();
        for (int i = 0; i < c.before; ++i) gd().guildQuests.push_back(job(QuestType::CollectRes, State::Unknown));
        awayFor(c.away);
        // Taken before the show, which rewrites the saved clock. The last check compares with this
        // value and not with now, which shows that the begun part of an hour is kept.
        const eng::DateTime clock = gd().lastGenerateGuildQuestTime;
        // The next pass needs a new show, as the hours away are worked out there.
        if (board) board->hide(MyDialog::AnimationMode::Immediately);
        app.step();
        open();
        EXPECT_EQ(int(gd().guildQuests.size()), c.after);
        // Jobs made at the show get their rows in the same show, unlike those made by a tick.
        EXPECT_EQ(int(rows().size()), c.after);
        EXPECT_EQ(textOf(board->lblRemainTime.get()), c.countdown);
        EXPECT_EQ(gd().lastGenerateGuildQuestTime, clock.addSeconds(c.clockMovedBy * 3600));
    }
}

TEST_F(GuildBoard, AClockInTheFutureIsResetWithItsWarningAndMakesNoJob) {
    gd().guildQuests.push_back(job(QuestType::CollectRes, State::Accepted));
    // Two hours ahead gives a negative count of hours. The board then sets the clock to now, so a
    // full hour remains, and the job already on the list stays.
    awayFor(-7200);
    open();
    EXPECT_EQ(gd().guildQuests.size(), 1u);
    EXPECT_EQ(gd().lastGenerateGuildQuestTime, MyUtils::getNowDate());
    EXPECT_GE(app.log().count("the generating count is less than zero"), 1);
    EXPECT_EQ(textOf(board->lblRemainTime.get()), "1:00:00");
}

TEST_F(GuildBoard, TheCountdownRunsOutIntoANewJobThatShowsOnlyAtTheNextRebuild) {
    gd().guildQuests.push_back(job(QuestType::CollectRes, State::Unknown));
    // Two seconds short of the hour: the show makes no job and the countdown starts at 0:02.
    awayFor(3600 - 2);
    // Shown without open(), so the first reading is taken straight after show() and before any
    // settle().
    board = make<AdventurerGuildDialog>("Dialog/AdventurerGuildDialog");
    board->show();
    std::vector<std::string> seen{textOf(board->lblRemainTime.get())};
    std::vector<size_t> jobs{gd().guildQuests.size()};
    // The city scene ticks its visible facilities once a second; the home has no board to tick.
    for (int i = 0; i < 4; ++i) {
        // Both the wall clock and the app's time move on a second before each tick, so every
        // reading below stands for one more second.
        app.wall().advance(1.0);
        app.advance(1.0);
        board->tick();
        seen.push_back(textOf(board->lblRemainTime.get()));
        jobs.push_back(gd().guildQuests.size());
    }
    // The first entry is the reading at the show, the other four follow the ticks. 0:00 is shown
    // for one tick before the full hour appears, yet the job is already there at 0:00.
    EXPECT_EQ(seen, (std::vector<std::string>{"0:02", "0:01", "0:00", "1:00:00", "59:59"}));
    EXPECT_EQ(jobs, (std::vector<size_t>{1, 1, 2, 2, 2}));  // made as the countdown passes 1 to 0
    EXPECT_EQ(rows().size(), 1u);                          // but not shown by the tick
    // Accepting the first job serves here to force a rebuild, which gives the job made by the tick
    // its row.
    board->doAccept(0);
    settle();
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(GuildBoard, RowsShowTheJobAndTheButtonsOfItsState) {
    // The third argument is the reputation and the fourth the factor on the reward. 20 x 1.5 gives
    // the 30 expected below, and the money of 100 set next gives 150.
    gd().guildQuests = {job(QuestType::CollectRes, State::Unknown, 20, 1.5f),
                        job(QuestType::WinSlotMachine, State::Accepted), job(QuestType::CollectRes, State::Solved)};
    gd().guildQuests[0]->money = 100;
    open();
    const std::vector<eng::GameObject*> r = rows();
    ASSERT_EQ(r.size(), 3u);
    // Read from the template, so that the expected positions follow a change of the row's height.
    const float h = MyUtils::getBoundarySize(board->templateBlock.get()).y;
    struct Expect {
        bool accept, decline, report, abandon, state;
    };
    // In the order of the jobs above: unknown, accepted, solved. A solved job offers its report
    // alone, without the state text.
    const Expect by[] = {{true, true, false, false, false}, {false, false, false, true, true},
                         {false, false, true, false, false}};
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i]->name(), "Quest Block " + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(r[i]->transform().localPosition.x, 80);
        // Rows go down by their height plus a gap of 20, starting at -10, so the third lies at -10
        // - 2 x (h + 20).
        EXPECT_FLOAT_EQ(r[i]->transform().localPosition.y, -10 - (h + 20) * float(i));
        EXPECT_EQ(childText(r[i], "Desc Panel/Text"), gd().guildQuests[i]->name());
        EXPECT_EQ(childShown(r[i], "Accept Button"), by[i].accept);
        EXPECT_EQ(childShown(r[i], "Decline Button"), by[i].decline);
        EXPECT_EQ(childShown(r[i], "Report Button"), by[i].report);
        EXPECT_EQ(childShown(r[i], "Abandon Button"), by[i].abandon);
        EXPECT_EQ(childShown(r[i], "State Text"), by[i].state);
        // The button carries the index of its job in the saved list, the same index that
        // doAccept() and the other calls take. A row out of step with the list would act on
        // another job.
        EXPECT_EQ(r[i]->transform().find("Abandon Button")->gameObject().get<MyButton>()->targetMethodParam, int(i));
    }
    EXPECT_EQ(childText(r[0], "Reward Panel/Money Text"), "150");
    EXPECT_EQ(childText(r[0], "Reward Panel/Reputation Text"), "30");
    EXPECT_EQ(childText(r[1], "State Text"),
              popup("S_STATE") + ": <color=#6e2525>" + popup("S_UNCOMPLETED") + "</color>");
    EXPECT_FLOAT_EQ(MyUtils::getBoundarySize(board->displayPanel.get()).y, (h + 20) * 3);
}

TEST_F(GuildBoard, AcceptingMarksTheJournalAndDecliningTakesTheJobOutOfTheSave) {
    gd().guildQuests = {job(QuestType::CollectRes, State::Unknown), job(QuestType::CollectRes, State::Unknown)};
    // Held by pointer because declining the first job moves this one from index 1 to 0, and the
    // test must tell which of two like jobs stayed.
    QuestPtr kept = gd().guildQuests[1];
    open();
    board->doAccept(1);
    settle();
    EXPECT_EQ(kept->state, State::Accepted);
    // Accepting sets the flag kept in TempData as well as the mark seen on the scene, so both are
    // checked.
    EXPECT_TRUE(TempData::Instance()->bShowingAttentionOnJoural);
    ASSERT_NE(journalMark(), nullptr);
    EXPECT_TRUE(journalMark()->activeSelf());
    EXPECT_EQ(app.audio().playCount("beep/beep3_sound"), 1);
    EXPECT_TRUE(childShown(rows()[1], "Abandon Button"));

    board->doDecline(0);
    settle();
    ASSERT_EQ(gd().guildQuests.size(), 1u);
    EXPECT_EQ(gd().guildQuests[0], kept);
    // A new show runs the making of jobs again, which must not fill the place of the declined one.
    board->hide(MyDialog::AnimationMode::Immediately);
    app.step();
    open();  // the hour has not passed: nothing comes back
    EXPECT_EQ(gd().guildQuests.size(), 1u);
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(GuildBoard, AReportPaysTakesTheJobAndPopsItsReputationOnlyWhenSolved) {
    // Two jobs alike but for their state, so that state alone decides whether a report pays.
    gd().guildQuests = {job(QuestType::CollectRes, State::Accepted, 8), job(QuestType::CollectRes, State::Solved, 8)};
    gd().guildQuests[1]->money = 300;
    const int money = gd().money, reputation = gd().reputation;
    open();
    board->doReport(0);  // not solved: the record refuses and the board changes nothing
    settle();
    EXPECT_EQ(gd().guildQuests.size(), 2u);
    EXPECT_TRUE(flyingTexts().empty());

    // The list drops the job on the report, and this pointer keeps it within reach for the check
    // of its final state.
    QuestPtr solved = gd().guildQuests[1];
    board->doReport(1);
    app.step(5);
    ASSERT_EQ(gd().guildQuests.size(), 1u);
    EXPECT_NE(gd().guildQuests[0], solved);
    EXPECT_EQ(gd().money, money + 300);
    EXPECT_EQ(gd().reputation, reputation + 8);
    EXPECT_TRUE(scene->obtainDlg && scene->obtainDlg->gameObject().activeSelf());  // the reward pop-up
    const std::vector<std::string> pops = flyingTexts();
    EXPECT_NE(std::find(pops.begin(), pops.end(), "+8"), pops.end());
    // The reward pop-up is given half a second before it is closed. The job is out of the list by
    // now, but its state may take up to two seconds after the closing to reach Completed.
    app.advance(0.5);
    scene->obtainDlg->doClose();
    EXPECT_TRUE(app.runUntil([&] { return solved->state == State::Completed; }, 2.0));
}

TEST_F(GuildBoard, AbandoningAfterTheConfirmationCostsHalfTheRoundedRewardAndPopsItInRed) {
    struct Case {
        int reputation;
        float factor;
        int lost;
        const char* pop;
    };
    // The reward is worked out with its factor and then halved, dropping the fraction: 1 costs 0
    // and pops nothing, 3 costs 1, and 10 x 1.5 = 15 costs 7.
    const Case cases[] = {{1, 1.0f, 0, nullptr}, {3, 1.0f, 1, "-1"}, {10, 1.5f, 7, "-7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reputation);
        gd().reputation = 100;
        gd().guildQuests = {job(QuestType::CollectRes, State::Accepted, c.reputation, c.factor)};
        // Play counts add up over the passes, so each pass compares with the count before it.
        const int cancels = app.audio().playCount("cancel_sound");
        if (board) board->hide(MyDialog::AnimationMode::Immediately);
        app.step();
        open();
        app.advance(2.0);  // earlier pop-ups have risen and gone
        board->doAbandon(0);
        // The question is answered once it has finished opening, not while it still moves.
        ASSERT_TRUE(app.runUntil([&] { return scene->isShowingConfirm() && !scene->confirmDlg->bAnimating; }, 2.0));
        EXPECT_EQ(gd().guildQuests.size(), 1u);  // nothing before the answer
        scene->doConfirmOkay();
        app.step(2);
        EXPECT_TRUE(gd().guildQuests.empty());
        EXPECT_EQ(gd().reputation, 100 - c.lost);
        const std::vector<std::string> pops = flyingTexts();
        // The whole list is compared, so a second pop-up or one left from an earlier pass would
        // fail too.
        if (c.pop) EXPECT_EQ(pops, std::vector<std::string>{c.pop});
        else EXPECT_TRUE(pops.empty());
        EXPECT_EQ(app.audio().playCount("cancel_sound"), cancels + 1);
        app.advance(1.0);
    }
}

TEST_F(GuildBoard, ARowIndexOutsideTheListWarnsAndChangesNothing) {
    gd().guildQuests = {job(QuestType::CollectRes, State::Unknown)};
    open();
    // The indices below miss the one-job list just past its end, below zero and far beyond. Each
    // call must add exactly one warning, four in all.
    const int before = app.log().count("cannot retrieve the data!");
    board->doAccept(1);
    board->doDecline(-1);
    board->doReport(5);
    board->doAbandon(1);
    settle();
    EXPECT_EQ(app.log().count("cannot retrieve the data!"), before + 4);
    EXPECT_EQ(gd().guildQuests.size(), 1u);
    EXPECT_EQ(gd().guildQuests[0]->state, State::Unknown);
    EXPECT_FALSE(scene->isShowingConfirm());

    // The confirmed abandon checks again: the job went while the question was up.
    board->doAbandon(0);
    ASSERT_TRUE(app.runUntil([&] { return scene->isShowingConfirm() && !scene->confirmDlg->bAnimating; }, 2.0));
    // Empties the list under the open question, so index 0, valid when asked, is out of range when
    // confirmed and adds the fifth warning.
    board->doDecline(0);
    scene->doConfirmOkay();
    app.step(2);
    EXPECT_EQ(app.log().count("cannot retrieve the data!"), before + 5);
}

TEST_F(GuildBoard, ASavedJobWithoutItsPrototypeKeepsItsDefaultsAndStillLists) {
    QuestPtr saved = job(QuestType::CollectRes, State::Accepted);
    eng::Json form = saved->toJSON();
    // Replaces the type alone. The accepted state stays in the form, which is why the row still
    // offers to abandon the job.
    form.set("type", 150);  // no prototype in the table
    auto odd = std::make_shared<Quest>();
    EXPECT_TRUE(odd->parseJSON(form));
    EXPECT_TRUE(app.log().contains("cannot retrieve the prototype data"));
    gd().guildQuests = {odd};
    open();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_TRUE(childShown(rows()[0], "Abandon Button"));
}

// ---------------------------------------------------------------- the companions purchase

struct Purchase : GuildBoard {
    // The purchase refuses players without a registered account, so the sign-in is needed before
    // any of the price checks can be reached.
    void SetUp() override {
        GuildBoard::SetUp();
        signInRegistered();
    }
    // Runs a purchase from the question to its answer and needs an open board. A failed ASSERT
    // leaves this helper only; the calling test goes on with its next line.
    void buy() {
        board->doIncrMaxCompanions();
        ASSERT_TRUE(app.runUntil([&] { return scene->isShowingConfirm() && !scene->confirmDlg->bAnimating; }, 2.0));
        scene->doConfirmOkay();
        app.step(3);
    }
};

TEST_F(Purchase, EachPlaceCostsItsPriceAndNeedsItsReputationWhichIsNotSpent) {
    struct Case {
        int from, price, required;
    };
    // Each price is four times the one before, and the reputation needed is a tenth of the price.
    for (const Case& c : {Case{3, 5000, 500}, Case{4, 20000, 2000}, Case{5, 80000, 8000}}) {
        SCOPED_TRACE(c.from);
        // Both functions take the number of places to be reached, not the present one.
        EXPECT_EQ(GameManager::getIncrMaxCompanionsCost(c.from + 1), c.price);
        EXPECT_EQ(GameManager::getIncrMaxCompanionsReqReputation(c.from + 1), c.required);
        gd().maxActiveCompanions = c.from;
        // The 7 left over show that exactly the price is taken. The reputation is set right at its
        // threshold, which must be enough.
        gd().money = c.price + 7;
        gd().reputation = c.required;
        if (!board) open();
        buy();
        EXPECT_EQ(gd().maxActiveCompanions, c.from + 1);
        EXPECT_EQ(gd().money, 7);
        EXPECT_EQ(gd().reputation, c.required);
        EXPECT_EQ(alertText(), popup("Popup/S_ALERT_COMPANIONS_REACH_AMOUNT", {c.from + 1}));
        // The button goes off with the purchase of the sixth place, on a board that stays open:
        // from 5 gives 6 < 6, false.
        EXPECT_EQ(buyEnabled(), c.from + 1 < 6);
        app.advance(2.5);  // the alert may close after 2 s
        scene->alertDlg->doOkay();
        app.advance(0.5);
    }
    EXPECT_EQ(app.audio().playCount("incr_companions_sound"), 3);
    EXPECT_EQ(textOf(scene->growlDlg ? scene->growlDlg->textObj.get() : nullptr),
              popup("Popup/S_GROWL_COMPANION_NUMBER_REACH_MAX"));
}

TEST_F(Purchase, TheSixthPlaceIsRefusedBelowItsReputationAndTheMoneyIsCheckedFirst) {
    gd().maxActiveCompanions = 5;
    open();
    struct Case {
        int money, reputation;
        const char* alert;
    };
    // The first case fails on both counts, so the money alert shows which check runs first. The
    // second has the exact price and lacks one point of reputation.
    for (const Case& c : {Case{79999, 0, "Popup/S_ALERT_MONEY_IS_NOT_ENOUGH"},
                          Case{80000, 7999, "Popup/S_ALERT_REPUTATION_IS_NOT_ENOUGH"}}) {
        SCOPED_TRACE(c.alert);
        gd().money = c.money;
        gd().reputation = c.reputation;
        const int errors = app.audio().playCount("error_big_sound");
        // The refusal comes after the confirmation, as buy() fails if no question appears.
        buy();
        EXPECT_EQ(alertText(), popup(c.alert));
        EXPECT_EQ(gd().money, c.money);
        EXPECT_EQ(gd().maxActiveCompanions, 5);
        EXPECT_TRUE(buyEnabled());
        EXPECT_EQ(app.audio().playCount("error_big_sound"), errors + 1);
        scene->alertDlg->doOkay();
        app.advance(0.5);
    }
}

TEST_F(Purchase, PlayersWithoutARegisteredAccountAreRefusedBeforeAnyQuestion) {
    struct Case {
        const char* name;
        std::optional<std::string> uid, token;
        bool verified;
    };
    // Each case lacks something else: the guest has a token and the verified flag but the guest
    // id, the second has id and token without the flag, the third has nothing.
    const Case cases[] = {{"guest", std::string(Const::GUEST_USER_ID), std::string("guest-token"), true},
                          {"unverified", std::string("ann@example.com"), std::string("tok-123"), false},
                          {"no account", std::nullopt, std::nullopt, false}};
    // More than the fourth place asks, 5000 and 500, so the account alone can cause the refusal.
    gd().money = 99999;
    gd().reputation = 9999;
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changed while the board is open, so the account must be checked at the call and not at
        // the show.
        UserPref::setUserId(c.uid);
        UserPref::setToken(c.token);
        UserPref::setVerified(c.verified);
        const int errors = app.audio().playCount("error_sound");
        board->doIncrMaxCompanions();
        app.advance(0.5);
        EXPECT_FALSE(scene->isShowingConfirm());
        EXPECT_EQ(alertText(), popup("Popup/S_ALERT_RESTRICTED_FUNC_FOR_GUEST"));
        EXPECT_EQ(app.audio().playCount("error_sound"), errors + 1);
        EXPECT_EQ(gd().money, 99999);
        EXPECT_EQ(gd().maxActiveCompanions, 3);
        scene->alertDlg->doOkay();
        app.advance(0.5);
    }
}

TEST_F(Purchase, WithSixPlacesTheButtonIsDisabledAtTheShow) {
    gd().maxActiveCompanions = 6;
    open();
    EXPECT_FALSE(buyEnabled());
    // Calls the method past the disabled button: it has its own guard, which logs and asks
    // nothing.
    board->doIncrMaxCompanions();
    app.advance(0.5);
    EXPECT_FALSE(scene->isShowingConfirm());
    EXPECT_GE(app.log().count("should not happen this!"), 1);
}

}  // namespace
