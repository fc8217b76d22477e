#pragma once
// Language: one selectable language of the language list, and the names of the built-in ones.
// Downloaded language files would live in <data dir>/i18n/<locale>.json; the game server offers
// none, so nothing writes or reads them yet, but the path rule already refuses any locale that is
// not a plain language tag, so a server reply can never name a file outside that folder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Language {
public:
    std::string locale;
    std::optional<std::string> displayName;
    int32_t version = 0;
    int32_t priority = 0;

    static Language getInstance(std::string aLocale, std::optional<std::string> aDisplayName);
    // One entry per built-in code, in order, each with its display name.
    static std::vector<Language> getDefaultLanguageList();
    // "English", "繁體中文", "简体中文" for "en", "zh-TW", "zh-CN"; none for any other code.
    static std::optional<std::string> getLocaleDisplayName(std::string_view locale);

    bool isDefault() const { return isDefault(locale); }
    static bool isDefault(std::string_view locale);

    // Whether `locale` may name a language file: [A-Za-z]{2,3} then any number of "-" followed by
    // 2 to 8 letters or digits.
    static bool isValidLocale(std::string_view locale);

    static std::string getDirPath();
    // The file of a downloaded language; none (with a warning) for a locale that is not valid.
    static std::optional<std::string> getFilePath(std::string_view locale);
    // Creates the folder when missing and writes `content` as plain text. False (and nothing
    // written) for an invalid locale or a failed write, each with a log line.
    static bool createLanguageFile(std::string_view locale, std::string_view content);
};
