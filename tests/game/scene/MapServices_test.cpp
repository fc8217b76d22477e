// What a game scene makes on the map and how it answers the player: tombs, treasure bags,
// particle effects, the sounds of revealed objects, the world finger of the tutorials, the order
// in which nearby objects are tried, and the portal shown where the player arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "game/core/SoundManager.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/Fade.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/Player.hpp"
#include "game/world/PuzzleObject.hpp"
#include "tests/engine/ui_test_support.hpp"
#include "tests/game/scene/MapSceneTestSupport.hpp"

using namespace eng;

namespace {
// A map object that counts how often the player used it; whether the player stands by is set.
struct Lever : ComponentT<Lever, MapObject> {
    // Counts uses rather than only noting one, so an object used twice by a single press shows up
    // as 2.
    int uses = 0;
    bool near = false;
    // Overridden so that a case decides nearness by setting `near`; no player has to be created or
    // walked up to the object.
    bool isPlayerNearby() const override { return near; }
    bool interact() override {
        ++uses;
        return true;
    }
};

// A character the player stands by or not, as set.
struct NearNpc : ComponentT<NearNpc, Character> {
    // Off by default: a new character is passed over until a test turns this on.
    bool near = false;
    bool isPlayerNearby() const override { return near; }
};

// A map object with a reveal sound of its own.
struct Gate : ComponentT<Gate, MapObject> {
    // The literal the reveal test looks for; it differs from the sound expected of MapObstacle, so
    // a reveal that ignored this override would be noticed.
    std::string getRevealSoundEffectName() const override { return "gate_open_sound"; }
};

// Makes a named object with a visible sprite. The position is set in world space after parenting,
// while the size is a local scale, so it is the size in the world only under an unscaled parent.
// With {10, 10} and {4, 2} the block spans x 8 to 12 and y 9 to 11, the bounds the tomb test
// checks.
GameObject* block(const std::string& name, Transform* parent, Vec2 pos, Vec2 size = {1, 1}) {
    GameObject* g = create(name, parent);
    g->transform().setPosition({pos.x, pos.y, 0});
    g->transform().localScale = {size.x, size.y, 1};
    g->add<SpriteRenderer>().sprite = Resources::sprite("Images/main_atlas/white_block");
    return g;
}

// Adds a record of the sounds played to the scene fixture. gtest builds a new fixture for each
// test, so the record starts empty there, but cases looped over inside one test share it and have
// to clear it themselves.
struct MapServicesFixture : MapSceneFixture {
    std::vector<std::string> sounds;

