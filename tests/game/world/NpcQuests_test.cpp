// Characters' quests on a world map: the quest fight's win completing on return, the quiz before
// the materials, the material check, moves by a quest's state, and random jobs tied to the map's
// random mazes (a type of 1..10 even right after a restart; never a maze another job links).
#include <gtest/gtest.h>

#include <set>

#include "game/model/ItemMaterial.hpp"
#include "game/world/MapMaze.hpp"
#include "tests/game/world/NpcTestSupport.hpp"

using namespace eng;

namespace {
// A quest of the saved state with the given set-up, held by the saved state.
QuestPtr savedQuest(const std::string& id, Quest::State state, const std::function<void(Quest&)>& setUp = {}) {
    auto q = std::make_shared<Quest>();
    q->identifier = id;
    q->type = Quest::Type::Investigate;
    q->state = state;
    // The set-up runs over the values given above and before the quest is handed to the saved
    // state, so a test may override the type or the state here.
    if (setUp) setUp(*q);
    GameData::Instance->addQuest(q);
    // The saved state and the caller share one object: a test watches the state change through its
    // own pointer while characters find the same quest by its id.
    return q;
}

// Random-maze entrances of world map 1 at the given keys, all hidden, as the whole pool: the
// entrances the loaded world map registered are dropped first, so the free ones are these alone.
void addMazes(std::initializer_list<int> keys) {
    GameData::Instance->mapMazeDic.clear();
    for (int k : keys) {
        MapMazePtr m = MapMaze::getInstance(k);
        // The last two digits of the key become the column, so 101 and 102 stand at x 1 and 2 in
        // row 3; keys that differ only in their hundreds would share a spot.
        m->posX = float(k % 100);
        m->posY = 3;
        GameData::Instance->mapMazeDic.insert_or_assign(k, m);
    }
}
}  // namespace

TEST_F(NpcFixture, WinningAQuestsBattleCompletesItWhenTheGiverStartsAgain) {
    QuestPtr q = savedQuest("Q_NPC_TRIAL", Quest::State::Accepted, [](Quest& x) {
        x.enemyList = {MonsterType(9)};
        x.bIsTrial = true;
    });
    // This has to be set before the giver is made. npc() runs a frame after its set-up, so the
    // giver has already started, and settled the fight, when the call returns.
    td().battleTargetQuest = q;
    Character& giver = npc([](Character& v) {
        v.bHaveQuest = true;
        v.questId = "Q_NPC_TRIAL";
    });
    EXPECT_EQ(giver.getQuest(), q.get());
    EXPECT_EQ(q->state, Quest::State::Completed);
    EXPECT_EQ(td().battleTargetQuest, nullptr);
    // The expected 70 is 50 before the reward plus the 20 for completing.
    EXPECT_EQ(giver.getFeeling(), 70) << "a completed quest raises the feeling by 20";

    // Another quest's battle leaves this one alone.
    QuestPtr other = savedQuest("Q_NPC_OTHER", Quest::State::Accepted);
    td().battleTargetQuest = other;
    QuestPtr mine = savedQuest("Q_NPC_MINE", Quest::State::Accepted);
    npc([](Character& v) {
        v.bHaveQuest = true;
        v.questId = "Q_NPC_MINE";
    });
    EXPECT_EQ(mine->state, Quest::State::Accepted);
    EXPECT_EQ(td().battleTargetQuest, other);
}

