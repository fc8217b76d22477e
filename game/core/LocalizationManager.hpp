#pragma once
// LocalizationManager: the game's side of the localisation table. It picks the table's language from
// the stored language code, owns the named parameters that translations may hold (world, god and
// player names, notoriety, numbered arguments, names other parts register) and turns a key plus
// arguments into the finished text. Section prefixes and nested key tags are handled one level up,
// by the text functions of MyUtils.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/localization_table.hpp"
#include "game/core/Singleton.hpp"
#include "game/util/TextArg.hpp"

// A long-lived manager component (created on first use under the persistent root, or adopted from
// a scene) and a parameter source of the table while it is active.
class LocalizationManager : public Singleton<LocalizationManager>, public eng::ParamSource {
public:
    static constexpr const char* LANGUAGE_CODE_ENGLISH = "en";
    static constexpr const char* LANGUAGE_CODE_CHINESE_TRADITIONAL = "zh-TW";
    static constexpr const char* LANGUAGE_CODE_CHINESE_SIMPLIFIED = "zh-CN";
    static constexpr const char* LANGUAGE_CODE_JAPANESE = "ja";
    static constexpr const char* LANGUAGE_CODE_KOREAN = "ko";
    static constexpr const char* LANGUAGE_CODE_THAI = "th";
    static constexpr const char* LANGUAGE_CODE_RUSSIAN = "ru";
    static constexpr const char* LANGUAGE_CODE_GERMAN = "de";
    static constexpr const char* LANGUAGE_CODE_FRENCH = "fr";
    static constexpr const char* LANGUAGE_CODE_ITALIAN = "it";

    static constexpr const char* PARAM_WORLD_NAME = "S_WORLD_NAME";
    static constexpr const char* PARAM_GOD_NAME = "S_GOD_NAME";
    static constexpr const char* PARAM_PLAYER_NAME = "S_PLAYER_NAME";
    static constexpr const char* PARAM_NOTORIETY_VALUE = "NOTORIETY_VALUE";

    // The one manager of the run (Singleton<T>::Instance). Once the managers have ended at
    // shutdown, a detached fallback that registers nowhere, so late callers still get texts.
    static LocalizationManager& instance();

    // Language from the stored code, then the world, god, player-name and notoriety parameters
    // and the guild jobs' owner name, all in that language. Runs at every scene start and after
    // the language or the name changed. Without a saved state: "GameData instance is null!".
    void init();
    // Makes the stored language code the table's language: "en" when none is stored, and "en" with
    // a warning when the game has no texts for the stored code.
    void selectStoredLanguage();

    // The translation of `key` (a full term such as "Popup/S_X", or a bare key) with parameters
    // applied. Present arguments set the parameters "0", "1", ... first and stay set; a missing
    // argument leaves its parameter as it was. A missing or empty translation logs
    // "cannot get the key: " + key and gives the key itself.
    static std::string getString(std::string_view key, const TextArgs& args = {});

    void SetParameterValue(const std::string& ParamName, std::string ParamValue);
    static void setParameterValue(const std::string& key, std::string val);
    std::optional<std::string> GetParameterValue(std::string_view ParamName) const;

    // A missing, empty or blank name becomes "[S_PLAYER_NAME]"; the result goes back into the saved
    // player state (when there is one) and into the parameter "S_PLAYER_NAME".
    void setPlayerName(const std::optional<std::string>& aName);
    void setNotorietyValue(int aVal);

    static std::string getLanguage();
    static void setLanguage(std::string languageCode);
    static std::vector<std::string> getDefaultLanguageCodeList();

    // Registers with the table (once) and refreshes every localised text, forced; unregisters.
    void onEnabled() override;
    void onDisabled() override;

    static void log(std::string_view str);
    static void logWarning(std::string_view str);
    static void logError(std::string_view str);

    std::optional<std::string> param(std::string_view name) const override { return GetParameterValue(name); }

private:
    std::map<std::string, std::string, std::less<>> paramDic;
    std::string unknownLanguageWarned;  // the last stored code found unknown, warned of once
};
