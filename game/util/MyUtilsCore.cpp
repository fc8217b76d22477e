/*
 * Turns patterns and colours into text and back without throwing on malformed input.
 * formatComposite walks the pattern once and hands each opening brace to readPlaceholder, which
 * either consumes a whole placeholder or leaves the output untouched. The colour functions go
 * through single hexadecimal digits, with -1 as the mark of a bad one.
 */
#include "game/util/MyUtilsCore.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/math.hpp"

namespace MyUtils {
namespace {
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a placeholder that starts at pattern[open] == '{'. On success appends the argument's text
// and returns the index after the closing brace; returns 0 when it is no valid placeholder.
size_t readPlaceholder(std::string_view pattern, size_t open, const std::vector<std::string>& args,
                       std::string& out) {
    size_t i = open + 1;
    // Blanks may follow the index, the comma and the width, but not the opening brace or the minus
    // sign: "{0 , -5 }" is read, while "{ 0}" stays text.
    auto skipBlanks = [&] {
        while (i < pattern.size() && pattern[i] == ' ') ++i;
    };
    // Index: at least one digit; a huge number simply names no argument.
    if (i >= pattern.size() || !isDigit(pattern[i])) return 0;
    size_t index = 0;
    bool tooBig = false;
    while (i < pattern.size() && isDigit(pattern[i])) {
        // The check comes before the multiplication, so the index cannot overflow; the remaining
        // digits are still consumed.
        if (index > 1'000'000) tooBig = true;
        if (!tooBig) index = index * 10 + size_t(pattern[i] - '0');
        ++i;
    }
    skipBlanks();
    long width = 0;
    bool leftAlign = false;
    if (i < pattern.size() && pattern[i] == ',') {
        ++i;
        skipBlanks();
        if (i < pattern.size() && pattern[i] == '-') {
            leftAlign = true;
            ++i;
        }
        if (i >= pattern.size() || !isDigit(pattern[i])) return 0;
        while (i < pattern.size() && isDigit(pattern[i])) {
            // Widths beyond any sensible line are refused rather than allocated.
            if (width > 100'000) return 0;
            width = width * 10 + (pattern[i] - '0');
            ++i;
        }
        skipBlanks();
    }
    if (i < pattern.size() && pattern[i] == ':') {
        // The format part runs to the closing brace; braces inside it are not supported.
        while (i < pattern.size() && pattern[i] != '}' && pattern[i] != '{') ++i;
    }
    if (i >= pattern.size() || pattern[i] != '}') return 0;
    // The output is written only below this point, so a refused placeholder leaves no partial text
    // behind.
    if (tooBig || index >= args.size()) return 0;
    const std::string& text = args[index];
    // The width is a minimum: "42" in a width of 5 gets 3 blanks, and a longer text is not cut.
    size_t pad = size_t(width) > text.size() ? size_t(width) - text.size() : 0;
    if (!leftAlign) out.append(pad, ' ');
    out += text;
    if (leftAlign) out.append(pad, ' ');
    return i + 1;
}

// Rounds, then clamps: 0.5 gives 127.5 and so 128. NaN is caught first, because clamping would let
// it through to an integer conversion that is undefined for it.
int channelByte(float channel) {
    double n = eng::roundHalfEven(double(channel) * 255.0);
    if (std::isnan(n)) return 0;
    return int(std::clamp(n, 0.0, 255.0));
}
}  // namespace

// Doubled braces are tested before placeholders, so "{{0}}" yields "{0}" whatever the arguments
// are.
std::string formatComposite(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '{') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
                out += '{';
                i += 2;
                continue;
            }
            // 0 can mean failure because a placeholder that was read ends at index 3 or later.
            if (size_t next = readPlaceholder(pattern, i, args, out)) {
                i = next;
                continue;
            }
        } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        // A brace that opened no valid placeholder is copied as an ordinary character, and the
        // scan goes on right behind it.
        out += c;
        ++i;
    }
    return out;
}

std::string Int2Hex(int number) {
    if (number < 0 || number > 15) return {};
    return std::string(1, kHexDigits[size_t(number)]);
}

int Hex2Int(char hexChar) {
    if (hexChar >= '0' && hexChar <= '9') return hexChar - '0';
    if (hexChar >= 'A' && hexChar <= 'F') return hexChar - 'A' + 10;
    return -1;
}

int Hex2Int(std::string_view hex) { return hex.size() == 1 ? Hex2Int(hex[0]) : -1; }
int Hex2Int(const char* hex) { return hex ? Hex2Int(std::string_view(hex)) : -1; }
eng::Color Hex2Color(const char* hex) { return Hex2Color(hex ? std::string_view(hex) : std::string_view()); }

std::string Color2Hex(const eng::Color& color) {
    std::string out;
    for (float channel : {color.r, color.g, color.b}) {
        int n = channelByte(channel);
        // The high digit goes first: 200 is 12 * 16 + 8 and gives "C8".
        out += Int2Hex(n / 16);
        out += Int2Hex(n % 16);
    }
    return out;
}

eng::Color Hex2Color(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    auto digit = [&](size_t i) {
        if (i >= hex.size()) return -1;
        char c = hex[i];
        // Hex2Int knows upper case only, so lower case is folded here.
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return Hex2Int(c);
    };
    // Bad digits enter the sum as -1: the text "F" gives a red of (16 * 15 - 1) / 255, and a green
    // and blue of -17 / 255. The result is not clamped.
    auto channel = [&](size_t first) { return float(16 * digit(first) + digit(first + 1)) / 255.0f; };
    return eng::Color{channel(0), channel(2), channel(4), 1.0f};
}

}  // namespace MyUtils
