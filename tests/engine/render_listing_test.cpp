/*
 * Checks the text listing of the live objects and the draw commands of a frame. A test builds its
 * objects, calls app.step() to draw them, and then reads app.listing() or
 * RenderSystem::lastList(), so a changed object needs another step before its new commands can be
 * checked. The fixture's camera looks at the origin at 64 pixels per unit, which is the base of
 * the expected pixel positions. World sprites share one placeholder sprite owned by the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"

using namespace eng;

namespace {

struct RenderListing : ::testing::Test {
    TestApp app;
    Sprite gem;
    void SetUp() override {
        create("Main Camera")->add<Camera>().gameObject().transform().localPosition = {0, 0, -10};
        gem.name = "icon_gem";
        gem.atlas = "item_icon_atlas";
        gem.rect = {0, 0, 64, 64};
        gem.placeholder = true;
    }
    SpriteRenderer& sprite(const char* name, Vec3 pos, int order) {
        GameObject* g = create(name);
        g->transform().localPosition = pos;
        auto& r = g->add<SpriteRenderer>();
        r.sprite = &gem;
        r.sortingOrder = order;
        return r;
    }
    // The added line feed ties the match to the end of a line, so extra text after the closing
    // bracket fails. The start is not tied.
    static bool hasLine(const std::string& listing, const std::string& line) {
        return listing.find(line + "\n") != std::string::npos;
    }
};

TEST_F(RenderListing, LinesOfASpriteAndAUiText) {
    auto& r = sprite("FlyingSprite", {1.2f, -0.35f, 0}, 32766);
    r.color.a = 0.8f;
    GameObject* canvas = create("UICanvas", nullptr, true);
    canvas->add<Canvas>();
    GameObject* bar = create("StatusBar", &canvas->transform(), true);
    // Anchors from (0, 0) to (1, 1) with no extra size stretch the bar over the whole canvas. The
    // label's position from the bar's lower-left corner is therefore also its screen position,
    // (80, 604).
    uiRectOf(*bar)->setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* money = create("lblMoney", &bar->transform(), true);
    uiRectOf(*money)->setLayout({0, 0}, {0, 0}, {0, 0}, {80, 604}, {120, 28});
    money->add<Text>().text = "12,300";
    app.step();
    std::string l = app.listing();
    EXPECT_TRUE(hasLine(l, "obj  FlyingSprite [SpriteRenderer(order=32766 sprite=item_icon_atlas/icon_gem(ph) "
                           "pos=(1.20,-0.35) size=(0.64,0.64) a=0.80)]"))
        << l;
    EXPECT_TRUE(hasLine(l, "obj  UICanvas/StatusBar/lblMoney [Text(rect=(80,604,120,28) \"12,300\")]")) << l;
    EXPECT_TRUE(hasLine(l, "obj  UICanvas [Canvas(screen order=0)]")) << l;
    EXPECT_TRUE(hasLine(l, "obj  Main Camera [Camera(pos=(0.00,0.00) size=5.00)]")) << l;
}

TEST_F(RenderListing, WorldDrawsBySortingOrderThenDepthThenHierarchy) {
    // The sprites are made out of drawing order on purpose for the check. Below has the lowest
    // order and Top the highest; between them, with the camera at z -10, Far is 15 away, SameA and
    // SameB 10, and Near 9, so the farthest is drawn first. The equal pair keeps its sibling
    // order, and the canvas image follows the world.
    sprite("Top", {0, 0, 0}, 10);
    sprite("Near", {0, 0, -1}, 0);
    sprite("Far", {0, 0, 5}, 0);
    sprite("SameA", {0, 0, 0}, 0);
    sprite("SameB", {0, 0, 0}, 0);
    sprite("Below", {0, 0, 0}, -3);
    GameObject* canvas = create("UICanvas", nullptr, true);
    canvas->add<Canvas>();
    create("Hud", &canvas->transform(), true)->add<Image>();
    app.step();
    EXPECT_EQ(RenderSystem::lastList().ownersOf<QuadCmd>(),
              (std::vector<std::string>{"Below", "Far", "SameA", "SameB", "Near", "Top", "Hud"}));
    // Each placeholder is named on screen.
    EXPECT_EQ(RenderSystem::lastList().ownersOf<LabelCmd>().size(), 6u);
}

TEST_F(RenderListing, SpriteQuadsLandOnTheScreen) {
    auto& r = sprite("Gem", {1, 0, 0}, 0);  // 0.64 units at 64 pixels a unit: 40.96 pixels
    r.flipX = true;
    r.material = Resources::material("Materials/GrayscaleMaterial");
    app.step();
    const auto& items = RenderSystem::lastList().items;
    ASSERT_FALSE(items.empty());
    const auto& q = std::get<QuadCmd>(items[0].cmd);
    // Corner 0 is the lower left and corner 2 the upper right. The centre is one unit right of the
    // middle, at 568 + 64 = 632, and half of 40.96 is 20.48, so the left edge is at 611.52.
    // Mirroring leaves the corners in place and travels as the flipX flag.
    EXPECT_NEAR(q.corners[0].x, 568 + 64 - 20.48f, 1e-3);
    EXPECT_NEAR(q.corners[0].y, 320 - 20.48f, 1e-3);
    EXPECT_NEAR(q.corners[2].x, 568 + 64 + 20.48f, 1e-3);
    EXPECT_TRUE(q.flipX);
    EXPECT_EQ(q.mode, Material::Mode::Grayscale);
    EXPECT_EQ(q.sprite, &gem);
}

TEST_F(RenderListing, MeshTextBoundsFollowTheFontMetrics) {
    GameObject* g = create("TextMesh");
    g->transform().localPosition = {5, 1, 0};
    auto& t = g->add<MeshText>();
    t.text = "abcd";  // 4 x 8 px at size 16
    t.fontSize = 16;
    t.characterSize = 0.1f;  // 0.01 units a font pixel
    t.anchor = TextAnchor::MiddleCenter;
    // Bounds come straight from the component, with no frame needed. Four glyphs of 8 pixels are
    // 32 pixels, times 0.01 gives 0.32 wide; 16 pixels give 0.16 high.
    Bounds b = t.bounds();
    EXPECT_NEAR(b.size().x, 0.32f, 1e-5);
    EXPECT_NEAR(b.size().y, 0.16f, 1e-5);
    EXPECT_NEAR(b.center.x, 5, 1e-5);
    EXPECT_NEAR(b.center.y, 1, 1e-5);
    t.anchor = TextAnchor::UpperLeft;
    // With the upper-left anchor the object's position is the text's smallest x and largest y, so
    // the text grows right and down from (5, 1).
    EXPECT_NEAR(t.bounds().min().x, 5, 1e-5);
    EXPECT_NEAR(t.bounds().max().y, 1, 1e-5);
    g->transform().localScale = {2, 2, 1};
    EXPECT_NEAR(t.bounds().size().x, 0.64f, 1e-5);
    app.step();
    EXPECT_EQ(RenderSystem::lastList().ownersOf<TextCmd>(), (std::vector<std::string>{"TextMesh"}));
}

TEST_F(RenderListing, FilledImagesDrawThePartShown) {
    GameObject* canvas = create("UICanvas", nullptr, true);
    canvas->add<Canvas>();
    GameObject* g = create("Bar", &canvas->transform(), true);
    uiRectOf(*g)->setLayout({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 20});
    auto& img = g->add<Image>();
    img.type = Image::Type::Filled;
    img.fillAmount = 0.25f;
    app.step();
    // Looks the quad up afresh on each call and returns a copy, so it reflects the latest step.
    // Index 0 works because the image is the only thing drawn.
    auto quadOf = [] { return std::get<QuadCmd>(RenderSystem::lastList().items.at(0).cmd); };
    // A quarter of the 200 width is 50, so the right edge is at 100 + 50 = 150. The texture range
    // shrinks by the same share, which crops the picture instead of squeezing it.
    EXPECT_NEAR(quadOf().corners[2].x, 150, 1e-3);
    EXPECT_NEAR(quadOf().uvMax.x, 0.25f, 1e-5);
    img.fillOrigin = 1;  // from the right
    app.step();
    // Filling from the right keeps the edge at 300 and moves the left one to 300 - 50 = 250.
    EXPECT_NEAR(quadOf().corners[0].x, 250, 1e-3);

    // A radial fill is a fan; a quarter from the bottom clockwise covers the lower-left quarter.
    img.fillMethod = Image::FillMethod::Radial360;
    img.fillOrigin = 0;
    // The image becomes a square from 100 to 200 on both axes with its centre at (150, 150), so
    // the lower-left quarter has no vertex beyond 150.
    uiRectOf(*g)->setSizeDelta({100, 100});
    app.step();
    const auto& m = std::get<MeshCmd>(RenderSystem::lastList().items.at(0).cmd);
    ASSERT_GE(m.vertices.size(), 3u);
    for (auto& v : m.vertices) {
        EXPECT_LE(v.pos.x, 150 + 1e-3);
        EXPECT_LE(v.pos.y, 150 + 1e-3);
    }
    EXPECT_EQ(m.indices.size() % 3, 0u);
    img.fillAmount = 0;
    app.step();
    // An amount of zero adds no command at all, not even an empty mesh.
    EXPECT_TRUE(RenderSystem::lastList().items.empty());
}

}  // namespace
