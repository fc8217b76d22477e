// Object factories, buttons and key badges, and the debug overlays.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/event.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/MyUtils.hpp"

using namespace eng;

namespace {

// Checks the objects that the MyUtils factories build: their names, parents, sizes, pivots and
// colours, and the null result with a warning when an asset is not found. Some factories finish at
// once, while particle effects, buttons and key badges arrive on a later app.step(), so those
// tests look both before and after it. A static initialiser registers the template and the
// animation controller that the tests ask for by name. The last test follows the list of temporary
// objects from empty through filling to cleared.
struct UtilFactory : ::testing::Test {
    TestApp app;
    int warnings(std::string_view text) { return app.log().count(text, int(Log::Level::Warning)); }
};

// The lambda runs while this constant is initialised, so the assets are registered before a test
// asks for them. The returned true has no meaning beyond giving the constant a value.
const bool kTestAssets = [] {
    TemplateRegistry::add("Assets/templates/UtilSpark.template", [] {
        auto root = GameObject::makeDetached("UtilSpark");
        // A rotation that differs from zero, so the particle test can tell that the factory resets
        // it.
        root->transform().localRotationZ = 30;
        return root;
    });
    // A single state of one second, so the animation counts as playing at the start and as
    // finished after 1.1 seconds.
    AnimControllerRegistry::add("Animations/AnimController/UtilWalk",
                                AnimController{.name = "UtilWalk", .states = {{.name = "walk", .length = 1}}});
    return true;
}();

// Compares with a tolerance because sizes and centres are computed from layout values. Values that
// are assigned unchanged are compared exactly elsewhere.
void expectVec(Vec2 got, Vec2 want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

// Gives UI objects a canvas to live under. createCheckPointUI, when no parent is named, finds this
// object by itself.
GameObject* screenCanvas() {
    GameObject* c = create("UICanvas", nullptr, true);
    c->add<Canvas>();
    return c;
}

}  // namespace

TEST_F(UtilFactory, SpritesAndImagesFromTheAtlas) {
    GameObject* s = MyUtils::createSpriteObject("white_block", "");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Sprite");
    EXPECT_EQ(s->get<SpriteRenderer>()->sprite, MyUtils::getSpriteFromSheet("white_block"));

    GameObject* img = MyUtils::createImageObject("check_point", "");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->name(), "Image");
    UiRect& rt = *uiRectOf(*img);
    expectVec(rt.size(), {32, 32});  // the sprite's pixels
    // Pivot and both anchors sit at the lower left corner, so a position given to the image means
    // that corner and not its centre.
    EXPECT_EQ(rt.pivot(), (Vec2{0, 0}));
    EXPECT_EQ(rt.anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(rt.anchorMax(), (Vec2{0, 0}));

    app.log().clear();
    // A null sprite gives a null result and a warning, so callers have to check what they get. The
    // two calls add one warning each, hence the count of 2.
    EXPECT_EQ(MyUtils::createSpriteObject(nullptr), nullptr);
    EXPECT_EQ(MyUtils::createImageObject(nullptr), nullptr);
    EXPECT_EQ(warnings("cannot get correct sprite!"), 2);
    EXPECT_EQ(MyUtils::createSpriteObject("nothing", ""), nullptr);
    // When the lookup goes by name, the warning also carries the sprite and sheet names that
    // failed.
    EXPECT_EQ(warnings("cannot get correct sprite! spriteName: nothing, spritesheet: "), 1);
    EXPECT_EQ(MyUtils::createImageObject("nothing", "gui_atlas"), nullptr);
    EXPECT_EQ(warnings("cannot get correct sprite! spriteName: nothing, spritesheet: gui_atlas"), 1);
}

TEST_F(UtilFactory, PanelsAndTexts) {
    GameObject* canvas = screenCanvas();
    GameObject* panel = MyUtils::createUIPanel(MyColor::red, &canvas->transform());
    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_EQ(panel->transform().parent(), &canvas->transform());
    EXPECT_EQ(panel->get<Image>()->color, MyColor::red);
    // The scale has z = 0, unlike that of an ordinary object. The world-space check points and
    // panels further down get the same flat scale.
    EXPECT_EQ(panel->transform().localScale, (Vec3{1, 1, 0}));
    EXPECT_EQ(panel->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(uiRectOf(*panel)->pivot(), (Vec2{0, 0}));

    // An absent text yields no object at all rather than an empty label.
    EXPECT_EQ(MyUtils::createUITextObject(std::nullopt, MyColor::white), nullptr);
    GameObject* label = MyUtils::createUITextObject("Gold", MyColor::gold);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->name(), "Text");
    auto* t = label->get<Text>();
    EXPECT_EQ(t->text, "Gold");
    // No size was passed, so 30 is the default. The box is as high as the font size, 200 by 30
    // here; createTextObject below, with 18 given, makes a box of 100 by 18 and centres the text
    // in it.
    EXPECT_EQ(t->fontSize, 30);
    EXPECT_EQ(t->font, MyUtils::getFont());
    expectVec(uiRectOf(*label)->size(), {200, 30});

    GameObject* centred = MyUtils::createTextObject("Hi", MyColor::white, 18);
    EXPECT_EQ(centred->get<Text>()->alignment, TextAnchor::MiddleCenter);
    expectVec(uiRectOf(*centred)->size(), {100, 18});
}

TEST_F(UtilFactory, AMeshTextIsCentredOnItsPoint) {
    // 25 narrow characters at 16 pixels and character size 0.1: 2 world units wide.
    GameObject* m = MyUtils::createTextMeshObject(std::string(25, 'n'), {5, 1}, MyColor::white);
    EXPECT_EQ(m->name(), "TextMesh");
    auto* mesh = m->get<MeshText>();
    EXPECT_EQ(mesh->sortingOrder, 32767);
    EXPECT_EQ(mesh->material, Material::font());
    EXPECT_FLOAT_EQ(mesh->characterSize, 0.1f);
    EXPECT_NEAR(mesh->bounds().size().x, 2, 1e-4);
    Vec3 p = m->transform().position();
    // The transform marks the left edge, not the middle. With the requested centre at x = 5 and a
    // width of 2 it has to stand at 5 - 2 / 2 = 4. In y the transform already lies on the centre
    // line, so it stays at 1.
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_NEAR(mesh->bounds().center.x, 5, 1e-4);
    EXPECT_NEAR(mesh->bounds().center.y, 1, 1e-4);
}

TEST_F(UtilFactory, IconAndLabelPanelIsAsWideAsItsParts) {
    const Sprite* icon = MyUtils::getSpriteFromSheet("check_point");
    // Label at 40 pixels (best fit keeps it): "abc" is three narrow characters of 20 pixels.
    GameObject* both = MyUtils::createImageTextPanel("Reward", 40, icon, std::string("abc"));
    EXPECT_EQ(both->name(), "Reward");
    EXPECT_FALSE(both->get<Image>()->raycastTarget);
    EXPECT_EQ(both->get<Image>()->color, MyColor::transparent);
    GameObject* img = both->child("Image");
    GameObject* txt = both->child("Text");
    ASSERT_NE(img, nullptr);
    ASSERT_NE(txt, nullptr);
    // The icon is scaled to the panel height of 40 in both directions, although the sprite itself
    // measures 32 by 32.
    expectVec(uiRectOf(*img)->size(), {40, 40});
    EXPECT_EQ(uiRectOf(*img)->pivot(), (Vec2{0, 1}));
    EXPECT_FALSE(img->get<Image>()->raycastTarget);
    EXPECT_EQ(txt->get<Text>()->color, MyColor::textColor);
    EXPECT_TRUE(txt->get<Text>()->bestFit);
    EXPECT_EQ(txt->get<Text>()->maxSize, 40);
    // The text starts after the icon and a gap: 40 + 5 = 45. Its y of 40 is the top of the panel.
    EXPECT_EQ(txt->transform().localPosition.xy(), (Vec2{45, 40}));
    // Icon 40, gap 5 and text 3 * 20 = 60 give a width of 105.
    expectVec(uiRectOf(*both)->size(), {40 + 5 + 60, 40});

    // Without an icon the gap goes too: the text starts at x = 0 and the width is just 4 * 20 =
    // 80.
    GameObject* textOnly = MyUtils::createImageTextPanel("Plain", 40, nullptr, std::string("abcd"));
    EXPECT_EQ(textOnly->child("Image"), nullptr);
    EXPECT_EQ(textOnly->child("Text")->transform().localPosition.xy(), (Vec2{0, 40}));
    expectVec(uiRectOf(*textOnly)->size(), {80, 40});

    // With no text the gap is dropped as well, which leaves the icon's own 40.
    GameObject* iconOnly = MyUtils::createImageTextPanel("Icon", 40, icon, std::nullopt);
    expectVec(uiRectOf(*iconOnly)->size(), {40, 40});
}

TEST_F(UtilFactory, AnimatedSpritesNeedBothSpriteAndController) {
    GameObject* walker = MyUtils::createAnimationObject("white_block", "UtilWalk");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->name(), "Animation");
    ASSERT_NE(walker->get<SpriteAnimator>(), nullptr);
    // The first state is current as soon as the object is made, with no step needed.
    EXPECT_EQ(walker->get<SpriteAnimator>()->current().name, "walk");
    EXPECT_TRUE(MyUtils::IsAnimatorPlaying(walker->get<SpriteAnimator>()));
    app.advance(1.1);
    EXPECT_FALSE(MyUtils::IsAnimatorPlaying(walker->get<SpriteAnimator>()));

