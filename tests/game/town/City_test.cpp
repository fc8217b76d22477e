// The town record: value and level, miners, the item shop stock, the goods market, the city fight
// and the saved form.
#include <gtest/gtest.h>

#include "engine/platform/log.hpp"
#include "game/model/Goods.hpp"
#include "game/model/Item.hpp"
#include "game/town/City.hpp"
#include "game/town/CityView.hpp"
#include "game/util/MyUtilsTime.hpp"
#include "tests/game/core/GameDataTestSupport.hpp"

using gamedata_test::SavedStateTest;

using CityRecord = SavedStateTest;

// The values stand in pairs around each step: 9999 is still level 0 and 10000 is level 1, and so
// on up to 150000 for level 5. The lower bound belongs to the higher level, so turning a >= into a
// > in the thresholds fails here.
TEST_F(CityRecord, LevelFollowsTheValue) {
    struct Case {
        int value, level;
    } cases[] = {{0, 0}, {9999, 0}, {10000, 1}, {29999, 1}, {30000, 2}, {59999, 2},
                 {60000, 3}, {99999, 3}, {100000, 4}, {149999, 4}, {150000, 5}};
    City c;
    for (const auto& k : cases) {
        c.value = k.value;
        EXPECT_EQ(c.level(), k.level) << k.value;
    }
    // 10000 + 200000 would make 210000; incrValue has to stop the sum at the ceiling.
    c.value = 10000;
    c.incrValue(200000);
    EXPECT_EQ(c.value, City::MAX_VALUE);
}

TEST_F(CityRecord, ANewTownStartsWithStockMarketAndPrototype) {
    CityPtr c = City::getInstance(MapZoneType::City_1);
    EXPECT_EQ(c->value, 10000);
    EXPECT_EQ(c->level(), 1);
    EXPECT_EQ(c->shopItems.size(), 7u);
    // The stock is not required to hold a bag, but each one that is there must be of level 1, as
    // the town is.
    for (const ItemPtr& item : c->shopItems)
        if (item->type == ItemType::Baggage) {
                EXPECT_EQ(item->level, 1);
            }
    EXPECT_EQ(c->goodsDic.size(), 30u);
    EXPECT_EQ(c->goodsPriceDic.size(), 30u);
    // Factors and demands are checked as ranges, because a new town has no fixed starting figure
    // for them.
    for (const auto& [type, factor] : c->goodsOverallFactorDic) {
        EXPECT_GE(factor, 80);
        EXPECT_LE(factor, 120);
    }
    for (const auto& [type, demand] : c->goodsDemandDic) {
        EXPECT_GE(demand, 0);
        EXPECT_LE(demand, 200);
    }
    // The list of goods comes with the zone's table entry; a zone without one gets an empty list,
    // as the next test shows.
    EXPECT_FALSE(c->goodsTypeList.empty());
    EXPECT_NE(c->belongArea, MapAreaType::Unknown);
    EXPECT_FALSE(c->getNearbyMonsterTypeList().empty());
    // A town of full value keeps twice the stock.
    c->value = City::MAX_VALUE;
    c->generateNewShopItems(false);
    EXPECT_EQ(c->shopItems.size(), 14u);
}

// A missing table entry is not fatal: getInstance logs a warning and still returns a town. Only
// what depends on the entry stays empty, while the item shop gets its usual 7 items.
TEST_F(CityRecord, ATownWithoutTableEntryWarnsAndWorksWithoutPrototype) {
    CityPtr c = City::getInstance(MapZoneType::Maze_1);
    EXPECT_TRUE(app.log().contains("cannot get city basic data! zoneType: Maze_1", eng::Log::Warning));
    EXPECT_TRUE(c->goodsTypeList.empty());
    EXPECT_EQ(c->shopItems.size(), 7u);
}

// A miner's pay is counted from the clock in collectMatTimeDic, one unit per full hour. Below the
// cap the clock moves on by the hours paid, so the rest is kept; at the cap it jumps to now and
// the rest is lost.
TEST_F(CityRecord, MinersPayWholeHoursUpToTen) {
    GameData::reset();
    CityPtr city = City::getInstance(MapZoneType::City_3);
    City& c = *city;
    ItemMaterialType iron = ItemMaterial::Type(2);
    // The first collection only starts the clock, even with a material chosen.
    c.setMaterialType(1, iron);
    EXPECT_EQ(c.collectMaterial(1), 0);
    // Read before the time is advanced, so it equals the moment at which the first collection
    // started the clock.
    eng::DateTime start = MyUtils::getNowDate();
    app.wall().advance(2 * 3600 + 1800);
    EXPECT_EQ(c.collectMaterial(1), 2);
    // Two and a half hours pay 2, and the clock moves by 7200 seconds instead of to now. The
    // remaining 1800 seconds count towards the next collection.
    EXPECT_EQ(c.collectMatTimeDic[1], MyUtils::getTimestamp(start.addSeconds(7200)));
    EXPECT_EQ(GameData::Instance->getMaterialNumber(iron), 2);
    app.wall().advance(27 * 3600);
    // The 1800 seconds left over and the 27 hours make 27.5 hours, but only 10 are paid.
    EXPECT_EQ(c.collectMaterial(1), 10);
    EXPECT_EQ(c.collectMatTimeDic[1], MyUtils::getNow());
    // Material 0 is refused; a miner with a clock and no material pays nothing.
    c.setMaterialType(2, ItemMaterialType(0));
    EXPECT_TRUE(app.log().contains("matType is unknown!", eng::Log::Warning));
    EXPECT_EQ(c.collectMaterial(2), 0);
    app.wall().advance(3 * 3600);
    EXPECT_EQ(c.collectMaterial(2), 0);
}

