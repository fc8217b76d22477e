// The conversation player on the running home scene: which side speaks a line, taps, the response
// panel and its keys, recording and paying quests, the chapters of the story table (their quest
// tied once, empty ones ending at once), the end's fight only for a quest taken on, the world-end
// choice, and the monster quiz with its drawing of questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/core/random.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/progression/StoryProcessor.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/ObtainDialog.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/world/Player.hpp"
#include "game/world/WorldScenes.hpp"
#include "tests/engine/ui_test_support.hpp"
#include "tests/game/progression/StorySupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;
using storytest::tap;
using storytest::tapThrough;
using storytest::tapUntil;

namespace {

using Lines = std::vector<std::string>;
using S = QuestState;

// Falls back to the line itself when tag detection yields no text, so a key and a literal line can
// both be compared with a typer's message in the same way.
std::string textOf(const std::string& line) { return MyUtils::getStringWithTagDetection(line).value_or(line); }

// Loads the home scene anew for each test, with one partner character to talk to. The tests drive
// the story processor through taps, keys or direct calls and then read its public state.
struct ConversationFixture : ::testing::Test {
    TestApp app;
    std::vector<std::string> sounds;
    Character* npc = nullptr;

    // The listener is set after the scene has loaded and stepped, so sounds played while loading
    // are not in the list. The partner is created last because it needs the scene's character
    // layer as its parent, and the closing step lets it start.
    ConversationFixture() {
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step(3);
        UserPref::setLanguageCode("en", true);
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
        npc = &create("Guide", scene()->characterLayer.get())->add<Character>();
        app.step();
    }
    // The listener captures this fixture and is held statically, so it is replaced with an empty
    // one before the sounds list goes away.
    ~ConversationFixture() override { SoundManager::setListener({}); }

    // Scene and story are looked up on each call instead of being stored, so the helpers follow
    // whatever scene is current.
    static BaseScene* scene() { return GameManager::getCurrScene(); }
    static StoryProcessor* story() { return scene()->storyProcessor.get(); }
    Character* player() const { return scene()->player.get(); }
    void settle() { app.step(2); }
    bool heard(const std::string& name) const { return std::count(sounds.begin(), sounds.end(), name) > 0; }
    static bool panelShows() { return storytest::panelAsks(story()); }

