// The reward pop-up: what it shows for each kind of reward and where the amounts fly from on
// closing; requests arriving while it shows wait their turn, and every callback runs once, after
// its own reward has hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/addressables.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/model/Item.hpp"
#include "game/screens/ObtainDialog.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/scene/PopupTestSupport.hpp"

namespace {

using Kind = ObtainDialog::FlyKind;

// The base PopupSceneFixture is constructed before SetUp runs, so the canvas exists and the
// scene's masks have arrived when the dialog is made from its template.
struct RewardPopup : ::testing::Test, PopupSceneFixture {
    ObtainDialog* dlg = nullptr;

    void SetUp() override {
        useTerms({{"S_QUALITY", "Quality"}});
        const eng::GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey("Dialog/ObtainDialog"));
        ASSERT_NE(proto, nullptr);
        dlg = eng::instantiate(*proto, &canvas->transform())->get<ObtainDialog>();
        app.step();
    }

    // A removed block can still be among the children for a while. Leaving out those on their way
    // out keeps the rows of one reward from being counted with the next, since the cases share one
    // dialog.
    std::vector<eng::GameObject*> blocks() const {
        std::vector<eng::GameObject*> out;
        for (const auto& c : dlg->displayPanel->children())
            if (!c->goingAway()) out.push_back(c.get());
        return out;
    }
    static eng::Vec2 posOf(const eng::GameObject* g) { return eng::uiRectOf(*g)->anchoredPosition(); }
    static eng::Vec2 sizeOf(const eng::GameObject* g) { return eng::uiRectOf(*g)->size(); }
};

struct Case {
    const char* name;
    int money, gem, material;
    bool withItem;
    std::vector<std::string> numbers;  // the resource rows, top to bottom; none for a picture block
    std::vector<ObtainDialog::Flight> flights;
};

TEST_F(RewardPopup, ContentAndFlightsByReward) {
    // One kind flies from the middle, two from 150 to either side, three from -250, 0 and 250. The
    // last case shows that a negative amount counts like zero: -3 gems give no row and no flight.
    const std::vector<Case> cases = {
        {"coins and material", 30, 0, 4, false, {"30", "4"}, {{Kind::Money, 30, -150}, {Kind::Material, 4, 150}}},
        {"gems and material", 0, 2, 4, false, {"2", "4"}, {{Kind::Gem, 2, -150}, {Kind::Material, 4, 150}}},
        {"gems only", 0, 5, 0, false, {"5"}, {{Kind::Gem, 5, 0}}},
        {"three kinds", 7, 8, 9, false, {"7", "8", "9"},
         {{Kind::Money, 7, -250}, {Kind::Gem, 8, 0}, {Kind::Material, 9, 250}}},
        {"item with coins", 40, 0, 0, true, {}, {{Kind::Money, 40, 0}}},
        {"nothing", 0, -3, 0, false, {}, {}},
    };
    // The dialog is given a raw pointer, so this owner has to outlive the loop.
    ItemPtr sword = Item::getInstance(ItemType{}, 1, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int called = 0;
        ASSERT_TRUE(dlg->show(c.money, c.gem, c.material, ItemMaterialType{}, c.withItem ? sword.get() : nullptr,
                              nullptr, [&] { ++called; }));
        const std::vector<eng::GameObject*> shown = blocks();
        // An item takes the whole panel as one picture block at a fixed place. The 40 coins get no
        // row beside it, yet their flight is still expected below.
        if (c.withItem) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(posOf(shown[0]), (eng::Vec2{0, -250}));
            EXPECT_EQ(textOf(MyUtils::getChild(shown[0], "Info Panel/Text")),
                      "Quality: <color=#ffde6b>" + std::to_string(sword->quality) + "%</color>");
        } else {
            ASSERT_EQ(shown.size(), c.numbers.size());
            // The height left after n rows and a 40 margin is split into n + 1 equal gaps, and a
            // step is one row plus one gap. With H = 440, h = 80 and n = 2 the gaps are (440 - 160
            // - 40) / 3 = 80 and the step is 160, so the rows lie at y = -180 and -340.
            const float n = float(c.numbers.size());
            const float H = sizeOf(dlg->displayPanel.get()).y, h = sizeOf(dlg->resTemplateBlock.get()).y;
            const float step = h + (H - n * h - 40) / (n + 1);
            for (size_t i = 0; i < shown.size(); ++i) {
                eng::GameObject* num = MyUtils::getChild(shown[i], "Number");
                eng::GameObject* img = MyUtils::getChild(shown[i], "Image");
                EXPECT_EQ(textOf(num), c.numbers[i]);
                EXPECT_FLOAT_EQ(posOf(shown[i]).y, -(step + 20) - step * float(i));
                // Icon and number centred together in the row.
                const float t = num->get<eng::Text>()->preferredWidth();
                // With W = 300, an icon of 40 and a text of 50, the pair is 100 wide including its
                // gap of 10. The icon starts at 100 and the number at 150, which leaves 100 free
                // on both sides.
                const float w = sizeOf(img).x, W = sizeOf(shown[i]).x;
                EXPECT_FLOAT_EQ(posOf(img).x, (W - (w + t + 10)) / 2);
                EXPECT_FLOAT_EQ(posOf(num).x, posOf(img).x + 10 + w);
            }
        }
        const std::vector<ObtainDialog::Flight> flights = ObtainDialog::flightsOf(c.money, c.gem, c.material);
        ASSERT_EQ(flights.size(), c.flights.size());
        for (size_t i = 0; i < flights.size(); ++i) {
            EXPECT_EQ(flights[i].kind, c.flights[i].kind);
            EXPECT_EQ(flights[i].amount, c.flights[i].amount);
            EXPECT_EQ(flights[i].dx, c.flights[i].dx);
        }
        // The slide in has to end before hiding, and the slide out before the next round: the same
        // dialog is shown again, and the callback refers to this round's counter.
        app.advance(0.5);
        ASSERT_TRUE(dlg->hide(MyDialog::AnimationMode::Unknown));
        app.advance(0.5);
        EXPECT_EQ(called, 1);
        EXPECT_FALSE(dlg->isVisible());
    }
}

