#include "game/core/LocalizationManager.hpp"

#include "engine/platform/log.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UserPref.hpp"
#include "game/progression/Quest.hpp"

namespace {
bool isBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }
}  // namespace

LocalizationManager& LocalizationManager::instance() {
    if (LocalizationManager* manager = Instance()) return *manager;
    // Never destroyed: it outlives every object of the run on purpose.
    static LocalizationManager* const lateFallback = new LocalizationManager();
    return *lateFallback;
}

void LocalizationManager::selectStoredLanguage() {
    std::string code = UserPref::getLanguageCode();
    if (code.empty()) code = LANGUAGE_CODE_ENGLISH;
    // A code the game has no texts for would show raw keys everywhere. The stored code is kept (the
    // player may still pick a language); the warning comes once per code, not at every scene start.
    if (code != LANGUAGE_CODE_ENGLISH && !eng::LocalizationTable::instance().hasLanguage(code)) {
        if (code != unknownLanguageWarned) {
            logWarning("unknown language code \"" + code + "\", the default language \"" +
                       LANGUAGE_CODE_ENGLISH + "\" is used");
            unknownLanguageWarned = code;
        }
        code = LANGUAGE_CODE_ENGLISH;
    }
    setLanguage(code);
}

void LocalizationManager::init() {
    selectStoredLanguage();

    SetParameterValue(PARAM_WORLD_NAME, getString(PARAM_WORLD_NAME));
    SetParameterValue(PARAM_GOD_NAME, getString(PARAM_GOD_NAME));

    GameData* saved = GameData::Instance;
    if (!saved) {
        logWarning("GameData instance is null!");
        return;
    }
    setPlayerName(saved->playerName);
    setNotorietyValue(saved->notoriety);
    // The guild jobs of a first start are made before the player has chosen a language, and a
    // change of language must not leave them in the old one: they carry the guild's name in the
    // language now selected.
    const std::string guild = Quest::guildOwnerName();
    for (const QuestPtr& job : saved->guildQuests)
        if (job) job->ownerName = guild;
}

std::string LocalizationManager::getString(std::string_view key, const TextArgs& args) {
    LocalizationManager& self = instance();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].text) self.SetParameterValue(std::to_string(i), *args[i].text);
    }
    std::optional<std::string> text = eng::LocalizationTable::instance().translate(key, true);
    if (text && !text->empty()) return *text;
    logWarning("cannot get the key: " + std::string(key));
    return std::string(key);
}

void LocalizationManager::SetParameterValue(const std::string& ParamName, std::string ParamValue) {
    paramDic[ParamName] = std::move(ParamValue);
}

void LocalizationManager::setParameterValue(const std::string& key, std::string val) {
    instance().SetParameterValue(key, std::move(val));
}

std::optional<std::string> LocalizationManager::GetParameterValue(std::string_view ParamName) const {
    auto it = paramDic.find(ParamName);
    if (it == paramDic.end()) return std::nullopt;
    return it->second;
}

void LocalizationManager::setPlayerName(const std::optional<std::string>& aName) {
    std::string name = (aName && !isBlank(*aName)) ? *aName : std::string("[") + PARAM_PLAYER_NAME + "]";
    if (GameData::Instance) GameData::Instance->playerName = name;
    SetParameterValue(PARAM_PLAYER_NAME, name);
}

void LocalizationManager::setNotorietyValue(int aVal) { SetParameterValue(PARAM_NOTORIETY_VALUE, std::to_string(aVal)); }

std::string LocalizationManager::getLanguage() { return eng::LocalizationTable::instance().language(); }

void LocalizationManager::setLanguage(std::string languageCode) {
    eng::LocalizationTable::instance().setLanguage(std::move(languageCode));
}

std::vector<std::string> LocalizationManager::getDefaultLanguageCodeList() {
    return {LANGUAGE_CODE_ENGLISH, LANGUAGE_CODE_CHINESE_TRADITIONAL};
}

void LocalizationManager::onEnabled() {
    auto& table = eng::LocalizationTable::instance();
    if (!table.hasParamSource(this)) table.addParamSource(this);
    table.refreshAll(true);
}

void LocalizationManager::onDisabled() { eng::LocalizationTable::instance().removeParamSource(this); }

void LocalizationManager::log(std::string_view str) { eng::Log::info(str); }
void LocalizationManager::logWarning(std::string_view str) { eng::Log::warning(str); }
void LocalizationManager::logError(std::string_view str) { eng::Log::error(str); }
