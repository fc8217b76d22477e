/*
 * Checks which UI objects lie under a screen point and in what order, topmost first. The fixture
 * makes a canvas, box puts images on it at known pixels, and names turns the hits into a list that
 * can be compared. Hit order has to follow draw order, so the tests change siblings, canvas order
 * and clips and ask again. The last two tests cover the pointer and selection state, which need a
 * step to catch up, and the preferred layout sizes.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "engine/ui/ui_rect.hpp"

using namespace eng;

namespace {

struct UiRaycastHits : ::testing::Test {
    TestApp app;
    GameObject* canvas = nullptr;
    void SetUp() override {
        canvas = create("UICanvas", nullptr, true);
        canvas->add<Canvas>();
    }
    // An image with its bottom-left corner at (x, y) in screen pixels.
    GameObject* box(const char* name, Transform* parent, Vec2 at, Vec2 size) {
        GameObject* g = create(name, parent, true);
        // The pivot at (0, 0) is what lets setPosition place the corner, and it does so in screen
        // pixels even under a nested parent.
        uiRectOf(*g)->setLayout({0, 0}, {0, 0}, {0, 0}, {0, 0}, size);
        g->transform().setPosition({at.x, at.y, 0});
        g->add<Image>();
        return g;
    }
    std::vector<std::string> names(Vec2 p) {
        std::vector<std::string> out;
        for (auto* g : UiRaycast::raycastAll(p)) out.push_back(g->name());
        return out;
    }
};

TEST_F(UiRaycastHits, TopmostFirstAndOnlyRaycastTargets) {
    GameObject* back = box("Back", &canvas->transform(), {0, 0}, {300, 300});
    box("Front", &canvas->transform(), {100, 100}, {100, 100});
    GameObject* label = box("Label", &back->transform(), {150, 150}, {20, 20});
    // Front is a later sibling than Back, so it covers Back and everything inside it, Label
    // included.
    EXPECT_EQ(names({160, 160}), (std::vector<std::string>{"Front", "Label", "Back"}));
    EXPECT_EQ(names({50, 50}), (std::vector<std::string>{"Back"}));
    EXPECT_TRUE(names({400, 400}).empty());
    label->get<Image>()->raycastTarget = false;
    back->transform().setAsLastSibling();
    // Label no longer takes hits, and Back is now the last sibling and lies over Front.
    EXPECT_EQ(names({160, 160}), (std::vector<std::string>{"Back", "Front"}));
    // A higher canvas is over the lower one.
    GameObject* top = create("Popups", nullptr, true);
    top->add<Canvas>().sortingOrder = 10;
    // Covers the whole 1136 x 640 screen, so the order of the canvases alone decides who comes
    // first.
    box("Popup", &top->transform(), {0, 0}, {1136, 640});
    EXPECT_EQ(names({160, 160}).front(), "Popup");
    // Of two canvases of one order the later in the hierarchy is over the other.
    top->get<Canvas>()->sortingOrder = 0;
    EXPECT_EQ(names({160, 160}).front(), "Popup");
    top->transform().setAsFirstSibling();
    EXPECT_EQ(names({160, 160}).front(), "Back");
    EXPECT_EQ(names({160, 160}).back(), "Popup");
    // A canvas disabled or going away takes no hits.
    top->get<Canvas>()->setEnabled(false);
    EXPECT_EQ(names({160, 160}), (std::vector<std::string>{"Back", "Front"}));
    // No step follows: a canvas marked for destruction must stop taking hits at once.
    destroy(canvas);
    EXPECT_TRUE(names({160, 160}).empty());
}

TEST_F(UiRaycastHits, ClipsHideWhatIsOutsideThem) {
    GameObject* view = box("Viewport", &canvas->transform(), {0, 0}, {100, 100});
    view->add<RectClip>();
    // Keeps the viewport's own image out of the results, so just the row can answer.
    view->get<Image>()->raycastTarget = false;
    box("Row", &view->transform(), {0, 50}, {100, 100});  // half outside the viewport
    EXPECT_EQ(names({50, 75}), (std::vector<std::string>{"Row"}));
    // The row covers y from 50 to 150, but the clip ends at 100: the point is inside the image and
    // still no hit.
    EXPECT_TRUE(names({50, 125}).empty());
}

TEST_F(UiRaycastHits, PointerOverUiAndSelection) {
    box("Button", &canvas->transform(), {10, 10}, {50, 50});
    app.input().move({20, 20});
    app.step();
    EXPECT_TRUE(UiEvents::pointerOverUi());
    // Pointer 0 gives the same answer as the call without an id; pointer 3 is over nothing.
    EXPECT_TRUE(UiEvents::pointerOverUi(0));
    EXPECT_FALSE(UiEvents::pointerOverUi(3));
    app.input().move({500, 500});
    app.step();
    EXPECT_FALSE(UiEvents::pointerOverUi());

    GameObject* b = canvas->child("Button");
    UiEvents::setSelected(b);
    EXPECT_EQ(UiEvents::selected(), b);
    destroy(b);
    app.step();
    // The selection must not keep pointing at a destroyed object.
    EXPECT_EQ(UiEvents::selected(), nullptr);
}

TEST_F(UiRaycastHits, PreferredLayoutSizes) {
    Sprite s;
    s.rect = {0, 0, 64, 32};
    GameObject* g = box("Icon", &canvas->transform(), {0, 0}, {10, 10});
    g->get<Image>()->sprite = &s;
    // The sprite's own width counts, not the 10 pixels of the box.
    EXPECT_FLOAT_EQ(LayoutUtil::preferredWidth(*g), 64);
    EXPECT_FLOAT_EQ(LayoutUtil::preferredHeight(*g), 32);
    GameObject* t = create("Label", &canvas->transform(), true);
    auto& text = t->add<Text>();
    text.fontSize = 20;
    text.text = "abcdefghij";
    // Ten characters at size 20 come to 100, so each counts as half the font size.
    EXPECT_FLOAT_EQ(LayoutUtil::preferredWidth(*t), 100);
    // With neither image nor text there is nothing to measure, and the answer is 0.
    EXPECT_FLOAT_EQ(LayoutUtil::preferredWidth(*create("Empty", &canvas->transform(), true)), 0);
}

}  // namespace
