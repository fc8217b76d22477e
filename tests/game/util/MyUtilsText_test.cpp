/*
 * Checks how MyUtils turns keys, directions, numbers, enumerations and JSON into text, and which
 * inputs it refuses. The text tests load terms with useTerms (or read the shipped ones), call
 * MyUtils, then compare the answer and, where it matters, the lines gathered in log_. A key with
 * no term comes back as the name that was looked up, so a test with an empty term list can see
 * exactly which name was used. String parameters and the chosen language outlast a single call, so
 * the order of statements within a test matters.
 */
#include "game/util/MyUtilsText.hpp"

#include "game/core/LocalizationManager.hpp"
#include "tests/game/core/LocTestSupport.hpp"

namespace {

using CommonConst::GeoDirection;

class MyUtilsTextTest : public LocFixture {};

// With an empty term list a real lookup would answer a name, so nullopt shows that an empty key is
// turned away beforehand, in all three variants.
TEST_F(MyUtilsTextTest, EmptyKeysAreNullWithoutALookup) {
    useTerms("en", {});
    EXPECT_EQ(MyUtils::getString(""), std::nullopt);
    EXPECT_EQ(MyUtils::getStringWithDetection(""), std::nullopt);
    EXPECT_EQ(MyUtils::getStringWithTagDetection(""), std::nullopt);
    EXPECT_EQ(log_.count(eng::Log::Warning), 0);
}

TEST_F(MyUtilsTextTest, KeysAreFiledUnderTheSectionTheirPrefixNames) {
    // With no terms at all the lookup answers the full name it looked up.
    useTerms("en", {});
    struct Case {
        const char* key;
        const char* term;
    };
    // The prefix must stand at the start, match in case and include its closing underscore:
    // S_ALERT_X goes to Popup, while S_ALERTX, s_zone_north and X_S_ZONE_ keep their plain names.
    // Several prefixes can share one section, as S_MAP_ and S_ZONE_ do with Map.
    const Case cases[] = {
        {"S_CHAR_HERO", "Character/S_CHAR_HERO"},   {"S_STORY_1", "Story/S_STORY_1"},
        {"S_QUEST_A", "Quest/S_QUEST_A"},           {"S_MAP_TOWN", "Map/S_MAP_TOWN"},
        {"S_ZONE_NORTH", "Map/S_ZONE_NORTH"},       {"S_MONSTER_X", "Monster/S_MONSTER_X"},
        {"S_MAGIC_FIRE", "Magic/S_MAGIC_FIRE"},     {"S_SKILL_BITE", "Skill/S_SKILL_BITE"},
        {"S_TALENT_T", "Talent/S_TALENT_T"},        {"S_ITEM_SWORD", "Item/S_ITEM_SWORD"},
        {"S_TIP_1", "Tutorial/S_TIP_1"},            {"S_TUTORIAL_2", "Tutorial/S_TUTORIAL_2"},
        {"S_ALERT_X", "Popup/S_ALERT_X"},           {"S_CONFIRM_X", "Popup/S_CONFIRM_X"},
        {"S_GROWL_X", "Popup/S_GROWL_X"},           {"S_PROMPT_X", "Popup/S_PROMPT_X"},
        {"S_YES", "S_YES"},                         {"S_ALERTX", "S_ALERTX"},
        {"s_zone_north", "s_zone_north"},           {"X_S_ZONE_", "X_S_ZONE_"},
    };
    for (const Case& c : cases) EXPECT_EQ(MyUtils::getStringWithDetection(c.key), c.term) << c.key;

    // A present term is found under its section, and arguments reach its parameters.
    useTerms("en", {{"Map/S_ZONE_NORTH", "North zone {[0]}"}, {"S_ZONE_NORTH", "wrong"}});
    // The plain key also has a term, "wrong", so this fails if the section is not tried first. The
    // argument 3 fills {[0]}.
    EXPECT_EQ(MyUtils::getStringWithDetection("S_ZONE_NORTH", {3}), "North zone 3");
    EXPECT_EQ(MyUtils::getString("S_ZONE_NORTH"), "wrong");  // the plain lookup adds no section
}

// The tag list is read once from the fetched text, then each listed key is replaced wherever it
// occurs. For S_STORY_CHAIN the list is S_CHAIN, S_B: the first step gives "{[S_B]}{[S_C]}
// {[S_B]}", the second turns both S_B tags into "b", and S_C stays raw because it was never
// listed.
TEST_F(MyUtilsTextTest, NestedKeyTagsAreExpandedUpToSix) {
    useTerms("en", {
                       {"Story/S_STORY_SEVEN", "{[S_A]}{[S_B]}{[S_C]}{[S_D]}{[S_E]}{[S_F]}{[S_G]}"},
                       {"Story/S_STORY_TWICE", "{[S_A]} and {[S_A]}"},
                       {"Story/S_STORY_OPEN", "{[S_A]} then {[S_B"},
                       {"Story/S_STORY_MIX", "{[]}{[S_ITEM_SWORD]} to {[S_PLAYER_NAME]} x{[0]}"},
                       {"Story/S_STORY_CHAIN", "{[S_CHAIN]} {[S_B]}"},
                       {"S_A", "a"},
                       {"S_B", "b"},
                       {"S_C", "c"},
                       {"S_D", "d"},
                       {"S_E", "e"},
                       {"S_F", "f"},
                       {"S_G", "g"},
                       {"S_CHAIN", "{[S_B]}{[S_C]}"},
                       {"Item/S_ITEM_SWORD", "Sword"},
                   });
    // S_PLAYER_NAME has no term of its own; it is filled in as a parameter, before the tag
    // expansion looks at the text.
    LocalizationManager::setParameterValue("S_PLAYER_NAME", "Mira");

    // Six tags are expanded and the seventh stays in the text as written.
    EXPECT_EQ(MyUtils::getStringWithTagDetection("S_STORY_SEVEN"), "abcdef{[S_G]}");
    EXPECT_EQ(MyUtils::getStringWithTagDetection("S_STORY_TWICE"), "a and a");

    // Emptying the log first makes the count below belong to the unclosed tag alone.
    log_.lines.clear();
    // An opening mark without its end stops the search but not the expansion: the tags found
    // before it are still replaced. The warning quotes the content as it was before any
    // replacement.
    EXPECT_EQ(MyUtils::getStringWithTagDetection("S_STORY_OPEN"), "a then {[S_B");
    EXPECT_EQ(log_.count(eng::Log::Warning, "there is no ending tag! content: {[S_A]} then {[S_B"), 1);

    // Parameters are applied by the table first; an empty tag goes; nested keys get their section.
    EXPECT_EQ(MyUtils::getStringWithTagDetection("S_STORY_MIX", {2}), "Sword to Mira x2");
    // A tag brought in by a replacement expands only when the same key stands later in the list.
    EXPECT_EQ(MyUtils::getStringWithTagDetection("S_STORY_CHAIN"), "b{[S_C]} b");

    // Empty and repeated tags each take one of the six places, so K5 and K6 are left out here
    // although only four different keys were gathered.
    EXPECT_EQ(MyUtils::getTextTagList("x{[K1]}y{[]}z{[K2]}{[K1]}{[K3]}{[K4]}{[K5]}{[K6]}"),
              (std::vector<std::string>{"K1", "", "K2", "K1", "K3", "K4"}));
    EXPECT_TRUE(MyUtils::getTextTagList("no tags ]} here").empty());
}

// Parameters stay set between calls. The second call overwrites places 0 and 2 but leaves "b" in
// place 1, because a nullopt argument is passed over rather than stored as empty text; an empty
// list therefore changes nothing.
TEST_F(MyUtilsTextTest, StringParametersSkipMissingArguments) {
    useTerms("en", {{"S_T", "{[0]}|{[1]}|{[2]}"}});
    MyUtils::setStringParameter({"a", "b", "c"});
    MyUtils::setStringParameter({5, std::nullopt, "x"});
    EXPECT_EQ(MyUtils::getString("S_T"), "5|b|x");
    MyUtils::setStringParameter({});
    EXPECT_EQ(MyUtils::getString("S_T"), "5|b|x");
}

TEST_F(MyUtilsTextTest, DirectionNamesInBothShippedLanguages) {
    // The shipped term files (the table reads the build's assets folder after a reset).
    const GeoDirection dirs[] = {GeoDirection::East,  GeoDirection::SouthEast, GeoDirection::South,
                                 GeoDirection::SouthWest, GeoDirection::West, GeoDirection::NorthWest,
                                 GeoDirection::North, GeoDirection::NorthEast};
    for (const char* code : {"en", "zh-TW"}) {
        SCOPED_TRACE(code);
        LocalizationManager::setLanguage(code);
        for (GeoDirection d : dirs) {
            std::string text = MyUtils::getDirectionalString(d);
            EXPECT_FALSE(text.empty());
            // A missing term would answer its own key, so text that begins with the key prefix
            // means that a language lacks that direction.
            EXPECT_EQ(text.rfind("S_DIRECTION_", 0), std::string::npos) << text;
        }
    }
    // The streamed message is evaluated only when the check fails, that is when at least one line
    // was logged, so front() is not called on an empty list.
    EXPECT_EQ(log_.count(eng::Log::Warning), 0) << log_.lines.front().second;
    // The loop ends in zh-TW, so English has to be chosen again before an English name is
    // expected.
    LocalizationManager::setLanguage("en");
    EXPECT_EQ(MyUtils::getDirectionalString(GeoDirection::NorthEast), "Northeast");

    // Unknown gives an empty string plus a warning, not a key name.
    EXPECT_EQ(MyUtils::getDirectionalString(GeoDirection::Unknown), "");
    EXPECT_EQ(log_.count(eng::Log::Warning, "direction is unknown!"), 1);

    useTerms("xx", {});  // the key that is looked up: the name in capitals, no section
    EXPECT_EQ(MyUtils::getDirectionalString(GeoDirection::SouthWest), "S_DIRECTION_SOUTHWEST");
}

TEST_F(MyUtilsTextTest, RomanNumbersAndPercentages) {
    // Only 1 to 10 have a numeral; numbers on either side give nullopt, and the warning names the
    // refused number.
    const std::pair<int, std::optional<std::string>> romans[] = {
        {1, "I"}, {4, "IV"}, {9, "IX"}, {10, "X"}, {0, std::nullopt}, {11, std::nullopt}, {-3, std::nullopt}};
    for (const auto& [n, text] : romans) EXPECT_EQ(MyUtils::getRomanNumberString(n), text) << n;
    EXPECT_EQ(log_.count(eng::Log::Warning, "unsupported number: 0"), 1);
    EXPECT_EQ(log_.count(eng::Log::Warning, "unsupported number: 11"), 1);

    struct Case {
        double val;
        int precise;
        const char* text;
    };
    // The value counts tenths of a percent and precise is the number of decimals, so 123 with one
    // decimal is "12.3%". Exact halves go to the even digit: 125 is 12.5 and gives "12%", 135 is
    // 13.5 and gives "14%".
    const Case cases[] = {
        {123, 1, "12.3%"}, {5, 1, "0.5%"},    {1000, 2, "100.00%"}, {-15, 1, "-1.5%"},
        {125, 0, "12%"},   {135, 0, "14%"},   {0, 1, "0.0%"},       {7, 0, "1%"},
    };
    for (const Case& c : cases) EXPECT_EQ(MyUtils::getPercentageValueStr(c.val, c.precise), c.text) << c.val;
    // Leaving out the precision means one decimal.
    EXPECT_EQ(MyUtils::getPercentageValueStr(123), "12.3%");
}

TEST_F(MyUtilsTextTest, DigestsAndCleanUps) {
    EXPECT_EQ(MyUtils::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MyUtils::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // For text beyond ASCII only the form is checked: 32 lower-case hexadecimal digits.
    std::string utf8 = MyUtils::md5("繁體中文 and more");
    EXPECT_EQ(utf8.size(), 32u);
    EXPECT_EQ(utf8.find_first_not_of("0123456789abcdef"), std::string::npos);

    // CR and LF go, singly or as a pair, while spaces and tabs stay.
    EXPECT_EQ(MyUtils::removeCRLF("a\r\nb\nc\rd \te"), "abcd \te");
    // Only the space character is removed, despite the method's name; tab and line feed survive.
    EXPECT_EQ(MyUtils::removeWhiteSpace(" a b\tc\nd "), "ab\tc\nd");
}

TEST_F(MyUtilsTextTest, EnumerationConversionsRefuseWhatDoesNotMatch) {
    EXPECT_EQ(MyUtils::enum2Int(GeoDirection::NorthEast), 8);

    // Names match without regard to case and after trimming the ends, but the whole name must
    // match: an inner space, a longer word or a number gives Unknown.
    const std::pair<std::optional<std::string_view>, GeoDirection> byName[] = {
        {"NorthEast", GeoDirection::NorthEast}, {"  northeast \t", GeoDirection::NorthEast},
        {"SOUTH", GeoDirection::South},         {"North East", GeoDirection::Unknown},
        {"NorthEastern", GeoDirection::Unknown}, {"8", GeoDirection::Unknown},
        {"", GeoDirection::Unknown},            {std::nullopt, GeoDirection::Unknown},
    };
    for (const auto& [text, value] : byName)
        EXPECT_EQ(MyUtils::getEnumFromString<GeoDirection>(text), value) << text.value_or("(missing)");

    // Surrounding spaces and a plus sign are accepted. Trailing letters, hexadecimal, names,
    // numbers without an enumerator such as 9, and numbers too large for 32 bits all give Unknown.
    const std::pair<std::optional<std::string_view>, GeoDirection> byNumber[] = {
        {"7", GeoDirection::North},     {" 2 ", GeoDirection::SouthEast}, {"+3", GeoDirection::South},
        {"9", GeoDirection::Unknown},   {"-1", GeoDirection::Unknown},    {"3x", GeoDirection::Unknown},
        {"0x3", GeoDirection::Unknown}, {"", GeoDirection::Unknown},      {"99999999999", GeoDirection::Unknown},
        {"East", GeoDirection::Unknown}, {std::nullopt, GeoDirection::Unknown},
    };
    for (const auto& [text, value] : byNumber)
        EXPECT_EQ(MyUtils::getEnumFromIntString<GeoDirection>(text), value) << text.value_or("(missing)");

    EXPECT_EQ(MyUtils::getEnumFromInt<GeoDirection>(5), GeoDirection::West);
    EXPECT_EQ(MyUtils::getEnumFromInt<GeoDirection>(42), GeoDirection::Unknown);
}

TEST_F(MyUtilsTextTest, JsonConversions) {
    // The text is compact and has "b" before "a", so an exact round trip also proves that key
    // order is kept and no spacing is added.
    const std::string text = R"({"b":1,"a":[true,null,2.5,"x"],"c":{}})";
    auto value = MyUtils::parseJSON(text);
    // ASSERT ends the test here on failure, since the next line dereferences the optional.
    ASSERT_TRUE(value);
    EXPECT_EQ(MyUtils::toJSON(*value), text);
    // Cut-off JSON gives nullopt and logs one error instead of throwing.
    EXPECT_EQ(MyUtils::parseJSON("{\"a\":"), std::nullopt);
    EXPECT_EQ(log_.count(eng::Log::Error), 1);
}

}  // namespace
