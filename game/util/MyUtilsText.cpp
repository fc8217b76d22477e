/*
 * Looks up localised texts and does small text conversions. A key goes to LocalizationManager as
 * it stands or with its section put in front, and the tagged lookup runs the sectioned lookup
 * again for the non-empty tags found in the first result. A lookup that finds nothing comes back
 * as an empty optional or an empty text. The trimming, comparing and number parsing near the end
 * also serve the enumeration templates in the header.
 */
#include "game/util/MyUtilsText.hpp"

#include <array>
#include <cstdio>
#include <utility>

#include "engine/codec/crypto.hpp"
#include "engine/platform/log.hpp"
#include "game/core/LocalizationManager.hpp"

namespace MyUtils {
namespace {

constexpr size_t kMaxTags = 6;

struct SectionPrefix {
    std::string_view prefix;
    std::string_view section;
};

// Tested in this order; the first match wins.
constexpr std::array<SectionPrefix, 16> kSections = {{
    {"S_CHAR_", "Character/"},
    {"S_STORY_", "Story/"},
    {"S_QUEST_", "Quest/"},
    {"S_MAP_", "Map/"},
    {"S_ZONE_", "Map/"},
    {"S_MONSTER_", "Monster/"},
    {"S_MAGIC_", "Magic/"},
    {"S_SKILL_", "Skill/"},
    {"S_TALENT_", "Talent/"},
    {"S_ITEM_", "Item/"},
    {"S_TIP_", "Tutorial/"},
    {"S_TUTORIAL_", "Tutorial/"},
    {"S_ALERT_", "Popup/"},
    {"S_CONFIRM_", "Popup/"},
    {"S_GROWL_", "Popup/"},
    {"S_PROMPT_", "Popup/"},
}};

// The search goes on behind the inserted text, so a replacement that contains the pattern itself
// is not expanded again. An empty pattern would match at every position and the loop would not
// end, hence the early return.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<std::string> getString(std::string_view key, const TextArgs& args) {
    if (key.empty()) return std::nullopt;
    return LocalizationManager::getString(key, args);
}

// The returned view points at a literal of the constant table, so it stays valid after the key is
// gone. No prefix in the table begins another one; once such a pair is added, the longer prefix
// has to stand first.
std::string_view getSectionOfKey(std::string_view key) {
    for (const SectionPrefix& entry : kSections) {
        if (key.starts_with(entry.prefix)) return entry.section;
    }
    return {};
}

std::optional<std::string> getStringWithDetection(std::string_view key, const TextArgs& args) {
    if (key.empty()) return std::nullopt;
    std::string term(getSectionOfKey(key));
    term += key;
    return LocalizationManager::getString(term, args);
}

// The tags are collected as copies before the first replacement, so editing the text does not
// disturb the loop. A tag brought in by a replacement is therefore resolved only if its key comes
// later in that list. The arguments apply to the outer text; the nested lookups get none, and a
// nested key without a text leaves nothing in its place.
std::optional<std::string> getStringWithTagDetection(std::string_view key, const TextArgs& args) {
    std::optional<std::string> text = getStringWithDetection(key, args);
    if (!text) return text;
    for (const std::string& tag : getTextTagList(*text)) {
        std::string replacement;
        if (!tag.empty()) replacement = getStringWithDetection(tag).value_or(std::string());
        replaceAll(*text, "{[" + tag + "]}", replacement);
    }
    return text;
}

// For "a{[K]}" the opening is found at 1 and the closing at 4, which gives the key "K" and goes on
// from 6. Repeated keys are listed again and count toward the limit. Whatever follows the sixth
// tag is not scanned, so an unclosed tag there gives no warning.
std::vector<std::string> getTextTagList(std::string_view content) {
    std::vector<std::string> keys;
    size_t pos = 0;
    while (keys.size() < kMaxTags) {
        size_t open = content.find("{[", pos);
        if (open == std::string_view::npos) break;
        size_t close = content.find("]}", open + 2);
        if (close == std::string_view::npos) {
            eng::Log::warning("there is no ending tag! content: " + std::string(content));
            break;
        }
        keys.emplace_back(content.substr(open + 2, close - open - 2));
        pos = close + 2;
    }
    return keys;
}

void setStringParameter(const TextArgs& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].text) LocalizationManager::setParameterValue(std::to_string(i), *args[i].text);
    }
}

// Only ASCII letters are raised, independent of the device's locale, so a name "Abc" gives the key
// "S_DIRECTION_ABC".
std::string getDirectionalString(CommonConst::GeoDirection dir) {
    std::string_view name = enumName(dir);
    if (dir == CommonConst::GeoDirection::Unknown || name.empty()) {
        eng::Log::warning("direction is unknown!");
        return {};
    }
    std::string key = "S_DIRECTION_";
    for (char c : name) key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return getString(key).value_or(std::string());
}

bool isAsiaLanguage() { return false; }

std::optional<std::string> getRomanNumberString(int number) {
    static constexpr std::array<std::string_view, 10> kRoman = {"I", "II", "III", "IV", "V",
                                                                "VI", "VII", "VIII", "IX", "X"};
    // The check also guards the table index below: 4 reads entry 3, "IV", while 0 would read in
    // front of the table.
    if (number < 1 || number > 10) {
        eng::Log::warning("unsupported number: " + std::to_string(number));
        return std::nullopt;
    }
    return std::string(kRoman[number - 1]);
}

// The precision is held within 0 to 15. With precise 0, a value of 127 becomes 12.7 and is rounded
// to "13%". A number longer than the buffer is cut by snprintf, not written past its end.
std::string getPercentageValueStr(double val, int precise) {
    if (precise < 0) precise = 0;
    if (precise > 15) precise = 15;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", precise, val / 10.0);
    return std::string(buf) + "%";
}

std::string md5(std::string_view strToEncrypt) { return eng::crypto::md5Hex(strToEncrypt); }

std::string removeCRLF(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    for (char c : str)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string removeWhiteSpace(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    for (char c : str)
        if (c != ' ') out += c;
    return out;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view trimWhiteSpace(std::string_view str) {
    while (!str.empty() && isWhiteSpace(str.front())) str.remove_prefix(1);
    while (!str.empty() && isWhiteSpace(str.back())) str.remove_suffix(1);
    return str;
}

// The length test comes first because the loop indexes both texts by the size of a. Bytes outside
// A to Z are compared as they are, so accented letters in UTF-8 must match exactly.
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::optional<int> parseDecimalInt(std::string_view str) {
    str = trimWhiteSpace(str);
    // from_chars takes a minus but no plus, so the plus is removed by hand. Without the second
    // test "+-5" would then read as -5.
    if (!str.empty() && str.front() == '+') {
        str.remove_prefix(1);
        if (!str.empty() && str.front() == '-') return std::nullopt;
    }
    if (str.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(str.data(), str.data() + str.size(), value);
    // The whole text must be used up: "12a" stops at the letter and gives none, as does a number
    // outside the range of int.
    if (ec != std::errc() || end != str.data() + str.size()) return std::nullopt;
    return value;
}

std::optional<eng::Json> parseJSON(std::string_view jsonstr) {
    std::string error;
    std::optional<eng::Json> value = eng::Json::parse(jsonstr, &error);
    if (!value) eng::Log::error("parseJSON failed: " + error);
    return value;
}

std::string toJSON(const eng::Json& jsondata) { return jsondata.dump(); }

}  // namespace MyUtils
