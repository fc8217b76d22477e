#pragma once
// eng::LocalizationTable: the one table of player-visible texts of a run.
//
// Data: <assets>/Localization/<code>.json, a flat JSON object from term to text. A term is either a
// section and a key ("Popup/S_ALERT_X") or a bare key ("S_X"); sections are nothing but a prefix of
// the term, so the table never guesses one.
//
// Parameters: a text may hold tags "{[" + name + "]}". translate(term, true) replaces each tag whose
// name one of the registered ParamSources knows (the first source, in registration order, that has
// a value wins). A tag nobody knows stays as it is, so the game can treat it as a nested key. Values
// are inserted as they are and never scanned again: a player name that happens to contain "{[" can
// neither expand nor loop.
//
// Screen texts: anything that shows a localised text registers a LocalizedTarget; refreshAll calls
// every one of them so they can look their term up again (after a language change, or forced).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A source of parameter values for the tags of translated texts.
struct ParamSource {
    virtual ~ParamSource() = default;
    virtual std::optional<std::string> param(std::string_view name) const = 0;
};

// A localised text on screen: re-sets itself from its term when asked.
struct LocalizedTarget {
    virtual ~LocalizedTarget() = default;
    virtual void refreshLocalized() = 0;
};

// Reads the term table of one language from <assetsDir>/Localization/<code>.json. A code that is not
// a plain language tag ([A-Za-z]{2,3} then any number of "-" + 2..8 letters or digits) is refused
// without touching the file system, so a stored or received code can never name another file.
// Gives nullopt (with a log line) for a refused code, a missing or unreadable file, text that is not
// JSON or JSON that is not an object; properties whose value is not a text are skipped with a warning.
std::optional<std::map<std::string, std::string, std::less<>>> loadLocalizationFile(
    const std::string& assetsDir, std::string_view code);

// Whether `code` is a language tag of the accepted form (see above).
bool isPlainLanguageTag(std::string_view code);

// Replaces the "{[name]}" tags of `text` that `lookup` answers; unknown tags and an unclosed "{["
// stay as they are.
template <class Lookup>
std::string applyParamTags(std::string_view text, const Lookup& lookup);

class LocalizationTable {
public:
    using Terms = std::map<std::string, std::string, std::less<>>;

    // The table of the run. Statics::resetAll() puts it back to its first state.
    static LocalizationTable& instance();

    // Where the Localization folder lives; defaults to the build's assets directory. Changing it
    // drops the loaded terms, so the next translation reads the files again.
    void setAssetsDir(std::string dir);
    const std::string& assetsDir() const { return assetsDir_; }

    // Selects the language and loads its terms. An unchanged code keeps the loaded terms. When the
    // language really changed, the registered screen texts are refreshed.
    void setLanguage(std::string code);
    const std::string& language() const { return language_; }

    // Whether the language has terms: its file was read (now, the first time it is asked for) or
    // they were set. A code refused as a language tag, or without a readable file, has none.
    bool hasLanguage(std::string_view code) const;

    // Replaces the terms of a language as if they had been read from its file (tools and tests).
    void setTerms(std::string code, Terms terms);

    // The text of `term` in the current language; nullopt when the language has no such term.
    std::optional<std::string> translate(std::string_view term, bool applyParams = true) const;

    // Sources are not owned; adding one twice keeps the first registration only.
    void addParamSource(const ParamSource* source);
    void removeParamSource(const ParamSource* source);
    bool hasParamSource(const ParamSource* source) const;

    // Targets are not owned; a target must remove itself before it dies.
    void addTarget(LocalizedTarget* target);
    void removeTarget(LocalizedTarget* target);

    // Asks every registered target to re-set its text. Without `force` this happens only when the
    // language differs from the one of the last refresh. Targets may add or remove targets meanwhile:
    // a removed one is not called any more, an added one waits for the next refresh.
    void refreshAll(bool force);

    void reset();

private:
    LocalizationTable();
    const Terms* currentTerms() const { return termsOf(language_); }
    const Terms* termsOf(std::string_view code) const;

    std::string assetsDir_;
    std::string language_;
    std::string refreshedLanguage_;
    bool everRefreshed_ = false;
    mutable std::map<std::string, std::optional<Terms>, std::less<>> cache_;
    std::vector<const ParamSource*> sources_;
    std::vector<LocalizedTarget*> targets_;
};

template <class Lookup>
std::string applyParamTags(std::string_view text, const Lookup& lookup) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find("{[", pos);
        if (open == std::string_view::npos) break;
        size_t close = text.find("]}", open + 2);
        if (close == std::string_view::npos) break;
        out.append(text.substr(pos, open - pos));
        std::string_view name = text.substr(open + 2, close - open - 2);
        std::optional<std::string> value = lookup(name);
        if (value) {
            out += *value;
        } else {
            out.append(text.substr(open, close + 2 - open));
        }
        pos = close + 2;
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace eng
