/*
 * Builds Language entries for the built-in codes and turns a locale into the path of its JSON
 * file. The built-in codes come from LocalizationManager, so the default list and the isDefault
 * test follow the same source. Writing a file goes through getFilePath, which checks the locale
 * before any path is put together.
 */
#include "game/core/Language.hpp"

#include "engine/platform/data_dir.hpp"
#include "engine/platform/log.hpp"
#include "engine/text/localization_table.hpp"
#include "game/core/LocalizationManager.hpp"

// Only the locale and display name are set; version and priority keep their initial 0.
Language Language::getInstance(std::string aLocale, std::optional<std::string> aDisplayName) {
    Language lang;
    lang.locale = std::move(aLocale);
    lang.displayName = std::move(aDisplayName);
    return lang;
}

std::vector<Language> Language::getDefaultLanguageList() {
    std::vector<Language> list;
    for (const std::string& code : LocalizationManager::getDefaultLanguageCodeList()) {
        list.push_back(getInstance(code, getLocaleDisplayName(code)));
    }
    return list;
}

std::optional<std::string> Language::getLocaleDisplayName(std::string_view locale) {
    if (locale == LocalizationManager::LANGUAGE_CODE_ENGLISH) return "English";
    if (locale == LocalizationManager::LANGUAGE_CODE_CHINESE_TRADITIONAL) return "繁體中文";
    // This code has a display name although the default code list holds only "en" and "zh-TW", so
    // having a name does not imply isDefault.
    if (locale == LocalizationManager::LANGUAGE_CODE_CHINESE_SIMPLIFIED) return "简体中文";
    return std::nullopt;
}

bool Language::isDefault(std::string_view locale) {
    for (const std::string& code : LocalizationManager::getDefaultLanguageCodeList()) {
        if (code == locale) return true;
    }
    return false;
}

bool Language::isValidLocale(std::string_view locale) { return eng::isPlainLanguageTag(locale); }

std::string Language::getDirPath() { return eng::DataDir::root() + "/i18n"; }

std::optional<std::string> Language::getFilePath(std::string_view locale) {
    if (!isValidLocale(locale)) {
        eng::Log::warning("refused language locale \"" + std::string(locale) + "\": not a language tag");
        return std::nullopt;
    }
    // The locale goes into the path unchanged, which is why the check above must come first:
    // "zh-TW" gives "zh-TW.json" in the i18n folder.
    return getDirPath() + "/" + std::string(locale) + ".json";
}

bool Language::createLanguageFile(std::string_view locale, std::string_view content) {
    // Resolving the path first means a refused locale returns before any folder is created.
    std::optional<std::string> path = getFilePath(locale);
    if (!path) return false;
    eng::DataDir& dir = eng::DataDir::current();
    std::string folder = getDirPath();
    if (!dir.isDirectory(folder)) {
        if (eng::Status made = dir.makeDirs(folder); !made) {
            eng::Log::error("cannot create the language folder " + folder + ": " + made.error());
            return false;
        }
    }
    if (eng::Status written = dir.writeText(*path, content); !written) {
        eng::Log::error("cannot write the language file " + *path + ": " + written.error());
        return false;
    }
    return true;
}