// Five hours and fifteen minutes are settled by one call. The stored time moves by 5 * 3600
// seconds, so 900 seconds stay on the clock and the second call finds no full hour to apply.
TEST_F(CityRecord, TheMarketAppliesAllHoursAtOnceAndKeepsThePartialHour) {
    CityPtr city = City::getInstance(MapZoneType::City_4);
    City& c = *city;
    eng::DateTime base = c.lastGenerateGoodsTime;
    app.wall().advance(5 * 3600 + 900);
    EXPECT_TRUE(c.attemptGenerateGoods(false));
    EXPECT_EQ(c.lastGenerateGoodsTime, base.addSeconds(5 * 3600));
    EXPECT_FALSE(c.attemptGenerateGoods(false));
    // The clock went back an hour or more: warning, the time reset to now, nothing generated.
    c.lastGenerateGoodsTime = MyUtils::getNowDate().addSeconds(3 * 3600);
    EXPECT_FALSE(c.attemptGenerateGoods(false));
    EXPECT_TRUE(app.log().contains("the generating count is less than zero. lastGenerateGoodsTime: ",
                                   eng::Log::Warning));
    EXPECT_EQ(c.lastGenerateGoodsTime, MyUtils::getNowDate());
}

TEST_F(CityRecord, AKindAtItsMaximumIsNeitherProducedNorConsumed) {
    CityPtr city = City::getInstance(MapZoneType::City_5);
    City& c = *city;
    // Each kind has its own maximum, so the town is filled kind by kind.
    for (GoodsType t : Goods::getAllTypes()) c.goodsDic[t] = Goods::getBasicData(t)->maxNumber;
    c.generateNewGoods(8);
    for (GoodsType t : Goods::getAllTypes()) EXPECT_EQ(c.goodsDic[t], Goods::getBasicData(t)->maxNumber);
    // Below it, a kind the town does not produce is consumed, never below 0.
    for (GoodsType t : Goods::getAllTypes()) c.goodsDic[t] = 0;
    c.generateNewGoods(8);
    // Kinds the town produces may have grown from 0 in these eight hours, so only the others have
    // a known result.
    for (GoodsType t : Goods::getAllTypes())
        if (!c.isProduceGoods(t)) {
                EXPECT_EQ(c.goodsDic[t], 0);
            }
}

// Demand reacts to a trade at once, while the price stays until updateGoodsPrice is called. Stock
// is bounded at both ends: decrGoods refuses more than there is, and incrGoods cuts the sum off.
TEST_F(CityRecord, TradesMoveDemandButNotPrice) {
    CityPtr city = City::getInstance(MapZoneType::City_1);
    City& c = *city;
    GoodsType t = Goods::getAllTypes()[0];
    c.goodsDemandDic[t] = 100;
    int price = c.goodsPriceDic[t];
    c.updateGoodsDemand(t, true, 1.0f);
    EXPECT_GT(c.goodsDemandDic[t], 100);
    EXPECT_EQ(c.goodsPriceDic[t], price);
    c.goodsDemandDic[t] = 200;
    c.goodsOverallFactorDic[t] = 100;
    c.updateGoodsPrice(t);
    // Demand 200 with factor 100 gives one and a half times the base price. Halves round to the
    // even number: a base of 3 would give 4.5 and so 4, a base of 5 would give 7.5 and so 8.
    EXPECT_EQ(c.goodsPriceDic[t], eng::roundHalfEvenInt(1.5 * Goods::getBasicData(t)->basePrice));
    EXPECT_FALSE(c.decrGoods(t, c.goodsDic[t] + 1));
    c.goodsDic[t] = 999990;
    c.incrGoods(t, 100);
    // 999990 + 100 would be 1000090; the stock stops at 999999.
    EXPECT_EQ(c.goodsDic[t], 999999);
}

// Passing true generates even when no hour is due. Unlike the goods market, the item shop does not
// keep a partial hour: after three hours and ten seconds the stored time becomes now, and a whole
// 3600 seconds remain.
TEST_F(CityRecord, ShopStockRegeneratesOnceAfterAFullHour) {
    CityPtr city = City::getInstance(MapZoneType::City_2);
    City& c = *city;
    EXPECT_FALSE(c.attemptGenerateShopItems(false));
    EXPECT_TRUE(c.attemptGenerateShopItems(true));
    app.wall().advance(3 * 3600 + 10);
    EXPECT_TRUE(c.attemptGenerateShopItems(false));
    EXPECT_EQ(c.lastGenerateShopItemTime, MyUtils::getNowDate());
    EXPECT_EQ(c.getGenereateShopItemsRemainTime(), 3600);
}

