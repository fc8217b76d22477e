#pragma once
// Goods: one kind of trade goods (foods) with the prototype values the town markets use. The game
// keeps one shared record per kind, made when the game manager starts.
#include <string>
#include <string_view>
#include <vector>

#include "game/model/ModelTypes.hpp"

class Goods {
public:
    using Type = GoodsType;
    static constexpr int TOTAL_TYPE = 30;
    static constexpr const char* SPRITE_SHEET = "item_icon_atlas";

    Type type = Type::Unknown;
    int basePrice = 0;  // money: the base of a town's price
    int sigma = 0;      // how strongly a trade moves a town's demand
    int weight = 0;     // grams per unit, counted against the bags' loading
    int maxNumber = 0;  // the most a town market stocks

    // A record of that type with its prototype loaded ("Data/goods_data" under the type name).
    static Goods getInstance(Type type);
    // The one shared record of the type (StaticTables::getGoodsData), which the static tables make
    // for every type when they load; null for Unknown or a number no type has.
    static const Goods* getBasicData(Type type);

    static std::vector<Type> getAllTypes();  // 1..30 in order
    static Type getRandomType();             // uniform 1..30
    static std::string typeName(Type type);  // "Fish1"; "Unknown" for a number that has none
    static Type typeFromName(std::string_view name);
    static Type typeFromNumber(int number);

    // Localised "Item/S_ITEM_GOODS_" + upper-case type name.
    static std::string getNameByType(Type type);
    std::string name() const { return getNameByType(type); }
    // "goods_" + lower-case type name from "item_icon_atlas".
    static std::string getSpriteByType(Type type);
    std::string sprite() const { return getSpriteByType(type); }

    bool init();
    bool loadPrototypeData();

    std::string ToString() const;

    static void log(const std::string& text);
    static void logWarning(const std::string& text);
    static void logError(const std::string& text);
};
