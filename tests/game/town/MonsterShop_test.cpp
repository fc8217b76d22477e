// The monster shop: marking as a toggle and the total, the refusals, the sale in one go (dead
// monsters too), the empty list, a marked monster changed from the sheet before the sale, and the
// hatch from the shop that lists the new monster at once.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/TempData.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"
#include "game/screens/MonsterHandbookDialog.hpp"
#include "game/town/MonsterShopDialog.hpp"
#include "game/util/MyButton.hpp"
#include "tests/game/town/FacilityTestSupport.hpp"

namespace {

// Drives the shop dialog with simulated taps and checks that its list of marks, what its panels
// show, and the money and monsters in GameData agree. Each test fills GameData with own before it
// calls openShop, and the helpers read through the shop pointer, which is null until then. A sale
// goes through sell, which taps the button and answers the question that follows. After a sale or
// a hatch the tests let time pass on app before they read the listed blocks again.
struct MonsterShop : ::testing::Test, facilities::FacilityFixture {
    MonsterShopDialog* shop = nullptr;
    GameData& gd() { return *GameData::Instance; }

    MonsterShopDialog* openShop() {
        // The dialog is made once per test and then reopened, so the tests that loop over cases
        // run all of them on the same object.
        if (!shop) shop = make<MonsterShopDialog>("MonsterShopDialog");
        return open(shop);
    }
    void mark(const MonsterPtr& m) { tap(blockOf(shop, m)); }
    bool marked(const MonsterPtr& m) {
        eng::GameObject* b = blockOf(shop, m);
        // The block's own flag and the visible icon must both be set. A monster without a block
        // gives false, so a false result alone does not prove that the block is listed.
        return b && b->get<MonsterBlock>()->bSelected && shows(b, "Selected Icon");
    }
    std::string priceText() { return textOf(MyUtils::getChild(shop->pricePanel.get(), "Text")); }
    bool sellEnabled() { return shop->btnSell->get<MyButton>()->enabled(); }
    std::string header() { return textOf(MyUtils::getChild(shop->scrollablePanel.get(), "Field")); }
    void sell() {
        tap(shop->btnSell.get());
        okay();
    }
};

TEST_F(MonsterShop, ASecondClickUnmarksAndTheTotalAndSellFollowTheMarks) {
    MonsterPtr a = own(MonsterStatus::Standby, MonsterType::Treant, 3);
    MonsterPtr b = own(MonsterStatus::Standby, MonsterType::Treant, 5);
    openShop();
    EXPECT_FALSE(sellEnabled());
    mark(a);
    mark(b);
    EXPECT_TRUE(marked(a) && marked(b));
    EXPECT_EQ(priceText(), std::to_string(a->price() + b->price()));
    // The list keeps the order of the clicks, while the description panel follows only the last
    // one.
    EXPECT_EQ(shop->selectedMonsterList, (std::vector<MonsterPtr>{a, b}));
    EXPECT_EQ(textOf(MyUtils::getChild(shop->descPanel.get(), "Text")), b->basicInfo());
    // The block clicked last carries the tint.
    EXPECT_EQ(blockOf(shop, b)->get<eng::Image>()->color, MonsterShopDialog::SELECTED_BLOCK_COLOR);
    // The tint and the mark are separate: a is still marked here but already has the plain colour
    // back.
    EXPECT_EQ(blockOf(shop, a)->get<eng::Image>()->color, shop->blockColor);

    mark(a);
    EXPECT_FALSE(marked(a));
    EXPECT_EQ(priceText(), std::to_string(b->price()));
    EXPECT_TRUE(sellEnabled());
    // Removing the last mark brings the total back to the text "0", not to an empty text, and
    // disables the button again.
    mark(b);
    EXPECT_EQ(priceText(), "0");
    EXPECT_FALSE(sellEnabled());
    // Sell with nothing marked asks nothing.
    shop->doSell();
    // Half a second gives a confirmation time to appear, so its absence means that none was asked
    // for.
    app.advance(0.5);
    EXPECT_FALSE(scene->isShowingConfirm());
}

TEST_F(MonsterShop, FavouritesAndMonstersWithItemsCannotBeMarked) {
    // The function make changes the monster before the shop opens, and alert is the key that popup
    // turns into the expected text.
    struct Case {
        const char* name;
        std::function<void(Monster&)> make;
        const char* alert;
    };
    const std::vector<Case> cases = {
        {"favourite", [](Monster& m) { m.bFavorite = true; }, "S_ALERT_CANNOT_SELL_FAVORITE_MONSTER"},
        {"with an item", [](Monster& m) { m.addItem(0, Item::getInstance(ItemType::Rune_Con)); }, "S_ALERT_MONSTER_HAS_ITEMS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gd().monsters.clear();
        MonsterPtr m = own(MonsterStatus::Standby);
        c.make(*m);
        openShop();
        // The error count runs on through all cases, so each case compares with the count just
        // before its own click.
        const int before = errors();
        mark(m);
        EXPECT_FALSE(marked(m));
        EXPECT_TRUE(shop->selectedMonsterList.empty());
        EXPECT_EQ(alertText(), popup(c.alert));
        EXPECT_EQ(errors(), before + 1);
        closeAlert();
        // Hiding without the slide and stepping one frame lets the next case open the shop again
        // from a closed state.
        shop->hide(MyDialog::AnimationMode::Immediately);
        app.step();
    }
}

TEST_F(MonsterShop, TheSalePaysEveryMarkedMonsterAtOnceDeadOnesAtTheFullPrice) {
    MonsterPtr a = own(MonsterStatus::Standby, MonsterType::Treant, 2);
    MonsterPtr dead = own(MonsterStatus::Standby, MonsterType::Treant, 4);
    // Only the hit points change; the status stays Standby, so the dead monster is still listed
    // and can be marked.
    dead->hp = 0;
    MonsterPtr c = own(MonsterStatus::Standby, MonsterType::Treant, 8);
    MonsterPtr kept = own(MonsterStatus::Standby);
    openShop();
    eng::GameObject* deadBlock = blockOf(shop, dead);
    EXPECT_TRUE(shows(deadBlock, "Dead Symbol"));
    EXPECT_FALSE(shows(deadBlock, "Image"));
    // A living monster's block has no such child at all, hence the test for null instead of for a
    // hidden object.
    EXPECT_EQ(MyUtils::getChild(blockOf(shop, a), "Dead Symbol"), nullptr);

    // A purse that is not empty tells adding the total from overwriting the money with it.
    gd().money = 100;
    // Taken before the sale, with the same price() for the dead monster as for the living ones, so
    // any reduction for dead ones would fail the sum.
    const int total = a->price() + dead->price() + c->price();
    mark(a);
    mark(dead);
    mark(c);
    EXPECT_EQ(priceText(), std::to_string(total));
    sell();
    EXPECT_EQ(gd().money, 100 + total) << "the money comes at once, before the coins arrive";
    EXPECT_EQ(gd().monsters, (std::vector<MonsterPtr>{kept}));
    app.advance(0.5);
    EXPECT_EQ(blocksIn(shop->displayPanel.get()).size(), 1u);
    EXPECT_NE(blockOf(shop, kept), nullptr);
    EXPECT_TRUE(shop->selectedMonsterList.empty());
    EXPECT_FALSE(sellEnabled());
    EXPECT_NE(header().find("(1)"), std::string::npos);
}

TEST_F(MonsterShop, WithNoStandbyMonsterTheListIsEmptyAndTheHeaderSaysNone) {
    own(MonsterStatus::Active);
    openShop();
    std::vector<eng::GameObject*> shown = blocksIn(shop->displayPanel.get());
    // The message is itself one of the objects blocksIn returns, so an empty list counts 1 here
    // and only the name tells it from a monster's block.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->name(), "Empty Message");
    EXPECT_EQ(header(), MyUtils::getString("S_STANDBY_MONSTERS").value() + " <size=30><color=white>(0)</color></size>");
    EXPECT_FALSE(sellEnabled());
}

TEST_F(MonsterShop, AMarkedMonsterChangedFromTheSheetStaysUnsold) {
    beInCity();
    struct Case {
        // The name is more than a label: the item check after the sale compares it with
        // "equipped".
        const char* name;
        // What the player does to the sheet's monster while it is marked.
        std::function<void(MonsterInfoDialog&, Monster&)> change;
        const char* alert;
    };
    const std::vector<Case> cases = {
        {"made a favourite", [](MonsterInfoDialog& sheet, Monster&) { sheet.doSwitchFavorite(); },
         "S_ALERT_CANNOT_SELL_FAVORITE_MONSTER"},
        {"equipped", [](MonsterInfoDialog&, Monster& m) { m.addItem(0, Item::getInstance(ItemType::Rune_Con)); },
         "S_ALERT_MONSTER_HAS_ITEMS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gd().monsters.clear();
        MonsterPtr changed = own(MonsterStatus::Standby);
        // The second monster stays sellable, which shows that refusing one marked monster does not
        // stop the sale of the others.
        MonsterPtr other = own(MonsterStatus::Standby);
        openShop();
        mark(changed);
        mark(other);
        // The sheet opens above the shop on a long press.
        eng::GameObject* block = blockOf(shop, changed);
        app.input().press(centreOf(block));
        // The press is held for 1.5 s before the release so that it counts as a long press and not
        // as a click, which would take the mark off.
        app.advance(1.5);
        app.input().release(centreOf(block));
        app.advance(1.0);
        ASSERT_TRUE(scene->monsterInfoDlg && scene->monsterInfoDlg->isVisible());
        c.change(*scene->monsterInfoDlg, *changed);
        app.advance(0.5);
        scene->monsterInfoDlg->hide(MyDialog::AnimationMode::Immediately);
        app.step();
        // The change in the sheet leaves both marks in place, so it is the sale itself that has to
        // check each monster again.
        ASSERT_EQ(shop->selectedMonsterList.size(), 2u);

        const int money = gd().money, before = errors();
        sell();
        EXPECT_EQ(gd().money, money + other->price());
        EXPECT_EQ(gd().monsters, (std::vector<MonsterPtr>{changed}));
        // Both sides are booleans: the favourite has no items and expects false, the equipped one
        // has an item and expects true.
        EXPECT_EQ(changed->getItemNumber() > 0, std::string(c.name) == "equipped") << "the item stays on it";
        EXPECT_EQ(alertText(), popup(c.alert));
        EXPECT_EQ(errors(), before + 1) << "one alert, once";
        closeAlert();
        app.advance(0.5);
        EXPECT_NE(blockOf(shop, changed), nullptr);
        shop->hide(MyDialog::AnimationMode::Immediately);
        app.step();
    }
}

TEST_F(MonsterShop, AHatchFromTheShopListsTheNewMonsterAtOnce) {
    beInCity();
    gd().gem = 30;
    gd().unlockedCreatureTypes.insert(MonsterType::Treant, true);
    own(MonsterStatus::Standby);
    openShop();
    // The fixture made this shop, not the city scene, so the scene's pointer to it is set by hand.
    CityScene::Instance->monsterShopDlg = shop;
    tap(shop->btnHatchEgg.get());
    app.advance(1.0);
    MonsterHandbookDialog* book = scene->monsterHandbookDlg.get();
    ASSERT_TRUE(book && book->isVisible());
    EXPECT_EQ(book->mode, MonsterHandbookDialog::Mode::HatchEgg);
    EXPECT_EQ(book->transform().siblingIndex(), shop->transform().siblingIndex() + 1) << "just above the shop";
    book->processHatch(MonsterType::Treant);
    okay();
    ASSERT_EQ(gd().monsters.size(), 2u);
    // The hatched monster is appended to the list, so the last entry is the new one and the first
    // is the one owned before.
    const MonsterPtr hatched = gd().monsters.back();
    app.advance(0.5);
    eng::GameObject* block = blockOf(shop, hatched);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(shows(block, "New Symbol"));
    EXPECT_NE(header().find("(2)"), std::string::npos);
}

}  // namespace
