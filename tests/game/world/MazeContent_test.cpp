// The shipped mazes as a player meets them: every fixed maze's way out is a gate on its world map
// that leads back in; the devildom is left by its portal to the town it was entered from (else the
// town stayed in); the maze quests are offered by someone in their maze, and the relic, the seal
// and the riddle act on them; the stones ask their scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/maps/MapFile.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/progression/Quest.hpp"
#include "game/progression/StoryProcessor.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/screens/ObtainDialog.hpp"
#include "game/world/MapData.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/MapProps.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/MazeScene.hpp"
#include "game/world/Player.hpp"
#include "game/world/PuzzleObject.hpp"
#include "game/world/TownPortal.hpp"
#include "tests/game/progression/StorySupport.hpp"

using namespace eng;

namespace {

// Returns the first object of that name, or null. The pointer leads into f.objects, so it is valid
// only while the MapFile lives and its list is unchanged.
const MapObjectSpec* named(const MapFile& f, const std::string& name) {
    for (const MapObjectSpec& o : f.objects)
        if (o.name == name) return &o;
    return nullptr;
}

// Joins a teleporter's target into one string such as "Maze2Scene/Entrance", so that scene and
// spot can be compared at once. A missing field reads as empty and does not stop the test.
std::string target(const MapObjectSpec& o) {
    return o.fields["targetScene"].asString().value_or("") + "/" + o.fields["targetTeleporter"].asString().value_or("");
}

struct ShippedMaze : ::testing::Test {
    TestApp app;
    // Replaces the game data and resets the map data, so no quest or map record survives from
    // before. The quest test also calls this by hand for each case, so it must stay repeatable.
    // Enemy encounters are turned off so that none breaks into the waits and conversations.
    void SetUp() override {
        GameData::setInstance(std::make_unique<GameData>());
        MapData::reset();
        TempData::Instance()->bDisableMeetEnemy = true;
    }
    // The steps let the scene start before its instance is read. The result can be null, so
    // callers assert it before use.
    MazeScene* enter(const std::string& scene) {
        app.loadScene(scene);
        app.step(2);
        return MazeScene::Instance;
    }
    // Finds an object by name in the current scene's object layer and returns its component T. The
    // result is null when there is no scene, no layer, no such object or no such component, so a
    // failed assertion on it can mean any of the four.
    template <class T>
    T* object(const std::string& name) {
        BaseScene* s = GameManager::getCurrScene();
        Transform* t = s && s->objectLayer ? s->objectLayer->find(name) : nullptr;
        return t ? t->gameObject().get<T>() : nullptr;
    }
    // Looks the quest up anew on each call, so a test sees the record held by the current
    // GameData. The result is null while the quest is unknown.
    QuestPtr saved(const std::string& id) { return GameData::Instance ? GameData::Instance->getQuest(id) : nullptr; }
    // The running conversation's offer is accepted and the conversation tapped to its end.
    bool acceptOffer() {
        // There are two stages: tap until the panel asks, then accept and tap until the
        // conversation closes. False means that one of the two was not reached. The processor is
        // fetched again in each check and not kept.
        if (!storytest::tapUntil(app, [] { return storytest::panelAsks(storytest::processor()); })) return false;
        storytest::processor()->doAccept();
        return storytest::tapUntil(app, [] { return !storytest::processor()->isShowing(); });
    }
    // Waits up to five seconds for the scene's name, the scene object and the player together. The
    // name alone is not enough, because the tests use the scene and the player straight
    // afterwards.
    bool arrived(const std::string& scene) {
        return app.runUntil([&] { return app.currentScene() == scene && GameManager::getCurrScene() && GameManager::getPlayer(); },
                            5.0);
    }
};

}  // namespace

