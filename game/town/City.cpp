/*
 * Runs one town's economy: development value, miners, item shop, goods market and the save form of
 * all these. A fresh town comes from getInstance, which loads the static tables and then resets; a
 * saved one goes through parseJSON, which reads the saved keys and then loads the tables. The
 * value steers much of the rest, because valueFactor scales shop size, item levels and goods
 * amounts. Refills and miner output are worked out from stored time stamps when a caller asks, so
 * moving a stamp forward is what marks hours as used. In the market, demand is moved first and the
 * price is then derived from it.
 */
#include "game/town/City.hpp"

#include <algorithm>

#include "engine/math/math.hpp"
#include "engine/platform/log.hpp"
#include "game/core/GameData.hpp"
#include "game/core/StaticTables.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Goods.hpp"
#include "game/model/Item.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsText.hpp"
#include "game/util/MyUtilsTime.hpp"
#include "game/util/TextArg.hpp"

namespace {
// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int nearest(float v) { return eng::roundHalfEvenInt(v); }

// Whole generation periods since `base`, or 1 when forced within the first.
int periodsSince(eng::DateTime base, bool bForce) {
    int e = MyUtils::getElapsedSeconds(base);
    // Integer division cuts toward zero, so 9000 seconds give 2, and a base less than an hour in
    // the future gives 0. Only a base a full hour or more ahead gives a negative count, which the
    // callers check for. With bForce, a future base also gives 1, so a forced count is at least 1.
    return (e < City::GENERATE_PERIOD && bForce) ? 1 : e / City::GENERATE_PERIOD;
}
}  // namespace

City::City() {
    // One reading serves both stamps, so shop and market start their first hour at the same
    // moment.
    eng::DateTime now = MyUtils::getNowDate();
    lastGenerateShopItemTime = now;
    lastGenerateGoodsTime = now;
}

std::string City::ToString() const {
    return "[City] zoneType: " + enum_support::nameOrNumber(zoneType) + ", value: " + std::to_string(value) +
           ", level: " + std::to_string(level()) + ", pos: [" + TextArg(posX).text.value_or("") + "," +
           TextArg(posY).text.value_or("") + "]";
}

eng::Json City::toJSON() const {
    eng::Json o = eng::Json::object();
    o.set("zoneType", static_cast<int>(zoneType));
    o.set("value", value);
    o.set("posX", static_cast<double>(posX));
    o.set("posY", static_cast<double>(posY));
    o.set("matTypeDic", Dic2JsonObject(matTypeDic));
    o.set("collectMatTimeDic", Dic2JsonObject(collectMatTimeDic));
    o.set("unlockStatusDic", Dic2JsonObject(unlockStatusDic));
    o.set("shopItems", List2JsonArray(shopItems));
    o.set("lastGenerateShopItemTime", MyUtils::getTimestamp(lastGenerateShopItemTime));
    o.set("goodsDic", Dic2JsonObject(goodsDic));
    o.set("goodsPriceDic", Dic2JsonObject(goodsPriceDic));
    o.set("goodsDemandDic", Dic2JsonObject(goodsDemandDic));
    o.set("goodsOverallFactorDic", Dic2JsonObject(goodsOverallFactorDic));
    o.set("lastGenerateGoodsTime", MyUtils::getTimestamp(lastGenerateGoodsTime));
    return o;
}

// Only the earliest date is replaced; other stamps pass through unchanged, even future ones, which
// the attempt methods deal with. The parameter what is just the key name for the warning.
eng::DateTime City::refillBase(eng::DateTime stored, const char* what) const {
    if (stored != eng::DateTime::min()) return stored;
    logWarning(std::string("the stored time cannot be read, taken as one period ago. ") + what + ", zoneType: " +
               enum_support::nameOrNumber(zoneType));
    return MyUtils::getNowDate().addSeconds(-GENERATE_PERIOD);
}

