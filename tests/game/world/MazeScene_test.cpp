// The maze scene: random mazes bound to their job (reset once per new quest, back to their world-map
// entrance), fixed mazes that drop a stale maze index, ghosts, puzzles, teleport questions and the
// world-end choice.
#include <gtest/gtest.h>

#include "content/maps/MapFile.hpp"
#include "engine/physics/volume.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/progression/StoryProcessor.hpp"
#include "game/world/MapData.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/MapMaze.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/MazeScene.hpp"
#include "game/world/MapProps.hpp"
#include "game/world/Player.hpp"
#include "game/world/PuzzleObject.hpp"
#include "tests/game/progression/EndingSupport.hpp"

using namespace eng;

namespace {

// Reads an object's guid from the shipped file, so the tests need no copy of it. A missing file,
// object or guid gives an empty string. The conditional makes the loop run over a temporary list
// that lives as long as the loop, and the guid is returned by value.
std::string guidInFile(const std::string& scene, const std::string& object) {
    std::optional<MapFile> f = MapFile::load(scene);
    for (const MapObjectSpec& o : f ? f->objects : std::vector<MapObjectSpec>{})
        if (o.name == object) return o.fields["guid"].asString().value_or("");
    return {};
}

// The quest is shared with GameData, so a test can keep the returned pointer and watch its state
// change. The identifier is the key by which maze records refer to it.
QuestPtr addQuest(const std::string& id, QuestState state, const std::string& owner = "Ann") {
    auto q = std::make_shared<Quest>();
    q->identifier = id;
    q->ownerName = owner;
    q->state = state;
    GameData::Instance->addQuest(q);
    return q;
}

// gd and td are shortcuts to the current data objects. gd must be read again after each
// setInstance(), because it keeps pointing at the object that was replaced.
struct MazeFixture : ::testing::Test {
    TestApp app;
    GameData* gd = nullptr;
    TempData* td = nullptr;

    void SetUp() override {
        GameData::setInstance(std::make_unique<GameData>());
        gd = GameData::Instance;
        td = TempData::Instance();
        MapData::reset();
    }
    MazeScene* enter(const std::string& scene) {
        app.loadScene(scene);
        app.step(2);
        return MazeScene::Instance;
    }
    // A job quest of the giver "giver-<n>" attached to the record of entrance 203 (map 2) with
    // the maze type; the type is marked for reset as an accepted job does.
    void giveJob(int n, int type) {
        // Each job gets its own quest, but they all share the one record of entrance 203. A second
        // call finds that record and overwrites it: after giveJob(1, 1) and giveJob(2, 1) it names
        // giver-2, and both quests exist.
        addQuest("giver-" + std::to_string(n), QuestState::Accepted);
        MapMazePtr mm = gd->getMapMazeData(203);
        if (!mm) {
            mm = MapMaze::getInstance(203);
            gd->addMapMazeData(203, mm);
        }
        mm->identifier = "giver-" + std::to_string(n);
        mm->type = type;
        mm->bVisible = true;
        mm->questObjImgIndex = 4;
        // The mark is kept per maze type, not per entrance. insert_or_assign() sets it whether it
        // was used up before or is still there.
        gd->randomMazeResetDic.insert_or_assign(type, true);
    }
    // Sets the indexes that a random maze reads on entry, so it must come before enter(). They
    // lead to the expected way back: map 2 gives Map2Scene and maze 203 gives MapMaze_203. Leaving
    // clears the maze index, so call this again before each further entry.
    void enterEntrance203() {
        td->currMapIndex = 2;
        td->currMazeIndex = 203;
    }
    // The teleporter sits on the child "Area" of the maze's entrance and not on the entrance
    // itself. The result is null if any link of that chain is missing.
    static TeleporterBase* exitOf(MazeScene* m) {
        Transform* area = m && m->entrance ? m->entrance->transform().find("Area") : nullptr;
        return area ? area->gameObject().get<TeleporterBase>() : nullptr;
    }
    // Counts the non-empty cells of the fog layer. The result is also 0 when there is no tile map
    // or no such layer, because the loop's condition then fails at once.
    static int fogCells() {
        TileMap* tm = TileMap::instance();
        int fog = tm ? tm->layerIndex("fog") : -1;
        int n = 0;
        for (int y = 0; fog >= 0 && y < tm->height; ++y)
            for (int x = 0; x < tm->width; ++x) n += tm->tile(fog, x, y) != 0;
        return n;
    }
    // Gives the first message of the conversation shown on arrival, or an empty string if none is
    // showing. It runs the game for 0.2 seconds first, so calling it moves the scene on.
    std::string arrivalLine(MazeScene* m) {
        app.advance(0.2);
        StoryProcessor* sp = m ? m->storyProcessor.get() : nullptr;
        if (!sp || !sp->isShowing() || sp->msgKeyList.empty()) return {};
        return sp->msgKeyList.front();
    }
};

}  // namespace