TEST_F(NpcFixture, AnAcceptedQuestsStepAsksTheQuizBeforeTheMaterialsAndChecksEveryAmount) {
    const ItemMaterialType wood = ItemMaterialType(2);
    QuestPtr quiz = savedQuest("Q_NPC_QUIZ", Quest::State::Accepted, [&](Quest& x) {
        x.questionNumber = 3;
        x.questionCategory = int(StoryQuestionCategory::MonsterAttr);
        x.consumeMaterials.emplace();
        x.consumeMaterials->insert_or_assign(wood, 3);
    });
    // The stock matches the quest's demand of 3 exactly, so asking for the materials would leave
    // 0. Finding 3 afterwards shows that the right answers alone completed the quest.
    gd().increaseMaterial(wood, 3);
    Character& sage = npc([](Character& v) {
        v.bHaveQuest = true;
        v.questId = "Q_NPC_QUIZ";
    });
    ASSERT_TRUE(sage.interact());
    settle();
    ASSERT_EQ(storyLines(), std::vector<std::string>{"<quiz>"});
    EXPECT_EQ(story()->questionMsgList.size(), 3u);
    answerQuizRight();
    app.advance(0.2);
    EXPECT_EQ(quiz->state, Quest::State::Completed);
    EXPECT_EQ(gd().getMaterialNumber(wood), 3) << "the materials were never asked for";

    // A materials quest: one short keeps everything; enough takes it all and completes.
    QuestPtr flour = savedQuest("Q_NPC_FLOUR", Quest::State::Accepted, [&](Quest& x) {
        x.consumeMaterials.emplace();
        // The demand of 4 is one more than the 3 pieces left over from the quiz above, so this
        // half depends on the quiz having taken nothing.
        x.consumeMaterials->insert_or_assign(wood, 4);
    });
    Character& miller = npc([](Character& v) {
        v.bHaveQuest = true;
        v.questId = "Q_NPC_FLOUR";
    });
    ASSERT_TRUE(miller.interact());
    settle();
    EXPECT_EQ(storyLines(), std::vector<std::string>{"S_QUEST_MSG_REQ_MATERIALS_NOT_ENOUGH"});
    endStory();
    EXPECT_EQ(gd().getMaterialNumber(wood), 3);
    EXPECT_EQ(flour->state, Quest::State::Accepted);

    // One more piece makes 3 + 1 = 4, exactly the demand, so the step passes at equality and
    // taking the full amount leaves 0.
    gd().increaseMaterial(wood, 1);
    miller.stopInteract();
    ASSERT_TRUE(miller.interact());
    settle();
    EXPECT_EQ(storyLines(), std::vector<std::string>{"S_QUEST_MSG_REQ_MATERIALS_ENOUGH"});
    endStory();
    EXPECT_EQ(gd().getMaterialNumber(wood), 0);
    EXPECT_EQ(flour->state, Quest::State::Completed);
}

TEST_F(NpcFixture, AnOfferCanBeDeclinedAndAcceptedOnItsReOffer) {
    QuestPtr q = savedQuest("Q_NPC_OFFER", Quest::State::Unknown, [](Quest& x) {
        x.msgKeyList = {"S_OFFER_1"};
        x.acceptMsgKeyList = {"S_OFFER_YES"};
        x.denyMsgKeyList = {"S_OFFER_NO"};
        x.redoMessage = "S_OFFER_AGAIN";
        x.enemyList = {MonsterType(9)};
    });
    // Erasing drops only the saved state's reference; q keeps the quest alive. Finding the same
    // pointer there after the refusal therefore proves that answering recorded it.
    gd().questDic.erase("Q_NPC_OFFER");  // only the static data knows it: it is recorded when answered
    Character& giver = npc([&](Character& v) {
        v.bHaveQuest = true;
        // The quest is given as a pointer instead of an id, because the saved state no longer has
        // an entry under that id.
        v.quest = q;
    });
    // The link back to the giver can only be made here, since the character does not exist until
    // npc() returns.
    q->owner = &giver;
    ASSERT_TRUE(giver.interact());
    settle();
    EXPECT_EQ(storyLines(), std::vector<std::string>{"S_OFFER_1"});
    answerOffer(false);
    EXPECT_EQ(q->state, Quest::State::Denied);
    EXPECT_EQ(gd().getQuest("Q_NPC_OFFER"), q) << "a declined quest is recorded";

    giver.stopInteract();
    ASSERT_TRUE(giver.interact());
    settle();
    // After a refusal the offer opens with the redo message alone, not with the lines of the first
    // offer.
    EXPECT_EQ(storyLines(), std::vector<std::string>{"S_OFFER_AGAIN"});
    answerOffer(true);
    EXPECT_EQ(q->state, Quest::State::Accepted);
    EXPECT_EQ(td().battleTargetQuest, q) << "an accepted quest with enemies is fought at the offer's end";
    EXPECT_TRUE(scene().isLeaving());
}

