// The player on the first world map with its boat and balloon: boarding (silent when coming back
// aboard), the landing test for a boat ahead and an aircraft below, the landing itself, the action
// key while driving, carried pieces, the stored position, the speed controls and the camera that
// follows the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/volume.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/SmoothCamera2D.hpp"
#include "game/world/Player.hpp"
#include "game/world/PuzzleObject.hpp"

using namespace eng;

namespace {
struct WorldMapFixture : ::testing::Test {
    TestApp app;
    std::vector<std::string> sounds;
    WorldMapFixture() {
        TempData::Instance()->bDisableMeetEnemy = true;
        app.loadScene("Map1Scene");
        app.step(3);
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    ~WorldMapFixture() override { SoundManager::setListener({}); }
    static BaseScene& scene() { return *GameManager::getCurrScene(); }
    static Player& player() { return *scene().player; }
    static MapVehicle& vehicle(const char* name) { return *scene().objectLayer->find(name)->gameObject().get<MapVehicle>(); }
    // The centre of a map cell counted from the top-left, as the map file counts.
    static Vec2 cell(int x, int yFromTop) {
        const TileMap* m = TileMap::instance();
        return m->cellCentre({x, m->height - 1 - yFromTop});
    }
    int heard(const std::string& name) const { return int(std::count(sounds.begin(), sounds.end(), name)); }
    static float playerOpacity() { return MyUtils::getOpacity(player().gameObject().child("Sprite")); }
};
}  // namespace

TEST_F(WorldMapFixture, BoardingWithAFadeOrSilentlyAtOnce) {
    for (bool immediately : {false, true}) {
        SCOPED_TRACE(immediately);
        sounds.clear();
        MapVehicle& boat = vehicle("Boat");
        player().driveVehicle(&boat, immediately);
        EXPECT_EQ(player().vehicle.get(), &boat);
        EXPECT_EQ(boat.player.get(), &player());
        EXPECT_EQ(boat.vc->player.get(), player().pc.get());
        EXPECT_EQ(TempData::Instance()->drivingVehicleName.value_or(""), "Boat");
        EXPECT_FALSE(player().m_collider->enabled());
        EXPECT_EQ(heard("leave_sound"), immediately ? 0 : 1);
        if (immediately) {
            EXPECT_EQ(playerOpacity(), 0);
        } else {
            app.advance(0.4);
            EXPECT_LT(playerOpacity(), 0.05f);
        }
        // A second boarding while aboard is ignored.
        player().driveVehicle(&vehicle("Balloon"), false);
        EXPECT_EQ(player().vehicle.get(), &boat);
        // Back to the start: landing where the boat is moored (facing the grass on its left).
        boat.vc->unlink();
        boat.player.reset();
        player().vehicle.reset();
        TempData::Instance()->drivingVehicleName.reset();
    }
}

TEST_F(WorldMapFixture, ComingBackAboardTheSceneBoardsAtOnceWithoutASoundWhereTheBoatWasLeft) {
    TempData* td = TempData::Instance();
    td->drivingVehicleName = "Boat";
    td->playerPos = cell(20, 16);
    // The boat was sailed out onto the lake before the scene was left.
    const Vec2 out = cell(20, 16);
    vehicle("Boat").transform().setPosition({out.x, out.y, 0});
    app.loadScene("Map1Scene");
    app.step(3);
    ASSERT_TRUE(scene().player);
    EXPECT_EQ(player().vehicle.get(), &vehicle("Boat"));
    EXPECT_EQ(vehicle("Boat").transform().position().xy(), out) << "its place is kept for the run by its guid";
    EXPECT_EQ(playerOpacity(), 0);
    EXPECT_EQ(heard("leave_sound"), 0);
}

TEST_F(WorldMapFixture, ABoatLandsOnlyWhereItFacesFootingAndThePlayerStepsOut) {
    MapVehicle& boat = vehicle("Boat");
    Player& p = player();
    p.driveVehicle(&boat, true);
    auto* anim = boat.gameObject().get<DirectionalAnimation>();
    // Facing the open lake: refused with the growl, still aboard.
    anim->facing = {0, -1};
    boat.transform().setPosition({cell(20, 16).x, cell(20, 16).y, 0});
    app.step();
    sounds.clear();
    EXPECT_FALSE(p.attemptLeaveVehicle());
    EXPECT_EQ(heard("error_sound"), 1);
    ASSERT_TRUE(app.runUntil([&] { return scene().growlDlg && scene().growlDlg->gameObject().activeSelf(); }, 1.0));
    const Text* growl = scene().growlDlg->textObj ? scene().growlDlg->textObj->get<Text>() : nullptr;
    ASSERT_NE(growl, nullptr);
    EXPECT_EQ(growl->text, LocalizationManager::getString("Popup/S_GROWL_LANDING_FAILED"));
    EXPECT_EQ(p.vehicle.get(), &boat);
    EXPECT_TRUE(boat.isOccupied());
    EXPECT_EQ(TempData::Instance()->drivingVehicleName.value_or(""), "Boat");

    // At its mooring, facing the grass on its left: the landing begins.
    boat.transform().setPosition({cell(15, 16).x, cell(15, 16).y, 0});
    anim->facing = {-1, 0};
    app.step();
    ASSERT_TRUE(p.attemptLeaveVehicle());
    EXPECT_FALSE(boat.isOccupied());
    EXPECT_FALSE(TempData::Instance()->drivingVehicleName);
    EXPECT_EQ(p.vehicle.get(), &boat) << "held until the player stands on land";
    // 0.8 of a cell ahead, moved on (within a cell) until the player's feet are clear of the water.
    const Vec3 point = boat.vc->landingPoint;
    EXPECT_LE(point.x, cell(15, 16).x - 0.32f * 0.8f + 1e-4f);
    EXPECT_GE(point.x, cell(15, 16).x - 0.32f * 1.8f);
    EXPECT_NEAR(point.y, cell(15, 16).y, 1e-4);
    ASSERT_TRUE(app.runUntil([&] { return !p.vehicle; }, 3.0));
    EXPECT_NEAR(p.getFootPos().x, point.x, 1e-4);
    EXPECT_NEAR(p.getFootPos().y, point.y, 1e-4);
    EXPECT_FALSE(p.pcb->collidesAt(p.position())) << "it can walk on from where it landed";
    EXPECT_TRUE(p.m_collider->enabled());
    EXPECT_EQ(p.getDirection(), (Vec2{-1, 0})) << "it steps out the way the boat faced";
    EXPECT_FALSE(boat.vc->player);
    EXPECT_EQ(heard("leave_sound"), 1);
    app.advance(0.4);
    EXPECT_GT(playerOpacity(), 0.95f);
}

TEST_F(WorldMapFixture, AnAircraftLandsBelowItselfUnlessItsOwnPlaceIsBlocked) {
    MapVehicle& balloon = vehicle("Balloon");
    Player& p = player();
    p.driveVehicle(&balloon, true);
    const Vec2 over = cell(8, 12);  // grass all around
    balloon.transform().setPosition({over.x, over.y, 0});
    // Its own body blocked where it hovers (set up to pass only water here): no landing, although
    // the grass below would take the player.
    auto* body = balloon.gameObject().get<TileBody>();
    body->passMask = PassBoat;
    EXPECT_FALSE(p.attemptLeaveVehicle());
    EXPECT_TRUE(balloon.isOccupied());
    body->passMask = balloon.vc->passMask();
    ASSERT_TRUE(p.attemptLeaveVehicle());
    EXPECT_NEAR(balloon.vc->landingPoint.y, over.y - 0.5f * 0.32f * 0.8f, 1e-4);
    EXPECT_NEAR(balloon.vc->landingPoint.x, over.x, 1e-4);
    ASSERT_TRUE(app.runUntil([&] { return !p.vehicle; }, 4.0));
    EXPECT_NEAR(p.getFootPos().y, balloon.vc->landingPoint.y, 1e-4);
}

TEST_F(WorldMapFixture, TheActionKeyWhileDrivingTriesToLandInsteadOfUsingThings) {
    MapVehicle& boat = vehicle("Boat");
    Player& p = player();
    p.driveVehicle(&boat, true);
    boat.gameObject().get<DirectionalAnimation>()->facing = {-1, 0};
    app.step();
    app.input().key(Key::Return);
    app.step();
    EXPECT_TRUE(boat.vc->landing);
    EXPECT_FALSE(boat.isOccupied());
    // Leaving when not driving answers false.
    ASSERT_TRUE(app.runUntil([&] { return !p.vehicle; }, 3.0));
    EXPECT_FALSE(p.attemptLeaveVehicle());
}

TEST_F(WorldMapFixture, ASecondPieceDropsTheFirstWithItsSound) {
    Player& p = player();
    auto& a = create("Piece A", scene().objectLayer.get())->add<PuzzleObject>();
    auto& b = create("Piece B", scene().objectLayer.get())->add<PuzzleObject>();
    a.releaseSound = "drop_a_sound";
    app.step();
    p.pickupObject(&a);
    EXPECT_EQ(heard("pickup2_sound"), 1);
    EXPECT_FALSE(a.isCollidable());
    p.pickupObject(&b);
    EXPECT_EQ(heard("drop_a_sound"), 1);
    EXPECT_EQ(p.pickedObject.get(), &b);
    // Carried in front of the player every frame.
    p.changeDirection(CommonConst::Direction::Right);
    app.step();
    EXPECT_EQ(b.transform().position(), p.getFrontPos());
}

TEST_F(WorldMapFixture, AStoredPositionIsUsedOnceAndTheSpeedStaysWithinOneToTen) {
    Player& p = player();
    TempData::Instance()->playerPos = {3, 4};
    EXPECT_TRUE(p.loadPosition());
    EXPECT_EQ(p.position(), (Vec2{3, 4}));
    EXPECT_FALSE(p.loadPosition()) << "the stored position is consumed";

    EXPECT_FLOAT_EQ(p.maxSpeed(), Player::MAX_SPEED);
    p.decrSpeed();
    EXPECT_FLOAT_EQ(p.maxSpeed(), 1);
    for (int i = 0; i < 12; ++i) p.incrSpeed();
    EXPECT_FLOAT_EQ(p.maxSpeed(), 10);
    // Driving, the vehicle's speed changes instead.
    MapVehicle& boat = vehicle("Boat");
    const float boatSpeed = boat.gameObject().get<TileBody>()->maxSpeed;
    p.driveVehicle(&boat, true);
    p.incrSpeed();
    EXPECT_FLOAT_EQ(boat.gameObject().get<TileBody>()->maxSpeed, boatSpeed + 1);
    EXPECT_FLOAT_EQ(p.maxSpeed(), 10);
}

TEST_F(WorldMapFixture, TheCameraFollowsThePlayerAndKeepsItsViewInsideTheMap) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* follower = cam->gameObject().get<SmoothCamera2D>();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->getTargetObject(), &player().transform());
    const Rect map = TileMap::instance()->worldRect();
    const float halfW = cam->orthoSize * cam->aspect();
    // In the middle of the map the camera comes onto the player.
    player().setPositionXY(map.center());
    app.step(60);
    EXPECT_NEAR(cam->transform().position().x, map.center().x, 0.05f);
    EXPECT_NEAR(cam->transform().position().y, map.center().y, 0.05f);
    // In a corner it stops where its view meets the map's edge.
    player().setPositionXY({map.x + 0.3f, map.y + 0.3f});
    app.step(90);
    EXPECT_NEAR(cam->transform().position().x, map.x + halfW, 0.05f);
    EXPECT_GT(cam->transform().position().y, map.y + cam->orthoSize - 0.05f);
}
