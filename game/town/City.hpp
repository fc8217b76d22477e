#pragma once
// City: the economic record of one town (cities 1..5, villages 501..515), kept in the saved
// state's cityDic: development value and level, unlock flags, the three miners, the item shop's
// stock and the goods market's stock, demand, prices and fixed price factors. Stock and market
// regenerate by whole wall-clock hours when a facility is used; nothing runs on a timer.
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/ordered_map.hpp"
#include "engine/math/math.hpp"
#include "engine/time/datetime.hpp"
#include "game/core/MyJsonObject.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/world/MapZone.hpp"

class City;
using CityPtr = std::shared_ptr<City>;

class City : public MyJsonObject {
public:
    static constexpr int TOTAL_CITY_TYPE = 5;
    static constexpr int TOTAL_VILLAGE_TYPE = 15;
    static constexpr int MAX_LEVEL = 5;
    static constexpr int BASE_VALUE = 10000;
    static constexpr int MAX_VALUE = 150000;
    static constexpr int HOUSE_COST = 10000;
    static constexpr const char* KEY_HOUSE = "house";
    static constexpr const char* KEY_PORTAL = "portal";
    static constexpr const char* KEY_MINER1 = "miner1";
    static constexpr const char* KEY_MINER2 = "miner2";
    static constexpr const char* KEY_MINER3 = "miner3";
    static constexpr int FIGHTING_TIME = 28800;
    static constexpr float GOODS_NUMBER_DIFF_FACTOR = 0.1f;
    static constexpr int MAX_GOODS_DEMAN_VALUE = 200;
    static constexpr float DEMAND_DIFF_FACTOR = 0.07f;
    static constexpr int OVERALL_GOODS_FACTOR_MIN = 80;
    static constexpr int OVERALL_GOODS_FACTOR_MAX = 120;
    static constexpr int GENERATE_PERIOD = 3600;
    static constexpr int MAX_MINER_UNITS = 10;

    MapZoneType zoneType = MapZoneType::Unknown;
    int value = 0;
    float posX = 0;
    float posY = 0;
    eng::OrderedMap<int, int> matTypeDic;             // miner 1..3 -> ItemMaterial::Type number
    eng::OrderedMap<int, std::string> collectMatTimeDic;  // miner -> "yyyy-MM-dd HH:mm:ss" UTC
    eng::OrderedMap<std::string, bool> unlockStatusDic;
    std::vector<ItemPtr> shopItems;
    eng::DateTime lastGenerateShopItemTime;
    eng::OrderedMap<GoodsType, int> goodsDic;
    eng::OrderedMap<GoodsType, int> goodsPriceDic;
    eng::OrderedMap<GoodsType, int> goodsDemandDic;
    eng::OrderedMap<GoodsType, int> goodsOverallFactorDic;
    eng::DateTime lastGenerateGoodsTime;
    // Not saved.
    bool bFighting = false;
    MapAreaType belongArea = MapAreaType::Unknown;
    std::vector<MapAreaType> nearbyAreaList;
    std::vector<GoodsType> goodsTypeList;

    City();

    std::string ToString() const override;
    eng::Json toJSON() const override;
    // Every key optional; then the prototype lists are loaded again.
    bool parseJSON(const eng::Json& obj) override;

    // Constructor, zone, prototype, reset.
    static CityPtr getInstance(MapZoneType zone);
    // City_1 .. City_5, then the villages 501 .. 515.
    static std::vector<MapZoneType> getAllZones();
    bool loadPrototypeData();
    void reset();

    // ---- value, level, unlocks
    int level() const;
    static int getLevelByValue(int value);
    std::string name() const;
    bool isCity() const { return MapZone::isCity(zoneType); }
    bool isVillage() const { return MapZone::isVillage(zoneType); }
    // value / MAX_VALUE in single precision.
    float valueFactor() const;
    void incrValue(int amount);
    void unlock(const std::string& key);
    bool getUnlockStatus(const std::string& key) const;
    void unlockHouse() { unlock(KEY_HOUSE); }
    void unlockPortal() { unlock(KEY_PORTAL); }
    void unlockMiner1() { unlock(KEY_MINER1); }
    void unlockMiner2() { unlock(KEY_MINER2); }
    void unlockMiner3() { unlock(KEY_MINER3); }
    void unlockAll();
    bool isHouseUnlocked() const { return getUnlockStatus(KEY_HOUSE); }
    bool isPortalUnlocked() const { return getUnlockStatus(KEY_PORTAL); }
    bool isMiner1Unlocked() const { return getUnlockStatus(KEY_MINER1); }
    bool isMiner2Unlocked() const { return getUnlockStatus(KEY_MINER2); }
    bool isMiner3Unlocked() const { return getUnlockStatus(KEY_MINER3); }
    bool isAbleToUnlockPortal() const { return level() >= 2; }

    // ---- position and surroundings
    eng::Vec2 getPosition() const { return {posX, posY}; }
    std::vector<MonsterType> getNearbyMonsterTypeList() const;

    // ---- miners (index 1..3)
    void setMaterialType(int minerIdx, ItemMaterialType matType);
    ItemMaterialType getMaterialType(int minerIdx) const;
    int getMaterialNumber(int minerIdx) const;
    int collectMaterial(int minerIdx);

    // ---- item shop
    void generateNewShopItems(bool bBetter);
    bool attemptGenerateShopItems(bool bForce);
    void resetGenerateShopItemTime();
    int getGenereateShopItemsRemainTime() const;

    // ---- goods market
    bool isProduceGoods(GoodsType type) const;
    void initGoodsOverallFactor();
    void clearGoods();
    void resetAllGoodsDemand(bool bRandom);
    void generateNewGoods(int count);
    bool attemptGenerateGoods(bool bForce);
    void updateAllGoodsPrice();
    void updateGoodsDemand(GoodsType type);
    void updateGoodsDemand(GoodsType type, bool bIncr, float factor);
    void updateGoodsPrice(GoodsType type);
    void incrGoods(GoodsType type, int n);
    bool decrGoods(GoodsType type, int n);

    // ---- city fight
    void setAsFighting() { bFighting = true; }
    int stopFighting(bool bVictory);

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

private:
    // A stored generation time that reads as the earliest date (a damaged or edited save) is
    // taken as one period ago, with a warning, so exactly one generation is due.
    eng::DateTime refillBase(eng::DateTime stored, const char* what) const;
};