    // The default quest has both accept and decline lines, which is what makes the response panel
    // appear. Its first line belongs to the partner and its second, ending in "P", to the player.
    // Tests that want no choice clear the decline list before the conversation starts.
    QuestPtr makeQuest(const std::string& id, S state = S::Unknown) {
        auto q = std::make_shared<Quest>();
        q->identifier = id;
        q->type = Quest::Type::Investigate;
        q->state = state;
        q->owner = npc;
        q->msgKeyList = {"S_Q_LINE_1", "S_Q_LINE_2P"};
        q->acceptMsgKeyList = {"S_Q_ACCEPT"};
        q->denyMsgKeyList = {"S_Q_DENY"};
        return q;
    }
    // Taps until the response panel shows (true) or the conversation ended (false).
    bool tapToPanel() {
        // The panel is checked before each tap, so no tap is spent on a panel that already shows.
        // The limit of 30 keeps a conversation that does not end from looping for good.
        for (int i = 0; i < 30 && story()->isShowing(); ++i) {
            if (panelShows()) return true;
            tap(app);
        }
        // Covers the case where the thirtieth tap brought the panel up, after the last check
        // inside the loop.
        return panelShows();
    }
    // The parse result is dereferenced unchecked, so the text passed in must be valid JSON. It has
    // to be planted before the chapter that reads it is shown.
    static void plantStory(const std::string& chapter, const std::string& json) {
        GameManager::Instance()->tables().storyDatas.set(chapter, *Json::parse(json));
    }
    static void plantQuest(const std::string& id, const std::string& json) {
        GameManager::Instance()->tables().questDatas.set(id, *Json::parse(json));
    }
};

// ---------------------------------------------------------------- lines and taps

TEST_F(ConversationFixture, EachLineIsSpokenOnTheSideItsFormGives) {
    struct Case {
        std::string line;
        bool partner;
        bool left;  // spoken on the left (the player's side)
    };
    const std::vector<Case> cases = {
        {"S_Q_LINE_2P", true, true},   // a key ending in "P": the player
        {"S_Q_LINE_1", true, false},   // any other key: the partner
        {"Well met.", true, false},    // a literal: the partner while the partner shows
        {"Well met.", false, true},    // ... else the player
        {"S_Q_LINE_1", false, true},   // no partner: everything on the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + (c.partner ? " with partner" : " alone"));
        // Empty accept and decline lists give a conversation without a choice, so it can be tapped
        // straight through to its end.
        scene()->showStory(player(), c.partner ? npc : nullptr, nullptr, {c.line}, {}, {}, nullptr);
        settle();
        // tt1 is the typer on the left and tt2 the one on the right. For "S_Q_LINE_1" with a
        // partner, tt2 must hold the text while the object of tt1 stays hidden.
        TextTyper* spoke = c.left ? story()->tt1.get() : story()->tt2.get();
        TextTyper* quiet = c.left ? story()->tt2.get() : story()->tt1.get();
        EXPECT_EQ(spoke->message, textOf(c.line));
        EXPECT_TRUE(spoke->gameObject().activeInHierarchy());
        EXPECT_FALSE(quiet->gameObject().activeInHierarchy());
        // The right figure depends on the partner alone, not on who speaks: it stays up while the
        // player says "S_Q_LINE_2P".
        EXPECT_EQ(story()->rightCharObj->activeSelf(), c.partner);
        // Each case must close its conversation, otherwise the next one would start on top of a
        // running story.
        ASSERT_TRUE(tapThrough(app));
    }
}

TEST_F(ConversationFixture, ATapWhileTypingCompletesTheLineAndTheNextGoesOn) {
    // The line has to be long enough to be still typing after the two steps of settle(), or the
    // first tap would already go on to the next line.
    const std::string longLine = "This is a rather long line that takes a good while to type out.";
    int ended = 0;
    scene()->showStory(npc, nullptr, {longLine, "Second."}, {}, {}, [&] { ++ended; });
    settle();
    EXPECT_TRUE(story()->bSpeaking);
    EXPECT_NE(story()->tt2->textComp->text, longLine);
    tap(app);
    EXPECT_FALSE(story()->bSpeaking);
    EXPECT_EQ(story()->tt2->textComp->text, longLine) << "the whole line at once";
    // currIndex is already 1 while the first line is showing, since it points at the line to come.
    // The tap that completes the typing must leave it there.
    EXPECT_EQ(story()->currIndex, 1) << "not advanced";
    // With typing finished, the same tap now has the other meaning and starts the second line.
    tap(app);
    EXPECT_EQ(story()->tt2->message, "Second.");
    ASSERT_TRUE(tapThrough(app));
    EXPECT_EQ(ended, 1);
}

TEST_F(ConversationFixture, ABlankLineWarnsAndTheNextTapGoesOnAKeyWithoutTextShowsTheKey) {
    // The second entry is two spaces, not an empty string, so the warning must cover blank text as
    // well.
    scene()->showStory(npc, nullptr, {"First.", "  ", "S_NO_SUCH_LINE"}, {}, {}, nullptr);
    settle();
    app.advance(1);  // "First." is typed
    tap(app);        // the blank line
    EXPECT_TRUE(app.log().contains("the message key is empty!"));
    // A blank line starts no typing, so a single tap is enough to leave it. If it counted as
    // speaking, the next tap would be used up completing it.
    EXPECT_FALSE(story()->bSpeaking);
    tap(app);
    EXPECT_EQ(story()->tt2->message, "S_NO_SUCH_LINE");
    EXPECT_TRUE(app.log().contains("cannot get the key: S_NO_SUCH_LINE"));
}

// Scrolling a dialogue box (the wheel over it) is no tap: taps wait until 0.2 s after the last
// move of its text.
TEST_F(ConversationFixture, TapsWaitWhileADialogueBoxScrolls) {
    std::string longLine;
    // Forty sentences make the text overflow its box; a text that fits would have nothing to
    // scroll.
    for (int i = 0; i < 40; ++i) longLine += "line " + std::to_string(i) + " of a long story. ";
    scene()->showStory(npc, nullptr, {longLine, "Next."}, {}, {}, nullptr);
    settle();
    tap(app);  // the whole line at once: taller than its box
    ASSERT_FALSE(story()->bSpeaking);
    GameObject* box = story()->rightCharObj->child("Dialogue");
    // The wheel acts on what lies under the pointer, so the pointer is first moved to the middle
    // of the box.
    app.input().move(MyUtils::getRectArea(box).center());
    app.input().wheel(1);
    app.step();
    EXPECT_TRUE(story()->bScrolling);
    // Return serves as the tap here, which leaves the pointer and the box untouched while the
    // scrolling is still recent.
    app.input().key(Key::Return);
    app.step();
    EXPECT_EQ(story()->tt2->message, longLine) << "the tap while scrolling is ignored";
    // 0.25 s is just past the 0.2 s wait, so the following tap counts again.
    app.advance(0.25);
    EXPECT_FALSE(story()->bScrolling);
    tap(app);
    EXPECT_EQ(story()->tt2->message, "Next.");
}

// ---------------------------------------------------------------- the response panel and quests

TEST_F(ConversationFixture, AnAcceptedQuestNeverShowsThePanel) {
    // The quest still carries its decline lines, so it is the Accepted state alone that keeps the
    // panel away.
    QuestPtr q = makeQuest("Q_TEST_ACCEPTED", S::Accepted);
    ASSERT_TRUE(scene()->processQuest(npc, q.get()));
    settle();
    // A false result can also mean that the taps ran out, so the next check confirms that the
    // conversation really ended.
    EXPECT_FALSE(tapToPanel());
    EXPECT_FALSE(story()->isShowing());
    EXPECT_EQ(q->state, S::Accepted);
}

TEST_F(ConversationFixture, AcceptingByKeyRecordsTheQuestMarksTheJournalAndPlaysTheAcceptLines) {
    QuestPtr q = makeQuest("Q_TEST_KEYS");
    ASSERT_TRUE(scene()->processQuest(npc, q.get()));
    settle();
    ASSERT_TRUE(tapToPanel());
    app.advance(1.1);  // faded in
    app.input().key(Key::Y);
    app.step();
    EXPECT_EQ(q->state, S::Accepted);
    // Compares pointers: the journal must hold this very quest object, so later changes to its
    // state are seen through both.
    EXPECT_EQ(GameData::Instance->getQuest("Q_TEST_KEYS"), q);
    EXPECT_TRUE(TempData::Instance()->bShowingAttentionOnJoural);
    EXPECT_TRUE(heard("beep/beep3_sound"));
    EXPECT_EQ(story()->status, StoryProcessor::Status::Accepted);
    EXPECT_EQ(story()->tt2->message, textOf("S_Q_ACCEPT"));
    app.advance(0.3);
    EXPECT_FALSE(story()->respPanel->activeSelf()) << "faded out and hidden";
    ASSERT_TRUE(tapThrough(app));
    EXPECT_FALSE(scene()->isPaused());

    // N declines: recorded as declined, the decline lines play.
    QuestPtr d = makeQuest("Q_TEST_DENY");
    // The second conversation runs in the same scene, which also shows that the processor can be
    // used again after an accepted quest. N is pressed without waiting for the fade, so the key
    // must work as soon as the panel is active.
    scene()->processQuest(npc, d.get());
    settle();
    ASSERT_TRUE(tapToPanel());
    app.input().key(Key::N);
    app.step();
    EXPECT_EQ(d->state, S::Denied);
    EXPECT_EQ(GameData::Instance->getQuest("Q_TEST_DENY"), d);
    EXPECT_EQ(story()->tt2->message, textOf("S_Q_DENY"));
    ASSERT_TRUE(tapThrough(app));
}

TEST_F(ConversationFixture, WithoutDeclineLinesTheQuestIsAcceptedAtTheEnd) {
    QuestPtr q = makeQuest("Q_TEST_NO_CHOICE");
    // With no decline lines there is nothing to choose, so the panel is skipped and the end of the
    // conversation does the accepting.
    q->denyMsgKeyList.clear();
    scene()->processQuest(npc, q.get());
    settle();
    // Here the helper taps through the whole conversation; the quest is taken on as it ends, which
    // is why the state is checked afterwards.
    EXPECT_FALSE(tapToPanel());
    EXPECT_EQ(q->state, S::Accepted);
    EXPECT_EQ(GameData::Instance->getQuest("Q_TEST_NO_CHOICE"), q);
}

TEST_F(ConversationFixture, ARefusedFeeKeepsThePanelForAnotherChoice) {
    GameData::Instance->money = 100;
    QuestPtr q = makeQuest("Q_TEST_FEE");
    // The fee of 500 is above the 100 in hand, so accepting must fail without touching the money,
    // the journal or the quest's state.
    q->reqMoney = 500;
    scene()->processQuest(npc, q.get());
    settle();
    ASSERT_TRUE(tapToPanel());
    story()->doAccept();
    app.step();
    EXPECT_TRUE(story()->respPanel->activeSelf());
    EXPECT_EQ(q->state, S::Unknown);
    EXPECT_EQ(GameData::Instance->getQuest("Q_TEST_FEE"), nullptr);
    EXPECT_EQ(GameData::Instance->money, 100);
    tap(app);  // a tap keeps asking
    EXPECT_TRUE(story()->respPanel->activeSelf());
    // Declining costs nothing, so it goes through with the same 100 that was too little for
    // accepting.
    story()->doDeny();
    EXPECT_EQ(q->state, S::Denied);
    ASSERT_TRUE(tapThrough(app));
}

TEST_F(ConversationFixture, AWantedItemJobReplacesTheOneOfItsName) {
    // The 32-digit identifier, repeated as the owner's guid, makes the quest count as a random
    // job; the assertion on the new job below guards this setup. The old one is recorded as
    // denied, so the name is already taken when the new job is accepted.
    QuestPtr old = makeQuest("0123456789abcdef0123456789abcdef", S::Denied);
    old->ownerGuid = old->identifier;
    ASSERT_TRUE(GameData::Instance->addQuest(old));
    QuestPtr job = makeQuest(old->identifier);
    job->ownerGuid = job->identifier;
    ASSERT_TRUE(job->isRandomJob());
    scene()->processQuest(npc, job.get());
    settle();
    ASSERT_TRUE(tapToPanel());
    story()->doAccept();
    // Both quests share one identifier, so a lookup by name finds something either way. Comparing
    // the pointer tells the new job from the one it replaced.
    EXPECT_EQ(GameData::Instance->getQuest(job->identifier), job);
    ASSERT_TRUE(tapThrough(app));
}

// A quest that completes by itself and has completion lines: they play after the conversation
// that ends (as the scene's next story), whole, and the quest pays once.
TEST_F(ConversationFixture, AnAutoCompletingQuestPlaysItsCompletionLinesAfterwardsAndPaysOnce) {
    GameData::Instance->money = 0;
    // The counter is compared with its value before the test, so the result does not depend on
    // what the game data started with.
    const int completedBefore = GameData::Instance->getStatisticsData(Const::StatisticsType::COMPLETE_QUEST_COUNT);
    QuestPtr q = makeQuest("Q_TEST_AUTO", S::Accepted);
    q->bAutoComplete = true;
    q->money = 100;
    q->completedMsgKeyList = {"Thank you.", "Here is your reward."};
    scene()->showStory(npc, q.get(), "Done already?", nullptr);
    settle();
    std::vector<std::string> spoken;
    // The condition runs between taps and gathers each new message. A line can be seen twice,
    // while typing and when complete, so a message equal to the last one is skipped; two equal
    // lines in a row would therefore count as one.
    ASSERT_TRUE(tapUntil(app, [&] {
        if (story()->isShowing() && story()->tt2->message != (spoken.empty() ? "" : spoken.back()))
            spoken.push_back(story()->tt2->message);
        return !story()->isShowing();
    }));
    EXPECT_EQ(spoken, (Lines{"Done already?", "Thank you.", "Here is your reward."})) << "every completion line";
    // The reward dialog opens a little after the last line has closed, so it is waited for up to 2
    // s. The scene must stay paused while it is up.
    ASSERT_TRUE(app.runUntil([&] { return scene()->obtainDlg && scene()->obtainDlg->isVisible(); }, 2.0));
    EXPECT_TRUE(scene()->isPaused());
    app.advance(0.5);
    ASSERT_TRUE(scene()->obtainDlg->hide(MyDialog::AnimationMode::Unknown));
    // Three seconds leave time for a second payment to show itself: the money would then be 200
    // and the counter two higher.
    app.advance(3);
    EXPECT_EQ(q->state, S::Completed);
    EXPECT_EQ(GameData::Instance->money, 100) << "paid once";
    EXPECT_EQ(GameData::Instance->getStatisticsData(Const::StatisticsType::COMPLETE_QUEST_COUNT), completedBefore + 1);
    EXPECT_FALSE(scene()->isPaused());
    EXPECT_FALSE(story()->isShowing());
}

// A conversation without a choice accepts its quest at the end; when the fee cannot be paid the
// quest is neither recorded nor fought.
TEST_F(ConversationFixture, ARefusedFeeStartsNoFight) {
    // The unpaid round has to come first. The paid one starts the encounter and leaves the scene,
    // so no further conversation could follow it.
    for (bool bCanPay : {false, true}) {
        SCOPED_TRACE(bCanPay);
        GameData::Instance->money = bCanPay ? 1000 : 10;
        // Each round has its own identifier, so the journal lookup cannot find the quest of the
        // other round.
        QuestPtr q = makeQuest(bCanPay ? "Q_TEST_FIGHT_PAID" : "Q_TEST_FIGHT_UNPAID");
        q->denyMsgKeyList.clear();
        // The fee is 500: with 10 in hand it is refused, with 1000 it is paid. The enemy list is
        // the same in both rounds, so the fight hangs on the payment alone.
        q->reqMoney = 500;
        q->enemyList = {MonsterType::Treant};
        q->enemyLv = 1;
        scene()->processQuest(npc, q.get());
        settle();
        tapThrough(app);
        EXPECT_EQ(q->state, bCanPay ? S::Accepted : S::Unknown);
        EXPECT_EQ(GameData::Instance->getQuest(q->identifier) != nullptr, bCanPay);
        EXPECT_EQ(TempData::Instance()->battleTargetQuest == q, bCanPay);
        EXPECT_EQ(scene()->isLeaving(), bCanPay) << "the encounter starts only for a quest taken on";
        if (!bCanPay) {
            // Either sign of the refusal is enough, the logged message key or the error sound.
            EXPECT_TRUE(app.log().contains("S_ALERT_MONEY_IS_NOT_ENOUGH") || heard("error_big_sound"))
                << "the money is not enough";
            EXPECT_TRUE(TempData::Instance()->comingEnemies.empty());
        }
    }
}

// ---------------------------------------------------------------- chapters

TEST_F(ConversationFixture, AChapterPlaysItsLinesWithItsSpeakerAndButtonTexts) {
    scene()->showChapter(Const::StoryChapter::The_End_Choices, nullptr);
    settle();
    EXPECT_EQ(story()->msgKeyList.front(), "S_STORY_END_CHOICES_1");
    EXPECT_EQ(story()->rightCharObj->child("Name")->child("Text")->get<Text>()->text, textOf("S_STORY_NAME_SOLMAR"));
    ASSERT_TRUE(tapToPanel());
    // Accepting stands for madness and declining for peace, so the chapter's own texts must
    // replace the usual ones on the right buttons.
    EXPECT_EQ(story()->btnAccept->child("Text")->get<Text>()->text, textOf("S_STORY_END_CHOICE_MADNESS"));
    EXPECT_EQ(story()->btnDeny->child("Text")->get<Text>()->text, textOf("S_STORY_END_CHOICE_PEACE"));
    story()->doDeny();
    ASSERT_TRUE(tapThrough(app));
    // The choice is handed on with a short delay, so checking at once would pass whether or not
    // the scene handled it.
    app.advance(0.5);
    EXPECT_EQ(GameData::Instance->worldCond, Const::WorldEndCond::Unknown) << "no maze scene handles the end here";
}

TEST_F(ConversationFixture, AReplayedChapterChargesItsQuestsFeeOnce) {
    // The quest must be in the table under the same name as the chapter's trigger_quest, or the
    // chapter would have nothing to tie.
    plantQuest("Q_Test_Chapter_Fee", R"({"type":"Investigate","req_money":100,"visible":true})");
    plantStory("Change", R"({"messages":["S_STORY_CHANGE_1"],"trigger_quest":"Q_Test_Chapter_Fee"})");
    GameData::Instance->money = 1000;
    // The first round takes 1000 down to 900. The second finds the quest already recorded and must
    // leave 900; a second charge would show as 800.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        scene()->showChapter(Const::StoryChapter::Change, nullptr);
        settle();
        ASSERT_TRUE(tapThrough(app));
        QuestPtr q = GameData::Instance->getQuest("Q_Test_Chapter_Fee");
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->state, S::Accepted);
        EXPECT_EQ(GameData::Instance->money, 900) << "charged once";
    }
}

