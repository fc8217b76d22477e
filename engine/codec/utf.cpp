/*
 * Converts between UTF-8 text and code points. Reading goes through next, which takes a byte index
 * and moves it on by at least one, so the loops over a text end. Callers differ in how they treat
 * kInvalid: valid and decode give up at the first one, while the counting and truncating functions
 * carry on. Writing goes through append. No state is kept between calls.
 */
#include "engine/codec/utf.hpp"

#include <cstdint>

namespace eng::utf {

namespace {

// Lies above U+10FFFF, so no decoded character can equal it.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Reads one well-formed sequence at `i` and advances past it; on an ill-formed byte returns
// kInvalid and advances by one byte only, so the caller resynchronises on the next byte.
char32_t next(std::string_view s, size_t& i) {
    // The cast matters where char is signed: a lead byte such as 0xE2 would otherwise be negative.
    // The index must be below the size.
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    size_t len = 0;
    char32_t cp = 0;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // no overlong forms
        if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        ++i;
        return kInvalid;
    }
    // Comes before any later byte is read, which keeps byte(i + k) in range. E2 82 at the end of
    // the text gives two invalid results, one per byte.
    if (i + len > s.size()) {
        ++i;
        return kInvalid;
    }
    for (size_t k = 1; k < len; ++k) {
        const uint8_t b = byte(i + k);
        const uint8_t min = (k == 1) ? lo : 0x80;
        const uint8_t max = (k == 1) ? hi : 0xBF;
        if (b < min || b > max) {
            ++i;
            return kInvalid;
        }
        // For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += len;
    return cp;
}

void append(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

bool valid(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        if (next(utf8, i) == kInvalid) return false;
    }
    return true;
}

size_t utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = next(utf8, i);
        // kInvalid is itself above 0xFFFF, so without the first test a bad byte would count 2.
        units += (cp != kInvalid && cp > 0xFFFF) ? 2 : 1;
    }
    return units;
}

size_t codepointCount(std::string_view utf8) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size(); ++n) next(utf8, i);
    return n;
}

std::optional<std::u32string> decode(std::string_view utf8) {
    std::u32string out;
    // A code point takes at least one byte, so this room is enough.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = next(utf8, i);
        if (cp == kInvalid) return std::nullopt;
        out.push_back(cp);
    }
    return out;
}

std::string encode(std::u32string_view codepoints) {
    std::string out;
    out.reserve(codepoints.size());
    for (char32_t cp : codepoints) append(out, cp);
    return out;
}

std::string encode(char32_t codepoint) {
    std::string out;
    append(out, codepoint);
    return out;
}

std::string truncateCodepoints(std::string_view utf8, size_t count) {
    size_t i = 0;
    // A count past the end keeps the whole text; 0 gives an empty string.
    for (size_t n = 0; n < count && i < utf8.size(); ++n) next(utf8, i);
    return std::string(utf8.substr(0, i));
}

}  // namespace eng::utf
