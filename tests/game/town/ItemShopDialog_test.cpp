// The item shop: the grid of the stock and of a bag, buying into the first bag with room and bag
// offers, selling items and whole bags, the lucky draw and its presentation, the countdown's
// renewal, the sign's price, and the refusals that leave everything as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/log_capture.hpp"
#include "game/core/Const.hpp"
#include "tests/game/town/ShopTestSupport.hpp"

namespace {

// Joins the test framework's base with the shop fixture, so a test can set up city, bags and stock
// directly and then work the dialog through taps. The game state lives in GameData::Instance and
// in city, so a test that loops over cases has to put back by hand what the case before it
// changed.
struct ItemShop : ::testing::Test, shop_test::ShopFixture {
    static ItemPtr sword(int quality = 80) { return Item::getInstance(ItemType::Club, 1, quality); }
    static ItemPtr bagOffer(int level) { return Item::getInstance(ItemType::Baggage, level, 0); }
    // Replaces the whole stock rather than adding to it. The tests call it before openShop, so
    // that the blocks are built from these items.
    void stock(std::vector<ItemPtr> items) { city->shopItems = std::move(items); }

    // What the player holds, to see that a refusal leaves it alone.
    struct Holding {
        // Money and gems are compared together with the sizes below, so a purchase refused
        // halfway, with the price taken but nothing delivered, would show as a difference.
        int money, gem;
        size_t stock, bags;
        // One number per bag, in bag order. An item that slipped from one bag into another would
        // leave the total alone but change this list.
        std::vector<int> counts;
        bool operator==(const Holding&) const = default;
    };
    Holding holding() const {
        Holding h{GameData::Instance->money, GameData::Instance->gem, city->shopItems.size(),
                  GameData::Instance->baggages.size(), {}};
        // Copies the numbers out instead of keeping the bags, because a kept pointer would show
        // the later state in both snapshots and the comparison could not fail.
        for (const BaggagePtr& b : GameData::Instance->baggages) h.counts.push_back(b->getItemNumber());
        return h;
    }
    // Returns void because the ASSERT macros need that. A block out of range ends only this
    // helper, and the calling test runs on with the failure recorded.
    void select(ItemShopDialog* d, size_t block) {
        // The blocks are looked up at each call, since a purchase or a change of view rebuilds
        // them and older pointers would be stale.
        auto bs = blocks(d);
        ASSERT_LT(block, bs.size());
        tap(bs[block]);
    }
};

TEST_F(ItemShop, ThirteenItemsMakeThreeLinesOfSix) {
    std::vector<ItemPtr> items;
    // The qualities run from 50 to 62, so the items can be told apart and the thirteenth must read
    // 62%.
    for (int i = 0; i < 13; ++i) items.push_back(sword(50 + i));
    stock(items);
    ItemShopDialog* d = openShop();
    ASSERT_NE(d, nullptr);
    auto bs = blocks(d);
    ASSERT_EQ(bs.size(), 13u);
    // The size comes from the template, so the positions below test the spacing rule and not one
    // particular block size.
    const eng::Vec2 size = eng::uiRectOf(*d->templateBlock)->size();
    const float h = size.y, w = size.x;
    // Three lines have two gaps of 5 between them, plus a margin of 5 above and below. With a
    // height of 100 that is 3 * 105 - 5 + 10 = 320.
    EXPECT_FLOAT_EQ(eng::uiRectOf(*d->displayPanel)->sizeDelta().y, 3 * (h + 5) - 5 + 10);
    // The cases sit at the line breaks: index 5 ends the first line, 6 starts the second, and 12
    // starts the third, as 12 / 6 = 2 with no remainder. Lines go downwards, so y gets more
    // negative.
    struct Case {
        size_t index;
        eng::Vec2 pos;
    } cases[] = {{0, {5, -5}}, {5, {5 + 5 * (w + 5), -5}}, {6, {5, -5 - (h + 5)}}, {12, {5, -5 - 2 * (h + 5)}}};
    for (const auto& c : cases) {
        // Names count from 1 while indices count from 0, so the block at index 12 is called "Item
        // Block 13".
        EXPECT_EQ(bs[c.index]->name(), "Item Block " + std::to_string(c.index + 1));
        EXPECT_FLOAT_EQ(bs[c.index]->transform().localPosition.x, c.pos.x) << c.index;
        EXPECT_FLOAT_EQ(bs[c.index]->transform().localPosition.y, c.pos.y) << c.index;
    }
    // Each block carries its item and shows its quality.
    EXPECT_EQ(shop_parts::itemOf(bs[12]), items[12]);
    EXPECT_EQ(textOf(MyUtils::getChild(bs[12], "Info Panel/Text")), "62%");
}

TEST_F(ItemShop, BlocksShowQualityOnlyForEquipmentAndAScrollsMagic) {
    ItemPtr scroll = Item::getInstance(ItemType::Magic_Scroll, 1, 0);
    ItemPtr portal = Item::getInstance(ItemType::Portal_Scroll, 1, 0);
    stock({sword(87), bagOffer(2), scroll, portal});
    ItemShopDialog* d = openShop();
    auto bs = blocks(d);
    ASSERT_EQ(bs.size(), 4u);
    // The expectation for the magic scroll is read from the item itself, because its icon shows
    // only when the scroll has a known target magic. The portal scroll shows neither mark,
    // although it is a scroll too.
    struct Case {
        size_t block;
        bool quality, magic;
    } cases[] = {{0, true, false}, {1, false, false}, {2, false, scroll->targetMagicType != MagicType::Unknown},
                 {3, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(MyUtils::getChild(bs[c.block], "Info Panel")->activeSelf(), c.quality) << c.block;
        EXPECT_EQ(MyUtils::getChild(bs[c.block], "Magic Icon")->activeSelf(), c.magic) << c.block;
    }
    EXPECT_EQ(textOf(MyUtils::getChild(bs[0], "Info Panel/Text")), "87%");
}

TEST_F(ItemShop, BuyingPutsTheItemIntoTheFirstBagWithRoom) {
    // The full bag comes first on purpose: the purchase has to pass over it and go on to the
    // second, not stop at the first bag it meets.
    BaggagePtr full = bagWithRoom(0), roomy = bagWithRoom(3);
    ItemPtr a = sword(), b = sword();
    stock({a, b});
    GameData::Instance->money = 100000;
    ItemShopDialog* d = openShop();
    // Nothing selected: both actions dimmed.
    EXPECT_FALSE(interactable(d->btnPurchase.get()));
    select(d, 0);
    EXPECT_TRUE(interactable(d->btnPurchase.get()));
    EXPECT_EQ(textOf(MyUtils::getChild(d->pricePanel.get(), "Text")), std::to_string(a->getBuyingPrice()));
    // The price is noted before the purchase, so that the money check compares with what the
    // player was shown.
    const int price = a->getBuyingPrice();
    tapAndConfirm(d->btnPurchase.get());
    EXPECT_EQ(GameData::Instance->money, 100000 - price);
    EXPECT_TRUE(roomy->hasItem(a));
    EXPECT_FALSE(full->hasItem(a));
    // Comparing the whole list shows both that the bought item is gone and that the other one is
    // still the same object.
    EXPECT_EQ(city->shopItems, std::vector<ItemPtr>{b});
    EXPECT_EQ(blocks(d).size(), 1u);
    EXPECT_FALSE(interactable(d->btnPurchase.get()));  // the list was reset
    EXPECT_EQ(app.audio().playCount("buy_sound"), 1);
    // The second bag's icon counts the new item.
    EXPECT_EQ(textOf(MyUtils::getChild(d->baggagePanel.get(), "Baggage 2/Number Panel/Text")),
              std::to_string(roomy->getItemNumber()));

    // The last offer bought: the view stays empty, even after a reopening within the hour.
    select(d, 0);
    tapAndConfirm(d->btnPurchase.get());
    EXPECT_TRUE(city->shopItems.empty());
    EXPECT_TRUE(showsEmptyMessage(d));
    d->doClose();
    // Gives the closing time to finish before the dialog is shown again.
    app.advance(1);
    // Hardly any time has passed since the stock was made, so this call must not refill it. Being
    // sold out is no reason for an early renewal.
    city->attemptGenerateShopItems(false);
    d->show();
    app.advance(1);
    EXPECT_TRUE(showsEmptyMessage(d));
    EXPECT_TRUE(blocks(d).empty());
}

TEST_F(ItemShop, RefusedPurchasesLeaveEverythingAsItWas) {
    // Each row leaves one reason for the refusal. The fifth bag is refused with five free places
    // and plenty of money, so only the number of bags can stop it; the bag that is too dear comes
    // with three bags held, so a slot is free.
    struct Case {
        const char* what;
        int bags, freeInLast, money;
        bool bOffer;
        const char* growlKey;
    } cases[] = {
        {"no bag with room", 2, 0, 100000, false, "S_GROWL_NO_SUITABLE_BAGGAGE"},
        {"no bag at all", 0, 0, 100000, false, "S_GROWL_NO_SUITABLE_BAGGAGE"},
        {"a fifth bag", 4, 5, 100000, true, "S_GROWL_NO_BAGGAGE_EMPTY_SPACE"},
        {"money short", 1, 5, 10, false, "S_GROWL_MONEY_IS_NOT_ENOUGH"},
        {"money short for a bag", 3, 5, 10, true, "S_GROWL_MONEY_IS_NOT_ENOUGH"},
    };
    for (const auto& c : cases) {
        GameData::Instance->baggages.clear();
        // Only the last bag gets the free places and those before it are full. With two bags and
        // freeInLast 0, both are full.
        for (int i = 0; i < c.bags; ++i) bagWithRoom(i + 1 == c.bags ? c.freeInLast : 0);
        GameData::Instance->money = c.money;
        stock({c.bOffer ? bagOffer(1) : sword()});
        ItemShopDialog* d = openShop();
        // Taken after the dialog is open, so that the comparison covers the attempted purchase and
        // nothing from the setup.
        const Holding before = holding();
        const int errorsBefore = errors();
        select(d, 0);
        tapAndConfirm(d->btnPurchase.get());
        EXPECT_EQ(holding(), before) << c.what;
        EXPECT_EQ(growl(), popup(c.growlKey)) << c.what;
        // The error count runs on through the cases, hence the difference. The buying sound must
        // stay at zero for the whole test, so it is compared directly.
        EXPECT_EQ(errors(), errorsBefore + 1) << c.what;
        EXPECT_EQ(app.audio().playCount("buy_sound"), 0) << c.what;
        // The next case needs a dialog built from its own bags and stock, so this one is removed
        // altogether.
        eng::destroy(&d->gameObject());
        app.advance(3.5);  // the growl fades
    }
}

TEST_F(ItemShop, ABagOfferBecomesANewBagWhileFewerThanFourAreHeld) {
    // The bags have room on purpose: an offer treated like an ordinary item would land in one of
    // them, and the list would stay at three.
    for (int i = 0; i < 3; ++i) bagWithRoom(2);
    ItemPtr offer = bagOffer(2);
    stock({offer});
    GameData::Instance->money = 100000;
    ItemShopDialog* d = openShop();
    select(d, 0);
    tapAndConfirm(d->btnPurchase.get());
    ASSERT_EQ(GameData::Instance->baggages.size(), 4u);
    // The new bag is appended, so it is found at index 3. It takes its level from the offer and
    // starts without items.
    EXPECT_EQ(GameData::Instance->baggages[3]->level, 2);
    EXPECT_EQ(GameData::Instance->baggages[3]->getItemNumber(), 0);
    EXPECT_EQ(GameData::Instance->money, 100000 - offer->getBuyingPrice());
    eng::GameObject* fourth = MyUtils::getChild(d->baggagePanel.get(), "Baggage 4");
    EXPECT_TRUE(MyUtils::getChild(fourth, "Number Panel")->activeSelf());
    EXPECT_TRUE(fourth->get<eng::Button>()->interactable);
}

TEST_F(ItemShop, ATaurusPlayerPaysNineTenthsAndSellsAtTheSamePrice) {
    BaggagePtr b = bagWithRoom(5);
    ItemPtr owned = sword(90);
    b->addItem(owned);
    ItemPtr offer = sword(90);
    stock({offer});
    GameData::Instance->money = 100000;
    // The base price is charged under Aries and nine tenths of it under Taurus, rounded to a whole
    // number: a base price of 1000 costs 1000 and then 900.
    struct Case {
        Const::ZodiacSign sign;
        int buy;
    } cases[] = {{Const::ZodiacSign::Aries, offer->price()},
                 {Const::ZodiacSign::Taurus, eng::roundHalfEvenInt(offer->price() * 0.9)}};
    for (const auto& c : cases) {
        // The sign is changed before the dialog opens. The same offer object gives a different
        // buying price at once, so the price depends on the current sign and is not fixed when the
        // item is made.
        GameData::Instance->playerZodiacSign = c.sign;
        EXPECT_EQ(offer->getBuyingPrice(), c.buy);
        ItemShopDialog* d = openShop();
        select(d, 0);
        EXPECT_EQ(textOf(MyUtils::getChild(d->pricePanel.get(), "Text")), std::to_string(c.buy));
        const int moneyBefore = GameData::Instance->money;
        tapAndConfirm(d->btnPurchase.get());
        EXPECT_EQ(GameData::Instance->money, moneyBefore - c.buy);
        // Takes the bought item out of the bag and puts it back on offer, so that the second sign
        // meets the same bag and the same stock. It also leaves the owned sword as the last block
        // in the bag view.
        b->removeItem(offer);
        city->shopItems = {offer};
        // In the bag the price line is a quarter of the base price whatever the sign.
        d->doSelectBaggage(0);
        app.advance(0.5);
        tap(blocks(d).back());
        EXPECT_EQ(textOf(MyUtils::getChild(d->pricePanel.get(), "Text")),
                  std::to_string(eng::roundHalfEvenInt(owned->price() * 0.25)));
        eng::destroy(&d->gameObject());
        app.step(1);
    }
}

TEST_F(ItemShop, SellingAnItemPaysAQuarterOfItsPrice) {
    BaggagePtr b = bagWithRoom(8);
    ItemPtr mine = sword(120);
    b->addItem(mine);
    // Taurus is the sign with the buying discount. Selling under it shows that the discount does
    // not reach the sale: a base price of 1000 brings 250, not 225.
    GameData::Instance->playerZodiacSign = Const::ZodiacSign::Taurus;
    GameData::Instance->money = 1000;
    const int value = eng::roundHalfEvenInt(mine->price() * 0.25);
    ItemShopDialog* d = openShop();
    tap(MyUtils::getChild(d->baggagePanel.get(), "Baggage 1"));
    app.advance(0.5);
    EXPECT_FALSE(d->bViewShop);
    EXPECT_FALSE(d->btnPurchase->activeSelf());
    // The bag made with 8 free places already holds 2 items, and the sword added above makes the
    // third. It was added last, so its block is the last one.
    ASSERT_EQ(blocks(d).size(), 3u);
    tap(blocks(d).back());
    EXPECT_TRUE(interactable(d->btnSell.get()));
    tapAndConfirm(d->btnSell.get());
    EXPECT_FALSE(b->hasItem(mine));
    // The item must also forget its bag, or it would still point to a place it has left.
    EXPECT_EQ(mine->baggage, nullptr);
    EXPECT_EQ(GameData::Instance->money, 1000 + value);
    EXPECT_EQ(blocks(d).size(), 2u);
    EXPECT_EQ(textOf(MyUtils::getChild(d->baggagePanel.get(), "Baggage 1/Number Panel/Text")), "2");
}

TEST_F(ItemShop, AnEmptyBagShowsTheEmptyMessageAndSellStaysDimmed) {
    bag(1);
    ItemShopDialog* d = openShop();
    // Bags are chosen by an index from 0, while their icons are named from 1, so this is the bag
    // behind "Baggage 1".
    d->doSelectBaggage(0);
    app.advance(0.5);
    EXPECT_TRUE(showsEmptyMessage(d));
    EXPECT_TRUE(blocks(d).empty());
    EXPECT_FALSE(interactable(d->btnSell.get()));
    // The bag itself can be sold: its button shows, with the bag's own sale price.
    EXPECT_TRUE(d->btnSellBaggage->activeSelf());
    EXPECT_EQ(textOf(MyUtils::getChild(d->pricePanel.get(), "Text")), "250");
}

TEST_F(ItemShop, ABagIsSoldWhenItsItemsFitIntoTheOthers) {
    struct Case {
        const char* what;
        std::vector<int> otherFree;
        bool sold;
        std::vector<int> gained;
    } cases[] = {
        {"3 and 5 free places", {3, 5}, true, {3, 4}},
        {"3 and 3 free places", {3, 3}, false, {0, 0}},
    };
    for (const auto& c : cases) {
        GameData::Instance->baggages.clear();
        GameData::Instance->money = 0;
        // The bag to be sold is made first so that it has index 0, the one selected below. It
        // holds 7 items, which fit into 3 + 5 = 8 free places but not into 3 + 3 = 6.
        BaggagePtr sold = bag(2, 7);
        std::vector<BaggagePtr> others;
        std::vector<int> before;
        for (int f : c.otherFree) {
            others.push_back(bagWithRoom(f));
            before.push_back(others.back()->getItemNumber());
        }
        // A copy of the list, because a successful sale moves the items away and the order has to
        // be checked afterwards.
        const std::vector<ItemPtr> moving = sold->items;
        ItemShopDialog* d = openShop();
        d->doSelectBaggage(0);
        app.advance(0.5);
        const int errorsBefore = errors();
        tapAndConfirm(d->btnSellBaggage.get());
        EXPECT_EQ(GameData::Instance->baggages.size(), c.sold ? 2u : 3u) << c.what;
        // The money starts from 0 in each case, so it must equal the price of a level 2 bag after
        // a sale and stay 0 after a refusal.
        EXPECT_EQ(GameData::Instance->money, c.sold ? Baggage::getSellingPrice(2) : 0) << c.what;
        for (size_t i = 0; i < others.size(); ++i)
            EXPECT_EQ(others[i]->getItemNumber() - before[i], c.gained[i]) << c.what << " bag " << i;
        if (c.sold) {
            // In order: the first three into the first other bag.
            EXPECT_TRUE(others[0]->hasItem(moving[0]) && others[0]->hasItem(moving[2]));
            // The first bag is full after items 0 to 2, so items 3 to 6 go on to the second, which
            // keeps one of its five places free.
            EXPECT_TRUE(others[1]->hasItem(moving[3]) && others[1]->hasItem(moving[6]));
            EXPECT_TRUE(showsEmptyMessage(d));
        } else {
            // The sale is all or nothing: though six of the seven items would fit, none may move,
            // and the order in the bag stays as it was.
            EXPECT_EQ(sold->items, moving) << c.what;
            EXPECT_EQ(growl(), popup("S_GROWL_NO_SUITABLE_BAGGAGE")) << c.what;
            EXPECT_EQ(errors(), errorsBefore + 1) << c.what;
        }
        eng::destroy(&d->gameObject());
        app.advance(3.5);
    }
}

TEST_F(ItemShop, WithTheOnlyBagSoldEveryPurchaseWaitsForANewBag) {
    bag(1);
    ItemPtr offer = bagOffer(1);
    // The bag is put last, so buying it leaves the other two at their old indices 0 and 1.
    stock({sword(), Item::getInstance(ItemType::Portal_Scroll, 1, 0), offer});
    GameData::Instance->money = 100000;
    ItemShopDialog* d = openShop();
    d->doSelectBaggage(0);
    app.advance(0.5);
    tapAndConfirm(d->btnSellBaggage.get());
    ASSERT_TRUE(GameData::Instance->baggages.empty());
    EXPECT_EQ(GameData::Instance->money, 100000 + 250);
    // Every category icon white again, every bag icon off.
    EXPECT_FALSE(MyUtils::getChild(d->baggagePanel.get(), "Baggage 1")->get<eng::Button>()->interactable);

    tap(d->btnShopItems.get());
    app.advance(0.5);
    // Equipment and a scroll are both tried, since either needs a bag to go into. The bag offer at
    // index 2 does not.
    for (size_t i : {size_t(0), size_t(1)}) {
        select(d, i);
        tapAndConfirm(d->btnPurchase.get());
        EXPECT_EQ(growl(), popup("S_GROWL_NO_SUITABLE_BAGGAGE")) << i;
        // Lets the message fade, so that the second round sees its own message and not the one
        // left from the first.
        app.advance(3.5);
    }
    EXPECT_EQ(city->shopItems.size(), 3u);
    select(d, 2);
    tapAndConfirm(d->btnPurchase.get());
    ASSERT_EQ(GameData::Instance->baggages.size(), 1u);
    // The stock was rebuilt after the bag was bought, but the sword is still first. The purchase
    // refused before now succeeds with no other change than the new bag.
    select(d, 0);
    tapAndConfirm(d->btnPurchase.get());
    EXPECT_EQ(GameData::Instance->baggages[0]->getItemNumber(), 1);
}

TEST_F(ItemShop, TheLuckyDrawTakesTenGemsAndPresentsTheNewStockBlockByBlock) {
    bagWithRoom(5);
    stock({sword()});
    GameData::Instance->gem = 10;
    GameData::Instance->money = 100000;
    ItemShopDialog* d = openShop();
    tapAndConfirm(MyUtils::getChild(&d->gameObject(), "Lucky Draw Button"));
    EXPECT_EQ(GameData::Instance->gem, 0);
    EXPECT_TRUE(d->bGeneratingItems);
    // Seven items are in the stock at once, while their blocks arrive later. The stock is
    // therefore complete before the view is.
    const size_t n = city->shopItems.size();
    EXPECT_EQ(n, 7u);
    // A better stock: equipment of level 1..3 and quality up to 150.
    for (const ItemPtr& it : city->shopItems) {
        // Consumables and bags are left out, because the level limit checked here is meant for
        // equipment.
        if (!it->isConsumable() && !it->isBaggage()) {
            EXPECT_LE(it->level, 3);
        }
    }
    EXPECT_EQ(d->refreshRemainTime, 3600);

    // While the blocks arrive every action only sounds the error.
    const int errorsBefore = errors();
    const int moneyBefore = GameData::Instance->money;
    d->doSelectBaggage(0);
    d->doPurchase();
    d->doSell();
    d->doLuckyDraw();
    app.step(2);  // the sounds' clips arrive
    // Four calls give four error sounds, one for each refused action. None of them may change the
    // view, the money or open a confirmation.
    EXPECT_EQ(errors(), errorsBefore + 4);
    EXPECT_EQ(GameData::Instance->money, moneyBefore);
    EXPECT_TRUE(d->bViewShop);
    EXPECT_FALSE(scene->isShowingConfirm());

    // One block every 0.4 s, with its sound; input comes back with the last one.
    const size_t shown = blocks(d).size();
    app.advance(0.4);
    EXPECT_EQ(blocks(d).size(), shown + 1);
    // Seven times 0.4 s is 2.8 s, enough for the blocks that are still to come.
    app.advance(0.4 * double(n));
    EXPECT_EQ(blocks(d).size(), n);
    EXPECT_FALSE(d->bGeneratingItems);
    EXPECT_EQ(app.audio().playCount("put_item3_sound"), int(n));

    // With 9 gems the draw is refused by an alert.
    GameData::Instance->gem = 9;
    // Copied as pointers, so even a redraw that happened to give similar items would be noticed.
    const std::vector<ItemPtr> stockBefore = city->shopItems;
    tapAndConfirm(MyUtils::getChild(&d->gameObject(), "Lucky Draw Button"));
    EXPECT_EQ(GameData::Instance->gem, 9);
    EXPECT_EQ(city->shopItems, stockBefore);
    EXPECT_TRUE(scene->isShowingAlert());
}

// The city's tick calls the visible dialogs' once a second; here the test is that tick.
TEST_F(ItemShop, TheCountdownRenewsTheStockAtZeroAndRebuildsOnlyTheShopView) {
    bag(1, 2);
    stock({sword()});
    ItemShopDialog* d = openShop();
    EXPECT_EQ(d->refreshRemainTime, 3600);
    d->tick();
    d->tick();
    // Two ticks take two seconds off the hour: 3600 - 2 = 3598, which the label writes as 59
    // minutes and 58 seconds.
    EXPECT_EQ(d->refreshRemainTime, 3598);
    EXPECT_EQ(textOf(d->lblRemainTime.get()), "59:58");

    struct Case {
        const char* what;
        bool inBag;
    } cases[] = {{"shop view", false}, {"bag view", true}};
    for (const auto& c : cases) {
        if (c.inBag) d->doSelectBaggage(0);
        else d->doSelectShop(true);
        app.advance(0.5);
        // The pointers serve only for comparison and are never followed, since the old blocks may
        // be gone after the renewal.
        const std::vector<eng::GameObject*> before = blocks(d);
        // The wall clock moves the city's time on by an hour so that the renewal is due, and the
        // countdown set to 1 lets a single tick reach zero instead of 3600 of them.
        app.wall().advance(3600);
        d->refreshRemainTime = 1;
        d->tick();
        EXPECT_EQ(city->getGenereateShopItemsRemainTime(), 3600) << c.what;
        EXPECT_EQ(d->refreshRemainTime, 3600) << c.what;
        app.advance(0.5);
        if (c.inBag) {
            EXPECT_EQ(blocks(d), before) << c.what;  // the very same blocks
        } else {
            EXPECT_EQ(blocks(d).size(), city->shopItems.size()) << c.what;
            // New pointers mean that the view was rebuilt. The size alone could not show that, as
            // the old and new stock may be equally large.
            EXPECT_NE(blocks(d), before) << c.what;
        }
    }
    // Back in the shop the new stock shows.
    d->doSelectShop();
    app.advance(0.5);
    // The last renewal came while the bag was on view and left the shop's blocks alone, so the
    // switch back has to build them from the current stock.
    EXPECT_EQ(shop_parts::itemOf(blocks(d)[0]), city->shopItems[0]);
}

TEST_F(ItemShop, WithoutACurrentTownTheCountdownWarnsAndRenewsNothing) {
    stock({sword()});
    ItemShopDialog* d = openShop();
    const std::vector<ItemPtr> before = city->shopItems;
    // With the zone unknown, the countdown cannot find the town whose stock it should renew.
    TempData::Instance()->currZone = MapZoneType::Unknown;
    eng::LogCapture log;
    // Two hours make the renewal overdue, so an unchanged stock can only come from the missing
    // town and not from the clock.
    app.wall().advance(7200);
    d->refreshRemainTime = 1;
    d->tick();
    EXPECT_TRUE(log.contains("cannot get the city data! currZone: "));
    EXPECT_EQ(city->shopItems, before);
}

TEST_F(ItemShop, AStockItemThatFailedToParseShowsAndSells) {
    bagWithRoom(5);
    auto broken = std::make_shared<Item>();
    // The text is well-formed JSON, so parsing it succeeds. What fails is reading the item: the
    // type is no known name, and the level is a list instead of a number.
    broken->parseJSON(eng::Json::parse(R"({"type": "sword?", "level": []})").value_or(eng::Json()));
    stock({broken, sword()});
    GameData::Instance->money = 100000;
    ItemShopDialog* d = openShop();
    ASSERT_EQ(blocks(d).size(), 2u);
    select(d, 0);
    tapAndConfirm(d->btnPurchase.get());
    // Whatever it is worth, the shop goes on working.
    select(d, blocks(d).size() - 1);
    tapAndConfirm(d->btnPurchase.get());
    EXPECT_LE(city->shopItems.size(), 1u);
}

TEST_F(ItemShop, BuyingWithoutASelectionOnlyWarns) {
    stock({sword()});
    ItemShopDialog* d = openShop();
    eng::LogCapture log;
    d->doPurchase();
    d->doSell();
    d->doSellBaggage();
    // The purchase and the sale of an item each warn once about the missing selection, which makes
    // two. The sale of a bag has its own warning, as no bag is chosen in the shop view.
    EXPECT_EQ(log.count("selectedItem is null!"), 2);
    EXPECT_TRUE(log.contains("targetBaggage is null!"));
    EXPECT_FALSE(scene->isShowingConfirm());
}

}  // namespace
