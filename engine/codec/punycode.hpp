#pragma once
// eng::punycode: turning a domain name into its ASCII form, for e-mail checks.
// Labels are split on '.'; ASCII labels are lower-cased; a label holding non-ASCII characters is
// lower-cased (ASCII letters only) and encoded with the Bootstring parameters of punycode behind
// "xn--". Gives nullopt for invalid UTF-8, an empty label (including a leading, trailing or doubled
// dot), a resulting label over 63 characters, or a resulting name over 253 characters.
#include <optional>
#include <string>
#include <string_view>

namespace eng::punycode {

// One label's punycode (without the "xn--" prefix); nullopt on overflow.
std::optional<std::string> encodeLabel(std::u32string_view label);

std::optional<std::string> domainToAscii(std::string_view domain);

}  // namespace eng::punycode
