// The item's picture panel: what it shows for each level and for a bag, how it sits in its
// container, and that it arrives later and never into a container that went away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/model/Item.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/engine/ui_test_support.hpp"

namespace {

// Fills in a bare item by hand, so the picture depends on nothing but the type and the level.
ItemPtr itemOf(ItemType type, int level) {
    auto it = std::make_shared<Item>();
    it->type = type;
    it->level = level;
    return it;
}

// The level frames shown, by number ("Effect 1" -> 1).
std::vector<int> shownFrames(const eng::GameObject* panel) {
    std::vector<int> out;
    for (int k = 1; k <= 4; ++k) {
        const eng::GameObject* f =
            MyUtils::getChild(MyUtils::getChild(panel, "Special Effect Block"), "Effect " + std::to_string(k));
        // A frame that is absent and one that is switched off both count as not shown. The numbers
        // come out in rising order, so the result can be compared directly with the expected list.
        if (f && f->activeSelf()) out.push_back(k);
    }
    return out;
}

// Members are built in the order they are declared, so the app must stay above the canvas, which
// is asked for while the fixture is being built.
class ItemImagePanel : public ::testing::Test {
protected:
    eng::TestApp app;
    eng::GameObject* canvas = uitest::canvas();
};

TEST_F(ItemImagePanel, ShowsTheIconAndTheFrameOfItsLevelAtOnePointFourTimesTheSize) {
    struct Case {
        ItemType type;
        int level;
        std::vector<int> frames;
        std::string icon;
    };
    // The frame number is the level minus one: level 1 has no frame, level 2 shows frame 1 and
    // level 5 shows frame 4.
    const std::vector<Case> cases = {
        {ItemType::Holy_Grail, 1, {}, "item_holy_grail"}, {ItemType::Holy_Grail, 2, {1}, "item_holy_grail"},
        {ItemType::Rune_Con, 3, {2}, "item_rune_con"},    {ItemType::Rune_Con, 4, {3}, "item_rune_con"},
        {ItemType::Rune_Str, 5, {4}, "item_rune_str"},
        // A bag of any level shows its own icon and never a level frame.
        {ItemType::Baggage, 3, {}, "baggage_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon + " level " + std::to_string(c.level));
        eng::GameObject* got = nullptr;
        itemOf(c.type, c.level)->createImagePanel(nullptr, 60, [&](eng::GameObject* p) { got = p; });
        // The panel is handed over through the callback in a later step, so callers cannot rely on
        // it right after the call.
        EXPECT_EQ(got, nullptr) << "arrived inside the call";
        app.step(3);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->name(), "Item Image Panel");
        EXPECT_EQ(eng::uiRectOf(*got)->sizeDelta(), (eng::Vec2{60, 60}));
        const eng::Image* img = MyUtils::getChild(got, "Image")->get<eng::Image>();
        ASSERT_TRUE(img && img->sprite);
        EXPECT_EQ(img->sprite->name, c.icon);
        EXPECT_EQ(shownFrames(got), c.frames);
        for (int k : c.frames) {
            const eng::GameObject* f =
                MyUtils::getChild(MyUtils::getChild(got, "Special Effect Block"), "Effect " + std::to_string(k));
            // A frame is larger than the panel it surrounds: 60 x 1.4 = 84.
            EXPECT_EQ(eng::uiRectOf(*f)->sizeDelta(), (eng::Vec2{84, 84}));
        }
        // The selection highlight is there for the lists, off until a block is selected.
        const eng::GameObject* sel = MyUtils::getChild(got, "Selected BG");
        ASSERT_NE(sel, nullptr);
        EXPECT_FALSE(sel->activeSelf());
        // These panels were made without a container, so each is removed by hand before the next
        // case.
        eng::destroy(got);
    }
}

TEST_F(ItemImagePanel, FillsItsContainerEdgeToEdge) {
    eng::GameObject* box = uitest::element(canvas, "Display Panel", {10, 10, 80, 80}, false);
    eng::GameObject* got = nullptr;
    itemOf(ItemType::Rune_Dex, 2)->createImagePanel(box, 80, [&](eng::GameObject* p) { got = p; });
    app.step(3);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->transform().parent(), &box->transform());
    const eng::UiRect* rt = eng::uiRectOf(*got);
    // Anchors from 0 to 1 with zero offsets tie all four edges to the container, so the size of 80
    // below comes from the box and follows it.
    EXPECT_EQ(rt->anchorMin(), (eng::Vec2{0, 0}));
    EXPECT_EQ(rt->anchorMax(), (eng::Vec2{1, 1}));
    EXPECT_EQ(rt->offsetMin(), (eng::Vec2{0, 0}));
    EXPECT_EQ(rt->offsetMax(), (eng::Vec2{0, 0}));
    EXPECT_EQ(rt->size(), (eng::Vec2{80, 80}));
    EXPECT_EQ(got->transform().localScale, (eng::Vec3{1, 1, 0}));
}

TEST_F(ItemImagePanel, AContainerGoneBeforeTheTemplateArrivesGetsNothing) {
    eng::GameObject* box = uitest::element(canvas, "Display Panel", {0, 0, 50, 50}, false);
    bool called = false;
    itemOf(ItemType::Rune_Int, 1)->createImagePanel(box, 50, [&](eng::GameObject*) { called = true; });
    // The request is already under way when the box goes. The callback must then stay silent, so
    // that no caller receives a panel without a place.
    eng::destroy(box);
    // The same three steps deliver a panel in the tests above, so the silence here is not just a
    // matter of waiting too briefly.
    app.step(3);
    EXPECT_FALSE(called);
}

}  // namespace
