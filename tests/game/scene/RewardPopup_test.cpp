// The reward pop-up: requests arriving while it shows wait their turn, and every callback runs
// once, after its own reward has hidden.
#include <gtest/gtest.h>

#include <vector>

#include "game/screens/ObtainDialog.hpp"
#include "tests/game/scene/PopupTestSupport.hpp"

namespace {

TEST(RewardPopupQueue, TwoRequestsInOneFrameShowBothAndRunEachCallbackOnce) {
    PopupSceneFixture f;
    eng::GameObject* g = uitest::element(f.canvas, "ObtainDialog", {0, 0, 400, 300});
    auto& dlg = g->add<ObtainDialog>();
    std::vector<int> ran;

    EXPECT_TRUE(dlg.show(100, 0, 0, ItemMaterialType{}, nullptr, nullptr, [&] { ran.push_back(1); }));
    EXPECT_TRUE(dlg.show(0, 3, 0, ItemMaterialType{}, nullptr, nullptr, [&] { ran.push_back(2); }));
    EXPECT_EQ(dlg.pendingCount(), 1u);
    f.app.advance(0.5);
    ASSERT_EQ(dlg.shownList.size(), 1u);
    EXPECT_EQ(dlg.shownList[0].moneyNum, 100);

    // A second hide while the first slides out is refused and runs nothing twice.
    EXPECT_TRUE(dlg.hide(MyDialog::AnimationMode::Unknown));
    EXPECT_FALSE(dlg.hide(MyDialog::AnimationMode::Unknown));
    f.app.advance(0.5);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    ASSERT_EQ(dlg.shownList.size(), 2u);
    EXPECT_EQ(dlg.shownList[1].gemNum, 3);
    EXPECT_TRUE(dlg.isVisible());

    f.app.advance(0.5);
    EXPECT_TRUE(dlg.hide(MyDialog::AnimationMode::Unknown));
    f.app.advance(0.5);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.isBusy());
    f.app.advance(2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
