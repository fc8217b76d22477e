/*
 * Builds goods records from the static tables and turns goods types into names, sprite names and
 * random picks. A new record goes from getInstance through init to loadPrototypeData, which copies
 * four numbers out of the type's JSON prototype. getBasicData takes the other path and hands out
 * the tables' own record, so nothing is parsed on that call. Problems while loading are logged and
 * reported as false, not thrown to the caller.
 */
#include "game/model/Goods.hpp"

#include <exception>

#include "engine/codec/json.hpp"
#include "engine/platform/log.hpp"
#include "game/core/StaticTables.hpp"
#include "game/model/ItemSupport.hpp"
#include "game/util/MyUtils.hpp"

// The result of init is not passed on: for Unknown or a missing prototype the caller still gets a
// record, with its numbers at the default 0.
Goods Goods::getInstance(Type type) {
    Goods g;
    g.type = type;
    g.init();
    return g;
}

const Goods* Goods::getBasicData(Type type) {
    const StaticTables* tables = StaticTables::instance();
    // The pointer belongs to the tables, so callers must not delete it. Without a tables instance
    // the answer is null.
    return tables ? tables->getGoodsData(type) : nullptr;
}

std::vector<Goods::Type> Goods::getAllTypes() {
    std::vector<Type> out;
    for (int i = 1; i <= TOTAL_TYPE; ++i) out.push_back(static_cast<Type>(i));
    return out;
}

Goods::Type Goods::getRandomType() { return static_cast<Type>(MyUtils::randomIntWithin(1, TOTAL_TYPE)); }

std::string Goods::typeName(Type type) {
    return enum_support::nameOrNumber(type);
}

Goods::Type Goods::typeFromName(std::string_view name) {
    return enum_support::fromNameIgnoreCase<Type>(name);
}

Goods::Type Goods::typeFromNumber(int number) {
    return enum_support::fromNumber<Type>(number);
}

std::string Goods::getNameByType(Type type) {
    return MyUtils::getString("Item/S_ITEM_GOODS_" + item_support::toUpper(typeName(type))).value_or(std::string());
}

std::string Goods::getSpriteByType(Type type) { return "goods_" + item_support::toLower(typeName(type)); }

bool Goods::init() {
    if (type == Type::Unknown) {
        logWarning("unknown item type.");
        return false;
    }
    return loadPrototypeData();
}

bool Goods::loadPrototypeData() {
    try {
        const eng::Json* proto = StaticTables::instance()->getGoodsBasicData(type);
        if (proto == nullptr) {
            logWarning("cannot retrieve the prototype data. type: " + typeName(type));
            return false;
        }
        // The fields are filled one at a time. If a later key throws, the earlier fields keep
        // their new values although the method returns false.
        basePrice = proto->required("base_price").asInt();
        sigma = proto->required("sigma").asInt();
        weight = proto->required("weight").asInt();
        maxNumber = proto->required("max_number").asInt();
        return true;
    } catch (const std::exception& e) {
        logError(std::string("get exception: ") + e.what());
        return false;
    }
}

std::string Goods::ToString() const {
    return "[Goods: " + typeName(type) + "] basePrice: " + std::to_string(basePrice) + ", sigma: " +
           std::to_string(sigma) + ", weight: " + std::to_string(weight) + ", maxNumber: " + std::to_string(maxNumber);
}

void Goods::log(const std::string& text) { eng::Log::info(text); }
void Goods::logWarning(const std::string& text) { eng::Log::warning(text); }
void Goods::logError(const std::string& text) { eng::Log::error(text); }
