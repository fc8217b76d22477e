/*
 * Checks the StringUtils helpers for mail addresses, text length, alphanumeric text, and the parts
 * and MIME type of a path. Three of the four tests walk a table of inputs with expected results
 * and name the failing input in the message. std::nullopt stands for a missing input and has rows
 * separate from the empty string, because the two can differ: a length range starting at 0 accepts
 * "" but still refuses a missing text.
 */
#include "game/util/StringUtils.hpp"

#include <gtest/gtest.h>

namespace {

using Opt = std::optional<std::string_view>;
using OptS = std::optional<std::string>;

TEST(StringUtilsChecks, EmailValidity) {
    struct Case {
        Opt address;
        bool valid;
    };
    // Several rows sit on either side of a limit: a final label needs 2 to 17 letters, so "cd"
    // passes and "c" fails. Quotes allow blanks and "@" in the local part, but they must be closed
    // and hold something.
    const Case cases[] = {
        {"user@example.com", true},
        {"First.Last@Example.CO.UK", true},
        {"a@b.cd", true},
        {"o'neil+tag~x@mail-server.example.org", true},
        {"user_name@sub_domain.example.com", true},
        {"\"quoted person\"@example.com", true},
        {"\"a@b\"@example.com", true},
        {"user@[192.168.0.1]", true},
        {"user@bücher.de", true},  // checked as xn--bcher-kva.de
        {"jürgen1@example.de", true},
        {"user@example.abcdefghijklmnopq", true},  // final label of 17
        {std::nullopt, false},
        {"", false},
        {"plainaddress", false},
        {"@example.com", false},
        {".user@example.com", false},
        {"user.@example.com", false},
        {"us..er@example.com", false},
        {"-user@example.com", false},
        {"user-@example.com", false},
        {"us er@example.com", false},
        {"\"\"@example.com", false},
        {"\"open@example.com", false},
        {"user@example", false},
        {"user@example.c", false},
        {"user@example.abcdefghijklmnopqr", false},  // final label of 18
        {"user@example.c-m", false},
        {"user@-example.com", false},
        {"user@example..com", false},  // the domain has no ASCII form
        {"user@example.com.", false},
        {"user@[1.2.3]", false},
        {"user@[1.2.3.4444]", false},
        {"user@[1.2.3.4", false},
        {"user@exa mple.com", false},
        {"user@@example.com", false},
        {"user@example.com\xff", false},
    };
    for (const Case& c : cases) {
        // A missing address has no text to print, so the message falls back to a placeholder.
        EXPECT_EQ(StringUtils::isValidEmail(c.address), c.valid) << c.address.value_or("(missing)");
    }
}

TEST(StringUtilsChecks, LengthCountsUtf16Units) {
    struct Case {
        Opt text;
        int min, max;
        bool ok;
    };
    // Both bounds are inclusive: "abc" has 3 units and passes 3..3, but fails 4..8 and 1..2.
    const Case cases[] = {
        {"abc", 3, 3, true},
        {"abc", 4, 8, false},
        {"abc", 1, 2, false},
        {std::nullopt, 0, 10, false},
        {"", 0, 0, true},
        {"繁體中文", 4, 4, true},   // 12 bytes, 4 units
        {"é", 1, 1, true},
        {"😀", 2, 2, true},         // above U+FFFF: a surrogate pair
        {"😀", 1, 1, false},
        {"ab😀", 4, 4, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::checkStringLength(c.text, c.min, c.max), c.ok)
            << c.text.value_or("(missing)") << " " << c.min << ".." << c.max;
    }
}

TEST(StringUtilsChecks, AlphaNumber) {
    EXPECT_FALSE(StringUtils::isAlphaNumber(std::nullopt));
    // Empty text has no character to reject and passes, unlike missing text; a caller that needs
    // at least one character must test for that separately.
    EXPECT_TRUE(StringUtils::isAlphaNumber(""));
    EXPECT_TRUE(StringUtils::isAlphaNumber("Abc123"));
    EXPECT_FALSE(StringUtils::isAlphaNumber("ab c"));
    EXPECT_FALSE(StringUtils::isAlphaNumber("ab_c"));
    EXPECT_FALSE(StringUtils::isAlphaNumber("é"));
}

TEST(StringUtilsChecks, FileNamesAndMimeTypes) {
    struct Case {
        Opt path;
        OptS ext, name, mime;
    };
    // The extension is whatever follows the last dot of the entire path, so "dir.d/README" gives
    // "d/README". A missing name and an empty one differ: "file.png" has no separator and gives
    // none, while "dir/" ends in one and gives "".
    const Case cases[] = {
        {"shots/a.png", "png", "a.png", "image/png"},
        {"C:\\shots\\b.jpg", "jpg", "b.jpg", "image/jpg"},
        {"C:\\dir/c.gif", "gif", "c.gif", "image/gif"},  // "/" wins over an earlier backslash
        {"d/e.bmp", "bmp", "e.bmp", "image/bmp"},
        {"/notes.txt", "txt", "notes.txt", "text/plain"},
        {"x/A.PNG", "PNG", "A.PNG", std::nullopt},  // compared exactly
        {"x/archive.tar.gz", "gz", "archive.tar.gz", std::nullopt},
        {"file.png", "png", std::nullopt, "image/png"},  // no separator: no file name
        {"dir.d/README", "d/README", "README", std::nullopt},
        {"dir/", std::nullopt, "", std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.value_or("(missing)"));
        EXPECT_EQ(StringUtils::getFileExt(c.path), c.ext);
        EXPECT_EQ(StringUtils::getFileNameFromPath(c.path), c.name);
        EXPECT_EQ(StringUtils::getMIMEType(c.path), c.mime);
    }
}

}  // namespace