TEST_F(CityRecord, ALostFightTakesThreeToSixPercentAndKeepsTheUnlocks) {
    GameData::reset();
    // The loss varies within its range, so the fight is repeated on a fresh town each time.
    for (int i = 0; i < 20; ++i) {
        City c;
        c.value = 10000;
        c.unlockAll();
        c.setAsFighting();
        int loss = c.stopFighting(false);
        EXPECT_GE(loss, 300);
        EXPECT_LE(loss, 600);
        EXPECT_EQ(c.value, 10000 - loss);
        // Even the smallest loss, 300, takes the town from 10000 to 9700, below level 1. The third
        // miner must stay unlocked although the level has dropped.
        EXPECT_EQ(c.level(), 0);
        EXPECT_TRUE(c.isMiner3Unlocked());
        EXPECT_FALSE(c.bFighting);
    }
    City c;
    int before = GameData::Instance->reputation;
    // The same return value has another meaning after a win: it is the reputation gained, which
    // stopFighting has already added.
    int won = c.stopFighting(true);
    EXPECT_GE(won, 50);
    EXPECT_LE(won, 100);
    EXPECT_EQ(GameData::Instance->reputation, before + won);
}

TEST_F(CityRecord, TheSavedFormReadsBack) {
    CityPtr c = City::getInstance(MapZoneType::Village_Idio);
    c->setMaterialType(2, ItemMaterial::Type(5));
    c->collectMaterial(2);
    c->unlockPortal();
    c->posX = 1.5f;
    c->posY = -2.0f;
    eng::Json j = c->toJSON();
    // The comparison is between ordered lists, so the order of the keys is part of the saved form,
    // and a new field must be added here too. The fighting flag is not saved.
    EXPECT_EQ(j.keys(), (std::vector<std::string>{"zoneType", "value", "posX", "posY", "matTypeDic",
                                                  "collectMatTimeDic", "unlockStatusDic", "shopItems",
                                                  "lastGenerateShopItemTime", "goodsDic", "goodsPriceDic",
                                                  "goodsDemandDic", "goodsOverallFactorDic", "lastGenerateGoodsTime"}));
    // A whole float keeps its decimal point in the text instead of turning into -2.
    EXPECT_EQ(j["posY"].dump(), "-2.0");
    City back;
    ASSERT_TRUE(back.parseJSON(j));
    EXPECT_EQ(back.toJSON(), j);
    // The goods list is not among the saved keys, so parseJSON has to restore it by other means.
    EXPECT_EQ(back.goodsTypeList, c->goodsTypeList);
    EXPECT_FALSE(back.bFighting);
    // A record without "value" has value 0.
    City bare;
    ASSERT_TRUE(bare.parseJSON(parse(R"({"zoneType":1})")));
    EXPECT_EQ(bare.value, 0);
    EXPECT_EQ(bare.level(), 0);
}

// Unreadable market and shop times count as one hour ago: exactly one generation is due.
TEST_F(CityRecord, UnreadableGenerationTimesGiveExactlyOneRefill) {
    CityPtr c = City::getInstance(MapZoneType::City_1);
    eng::Json j = c->toJSON();
    j.set("lastGenerateGoodsTime", "not a time");
    j.set("lastGenerateShopItemTime", "2024/03/05");
    City back;
    ASSERT_TRUE(back.parseJSON(j));
    EXPECT_EQ(app.log().count("the stored time cannot be read, taken as one period ago.", eng::Log::Warning), 2);
    eng::DateTime now = MyUtils::getNowDate();
    // One hour ago plus the one hour applied is exactly now, so no partial hour is left and the
    // next call has nothing to do.
    EXPECT_TRUE(back.attemptGenerateGoods(false));
    EXPECT_EQ(back.lastGenerateGoodsTime, now);
    EXPECT_FALSE(back.attemptGenerateGoods(false));
    EXPECT_TRUE(back.attemptGenerateShopItems(false));
    EXPECT_FALSE(back.attemptGenerateShopItems(false));
}

TEST_F(CityRecord, TheWorldMapMarkerStoresItsPositionInTheRecord) {
    GameData::reset();
    eng::GameObject* marker = eng::create("City 2 Marker");
    marker->transform().setPosition({3.5f, -4.0f, 0});
    marker->add<CityView>().cityType = MapZoneType::City_2;
    eng::GameObject* stray = eng::create("Nowhere Marker");
    stray->add<CityView>().cityType = MapZoneType::Maze_3;
    // The views look up their towns during this step, after the type and position have been set
    // above.
    app.step();
    CityPtr c = GameData::Instance->getCity(MapZoneType::City_2);
    EXPECT_FLOAT_EQ(c->posX, 3.5f);
    EXPECT_FLOAT_EQ(c->posY, -4.0f);
    // The view holds the very record that GameData keeps, not a copy of it.
    EXPECT_EQ(marker->get<CityView>()->data, c);
    EXPECT_TRUE(app.log().contains("cannot get the city data! cityType: Maze_3", eng::Log::Warning));
}
