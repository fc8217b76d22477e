#pragma once
// Names of the game's enumeration values. Data tables use the names verbatim as keys and as parts
// of text keys, and the log writes values by name, so each enumeration lists its names once here:
//
//   template<> struct EnumTable<Const::Element> {
//       static constexpr EnumEntry<Const::Element> entries[] = {{Const::Element::Earth, "Earth"}, ...};
//   };
#include <optional>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised per enumeration with a static array `entries`.
template <class E>
struct EnumTable;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTable<E>::entries; };

// The value's name; empty for a value the enumeration does not name.
template <NamedEnum E>
constexpr std::string_view enumName(E value) {
    for (const auto& e : EnumTable<E>::entries)
        if (e.value == value) return e.name;
    return {};
}

// The value of a name, compared exactly; none for an unknown name.
template <NamedEnum E>
constexpr std::optional<E> enumFromName(std::string_view name) {
    for (const auto& e : EnumTable<E>::entries)
        if (e.name == name) return e.value;
    return std::nullopt;
}
