// The game scene's story entries (pause at once, resume at the end unless an encounter began), the
// arguments each entry hands the conversation player, quest conversations, the tutorial step, the
// growls, the processors and progress bar made once per scene, the arrival quest checks, the
// world-event announcements and the rules' scene hooks reaching the running scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/ProcessorTemplates.hpp"
#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/RulesScene.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/EventPanel.hpp"
#include "game/progression/GameEvent.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/CardGameProcessor.hpp"
#include "game/screens/GainMonsterProcessor.hpp"
#include "game/progression/StoryProcessor.hpp"
#include "game/screens/HatchEggProcessor.hpp"
#include "game/util/MyProgressBar.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Player.hpp"
#include "tests/engine/ui_test_support.hpp"
#include "tests/game/progression/StorySupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;
using storytest::tapThrough;
using storytest::tapUntil;

namespace {

using Lines = std::vector<std::string>;

// A game scene that records its tutorial steps and the end of the gained-monster presentation.
class RecordingScene : public ComponentT<RecordingScene, BaseScene> {
public:
    // Filled after the base has handled the step, so an entry also means the base call returned.
    // One showTutorial(2) followed by showNextTutorial leaves {2, 3}, because the next step comes
    // through this same override.
    std::vector<int> shownSteps;
    int gainFinished = 0;
    // The base must still run: getTutorialState and showNextTutorial work from the step it keeps,
    // and the test reads both after calling through here.
    void showTutorial(int state) override {
        BaseScene::showTutorial(state);
        shownSteps.push_back(state);
    }
    void didFinishGainMonster() override { ++gainFinished; }
    // What the scene does after the base's end of a story (the opening stories of some scenes).
    std::function<void()> afterEndStory;
    // The base goes first, so a story asked by the hook arrives when the base's own handling of
    // the end is over. Calling the hook earlier would test a different order.
    void didEndStory() override {
        BaseScene::didEndStory();
        if (afterEndStory) afterEndStory();
    }
};

// The recording scene alone under a UI canvas, without a player or world events.
RecordingScene& makeRecordingScene() {
    GameObject* canvas = uitest::canvas("UICanvas");
    GameObject* ctl = create("The Scene Controller");
    // The controller is inactive while its flags and canvas are filled in, so by the time it is
    // activated it already knows to make no player and show no events. Activating it before that
    // would start it with the defaults.
    ctl->setActive(false);
    auto& scene = ctl->add<RecordingScene>();
    scene.bCreatePlayer = false;
    scene.bShowEvent = false;
    scene.UICanvas = &canvas->transform();
    ctl->setActive(true);
    return scene;
}

// The stand-in home scene, running, with a player, a partner under the character layer and a
// quest held by the saved state.
struct StoryFixture : ::testing::Test {
    // Declared first and so destroyed last: sounds and the fixture's hold on the quest are gone
    // before the app is torn down.
    TestApp app;
    std::vector<std::string> sounds;
    Character* npc = nullptr;
    // Shared ownership, because the scene and the conversation player are handed the raw pointer.
    // The fixture keeps the quest alive for the whole test.
    std::shared_ptr<Quest> quest = std::make_shared<Quest>();

    StoryFixture() {
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step(3);
        // Installed only after the scene has loaded and run three frames, so sounds from its
        // start-up are not recorded. The lambda holds this fixture's address and must not outlive
        // it.
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
        GameObject* g = create("Guide", scene()->characterLayer.get());
        npc = &g->add<Character>();
        // One quest with separate lines for offer, acceptance and refusal, so a test can tell
        // which list ended up in which field of the conversation player.
        quest->identifier = "Q_STORY_TEST";
        quest->msgKeyList = {"S_Q_LINE_1", "S_Q_LINE_2P"};
        quest->acceptMsgKeyList = {"S_Q_ACCEPT"};
        quest->denyMsgKeyList = {"S_Q_DENY"};
        app.step();
    }
    // The destructor body runs before any member is destroyed. Clearing the listener here keeps a
    // sound played during the app's teardown from writing into the sounds vector, which is
    // destroyed before the app.
    ~StoryFixture() override { SoundManager::setListener({}); }

