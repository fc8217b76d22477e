/*
 * Turns UTF-8 text with optional tags into lines of equally styled runs, placed in a box.
 * tokenize() splits the text and pairs the tags, parseRich() turns the result into styled spans,
 * and layoutAt() breaks these into lines, groups glyphs into runs and aligns them. layout() does
 * this once, or once for each size it tries under best fit. Malformed input is kept visible: bad
 * bytes become U+FFFD and tags without effect stay as text. LaidTextCache keeps the last result
 * while its inputs are unchanged.
 */
#include "engine/text/text_layout.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/codec/utf.hpp"

namespace eng {

namespace {

// Lenient decoding: a byte that starts no valid sequence becomes U+FFFD on its own.
std::u32string decodeLenient(std::string_view s) {
    // Well-formed text takes this short way; the loop below runs only when the decoder refuses the
    // whole string.
    if (auto d = utf::decode(s)) return *d;
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so 2 bytes; 0xE3 >> 4 is
        // 14, so 3. Continuation bytes such as 0x80 match nothing and give 0.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len > 0 && i + len <= s.size()) {
            // The first byte only promises a length; the decoder must still accept the whole
            // piece.
            if (auto d = utf::decode(s.substr(i, len)); d && d->size() == 1) {
                out += (*d)[0];
                i += len;
                continue;
            }
        }
        out += char32_t(0xFFFD);
        // Moves on by one byte only, so a valid character right after a bad byte is kept: 'A',
        // 0xFF, 'B' gives A, U+FFFD, B.
        ++i;
    }
    return out;
}

