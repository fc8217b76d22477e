// Display setters: which visual component each one acts on, the warnings when there is none, and
// the neutral answers of the getters.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/text/localization_table.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_mesh.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/FlashEffects.hpp"
#include "game/util/MyObject.hpp"
#include "game/util/MyUtils.hpp"

using namespace eng;

namespace {

// Drives the display helpers of MyUtils against real components and reads those components back to
// see where a change landed. The table test builds objects with makeVisuals and works out from
// each row which component should have changed. The fixture supplies a TestApp whose log is
// cleared before the calls under check, so that a count of its lines belongs to those calls. Later
// tests cover child texts, materials, sorting order, opacity, fill amount and the timed effects,
// where app.advance moves time forward until an effect has ended.
enum class Kind { None, SpriteR, Img, Txt, Mesh };

// The pointers refer to components that live on obj and are not owned here. A null pointer means
// that makeVisuals did not add that component, and present() relies on this.
struct Visuals {
    GameObject* obj = nullptr;
    SpriteRenderer* sr = nullptr;
    Image* img = nullptr;
    Text* txt = nullptr;
    MeshText* mesh = nullptr;

    // Dereferences without a null check, so call it just for kinds that present() returned.
    // Kind::None falls to the default branch and gives a default Color.
    Color colorOf(Kind k) const {
        switch (k) {
            case Kind::SpriteR: return sr->color;
            case Kind::Img: return img->color;
            case Kind::Txt: return txt->color;
            case Kind::Mesh: return mesh->color;
            default: return {};
        }
    }
    std::vector<Kind> present() const {
        std::vector<Kind> out;
        if (sr) out.push_back(Kind::SpriteR);
        if (img) out.push_back(Kind::Img);
        if (txt) out.push_back(Kind::Txt);
        if (mesh) out.push_back(Kind::Mesh);
        return out;
    }
};

// The last argument of create asks for an object with a UI rectangle. It is set when an Image or a
// Text will be added; a sprite renderer or a mesh text alone gets a plain object.
Visuals makeVisuals(bool sr, bool img, bool txt, bool mesh) {
    Visuals v;
    v.obj = create("Visual", nullptr, img || txt);
    // Each colour starts distinct so that a change shows where it landed.
    if (sr) (v.sr = &v.obj->add<SpriteRenderer>())->color = {0.1f, 0.1f, 0.1f, 1};
    if (img) (v.img = &v.obj->add<Image>())->color = {0.2f, 0.2f, 0.2f, 1};
    if (txt) (v.txt = &v.obj->add<Text>())->color = {0.3f, 0.3f, 0.3f, 1};
    if (mesh) (v.mesh = &v.obj->add<MeshText>())->color = {0.4f, 0.4f, 0.4f, 1};
    return v;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own TestApp.
// warnings() counts at Warning level; tests that must rule out other output look at lines() as
// well.
struct DisplaySetters : ::testing::Test {
    TestApp app;
    int warnings(std::string_view text) { return app.log().count(text, int(Log::Level::Warning)); }
};

}  // namespace

// For each row the four setters run one after the other on the same object, and after each one the
// components are compared with what the row predicts. This proves both that the right component
// changed and that its neighbours did not.
TEST_F(DisplaySetters, EachSetterActsOnTheFirstKindPresentInItsOrder) {
    // The four flags say which components to add, and the Kind fields name the one that each pair
    // of functions must reach. Kind::None means that no component on the object qualifies,
    // although others may be there.
    struct Row {
        const char* name;
        bool sr, img, txt, mesh;
        Kind color;    // setColor / getColor
        Kind opacity;  // setOpacity / getOpacity
        Kind sprite;   // changeSprite
        Kind text;     // changeText / getTextFromComponent
    };
    // The first three rows pair neighbours in the order sprite renderer, image, text, mesh text,
    // which pins the colour order. Opacity differs at the end: a mesh text alone takes a colour
    // but no opacity. Text functions pass over images, so with image and text the colour goes to
    // the Image and "hello" to the Text.
    const Row rows[] = {
        {"sprite renderer and image", true, true, false, false, Kind::SpriteR, Kind::SpriteR, Kind::SpriteR, Kind::None},
        {"image and text", false, true, true, false, Kind::Img, Kind::Img, Kind::Img, Kind::Txt},
        {"text and mesh text", false, false, true, true, Kind::Txt, Kind::Txt, Kind::None, Kind::Txt},
        {"sprite renderer and mesh text", true, false, false, true, Kind::SpriteR, Kind::SpriteR, Kind::SpriteR,
         Kind::Mesh},
        {"mesh text alone", false, false, false, true, Kind::Mesh, Kind::None, Kind::None, Kind::Mesh},
        {"text alone", false, false, true, false, Kind::Txt, Kind::Txt, Kind::None, Kind::Txt},
    };
    const Sprite sprite{.name = "probe"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Visuals v = makeVisuals(row.sr, row.img, row.txt, row.mesh);
        // Holds the colour each component is expected to have, not just the first one: the entry
        // that setColor changed is updated to red, because the opacity check builds on it.
        std::map<Kind, Color> orig;
        for (Kind k : v.present()) orig[k] = v.colorOf(k);

        const Color red{1, 0, 0, 1};
        MyUtils::setColor(v.obj, red);
        EXPECT_EQ(MyUtils::getColor(v.obj), red);
        for (Kind k : v.present()) {
            EXPECT_EQ(v.colorOf(k), k == row.color ? red : orig[k]) << int(k);
            if (k == row.color) orig[k] = red;
        }

        // For "image and text" the Image should now be (1, 0, 0, 0.25) while the Text is still
        // (0.3, 0.3, 0.3, 1). For "mesh text alone" nothing qualifies, so the mesh stays opaque
        // red and getOpacity answers -1.
        MyUtils::setOpacity(v.obj, 0.25f);
        for (Kind k : v.present()) {
            Color want = orig[k];
            if (k == row.opacity) want.a = 0.25f;  // red, green and blue kept
            EXPECT_EQ(v.colorOf(k), want) << int(k);
        }
        EXPECT_EQ(MyUtils::getOpacity(v.obj), row.opacity == Kind::None ? -1.0f : 0.25f);

        bool changed = MyUtils::changeSprite(v.obj, &sprite);
        EXPECT_EQ(changed, row.sprite != Kind::None);
        // Comparing two booleans checks both directions: the chosen component must hold the probe
        // sprite, and one that was passed over must not. The same form is used for the image and
        // the texts below.
        if (v.sr) {
            EXPECT_EQ(v.sr->sprite == &sprite, row.sprite == Kind::SpriteR);
        }
        if (v.img) {
            EXPECT_EQ(v.img->sprite == &sprite, row.sprite == Kind::Img);
        }

        MyUtils::changeText(v.obj, "hello");
        if (v.txt) {
            EXPECT_EQ(v.txt->text == "hello", row.text == Kind::Txt);
        }
        if (v.mesh) {
            EXPECT_EQ(v.mesh->text == "hello", row.text == Kind::Mesh);
        }
        // Reads through the transform although the text was set through the object. The result is
        // an optional, empty when there is neither a Text nor a MeshText, as in the first row.
        auto read = MyUtils::getTextFromComponent(&v.obj->transform());
        EXPECT_EQ(read.has_value(), row.text != Kind::None);
        if (read) {
            EXPECT_EQ(*read, "hello");
        }
    }
}

// The getters answer with fixed values instead of failing: -1 for opacity, which no real alpha
// takes, 0 for sorting order and transparent for colours. The table then checks the exact warning
// for each call that does complain.
TEST_F(DisplaySetters, AnObjectWithoutVisualsReadsNeutralValuesAndEachSetterWarns) {
    GameObject* bare = create("Bare");
    EXPECT_EQ(MyUtils::getOpacity(bare), -1.0f);
    EXPECT_EQ(MyUtils::getOpacity(static_cast<GameObject*>(nullptr)), -1.0f);
    EXPECT_EQ(MyUtils::getSortingOrder(bare), 0);
    EXPECT_FALSE(MyUtils::setSortingOrder(bare, 3));

    // setOpacity leaves such an object alone without a word.
    app.log().clear();
    MyUtils::setOpacity(bare, 0.5f);
    MyUtils::setOpacity(static_cast<GameObject*>(nullptr), 0.5f);
    // Looks at all lines of the log and not just at warnings, so a message at another level would
    // fail here too.
    EXPECT_TRUE(app.log().lines().empty()) << app.log().tail();

    // Has a renderer but no Image, text or component that can host effects. This separates "the
    // wrong component" from "no component": getTextColor, for one, must not fall back to the
    // renderer's colour.
    GameObject* spriteOnly = create("SpriteOnly");
    spriteOnly->add<SpriteRenderer>();
    // Carries a MyObject, which could host the effect, so the refusal of blink can come from
    // nothing but the inactive state.
    GameObject* inactive = create("Inactive");
    inactive->add<MyObject>();
    inactive->setActive(false);
    // A variable gives the null a pointer type. A bare nullptr carries none, which matters
    // wherever a function is overloaded for several pointer types.
    GameObject* none = nullptr;

    struct Row {
        const char* warning;
        std::function<void()> call;
    };
    // Calls with a result check it inside their lambda, since the loop sees just the log.
    // changeMaterial is the odd one out: it warns that nothing can take the material but still
    // returns the material it looked up.
    const Row rows[] = {
        {"the game object is null!", [&] { MyUtils::changeText(none, "x"); }},
        {"cannot find text component...", [&] { MyUtils::changeText(bare, "x"); }},
        {"the game object is null!", [&] { EXPECT_FALSE(MyUtils::getTextFromComponent(nullptr)); }},
        {"cannot find text component...", [&] { EXPECT_FALSE(MyUtils::getTextFromComponent(&bare->transform())); }},
        {"the object doesn't have sprite renderer or Image component!",
         [&] { EXPECT_FALSE(MyUtils::changeSprite(bare, nullptr)); }},
        {"the object doesn't have sprite renderer or Image component!",
         [&] { EXPECT_FALSE(MyUtils::changeSprite(none, nullptr)); }},
        {"obj is null!", [&] { MyUtils::setImageFillAmount(none, 0.5f); }},
        {"there is no image component!", [&] { MyUtils::setImageFillAmount(spriteOnly, 0.5f); }},
        {"the object is null!", [&] { MyUtils::setColor(none, MyColor::red); }},
        {"there is no sprite renderer or Image or Text or mesh text component.",
         [&] { MyUtils::setColor(bare, MyColor::red); }},
        {"the object is null!", [&] { EXPECT_EQ(MyUtils::getColor(none), MyColor::transparent); }},
        {"there is no sprite renderer or Image or Text or mesh text component.",
         [&] { EXPECT_EQ(MyUtils::getColor(bare), MyColor::transparent); }},
        {"the object is null!", [&] { EXPECT_EQ(MyUtils::getTextColor(none), MyColor::transparent); }},
        {"there is no Text or mesh text component.",
         [&] { EXPECT_EQ(MyUtils::getTextColor(spriteOnly), MyColor::transparent); }},
        {"cannot get the render or image or text compoent!",
         [&] { EXPECT_EQ(MyUtils::changeMaterial(bare, "GrayscaleMaterial"), Material::builtin("GrayscaleMaterial")); }},
        {"cannot get the render or image compoent!", [&] { EXPECT_EQ(MyUtils::getMaterial(bare), nullptr); }},
        {"obj is null!", [&] { MyUtils::shiftObject(none, {1, 1}); }},
        {"there is no scene component component!", [&] { MyUtils::shakeObject(spriteOnly); }},
        {"cannot find scene component component!", [&] { MyUtils::stopAllRoutines(spriteOnly); }},
        {"the game object is not visible!", [&] { MyUtils::blink(inactive, 1, 1); }},
        {"there is no scene component component...", [&] { MyUtils::blink(spriteOnly, 1, 1); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.warning);
        // Several rows expect the same text, so lines left over from an earlier row would spoil
        // the count. Together the two checks below demand one line in all, and that it is the
        // expected warning.
        app.log().clear();
        row.call();
        EXPECT_EQ(warnings(row.warning), 1) << app.log().tail();
        EXPECT_EQ(app.log().lines().size(), 1u) << app.log().tail();
    }
}

TEST_F(DisplaySetters, TextsOfChildrenAndKeys) {
    GameObject* panel = create("Panel", nullptr, true);
    GameObject* row = create("Row", &panel->transform(), true);
    Text& label = create("Label", &row->transform(), true)->add<Text>();
    Text& plain = create("Text", &panel->transform(), true)->add<Text>();

    // The third argument is a path below the panel, with a slash between levels. Without it the
    // child named "Text" is used, which is why the second label carries that name.
    MyUtils::changeChildText(panel, "by path", "Row/Label");
    EXPECT_EQ(label.text, "by path");
    MyUtils::changeChildText(panel, "default child");
    EXPECT_EQ(plain.text, "default child");
    app.log().clear();
    MyUtils::changeChildText(panel, "nowhere", "Missing");  // nothing, no warning
    EXPECT_TRUE(app.log().lines().empty());

    // The key needs a term in the selected language, so both are set up before the lookup.
    LocalizationTable::instance().setTerms("en", {{"S_UTIL_GREETING", "Welcome"}});
    LocalizationTable::instance().setLanguage("en");
    MyUtils::changeTextWithKey(&plain.transform(), "S_UTIL_GREETING");
    EXPECT_EQ(plain.text, "Welcome");
    MyUtils::changeTextWithKey(&plain.gameObject(), "");
    EXPECT_EQ(plain.text, "");
}

// Follows the same priority as the colours, but with a single target: the image beside a sprite
// renderer keeps its null material.
TEST_F(DisplaySetters, MaterialsGoToTheWorldRendererElseTheImageElseTheText) {
    Visuals both = makeVisuals(true, true, false, false);
    const Material* grey = MyUtils::changeMaterial(both.obj, "GrayscaleMaterial");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(both.sr->material, grey);
    EXPECT_EQ(both.img->material, nullptr);
    EXPECT_EQ(MyUtils::getMaterial(both.obj), grey);

    Visuals text = makeVisuals(false, false, true, false);
    MyUtils::fillColor(text.obj);
    EXPECT_EQ(text.txt->material, Material::builtin("FillColorMaterial"));
    // Resetting stores null rather than a default material. The element then draws with the shared
    // UI default, which effectiveMaterial() supplies when it has none of its own.
    MyUtils::resetMaterial(text.obj);
    EXPECT_EQ(text.txt->material, nullptr);
    EXPECT_EQ(&text.txt->effectiveMaterial(), Material::uiDefault());

    // A name that names no material clears the element's own.
    Visuals image = makeVisuals(false, true, false, false);
    MyUtils::grayscale(image.obj);
    // The failed lookup returns null, and that null is also assigned, so a misspelt name removes
    // the material in place instead of leaving it alone.
    EXPECT_EQ(MyUtils::changeMaterial(image.obj, "NoSuchMaterial"), nullptr);
    EXPECT_EQ(image.img->material, nullptr);

    // resetSpriteMaterial: only on an active object with a sprite renderer.
    EXPECT_TRUE(MyUtils::resetSpriteMaterial(both.obj));
    // Unlike resetMaterial, this assigns an actual default material, so the field is not null
    // afterwards.
    EXPECT_EQ(both.sr->material, MyUtils::spriteDefaultMat());
    both.obj->setActive(false);
    EXPECT_FALSE(MyUtils::resetSpriteMaterial(both.obj));
    // image.obj is still active, so this failure comes from the absent sprite renderer, whereas
    // the one before came from the inactive state alone.
    EXPECT_FALSE(MyUtils::resetSpriteMaterial(image.obj));
    EXPECT_FALSE(MyUtils::resetSpriteMaterial(static_cast<GameObject*>(nullptr)));
}

// The parent has no renderer of its own. The result reports on the object itself, so it is false
// even though the child was changed to 5; do not read it as "nothing happened".
TEST_F(DisplaySetters, SortingOrderWithChildrenIsOneLevelDeep) {
    GameObject* parent = create("Parent");
    GameObject* child = create("Child", &parent->transform());
    auto& childR = child->add<SpriteRenderer>();
    GameObject* grandchild = create("Grandchild", &child->transform());
    auto& grandR = grandchild->add<SpriteRenderer>();
    // A value that neither call below uses, so that a change reaching the grandchild would show.
    grandR.sortingOrder = 9;

    EXPECT_FALSE(MyUtils::setSortingOrder(parent, 5, true));
    EXPECT_EQ(childR.sortingOrder, 5);
    EXPECT_EQ(grandR.sortingOrder, 9);

    // This form takes the renderer itself and leaves renderers further down alone.
    EXPECT_TRUE(MyUtils::setSortingOrder(&childR, 7));
    EXPECT_EQ(MyUtils::getSortingOrder(child), 7);
    EXPECT_EQ(grandR.sortingOrder, 9);
}

TEST_F(DisplaySetters, OpacityOfUiElementsGradientsAndCanvasRenderers) {
    // A graphic first, with both colours of its gradient; a bare canvas renderer has its own.
    GameObject* label = create("Label", nullptr, true);
    auto& text = label->add<Text>();
    auto& gradient = label->add<MyGradient>();
    auto& cr = label->add<CanvasRenderer>();
    MyUtils::setOpacity(label, 0.3f);
    EXPECT_FLOAT_EQ(text.color.a, 0.3f);
    EXPECT_FLOAT_EQ(gradient.color1.a, 0.3f);
    EXPECT_FLOAT_EQ(gradient.color2.a, 0.3f);
    // The alpha went into the text's own colour. Had it been applied to the canvas renderer as
    // well, the label would be faded twice.
    EXPECT_FLOAT_EQ(cr.canvasAlpha, 1.0f);

    GameObject* shape = create("Shape", nullptr, true);
    auto& shapeCr = shape->add<CanvasRenderer>();
    MyUtils::setOpacity(shape, 0.6f);
    EXPECT_FLOAT_EQ(shapeCr.canvasAlpha, 0.6f);
    // With no graphic present the canvas alpha carries the opacity and the colour is untouched.
    // getOpacity reads that same alpha, so the value comes back as 0.6.
    EXPECT_FLOAT_EQ(shapeCr.color.a, 1.0f);
    EXPECT_FLOAT_EQ(MyUtils::getOpacity(shape), 0.6f);
}

// Timed effects run as routines on a component of the object, and firstSceneComponent picks that
// host. The routine counts show that blink starts its routine there and that stopAllRoutines ends
// it there.
TEST_F(DisplaySetters, TimedEffectsAreHostedByTheGamesOwnComponents) {
    // The game's components may derive from the engine's (its buttons do); the engine's own
    // renderers, controls and transforms never host.
    struct GameButton : ComponentT<GameButton, Button> {};
    GameObject* engineOnly = create("EngineOnly", nullptr, true);
    engineOnly->add<Image>();
    engineOnly->add<Button>();
    EXPECT_EQ(MyUtils::firstSceneComponent(*engineOnly), nullptr);

    GameObject* gameButton = create("GameButton", nullptr, true);
    gameButton->add<Image>();
    auto& own = gameButton->add<GameButton>();
    // A second component that could host. The GameButton was added earlier and is the one
    // returned.
    gameButton->add<MyObject>();
    EXPECT_EQ(MyUtils::firstSceneComponent(*gameButton), &own);
    MyUtils::blink(gameButton, 1, 0.5f);
    EXPECT_EQ(own.runningRoutineCount(), 1u);
    MyUtils::stopAllRoutines(gameButton);
    EXPECT_EQ(own.runningRoutineCount(), 0u);
}

TEST_F(DisplaySetters, FillAmountIsKeptInsideZeroToOne) {
    GameObject* obj = create("Fill", nullptr, true);
    auto& img = obj->add<Image>();
    MyUtils::setImageFillAmount(obj, 0.4f);
    EXPECT_FLOAT_EQ(img.fillAmount, 0.4f);
    // 1.5 lies above the range and is stored as 1, not rejected: the earlier 0.4 is gone.
    MyUtils::setImageFillAmount(obj, 1.5f);
    EXPECT_FLOAT_EQ(img.fillAmount, 1.0f);
}

TEST_F(DisplaySetters, SmallTransformEffects) {
    GameObject* obj = create("Mover");
    // shakeObject needs a component that can host its routine; without one it would warn and do
    // nothing timed.
    obj->add<MyObject>();
    obj->transform().setPosition({1, 2, 3});
    // The offset has two parts and is added to the position: (1, 2, 3) becomes (1.5, 1, 3), with z
    // kept.
    MyUtils::shiftObject(obj, {0.5f, -1});
    EXPECT_EQ(obj->transform().position(), (Vec3{1.5f, 1, 3}));

    obj->transform().localScale = {2, 1, 1};
    MyUtils::revertDirection(obj);
    EXPECT_FLOAT_EQ(obj->transform().localScale.x, -2);

    // Taken after the shift, because the shake has to return to this place and not to the one the
    // object was created at.
    const float x0 = obj->transform().localPosition.x;
    // Both offsets apply at once, before any time passes: the rotation is set to 4 and x drops by
    // 0.25. After the 0.1 seconds given as the last argument both are back.
    MyUtils::shakeObject(obj, 4, 0.25f, 0.1f);
    EXPECT_FLOAT_EQ(obj->transform().localRotationZ, 4);
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, x0 - 0.25f);
    app.advance(0.1);
    EXPECT_FLOAT_EQ(obj->transform().localRotationZ, 0);
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, x0);

    // No component is added here, unlike for the shake. The scale jumps to 1.5 within the call and
    // has returned to 1 when 0.4 seconds have passed.
    GameObject* text = create("Counter");
    MyUtils::animateText(text, 1.5f);
    EXPECT_FLOAT_EQ(text->transform().localScale.x, 1.5f);
    app.advance(0.4);
    EXPECT_FLOAT_EQ(text->transform().localScale.x, 1.0f);
}
