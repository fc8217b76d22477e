/*
 * Turns source text into something that can be searched by offset, without parsing it. readSources
 * walks the folders and passes each file's text to scanSource, which blanks comments in place and
 * collects the string literals; blanking never changes the length, so an offset means the same
 * place in the file and in the scanned code. The other helpers keep no state and work on that
 * blanked text, none of them recognising a comment. enclosingFunctionTaking builds on callArgs and
 * paramName to get from a place in a body to the function declaring a given parameter.
 */
#include "tools/assetcheck/SourceScan.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace assetcheck {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored, so offsets are not shifted by line-end conversion. An
// empty file gives an empty string; nullopt means that it could not be opened.
std::optional<std::string> readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int SourceFile::lineOf(size_t pos) const {
    // Counts the line breaks before pos, so the first line is 1 and a line break belongs to the
    // line it ends. pos must not exceed the code's size.
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

std::string SourceFile::where(size_t pos) const { return path + ":" + std::to_string(lineOf(pos)); }

// The cast matters: a negative char, as in UTF-8 text, is outside what the std::isalnum family
// accepts.
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

size_t skipSpace(const std::string& c, size_t i) {
    while (i < c.size() && isSpace(c[i])) ++i;
    return i;
}

std::string identAt(const std::string& c, size_t i) {
    size_t e = i;
    while (e < c.size() && isIdentChar(c[e])) ++e;
    return c.substr(i, e - i);
}

std::vector<size_t> findWord(const std::string& c, std::string_view word) {
    std::vector<size_t> out;
    // The search advances by the word's length, so word must not be empty. String literals are
    // still in the code, so matches inside them count too.
    for (size_t p = c.find(word); p != std::string::npos; p = c.find(word, p + word.size())) {
        bool starts = p == 0 || !isIdentChar(c[p - 1]);
        bool ends = p + word.size() >= c.size() || !isIdentChar(c[p + word.size()]);
        if (starts && ends) out.push_back(p);
    }
    return out;
}

std::optional<std::string> nameLiteralOf(std::string_view arg) {
    size_t b = 0, e = arg.size();
    while (b < e && isSpace(arg[b])) ++b;
    while (e > b && isSpace(arg[e - 1])) --e;
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    if (e - b < 2 || arg[b] != '"' || arg[e - 1] != '"') return std::nullopt;
    std::string_view inner = arg.substr(b + 1, e - b - 2);
    // Also turns down joined pieces such as "a" + "b", whose inner quotes fail the test. An empty
    // literal passes and gives an empty string, not nullopt.
    if (!std::all_of(inner.begin(), inner.end(), isIdentChar)) return std::nullopt;
    return std::string(inner);
}

std::string paramName(std::string_view decl) {
    // The default goes first, since the name is read backwards from the end: "float x = 0" becomes
    // "float x " and gives "x".
    decl = decl.substr(0, decl.find('='));
    size_t e = decl.size();
    while (e > 0 && isSpace(decl[e - 1])) --e;
    size_t b = e;
    while (b > 0 && isIdentChar(decl[b - 1])) --b;
    return std::string(decl.substr(b, e - b));
}

SourceFile scanSource(std::string path, const std::string& text) {
    SourceFile f{std::move(path), text, {}};
    std::string& c = f.code;
    size_t i = 0;
    const size_t n = c.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (c[k] != '\n') c[k] = ' ';
    };
    // Here i is always outside comments and literals, because each branch jumps past the whole
    // construct. That is why "//" within a string is not taken for a comment.
    while (i < n) {
        char ch = c[i];
        if (ch == '/' && i + 1 < n && c[i + 1] == '/') {
            size_t end = c.find('\n', i);
            if (end == std::string::npos) end = n;
            blank(i, end);
            i = end;
        } else if (ch == '/' && i + 1 < n && c[i + 1] == '*') {
            size_t end = c.find("*/", i + 2);
            end = (end == std::string::npos) ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (ch == 'R' && i + 1 < n && c[i + 1] == '"' && (i == 0 || !isIdentChar(c[i - 1]))) {
            // The text between the quote and the parenthesis is the delimiter, and it must be
            // repeated at the end: R"ab(text)ab" is closed by )ab" and gives "text", with no
            // escapes resolved.
            size_t open = c.find('(', i + 2);
            if (open == std::string::npos) break;
            std::string close(1, ')');
            close.append(c, i + 2, open - i - 2).push_back('"');
            size_t end = c.find(close, open + 1);
            if (end == std::string::npos) break;
            f.literals.push_back({i + 1, c.substr(open + 1, end - open - 1)});
            i = end + close.size();
        } else if (ch == '"') {
            std::string lit;
            size_t k = i + 1;
            // Stopping at a line break keeps an unclosed quote from swallowing the following
            // lines.
            while (k < n && c[k] != '"' && c[k] != '\n') {
                if (c[k] == '\\' && k + 1 < n) {
                    char e = c[k + 1];
                    // Only escaped quotes and backslashes are resolved; others, such as \n, stay
                    // as two characters. The text can therefore be shorter than its span in the
                    // code.
                    lit += (e == '"' || e == '\\' || e == '\'') ? std::string(1, e) : std::string{'\\', e};
                    k += 2;
                } else {
                    lit += c[k++];
                }
            }
            f.literals.push_back({i, std::move(lit)});
            i = k + 1;
        } else if (ch == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(c[i - 1])))) {
            // Character literals are skipped so that '"' does not open a string. A quote right
            // after a hex digit is passed over as a digit separator, as in 1'000.
            size_t k = i + 1;
            while (k < n && c[k] != '\'' && c[k] != '\n') k += (c[k] == '\\') ? 2 : 1;
            i = k + 1;
        } else {
            ++i;
        }
    }
    return f;
}

