/*
 * Scrolls an object across the view and wraps it round, or stretches one over the whole view a
 * single time at creation. For the scrolling object, onFrame works with the view's edges from
 * offset, taken once in onCreate, and a width read again each frame. An object counts as gone only
 * when its full width and marginX are past the edge, so neither the exit nor the return shows.
 */
#include "game/util/MyParallax.hpp"

#include "engine/time/time.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/MyObject.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsScreen.hpp"

void MyParallax::onCreate() {
    eng::Vec2 w = MyUtils::getWorldSize();
    offset = {w.x * -0.5f, w.y * -0.5f};
}

eng::Vec2 MyParallax::getSize() const {
    if (auto* mo = gameObject().get<MyObject>()) return mo->getSize();
    return MyUtils::getBoundarySize(&gameObject());
}

void MyParallax::onFrame() {
    if (bPaused) return;
    eng::Vec3 p = transform().position();
    float x = p.x + float(eng::Time::deltaTime()) * speed;
    float m = marginX + getSize().x * 0.5f;
    float W = MyUtils::getWorldSize().x;
    if (speed < 0 && x < offset.x - m) {
        // The callback runs before the size is measured again, so an object resized in it is
        // placed by its new width.
        if (onResetPositionCB) onResetPositionCB(this);
        m = marginX + getSize().x * 0.5f;
        // With W 20, offset.x -10, marginX 1 and a width of 4, m is 3: the object leaves at x
        // below -13 and comes back at 13.
        x = W + offset.x + m;
    } else if (speed > 0 && x > m + W + offset.x) {
        if (onResetPositionCB) onResetPositionCB(this);
        m = marginX + getSize().x * 0.5f;
        x = offset.x - m;
    }
    transform().setPosition({x, p.y, p.z});
}

void AutoFillScreen::onCreate() {
    if (auto* rt = eng::uiRectOf(gameObject())) {
        RectTransformExtensions::SetSize(*rt, MyUtils::getScreenSize());
        return;
    }
    eng::Vec2 s = MyUtils::getBoundarySize(&gameObject());
    eng::Vec3 k = transform().localScale;
    eng::Vec2 w = MyUtils::getWorldSize();
    if (s.x == 0 || s.y == 0 || k.x == 0 || k.y == 0) return;  // nothing to measure: leave it
    // Dividing the size by the current scale gives the size at scale 1: a sprite 4 wide at scale 2
    // in a world 20 wide gets 20 / 2 = 10. The padding is added to the scale, not to the world
    // size.
    transform().localScale = {padding.x + w.x / (s.x / k.x), w.y / (s.y / k.y) + padding.y, 0};
}