    void SetUp() override {
        // The base must still run: it puts the components on the enemy and ghost templates that
        // enter() hands to the scene, and installs a new GameData.
        MapSceneFixture::SetUp();
        // Only the name is kept, in the order of playing; the flag that comes with it is ignored.
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    // Counts exact matches of the full name, so expecting 1 fails on a sound played twice as well
    // as on a missing one.
    int heard(const std::string& name) const { return int(std::count(sounds.begin(), sounds.end(), name)); }
};
}  // namespace

TEST_F(MapServicesFixture, ATombStandsWhereTheCharacterFellOrInTheTombArea) {
    struct Case {
        const char* what;
        bool withArea, withCharacter;
        // Handed to createTomb. Above 0 it also turns on the check for a transparent start and the
        // wait until the fade is over.
        float fadeDur;
    };
    const Case cases[] = {
        {"where the character fell, no fade", false, true, 0},
        {"in the tomb area, fading in", true, true, 1},
        {"no character: an empty tomb in the area", true, false, 0},
    };
    // Each case enters and leaves a scene of its own, so the search for tombs can insist on
    // exactly one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Visit v = enter();
        // When there is both an area and a fallen character, the area wins: the second case
        // expects the tomb within the block although the character fell at (-3, 5).
        if (c.withArea) v.scene->tombArea = block("Tomb Area", &v.objects->transform(), {10, 10}, {4, 2});
        // Stays empty in the case without a character, which makes the call below pass a null
        // character.
        Ref<GameObject> fallen;
        if (c.withCharacter) {
            GameObject* g = create("Old Man", &v.characters->transform());
            g->transform().setPosition({-3, 5, 0});
            Character& ch = g->add<Character>();
            ch.nameKey = "NPC_OLD_MAN";
            ch.guid = "old-man-guid";
            ch.level = 12;
            fallen = g;
        }
        // The character is destroyed before the template arrives, yet the tomb is expected to
        // carry its details, so createTomb has to take them during the call and not when the
        // loading ends.
        v.scene->createTomb(fallen ? fallen->get<Character>() : nullptr, c.fadeDur);
        // The character is gone by the time its tomb's template has loaded.
        if (fallen) destroy(fallen.get());
        EXPECT_TRUE(uitest::liveChildrenNamed(v.objects, "Tomb").empty()) << "the tomb waits for its template";
        // The template arrives during these steps; nothing shows up under the layer before they
        // run.
        app.step(2);
        std::vector<GameObject*> tombs = uitest::liveChildrenNamed(v.objects, "Tomb");
        // A fatal check, since the lines after it read tombs[0].
        ASSERT_EQ(tombs.size(), 1u);
        Vec2 at = tombs[0]->transform().position().xy();
        if (c.withArea) {
            // The area only bounds the spot, so any point inside it or on its edge passes; without
            // an area the place has to match exactly.
            EXPECT_GE(at.x, 8);
            EXPECT_LE(at.x, 12);
            EXPECT_GE(at.y, 9);
            EXPECT_LE(at.y, 11);
        } else {
            EXPECT_EQ(at, (Vec2{-3, 5}));
        }
        const MapTomb* tomb = tombs[0]->get<MapTomb>();
        ASSERT_NE(tomb, nullptr);
        // Two different names are carried over: the name of the game object here, and the
        // character's nameKey in the next line.
        EXPECT_EQ(tomb->npcObjName, c.withCharacter ? "Old Man" : "");
        EXPECT_EQ(tomb->npcName, c.withCharacter ? "NPC_OLD_MAN" : "");
        EXPECT_EQ(tomb->npcGuid, c.withCharacter ? "old-man-guid" : "");
        EXPECT_EQ(tomb->npcLevel, c.withCharacter ? 12 : 0);
        if (c.fadeDur > 0) {
            // Not compared with exactly 0, because the fade has already run for a moment during
            // the steps that loaded the template.
            EXPECT_LT(MyUtils::getOpacity(tombs[0]), 0.2f) << "it starts transparent";
            // A fade of 1 is followed for 1.1, so it is over before the opacity is compared with
            // 1.
            app.advance(c.fadeDur + 0.1);
        }
        // A fade may pass its target by up to one frame's step.
        EXPECT_NEAR(MyUtils::getOpacity(tombs[0]), 1, 0.021);
        // Removes the layers with the tomb in them. The pointers in v must not be used after this.
        leave(v);
    }
}

TEST_F(MapServicesFixture, ATreasureBagCarriesTheDroppedRewardsScaledByOneRandomFactor) {
    Visit v = enter();
    // The amounts are round on purpose: with 1000 money the factor can be read straight back from
    // the result.
    v.scene->createTreasureBag({4, -2}, 1000, 100, 10, 3);
    app.step(2);
    std::vector<GameObject*> bags = uitest::liveChildrenNamed(v.objects, "TreasureBag");
    ASSERT_EQ(bags.size(), 1u);
    EXPECT_EQ(bags[0]->transform().position().xy(), (Vec2{4, -2}));
    const Chest* bag = bags[0]->get<Chest>();
    ASSERT_NE(bag, nullptr);
    // Together with the next line this limits the random factor to 0.5 through 1.5.
    EXPECT_GE(bag->rewardMoney, 500);
    EXPECT_LE(bag->rewardMoney, 1500);
    // One factor for money, gem and material; the item count is kept as dropped.
    const double f = bag->rewardMoney / 1000.0;
    // If the bag holds 1234 money the factor is 1.234, so the gems must lie within 0.51 of 123.4,
    // which only 123 does, and the material within 0.51 of 12.34, which only 12 does. Separate
    // factors for each reward would soon fall outside.
    EXPECT_NEAR(bag->rewardGem, 100 * f, 0.51);
    EXPECT_NEAR(bag->rewardMaterial, 10 * f, 0.51);
    EXPECT_EQ(bag->rewardItem, 3);
}