TEST_F(NpcFixture, AnAcceptedQuestFightIsOfferedAsATrialByAFriendAndAsAChallengeByAnEnemy) {
    for (bool bEnemy : {false, true}) {
        SCOPED_TRACE(bEnemy);
        const std::string id = bEnemy ? "Q_NPC_DUEL" : "Q_NPC_TRIAL";
        // Unlike the quest of the first test, bIsTrial is left unset here, so the two wordings
        // differ by the character's bEnemy alone.
        QuestPtr q = savedQuest(id, Quest::State::Accepted, [](Quest& x) { x.enemyList = {MonsterType(9)}; });
        Character& c = npc([&](Character& v) {
            v.bEnemy = bEnemy;
            v.bHaveQuest = true;
            v.questId = id;
        });
        ASSERT_TRUE(c.interact());
        settle();
        const std::vector<std::string> want =
            bEnemy ? std::vector<std::string>{"S_CHAR_MSG_MEET_ENEMY_AGAIN"}
                   : std::vector<std::string>{"S_CHAR_MSG_ASK_ACCEPT_QUEST_TRIAL", "S_CHAR_MSG_LETS_START_P"};
        EXPECT_EQ(storyLines(), want);
        endStory();
        EXPECT_EQ(td().battleTargetQuest, q) << "the conversation's end starts the quest's fight";
        // Both the target and the leaving flag outlive a pass. Without clearing them, the enemy's
        // pass would begin with a fight already set and a scene already on its way out.
        td().battleTargetQuest.reset();
        scene().bLeaving = false;
    }
}

TEST_F(NpcFixture, AMoveQuestMovesItsCharacterOnlyAtItsStateAndAfterTheStoryOnScreen) {
    QuestPtr q = savedQuest("Q_NPC_MOVE", Quest::State::Accepted);
    // The same set-up serves two characters, so the second one repeats the first one's start with
    // only the quest's state changed.
    auto mover = [](Character& v) {
        v.moveQuestId = "Q_NPC_MOVE";
        v.moveQuestState = Quest::State::Solved;
        v.moveOffset = {1.0f, 0};
        v.bAppearByQuest = true;
        v.bHaveQuest = true;
        v.questId = "Q_NPC_MOVE";
    };
    Character& guard = npc(mover);
    // Passing the state (Accepted straight to Completed) does not move it now...
    q->complete(true, true);
    app.advance(0.1);
    EXPECT_FALSE(guard.isTargetPositionExist());
    // ...but its next start places it at the moved spot, as the comparison there is "at least".
    const Vec3 before = guard.transform().position();
    Character& again = npc(mover);
    // Both characters are made at the same offset from the player, so without the move their x
    // would be about equal. The move adds 1.0, and 0.9 leaves a little slack.
    EXPECT_GT(again.transform().position().x, before.x + 0.9f);

    // Reaching the state while a story shows: it walks away only when the story has ended.
    QuestPtr q2 = savedQuest("Q_NPC_MOVE2", Quest::State::Accepted);
    Character& walker = npc([](Character& v) {
        v.moveQuestId = "Q_NPC_MOVE2";
        v.moveQuestState = Quest::State::Solved;
        v.moveOffset = {0, -1.0f};
        v.bHaveQuest = true;
        v.questId = "Q_NPC_MOVE2";
    });
    // The story must be on screen before the quest is solved, which the assertion below makes sure
    // of; otherwise the delayed path would not be the one tested.
    scene().showStory(&walker, nullptr, "S_SOMETHING", nullptr);
    settle();
    ASSERT_TRUE(scene().isShowingPopupDlg());
    q2->solve(true);
    app.advance(0.1);
    // The flag holds the move back while the story shows. Ending the story clears it and sets the
    // target position, so the two values swap.
    EXPECT_TRUE(walker.bDelayMoveToNewPosition);
    EXPECT_FALSE(walker.isTargetPositionExist());
    endStory();
    EXPECT_FALSE(walker.bDelayMoveToNewPosition);
    EXPECT_TRUE(walker.isTargetPositionExist());
}