bool City::parseJSON(const eng::Json& obj) {
    bool ok = runGuardedParse([&] {
        auto has = [&](const char* k) { return obj.has(k); };
        // A number read as the kind it is written as; a whole number from another writer too.
        auto number = [&](const char* k) {
            // Reading by kind lets a position saved as 12 load as well as one saved as 12.5.
            const eng::Json& v = obj[k];
            return v.kind() == eng::Json::Kind::Int ? static_cast<float>(v.asInt()) : v.asFloat();
        };
        if (has("zoneType")) zoneType = static_cast<MapZoneType>(obj["zoneType"].asInt());
        if (has("value")) value = obj["value"].asInt();
        if (has("posX")) posX = number("posX");
        if (has("posY")) posY = number("posY");
        if (has("matTypeDic")) matTypeDic = JsonObject2Dic<int, int>(obj["matTypeDic"]);
        if (has("collectMatTimeDic")) collectMatTimeDic = JsonObject2Dic<int, std::string>(obj["collectMatTimeDic"]);
        if (has("unlockStatusDic")) unlockStatusDic = JsonObject2Dic<std::string, bool>(obj["unlockStatusDic"]);
        if (has("shopItems")) shopItems = JsonArray2List<Item>(obj["shopItems"], false);
        if (has("lastGenerateShopItemTime"))
            lastGenerateShopItemTime = refillBase(MyUtils::parseTimestamp(obj["lastGenerateShopItemTime"].asString()),
                                                  "lastGenerateShopItemTime");
        if (has("goodsDic")) goodsDic = JsonObject2Dic<GoodsType, int>(obj["goodsDic"]);
        if (has("goodsPriceDic")) goodsPriceDic = JsonObject2Dic<GoodsType, int>(obj["goodsPriceDic"]);
        if (has("goodsDemandDic")) goodsDemandDic = JsonObject2Dic<GoodsType, int>(obj["goodsDemandDic"]);
        if (has("goodsOverallFactorDic"))
            goodsOverallFactorDic = JsonObject2Dic<GoodsType, int>(obj["goodsOverallFactorDic"]);
        if (has("lastGenerateGoodsTime"))
            lastGenerateGoodsTime =
                refillBase(MyUtils::parseTimestamp(obj["lastGenerateGoodsTime"].asString()), "lastGenerateGoodsTime");
    });
    if (!ok) return false;
    // The tables are looked up by zoneType, so this has to come after the saved zoneType has been
    // read.
    loadPrototypeData();
    return true;
}

// The order matters: the tables need the zone, and reset needs goodsTypeList from the tables to
// know which goods this town produces.
CityPtr City::getInstance(MapZoneType zone) {
    auto c = std::make_shared<City>();
    c->zoneType = zone;
    c->loadPrototypeData();
    c->reset();
    return c;
}

std::vector<MapZoneType> City::getAllZones() {
    std::vector<MapZoneType> out;
    // The numbers are cast straight to the enum, so these two ranges must stay in step with the
    // values of MapZoneType.
    for (int z = 1; z <= TOTAL_CITY_TYPE; ++z) out.push_back(static_cast<MapZoneType>(z));
    for (int z = 501; z <= 500 + TOTAL_VILLAGE_TYPE; ++z) out.push_back(static_cast<MapZoneType>(z));
    return out;
}

bool City::loadPrototypeData() {
    const StaticTables* gm = StaticTables::instance();
    const eng::Json* d = gm ? gm->getCityBasicData(zoneType) : nullptr;
    // A zone without table data is only warned about and still counts as success; false is kept
    // for data that throws while being read.
    if (!d) {
        logWarning("cannot get city basic data! zoneType: " + enum_support::nameOrNumber(zoneType));
        return true;
    }
    try {
        if (d->has("belong_area"))
            belongArea = MyUtils::getEnumFromString<MapAreaType>((*d)["belong_area"].asString());
        if (d->has("nearby_areas"))
            for (const std::string& s : JsonArray2StringList((*d)["nearby_areas"]))
                nearbyAreaList.push_back(MyUtils::getEnumFromString<MapAreaType>(std::string_view(s)));
        if (d->has("goods_type"))
            for (const std::string& s : JsonArray2StringList((*d)["goods_type"]))
                goodsTypeList.push_back(MyUtils::getEnumFromString<GoodsType>(std::string_view(s)));
    } catch (const std::exception& e) {
        logError("get exception: " + describeException(e));
        return false;
    }
    return true;
}

