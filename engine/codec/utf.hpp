#pragma once
// eng::utf: UTF-8 helpers. "Valid" means well-formed UTF-8: no overlong forms, no surrogates
// (U+D800..U+DFFF), nothing above U+10FFFF, no truncated sequences.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng::utf {

bool valid(std::string_view utf8);

// Length in UTF-16 code units (characters above U+FFFF count 2). Invalid bytes each count as one
// replacement character (1 unit).
size_t utf16Length(std::string_view utf8);

// Number of code points; invalid bytes each count as one.
size_t codepointCount(std::string_view utf8);

// Code points of valid UTF-8; nullopt when the text is not valid.
std::optional<std::u32string> decode(std::string_view utf8);

// UTF-8 of the code points; surrogates and values above U+10FFFF become U+FFFD.
std::string encode(std::u32string_view codepoints);

// UTF-8 of one code point (same replacement rule as encode).
std::string encode(char32_t codepoint);

// The first `count` code points of the text, never cutting a sequence in half. Invalid bytes each
// count as one code point and are kept as they are.
std::string truncateCodepoints(std::string_view utf8, size_t count);

}  // namespace eng::utf