TEST_F(MazeFixture, ARandomMazeResetsOnItsFirstEntryPerQuestAndLeadsBackToItsEntrance) {
    const std::string chest = guidInFile("RM1Scene", "Chest 1");
    // Without a guid from the file, the later checks on the chest would say nothing, so the test
    // stops here.
    ASSERT_FALSE(chest.empty());
    giveJob(1, 1);
    // Played before: the chest opened and the fog partly lifted.
    map_objects::setAsTriggered(chest, false);
    enterEntrance203();
    MazeScene* m = enter("RM1Scene");
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->bRandomMaze);
    ASSERT_TRUE(exitOf(m));
    EXPECT_EQ(exitOf(m)->targetScene, "Map2Scene");
    EXPECT_EQ(exitOf(m)->targetTeleporter, "MapMaze_203");
    // Reset: the chest is closed again, the fog is gone and stored so, the mark is used up.
    EXPECT_FALSE(map_objects::isTriggered(chest, false));
    EXPECT_EQ(fogCells(), 0);
    EXPECT_TRUE(MapData::Instance->getData("MapData_RM1Scene"));
    // The mark for type 1 must go with the reset; if it stayed, the next entry would reset the
    // maze again and lose the player's progress.
    EXPECT_FALSE(gd->randomMazeResetDic.contains(1));
    // "Ann" is the default owner that addQuest() gives the quest, so the line has to be built from
    // the job's record.
    EXPECT_NE(arrivalLine(m).find("Ann"), std::string::npos);
    // The quest object stands for the job.
    Transform* qo = m->objectLayer->find("Quest Object");
    ASSERT_TRUE(qo);
    EXPECT_EQ(qo->gameObject().get<QuestObject>()->questId, "giver-1");

    // Leaving through a teleporter forgets the index; a second entry for the same job resets nothing.
    m->onLeave();
    EXPECT_EQ(td->currMazeIndex, 0);
    map_objects::setAsTriggered(chest, false);
    // The chest has been marked as opened again and the mark for type 1 is used up. This entry
    // must therefore leave the chest open.
    enterEntrance203();
    m = enter("RM1Scene");
    EXPECT_TRUE(map_objects::isTriggered(chest, false));

    // A second job given to a maze of the same type resets it again on its next entry.
    m->onLeave();
    // This job reuses the record of entrance 203 and sets the mark for type 1 again, which is what
    // makes the next entry close the chest.
    giveJob(2, 1);
    enterEntrance203();
    m = enter("RM1Scene");
    EXPECT_FALSE(map_objects::isTriggered(chest, false));
    EXPECT_NE(arrivalLine(m).find("Ann"), std::string::npos);
}

TEST_F(MazeFixture, TheResetLeavesSimpleObjectsAloneAndAFinishedJobTakesTheQuestObjectAway) {
    giveJob(1, 2);
    // The state is changed before the maze is entered, because the scene decides about the quest
    // object from the quest as it finds it.
    gd->getQuest("giver-1")->state = QuestState::Solved;
    enterEntrance203();
    MazeScene* m = enter("RM2Scene");
    ASSERT_TRUE(m);
    app.step(2);
    EXPECT_FALSE(m->objectLayer->find("Quest Object"));
    // A key picked up stays picked up when the maze resets.
    GameObject* key = create("Key", m->objectLayer.get());
    auto& simple = key->add<MapSimpleObject>();
    // The guid is set before the object is marked as triggered, so that the mark is made under
    // this guid.
    simple.guid = "0123456789abcdef0123456789abcdef";
    simple.setAsTriggered();
    // The reset is called directly, because the entry above has already dealt with the mark for
    // type 2. The object's own mark must outlast it, while a chest's mark does not.
    m->resetRandomMaze();
    EXPECT_TRUE(simple.isTriggered());
}

