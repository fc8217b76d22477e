// The heads-up display of a game scene: where each part lands for each screen shape, that each is
// loaded once and may arrive after the start, the area name's sources, the minimap and its mark, the
// click effects, the event panel and the lost-money pop-up on the status bar.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/SceneParts.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/text/localization_table.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/progression/EventPanel.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/Player.hpp"
#include "tests/engine/ui_test_support.hpp"
#include "game/world/WorldScenes.hpp"

using namespace eng;

namespace {

// A scene whose settling of world events is recorded instead of run.
class EventWatchScene : public ComponentT<EventWatchScene, BaseScene> {
public:
    // Delays passed to checkEventsRoutine, one entry per call in call order, so a case can compare
    // both how often it ran and with what argument.
    std::vector<float> checks;
    // Recording replaces the base class's work, so the events a case has set up are not changed
    // from here when a count-down ends.
    bool checkEventsRoutine(float delayTime) override {
        checks.push_back(delayTime);
        return false;
    }
};

// One game scene over a screen canvas, a main camera and the two layers, with the HUD flags the
// case asks for. The player is made from the game's player template.
struct HudWorld {
    // First member, so it is built before the constructor body resets the game data and is torn
    // down after the other members.
    TestApp app;
    // These pointers stay null until enter() fills them. They own nothing: once a case destroys
    // the objects, they must not be followed.
    GameObject* canvas = nullptr;
    GameObject* camera = nullptr;
    GameObject* objects = nullptr;
    GameObject* ctl = nullptr;
    BaseScene* scene = nullptr;
    // Sound names in the order they were played since construction. The list is never cleared, so
    // heard() covers the whole life of the world.
    std::vector<std::string> sounds;