// This test reads the map files alone and starts no scene, so a broken link is reported by maze
// name through the trace.
TEST(MazeFiles, EveryFixedMazeIsLeftByAGateOfItsWorldMapThatLeadsBackIn) {
    for (MapZoneType z : enum_support::values<MapZoneType>()) {
        // Both bounds are exclusive. The devildom is left out because its way out is a portal,
        // tested separately below. A new fixed maze is covered only if its enumerator lies between
        // these two.
        if (int(z) <= int(MapZoneType::Maze_Begin) || int(z) >= int(MapZoneType::Maze_Devildom)) continue;
        std::string scene(enumName(z));
        // The scene's name is derived from the enumerator by dropping the underscores and adding
        // "Scene"; by this rule Maze_Devildom would give MazeDevildomScene. A maze file named
        // otherwise fails to load below.
        std::erase(scene, '_');
        scene += "Scene";
        SCOPED_TRACE(scene);
        std::optional<MapFile> maze = MapFile::load(scene);
        ASSERT_TRUE(maze);
        const MapObjectSpec* exit = named(*maze, "Entrance");
        ASSERT_TRUE(exit);
        // The maze's own index field names the world map it belongs to, so an index of 2 gives
        // Map2Scene.
        const std::string map = "Map" + std::to_string(maze->controllerFields["index"].asInt()) + "Scene";
        EXPECT_EQ(exit->fields["targetScene"].asString().value_or(""), map) << "not a way within the maze";
        std::optional<MapFile> world = MapFile::load(map);
        ASSERT_TRUE(world);
        const MapObjectSpec* gate = named(*world, exit->fields["targetTeleporter"].asString().value_or(""));
        ASSERT_TRUE(gate);
        // This closes the circle: the gate named by the maze's exit must itself point to the
        // Entrance of the same maze. A gate that leads to another maze passes the checks above and
        // fails here.
        EXPECT_EQ(target(*gate), scene + "/Entrance");
    }
}

TEST_F(ShippedMaze, TheDevildomIsLeftByItsPortalToTheTownItWasEnteredFrom) {
    app.loadScene("City2Scene");
    ASSERT_TRUE(arrived("City2Scene"));
    // This pointer is for use before the teleport only, because the scene is replaced when the
    // next one loads.
    BaseScene* town = GameManager::getCurrScene();
    town->createDevilPortal();
    // The portal's teleporter need not be there as soon as createDevilPortal() returns, so the
    // test waits for both before using it.
    ASSERT_TRUE(app.runUntil([&] { return town->devilPortal && town->devilPortal->teleporter; }, 1.0));
    app.advance(0.2);
    // The teleport is called directly with the player's object, so the test does not depend on
    // walking into the portal.
    town->devilPortal->teleporter->doTeleport(GameManager::getPlayer()->gameObject());
    ASSERT_TRUE(arrived("MazeDevildomScene"));
    TownPortal* back = object<TownPortal>("Entrance");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->targetScene(), "City2Scene");
    // The return leads to a named spot as well as a town, so both halves of the target are
    // checked.
    EXPECT_EQ(back->targetSpot(), "Town Portal Area");
    // It stays open: the devildom has no other way out.
    app.advance(40);
    ASSERT_TRUE(back->isTeleporterEnabled());
    back->teleporter->doTeleport(GameManager::getPlayer()->gameObject());
    ASSERT_TRUE(arrived("City2Scene"));
    // Reached any other way (back from a battle there), it leads to the town stayed in.
    GameData::Instance->setStayedCity(3);
    app.loadScene("MazeDevildomScene");
    ASSERT_TRUE(arrived("MazeDevildomScene"));
    // The portal is looked up again, because the earlier pointer belonged to a scene that has
    // since been left.
    back = object<TownPortal>("Entrance");
    ASSERT_TRUE(back);
    // The stayed city 3 gives City3Scene. City2Scene here would mean that the target of the first
    // visit had been kept.
    EXPECT_EQ(back->targetScene(), "City3Scene");
}

