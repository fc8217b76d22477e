#pragma once
// Small helpers shared by the item, bag, material, goods and attribute records: exact rounding of
// fractions, name case conversion (the ability and effect records use it too) and the lookup of
// enumeration values by name.
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/math.hpp"

namespace item_support {

// num / den rounded to the nearest integer, halves to the even one (den > 0). Prices and attribute
// values are products of small integers and fractions with denominators such as 4, 10 or 400, so
// computing them exactly keeps a true half a half (floats would tip 10.5 over to 11).
inline int64_t divRoundHalfEven(int64_t num, int64_t den) {
    int64_t q = num / den;
    int64_t r = num % den;
    if (r < 0) {  // floor division
        r += den;
        q -= 1;
    }
    const int64_t twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0))) q += 1;
    return q;
}

// Saturating conversion: a value beyond int's range (only reachable from a damaged save) must not
// become undefined behaviour.
inline int clampToInt(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Round to nearest, halves to even, of a real value; saturates at the int range.
inline int roundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(eng::roundHalfEven(v));
}

inline std::string toUpper(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

inline std::string toLower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

inline std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Names of table keys are matched without regard to case, after trimming.
inline bool sameName(std::string_view a, std::string_view b) {
    a = trim(a);
    b = trim(b);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Text with one decimal place per `precise`, as "F1" would print it (halves of the printed digit
// go to even too, since the values are per-mille integers divided by 10).
std::string formatFixed(double v, int precise);

// Names made from an enumeration value alone, each made once and kept: the ability and effect
// records' sound names are asked for many times a battle. Handed out read-only.
template <class E>
class NamesByValue {
public:
    template <class Make>
    const std::string& get(E value, Make&& make) {
        auto it = names_.find(value);
        if (it == names_.end()) it = names_.emplace(value, make(value)).first;
        return it->second;
    }

private:
    std::unordered_map<E, std::string> names_;
};

}  // namespace item_support