std::vector<SourceFile> readSources(const fs::path& root, std::initializer_list<const char*> dirs) {
    std::vector<SourceFile> files;
    for (const char* dir : dirs) {
        fs::path base = root / dir;
        if (!fs::is_directory(base)) continue;
        std::vector<fs::path> paths;
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".hpp")) paths.push_back(entry.path());
        }
        // Directory iteration has no specified order; sorting keeps the result stable within each
        // folder, while the folders stay in the order given.
        std::sort(paths.begin(), paths.end());
        for (const fs::path& p : paths)
            if (auto text = readText(p)) files.push_back(scanSource(fs::relative(p, root).generic_string(), *text));
    }
    return files;
}

std::vector<std::string> callArgs(const std::string& code, size_t open) {
    std::vector<std::string> args;
    int depth = 0;
    std::string cur;
    bool inString = false;
    for (size_t i = open + 1; i < code.size(); ++i) {
        char ch = code[i];
        if (inString) {
            cur += ch;
            if (ch == '\\' && i + 1 < code.size()) cur += code[++i];
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') inString = true;
        if (ch == '(' || ch == '{' || ch == '[') ++depth;
        if (ch == ')' || ch == '}' || ch == ']') {
            if (depth == 0) {
                // Arguments keep their surrounding blanks: (a, g(b, c)) gives "a" and " g(b, c)".
                // An empty list gives one empty string, which tells it apart from a bracket that
                // never closes.
                args.push_back(cur);
                return args;
            }
            --depth;
        }
        if (ch == ',' && depth == 0) {
            args.push_back(cur);
            cur.clear();
            continue;
        }
        cur += ch;
    }
    return {};
}

std::optional<FunctionParam> enclosingFunctionTaking(const std::string& c, size_t at, const std::string& param) {
    for (size_t brace = c.rfind('{', at); brace != std::string::npos && brace > 0; brace = c.rfind('{', brace - 1)) {
        size_t j = brace;
        while (j > 0 && isSpace(c[j - 1])) --j;
        if (j >= 5 && c.compare(j - 5, 5, "const") == 0) {
            j -= 5;
            while (j > 0 && isSpace(c[j - 1])) --j;
        }
        // Only a brace after a closing parenthesis, with at most a const between, can open a
        // function body here; others, such as those of else or a class, are passed over.
        if (j == 0 || c[j - 1] != ')') continue;
        int depth = 0;
        size_t open = j - 1;
        // Walks back to the matching parenthesis, counting nested pairs so that a parameter like
        // int (*f)(int) does not end the search early.
        for (;; --open) {
            if (c[open] == ')') ++depth;
            if (c[open] == '(' && --depth == 0) break;
            if (open == 0) return std::nullopt;
        }
        size_t e = open;
        while (e > 0 && isSpace(c[e - 1])) --e;
        size_t b = e;
        while (b > 0 && isIdentChar(c[b - 1])) --b;
        std::vector<std::string> params = callArgs(c, open);
        for (size_t i = 0; i < params.size(); ++i)
            if (paramName(params[i]) == param) {
                // A lambda has no name its callers could be found by: its literals are not followed.
                if (b == e) return std::nullopt;
                // For void send(int id, const char* op) { and the parameter op, this gives "send",
                // the offset of that name and index 1, counted from zero as in the result of
                // callArgs.
                return FunctionParam{c.substr(b, e - b), b, i};
            }
        if (brace == 0) break;
    }
    return std::nullopt;
}

}  // namespace assetcheck
