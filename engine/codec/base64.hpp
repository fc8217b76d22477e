#pragma once
// eng::base64: standard alphabet (A-Z a-z 0-9 + /), "=" padding, no line breaks.
// decode() is strict about structure: a length that is not a multiple of 4, a character outside
// the alphabet (whitespace and line breaks included), or padding anywhere but the last one or two
// places give nullopt. Unused low bits of the last character are ignored, as most decoders do.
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
