// The quest state machine: transitions and refusals, the fee, prototype lines by state, rewards with
// the zodiac bonus, the reward pop-up queue (two completions in one frame), conversations, map
// effects, chained quests, progress feeds, punishment, guild job targets, wanted-item expiry, the
// quest's fight and the objects shown by quest state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/AutoUpdateByQuest.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/MyScene.hpp"
#include "game/scene/NullRulesScene.hpp"
#include "game/scene/ObtainRequestQueue.hpp"
#include "game/util/MyUtilsTime.hpp"
#include "game/world/Character.hpp"

namespace {

using S = QuestState;

// Malformed text marks the test as failed but does not stop it: the caller goes on with an empty
// Json value.
eng::Json J(const std::string& text) {
    auto parsed = eng::Json::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(eng::Json());
}

// Stands in as a quest's owner and counts how often the quest reports a state change to it.
class RecordingCharacter : public eng::ComponentT<RecordingCharacter, Character> {
public:
    int changes = 0;
    void questDidChangeState(Quest*) override { ++changes; }
};

// A running game scene as the rules see it: the recording null scene standing for one, whose
// conversations end and reward pop-ups close only when the test says so; and the sounds played.
struct SceneRecorder {
    // rec has to stay the first member: members are initialized in declaration order, and the two
    // references below bind to lists inside it.
    std::shared_ptr<NullRulesScene> rec = std::make_shared<NullRulesScene>();
    std::vector<std::string>& calls = rec->calls;
    std::vector<RulesScene::ObtainRequest>& shownRewards = rec->shownRewards;
    std::vector<std::string> sounds;

    // Tests that skip this call run without the recorder. There a completion with a money reward
    // reaches Completed within the call, while with the recorder it waits until the reward pop-up
    // is closed.
    void install() {
        rec->bRunning = true;
        rec->bHoldEnds = true;
        RulesScene::install(rec);
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    // ASSERT_TRUE leaves only this helper when no conversation is waiting. The calling test
    // carries on, so its next state check fails as well.
    void endStory() { ASSERT_TRUE(rec->endStory()); }
    int count(const std::string& prefix) const { return rec->count(prefix); }
};

// Every test starts from reset game data and an empty list of guild jobs, so the only jobs in the
// list are those the test puts there.
struct QuestMachineFixture : ::testing::Test {
    eng::TestApp app;
    GameData* gd = nullptr;
    SceneRecorder scene;

