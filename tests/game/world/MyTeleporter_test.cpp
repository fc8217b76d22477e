// Teleporters and portals: names derived from the spot's name, the quest gate, one move at a time,
// a same-scene move used again after 0.1 s, a confirmed same-scene move that gives the scene back,
// the town portal's 30 s and 1 s, and a random-maze entrance that shows only when its record does.
#include <gtest/gtest.h>

#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/world/MyTeleporter.hpp"
#include "game/world/TownPortal.hpp"
#include "tests/game/world/PropsTestSupport.hpp"

using namespace eng;

namespace {
// Teleporter tests build their gates by hand: a named spot, a child that carries the volume and
// the component, and the two target strings. The tests then call DoTeleport themselves instead of
// walking the player into the volume.
struct MyTeleporterFixture : PropsFixture {
    // A spot of that name with its volume and teleporter on the child "Area".
    MyTeleporter& gate(const std::string& name, Vec2 at, const std::string& scene, const std::string& target) {
        // The name belongs to the spot, not to "Area": other gates aim at it through
        // targetTeleporter, and the log shows it as "obj: Gate".
        GameObject* spot = create(name, &v.objects->transform());
        spot->transform().setPosition({at.x, at.y, 0});
        GameObject* area = create("Area", &spot->transform());
        area->add<BoxVolume>().isTrigger = true;
        MyTeleporter& t = area->add<MyTeleporter>();
        // A scene of "" or " " stands for a move within the running scene; the tests below use
        // both.
        t.targetScene = scene;
        t.targetTeleporter = target;
        return t;
    }
};
}  // namespace

// The scene name loses its spaces and gains "Scene". The teleporter name toggles a trailing
// hyphen, so two applications return to the start: "Forest Gate", "Forest Gate-", "Forest Gate".
TEST(MyTeleporterNames, ForestGateAndItsOtherEnd) {
    EXPECT_EQ(MyTeleporter::autoTargetScene("Forest Gate"), "ForestGateScene");
    EXPECT_EQ(MyTeleporter::autoTargetScene("Map 2"), "Map2Scene");
    EXPECT_EQ(MyTeleporter::autoTargetTeleporter("Forest Gate"), "Forest Gate-");
    EXPECT_EQ(MyTeleporter::autoTargetTeleporter("Forest Gate-"), "Forest Gate");
}

TEST_F(MyTeleporterFixture, AutoRenamesFollowTheSpotsName) {
    start();
    GameObject* spot = create("Forest Gate", &v.objects->transform());
    GameObject* area = create("Area", &spot->transform());
    // The component is added while its object is inactive, so both flags are set before it wakes.
    // Activating the object then does the renaming at once, as no step runs before the checks.
    area->setActive(false);
    MyTeleporter& t = area->add<MyTeleporter>();
    t.bAutoRenameTargetScene = t.bAutoRenameTargetTeleporter = true;
    area->setActive(true);
    EXPECT_EQ(t.targetScene, "ForestGateScene");
    EXPECT_EQ(t.targetTeleporter, "Forest Gate-");
}

TEST_F(MyTeleporterFixture, TheQuestGateHoldsBelowItsState) {
    start();
    auto q = std::make_shared<Quest>();
    q->identifier = "Q_GATE";
    q->state = Quest::State::Denied;
    GameData::Instance->addQuest(q);
    MyTeleporter& t = gate("Gate", {9, 9}, "Map1Scene", "Home Gate");
    // Set before the first step, so the requirement is in place before the teleporter runs a
    // frame.
    t.reqQuestId = "Q_GATE";
    app.step();
    t.DoTeleport(&player().gameObject());
    // A refusal tells the player by sound and growl and the log by text, but leaves no state
    // behind: bProcessing stays false and no target name is stored, so the same gate works once
    // the quest moves on.
    EXPECT_TRUE(app.log().contains("doesn't reach the required quest state! reqQuestId: Q_GATE, state: Denied"));
    EXPECT_FALSE(t.bProcessing);
    EXPECT_EQ(heard("beep/beep2_sound"), 1);
    EXPECT_EQ(growlText(), MyScene::popupText("S_GROWL_TELEPORTER_IS_DISABLED"));
    EXPECT_FALSE(TempData::Instance()->targetTeleporterName);

    // The quest is shared with GameData, so raising its state here is all the gate needs to let
    // the next request through.
    q->state = Quest::State::Accepted;
    t.DoTeleport(&player().gameObject());
    EXPECT_TRUE(t.bProcessing);
    ASSERT_TRUE(TempData::Instance()->targetTeleporterName);
    // The move itself is still to come at this point; the destination's name waits in TempData
    // meanwhile.
    EXPECT_EQ(*TempData::Instance()->targetTeleporterName, "Home Gate");
    EXPECT_EQ(heard("leave_sound"), 1);

    // A second request within the fade is refused.
    app.log().clear();
    // No step has run since the accepted request, so bProcessing is still set, and the cleared log
    // proves that the message is new.
    t.DoTeleport(&player().gameObject());
    EXPECT_TRUE(app.log().contains("the teleporter is still processing! obj: Gate"));
    // And only the player is taken.
    MyTeleporter& other = gate("Other", {19, 9}, "Map1Scene", "Home Gate");
    // A fresh gate is needed here, because "Gate" is still busy and could refuse for that reason
    // instead.
    GameObject* stranger = create("Stranger");
    other.DoTeleport(stranger);
    EXPECT_TRUE(app.log().contains("it's not player."));
}