    app.log().clear();
    // A sprite that exists does not help when the controller is unknown: no object is made. The
    // next call has the reverse case, a valid controller with a null sprite, whose name stays
    // blank in the warning.
    EXPECT_EQ(MyUtils::createAnimationObject("white_block", "NoSuchController"), nullptr);
    EXPECT_EQ(warnings("cannot get correct sprite or animator! spriteName: white_block, animatorName: NoSuchController"),
              1);
    EXPECT_EQ(MyUtils::createAnimationObject(nullptr, MyUtils::getAnimator("UtilWalk")), nullptr);
    EXPECT_EQ(warnings("cannot get correct sprite or animator! sprite: , animator: UtilWalk"), 1);

    MyUtils::changeAnimator(walker, "NoSuchController");
    // An unknown name takes the present controller away instead of keeping it. The following lines
    // show that the object can be given one again.
    EXPECT_EQ(walker->get<SpriteAnimator>()->controller, nullptr);
    MyUtils::changeAnimator(walker, "UtilWalk");
    EXPECT_EQ(walker->get<SpriteAnimator>()->controller, MyUtils::getAnimator("UtilWalk"));
}

TEST_F(UtilFactory, ALineIsAStretchedRotatedImage) {
    GameObject* line = MyUtils::createUILine({10, 10}, {10, 50}, {0, 255, 0, 255}, 4);
    ASSERT_NE(line, nullptr);
    UiRect& rt = *uiRectOf(*line);
    // From (10, 10) to (10, 50) the length is 40, which becomes the width, and the thickness 4
    // becomes the height. The pivot is the middle of the left edge, so the image starts at the
    // first point and turns about it. Straight up is 90 degrees.
    expectVec(rt.size(), {40, 4});
    EXPECT_EQ(rt.pivot(), (Vec2{0, 0.5f}));
    EXPECT_EQ(rt.position(), (Vec3{10, 10, 0}));
    EXPECT_FLOAT_EQ(rt.localRotationZ, 90);
    EXPECT_EQ(line->get<Image>()->color, MyColor::green);
}