// Puts the town back to its starting state. The value is set first because the shop and goods
// generators scale with it, and factors, stock and demand must all be filled before the closing
// price update reads them.
void City::reset() {
    value = BASE_VALUE;
    matTypeDic.clear();
    collectMatTimeDic.clear();
    unlockStatusDic.clear();
    shopItems.clear();
    generateNewShopItems(false);
    lastGenerateShopItemTime = MyUtils::getNowDate();
    bFighting = false;
    initGoodsOverallFactor();
    clearGoods();
    resetAllGoodsDemand(true);
    // Stock is zero at this point, so only produced goods can gain anything; the others would go
    // below zero and are clamped back to 0.
    generateNewGoods(1);
    updateAllGoodsPrice();
}

// ---- value, level, unlocks ------------------------------------------------------------------------

int City::getLevelByValue(int v) {
    // Tries the highest level first. The thresholds are 10000, 30000, 60000, 100000 and 150000, so
    // a value of 75000 is level 3, and anything under 10000 is level 0. The top level needs
    // exactly MAX_VALUE.
    for (int l = MAX_LEVEL; l >= 1; --l)
        if (v >= l * (l + 1) / 2 * BASE_VALUE) return l;
    return 0;
}

int City::level() const { return getLevelByValue(value); }

std::string City::name() const { return MapZone::getNameByType(zoneType); }

// Runs from 0 to 1 while value stays within 0 and MAX_VALUE; the generators below count on that
// range.
float City::valueFactor() const { return static_cast<float>(value) / static_cast<float>(MAX_VALUE); }

void City::incrValue(int amount) { value = std::min(value + amount, MAX_VALUE); }

void City::unlock(const std::string& key) { unlockStatusDic[key] = true; }

bool City::getUnlockStatus(const std::string& key) const {
    // A key that was never unlocked reads as false, and find keeps the query from adding an entry
    // that would then be saved.
    auto it = unlockStatusDic.find(key);
    return it != unlockStatusDic.end() && it->second;
}

void City::unlockAll() {
    for (const char* k : {KEY_HOUSE, KEY_PORTAL, KEY_MINER1, KEY_MINER2, KEY_MINER3}) unlock(k);
}

std::vector<MonsterType> City::getNearbyMonsterTypeList() const {
    std::vector<MonsterType> out;
    const StaticTables* gm = StaticTables::instance();
    if (!gm) return out;
    // The lists are joined area by area, so a kind that lives in two nearby areas appears twice.
    for (MapAreaType area : nearbyAreaList)
        if (auto kinds = gm->getMonsterTypesInArea(area)) out.insert(out.end(), kinds->begin(), kinds->end());
    return out;
}

// ---- miners --------------------------------------------------------------------------------------

void City::setMaterialType(int minerIdx, ItemMaterialType matType) {
    // Number 0 stands for no material and is refused, so a choice once made cannot be wiped
    // through this method. The collect stamp is left alone, which means hours already waiting are
    // paid out in the newly chosen material.
    if (static_cast<int>(matType) == 0) {
        logWarning("matType is unknown!");
        return;
    }
    matTypeDic[minerIdx] = static_cast<int>(matType);
}

ItemMaterialType City::getMaterialType(int minerIdx) const {
    auto it = matTypeDic.find(minerIdx);
    // A miner without an entry reports 0, which collectMaterial treats as nothing to dig for.
    return it == matTypeDic.end() ? static_cast<ItemMaterialType>(0) : ItemMaterial::typeFromNumber(it->second);
}

int City::getMaterialNumber(int minerIdx) const {
    auto it = collectMatTimeDic.find(minerIdx);
    if (it == collectMatTimeDic.end()) return 0;
    int e = MyUtils::getElapsedSeconds(MyUtils::parseTimestamp(std::string_view(it->second)));
    // From 11 hours on the result is held at 10 units. The hour before needs no special case,
    // because 36000 to 39599 seconds already divide to 10. A stamp an hour or more ahead gives a
    // negative number, which collectMaterial handles.
    if (e > 39599) return MAX_MINER_UNITS;
    return e / GENERATE_PERIOD;
}

