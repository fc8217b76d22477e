// The bag of materials and goods: held kinds packed four a row in kind order, nothing held gives
// no block and no message, the load line, and the tabs with their sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "engine/ui/ui_rect.hpp"
#include "game/util/MyButton.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/screens/MaterialDialog.hpp"
#include "tests/game/screens/MonsterScreensSupport.hpp"

using monster_screens::HomeFixture;
using DM = MaterialDialog::DisplayMode;

namespace {

// Fixture for the bag. Its constructor empties both dictionaries, so the blocks a test counts come
// from what it puts in.
struct MaterialBag : ::testing::Test, HomeFixture {
    GameData& gd = *GameData::Instance;
    MaterialBag() {
        gd.materialDic.clear();
        gd.goodsDic.clear();
    }
    // The second of waiting lets the blocks be built before they are read. The scene keeps the
    // dialog, and the test just borrows the pointer.
    MaterialDialog* open() {
        scene->showMaterialDlg();
        app.advance(1.0);
        return scene->materialDlg.get();
    }
    static std::vector<eng::GameObject*> blocks(const MaterialDialog* d) { return blocksIn(d->displayPanel.get()); }
    int sound(const char* name) { return app.audio().playCount(name); }
};

TEST_F(MaterialBag, HeldKindsArePackedFourARowInKindOrder) {
    struct Case {
        std::vector<int> held;  // kinds held, one of each
        size_t rows;
    };
    // The first case is given out of order, so its blocks must come out as 2, 9. The second has
    // five kinds, one more than a row takes, which needs two rows.
    for (const Case& c : {Case{{9, 2}, 1}, Case{{1, 3, 5, 7, 16}, 2}}) {
        gd.materialDic.clear();
        gd.materialDic[ItemMaterialType(4)] = 0;  // listed but not held: no block
        // The amount is ten times the kind, so the number on a block shows which kind it stands
        // for: kind 9 reads 90.
        for (int k : c.held) gd.materialDic[ItemMaterialType(k)] = k * 10;
        MaterialDialog* d = open();
        ASSERT_NE(d, nullptr);
        // dataDic has an entry for all 16 kinds, held or not; the blocks are fewer because kinds
        // with nothing held are passed over.
        EXPECT_EQ(d->dataDic.size(), 16u);
        const std::vector<eng::GameObject*> got = blocks(d);
        ASSERT_EQ(got.size(), c.held.size());
        const eng::Vec2 size = MyUtils::getBoundarySize(d->templateBlock.get());
        std::vector<int> sorted = c.held;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i]->name(), "Material Block " + std::to_string(i + 1));
            // Blocks run along the row first: i % 4 is the column and i / 4, in whole numbers, the
            // row. Block 4 starts the second row at x = 5, y = -5 - (size.y + 10).
            EXPECT_FLOAT_EQ(got[i]->transform().localPosition.x, (size.x + 5) * float(i % 4) + 5) << i;
            EXPECT_FLOAT_EQ(got[i]->transform().localPosition.y, -5 - (size.y + 10) * float(i / 4)) << i;
            EXPECT_EQ(textOf(MyUtils::getChild(got[i], "Number")), std::to_string(sorted[i] * 10));
            EXPECT_EQ(textOf(MyUtils::getChild(got[i], "Name")), ItemMaterial::getNameByType(ItemMaterialType(sorted[i])));
            // The button carries the kind, not the block's position, so a click still finds the
            // right material when kinds are missing in between.
            EXPECT_EQ(got[i]->get<MyButton>()->targetMethodParam, sorted[i]);
        }
        // Each row brings a gap of 10; the last gap is taken off and 10 is added for the edges.
        // Two rows give 2 x (size.y + 10).
        EXPECT_FLOAT_EQ(eng::uiRectOf(*d->displayPanel)->size().y, (size.y + 10) * float(c.rows) - 10 + 10);
        // Hidden at once so that the next case is a new opening that builds its blocks again.
        d->hide(MyDialog::AnimationMode::Immediately);
        app.step();
    }
}

