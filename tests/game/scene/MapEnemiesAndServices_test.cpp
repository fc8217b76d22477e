// The map enemies of a game scene across visits, random objects per visit, objects removed by
// name, the town and devil portals, and the developers' test scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/scene/TestingScene.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/Player.hpp"
#include "tests/engine/ui_test_support.hpp"
#include "tests/game/scene/MapSceneTestSupport.hpp"

using namespace eng;


// A visit is entered and left twice with TempData as the link: leaving writes the scene's list and
// the records, entering makes enemies from them.
TEST_F(MapSceneFixture, EnemiesAreRecordedOnExitAndMadeAgainOnReturn) {
    Visit first = enter();
    EXPECT_TRUE(first.scene->mapEnemies.empty()) << "a first visit makes no enemies";
    EXPECT_EQ(first.scene->initEnemies(), 0);

    int calls = 0;
    // The callback receives the new object and counts its calls, so the count below shows that it
    // ran exactly once and before the call returned.
    first.scene->createEnemy({1, 2}, false, [&](const GameObject* g) {
        ++calls;
        EXPECT_EQ(g->name(), "Enemy");
    });
    first.scene->createEnemy({5, 5}, false);
    ASSERT_EQ(calls, 1) << "the callback runs before createEnemy returns";
    ASSERT_EQ(living(first).size(), 2u);
    MapEnemy* kept = living(first)[0];
    // Moved away from where it was made, so the second visit must show the place at exit, (3, 4),
    // and not the first one, (1, 2).
    kept->transform().setPosition({3, 4, 0});  // it wandered
    const std::string oldGuid = kept->getGuid();
    // The second one touched the player: it fights and leaves the list.
    living(first)[1]->fight();
    ASSERT_EQ(living(first).size(), 1u);
    leave(first);

    Visit second = enter();
    auto again = living(second);
    ASSERT_EQ(again.size(), 1u);
    // Only the place and the normal state carry over. A guid kept from an earlier visit does not
    // find this enemy again, in contrast to a ghost made with a given guid.
    EXPECT_NE(again[0]->getGuid(), oldGuid) << "a new record";
    Vec3 p = again[0]->transform().position();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 4);
    EXPECT_EQ(again[0]->data->status, EnemyData::Status::Normal);

    // After clearing, the recorded lists name guids without records: nothing is made.
    second.scene->clearEnemies();
    EXPECT_TRUE(second.scene->mapEnemies.empty());
    EXPECT_TRUE(TempData::Instance()->enemyDic.empty());
    leave(second);
    // Empties the records once more after the exit, so the third visit surely has none to build
    // from.
    TempData::Instance()->enemyDic.clear();
    Visit third = enter();
    EXPECT_TRUE(third.scene->mapEnemies.empty());
    EXPECT_EQ(third.scene->initEnemies(), 0);
}

