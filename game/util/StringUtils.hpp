#pragma once
// StringUtils: the small text checks of the account forms and the file-name helpers of form
// uploads. A std::nullopt argument stands for a missing text.
#include <optional>
#include <string>
#include <string_view>

class StringUtils {
public:
    // min <= length <= max, the length counted in UTF-16 units; false for a missing text.
    static bool checkStringLength(std::optional<std::string_view> str, int min, int max);
    // An e-mail address of the accepted form; the domain is checked in its ASCII (IDNA) form.
    static bool isValidEmail(std::optional<std::string_view> str);
    // Every character an ASCII letter or digit (the empty text too); false for a missing text.
    static bool isAlphaNumber(std::optional<std::string_view> str);
    // The text after the last "."; none without a ".".
    static std::optional<std::string> getFileExt(std::optional<std::string_view> filePath);
    // The text after the last "/", else after the last backslash; none without either.
    static std::optional<std::string> getFileNameFromPath(std::optional<std::string_view> filePath);
    // By the exact (lower-case) extension: png, jpg, gif, bmp, txt; none for anything else.
    static std::optional<std::string> getMIMEType(std::optional<std::string_view> filePath);
};
