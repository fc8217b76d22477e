/*
 * Gives names to fixed interface colours as compile-time constants, so code can use them without
 * creating a MyColor object.
 */
#pragma once
// The named interface colours.
#include "engine/math/math.hpp"

// The bytes are red, green, blue and alpha, each from 0 to 255. Several names are softer shades
// than the plain word suggests, so check the numbers before swapping a constant for a literal.
struct MyColor {
    // Has the same colour bytes as black and differs only in its alpha of 0; every other colour
    // here has alpha 255.
    static constexpr eng::Color transparent = eng::Color::fromBytes(0, 0, 0, 0);
    static constexpr eng::Color white = eng::Color::fromBytes(255, 255, 255, 255);
    static constexpr eng::Color black = eng::Color::fromBytes(0, 0, 0, 255);
    static constexpr eng::Color gray = eng::Color::fromBytes(128, 128, 128, 255);
    static constexpr eng::Color red = eng::Color::fromBytes(255, 0, 0, 255);
    static constexpr eng::Color green = eng::Color::fromBytes(0, 255, 0, 255);
    static constexpr eng::Color blue = eng::Color::fromBytes(0, 0, 255, 255);
    static constexpr eng::Color yellow = eng::Color::fromBytes(255, 255, 0, 255);
    // Not the pure 0, 255, 255 mix, unlike red, green, blue and yellow, which use only 0 and 255.
    static constexpr eng::Color cyan = eng::Color::fromBytes(102, 202, 211, 255);
    static constexpr eng::Color teal = eng::Color::fromBytes(117, 238, 249, 255);
    static constexpr eng::Color gold = eng::Color::fromBytes(234, 189, 67, 255);
    static constexpr eng::Color orange = eng::Color::fromBytes(255, 128, 0, 255);
    static constexpr eng::Color parameterColor = eng::Color::fromBytes(34, 170, 255, 255);
    static constexpr eng::Color buttonPressedColor = eng::Color::fromBytes(200, 200, 200, 255);
    static constexpr eng::Color purple = eng::Color::fromBytes(200, 83, 255, 255);
    static constexpr eng::Color pink = eng::Color::fromBytes(255, 170, 170, 255);
    static constexpr eng::Color peach = eng::Color::fromBytes(252, 54, 143, 255);
    static constexpr eng::Color appleGreen = eng::Color::fromBytes(76, 255, 53, 255);
    static constexpr eng::Color skyblue = eng::Color::fromBytes(60, 163, 236, 255);
    static constexpr eng::Color lightgray = eng::Color::fromBytes(225, 225, 225, 255);
    static constexpr eng::Color darkgray = eng::Color::fromBytes(64, 64, 64, 255);
    static constexpr eng::Color lightYellow = eng::Color::fromBytes(244, 244, 115, 255);
    static constexpr eng::Color lightGreen = eng::Color::fromBytes(136, 244, 115, 255);
    static constexpr eng::Color lightred = eng::Color::fromBytes(240, 100, 100, 255);
    static constexpr eng::Color darkblue = eng::Color::fromBytes(12, 59, 94, 255);
    // Slightly below full white, as textColorDark at 32 is slightly above full black, so neither
    // compares equal to white or black.
    static constexpr eng::Color textColor = eng::Color::fromBytes(242, 242, 242, 255);
    static constexpr eng::Color textColorDark = eng::Color::fromBytes(32, 32, 32, 255);
};
