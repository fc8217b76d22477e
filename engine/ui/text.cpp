/*
 * Turns a text component's fields and rectangle into a layout, then into a draw command or a
 * measured size. Drawing goes through the cache held by the component, while the two measuring
 * methods lay out afresh with best fit off, so they answer for fontSize itself. Widths are also
 * remembered in one table shared by all texts.
 */
#include "engine/ui/text.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/render/listing_format.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

TextStyle Text::layoutStyle() const {
    TextStyle st;
    st.fontSize = fontSize;
    st.style = style;
    st.anchor = alignment;
    st.alignment = horizontalOf(alignment);
    st.lineSpacing = lineSpacing;
    st.richText = richText;
    st.wrap = wrap;
    st.bestFit = bestFit;
    st.minSize = minSize;
    st.maxSize = maxSize;
    st.color = color;
    return st;
}

const LaidText& Text::laid() const {
    Vec2 box;
    // Without a UiRect the box stays zero and the text is still laid out.
    if (auto* rt = rectTransform()) box = rt->rect().size();
    return laidCache_.get(text, layoutStyle(), box, font.metrics());
}

namespace {
// Widths measured lately, by text, style and metrics: a panel that fits its label measures the same
// few messages over and over (whose turn it is, what is being done), each a whole layout.
struct MeasuredWidth {
    bool used = false;
    std::string text;
    TextStyle style;
    const FontMetrics* metrics = nullptr;
    uint64_t generation = 0;
    float width = 0;
};
// Each key has a single slot, so two texts that land on the same one overwrite each other.
std::array<MeasuredWidth, 256>& measuredWidths() {
    static std::array<MeasuredWidth, 256> slots;
    return slots;
}
}  // namespace

float Text::preferredWidth() const {
    TextStyle st = layoutStyle();
    // Cleared before the lookup, so texts differing only in wrap or bestFit share an entry.
    st.wrap = false;
    st.bestFit = false;
    const FontMetrics& metrics = font.metrics();
    const uint64_t generation = fontMetricsGeneration();
    auto& slots = measuredWidths();
    const size_t h = std::hash<std::string_view>{}(text) ^ (size_t(st.fontSize) * 0x9E3779B97F4A7C15ull);
    MeasuredWidth& m = slots[h % slots.size()];
    // The hash only picks the slot; the full comparison decides, and a new metrics generation
    // makes an old width miss.
    if (m.used && m.metrics == &metrics && m.generation == generation && m.style == st && m.text == text)
        return m.width;
    const float width = TextLayout::layout(text, st, {0, 0}, metrics).width;
    m = {true, text, st, &metrics, generation, width};
    return width;
}

float Text::preferredHeight() const {
    TextStyle st = layoutStyle();
    st.bestFit = false;
    Vec2 box;
    // The height stays 0 in the box; only the width matters, and only when wrapping.
    if (auto* rt = rectTransform(); rt && wrap) box.x = rt->rect().width;
    return TextLayout::layout(text, st, box, font.metrics()).height;
}

void Text::emit(DrawContext& ctx) const {
    auto* rt = rectTransform();
    if (!rt || text.empty()) return;
    TextCmd t;
    t.laid = laid();
    Rect r = rt->rect();
    // The layout starts at the top left corner, which is y + height as y runs upwards here.
    t.origin = ctx.toScreen(rt->transformPoint({r.x, r.y + r.height, 0}));
    // The absolute value keeps the size positive under a mirrored (negative) x scale.
    t.scale = std::fabs(rt->lossyScale().x) * ctx.pixelsPerUnit();
    t.font = font;
    t.tint = {1, 1, 1, canvasAlpha * ctx.alpha};
    t.shadow = shadow;
    t.shadowColor = shadowColor;
    t.shadowOffset = shadowOffset;
    t.mode = material ? material->mode : Material::Mode::Font;
    ctx.list.add(std::move(t), gameObject().name());
}

std::string Text::describe() const {
    std::string out = Graphic::describe();
    return out + (out.empty() ? "" : " ") + listing::quoted(text);
}

}  // namespace eng
