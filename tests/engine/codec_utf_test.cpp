/*
 * Checks UTF-8 validation, counting, decoding, encoding and truncation against hand-written byte
 * sequences. Validation and decoding refuse ill-formed text outright, while UTF-16 counting and
 * truncation carry on and take each bad byte as one character.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/codec/utf.hpp"

namespace utf = eng::utf;

TEST(UtfText, CountsCodeUnitsAndCodePoints) {
    struct Case {
        std::string text;
        size_t utf16, codepoints;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"abc", 3, 3},
        {"é", 1, 1},               // two bytes, one unit
        {"怪物", 2, 2},            // three bytes each, one unit each
        {"\xF0\x9F\x90\x89", 2, 1},  // U+1F409, an astral character: a surrogate pair
        {"a\xF0\x9F\x90\x89" "b", 4, 3},
        {"\xF4\x8F\xBF\xBF", 2, 1},  // U+10FFFF, the last code point
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf::utf16Length(c.text), c.utf16) << c.text;
        EXPECT_EQ(utf::codepointCount(c.text), c.codepoints) << c.text;
        EXPECT_TRUE(utf::valid(c.text)) << c.text;
    }
}

TEST(UtfText, RefusesIllFormedSequences) {
    struct Case {
        const char* name;
        std::string bytes;
        size_t utf16;  // each bad byte counts as one replacement unit
    };
    // Counting must resume right after a bad byte: in the last row 0xE6 announces two more bytes
    // but meets 'a', so each of the two counts 1. The surrogate row spells U+D800 and the one
    // after it U+110000, well shaped but outside what UTF-8 allows.
    const Case cases[] = {
        {"lone continuation", "\x80", 1},
        {"truncated two-byte", "a\xC3", 2},
        {"truncated four-byte", "\xF0\x9F\x90", 3},
        {"overlong slash", "\xC0\xAF", 2},
        {"overlong three-byte", "\xE0\x80\xAF", 3},
        {"overlong four-byte", "\xF0\x80\x80\xAF", 4},
        {"surrogate", "\xED\xA0\x80", 3},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 4},
        {"invalid lead", "\xFF", 1},
        {"lead then ASCII", "\xE6" "a", 2},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(utf::valid(c.bytes)) << c.name;
        EXPECT_FALSE(utf::decode(c.bytes).has_value()) << c.name;
        EXPECT_EQ(utf::utf16Length(c.bytes), c.utf16) << c.name;
    }
}

TEST(UtfText, DecodeAndEncodeAreInverse) {
    const std::string text = "Aé怪\xF0\x9F\x90\x89";
    auto points = utf::decode(text);
    ASSERT_TRUE(points);
    // The parentheses around the string keep the preprocessor from splitting the macro's arguments
    // at the commas inside the braces.
    EXPECT_EQ(*points, (std::u32string{U'A', U'\u00e9', U'\u602a', U'\U0001F409'}));
    EXPECT_EQ(utf::encode(*points), text);
    EXPECT_EQ(utf::encode(U'\u00e9'), "é");
    // Values that are not characters become U+FFFD rather than ill-formed bytes.
    EXPECT_EQ(utf::encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
    // Empty text is valid input: the result must be an optional holding an empty string, not an
    // empty optional.
    EXPECT_TRUE(utf::decode("")->empty());
}

TEST(UtfText, TruncateNeverSplitsASequence) {
    const std::string text = "a怪\xF0\x9F\x90\x89" "b";
    EXPECT_EQ(utf::truncateCodepoints(text, 0), "");
    EXPECT_EQ(utf::truncateCodepoints(text, 1), "a");
    EXPECT_EQ(utf::truncateCodepoints(text, 2), "a怪");
    EXPECT_EQ(utf::truncateCodepoints(text, 3), "a怪\xF0\x9F\x90\x89");
    EXPECT_EQ(utf::truncateCodepoints(text, 10), text);
    // Bad bytes are kept as they are, not replaced, so a limit of 2 takes both and drops the x.
    EXPECT_EQ(utf::truncateCodepoints("\xFF\xFEx", 2), "\xFF\xFE");
}