TEST_F(ConversationFixture, AChapterWithNothingToPlayEndsAtOnce) {
    // This entry exists but has no messages, while the Unknown chapter below has no data at all.
    // The two take different warnings but must end alike.
    plantStory("Home", R"({"npc_name":"S_STORY_NAME_SOLMAR"})");
    struct Case {
        Const::StoryChapter chapter;
        std::string warning;
    };
    for (const Case& c : {Case{Const::StoryChapter::Home, "msgList is empty!"},
                          Case{Const::StoryChapter::Unknown, "cannot get the data! chapter: Unknown"}}) {
        SCOPED_TRACE(c.warning);
        int ended = 0;
        scene()->showChapter(c.chapter, [&] { ++ended; });
        settle();
        EXPECT_TRUE(app.log().contains(c.warning));
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(scene()->isPaused()) << "the scene goes on";
        EXPECT_FALSE(story()->isShowing());
        // Checks the count again after a second, so an end callback that fires once more with a
        // delay is caught too.
        app.advance(1);
        EXPECT_EQ(ended, 1);
    }
}

// ---------------------------------------------------------------- the quiz

TEST_F(ConversationFixture, AQuizAnsweredRightCompletesTheQuestAndAWrongAnswerEndsIt) {
    for (bool bRight : {true, false}) {
        SCOPED_TRACE(bRight);
        QuestPtr q = makeQuest(bRight ? "Q_TEST_QUIZ_RIGHT" : "Q_TEST_QUIZ_WRONG", S::Accepted);
        // The quiz call takes no quest, so the one to complete is found through the partner. It is
        // cleared at the end of each round so the character does not keep a finished round's
        // quest.
        npc->quest = q;
        scene()->showStoryByMonsterQuestions(npc, 3, StoryQuestionCategory::MonsterAttr);
        settle();
        EXPECT_EQ(story()->tt2->message, textOf("S_ANSWER_BEGIN"));
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(tapUntil(app, [&] { return story()->answerPanel->activeSelf(); }, 10));
            // answerList holds the index of the right answer for each question, with -1 for none.
            // An attribute question must have one, hence the check before it is used.
            const int right = story()->answerList[size_t(i)];
            ASSERT_GE(right, 0);
            if (!bRight) {
                // Picks the neighbour of the right answer and wraps around, so 3 gives 0; with
                // four answers this is a wrong one in every case.
                story()->doAnswer((right + 1) % 4);
                EXPECT_TRUE(heard("negative_effect2_sound"));
                EXPECT_EQ(story()->tt2->message, textOf("S_ANSWER_WRONG"));
                break;
            }
            story()->doAnswer(right);
            EXPECT_TRUE(heard("answer_correct_sound"));
        }
        if (bRight) {
            EXPECT_EQ(story()->tt2->message, textOf("S_ANSWER_ALL_QUESTIONS"));
        }
        ASSERT_TRUE(tapThrough(app, 4)) << "ended at the next tap";
        app.advance(0.5);
        // A wrong answer ends the quiz but not the quest, which stays accepted.
        EXPECT_EQ(q->state, bRight ? S::Completed : S::Accepted);
        EXPECT_FALSE(scene()->isPaused());
        npc->quest = nullptr;
    }
}

