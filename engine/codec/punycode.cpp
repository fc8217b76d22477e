#include "engine/codec/punycode.hpp"

#include <cstdint>
#include <limits>

#include "engine/codec/utf.hpp"

namespace eng::punycode {

namespace {

// Bootstring parameters of punycode.
constexpr uint32_t kBase = 36, kTMin = 1, kTMax = 26, kSkew = 38, kDamp = 700;
constexpr uint32_t kInitialBias = 72, kInitialN = 0x80;
constexpr size_t kMaxLabel = 63, kMaxName = 253;

char digit(uint32_t d) { return static_cast<char>(d < 26 ? 'a' + d : '0' + (d - 26)); }

uint32_t adapt(uint32_t delta, uint32_t points, bool first) {
    delta = first ? delta / kDamp : delta / 2;
    delta += delta / points;
    uint32_t k = 0;
    while (delta > ((kBase - kTMin) * kTMax) / 2) {
        delta /= kBase - kTMin;
        k += kBase;
    }
    return k + (kBase - kTMin + 1) * delta / (delta + kSkew);
}

// Simple lower-casing of the scripts a player is likely to type in a domain: ASCII, full-width
// ASCII, Latin-1, Latin Extended-A, basic Greek and Cyrillic. Other scripts have no case or are
// left as typed.
char32_t fold(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;  // full-width forms of ASCII
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        return (c % 2 == 0) ? c + 1 : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// Characters that vanish from a domain name (soft hyphen, zero-width space, word joiner, BOM).
bool ignored(char32_t c) { return c == 0xAD || c == 0x200B || c == 0x2060 || c == 0xFEFF; }

// Non-ASCII controls and spaces can never be part of a host name.
bool refused(char32_t c) {
    return (c >= 0x80 && c <= 0xA0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFFFE || c == 0xFFFF;
}

// The full stop and its ideographic, full-width and half-width forms all separate labels.
bool separator(char32_t c) { return c == '.' || c == 0x3002 || c == 0xFF0E || c == 0xFF61; }

}  // namespace

std::optional<std::string> encodeLabel(std::u32string_view label) {
    std::string out;
    uint32_t basic = 0;
    for (char32_t c : label) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++basic;
        }
    }
    uint32_t handled = basic;
    if (basic > 0) out.push_back('-');
    uint32_t n = kInitialN, delta = 0, bias = kInitialBias;
    constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();
    const auto total = static_cast<uint32_t>(label.size());
    while (handled < total) {
        uint32_t m = kMax;
        for (char32_t c : label)
            if (c >= n && c < m) m = c;
        if (m - n > (kMax - delta) / (handled + 1)) return std::nullopt;
        delta += (m - n) * (handled + 1);
        n = m;
        for (char32_t c : label) {
            if (c < n && ++delta == 0) return std::nullopt;
            if (c == n) {
                uint32_t q = delta;
                for (uint32_t k = kBase;; k += kBase) {
                    const uint32_t t = k <= bias ? kTMin : (k >= bias + kTMax ? kTMax : k - bias);
                    if (q < t) break;
                    out.push_back(digit(t + (q - t) % (kBase - t)));
                    q = (q - t) / (kBase - t);
                }
                out.push_back(digit(q));
                bias = adapt(delta, handled + 1, handled == basic);
                delta = 0;
                ++handled;
            }
        }
        ++delta;
        ++n;
    }
    return out;
}

std::optional<std::string> domainToAscii(std::string_view domain) {
    const auto points = utf::decode(domain);
    if (!points) return std::nullopt;
    std::string result;
    std::u32string label;
    const auto finish = [&]() -> bool {
        if (label.empty()) return false;
        bool ascii = true;
        for (char32_t c : label) ascii = ascii && c < 0x80;
        std::string part;
        if (ascii) {
            part.assign(label.begin(), label.end());
        } else {
            auto encoded = encodeLabel(label);
            if (!encoded) return false;
            part = "xn--" + *encoded;
        }
        if (part.size() > kMaxLabel) return false;
        if (!result.empty()) result.push_back('.');
        result += part;
        label.clear();
        return result.size() <= kMaxName;
    };
    for (char32_t c : *points) {
        if (separator(c)) {
            if (!finish()) return std::nullopt;
        } else if (refused(c)) {
            return std::nullopt;
        } else if (!ignored(c)) {
            label.push_back(fold(c));
        }
    }
    if (!finish()) return std::nullopt;
    return result;
}

}  // namespace eng::punycode
