// Map objects: the one-shot flag by guid (shared, temporary against saved), the player's distance,
// the use with its cool-down and named message, the bubble's sorting orders, the player watch,
// pointer presses in joystick mode, what the action key reaches first, positions kept for the run,
// and the light base that fades with its collider.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/core/object.hpp"
#include "engine/physics/volume.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/Player.hpp"
#include "tests/game/scene/MapSceneTestSupport.hpp"

using namespace eng;

namespace {
// Receives the named message a map object sends.
struct Receiver : ComponentT<Receiver> {
    std::string got;
    int calls = 0;
    void openGate(const std::string& param) {
        got = param;
        ++calls;
    }
    ENG_MESSAGES(Receiver, eng::Component, ENG_MSG(openGate))
};

struct MapObjectFixture : MapSceneFixture {
    Visit v;
    void SetUp() override {
        MapSceneFixture::SetUp();
        v = enter([](Visit& vv) {
            vv.scene->bCreatePlayer = true;
            vv.scene->playerTemplateArray = {"Player"};
        });
        ASSERT_TRUE(v.scene->player);
        app.step();
    }
    Player& player() { return *v.scene->player; }
    // A map object of a fixed size whose centre-bottom is at foot.
    template <class T = MapObject>
    T& object(const std::string& name, Vec2 foot, GameObject* layer = nullptr) {
        GameObject* g = create(name, &(layer ? layer : v.objects)->transform());
        T& mo = g->add<T>();
        mo.size = {0.2f, 0.2f};
        g->transform().setPosition({foot.x, foot.y + 0.1f, 0});
        return mo;
    }
};
}  // namespace

TEST_F(MapObjectFixture, OneFlagPerGuidSavedOrForTheRunOnly) {
    MapObject& a = object("Key A", {0, 0});
    MapObject& b = object("Key B", {5, 5});
    a.guid = b.guid = "0123456789abcdef0123456789abcdef";
    // Two objects of one guid (in different scenes alike) share the flag.
    EXPECT_TRUE(a.setAsTriggered());
    EXPECT_TRUE(b.isTriggered());
    EXPECT_TRUE(GameData::Instance->isObjTriggered(a.guid));

    MapObject& t = object("Temp", {1, 1});
    t.guid = "fedcba9876543210fedcba9876543210";
    t.bTempObject = true;
    EXPECT_TRUE(t.setAsTriggered());
    EXPECT_TRUE(t.isTriggered());
    EXPECT_FALSE(GameData::Instance->isObjTriggered(t.guid)) << "a temporary flag is never saved";

    // A new game forgets the temporary flag; a reload of the saved state keeps the saved one.
    TempData::Instance()->reset();
    EXPECT_FALSE(t.isTriggered());
    ASSERT_TRUE(GameData::parseJsonString(GameData::Instance->toJSONText()));
    EXPECT_TRUE(a.isTriggered());

    // Clearing: a saved flag answers whether it was there, a temporary one always false.
    EXPECT_TRUE(a.setAsNotTriggered());
    EXPECT_FALSE(a.setAsNotTriggered());
    t.setAsTriggered();
    EXPECT_FALSE(t.setAsNotTriggered());
    EXPECT_FALSE(t.isTriggered());
    // Without a guid nothing is ever triggered.
    MapObject& none = object("None", {2, 2});
    EXPECT_FALSE(none.setAsTriggered());
    EXPECT_FALSE(none.isTriggered());
}

TEST_F(MapObjectFixture, AGeneratedGuidIsThirtyTwoLowerHexDigitsAndLogged) {
    MapObject& mo = object("Made", {0, 0});
    mo.generateGUID(false);
    EXPECT_TRUE(mo.guid.empty()) << "only when asked to";
    mo.bGenerateGuid = true;
    mo.guid = "   ";
    mo.generateGUID(false);
    ASSERT_EQ(mo.guid.size(), 32u);
    for (char c : mo.guid) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c)) << mo.guid;
    EXPECT_TRUE(app.log().contains("[Made] >>> generateGUID: <color=red>" + mo.guid + "</color>"));
    const std::string first = mo.guid;
    mo.generateGUID(false);
    EXPECT_EQ(mo.guid, first);
    mo.generateGUID(true);
    EXPECT_NE(mo.guid, first);
}