TEST_F(MapServicesFixture, TombsAndBagsWhoseLayerWentAwayWhileLoadingAreNotMade) {
    Visit v = enter();
    v.scene->createTomb(nullptr, 0);
    v.scene->createTreasureBag({0, 0}, 1, 1, 1, 1);
    // Destroyed after both requests and before the first step, so the layer is gone when the
    // templates arrive. The test then ends without leave(v), which would destroy the same layer
    // again.
    destroy(v.objects);
    app.step(2);
    for (const char* name : {"Tomb", "TreasureBag"}) {
        SCOPED_TRACE(name);
        // Looks through all objects found, not just a layer's children, because a tomb made
        // without its layer would have no parent to be found under.
        for (GameObject* g : findAll<GameObject>(true)) EXPECT_NE(g->name(), name);
    }
}

namespace {
// Serves as the template's key, as the name of its root and as the name the tests search for, so
// the three must stay the same.
const char* const kSpark = "MapTestSpark";

// A particle effect: a renderer on the root, on a child and on the child's child.
[[maybe_unused]] const bool kSparkRegistered = [] {
    // Runs while the program's static objects are set up, before any test asks for the effect. The
    // key includes the "Particle Effects" folder, the same one that appears in the warning for a
    // template that does not exist.
    TemplateRegistry::add(MyUtils::templateKey(kSpark, "Particle Effects"), [] {
        auto root = GameObject::makeDetached(kSpark);
        root->add<SpriteRenderer>();
        // A width other than 1 shows that mirroring flips the sign and keeps the size: 1.5 becomes
        // -1.5, not -1.
        root->transform().localScale = {1.5f, 1, 1};
        GameObject* child = create("Glow", &root->transform());
        child->add<SpriteRenderer>();
        // Sits two levels down to show how deep the sorting order is applied.
        create("Dust", &child->transform())->add<SpriteRenderer>();
        return root;
    });
    // The value has no meaning; a constant needs an initializer, and that is what makes the
    // registration run.
    return true;
}();

// The object must have a SpriteRenderer, as the result of get is used without a check.
int orderOf(const GameObject* g) { return g->get<SpriteRenderer>()->sortingOrder; }
}  // namespace

