#pragma once
// The text group of MyUtils: localised lookup (plain, by section, with nested key tags), the
// numbered text parameters, direction names, roman numerals, percentages, MD5, string clean-ups,
// enumeration conversions and thin JSON conversions. Nothing here keeps state; the parameters live
// in LocalizationManager.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/codec/json.hpp"
#include "game/core/CommonConst.hpp"
#include "game/core/EnumTable.hpp"
#include "game/util/TextArg.hpp"

namespace MyUtils {

// Null for an empty key; otherwise LocalizationManager::getString(key, args).
std::optional<std::string> getString(std::string_view key, const TextArgs& args = {});

// The section a key is filed under by its prefix ("Popup/" for "S_ALERT_..."); empty for a key
// that lives at the top level.
std::string_view getSectionOfKey(std::string_view key);

// Null for an empty key; otherwise the lookup of section + key (a key without a known prefix is
// looked up unchanged).
std::optional<std::string> getStringWithDetection(std::string_view key, const TextArgs& args = {});

// getStringWithDetection, then each of the first six "{[key]}" tags of the result replaced (every
// occurrence) by the sectioned lookup of its key; a tag with an empty key is removed.
std::optional<std::string> getStringWithTagDetection(std::string_view key, const TextArgs& args = {});

// The keys of the first six tags of `content`, in order; an unclosed tag ends the list with a
// warning.
std::vector<std::string> getTextTagList(std::string_view content);

// Sets the parameter "i" to args[i] for each present argument; missing ones stay as they were.
void setStringParameter(const TextArgs& args);

// "S_DIRECTION_" + the direction's name in capitals, looked up without a section; the empty text
// (and a warning) for Unknown.
std::string getDirectionalString(CommonConst::GeoDirection dir);

bool isAsiaLanguage();

// "I" .. "X" for 1 .. 10; null (and a warning) for any other number.
std::optional<std::string> getRomanNumberString(int number);

// A per-mille value as a percentage: val / 10 with `precise` decimals and "%" (123 -> "12.3%").
std::string getPercentageValueStr(double val, int precise = 1);

// MD5 of the text's UTF-8 bytes, 32 lower-case hexadecimal digits.
std::string md5(std::string_view strToEncrypt);

std::string removeCRLF(std::string_view str);
// Drops the space character only; tabs and line breaks stay.
std::string removeWhiteSpace(std::string_view str);

// The decimal integer of a text (blanks around it and a sign allowed); none otherwise.
std::optional<int> parseDecimalInt(std::string_view str);

template <class T>
int enum2Int(T val) {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type");
    return static_cast<int>(val);
}

// The value of T whose integer is `num`; T's zero value when none is.
template <class T>
T getEnumFromInt(int num) {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type");
    static_assert(NamedEnum<T>, "T needs its EnumTable block");
    for (const auto& entry : EnumTable<T>::entries)
        if (static_cast<long long>(entry.value) == num) return entry.value;
    return T{};
}

// getEnumFromInt of the decimal integer in `str`; T's zero value for a missing text or no integer.
template <class T>
T getEnumFromIntString(std::optional<std::string_view> str) {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type");
    if (!str) return T{};
    std::optional<int> num = parseDecimalInt(*str);
    return num ? getEnumFromInt<T>(*num) : T{};
}

// The value of T whose name equals `str` trimmed of white space, ignoring case; T's zero value for
// a missing text or no match.
std::string_view trimWhiteSpace(std::string_view str);
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b);
template <class T>
T getEnumFromString(std::optional<std::string_view> str) {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type!");
    static_assert(NamedEnum<T>, "T needs its EnumTable block");
    if (!str) return T{};
    std::string_view name = trimWhiteSpace(*str);
    for (const auto& entry : EnumTable<T>::entries)
        if (equalsIgnoreAsciiCase(entry.name, name)) return entry.value;
    return T{};
}

// The JSON value of a JSON text; none (and an error line) when the text is not JSON.
std::optional<eng::Json> parseJSON(std::string_view jsonstr);
// The compact JSON text of a value.
std::string toJSON(const eng::Json& jsondata);

}  // namespace MyUtils
