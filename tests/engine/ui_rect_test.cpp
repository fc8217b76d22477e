/*
 * Checks the rectangle arithmetic of UI transforms and the draw order that the hierarchy gives. A
 * UiRect is placed by its anchors in the parent, its pivot, its anchoredPosition and its
 * sizeDelta; the tests set these and compare the resulting world rectangle in screen pixels, with
 * y pointing up. Most elements hang under one centred panel, whose numbers run through the
 * expected values. The later tests step the app and read the drawn items from the last draw list.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"

using namespace eng;

namespace {

// Compares each field on its own, so a failure names the one that is off. The small tolerance
// allows for float rounding.
void expectRect(Rect a, Rect b) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << "x";
    EXPECT_NEAR(a.y, b.y, 1e-3) << "y";
    EXPECT_NEAR(a.width, b.width, 1e-3) << "width";
    EXPECT_NEAR(a.height, b.height, 1e-3) << "height";
}
void expectVec(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

// A screen canvas (1136 x 640) holding a centred 400 x 200 panel: world rect (368, 220, 400, 200).
struct UiRectMaths : ::testing::Test {
    TestApp app;
    GameObject* canvas = nullptr;
    UiRect* panel = nullptr;
    void SetUp() override {
        canvas = create("UICanvas", nullptr, true);
        canvas->add<Canvas>();
        panel = uiRectOf(*create("Panel", &canvas->transform(), true));
        // Only the size is set: the default anchors and pivot centre the panel, (1136 - 400) / 2 =
        // 368 and (640 - 200) / 2 = 220.
        panel->setSizeDelta({400, 200});
    }
    UiRect& child(const char* name = "Child") { return *uiRectOf(*create(name, panel, true)); }
};

TEST_F(UiRectMaths, UiObjectsGetARectangleAndTheCanvasIsInPixels) {
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isUi());
    EXPECT_FALSE(create("World")->transform().isUi());
    UiRect* root = uiRectOf(*canvas);
    expectRect(root->worldRect(), {0, 0, 1136, 640});
    expectRect(panel->worldRect(), {368, 220, 400, 200});
    // The screen canvas follows a change of resolution before the next drawing.
    Screen::setResolution(1024, 768, false);
    // The canvas takes on the new size during the step; the panel then centres again at (1024 -
    // 400) / 2 = 312 and (768 - 200) / 2 = 284.
    app.step();
    expectRect(root->worldRect(), {0, 0, 1024, 768});
    expectRect(panel->worldRect(), {312, 284, 400, 200});
}

TEST_F(UiRectMaths, AnchorsPivotAndSizeGiveRectAndInsets) {
    // One layout with the rectangle and insets it must give. For the top-left corner, the anchor
    // is the panel's corner (368, 420), anchored (5, -5) puts the pivot at (373, 415), and a
    // height of 40 below it gives y = 375. When stretched, sizeDelta is added to the space between
    // the anchors: 400 - 20 = 380 wide.
    struct Case {
        const char* what;
        Vec2 amin, amax, pivot, anchored, sizeDelta;
        Rect world;
        Vec2 offsetMin, offsetMax;
    };
    const Case cases[] = {
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {378, 225, 380, 190}, {10, 5},
         {-10, -5}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 40}, {373, 375, 100, 40}, {5, -45}, {105, -5}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 30}, {388, 230, 360, 30}, {20, 10}, {-20, 40}},
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 40}, {548, 280, 100, 40}, {-20, -40},
         {80, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UiRect& r = child();
        r.setLayout(c.amin, c.amax, c.pivot, c.anchored, c.sizeDelta);
        expectRect(r.worldRect(), c.world);
        // The insets run from the lower anchor to the lower-left corner and from the upper anchor
        // to the upper-right one, so a margin inside the parent has a negative offsetMax.
        expectVec(r.offsetMin(), c.offsetMin);
        expectVec(r.offsetMax(), c.offsetMax);
        expectVec(r.anchoredPosition(), c.anchored);
        expectVec(r.size(), {c.world.width, c.world.height});
    }
}

TEST_F(UiRectMaths, SettingInsetsMovesTheEdges) {
    UiRect& r = child();
    r.setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    r.setOffsetMin({10, 20});
    r.setOffsetMax({-30, -40});
    // Width 400 - 10 - 30 = 360 and height 200 - 20 - 40 = 140.
    expectRect(r.worldRect(), {378, 240, 360, 140});
    expectVec(r.offsetMin(), {10, 20});
    expectVec(r.offsetMax(), {-30, -40});
    // Changing one side leaves the other where it was.
    r.setOffsetMax({0, 0});
    // The right and top edges return to the panel's, while the lower-left corner stays at (378,
    // 240).
    expectRect(r.worldRect(), {378, 240, 390, 180});
}

TEST_F(UiRectMaths, ResizingKeepsThePivotPoint) {
    struct Case {
        const char* what;
        Vec2 pivot, anchored;
        Rect before, after;
    };
    const Case cases[] = {
        // Grows to the right and downward.
        {"pivot top-left", {0, 1}, {5, -5}, {373, 375, 100, 40}, {373, 355, 150, 60}},
        // Grows equally on every side.
        {"pivot centre", {0.5f, 0.5f}, {0, 0}, {518, 300, 100, 40}, {493, 290, 150, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UiRect& r = child();
        // Anchors follow the pivot of the case: the panel's top-left corner or its centre.
        Vec2 anchor = c.pivot.x == 0 ? Vec2{0, 1} : Vec2{0.5f, 0.5f};
        r.setLayout(anchor, anchor, c.pivot, c.anchored, {100, 40});
        expectRect(r.worldRect(), c.before);
        // With the pivot at the top left, the top edge stays at 375 + 40 = 415, so a height of 60
        // moves the bottom to 355.
        r.setSizeKeepPivot({150, 60});
        expectRect(r.worldRect(), c.after);
        expectVec(r.anchoredPosition(), c.anchored);
    }
}

TEST_F(UiRectMaths, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    UiRect& fill = child("Fill");
    fill.setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    UiRect& badge = child("Badge");
    badge.setLayout({1, 1}, {1, 1}, {1, 1}, {-5, -5}, {10, 10});
    UiRect& inner = *uiRectOf(*create("Inner", &fill, true));
    inner.setLayout({0, 0}, {0, 0}, {0, 0}, {2, 2}, {4, 4});

    panel->setSizeKeepPivot({600, 300});  // world rect (268, 170, 600, 300)
    // The stretched child grows with the panel and keeps its margin of 10 on every side.
    expectRect(fill.worldRect(), {278, 180, 580, 280});
    // The badge holds to the top-right corner (868, 470) and keeps its size: 868 - 5 - 10 = 853.
    expectRect(badge.worldRect(), {853, 455, 10, 10});
    expectRect(inner.worldRect(), {280, 182, 4, 4});
    panel->setPivot({0, 0});  // the panel moves: its anchoredPosition stays
    // The point that was the panel's centre, (568, 320), is now its lower-left corner, and the
    // children move along.
    expectRect(panel->worldRect(), {568, 320, 600, 300});
    expectRect(badge.worldRect(), {1153, 605, 10, 10});
}

TEST_F(UiRectMaths, LocalPositionAndAnchoredPositionAreOneState) {
    UiRect& r = child();
    r.setLayout({0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    // localPosition counts from the parent's pivot, here the panel's centre. The lower-left anchor
    // is at (-200, -100) from there, and adding (10, 10) gives (-190, -90).
    EXPECT_EQ(r.localPosition, (Vec3{-190, -90, 0}));
    r.localPosition = {0, 0, 0};
    expectVec(r.anchoredPosition(), {200, 100});
    r.setPosition({0, 0, 0});  // world pixel (0, 0)
    expectRect(r.worldRect(), {0, 0, 50, 50});
    r.localScale = {2, 2, 1};
    // Scaling works from the pivot, here the lower-left corner, so that corner stays and the 50
    // pixels become 100.
    expectRect(r.worldRect(), {0, 0, 100, 100});
}

TEST_F(UiRectMaths, InstantiatedCopiesKeepTheirRectangle) {
    // Has no parent yet, so its anchors have no rectangle to refer to until the copy is placed
    // under the panel.
    auto proto = GameObject::makeDetached("Proto", true);
    auto* pr = uiRectOf(*proto);
    ASSERT_NE(pr, nullptr);
    pr->setLayout({0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 40});
    GameObject* copy = instantiate(*proto, panel);
    UiRect* cr = uiRectOf(*copy);
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->pivot(), (Vec2{0, 1}));
    EXPECT_EQ(cr->sizeDelta(), (Vec2{100, 40}));
    // Placed by its anchors in the new parent, not at the prototype's raw local position.
    expectVec(cr->anchoredPosition(), {5, -5});
    expectRect(cr->worldRect(), {373, 375, 100, 40});
}

TEST_F(UiRectMaths, ChangingParentKeepsAnchoredOrWorldPlacement) {
    UiRect& other = *uiRectOf(*create("Other", &canvas->transform(), true));
    other.setLayout({0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});  // world rect (0, 0, 200, 100)
    UiRect& r = child();
    r.setLayout({0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 40});
    UiRect& fill = *uiRectOf(*create("Fill", &r, true));
    fill.setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});

    // The top-left anchor is now (0, 100), so the pivot lands at (5, 95) and the rectangle starts
    // at 95 - 40 = 55.
    r.setParent(&other, false);  // same anchoredPosition in the new parent
    expectVec(r.anchoredPosition(), {5, -5});
    expectRect(r.worldRect(), {5, 55, 100, 40});
    expectRect(fill.worldRect(), {10, 60, 90, 30});

    r.setParent(panel, true);  // same place on the screen
    expectRect(r.worldRect(), {5, 55, 100, 40});
    // The stretched child stays 5 pixels inside its parent through both moves, though only the
    // parent was touched.
    expectRect(fill.worldRect(), {10, 60, 90, 30});

    // A stretched element takes its size from the new parent; its children follow it.
    fill.setParent(&other, false);
    // The size comes from the new parent: 200 - 10 by 100 - 10.
    expectRect(fill.worldRect(), {5, 5, 190, 90});
}

struct UiDrawOrder : UiRectMaths {
    GameObject* image(const char* name) {
        GameObject* g = create(name, panel, true);
        g->add<Image>();
        return g;
    }
    // Steps first, so changes made since the last call show up, then lists the owners of the drawn
    // quads from back to front.
    std::vector<std::string> quads() {
        app.step();
        return RenderSystem::lastList().ownersOf<QuadCmd>();
    }
};

TEST_F(UiDrawOrder, SiblingIndexIsDrawOrder) {
    GameObject* a = image("A");
    GameObject* b = image("B");
    GameObject* c = image("C");
    EXPECT_EQ(quads(), (std::vector<std::string>{"A", "B", "C"}));
    b->transform().setAsLastSibling();
    EXPECT_EQ(quads(), (std::vector<std::string>{"A", "C", "B"}));
    c->transform().setSiblingIndex(0);
    EXPECT_EQ(quads(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(a->transform().siblingIndex(), 1);
    // Hidden elements and disabled graphics draw nothing.
    a->setActive(false);
    b->get<Image>()->setEnabled(false);
    // Only C is left: A's object is inactive, and B's object is active but its image is disabled.
    EXPECT_EQ(quads(), (std::vector<std::string>{"C"}));
}

TEST_F(UiDrawOrder, ScreenCanvasesDrawByOrderAfterTheWorld) {
    image("Low");
    GameObject* top = create("TopCanvas", nullptr, true);
    top->add<Canvas>().sortingOrder = 5;
    create("High", &top->transform(), true)->add<Image>();
    // Created last but drawn first: the order of -1 counts for more than the place in the
    // hierarchy. The fixture's canvas keeps its default order between the two.
    GameObject* back = create("BackCanvas", nullptr, true);
    back->add<Canvas>().sortingOrder = -1;
    create("Back", &back->transform(), true)->add<Image>();
    EXPECT_EQ(quads(), (std::vector<std::string>{"Back", "Low", "High"}));
}

TEST_F(UiDrawOrder, ClipsWrapTheirDescendants) {
    panel->gameObject().add<RectClip>();
    image("Inside");
    app.step();
    const auto& items = RenderSystem::lastList().items;
    // The panel has no image, so the list is exactly the clip, the one quad inside it and the end
    // of the clip. A missing pop would leave the clip on for whatever is drawn next.
    ASSERT_EQ(items.size(), 3u);
    ASSERT_TRUE(std::holds_alternative<ClipPushCmd>(items[0].cmd));
    expectRect(std::get<ClipPushCmd>(items[0].cmd).rect, {368, 220, 400, 200});
    EXPECT_TRUE(std::holds_alternative<QuadCmd>(items[1].cmd));
    EXPECT_TRUE(std::holds_alternative<ClipPopCmd>(items[2].cmd));
}

}  // namespace
