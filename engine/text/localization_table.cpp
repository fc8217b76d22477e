/*
 * Loads the term tables, looks terms up in them and tells the screen texts when to look again.
 * Every lookup goes through termsOf(), which reads a language's file on first need and caches the
 * outcome, good or bad. setLanguage() stores the code, loads the terms and only then refreshes the
 * targets, so that they already find the new texts. Sources and targets are plain pointers whose
 * owners must take them out in time.
 */
#include "engine/text/localization_table.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/codec/json.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "game_settings.hpp"

namespace eng {
namespace {

bool isAsciiAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiAlnum(char c) { return isAsciiAlpha(c) || (c >= '0' && c <= '9'); }

// Registered during static initialisation. The table itself is a function-local static, so it is
// built on first use and the order of initialisation does not matter.
const bool kResetRegistered = Statics::onReset([] { LocalizationTable::instance().reset(); });

}  // namespace

bool isPlainLanguageTag(std::string_view code) {
    size_t i = 0;
    while (i < code.size() && isAsciiAlpha(code[i])) ++i;
    // The language part has 2 or 3 letters: "en" passes, "e" and "engl" do not.
    if (i < 2 || i > 3) return false;
    while (i < code.size()) {
        if (code[i] != '-') return false;
        // Steps over the hyphen first, so a trailing one leaves a part of length 0 and is refused:
        // "zh-Hant-TW" passes, "en-" does not.
        size_t start = ++i;
        while (i < code.size() && isAsciiAlnum(code[i])) ++i;
        size_t len = i - start;
        if (len < 2 || len > 8) return false;
    }
    return true;
}

std::optional<LocalizationTable::Terms> loadLocalizationFile(const std::string& assetsDir,
                                                             std::string_view code) {
    if (!isPlainLanguageTag(code)) {
        Log::warning("refused language code \"" + std::string(code) + "\": not a language tag");
        return std::nullopt;
    }
    std::string path = assetsDir + "/Localization/" + std::string(code) + ".json";
    // Binary mode hands the parser the file's bytes without newline conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::warning("no localisation file: " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<Json> json = Json::parse(text.str(), &error);
    if (!json) {
        Log::error("localisation file is not JSON: " + path + ": " + error);
        return std::nullopt;
    }
    if (!json->isObject()) {
        Log::error("localisation file is not a JSON object: " + path);
        return std::nullopt;
    }
    LocalizationTable::Terms terms;
    for (const std::string& key : json->keys()) {
        std::optional<std::string> value = (*json)[key].asString();
        if (!value) {
            Log::warning("localisation term is not a text: " + key + " in " + path);
            continue;
        }
        terms[key] = std::move(*value);
    }
    return terms;
}

LocalizationTable& LocalizationTable::instance() {
    static LocalizationTable table;
    return table;
}

LocalizationTable::LocalizationTable() : assetsDir_(game_settings::kAssetsDir) {}

// Registrations go as well as terms, so sources and targets that live on must be added again.
void LocalizationTable::reset() {
    assetsDir_ = game_settings::kAssetsDir;
    language_.clear();
    refreshedLanguage_.clear();
    everRefreshed_ = false;
    cache_.clear();
    sources_.clear();
    targets_.clear();
}

void LocalizationTable::setAssetsDir(std::string dir) {
    assetsDir_ = std::move(dir);
    // Tables put in by setTerms() are dropped too. The targets are not refreshed here.
    cache_.clear();
}

void LocalizationTable::setLanguage(std::string code) {
    if (code == language_) return;
    language_ = std::move(code);
    currentTerms();  // loads now, so a missing file is reported when the language is chosen
    refreshAll(false);
}

// Also replaces a remembered failed load, so a language without a file can be given terms. Texts
// on screen keep their old wording until a refresh.
void LocalizationTable::setTerms(std::string code, Terms terms) { cache_[std::move(code)] = std::move(terms); }

bool LocalizationTable::hasLanguage(std::string_view code) const { return termsOf(code) != nullptr; }

const LocalizationTable::Terms* LocalizationTable::termsOf(std::string_view code) const {
    auto it = cache_.find(code);
    if (it == cache_.end()) {
        // Stays empty when loading fails and is cached that way: the warning comes once, and the
        // file is not tried again until the cache is dropped. The empty code, meaning no language
        // chosen yet, is cached without a load or a warning.
        std::optional<Terms> loaded;
        if (!code.empty()) loaded = loadLocalizationFile(assetsDir_, code);
        it = cache_.emplace(std::string(code), std::move(loaded)).first;
    }
    // Map nodes do not move, so the pointer survives the loading of other languages, but not
    // setAssetsDir() or reset().
    return it->second ? &*it->second : nullptr;
}

std::optional<std::string> LocalizationTable::translate(std::string_view term, bool applyParams) const {
    const Terms* terms = currentTerms();
    if (!terms) return std::nullopt;
    auto it = terms->find(term);
    if (it == terms->end()) return std::nullopt;
    if (!applyParams) return it->second;
    return applyParamTags(it->second, [this](std::string_view name) -> std::optional<std::string> {
        for (const ParamSource* source : sources_) {
            // An empty text counts as a value and ends the search; only nullopt passes the
            // question to the next source.
            if (std::optional<std::string> value = source->param(name)) return value;
        }
        return std::nullopt;
    });
}

void LocalizationTable::addParamSource(const ParamSource* source) {
    if (source && !hasParamSource(source)) sources_.push_back(source);
}

void LocalizationTable::removeParamSource(const ParamSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

bool LocalizationTable::hasParamSource(const ParamSource* source) const {
    return std::find(sources_.begin(), sources_.end(), source) != sources_.end();
}

void LocalizationTable::addTarget(LocalizedTarget* target) {
    if (target && std::find(targets_.begin(), targets_.end(), target) == targets_.end()) {
        targets_.push_back(target);
    }
}

void LocalizationTable::removeTarget(LocalizedTarget* target) {
    targets_.erase(std::remove(targets_.begin(), targets_.end(), target), targets_.end());
}

void LocalizationTable::refreshAll(bool force) {
    // Before the first refresh both codes may be empty and equal, so the flag is needed to let
    // that refresh through.
    if (!force && everRefreshed_ && refreshedLanguage_ == language_) return;
    everRefreshed_ = true;
    // Recorded before the targets run, so an unforced refreshAll() called from inside a target
    // returns at once instead of recursing.
    refreshedLanguage_ = language_;
    // The loop walks a copy because a target may change targets_ while it is called.
    const std::vector<LocalizedTarget*> snapshot = targets_;
    for (LocalizedTarget* target : snapshot) {
        // Compares the pointer only: a target removed by an earlier call may already be destroyed
        // and must not be touched.
        if (std::find(targets_.begin(), targets_.end(), target) == targets_.end()) continue;
        target->refreshLocalized();
    }
}

}  // namespace eng