    void SetUp() override {
        GameData::reset();
        gd = GameData::Instance;
        ASSERT_NE(gd, nullptr);
        gd->guildQuests.clear();
    }
    // Writes an entry into the live quest table. It has to run before getInstance, which copies
    // the prototype's values into the quest when it is created.
    static void prototype(const std::string& key, const std::string& json) {
        GameManager::Instance()->tables().questDatas.set(key, J(json));
    }
    // Builds a story quest in a chosen state. The state is assigned directly, so no fee,
    // conversation or map effect runs on the way. The entry in questDic is what lets other quests
    // find this one by its id, as prerequisite, connected quest or trigger target; an earlier
    // quest with the same id is replaced.
    QuestPtr story(const std::string& id, const std::string& json, S state = S::Unknown) {
        prototype(id, json);
        QuestPtr q = Quest::getInstance(id);
        q->state = state;
        gd->questDic.insert_or_assign(id, q);
        return q;
    }
};

// ---- transitions ----------------------------------------------------------------------------------------

TEST_F(QuestMachineFixture, TransitionsAndTheirRefusals) {
    // Without force, accept works from Unknown and Denied, solve from Accepted and complete from
    // Solved. Force lifts these limits: a Completed quest can be accepted again, and an Unknown
    // one can jump straight to Completed.
    enum Op { Accept, Deny, Solve, Complete };
    struct Case {
        S from;
        Op op;
        bool force;
        bool result;
        S to;
    };
    const std::vector<Case> cases = {
        {S::Unknown, Accept, false, true, S::Accepted},   {S::Denied, Accept, false, true, S::Accepted},
        {S::Accepted, Accept, false, false, S::Accepted}, {S::Solved, Accept, false, false, S::Solved},
        {S::Completed, Accept, true, true, S::Accepted},  {S::Unknown, Deny, false, true, S::Denied},
        {S::Accepted, Deny, false, true, S::Denied},      {S::Accepted, Solve, false, true, S::Solved},
        {S::Unknown, Solve, false, false, S::Unknown},    {S::Solved, Solve, false, false, S::Solved},
        {S::Denied, Solve, true, true, S::Solved},        {S::Solved, Complete, false, true, S::Completed},
        {S::Accepted, Complete, false, false, S::Accepted}, {S::Unknown, Complete, true, true, S::Completed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.from)) + " op " + std::to_string(int(c.op)) + (c.force ? " forced" : ""));
        QuestPtr q = Quest::getInstance("plain");
        q->state = c.from;
        eng::GameObject* go = eng::create("owner");
        auto& owner = go->add<RecordingCharacter>();
        q->owner = &owner;
        // deny returns nothing, so this initial value stands for its result; both deny rows expect
        // true.
        bool result = true;
        switch (c.op) {
            case Accept: result = q->accept(c.force); break;
            case Deny: q->deny(); break;
            case Solve: result = q->solve(c.force); break;
            case Complete: result = q->complete(c.force); break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(q->state, c.to);
        // The owner hears of a change exactly when the transition went through. A refused one must
        // not reach it, as it would react to a state the quest never took.
        EXPECT_EQ(owner.changes > 0, c.result);
        eng::destroy(go);
    }
    // Two rows are refused from Accepted, the second accept and the early complete, yet the whole
    // table is expected to give this warning only once.
    EXPECT_EQ(app.log().count("state is wrong! state: Accepted", eng::Log::Warning), 1);
}

// The fee is checked before anything changes: with 200 held against 300, money and state stay as
// they were and only the alert and its sound appear. With 1000 the fee is taken and 700 remain.
TEST_F(QuestMachineFixture, AcceptingPaysTheFeeOrRefusesWithTheAlert) {
    scene.install();
    QuestPtr q = story("fee", R"({"req_money": 300})");
    gd->money = 200;
    EXPECT_FALSE(q->accept());
    EXPECT_EQ(q->state, S::Unknown);
    EXPECT_EQ(gd->money, 200);
    EXPECT_EQ(scene.count("alert S_ALERT_MONEY_IS_NOT_ENOUGH"), 1);
    EXPECT_EQ(scene.sounds, std::vector<std::string>{"error_big_sound"});

    gd->money = 1000;
    EXPECT_TRUE(q->accept());
    EXPECT_EQ(q->state, S::Accepted);
    EXPECT_EQ(gd->money, 700);
    EXPECT_EQ(scene.count("popMoney -300"), 1);
    EXPECT_EQ(scene.count("statusBar"), 1);
    EXPECT_EQ(scene.sounds.back(), "buy_sound");

    // A forced accept skips the fee altogether, so the money stays at 700. A negative fee counts
    // as a refusal, not as a gift of money to the player.
    QuestPtr forced = story("fee2", R"({"req_money": 300})");
    EXPECT_TRUE(forced->accept(true));
    EXPECT_EQ(gd->money, 700);

    QuestPtr negative = story("fee3", R"({"req_money": -5})");
    EXPECT_FALSE(negative->accept());
    EXPECT_EQ(negative->state, S::Unknown);
}

TEST_F(QuestMachineFixture, PrototypeLinesBelowCompletedOnlyAndCompletionLinesAlways) {
    prototype("lines", R"({"messages":["S_A"],"accept_messages":["S_B"],"deny_messages":["S_C"],)"
                       R"("solved_messages":["S_D"],"completed_messages":["S_E"]})");
    for (S s : {S::Denied, S::Unknown, S::Accepted, S::Solved, S::Completed}) {
        SCOPED_TRACE(int(s));
        QuestPtr q = Quest::getInstance("lines");
        // The saved text comes from a fresh quest with only its state overwritten, and it is read
        // into an empty Quest. Whatever lines that quest then holds were loaded by parseJSON from
        // the prototype, chosen by the state it read.
        eng::Json saved = q->toJSON();
        saved.set("state", static_cast<int>(s));
        QuestPtr loaded = std::make_shared<Quest>();
        ASSERT_TRUE(loaded->parseJSON(saved));
        const bool below = s < S::Completed;
        EXPECT_EQ(loaded->msgKeyList.empty(), !below);
        EXPECT_EQ(loaded->acceptMsgKeyList.empty(), !below);
        EXPECT_EQ(loaded->denyMsgKeyList.empty(), !below);
        EXPECT_EQ(loaded->solvedMsgKeyList.empty(), !below);
        EXPECT_EQ(loaded->completedMsgKeyList, std::vector<std::string>{"S_E"});
    }
}

// ---- rewards ---------------------------------------------------------------------------------------------

TEST_F(QuestMachineFixture, RewardsScaleByTheFactorAndTheAquariusBonus) {
    struct Case {
        Const::ZodiacSign sign;
        float factor;
        int money, gem, reputation;
        int paidMoney, paidGem, paidReputation;
    };
    const std::vector<Case> cases = {
        {Const::ZodiacSign::Leo, 1.5f, 1000, 0, 0, 1500, 0, 0},
        {Const::ZodiacSign::Aquarius, 1.5f, 1000, 0, 0, 1950, 0, 0},
        {Const::ZodiacSign::Leo, 0.5f, 5, 3, 25, 2, 2, 12},        // 2.5 -> 2, 1.5 -> 2, 12.5 -> 12
        {Const::ZodiacSign::Aquarius, 1.0f, 10, 5, 20, 13, 6, 26},  // 13, 6.4999998 -> 6, 26
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " x " + std::to_string(c.factor));
        gd->money = gd->gem = gd->reputation = 0;
        gd->playerZodiacSign = c.sign;
        QuestPtr q = Quest::getInstance(QuestType::WinSlotMachine);
        q->diffcultyFactor = c.factor;
        q->money = c.money;
        q->gem = c.gem;
        q->reputation = c.reputation;
        q->state = S::Solved;
        EXPECT_TRUE(q->complete());
        EXPECT_EQ(gd->money, c.paidMoney);
        EXPECT_EQ(gd->gem, c.paidGem);
        EXPECT_EQ(gd->reputation, c.paidReputation);
        EXPECT_EQ(q->state, S::Completed);
        // getRewardMoney is compared with the paid sum only where no zodiac bonus applies.
        if (c.sign != Const::ZodiacSign::Aquarius) {
            EXPECT_EQ(q->getRewardMoney(), c.paidMoney);
        }
    }
}