std::optional<Color> namedColor(std::string_view n) {
    struct Named {
        const char* name;
        uint8_t r, g, b;
    };
    static const Named table[] = {
        {"aqua", 0, 255, 255},     {"black", 0, 0, 0},         {"blue", 0, 0, 255},      {"brown", 165, 42, 42},
        {"cyan", 0, 255, 255},     {"darkblue", 0, 0, 160},    {"fuchsia", 255, 0, 255}, {"green", 0, 128, 0},
        {"grey", 128, 128, 128},   {"gray", 128, 128, 128},    {"lightblue", 173, 216, 230},
        {"lime", 0, 255, 0},       {"magenta", 255, 0, 255},   {"maroon", 128, 0, 0},    {"navy", 0, 0, 128},
        {"olive", 128, 128, 0},    {"orange", 255, 165, 0},    {"purple", 128, 0, 128},  {"red", 255, 0, 0},
        {"silver", 192, 192, 192}, {"teal", 0, 128, 128},      {"white", 255, 255, 255}, {"yellow", 255, 255, 0},
    };
    // The match is exact and case-sensitive: "red" is found, "Red" is not.
    for (auto& e : table)
        if (n == e.name) return Color::fromBytes(e.r, e.g, e.b);
    return std::nullopt;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> parseColorValue(std::string_view v) {
    // Takes off one pair of equal quotes. The length test keeps a lone quote from being taken as
    // both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (v.empty()) return std::nullopt;
    if (v[0] != '#') return namedColor(v);
    v.remove_prefix(1);
    // Opaque unless the value has alpha digits, since the forms with three components leave the
    // last byte alone.
    uint8_t bytes[4] = {0, 0, 0, 255};
    // The short forms #RGB and #RGBA double each digit.
    if (v.size() == 3 || v.size() == 4) {
        for (size_t i = 0; i < v.size(); ++i) {
            int d = hexDigit(v[i]);
            if (d < 0) return std::nullopt;
            // Times 17 repeats the digit: 8 becomes 136, which is 0x88, and F becomes 255.
            bytes[i] = uint8_t(d * 17);
        }
        return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    // The length is 6 or 8 here, so v[i + 1] is in range. "80" gives 8 * 16 + 0 = 128.
    for (size_t i = 0; i < v.size(); i += 2) {
        int hi = hexDigit(v[i]), lo = hexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = uint8_t(hi * 16 + lo);
    }
    return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<int> parseSizeValue(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    // At most four digits are taken, so n cannot exceed 9999 and cannot overflow. Zero, signs and
    // units are refused.
    if (v.empty() || v.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

// A piece of rich text: plain text, or a tag that opens or closes one of the four kinds.
struct Token {
    enum Kind { Plain, Open, Close } kind = Plain;
    std::string text;  // the raw text (a tag's own text, kept when the tag goes unmatched)
    std::string tag;   // "b", "i", "color", "size"
    Color color;
    int size = 0;
    bool matched = false;
};

// Works in two passes: the first cuts the text into plain pieces and well-formed tags, the second
// marks the tags that pair up. Joining the text of all tokens gives the input back, so nothing is
// lost when a tag turns out to have no effect.
std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    // Joins neighbouring plain pieces, so text around a refused tag becomes one token.
    auto plain = [&](std::string_view t) {
        if (!out.empty() && out.back().kind == Token::Plain) out.back().text += t;
        else out.push_back({Token::Plain, std::string(t)});
    };
    size_t i = 0;
    while (i < s.size()) {
        size_t lt = s.find('<', i);
        if (lt == std::string_view::npos) {
            plain(s.substr(i));
            break;
        }
        if (lt > i) plain(s.substr(i, lt - i));
        size_t gt = s.find('>', lt + 1);
        size_t nextLt = s.find('<', lt + 1);
        // A '<' with no '>' before the next '<' is an ordinary character. In "1 < 2 <b>" the first
        // one is kept as text and the search resumes just after it, so <b> is still found.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
            plain(s.substr(lt, 1));
            i = lt + 1;
            continue;
        }
        std::string_view body = s.substr(lt + 1, gt - lt - 1);
        std::string_view raw = s.substr(lt, gt - lt + 1);
        Token t;
        t.text = std::string(raw);
        bool ok = true;
        // Tag names must match exactly: "<B>" and "<b >" are plain text.
        if (body == "b" || body == "i") {
            t.kind = Token::Open;
            t.tag = std::string(body);
        } else if (body == "/b" || body == "/i" || body == "/color" || body == "/size") {
            t.kind = Token::Close;
            t.tag = std::string(body.substr(1));
        } else if (body.rfind("color=", 0) == 0) {
            auto c = parseColorValue(body.substr(6));
            // A value that cannot be read turns the whole tag into plain text; its closing tag is
            // then left without a partner.
            ok = c.has_value();
            if (ok) {
                t.kind = Token::Open;
                t.tag = "color";
                t.color = *c;
            }
        } else if (body.rfind("size=", 0) == 0) {
            auto n = parseSizeValue(body.substr(5));
            ok = n.has_value();
            if (ok) {
                t.kind = Token::Open;
                t.tag = "size";
                t.size = *n;
            }
        } else {
            ok = false;
        }
        if (ok) out.push_back(std::move(t));
        else plain(raw);
        i = gt + 1;
    }
    // Pair the tags; only properly nested pairs take effect.
    std::vector<size_t> stack;
    for (size_t k = 0; k < out.size(); ++k) {
        if (out[k].kind == Token::Open) {
            stack.push_back(k);
        } else if (out[k].kind == Token::Close) {
            // Only the innermost open tag can be closed. In "<b><i>x</b></i>" the </b> meets i on
            // top and stays unmatched, then </i> pairs with <i>; the text comes out italic with
            // both b tags visible.
            if (!stack.empty() && out[stack.back()].tag == out[k].tag) {
                out[stack.back()].matched = true;
                out[k].matched = true;
                stack.pop_back();
            }
        }
    }
    return out;
}

// One character waiting to be placed: `span` is the index of the span it came from, and the stored
// advance saves measuring again when it moves to another line.
struct Glyph {
    char32_t c;
    size_t span;
    float advance;
};

// U+3000 is the full-width space. The no-break space U+00A0 is not in the list, so no line breaks
// at it.
bool isBreakSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

}  // namespace

TextAlignment horizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return TextAlignment::Left;
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
            return TextAlignment::Center;
        default: return TextAlignment::Right;
    }
}

// Gives 0 for top, 1 for middle and 2 for bottom.
int verticalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 0;
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 1;
        default: return 2;
    }
}

// Colours and sizes are stacks with the style's own values at the bottom, so a closing tag brings
// back what held before it. Bold and italic are counters instead: in "<b><b>x</b>y</b>" y is still
// bold, and a style that is bold from the start stays bold after a closing tag.
std::vector<RichSpan> TextLayout::parseRich(std::string_view utf8, const TextStyle& style) {
    std::vector<RichSpan> spans;
    std::vector<Color> colors{style.color};
    std::vector<int> sizes{style.fontSize};
    int bold = isBold(style.style) ? 1 : 0, italic = isItalic(style.style) ? 1 : 0;
    auto append = [&](const std::string& text) {
        RichSpan s{text, colors.back(), sizes.back(), makeStyle(bold > 0, italic > 0)};
        // Text that looks the same as the span before it joins that span, so a tag that changes
        // nothing visible splits nothing.
        if (!spans.empty() && spans.back().color == s.color && spans.back().size == s.size &&
            spans.back().style == s.style)
            spans.back().text += text;
        else
            spans.push_back(std::move(s));
    };
    for (auto& t : tokenize(utf8)) {
        // An unmatched tag is shown with its raw text, in the look that holds at that point.
        if (t.kind == Token::Plain || !t.matched) {
            append(t.text);
            continue;
        }
        bool open = t.kind == Token::Open;
        if (t.tag == "b") bold += open ? 1 : -1;
        else if (t.tag == "i") italic += open ? 1 : -1;
        else if (t.tag == "color") {
            if (open) colors.push_back(t.color);
            else if (colors.size() > 1) colors.pop_back();
        } else if (t.tag == "size") {
            if (open) sizes.push_back(t.size);
            else if (sizes.size() > 1) sizes.pop_back();
        }
    }
    return spans;
}

