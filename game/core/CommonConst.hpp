/*
 * Supplies compile-time values only: nothing here runs or holds state. Each enumeration keeps 0
 * for Unknown and has an EnumTable specialisation further down, which makes it a NamedEnum that
 * enumName, enumFromName and the enum_support helpers accept. The specialisations stand outside
 * the namespace because EnumTable is declared at global scope. A new enumerator needs an entry in
 * its table too; without one its name comes back empty and fromNumber turns it into Unknown.
 */
#pragma once
// Interface and platform constants and enumerations. A namespace, so later headers can extend it.
#include <string_view>

#include "game/core/EnumTable.hpp"

namespace CommonConst {

// Editor: running inside the development tools.
enum class Platform : int { Unknown = 0, Editor = 1, Android = 2, iOS = 3, PC = 4 };

enum class ResolutionType : int { Unknown = 0, Normal = 1, Wide = 2, Wide2 = 3, Wide3 = 4 };

// Opposites are numbered as pairs, 1 with 2 and 3 with 4, so the numbers do not run round the
// compass.
enum class Direction : int { Unknown = 0, Left = 1, Right = 2, Down = 3, Up = 4 };

// Runs clockwise from East in steps of 45 degrees, so opposite directions differ by 4: East is 1
// and West is 5.
enum class GeoDirection : int {
    Unknown = 0,
    East = 1,
    SouthEast = 2,
    South = 3,
    SouthWest = 4,
    West = 5,
    NorthWest = 6,
    North = 7,
    NorthEast = 8,
};

enum class HorizontalAlignment : int { Unknown = 0, Left = 1, Center = 2, Right = 3 };

// Counts upwards from the bottom edge, so a larger number is a higher position.
enum class VerticalAlignment : int { Unknown = 0, Bottom = 1, Middle = 2, Top = 3 };

// A rendering resolution in pixels.
struct Resolution {
    int width = 0;
    int height = 0;
    // Compares both members: 1136x640 and 1280x640 share a height and are still unequal.
    friend constexpr bool operator==(const Resolution&, const Resolution&) = default;
};

inline constexpr float DEFAULT_FONT_LINE_SPACING = 1.0f;
inline constexpr float DEFAULT_ASIA_FONT_LINE_SPACING = 0.88f;
// The largest number a signed 16-bit integer holds.
inline constexpr int SORTING_ORDER_TOPMOST = 32767;
inline constexpr int SORTING_ORDER_FACTOR = 100;
inline constexpr int DEFAULT_PIXELS_PER_UNIT = 100;
// Texture filter modes: 0 point, 1 bilinear, 2 trilinear.
inline constexpr int DEFAULT_TEXTURE_FILTER_MODE = 1;
inline constexpr float SINGLE_CLICK_MAX_DURATION = 0.15f;
// Twice SINGLE_CLICK_MAX_DURATION and still shorter than LONG_PRESS_DURATION; keep that order when
// tuning the three.
inline constexpr float DOUBLE_CLICK_DETECT_DURATION = 0.3f;
inline constexpr float LONG_PRESS_DURATION = 0.5f;
inline constexpr std::string_view DEFAULT_SCENE_CONTROLLER_NAME = "The Scene Controller";
inline constexpr std::string_view SPRITE_SHEET_DEFAULT = "main_atlas";
inline constexpr bool PLATFORM_STEAM = false;
inline constexpr bool SHOW_DOWNLOAD_EVENT = false;
inline constexpr float DEFAULT_STATUS_BAR_HEIGHT = 44.0f;
inline constexpr float DEFAULT_TOOLBAR_HEIGHT = 60.0f;
inline constexpr float DEFAULT_BUTTON_SIZE = 64.0f;
inline constexpr float TOOLBAR_HEIGHT_FACTOR_FOR_PC = 0.08f;
inline constexpr int DEFAULT_CAMERA_Z = -10;
// Width over height grows through the four sizes: about 1.33, 1.78, 2.0 and 2.16. The three wide
// ones share the height 640.
inline constexpr Resolution DEFAULT_RESOLUTION_NORMAL{1024, 768};
inline constexpr Resolution DEFAULT_RESOLUTION_WIDE{1136, 640};
inline constexpr Resolution DEFAULT_RESOLUTION_WIDE2{1280, 640};
inline constexpr Resolution DEFAULT_RESOLUTION_WIDE3{1385, 640};

}  // namespace CommonConst

// enumFromName compares exactly, so "iOS" is found and "IOS" is not; fromNameIgnoreCase finds
// both.
template <>
struct EnumTable<CommonConst::Platform> {
    using E = CommonConst::Platform;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Editor, "Editor"}, {E::Android, "Android"}, {E::iOS, "iOS"}, {E::PC, "PC"}};
};

template <>
struct EnumTable<CommonConst::ResolutionType> {
    using E = CommonConst::ResolutionType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Normal, "Normal"}, {E::Wide, "Wide"}, {E::Wide2, "Wide2"}, {E::Wide3, "Wide3"}};
};

template <>
struct EnumTable<CommonConst::Direction> {
    using E = CommonConst::Direction;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Left, "Left"}, {E::Right, "Right"}, {E::Down, "Down"}, {E::Up, "Up"}};
};

template <>
struct EnumTable<CommonConst::GeoDirection> {
    using E = CommonConst::GeoDirection;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"},     {E::East, "East"},   {E::SouthEast, "SouthEast"},
        {E::South, "South"},         {E::SouthWest, "SouthWest"}, {E::West, "West"},
        {E::NorthWest, "NorthWest"}, {E::North, "North"}, {E::NorthEast, "NorthEast"},
    };
};

template <>
struct EnumTable<CommonConst::HorizontalAlignment> {
    using E = CommonConst::HorizontalAlignment;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Left, "Left"}, {E::Center, "Center"}, {E::Right, "Right"}};
};

template <>
struct EnumTable<CommonConst::VerticalAlignment> {
    using E = CommonConst::VerticalAlignment;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Bottom, "Bottom"}, {E::Middle, "Middle"}, {E::Top, "Top"}};
};