TEST_F(MapServicesFixture, AParticleEffectAppearsOnceLoadedWithItsSoundAtOnce) {
    struct Case {
        const char* what;
        bool sortingOrder, revertDir;
    };
    const Case cases[] = {
        {"as the template has it", false, false},
        {"drawn over everything", true, false},
        {"mirrored", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the scene is entered, so a sound played on entering would be counted too.
        sounds.clear();
        Visit v = enter();
        // Keeps each object the callback receives, which shows both how often it was called and
        // with what.
        std::vector<const GameObject*> given;
        float wait = v.scene->playParticleEffect(kSpark, {2, 3}, 0.75f, "magic_sound", c.sortingOrder, c.revertDir,
                                                 [&](const GameObject* g) { given.push_back(g); });
        // The call returns the duration it was given at once, while the effect itself is still
        // loading.
        EXPECT_FLOAT_EQ(wait, 0.75f);
        EXPECT_EQ(heard("magic_sound"), 1) << "the sound does not wait for the effect";
        EXPECT_TRUE(uitest::liveChildrenNamed(v.effects, kSpark).empty());
        app.step(2);
        std::vector<GameObject*> fx = uitest::liveChildrenNamed(v.effects, kSpark);
        ASSERT_EQ(fx.size(), 1u);
        ASSERT_EQ(given.size(), 1u);
        // The callback gets the very object placed on the effect layer, not the template.
        EXPECT_EQ(given[0], fx[0]);
        EXPECT_EQ(fx[0]->transform().position().xy(), (Vec2{2, 3}));
        EXPECT_FLOAT_EQ(fx[0]->transform().localScale.x, c.revertDir ? -1.5f : 1.5f);
        GameObject* glow = fx[0]->child("Glow");
        GameObject* dust = glow->child("Dust");
        // The override reaches the root and Glow but not Dust, which keeps 0 in all three cases.
        EXPECT_EQ(orderOf(fx[0]), c.sortingOrder ? 30000 : 0);
        EXPECT_EQ(orderOf(glow), c.sortingOrder ? 30000 : 0);
        EXPECT_EQ(orderOf(dust), 0) << "only the direct children";
        leave(v);
    }
}

TEST_F(MapServicesFixture, AParticleEffectThatCannotBeMadeLeavesOnlyItsSound) {
    struct Case {
        const char* what;
        std::string name;
        // What is destroyed between the request and the end of loading; at most one of the two is
        // set in a case.
        bool layerGoes, sceneGoes;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"no effect named: the sound alone", "", false, false, nullptr},
        {"a template that does not exist", "NoSuchSpark", false, false,
         "load template failed! filepath: Assets/templates/Particle Effects/NoSuchSpark.template"},
        {"the effect layer went away while loading", kSpark, true, false, nullptr},
        {"the scene went away while loading", kSpark, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        Visit v = enter();
        int calls = 0;
        // The duration comes back even when no effect can follow, so a caller that waits for it
        // behaves the same in every case.
        EXPECT_FLOAT_EQ(v.scene->playParticleEffect(c.name, {0, 0}, 2, "magic_sound", true, false,
                                                    [&](const GameObject*) { ++calls; }),
                        2);
        EXPECT_EQ(heard("magic_sound"), 1);
        // Has to come after the call and before the steps: only then is the loading still under
        // way when its target disappears.
        if (c.layerGoes) destroy(v.effects);
        if (c.sceneGoes) destroy(v.ctl);
        app.step(2);
        EXPECT_EQ(calls, 0);
        int made = 0;
        // Searches everywhere, since an effect that lost its layer could turn up outside of it.
        // Objects already on their way out are not counted by the check below.
        for (GameObject* g : findAll<GameObject>(true))
            if (g->name() == kSpark && !g->goingAway()) ++made;
        EXPECT_EQ(made, 0);
        if (c.warning) {
            EXPECT_TRUE(app.log().contains(c.warning));
        }
        // leave() calls onExit on the scene and destroys all layers, so it may run only when this
        // case has destroyed neither.
        if (!c.layerGoes && !c.sceneGoes) leave(v);
    }
}

TEST_F(MapServicesFixture, ARevealedObjectFadesInWithTheSoundOfItsKind) {
    struct Case {
        const char* what;
        enum Kind { Portal, Gate, Obstacle, Silent, Plain } kind;
        bool immediately, withSound;
        // What the reveal must play and nothing else; null stands for an empty list of sounds.
        const char* sound;  // null: silent
    };
    const Case cases[] = {
        {"a town portal", Case::Portal, false, true, "town_portal_sound"},
        {"a map object with its own sound", Case::Gate, false, true, "gate_open_sound"},
        {"a map object keeps the base's sound", Case::Obstacle, false, true, "object_appear_sound"},
        {"a map object set up without one stays silent", Case::Silent, false, true, nullptr},
        {"a plain object", Case::Plain, false, true, "put_item2_sound"},
        {"a plain object, sound off", Case::Plain, false, false, nullptr},
        {"at once: no fade, no sound", Case::Plain, true, true, nullptr},
    };
    // One visit serves all cases here, which is why each case destroys its object and steps before
    // the next one makes another with the same name.
    Visit v = enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        GameObject* g = block("Hidden", &v.objects->transform(), {0, 0});
        // Below 1 on purpose: a fade that always ended fully opaque would fail, as the object has
        // to return to the opacity it had.
        g->get<SpriteRenderer>()->color.a = 0.8f;
        // The component added here is all that sets the kinds apart. A plain object gets none and
        // so falls to the sound for objects that are no map objects.
        if (c.kind == Case::Portal) g->add<TownPortal>();
        if (c.kind == Case::Gate) g->add<Gate>();
        if (c.kind == Case::Obstacle) g->add<MapObstacle>();
        if (c.kind == Case::Silent) g->add<MapObject>().revealSoundEffectName.clear();
        // Switched off last, once sprite and component are in place, so that revealing it has
        // something to turn on.
        g->setActive(false);
        v.scene->revealObject(g, c.immediately, c.withSound);
        EXPECT_TRUE(g->activeSelf());
        // The whole list is compared, so an extra sound fails the case just as a wrong or missing
        // one does.
        const std::vector<std::string> expected = c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{};
        EXPECT_EQ(sounds, expected);
        if (!c.immediately) {
            EXPECT_FLOAT_EQ(MyUtils::getOpacity(g), 0);
            // Long enough for the fade to end. A reveal at once skips this wait and must already
            // show the old opacity.
            app.advance(0.3);
        }
        // Back to the opacity it had (a fade may pass it by up to one frame's step).
        EXPECT_GE(MyUtils::getOpacity(g), 0.8f - 1e-4f);
        EXPECT_LE(MyUtils::getOpacity(g), 0.8f + 0.1f + 1e-4f);
        destroy(g);
        app.step();
    }

    // By name: the sound is on.
    sounds.clear();
    // Hidden before the call, so the lookup by name has to find inactive objects too.
    block("Gift", &v.objects->transform(), {0, 0})->setActive(false);
    v.scene->revealObject("Gift", false);
    EXPECT_EQ(sounds, (std::vector<std::string>{"put_item2_sound"}));
    v.scene->revealObject("", false);
    EXPECT_TRUE(app.log().contains("objectId is null!"));
    // An unknown name, and the null object further down, are reported in the log; the call then
    // returns and the test carries on.
    v.scene->revealObject("Nobody", false);
    EXPECT_TRUE(app.log().contains("cannot find the object: Nobody"));
    v.scene->revealObject(nullptr, false, true);
    EXPECT_TRUE(app.log().contains("object is null!"));
}