TEST_F(ConversationFixture, TheAnswerButtonsFadeInOneAfterAnother) {
    scene()->showStoryByMonsterQuestions(npc, 1, StoryQuestionCategory::MonsterElement);
    settle();
    ASSERT_TRUE(tapUntil(app, [&] { return story()->answerPanel->activeSelf(); }, 10));
    // After half a second the first button is well ahead and later ones have barely started or not
    // at all. Waiting until all fades are over would make the values equal.
    app.advance(0.5);
    std::vector<float> alphas;
    for (const auto& b : story()->answerPanel->children())
        if (b->activeSelf()) alphas.push_back(b->get<Graphic>()->color.a);
    ASSERT_GE(alphas.size(), 2u);
    // Sorted from the back means no button is more opaque than the one before it. Equal values
    // pass this, so the next check asks for a real difference between first and last.
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend())) << "each button 0.3 s behind the one before";
    EXPECT_GT(alphas.front(), alphas.back());
}

// The species the attribute question draws, with the value of the asked attribute planted for
// each: the highest one (not merely the last) is the answer.
TEST(StoryQuestions, TheHighestValueDrawnIsTheRightAnswer) {
    // The test replays the draws of the question builder: seed, draw the attribute and four
    // species, plant the values, seed again and build. It relies on the builder drawing in that
    // same order, so an added or moved draw there breaks the match.
    TestApp app;
    UserPref::setLanguageCode("en", true);
    const uint64_t seed = 77;
    Random::seed(seed);
    const int attr = MyUtils::randomInt(5);
    std::vector<MonsterType> drawn;
    for (int i = 0; i < 4; ++i) drawn.push_back(Monster::getRandomType());
    ASSERT_EQ(std::set<MonsterType>(drawn.begin(), drawn.end()).size(), 4u) << "pick a seed with four species";
    // The highest value, 5, sits at index 2, neither first nor last. Taking the first species
    // would answer 0, the last 3, and the lowest value 1.
    const int values[] = {3, 0, 5, 2};
    Json& table = GameManager::Instance()->tables().monsterBasicDatas;
    // The values must be in the table before the questions are built, since the builder compares
    // them at that point.
    for (int i = 0; i < 4; ++i) table[std::string(enumName(drawn[size_t(i)]))]["attr"].at(size_t(attr)) = Json(values[i]);
    Random::seed(seed);
    StoryProcessor::Questions q = StoryProcessor::buildQuestions(1, StoryQuestionCategory::MonsterAttr);
    ASSERT_EQ(q.answerMsgList.size(), 1u);
    std::vector<std::string> names;
    for (MonsterType t : drawn) names.push_back(Monster::getDefaultName(t));
    EXPECT_EQ(q.answerMsgList[0], names) << "in the order drawn";
    EXPECT_EQ(q.answerList[0], 2);
    EXPECT_NE(q.questionMsgList[0].find(GameManager::getBasicAttrStringByIndex(attr)), std::string::npos)
        << q.questionMsgList[0];
}

