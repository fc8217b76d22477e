#pragma once
// Number and name conversions of the named enumerations (EnumTable<E>, game/core/EnumTable.hpp)
// that the record layer and the static tables need beyond the table itself.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/EnumTable.hpp"

namespace enum_support {

template <NamedEnum E>
bool isDeclared(long long number) {
    for (const auto& e : EnumTable<E>::entries)
        if (static_cast<long long>(e.value) == number) return true;
    return false;
}

// The value with that number, or the value numbered 0 when none has it.
template <NamedEnum E>
E fromNumber(long long number) {
    return isDeclared<E>(number) ? static_cast<E>(number) : static_cast<E>(0);
}

// The declared name, or the decimal number for a value without one (a key no table holds).
template <NamedEnum E>
std::string nameOrNumber(E value) {
    std::string_view name = enumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

// Trimmed, case ignored; the value numbered 0 when no name matches.
template <NamedEnum E>
E fromNameIgnoreCase(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    for (const auto& e : EnumTable<E>::entries) {
        if (e.name.size() != text.size()) continue;
        bool same = true;
        for (size_t i = 0; i < text.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(e.name[i])) ==
                   std::tolower(static_cast<unsigned char>(text[i]));
        if (same) return e.value;
    }
    return static_cast<E>(0);
}

template <NamedEnum E>
std::vector<E> values() {
    std::vector<E> out;
    for (const auto& e : EnumTable<E>::entries) out.push_back(e.value);
    return out;
}

}  // namespace enum_support
