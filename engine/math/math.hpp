/*
 * Carries coordinates, colours and areas by value, with component-wise arithmetic and no shared
 * state. Equality compares each field exactly, so two float results that differ in the last bit
 * are unequal. Conversions need the most care: Vec2 widens to Vec3 silently while the way back is
 * spelled out, and float colours are clamped and rounded on the way to bytes but not inside Color
 * itself.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles, rounding.
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: dividing by 0 gives infinities or NaN, so test it beforehand.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Multiplies axis by axis and is not a dot product: (2, 3) * (4, 5) gives (8, 15).
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec2i {
    int x = 0, y = 0;
    constexpr bool operator==(const Vec2i&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands on the plane z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Divides by 255 rather than 256 so that 255 gives exactly 1; 51 gives 0.2.
    static constexpr Color fromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // The edges count as inside, so a point on the edge shared by two adjoining rectangles lies in
    // both.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

struct RectI {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const RectI&) const = default;
};

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double roundHalfEven(double v) {
    // floor goes down for negative values too, so diff is never negative: -2.5 gives f = -3 and
    // diff = 0.5.
    double f = std::floor(v);
    double diff = v - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    // At an exact half an even f wins. For -2.5, f is -3 and fmod gives -1, so the answer is f + 1
    // = -2.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}
// Expects a result that fits an int; the cast does not saturate as truncToInt32 does.
inline int roundHalfEvenInt(double v) { return static_cast<int>(roundHalfEven(v)); }

// Truncation toward zero into the 32-bit range, for second counts and differences.
inline int32_t truncToInt32(double v) {
    // Casting NaN or an out-of-range double to int32_t is undefined, so these cases are answered
    // before the cast: NaN becomes 0 and large values stick to the nearer limit.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// NaN fails both comparisons and comes back as NaN.
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// t is not clamped: from 10 to 20, t = 1.5 gives 25.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// A colour as four 8-bit channels (opaque white unless given).
struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Rgba8&) const = default;
    // Each channel clamped to 0..1 and rounded to the nearest step, halves to even.
    static Rgba8 from(const Color& c) {
        // Clamping first keeps the product within 0..255, which uint8_t can hold. nearbyint
        // follows the current rounding mode, by default halves to even: 0.5 becomes 127.5 and then
        // 128.
        auto ch = [](float v) { return uint8_t(std::nearbyint(clamp01(v) * 255.0f)); };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
    constexpr Color toColor() const { return Color::fromBytes(r, g, b, a); }
};

}  // namespace eng
