// The goods market in a real city: its refusals change nothing, its trades move money, goods, stock,
// demand and the paid value as the market's rules say, a trader sells only its own kinds, and the
// rows and the trade panel behave as the player sees them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "game/model/Baggage.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/model/Goods.hpp"
#include "game/progression/TextTyper.hpp"
#include "tests/game/town/CityTestSupport.hpp"
#include "tests/game/town/MarketTestSupport.hpp"

namespace {

using GT = GoodsType;

// Puts the town into a known state, so that the tests can calculate with round numbers: at a stock
// of 100, a share of 0.01 is one unit and costs 20.
struct Market : CityFixture {
    CityScene* s = nullptr;
    CityPtr town;

    // Enters city n with every kind stocked at 100 and priced at 20, demand 100 each.
    void open(int n) {
        // The scene is entered first and the town overwritten afterwards, so nothing done on
        // entering can disturb the figures. They are in place before the dialog is asked for.
        s = enter(n);
        town = city(n);
        for (GT k : Goods::getAllTypes()) {
            town->goodsDic.insert_or_assign(k, 100);
            town->goodsPriceDic.insert_or_assign(k, 20);
            town->goodsDemandDic.insert_or_assign(k, 100);
        }
        // With the clock at now no full hour is due, so the hourly generation leaves the stock and
        // prices set above alone.
        town->lastGenerateGoodsTime = MyUtils::getNowDate();
        s->showGoodsShopDlg();
    }
    // Waits up to two seconds for the dialog to load and slide in, so open or another request for
    // the dialog must come first.
    GoodsShopDialog& dlg() {
        GoodsShopDialog* d = opened(s->goodsShopDlg);
        EXPECT_NE(d, nullptr);
        return *d;
    }
    int held(GT k) const { return *gd->goodsDic.get(k); }
    int paid(GT k) const { return *gd->goodsValueDic.get(k); }
    // Reads through the pointer that get returns, so the kind must have an entry; open gives the
    // town one for each kind.
    int stock(GT k) const { return *town->goodsDic.get(k); }
    int demand(GT k) const { return *town->goodsDemandDic.get(k); }
};

TEST_F(Market, EveryRefusalNamesItsReasonAndLeavesMoneyGoodsStockAndDemandAsTheyWere) {
    // One of growl and alert is set in each case and the other is null; that choice decides which
    // kind of message the test waits for.
    struct Case {
        const char* name;
        std::function<void(Market&)> prepare;
        GT kind;
        float share;
        const char* growl;  // else the alert below
        const char* alert;
    };
    // The figures miss narrowly where they can: two units of corn cost 2 * 20 = 40 against 39 in
    // the purse, and 0.004 of 100 is 0.4, which rounds to 0.
    const std::vector<Case> cases = {
        // Two bags carry 25 kg; 10 kg of apples leave 15 kg for 40 units of 500 g beef.
        {"bags full",
         [](Market& m) {
             m.gd->baggages.push_back(Baggage::getInstance(2));
             m.gd->goodsDic.insert_or_assign(GT::Apple, 50);
         },
         GT::Beef, 0.4f, "S_GROWL_LOADING_EXCEED", nullptr},
        {"0.004 of 100 rounds to none", [](Market&) {}, GT::Corn, 0.004f, "S_ALERT_TRADE_NUMBER_ZERO", nullptr},
        {"money short", [](Market& m) { m.gd->money = 39; }, GT::Corn, 0.02f, "S_GROWL_MONEY_IS_NOT_ENOUGH", nullptr},
        {"sold out", [](Market& m) { m.town->goodsDic.insert_or_assign(GT::Corn, 0); }, GT::Corn, 1, nullptr,
         "S_ALERT_GOODS_EMPTY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gd->money = 100000;
        gd->clearGoods();
        open(2);
        // Runs after open, which would otherwise set the emptied stock back to 100. Selecting the
        // shop tab below makes the dialog show the prepared state.
        c.prepare(*this);
        GoodsShopDialog& d = dlg();
        d.doSelectShop(true);
        // Taken after the preparation and just before the attempt, so a difference afterwards can
        // come only from the refused trade.
        const int money = gd->money, have = held(c.kind), left = stock(c.kind), want = demand(c.kind);
        EXPECT_FALSE(market::trade(app, d, c.kind, c.share));
        const std::string shown = c.growl ? growlText(s) : takeAlert(s);
        EXPECT_EQ(shown, popupText(c.growl ? c.growl : c.alert));
        EXPECT_GE(app.audio().playCount("error_sound"), 1);
        EXPECT_EQ(gd->money, money);
        EXPECT_EQ(held(c.kind), have);
        EXPECT_EQ(stock(c.kind), left);
        EXPECT_EQ(demand(c.kind), want);
        // The refused amount leaves the trade panel open, so the button for the maximum can be
        // tried on the same full bags.
        if (std::string(c.name) == "bags full") {
            // The most that fits: 15 kg of 500 g units, 30 of the 100 offered.
            d.doFeedMax();
            EXPECT_FLOAT_EQ(d.slider->value, 0.3f);
            EXPECT_EQ(MyUtils::getTextFromComponent(d.lblOpAmount->get<eng::Text>()).value_or(""), "30");
        }
        // The panel is cancelled before the dialog is hidden, and both are gone before the next
        // case loads its scene.
        d.doCancel();
        d.hide(MyDialog::AnimationMode::Immediately);
        app.step(2);
    }
}

TEST_F(Market, ATradeMovesTheTownsDemandByItsShareAndWhetherTheTownProducesTheKind) {
    // Beef: sigma 50, at most 120; the second city produces it, the first does not. Twelve units
    // are a tenth of the most a town holds.
    struct Case {
        int city;
        bool buy;
        int delta;
    };
    // The same twelve units move demand by 1 in the town that produces beef and by 4 in the one
    // that does not. A sale there mirrors the purchase with -4.
    const std::vector<Case> cases = {{2, true, 1}, {1, true, 4}, {1, false, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.city) + (c.buy ? " buy" : " sell"));
        gd->money = 100000;
        gd->clearGoods();
        if (!c.buy) gd->goodsDic.insert_or_assign(GT::Beef, 12);
        open(c.city);
        GoodsShopDialog& d = dlg();
        if (!c.buy) d.doSelectOwned(true);
        const int before = demand(GT::Beef), price = *town->goodsPriceDic.get(GT::Beef);
        const char* sound = c.buy ? "buy_sound" : "sell_sound";
        // The count runs on through all the cases, so it is compared with its value just before
        // the trade.
        const int sounds = app.audio().playCount(sound);
        // A share refers to what the selling side has: 0.12 of the town's 100 is twelve, and 1 is
        // all twelve the player holds.
        ASSERT_TRUE(market::trade(app, d, GT::Beef, c.buy ? 0.12f : 1));
        EXPECT_EQ(demand(GT::Beef), before + c.delta);
        EXPECT_EQ(*town->goodsPriceDic.get(GT::Beef), price) << "the price waits for the hourly update";
        EXPECT_EQ(held(GT::Beef), c.buy ? 12 : 0);
        EXPECT_EQ(stock(GT::Beef), c.buy ? 88 : 112);
        EXPECT_EQ(app.audio().playCount(sound), sounds + 1);
        EXPECT_TRUE(d.bDidTrade);
        d.hide(MyDialog::AnimationMode::Immediately);
        app.step(2);
    }
}

// One unit at 30 and two at 35 make 100 paid for three. The average is a whole number, 100 / 3 =
// 33, so the sale at 40 earns 3 * (40 - 33) = 21. It takes 3 * 33 = 99 off the paid total and
// leaves 1.
TEST_F(Market, ASaleCountsItsProfitOnTheAveragePaidAndTheRemainderStaysInThePaidTotal) {
    gd->money = 1000;
    gd->clearGoods();
    // Goods and the amounts paid for them are kept apart and cleared apart; an old amount would
    // shift the average.
    gd->clearGoodsValueDic();
    open(2);
    GoodsShopDialog& d = dlg();
    town->goodsPriceDic.insert_or_assign(GT::Corn, 30);
    d.doSelectShop(true);
    ASSERT_TRUE(market::trade(app, d, GT::Corn, 0.01f));
    town->goodsPriceDic.insert_or_assign(GT::Corn, 35);
    // Selecting the tab again makes the dialog take over the price just changed in the town.
    d.doSelectShop(true);
    // The first purchase left 99 in stock, and 0.02 of 99 is 1.98, which rounds to two units.
    ASSERT_TRUE(market::trade(app, d, GT::Corn, 0.02f));
    EXPECT_EQ(paid(GT::Corn), 100);
    EXPECT_EQ(gd->money, 1000 - 100);

    town->goodsPriceDic.insert_or_assign(GT::Corn, 40);
    d.doSelectOwned(true);
    EXPECT_EQ(d.valueDic[GT::Corn], 33);
    ASSERT_TRUE(market::pick(app, d, GT::Corn));
    // The gain is measured against the average paid: (40 - 33) / 33 is 21.2 percent.
    EXPECT_EQ(MyUtils::getTextFromComponent(d.pricePanel->child("Text")->get<eng::Text>()).value_or(""),
              "40 <color=#3f3><size=18>(+21.2%)</size></color>");
    ASSERT_TRUE(market::trade(app, d, GT::Corn, 1));
    EXPECT_EQ(gd->getStatisticsData(Const::StatisticsType::EARNED_MONEY_BY_TRADE_GOODS), 21);
    EXPECT_EQ(paid(GT::Corn), 1);
    EXPECT_EQ(held(GT::Corn), 0);
    EXPECT_EQ(gd->money, 900 + 120);
}

// Without an amount paid there is no average to compare with, so the label shows the town's price
// of 20 and no percentage.
TEST_F(Market, GoodsHeldWithNothingPaidShowTheirPriceAlone) {
    gd->clearGoods();
    gd->clearGoodsValueDic();
    gd->goodsDic.insert_or_assign(GT::Egg, 5);
    open(2);
    GoodsShopDialog& d = dlg();
    d.doSelectOwned(true);
    ASSERT_TRUE(market::pick(app, d, GT::Egg));
    EXPECT_EQ(MyUtils::getTextFromComponent(d.pricePanel->child("Text")->get<eng::Text>()).value_or(""), "20");
}

TEST_F(Market, TheTownListsAllThirtyKindsAndTheOwnTabOnlyWhatIsHeld) {
    gd->clearGoods();
    gd->goodsDic.insert_or_assign(GT::Egg, 5);
    gd->goodsDic.insert_or_assign(GT::Pea, 2);
    open(2);
    // A damaged record lacking a kind reads it as none.
    town->goodsDic.erase(GT::Wheat);
    GoodsShopDialog& d = dlg();
    d.doSelectShop(true);
    app.advance(1);
    ASSERT_TRUE(d.displayPanel);
    EXPECT_EQ(d.displayPanel->children().size(), 30u);
    EXPECT_EQ(d.total, 30);
    eng::GameObject* wheat = market::row(app, d, GT::Wheat);
    ASSERT_NE(wheat, nullptr);
    EXPECT_EQ(wheat->child("Number")->get<eng::Text>()->text, "0");
    EXPECT_EQ(wheat->child("Number")->get<eng::Text>()->color, MyColor::gray);
    d.doSelectOwned(true);
    app.advance(1);
    // Only egg and pea are held, so the tab has two rows, and the button changes from buying to
    // selling.
    EXPECT_EQ(d.total, 2);
    EXPECT_TRUE(d.btnSell->activeSelf());
    EXPECT_FALSE(d.btnPurchase->activeSelf());
}

TEST_F(Market, ATraderSellsOnlyItsOwnKindsAndThanksAfterAPurchase) {
    gd->money = 1000;
    gd->clearGoods();
    CityScene* c = enter(2);
    Character* trader = character(c, "Traveler");
    ASSERT_NE(trader, nullptr);
    // The trader carries its own stock and prices, keyed by the kind as an int: six shrimps at 50
    // each.
    trader->tmpGoodsDataDic = {{int(GT::Shrimp), 6}};
    trader->tmpGoodsPriceDic = {{int(GT::Shrimp), 50}};
    const int townShrimp = *city(2)->goodsDic.get(GT::Shrimp), townDemand = *city(2)->goodsDemandDic.get(GT::Shrimp);
    c->showGoodsShopDlg(trader);
    // This test does not go through open, so the scene that dlg reads has to be set by hand.
    s = c;
    GoodsShopDialog& d = dlg();
    app.advance(0.5);
    EXPECT_EQ(d.total, 1);
    EXPECT_EQ(MyUtils::getTextFromComponent(d.lblTitle->child("Text")->get<eng::Text>()).value_or(""),
              trader->getName(false));
    ASSERT_TRUE(market::trade(app, d, GT::Shrimp, 0.5f));
    // Half of six is three, for 3 * 50 = 150. The units come out of the trader's stock, and the
    // town's stock and demand stay as read before.
    EXPECT_EQ(trader->tmpGoodsDataDic[int(GT::Shrimp)], 3);
    EXPECT_EQ(gd->money, 850);
    EXPECT_EQ(*city(2)->goodsDic.get(GT::Shrimp), townShrimp);
    EXPECT_EQ(*city(2)->goodsDemandDic.get(GT::Shrimp), townDemand) << "a trader's goods move no demand";
    d.doSelectOwned(true);
    EXPECT_FALSE(d.btnSell->activeSelf()) << "a trader buys nothing";
    ASSERT_TRUE(d.hide(MyDialog::AnimationMode::Immediately));
    // The trader's thanks are looked for only after the dialog has closed and some frames have
    // passed.
    app.step(30);
    EXPECT_FALSE(d.fromChar);
    const eng::GameObject* msg = trader->getMessageObject();
    const TextTyper* typer = msg ? msg->get<TextTyper>() : nullptr;
    ASSERT_NE(typer, nullptr);
    EXPECT_EQ(typer->fullText(), LocalizationManager::getString("Character/S_CHAR_MSG_SELL_GOODS_DONE"));
}

TEST_F(Market, AVillageTradesItsOwnGoodsThroughTheSameMarket) {
    gd->money = 1000;
    gd->clearGoods();
    app.loadScene("VillageIdioScene");
    app.step(3);
    // A village is not a CityScene, so the scene comes from GameManager and the dialog is opened
    // through BaseScene.
    BaseScene* v = GameManager::getCurrScene();
    ASSERT_NE(v, nullptr);
    CityPtr village = gd->getCity(MapZoneType::Village_Idio);
    village->goodsDic.insert_or_assign(GT::Egg, 10);
    village->goodsPriceDic.insert_or_assign(GT::Egg, 6);
    v->showGoodsShopDlg();
    GoodsShopDialog* d = opened(v->goodsShopDlg);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->city, village);
    ASSERT_TRUE(market::trade(app, *d, GT::Egg, 0.5f));
    EXPECT_EQ(*village->goodsDic.get(GT::Egg), 5);
    // Half of ten eggs is five, at 6 each: 1000 - 30 = 970.
    EXPECT_EQ(gd->money, 970);
}

// Escape works from the inside out: the first press closes the trade panel and leaves the dialog
// visible, the second closes the dialog.
TEST_F(Market, EscapeWithTheTradePanelOpenClosesOnlyThePanel) {
    gd->money = 1000;
    open(2);
    GoodsShopDialog& d = dlg();
    ASSERT_TRUE(market::pick(app, d, GT::Corn));
    // The panel opens for the kind picked before, so the pick has to come first.
    d.doPurchase();
    app.advance(0.3);
    ASSERT_TRUE(d.isOperating());
    // The tabs wait while the panel is open.
    d.doSelectOwned();
    EXPECT_TRUE(d.bViewShop);
    app.input().key(eng::Key::Escape);
    app.advance(0.5);
    EXPECT_FALSE(d.isOperating());
    EXPECT_TRUE(d.isVisible());
    app.input().key(eng::Key::Escape);
    app.advance(0.5);
    EXPECT_FALSE(d.isVisible());
}

}  // namespace