TEST_F(MazeFixture, MissingRecordsLeaveARandomMazePlainWithAWarning) {
    struct Case {
        const char* what;
        bool record, quest;
        const char* warning;
    };
    // The two cases break the chain from index to record to quest at different links: first there
    // is no record for 203, then a record whose identifier leads to no quest. Each has its own
    // warning, so the log shows which link failed.
    for (const Case& c : {Case{"no record", false, false, "cannot get the maze data! mazeIdx: 203"},
                          Case{"no quest", true, false, "cannot get the quest data! identifier: giver-9"}}) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty game data, and gd is read again because the old object has
        // been replaced.
        GameData::setInstance(std::make_unique<GameData>());
        gd = GameData::Instance;
        if (c.record) {
            MapMazePtr mm = MapMaze::getInstance(203);
            mm->identifier = "giver-9";
            mm->type = 3;
            gd->addMapMazeData(203, mm);
            gd->randomMazeResetDic.insert_or_assign(3, true);
        }
        enterEntrance203();
        MazeScene* m = enter("RM3Scene");
        ASSERT_TRUE(m);
        EXPECT_TRUE(app.log().contains(c.warning));
        EXPECT_EQ(arrivalLine(m), "");
        // With a record but no quest, the mark for type 3 must survive, so the reset is still due
        // on a later entry. Without a record no mark was set, and none may appear.
        EXPECT_EQ(gd->randomMazeResetDic.contains(3), c.record);
        m->onLeave();
    }
}

// A battle lost in a random maze goes home without a teleporter, so the index stays set: the
// next maze that is not a random maze is itself.
TEST_F(MazeFixture, AFixedMazeReachedWithAStaleMazeIndexKeepsItsOwnExitAndDropsTheIndex) {
    // The job marks type 1 for reset, and the maze index is set as if a random maze were being
    // entered. A fixed maze must ignore both: the chest stays open and the mark stays in place.
    giveJob(1, 1);
    const std::string chest = guidInFile("Maze1Scene", "Chest 1");
    map_objects::setAsTriggered(chest, false);
    enterEntrance203();
    MazeScene* m = enter("Maze1Scene");
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->bRandomMaze);
    EXPECT_EQ(td->currMazeIndex, 0);
    ASSERT_TRUE(exitOf(m));
    std::optional<MapFile> file = MapFile::load("Maze1Scene");
    // The expected target is taken from the second object in the file, so this check depends on
    // the order of objects there. The "?" keeps a missing field from matching an empty target.
    EXPECT_EQ(exitOf(m)->targetScene, file->objects[1].fields["targetScene"].asString().value_or("?"));
    EXPECT_EQ(arrivalLine(m), "");
    EXPECT_TRUE(map_objects::isTriggered(chest, false));
    EXPECT_TRUE(gd->randomMazeResetDic.contains(1));
}

// ---------------------------------------------------------------- a maze built by hand

namespace {
// Builds a small maze in code, so a test can choose level, ghost areas, slots and pieces. The raw
// pointers belong to the latest build() and must not be used after leave(). The ghost template is
// detached and owned by the fixture, so it serves several builds in a row.
struct HandMaze : ::testing::Test {
    TestApp app;
    std::unique_ptr<GameObject> ghostTmpl = GameObject::makeDetached("GhostTemplate");
    GameObject *ctl = nullptr, *objects = nullptr, *characters = nullptr, *enemies = nullptr, *ghostLayer = nullptr;
    MazeScene* maze = nullptr;