TEST_F(NpcFixture, AJobOfferNeedsAHiddenMazeOfThisMap) {
    td().currMapIndex = 1;
    addMazes({101, 102});
    // Only a hidden entrance counts as free, so showing both leaves the pool with entries but
    // nothing to offer.
    for (auto& [k, m] : gd().mapMazeDic) m->bVisible = true;
    Character& c = npc();
    c.doViewJob();
    settle();
    EXPECT_EQ(storyLines(), std::vector<std::string>{"S_QUEST_MSG_CREATE_RANDOM_JOB_FAILED"});
    EXPECT_EQ(c.getQuest(), nullptr);
    EXPECT_TRUE(app.log().contains("there is no available random maze data or available maze type!"));
}

TEST_F(NpcFixture, AJobAcceptedRightAfterARestartGetsAMazeTypeOfOneToTen) {
    td().currMapIndex = 1;
    addMazes({101});
    for (bool allInUse : {false, true}) {
        // The first pass leaves entrance 101 visible and marked with its job's guid; the reset
        // hides it again so that the second pass can offer it.
        SCOPED_TRACE(allInUse);
        (*gd().mapMazeDic.get(101))->reset();
        Character& c = npc();
        c.doViewJob();
        settle();
        ASSERT_NE(c.getQuest(), nullptr);
        // Meanwhile every type came into use elsewhere (or not), and the game restarted: the
        // type cache is empty.
        for (int t = 1; t <= 10 && allInUse; ++t) {
            // In the second pass keys 201 to 210 take types 1 to 10, one each, so no type is
            // unused. They are added after the offer and before the answer, because the type is
            // settled on accepting.
            MapMazePtr m = MapMaze::getInstance(200 + t);
            m->bVisible = true;
            m->type = t;
            gd().mapMazeDic.insert_or_assign(200 + t, m);
        }
        // With the cache empty, accepting has to come up with a type by itself, and it must stay
        // within 1 to 10 even when all ten are taken.
        GameManager::Instance()->availableMazeTypeList.clear();
        answerOffer(true);
        MapMaze& maze = **gd().mapMazeDic.get(101);
        EXPECT_TRUE(maze.bVisible);
        // The giver's guid is the key on both sides: it marks the entrance and also names the
        // job's quest in the saved state.
        EXPECT_EQ(maze.identifier.value_or(""), c.guid);
        EXPECT_GE(maze.type, 1);
        EXPECT_LE(maze.type, 10);
        EXPECT_TRUE(gd().randomMazeResetDic.get(maze.type));
        EXPECT_EQ(gd().getQuest(c.guid).get(), c.getQuest());
        // A recorded job holds its entrance, so this one must go before the next pass, whose giver
        // has a new guid and needs 101 to be free.
        gd().removeQuest(c.guid);
    }
}

TEST_F(NpcFixture, ARefusedJobKeepsItsMazeFromOtherJobs) {
    td().currMapIndex = 1;
    addMazes({101, 102});
    Character& first = npc();
    Character& second = npc();
    first.doViewJob();
    settle();
    answerOffer(false);
    // The link is the entrance's key in mapMazeDic. With two entrances, if the first job drew 101,
    // the second can only get 102.
    const int firstMaze = gd().getQuest(first.guid)->linkedMazeIdx;
    EXPECT_FALSE((*gd().mapMazeDic.get(firstMaze))->bVisible) << "a refused job leaves its maze hidden";
    second.doViewJob();
    settle();
    answerOffer(true);
    const int secondMaze = gd().getQuest(second.guid)->linkedMazeIdx;
    EXPECT_NE(secondMaze, firstMaze);
    EXPECT_EQ((*gd().mapMazeDic.get(secondMaze))->identifier.value_or(""), second.guid);

    // With one free entrance, a refused job holds it and the next offer fails.
    gd().removeQuest(second.guid);
    (*gd().mapMazeDic.get(secondMaze))->reset();
    // The erase comes after the reset because the reset reads this entry. What remains is the
    // first job's entrance, hidden but still held.
    gd().mapMazeDic.erase(secondMaze);
    Character& third = npc();
    third.doViewJob();
    settle();
    EXPECT_EQ(storyLines(), std::vector<std::string>{"S_QUEST_MSG_CREATE_RANDOM_JOB_FAILED"});
}