TEST_F(MapServicesFixture, TheWorldFingerPointsJustBelowTheSpotOrUpsideDownAboveIt) {
    Visit v = enter();
    sounds.clear();
    v.scene->showFingerIndicator({3, 4}, false);
    EXPECT_FALSE(v.scene->fingerIndicator) << "made when its template has loaded";
    app.step(2);
    ASSERT_TRUE(v.scene->fingerIndicator);
    // Kept for the rest of the test: later calls to show or hide must act on this same object
    // rather than make another.
    GameObject* finger = v.scene->fingerIndicator.get();
    EXPECT_EQ(&finger->transform().parent()->gameObject(), v.objects);
    EXPECT_TRUE(finger->activeSelf());
    EXPECT_EQ(heard("beep/beep2_sound"), 1);
    // Measured instead of written down, because the offset from the spot depends on it. With a
    // height of 1 the finger is expected at y = 4 - 0.6 = 3.4 when upright and at 3.4 + 0.8 = 4.2
    // when upside down.
    const float h = MyUtils::getBoundarySize(finger).y;
    ASSERT_GT(h, 0);
    // The finger shakes a little once placed.
    EXPECT_NEAR(finger->transform().position().x, 3, 1e-4);
    EXPECT_NEAR(finger->transform().position().y, 4 - (h / 2 + 0.1f), 0.01);
    EXPECT_GT(finger->transform().localScale.y, 0);

    // Something placed since: the finger is drawn last again.
    create("Later Object", &v.objects->transform());
    // No step follows this call: the finger exists by now, so order, flip and place are expected
    // to be right immediately.
    v.scene->showFingerIndicator({3, 4}, true);
    EXPECT_EQ(finger->transform().siblingIndex(), int(v.objects->transform().childCount()) - 1);
    EXPECT_LT(finger->transform().localScale.y, 0);
    EXPECT_NEAR(finger->transform().position().y, 4 - (h / 2 + 0.1f) + 0.8f, 0.01);
    v.scene->showFingerIndicator({3, 4}, false);
    // Since the object is reused, showing it upright has to undo the flip left by the call before.
    EXPECT_GT(finger->transform().localScale.y, 0) << "upright again";

    // Hiding switches the finger off but keeps it, so the pointer stays valid for the checks after
    // it.
    v.scene->hideFingerIndicator();
    EXPECT_FALSE(finger->activeSelf());
    v.scene->hideAllFingerIndicators();  // without a UI finger: nothing to do
    EXPECT_FALSE(finger->activeSelf());
}

TEST_F(MapServicesFixture, AFingerHiddenWhileItsTemplateLoadsStaysHidden) {
    struct Case {
        const char* what;
        bool ui;
    };
    for (const Case& c : {Case{"in the world", false}, Case{"on the UI canvas", true}}) {
        SCOPED_TRACE(c.what);
        Visit v = enter();
        // enter() sets no canvas, so the test makes one and gives it to the scene before asking
        // for the finger on it.
        GameObject* canvas = create("UICanvas");
        v.scene->UICanvas = &canvas->transform();
        // Counts the callback of the UI finger, which may run only when the finger really appears.
        int shown = 0;
        if (c.ui) v.scene->showFingerIndicatorUI({100, 100}, false, [&] { ++shown; });
        else v.scene->showFingerIndicator({0, 0}, false);
        // Comes while the template is still loading, so there is no finger yet to switch off; the
        // wish to hide has to be remembered until it arrives.
        v.scene->hideAllFingerIndicators();
        app.step(2);
        Ref<GameObject> finger = c.ui ? v.scene->fingerIndicatorUI : v.scene->fingerIndicator;
        ASSERT_TRUE(finger) << "kept for the next show";
        EXPECT_FALSE(finger->activeSelf());
        EXPECT_EQ(shown, 0);
        // The next show places it at once.
        if (c.ui) v.scene->showFingerIndicatorUI({100, 100}, false, [&] { ++shown; });
        else v.scene->showFingerIndicator({0, 0}, false);
        // Checked without another step, as the template is already there. The callback has then
        // run once in total: for this show and not for the hidden one.
        EXPECT_TRUE(finger->activeSelf());
        EXPECT_EQ(shown, c.ui ? 1 : 0);
        // The canvas is not among the layers of the visit, so leave() would not remove it.
        destroy(canvas);
        leave(v);
    }
}