// Pays out the whole hours waiting in one miner and returns the units paid. The first call for a
// miner only starts its clock, so it yields nothing.
int City::collectMaterial(int minerIdx) {
    auto it = collectMatTimeDic.find(minerIdx);
    if (it == collectMatTimeDic.end()) {
        collectMatTimeDic[minerIdx] = MyUtils::getNow();
        return 0;
    }
    ItemMaterialType mat = getMaterialType(minerIdx);
    // Leaves before the stamp is touched, so the waiting hours are kept until a material has been
    // chosen.
    if (static_cast<int>(mat) == 0) {
        logWarning("matType is unknown!");
        return 0;
    }
    int n = getMaterialNumber(minerIdx);
    // The stamp lies in the future; restarting from now keeps the miner from standing idle until
    // that time is reached.
    if (n < 0) {
        collectMatTimeDic[minerIdx] = MyUtils::getNow();
        return 0;
    }
    // The stamp stays as it is, so the part of an hour already run still counts next time.
    if (n == 0) return 0;
    // A full miner restarts from now and time beyond the tenth unit is dropped. Below that, the
    // stamp moves only by the hours paid: after 9000 seconds, 2 units are paid, the stamp moves
    // 7200 seconds and 1800 seconds carry over.
    if (n >= MAX_MINER_UNITS) {
        collectMatTimeDic[minerIdx] = MyUtils::getNow();
    } else {
        eng::DateTime stamp = MyUtils::parseTimestamp(std::string_view(collectMatTimeDic[minerIdx]));
        collectMatTimeDic[minerIdx] = MyUtils::getTimestamp(stamp.addSeconds(static_cast<double>(n) * GENERATE_PERIOD));
    }
    if (GameData::Instance) GameData::Instance->increaseMaterial(mat, n);
    return n;
}

// ---- item shop -----------------------------------------------------------------------------------

void City::generateNewShopItems(bool bBetter) {
    shopItems.clear();
    float x = valueFactor();
    int count = 7 + nearest(7.0f * x);
    int ceiling = 100;  // a lucky draw raises it to 150 from its first general item on
    for (int i = 0; i < count; ++i) {
        int r = MyUtils::randomInt(100);
        ItemType type;
        int lv = 1;
        // One roll picks the kind: below 10 baggage, 10 to 39 a consumable, the rest general
        // items. Consumables stay at level 1.
        if (r < 10) {
            type = ItemType::Baggage;
            lv = Baggage::getRandomLevel(nearest(5.0f * x));
        } else if (r < 40) {
            type = Item::getRandomConsumableType();
        } else {
            type = Item::getRandomGeneralType();
            if (bBetter) {
                lv = MyUtils::randomIntWithin(1, 3);
                ceiling = 150;
            } else {
                lv = MyUtils::chance(nearest(40.0f * x)) ? 2 : 1;
            }
        }
        // The ceiling is kept across turns of the loop, so after a better general item, later
        // baggage and consumables can also reach 150.
        int quality = MyUtils::randomIntWithin(50, ceiling);
        // A type that yields no item is skipped without another draw, so the shop may hold fewer
        // than count items.
        if (ItemPtr item = Item::getInstance(type, lv, quality)) shopItems.push_back(item);
    }
}

// Returns true only when the stock was replaced. However many hours have passed, one refill is
// enough, because each refill discards the previous stock.
bool City::attemptGenerateShopItems(bool bForce) {
    int n = periodsSince(lastGenerateShopItemTime, bForce);
    // A stamp an hour or more ahead would block refills until the clock caught up, so it is pulled
    // back to now and the next refill is a full hour away.
    if (n < 0 && !bForce) {
        logWarning("the generating count is less than zero. lastGenerateShopItemTime: " +
                   MyUtils::getTimestamp(lastGenerateShopItemTime));
        lastGenerateShopItemTime = MyUtils::getNowDate();
        return false;
    }
    if (n >= 1) {
        // The stamp is set to now rather than moved by whole periods, so minutes beyond the hour
        // do not carry over, unlike in the goods market.
        lastGenerateShopItemTime = MyUtils::getNowDate();
        generateNewShopItems(false);
        return true;
    }
    return false;
}

