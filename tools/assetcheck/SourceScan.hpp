#pragma once
// Reading the game's C++ sources as the asset check needs them: comments blanked, string literals
// listed with their offsets, and the few shapes of code it follows (a call's arguments, the
// function around an offset and its parameters). No parser: the sources are our own and keep to
// a plain style.
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetcheck {

struct Literal {
    size_t pos;  // offset of its opening quote in the code
    std::string text;
};

// One source file with its comments blanked out (line breaks kept, so offsets keep their lines)
// and its string literals in order.
struct SourceFile {
    std::string path;  // relative to the root, for the report
    std::string code;
    std::vector<Literal> literals;

    int lineOf(size_t pos) const;
    // "path:line" of an offset.
    std::string where(size_t pos) const;
};

std::optional<std::string> readText(const std::filesystem::path& path);

SourceFile scanSource(std::string path, const std::string& text);

// The .cpp and .hpp files under root/dir for each dir, in path order.
std::vector<SourceFile> readSources(const std::filesystem::path& root, std::initializer_list<const char*> dirs);

bool isIdentChar(char c);
bool isSpace(char c);
size_t skipSpace(const std::string& code, size_t i);
// The identifier starting at i (empty when none does).
std::string identAt(const std::string& code, size_t i);

// Where `word` stands in the code as a whole identifier.
std::vector<size_t> findWord(const std::string& code, std::string_view word);

// The text of a literal of identifier characters ("doClose") that is all of `arg` but blanks.
std::optional<std::string> nameLiteralOf(std::string_view arg);

// The parameter's name in a declaration such as "const char* op" or "float x = 0".
std::string paramName(std::string_view decl);

// The arguments of the call (or braced list) whose opening bracket is at `open`, split at the top
// level, each as its code; empty when the bracket never closes.
std::vector<std::string> callArgs(const std::string& code, size_t open);

struct FunctionParam {
    std::string function;
    size_t nameAt;  // offset of the function's name
    size_t index;   // of the parameter
};

// The function defined around offset `at` that has a parameter named `param`, walking back over
// the opening braces before `at`.
std::optional<FunctionParam> enclosingFunctionTaking(const std::string& code, size_t at, const std::string& param);

}  // namespace assetcheck
