/*
 * Aligns UI elements within the screen and derives the sorting order of sprites from the height of
 * their lower edge. For the alignment, process works out a lower-left corner from alignment,
 * offset and padding, and setPosition converts it to the pivot's position. The sorting is done
 * once at start, so a sprite that moves later keeps its order.
 */
#include "game/util/LayoutBehaviours.hpp"

#include "engine/render/renderer.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsScreen.hpp"
#include "game/util/SpriteCopies.hpp"

using CommonConst::HorizontalAlignment;
using CommonConst::VerticalAlignment;

void AutoPositionAdjustment::process() {
    eng::UiRect* rt = eng::uiRectOf(gameObject());
    if (!rt) {
        MyUtils::logWarning("there is no RectTransform component!");
        return;
    }
    // An element anchored to all four corners is left to its anchors.
    if (rt->anchorMin() == eng::Vec2{0, 0} && rt->anchorMax() == eng::Vec2{1, 1}) return;
    // With only one axis Unknown, that axis starts from 0 and still gets offset and clamping.
    if (horizonalAlignemnt == HorizontalAlignment::Unknown && verticalAlignment == VerticalAlignment::Unknown) return;
    eng::Vec2 screen = MyUtils::getScreenSize();
    eng::Vec2 size = MyUtils::getBoundarySize(&gameObject());
    float W = screen.x, H = screen.y, w = size.x, h = size.y;
    float x = 0, y = 0;
    switch (horizonalAlignemnt) {
        case HorizontalAlignment::Left: x = padding; break;
        case HorizontalAlignment::Center: x = (W - w) / 2; break;
        case HorizontalAlignment::Right: x = W - padding - w; break;
        default: x = 0; break;
    }
    switch (verticalAlignment) {
        case VerticalAlignment::Bottom: y = padding; break;
        case VerticalAlignment::Middle: y = (H - h) / 2; break;
        case VerticalAlignment::Top: y = H - padding - h; break;
        default: y = 0; break;
    }
    x += offset.x;
    // Keeps the padding after the offset. With W 800, w 100 and padding 10, Right gives 690; an
    // offset of 20 makes it 710, whose right edge 810 exceeds 790, so x returns to 690.
    if (x < padding) x = padding;
    else if (x + w > W - padding) x = W - padding - w;
    y += offset.y;
    if (y < padding) y = padding;
    else if (y + h > H - padding) y = H - padding - h;
    setPosition(x, y);
}

void AutoPositionAdjustment::setPosition(float x, float y) {
    eng::UiRect* rt = eng::uiRectOf(gameObject());
    eng::Vec2 size = MyUtils::getBoundarySize(&gameObject());
    eng::Vec2 pivot = rt ? rt->pivot() : eng::Vec2{0, 0};
    // The transform sits at the pivot, not the corner: a 100 by 50 element with pivot (0.5, 0.5)
    // and its corner at (10, 10) is placed at (60, 35).
    transform().setPosition({x + size.x * pivot.x, y + size.y * pivot.y, 0});
}

eng::Vec2 AutoSortingOrder::getCenterBottomPos() const {
    eng::Vec3 p = transform().position();
    return {p.x, p.y - MyUtils::getBoundarySize(&gameObject()).y / 2};
}

void AutoSortingOrder::onStart() {
    if (!gameObject().get<eng::SpriteRenderer>()) return;
    // One unit of height is worth 100 orders. With a world height of 10, a lower edge at 2.5 gives
    // 750 and one at 4 gives 600, so the lower sprite is drawn in front.
    int order = offset + int((MyUtils::getWorldSize().y - getCenterBottomPos().y) * 100);
    MyUtils::setSortingOrder(&gameObject(), order);
    bool hasShadow = gameObject().get<MySpriteShadow>() != nullptr;
    eng::GameObject* shadow = hasShadow ? MyUtils::getChild(&gameObject(), "Shadow") : nullptr;
    if (shadow) MyUtils::setSortingOrder(shadow, order - 1);
    // The shadow is left out here, as order + 1 would lift it from behind the sprite to the front.
    if (bIncludeChildren)
        for (auto& ch : gameObject().children())
            if (ch.get() != shadow) MyUtils::setSortingOrder(ch.get(), order + 1);
}