// Reputation alone opens no reward pop-up, so nothing has to be closed first: the state change,
// the statistics count and the callback all happen before complete returns. Callers must be ready
// for a callback that runs inside the call.
TEST_F(QuestMachineFixture, AReputationOnlyCompletionShowsNoPopUpAndFinishesAtOnce) {
    scene.install();
    QuestPtr q = story("praise", R"({"reputation": 40})", S::Solved);
    int callbacks = 0;
    EXPECT_TRUE(q->complete(false, false, [&] { ++callbacks; }));
    EXPECT_EQ(scene.count("reward"), 0);
    EXPECT_EQ(q->state, S::Completed);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(gd->reputation, 40);
    EXPECT_EQ(gd->getStatisticsData(Const::StatisticsType::COMPLETE_QUEST_COUNT), 1);
    EXPECT_EQ(scene.count("characters"), 1);
}

// Paying and finishing are separate steps. The money arrives in complete itself, 100 + 200 = 300,
// but a quest becomes Completed and runs its callback only when its own pop-up closes.
TEST_F(QuestMachineFixture, TwoCompletionsInOneFrameEachPayOnceAndRunTheirCallbacksOnce) {
    scene.install();
    QuestPtr a = story("a", R"({"money": 100})", S::Solved);
    QuestPtr b = story("b", R"({"money": 200, "material": 2})", S::Solved);
    int doneA = 0, doneB = 0;
    ASSERT_TRUE(a->complete(false, false, [&] { ++doneA; }));
    ASSERT_TRUE(b->complete(false, false, [&] { ++doneB; }));
    // Both are paid at once; the second pop-up waits for the first.
    EXPECT_EQ(gd->money, 300);
    EXPECT_EQ(scene.shownRewards.size(), 1u);
    EXPECT_EQ(ObtainRequestQueue::pendingCount(), 1u);
    // Until its pop-up is closed the quest stays Solved although its reward is already paid, so
    // this state alone does not tell whether payment is still due.
    EXPECT_EQ(a->state, S::Solved);

    // Closing a pop-up finishes the quest it belonged to and then shows the next one in the queue.
    // This is why a is Completed here while b, whose reward has only just appeared, is still
    // Solved.
    ObtainRequestQueue::didHideObtainDlg();
    EXPECT_EQ(a->state, S::Completed);
    EXPECT_EQ(doneA, 1);
    ASSERT_EQ(scene.shownRewards.size(), 2u);
    EXPECT_EQ(scene.shownRewards[1].moneyNum, 200);
    EXPECT_EQ(scene.shownRewards[1].materialNum, 2);
    EXPECT_EQ(b->state, S::Solved);

    ObtainRequestQueue::didHideObtainDlg();
    EXPECT_EQ(b->state, S::Completed);
    // The second close must not run the first quest's callback again; each request takes its
    // callback with it when it leaves the queue.
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 1);
    EXPECT_FALSE(ObtainRequestQueue::isShowing());
    EXPECT_EQ(gd->money, 300);
    EXPECT_EQ(gd->getStatisticsData(Const::StatisticsType::COMPLETE_QUEST_COUNT), 2);
    // A completed quest is not completed again without force.
    EXPECT_FALSE(a->complete());
    EXPECT_EQ(gd->money, 300);
}