    static BaseScene* scene() { return GameManager::getCurrScene(); }
    // Null until the first conversation's template has arrived. Tests therefore settle and check
    // it once, and may use it directly after that.
    static StoryProcessor* story() { return scene()->storyProcessor.get(); }
    Character* player() const { return scene()->player.get(); }
    // Template loads arrive in a later frame.
    void settle() { app.step(2); }
    // Looks for an exact name among everything recorded since the last clear, so a test that cares
    // about one call empties the list just before it.
    bool heard(const std::string& name) const {
        for (const auto& s : sounds)
            if (s == name) return true;
        return false;
    }
    // Each missing link (no growl, no text object, no text component) gives the same placeholder.
    // A comparison then fails with a readable value instead of dereferencing null.
    std::string growlText() {
        GrowlMessage* g = scene()->growlDlg.get();
        const Text* t = g && g->textObj ? g->textObj->get<Text>() : nullptr;
        return t ? t->text : std::string("<no growl>");
    }
    // Stretched over the UI canvas: under it, anchors at the corners, all insets 0.
    static void expectStretched(const GameObject& g) {
        EXPECT_EQ(g.transform().parent(), scene()->UICanvas.get());
        const UiRect* rt = uiRectOf(g);
        // ASSERT leaves only this helper, not the calling test. It is here because the following
        // lines dereference rt.
        ASSERT_NE(rt, nullptr);
        EXPECT_EQ(rt->anchorMin(), (Vec2{0, 0}));
        EXPECT_EQ(rt->anchorMax(), (Vec2{1, 1}));
        EXPECT_EQ(rt->offsetMin(), (Vec2{0, 0}));
        EXPECT_EQ(rt->offsetMax(), (Vec2{0, 0}));
    }
};

// ---------------------------------------------------------------- pause and resume

TEST_F(StoryFixture, AStoryPausesAtOnceAndItsEndResumesUnlessAnEncounterBegan) {
    // The order of the two rounds matters: the encounter leaves the scene paused, so it must come
    // last or the next round would fail its opening check that nothing is paused.
    for (bool encounter : {false, true}) {
        SCOPED_TRACE(encounter);
        ASSERT_FALSE(scene()->isPaused());
        int ended = 0;
        scene()->showStory("S_HELLO", [&] { ++ended; });
        EXPECT_TRUE(scene()->isPaused()) << "paused before the processor has loaded";
        settle();
        ASSERT_NE(story(), nullptr);
        EXPECT_TRUE(story()->isShowing());
        EXPECT_TRUE(scene()->isShowingPopupDlg());
        // The encounter begins while the conversation is still showing. The end of the story then
        // has to notice it and skip the resume, while the callback still runs once.
        if (encounter) scene()->meetEnemy();
        ASSERT_TRUE(tapThrough(app));
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(story()->isShowing());
        EXPECT_FALSE(scene()->isShowingPopupDlg());
        EXPECT_EQ(scene()->isPaused(), encounter) << "an encounter keeps the scene paused for the battle";
        // One tap beyond the end shows that the callback cannot run a second time for a finished
        // conversation.
        storytest::tap(app);  // nothing is running any more
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(StoryFixture, AConversationStartedByTheEndOfTheLastKeepsTheSceneAndTheProcessor) {
    // Two counters, because the second request is made from inside the first one's callback, at
    // the moment the scene is finishing the first story and would otherwise resume.
    int first = 0, second = 0;
    scene()->showStory("S_FIRST", [&] {
        ++first;
        scene()->showStory("S_SECOND", [&] { ++second; });
    });
    settle();
    // Tapping stops as soon as the first callback has run, so the checks below see the hand-over
    // itself. There is no settle between: the processor already exists and the second story must
    // be showing at once.
    ASSERT_TRUE(tapUntil(app, [&] { return first == 1; }));
    EXPECT_TRUE(story()->isShowing());
    EXPECT_TRUE(scene()->isPaused());
    EXPECT_EQ(story()->msgKeyList, Lines{"S_SECOND"});
    ASSERT_TRUE(tapThrough(app));
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(scene()->isPaused());
}

// ---------------------------------------------------------------- what each entry hands over

TEST_F(StoryFixture, EachEntryHandsTheConversationPlayerItsArguments) {
    // The flags describe the expected result: playerLeft false means the other character stands on
    // the left, npcRight false means no right character and a conversation showing the left side
    // only, and callback false means the entry was given none.
    struct Case {
        std::string name;
        std::function<void(BaseScene&, Character* npc, Quest* q, std::function<void()> cb)> call;
        bool playerLeft, npcRight, withQuest;
        Lines msgs, accept, deny;
        bool callback;
    };
    // A third character, so that the entry naming its own left speaker cannot pass by falling back
    // to the player.
    Character* other = &create("Other", scene()->characterLayer.get())->add<Character>();
    // Each shorter entry leaves something out, and its row states what must take that place: the
    // player on the left, no quest, or empty answer lists. The quest row ignores cb, since
    // processQuest takes its lines from the quest and gets no callback here.
    const std::vector<Case> cases = {
        {"full", [&](BaseScene& s, Character* c, Quest* q, auto cb) { s.showStory(other, c, q, {"a", "b"}, {"y"}, {"n"}, cb); },
         false, true, true, {"a", "b"}, {"y"}, {"n"}, true},
        {"player on the left", [](BaseScene& s, Character* c, Quest* q, auto cb) { s.showStory(c, q, {"a"}, {"y"}, {"n"}, cb); },
         true, true, true, {"a"}, {"y"}, {"n"}, true},
        {"one line", [](BaseScene& s, Character* c, Quest* q, auto cb) { s.showStory(c, q, std::string("S_ONE"), cb); },
         true, true, true, {"S_ONE"}, {}, {}, true},
        {"one line alone", [](BaseScene& s, Character*, Quest*, auto cb) { s.showStory(std::string("S_ONE"), cb); },
         true, false, false, {"S_ONE"}, {}, {}, true},
        {"lines alone", [](BaseScene& s, Character*, Quest*, auto cb) { s.showStory(Lines{"a", "bP"}, cb); },
         true, false, false, {"a", "bP"}, {}, {}, true},
        {"quest", [](BaseScene& s, Character* c, Quest* q, auto) { EXPECT_TRUE(s.processQuest(c, q)); },
         true, true, true, {"S_Q_LINE_1", "S_Q_LINE_2P"}, {"S_Q_ACCEPT"}, {"S_Q_DENY"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int ended = 0;
        c.call(*scene(), npc, quest.get(), [&] { ++ended; });
        // The first case waits here for the template. Later ones reuse the processor, and the same
        // wait does them no harm.
        settle();
        ASSERT_NE(story(), nullptr);
        const StoryProcessor& got = *story();
        EXPECT_EQ(got.leftChar.get(), c.playerLeft ? player() : other);
        EXPECT_EQ(got.rightChar.get(), c.npcRight ? npc : nullptr);
        EXPECT_EQ(got.quest.get(), c.withQuest ? quest.get() : nullptr);
        EXPECT_EQ(got.msgKeyList, c.msgs);
        EXPECT_EQ(got.acceptMsgKeyList, c.accept);
        EXPECT_EQ(got.denyMsgKeyList, c.deny);
        EXPECT_EQ(got.bShowLeftOnly, !c.npcRight);
        // Playing each conversation to its end is what lets the next case start: a request made
        // while one is running would queue, and the fields read above would still be the old ones.
        ASSERT_TRUE(tapThrough(app));
        EXPECT_EQ(ended, c.callback ? 1 : 0);
        EXPECT_FALSE(scene()->isPaused());
        // A declined quest comes back for the next case as it was.
        quest->state = QuestState::Unknown;
    }
    EXPECT_EQ(uitest::countLive<StoryProcessor>(), 1) << "one processor for every conversation of the scene";
}

TEST_F(StoryFixture, SpeakersByFaceChaptersAndQuizzesGoToTheirOwnForms) {
    int ended = 0;
    // This speaker is given by a name key instead of a character. The right-hand object must
    // therefore be active although rightChar stays null, so code that reads rightChar has to allow
    // for null while a speaker is visible.
    scene()->showStoryByNpc("S_NPC_LINE", nullptr, "S_NPC_NAME", [&] { ++ended; });
    settle();
    ASSERT_NE(story(), nullptr);
    EXPECT_EQ(story()->msgKeyList, Lines{"S_NPC_LINE"});
    EXPECT_EQ(story()->rightChar.get(), nullptr);
    EXPECT_TRUE(story()->rightCharObj->activeSelf()) << "the speaker given by name";
    EXPECT_FALSE(story()->leftCharObj->activeSelf()) << "the player hides once the line starts";
    EXPECT_EQ(RectTransformExtensions::GetSize(*story()->rightCharObj->child("Image")), (Vec2{256, 256}));
    ASSERT_TRUE(tapThrough(app));
    EXPECT_EQ(ended, 1);

    // No settle from here on. The processor was made by the first conversation, so the chapter's
    // fields can be read directly after the call.
    scene()->showChapter(Const::StoryChapter::Weird_Bones, [&] { ++ended; });
    EXPECT_TRUE(scene()->isPaused());
    EXPECT_EQ(story()->chapter, Const::StoryChapter::Weird_Bones) << "an existing processor plays at once";
    EXPECT_EQ(story()->msgKeyList, (Lines{"S_STORY_WEIRD_BONES_1P", "S_STORY_WEIRD_BONES_2P", "S_STORY_WEIRD_BONES_3P"}));
    ASSERT_TRUE(tapThrough(app));
    EXPECT_EQ(ended, 2);

    // The quiz comes last because it is not played through: the scene is still paused in question
    // mode when the test ends. Asking for 3 questions must prepare 3 entries.
    scene()->showStoryByMonsterQuestions(npc, 3, StoryQuestionCategory::MonsterAttr);
    EXPECT_TRUE(story()->bQuestionMode);
    EXPECT_EQ(story()->rightChar.get(), npc);
    EXPECT_EQ(story()->questionMsgList.size(), 3u);
    EXPECT_TRUE(scene()->isPaused());
}

// A story's callback is how its quest moves on (solved, paid): a request asked while another is
// loading or playing waits its turn instead of replacing it.
TEST_F(StoryFixture, StoriesAskedTogetherPlayOneAfterAnotherAndEveryCallbackRuns) {
    // Names instead of a counter, so that the order in which the callbacks ran is checked as well
    // as their number.
    std::vector<std::string> ended;
    scene()->showStory("S_OLDER", [&] { ended.push_back("older"); });
    // Asked in the same frame, while the template for the first is still loading. A single pending
    // slot would lose "older" here, and its callback with it.
    scene()->showStory("S_NEWER", [&] { ended.push_back("newer"); });
    EXPECT_TRUE(scene()->isPaused());
    settle();
    EXPECT_EQ(uitest::countLive<StoryProcessor>(), 1);
    EXPECT_EQ(story()->msgKeyList, Lines{"S_OLDER"});

    // One asked while the first plays (a quiz has no callback of its own) waits behind the second.
    scene()->showStoryByMonsterQuestions(npc, 2, StoryQuestionCategory::MonsterElement);
    EXPECT_EQ(story()->msgKeyList, Lines{"S_OLDER"}) << "the running conversation is not cut off";
    EXPECT_FALSE(story()->bQuestionMode);

    // Stops on the tap that ran the first callback. By then the next conversation has already
    // replaced the old lines, without a frame in which the scene runs.
    ASSERT_TRUE(tapUntil(app, [&] { return ended.size() == 1; }));
    EXPECT_EQ(ended, (std::vector<std::string>{"older"}));
    EXPECT_TRUE(scene()->isPaused()) << "the next conversation keeps the pause";
    EXPECT_TRUE(story()->isShowing());
    EXPECT_EQ(story()->msgKeyList, Lines{"S_NEWER"});

    // The same step leads from the second story to the quiz, which shows that conversations and
    // quizzes share one queue.
    ASSERT_TRUE(tapUntil(app, [&] { return ended.size() == 2; }));
    EXPECT_EQ(ended, (std::vector<std::string>{"older", "newer"}));
    EXPECT_TRUE(story()->bQuestionMode);
    EXPECT_TRUE(scene()->isPaused());

    // The quiz ends at the first wrong answer.
    ASSERT_TRUE(tapUntil(app, [&] { return story()->answerPanel->activeSelf(); }));
    // Picks an index that is certainly wrong for the first question: if the right answer is 0 it
    // gives 1, and for any other, say 2, it gives 0.
    story()->doAnswer(story()->answerList[0] == 0 ? 1 : 0);
    // Two questions were asked, but after the wrong answer only closing taps remain. The second
    // question is never answered.
    ASSERT_TRUE(tapThrough(app));
    EXPECT_FALSE(scene()->isPaused());
    // Nothing waits any more: the next story plays at once.
    scene()->showStory("S_LATER", nullptr);
    EXPECT_TRUE(story()->isShowing());
    EXPECT_EQ(story()->msgKeyList, Lines{"S_LATER"});
}

// On arrival the scene may solve one quest and complete another in one go, before the
// conversation player has loaded: both conversations play and both quests move on.
TEST_F(StoryFixture, TwoArrivalQuestConversationsBothMoveTheirQuestsOn) {
    // The two quests begin in different states, one Accepted and one Solved, so each has exactly
    // one move to make and a lost callback shows up as an unchanged state.
    auto solveMe = std::make_shared<Quest>();
    solveMe->identifier = "Q_ARRIVAL_SOLVE";
    solveMe->state = QuestState::Accepted;
    solveMe->owner = npc;
    solveMe->solvedMsgKeyList = {"S_SOLVED_LINE"};
    auto completeMe = std::make_shared<Quest>();
    completeMe->identifier = "Q_ARRIVAL_COMPLETE";
    completeMe->state = QuestState::Solved;
    completeMe->owner = npc;
    completeMe->completedMsgKeyList = {"S_COMPLETED_LINE"};
    // The quests must be held by the saved state before the check runs, since the arrival check
    // leaves a quest alone that is not held there.
    ASSERT_TRUE(GameData::Instance->addQuest(solveMe));
    ASSERT_TRUE(GameData::Instance->addQuest(completeMe));
    scene()->autoSolveQuestId = solveMe->identifier;
    scene()->autoCompleteQuestId = completeMe->identifier;
    // One call starts both conversations before any processor exists. The taps that follow have to
    // carry through both, as each state changes only when its own lines have ended.
    scene()->autoCheckQuestState();
    settle();
    ASSERT_TRUE(tapThrough(app));
    EXPECT_EQ(solveMe->state, QuestState::Solved);
    EXPECT_EQ(completeMe->state, QuestState::Completed);
    EXPECT_FALSE(scene()->isPaused());
}

// A quest's closing conversation pays with the reward pop-up from its callback: the end of the
// conversation must not let the world run on under the pop-up; its hiding resumes the scene.
TEST_F(StoryFixture, ARewardShownAtTheEndOfAStoryKeepsTheScenePausedUntilItHides) {
    // The same rule is tested along two paths, because the reward pop-up can be opened by the
    // scene directly or by a quest that pays out on completion.
    struct Case {
        std::string name;
        bool bQuest;  // the rules' quest completion, else the scene's own reward opener
    };
    for (const Case& c : {Case{"scene reward", false}, Case{"quest completion", true}}) {
        SCOPED_TRACE(c.name);
        if (c.bQuest) {
            quest->state = QuestState::Solved;
            quest->owner = npc;
            quest->completedMsgKeyList = {"S_THANKS"};
            quest->money = 100;
            // Returns true when the closing conversation starts. The payment of 100 and the change
            // to Completed follow when that conversation ends.
            ASSERT_TRUE(quest->complete(false, false, nullptr));
        } else {
            // The pop-up is opened from the story's callback, so the scene hears of the reward
            // while it is still closing the conversation.
            scene()->showStory("S_GIFT", [] {
                scene()->showObtainDlg(10, 0, 0, ItemMaterialType{}, nullptr, nullptr, {});
            });
        }
        settle();
        ASSERT_NE(story(), nullptr);
        ASSERT_TRUE(tapThrough(app));
        // This is the gap in which neither the conversation nor the reward is showing. A resume
        // decided only by what is visible would let the world run here.
        EXPECT_TRUE(scene()->isPaused()) << "the reward is still on its way";
        app.advance(0.5);
        ASSERT_TRUE(scene()->obtainDlg && scene()->obtainDlg->isVisible());
        EXPECT_TRUE(scene()->isPaused()) << "the reward shows";
        // Hiding must succeed and then be given time to finish, because the resume hangs on the
        // pop-up's hiding and not on the story's end.
        ASSERT_TRUE(scene()->obtainDlg->hide(MyDialog::AnimationMode::Unknown));
        app.advance(0.5);
        EXPECT_FALSE(scene()->isPaused());
        if (c.bQuest) {
            EXPECT_EQ(quest->state, QuestState::Completed);
        }
    }
}

TEST_F(StoryFixture, NullQuestsAreRefusedWithTheirWarnings) {
    EXPECT_FALSE(scene()->processQuest(npc, nullptr));
    EXPECT_TRUE(app.log().contains("quest is null!"));
    scene()->notifyQuestUpdated(nullptr, true);
    EXPECT_TRUE(app.log().contains("aQuest is null!"));
    // Gives a wrongly requested template time to arrive. A null processor afterwards means that
    // none was asked for, not that it was still loading.
    settle();
    EXPECT_FALSE(scene()->isPaused()) << "a refused quest plays nothing";
    EXPECT_EQ(story(), nullptr);
    // The update was asked for with its sound, so silence here shows that the null check comes
    // before the sound as well as before the growl.
    EXPECT_FALSE(heard("beep/beep3_sound"));
}

// ---------------------------------------------------------------- growls

TEST_F(StoryFixture, GrowlsShowTheirTextsWithoutTheGrowlSoundAndPlayTheirOwn) {
    // For a quiet case the sound is empty and equals none of the three names checked below, so all
    // three must stay unheard. For "appear" exactly one of them must be heard.
    struct Case {
        std::string name;
        std::function<void()> call;
        std::string text;
        std::string sound;  // empty: none of the growls' own sounds
    };
    const std::string questName = quest->name();
    const std::vector<Case> cases = {
        {"quest with sound", [&] { scene()->notifyQuestUpdated(quest.get(), true); }, "Quest updated: " + questName,
         "beep/beep3_sound"},
        {"quest quietly", [&] { scene()->notifyQuestUpdated(quest.get(), false); }, "Quest updated: " + questName, ""},
        {"appear", [&] { scene()->notifyObjectUpdated(true, true); }, "Something has appeared nearby...",
         "object_appear_sound"},
        {"disappear quietly", [&] { scene()->notifyObjectUpdated(false, false); }, "Something has vanished nearby...", ""},
        {"disabled", [&] { scene()->showFunctionDisableMsg(); }, "這裡尚未開放！", "error_big_sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, or the beep of the first would still be found when the quiet
        // quest update is checked.
        sounds.clear();
        c.call();
        settle();
        EXPECT_EQ(growlText(), c.text);
        for (const char* own : {"beep/beep3_sound", "object_appear_sound", "error_big_sound"})
            EXPECT_EQ(heard(own), c.sound == own) << own;
        // The message sound must be missing in every case, including those that play a sound of
        // their own, so that no notice sounds twice.
        EXPECT_FALSE(heard("popup_message_sound"));
    }
}

TEST_F(StoryFixture, TheTitleWaitingBlocksStayUntilHidden) {
    struct Case {
        std::function<void()> call;
        std::string text;
    };
    for (const Case& c : {Case{[] { scene()->showLoginingMaskBlock(); }, "Logining"},
                          Case{[] { scene()->showConnectingMaskBlock(); }, "Connecting"}}) {
        SCOPED_TRACE(c.text);
        c.call();
        settle();
        ASSERT_TRUE(scene()->animatingTextMaskBlock);
        EXPECT_TRUE(scene()->animatingTextMaskBlock->activeInHierarchy());
        // Far longer than the half-second waits used for pop-ups elsewhere, to show that the block
        // has no time limit. Callers have to hide it themselves.
        app.advance(5);
        EXPECT_TRUE(scene()->animatingTextMaskBlock->activeInHierarchy()) << "not hidden by itself";
        bool found = false;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The label may therefore carry further characters after the word while it is
        // animating.
        for (Text* t : findAll<Text>(false))
            if (t->text.rfind(c.text, 0) == 0) found = true;
        EXPECT_TRUE(found);
        // Hidden before the next round, so that the check for "Connecting" starts without the
        // block left by "Logining".
        scene()->hideAnimatingTextMaskBlock();
    }
}

// ---------------------------------------------------------------- processors and progress bar

TEST_F(StoryFixture, ProcessorsAreMadeOnceStretchedOverTheCanvasAndReused) {
    Character* other = &create("Rival", scene()->characterLayer.get())->add<Character>();
    // Two calls in one frame: one load, one object, the newer call applied.
    scene()->showCardGameProcessor(npc);
    // This second request lands while the first is still loading. Unlike stories, processors do
    // not queue: the later target replaces the earlier one.
    scene()->showCardGameProcessor(other);
    settle();
    ASSERT_NE(scene()->cardGameProcessor.get(), nullptr);
    CardGameProcessor* cg = scene()->cardGameProcessor.get();
    EXPECT_EQ(uitest::countLive<CardGameProcessor>(), 1);
    EXPECT_EQ(cg->playerCards.size(), 5u) << "one deal";
    EXPECT_EQ(cg->targetChar.get(), other);
    expectStretched(cg->gameObject());
    EXPECT_FALSE(scene()->isPaused()) << "a processor is not a story: no pause";
    EXPECT_FALSE(scene()->isShowingPopupDlg());
    // After hiding, the object is kept. The next call must show the same instance at once, with
    // its new target and without waiting for a load.
    cg->hide();
    EXPECT_FALSE(cg->isShowing());
    scene()->showCardGameProcessor(npc);
    EXPECT_EQ(scene()->cardGameProcessor.get(), cg);
    EXPECT_EQ(cg->targetChar.get(), npc);
    EXPECT_TRUE(cg->isShowing());

    // The steps are chosen so that the sum names the callbacks that ran: 1 would be the older
    // alone, 11 both, and 10 the newer alone. The last hatching adds 1 and makes 11.
    int hatched = 0;
    scene()->playHatchEgg([&] { ++hatched; }, 0.5f);
    scene()->playHatchEgg([&] { hatched += 10; }, 0.5f);
    settle();
    HatchEggProcessor* egg = scene()->hatchEggProcessor.get();
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(uitest::countLive<HatchEggProcessor>(), 1);
    expectStretched(egg->gameObject());
    EXPECT_TRUE(heard("hatch_egg_sound"));
    EXPECT_FLOAT_EQ(egg->duration, 0.5f);
    app.advance(0.6 + 1.1);  // the shakes, then the white fade
    EXPECT_EQ(hatched, 10) << "only the newer callback, once, when the hatching is over";
    EXPECT_FALSE(egg->isShowing());
    scene()->playHatchEgg([&] { ++hatched; }, 0.2f);
    EXPECT_EQ(scene()->hatchEggProcessor.get(), egg);
    // With the shorter duration of 0.2 the shakes end within the first 0.3 seconds, and the fade
    // gets the same 1.1 as before. The result also shows that the old callback was not kept along
    // with the new one.
    app.advance(0.3 + 1.1);
    EXPECT_EQ(hatched, 11);
}

// The two failures differ: one delivers no object at all, the other an object without the expected
// component. Neither may leave a half-made processor behind.
TEST_F(StoryFixture, AFailedProcessorLoadShowsNothingAndTheNextCallLoadsAgain) {
    struct Case {
        std::string name;
        std::function<std::unique_ptr<GameObject>()> build;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"no template", [] { return std::unique_ptr<GameObject>(); }, "cannot get the template data! filepath: "},
        {"no processor in it", [] { return GameObject::makeDetached("CardGameProcessor", true); },
         "the template has no processor! name: CardGameProcessor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Registering under the same key replaces the real builder. The built templates are
        // cleared right after, since one built earlier could otherwise be served and the failure
        // never happen.
        TemplateRegistry::add(MyUtils::templateKey("CardGameProcessor"), c.build);
        TemplateRegistry::clearBuilt();
        scene()->showCardGameProcessor(npc);
        settle();
        EXPECT_EQ(scene()->cardGameProcessor.get(), nullptr);
        // Counts live components as well as checking the scene's reference, so an object that was
        // created but not adopted would be noticed.
        EXPECT_EQ(uitest::countLive<CardGameProcessor>(), 0);
        EXPECT_TRUE(app.log().contains(c.warning));
    }
    // Puts the real builders back, both for the retry below and for later tests that use the same
    // registry. The built templates have to be cleared again for the same reason as above.
    registerProcessorTemplates();
    TemplateRegistry::clearBuilt();
    // The scene must not remember the failed load as pending or done. An ordinary call is enough
    // to load again.
    scene()->showCardGameProcessor(npc);
    settle();
    ASSERT_NE(scene()->cardGameProcessor.get(), nullptr);
    EXPECT_TRUE(scene()->cardGameProcessor->isShowing());
}

TEST(StoryProcessors, TheGainedMonstersAlwaysEndInTheScenesHook) {
    TestApp app;
    RecordingScene& scene = makeRecordingScene();
    app.step();

    // TempData is static and outlives a single test, so monsters left by an earlier one are
    // dropped before this one is queued.
    TempData::reset();
    TempData::addGainedMonster(Monster::getInstance(MonsterType::Treant, 1));
    scene.showGainedMonsters();
    app.step(2);
    GainMonsterProcessor* gm = scene.gainMonsterProcessor.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->isShowing());
    // The presentation can be left only after this delay. The extra 0.1 puts the click clearly
    // past it.
    app.advance(GainMonsterProcessor::LEAVABLE_DELAY + 0.1);
    gm->onClick();
    EXPECT_FALSE(gm->isShowing());
    EXPECT_EQ(scene.gainFinished, 1);
    // Someone else took the callback over; the next show puts the scene's back.
    int stolen = 0;
    // Replaces the scene's callback on the processor that will be reused. The scene therefore has
    // to set its own on every show; setting it only at creation would leave the count at 1 and
    // raise stolen.
    gm->onFinishCB = [&] { ++stolen; };
    TempData::addGainedMonster(Monster::getInstance(MonsterType::Treant, 1));
    scene.showGainedMonsters();
    EXPECT_EQ(scene.gainMonsterProcessor.get(), gm);
    EXPECT_TRUE(gm->isShowing());
    app.advance(GainMonsterProcessor::LEAVABLE_DELAY + 0.1);
    gm->onClick();
    EXPECT_EQ(scene.gainFinished, 2);
    EXPECT_EQ(stolen, 0);

    // The tutorial step: from 2 it logs 2 and shows 3.
    scene.showTutorial(2);
    // The next step is worked out from the step the base holds, here 2. The log names the step
    // being left, while the recorded list gets the one being shown.
    scene.showNextTutorial();
    EXPECT_TRUE(app.log().contains("####### showNextTutorial: 2"));
    EXPECT_EQ(scene.shownSteps, (std::vector<int>{2, 3}));
    EXPECT_EQ(scene.getTutorialState(), 3);
    // A stored step does not mean that a tutorial is on screen: the state is 3 and the base scene
    // still answers no.
    EXPECT_FALSE(scene.isShowingTutorial());
    EXPECT_FALSE(scene.triggerStory(true));
}

TEST(StoryProcessors, AStoryAskedByTheScenesOwnEndOfStoryPlaysAtOnce) {
    TestApp app;
    RecordingScene& scene = makeRecordingScene();
    app.step();
    // Counts the callback of the second story, the one asked from the scene's end-of-story hook.
    // The first has no callback, so a 1 can come only from that second story.
    int ended = 0;
    scene.afterEndStory = [&] {
        scene.afterEndStory = nullptr;
        scene.showStory("S_OPENING", [&] { ++ended; });
    };
    // A null callback is accepted. The story simply ends, and the scene's didEndStory still runs,
    // which is what starts the second one here.
    scene.showStory("S_FIRST", nullptr);
    app.step(2);
    StoryProcessor* sp = scene.storyProcessor.get();
    ASSERT_NE(sp, nullptr);
    // Waits for the lines to change instead of for the conversation to close, since the processor
    // goes straight from one story to the other.
    ASSERT_TRUE(tapUntil(app, [&] { return sp->msgKeyList == Lines{"S_OPENING"}; }));
    EXPECT_TRUE(sp->isShowing());
    EXPECT_TRUE(scene.isPaused());
    ASSERT_TRUE(tapUntil(app, [&] { return !sp->isShowing(); }));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(sp->isShowing());
    EXPECT_FALSE(scene.isPaused());
}

// The bar counts in seconds, and the checks keep a margin on either side of its end. After 0.3 of
// 0.5 it should stand near 0.6, so above 0.4, and after 0.6 it must be done.
TEST_F(StoryFixture, TheProgressBarFillsHidesAndCallsBackThenIsReused) {
    int done = 0;
    scene()->showProgress(0.5f, "S_WORKING", [&] { ++done; });
    settle();
    MyProgressBar* pb = scene()->progressBar.get();
    ASSERT_NE(pb, nullptr);
    expectStretched(pb->gameObject());
    EXPECT_TRUE(pb->gameObject().activeSelf());
    EXPECT_TRUE(pb->bWorking);
    ASSERT_TRUE(pb->lblText);
    EXPECT_EQ(pb->lblText->get<Text>()->text, MyUtils::getString("S_WORKING").value_or(""));
    app.advance(0.3);
    EXPECT_EQ(done, 0);
    EXPECT_GT(pb->getPercent(), 0.4f);
    app.advance(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(pb->gameObject().activeSelf()) << "it hides itself";
    // Adding 10 separates the new callback from the old: 1 + 10 gives 11, while the first one
    // running again would give 12.
    scene()->showProgress(0.2f, "S_AGAIN", [&] { done += 10; });
    EXPECT_EQ(scene()->progressBar.get(), pb);
    EXPECT_EQ(uitest::countLive<MyProgressBar>(), 1);
    app.advance(0.3);
    EXPECT_EQ(done, 11);
}

// ---------------------------------------------------------------- arrival checks

TEST_F(StoryFixture, ArrivalQuestChecksSolveAndCompleteWithTheirGrowls) {
    using S = QuestState;
    // Each row gives the starting state and whether the quest is held, then the state and growl
    // expected after one arrival check.
    struct Case {
        std::string name;
        bool solveIt;  // else complete it
        S before;
        bool held;  // the saved state holds the quest
        S after;
        std::string growl;  // empty: none
    };
    // Solving asks for an Accepted quest that is held. Completing is wider: it takes an Accepted
    // quest as well as a Solved one, and does nothing, not even a growl, for one already
    // Completed.
    const std::vector<Case> cases = {
        {"solve an accepted quest", true, S::Accepted, true, S::Solved, "Quest updated: "},
        {"solve one not accepted", true, S::Unknown, true, S::Unknown, ""},
        {"solve one not held", true, S::Accepted, false, S::Accepted, ""},
        {"complete a solved quest", false, S::Solved, true, S::Completed, "Quest completed: "},
        {"complete one not yet solved", false, S::Accepted, true, S::Completed, "Quest completed: "},
        {"complete one already completed", false, S::Completed, true, S::Completed, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = std::make_shared<Quest>();
        // Gives Q_ARRIVAL_1 to Q_ARRIVAL_6. Quests held from earlier cases stay in the saved
        // state, so a repeated identifier could make the check find the wrong one.
        q->identifier = "Q_ARRIVAL_" + std::to_string(++n);
        q->state = c.before;
        if (c.held) {
            ASSERT_TRUE(GameData::Instance->addQuest(q));
        }
        // Both ids are written for every case, so that the one left by the case before cannot
        // trigger a second check.
        scene()->autoSolveQuestId = c.solveIt ? q->identifier : "";
        scene()->autoCompleteQuestId = c.solveIt ? "" : q->identifier;
        scene()->growl("-", false);  // a marker, so that no growl shows as the marker left
        settle();
        sounds.clear();
        // These quests have no lines, so no conversation comes in between and the state can be
        // read without any taps.
        scene()->autoCheckQuestState();
        settle();
        EXPECT_EQ(q->state, c.after);
        EXPECT_EQ(growlText(), c.growl.empty() ? "-" : c.growl + q->name());
        // The beep belongs to the solved update alone. A completed quest growls too, but without
        // this sound.
        EXPECT_EQ(heard("beep/beep3_sound"), c.solveIt && !c.growl.empty());
    }
}

TEST_F(StoryFixture, WorldEventsWithAKnownOutcomeAreAnnouncedAndRemovedAfterTheDelay) {
    settle();  // the event panel has arrived
    // None known: nothing is scheduled.
    EXPECT_FALSE(scene()->checkEventsRoutine(0.4f));
    // Waits well past the 0.4 delay, so an announcement wrongly scheduled for an empty result
    // would have shown by now.
    app.advance(1);
    EXPECT_FALSE(scene()->isShowingAlert());

    auto won = std::make_shared<GameEvent>();
    won->type = GameEvent::Type::Attack_City;
    won->state = GameEvent::State::Success;
    won->resultPts = 75;
    auto pending = std::make_shared<GameEvent>();  // another kind: never decided, kept
    // The undecided event stands in front of the decided one. Removing simply the first entry
    // would therefore delete the wrong event.
    GameData::Instance->events = {pending, won};
    EXPECT_TRUE(scene()->checkEventsRoutine(0.4f));
    app.advance(0.3);
    EXPECT_FALSE(scene()->isShowingAlert()) << "not before the delay";
    // The event stays in the saved list until it is announced. Nothing is removed when the
    // announcement is scheduled.
    EXPECT_EQ(GameData::Instance->events.size(), 2u);
    ASSERT_TRUE(app.runUntil([&] { return scene()->isShowingAlert(); }, 1.0));
    const Text* shown = scene()->alertDlg->desc ? scene()->alertDlg->desc->get<Text>() : nullptr;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, "The town drove the monsters back! Reputation +75.");
    EXPECT_TRUE(heard("city_fight_win_sound"));
    ASSERT_EQ(GameData::Instance->events.size(), 1u);
    EXPECT_EQ(GameData::Instance->events[0], pending);
    ASSERT_TRUE(scene()->eventPanel);
    EXPECT_EQ(scene()->eventPanel->events, GameData::Instance->events) << "the panel rebuilt from the saved list";
}

// ---------------------------------------------------------------- the rules' scene

TEST_F(StoryFixture, TheRulesReachTheRunningScene) {
    // The rules see the scene only through this interface. The calls below go through h, and their
    // effects are then read from the scene itself.
    RulesScene& h = RulesScene::current();
    EXPECT_TRUE(RulesScene::running());
    EXPECT_EQ(&h, static_cast<RulesScene*>(scene()));

    GameObject* thing = create("Thing", scene()->objectLayer.get());
    thing->add<MapObject>();
    // One frame for the new map object to start up in the scene before it is looked up by name.
    app.step();
    h.hideObject("Thing", true);
    EXPECT_FALSE(thing->activeSelf());
    h.revealObject("Thing", true);
    EXPECT_TRUE(thing->activeSelf());
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle. That
    // makes it the only one of the two that may be tested after the removal.
    Ref<GameObject> removed = thing;
    h.removeObject("Thing", true, false);
    app.step();
    EXPECT_FALSE(removed) << "removed at once";

    // A quest solved by the rules plays its lines on the scene's conversation player first.
    quest->state = QuestState::Accepted;
    quest->owner = npc;
    quest->solvedMsgKeyList = {"S_SOLVED_LINE"};
    // True means that the solving was taken up, not that the state has changed. Callers must not
    // read Solved directly after this call while the quest has lines to play.
    ASSERT_TRUE(quest->solve(false));
    EXPECT_TRUE(scene()->isPaused());
    settle();
    ASSERT_NE(story(), nullptr);
    EXPECT_EQ(story()->leftChar.get(), player());
    EXPECT_EQ(story()->rightChar.get(), npc);
    EXPECT_EQ(story()->msgKeyList, Lines{"S_SOLVED_LINE"});
    EXPECT_EQ(quest->state, QuestState::Accepted) << "the state changes when the conversation ends";
    ASSERT_TRUE(tapThrough(app));
    EXPECT_EQ(quest->state, QuestState::Solved);
    EXPECT_FALSE(scene()->isPaused());

    // The conversation player exists by now, so the chapter is set at once, and it runs without a
    // callback.
    h.showChapter(Const::StoryChapter::Begin, nullptr);
    EXPECT_EQ(story()->chapter, Const::StoryChapter::Begin);
    ASSERT_TRUE(tapThrough(app));

    h.notifyQuestUpdated(quest.get(), true);
    settle();
    EXPECT_EQ(growlText(), "Quest updated: " + quest->name());
    EXPECT_TRUE(heard("beep/beep3_sound"));

    // A refresh with set-up runs the characters' init again: the wander pivot is where it stands now.
    npc->transform().setPosition({2, 3, 0});
    // Has to follow the move: the pivot is taken from the position at the time of the call, so the
    // comparison would otherwise be with the old place.
    h.updateCharacters(true);
    EXPECT_EQ(npc->pivotPos, npc->getCenterBottomPos());

    // The scene's own status bar.
    settle();
    ASSERT_TRUE(scene()->statusBar);
    MyStatusBar* bar = scene()->statusBar.get();
    GameData::Instance->money = 4321;
    h.updateStatusBar();
    // Leaves the money label time to catch up before it is read. The search is for the digits
    // inside the text, so anything around them is allowed.
    app.advance(1);
    ASSERT_TRUE(bar->lblMoney);
    EXPECT_NE(bar->lblMoney->get<Text>()->text.find("4321"), std::string::npos);
    h.showPopupedMoney(-50);
    app.step();
    // The amount is shown by a text that lives briefly, so one already on its way out is not
    // counted as proof.
    bool popped = false;
    for (Text* t : findAll<Text>(false))
        if (t->text == "-50" && !t->gameObject().goingAway()) popped = true;
    EXPECT_TRUE(popped) << "the rising -50 at the money counter";

    // The scene controller's pop-ups: a text that is no key shows unchanged.
    h.showRulesGrowl("A plain line", false, -1);
    settle();
    EXPECT_EQ(growlText(), "A plain line");
    h.showRulesAlert("A plain alert", nullptr);
    ASSERT_TRUE(app.runUntil([&] { return scene()->isShowingAlert(); }, 1.0));
    const Text* alerted = scene()->alertDlg->desc ? scene()->alertDlg->desc->get<Text>() : nullptr;
    ASSERT_NE(alerted, nullptr);
    EXPECT_EQ(alerted->text, "A plain alert");

    // Kept for the end because it makes the scene leave, after which the earlier checks would no
    // longer run against a normal scene.
    h.meetEnemy();
    EXPECT_TRUE(scene()->isLeaving());
}

TEST(RulesSceneWithoutScene, TheNullSceneAnswersWhenNoGameSceneRuns) {
    TestApp app;
    EXPECT_FALSE(RulesScene::running());
    // A usable object is returned even without a scene, so rules code can call it without checking
    // for null.
    RulesScene& none = RulesScene::current();
    int ended = 0;
    // Running the callback at once matters because quests move on from it. If it were dropped, a
    // quest's state would stay where it was whenever the rules run without a scene.
    none.showRulesStory(nullptr, nullptr, {"S_LINE"}, {}, {}, [&] { ++ended; });
    EXPECT_EQ(ended, 1) << "no scene: the conversation ends at once";
    none.notifyQuestUpdated(nullptr, true);
    none.meetEnemy();
    none.showPopupedMoney(5);
    // A running scene logs this warning for a null quest. Its absence shows that the null scene
    // ignores the call instead of handling it the same way.
    EXPECT_FALSE(app.log().contains("aQuest is null!"));
}

}  // namespace
