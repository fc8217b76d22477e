/*
 * Checks a source tree for texts, data rows, button operations and templates that do not fit
 * together, and gathers each finding as one line of a Report. Sources are read first and the
 * parameter names are taken from them, since the text checks must tell a parameter from a key. The
 * text, table and map checks need each language file and are skipped when one cannot be loaded;
 * handlers and templates are checked either way. A string that looks like a text key becomes a
 * KeyRef, and `require` looks that up in each language. The text functions of the game are run as
 * well, with the shared localization table pointed at the tree and put back afterwards.
 */
#include "tools/assetcheck/AssetCheck.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "engine/codec/json.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/platform/log.hpp"
#include "engine/testing/log_capture.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/text/localization_table.hpp"
#include "engine/ui/controls.hpp"
#include "game/core/Const.hpp"
#include "game/core/EnumTable.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Goods.hpp"
#include "game/model/Item.hpp"
#include "game/model/ItemAttribute.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/model/Magic.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/progression/Achievement.hpp"
#include "game/progression/Quest.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtilsText.hpp"
#include "game/world/MapZone.hpp"
#include "tools/assetcheck/SourceScan.hpp"

namespace assetcheck {
namespace {

namespace fs = std::filesystem;
using Terms = eng::LocalizationTable::Terms;

// The built-in languages: the game ships a term file for each, the first is the reference.
std::vector<std::string> languages() { return LocalizationManager::getDefaultLanguageCodeList(); }
// checkTextFunctions recognises a missed lookup by a log line that begins with these words and
// takes the rest as the term. The two wordings must stay the same, or misses would pass unnoticed.
constexpr std::string_view kMissingKeyLog = "cannot get the key: ";

// ------------------------------------------------------------------ the term files

struct Languages {
    // Holds just the files that loaded. The checks that read it run after loadLanguages has
    // succeeded, so they may count on an entry for each language.
    std::map<std::string, Terms> terms;  // per language code
    std::set<std::string> params;        // parameter names the code fills in (never keys)
};

// "{[name]}" tags of a text, in order.
std::vector<std::string> tagsOf(std::string_view text) {
    std::vector<std::string> tags;
    size_t pos = 0;
    while ((pos = text.find("{[", pos)) != std::string_view::npos) {
        size_t close = text.find("]}", pos + 2);
        if (close == std::string_view::npos) break;
        tags.emplace_back(text.substr(pos + 2, close - pos - 2));
        pos = close + 2;
    }
    return tags;
}

// Enumerations mark the start and end of their ranges with names in capitals ("NEGATIVE_BEGIN").
bool isRangeMarker(std::string_view name) {
    // A name needs at least one lower-case letter to count as a value, so "NEGATIVE_BEGIN" is a
    // marker and "Fire" is not.
    return std::none_of(name.begin(), name.end(), [](char ch) { return std::islower(static_cast<unsigned char>(ch)); });
}

// Plain decimal digits only: an empty text, a sign or a point makes it no number.
bool isNumber(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A reference to a text: a full term ("Popup/S_X"), a bare key ("S_X", filed by the lookups under
// the section its prefix names, or at the top level, or under "Popup/" by the pop-ups), or a family
// prefix ending in "_" to which the code appends a name or a number.
struct KeyRef {
    // A section given in the reference is final; without one, `candidates` tries several places.
    std::string section;  // with its "/", empty for a bare key
    std::string key;
    // The trailing underscore is the whole test: "S_ZODIAC_" is a family, "S_ZODIAC" a single key.
    bool family() const { return !key.empty() && key.back() == '_'; }
    // The order matters to callers: `shown` names the first entry in messages, and checkArguments
    // stops at the first that exists. A bare "S_X" with no detected section gives "S_X" and then
    // "Popup/S_X". The list is never empty.
    std::vector<std::string> candidates() const {
        if (!section.empty()) return {section + key};
        std::vector<std::string> out;
        std::string_view detected = MyUtils::getSectionOfKey(key);
        if (!detected.empty()) out.push_back(std::string(detected) + key);
        out.push_back(key);
        out.push_back("Popup/" + key);
        return out;
    }
    std::string shown() const { return candidates().front(); }
};

// A key reference is an optional section (a capitalised word and "/") and "S_" followed by
// capitals, digits and underscores.
std::optional<KeyRef> keyRefOf(std::string_view text) {
    // "Popup/S_OK" splits into the section "Popup/" and the key "S_OK". Only the first slash
    // splits; a second one stays in the key, where it is no allowed character, so the text is
    // refused.
    std::string_view section, key = text;
    if (size_t slash = text.find('/'); slash != std::string_view::npos) {
        section = text.substr(0, slash + 1);
        key = text.substr(slash + 1);
        // The test for a slash at position 0 refuses an empty section word. The letters are
        // checked up to, but not including, the slash that the section keeps at its end.
        if (slash == 0 || !std::isupper(static_cast<unsigned char>(section[0])) ||
            !std::all_of(section.begin(), section.end() - 1, [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }))
            return std::nullopt;
    }
    auto keyChar = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'; };
    // "S_" alone and "S__X" are refused: the third character must be there and must not be an
    // underscore. The length is tested first, so that key[2] is within the text.
    if (key.size() < 3 || key.substr(0, 2) != "S_" || key[2] == '_' || !std::all_of(key.begin(), key.end(), keyChar))
        return std::nullopt;
    return KeyRef{std::string(section), std::string(key)};
}

// One matching candidate is enough. A family counts as present if at least one term begins with
// its prefix; which names the code appends to it is not known here.
bool has(const Terms& terms, const KeyRef& ref) {
    for (const std::string& term : ref.candidates()) {
        if (!ref.family()) {
            if (terms.count(term)) return true;
        } else {
            // Terms are sorted, so those sharing a prefix stand together and lower_bound gives the
            // first of them. If the term it finds does not begin with the prefix, none does.
            auto it = terms.lower_bound(term);
            if (it != terms.end() && it->first.rfind(term, 0) == 0) return true;
        }
    }
    return false;
}

// Good for a single `run`, which moves the report out. The checks are separate methods that share
// the sources, the terms, the cache of tables and the report.
class Checker {
public:
    explicit Checker(fs::path root) : root_(std::move(root)) {}

    Report run() {
        // The two sets stay apart because key literals, parameters and bound operation names are
        // looked for in game and content code, while the engine's sources serve only to find
        // declared handlers.
        code_ = readSources(root_, {"game", "content"});
        engineCode_ = readSources(root_, {"engine"});
        if (code_.empty()) problem("no source files under " + (root_ / "game").string());
        // Must come before the text checks: checkTags and checkKeyLiterals pass over the names
        // gathered here and would otherwise report them as unknown tags or missing keys.
        collectParams();
        // With a language missing, the checks inside would report each of its terms, and
        // checkLanguagesAgree would throw when it asks for a reference that is not there.
        if (loadLanguages()) {
            checkLanguagesAgree();
            checkTags();
            checkKeyLiterals();
            checkTables();
            checkMapTexts();
            checkConversationKeys();
            checkTextFunctions();
        }
        checkHandlers();
        checkTemplates();
        // A member is not moved by a plain return, hence the explicit move.
        return std::move(report_);
    }

private:
    fs::path root_;
    std::vector<SourceFile> code_, engineCode_;
    Languages lang_;
    Report report_;
    // Texts already reported; see `problem`.
    std::set<std::string> reported_;
    // An entry without a value marks a table that could not be read, so it is neither read nor
    // reported again. A std::map leaves its elements in place when others are added, and
    // checkTables relies on that: it holds references to two tables while loading more.
    std::map<std::string, std::optional<eng::Json>> tables_;

    void problem(std::string text) {
        // The same finding can be reached by several ways, such as a key used twice in one row.
        // The set lets the first through and drops later ones, while the vector keeps the order in
        // which they were found.
        if (reported_.insert(text).second) report_.problems.push_back(std::move(text));
    }

    fs::path assets() const { return root_ / "assets"; }

    // A reference the assets must answer in every language.
    void require(const KeyRef& ref, const std::string& where, const std::string& what = "text key") {
        // Each language is tried on its own, so a key absent from two files gives two problems. A
        // family is shown with "*" after its prefix.
        for (const auto& [code, terms] : lang_.terms) {
            if (has(terms, ref)) continue;
            problem(where + ": " + what + " \"" + ref.shown() + (ref.family() ? "*" : "") + "\" is missing in " +
                    code + ".json");
        }
    }

    void collectParams() {
        // PARAM_X = "name": the names LocalizationManager fills in.
        for (const SourceFile& f : code_) {
            // Takes definitions such as PARAM_X = "name" and ignores other uses: the identifier
            // must be followed by "=" and then a string. A comparison fails that test, because its
            // second "=" stands where the quote should be.
            for (size_t p = f.code.find("PARAM_"); p != std::string::npos; p = f.code.find("PARAM_", p + 6)) {
                size_t i = skipSpace(f.code, p + identAt(f.code, p).size());
                if (i >= f.code.size() || f.code[i] != '=') continue;
                i = skipSpace(f.code, i + 1);
                size_t end = f.code.find('"', i + 1);
                if (i < f.code.size() && f.code[i] == '"' && end != std::string::npos)
                    lang_.params.insert(f.code.substr(i + 1, end - i - 1));
            }
        }
    }

    bool loadLanguages() {
        bool ok = true;
        for (const std::string& code : languages()) {
            // A new capture for each file, so that the last line it holds gives the reason for
            // this file and not for an earlier one.
            eng::LogCapture why;
            // The reason goes into the report, so the console is silent during the load and
            // switched on again straight after it.
            eng::Log::setConsole(false);
            auto terms = eng::loadLocalizationFile(assets().string(), code);
            eng::Log::setConsole(true);
            if (!terms) {
                problem("assets/Localization/" + code + ".json: not read (" +
                        (why.lines().empty() ? std::string("no reason given") : why.lines().back().text) + ")");
                // The loop goes on after a failure, so one run names each file that cannot be
                // read.
                ok = false;
                continue;
            }
            lang_.terms[code] = std::move(*terms);
        }
        return ok;
    }

    // Every language has the terms of the reference language, none else, with the same parameters.
    void checkLanguagesAgree() {
        // The first language is the measure. It goes through the same loop for the test on empty
        // texts, and is recognised by its address so that it is not compared with itself.
        const Terms& reference = lang_.terms.at(languages().front());
        const std::string referenceFile = languages().front() + ".json";
        for (const auto& [code, terms] : lang_.terms) {
            for (const auto& [term, text] : terms) {
                if (text.empty()) problem("assets/Localization/" + code + ".json: \"" + term + "\" is empty");
                if (&terms == &reference) continue;
                auto other = reference.find(term);
                if (other == reference.end()) {
                    problem("assets/Localization/" + code + ".json: \"" + term + "\" is not in " + referenceFile);
                    continue;
                }
                // The tags are sorted before they are compared, because a translation may put its
                // parameters in another order. Repeats still count: {[0]} twice is not the same as
                // {[0]} once.
                std::vector<std::string> a = tagsOf(other->second), b = tagsOf(text);
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
                if (a != b)
                    problem("assets/Localization/" + code + ".json: \"" + term +
                            "\" has other parameters than in " + referenceFile);
            }
            if (&terms == &reference) continue;
            // The loop above finds terms that the reference lacks; this one goes the other way and
            // finds those the language lacks.
            for (const auto& [term, text] : reference)
                if (!terms.count(term))
                    problem("assets/Localization/" + code + ".json: \"" + term + "\" of " + referenceFile + " is missing");
        }
    }

    // A tag that is neither a numbered argument nor a parameter the code fills in is a nested key
    // (the lookup with tag detection files it under its section).
    void checkTags() {
        for (const auto& [code, terms] : lang_.terms) {
            for (const auto& [term, text] : terms) {
                for (const std::string& tag : tagsOf(text)) {
                    // Numbered arguments and the names gathered by collectParams are filled in
                    // when the text is shown, so there is no term to look for.
                    if (tag.empty() || isNumber(tag) || lang_.params.count(tag)) continue;
                    auto ref = keyRefOf(tag);
                    if (!ref) {
                        problem("assets/Localization/" + code + ".json: \"" + term + "\" has the unknown tag {[" +
                                tag + "]}");
                        continue;
                    }
                    // Looked up first in the language whose text holds the tag. If it is missing
                    // there, `require` reports that language and any other that lacks the key too.
                    if (!has(terms, *ref))
                        require(*ref, "assets/Localization/" + code + ".json: \"" + term + "\"", "nested key");
                }
            }
        }
    }

    // A family prefix names texts only where the code goes on to build a key from it ("S_ZODIAC_" +
    // a name, or a variable set to it and then extended); elsewhere (a table of prefixes that the
    // lookup matches keys against) it names none.
    static bool extended(const SourceFile& f, const Literal& lit) {
        // The literal's position is that of its opening quote, so the next quote closes it. What
        // follows the close and what precedes the opening decide the answer.
        size_t end = f.code.find('"', lit.pos + 1);
        if (end == std::string::npos) return false;
        size_t next = f.code.find_first_not_of(" \t\r\n", end + 1);
        if (next == std::string::npos) return false;
        if (f.code[next] == '+') return true;
        size_t prev = f.code.find_last_not_of(" \t\r\n", lit.pos == 0 ? 0 : lit.pos - 1);
        // Accepts key = "S_ZODIAC_"; where both the "=" before and the ";" after are needed. A
        // prefix listed between commas or braces meets neither form and is left out.
        return f.code[next] == ';' && prev != std::string::npos && f.code[prev] == '=';
    }

    // A key written with its arguments ("KEY", {a, b}) must not show a numbered parameter beyond
    // them: that one would keep whatever an earlier text left in it.
    void checkArguments(const SourceFile& f, const Literal& lit, const KeyRef& ref) {
        const std::string& c = f.code;
        // Goes on only if the literal is followed by a comma and an opening brace. A key passed
        // without such a list says nothing about its arguments here and is not checked.
        size_t i = skipSpace(c, c.find('"', lit.pos + 1) + 1);
        if (i >= c.size() || c[i] != ',') return;
        i = skipSpace(c, i + 1);
        if (i >= c.size() || c[i] != '{') return;
        std::vector<std::string> args = callArgs(c, i);
        size_t given = args.size();
        // An empty list {} is read as one blank argument, which counts as none.
        if (given == 1 && std::all_of(args[0].begin(), args[0].end(), isSpace)) given = 0;
        for (const auto& [code, terms] : lang_.terms) {
            for (const std::string& term : ref.candidates()) {
                // The first candidate that exists is the one examined, and the break below leaves
                // the others alone.
                auto it = terms.find(term);
                if (it == terms.end()) continue;
                // With {a, b} two arguments are given, so {[0]} and {[1]} are in order and {[2]}
                // is reported. A number of more than six digits is taken as beyond the list
                // without being converted, which keeps std::stoul from throwing on a huge one.
                for (const std::string& tag : tagsOf(it->second))
                    if (isNumber(tag) && (tag.size() > 6 || std::stoul(tag) >= given))
                        problem(f.where(lit.pos) + ": \"" + term + "\" shows the parameter {[" + tag + "]} in " + code +
                                ".json but is given " + std::to_string(given) + " argument(s)");
                break;
            }
        }
    }

    void checkKeyLiterals() {
        for (const SourceFile& f : code_) {
            for (const Literal& lit : f.literals) {
                auto ref = keyRefOf(lit.text);
                // A bare literal can look like a key and still be the name of a parameter, which
                // has no term of its own. With a section in front it is always looked up.
                if (!ref || (ref->section.empty() && lang_.params.count(ref->key))) continue;
                if (ref->family() && !extended(f, lit)) continue;
                require(*ref, f.where(lit.pos));
                // A family stands for several texts, so there is no single one whose parameters
                // could be counted.
                if (!ref->family()) checkArguments(f, lit, *ref);
            }
        }
    }

    // ---------------------------------------------------------------- static tables

    // A table of assets/Data, read once.
    const std::optional<eng::Json>& table(const std::string& name) {
        // A cached entry is returned even when it is empty; callers test the optional and skip
        // their work.
        auto cached = tables_.find(name);
        if (cached != tables_.end()) return cached->second;
        // The empty entry is made before the file is read, so each failure below leaves it behind
        // as the mark of a table that cannot be used.
        std::optional<eng::Json>& json = tables_[name];
        auto text = readText(assets() / "Data" / name);
        if (!text) {
            problem("assets/Data/" + name + ": missing");
            return json;
        }
        std::string error;
        json = eng::Json::parse(*text, &error);
        if (!json || !json->isObject()) {
            problem("assets/Data/" + name + ": not a JSON object " + error);
            // A file that parses to an array or a number is dropped as well, so a table with a
            // value is an object to all callers.
            json.reset();
        }
        return json;
    }

    // A table may name a real value of an enumeration: neither its zero value, nor "Unknown", nor a
    // range marker.
    template <NamedEnum E>
    static bool isRealValue(const EnumEntry<E>& e) {
        return static_cast<int>(e.value) != 0 && e.name != "Unknown" && !isRangeMarker(e.name);
    }
    template <NamedEnum E>
    static bool namesValue(std::string_view name) {
        // The first entry with the name decides. A marker or "Unknown" is thus known to the
        // enumeration and still refused.
        for (const auto& e : EnumTable<E>::entries)
            if (e.name == name) return isRealValue(e);
        return false;
    }
    template <NamedEnum E>
    static bool numbersValue(const eng::Json& v) {
        // Only a whole number will do: the text "3" and the real 3.0 are both refused, even where
        // 3 is a value of the enumeration.
        if (v.kind() != eng::Json::Kind::Int) return false;
        for (const auto& e : EnumTable<E>::entries)
            if (static_cast<int>(e.value) == v.asInt()) return isRealValue(e);
        return false;
    }

    // Every text of a table that is a key (at any depth) must exist; a family prefix with a "count"
    // beside it stands for prefix + 1 .. count.
    void requireKeysIn(const eng::Json& v, const std::string& where, const eng::Json* row) {
        // An object hands itself down as `row`, while an array hands on the row it was given. So
        // in {"count": 3, "lines": ["S_X_"]} the prefix inside the array still sees the count and
        // requires S_X_1, S_X_2 and S_X_3.
        if (v.isObject()) {
            for (const std::string& k : v.keys()) requireKeysIn(v[k], where + "." + k, &v);
        } else if (v.isArray()) {
            for (size_t i = 0; i < v.size(); ++i) requireKeysIn(v.at(i), where, row);
        } else if (auto text = v.asString()) {
            auto ref = keyRefOf(*text);
            if (!ref) return;
            if (ref->family() && row && (*row)["count"].kind() == eng::Json::Kind::Int) {
                // The count is included and numbering starts at 1, so a count of 0 requires
                // nothing. Without a whole "count" the other branch is content with one term of
                // the family.
                for (int i = 1; i <= (*row)["count"].asInt(); ++i)
                    require(KeyRef{ref->section, ref->key + std::to_string(i)}, where);
            } else {
                require(*ref, where);
            }
        }
    }

    using NameCheck = std::function<bool(std::string_view)>;
    using ValueCheck = std::function<bool(const eng::Json&)>;

    void expect(bool ok, const std::string& where, const std::string& what) {
        if (!ok) problem(where + ": " + what);
    }

    void eachIn(const eng::Json& list, const std::string& where, const std::string& what, const ValueCheck& check) {
        // A field may hold a list or a single value, which is checked as a list of one. A null
        // field passes without a word, so these fields are optional.
        if (!list.isArray()) {
            if (!list.isNull()) check(list) ? void() : problem(where + ": unknown " + what + " " + list.dump());
            return;
        }
        for (size_t i = 0; i < list.size(); ++i)
            if (!check(list.at(i))) problem(where + ": unknown " + what + " " + list.at(i).dump());
    }

    static ValueCheck byName(const NameCheck& names) {
        // Turns a check on names into one on JSON values; a value that is not a string fails. The
        // check is captured by copy, because the returned function is used after the parameter has
        // gone.
        return [names](const eng::Json& v) {
            auto s = v.asString();
            return s && names(*s);
        };
    }

    void checkTables() {
        // One line for each data file: how its row names are checked, and a function for the
        // fields that refer to something else. That function may be null, in which case only row
        // names, text keys and the form of numbers are checked.
        struct Table {
            const char* file;
            const char* rowKind;
            NameCheck rowName;
            std::function<void(Checker&, const std::string& where, const eng::Json& row)> fields;
        };
        auto species = byName(namesValue<MonsterType>);
        // Loaded ahead of the loop because the towns refer to areas. The lambdas keep a reference
        // to the cached entry, and the loop later gets the same one.
        const std::optional<eng::Json>& areasTable = table("map_area_data.json");
        NameCheck isArea = [&areasTable](std::string_view name) {
            // An area must be a value of the enumeration and also have a row of its own, so a town
            // cannot name an area without data. If the file could not be read, each area named by
            // a town is reported.
            return namesValue<MapAreaType>(name) && areasTable && areasTable->has(name);
        };
        const std::optional<eng::Json>& questsTable = table("quests_data.json");
        const Table tables[] = {
            {"monsters_data.json", "species", namesValue<MonsterType>,
             [](Checker& c, const std::string& w, const eng::Json& row) {
                 c.eachIn(row["skill"], w + ".skill", "skill", numbersValue<SkillType>);
                 const eng::Json& talent = row["talent"];
                 // The number 0 is let through here as "no talent", since numbersValue refuses the
                 // zero value of an enumeration.
                 if (!(talent.kind() == eng::Json::Kind::Int && talent.asInt() == 0))
                     c.eachIn(talent, w + ".talent", "talent", numbersValue<TalentType>);
             }},
            {"skills_data.json", "skill", namesValue<SkillType>, nullptr},
            {"magics_data.json", "magic", namesValue<MagicType>, nullptr},
            {"talent_data.json", "talent", namesValue<TalentType>, nullptr},
            {"items_data.json", "item", namesValue<ItemType>,
             [](Checker& c, const std::string& w, const eng::Json& row) {
                 for (const std::string& k : row["attr"].keys())
                     c.expect(namesValue<AttributeType>(k), w + ".attr", "unknown attribute " + k);
                 // Object keys are text, so the material numbers are converted first. A key that
                 // does not start with a number becomes 0, which numbersValue refuses, and is
                 // therefore reported.
                 for (const std::string& k : row["mat"].keys())
                     c.expect(numbersValue<ItemMaterialType>(eng::Json(std::atoi(k.c_str()))), w + ".mat",
                              "unknown material " + k);
             }},
            {"goods_data.json", "goods", namesValue<GoodsType>, nullptr},
            {"achievements_data.json", "achievement", namesValue<AchievementType>, nullptr},
            {"map_area_data.json", "map area", namesValue<MapAreaType>,
             [species](Checker& c, const std::string& w, const eng::Json& row) {
                 c.eachIn(row, w, "species", species);
             }},
            {"cities_data.json", "town",
             [](std::string_view name) {
                 // Towns share the enumeration of zones with other places, so a known zone name is
                 // not enough: it must be a city or a village.
                 auto zone = enumFromName<MapZoneType>(name);
                 return zone && (MapZone::isCity(*zone) || MapZone::isVillage(*zone));
             },
             [isArea](Checker& c, const std::string& w, const eng::Json& row) {
                 // Both area fields go through isArea, which asks for a row in map_area_data.json
                 // as well as a name.
                 c.eachIn(row["belong_area"], w + ".belong_area", "map area", byName(isArea));
                 c.eachIn(row["nearby_areas"], w + ".nearby_areas", "map area", byName(isArea));
                 c.eachIn(row["goods_type"], w + ".goods_type", "goods", byName(namesValue<GoodsType>));
             }},
            {"story_data.json", "story chapter", namesValue<Const::StoryChapter>, nullptr},
            {"quests_data.json", "quest", [](std::string_view name) { return !name.empty(); },
             [species, &questsTable](Checker& c, const std::string& w, const eng::Json& row) {
                 c.eachIn(row["type"], w + ".type", "quest type", byName(namesValue<QuestType>));
                 c.eachIn(row["enemies"], w + ".enemies", "species", [](const eng::Json& v) {
                     return numbersValue<MonsterType>(v);
                 });
                 for (const char* field : {"req_quest_id", "trigger_quest_id"})
                     c.eachIn(row[field], w + "." + field, "quest", byName([&questsTable](std::string_view q) {
                                  // Quests have no enumeration; the table's own row names are the
                                  // list of valid identifiers for these two fields.
                                  return questsTable && questsTable->has(q);
                              }));
                 c.eachIn(row["trigger_story_id"], w + ".trigger_story_id", "story chapter",
                          byName(namesValue<Const::StoryChapter>));
                 // A story quest's name and hint in the journal are keys made from its identifier.
                 auto type = enumFromName<QuestType>(row["type"].asString().value_or(""));
                 // An unknown type has been reported above already, so no key is required for it.
                 // General quests and those of the other kind are left out too.
                 if (type && !Quest::isGeneralType(*type) && !Quest::isOthersType(*type)) {
                     // `where` is built in the loop below as the file, ": " and the row name, so
                     // the identifier is what follows the last ": ". A change to that format must
                     // be followed here.
                     const std::string id = w.substr(w.rfind(": ") + 2);
                     std::string upper = id;
                     for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                     // The name keeps the identifier as written and the hint has it in capitals:
                     // "ab_1" gives S_QUEST_NAME_ab_1 and S_QUEST_MSG_AB_1_INFO. The KeyRef is
                     // made directly because keyRefOf would refuse the small letters.
                     c.require(KeyRef{"Quest/", "S_QUEST_NAME_" + id}, w, "quest name");
                     c.require(KeyRef{"Quest/", "S_QUEST_MSG_" + upper + "_INFO"}, w, "quest hint");
                 }
                 for (const std::string& k : row["consume_mat"].keys())
                     c.expect(numbersValue<ItemMaterialType>(eng::Json(std::atoi(k.c_str()))), w + ".consume_mat",
                              "unknown material " + k);
             }},
        };
        for (const Table& t : tables) {
            const std::optional<eng::Json>& data = table(t.file);
            // `table` has reported the file already.
            if (!data) continue;
            for (const std::string& name : data->keys()) {
                std::string where = "assets/Data/" + std::string(t.file) + ": " + name;
                const eng::Json& row = (*data)[name];
                // A row whose name is unknown is reported once and left, so its fields and text
                // keys add no further lines.
                if (!t.rowName(name)) {
                    problem(where + ": unknown " + t.rowKind + " \"" + name + "\"");
                    continue;
                }
                if (t.fields) t.fields(*this, where, row);
                requireKeysIn(row, where, nullptr);
            }
            // Needs the table as a whole, since it compares the same field across rows.
            checkRealsHaveAPoint(t.file, *data);
        }
    }

    // ---------------------------------------------------------------- map files

    // The lines a map file gives its objects to say (in their bubble or in a conversation), and a
    // teacher's line once the lesson is paid for.
    void checkMapTexts() {
        const fs::path dir = assets() / "Maps";
        // A tree without maps is accepted and gives no problem.
        if (!fs::is_directory(dir)) return;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".json" && e.path().filename() != "tileset.json") files.push_back(e.path());
        // A directory is listed in no set order; sorting keeps the report the same from run to
        // run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string where = "assets/Maps/" + file.filename().string();
            auto text = readText(file);
            std::string error;
            // A file that cannot be read and one that does not parse both end as no value; only
            // the second adds an error text to the message.
            std::optional<eng::Json> map = text ? eng::Json::parse(*text, &error) : std::nullopt;
            if (!map) {
                problem(where + ": not read " + error);
                continue;
            }
            // Declared as a std::function because it calls itself for the children of an object,
            // at whatever depth they lie.
            std::function<void(const eng::Json&)> walk = [&](const eng::Json& objects) {
                for (size_t i = 0; i < objects.size(); ++i) {
                    const eng::Json& o = objects.at(i);
                    const eng::Json& f = o["fields"];
                    const std::string at = where + ": object \"" + o["name"].asString().value_or("") + "\"";
                    for (const char* field : {"displayMessage", "questUncompletedMsg", "failedMsg"}) {
                        // Plain text in one of these fields is allowed: what does not have the
                        // form of a key is passed over.
                        auto ref = keyRefOf(f[field].asString().value_or(""));
                        if (!ref) continue;
                        require(*ref, at + "." + field);
                        // Either the object's kind or the type among its fields can mark a
                        // teacher.
                        const bool teacher = o["kind"].asString() == std::optional<std::string>("Teacher") ||
                                             f["type"].asString() == std::optional<std::string>("Teacher");
                        // Only the displayed line has a paid form: "S_X" also requires "S_X_PAID",
                        // in the same section.
                        if (teacher && std::string_view(field) == "displayMessage")
                            require(KeyRef{ref->section, ref->key + "_PAID"}, at + ".displayMessage (paid)");
                    }
                    walk(o["children"]);
                }
            };
            walk((*map)["objects"]);
        }
    }

    // ---------------------------------------------------------------- conversations

    // The lines the characters, hostages and mazes hand the conversation player, by their
    // conversation: the praise, the fights, the wanted-item job's offer, answers, thanks and
    // failure, the materials' hand-over, the trial, the re-offer, the rescue and the maze arrival.
    void checkConversationKeys() {
        // These are whole keys, so each must exist as it stands. The list is kept by hand: a line
        // that is not in it is not looked at by this method.
        static const char* const kLines[] = {
            "S_STORY_MSG_PRAISE_HERO_1", "S_STORY_MSG_PRAISE_HERO_2",
            "S_CHAR_MSG_FIGHT", "S_CHAR_MSG_FIGHT_WITH_MONSTER", "S_CHAR_MSG_MEET_ENEMY_AGAIN",
            "S_QUEST_MSG_RETRIEVE_WANTED_ITEM_1", "S_QUEST_MSG_RETRIEVE_WANTED_ITEM_2",
            "S_QUEST_MSG_ACCEPT_1P", "S_QUEST_MSG_DENY_1P", "S_QUEST_MSG_THANK_FOR_RANDOM_JOB",
            "S_QUEST_MSG_CREATE_RANDOM_JOB_FAILED",
            "S_QUEST_MSG_REQ_MATERIALS_ENOUGH", "S_QUEST_MSG_REQ_MATERIALS_NOT_ENOUGH",
            "S_CHAR_MSG_ASK_ACCEPT_QUEST_TRIAL", "S_CHAR_MSG_LETS_START_P",
            "S_CHAR_MSG_ASK_ACCEPT_QUEST_1",
            "S_QUEST_MSG_RESCUE_A_HOSTAGE",
            "S_QUEST_MSG_ARRIVE_CORRECT_MAZE",
        };
        for (const char* line : kLines)
            if (auto ref = keyRefOf(line)) require(*ref, "the conversations of the characters", "conversation line");
    }

    // Numbers are read back as whole or real by how they are written, so a field that some rows
    // write as a real ("0.5") must be written so in every row ("1.0", not "1").
    void checkRealsHaveAPoint(const std::string& file, const eng::Json& data) {
        // The field is a path such as ".attr.HP", and elements of a list share the path with "[]"
        // at its end. Values are therefore compared with those in the same place of other rows,
        // and also with their neighbours in the same list.
        std::map<std::string, std::vector<std::pair<std::string, const eng::Json*>>> numbers;  // field -> (row, value)
        std::function<void(const std::string&, const std::string&, const eng::Json&)> collect =
            [&](const std::string& row, const std::string& field, const eng::Json& v) {
                if (v.isObject()) {
                    for (const std::string& k : v.keys()) collect(row, field + "." + k, v[k]);
                } else if (v.isArray()) {
                    for (size_t i = 0; i < v.size(); ++i) collect(row, field + "[]", v.at(i));
                } else if (v.isNumber()) {
                    numbers[field].emplace_back(row, &v);
                }
            };
        // The path starts empty and each step adds its own point, so row and field can be joined
        // directly in the message.
        for (const std::string& name : data.keys()) collect(name, "", data[name]);
        for (const auto& [field, values] : numbers) {
            bool anyReal = std::any_of(values.begin(), values.end(),
                                       [](const auto& rv) { return rv.second->kind() == eng::Json::Kind::Real; });
            // A field written as whole numbers throughout is left alone. If one row has 0.5 and
            // another 1, the row with 1 is reported.
            if (!anyReal) continue;
            for (const auto& [row, v] : values)
                if (v->kind() != eng::Json::Kind::Real)
                    problem("assets/Data/" + file + ": " + row + field + ": " + v->dump() +
                            " is written without a point where other rows write a real");
        }
    }

    // ---------------------------------------------------------------- text functions

    // Runs the game's own text functions over every value of their enumerations, in each
    // language, and reports each key the lookup misses: the key forms built at run time ("S_ZODIAC_"
    // + a sign's name) are checked where they are made, not copied here.
    void checkTextFunctions() {
        using Fn = std::function<void()>;
        // The calls are gathered once with a label for the messages and then run in each language.
        // What they return is thrown away, because a miss shows in the log.
        std::vector<std::pair<std::string, Fn>> calls;
        // Every named value but the zero one and the range markers.
        auto all = [&calls]<NamedEnum E>(std::type_identity<E>, const char* what, auto fn, bool withZero = false) {
            for (const auto& e : EnumTable<E>::entries) {
                if ((withZero || static_cast<int>(e.value) != 0) && !isRangeMarker(e.name))
                    calls.emplace_back(std::string(what) + "(" + std::string(e.name) + ")", [fn, v = e.value] { fn(v); });
            }
        };
        // The values a static table has rows for (the rows themselves are checked with the tables).
        auto rows = [this, &calls]<NamedEnum E>(std::type_identity<E>, const char* file, const char* what, auto fn) {
            const std::optional<eng::Json>& data = table(file);
            if (!data) return;
            for (const std::string& name : data->keys())
                if (auto v = enumFromName<E>(name))
                    calls.emplace_back(std::string(what) + "(" + name + ")", [fn, v = *v] { fn(v); });
        };
        rows(std::type_identity<MonsterType>{}, "monsters_data.json", "Monster::getDefaultName",
             [](MonsterType t) { Monster::getDefaultName(t); });
        rows(std::type_identity<MonsterType>{}, "monsters_data.json", "Monster::getDescByType",
             [](MonsterType t) { Monster::getDescByType(t); });
        rows(std::type_identity<SkillType>{}, "skills_data.json", "Skill::getNameByType",
             [](SkillType t) { Skill::getNameByType(t); });
        rows(std::type_identity<MagicType>{}, "magics_data.json", "Magic::getNameByType",
             [](MagicType t) { Magic::getNameByType(t); });
        rows(std::type_identity<TalentType>{}, "talent_data.json", "Talent::getNameByType",
             [](TalentType t) { Talent::getNameByType(t); });
        rows(std::type_identity<ItemType>{}, "items_data.json", "Item::getNameByType",
             [](ItemType t) { Item::getNameByType(t); });
        rows(std::type_identity<GoodsType>{}, "goods_data.json", "Goods::getNameByType",
             [](GoodsType t) { Goods::getNameByType(t); });
        rows(std::type_identity<MapAreaType>{}, "map_area_data.json", "MapArea::getNameByType",
             [](MapAreaType t) { MapArea::getNameByType(t); });
        rows(std::type_identity<MapZoneType>{}, "cities_data.json", "MapZone::getNameByType",
             [](MapZoneType t) { MapZone::getNameByType(t); });
        all(std::type_identity<MagicKind>{}, "Magic::getKindString", [](MagicKind k) { Magic::getKindString(k); });
        all(std::type_identity<ItemMaterialType>{}, "ItemMaterial::getNameByType",
            [](ItemMaterialType t) { ItemMaterial::getNameByType(t); });
        all(std::type_identity<AttributeType>{}, "Attribute::getNameByType",
            [](AttributeType t) { Attribute::getNameByType(t); });
        // The last argument takes in the zero value, as for the zodiac signs below, so those names
        // are looked up too.
        all(std::type_identity<Const::Element>{}, "GameManager::getElementString",
            [](Const::Element e) { GameManager::getElementString(e); }, true);
        all(std::type_identity<Const::ZodiacSign>{}, "GameManager::getZodiacSignName",
            [](Const::ZodiacSign z) { GameManager::getZodiacSignName(z); }, true);
        all(std::type_identity<Const::ZodiacSign>{}, "GameManager::getZodiacSignDesc",
            [](Const::ZodiacSign z) { GameManager::getZodiacSignDesc(z); }, true);
        all(std::type_identity<CommonConst::GeoDirection>{}, "MyUtils::getDirectionalString",
            [](CommonConst::GeoDirection d) { MyUtils::getDirectionalString(d); });
        // Effects are walked by number from 1 up to and including LAST_TYPE, without an EnumTable.
        // The label uses the type's own name.
        for (int i = 1; i <= Effect::LAST_TYPE; ++i) {
            auto t = static_cast<Effect::Type>(i);
            calls.emplace_back("Effect::getNameByType(" + std::string(Effect::typeName(t)) + ")",
                               [t] { Effect::getNameByType(t); });
        }
        for (int level = 1; level <= Baggage::MAX_LEVEL; ++level)
            calls.emplace_back("Baggage::getName(" + std::to_string(level) + ")", [level] { Baggage::getName(level); });

        eng::LocalizationTable& table = eng::LocalizationTable::instance();
        // The localization table is shared by the whole process, so its directory and language are
        // remembered here and put back at the end.
        const std::string oldDir = table.assetsDir(), oldLanguage = table.language();
        table.setAssetsDir(assets().string());
        for (const std::string& code : languages()) {
            table.setLanguage(code);
            // Begins after the language is set, so messages from the change itself are not taken
            // for those of a text function.
            eng::LogCapture log;
            eng::Log::setConsole(false);
            for (const auto& [what, fn] : calls) {
                // Lines of the previous call are dropped first; otherwise its misses would be
                // reported again under this call's label.
                log.clear();
                fn();
                for (const auto& line : log.lines()) {
                    // rfind with position 0 matches only at the start of the line. Other messages
                    // that a text function logs are not the concern of this check.
                    if (line.text.rfind(kMissingKeyLog, 0) != 0) continue;
                    std::string term = line.text.substr(kMissingKeyLog.size());
                    problem(what + ": text key \"" + term + "\" is missing in " + code + ".json");
                }
            }
            eng::Log::setConsole(true);
        }
        // The directory goes back before the language, the same order in which both were set
        // above. If no language had been set before, none is set now.
        table.setAssetsDir(oldDir);
        if (!oldLanguage.empty()) table.setLanguage(oldLanguage);
    }

    // ---------------------------------------------------------------- handlers

    // Names a component can be sent: every ENG_MSG (or hand-made message table entry) of the
    // engine, the game and the content.
    std::set<std::string> declaredHandlers() const {
        std::set<std::string> names;
        // Engine sources count here as well, because game code may bind an operation that an
        // engine component declares.
        for (const auto* files : {&code_, &engineCode_}) {
            for (const SourceFile& f : *files) {
                // The offset 7 is the length of ENG_MSG. From ENG_MSG(onClose) the name onClose is
                // taken.
                for (size_t p : findWord(f.code, "ENG_MSG")) {
                    size_t i = skipSpace(f.code, p + 7);
                    if (i < f.code.size() && f.code[i] == '(') names.insert(identAt(f.code, skipSpace(f.code, i + 1)));
                }
                // Handles a table written by hand: in Entry{"onClose", ...} the identifier right
                // after the quote is the name. An Entry without a brace or without a string first
                // is some other use of the word.
                for (size_t p : findWord(f.code, "Entry")) {
                    size_t i = skipSpace(f.code, p + 5);
                    if (i >= f.code.size() || f.code[i] != '{') continue;
                    i = skipSpace(f.code, i + 1);
                    if (i < f.code.size() && f.code[i] == '"') names.insert(identAt(f.code, i + 1));
                }
            }
        }
        return names;
    }

    // An operation name found in the sources, with the place to show if nothing declares it.
    struct Bound {
        std::string where;
        std::string name;
    };

    // Operation names given to a button or an event: written straight into targetMethodName, bound
    // to an event, sent by name, or passed to a helper that writes its parameter into
    // targetMethodName (the helper's callers are then read for the literal they pass).
    std::vector<Bound> boundHandlers() const {
        std::vector<Bound> bound;
        // A function that writes one of its parameters into targetMethodName, with that
        // parameter's position counted from 0. For setUp(button, op), which assigns op, the index
        // is 1.
        struct Helper {
            std::string name;
            size_t index;
            size_t defined;  // offset of the definition's name in its file
            const SourceFile* file;
        };
        std::vector<Helper> helpers;
        for (const SourceFile& f : code_) {
            const std::string& c = f.code;
            for (size_t p : findWord(c, "targetMethodName")) {
                size_t i = skipSpace(c, p + 16);
                // 16 is the length of targetMethodName. A second "=" makes it a comparison, which
                // binds nothing.
                if (i + 1 >= c.size() || c[i] != '=' || c[i + 1] == '=') continue;
                i = skipSpace(c, i + 1);
                if (c[i] == '"') {
                    if (auto lit = nameLiteralOf(c.substr(i, c.find('"', i + 1) + 1 - i)))
                        bound.push_back({f.where(i), *lit});
                    continue;
                }
                std::string param = identAt(c, i);
                // Only a bare name followed by ";" is traced. An expression such as a call or a
                // member access cannot be followed to a caller's argument and is left out.
                if (param.empty() || c[skipSpace(c, i + param.size())] != ';') continue;
                // If no enclosing function takes that name as a parameter, it is a local or a
                // member, and the assignment is not followed further.
                if (auto h = enclosingFunctionTaking(c, p, param)) helpers.push_back({h->function, h->index, h->nameAt, &f});
            }
            for (const char* sender : {"bind", "sendMessage", "sendMessageRequired", "sendClickMessage"}) {
                for (size_t p : findWord(c, sender)) {
                    size_t open = skipSpace(c, p + std::string_view(sender).size());
                    if (open >= c.size() || c[open] != '(') continue;
                    // The first argument that is a literal name is taken as the operation,
                    // wherever it stands in the list, and the rest are not looked at.
                    for (const std::string& arg : callArgs(c, open))
                        if (auto lit = nameLiteralOf(arg)) {
                            bound.push_back({f.where(p), *lit});
                            break;
                        }
                }
            }
        }
        // A helper's caller may itself pass on a parameter of its own: it is a helper too.
        std::set<std::pair<std::string, size_t>> seen;
        // A worklist: helpers found inside the loop are added at the end and get their turn.
        // `seen` holds name and position, so functions that pass the name round in a circle are
        // handled once each and the loop ends.
        for (size_t next = 0; next < helpers.size(); ++next) {
            // A copy, not a reference, because push_back below may move the vector's elements.
            const Helper h = helpers[next];
            if (!seen.insert({h.name, h.index}).second) continue;
            for (const SourceFile& f : code_) {
                for (size_t p : findWord(f.code, h.name)) {
                    // The definition has the form of a call, a name and an opening bracket, so it
                    // must be left out by its file and offset.
                    if (&f == h.file && p == h.defined) continue;
                    size_t open = skipSpace(f.code, p + h.name.size());
                    if (open >= f.code.size() || f.code[open] != '(') continue;
                    std::vector<std::string> args = callArgs(f.code, open);
                    // A call with fewer arguments leaves the parameter out, so there is no name to
                    // read.
                    if (h.index >= args.size()) continue;
                    if (auto lit = nameLiteralOf(args[h.index])) {
                        bound.push_back({f.where(p), *lit});
                        continue;
                    }
                    const std::string& arg = args[h.index];
                    const size_t start = skipSpace(arg, 0);
                    const std::string passed = identAt(arg, start);
                    // The argument must be one identifier from start to end; in "name + x"
                    // something is left over after the name.
                    if (passed.empty() || skipSpace(arg, start + passed.size()) != arg.size()) continue;
                    if (auto outer = enclosingFunctionTaking(f.code, p, passed))
                        helpers.push_back({outer->function, outer->index, outer->nameAt, &f});
                }
            }
        }
        return bound;
    }

    void checkHandlers() {
        std::set<std::string> declared = declaredHandlers();
        for (const Bound& b : boundHandlers())
            if (!b.name.empty() && !declared.count(b.name))
                problem(b.where + ": handler \"" + b.name + "\" is declared by no component (ENG_MSG)");
    }

    // ---------------------------------------------------------------- templates

    static bool answers(const eng::GameObject& target, std::string_view op) {
        // Looks at the components on the object itself. Neither its children nor its parent is
        // asked.
        for (const auto& c : target.components())
            if (c->messages().find(op)) return true;
        return false;
    }

    // Builds every registered template and follows each binding whose target the template itself
    // sets: that target must answer the operation. (A button left without a target gets one from
    // the code at run time; its name is checked against the declarations above.)
    void checkTemplates() {
        for (const std::string& key : eng::TemplateRegistry::keys()) {
            // Starts as Failed, so a lookup that leaves the status untouched counts as a template
            // that does not build.
            eng::LoadStatus status = eng::LoadStatus::Failed;
            const eng::GameObject* proto = nullptr;
            {
                // Keeps messages logged while building off the console. The inner block ends the
                // capture before the result is examined.
                eng::LogCapture quiet;
                eng::Log::setConsole(false);
                proto = eng::TemplateRegistry::get(key, &status);
                eng::Log::setConsole(true);
            }
            if (status == eng::LoadStatus::Failed) problem("template " + key + ": does not build");
            // No object with a status other than Failed is not a problem: the template is passed
            // over and not counted as built.
            if (!proto) continue;
            ++report_.templatesBuilt;
            checkBindings(key, *proto);
        }
    }

    // Goes down the whole tree of objects below `g`. The template key stays the same, while the
    // path in the message tells which object holds the binding.
    void checkBindings(const std::string& key, const eng::GameObject& g) {
        auto check = [&](const eng::GameObject* target, const std::string& op, const char* who) {
            // Passes over a binding without a target or without an operation; what is left must be
            // answered by a component of the target.
            if (!target || op.empty() || answers(*target, op)) return;
            problem("template " + key + ": " + g.path() + ": " + who + " sends \"" + op + "\" to " + target->path() +
                    ", where no component answers it");
        };
        for (const auto& c : g.components()) {
            if (auto* b = dynamic_cast<const MyButton*>(c.get())) check(b->targetObject.get(), b->targetMethodName, "button");
            if (auto* b = dynamic_cast<const MySpriteButton*>(c.get()))
                check(b->targetObject.get() ? b->targetObject.get() : &g, b->targetMethodName, "sprite button");
            if (auto* b = dynamic_cast<const eng::Button*>(c.get()))
                for (const eng::PersistentCall& call : b->onClick.calls) check(call.target.get(), call.op, "click");
        }
        for (const auto& child : g.children()) checkBindings(key, *child);
    }
};

}  // namespace

// Each call makes its own Checker, so no cached table or earlier finding carries over from one
// tree to the next.
Report checkTree(const std::filesystem::path& root) { return Checker(root).run(); }

}  // namespace assetcheck