// Skill questions: four species of which exactly one holds the skill, and it is the answer; with no
// species holding it the fourth place is never filled and nothing is right.
TEST(StoryQuestions, ASkillQuestionHasOneHolderAmongItsAnswersOrNoRightAnswer) {
    TestApp app;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Random::seed(seed);
        // The skill asked for is the builder's first draw, so drawing once from the same seed
        // tells the test which skill the question is about. Seeding again puts the builder back at
        // the start.
        const SkillType target = Skill::getRandomType();
        Random::seed(seed);
        StoryProcessor::Questions q = StoryProcessor::buildQuestions(1, StoryQuestionCategory::MonsterSkill);
        std::vector<int> holders;
        // Traces each answer back from its name to its species and looks for the skill in the
        // three slots of the prototype.
        for (size_t i = 0; i < q.answerMsgList[0].size(); ++i)
            for (MonsterType t : Monster::getAllTypes())
                if (Monster::getDefaultName(t) == q.answerMsgList[0][i]) {
                    auto proto = Monster::getPrototypeValue(t);
                    for (const char* k : {"skill_1", "skill_2", "skill_3"})
                        if (proto && proto->get(std::string(k)) && *proto->get(std::string(k)) == int(target))
                            holders.push_back(int(i));
                }
        // Indices are added in rising order, so repeats lie side by side and unique() removes them
        // all. A species with the skill in two slots thus counts as one holder.
        holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
        ASSERT_LE(holders.size(), 1u);
        if (holders.empty()) {
            EXPECT_EQ(q.answerList[0], -1);
            EXPECT_EQ(q.answerMsgList[0].size(), 3u);
        } else {
            EXPECT_EQ(q.answerMsgList[0].size(), 4u);
            EXPECT_EQ(q.answerList[0], holders[0]);
        }
    }
    // No species holds any skill: three answers and none right.
    Json& table = GameManager::Instance()->tables().monsterBasicDatas;
    // Emptying the skill list of every species makes a holder impossible whichever skill is drawn,
    // so the outcome does not depend on the seed.
    for (MonsterType t : Monster::getAllTypes()) table[std::string(enumName(t))]["skill"] = *Json::parse("[]");
    Random::seed(5);
    StoryProcessor::Questions none = StoryProcessor::buildQuestions(2, StoryQuestionCategory::MonsterSkill);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(none.answerList[i], -1);
        EXPECT_EQ(none.answerMsgList[i].size(), 3u);
    }
}