TEST_F(UtilFactory, ParticleEffectsArriveLaterUnderTheirParent) {
    GameObject* layer = create("Effects");
    layer->transform().setPosition({1, 1, 0});
    MyUtils::createParticleEffectObject("UtilSpark", {3, 4}, &layer->transform());
    // The call returns before the template has loaded. There is no result to hold on to; the
    // object shows up under its parent after the next step.
    EXPECT_EQ(layer->transform().childCount(), 0u);
    app.step();
    ASSERT_EQ(layer->transform().childCount(), 1u);
    Transform* spark = layer->transform().childAt(0);
    // The requested point is a world position. Under a layer at (1, 1) the local position has to
    // be (2, 3) for this to come out as (3, 4).
    EXPECT_EQ(spark->position(), (Vec3{3, 4, 0}));
    EXPECT_FLOAT_EQ(spark->rotationZ(), 0);

    // A parent gone before the template arrives: nothing is made.
    GameObject* doomed = create("Doomed");
    MyUtils::createParticleEffectObject("UtilSpark", {0, 0}, &doomed->transform());
    destroy(doomed);
    int before = 0, after = 0;
    // The spark made above still exists, so the test compares counts before and after the step
    // instead of expecting none.
    forEachObject([&](GameObject& g) { before += g.name() == "UtilSpark"; });
    app.step();
    forEachObject([&](GameObject& g) { after += g.name() == "UtilSpark"; });
    EXPECT_EQ(after, before);
}