TEST_F(MapServicesFixture, TheNearbyObjectTriedFirstIsACharacterThenAMapObjectThenTheSceneList) {
    struct Case {
        const char* what;
        bool charNearby, charDisabled, charLayerOff;
        bool objDisabled, objNearby;
        bool handlerNearby;
        const char* used;  // which one interacted; null: none
    };
    // In the first row all three candidates stand near, which proves the order; later rows take
    // the earlier ones away to see who is next.
    const Case cases[] = {
        {"a character before a map object", true, false, false, false, true, true, "Npc"},
        {"a character that is not active is passed over", true, true, false, false, true, false, "Sign"},
        {"an inactive character layer is passed over", true, false, true, false, true, false, "Sign"},
        {"a map object near the player", false, false, false, false, true, true, "Sign"},
        {"a disabled map object on an active object still counts", false, false, false, true, true, false, "Sign"},
        {"nothing near on the layers: the scene's own list", false, false, false, false, false, true, "Bell"},
        {"nothing near at all", false, false, false, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Visit v = enter();
        GameObject* npc = create("Npc", &v.characters->transform());
        auto& ch = npc->add<NearNpc>();
        ch.near = c.charNearby;
        // Only the component is disabled, its object stays active. That is enough to rule a
        // character out, while a map object treated the same way further down is still used.
        ch.setEnabled(!c.charDisabled);
        if (c.charLayerOff) v.characters->setActive(false);
        // An earlier object near the player that is switched off: never used.
        GameObject* off = create("Off", &v.objects->transform());
        // First on the layer and near the player, so it would be picked before Sign if inactive
        // objects were not skipped.
        off->add<Lever>().near = true;
        off->setActive(false);
        GameObject* sign = create("Sign", &v.objects->transform());
        Lever& lever = sign->add<Lever>();
        lever.near = c.objNearby;
        lever.setEnabled(!c.objDisabled);
        // Made outside both layers, so it can be reached only through the list of the scene's
        // handler.
        GameObject* bell = create("Bell");
        Lever& handled = bell->add<Lever>();
        handled.near = c.handlerNearby;
        v.scene->objHandler = &v.ctl->add<SceneObjectsHandler>();
        v.scene->objHandler->triggerableObjs.push_back(bell);

        IMapObject* got = v.scene->triggerNearbyObjects();
        // Turns the returned pointer into the name the case expects; an answer that is none of the
        // three fails unless the case expects nothing.
        const std::string used = got == &ch ? "Npc" : got == &lever ? "Sign" : got == &handled ? "Bell" : "";
        EXPECT_EQ(used, c.used ? c.used : "");
        // The returned object must also have been used, exactly once, and the others not at all.
        // NearNpc has no counter, so for a character the pointer alone decides.
        EXPECT_EQ(lever.uses, used == "Sign" ? 1 : 0);
        EXPECT_EQ(handled.uses, used == "Bell" ? 1 : 0);
        EXPECT_EQ(off->get<Lever>()->uses, 0);
        destroy(bell);
        leave(v);
    }
}

namespace {
[[maybe_unused]] const bool kHeroRegistered = [] {
    // Found by this key, which players are listed under in playerTemplateArray; the object made
    // from it is named "Hero".
    TemplateRegistry::add(MyUtils::templateKey("MapTestHero"), [] {
        auto root = GameObject::makeDetached("Hero");
        root->add<PlayerMover>();
        root->add<Player>();
        return root;
    });
    return true;
}();
}  // namespace

TEST_F(MapServicesFixture, TheInteractButtonStopsThePlayerAndUsesWhatIsNear) {
    Visit v = enter([](Visit& vv) {
        // Set through `fill`, which runs after enter() has turned player creation off and before
        // the controller becomes active, so the scene reads it as it starts.
        vv.scene->bCreatePlayer = true;
        vv.scene->playerTemplateArray = {"MapTestHero"};
    });
    ASSERT_TRUE(v.scene->player);
    GameObject* sign = create("Sign", &v.objects->transform());
    Lever& lever = sign->add<Lever>();
    lever.near = true;
    Player& p = *v.scene->player;
    p.moveTo({5, 5});
    app.step();
    // Makes sure that the player is really walking; otherwise the check that the button stops it
    // would prove nothing.
    ASSERT_TRUE(p.isTargetPositionExist());
    v.scene->doInteraction();
    EXPECT_EQ(lever.uses, 1);
    EXPECT_FALSE(p.isTargetPositionExist()) << "the button stops a walking player";
    lever.near = false;
    // With nothing near the press is harmless and the count stays at 1.
    v.scene->doInteraction();
    EXPECT_EQ(lever.uses, 1);

    // Holding a piece, the button drops it first; the next press uses what is near.
    lever.near = true;
    GameObject* crate = create("Crate", &v.objects->transform());
    p.pickupObject(&crate->add<PuzzleObject>());
    v.scene->doInteraction();
    EXPECT_FALSE(p.hasPickedObj());
    // The lever is near during this press, yet its count stays at 1: dropping the piece uses up
    // the press.
    EXPECT_EQ(lever.uses, 1);
    v.scene->doInteraction();
    EXPECT_EQ(lever.uses, 2);

    // A character it talked to is remembered as the one it is talking with.
    lever.near = false;
    // The lever was moved out of reach first, so the character is the only one left to answer.
    GameObject* npc = create("Npc", &v.characters->transform());
    NearNpc& ch = npc->add<NearNpc>();
    ch.near = true;
    v.scene->doInteraction();
    EXPECT_EQ(p.interactingChar.get(), &ch);

    // Without a player the button does nothing.
    Visit none = enter();
    // This visit keeps enter()'s default of no player. There is nothing to compare; the test
    // passes if the call returns.
    none.scene->doInteraction();
}

TEST_F(MapServicesFixture, ArrivingThroughAPortalShowsOneForASecondThatCannotBeEntered) {
    struct Case {
        const char* what;
        bool devil;
    };
    for (const Case& c : {Case{"a town portal", false}, Case{"the devil portal", true}}) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        // Carries the arrival over from the scene before, so it has to be filled in before enter()
        // starts the new one.
        TempData* td = TempData::Instance();
        td->bTeleportPlayer = true;
        td->bTeleportToDevildom = c.devil;
        // With 3 as the last zone, the devil case expects its portals to lead to City3Scene.
        td->lastZone = MapZoneType(3);
        td->playerPos = {6, -4};
        // The three portals must exist before the scene starts, because their targets are already
        // checked right after enter().
        Visit v = enter([](Visit& vv) {
            vv.scene->bCreatePlayer = true;
            vv.scene->playerTemplateArray = {"MapTestHero"};
            for (const char* name : {"Entrance", "Portal_Exit", "Gate Portal"})
                create(name, &vv.objects->transform())->add<TownPortal>().setTargetScene("Somewhere", "Spot");
        });
        ASSERT_TRUE(v.scene->player);
        // Both flags are used up by the arrival, so entering another scene later does not repeat
        // it.
        EXPECT_FALSE(td->bTeleportPlayer);
        EXPECT_FALSE(td->bTeleportToDevildom);
        EXPECT_EQ(heard("teleport_sound"), 1);
        EXPECT_NE(v.scene->player->gameObject().get<Fade>(), nullptr) << "fading in";
        for (const char* name : {"Entrance", "Portal_Exit", "Gate Portal"}) {
            SCOPED_TRACE(name);
            const TownPortal* tp = v.objects->child(name)->get<TownPortal>();
            // Only the devil's way changes targets, and only for Entrance and Portal_Exit. "Gate
            // Portal" keeps its own, which shows that not every portal on the layer is redirected.
            const bool retargeted = c.devil && std::string(name) != "Gate Portal";
            EXPECT_EQ(tp->targetScene(), retargeted ? "City3Scene" : "Somewhere");
            EXPECT_EQ(tp->targetSpot(), retargeted ? "Town Portal Area" : "Spot");
        }

        app.step(2);
        Ref<TownPortal> shown = c.devil ? v.scene->devilPortal : v.scene->portal;
        ASSERT_TRUE(shown);
        EXPECT_FALSE(c.devil ? v.scene->portal : v.scene->devilPortal) << "only the one of the way taken";
        EXPECT_TRUE(shown->gameObject().activeSelf());
        // Visible but switched off as a teleporter, so the player standing on it is not sent away
        // again.
        EXPECT_FALSE(shown->isTeleporterEnabled());
        EXPECT_EQ(shown->transform().position().xy(), (Vec2{6, -4}));
        // It shows for a second, then its particles are given a second to die out.
        app.advance(1.9);
        EXPECT_TRUE(shown->gameObject().activeSelf());
        // The two waits add up to 2.1 and enclose the moment of hiding: still there after 1.9,
        // gone 0.2 later.
        app.advance(0.2);
        EXPECT_FALSE(shown->gameObject().activeSelf()) << "gone once its particles died out";
        leave(v);
    }
}