// With an owner and lines to speak, solve and complete return true as soon as the conversation
// starts. The result means that the change was allowed, not that it has happened: the state moves
// on once the conversation ends.
TEST_F(QuestMachineFixture, ConversationsComeBeforeTheStateChangeWhenThereIsAnOwner) {
    scene.install();
    QuestPtr q = story("talk", R"({"solved_messages":["S_SOLVED"],"completed_messages":["S_DONE"],"gem":1})", S::Accepted);
    eng::GameObject* go = eng::create("Elder");
    q->owner = &go->add<RecordingCharacter>();

    EXPECT_TRUE(q->solve());
    EXPECT_EQ(scene.count("story S_SOLVED"), 1);
    EXPECT_EQ(q->state, S::Accepted);
    scene.endStory();
    EXPECT_EQ(q->state, S::Solved);

    EXPECT_TRUE(q->complete());
    EXPECT_EQ(scene.count("story S_DONE"), 1);
    // Completion runs in a fixed order: conversation, payment, pop-up, then the Completed state.
    // The gem is therefore still unpaid while the lines are being read.
    EXPECT_EQ(gd->gem, 0);
    scene.endStory();
    EXPECT_EQ(gd->gem, 1);
    ASSERT_EQ(scene.shownRewards.size(), 1u);
    ObtainRequestQueue::didHideObtainDlg();
    EXPECT_EQ(q->state, S::Completed);

    // A guild job has no owner: its lines are never played.
    QuestPtr job = Quest::getInstance(QuestType::CollectRes);
    // The line is set by hand to show that lines alone are not enough: without an owner to speak
    // them, solve changes the state at once.
    job->solvedMsgKeyList = {"S_X"};
    job->state = S::Accepted;
    EXPECT_TRUE(job->solve());
    EXPECT_EQ(job->state, S::Solved);
}

// In the prototype the states are numbers: 1 is Accepted, 2 Solved and 3 Completed. Accepting
// therefore removes the rock and hands over the key, while the guard and the bridge wait for later
// states.
TEST_F(QuestMachineFixture, MapEffectsFollowTheStateAndTheQuestItemOnlyAtTheLiveChange) {
    scene.install();
    QuestPtr q = story("bridge",
                       R"({"remove_object_ids":["Rock"],"remove_object_state":1,"hide_object_ids":["Guard"],)"
                       R"("hide_object_state":2,"reveal_object_ids":["Bridge"],"reveal_object_state":3,)"
                       R"("extra_item_sprite":"key_icon","obtain_extra_item_state":1})");
    q->accept();
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"remove Rock fade",
                                                     "alertCust S_ALERT_OBTAIN_QUEST_ITEM item_icon_atlas/key_icon 150"}));
    EXPECT_EQ(scene.sounds, std::vector<std::string>{"collect_quest_item_sound"});

    scene.calls.clear();
    // This routine puts the map back in line with the current state when a scene starts. The rock
    // has to go again, at once instead of fading. The key must not be handed over a second time,
    // since that belongs to the moment of the change.
    q->processCheckRoutine(true);  // the owner's scene start: no fades, no second hand-over
    EXPECT_EQ(scene.calls, std::vector<std::string>{"remove Rock now"});

    scene.calls.clear();
    q->solve();
    // An effect applies from its state onward, so solving repeats the rock's removal and adds the
    // guard's hiding. The bridge is missing from the calls because its state, 3, has not been
    // reached.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"remove Rock fade", "hide Guard fade"}));
}

