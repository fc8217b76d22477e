/*
 * Checks text measuring, rich-text parsing, line layout and the preferred sizes of the UI text
 * component. Everything is measured with fixed metrics, where a narrow character is half the font
 * size wide and a wide one the full size, so each expected number can be worked out by hand. The
 * tests go from single strings through parsed spans and wrapped lines to labels on a canvas, which
 * rest on the same rules. Most of them run a table of cases and name the failing one with
 * SCOPED_TRACE.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"

using namespace eng;

namespace {

const FixedMetrics& fixed() { return FixedMetrics::instance(); }

// Joins the runs of each line, so a test can compare where lines break without caring how the text
// was split into runs.
std::vector<std::string> lineTexts(const LaidText& l) {
    std::vector<std::string> out;
    for (auto& line : l.lines) {
        std::string s;
        for (auto& r : line.runs) s += r.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextMetrics, NarrowHalfEmWideOneEm) {
    struct Case {
        const char* text;
        int px;
        float width;
    };
    // For example, two wide and two narrow characters at 20 px give 20 + 20 + 10 + 10 = 60.
    const Case cases[] = {
        {"a", 20, 10},          {"W", 20, 10},         {"1 2", 10, 15},
        {"漢", 20, 20},         {"かな", 16, 32},      {"한", 10, 10},
        {"Ａ", 20, 20},          // full-width Latin
        {"漢字ab", 20, 60},     {"", 20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(TextLayout::measure(c.text, c.px, FontStyle::Normal, fixed()), c.width);
    }
    EXPECT_FLOAT_EQ(fixed().lineHeight(24), 24);
    // A font without a measuring hook is measured with the fixed metrics.
    EXPECT_EQ(&FontRef("Fonts/Any", "/nowhere.ttf").metrics(), &fixed());
}

TEST(TextLayoutRich, TagsMakeRunsAndBadTagsStayText) {
    TextStyle st;
    st.fontSize = 10;
    struct Case {
        const char* text;
        const char* plain;
        size_t spans;
    };
    // A tag counts only when it is closed and its value can be read; otherwise its characters stay
    // in the text and form no span of their own. A colour takes 3, 4, 6 or 8 hex digits here or a
    // name, so five digits are refused.
    const Case cases[] = {
        {"plain", "plain", 1},
        {"a<b>bold</b>c", "aboldc", 3},
        {"<color=#FF0000>red</color> and <size=20>big</size>", "red and big", 3},
        {"<color=#00FF0080>half</color>", "half", 1},
        {"<color=yellow>y</color>", "y", 1},
        {"<b>unclosed", "<b>unclosed", 1},
        {"</i>stray", "</i>stray", 1},
        {"<color=#XYZ>bad</color>", "<color=#XYZ>bad</color>", 1},
        {"<color=#EEE>short</color>", "short", 1},
        {"<color=#12345>odd</color>", "<color=#12345>odd</color>", 1},
        {"<b><i>both</i></b>", "both", 1},
        {"a < b > c", "a < b > c", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Stripping and parsing must agree on which tags are real: the joined spans have to give
        // the same text as stripTags.
        EXPECT_EQ(TextLayout::stripTags(c.text), c.plain);
        auto spans = TextLayout::parseRich(c.text, st);
        EXPECT_EQ(spans.size(), c.spans);
        std::string joined;
        for (auto& s : spans) joined += s.text;
        EXPECT_EQ(joined, c.plain);
    }
    auto spans = TextLayout::parseRich("<color=#FF0000>r<size=20><b>x</b></size></color><i>i</i>", st);
    // The nested tags around x add up in one span: it keeps the red of the outer tag and gains
    // size and bold. After the closing tags, i is back at the base colour.
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].color, Color::fromBytes(255, 0, 0));
    EXPECT_EQ(spans[1].size, 20);
    EXPECT_EQ(spans[1].style, FontStyle::Bold);
    EXPECT_EQ(spans[1].color, Color::fromBytes(255, 0, 0));
    EXPECT_EQ(spans[2].style, FontStyle::Italic);
    EXPECT_EQ(spans[2].color, st.color);
    // The short forms double each digit.
    EXPECT_EQ(TextLayout::parseRich("<color=#EEE>e</color>", st)[0].color, Color::fromBytes(238, 238, 238));
    // Each 9 becomes 99 hex, which is 153, and the fourth digit is the alpha: 88 hex is 136.
    EXPECT_EQ(TextLayout::parseRich("<color=#9998>n</color>", st)[0].color, Color::fromBytes(153, 153, 153, 136));
    // Without rich text the tags are plain characters.
    st.richText = false;
    // All eight characters count, 8 x 5 px = 40. The zero width of the box sets no limit, so
    // nothing wraps.
    EXPECT_FLOAT_EQ(TextLayout::layout("<b>x</b>", st, {0, 0}, fixed()).width, 40);
}

TEST(TextLayoutRich, WrappingBreaksAtSpacesAndAroundWideCharacters) {
    TextStyle st;
    st.fontSize = 10;  // 5 px a narrow character
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // A line is broken at the last space that fits, and that space belongs to neither line: "aaaa
    // bbbb" needs 45 px, so at 40 each word stands alone. Wide characters allow a break between
    // any two of them here, so 30 px hold three.
    const Case cases[] = {
        {"aaaa bbbb cccc", 40, {"aaaa", "bbbb", "cccc"}},
        {"aaaa bb cc", 45, {"aaaa bb", "cc"}},
        {"aaaa bb cc", 50, {"aaaa bb cc"}},  // exactly the width still fits
        {"abcdefghijkl", 25, {"abcde", "fghij", "kl"}},   // no break point: cut at the width
        {"漢字漢字漢字", 30, {"漢字漢", "字漢字"}},
        {"ab漢字", 20, {"ab漢", "字"}},
        {"one\ntwo", 0, {"one", "two"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LaidText l = TextLayout::layout(c.text, st, {c.width, 0}, fixed());
        EXPECT_EQ(lineTexts(l), c.lines);
    }
}

TEST(TextLayoutRich, AlignmentAnchorAndBestFit) {
    TextStyle st;
    st.fontSize = 10;
    st.alignment = TextAlignment::Right;
    st.anchor = TextAnchor::LowerRight;
    LaidText l = TextLayout::layout("ab\nabcd", st, {100, 50}, fixed());
    // The lines are 10 and 20 px wide, so right alignment starts them at 100 - 10 and 100 - 20.
    // Two lines of 10 px at the bottom of a 50 px box start at 30.
    EXPECT_FLOAT_EQ(l.lines[0].x, 90);
    EXPECT_FLOAT_EQ(l.lines[1].x, 80);
    EXPECT_FLOAT_EQ(l.offset.y, 30);
    st.alignment = TextAlignment::Center;
    st.anchor = TextAnchor::MiddleCenter;
    l = TextLayout::layout("ab", st, {100, 50}, fixed());
    // Centred, the 10 px line leaves 90 px over, half on each side, and the height leaves 40, so
    // the offset is 20.
    EXPECT_FLOAT_EQ(l.lines[0].x, 45);
    EXPECT_FLOAT_EQ(l.offset.y, 20);

    // Best fit: the largest size whose wrapped layout fits the box.
    TextStyle fit;
    fit.bestFit = true;
    fit.minSize = 10;
    fit.maxSize = 40;
    struct Case {
        const char* text;
        Vec2 box;
        int size;
    };
    // In the first case size 20 gives one line of exactly 100 px. At 21 the text would wrap into
    // two lines, 42 px high in a box of 30. In the last case even size 10 needs five lines, and
    // the minimum is used although it overflows.
    const Case cases[] = {
        {"abcdefghij", {100, 30}, 20},  // 5 px a character at 10: 20 fills the width
        {"ab", {100, 100}, 40},         // room to spare: the maximum
        {"abcdefghijabcdefghij", {20, 10}, 10},  // nothing fits: the minimum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextLayout::layout(c.text, fit, c.box, fixed()).fontSize, c.size);
    }
}

struct UiTextSizes : ::testing::Test {
    TestApp app;
    // Builds a new canvas for each label, so two labels in one test share no parent. The size
    // becomes the label's rectangle, whose width is what the text wraps at.
    Text& makeText(const char* s, int px, Vec2 size = {100, 30}) {
        GameObject* canvas = create("UICanvas", nullptr, true);
        canvas->add<Canvas>();
        GameObject* g = create("Label", &canvas->transform(), true);
        uiRectOf(*g)->setSizeDelta(size);
        auto& t = g->add<Text>();
        t.text = s;
        t.fontSize = px;
        return t;
    }
};

TEST_F(UiTextSizes, PreferredSizesUnderFixedMetrics) {
    struct Case {
        const char* text;
        int px;
        float width, height;
    };
    // The rectangle is 1000 px wide, so only a newline starts a new line. The width is that of the
    // widest line, 6 x 10 = 60 for the third case, and an empty text still has the height of one
    // line.
    const Case cases[] = {
        {"abcd", 20, 40, 20},
        {"漢字ab", 20, 60, 20},
        {"ab\nabcdef", 20, 60, 40},
        {"<b>ab</b><size=40>c</size>", 20, 40, 40},  // the tall run sets the line height
        {"", 20, 0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Text& t = makeText(c.text, c.px, {1000, 100});
        EXPECT_FLOAT_EQ(t.preferredWidth(), c.width);
        EXPECT_FLOAT_EQ(t.preferredHeight(), c.height);
    }
}

// Widths measured lately are remembered: a text, size or style changed back and forth, on one
// label or on two, must still measure as itself.
TEST_F(UiTextSizes, PreferredWidthFollowsEveryChangeOfTextAndStyle) {
    Text& t = makeText("abcd", 20, {1000, 100});
    // The same text at half the size: a remembered width looked up by text alone would mix up the
    // two labels.
    Text& other = makeText("abcd", 10, {1000, 100});
    struct Step {
        const char* text;
        int px;
        bool rich;
        float width;
    };
    // With rich text off the tags are measured too: nine characters of 10 px make 90, against 20
    // for the two letters alone. The return to earlier values checks that a remembered width is
    // still the right one.
    const Step steps[] = {
        {"abcd", 20, true, 40}, {"ab", 20, true, 20},   {"abcd", 20, true, 40},
        {"abcd", 40, true, 80}, {"<b>ab</b>", 20, true, 20}, {"<b>ab</b>", 20, false, 90},
        {"abcd", 20, true, 40},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.text);
        t.text = st.text;
        t.fontSize = st.px;
        t.richText = st.rich;
        EXPECT_FLOAT_EQ(t.preferredWidth(), st.width);
        // Changes on the first label must not leak into this one: four characters of 5 px stay 20.
        EXPECT_FLOAT_EQ(other.preferredWidth(), 20);
    }
}

TEST_F(UiTextSizes, PreferredHeightWrapsAtTheRectangleWidth) {
    Text& t = makeText("aaaa bbbb cccc", 20, {90, 30});  // each word 40 px, a space 10 px
    EXPECT_FLOAT_EQ(t.preferredWidth(), 140);  // never wrapped
    // "aaaa bbbb" is 9 x 10 = 90 px and fills the rectangle exactly, so only the last word moves
    // down.
    EXPECT_FLOAT_EQ(t.preferredHeight(), 40);  // "aaaa bbbb" / "cccc"
    uiRectOf(t.gameObject())->setSizeDelta({50, 30});
    // Two words no longer fit into 50 px, so each takes a line of 20 px.
    EXPECT_FLOAT_EQ(t.preferredHeight(), 60);
    t.lineSpacing = 1.5f;
    // Line spacing stretches the distance from line to line, while the first line keeps its plain
    // height.
    EXPECT_FLOAT_EQ(t.preferredHeight(), 80);  // 20 + 2 x 30
    t.wrap = false;
    t.lineSpacing = 1;
    EXPECT_FLOAT_EQ(t.preferredHeight(), 20);
    // Best fit changes the drawn size, not the preferred one.
    t.wrap = true;
    t.bestFit = true;
    t.maxSize = 40;
    EXPECT_FLOAT_EQ(t.preferredHeight(), 60);
    // At 20 px the three lines need 60 px and the rectangle has 30, so the drawn size has to
    // shrink although the maximum is 40.
    EXPECT_LT(t.laid().fontSize, 20);
}

}  // namespace