// A ghost's status moves from Dying to Death when the scene is entered again. The record remains
// afterwards, so the ghost is known as beaten and is not made a second time.
TEST_F(MapSceneFixture, ABeatenGhostDissolvesOnReturnAndStaysCounted) {
    Visit first = enter();
    first.scene->createGhost({2, 2}, "npc-guid-1", 7);
    first.scene->createGhost({4, 4}, "", 3);
    ASSERT_EQ(living(first).size(), 2u);
    EXPECT_EQ(living(first)[0]->getGuid(), "npc-guid-1");
    EXPECT_EQ(living(first)[0]->data->life, -1);
    EXPECT_FALSE(living(first)[1]->getGuid().empty()) << "an empty guid gets a new one";
    EXPECT_EQ(first.scene->getEnemy("npc-guid-1"), living(first)[0]);
    EXPECT_EQ(first.scene->getEnemy("nobody"), nullptr);
    leave(first);
    // The battle beat the first ghost.
    TempData::Instance()->enemyDic.find("npc-guid-1")->second->status = EnemyData::Status::Dying;

    // Forgets the sounds of the first visit, so the single play counted below belongs to the
    // dissolving ghost.
    app.audio().clear();
    Visit second = enter();
    ASSERT_EQ(living(second).size(), 1u) << "the beaten ghost left the list at once";
    EXPECT_EQ(TempData::Instance()->enemyDic.find("npc-guid-1")->second->status, EnemyData::Status::Death);
    // Long enough for the dissolve to end, with the death sound played once and the object
    // removed.
    app.advance(3.2);
    EXPECT_EQ(app.audio().playCount("death/death_ghost_sound"), 1);
    int ghostsLeft = 0;
    // The search can still return objects that are about to be destroyed, so those are left out of
    // the count.
    for (Ghost* g : findAll<Ghost>(true))
        if (!g->gameObject().goingAway()) ++ghostsLeft;
    EXPECT_EQ(ghostsLeft, 1) << "the dissolved one is gone";
    // Entering again counts the dead ghost's record but makes nothing of it.
    second.scene->clearEnemies();
    // clearEnemies has emptied the records, so the dead ghost is put back by hand to set up the
    // state of a later entry.
    TempData::Instance()->enemyDic.insert_or_assign("npc-guid-1", EnemyData::getInstance(
        "npc-guid-1", EnemyData::Type::Ghost, EnemyData::Status::Death, 7, -1));
    // The list names two guids but only one has a record. initEnemies returns 1: the dead ghost
    // counts, the unknown guid does not, and neither becomes an object.
    TempData::Instance()->sceneEnemies.insert_or_assign(MyUtils::getCurrentSceneName(),
                                                        std::vector<std::string>{"npc-guid-1", "gone"});
    EXPECT_EQ(second.scene->initEnemies(), 1);
    EXPECT_TRUE(second.scene->mapEnemies.empty());
}

namespace {
// The name of the scene the visits play in.
struct NamedScene : MyUtils::SceneBuildList {
    std::string name;
    std::vector<std::string> sceneNames() const override { return {name}; }
    std::string activeSceneName() const override { return name; }
};
}  // namespace

// The records of all scenes lie in one dictionary, while the lists of guids are kept per scene.
// Clearing empties the dictionary, so a list left behind by another scene points at nothing.
TEST_F(MapSceneFixture, ClearingTheEnemiesInOneSceneForgetsThoseOfEveryScene) {
    auto scenes = std::make_shared<NamedScene>();
    MyUtils::SceneBuildList::install(scenes);
    scenes->name = "FieldA";
    Visit a = enter();
    a.scene->createEnemy({1, 1}, false);
    a.scene->createGhost({2, 2}, "npc-a", 4);
    leave(a);
    ASSERT_EQ(TempData::Instance()->sceneEnemies.find("FieldA")->second.size(), 2u);

    scenes->name = "FieldB";
    Visit b = enter();
    b.scene->createEnemy({3, 3}, false);
    // A Ref becomes false once its object is destroyed, so it can be tested after the enemy has
    // dissolved, when a plain pointer could not.
    Ref<GameObject> here(&living(b)[0]->gameObject());
    b.scene->clearEnemies();
    EXPECT_TRUE(b.scene->mapEnemies.empty());
    EXPECT_TRUE(TempData::Instance()->enemyDic.empty());
    app.advance(0.5);
    EXPECT_FALSE(here) << "the enemies here dissolve";
    leave(b);

    // The first scene's list still names its two enemies, but their records are gone.
    scenes->name = "FieldA";
    Visit again = enter();
    EXPECT_TRUE(again.scene->mapEnemies.empty());
    EXPECT_EQ(TempData::Instance()->sceneEnemies.find("FieldA")->second.size(), 2u);
    // The list still has two entries, yet 0 is returned, because what counts is the records found
    // and not the guids listed.
    EXPECT_EQ(again.scene->initEnemies(), 0);
    EXPECT_TRUE(again.scene->mapEnemies.empty());
}

