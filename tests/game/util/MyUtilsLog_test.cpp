/*
 * Checks what the logging helpers of MyUtils write, using a capture declared before the calls it
 * should record. A captured line is a pair of level and text, and the tests compare levels, texts
 * and order. Arrays, lists and dictionaries give a heading and then one line for each entry, while
 * a matrix becomes a single entry with line breaks inside. Null collections turn into one warning
 * without a heading.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/codec/ordered_map.hpp"
#include "game/core/Const.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/util/LogCaptureSupport.hpp"

using Lines = std::vector<std::string>;

TEST(MyUtilsLog, LevelsAndColouredLines) {
    UtilLogCapture capture;
    MyUtils::log("plain");
    MyUtils::logWarning("careful");
    MyUtils::logError("broken");
    // Each channel becomes two hex digits: 1 gives FF and 0.5 gives 127.5, rounded up to 80. The
    // alpha of 0 does not appear in the tag.
    MyUtils::log("tinted", eng::Color(1, 0.5f, 0, 0));
    MyUtils::logPurple("p");
    MyUtils::logOrange("o");
    MyUtils::logBlue("b");
    MyUtils::logGreen("g");
    MyUtils::testing();
    ASSERT_EQ(capture.lines.size(), 9u);
    EXPECT_EQ(capture.lines[0].first, eng::Log::Info);
    EXPECT_EQ(capture.lines[1], (std::pair<int, std::string>{eng::Log::Warning, "careful"}));
    EXPECT_EQ(capture.lines[2], (std::pair<int, std::string>{eng::Log::Error, "broken"}));
    const Lines expected{"<color=#FF8000>tinted</color>",    "<color=#C853FF>p</color>",
                         "<color=#FF8000>o</color>",         "<color=#3CA3EC>b</color>",
                         "<color=#00FF00>g</color>",
                         "---------------------- testing -------------------------"};
    for (size_t i = 0; i < expected.size(); ++i) {
        // The first three entries were checked above, so the coloured ones start at index 3.
        // Colour does not change the level.
        EXPECT_EQ(capture.lines[3 + i].first, eng::Log::Info);
        EXPECT_EQ(capture.lines[3 + i].second, expected[i]);
    }
}

TEST(MyUtilsLog, CompositeFormattingNeverThrows) {
    struct Case {
        const char* pattern;
        const char* text;
    };
    const std::vector<std::string> args{"a", "bc"};
    // A placeholder that cannot be filled stays as written. A blank is allowed after the index but
    // not before it. A width pads on the left, a negative one on the right, and neither cuts
    // longer text: "bc" survives a width of 1. The part after a colon has no effect, since the
    // arguments are already text.
    const Case cases[] = {
        {"{0} and {1}", "a and bc"},
        {"{1}{0}{1}", "bcabc"},
        {"{ 0 }", "{ 0 }"},
        {"{0 }", "a"},
        {"{{0}} is {0}", "{0} is a"},
        {"[{0,4}]", "[   a]"},
        {"[{1,-4}]", "[bc  ]"},
        {"[{1,1}]", "[bc]"},
        {"{0:D2}", "a"},
        {"{2}", "{2}"},          // no such argument
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"{", "{"},
        {"}", "}"},
        {"{0", "{0"},
        {"{x}", "{x}"},
        {"{-1}", "{-1}"},
        {"{0,}", "{0,}"},
        {"{0,999999999}", "{0,999999999}"},
        {"{0:{1}}", "{0:bc}"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MyUtils::formatComposite(c.pattern, args), c.text) << c.pattern;

    UtilLogCapture capture;
    // Arguments of different types become text first; an enum value is written by its name.
    MyUtils::logFormat("{0} has {1} of {2} ({3})", "Fire", 3, Const::Element::Wind, 0.5);
    // A single vector of strings is taken as the list of arguments, so {0} is its first element.
    MyUtils::logFormat("{0}", std::vector<std::string>{"as a list"});
    EXPECT_EQ(capture.texts(), (Lines{"Fire has 3 of Wind (0.5)", "as a list"}));
}

TEST(MyUtilsLog, CollectionLinesWriteEachElementsText) {
    UtilLogCapture capture;
    std::vector<int> numbers{1, -2};
    MyUtils::logArray(numbers);
    int raw[2] = {7, 8};
    MyUtils::logArray(raw);
    // The last value has no name in the enum and is written as its number.
    std::vector<Const::Element> elements{Const::Element::Earth, Const::Element::Fire, Const::Element(9)};
    MyUtils::logList(elements);
    // An empty optional leaves nothing after the equals sign, but the entry keeps its line.
    std::map<std::string, std::optional<int>> dic{{"a", 1}, {"b", std::nullopt}};
    MyUtils::logDictionary(dic);
    // This map keeps the order of insertion, so z comes before y in the log, where std::map would
    // sort them.
    eng::OrderedMap<std::string, std::string> ordered;
    ordered["z"] = "last?";
    ordered["y"] = "no, inserted second";
    MyUtils::logDictionary(ordered);
    EXPECT_EQ(capture.texts(), (Lines{
                                   "---------------------- log array -------------------------", "1", "-2",
                                   "---------------------- log array -------------------------", "7", "8",
                                   "---------------------- log list -------------------------", "Earth", "Fire", "9",
                                   "---------------------- log dictionary -------------------------", "a = 1", "b = ",
                                   "---------------------- log dictionary -------------------------", "z = last?",
                                   "y = no, inserted second",
                               }));
}

TEST(MyUtilsLog, NullCollectionsWarnInstead) {
    UtilLogCapture capture;
    // The pointers are typed because a bare nullptr would not tell the helpers what the collection
    // holds.
    const std::vector<int>* noList = nullptr;
    const std::map<int, int>* noDic = nullptr;
    const eng::Json* noJson = nullptr;
    MyUtils::logArray(noList);
    MyUtils::logList(noList);
    MyUtils::logDictionary(noDic);
    MyUtils::logJsonArray(noJson);
    // A JSON value that is itself null is treated like a null pointer.
    MyUtils::logJsonArray(eng::Json());
    ASSERT_EQ(capture.lines.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(capture.lines[i].first, eng::Log::Warning);
    EXPECT_EQ(capture.lines[0].second, "the list object is null!");
    EXPECT_EQ(capture.lines[2].second, "the dictionary object is null!");
    EXPECT_EQ(capture.lines[4].second, "the list object is null!");
    // A real list given by address is written as usual.
    std::vector<int> some{5};
    MyUtils::logList(&some);
    EXPECT_EQ(capture.lines.back().second, "5");
}

TEST(MyUtilsLog, JsonArrayLinesAreCompact) {
    UtilLogCapture capture;
    // Covers the spots where compact output could lose something: 2.0 keeps its decimal part, 1
    // stays whole, and strings keep their quotes.
    auto arr = eng::Json::parse(R"([1, "a", {"b": 2.0, "c": [true, null]}])");
    ASSERT_TRUE(arr);
    MyUtils::logJsonArray(*arr);
    EXPECT_EQ(capture.texts(), (Lines{"---------------------- log json array -------------------------", "1",
                                      "\"a\"", R"({"b":2.0,"c":[true,null]})"}));
}

TEST(MyUtilsLog, MatrixIsOneLineWithATextLinePerColumn) {
    UtilLogCapture capture;
    // Two rows and three columns, so swapping the two indexes would change the number of text
    // lines.
    int matrix[2][3] = {{1, 2, 3}, {4, 5, 6}};
    MyUtils::logMatrix(matrix);
    ASSERT_EQ(capture.lines.size(), 1u);
    // Builds one cell as [row,column]. The comma and blank follow every cell, including the last
    // one on a line.
    auto cell = [](int r, int c, int v) {
        return "[" + std::to_string(r) + "," + std::to_string(c) + "] = <color='#1e70a4'>" + std::to_string(v) +
               "</color>, ";
    };
    // Each text line walks down one column: the first holds 1 and 4, the second 2 and 5. A line
    // break comes before the first column and after every column.
    EXPECT_EQ(capture.lines[0].second, "\n" + cell(0, 0, 1) + cell(1, 0, 4) + "\n" + cell(0, 1, 2) + cell(1, 1, 5) +
                                           "\n" + cell(0, 2, 3) + cell(1, 2, 6) + "\n");
}