TEST_F(UtilFactory, CreatedButtonsShowTheirTextAndCallBack) {
    int clicks = 0;
    MyUtils::createButton("Buy", [&] { ++clicks; });
    EXPECT_EQ(findActive("Button"), nullptr);
    app.step();
    GameObject* button = findActive("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->child("Text")->get<Text>()->text, "Buy");
    // The callback must sit on a single Button component. A second one would leave it unclear
    // which of them answers a click.
    ASSERT_EQ(button->getAll<Button>().size(), 1u);
    button->get<Button>()->onClick.invoke();
    EXPECT_EQ(clicks, 1);

    GameObject* plain = create("Plain", nullptr, true);
    // The object has no Button yet, so one is added. Adding 10 keeps the two callbacks apart: 1 +
    // 10 = 11 means that each ran once.
    MyUtils::addButtonFunc(plain, [&] { clicks += 10; });
    ASSERT_NE(plain->get<Button>(), nullptr);
    plain->get<Button>()->onClick.invoke();
    EXPECT_EQ(clicks, 11);
}

TEST_F(UtilFactory, KeyBadgesOnButtons) {
    GameObject* canvas = screenCanvas();
    GameObject* button = create("Attack", &canvas->transform(), true);
    // The button is 80 by 40 with its pivot in the middle, the numbers from which the badge's size
    // and place follow.
    uiRectOf(*button)->setLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 100}, {80, 40});

    app.log().clear();
    MyUtils::showHotKey(button, "A", false);
    // Hiding a badge that was never made is reported at Info level and creates nothing.
    EXPECT_TRUE(app.log().contains("there is no hotkey object!", int(Log::Level::Info)));

    MyUtils::showHotKey(button, "A", true);
    MyUtils::showHotKey(button, "B", true);  // asked again while the badge is loading
    EXPECT_EQ(button->child("Hotkey"), nullptr);
    app.step();
    // The two requests made during loading share one badge, and the later text wins. Without that,
    // each request would leave a badge of its own on the button.
    ASSERT_EQ(button->transform().childCount(), 1u);
    GameObject* badge = button->child("Hotkey");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->child("Text")->get<Text>()->text, "B");
    expectVec(uiRectOf(*badge)->size(), {80, 40});
    // The badge's origin is the button's lower left corner as seen from its centre: -0.5 * 80 =
    // -40 and -0.5 * 40 = -20.
    EXPECT_EQ(badge->transform().localPosition.xy(), (Vec2{-40, -20}));  // pivot above 0 on both axes

    MyUtils::showHotKey(button, "C", false);
    // Hiding deactivates the badge and keeps it, so showing it again takes effect at once, without
    // another load, and updates the text.
    EXPECT_FALSE(badge->activeSelf());
    MyUtils::showHotKey(button, "C", true);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->child("Text")->get<Text>()->text, "C");

    app.log().clear();
    MyUtils::showHotKey(nullptr, "A", true);
    MyUtils::showHotKey(create("World"), "A", true);
    EXPECT_EQ(warnings("button is null!"), 1);
    EXPECT_EQ(warnings("there is no UI rectangle!"), 1);
}