TEST_F(MapObjectFixture, ThePlayerIsNearOnlyStrictlyInsideTheDistance) {
    const Vec2 foot = player().getCenterBottomPos();
    struct Case {
        float dx;
        bool near;
    };
    // A distance set up that binary fractions hold exactly, so that "exactly at" is exact.
    for (const Case& c : {Case{0.5f, true}, Case{0.625f, false}, Case{0.75f, false}}) {
        MapObject& mo = object("Sign", {foot.x + c.dx, foot.y});
        mo.nearbyDistance = 0.625f;
        // The distance measured is exactly the one set up.
        mo.transform().setPosition({foot.x + c.dx, mo.transform().position().y, 0});
        EXPECT_EQ(mo.isPlayerNearby(), c.near) << c.dx;
        destroy(&mo.gameObject());
    }
    // The anchor, when set, is measured from instead of the centre-bottom.
    MapObject& far = object("Far", {foot.x + 3, foot.y});
    GameObject* anchor = create("Anchor", &far.gameObject().transform());
    anchor->transform().setPosition({foot.x + 0.1f, foot.y, 0});
    far.centerAnchor = anchor;
    EXPECT_TRUE(far.isPlayerNearby());
    EXPECT_FALSE(far.isNearby(nullptr));
    EXPECT_TRUE(app.log().contains("another is null!"));
}

TEST_F(MapObjectFixture, AUseSendsItsMessageAndThenRestsForOnePointFourSeconds) {
    MapObject& mo = object("Lever", {0, 0});
    Receiver& r = create("Gate")->add<Receiver>();
    mo.targetObject = &r.gameObject();
    mo.targetMethodName = "openGate";
    mo.targetMethodParam = "north";
    app.step();
    EXPECT_TRUE(mo.interact());
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.got, "north");
    EXPECT_FALSE(mo.interact());
    EXPECT_TRUE(app.log().contains("the interaction of object is diabled."));
    // The default 1.0 s counts down in steps of 0.7: usable again after 1.4 s.
    app.advance(1.3);
    EXPECT_FALSE(mo.bInteractable);
    app.advance(0.15);
    EXPECT_TRUE(mo.bInteractable);
    EXPECT_TRUE(mo.interact());
    EXPECT_EQ(r.calls, 2);
    // Switched off, or with the message turned off, nothing is sent.
    app.advance(1.5);
    mo.bHandleSendMessage = false;
    EXPECT_TRUE(mo.interact());
    EXPECT_EQ(r.calls, 2);
    mo.bDisableInteract = true;
    app.advance(1.5);
    EXPECT_FALSE(mo.interact());
}

TEST_F(MapObjectFixture, TheBubbleDrawsByDepthAndKeepsItsOwnLayers) {
    Player& p = player();
    p.transform().setPosition({p.transform().position().x, p.transform().position().y, 0.5f});
    p.showDialogue();
    GameObject* bubble = p.dialogue.get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->activeSelf());
    // The bubble's own object has no renderer: its panel (a child) and the panel's parts below.
    GameObject* panel = bubble->child("Display Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->child("Background")->get<SpriteRenderer>()->sortingOrder, 2952);
    EXPECT_EQ(panel->child("Message")->get<MeshText>()->sortingOrder, 2952);
    // A bubble object with a renderer of its own and one child.
    MapObject& mo = object("Sign", {0, 0});
    GameObject* d = create("Dialogue", &mo.gameObject().transform());
    d->add<SpriteRenderer>();
    create("Text", &d->transform())->add<MeshText>();
    mo.dialogue = d;
    mo.transform().setPosition({0, 0, 0.5f});
    mo.showDialogue();
    EXPECT_EQ(d->get<SpriteRenderer>()->sortingOrder, 2950);
    EXPECT_EQ(d->child("Text")->get<MeshText>()->sortingOrder, 2951);
    mo.hideDialogue();
    EXPECT_FALSE(d->activeSelf());
}

TEST_F(MapObjectFixture, TheWatchRaisesNearAndAwayOnceEachAndNeverWithoutAPeriod) {
    for (float period : {0.5f, -1.0f}) {
        SCOPED_TRACE(period);
        const Vec2 foot = player().getCenterBottomPos();
        MapObject& mo = object("Watcher", {foot.x + 2, foot.y});
        mo.periodCallDuration = period;
        mo.bDetectPlayer = true;
        int nearCalls = 0, awayCalls = 0;
        mo.onPlayerNearby.addListener([&] { ++nearCalls; });
        mo.onPlayerAway.addListener([&] { ++awayCalls; });
        app.step();
        mo.transform().setPosition({foot.x + 0.2f, foot.y + 0.1f, 0});
        app.advance(1.2);
        mo.transform().setPosition({foot.x + 2, foot.y + 0.1f, 0});
        app.advance(1.2);
        EXPECT_EQ(nearCalls, period > 0 ? 1 : 0);
        EXPECT_EQ(awayCalls, period > 0 ? 1 : 0);
        destroy(&mo.gameObject());
        app.step();
    }
}