// The driver pushes its target to Completed (3) when it becomes Solved (2). The target accepts
// this only if its connected quests are all Completed; a Solved one is not enough, and the push
// then leaves the target untouched.
TEST_F(QuestMachineFixture, ChainedQuestsArePushedOnlyWhenTheirConnectedQuestsAreCompleted) {
    scene.install();
    QuestPtr need = story("need", "{}", S::Solved);
    QuestPtr target = story("target", R"({"connected_quest_ids":["need"]})", S::Accepted);
    QuestPtr driver = story("driver", R"({"trigger_quest_id":"target","trigger_quest_when_state":2,)"
                                      R"("trigger_quest_change_state":3})", S::Accepted);
    driver->solve();
    EXPECT_EQ(target->state, S::Accepted);  // "need" is only solved

    need->state = S::Completed;
    // The driver is put back to Accepted by hand because solve refuses a quest that is already
    // Solved. The single growl counted below comes from this second try, so the blocked push
    // stayed silent.
    driver->state = S::Accepted;
    driver->solve();
    EXPECT_EQ(target->state, S::Completed);
    EXPECT_EQ(scene.count("growl "), 1);

    // Without a change state nothing is pushed, whatever the "when" state says.
    QuestPtr idle = story("idle", "{}", S::Accepted);
    QuestPtr quiet = story("quiet", R"({"trigger_quest_id":"idle","trigger_quest_when_state":0})", S::Accepted);
    quiet->solve();
    EXPECT_EQ(idle->state, S::Accepted);

    // A trigger that names an unknown quest is logged and otherwise ignored. The prototype gives
    // no "when" state, and accepting is still enough to attempt the push.
    QuestPtr lost = story("lost", R"({"trigger_quest_id":"nowhere","trigger_quest_change_state":1})");
    lost->accept();
    EXPECT_TRUE(app.log().contains("another quest doesn't exist! questId: nowhere, newState: Accepted"));

    QuestPtr next = story("next", "{}");
    QuestPtr opener = story("opener", R"({"trigger_quest_id":"next","trigger_quest_when_state":1,)"
                                      R"("trigger_quest_change_state":1})");
    opener->accept();
    EXPECT_EQ(next->state, S::Accepted);
    EXPECT_EQ(scene.count("updated next sfx"), 1);
}

// The quest carries no reward, so no pop-up has to be closed before the chapter. complete itself
// does not show it: the count is still 0 right after the call and reaches 1 only once game time
// has moved on.
TEST_F(QuestMachineFixture, ACompletionWithAChapterShowsItShortlyAfter) {
    scene.install();
    eng::create("The Scene Controller")->add<MyScene>();
    app.step();
    QuestPtr q = story("chapter", R"({"trigger_story_id":"go_city"})", S::Solved);
    q->complete();
    EXPECT_EQ(scene.count("chapter"), 0);
    app.advance(0.05);
    EXPECT_EQ(scene.count("chapter " + std::to_string(int(Const::StoryChapter::Go_City))), 1);
}

// ---- progress, punishment, jobs ------------------------------------------------------------------------------