TEST_F(MyTeleporterFixture, ASameSceneMoveWithoutFadeIsReadyAgainAfterATenth) {
    start();
    // Each of the two names the other as its target, which is what would let a player bounce
    // between them without the shared hold.
    MyTeleporter& up = gate("Stairs", {2, 2}, " ", "Landing");
    MyTeleporter& down = gate("Landing", {8, 8}, " ", "Stairs");
    up.bPlayFadeEffect = false;
    app.step();
    // Without the fade the move is finished when DoTeleport returns: the position is checked with
    // no step in between.
    up.DoTeleport(&player().gameObject());
    EXPECT_EQ(player().getCenterBottomPos(), (Vec2{8, 8}));
    EXPECT_TRUE(up.bProcessing);
    EXPECT_TRUE(down.bProcessing) << "its partner is busy too, so the player does not bounce back";
    EXPECT_EQ(heard("teleport_sound"), 1);
    // 0.15 s is just past the 0.1 s hold, which ends for both ends of the pair.
    app.advance(0.15);
    EXPECT_FALSE(up.bProcessing);
    EXPECT_FALSE(down.bProcessing);
    // The player is put back by hand so that the second move shows a real change of place, not
    // just a cleared flag.
    player().setCenterBottomPos({0, 0});
    up.DoTeleport(&player().gameObject());
    EXPECT_EQ(player().getCenterBottomPos(), (Vec2{8, 8}));
}

TEST_F(MyTeleporterFixture, AConfirmedMoveWithinTheSceneLeavesTheSceneRunning) {
    start();
    MyTeleporter& t = gate("Bridge", {2, 2}, "", "Far Bank");
    gate("Far Bank", {12, 2}, "", "Bridge");
    t.bShowConfirm = true;
    t.confirmMsg = "S_CONFIRM_RESURRECT_NPC";
    t.confirmMsgParam = "S_ZONE_CITY_1";
    app.step();
    // The pause comes with the request and the dialog a little later, hence the wait of up to 1 s
    // before the answer.
    t.DoTeleport(&player().gameObject());
    EXPECT_TRUE(v.scene->isPaused()) << "it asks first";
    app.runUntil([&] { return v.scene->isShowingConfirm(); }, 1.0);
    ASSERT_TRUE(v.scene->isShowingConfirm());
    v.scene->doConfirmOkay();
    // Long enough for the move to finish after the answer, so that both the pause and bProcessing
    // have been released.
    app.advance(2.2);
    EXPECT_EQ(player().getCenterBottomPos(), (Vec2{12, 2}));
    EXPECT_FALSE(v.scene->isPaused()) << "the scene runs again once the player is across";
    EXPECT_FALSE(t.bProcessing);

    // A question turned down gives the scene back where it was.
    t.DoTeleport(&player().gameObject());
    app.runUntil([&] { return v.scene->isShowingConfirm(); }, 1.0);
    v.scene->doConfirmCancel();
    app.step(2);
    EXPECT_FALSE(v.scene->isPaused());
    EXPECT_EQ(player().getCenterBottomPos(), (Vec2{12, 2}));
}