TEST_F(MapObjectFixture, APressUsesANearObjectUnlessTheJoystickIsOn) {
    const Vec2 foot = player().getCenterBottomPos();
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        UserPref::setJoystickMode(mode);
        MapObject& mo = object("Button", {foot.x + 0.2f, foot.y});
        mo.interactDur = 0;
        app.step();
        mo.onColliderPress();
        EXPECT_EQ(mo.bDidInteract, mode == 0);
        destroy(&mo.gameObject());
        app.step();
    }
    UserPref::setJoystickMode(0);
    MapObject& far = object("Far Button", {foot.x + 3, foot.y});
    app.step();
    far.onColliderPress();
    EXPECT_FALSE(far.bDidInteract);
    EXPECT_TRUE(app.log().contains("player is far away."));
    far.bIngnorePlayerDistance = true;
    far.onColliderPress();
    EXPECT_TRUE(far.bDidInteract);
}

TEST_F(MapObjectFixture, TheActionKeyUsesANearCharacterBeforeANearChest) {
    const Vec2 foot = player().getCenterBottomPos();
    Chest& chest = object<Chest>("Chest", {foot.x + 0.3f, foot.y});
    Character& npc = object<Character>("Npc", {foot.x - 0.3f, foot.y}, v.characters);
    app.step();
    EXPECT_EQ(v.scene->triggerNearbyObjects(), static_cast<IMapObject*>(&npc));
    EXPECT_TRUE(npc.bDidInteract);
    EXPECT_FALSE(chest.bDidInteract);
    // The scene's own list is asked last, and only for what is active and near.
    destroy(&npc.gameObject());
    destroy(&chest.gameObject());
    app.step();
    MapObject& listed = object("Listed", {foot.x, foot.y}, v.ctl);
    auto& handler = v.ctl->add<SceneObjectsHandler>();
    v.scene->objHandler = &handler;
    EXPECT_EQ(v.scene->triggerNearbyObjects(), nullptr);
    handler.triggerableObjs.push_back(&listed.gameObject());
    EXPECT_EQ(v.scene->triggerNearbyObjects(), static_cast<IMapObject*>(&listed));
}

TEST_F(MapObjectFixture, APositionIsKeptForTheRunByGuid) {
    MapObject& mo = object("Cart", {4, 4});
    EXPECT_FALSE(mo.loadPosition());
    mo.savePosition();
    EXPECT_TRUE(app.log().contains("there is no guid!"));
    mo.guid = "00112233445566778899aabbccddeeff";
    mo.savePosition();
    const Vec3 kept = mo.transform().position();
    mo.transform().setPosition({9, 9, 0});
    EXPECT_TRUE(mo.loadPosition());
    EXPECT_EQ(mo.transform().position(), kept);
    TempData::Instance()->reset();
    EXPECT_FALSE(mo.loadPosition());
}

TEST_F(MapObjectFixture, ASimpleObjectFadesWithItsColliderAndIsNearByItsOwnPosition) {
    const Vec2 at = player().position();
    GameObject* g = create("Door", &v.objects->transform());
    g->transform().setPosition({at.x + 0.4f, at.y, 0});
    auto& sr = g->add<SpriteRenderer>();
    sr.color.a = 0.8f;
    auto& box = g->add<BoxVolume>();
    auto& door = g->add<MapSimpleObject>();
    app.step();
    EXPECT_TRUE(app.log().contains("door's guid or pairKeyGuid is empty!"));
    EXPECT_FLOAT_EQ(door.orgColor.a, 0.8f);
    EXPECT_TRUE(door.isPlayerNearby()) << "0.4 from the player's own position, within 0.45";
    EXPECT_EQ(door.getRevealSoundEffectName(), "put_item2_sound");
    EXPECT_FALSE(door.interact());

    // Hidden with a fade: the collider goes at once, the object after a second; no longer near.
    door.hide(false);
    EXPECT_FALSE(box.enabled());
    EXPECT_FALSE(door.isPlayerNearby());
    app.advance(1.1);
    EXPECT_FALSE(g->activeSelf());
    // A hidden object is shown at once (a fade of an inactive object does nothing).
    door.show(false);
    EXPECT_FALSE(g->activeSelf());
    door.show(true);
    EXPECT_TRUE(g->activeSelf());
    EXPECT_TRUE(box.enabled());
    door.reset();
    EXPECT_TRUE(door.isPlayerNearby());
    // Shown again with a fade: back to its own opacity, the collider last.
    door.hide(false);
    app.step();
    door.show(false);
    EXPECT_FALSE(box.enabled());
    app.advance(1.2);
    EXPECT_NEAR(MyUtils::getOpacity(g), 0.8f, 0.05f);
    EXPECT_TRUE(box.enabled());
    // Its flag is kept by guid as the full base keeps it.
    door.guid = "aabbccddeeff00112233445566778899";
    EXPECT_TRUE(door.setAsTriggered());
    EXPECT_TRUE(GameData::Instance->isObjTriggered(door.guid));
}
