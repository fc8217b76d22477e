/*
 * Checks short texts (length, e-mail form, letters and digits) and takes file names apart. The
 * e-mail check runs in a fixed order: UTF-8 validity, the domain turned into ASCII, the split at
 * the "@", then one test for the local part and two alternative tests for the domain. The MIME
 * type is looked up from the result of the extension helper. The functions keep no state, and a
 * missing text ends in false or std::nullopt.
 */
#include "game/util/StringUtils.hpp"

#include <cstdint>

#include "engine/codec/punycode.hpp"
#include "engine/codec/utf.hpp"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAlnum(char c) { return isAlpha(c) || isDigit(c); }
bool isAsciiWord(char c) { return isAlnum(c) || c == '_'; }

// Letters of other scripts count as word characters of the local part ("jürgen@..."); only
// well-formed UTF-8 gets here, so a byte at or above 0x80 is part of such a letter.
bool isLocalChar(char c) {
    static constexpr std::string_view kSpecials = "!#$%&'*+/=?^`{}|~-";
    return isAsciiWord(c) || static_cast<unsigned char>(c) >= 0x80 || kSpecials.find(c) != std::string_view::npos;
}

// Unquoted local part: starts and ends with a letter or digit, single dots only.
bool isDotAtomLocal(std::string_view s) {
    if (s.empty() || !isAlnum(s.front()) || !isAlnum(s.back())) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '.') {
            // Looking one character ahead rejects "a..b". A dot at either end has already been
            // refused by the test of the first and last character.
            if (i + 1 < s.size() && s[i + 1] == '.') return false;
        } else if (!isLocalChar(s[i])) {
            return false;
        }
    }
    return true;
}

// "[" four groups of 1 to 3 digits separated by dots "]".
bool isBracketIpv4(std::string_view s) {
    if (s.size() < 2 || s.front() != '[' || s.back() != ']') return false;
    // "[]" leaves an empty text here, and the first group then fails for having no digits.
    s = s.substr(1, s.size() - 2);
    int groups = 0;
    size_t i = 0;
    while (true) {
        size_t start = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        size_t len = i - start;
        if (len < 1 || len > 3) return false;
        ++groups;
        if (i == s.size()) break;
        // After the fourth group the text has to end, so "1.2.3.4.5" stops here. A dot at the end
        // of "1.2.3." passes, and the next round fails on an empty group.
        if (s[i] != '.' || groups == 4) return false;
        ++i;
    }
    return groups == 4;
}

// One or more labels ending with a dot (a letter or digit, then word characters or hyphens), then
// a final label of 2 to 17 letters or digits.
bool isLabelDomain(std::string_view s) {
    size_t lastDot = s.rfind('.');
    if (lastDot == std::string_view::npos) return false;
    std::string_view last = s.substr(lastDot + 1);
    if (last.size() < 2 || last.size() > 17) return false;
    for (char c : last)
        if (!isAlnum(c)) return false;
    std::string_view labels = s.substr(0, lastDot);
    size_t pos = 0;
    // The "<=" gives an empty label at the end its own round, in which it is refused. For "a..com"
    // the labels are "a."; after "a", pos is 2, equal to the size, and the empty label returns
    // false. With "<" both "a..com" and ".com" would get through.
    while (pos <= labels.size()) {
        size_t dot = labels.find('.', pos);
        std::string_view label = labels.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
        if (label.empty() || !isAlnum(label.front())) return false;
        for (char c : label)
            if (!isAsciiWord(c) && c != '-') return false;
        if (dot == std::string_view::npos) break;
        pos = dot + 1;
    }
    return true;
}

}  // namespace

bool StringUtils::checkStringLength(std::optional<std::string_view> str, int min, int max) {
    if (!str) return false;
    // Signed 64-bit, so that a negative min compares as a negative number. A character above
    // U+FFFF counts as two units; a min greater than max gives false for every text.
    auto len = static_cast<int64_t>(eng::utf::utf16Length(*str));
    return min <= len && len <= max;
}

bool StringUtils::isValidEmail(std::optional<std::string_view> str) {
    if (!str || str->empty()) return false;
    // Has to come before the local part is tested, because isLocalChar takes a byte from 0x80 up
    // as part of a letter without looking at its neighbours.
    if (!eng::utf::valid(*str)) return false;
    std::string text(*str);
    size_t at = text.find('@');
    if (at != std::string::npos) {
        // isLabelDomain knows ASCII only, so the domain is converted first: "bücher.de" becomes
        // "xn--bcher-kva.de", whose hyphens are allowed in a label before the last dot. The local
        // part keeps its own letters.
        std::optional<std::string> ascii = eng::punycode::domainToAscii(std::string_view(text).substr(at + 1));
        if (ascii) {
            text = text.substr(0, at + 1) + *ascii;
        } else {
            text.resize(at);
        }
    }
    // The views below point into text, so they may be taken only once text has its final content.
    std::string_view s = text;
    std::string_view local;
    std::string_view rest;
    if (s.front() == '"') {
        size_t close = s.find('"', 1);
        // A closing quote at index 1 means an empty quoted part. What stands between the quotes is
        // not held to the rules of isDotAtomLocal.
        if (close == std::string_view::npos || close == 1) return false;
        local = s.substr(0, close + 1);
        rest = s.substr(close + 1);
    } else {
        size_t sep = s.find('@');
        if (sep == std::string_view::npos) return false;
        local = s.substr(0, sep);
        // The "@" stays at the front of rest, so that both branches meet the same test below. For
        // a quoted local part that test also proves that nothing stands between the closing quote
        // and the "@".
        rest = s.substr(sep);
        if (!isDotAtomLocal(local)) return false;
    }
    if (rest.empty() || rest.front() != '@') return false;
    std::string_view domain = rest.substr(1);
    return isBracketIpv4(domain) || isLabelDomain(domain);
}

bool StringUtils::isAlphaNumber(std::optional<std::string_view> str) {
    if (!str) return false;
    // Works on bytes: a letter outside ASCII consists of bytes from 0x80 up and so fails.
    for (char c : *str)
        if (!isAlnum(c)) return false;
    return true;
}

std::optional<std::string> StringUtils::getFileExt(std::optional<std::string_view> filePath) {
    if (!filePath) return std::nullopt;
    size_t dot = filePath->rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    // "a.tar.gz" gives "gz". A name ending in a dot gives an empty text, which is not the same as
    // none.
    return std::string(filePath->substr(dot + 1));
}

std::optional<std::string> StringUtils::getFileNameFromPath(std::optional<std::string_view> filePath) {
    if (!filePath) return std::nullopt;
    size_t sep = filePath->rfind('/');
    // The backslash is tried only when there is no "/" at all. A path ending in its separator
    // gives an empty name.
    if (sep == std::string_view::npos) sep = filePath->rfind('\\');
    if (sep == std::string_view::npos) return std::nullopt;
    return std::string(filePath->substr(sep + 1));
}

std::optional<std::string> StringUtils::getMIMEType(std::optional<std::string_view> filePath) {
    std::optional<std::string> ext = getFileExt(filePath);
    if (!ext) return std::nullopt;
    if (*ext == "png") return "image/png";
    if (*ext == "jpg") return "image/jpg";
    if (*ext == "gif") return "image/gif";
    if (*ext == "bmp") return "image/bmp";
    if (*ext == "txt") return "text/plain";
    return std::nullopt;
}
