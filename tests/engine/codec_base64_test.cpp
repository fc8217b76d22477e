/*
 * Checks base64 encoding and strict decoding with fixed pairs, round trips over every byte value,
 * and malformed texts that must give no value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/codec/base64.hpp"

namespace b64 = eng::base64;

TEST(Base64Codec, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        std::string plain, encoded;
    };
    const Case cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},  // both non-alphanumeric characters
        {std::string("\0\0\0", 3), "AAAA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(b64::encode(c.plain), c.encoded);
        auto back = b64::decode(c.encoded);
        ASSERT_TRUE(back) << c.encoded;
        // Built from iterators, so the zero bytes of the last case count and are not taken as a
        // terminator.
        EXPECT_EQ(std::string(back->begin(), back->end()), c.plain);
    }
}

TEST(Base64Codec, EveryByteValueRoundTripsWithoutLineBreaks) {
    std::vector<uint8_t> all;
    // 256 leaves a remainder of 1 when divided by 3, so over three repeats each byte value lands
    // once in each position of a three-byte group.
    for (int rep = 0; rep < 3; ++rep)
        for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    // 768, 767 and 766 bytes leave remainders of 0, 2 and 1, which covers no padding, one '=' and
    // two.
    for (size_t cut : {all.size(), all.size() - 1, all.size() - 2}) {
        std::vector<uint8_t> part(all.begin(), all.begin() + static_cast<long>(cut));
        const std::string text = b64::encode(part);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(b64::decode(text), part);
    }
}

TEST(Base64Codec, DecodeRefusesAnythingButStrictText) {
    const char* bad[] = {
        "Zg",          // length not a multiple of 4
        "Zm9vY",       //
        "Zm9v\n",      // line break
        "Zm9v YmFy",   // space
        "Zm9v\r\nYmFy",
        "Zm-v",        // URL-safe alphabet
        "Zm_v",
        "Z===",        // too much padding
        "====",
        "Zg=a",        // padding inside
        "Zg==Zm9v",    // padding before the end
        "=Zm9",
        "Zm9\xc3",     // non-ASCII
    };
    // Decoding is all or nothing: a valid start such as "Zm9v" before a line break yields no
    // partial result.
    for (const char* text : bad) EXPECT_FALSE(b64::decode(text).has_value()) << text;
    // Unused low bits are ignored, not refused.
    EXPECT_EQ(b64::decode("Zh=="), b64::decode("Zg=="));
}
