/*
 * Runs tables of names through the Punycode label encoder and the whole-domain conversion and
 * compares the results with fixed strings. The label test first decodes UTF-8, since the encoder
 * takes code points and adds no xn-- prefix. The domain tests pass raw UTF-8 and expect
 * lower-casing, label splitting, prefixing and length checks from one call, with an empty optional
 * as the refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/codec/punycode.hpp"
#include "engine/codec/utf.hpp"

namespace puny = eng::punycode;

// Expected values were produced with Python's punycode and idna codecs.
TEST(PunycodeLabel, EncodesKnownLabels) {
    struct Case {
        std::string label, encoded;
    };
    // For "ü" the delta is 0xFC - 0x80 = 124, which comes out as the digits 19, 3 and 0, written
    // t, d, a. Capitals survive at this level, as in the Czech row.
    const Case cases[] = {
        {"bücher", "bcher-kva"},
        {"münchen", "mnchen-3ya"},
        {"mañana", "maana-pta"},
        {"ü", "tda"},
        {"例え", "r8jz45g"},
        {"他们为什么不说中文", "ihqwcrb4cv8a8dqg056pqjye"},
        {"ليهمابتكلموشعربي؟", "egbpdaj6bu4bxfgehfvwxn"},
        {"Pročprostěnemluvíčesky", "Proprostnemluvesky-uyb24dma41a"},
        {"3年B組金八先生", "3B-ww4c5e180e575a65lsy2b"},
        {"abcü-def", "abc-def-p2a"},
        {"ß", "zca"},
    };
    for (const auto& c : cases) {
        auto points = eng::utf::decode(c.label);
        ASSERT_TRUE(points) << c.label;
        EXPECT_EQ(puny::encodeLabel(*points), std::optional<std::string>(c.encoded)) << c.label;
    }
}

TEST(PunycodeDomain, ConvertsDomainsToTheirAsciiForm) {
    struct Case {
        std::string domain, ascii;
    };
    const Case cases[] = {
        {"example.com", "example.com"},
        {"Example.COM", "example.com"},
        {"BÜCHER.de", "xn--bcher-kva.de"},
        {"пример.рф", "xn--e1afmkfd.xn--p1ai"},
        {"ПРИМЕР.РФ", "xn--e1afmkfd.xn--p1ai"},
        {"例え。テスト", "xn--r8jz45g.xn--zckzah"},  // ideographic full stop separates labels
        {"Ελληνικά.gr", "xn--hxargifdar.gr"},
        {"ŁÓDŹ.pl", "xn--d-uga0v4h.pl"},
        {"ｅｘａｍｐｌｅ.com", "example.com"},  // full-width letters
        {"exa\u00ADmple.com", "example.com"},   // soft hyphen vanishes
        {"[192.168.0.1]", "[192.168.0.1]"},   // left for the address pattern to judge
        {"a_b.c-d", "a_b.c-d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(puny::domainToAscii(c.domain), std::optional<std::string>(c.ascii)) << c.domain;
    }
}

TEST(PunycodeDomain, RefusesNamesThatCannotBeHostNames) {
    const std::string label63(63, 'a');
    const std::string label64(64, 'a');
    // 4 labels of 63 plus 3 dots = 255 characters; 3 of 63 + one of 61 = 253.
    const std::string name253 = label63 + "." + label63 + "." + label63 + "." + std::string(61, 'a');
    // One letter more than name253: 3 * 63 + 3 + 62 = 254. Each label is still within 63, so only
    // the limit on the whole name can refuse it.
    const std::string name254 = label63 + "." + label63 + "." + label63 + "." + std::string(62, 'a');
    EXPECT_EQ(puny::domainToAscii(label63 + ".com"), label63 + ".com");
    EXPECT_EQ(puny::domainToAscii(name253), name253);
    struct Case {
        const char* name;
        std::string domain;
    };
    // The encoded-label row has just 63 characters before its dot, but its 60 plain letters, the
    // xn-- prefix and the delimiter already make 65, so the limit has to apply to the encoded
    // form.
    const Case cases[] = {
        {"empty", ""},
        {"leading dot", ".example.com"},
        {"trailing dot", "example.com."},
        {"double dot", "example..com"},
        {"only a dot", "."},
        {"label of 64", label64 + ".com"},
        {"name of 254", name254},
        {"encoded label over 63", std::string(30, 'a') + "\u00fc" + std::string(30, 'b') + "\u00fc\u00fc.com"},
        {"invalid UTF-8", "ex\xFF" "ample.com"},
        {"no-break space", "exa\u00A0mple.com"},
        {"ideographic space", "exa\u3000mple.com"},
        {"only ignorable characters", "\u200B.com"},
    };
    for (const auto& c : cases) EXPECT_FALSE(puny::domainToAscii(c.domain).has_value()) << c.name;
}