// Uses the same tokens and the same test as parseRich(), so the characters left here are the ones
// that would be laid out.
std::string TextLayout::stripTags(std::string_view utf8) {
    std::string out;
    for (auto& t : tokenize(utf8))
        if (t.kind == Token::Plain || !t.matched) out += t.text;
    return out;
}

// Adds up advances as one line: tags and line breaks are not interpreted but measured like other
// characters.
float TextLayout::measure(std::string_view utf8, int px, FontStyle style, const FontMetrics& metrics) {
    float w = 0;
    for (char32_t c : decodeLenient(utf8)) w += metrics.advance(c, px, style);
    return w;
}

namespace {

// Lays the spans out at fixed sizes in three steps: break into lines of glyphs, turn each line
// into runs with positions, then align the lines in the box. A box side of 0 or less means no
// limit in that direction.
LaidText layoutAt(const std::vector<RichSpan>& spans, const TextStyle& style, Vec2 box, const FontMetrics& m) {
    LaidText out;
    out.fontSize = style.fontSize;
    const bool wrap = style.wrap && box.x > 0;
    // There is at least one line from the start. The code below relies on it for lines.back(), and
    // empty text still gets the height of one line.
    std::vector<std::vector<Glyph>> lines(1);
    float lineW = 0;
    for (size_t si = 0; si < spans.size(); ++si) {
        const RichSpan& sp = spans[si];
        for (char32_t c : decodeLenient(sp.text)) {
            // Dropped so that "\r\n" makes one line break and '\r' has no width.
            if (c == '\r') continue;
            if (c == '\n') {
                lines.emplace_back();
                lineW = 0;
                continue;
            }
            float adv = m.advance(c, sp.size, sp.style);
            auto& line = lines.back();
            // The first glyph of a line is placed even if it is wider than the box; otherwise it
            // would only leave empty lines behind. The small allowance keeps rounding in the sum
            // from breaking a line that fits exactly.
            if (wrap && !line.empty() && lineW + adv > box.x + 1e-3f) {
                if (isBreakSpace(c)) {
                    // The space that breaks the line belongs to neither line.
                    lines.emplace_back();
                    lineW = 0;
                    continue;
                }
                // Break after the last space, or around a wide character, else before this glyph.
                size_t cut = line.size();
                bool dropSpace = false;
                // A wide character may start a line anywhere, so the cut stays at the end of the
                // line and nothing is carried over.
                if (!FixedMetrics::isWide(c)) {
                    // Looks backwards for the nearest break. With advances of 10 and a width of
                    // 50, "ab cde" overflows at e: the space at index 2 is found, "ab" stays, "cd"
                    // moves down with a width of 20, and e follows it.
                    for (size_t k = line.size(); k-- > 0;) {
                        if (isBreakSpace(line[k].c)) {
                            cut = k;
                            dropSpace = true;
                            break;
                        }
                        if (FixedMetrics::isWide(line[k].c)) {
                            // The break falls after the wide character, which stays on the upper
                            // line.
                            cut = k + 1;
                            break;
                        }
                    }
                    // The only space found is the line's first glyph. Cutting there would leave an
                    // empty line and move the whole word, so the word is split before this glyph
                    // instead.
                    if (cut == 0) {
                        cut = line.size();
                        dropSpace = false;
                    }
                }
                // The tail is copied before the line is cut. The erase starts at the space itself,
                // so a dropped space ends up on neither line.
                std::vector<Glyph> tail(line.begin() + long(cut + (dropSpace ? 1 : 0)), line.end());
                line.erase(line.begin() + long(cut), line.end());
                // This can reallocate `lines`, so the reference `line` must not be used after it.
                lines.push_back(std::move(tail));
                lineW = 0;
                for (auto& g : lines.back()) lineW += g.advance;
            }
            lines.back().push_back({c, si, adv});
            lineW += adv;
        }
    }
    // The least height of each line, whatever its runs, so that empty lines and lines of small
    // text keep their distance.
    const float baseHeight = m.lineHeight(style.fontSize);
    float y = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        TextLine tl;
        float x = 0;
        for (auto& g : lines[li]) {
            const RichSpan& sp = spans[g.span];
            // Compares looks rather than span numbers, so glyphs from different spans can share a
            // run.
            if (tl.runs.empty() || tl.runs.back().color != sp.color || tl.runs.back().size != sp.size ||
                tl.runs.back().style != sp.style) {
                TextRun r;
                r.color = sp.color;
                r.size = sp.size;
                r.style = sp.style;
                // Counted from the start of the line for now; the line's own offset is added after
                // alignment.
                r.x = x;
                tl.runs.push_back(std::move(r));
            }
            tl.runs.back().text += utf::encode(g.c);
            tl.runs.back().width += g.advance;
            x += g.advance;
        }
        tl.width = x;
        tl.height = baseHeight;
        for (auto& r : tl.runs) tl.height = std::max(tl.height, m.lineHeight(r.size));
        // The spacing factor applies to the height of the line above. With heights of 20 and a
        // factor of 1.5 the second line starts at 30, and the block is 50 high because nothing is
        // added after the last line.
        if (li > 0) y += out.lines.back().height * style.lineSpacing;
        tl.y = y;
        out.width = std::max(out.width, tl.width);
        out.lines.push_back(std::move(tl));
    }
    out.height = out.lines.back().y + out.lines.back().height;
    // Without a box width the widest line is the measure, so shorter lines are centred or set
    // right against it.
    const float blockW = box.x > 0 ? box.x : out.width;
    for (auto& l : out.lines) {
        switch (style.alignment) {
            case TextAlignment::Left: l.x = 0; break;
            case TextAlignment::Center: l.x = (blockW - l.width) / 2; break;
            case TextAlignment::Right: l.x = blockW - l.width; break;
        }
        for (auto& r : l.runs) r.x += l.x;
    }
    if (box.y > 0) {
        int v = verticalOf(style.anchor);
        // Negative when the text is taller than the box: 50 in a box of 30 gives -10 for middle
        // and -20 for bottom, so it sticks out at both ends or at the top.
        out.offset.y = v == 0 ? 0 : v == 1 ? (box.y - out.height) / 2 : box.y - out.height;
    }
    out.fits = (box.x <= 0 || out.width <= box.x + 1e-3f) && (box.y <= 0 || out.height <= box.y + 1e-3f);
    return out;
}

}  // namespace