    void SetUp() override {
        ghostTmpl->add<Ghost>();
        GameData::setInstance(std::make_unique<GameData>());
        TempData::Instance();
    }
    // The maze with `areas` ghost areas; fill adds objects before it starts.
    MazeScene* build(int enemyLv, int areas, const std::function<void()>& fill = {}) {
        ctl = create("Scene Controller");
        // The controller stays inactive while its fields are set, because activating it starts the
        // scene. Layers, template or level set after that would come too late.
        ctl->setActive(false);
        maze = &ctl->add<MazeScene>();
        maze->bCreatePlayer = false;
        maze->bShowEvent = false;
        objects = create("Objects");
        characters = create("Characters");
        enemies = create("Enemies");
        // The ghost layer hangs under the objects, so it is destroyed along with them in leave().
        ghostLayer = create("Ghost Layer", &objects->transform());
        for (int i = 0; i < areas; ++i) {
            GameObject* a = create("Ghost Area", &ghostLayer->transform());
            // Areas one unit wide are placed four apart, at x = 0, 4 and so on, so they never
            // overlap.
            a->transform().setPosition({float(i) * 4, 0, 0});
            a->add<BoxVolume>().size = {1, 1, 1};
        }
        maze->objectLayer = &objects->transform();
        maze->characterLayer = &characters->transform();
        maze->enemyLayer = &enemies->transform();
        maze->ghostTemplate = ghostTmpl.get();
        maze->ghostLayer = &ghostLayer->transform();
        maze->enemyLv = enemyLv;
        maze->bGenerateGhost = true;
        // This is the number for the whole maze and not per area: the tests build two areas and
        // expect three ghosts.
        maze->ghostNumber = 3;
        // The hook runs after the layers exist, because slot() and piece() attach to the objects
        // layer, and before activation, so the scene starts with the puzzle in place.
        if (fill) fill();
        ctl->setActive(true);
        app.step();
        return maze;
    }
    void leave() {
        // onExit() comes before the objects are destroyed, while the enemies are still there to be
        // remembered for the next build.
        maze->onExit();
        for (GameObject* g : {ctl, objects, characters, enemies}) destroy(g);
        app.step();
    }
    // Enemies that are gone or have no data are skipped, so the length of the list is also the
    // number of usable ghosts.
    std::vector<int> ghostLevels() const {
        std::vector<int> out;
        for (auto& e : maze->mapEnemies)
            if (e && e->data) out.push_back(e->data->level);
        return out;
    }
    int slots = 0, pieces = 0;
    // Slots lie along y = 0, two units apart, in the order they are made, so the first is at x = 0
    // and the second at x = 2. The counter is not reset by build().
    PuzzleReceiver& slot(int target) {
        GameObject* g = create("Slot", &objects->transform());
        g->transform().setPosition({float(slots++) * 2, 0, 0});
        g->add<BoxVolume>().size = {0.4f, 0.4f, 1};
        auto& r = g->add<PuzzleReceiver>();
        r.targetAnswer = target;
        return r;
    }
    // Pieces start along y = 10, well away from the slots, so none lies in a slot until lay() puts
    // it there.
    PuzzleObject& piece(int answer) {
        GameObject* g = create("Piece", &objects->transform());
        g->transform().setPosition({float(pieces++) * 2, 10, 0});
        g->add<BoxVolume>().size = {0.3f, 0.3f, 1};
        auto& p = g->add<PuzzleObject>();
        p.answer = answer;
        return p;
    }
    // The piece lies in the slot.
    void lay(PuzzleReceiver& r, PuzzleObject& p) {
        p.transform().setPosition(r.transform().position());
        // The link is also set by hand, so that the slot holds this very piece whatever the
        // volumes report; the steps then let the slot work with it.
        r.connectedObj = &p;
        app.step(2);
    }
    // True once the alert is shown and has stopped moving, false after two seconds without one.
    // Assert it before using alertDlg, which can be null until then.
    bool alertUp() {
        return app.runUntil([&] { return maze->isShowingAlert() && maze->alertDlg && !maze->alertDlg->bAnimating; }, 2.0);
    }
    bool confirmUp() {
        return app.runUntil([&] { return maze->isShowingConfirm() && !maze->confirmDlg->bAnimating; }, 2.0);
    }
};
}  // namespace

TEST_F(HandMaze, GhostsTakeTheMazeLevelRaisedByTheDifficultyAndCappedAtTen) {
    struct Case {
        int enemyLv, notoriety, level;
    };
    // Level 3 with a notoriety of 2500 becomes 6, level 12 is cut to 10, and level 7 without
    // notoriety stays 7.
    for (const Case& c : {Case{3, 2500, 6}, Case{12, 0, 10}, Case{7, 0, 7}}) {
        SCOPED_TRACE(c.enemyLv);
        GameData::Instance->notoriety = c.notoriety;
        build(c.enemyLv, 2);
        // Comparing with a list of three equal levels checks the number of ghosts and the level of
        // each at once.
        EXPECT_EQ(ghostLevels(), std::vector<int>(3, c.level));
        leave();
        // The enemies remembered by leave() are dropped here. Otherwise the next case would get
        // these ghosts back with their old level instead of new ones.
        TempData::Instance()->sceneEnemies.clear();
        TempData::Instance()->enemyDic.clear();
    }
}

