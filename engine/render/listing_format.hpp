#pragma once
// Number formats of the scene listing: two decimals for world values (never "-0.00"), whole
// pixels (halves to even) for UI rectangles.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/math/math.hpp"

namespace eng::listing {

inline float tidy(float v) { return std::fabs(v) < 0.005f ? 0.0f : v; }

inline std::string vec2(Vec2 v) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.2f,%.2f)", tidy(v.x), tidy(v.y));
    return b;
}

inline std::string num2(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", tidy(v));
    return b;
}

inline std::string rectPx(Rect r) {
    char b[96];
    std::snprintf(b, sizeof b, "(%d,%d,%d,%d)", roundHalfEvenInt(r.x), roundHalfEvenInt(r.y), roundHalfEvenInt(r.width),
                  roundHalfEvenInt(r.height));
    return b;
}

// A colour as #RRGGBBAA, each channel rounded to a byte.
inline std::string color(Color c) {
    auto byte = [](float v) { return roundHalfEvenInt((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f); };
    char b[16];
    std::snprintf(b, sizeof b, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return b;
}

// The text in double quotes, line breaks shown as \n so that one object stays one line.
inline std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') continue;
        else out += c;
    }
    return out + "\"";
}

}  // namespace eng::listing
