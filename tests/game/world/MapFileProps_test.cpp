// Placed objects from a map file: their fields are in before they come alive (a chest's rewards are
// drawn once, from its set-up), lists of references by name, and the game's teleporter on its
// spot's child "Area".
#include <gtest/gtest.h>

#include "content/maps/MapFile.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/MyTeleporter.hpp"
#include "game/world/PuzzleObject.hpp"
#include "tests/game/scene/MapSceneTestSupport.hpp"

using namespace eng;

// The map text goes through three stages: parse reads it against the tileset, build fills the
// entered scene, and two steps let the new objects run. Only then is each object looked up by name
// and its component's fields compared with the text.
TEST_F(MapSceneFixture, AMapFileSetsUpItsPropsBeforeTheyComeAlive) {
    const char* text = R"({"scene": "PropScene", "controller": {"kind": "MazeScene"}, "size": [6, 3],
        "layers": [{"name": "ground", "kind": "ground", "rows": ["......", "......", "......"]}],
        "objects": [
          {"kind": "Chest", "name": "Chest", "cell": [1, 1], "fields": {"guid": "00000000000000000000000000000c01",
                                                                       "rewardMoney": 100, "type": "Loot"}},
          {"kind": "MapKey", "name": "Key", "cell": [2, 1], "fields": {"guid": "00000000000000000000000000000c02", "style": 3}},
          {"kind": "MapDoor", "name": "Door", "cell": [3, 1],
           "fields": {"guid": "00000000000000000000000000000c03", "pairKeyGuid": "00000000000000000000000000000c02"}},
          {"kind": "MapObstacle", "name": "Rock", "cell": [4, 1], "fields": {"bAutoDestroy": true},
           "refs": {"connectedObjArray": ["Key", "Door"]}},
          {"kind": "PuzzleAnswerHandler", "name": "Handler", "cell": [0, 0], "fields": {"answerList": [1, 2]}},
          {"kind": "PuzzleReceiver", "name": "Slot", "cell": [5, 0], "fields": {"targetAnswer": 2, "bAutoCheck": true},
           "refs": {"handlerList": "Handler"}},
          {"kind": "MyTeleporter", "name": "Forest Gate", "cell": [5, 2],
           "fields": {"bAutoRenameTargetScene": true, "bAutoRenameTargetTeleporter": true, "reqQuestId": "Q1",
                      "reqQuestState": "Solved"},
           "children": [{"kind": "Spot", "name": "ExitSpot", "cell": [4, 2]}]}
        ]})";
    MapFile m = MapFile::parse("PropScene.json", text, *MapFile::tileset());
    // A parse error ends the test here, before anything is built. The message is formed only on
    // failure, so front() is never called on an empty list.
    ASSERT_TRUE(m.errors.empty()) << m.errors.front();
    Visit v = enter();
    m.build(*v.scene);
    EXPECT_TRUE(v.objects->activeSelf()) << "the layer is live again once filled";
    app.step(2);

    const Chest* chest = v.objects->child("Chest")->get<Chest>();
    EXPECT_EQ(chest->type, Chest::Type::Loot);
    // The draw varies, so only its bounds are checked: half to one and a half times 100, both ends
    // included.
    EXPECT_GE(chest->rewardMoney, 50) << "drawn from the set-up's 100";
    EXPECT_LE(chest->rewardMoney, 150);
    EXPECT_EQ(v.objects->child("Key")->get<MapKey>()->style, 3);
    EXPECT_EQ(v.objects->child("Door")->get<MapDoor>()->pairKeyGuid, "00000000000000000000000000000c02");
    // Reading the fields now would not show when they were set. The missing log line does, since
    // the door complains if it looks while one of them is still empty.
    EXPECT_FALSE(app.log().contains("door's guid or pairKeyGuid is empty!")) << "the guids were in before creation";

    const MapObstacle* rock = v.objects->child("Rock")->get<MapObstacle>();
    // The size is asserted first because index 1 is read next. References keep the order of the
    // text, so "Door", the second name, is at index 1, and it is the placed object itself.
    ASSERT_EQ(rock->connectedObjArray.size(), 2u);
    EXPECT_EQ(rock->connectedObjArray[1].get(), v.objects->child("Door"));
    const PuzzleReceiver* slot = v.objects->child("Slot")->get<PuzzleReceiver>();
    // A single name, written without a list, still gives a list of one.
    ASSERT_EQ(slot->handlerList.size(), 1u);
    EXPECT_EQ(slot->handlerList[0]->answerList, (std::vector<int>{1, 2}));

    GameObject* gate = v.objects->child("Forest Gate");
    ASSERT_NE(gate->child("Area"), nullptr);
    const MyTeleporter* t = gate->child("Area")->get<MyTeleporter>();
    ASSERT_NE(t, nullptr);
    // The scene's name drops the gate's spaces and adds "Scene", while the teleporter's name keeps
    // them and adds a dash: "Forest Gate" gives "ForestGateScene" and "Forest Gate-".
    EXPECT_EQ(t->targetScene, "ForestGateScene");
    EXPECT_EQ(t->targetTeleporter, "Forest Gate-");
    EXPECT_EQ(t->reqQuestId, "Q1");
    // The state is written as text in the map and arrives as the enum value.
    EXPECT_EQ(t->reqQuestState, Quest::State::Solved);
    EXPECT_NE(gate->child("ExitSpot"), nullptr);
}