TEST_F(MapSceneFixture, OnlyActiveEnemiesWithARecordAreRecordedOnExit) {
    Visit v = enter();
    // One enemy for each situation: the first loses its record, the second is switched off, the
    // third stays as it is and is the one to be stored.
    for (int i = 0; i < 3; ++i) v.scene->createEnemy({float(i), 0}, false);
    std::vector<MapEnemy*> all = living(v);
    all[0]->data = nullptr;
    all[1]->gameObject().setActive(false);
    const std::string kept = all[2]->getGuid();
    leave(v);
    // Logged once, for the enemy without data. The inactive one is passed over without this
    // message.
    EXPECT_EQ(app.log().count("there is no enemy data!"), 1);
    const auto& list = TempData::Instance()->sceneEnemies.find(MyUtils::getCurrentSceneName())->second;
    EXPECT_EQ(list, std::vector<std::string>{kept});
    // The record of the inactive enemy is gone as well, so the dictionary holds just what the list
    // names.
    EXPECT_EQ(TempData::Instance()->enemyDic.size(), 1u);
}

TEST_F(MapSceneFixture, MissingTemplatesWarnAndMakeNothing) {
    Visit v = enter();
    // Both templates are removed after the scene has started, so the two calls below meet null
    // ones. They log a warning and do not run the callback, as there is no object to hand over.
    v.scene->enemyTemplate = nullptr;
    v.scene->ghostTemplate = nullptr;
    int calls = 0;
    v.scene->createEnemy({0, 0}, true, [&](const GameObject*) { ++calls; });
    v.scene->createGhost({0, 0}, "g", 1, [&](const GameObject*) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(app.log().contains("enemyTemplate is null!"));
    EXPECT_TRUE(app.log().contains("ghostTemplate is null!"));
}

TEST_F(MapSceneFixture, PausingTheSceneHoldsItsEnemiesAndResumingRestoresThem) {
    Visit v = enter();
    v.scene->createEnemy({0, 0}, false);
    MapEnemy* e = living(v)[0];
    Steering* s = e->m_moving.get();
    ASSERT_NE(s, nullptr);
    // Distinct values for the two limits, so that the check after resuming would notice if they
    // were swapped or replaced by defaults.
    s->maxSpeed = 2.5f;
    s->maxForce = 0.5f;
    s->velocity = {1, 0};
    v.scene->pauseAllEnemies();
    EXPECT_EQ(s->maxSpeed, 0);
    EXPECT_EQ(s->maxForce, 0);
    EXPECT_EQ(s->velocity.x, 0);
    // Pausing again keeps the limits it had.
    e->pause();
    // The enemy has been paused twice by now. The limits come back as 2.5 and 0.5, so the second
    // pause did not save the zeros set by the first one as the limits to restore.
    v.scene->resumeAllEnemies();
    EXPECT_FLOAT_EQ(s->maxSpeed, 2.5f);
    EXPECT_FLOAT_EQ(s->maxForce, 0.5f);
    EXPECT_FLOAT_EQ(s->velocity.x, 0) << "the steering picks its way up again";
}

namespace {
// Has to run while the scene is being set up, since the rolls are made on entry. In these tests a
// chance of 100 keeps each chest, 0 removes each one, and 50 leaves it to the roll.
void addChests(Visit& v, const std::vector<std::string>& guids, int chance) {
    for (const std::string& g : guids) {
        GameObject* o = create("Chest " + g, &v.objects->transform());
        Chest& c = o->add<Chest>();
        c.guid = g;
        c.appearChance = chance;
        c.rewardMoney = 100;
    }
}
// Lists the guids of the chests that stay, in child order. A chest rolled out is still a child
// until its destruction is carried out, so objects going away are skipped.
std::vector<std::string> shown(const Visit& v) {
    std::vector<std::string> out;
    for (size_t i = 0; i < v.objects->transform().childCount(); ++i) {
        GameObject& g = v.objects->transform().childAt(i)->gameObject();
        if (!g.goingAway() && g.get<Chest>()) out.push_back(g.get<Chest>()->guid);
    }
    return out;
}
}  // namespace

TEST_F(MapSceneFixture, RandomObjectsRollOnTheFirstVisitAndComeBackTheSame) {
    // A fixed seed makes the rolls repeatable. The checks below need a mixed result, with at least
    // two chests kept and at least one left out, and another seed might not give one.
    Random::seed(7);
    const std::vector<std::string> guids = {"a", "b", "c", "d", "e", "f", "g", "h"};
    Visit first = enter([&](Visit& v) { addChests(v, guids, 50); });
    std::vector<std::string> firstSet = shown(first);
    ASSERT_FALSE(firstSet.empty());
    ASSERT_LT(firstSet.size(), guids.size()) << "the seed should leave some out";
    // An object recorded early in the first visit does not make the later ones look like a
    // return: several appear.
    ASSERT_GE(firstSet.size(), 2u);
    // The one that appeared changes its reward; the record restores the first one.
    leave(first);
    // Two returns in a row: the second reads what the first wrote on leaving, so the set must
    // survive being recorded again. A fresh roll at 50 would hardly give the same set twice.
    for (int visit = 0; visit < 2; ++visit) {
        Visit again = enter([&](Visit& v) { addChests(v, guids, 50); });
        EXPECT_EQ(shown(again), firstSet);
        leave(again);
    }
}

TEST_F(MapSceneFixture, RandomObjectsWithoutAGuidRollAndRecordOnEveryVisit) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        // Both chests have an empty guid and full chance, so both must appear on each of the two
        // visits.
        Visit v = enter([&](Visit& vv) { addChests(vv, {"", ""}, 100); });
        EXPECT_EQ(shown(v).size(), 2u);
        leave(v);
    }
    const auto& rec = TempData::Instance()->sceneAppearedRandomObjs.find("TestField")->second;
    EXPECT_EQ(rec.size(), 1u) << "both share the key of the empty guid";
    // They roll again on a later visit instead of coming back from the record: with no chance,
    // both go although the scene holds a record under their (empty) guid.
    Visit v = enter([&](Visit& vv) { addChests(vv, {"", ""}, 0); });
    // With a chance of 0 a fresh roll removes both. Had the record from the earlier visits been
    // used, at least one of them would still be here.
    EXPECT_TRUE(shown(v).empty());
}