TEST_F(RewardPopup, PlainShowWarnsAndShowsNoContent) {
    // The callback is empty here, so hiding must also work with nothing to run. A full show and
    // hide with a reward leaves the log without the warning, which ties it to the bare show()
    // below.
    ASSERT_TRUE(dlg->show(0, 3, 0, ItemMaterialType{}, nullptr, nullptr, {}));
    app.advance(0.5);
    ASSERT_TRUE(dlg->hide(MyDialog::AnimationMode::Unknown));
    app.advance(0.5);
    EXPECT_FALSE(app.log().contains("should not call this method!!!"));
    EXPECT_TRUE(dlg->show());
    EXPECT_TRUE(app.log().contains("should not call this method!!!"));
    app.advance(0.5);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(RewardPopup, TwoRequestsInOneFrameShowBothAndRunEachCallbackOnce) {
    std::vector<int> ran;
    EXPECT_TRUE(dlg->show(100, 0, 0, ItemMaterialType{}, nullptr, nullptr, [&] { ran.push_back(1); }));
    EXPECT_TRUE(dlg->show(0, 3, 0, ItemMaterialType{}, nullptr, nullptr, [&] { ran.push_back(2); }));
    // The second request was accepted but waits. The one on screen is not counted as pending, and
    // its 100 coins stay in place.
    EXPECT_EQ(dlg->pendingCount(), 1u);
    app.advance(0.5);
    EXPECT_EQ(dlg->money, 100);

    // A second hide while the first slides out is refused and runs nothing twice.
    EXPECT_TRUE(dlg->hide(MyDialog::AnimationMode::Unknown));
    EXPECT_FALSE(dlg->hide(MyDialog::AnimationMode::Unknown));
    // This half second covers both the end of the first hide and the start of the waiting reward,
    // so the fields now hold the second request's amounts.
    app.advance(0.5);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(dlg->money, 0);
    EXPECT_EQ(dlg->gem, 3);
    EXPECT_TRUE(dlg->isVisible());

    app.advance(0.5);
    EXPECT_TRUE(dlg->hide(MyDialog::AnimationMode::Unknown));
    app.advance(0.5);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(dlg->isBusy());
    // Idle time after the queue is empty would expose a callback that runs late or a second time.
    app.advance(2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