TEST_F(NpcFixture, AnUntakenJobGoesAfterAnHourAndAMissingStoryQuestIsSkipped) {
    td().currMapIndex = 1;
    addMazes({101});
    Character& c = npc();
    c.doViewJob();
    settle();
    answerOffer(false);
    ASSERT_TRUE(gd().getQuest(c.guid));
    // The job is recorded under this guid, so a new character given the same one stands for the
    // same giver starting again.
    const std::string guid = c.guid;
    // The hour passes on the wall clock alone; the job is dropped when the giver next starts.
    app.wall().advance(3600);
    Character& back = npc([&](Character& v) { v.guid = guid; });
    EXPECT_EQ(gd().getQuest(guid), nullptr);
    EXPECT_EQ(back.getQuest(), nullptr);

    Character& lost = npc([](Character& v) {
        v.bHaveQuest = true;
        v.questId = "Q_NO_SUCH_QUEST";
    });
    EXPECT_EQ(lost.getQuest(), nullptr);
    EXPECT_TRUE(app.log().contains("cannot get the quest data: Q_NO_SUCH_QUEST"));
    ASSERT_TRUE(lost.interact()) << "the use goes on without it";
}

TEST_F(NpcFixture, TheWorldMapsQuestCharactersHoldTheirQuestsAndTheRoguesDeathNamesRealObjects) {
    struct Case {
        const char* map;
        const char* name;
        const char* quest;
    } cases[] = {{"Map1Scene", "Sage Orvin", "Q_Sage_Quiz"},        {"Map1Scene", "Miller Hob", "Q_Miller_Flour"},
                 {"Map1Scene", "Trial Master Kael", "Q_Trial_Of_Ash"}, {"Map1Scene", "Toll Guard", "Q_Open_Road"},
                 {"Map2Scene", "Elder Mara", "Q_Three_Captives"},    {"Map3Scene", "Captain Dorn", "Q_Rogue_Hunt"}};
    // The fixture has already loaded the first map. Keeping the cases grouped by map means that
    // each scene is loaded just once in the loop.
    std::string loaded = "Map1Scene";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (loaded != k.map) {
            app.loadScene(k.map);
            app.step(3);
            loaded = k.map;
        }
        Character* c = scene().getCharacterByName(k.name);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->getQuest(), nullptr);
        EXPECT_EQ(c->getQuest()->identifier, k.quest);
        EXPECT_FALSE(c->getQuest()->msgKeyList.empty()) << "its prototype was found";
        EXPECT_FALSE(c->guid.empty());
    }
    // The rogue is looked up in whichever scene the last case left loaded, so a Map3Scene case has
    // to stay at the end of the table.
    Character* rogue = scene().getCharacterByName("Rogue Varek");
    ASSERT_NE(rogue, nullptr);
    ASSERT_EQ(rogue->removeObjectsWhenDead.size(), 1u);
    ASSERT_EQ(rogue->revealObjectsWhenDead.size(), 1u);
    EXPECT_EQ(rogue->removeObjectsWhenDead[0]->name(), "Rogue Barricade");
    EXPECT_FALSE(rogue->revealObjectsWhenDead[0]->activeSelf()) << "the stash waits for the rogue's death";
    EXPECT_TRUE(rogue->bEnemy && rogue->bHaveTreasure);
    // The captives wait only while their quest is recorded.
    app.loadScene("Map2Scene");
    app.step(3);
    // Elder Mara holds the captives' quest from her start, but nobody has accepted it in this run,
    // so holding alone does not bring the captive out.
    EXPECT_FALSE(scene().findObject("Captive Ilo")->activeSelf());
}
