#pragma once
// eng::base64: standard alphabet (A-Z a-z 0-9 + /), "=" padding, no line breaks.
// decode() is strict: a length that is not a multiple of 4, a character outside the alphabet,
// padding anywhere but the last one or two places, whitespace, or non-zero bits left over in the
// last character all give nullopt.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::base64 {

std::string encode(std::span<const uint8_t> bytes);
std::string encode(std::string_view bytes);
std::optional<std::vector<uint8_t>> decode(std::string_view text);

}  // namespace eng::base64