TEST_F(MapServicesFixture, WithoutAPortalArrivalNoPortalShows) {
    // A position without bTeleportPlayer: being placed somewhere is not enough to count as an
    // arrival through a portal.
    TempData::Instance()->playerPos = {1, 1};
    Visit v = enter([](Visit& vv) {
        vv.scene->bCreatePlayer = true;
        vv.scene->playerTemplateArray = {"MapTestHero"};
    });
    // As many steps as the arrival test gives its portal to load, so one that was merely late
    // would be seen here.
    app.step(2);
    EXPECT_FALSE(v.scene->portal);
    EXPECT_FALSE(v.scene->devilPortal);
    EXPECT_EQ(heard("teleport_sound"), 0);
}

TEST_F(MapServicesFixture, ACopiedSceneControllerPointsAtItsOwnMapParts) {
    auto proto = GameObject::makeDetached("Scene Proto");
    // Keeps the scene on the prototype from starting; only its references matter here.
    proto->setActive(false);
    auto& bs = proto->add<BaseScene>();
    // Both references point to children of the prototype itself, the kind that has to be
    // redirected when the whole tree is copied.
    bs.tombArea = create("Tomb Area", &proto->transform());
    bs.fingerIndicator = create("Finger", &proto->transform());
    GameObject* copy = instantiate(*proto, nullptr);
    BaseScene* scene = copy->get<BaseScene>();
    ASSERT_NE(scene, nullptr);
    // Compared by address: a reference copied as it stands would still name the prototype's child,
    // which has the same name.
    EXPECT_EQ(scene->tombArea.get(), copy->child("Tomb Area"));
    EXPECT_EQ(scene->fingerIndicator.get(), copy->child("Finger"));
    destroy(copy);
}