void City::resetGenerateShopItemTime() { lastGenerateShopItemTime = MyUtils::getNowDate(); }

int City::getGenereateShopItemsRemainTime() const {
    // Drops to zero or below once a refill is due, so a caller showing a countdown must expect
    // negative values.
    return GENERATE_PERIOD - MyUtils::getElapsedSeconds(lastGenerateShopItemTime);
}

// ---- goods market --------------------------------------------------------------------------------

bool City::isProduceGoods(GoodsType type) const {
    return std::find(goodsTypeList.begin(), goodsTypeList.end(), type) != goodsTypeList.end();
}

// Draws a percentage per goods type that scales its price until the next reset; 100 leaves the
// price unchanged.
void City::initGoodsOverallFactor() {
    goodsOverallFactorDic.clear();
    for (GoodsType t : Goods::getAllTypes())
        goodsOverallFactorDic[t] = MyUtils::randomIntWithin(OVERALL_GOODS_FACTOR_MIN, OVERALL_GOODS_FACTOR_MAX);
}

void City::clearGoods() {
    goodsDic.clear();
    // Writes an explicit 0 for each type, so the saved stock lists every one.
    for (GoodsType t : Goods::getAllTypes()) goodsDic[t] = 0;
}

void City::resetAllGoodsDemand(bool bRandom) {
    goodsDemandDic.clear();
    // A demand of 100 is the neutral point, where updateGoodsPrice multiplies the base price by
    // exactly 1.
    for (GoodsType t : Goods::getAllTypes())
        goodsDemandDic[t] = bRandom ? MyUtils::randomIntWithin(0, MAX_GOODS_DEMAN_VALUE) : 100;
}

// Applies count periods of trade: goods the town produces grow by a random amount, the others
// shrink by one.
void City::generateNewGoods(int count) {
    float g = 0.3f + 0.7f * valueFactor();
    for (GoodsType t : Goods::getAllTypes()) {
        const Goods* proto = Goods::getBasicData(t);
        if (!proto) continue;
        int stock = goodsDic.contains(t) ? goodsDic[t] : 0;
        // Tested on the stock before the change, so one large batch can still carry the stock past
        // maxNumber.
        if (stock >= proto->maxNumber) continue;
        // Upper limit for one period. With maxNumber 200 and value 75000, g is 0.65 and b is 0.65
        // * 20 = 13; at value 0 it would be 6.
        int b = nearest(g * (static_cast<float>(proto->maxNumber) * GOODS_NUMBER_DIFF_FACTOR));
        long long s = 0;
        if (count <= 4) {
            for (int i = 0; i < count; ++i) s += MyUtils::randomIntWithin(0, b);
        } else {
            int d1 = MyUtils::randomIntWithin(0, b);
            int d2 = MyUtils::randomIntWithin(0, b);
            int d3 = MyUtils::randomIntWithin(0, b);
            int d4 = MyUtils::randomIntWithin(0, b);
            // Long absences use four weighted draws instead of one per period, which keeps the
            // work constant. The weights always add up to count: for 10 periods q is 2, so three
            // draws count twice and the last one four times.
            long long q = count / 4;
            s = q * (d1 + d2 + d3) + (count - 3 * q) * d4;
        }
        // The sum is kept in 64 bits, because many periods could exceed an int before the clamp is
        // applied.
        long long next = isProduceGoods(t) ? stock + s : stock - s;
        goodsDic[t] = static_cast<int>(std::clamp<long long>(next, 0, INT32_MAX));
    }
}