TEST_F(MapSceneFixture, DuplicatedRandomGuidsAreReported) {
    // Full chance, so that no chest is rolled away and the duplicate is certain to be there for
    // the check.
    Visit v = enter([&](Visit& vv) { addChests(vv, {"x", "x", "y"}, 100); });
    v.scene->checkRandomObjGuids(&v.objects->transform());
    // Two chests share x, and the report comes once, for the second of them. The list below holds
    // x a single time.
    EXPECT_EQ(app.log().count("duplicated guid: <color=red>x</color>, obj name: Chest x"), 1);
    EXPECT_EQ(v.scene->objGuidList, (std::vector<std::string>{"x", "y"}));
}

TEST_F(MapSceneFixture, RemovingObjectsByKindAndMode) {
    // Either destroyed or hidden is true in a case, not both. The hooks column tells whether the
    // removal notice reached the object: hiding does not send it, nor does fading out a chest,
    // while removing a chest at once does.
    struct Case {
        const char* what;
        enum Kind { Char, Obstacle, Plain } kind;
        bool immediately, onlyHide;
        bool destroyed, hidden;
        int hooks, deathSounds;
    };
    const Case cases[] = {
        {"character, at once, hide", Case::Char, true, true, false, true, 0, 0},
        {"character, at once, remove", Case::Char, true, false, true, false, 1, 0},
        {"character, fade, hide", Case::Char, false, true, false, true, 0, 0},
        {"character, fade, remove", Case::Char, false, false, true, false, 1, 1},
        {"obstacle, at once, remove", Case::Obstacle, true, false, true, false, 1, 0},
        {"obstacle, fade, hide", Case::Obstacle, false, true, false, true, 0, 0},
        {"obstacle, fade, remove", Case::Obstacle, false, false, true, false, 1, 0},
        {"chest, fade, remove", Case::Plain, false, false, true, false, 0, 0},
        {"chest, at once, remove: a map object's hook runs", Case::Plain, true, false, true, false, 1, 0},
        {"chest, at once, hide", Case::Plain, true, true, false, true, 0, 0},
    };
    Visit v = enter();
    int slashes = 0;
    SoundManager::setListener([&](const std::string& name, bool) { slashes += name == "attack/attack_slash_sound"; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene and one listener, so the counter starts from zero in each.
        slashes = 0;
        GameObject* layer = c.kind == Case::Char ? v.characters : v.objects;
        GameObject* o = create("Target", &layer->transform());
        MapObject* mo = nullptr;
        Character* ch = nullptr;
        if (c.kind == Case::Char) mo = ch = &o->add<Character>();
        else if (c.kind == Case::Obstacle) mo = &o->add<MapObstacle>();
        else mo = &o->add<Chest>();
        // Follows the object after the removal, since the plain pointers mo and ch must not be
        // used once the advance below may have destroyed it.
        Ref<GameObject> ref(o);
        v.scene->removeObject("Target", c.immediately, c.onlyHide);
        // Destruction waits for the end of the frame: the hooks can be asked now. The removal
        // notice pauses the object; a character removed with a fade dies with its sound.
        EXPECT_EQ(mo->bPaused ? 1 : 0, c.hooks);
        if (ch) {
            EXPECT_EQ(slashes, c.deathSounds);
        }
        // A character fades for a second and is destroyed a second after its fade.
        app.advance(c.kind == Case::Char ? 2.2 : 1.2);
        EXPECT_EQ(!ref, c.destroyed);
        // A hidden object is still there and still has its name. It is destroyed by hand so that
        // the next case's Target is the only object the scene can find under it.
        if (ref) {
            EXPECT_EQ(!ref->activeSelf(), c.hidden);
            destroy(ref.get());
            app.step();
        }
    }
    SoundManager::setListener({});
    // The two failures log different messages: an empty name is reported as not found, an unknown
    // name as a null object.
    v.scene->removeObject("", true, false);
    EXPECT_TRUE(app.log().contains("cannot find the object: "));
    v.scene->removeObject("Nothing Here", true, false);
    EXPECT_TRUE(app.log().contains("object is null!"));
}

// At most one of the two portals can be entered at a time: making either one closes the other at
// once, while its object stays active until the particles have gone.
TEST_F(MapSceneFixture, TownAndDevilPortalsHideEachOtherAndArrivalPortalsLastOneSecond) {
    Visit v = enter();
    int called = 0;
    v.scene->createDevilPortal({1, 1}, 30, [&] { ++called; });
    app.step(2);
    ASSERT_TRUE(v.scene->devilPortal);
    // The callback has run exactly once after two frames. The calls below pass an empty one, which
    // is accepted too.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(v.scene->devilPortal->targetScene(), "MazeDevildomScene");
    EXPECT_EQ(v.scene->devilPortal->gameObject().name(), "DevilPortal");
    EXPECT_TRUE(v.scene->devilPortal->gameObject().activeSelf());

    v.scene->createTownPortal(2, {3, 3}, 30, {});
    app.step(2);
    ASSERT_TRUE(v.scene->portal);
    EXPECT_EQ(v.scene->portal->targetScene(), "City2Scene");
    EXPECT_EQ(v.scene->portal->targetSpot(), "Town Portal Area");
    EXPECT_TRUE(v.scene->portal->gameObject().activeSelf());
    // A hidden portal closes at once and goes once its particles died out.
    EXPECT_FALSE(v.scene->devilPortal->isTeleporterEnabled()) << "the town portal hid the devil portal";
    // Just over the second the particles need, after which the hidden portal's object is inactive.
    app.advance(1.1);
    EXPECT_FALSE(v.scene->devilPortal->gameObject().activeSelf());

    v.scene->createDevilPortal({1, 1}, 30, {});
    EXPECT_FALSE(v.scene->portal->isTeleporterEnabled()) << "and the reverse";
    app.advance(1.1);
    EXPECT_FALSE(v.scene->portal->gameObject().activeSelf());

    v.scene->displayTownPortal({5, 6});
    EXPECT_TRUE(v.scene->portal->gameObject().activeSelf());
    EXPECT_FALSE(v.scene->portal->isTeleporterEnabled()) << "an arrival portal cannot be entered";
    Vec3 p = v.scene->portal->transform().position();
    EXPECT_FLOAT_EQ(p.x, 5);
    // The arrival portal lasts two seconds in all. It is checked at 1.9 s, when it is still
    // active, and at 2.1 s, when it is not.
    app.advance(1.9);
    EXPECT_TRUE(v.scene->portal->gameObject().activeSelf());
    app.advance(0.2);
    EXPECT_FALSE(v.scene->portal->gameObject().activeSelf()) << "gone after 1 s and 1 s for its particles";

    // This form takes no position and looks for a portal spot in the scene. The test scene has
    // none, so the call ends with a log entry.
    v.scene->createTownPortal(1, 30);
    EXPECT_TRUE(app.log().contains("cannot get the town portal spot!"));
}

// Three villagers are made during setup, and only the middle one has a quest id. The empty ids of
// the other two must not show up in the list of related quests.
TEST_F(MapSceneFixture, CharactersByTypeIndexAndName) {
    Visit v = enter([](Visit& vv) {
        for (int i = 0; i < 3; ++i) {
            GameObject* o = create("Npc" + std::to_string(i), &vv.characters->transform());
            Character& c = o->add<Character>();
            c.type = CharacterType::Villager;
            c.questId = i == 1 ? "Q1" : "";
        }
    });
    EXPECT_EQ(v.scene->getCharacterList(CharacterType::Villager).size(), 3u);
    // With three villagers the valid indexes are 0 to 2. One past the end and a negative one both
    // give null.
    for (int index : {3, -1}) EXPECT_EQ(v.scene->getCharacter(CharacterType::Villager, index), nullptr) << index;
    EXPECT_NE(v.scene->getCharacter(CharacterType::Villager, 2), nullptr);
    EXPECT_NE(v.scene->getCharacterByName("Npc1"), nullptr);
    EXPECT_EQ(v.scene->getCharacterByName("Nobody"), nullptr);
    EXPECT_TRUE(app.log().contains("there is no character named Nobody"));
    EXPECT_EQ(v.scene->getRelatedQuestIds(), (std::vector<std::string>{"Q1"}));
}

namespace {
// The entries differ in form, with folders, with an extension and as a bare name, so the test sees
// that the logged names are cut down to the last part without its extension.
struct FixedSceneList : MyUtils::SceneBuildList {
    std::vector<std::string> sceneNames() const override {
        return {"Scenes/LoadingScene.scene", "TitleScene", "Scenes/World/HomeScene.unity"};
    }
    std::string activeSceneName() const override { return "TestingScene"; }
};
}  // namespace

TEST(TestingSceneHooks, TheTestPanelLogsItsHooksAndTheSceneList) {
    TestApp app;
    MyUtils::SceneBuildList::install(std::make_shared<FixedSceneList>());
    GameObject* ctl = create("Scene Controller");
    // Inactive until its fields are filled, so that the scene starts without a player or event
    // display and with its canvas and dialog already set.
    ctl->setActive(false);
    auto& scene = ctl->add<TestingScene>();
    scene.bCreatePlayer = false;
    scene.bShowEvent = false;
    GameObject* canvas = uitest::canvas("UICanvas");
    scene.UICanvas = &canvas->transform();
    scene.testingDlg = &uitest::element(canvas, "Testing Dialog", {100, 100, 400, 300})->add<MyDialog>();
    scene.testingDlg->gameObject().setActive(false);
    ctl->setActive(true);
    app.step();
    // The first press logs index 0, shows the dialog and lists the scenes; each further press
    // raises the index by one and switches the dialog the other way.
    scene.testing1();
    // Scenes/World/HomeScene.unity becomes HomeScene, for example. The list has three entries, so
    // index 3 is past its end and is logged with an empty name.
    for (const char* line : {"[testing1] >>> testingIndex: 0", "#####[0] scene name: LoadingScene",
                             "#####[1] scene name: TitleScene", "#####[2] scene name: HomeScene",
                             "#####[3] scene name: "})
        EXPECT_TRUE(app.log().contains(line)) << line;
    // The same button shows the test dialog and hides it again.
    app.advance(0.5);
    EXPECT_TRUE(scene.testingDlg->isVisible());
    scene.testing1();
    app.advance(0.5);
    EXPECT_FALSE(scene.testingDlg->isVisible());
    EXPECT_TRUE(app.log().contains("[testing1] >>> testingIndex: 1"));
    scene.testing1();
    app.advance(0.5);
    EXPECT_TRUE(scene.testingDlg->isVisible());
    scene.testing_btn_func1();
    scene.testing_btn_func2();
    scene.testing_btn_func3();
    // sendMessage returns how many receivers took the message, so 1 means that the method is
    // registered under this name. A renamed method would no longer be reached by the button.
    EXPECT_EQ(ctl->sendMessage("testing_clear"), 1) << "a test button reaches it by name";
    for (const char* line : {"##### test func1", "##### test func2", "##### test func3", "##### test clear"})
        EXPECT_EQ(app.log().count(line), 1) << line;
    // The list was installed for the whole process, not for this app, so it is taken out again
    // before other tests run.
    MyUtils::SceneBuildList::install(nullptr);
}

TEST_F(MapSceneFixture, TheUIFingerMovesInPassesAndComesBackUnlessItLoopsWithoutEnd) {
    struct Case {
        int loop;
        bool shift;
        bool backAtStart;
    };
    // One pass lasts 0.5 s. Two passes lead out and back, so the finger ends where it began. A
    // loop count of -1 goes on without end.
    for (const Case& c : {Case{2, false, true}, Case{2, true, true}, Case{-1, false, false}}) {
        SCOPED_TRACE(c.loop);
        Visit v = enter();
        GameObject* finger = create("FingerIndicatorUI");
        finger->transform().setPosition({100, 100, 0});
        v.scene->fingerIndicatorUI = finger;
        // Both ways aim at (150, 100).
        v.scene->moveFingerIndicatorUI(c.shift ? Vec2{50, 0} : Vec2{150, 100}, 0.5f, c.shift, c.loop);
        // Half of the first pass, so the finger must have left 100 in each of the three cases.
        app.advance(0.25);
        float mid = finger->transform().position().x;
        EXPECT_GT(mid, 100) << "on its way";
        // Now 1.75 s have passed. Two passes were over after 1 s, so the finger rests at 100. The
        // endless one is 3.5 passes along, between its two ends.
        app.advance(1.5);
        float x = finger->transform().position().x;
        if (c.backAtStart) {
            EXPECT_FLOAT_EQ(x, 100);
        } else {
            EXPECT_NE(x, 100) << "still moving";
        }
        v.scene->hideFingerIndicatorUI();
        EXPECT_FALSE(finger->activeSelf());
        leave(v);
        // The finger was made by the test and not by the visit, so leaving the scene is not relied
        // on to remove it.
        destroy(finger);
    }
}