TEST_F(UtilFactory, CheckPointsAndPanelsAreKeptUntilCleared) {
    // Besides covering the empty case, this gives the count near the end a known starting point of
    // zero.
    MyUtils::clearAllTempObjects();  // an empty list: nothing happens
    EXPECT_TRUE(MyUtils::tempObjects().empty());

    GameObject* parent = create("Holder");
    parent->transform().setPosition({1, 0, 0});
    GameObject* cp = MyUtils::createCheckPoint({2, 3}, {1, 2, 3, 255}, 0.5f, -1, &parent->transform());
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->name(), "Check Point");
    EXPECT_EQ(cp->transform().parent(), &parent->transform());
    // The point is a world position here as well: the holder stands at (1, 0, 0) and does not
    // shift the result.
    EXPECT_EQ(cp->transform().position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(cp->transform().localScale, (Vec3{0.5f, 0.5f, 0}));
    auto* r = cp->get<SpriteRenderer>();
    EXPECT_EQ(r->sortingOrder, 32767);
    EXPECT_EQ(r->color, Color::fromBytes(1, 2, 3, 255));

    GameObject* shortLived = MyUtils::createCheckPoint({0, 0}, 0.4f, 0.5f);
    EXPECT_EQ(shortLived->get<SpriteRenderer>()->color, Color::fromBytes(252, 0, 255, 255));
    EXPECT_EQ(shortLived->transform().localScale.x, 0.4f);
    // A Ref becomes empty once its object is destroyed, so it can be asked afterwards. The raw
    // pointer must not be used after the advance, since the check point lasts 0.5 seconds.
    Ref<GameObject> shortRef(shortLived);
    app.advance(0.6);
    EXPECT_FALSE(shortRef);

    GameObject* panel = MyUtils::createColorfulPanel(Rect{0, 0, 4, 2});
    EXPECT_EQ(panel->name(), "Colorful Panel");
    // In the world the panel is placed by its centre, so the rectangle from (0, 0) with size 4 by
    // 2 puts it at (2, 1). The size goes into the scale.
    EXPECT_EQ(panel->transform().position(), (Vec3{2, 1, 0}));
    EXPECT_EQ(panel->transform().localScale, (Vec3{4, 2, 0}));
    EXPECT_EQ(panel->get<SpriteRenderer>()->color, Color::fromBytes(255, 0, 0, 64));
    expectVec(MyUtils::getBoundarySize(panel), {4, 2});

    GameObject* canvas = screenCanvas();
    GameObject* uiPanel = MyUtils::createUIColorfulPanel(Rect{10, 20, 30, 40}, canvas);
    EXPECT_EQ(uiPanel->transform().parent(), &canvas->transform());
    // The UI variant differs: it is placed by the rectangle's corner, and the size goes into the
    // UI rectangle rather than the scale.
    EXPECT_EQ(uiPanel->transform().position(), (Vec3{10, 20, 0}));
    expectVec(uiRectOf(*uiPanel)->size(), {30, 40});

    GameObject* uiCheck = MyUtils::createCheckPointUI({100, 100}, 0.5f);
    ASSERT_NE(uiCheck, nullptr);
    EXPECT_EQ(uiCheck->transform().parent(), &canvas->transform());
    expectVec(MyUtils::getCenterPos(uiCheck), {100, 100});
    // A parent name that matches nothing yields null, and no entry is added to the list counted
    // below.
    EXPECT_EQ(MyUtils::createCheckPointUI({0, 0}, MyUtils::kCheckPointColor, 0.3f, "NoSuchParent"), nullptr);

    GameObject* temp = MyUtils::createTempObj();
    EXPECT_EQ(temp->name(), "Temp Object");
    GameObject* target = create("Target");
    target->add<SpriteRenderer>().sprite = MyUtils::getSpriteFromSheet("white_block");
    target->setActive(false);
    // An inactive target is switched on by this call, a side effect that callers have to expect.
    MyUtils::showObjectBoundary(target);
    EXPECT_TRUE(target->activeSelf());

    // Two world check points, two panels, the UI check point, the temp object and the boundary
    // shown for the target make 7. The expired check point still counts, because its entry stays
    // in the list after the object is gone.
    EXPECT_EQ(MyUtils::tempObjects().size(), 7u);
    // Copied first because clearing empties the list, and with it the means to see whether the
    // objects went away.
    std::vector<Ref<GameObject>> made(MyUtils::tempObjects().begin(), MyUtils::tempObjects().end());
    MyUtils::clearAllTempObjects();  // one of them (the short-lived check point) is gone already
    EXPECT_TRUE(MyUtils::tempObjects().empty());
    app.step();
    for (auto& ref : made) EXPECT_FALSE(ref);
    // The target was never in the list; its boundary marker was. Clearing must therefore leave it
    // in place, and still active.
    EXPECT_TRUE(target->activeSelf());
}