TEST_F(QuestMachineFixture, ProgressSolvesGuildJobsAtTheirTargetOnly) {
    scene.install();
    QuestPtr job = Quest::getInstance(QuestType::Hunting);
    job->state = S::Accepted;
    job->targetNumber = 3;
    job->increaseProgress(2);
    EXPECT_EQ(job->state, S::Accepted);
    job->increaseProgress(1);
    EXPECT_EQ(job->state, S::Solved);
    EXPECT_EQ(scene.count("updated " + job->identifier + " sfx"), 1);
    job->increaseProgress(1);
    EXPECT_EQ(scene.count("updated "), 1);

    // Progress does not solve a story quest, even at 5 against a target of 1. Such a quest moves
    // on by other means, for example the helpers below.
    QuestPtr storyQuest = story("count", R"({"target_number": 1})", S::Accepted);
    storyQuest->increaseProgress(5);
    EXPECT_EQ(storyQuest->state, S::Accepted);

    // Helpers are counted by GUID, and a repeated one is refused without counting. The second
    // different helper meets the target of 2 and solves the quest.
    QuestPtr helpers = story("helpers", R"({"target_number": 2})", S::Accepted);
    EXPECT_TRUE(helpers->addHelpingCharacter("c1"));
    EXPECT_FALSE(helpers->addHelpingCharacter("c1"));
    EXPECT_EQ(helpers->state, S::Accepted);
    EXPECT_TRUE(helpers->addHelpingCharacter("c2"));
    EXPECT_EQ(helpers->state, S::Solved);

    // Arena and slot winnings feed the first accepted job of their kind.
    QuestPtr slots = Quest::getInstance(QuestType::WinSlotMachine);
    slots->state = S::Accepted;
    slots->targetNumber = 500;
    gd->guildQuests = {slots};
    gd->incrGuildQuestProgress(QuestType::WinSlotMachine, 200);
    // There is no arena job in the list, so these 900 go nowhere. The slot job keeps its 200, as
    // winnings count only for a job of the same kind.
    gd->incrGuildQuestProgress(QuestType::WinMonsterArena, 900);
    EXPECT_EQ(slots->progress, 200);
}

// The reward is rounded first and then halved, dropping the fraction: 10 x 1.5 = 15 costs 7, so
// 100 becomes 93. A reputation of 3 costs 1, and a reputation of 1 costs nothing.
TEST_F(QuestMachineFixture, AbandoningCostsHalfTheRoundedReputation) {
    struct Case {
        float factor;
        int reputation, held, after;
    };
    for (const Case& c : std::vector<Case>{{1.0f, 1, 100, 100}, {1.0f, 3, 100, 99}, {1.5f, 10, 100, 93}, {1.0f, 0, 100, 100}}) {
        QuestPtr q = Quest::getInstance(QuestType::Capture);
        q->diffcultyFactor = c.factor;
        q->reputation = c.reputation;
        gd->reputation = c.held;
        q->abandon();
        EXPECT_EQ(gd->reputation, c.after) << c.reputation;
    }
}

TEST_F(QuestMachineFixture, RandomJobTargetsRoundHalvesToEven) {
    // The zone has to be a town, as hunting and capture draws give no job elsewhere and the null
    // check would stop the test. With 40000 held, the winnings jobs start from 120000, three times
    // the money.
    TempData::Instance()->currZone = MapZoneType::City_1;
    gd->money = 40000;
    for (int i = 0; i < 300; ++i) {
        QuestPtr q = Quest::generateRandomGeneral();
        ASSERT_NE(q, nullptr);
        const float f = q->diffcultyFactor;
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        int expected = 0;
        switch (q->type) {
            case QuestType::Hunting: expected = eng::roundHalfEvenInt(8.0f * f); break;
            case QuestType::Capture: expected = eng::roundHalfEvenInt(5.0f * f); break;
            case QuestType::CollectRes: expected = eng::roundHalfEvenInt(8.0f * f); break;
            default: expected = eng::roundHalfEvenInt(f * 120000.0f); break;
        }
        EXPECT_EQ(q->targetNumber, expected) << static_cast<int>(q->type) << " f " << f;
    }
    // The halves themselves.
    EXPECT_EQ(eng::roundHalfEvenInt(8.0f * 0.5625f), 4);
    // 0.5625 and 0.6875 are exact in binary, so the products are true halves: 4.5 goes down to 4
    // and 5.5 goes up to 6, the even neighbour each time.
    EXPECT_EQ(eng::roundHalfEvenInt(8.0f * 0.6875f), 6);
}

