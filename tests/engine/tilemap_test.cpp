/*
 * Runs a real TileMap inside a TestApp and checks passability, fog, saved state, drawing and the
 * movers that walk or sail over it. The Field fixture builds the same small map for each test: the
 * ground layer lies under the overlay, and a fog layer covers both. Tests move objects by setting
 * a mover's direction and stepping the app, then compare positions, which are in cells because
 * cellSize is 1. State goes from the map into its data with saveStateToData, out as text with
 * dataToText, back with textToData, and onto the tiles only with rebuild.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/physics/volume.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "tests/engine/ui_test_support.hpp"

using namespace eng;

namespace {
// A 6 x 4 field of grass with a wall column at x = 3 (rows 0..2), water along the top row, a
// bridge over it at x = 1, and a fog layer over everything.
struct Field : ::testing::Test {
    TestApp app;
    TileMap* map = nullptr;
    // Tile ids as the tile set hands them out. The value 0 stands for an empty cell, as the fog
    // revealer test shows.
    uint16_t grass = 0, wall = 0, water = 0, bridge = 0, fog = 0;
    int ground = 0, overlay = 0, fogLayer = 0;

    void SetUp() override {
        auto set = std::make_shared<TileSet>();
        grass = set->add({"grass", 'g', PassWalk | PassAir, Color::fromBytes(90, 170, 70)});
        wall = set->add({"wall", '#', PassAir, Color::fromBytes(90, 90, 90)});
        water = set->add({"water", '~', PassBoat | PassAir, Color::fromBytes(40, 90, 200)});
        bridge = set->add({"bridge", '=', PassWalk | PassAir, Color::fromBytes(150, 110, 60)});
        fog = set->add({"fog", '%', PassAir, Color::fromBytes(20, 20, 20)});
        map = &create("Map")->add<TileMap>();
        map->tileset = set;
        map->cellSize = {1, 1};
        map->resize(6, 4);
        ground = map->addLayer("ground", TileMap::Layer::Ground, 0);
        overlay = map->addLayer("overlay", TileMap::Layer::Overlay, 1);
        fogLayer = map->addLayer("fog", TileMap::Layer::Fog, 9);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                // Rows count upward, so y = 3 is the top row.
                map->setTile(ground, x, y, y == 3 ? water : grass);
                map->setTile(fogLayer, x, y, fog);
            }
        for (int y = 0; y < 3; ++y) map->setTile(overlay, 3, y, wall);
        map->setTile(overlay, 1, 3, bridge);
        map->rebuild();
    }
    // Makes an object that walks on the map. The foot box is centred on the position, so it
    // reaches 0.2 to each side: at x = 2.5 it covers 2.3 to 2.7.
    GameObject* walker(Vec2 at) {
        GameObject* g = create("Walker");
        g->transform().localPosition = {at.x, at.y, 0};
        auto& b = g->add<TileBody>();
        b.footOffset = {0, 0};
        b.footSize = {0.4f, 0.4f};
        b.maxSpeed = 5;  // 0.1 per fixed step
        g->add<CharacterMover>();
        g->add<DirectionalAnimation>();
        return g;
    }
};
}  // namespace

// An overlay tile replaces the ground's answer instead of adding to it. On the bridge cell the
// water below would let a boat through, but the bridge's own flags decide, so PassBoat is blocked
// and PassWalk is not. Off the map even PassAir is blocked.
TEST_F(Field, PassMasksDecideByTheTopmostTile) {
    struct Case {
        Vec2 at;
        uint32_t mask;
        bool blocked;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, PassWalk, false}, {{3.5f, 1.5f}, PassWalk, true},   // the wall on grass
        {{3.5f, 1.5f}, PassAir, false},  {{0.5f, 3.5f}, PassWalk, true},   // water
        {{0.5f, 3.5f}, PassBoat, false}, {{1.5f, 3.5f}, PassWalk, false},  // the bridge over it
        {{1.5f, 3.5f}, PassBoat, true},  {{-0.5f, 0.5f}, PassAir, true},   // off the map
        {{6.5f, 0.5f}, PassWalk, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y) + " mask " + std::to_string(c.mask));
        EXPECT_EQ(map->blocked(c.at, c.mask), c.blocked);
    }
}

TEST_F(Field, AWalkerSlidesAlongAWall) {
    GameObject* w = walker({2.5f, 1.5f});
    w->get<CharacterMover>()->move(1, 1);  // up and right, into the wall column
    // The right foot edge starts at 2.7, so 0.3 of sideways travel reaches the wall and the
    // remaining steps press against it.
    app.step(5);
    Vec3 p = w->transform().position();
    EXPECT_NEAR(p.x, 2.8f, 1e-4f);  // stopped at the wall: the foot box's right edge at 3.0
    EXPECT_GT(p.y, 1.5f + 0.1f);    // still going up along it
    EXPECT_EQ(w->get<DirectionalAnimation>()->direction8(), 2);  // facing the main axis (ties go sideways)
    EXPECT_TRUE(w->get<DirectionalAnimation>()->animating);
    // A zero direction must stop the walker at once: the position is compared exactly, so even a
    // short glide would fail.
    w->get<CharacterMover>()->move(0, 0);
    Vec3 before = w->transform().position();
    app.step(2);
    EXPECT_EQ(w->transform().position(), before);
    EXPECT_FALSE(w->get<DirectionalAnimation>()->animating);
}

TEST_F(Field, StateTextKeepsTilesFogAndAClearedFog) {
    map->setTile(ground, 0, 0, bridge);
    // The reach is measured to cell centres: (1,1) is 1.41 away and clears, (2,0) is 2 away and
    // stays.
    map->revealAround({0.5f, 0.5f}, 1.5f);  // (0,0), (1,0), (0,1), (1,1)
    EXPECT_EQ(map->fogCount(), 24 - 4);
    map->saveStateToData();
    const std::string text = map->dataToText();
    auto j = Json::parse(text);
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)["w"].asInt(), 6);

    // Another map of the same file gets the text back before it is built.
    map->setTile(ground, 0, 0, grass);
    map->setTile(fogLayer, 0, 0, fog);
    // Overwrites the data with the changed tiles, so the bridge and the cleared cell can come back
    // only from the text.
    map->saveStateToData();
    ASSERT_TRUE(map->textToData(text));
    map->rebuild();
    EXPECT_EQ(map->tile(ground, 0, 0), bridge);
    // 20 and not 21: the cell that was fogged again at (0,0) is clear once more.
    EXPECT_EQ(map->fogCount(), 20);

    map->clearFog();
    EXPECT_EQ(map->fogCount(), 0);
    // There is no saveStateToData after clearFog, so the clearing has to reach the text without
    // one.
    const std::string cleared = map->dataToText();
    // Puts four fog cells back, so a count of 0 after the rebuild can come only from the text.
    for (int y = 0; y < 4; ++y) map->setTile(fogLayer, 0, y, fog);
    ASSERT_TRUE(map->textToData(cleared));
    map->rebuild();
    EXPECT_EQ(map->fogCount(), 0);
}

// A layer is written as runs of tile*count that must add up to 6 * 4 = 24 cells. Each text breaks
// one rule and keeps the others, for example 20 + 4 is still 24 where the tile is not a number.
TEST_F(Field, ABadStateTextLeavesTheDataAsItWas) {
    map->saveStateToData();
    const std::string good = map->dataToText();
    const char* bad[] = {
        "not json",
        R"({"v":1,"w":5,"h":4,"layers":{}})",                         // another size
        R"({"v":1,"w":6,"h":4,"layers":{"roof":"1*24"}})",             // unknown layer
        R"({"v":1,"w":6,"h":4,"layers":{"ground":"1*23"}})",           // a cell short
        R"({"v":1,"w":6,"h":4,"layers":{"ground":"99*24"}})",          // unknown tile
        R"({"v":1,"w":6,"h":4,"layers":{"ground":"1*20,x*4"}})",       // not a number
    };
    for (const char* t : bad) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(map->textToData(t));
        // Compared after every refusal, so a text applied halfway before its error was found would
        // show up here.
        EXPECT_EQ(map->dataToText(), good);
    }
    EXPECT_TRUE(app.log().contains("the tile map state is refused"));
}

TEST_F(Field, TheFogRevealerClearsAroundItEveryStep) {
    GameObject* w = walker({4.5f, 0.5f});
    map->fogRevealer = &w->transform();
    // Neighbouring cell centres are 1 away, beyond 0.8, so just the walker's own cell clears.
    map->fogRadius = 0.8f;
    app.step();
    EXPECT_EQ(map->tile(fogLayer, 4, 0), 0);
    EXPECT_EQ(map->tile(fogLayer, 4, 2), fog);
    EXPECT_EQ(map->fogCount(), 24 - 1);
}

TEST_F(Field, EachLayerDrawsAsOneMeshWithOneListingLine) {
    uitest::camera();
    DrawList list;
    RenderSystem::build(list);
    int meshes = 0;
    for (const DrawItem& it : list.items)
        if (std::holds_alternative<MeshCmd>(it.cmd)) ++meshes;
    // One mesh for each of the three layers, however many cells it has. The overlay has only four.
    EXPECT_EQ(meshes, 3);
    // Hiding the fog keeps its tiles: the listing still counts 24 cells and marks the layer
    // hidden.
    map->setFogVisible(false);
    std::string listing = app.listing();
    EXPECT_NE(listing.find("Layer ground"), std::string::npos);
    EXPECT_NE(listing.find("tiles fog order=9 cells=24 hidden"), std::string::npos) << listing;
}

TEST_F(Field, ABoatLandsThePlayerAQuarterOfTheWayPerStep) {
    GameObject* boat = create("Boat");
    boat->transform().localPosition = {0.5f, 3.5f, 0};
    boat->add<TileBody>().maxSpeed = 5;
    boat->add<DirectionalAnimation>();
    auto& vm = boat->add<VehicleMover>();
    GameObject* player = walker({0.5f, 3.5f});
    auto& pm = player->add<PlayerMover>();
    // Listens for the landing message on the player. It counts the calls, so a message sent twice
    // would be noticed, and keeps the vehicle it came from.
    struct Landed : ComponentT<Landed> {
        int calls = 0;
        Ref<GameObject> from;
        void leaveVehicleSuccess(GameObject* v) {
            ++calls;
            from = v;
        }
        ENG_MESSAGES(Landed, Component, ENG_MSG(leaveVehicleSuccess))
    };
    auto& landed = player->add<Landed>();
    app.step();
    // The test never sets this mask; after the first step the boat's body may pass on water alone.
    EXPECT_EQ(boat->get<TileBody>()->passMask, uint32_t(PassBoat));
    vm.link(pm);
    // Once linked, the player's input steers the boat, and the player's x must equal the boat's
    // exactly.
    pm.move(1, 0);  // the boat goes right along the water; the walker rides
    app.step(3);
    EXPECT_GT(boat->transform().position().x, 0.6f);
    EXPECT_EQ(player->transform().position().x, boat->transform().position().x);
    // The target has the boat's own x, so the whole distance is the 1.0 in y.
    vm.beginLanding({boat->transform().position().x, 2.5f, 0});
    int steps = 0;
    // The limit of 50 turns a landing that never finishes into a failed check instead of an
    // endless loop.
    while (landed.calls == 0 && steps < 50) {
        app.step();
        ++steps;
    }
    EXPECT_EQ(landed.calls, 1);
    EXPECT_EQ(landed.from.get(), boat);
    // 1.0 away: 0.75, 0.5625, 0.42, 0.32, 0.24, 0.18, 0.13 (squared 0.018) -> done on the eighth step.
    EXPECT_EQ(steps, 8);
    // Seven moves leave 0.75^7 = 0.1335. The eighth step finds that close enough and reports the
    // landing without moving the player onto the target.
    EXPECT_NEAR(player->transform().position().y, 2.5f + 0.1335f, 1e-3f);
}

// The limit is shared between gates: using A also holds back B. The handler records gate and
// visitor, so the list shows both who went and in what order.
TEST_F(Field, TeleportersGoAtMostOncePerTenFrames) {
    std::vector<std::string> used;
    TeleporterBase::setHandler([&](TeleporterBase& t, GameObject& who) { used.push_back(t.gameObject().name() + ":" + who.name()); });
    auto gate = [&](const char* name, Vec2 at) {
        GameObject* g = create(name);
        g->transform().localPosition = {at.x, at.y, 0};
        g->add<BoxVolume>().isTrigger = true;
        return &g->add<TeleporterBase>();
    };
    TeleporterBase* a = gate("A", {0.5f, 0.5f});
    gate("B", {2.5f, 0.5f});
    // Starts clear of both gates, so the first step records nothing for the walker.
    GameObject* w = walker({5, 0.5f});
    w->add<PlayerMover>();
    w->add<BoxVolume>().size = {0.2f, 0.2f, 1};
    w->add<Body>();
    GameObject* other = create("Crate");  // not the player: ignored
    other->add<BoxVolume>();
    other->add<Body>();
    app.step();
    other->transform().localPosition = {0.5f, 0.5f, 0};
    w->transform().localPosition = {0.5f, 0.5f, 0};
    app.step();
    w->transform().localPosition = {2.5f, 0.5f, 0};  // the next gate three frames later: too soon
    app.step(3);
    EXPECT_EQ(used, (std::vector<std::string>{"A:Walker"}));
    // Staying in B with its activation key held goes once the ten frames are over.
    TeleporterBase* b = findActive("B")->get<TeleporterBase>();
    b->activationKey = Key::Space;
    // Holding the key also runs the frames. With the three before, it ends about thirteen frames
    // after A was used: past ten, so B goes, but short of twenty, so it goes once.
    app.input().hold(Key::Space, 10);
    EXPECT_EQ(used, (std::vector<std::string>{"A:Walker", "B:Walker"}));
    EXPECT_TRUE(a->targetsSameScene());
    // The handler is shared by all teleporters and refers to the local list, so it must be removed
    // before the list goes out of scope.
    TeleporterBase::setHandler(nullptr);
}