TEST_F(MyTeleporterFixture, ATownPortalHidesAfterItsTimeAndItsParticles) {
    start();
    GameObject* g = place("TownPortal", "TownPortal", v.objects, {3, 3});
    TownPortal& tp = *g->get<TownPortal>();
    // The city number becomes part of the scene name, 2 giving "City2Scene". An empty spot name
    // changes the city but keeps the earlier spot.
    tp.setTargetCity(2, "Town Portal Area");
    EXPECT_EQ(tp.targetScene(), "City2Scene");
    tp.setTargetCity(3, "");
    EXPECT_EQ(tp.targetScene(), "City3Scene");
    EXPECT_EQ(tp.targetSpot(), "Town Portal Area") << "kept when none is given";
    tp.autoHideDur = 30;
    tp.show();
    EXPECT_TRUE(tp.isTeleporterEnabled());
    EXPECT_EQ(heard("town_portal_sound"), 1);
    app.advance(20);
    tp.show();  // again within the 30 s: the 30 s start over
    // Counted from the first show, this is 20 + 29.9 = 49.9 s, well past 30, yet the portal is
    // open because the second show restarted the time. At 50.1 s it is closed.
    app.advance(29.9);
    EXPECT_TRUE(tp.isTeleporterEnabled());
    app.advance(0.2);
    EXPECT_FALSE(tp.isTeleporterEnabled()) << "closed after 30 s";
    EXPECT_TRUE(g->activeSelf()) << "its particles die out";
    // Closing has two stages: the teleporter goes off first, and the object is deactivated 1 s
    // later.
    app.advance(1.0);
    EXPECT_FALSE(g->activeSelf()) << "gone 31 s after show";

    // A portal shown by a quest only once the quest has come far enough.
    GameObject* q = place("TownPortal", "Quest Portal", v.objects, {5, 5});
    // Deactivated while the quest fields are filled in, so that the portal reads them when it
    // wakes. Q_PORTAL is not added in this test, so the portal hides itself.
    q->setActive(false);
    TownPortal& qp = *q->get<TownPortal>();
    qp.bAppearByQuest = true;
    qp.revealQuestId = "Q_PORTAL";
    q->setActive(true);
    app.step(2);
    EXPECT_FALSE(q->activeSelf());
}

TEST_F(MyTeleporterFixture, ARandomMazeEntranceFollowsItsRecord) {
    // The records go into GameData before start, because the entrances look theirs up as the scene
    // comes up.
    auto hidden = MapMaze::getInstance(101);
    hidden->type = 4;
    auto shown = MapMaze::getInstance(102);
    shown->type = 7;
    shown->bVisible = true;
    GameData::Instance->addMapMazeData(101, hidden);
    GameData::Instance->addMapMazeData(102, shown);
    MapMazeView *a = nullptr, *b = nullptr, *c = nullptr;
    // The entrances are placed inside the callback so that each has its index before it looks for
    // a record. 103 has none on purpose.
    start([&](Visit& vv) {
        a = &placed<MapMazeView>("MapMazeView", MapMazeView::getNameByIndex(101), {3, 3}, vv.objects);
        a->index = 101;
        b = &placed<MapMazeView>("MapMazeView", MapMazeView::getNameByIndex(102), {5, 5}, vv.objects);
        b->index = 102;
        c = &placed<MapMazeView>("MapMazeView", MapMazeView::getNameByIndex(103), {7, 7}, vv.objects);
        c->index = 103;
    });
    EXPECT_FALSE(a->gameObject().activeSelf()) << "a record that is not visible hides its entrance";
    // The scene name comes from the record's type, not from the index: type 4 gives "RM4Scene". It
    // is filled in even for the hidden entrance.
    EXPECT_EQ(a->targetScene, "RM4Scene");
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(b->targetScene, "RM7Scene");
    EXPECT_FALSE(b->bPlayFadeEffect);
    EXPECT_TRUE(b->bSavePlayerDir);
    ASSERT_TRUE(GameData::Instance->getMapMazeData(103)) << "a new entrance records itself";
    EXPECT_FLOAT_EQ(GameData::Instance->getMapMazeData(103)->posX, 7);
    EXPECT_EQ(b->gameObject().name(), "MapMaze_102");
    b->DoTeleport(&player().gameObject());
    // What is remembered is the index 102, not the type 7, so the entrance can be told from
    // another one of the same type.
    EXPECT_EQ(TempData::Instance()->currMazeIndex, 102);
}
