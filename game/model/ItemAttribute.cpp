/*
 * Classifies attribute types and turns attributes into text, and also supplies the fixed-decimal
 * formatter that items share. The classification answers two separate questions: how a value is
 * shown, as a plain number or in tenths of a percent, and which group of the wearer's values it
 * feeds. Item relies on both when it writes descriptions and applies bonuses.
 */
#include "game/model/ItemAttribute.hpp"

#include <cstdio>

#include "game/util/MyUtils.hpp"
#include "engine/platform/log.hpp"
#include "game/model/ItemSupport.hpp"

namespace {


int num(Attribute::Type t) { return static_cast<int>(t); }

}  // namespace

namespace item_support {
std::string formatFixed(double v, int precise) {
    // A negative precision would make printf ignore it and print six decimals, so it is raised to
    // 0.
    if (precise < 0) precise = 0;
    char buf[64];
    // Output is cut off at 63 characters, since the size passed includes the closing null.
    std::snprintf(buf, sizeof buf, "%.*f", precise, v);
    return buf;
}
}  // namespace item_support

Attribute Attribute::getInstance(Type type, int value) { return Attribute(type, value); }

Attribute::Type Attribute::getRandomType() { return static_cast<Type>(MyUtils::randomIntWithin(1, TOTAL_TYPE)); }

std::string Attribute::typeName(Type type) {
    return enum_support::nameOrNumber(type);
}

Attribute::Type Attribute::typeFromName(std::string_view name) {
    return enum_support::fromNameIgnoreCase<Type>(name);
}

Attribute::Type Attribute::typeFromNumber(int number) {
    return enum_support::fromNumber<Type>(number);
}

std::string Attribute::getNameByType(Type type) {
    return MyUtils::getString("S_ATTR_" + item_support::toUpper(typeName(type))).value_or(std::string());
}

std::string Attribute::getValueString(int precise) const {
    // Dividing by 10.0 keeps the tenths: 125 with precision 1 gives 12.5%, and with precision 0
    // gives a whole percentage.
    if (isPercentageValue()) return item_support::formatFixed(value / 10.0, precise) + "%";
    return std::to_string(value);
}

bool Attribute::isPercentageValue(Type type) {
    // Numbers outside 1 to 24 count as percentages. Together with isNumericValue this covers each
    // number exactly once, so a change to one range needs the matching change in the other.
    const int n = num(type);
    return (n >= 9 && n <= 18) || n < 1 || n > 24;
}

bool Attribute::isNumericValue(Type type) {
    const int n = num(type);
    return (n >= 1 && n <= 8) || (n >= 19 && n <= 24);
}

bool Attribute::isBasicAttr(Type type) {
    const int n = num(type);
    // Depends on the enum order: the basic attributes must stay side by side from Con to Luk.
    return n >= num(Type::Con) && n <= num(Type::Luk);
}

// Item::applyGeneralAttr has one case for each type listed here, so a new type must be added in
// both places.
bool Attribute::isGeneralAttr(Type type) {
    switch (type) {
        case Type::Hp:
        case Type::Mp:
        case Type::Damage_Base:
        case Type::Critical_Hit:
        case Type::Dodge_Chance:
        case Type::Physical_Resist:
        case Type::Magical_Resist:
        case Type::Regen_Ap:
            return true;
        default:
            return false;
    }
}

// Item::affectOwner passes these to the owner's addExtraAttribute. It tests isGeneralAttr first,
// so a type listed in both groups would never arrive there.
bool Attribute::isExtraAttr(Type type) {
    switch (type) {
        case Type::Stun_Chance:
        case Type::Destructive_Magic_Power:
        case Type::Negative_Magic_Power:
        case Type::Positive_Magic_Power:
        case Type::Physical_Dmg_Reflection:
        case Type::Magical_Dmg_Reflection:
        case Type::Magical_Shield:
        case Type::Absorb_Hp:
        case Type::Absorb_Mp:
        case Type::Regen_Hp:
        case Type::Regen_Mp:
        case Type::Extra_Exp:
            return true;
        default:
            return false;
    }
}

std::string Attribute::ToString() const { return "[Attribute: " + typeName(type) + "] value: " + std::to_string(value); }

void Attribute::log(const std::string& text) { eng::Log::info(text); }
void Attribute::logWarning(const std::string& text) { eng::Log::warning(text); }
void Attribute::logError(const std::string& text) { eng::Log::error(text); }
