/*
 * Checks the MyUtils helpers that turn colours into hex text and back, read and write single hex
 * digits, list map keys, remove vector elements by index and give values a text form. The tests
 * need no app or scene: inputs are built in place and results compared directly. The two colour
 * directions differ in strictness, since Color2Hex clamps its channels while Hex2Color lets bad
 * digits produce negative ones.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/codec/ordered_map.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/MyUtils.hpp"

TEST(MyUtilsColor, ColourToTextRoundsHalvesToEvenAndIgnoresAlpha) {
    struct Case {
        eng::Color color;
        const char* hex;
    };
    // Each channel is scaled by 255 and written as two digits: 0.2 gives 51, which is 33 in hex.
    const Case cases[] = {
        {{1, 0.5f, 0}, "FF8000"},  // 127.5 goes to 128
        {{0, 0, 0, 1}, "000000"},
        {{0, 0, 0, 0}, "000000"},  // alpha has no digits
        {{0.2f, 0.4f, 0.6f}, "336699"},
        {{2, -1, 0.5f}, "FF0080"},  // out-of-range channels are clamped
        {MyColor::skyblue, "3CA3EC"},
        {MyColor::purple, "C853FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(MyUtils::Color2Hex(c.color), c.hex) << c.hex;
}

TEST(MyUtilsColor, TextToColour) {
    // Each pair is 16 times the first digit plus the second: 3C is 16 * 3 + 12 = 60.
    const eng::Color sky = MyUtils::Hex2Color("3CA3EC");
    EXPECT_FLOAT_EQ(sky.r, 60 / 255.0f);
    EXPECT_FLOAT_EQ(sky.g, 163 / 255.0f);
    EXPECT_FLOAT_EQ(sky.b, 236 / 255.0f);
    EXPECT_EQ(sky.a, 1.0f);
    // The leading # is optional, case does not matter, and characters after the sixth are ignored,
    // so the trailing 99 does not become alpha.
    for (const char* same : {"#3CA3EC", "3ca3ec", "#3cA3eC", "3CA3EC99"}) EXPECT_EQ(MyUtils::Hex2Color(same), sky) << same;
    EXPECT_EQ(MyUtils::Color2Hex(MyUtils::Hex2Color("C853FF")), "C853FF");

    // A character that is no digit counts as -1, without a failure: G0 gives 16 * -1 + 0.
    EXPECT_FLOAT_EQ(MyUtils::Hex2Color("G00000").r, -16 / 255.0f);
    // Missing characters of a short text count as -1 too.
    EXPECT_FLOAT_EQ(MyUtils::Hex2Color("FF").g, -17 / 255.0f);
    EXPECT_FLOAT_EQ(MyUtils::Hex2Color("").r, -17 / 255.0f);
}

TEST(MyUtilsColor, HexDigits) {
    struct Case {
        const char* text;
        int value;
    };
    // Lower-case letters are refused here although Hex2Color accepts them, so callers must change
    // the case first. Text longer than one character is no digit either.
    const Case cases[] = {{"0", 0}, {"9", 9}, {"A", 10}, {"F", 15}, {"a", -1}, {"f", -1},
                          {"G", -1}, {"10", -1}, {"", -1}, {" ", -1}, {"#", -1}};
    for (const auto& c : cases) EXPECT_EQ(MyUtils::Hex2Int(c.text), c.value) << '"' << c.text << '"';
    const char* noText = nullptr;
    EXPECT_EQ(MyUtils::Hex2Int(noText), -1);
    EXPECT_EQ(MyUtils::Hex2Int(std::string("C")), 12);
    EXPECT_EQ(MyUtils::Hex2Int('E'), 14);
    EXPECT_EQ(MyUtils::Hex2Int('e'), -1);
    EXPECT_EQ(MyUtils::Int2Hex(0), "0");
    EXPECT_EQ(MyUtils::Int2Hex(11), "B");
    EXPECT_EQ(MyUtils::Int2Hex(15), "F");
    // Values outside 0 to 15 give empty text, not a second digit.
    EXPECT_EQ(MyUtils::Int2Hex(16), "");
    EXPECT_EQ(MyUtils::Int2Hex(-1), "");
}

TEST(MyUtilsCollections, KeysInEnumerationOrderAndRemovalByIndex) {
    // Keys go in out of alphabetical order, so the result shows that insertion order is kept,
    // while std::map below yields sorted keys.
    eng::OrderedMap<std::string, int> ordered;
    ordered["b"] = 1;
    ordered["a"] = 2;
    ordered["c"] = 3;
    EXPECT_EQ(MyUtils::getKeyList(ordered), (std::vector<std::string>{"b", "a", "c"}));
    std::map<int, int> sorted{{3, 0}, {1, 0}};
    EXPECT_EQ(MyUtils::getKeyList(sorted), (std::vector<int>{1, 3}));

    std::vector<int> arr{10, 11, 12, 13};
    MyUtils::removeArrayElementAt(arr, 1);
    EXPECT_EQ(arr, (std::vector<int>{10, 12, 13}));
    // Indices refer to the array as it now stands: after 11 is gone, index 2 is 13.
    MyUtils::removeArrayElementAt(arr, 2);
    EXPECT_EQ(arr, (std::vector<int>{10, 12}));
    // Two elements remain, so 2 is the first index past the end; outside indices leave the array
    // unchanged.
    for (int outside : {2, -1, 100}) MyUtils::removeArrayElementAt(arr, outside);
    EXPECT_EQ(arr, (std::vector<int>{10, 12}));
}

TEST(MyUtilsCollections, TextFormOfValues) {
    struct Thing {
        std::string toString() const { return "a thing"; }
    };
    const Thing thing;
    const Thing* noThing = nullptr;
    // Null pointers are held in typed variables so that toText can tell text from an object; both
    // give empty text.
    const char* noText = nullptr;
    EXPECT_EQ(MyUtils::toText(42), "42");
    EXPECT_EQ(MyUtils::toText(-7L), "-7");
    // Floating-point values take a short form: 0.1f shows no binary error, and 2.0 below loses its
    // fraction.
    EXPECT_EQ(MyUtils::toText(0.1f), "0.1");
    EXPECT_EQ(MyUtils::toText(2.0), "2");
    EXPECT_EQ(MyUtils::toText(true), "true");
    EXPECT_EQ(MyUtils::toText('x'), "x");
    EXPECT_EQ(MyUtils::toText("text"), "text");
    EXPECT_EQ(MyUtils::toText(noText), "");
    EXPECT_EQ(MyUtils::toText(std::optional<int>()), "");
    EXPECT_EQ(MyUtils::toText(thing), "a thing");
    EXPECT_EQ(MyUtils::toText(&thing), "a thing");
    EXPECT_EQ(MyUtils::toText(noThing), "");
}
