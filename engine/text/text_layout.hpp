#pragma once
// Text layout shared by every backend: rich-text runs, line breaking, alignment and best fit, all
// measured through FontMetrics. Coordinates of the result are pixels of the font, x to the right
// from the box's left edge and y downward from the box's top edge.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/text/font.hpp"

namespace eng {

// Where the text block sits in its box (and which point of the text a mesh text's position is).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };
// Horizontal alignment of lines inside the block (mesh texts set it apart from the anchor).
enum class TextAlignment { Left, Center, Right };

TextAlignment horizontalOf(TextAnchor a);
// 0 top, 1 middle, 2 bottom.
int verticalOf(TextAnchor a);

struct TextStyle {
    int fontSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1;
    bool richText = true;
    bool wrap = true;       // break lines at the box width
    bool bestFit = false;   // the largest size in [minSize, maxSize] whose layout fits the box
    int minSize = 10;
    int maxSize = 40;
    Color color = Color::white();
    bool operator==(const TextStyle&) const = default;
};

// A stretch of one line in one style.
struct TextRun {
    std::string text;
    Color color = Color::white();
    int size = 14;  // pixels
    FontStyle style = FontStyle::Normal;
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float x = 0;       // left edge after alignment
    float y = 0;       // top of the line
    float width = 0;
    float height = 0;  // the line's tallest run
};

struct LaidText {
    std::vector<TextLine> lines;
    int fontSize = 14;   // the size used (best fit may shrink it)
    float width = 0;     // widest line
    float height = 0;    // from the first line's top to the last line's bottom
    Vec2 offset;         // where the block's top-left sits in the box (anchor)
    bool fits = true;    // the block fits the box (when the box is given)
};

// One span of rich text before line breaking.
struct RichSpan {
    std::string text;
    Color color = Color::white();
    int size = 14;
    FontStyle style = FontStyle::Normal;
};

struct TextLayout {
    // box: the size to wrap and align in; a component of 0 or less means unbounded on that axis.
    static LaidText layout(std::string_view utf8, const TextStyle& style, Vec2 box, const FontMetrics& metrics);
    // Splits rich text into spans: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=n>, <b>,
    // <i> and their closing tags. A tag that is not understood, or not closed correctly, stays as text.
    static std::vector<RichSpan> parseRich(std::string_view utf8, const TextStyle& style);
    // The text without its rich tags.
    static std::string stripTags(std::string_view utf8);
    // Width of one line of plain text.
    static float measure(std::string_view utf8, int px, FontStyle style, const FontMetrics& metrics);
};

// The last layout of one text, laid out again only when the text, its style, its box or the
// metrics changed: a text nobody touches costs a comparison per drawn frame, not a layout.
class LaidTextCache {
public:
    const LaidText& get(std::string_view utf8, const TextStyle& style, Vec2 box, const FontMetrics& metrics);

private:
    bool valid_ = false;
    std::string text_;
    TextStyle style_;
    Vec2 box_;
    const FontMetrics* metrics_ = nullptr;
    uint64_t metricsGeneration_ = 0;
    LaidText laid_;
};

}  // namespace eng
