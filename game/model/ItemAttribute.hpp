#pragma once
// Attribute: one (type, value) pair of an item or of a monster's extra attributes. Types fall in
// three groups: basic ones are added to the current basic attributes before the derived values are
// computed, general ones to the derived values, extra ones collect in the monster's extra-attribute
// map for the battle. Per-mille types are shown divided by 10 with "%".
#include <string>
#include <string_view>
#include <vector>

#include "game/model/ModelTypes.hpp"

class Attribute {
public:
    using Type = AttributeType;
    static constexpr int TOTAL_TYPE = 25;

    Type type = Type::Unknown;
    int value = 0;

    Attribute() = default;
    Attribute(Type t, int v) : type(t), value(v) {}

    static Attribute getInstance(Type type, int value);
    static Type getRandomType();  // uniform 1..25

    // The enumeration value's name ("Critical_Hit"); "Unknown" for a number that has none.
    static std::string typeName(Type type);
    // The type whose name equals the text ignoring case after trimming; Unknown when none does.
    static Type typeFromName(std::string_view name);
    // The type with that number, Unknown when no type has it.
    static Type typeFromNumber(int number);

    // Localised "S_ATTR_" + upper-case name.
    std::string name() const { return getNameByType(type); }
    static std::string getNameByType(Type type);

    // Point types: the integer value; per-mille ones: value / 10 with `precise` decimals and "%".
    std::string getValueString(int precise) const;

    bool isPercentageValue() const { return isPercentageValue(type); }
    bool isNumericValue() const { return isNumericValue(type); }
    bool isBasicAttr() const { return isBasicAttr(type); }
    bool isGeneralAttr() const { return isGeneralAttr(type); }
    bool isExtraAttr() const { return isExtraAttr(type); }
    static bool isPercentageValue(Type type);  // 9..18 and anything outside 1..24
    static bool isNumericValue(Type type);     // 1..8 and 19..24
    static bool isBasicAttr(Type type);
    static bool isGeneralAttr(Type type);
    static bool isExtraAttr(Type type);

    std::string ToString() const;

    static void log(const std::string& text);
    static void logWarning(const std::string& text);
    static void logError(const std::string& text);

    friend bool operator==(const Attribute& a, const Attribute& b) { return a.type == b.type && a.value == b.value; }
};
