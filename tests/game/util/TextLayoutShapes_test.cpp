/*
 * Runs the text, layout, lifetime and shape behaviours inside a TestApp and checks what they leave
 * behind, such as wrapped strings, positions, active flags, log lines and mesh vertices. Some
 * behaviours act as soon as they are added, others when the app steps or advances, so the order of
 * adding, setting fields, stepping and checking matters. Direct calls such as process, FitToWidth
 * and OnPopulateMesh give a result without waiting for a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/LayoutBehaviours.hpp"
#include "game/util/LifetimeBehaviours.hpp"
#include "game/util/MyCustValue.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/TextBehaviours.hpp"
#include "game/util/UIShapes.hpp"

namespace {

using CommonConst::HorizontalAlignment;
using CommonConst::VerticalAlignment;

struct TextWrapping : ::testing::Test {
    eng::TestApp app;
    // Under the fixed metric every narrow character is 0.5 world units at this size.
    AutoWrapTextMesh& wrapper(bool byChar) {
        eng::GameObject* g = eng::create("Sign");
        auto& m = g->add<eng::MeshText>();
        m.fontSize = 10;
        m.characterSize = 1;
        m.text = "keep";
        auto& w = g->add<AutoWrapTextMesh>();
        w.bSeperatedByChar = byChar;
        return w;
    }
};

TEST_F(TextWrapping, MeasuresTheSpaceOnCreationAndLeavesTheTextAsItWas) {
    auto& w = wrapper(false);
    EXPECT_FLOAT_EQ(w.dict.chars.at(U'a'), 0.5f);
    EXPECT_FLOAT_EQ(w.dict.chars.at(U' '), 0.5f);
    EXPECT_EQ(w.textMesh->text, "keep");
    // Five characters, the space included, at 0.5 each give 2.5; width() below measures the mesh's
    // own "keep" instead, 4 * 0.5.
    EXPECT_FLOAT_EQ(w.GetTextWidth("abc d"), 2.5f);
    EXPECT_FLOAT_EQ(w.width(), 2.0f);
    EXPECT_EQ(w.textMesh->text, "keep");
}

TEST_F(TextWrapping, BreaksLinesWhereTheNextPieceWouldPassTheWidth) {
    struct Case {
        bool byChar;
        const char* text;
        float maxWidth;
        const char* expected;
    };
    // At width 3.0, "aa " and "bb " take 1.5 each and exactly fill the line, so a break comes only
    // past the width; the blank before it is dropped. At 2.0, "aa " and the empty piece with its
    // blank make 1.5 + 0.5, so "bb" moves down and one of the two blanks remains. By character,
    // 1.0 holds two of 0.5.
    const Case cases[] = {
        {false, "ab\ncd", 100, "ab\ncd"},       // fits: unchanged, line breaks kept
        {false, "aa bb cc", 0, "aa bb cc"},     // no width: unchanged
        {false, "aa bb cc", 3.0f, "aa bb\ncc"},  // each piece is 1.5 with its space
        {false, "aa\nbb cc", 3.0f, "aa bb\ncc"},  // line breaks become spaces
        {false, "aaaaaaa b", 2.0f, "\naaaaaaa\nb"},  // a first word too wide starts after a break
        {false, "aa  bb", 2.0f, "aa \nbb"},      // two spaces make an empty piece
        {true, "abc\nd", 1.0f, "ab\ncd"},       // by character: breaks removed, no spaces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto& w = wrapper(c.byChar);
        EXPECT_EQ(w.FitToWidth(c.text, c.maxWidth), c.expected);
    }
}

TEST_F(TextWrapping, CachedWidthsOutliveAChangedFontSize) {
    auto& w = wrapper(false);
    EXPECT_EQ(w.FitToWidth("aa bb cc", 3.0f), "aa bb\ncc");
    // The first call has stored the character widths in dict. Measuring again at four times the
    // size would give wider words and other breaks, so an equal result shows the stored widths in
    // use.
    w.textMesh->fontSize = 40;
    EXPECT_EQ(w.FitToWidth("aa bb cc", 3.0f), "aa bb\ncc");
    EXPECT_TRUE(w.toStringArray(std::nullopt).empty());
    EXPECT_TRUE(app.log().contains("text is null!"));
}

struct PositionAdjust : ::testing::Test {
    eng::TestApp app;  // screen 1136 x 640
    eng::GameObject* element(eng::Vec2 pivot = {0.5f, 0.5f}) {
        eng::GameObject* g = eng::create("Block", nullptr, true);
        eng::uiRectOf(*g)->setLayout({0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {0, 0}, {100, 50});
        // A spot that no expected result shares, so an element that was not moved can be told by
        // it.
        g->transform().setPosition({7, 7, 0});
        return g;
    }
};

TEST_F(PositionAdjust, PlacesTheLowerLeftCornerByAlignmentOffsetAndPadding) {
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float padding;
        eng::Vec2 offset, pivot;
        eng::Vec2 lowerLeft;
    };
    // The screen is 1136 x 640 and the block 100 x 50. The rightmost start allowed is 1136 - 10 -
    // 100 = 1026; Middle is (640 - 50) / 2 = 295, Center (1136 - 100) / 2 = 518, and Top 640 - 50
    // = 590. In the last row the unknown horizontal alignment is still clamped, so x ends at the
    // padding of 20.
    const Case cases[] = {
        // Pushed past the right edge: kept the padding inside.
        {HorizontalAlignment::Right, VerticalAlignment::Middle, 10, {50, 0}, {0.5f, 0.5f}, {1026, 295}},
        {HorizontalAlignment::Left, VerticalAlignment::Bottom, 10, {-30, -30}, {0.5f, 0.5f}, {10, 10}},
        {HorizontalAlignment::Center, VerticalAlignment::Top, 0, {0, 0}, {0, 1}, {518, 590}},
        {HorizontalAlignment::Unknown, VerticalAlignment::Top, 20, {5, 0}, {0, 0}, {20, 570}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.h) << "/" << int(c.v));
        eng::GameObject* g = element(c.pivot);
        auto& adj = g->add<AutoPositionAdjustment>();
        adj.horizonalAlignemnt = c.h;
        adj.verticalAlignment = c.v;
        adj.padding = c.padding;
        adj.offset = c.offset;
        adj.process();
        eng::Vec3 p = g->transform().position();
        // The transform holds the pivot point, so the corner is shifted by the pivot's share of
        // the size: 1026 + 50 = 1076 in the first row.
        EXPECT_FLOAT_EQ(p.x, c.lowerLeft.x + 100 * c.pivot.x);
        EXPECT_FLOAT_EQ(p.y, c.lowerLeft.y + 50 * c.pivot.y);
    }
}

TEST_F(PositionAdjust, StretchedUnknownAndNonUiElementsAreLeftWhereTheyAre) {
    eng::GameObject* unknown = element();
    auto& a = unknown->add<AutoPositionAdjustment>();
    a.horizonalAlignemnt = HorizontalAlignment::Unknown;
    a.verticalAlignment = VerticalAlignment::Unknown;
    // Set again because the component can act on being added. With a central pivot the left edge
    // is now at 7 - 50 = -43, off the screen; staying there shows that two unknown alignments skip
    // the clamp as well.
    unknown->transform().setPosition({7, 7, 0});
    a.process();
    EXPECT_EQ(unknown->transform().position(), (eng::Vec3{7, 7, 0}));

    eng::GameObject* stretched = element();
    eng::uiRectOf(*stretched)->setAnchors({0, 0}, {1, 1});
    eng::Vec3 before = stretched->transform().position();
    stretched->add<AutoPositionAdjustment>().process();
    EXPECT_EQ(stretched->transform().position(), before);

    eng::GameObject* world = eng::create("World");
    world->add<AutoPositionAdjustment>();
    EXPECT_TRUE(app.log().contains("there is no RectTransform component!"));
}

struct LifetimeAndText : ::testing::Test {
    eng::TestApp app;
};

TEST_F(LifetimeAndText, HidingFadingAndDestroyingOnTheirOwn) {
    eng::GameObject* hidden = eng::create("Hint");
    // With its default delay the object is hidden during add, which is why the next one is
    // inactive while its delay is set.
    hidden->add<AutoHide>();
    EXPECT_FALSE(hidden->activeSelf());

    // Settings come with the object: it is made inactive, set up, then shown.
    eng::GameObject* later = eng::create("Later");
    later->setActive(false);
    later->add<AutoHide>().delay = 0.2f;
    later->setActive(true);
    app.advance(0.1);
    EXPECT_TRUE(later->activeSelf());
    app.advance(0.2);
    EXPECT_FALSE(later->activeSelf());

    eng::GameObject* fading = eng::create("Fading");
    fading->add<eng::SpriteRenderer>();
    auto& f = fading->add<AutoFadeOut>();
    f.delay = 0.2f;
    f.duration = 0.2f;
    eng::GameObject* asleep = eng::create("Asleep");
    asleep->add<eng::SpriteRenderer>();
    auto& f2 = asleep->add<AutoFadeOut>();
    f2.delay = 0.2f;
    f2.duration = 0.2f;
    eng::Ref<eng::GameObject> fadingRef(fading), asleepRef(asleep);
    app.step();
    asleep->setActive(false);
    // 0.3 s lies between the end of the delay (0.2) and the end of the fade (0.4), so the object
    // still exists but is partly faded. Another 0.3 s passes the end and destroys it, while the
    // one switched off after its first frame survives.
    app.advance(0.3);
    EXPECT_TRUE(fadingRef);
    EXPECT_LT(MyUtils::getOpacity(fading), 1);
    app.advance(0.3);
    EXPECT_FALSE(fadingRef);
    EXPECT_TRUE(asleepRef);

    eng::GameObject* gone = eng::create("Gone");
    gone->add<AutoDestroyer>().delay = 0.1f;
    eng::Ref<eng::GameObject> goneRef(gone);
    app.advance(0.2);
    EXPECT_FALSE(goneRef);

    eng::GameObject* clear = eng::create("Clear");
    clear->add<eng::SpriteRenderer>();
    clear->add<AutoTransparent>();
    eng::GameObject* plain = eng::create("Plain");
    plain->add<AutoOpaque>();
    app.step();
    EXPECT_EQ(MyUtils::getOpacity(clear), 0);
    EXPECT_TRUE(app.log().contains("cannot find sprite or image component..."));
}

TEST_F(LifetimeAndText, MyTextWithoutAKeyWarnsUnlessSilenced) {
    eng::GameObject* loud = eng::create("Loud", nullptr, true);
    loud->add<MyText>().text = "as is";
    eng::GameObject* quiet = eng::create("Quiet", nullptr, true);
    auto& q = quiet->add<MyText>();
    q.text = "kept";
    q.bSlienceWarning = true;
    // Cleared after both components are added, so the count covers the step alone; exactly one
    // line means the silenced component logged none.
    app.log().clear();
    app.step();
    EXPECT_EQ(app.log().count("stringKey is null!"), 1);
    EXPECT_TRUE(app.log().contains("[MyText] >>> stringKey is null! related game object: Loud, parent: "));
    EXPECT_EQ(q.text, "kept");

    MyCustValue v;
    v.num1 = 1;
    v.num4 = -4;
    v.str2 = "b";
    EXPECT_EQ(v.ToString(), "[MyCustValue] num: [1,0,0,-4], string: [,b,,]");
}

TEST_F(LifetimeAndText, ResizingABlockToItsTextKeepsTheInsets) {
    eng::GameObject* block = eng::create("Block", nullptr, true);
    eng::uiRectOf(*block)->setLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {10, 40});
    eng::GameObject* child = eng::create("Text", &block->transform(), true);
    eng::uiRectOf(*child)->setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    eng::uiRectOf(*child)->setOffsetMin({12, 0});
    // The right inset is negative because it is measured from the anchor at the block's right
    // edge.
    eng::uiRectOf(*child)->setOffsetMax({-8, 0});
    auto& t = child->add<eng::Text>();
    t.text = "abcd";
    t.fontSize = 20;
    auto& resize = block->add<AutoResizeTextBlock>();
    app.advance(0.1);
    // The new width is the text plus both insets, not a correction of the starting width of 10,
    // which is less than the insets alone.
    float expected = 12 + t.preferredWidth() + 8;
    EXPECT_FLOAT_EQ(eng::uiRectOf(*block)->size().x, expected);

    eng::GameObject* empty = eng::create("Empty", nullptr, true);
    empty->add<AutoResizeTextBlock>().process();
    EXPECT_TRUE(app.log().contains("there is no Text child!"));
    (void)resize;
}

struct UiShapes : ::testing::Test {
    eng::TestApp app;
    UIDrawCircle& circle(int percent, bool fill = false) {
        eng::GameObject* g = eng::create("Gauge", nullptr, true);
        eng::uiRectOf(*g)->setSizeDelta({100, 100});
        auto& c = g->add<UIDrawCircle>();
        c.fillPercent = percent;
        c.fill = fill;
        return c;
    }
};

TEST_F(UiShapes, ACircleDrawsItsFillFractionOfQuads) {
    struct Case {
        int percent;
        int quads;
    };
    // The counts follow 361 * percent / 100, rounded down: 50 gives 180.5 and so 180 quads, 1
    // gives 3.61 and so 3.
    for (const Case& c : {Case{0, 0}, Case{50, 180}, Case{100, 361}, Case{1, 3}}) {
        SCOPED_TRACE(c.percent);
        eng::UiMesh mesh;
        circle(c.percent).OnPopulateMesh(mesh);
        EXPECT_EQ(mesh.currentVertCount(), c.quads * 4);
        EXPECT_EQ(mesh.currentIndexCount(), c.quads * 6);
    }
    // The first quad is flat at the pivot; the outer radius reaches the left edge.
    eng::UiMesh ring;
    circle(100).OnPopulateMesh(ring);
    EXPECT_EQ(ring.vertices()[0].position, (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(ring.vertices()[1].position, (eng::Vec3{-50, 0, 0}));
    // The outer radius is 100 / 2 = 50; the inner one is smaller by the thickness, whose default
    // is therefore 5.
    EXPECT_EQ(ring.vertices()[2].position, (eng::Vec3{-45, 0, 0}));
    EXPECT_EQ(ring.vertices()[1].uv0, (eng::Vec4{1, 1, 0, 0}));
    eng::UiMesh disc;
    circle(100, true).OnPopulateMesh(disc);
    // Vertex 6 is the third corner of the second quad, on the inner side; when filled, that side
    // collapses to the centre.
    EXPECT_EQ(disc.vertices()[6].position, (eng::Vec3{0, 0, 0}));
}

TEST_F(UiShapes, ARingThickerThanHalfItsWidthIsClampedOnTheNextFrame) {
    auto& c = circle(100);
    // Half the width of 100 is 50, the most a ring can take up. The limit is applied during the
    // step, so until then the field holds 80.
    c.thikness = 80;
    app.step();
    EXPECT_EQ(c.thikness, 50);
    eng::Sprite tex{"ring"};
    c.setTexture(&tex);
    // Setting the same texture again changes nothing, so both dirty counts stay at 1.
    c.setTexture(&tex);
    EXPECT_EQ(c.verticesDirtyCount(), 1);
    EXPECT_EQ(c.materialDirtyCount(), 1);
    EXPECT_EQ(c.mainTexture(), &tex);
}

TEST_F(UiShapes, ARectangleIsFourCornersAroundThePivot) {
    eng::GameObject* g = eng::create("Box", nullptr, true);
    eng::uiRectOf(*g)->setLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0}, {0, 0}, {40, 20});
    auto& shape = g->add<UIDrawShape>();
    eng::UiMesh mesh;
    shape.OnPopulateMesh(mesh);
    ASSERT_EQ(mesh.currentVertCount(), 4);
    // The pivot is a quarter along the width of 40 and at the bottom: x runs from -0.25 * 40 = -10
    // to 30, y from 0 to 20.
    EXPECT_EQ(mesh.vertices()[0].position, (eng::Vec3{-10, 0, 0}));
    EXPECT_EQ(mesh.vertices()[1].position, (eng::Vec3{-10, 20, 0}));
    EXPECT_EQ(mesh.vertices()[2].position, (eng::Vec3{30, 20, 0}));
    EXPECT_EQ(mesh.vertices()[3].position, (eng::Vec3{30, 0, 0}));
    EXPECT_EQ(mesh.indices(), (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
}

TEST_F(UiShapes, AMeshOnACanvasBecomesQuadsAndIsRebuiltWhenShownAgain) {
    eng::Mesh tri;
    tri.vertices = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    tri.uv = {{0, 0}, {1, 0}, {0, 1}};
    tri.triangles = {0, 1, 2};
    eng::GameObject* g = eng::create("MeshPanel", nullptr, true);
    auto& cr = g->add<eng::CanvasRenderer>();
    auto& mr = g->add<UIMeshRenderer>();
    mr.scale = 10;
    mr.mesh = &tri;
    mr.material = eng::Material::uiDefault();
    mr.SetMesh();
    // The canvas gets quads, so the triangle's first corner is given twice: 3 corners become 4
    // vertices, and vertex 2 carries the uv of corner 1.
    ASSERT_EQ(cr.vertices().size(), 4u);
    EXPECT_EQ(cr.vertices()[0].position, cr.vertices()[1].position);
    // The mesh spans 0 to 2 with its centre at 1, and it is centred before scaling: (0 - 1) * 10 =
    // -10.
    EXPECT_EQ(cr.vertices()[0].position, (eng::Vec3{-10, -10, 0}));
    EXPECT_EQ(cr.vertices()[2].uv0, (eng::Vec4{1, 0, 0, 0}));
    g->setActive(false);
    EXPECT_TRUE(cr.vertices().empty());
    // Showing it again fills the canvas without another call to SetMesh, from the mesh and
    // material still held in the fields.
    g->setActive(true);
    EXPECT_EQ(cr.vertices().size(), 4u);

    mr.mesh = nullptr;
    mr.SetMesh();
    EXPECT_TRUE(app.log().contains("Mesh is null."));
    EXPECT_TRUE(cr.vertices().empty());
}

}  // namespace