bool City::attemptGenerateGoods(bool bForce) {
    int n = periodsSince(lastGenerateGoodsTime, bForce);
    if (n < 0 && !bForce) {
        logWarning("the generating count is less than zero. lastGenerateGoodsTime: " +
                   MyUtils::getTimestamp(lastGenerateGoodsTime));
        lastGenerateGoodsTime = MyUtils::getNowDate();
        return false;
    }
    if (n >= 1) {
        // Moves by the periods used, not to now, so a remainder carries over: 9000 seconds use
        // 7200 and leave 1800. A forced call after 600 seconds puts the stamp 3000 seconds ahead,
        // so that hour has been taken in advance.
        lastGenerateGoodsTime = lastGenerateGoodsTime.addSeconds(static_cast<double>(n) * GENERATE_PERIOD);
        generateNewGoods(n);
        // Runs once for the whole batch, so demand moves a single step however many periods the
        // stock has gained.
        updateAllGoodsPrice();
        return true;
    }
    return false;
}

// Not a plain recalculation: each call also shifts every demand by one step, so calling it twice
// gives different prices.
void City::updateAllGoodsPrice() {
    goodsPriceDic.clear();
    for (GoodsType t : Goods::getAllTypes()) {
        // Goods without basic data keep this 0, since both update methods return early for them.
        goodsPriceDic[t] = 0;
        updateGoodsDemand(t);
        updateGoodsPrice(t);
    }
}

void City::updateGoodsDemand(GoodsType type) {
    // Demand for goods made here can only fall; for the others the direction is left to chance.
    bool bIncr = isProduceGoods(type) ? false : MyUtils::chance(50);
    updateGoodsDemand(type, bIncr, 1.0f);
}

void City::updateGoodsDemand(GoodsType type, bool bIncr, float factor) {
    const Goods* proto = Goods::getBasicData(type);
    if (!proto) return;
    // The step grows with sigma: with factor 1, a sigma of 50 gives 3.5, rounded to 4, and a sigma
    // of 100 gives 7.
    int step = nearest(static_cast<float>(proto->sigma) / 100.0f * 7.0f * factor);
    int demand = goodsDemandDic.contains(type) ? goodsDemandDic[type] : 0;
    demand += bIncr ? step : -step;
    goodsDemandDic[type] = std::clamp(demand, 0, MAX_GOODS_DEMAN_VALUE);
}

void City::updateGoodsPrice(GoodsType type) {
    const Goods* proto = Goods::getBasicData(type);
    if (!proto) return;
    float demand = static_cast<float>(goodsDemandDic.contains(type) ? goodsDemandDic[type] : 0);
    float factor = static_cast<float>(goodsOverallFactorDic.contains(type) ? goodsOverallFactorDic[type] : 0);
    // Demand 0 to 200 becomes a multiplier of 0.5 to 1.5. With demand 150, base price 100 and
    // factor 120, the price is 1.25 * 100 * 1.2 = 150.
    goodsPriceDic[type] = nearest((demand / 200.0f + 0.5f) * static_cast<float>(proto->basePrice) * (factor / 100.0f));
}

void City::incrGoods(GoodsType type, int n) {
    // Added in 64 bits so the sum cannot overflow before the cap is applied.
    long long next = static_cast<long long>(goodsDic.contains(type) ? goodsDic[type] : 0) + n;
    goodsDic[type] = static_cast<int>(std::min<long long>(next, Const::MAX_GOODS));
}

bool City::decrGoods(GoodsType type, int n) {
    int have = goodsDic.contains(type) ? goodsDic[type] : 0;
    // All or nothing: with too little stock nothing is taken, and false tells the caller so.
    if (have < n) return false;
    goodsDic[type] = have - n;
    return true;
}

// ---- city fight ----------------------------------------------------------------------------------

int City::stopFighting(bool bVictory) {
    bFighting = false;
    if (bVictory) {
        int r = MyUtils::randomIntWithin(50, 100);
        if (GameData::Instance) GameData::Instance->increaseReputation(r);
        return r;
    }
    int p = MyUtils::randomIntWithin(3, 6);
    // The loss is 3 to 6 percent, rounded down. At value 10000 and 5 percent it is 500, and the
    // remaining 9500 drops the town from level 1 to 0.
    int loss = value * p / 100;
    value = std::max(0, value - loss);
    return loss;
}

void City::log(std::string_view text) { eng::Log::info(text); }
void City::logWarning(std::string_view text) { eng::Log::warning(text); }
void City::logError(std::string_view text) { eng::Log::error(text); }
