#pragma once
// The game's one logger, over eng::Log: plain lines at three levels, coloured lines, composite
// formatting and collection dumps. Nothing is filtered by level.
#include <algorithm>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/util/MyUtilsCore.hpp"

namespace eng {
class Json;
}

namespace MyUtils {

void log(std::string_view str);
void logWarning(std::string_view str);
void logError(std::string_view str);

// One info line "<color=#RRGGBB>" + str + "</color>".
void log(std::string_view str, const eng::Color& aColor);
void logPurple(std::string_view str);
void logOrange(std::string_view str);
void logBlue(std::string_view str);  // sky blue
void logGreen(std::string_view str);

// One info line: pattern with "{0}", "{1}", ... replaced (see formatComposite).
void logFormat(std::string_view pattern, const std::vector<std::string>& args);
template <class... A>
void logFormat(std::string_view pattern, const A&... args) {
    logFormat(pattern, std::vector<std::string>{toText(args)...});
}

// The info line "---------------------- testing -------------------------".
void testing();

namespace detail {
inline constexpr std::string_view kNullList = "the list object is null!";
inline constexpr std::string_view kNullDictionary = "the dictionary object is null!";

template <class Range>
void logLines(std::string_view header, const Range& range) {
    log(header);
    for (const auto& element : range) log(toText(element));
}
}  // namespace detail

// A header line, then one line per element in index order.
template <class Array>
void logArray(const Array& array) {
    detail::logLines("---------------------- log array -------------------------", array);
}
template <class Array>
    requires std::ranges::range<std::remove_const_t<Array>>
void logArray(Array* array) {
    if (!array) return logWarning(detail::kNullList);
    logArray(*array);
}

template <class List>
void logList(const List& list) {
    detail::logLines("---------------------- log list -------------------------", list);
}
template <class List>
    requires std::ranges::range<std::remove_const_t<List>>
void logList(List* list) {
    if (!list) return logWarning(detail::kNullList);
    logList(*list);
}

// A header line, then "key = value" per entry in the dictionary's enumeration order.
template <class Dictionary>
void logDictionary(const Dictionary& dic) {
    log("---------------------- log dictionary -------------------------");
    for (const auto& entry : dic) log(toText(entry.first) + " = " + toText(entry.second));
}
template <class Dictionary>
    requires std::ranges::range<std::remove_const_t<Dictionary>>
void logDictionary(Dictionary* dic) {
    if (!dic) return logWarning(detail::kNullDictionary);
    logDictionary(*dic);
}

// A header line, then each value of a JSON array as its compact text. A null pointer, or a value
// that is no array, gives the null-list warning.
void logJsonArray(const eng::Json& jsonarr);
void logJsonArray(const eng::Json* jsonarr);

// One info line for a matrix of R rows (first index) and C columns (second index): a line break,
// then per column c one text line of "[r,c] = <color='#1e70a4'>element</color>, " for every row r.
// Rows of unequal length are padded with empty texts.
template <class Matrix>
void logMatrix(const Matrix& matrix) {
    size_t columns = 0;
    for (const auto& row : matrix) columns = std::max(columns, size_t(std::ranges::size(row)));
    std::string text = "\n";
    for (size_t c = 0; c < columns; ++c) {
        size_t r = 0;
        for (const auto& row : matrix) {
            std::string cell = c < size_t(std::ranges::size(row)) ? toText(*(std::ranges::begin(row) + c)) : "";
            text += formatComposite("[{0},{1}] = <color='#1e70a4'>{2}</color>, ",
                                    {std::to_string(r), std::to_string(c), cell});
            ++r;
        }
        text += "\n";
    }
    log(text);
}

}  // namespace MyUtils