// The limit itself counts as expired: 3599 seconds after its start the job is still offered, at
// 3600 it is not. Accepting stops the expiry, so a job the player has taken on does not vanish.
TEST_F(QuestMachineFixture, AWantedItemJobExpiresAnHourAfterItsStartUnlessAccepted) {
    struct Case {
        S state;
        double ago;
        bool available;
    };
    for (const Case& c : std::vector<Case>{{S::Denied, 3599, true},
                                           {S::Denied, 3600, false},
                                           {S::Unknown, 3600, false},
                                           {S::Accepted, 7200, true}}) {
        QuestPtr q = Quest::getInstance(QuestType::Retrieve_Wanted_Item);
        q->state = c.state;
        q->startTime = MyUtils::getNowDate().addSeconds(-c.ago);
        EXPECT_EQ(q->isAvailable(), c.available) << int(c.state) << " " << c.ago;
    }
    // Only the wanted-item kind goes stale. This quest is more than a day old, was never accepted
    // and is still available.
    QuestPtr story = Quest::getInstance("old");
    story->startTime = MyUtils::getNowDate().addSeconds(-99999);
    EXPECT_TRUE(story->isAvailable());
}

// The required state is a minimum: with 2 (Solved) asked for, an Accepted prerequisite is too
// early and a Completed one still counts. A prerequisite that is not in questDic blocks the quest,
// while a quest that names none can be triggered at any time.
TEST_F(QuestMachineFixture, TriggerableByThePrerequisiteState) {
    QuestPtr req = story("req", "{}", S::Accepted);
    QuestPtr later = story("later", R"({"req_quest_id":"req","req_quest_state":2})");
    EXPECT_FALSE(later->isTriggerable());
    req->state = S::Completed;
    EXPECT_TRUE(later->isTriggerable());
    QuestPtr orphan = story("orphan", R"({"req_quest_id":"nobody"})");
    EXPECT_FALSE(orphan->isTriggerable());
    EXPECT_TRUE(req->isTriggerable());
}

// triggerEnemies leaves the quest and its monsters in TempData, where the next battle picks them
// up, and then starts the encounter through the scene.
TEST_F(QuestMachineFixture, TheFightHandsItsEnemiesToTheNextBattle) {
    scene.install();
    QuestPtr q = story("fight", R"({"enemies":[1,2],"enemy_lv":5})");
    q->triggerEnemies();
    TempData* td = TempData::Instance();
    EXPECT_EQ(td->battleTargetQuest, q);
    ASSERT_EQ(td->comingEnemies.size(), 2u);
    EXPECT_EQ(td->comingEnemies[0]->type, MonsterType(1));
    EXPECT_EQ(scene.count("meetEnemy"), 1);

    // An epic fight brings a single epic monster although two enemies are listed. The count of 1
    // also shows that the coming enemies are replaced, not added to the two left from the first
    // fight.
    QuestPtr epic = story("epic", R"({"enemies":[3,4],"enemy_lv":5,"is_epic":true})");
    epic->triggerEnemies();
    ASSERT_EQ(td->comingEnemies.size(), 1u);
    EXPECT_TRUE(td->comingEnemies[0]->isEpic());
}

// ---- objects shown by a quest's state --------------------------------------------------------------------------

TEST_F(QuestMachineFixture, ObjectsShowAndHideByQuestState) {
    story("open", "{}", S::Solved);
    story("closed", "{}", S::Completed);
    struct Case {
        const char* reveal;
        S revealState;
        const char* disappear;
        bool active;
    };
    // A reveal quest must exist and have reached the given state, so a missing quest hides the
    // object even when Unknown is asked for. A disappear quest hides it once Completed; Solved is
    // not enough. In the last row both apply, and hiding wins.
    const std::vector<Case> cases = {
        {"open", S::Solved, "", true},     {"open", S::Completed, "", false}, {"missing", S::Unknown, "", false},
        {"", S::Completed, "closed", false}, {"", S::Completed, "open", true}, {"open", S::Accepted, "closed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reveal) + " / " + c.disappear);
        eng::GameObject* go = eng::create("Gate");
        auto& comp = go->add<AutoUpdateByQuest>();
        comp.revealQuestId = c.reveal;
        comp.revealQuestState = c.revealState;
        comp.disappearQuestId = c.disappear;
        // The quest ids are set after the component is added, so it is this step that evaluates
        // them and switches the object.
        app.step();
        EXPECT_EQ(go->activeSelf(), c.active);
        eng::destroy(go);
        app.step();
    }
}

}  // namespace
