#pragma once
// MyUtils: the game's utility library, a namespace of free functions that keeps no state of its own.
// Each topic has its own header (MyUtilsLog, MyUtilsRandom, MyUtilsTime, ...); game/util/MyUtils.hpp
// includes them all. This header holds what the others share: the callback types, the text form
// of values, the composite "{0}" formatting, colour texts and small collection helpers.
#include <charconv>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/EnumTable.hpp"
#include "game/core/MyColor.hpp"

namespace eng {
class Object;
class GameObject;
struct AudioClip;
}  // namespace eng

namespace MyUtils {

using MyCallback = std::function<void()>;
// Receives one scene object: a template that finished loading, a prototype outside every scene
// that the receiver instantiates (it is never changed itself).
using MyCallbackWithSceneObject = std::function<void(const eng::GameObject*)>;
// Receives one loaded asset: a sound clip (null when the key names no clip).
using MyCallbackWithObject = std::function<void(const eng::AudioClip*)>;

// Always true: nothing in the game is filtered by a debug mode.
constexpr bool isDebugMode() { return true; }

// ---- Text form of values -------------------------------------------------------------------
// Integers in decimal, reals in their shortest exact form, enumeration values by name (the number
// when the value has no name), texts as they are, objects by their toString() or stream form; a
// missing value (null pointer, empty optional) is the empty text.
template <class T>
std::string toText(const T& value);

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <class T>
struct IsSmartPtr : std::false_type {};
template <class U, class D>
struct IsSmartPtr<std::unique_ptr<U, D>> : std::true_type {};
template <class U>
struct IsSmartPtr<std::shared_ptr<U>> : std::true_type {};

template <class F>
std::string realText(F v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace detail

template <class T>
std::string toText(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_array_v<V> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<V>>, char>) {
        return std::string(value);
    } else if constexpr (std::is_convertible_v<const V&, std::string_view> && !std::is_pointer_v<std::decay_t<V>>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<std::decay_t<V>, const char*> || std::is_same_v<std::decay_t<V>, char*>) {
        return value ? std::string(value) : std::string();
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<V>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        return detail::realText(value);
    } else if constexpr (NamedEnum<V>) {
        std::string_view name = enumName(value);
        if (!name.empty()) return std::string(name);
        return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_enum_v<V>) {
        return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (detail::IsOptional<V>::value) {
        return value ? toText(*value) : std::string();
    } else if constexpr (std::is_pointer_v<V> || detail::IsSmartPtr<V>::value) {
        return value ? toText(*value) : std::string();
    } else if constexpr (requires { { value.toString() } -> std::convertible_to<std::string>; }) {
        return value.toString();
    } else if constexpr (requires(std::ostream& os) { os << value; }) {
        std::ostringstream os;
        os << value;
        return os.str();
    } else {
        static_assert(sizeof(V) == 0, "MyUtils::toText: this type has no text form");
    }
}

// ---- Composite formatting ------------------------------------------------------------------
// Replaces "{0}", "{1}", ... by the texts of args. A placeholder may carry a width ("{0,5}" pads on
// the left, "{0,-5}" on the right) and a format part after ":", which is ignored since the
// arguments are texts already. "{{" and "}}" stand for single braces. Never throws: a placeholder
// that is malformed or names a missing argument stays in the text as it is.
std::string formatComposite(std::string_view pattern, const std::vector<std::string>& args);

template <class... A>
std::string formatCompositeOf(std::string_view pattern, const A&... args) {
    return formatComposite(pattern, std::vector<std::string>{toText(args)...});
}

// ---- Colour texts (RRGGBB, upper case, no "#") --------------------------------------------
// Channels are rounded to 0..255 with halves to even; alpha is not written. Channels outside 0..1
// are clamped.
std::string Color2Hex(const eng::Color& color);
// "0".."F" for 0..15; the empty text for anything else.
std::string Int2Hex(int number);
// 0..9 for "0".."9", 10..15 for "A".."F"; -1 for anything else (lower case and longer texts too).
int Hex2Int(std::string_view hex);
int Hex2Int(const char* hex);  // a null text gives -1
int Hex2Int(char hexChar);
// RRGGBB with or without a leading "#", either case; alpha 1. A character that is no hexadecimal
// digit, or one missing from a short text, counts as -1.
eng::Color Hex2Color(std::string_view hex);
eng::Color Hex2Color(const char* hex);  // a null text reads as the empty one

// ---- Collections ---------------------------------------------------------------------------
// A new list of the dictionary's keys in its enumeration order.
template <class Dictionary>
auto getKeyList(const Dictionary& dictionary) {
    std::vector<std::remove_cvref_t<decltype(dictionary.begin()->first)>> keys;
    for (const auto& entry : dictionary) keys.push_back(entry.first);
    return keys;
}

// Removes the element at index when the index lies inside the array; otherwise nothing changes.
template <class T>
void removeArrayElementAt(std::vector<T>& arr, int index) {
    if (index < 0 || size_t(index) >= arr.size()) return;
    arr.erase(arr.begin() + index);
}

}  // namespace MyUtils