TEST_F(HandMaze, RestoredEnemiesMeanNoNewGhostsAndNoGhostAreaMeansNoGhost) {
    build(4, 2);
    ASSERT_EQ(maze->mapEnemies.size(), 3u);
    leave();
    build(4, 2);
    // Three and not six: the ghosts restored from the first visit take the place of new ones.
    EXPECT_EQ(maze->mapEnemies.size(), 3u);
    leave();
    // With no enemies to restore, the maze would now generate ghosts, so the empty list below is
    // due to the missing area alone.
    TempData::Instance()->sceneEnemies.clear();
    build(4, 0);
    EXPECT_TRUE(maze->mapEnemies.empty());
    EXPECT_TRUE(app.log().contains("there is no ghost area! no ghost is generated."));
}

TEST_F(HandMaze, APuzzleQuestionNeedsTheQuestAndEverySlotFilledAndAWrongAnswerFights) {
    PuzzleReceiver *a = nullptr, *b = nullptr;
    PuzzleObject *one = nullptr, *two = nullptr;
    // The slots and pieces are made inside the hook, because their layer exists only during
    // build(). The pointers are therefore valid only after this call.
    build(5, 1, [&] {
        a = &slot(1);
        b = &slot(2);
        one = &piece(1);
        two = &piece(2);
    });
    // Without the quest: nothing to do, nothing asked.
    maze->triggerAnswerRoutine("q-puzzle");
    // Time is run before checking that nothing was asked, so a question that opens with a delay
    // would still be caught.
    app.advance(0.3);
    EXPECT_FALSE(maze->isShowingConfirm());
    addQuest("q-puzzle", QuestState::Accepted);
    // One slot empty: the not-finished line, no question.
    lay(*a, *one);
    maze->triggerAnswerRoutine("q-puzzle");
    app.advance(0.3);
    EXPECT_FALSE(maze->isShowingConfirm());
    // Both filled, crosswise: a wrong answer, then a fight at the maze's level.
    one->transform().setPosition({0, 10, 0});
    app.step(2);
    // Slot a wants answer 1 and gets piece 2, and slot b wants 2 and gets piece 1. Every slot is
    // filled, so the question is asked, and the answer is wrong.
    lay(*a, *two);
    lay(*b, *one);
    maze->triggerAnswerRoutine("q-puzzle");
    ASSERT_TRUE(confirmUp());
    maze->doConfirmOkay();
    ASSERT_TRUE(alertUp());
    // A description without a Text component gives an empty string, so the comparison fails with a
    // message instead of a crash.
    EXPECT_EQ(maze->alertDlg->desc->get<eng::Text>() ? maze->alertDlg->desc->get<eng::Text>()->text
                                                        : std::string(),
              MyScene::popupText("S_ALERT_ANSWER_PUZZLE_WRONG"));
    maze->alertDlg->doOkay();
    app.advance(0.5);
    // The 5 is the enemy level passed to build(), so the fight takes the maze's level.
    EXPECT_EQ(TempData::Instance()->meetEnemyLevel, 5);
}

TEST_F(HandMaze, ARightAnswerCompletesTheQuestOnceAndPiecesInPlaceCompleteNothingAgain) {
    PuzzleReceiver *a = nullptr, *b = nullptr;
    PuzzleObject *one = nullptr, *two = nullptr;
    build(5, 1, [&] {
        a = &slot(1);
        b = &slot(2);
        one = &piece(1);
        two = &piece(2);
    });
    lay(*a, *one);
    lay(*b, *two);
    // The quest is added after the pieces are laid. The routine must therefore judge the slots as
    // they stand when the question is answered, not by earlier reports.
    QuestPtr q = addQuest("q-puzzle", QuestState::Accepted);
    maze->triggerAnswerRoutine("q-puzzle");
    ASSERT_TRUE(confirmUp());
    maze->doConfirmOkay();
    ASSERT_TRUE(alertUp());
    maze->alertDlg->doOkay();
    app.advance(0.5);
    EXPECT_EQ(q->state, QuestState::Completed);
    // Re-entering with the pieces still in place: the slots report while rebuilding.
    const int completed = int(q->state);
    // This repeats the report that a slot makes for a piece already in place. The quest is
    // Completed by now and has to stay so.
    maze->didPutPuzzleObject("q-puzzle", 2, "", true);
    EXPECT_EQ(int(q->state), completed);
    EXPECT_TRUE(app.log().contains("[didPutPuzzleObject] ########### targetAnswer: 2, bCorrect: true"));
    // The last piece used up is reported as the last one.
    PuzzleObject* p1 = a->connectedObj.get();
    PuzzleObject* p2 = b->connectedObj.get();
    p1->gameObject().setActive(false);
    // The first piece is not the last, because the second is still active. Each piece is switched
    // off before it is reported, so the answer depends on the pieces that remain.
    EXPECT_FALSE(maze->didDestroyPuzzleObject(p1));
    p2->gameObject().setActive(false);
    EXPECT_TRUE(maze->didDestroyPuzzleObject(p2));
}