    // Resets the saved data, so a case must write its GameData values after building the world and
    // before enter(). Values written earlier would be lost.
    explicit HudWorld(TestOptions opt = {}) : app(opt) {
        GameData::reset();
        TempData::Instance();
        UserPref::set(MyStatusBar::INTRO_PREF_KEY, 1);
        // The listener captures this, so a HudWorld must stay where it was built; a copy or a move
        // would leave the listener writing to the old object.
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    // Takes the listener away again, because it would otherwise append to the sounds of a world
    // that is gone.
    ~HudWorld() { SoundManager::setListener({}); }

    // Builds the camera, canvas and object layer first, then the scene component on an inactive
    // controller, and activates it last. The template argument picks the scene class, while the
    // rest of the fixture sees it as a BaseScene.
    template <class T = BaseScene>
    T& enter(const std::function<void(T&)>& setUp = {}) {
        camera = &SceneParts::addCamera(Color::black());
        canvas = &SceneParts::addCanvas();
        objects = create("ObjectLayer");
        ctl = create("The Scene Controller");
        // Inactive while the component is added and filled in, so the scene does not start with
        // its fields still unset.
        ctl->setActive(false);
        T& s = ctl->add<T>();
        s.UICanvas = &canvas->transform();
        s.objectLayer = &objects->transform();
        s.mainCamera = camera->get<Camera>();
        // No player unless the case asks for one; the template name below is then already in
        // place.
        s.bCreatePlayer = false;
        s.playerTemplateArray = {"Player"};
        // Runs after the defaults, so a case can override them and can already use UICanvas. The
        // fixture's own scene pointer is not set yet, so setUp must work through its parameter.
        if (setUp) setUp(s);
        scene = &s;
        // The scene starts here. Flags that steer what it loads have to be set before this point.
        ctl->setActive(true);
        return s;
    }

    bool heard(const std::string& name) const {
        for (const auto& s : sounds)
            if (s == name) return true;
        return false;
    }
    // A missing part gives (-1, -1, -1), so a comparison fails with a readable value instead of
    // crashing the test run. siblingOf does the same with -1.
    static Vec3 posOf(const Component* c) { return c ? c->transform().position() : Vec3{-1, -1, -1}; }
    static Vec3 posOf(const GameObject* g) { return g ? g->transform().position() : Vec3{-1, -1, -1}; }
    static int siblingOf(const GameObject* g) { return g ? g->transform().siblingIndex() : -1; }
    // The marker text keeps a missing object or Text component apart from a label that is really
    // empty, which some cases expect.
    static std::string textOf(const GameObject* g) {
        const Text* t = g ? g->get<Text>() : nullptr;
        return t ? t->text : std::string("<no text>");
    }
    // Live children of parent with the given name.
    static int countNamed(const GameObject* parent, const std::string& name) {
        return int(uitest::liveChildrenNamed(parent, name).size());
    }
    // The UI texts floating directly on the canvas, with their colours.
    std::vector<std::pair<std::string, Color>> floatingTexts() const {
        // Only direct children of the canvas count. Texts inside a HUD part, such as the money
        // label in the status bar, sit deeper and are left out, as are objects already on their
        // way out.
        std::vector<std::pair<std::string, Color>> out;
        for (Text* t : findAll<Text>(false))
            if (t->gameObject().transform().parent() == &canvas->transform() && !t->gameObject().goingAway())
                out.emplace_back(t->text, t->color);
        return out;
    }
    // The status bar, area name and event panel are required whatever the scene's flags say, and
    // the minimap parts only with bShowMinimap. A case that switches one of the first three off
    // must wait for something else, or this never turns true.
    bool hudLoaded() const {
        return scene->statusBar && scene->lblAreaName && scene->eventPanel &&
               (!scene->bShowMinimap || (scene->btnMinimap && scene->minimap && scene->miniCamera));
    }
};

// Replaces the English terms and selects English. The cases call it before enter(), so the terms
// are in place when the scene looks up its area name.
void useTerms(LocalizationTable::Terms terms) {
    LocalizationTable::instance().setTerms("en", std::move(terms));
    LocalizationTable::instance().setLanguage("en");
}

}  // namespace

// The positions are given as distances from the screen edges, so one set of expectations serves
// each shape. At 1136 x 640 the area name is due at (80, 595), the minimap button at (1126, 570),
// the minimap at (568, 320) and the event panel at (5, 515).
TEST(BaseSceneHudLayout, EachPartLandsWhereTheScreenShapeSays) {
    struct Case {
        Vec2i device;
        float w, h;
    };
    // The width-to-height ratios run from 1.33 through 1.78 and 2.0 to about 2.16, and in each
    // case the canvas size equals the device size.
    for (const Case& c : {Case{{1024, 768}, 1024, 768}, Case{{1136, 640}, 1136, 640}, Case{{1280, 640}, 1280, 640},
                          Case{{1385, 640}, 1385, 640}}) {
        SCOPED_TRACE(c.w);
        // A new world for each shape, so no part or data carries over from the previous pass.
        HudWorld world(TestOptions{.deviceSize = c.device});
        BaseScene& s = world.enter<BaseScene>([](BaseScene& b) {
            b.bShowMinimap = true;
            b.miniCameraSize = 12;
        });
        ASSERT_EQ(s.screenSize, (Vec2{c.w, c.h}));
        // An assertion and not an expectation, because the lines below dereference the loaded
        // parts.
        ASSERT_TRUE(world.app.runUntil([&] { return world.hudLoaded(); }, 1.0));

        // The status bar: over the whole width, its top edge at the top of the screen.
        GameObject& bar = s.statusBar->gameObject();
        EXPECT_TRUE(bar.activeSelf());
        EXPECT_EQ(s.statusBar->scene.get(), &s);
        const Rect barRect = uiRectOf(bar)->worldRect();
        EXPECT_FLOAT_EQ(barRect.x, 0);
        EXPECT_FLOAT_EQ(barRect.width, c.w);
        EXPECT_FLOAT_EQ(HudWorld::posOf(&bar).y, c.h);

        // Screen y grows upwards, so a distance from the top edge is subtracted from the height.
        EXPECT_EQ(HudWorld::posOf(s.lblAreaName.get()).xy(), (Vec2{80, c.h - 45}));
        EXPECT_EQ(HudWorld::posOf(s.btnMinimap.get()).xy(), (Vec2{c.w - 10, c.h - 70}));
        EXPECT_EQ(HudWorld::posOf(s.minimap.get()).xy(), (Vec2{c.w / 2, c.h / 2}));
        EXPECT_FALSE(s.minimap->activeSelf());  // shown only while the button is held
        EXPECT_EQ(HudWorld::posOf(s.eventPanel.get()).xy(), (Vec2{5, c.h - 125}));
        EXPECT_EQ(s.eventPanel->scene.get(), &s);

        // The minimap camera sits right after the main camera and looks at the map's quarter.
        EXPECT_EQ(s.miniCamera->orthoSize, 12);
        // The configured size of 12 also gives the position: 12 to the right and 12 down from the
        // origin.
        EXPECT_EQ(HudWorld::posOf(s.miniCamera.get()), (Vec3{12, -12, -5}));
        EXPECT_EQ(HudWorld::siblingOf(&s.miniCamera->gameObject()), HudWorld::siblingOf(world.camera) + 1);
        // The additional camera must not take over as the main one.
        EXPECT_EQ(Camera::main(), world.camera->get<Camera>());
    }
}

TEST(BaseSceneHudLoading, PartsArriveAfterTheirLoadsOnceEachAndStayBehindTheRest) {
    HudWorld world;
    BaseScene& s = world.enter<BaseScene>([](BaseScene& b) { b.bShowMinimap = true; });
    // Requested on creation; nothing is there before the loads complete.
    EXPECT_FALSE(s.statusBar);
    // No frame has been stepped since enter(), so a load cannot have completed yet.
    EXPECT_FALSE(s.lblAreaName);
    EXPECT_FALSE(s.minimap);
    ASSERT_TRUE(world.app.runUntil([&] { return world.hudLoaded(); }, 1.0));

    // A second request for the HUD makes nothing new.
    s.loadFromTemplate();
    // Several frames, so that a wrongly repeated load would have finished and its duplicate would
    // show up in the counts.
    world.app.step(5);
    EXPECT_EQ(uitest::countLive<MyStatusBar>(), 1);
    EXPECT_EQ(uitest::countLive<EventPanel>(), 1);
    EXPECT_EQ(HudWorld::countNamed(world.canvas, "AreaName"), 1);
    EXPECT_EQ(HudWorld::countNamed(world.canvas, "Minimap Button"), 1);
    EXPECT_EQ(HudWorld::countNamed(world.canvas, "Minimap"), 1);
    // The main camera and the one minimap camera.
    EXPECT_EQ(uitest::countLive<Camera>(), 2);

    // The minimap button lies just below the background mask, the minimap just above it.
    ASSERT_TRUE(s.bgMask);
    // With the button at index n, the mask is at n + 1 and the minimap at n + 2. Later siblings
    // are drawn on top, so the mask covers the button but not the map.
    EXPECT_EQ(HudWorld::siblingOf(&s.btnMinimap->gameObject()) + 1, HudWorld::siblingOf(s.bgMask.get()));
    EXPECT_EQ(HudWorld::siblingOf(s.minimap.get()), HudWorld::siblingOf(s.bgMask.get()) + 1);
}

// A scene left before its parts arrive: no part is made for it, and nothing it would have made
// stays behind in the next scene (the minimap camera would stand at the top of the hierarchy).
TEST(BaseSceneHudLoading, ASceneLeftBeforeItsPartsArriveMakesNone) {
    HudWorld world;
    world.enter<BaseScene>([](BaseScene& b) { b.bShowMinimap = true; });
    // Destroyed before any frame is stepped, while the loads are still pending. The fixture's
    // pointers are not followed after this.
    for (GameObject* g : {world.ctl, world.canvas, world.camera, world.objects}) destroy(g);
    // Lets the pending loads complete with their scene gone.
    world.app.step(5);
    // Zero, since the main camera was destroyed too; a minimap camera made too late would count as
    // one.
    EXPECT_EQ(uitest::countLive<Camera>(), 0);
    EXPECT_EQ(uitest::countLive<MyStatusBar>(), 0);
    EXPECT_EQ(uitest::countLive<EventPanel>(), 0);
}

// Being sent to the back once on arrival is not enough, as a later object can slip in below. The
// order must be right again after a short while.
TEST(BaseSceneHudLoading, PartsMadeMeanwhileDoNotEndUpUnderneath) {
    HudWorld world;
    BaseScene& s = world.enter<BaseScene>();
    world.app.step();  // the loads complete
    ASSERT_TRUE(world.hudLoaded());
    // Something else made right after the parts, at the back of the canvas.
    GameObject* late = create("Late Panel", &world.canvas->transform(), true);
    // This puts the panel at index 0, below the loaded parts. The check at the end can pass only
    // if the parts are moved beneath it again within the 0.35 that follows.
    late->transform().setAsFirstSibling();
    world.app.advance(0.35);
    for (const GameObject* part : {&s.statusBar->gameObject(), s.lblAreaName.get(), &s.eventPanel->gameObject()})
        EXPECT_LT(HudWorld::siblingOf(part), HudWorld::siblingOf(late)) << part->name();
}

// Parts assigned before the start must be used as they are, with no second copy loaded, and still
// be placed and filled like loaded ones.
TEST(BaseSceneHudLoading, PartsTheSceneAlreadyHoldsAreKept) {
    HudWorld world;
    useTerms({{"Map/S_ZONE_CITY_2", "Brookfield"}});
    GameObject* ownBar = nullptr;
    GameObject* ownLabel = nullptr;
    BaseScene& s = world.enter<BaseScene>([&](BaseScene& b) {
        // Made before the bar, so the bar starts at the higher sibling index. The last check of
        // the case therefore holds only if the scene moves the bar to the back.
        GameObject* filler = create("Filler", &b.UICanvas.get()->transform(), true);
        (void)filler;
        ownBar = create("OwnBar", &b.UICanvas.get()->transform(), true);
        b.statusBar = &ownBar->add<MyStatusBar>();
        ownLabel = create("OwnLabel", &b.UICanvas.get()->transform(), true);
        create("Text", &ownLabel->transform(), true)->add<Text>().text = "old";
        // Hidden and holding an old text, so that both the new text and the activation can be seen
        // as changes.
        ownLabel->setActive(false);
        b.lblAreaName = ownLabel;
        // Without an event panel hudLoaded() cannot turn true, so the case steps a fixed number of
        // frames instead.
        b.bShowEvent = false;
        TempData::Instance()->currZone = MapZoneType::City_2;
    });
    world.app.step(5);
    EXPECT_EQ(s.statusBar.get(), ownBar->get<MyStatusBar>());
    EXPECT_EQ(uitest::countLive<MyStatusBar>(), 1);
    // The own label has a different name, so an object called AreaName could only be a loaded
    // duplicate.
    EXPECT_EQ(HudWorld::countNamed(world.canvas, "AreaName"), 0);
    EXPECT_FALSE(s.eventPanel);
    // The own label shows the area at once and is activated.
    EXPECT_EQ(HudWorld::textOf(MyUtils::getChild(ownLabel, "Text")), "Brookfield");
    EXPECT_TRUE(ownLabel->activeSelf());
    EXPECT_LT(HudWorld::siblingOf(ownBar), HudWorld::siblingOf(world.canvas->child("Filler")));
}

// The order tested is the scene's own zone, the map area (in a MapScene only), the zone in
// TempData, then the stayed-in city (in a HomeScene only). Rows leave lower sources filled in to
// prove the order: the first row has four candidates and must show "Idio".
TEST(BaseSceneHudAreaName, TheFirstSourceThatAppliesNamesTheArea) {
    enum class Kind { Plain, Map, Home };
    struct Case {
        const char* name;
        Kind kind;
        MapZoneType sceneZone;  // Unknown: the scene has no zone
        MapAreaType area;
        MapZoneType currZone;
        int stayCity;
        std::string expected;  // empty: the label keeps its text
    };
    const std::vector<Case> cases = {
        {"scene zone first", Kind::Map, MapZoneType::Village_Idio, MapAreaType::Earth_3, MapZoneType::City_2, 3,
         "Idio"},
        {"area on the world map", Kind::Map, MapZoneType::Unknown, MapAreaType::Earth_3, MapZoneType::City_2, 3,
         "Ochre Plains"},
        {"area off the world map", Kind::Plain, MapZoneType::Unknown, MapAreaType::Earth_3, MapZoneType::Unknown, 3,
         ""},
        {"zone of the hand-over", Kind::Map, MapZoneType::Unknown, MapAreaType::Unknown, MapZoneType::City_2, 3,
         "Brookfield"},
        {"city stayed in at home", Kind::Home, MapZoneType::Unknown, MapAreaType::Unknown, MapZoneType::Unknown, 3,
         "Harbourtown"},
        {"no city stayed in", Kind::Home, MapZoneType::Unknown, MapAreaType::Unknown, MapZoneType::Unknown, 0, ""},
        {"city only at home", Kind::Plain, MapZoneType::Unknown, MapAreaType::Unknown, MapZoneType::Unknown, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudWorld world;
        useTerms({{"Map/S_ZONE_VILLAGE_IDIO", "Idio"},
                  {"Map/S_ZONE_CITY_2", "Brookfield"},
                  {"Map/S_ZONE_CITY_3", "Harbourtown"},
                  {"Map/S_MAP_AREA_EARTH_3", "Ochre Plains"}});
        // Written for every row, including Unknown and 0, so that a row does not depend on values
        // left by the one before.
        TempData::Instance()->currMapArea = c.area;
        TempData::Instance()->currZone = c.currZone;
        GameData::Instance->stayCityIndex = c.stayCity;
        auto setUp = [&](BaseScene& b) {
            b.bShowStatusBar = false;
            b.bShowEvent = false;
            // For Unknown no zone object is made at all, so the scene's zone reference stays
            // unset.
            if (c.sceneZone != MapZoneType::Unknown) {
                GameObject* z = create("Zone");
                z->add<MapZone>().type = c.sceneZone;
                b.zone = z;
            }
        };
        switch (c.kind) {
            case Kind::Plain: world.enter<BaseScene>(setUp); break;
            case Kind::Map: world.enter<MapScene>([&](MapScene& m) { setUp(m); }); break;
            case Kind::Home: world.enter<HomeScene>([&](HomeScene& h) { setUp(h); }); break;
        }
        // Waits for the label alone, because the status bar and event panel are switched off here.
        ASSERT_TRUE(world.app.runUntil([&] { return bool(world.scene->lblAreaName); }, 1.0));
        // For the rows that expect no name, the loaded label must have a Text that is empty; a
        // missing one would read "<no text>" and fail.
        const std::string shown = HudWorld::textOf(MyUtils::getChild(world.scene->lblAreaName.get(), "Text"));
        EXPECT_EQ(shown, c.expected);
        // An empty label never shows.
        EXPECT_EQ(world.scene->lblAreaName->activeSelf(), !c.expected.empty());
    }
}

TEST(BaseSceneHudAreaName, WithoutALabelOnlyAWarningAndNothingWhenTheSceneShowsNoName) {
    HudWorld world;
    BaseScene& s = world.enter<BaseScene>([](BaseScene& b) {
        b.bShowAreaName = false;
        b.bShowStatusBar = false;
        b.bShowEvent = false;
    });
    world.app.step(3);
    EXPECT_FALSE(s.lblAreaName);
    s.showAreaName();
    // Exactly one over the whole run: the direct call warns, and the start with names switched off
    // must not have warned already.
    EXPECT_EQ(world.app.log().count("lblAreaName is null!"), 1);

    // A label without the scene's consent to show names stays as it is.
    GameObject* label = create("Label", &world.canvas->transform(), true);
    create("Text", &label->transform(), true)->add<Text>().text = "old";
    label->setActive(false);
    s.lblAreaName = label;
    // With bShowAreaName off the call must change neither the text nor the active state.
    s.updateAreaName("Brookfield");
    EXPECT_EQ(HudWorld::textOf(MyUtils::getChild(label, "Text")), "old");
    EXPECT_FALSE(label->activeSelf());
    // The flag is read at each call, so the same label accepts the name as soon as it is set.
    s.bShowAreaName = true;
    s.updateAreaName("Brookfield");
    EXPECT_EQ(HudWorld::textOf(MyUtils::getChild(label, "Text")), "Brookfield");
    EXPECT_TRUE(label->activeSelf());
}

TEST(BaseSceneHudMinimap, HoldingTheButtonShowsTheMapWithThePlayersMark) {
    HudWorld world;
    BaseScene& s = world.enter<BaseScene>([](BaseScene& b) {
        b.bShowMinimap = true;
        b.bCreatePlayer = true;
    });
    ASSERT_TRUE(world.app.runUntil([&] { return world.hudLoaded(); }, 1.0));
    ASSERT_TRUE(s.player);
    // The player's own mark, hidden until the map shows.
    world.app.step();
    GameObject* marker = s.player->marker.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->activeSelf());
    // Two different coordinates, so that swapped axes or a lost sign would show in the mark's
    // position below.
    s.player->transform().setPosition({12, -24, 0});

    // Pressed through the pointer, on the button's face (it hangs from its top-right corner).
    const Vec2 face{s.screenSize.x - 40, s.screenSize.y - 100};
    // The button's top-right corner is at 10 from the right and 70 from the top, so this point
    // lies 30 to the left of it and 30 below.
    world.app.input().press(face);
    world.app.step();
    ASSERT_TRUE(s.minimap->activeSelf());
    EXPECT_TRUE(s.bgMask->activeSelf());
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(world.heard("click/click1_sound"));
    // Its dark backdrop is a UI box of its own in the middle of the screen, the map inside it.
    ASSERT_TRUE(uiRectOf(*s.minimap));
    // A box of 640 x 480 centred on the screen, hence the offsets of half its size, 320 and 240.
    EXPECT_EQ(uiRectOf(*s.minimap)->worldRect(),
              (Rect{s.screenSize.x / 2 - 320, s.screenSize.y / 2 - 240, 640, 480}));
    GameObject* image = MyUtils::getChild(s.minimap.get(), "Image");
    // Must be positive, since with a size of zero the mark's expected position would be zero as
    // well and prove nothing.
    const Vec2 size = MyUtils::getBoundarySize(image);
    ASSERT_GT(size.x, 0);
    const Vec3 mark = MyUtils::getChild(image, "Mark")->transform().localPosition;
    // The map is 48 units across, so the player at (12, -24) is marked a quarter of the image's
    // width to the right and half its height down. On an image 400 wide, x would be 100.
    EXPECT_FLOAT_EQ(mark.x, 12.0f / 48 * size.x);
    EXPECT_FLOAT_EQ(mark.y, -24.0f / 48 * size.y);
    EXPECT_EQ(mark.z, 0);

    world.app.input().release(face);
    world.app.step();
    // Releasing must undo the three things the press switched on: the map, the mask and the
    // player's mark.
    EXPECT_FALSE(s.minimap->activeSelf());
    EXPECT_FALSE(s.bgMask->activeSelf());
    EXPECT_FALSE(marker->activeSelf());
}

TEST(BaseSceneHudMinimap, MissingPartsMakeTheMinimapCallsDoNothing) {
    HudWorld world;
    BaseScene& s = world.enter<BaseScene>([](BaseScene& b) { b.bShowMinimap = true; });
    ASSERT_TRUE(world.app.runUntil([&] { return world.hudLoaded(); }, 1.0));
    // No player: nothing shows.
    s.showMinimap();
    EXPECT_FALSE(s.minimap->activeSelf());
    // The call has to give up before it plays its click, not only before it shows the map.
    EXPECT_FALSE(world.heard("click/click1_sound"));

    // No minimap at all: neither call touches the mask.
    HudWorld plain;
    // The reverse of the first half: this scene has a player but no minimap.
    BaseScene& p = plain.enter<BaseScene>([](BaseScene& b) { b.bCreatePlayer = true; });
    plain.app.step(3);
    ASSERT_TRUE(p.player);
    // Each call is tried from the state it would normally change. The mask is on before
    // hideMinimap and off before showMinimap, so a call that touched it would be noticed.
    p.showMask();
    p.hideMinimap();
    ASSERT_TRUE(p.bgMask);
    EXPECT_TRUE(p.bgMask->activeSelf());
    p.hideMask();
    p.showMinimap();
    EXPECT_FALSE(p.bgMask->activeSelf());
}

TEST(BaseSceneHudClickEffects, EachCallMakesAnInstanceThatRemovesItself) {
    HudWorld world;
    BaseScene& s = world.enter<BaseScene>();
    world.app.advance(1.0);  // the off-screen warm-ups have gone
    EXPECT_EQ(HudWorld::countNamed(world.objects, "Click Effect"), 0);
    EXPECT_EQ(HudWorld::countNamed(world.canvas, "Click Effect UI"), 0);

    // World effects go under the object layer and UI effects on the canvas. Two calls in a row
    // must give two live instances, so the second may not reuse or replace the first.
    s.playClickEffect({3, -4});
    s.playClickEffect({5, 6});
    s.playClickEffectUI({200, 300});
    world.app.step(2);
    ASSERT_EQ(HudWorld::countNamed(world.objects, "Click Effect"), 2);
    ASSERT_EQ(HudWorld::countNamed(world.canvas, "Click Effect UI"), 1);
    // Looking up by name finds the first match, which belongs to the earlier of the two calls.
    EXPECT_EQ(HudWorld::posOf(world.objects->child("Click Effect")).xy(), (Vec2{3, -4}));
    EXPECT_EQ(HudWorld::posOf(world.canvas->child("Click Effect UI")).xy(), (Vec2{200, 300}));
    world.app.advance(1.0);
    EXPECT_EQ(HudWorld::countNamed(world.objects, "Click Effect"), 0);
    EXPECT_EQ(HudWorld::countNamed(world.canvas, "Click Effect UI"), 0);
}

TEST(BaseSceneHudEvents, ThePanelListsTheSavedEventsAndCountsThemDown) {
    HudWorld world;
    auto attack = std::make_shared<GameEvent>();
    attack->type = GameEventType::Attack_City;
    attack->message = "Orcs at the gate";
    // 800 seconds are shown as 13:20, because 13 x 60 = 780 leaves 20.
    attack->tmpRemainTime = 800;
    auto raid = std::make_shared<GameEvent>();
    raid->type = GameEventType::Attack_City;
    raid->message = "Raiders on the road";
    raid->tmpRemainTime = 2;
    // The case keeps its own shared pointers, so it can read the counted-down times directly from
    // the events the panel works on. They are set before enter(), so the panel finds them when it
    // is built.
    GameData::Instance->events = {attack, raid};
    auto& s = world.enter<EventWatchScene>([](EventWatchScene& b) { b.bShowStatusBar = false; });
    ASSERT_TRUE(world.app.runUntil([&] { return bool(s.eventPanel); }, 1.0));
    world.app.step();

    EventPanel& panel = *s.eventPanel;
    ASSERT_EQ(panel.blockList.size(), 2u);
    EXPECT_EQ(HudWorld::textOf(MyUtils::getChild(panel.blockList[0].get(), "Text")), "Orcs at the gate");
    EXPECT_EQ(HudWorld::textOf(MyUtils::getChild(panel.blockList[1].get(), "Text")), "Raiders on the road");
    EXPECT_EQ(HudWorld::textOf(panel.remainTimeList[0].get()), "13:20");
    // Higher y is higher on the screen: the first event in the list stands on top.
    EXPECT_GT(HudWorld::posOf(panel.blockList[0].get()).y, HudWorld::posOf(panel.blockList[1].get()).y);
    // The template is only copied from and must not appear as a row itself.
    EXPECT_FALSE(panel.templateBlock->activeSelf());
    const std::vector<float> atStart = s.checks;  // the start's own check

    // The one-second tick counts down; a count-down that had already run out settles at once.
    world.app.advance(1.0);
    // First tick: 800 becomes 799, shown as 13:19, and the raid goes from 2 to 1. The second tick
    // takes the raid to 0 without a check. The third finds it at 0 and asks for one with a delay
    // of 0.
    EXPECT_EQ(HudWorld::textOf(panel.remainTimeList[0].get()), "13:19");
    world.app.advance(1.0);
    EXPECT_EQ(raid->tmpRemainTime, 0);
    EXPECT_EQ(s.checks, atStart);
    world.app.advance(1.0);
    ASSERT_EQ(s.checks.size(), atStart.size() + 1);
    EXPECT_EQ(s.checks.back(), 0);

    // Rebuilt from the saved list.
    GameData::Instance->events = {attack};
    // The same panel object is refilled, so the reference taken above stays valid.
    s.updateEventPanel();
    world.app.step();
    EXPECT_EQ(panel.blockList.size(), 1u);
    // Counts the rows in the hierarchy as well as in the list, so a row dropped from blockList but
    // left on the panel is caught.
    EXPECT_EQ(HudWorld::countNamed(panel.displayPanel.get(), "Event Block"), 1);

    // Not while paused.
    const int before = attack->tmpRemainTime;
    s.pause(false);
    // Long enough for two ticks, which would lower the time by 2 if the pause did not hold them
    // back.
    world.app.advance(2.0);
    EXPECT_EQ(attack->tmpRemainTime, before);
}

// The loss is taken whole or not at all. 100 - 30 leaves 70, 30 - 30 leaves exactly 0 and still
// counts, and 10 cannot cover 30, so the money stays at 10 and nothing pops up.
TEST(BaseSceneHudLostMoney, TheBarPopsTheLossHalfASecondInOnlyWhenItWasTaken) {
    struct Case {
        int money;
        int lost;
        int moneyAfter;
        bool shown;
    };
    for (const Case& c : {Case{100, 30, 70, true}, Case{30, 30, 0, true}, Case{10, 30, 10, false}}) {
        SCOPED_TRACE(c.money);
        HudWorld world;
        GameData::Instance->money = c.money;
        // Set between building the world and entering it, as the start of the scene sets the
        // delayed deduction going.
        TempData::Instance()->lostMoney = c.lost;
        BaseScene& s = world.enter<BaseScene>([](BaseScene& b) { b.bShowEvent = false; });
        // Stopping at 0.4 and again at 0.6 brackets the half second: nothing may have happened at
        // the first stop, everything at the second.
        world.app.advance(0.4);
        ASSERT_TRUE(s.statusBar);
        // The money itself must still be untouched here, not just the pop-up still absent.
        EXPECT_EQ(GameData::Instance->money, c.money);
        EXPECT_TRUE(world.floatingTexts().empty());
        world.app.advance(0.2);
        EXPECT_EQ(GameData::Instance->money, c.moneyAfter);
        // Cleared in the unpaid case too, so the same loss is not held over for a later scene.
        EXPECT_EQ(TempData::Instance()->lostMoney, 0);
        EXPECT_EQ(world.heard("money_dropped_sound"), c.shown);
        const auto texts = world.floatingTexts();
        if (c.shown) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].first, "-" + std::to_string(c.lost));
            EXPECT_EQ(texts[0].second, MyColor::red);
            // The label in the bar must follow the deduction: for 100 and 30 the pop-up reads
            // "-30" and the label "70".
            EXPECT_EQ(HudWorld::textOf(s.statusBar->lblMoney.get()), std::to_string(c.moneyAfter));
        } else {
            EXPECT_TRUE(texts.empty());
            // The label must show the full amount when nothing was taken.
            EXPECT_EQ(HudWorld::textOf(s.statusBar->lblMoney.get()), std::to_string(c.money));
        }
    }
}