// The reset a scene's button may be bound to by name: every active map object on the object
// layer is reset, and the reset sound plays even with nothing to reset.
TEST_F(MapServicesFixture, AResetButtonBoundByNameResetsTheActiveMapObjects) {
    Visit v = enter();
    // Makes a chest that is already opened and triggered, the state a reset should undo. Each of
    // the two names gets its own guid, so the chests stay distinct.
    auto opened = [&](const std::string& name, bool enabled) {
        GameObject* g = create(name, &v.objects->transform());
        Chest& c = g->add<Chest>();
        c.guid = name == "Open Chest" ? "00000000000000000000000000000a01" : "00000000000000000000000000000a02";
        c.bDidOpen = true;
        c.setAsTriggered();
        c.setEnabled(enabled);
        return &c;
    };
    Chest* active = opened("Open Chest", true);
    Chest* disabled = opened("Disabled Chest", false);
    // Sent by name, as a bound button does; the 1 shows that the controller had a method to answer
    // it.
    EXPECT_EQ(v.ctl->sendMessage("resetTempObjects"), 1);
    EXPECT_FALSE(active->bDidOpen);
    EXPECT_FALSE(active->isTriggered());
    EXPECT_TRUE(disabled->bDidOpen) << "a map object that is not active is left as it is";
    EXPECT_EQ(heard("reset_sound"), 1);

    v.objects->setActive(false);
    // Opened again because the first reset closed it; otherwise the check could not tell a skipped
    // chest from a reset one.
    active->bDidOpen = true;
    v.scene->resetTempObjects();
    EXPECT_TRUE(active->bDidOpen) << "an inactive layer is left alone";
    // The sound has played a second time although the layer was switched off and no chest was
    // reset.
    EXPECT_EQ(heard("reset_sound"), 2);
}