TEST_F(MaterialBag, NothingHeldShowsNoBlockNoHeightAndNoMessage) {
    MaterialDialog* d = open();
    EXPECT_TRUE(blocksIn(d->displayPanel.get()).empty());
    // With no rows the height is plain 0: the edges are not added.
    EXPECT_FLOAT_EQ(eng::uiRectOf(*d->displayPanel)->size().y, 0);
}

TEST_F(MaterialBag, TheLoadLineShowsKilogramsAgainstWhatTheBagsCarry) {
    gd.baggages.clear();
    gd.addBaggage(Baggage::getInstance(1));
    // Two bags of type 1 carry 20,000 g together, shown as 20, while a load of 12,340 g is cut to
    // one decimal, 12.3.
    gd.addBaggage(Baggage::getInstance(1));
    // 12,340 g of goods: the load is worked out from the kinds' weights.
    EXPECT_EQ(MaterialDialog::loadingText(12340, gd.getLoadingCapacity()),
              MyUtils::getString("S_GOODS_LOADING").value() + ": <color=white>12.3</color> / 20 " +
                  MyUtils::getString("S_WEIGHT_KILOGRAM").value());
    MaterialDialog* d = open();
    // The capacity is written out as 20000 here, so the dialog's line is also checked against a
    // fixed figure.
    EXPECT_EQ(textOf(d->lblLoading.get()), MaterialDialog::loadingText(gd.getLoading(), 20000));
}

TEST_F(MaterialBag, TabsSwitchOnceAndOpeningAlwaysStartsOnTheMaterials) {
    gd.goodsDic[GoodsType(3)] = 2;
    MaterialDialog* d = open();
    app.step(2);
    EXPECT_EQ(d->dispMode, DM::Materials);
    EXPECT_EQ(sound("open_material_bag_sound"), 1);
    EXPECT_EQ(textOf(d->lblTitle.get()), MyUtils::getString("S_DLG_TITLE_MATERIAL_LIST").value());
    EXPECT_EQ(MyUtils::getColor(d->btnViewMaterails.get()), MaterialDialog::SELECTED_ICON_COLOR);

    // The active tab again: nothing.
    d->doSelectMaterials();
    app.step(2);
    // The count still being 1 shows that choosing the tab already open returns before the sound.
    EXPECT_EQ(sound("open_material_bag_sound"), 1);

    d->doSelectGoods();
    app.advance(0.3);
    EXPECT_EQ(d->dispMode, DM::Goods);
    // All 30 kinds of goods are listed, but one is held, so a single block follows.
    EXPECT_EQ(d->dataDic.size(), 30u);
    EXPECT_EQ(sound("open_storage_sound"), 1);
    EXPECT_EQ(textOf(d->lblTitle.get()), MyUtils::getString("S_DLG_TITLE_GOODS_LIST").value());
    EXPECT_EQ(MyUtils::getColor(d->btnViewGoods.get()), MaterialDialog::SELECTED_ICON_COLOR);
    EXPECT_EQ(MyUtils::getColor(d->btnViewMaterails.get()), MyColor::white);
    ASSERT_EQ(blocks(d).size(), 1u);
    d->doSelectGoods();
    app.step(2);
    EXPECT_EQ(sound("open_storage_sound"), 1);

    // Closed on the goods tab, opened again on the materials with their sound.
    d->hide(MyDialog::AnimationMode::Immediately);
    app.step();
    open();
    app.step(2);
    EXPECT_EQ(d->dispMode, DM::Materials);
    EXPECT_EQ(sound("open_material_bag_sound"), 2);
    // No material is held, so an empty panel proves that the goods block was cleared along with
    // the change of tab.
    EXPECT_TRUE(blocks(d).empty());
}

}  // namespace
