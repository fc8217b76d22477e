/*
 * Turns a material's number into its enumeration value, localised name and sprite names, and
 * passes log lines to the engine log. The code keeps no state of its own; names and icons are
 * built from the number, so renumbering a material also changes its text key and both sprites.
 */
#include "game/model/ItemMaterial.hpp"


#include "game/util/MyUtils.hpp"
#include "engine/platform/log.hpp"

namespace {
int num(ItemMaterial::Type t) { return static_cast<int>(t); }
}  // namespace

ItemMaterial ItemMaterial::getInstance(Type type) {
    ItemMaterial m;
    m.type = type;
    return m;
}

std::vector<ItemMaterial::Type> ItemMaterial::getAllTypes() {
    std::vector<Type> out;
    // The cast is unchecked, so the materials' numbers must run from 1 to TOTAL_TYPE without gaps.
    for (int i = 1; i <= TOTAL_TYPE; ++i) out.push_back(static_cast<Type>(i));
    return out;
}

ItemMaterial::Type ItemMaterial::getRandomType() { return static_cast<Type>(MyUtils::randomIntWithin(1, TOTAL_TYPE)); }

std::string ItemMaterial::typeName(Type type) {
    return enum_support::nameOrNumber(type);
}

ItemMaterial::Type ItemMaterial::typeFromNumber(int number) {
    return enum_support::fromNumber<Type>(number);
}

std::string ItemMaterial::getNameByType(Type type) {
    // A lookup that yields no text gives an empty name.
    return MyUtils::getString("Item/S_ITEM_MAT_" + std::to_string(num(type))).value_or(std::string());
}

std::string ItemMaterial::getSpriteByType(Type type) { return "mat_" + std::to_string(num(type)); }
std::string ItemMaterial::getSpriteByTypeSmall(Type type) { return "mat_" + std::to_string(num(type)) + "_s"; }

void ItemMaterial::log(const std::string& text) { eng::Log::info(text); }
void ItemMaterial::logWarning(const std::string& text) { eng::Log::warning(text); }
void ItemMaterial::logError(const std::string& text) { eng::Log::error(text); }