LaidText TextLayout::layout(std::string_view utf8, const TextStyle& style, Vec2 box, const FontMetrics& metrics) {
    // Called again for each size tried, because the base size is written into the spans. Sizes set
    // by tags do not shrink with it.
    auto spansFor = [&](const TextStyle& st) {
        if (st.richText) return parseRich(utf8, st);
        return std::vector<RichSpan>{RichSpan{std::string(utf8), st.color, st.fontSize, st.style}};
    };
    if (style.bestFit && box.x > 0 && box.y > 0) {
        // Accepts the two limits in either order and keeps the lower one at 1 or more. If both are
        // below 1 the loop does not run and the plain layout at the end is used.
        int hi = std::max(style.maxSize, style.minSize), lo = std::max(1, std::min(style.minSize, style.maxSize));
        // Goes down from the largest size, so the first fit is the largest one. The smallest size
        // is returned even when it does not fit, with `fits` false.
        for (int size = hi; size >= lo; --size) {
            TextStyle st = style;
            st.fontSize = size;
            LaidText l = layoutAt(spansFor(st), st, box, metrics);
            if (l.fits || size == lo) return l;
        }
    }
    return layoutAt(spansFor(style), style, box, metrics);
}

const LaidText& LaidTextCache::get(std::string_view utf8, const TextStyle& style, Vec2 box, const FontMetrics& metrics) {
    const uint64_t generation = fontMetricsGeneration();
    // Metrics are compared by address, which a later object could reuse; the generation number
    // catches that after a new factory is installed. The returned reference shows new contents
    // after the next get() with other inputs, so callers must not hold on to it for the old
    // layout.
    if (valid_ && box_ == box && &metrics == metrics_ && metricsGeneration_ == generation && style_ == style &&
        text_ == utf8)
        return laid_;
    laid_ = TextLayout::layout(utf8, style, box, metrics);
    text_.assign(utf8);
    style_ = style;
    box_ = box;
    metrics_ = &metrics;
    metricsGeneration_ = generation;
    valid_ = true;
    return laid_;
}

}  // namespace eng