// ---------------------------------------------------------------- the world-end choice

template <class S>
S& bareScene() {
    // Builds the least a scene needs in order to run. The controller is inactive while the
    // component is added and its fields are set, so the flags and the canvas are in place when it
    // is switched on.
    GameObject* canvas = uitest::canvas("UICanvas");
    GameObject* ctl = create("The Scene Controller");
    ctl->setActive(false);
    auto& scene = ctl->add<S>();
    scene.bCreatePlayer = false;
    scene.bShowEvent = false;
    scene.UICanvas = &canvas->transform();
    ctl->setActive(true);
    return scene;
}

TEST(StoryTheEnd, TheChoiceReachesOnlyAMazeSceneThatHandlesIt) {
    struct Case {
        std::string name;
        bool maze, handles, accept;
        Const::WorldEndCond cond;
    };
    using W = Const::WorldEndCond;
    // The first two rows show that the scene passes on the choice made. The third differs from the
    // first in the handling flag alone, the fourth in the kind of scene, and both must leave the
    // condition at Unknown.
    const std::vector<Case> cases = {
        {"accepted in a maze that handles it", true, true, true, W::Madness},
        {"declined in a maze that handles it", true, true, false, W::Peace},
        {"a maze that does not handle it", true, false, true, W::Unknown},
        {"another scene", false, false, true, W::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        // The condition is part of the game data, so it is reset for each case; otherwise Madness
        // from the first row could still be there in the next.
        GameData::reset();
        BaseScene* scene = nullptr;
        if (c.maze) {
            MazeScene& m = bareScene<MazeScene>();
            m.bHandleTheEndCond = c.handles;
            scene = &m;
        } else {
            scene = &bareScene<HomeScene>();
        }
        app.step();
        scene->showChapter(Const::StoryChapter::The_End_Choices, nullptr);
        app.step(2);
        StoryProcessor* sp = scene->storyProcessor.get();
        ASSERT_NE(sp, nullptr);
        ASSERT_TRUE(tapUntil(app, [&] { return sp->respPanel->activeSelf(); }));
        // The conditional is used for its effect: it presses one button or the other.
        c.accept ? sp->doAccept() : sp->doDeny();
        ASSERT_TRUE(tapUntil(app, [&] { return !sp->isShowing(); }));
        EXPECT_EQ(GameData::Instance->worldCond, W::Unknown) << "not before 0.1 s";
        // 0.15 s is just past the delay. For the rows that expect Unknown, the wait shows that
        // nothing arrives late either.
        app.advance(0.15);
        EXPECT_EQ(GameData::Instance->worldCond, c.cond);
    }
}

}  // namespace