TEST_F(ShippedMaze, TheMazeQuestsAreOfferedInTheirMazesAndTheirObjectsActOnThem) {
    struct Case {
        const char* scene;
        const char* giver;
        const char* quest;
        // Empty: the player talks to the giver; else the trigger that brings the giver's offer.
        const char* offeredBy;
        // The fixture is passed in because the lambdas capture nothing. A failed ASSERT inside one
        // only leaves that lambda; the loop goes on to the state check after it.
        std::function<void(ShippedMaze&)> act;
        QuestState after;
    };
    const Case cases[] = {
        {"Maze2Scene", "Relic Seeker", "Q_Maze_Relic", "",
         [](ShippedMaze& t) {
             // Using the relic takes the quest to Solved, not Completed; of the three cases, only
             // the riddle completes its quest on the spot.
             QuestObject* relic = t.object<QuestObject>("Relic");
             ASSERT_TRUE(relic);
             EXPECT_TRUE(relic->interact());
         },
         QuestState::Solved},
        {"Maze3Scene", "Lost Miner", "Q_Maze_Seal", "Miner Trigger",
         [](ShippedMaze& t) {
             MapTrigger* seal = t.object<MapTrigger>("Seal Trigger");
             ASSERT_TRUE(seal);
             EXPECT_TRUE(seal->trigger());
         },
         QuestState::Solved},
        {"Maze5Scene", "Riddle Keeper", "Q_Maze_Riddle", "",
         [](ShippedMaze& t) {
             // Each stone onto the slot of its answer, then the riddle stone is used.
             for (const auto& [piece, slot] : {std::pair{"Riddle Piece 3", "Riddle Slot 1"}, std::pair{"Riddle Piece 4", "Riddle Slot 2"}}) {
                 // The numbers in the names do not pair up: piece 3 belongs on slot 1 and piece 4
                 // on slot 2.
                 PuzzleObject* p = t.object<PuzzleObject>(piece);
                 PuzzleReceiver* r = t.object<PuzzleReceiver>(slot);
                 ASSERT_TRUE(p && r);
                 // The piece is put exactly on the slot's position, and the steps let the slot
                 // notice it; the highlight shows that it did.
                 p->transform().setPosition(r->transform().position());
                 t.app.step(3);
                 EXPECT_TRUE(r->isHighlighted()) << slot;
             }
             MapObject* stone = t.object<MapObject>("Riddle Stone");
             ASSERT_TRUE(stone);
             EXPECT_TRUE(stone->interact());
             MazeScene* m = MazeScene::Instance;
             // A dialog is answered only after its animation has ended, so the wait covers both
             // being shown and standing still. The same holds for the alert that follows.
             ASSERT_TRUE(t.app.runUntil([&] { return m->isShowingConfirm() && !m->confirmDlg->bAnimating; }, 2.0));
             m->doConfirmOkay();
             ASSERT_TRUE(t.app.runUntil([&] { return m->isShowingAlert() && m->alertDlg && !m->alertDlg->bAnimating; }, 2.0));
             // Closing the alert sets off the rest, in a fixed order: closing lines, then reward.
             // Each is waited for before it is dismissed.
             m->alertDlg->doOkay();
             // The quest is completed once its closing lines are through...
             ASSERT_TRUE(t.app.runUntil([] { return storytest::processor() && storytest::processor()->isShowing(); }, 2.0));
             ASSERT_TRUE(storytest::tapUntil(t.app, [] { return !storytest::processor()->isShowing(); }));
             // ... and its reward closed.
             ASSERT_TRUE(t.app.runUntil([&] { return m->obtainDlg && m->obtainDlg->isVisible(); }, 2.0));
             t.app.advance(0.5);
             m->obtainDlg->doClose();
             // Time is run after the reward is closed as well, so the quest's state is read once
             // things have settled.
             t.app.advance(0.5);
         },
         QuestState::Completed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Each case begins with new game data, so quests accepted or solved in one maze do not
        // affect the offers in the next.
        SetUp();
        MazeScene* m = enter(c.scene);
        ASSERT_TRUE(m);
        Character* giver = m->getCharacterByName(c.giver);
        ASSERT_TRUE(giver);
        // The giver must hold the quest before anything is said, which separates a missing quest
        // from a conversation that fails to start.
        ASSERT_TRUE(giver->getQuest());
        EXPECT_EQ(giver->getQuest()->identifier, c.quest);
        // The first character is read to tell the two ways apart, so offeredBy must not be null.
        if (*c.offeredBy) {
            MapTrigger* t = object<MapTrigger>(c.offeredBy);
            ASSERT_TRUE(t);
            EXPECT_TRUE(t->trigger());
        } else {
            giver->interact();
        }
        ASSERT_TRUE(acceptOffer());
        ASSERT_TRUE(saved(c.quest));
        // The state is checked between accepting and acting, so the change seen at the end is due
        // to the maze's object alone.
        EXPECT_EQ(saved(c.quest)->state, QuestState::Accepted);
        c.act(*this);
        EXPECT_EQ(saved(c.quest)->state, c.after);
    }
}

TEST_F(ShippedMaze, ThePortalStoneAsksBeforeItTakesThePlayerOut) {
    MazeScene* m = enter("Maze6Scene");
    ASSERT_TRUE(m);
    MapObject* stone = object<MapObject>("Portal Stone");
    ASSERT_TRUE(stone);
    // Using the stone only opens the question. The player is taken from Maze6Scene to Map1Scene
    // after the confirmation.
    EXPECT_TRUE(stone->interact());
    ASSERT_TRUE(app.runUntil([&] { return m->isShowingConfirm() && !m->confirmDlg->bAnimating; }, 2.0));
    m->doConfirmOkay();
    EXPECT_TRUE(app.runUntil([&] { return app.currentScene() == "Map1Scene"; }, 3.0));
}