TEST_F(HandMaze, ATeleportQuestionNeedsASceneName) {
    build(1, 1);
    maze->doTeleport("");
    EXPECT_TRUE(app.log().contains("param is null!"));
    EXPECT_FALSE(maze->isShowingConfirm());
    // A named scene opens the question first, and the scene changes only after the confirmation.
    maze->doTeleport("Maze2Scene");
    ASSERT_TRUE(confirmUp());
    maze->doConfirmOkay();
    EXPECT_TRUE(app.runUntil([&] { return app.currentScene() == "Maze2Scene"; }, 3.0));
}

// Runs in the shipped MazeCoastRuinScene rather than the hand-built maze, as it needs that scene's
// Emma and its ending processor. Each ending is played through to the credits.
TEST_F(MazeFixture, TheWorldEndChoiceSetsTheWorldMovesOrKillsEmmaAndEndsInTheCredits) {
    struct Case {
        Const::WorldEndCond cond;
        bool emmaStays;
        const char* alert2;
    };
    for (const Case& c : {Case{Const::WorldEndCond::Madness, false, "Story/S_STORY_THE_END_MADNESS_ALERT_2"},
                          Case{Const::WorldEndCond::Peace, true, "Story/S_STORY_THE_END_PEACE_ALERT_2"}}) {
        SCOPED_TRACE(int(c.cond));
        // New game data for each case keeps the first case's worldCond from satisfying the check
        // in the second.
        GameData::setInstance(std::make_unique<GameData>());
        MazeScene* m = enter("MazeCoastRuinScene");
        ASSERT_TRUE(m && m->bHandleTheEndCond && m->theEndProcessor);
        // Emma must be there before the choice, otherwise her absence after Madness would prove
        // nothing.
        ASSERT_TRUE(m->getCharacterByName("Emma"));
        m->processTheEndCond(c.cond);
        EXPECT_EQ(GameData::Instance->worldCond, c.cond);
        // Emma fades out and goes (1 s each).
        app.advance(2.2);
        EXPECT_EQ(m->getCharacterByName("Emma") != nullptr, c.emmaStays);
        // The epilogue read to its end; three alerts follow, then the credits.
        ASSERT_TRUE(endingtest::tapThrough(app, m->theEndProcessor.get()));
        std::vector<std::string> texts;
        for (int i = 0; i < 3; ++i) {
            // Each alert is waited for until it stands still, read and then closed, which brings
            // up the next. The index in the message tells which of the three did not appear.
            ASSERT_TRUE(app.runUntil([&] { return m->isShowingAlert() && !m->alertDlg->bAnimating; }, 3.0)) << i;
            texts.push_back(m->alertDlg->desc->get<eng::Text>()->text);
            m->alertDlg->doOkay();
            app.advance(0.5);
        }
        // The second text depends on the choice and takes a number, 50 for Peace and 1 for
        // Madness. The third is the same for both endings.
        EXPECT_EQ(texts[1], MyUtils::getString(c.alert2, {c.cond == Const::WorldEndCond::Peace ? 50 : 1}).value_or(""));
        EXPECT_EQ(texts[2], MyUtils::getString("Story/S_STORY_THE_END_ALERT_3").value_or(""));
        ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "CreditScene"; }, 3.0));
        // The maze must be recorded as the previous scene when the credits start.
        EXPECT_EQ(TempData::Instance()->lastSceneName.value_or(""), "MazeCoastRuinScene");
    }
}
