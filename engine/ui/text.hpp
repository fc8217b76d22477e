#pragma once
// A UI text: laid out in its element's rectangle through the font's metrics.
#include <string>

#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

class Text : public ComponentT<Text, Graphic> {
public:
    std::string text;
    FontRef font;
    int fontSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    float lineSpacing = 1;
    bool richText = true;
    bool wrap = true;  // break lines at the rectangle's width
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{1, -1};

    TextStyle layoutStyle() const;
    // The layout in the element's rectangle (best fit applied); laid out again only after a change.
    const LaidText& laid() const;
    // The width of the text on one line per explicit line break (no wrapping), at fontSize.
    float preferredWidth() const;
    // The height of the text wrapped at the rectangle's width (when wrapping), at fontSize.
    float preferredHeight() const;
    void emit(DrawContext& ctx) const override;
    // rect=(x,y,w,h) "text"
    std::string describe() const override;

private:
    mutable LaidTextCache laidCache_;
};

}  // namespace eng
