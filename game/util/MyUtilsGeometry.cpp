/*
 * Measures game objects, tests points and shapes against them, and moves or resizes UI elements.
 * Nothing is cached: each query reads the object's present renderer, UI rectangle, sprite or
 * collider. getCenterPos and getBoundarySize are the base that the corner getters and the random
 * points within an object build on. The null-tolerant lookups at the top let queries turn a
 * missing object or component into a neutral answer. The RectTransformExtensions overloads for
 * objects find the UI rectangle and pass it to the overloads that do the arithmetic.
 */
#include "game/util/MyUtilsGeometry.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsSeams.hpp"

namespace MyUtils {

namespace {
// Turns a null component into a null object, so the component overloads further down can forward
// without a check of their own.
const eng::GameObject* objectOf(const eng::Component* comp) { return comp ? &comp->gameObject() : nullptr; }
// Null means either no object or no UI rectangle on it; callers handle both with one test. The
// second overload does the same for a mutable object, so the setters get a rectangle they may
// change.
const eng::UiRect* uiOf(const eng::GameObject* g) { return g ? eng::uiRectOf(*g) : nullptr; }
eng::UiRect* uiOf(eng::GameObject* g) { return g ? eng::uiRectOf(*g) : nullptr; }
const eng::Renderer* rendererOf(const eng::GameObject* g) { return g ? g->get<eng::Renderer>() : nullptr; }
constexpr std::string_view kNoUiRect = "the object doesn't contain a UI rectangle component.";
}  // namespace

// ---- Angles, distances, points --------------------------------------------------------------

float angle2Radian(float angle) { return angle * 0.017453292f; }
float radian2Angle(float radian) { return radian * 57.29578f; }
float Sin(float angle) { return std::sin(angle2Radian(angle)); }
float Cos(float angle) { return std::cos(angle2Radian(angle)); }
float getDistance(eng::Vec2 a, eng::Vec2 b) { return eng::Vec2::distance(a, b); }
// atan2 takes the signs of both differences into account, so every quadrant is told apart: from
// (0, 0) to (-1, 1) is 135 degrees, not -45. Two equal points give 0, the same answer as a move
// straight to the right.
float getRadian(eng::Vec2 a, eng::Vec2 b) { return std::atan2(b.y - a.y, b.x - a.x); }
float getAngle(eng::Vec2 a, eng::Vec2 b) { return radian2Angle(getRadian(a, b)); }

// Cos and Sin give a direction of length 1, which distance then stretches: from (1, 1) at 90
// degrees and distance 2 the result is (1, 3), up to rounding. A negative distance walks the
// opposite way.
eng::Vec2 getPosWithAngleFromPos(eng::Vec2 startPos, float angle, float distance) {
    return startPos + eng::Vec2{Cos(angle), Sin(angle)} * distance;
}

eng::Vec2 getPosBetween2Pos(eng::Vec2 a, eng::Vec2 b, float percent) { return a + (b - a) * eng::clamp01(percent); }

eng::Vec2 getPosBetween2PosByDistance(eng::Vec2 a, eng::Vec2 b, float distance) {
    float len = (b - a).length();
    // Two equal points: there is no direction to walk, so the point stays where it is.
    if (len == 0) return a;
    // The distance becomes a share of the whole way: from (0, 0) to (10, 0), distance 4 is 0.4 and
    // gives (4, 0). Distance 15 is 1.5, clamped to 1, and gives b; a negative distance is clamped
    // to 0 and gives a.
    return a + (b - a) * eng::clamp01(distance / len);
}

CommonConst::GeoDirection getGeoDirection(eng::Vec2 origin, eng::Vec2 destination) {
    using D = CommonConst::GeoDirection;
    float dx = destination.x - origin.x, dy = destination.y - origin.y;
    if (dx == 0 && dy == 0) return D::Unknown;
    // Handled before the ratio so that its divisor is never 0.
    if (dx == 0) return dy > 0 ? D::North : D::South;
    // Both limits themselves belong to the diagonals. A move of (4, 1) has ratio 0.25 and is
    // NorthEast, (5, 1) has 0.2 and is East; (1, 3) has ratio 3 and is still NorthEast, (1, 4) is
    // North.
    float ratio = std::fabs(dy) / std::fabs(dx);
    if (ratio < 0.25f) return dx > 0 ? D::East : D::West;
    if (ratio > 3) return dy > 0 ? D::North : D::South;
    if (dx > 0) return dy > 0 ? D::NorthEast : D::SouthEast;
    return dy > 0 ? D::NorthWest : D::SouthWest;
}

// ---- Extent of an object --------------------------------------------------------------------

eng::Vec2 getBoundarySize(const eng::GameObject* gobj) {
    if (!gobj) return {};
    // The renderer is asked before the UI rectangle, while getCenterPos asks in the opposite
    // order. For an object that has both, size and centre therefore come from different
    // components.
    if (const eng::Renderer* r = rendererOf(gobj)) return r->bounds().size().xy();
    if (const eng::UiRect* rt = uiOf(gobj)) {
        eng::Vec2 size = rt->size();
        eng::Vec3 s = rt->localScale;
        // One scale of 0 or less is enough to leave both sides unscaled, so the result is never
        // flipped or collapsed by the scale.
        if (s.x <= 0 || s.y <= 0) return size;
        return {size.x * s.x, size.y * s.y};
    }
    return {};
}

eng::Vec2 getBoundarySize(const eng::Component* comp) { return getBoundarySize(objectOf(comp)); }

eng::Vec2 getCenterPos(const eng::GameObject* gobj) {
    if (!gobj) return {};
    if (const eng::UiRect* rt = uiOf(gobj)) {
        eng::Vec2 size = rt->size(), pivot = rt->pivot();
        eng::Vec3 ws = rt->lossyScale();
        eng::Vec2 p = rt->position().xy();
        // The position is that of the pivot, so the centre is reached by the rest of the way to
        // 0.5. With position x 10, width 100, world scale 2 and pivot x 0, it is 10 + 100 x 2 x
        // 0.5 = 110; a pivot of 0.5 adds nothing.
        return {p.x + size.x * ws.x * (0.5f - pivot.x), p.y + size.y * ws.y * (0.5f - pivot.y)};
    }
    if (const eng::Renderer* r = rendererOf(gobj)) return r->bounds().center.xy();
    return gobj->transform().position().xy();
}

// Starts at the centre and moves half the boundary size along each axis; Center and Middle match
// no branch and leave their axis alone. With centre (10, 5) and size (4, 2), Left and Top give (8,
// 6). A null object has centre and size (0, 0), so the answer is (0, 0).
eng::Vec2 _getPositionByAlignment(const eng::GameObject* gobj, CommonConst::HorizontalAlignment hor,
                                  CommonConst::VerticalAlignment vert) {
    eng::Vec2 pos = getCenterPos(gobj);
    eng::Vec2 size = getBoundarySize(gobj);
    if (hor == CommonConst::HorizontalAlignment::Left) pos.x -= size.x / 2;
    else if (hor == CommonConst::HorizontalAlignment::Right) pos.x += size.x / 2;
    if (vert == CommonConst::VerticalAlignment::Bottom) pos.y -= size.y / 2;
    else if (vert == CommonConst::VerticalAlignment::Top) pos.y += size.y / 2;
    return pos;
}

using H = CommonConst::HorizontalAlignment;
using V = CommonConst::VerticalAlignment;
eng::Vec2 getCenterBottomPos(const eng::GameObject* g) { return _getPositionByAlignment(g, H::Center, V::Bottom); }
eng::Vec2 getCenterTopPos(const eng::GameObject* g) { return _getPositionByAlignment(g, H::Center, V::Top); }
eng::Vec2 getLeftBottomPos(const eng::GameObject* g) { return _getPositionByAlignment(g, H::Left, V::Bottom); }
eng::Vec2 getLeftTopPos(const eng::GameObject* g) { return _getPositionByAlignment(g, H::Left, V::Top); }
eng::Vec2 getLeftMiddlePos(const eng::GameObject* g) { return _getPositionByAlignment(g, H::Left, V::Middle); }
eng::Vec2 getRightBottomPos(const eng::GameObject* g) { return _getPositionByAlignment(g, H::Right, V::Bottom); }
eng::Vec2 getRightTopPos(const eng::GameObject* g) { return _getPositionByAlignment(g, H::Right, V::Top); }
eng::Vec2 getRightMiddlePos(const eng::GameObject* g) { return _getPositionByAlignment(g, H::Right, V::Middle); }

eng::Rect getRectArea(const eng::GameObject* obj) {
    if (!obj) return {};
    float s = obj->transform().lossyScale().x;
    eng::Vec2 size = getBoundarySize(obj);
    float w = size.x * s, h = size.y * s;
    eng::Vec2 corner = obj->transform().position().xy();
    // A UI element's position is its pivot, so the lower-left corner lies that share of the size
    // to the left and below: w 200 with pivot x 0.5 moves it by 100.
    if (const eng::UiRect* rt = uiOf(obj)) corner -= eng::Vec2{w * rt->pivot().x, h * rt->pivot().y};
    return {corner.x, corner.y, w, h};
}

eng::Vec2 getSpriteActualSize(const eng::GameObject* obj, bool bWorldSize) {
    if (!obj) return {};
    const eng::Sprite* sprite = nullptr;
    // The sprite renderer decides as soon as it exists: if it holds no sprite, the UI image is not
    // consulted and the size is (0, 0).
    if (auto* r = obj->get<eng::SpriteRenderer>()) sprite = r->sprite;
    else if (auto* img = obj->get<eng::Image>()) sprite = img->sprite;
    if (!sprite) return {};
    eng::RectI rect = sprite->textureRect;
    if (rect.width == 0 && rect.height == 0) rect = sprite->rect;
    eng::Vec2 size{float(rect.width), float(rect.height)};
    // A sprite of 200 x 100 pixels at 100 pixels per unit measures 2 x 1. The check on
    // pixelsPerUnit avoids dividing by 0; without a positive value the size stays in pixels.
    if (bWorldSize && sprite->pixelsPerUnit > 0) size = size / sprite->pixelsPerUnit;
    return size;
}

eng::Vec2 getSpriteActualSize(const eng::Component* comp) { return getSpriteActualSize(objectOf(comp), true); }

eng::Vec2 getColliderSize(const eng::GameObject* obj) {
    if (!obj) return {};
    if (auto size3d = seams::colliderSize3D(*obj)) return *size3d;
    if (auto* c = obj->get<eng::Collider2D>()) return c->bounds().size().xy();
    return {};
}

eng::Vec2 getColliderSize(const eng::Component* comp) { return getColliderSize(objectOf(comp)); }

eng::Vec2 getColliderPosition(const eng::GameObject* obj) {
    if (obj)
        if (auto* c = obj->get<eng::Collider2D>()) return c->bounds().center.xy();
    // A point far off instead of (0, 0), so that a missing collider is not mistaken for one at the
    // origin. Only 2D colliders are looked up here, although getColliderSize also accepts a 3D
    // one.
    return {-9999, -9999};
}

eng::Vec2 getColliderPosition(const eng::Component* comp) { return getColliderPosition(objectOf(comp)); }

eng::Vec2 getPivotOffset(const eng::Component* comp) {
    if (!comp) return {};
    auto* r = comp->gameObject().get<eng::SpriteRenderer>();
    if (!r) return {};
    // Points from the centre of the picture to the object's position: position (5, 5) with bounds
    // centred on (5, 6) gives (0, -1). Adding it to a wanted centre gives the position to set.
    return comp->gameObject().transform().position().xy() - r->bounds().center.xy();
}

eng::Rect bounds2Rect(const eng::Bounds& bounds) {
    eng::Vec3 mn = bounds.min(), size = bounds.size();
    return {mn.x, mn.y, size.x, size.y};
}

// The larger of the lower edges and the smaller of the upper edges bound the overlap. For x ranges
// 0 to 4 and 3 to 8 that is x 3, width 1; for 0 to 4 and 6 to 8 it is x 6, width -2. Edges that
// just touch give 0, so test for a width and height above 0 before using the area.
eng::Rect getOverlapRect(const eng::Rect& r1, const eng::Rect& r2) {
    float x = std::max(r1.x, r2.x), y = std::max(r1.y, r2.y);
    float w = std::min(r1.max().x, r2.max().x) - x, h = std::min(r1.max().y, r2.max().y) - y;
    return {x, y, w, h};
}

eng::Rect getOverlapRect(const eng::Bounds& b1, const eng::Bounds& b2) {
    return getOverlapRect(bounds2Rect(b1), bounds2Rect(b2));
}

// ---- Hit tests ------------------------------------------------------------------------------

bool isPosInsideArea(eng::Vec2 pos, const eng::GameObject* area) {
    if (!area) return false;
    if (const eng::Renderer* r = rendererOf(area)) return r->bounds().contains({pos.x, pos.y, 0});
    if (const eng::UiRect* rt = uiOf(area)) {
        // The rectangle is relative to the element's position, hence the shift: x -50 with width
        // 100 at position x 200 covers 150 to 250.
        eng::Rect rect = rt->rect();
        eng::Vec2 p = rt->position().xy();
        return rect.x + p.x <= pos.x && pos.x <= rect.max().x + p.x && rect.y + p.y <= pos.y &&
               pos.y <= rect.max().y + p.y;
    }
    return false;
}

// Scales each axis by its radius, which turns the ellipse into a circle of radius 1; no square
// root is needed since 1 squared is 1. For a rectangle of 8 x 4 at (0, 0) the centre is (4, 2):
// (8, 2) gives 1 and is inside, the corner (8, 4) gives 2 and is outside.
bool isPosInsideEllipse(eng::Vec2 pos, const eng::Rect& ellipseRect) {
    eng::Vec2 c = ellipseRect.center();
    float rx = ellipseRect.width / 2, ry = ellipseRect.height / 2;
    float nx = (pos.x - c.x) / rx, ny = (pos.y - c.y) / ry;
    return nx * nx + ny * ny <= 1;
}

// Compares the renderers' bounds, not the visible pixels, so transparent margins can count as a
// hit. A missing object or renderer on either side gives false.
bool isObjectsIntersected(const eng::GameObject* obj1, const eng::GameObject* obj2) {
    const eng::Renderer* a = rendererOf(obj1);
    const eng::Renderer* b = rendererOf(obj2);
    return a && b && a->bounds().intersects(b->bounds());
}

// Here too the bounds decide, not the collider shapes: two circles set diagonally can report true
// while their outlines are still apart.
bool isCollidersIntersected(const eng::GameObject* obj1, const eng::GameObject* obj2) {
    const eng::Collider2D* a = obj1 ? obj1->get<eng::Collider2D>() : nullptr;
    const eng::Collider2D* b = obj2 ? obj2->get<eng::Collider2D>() : nullptr;
    return a && b && a->bounds().intersects(b->bounds());
}

// ---- Random points --------------------------------------------------------------------------

eng::Vec2 getRandomPosWithin(const eng::GameObject* gobj, float padding) {
    eng::Vec2 c = getCenterPos(gobj);
    eng::Vec2 size = getBoundarySize(gobj);
    float x = randomWithin(c.x - size.x / 2 + padding, c.x + size.x / 2 - padding);
    float y = randomWithin(c.y - size.y / 2 + padding, c.y + size.y / 2 - padding);
    return {x, y};
}

// The range is symmetric around 0, so the result is an offset from the centre rather than a world
// point: width 6 and padding 1 allow -2 to 2.
eng::Vec2 getRandomLocalPosWithin(const eng::GameObject* gobj, float padding) {
    eng::Vec2 size = getBoundarySize(gobj);
    float x = randomWithin(padding - size.x / 2, size.x / 2 - padding);
    float y = randomWithin(padding - size.y / 2, size.y / 2 - padding);
    return {x, y};
}

eng::Vec2 getRandomPosWithinPolygon(const eng::GameObject* gobj) {
    const eng::PolygonCollider2D* poly = gobj ? gobj->get<eng::PolygonCollider2D>() : nullptr;
    if (!poly) {
        logWarning("there is no polygon collider");
        return {};
    }
    eng::Vec2 p{0, 0};
    if (poly->contains(p)) return p;
    eng::Bounds b = poly->bounds();
    eng::Vec3 mn = b.min(), mx = b.max();
    // Draws in the surrounding box and rejects points outside the shape. The fixed count keeps the
    // call finite for a polygon that fills little of its box; when it runs out, the returned point
    // is within the bounds but outside the polygon, so a caller that must have an inside point has
    // to check.
    for (int i = 0; i < 101; ++i) {
        float x = randomWithin(mn.x, mx.x);
        float y = randomWithin(mn.y, mx.y);
        p = {x, y};
        if (poly->contains(p)) return p;
    }
    return p;
}

// ---- UI layout ------------------------------------------------------------------------------

float getActualWidth(const eng::GameObject* obj) {
    const eng::UiRect* rt = uiOf(obj);
    if (!rt) return -1;
    return eng::LayoutUtil::preferredWidth(*obj) * rt->localScale.x;
}

float getActualHeight(const eng::GameObject* obj) {
    if (!uiOf(obj)) return -1;
    return eng::LayoutUtil::preferredHeight(*obj);
}

void setRTLeftRight(eng::GameObject* gobj, float left, float right) {
    eng::UiRect* rt = uiOf(gobj);
    if (!rt) {
        logWarning(kNoUiRect);
        return;
    }
    // The vertical parts are read back and written unchanged, so only the horizontal insets move.
    rt->setOffsetMin({left, rt->offsetMin().y});
    // offsetMax is measured from the upper-right anchor, with positive values pointing outward. An
    // inset of 20 from the right is therefore stored as -20; top works the same way, and
    // getRTRight and getRTTop negate again to give back 20.
    rt->setOffsetMax({-right, rt->offsetMax().y});
}

void setRTLeftRightBottomTop(eng::GameObject* gobj, float left, float right, float bottom, float top) {
    eng::UiRect* rt = uiOf(gobj);
    if (!rt) {
        logWarning(kNoUiRect);
        return;
    }
    rt->setOffsetMin({left, bottom});
    rt->setOffsetMax({-right, -top});
}

namespace {
// Holds the missing-rectangle handling for the four getters below; read is called only when there
// is a rectangle, so the lambdas need no check.
template <class F>
float inset(const eng::GameObject* gobj, F&& read) {
    const eng::UiRect* rt = uiOf(gobj);
    if (!rt) {
        logWarning(kNoUiRect);
        return -1;
    }
    return read(*rt);
}
}  // namespace

float getRTLeft(const eng::GameObject* g) { return inset(g, [](const eng::UiRect& r) { return r.offsetMin().x; }); }
float getRTRight(const eng::GameObject* g) { return inset(g, [](const eng::UiRect& r) { return -r.offsetMax().x; }); }
float getRTBottom(const eng::GameObject* g) { return inset(g, [](const eng::UiRect& r) { return r.offsetMin().y; }); }
float getRTTop(const eng::GameObject* g) { return inset(g, [](const eng::UiRect& r) { return -r.offsetMax().y; }); }

// True only when the anchors span the parent on both axes; an element stretched along one axis
// gives false. The offsets are not looked at, so a stretched element with insets still counts.
bool isStretch(const eng::Component* comp) {
    const eng::UiRect* rt = uiOf(objectOf(comp));
    return rt && rt->anchorMin() == eng::Vec2{0, 0} && rt->anchorMax() == eng::Vec2{1, 1};
}

void assignUISiblingIndex(eng::GameObject* gobj, const eng::GameObject* refObj, int offset) {
    if (!gobj) {
        logWarning("gobj is null!");
        return;
    }
    if (!refObj) {
        logWarning("refObj is null");
        return;
    }
    // The reference at index 1 with offset -3 would give -2 and becomes 0. No upper limit is
    // applied here. The index counts within refObj's parent, so it is meaningful when both objects
    // share one.
    gobj->transform().setSiblingIndex(std::max(0, refObj->transform().siblingIndex() + offset));
}

// Affects the graphic on the object itself; graphics on its children keep their setting.
void setRaycastTarget(eng::GameObject* gobj, bool value) {
    if (!gobj) return;
    if (auto* g = gobj->get<eng::Graphic>()) g->raycastTarget = value;
}

void removeAllChildren(eng::GameObject* obj) {
    if (!obj) return;
    // Walking the live list relies on destroy leaving it intact until the end of the frame. If
    // children were removed at once, this loop would need a copy, as in hideAllChildren.
    for (auto& child : obj->children()) eng::destroy(child.get());
}

void removeAllChildren(eng::Transform* trans) {
    if (trans) removeAllChildren(&trans->gameObject());
}

void hideAllChildren(eng::GameObject* obj) {
    if (!obj) return;
    // Deactivating runs hooks that could change the list; walk a copy of it.
    std::vector<eng::GameObject*> children;
    for (auto& child : obj->children()) children.push_back(child.get());
    for (auto* child : children) child->setActive(false);
}

bool removeChild(eng::GameObject* parent, std::string_view childName) {
    eng::GameObject* child = getChild(parent, childName);
    if (!child) return false;
    eng::destroy(child);
    return true;
}

eng::GameObject* getChild(const eng::GameObject* parent, std::string_view childName) {
    return parent ? parent->child(childName) : nullptr;
}

void repositionFieldAndValueLabel(const eng::GameObject* fieldObj, eng::GameObject* valueObj, float gap,
                                  bool bDonNotExceedOrgWidth) {
    if (!fieldObj || !valueObj) return;
    float w = getActualWidth(fieldObj);
    // With a preferred width of 180, a boundary width of 120, gap 10 and the field at x 0, the
    // label goes to 130 with the limit and to 190 without it.
    if (bDonNotExceedOrgWidth) w = std::min(w, getBoundarySize(fieldObj).x);
    eng::Transform& t = valueObj->transform();
    // The width is counted from the field's local position, which fits a field whose pivot is on
    // its left edge. Both objects need the same parent space, because local coordinates are mixed;
    // the label's y and depth stay as they are.
    t.localPosition.x = fieldObj->transform().localPosition.x + w + gap;
}

// The component is dereferenced, so the pointer must be null or still refer to existing memory;
// this cannot detect a dangling pointer. A component also counts as invalid when only its object
// is going away.
bool isObjValid(const eng::Component* comp) { return comp && !comp->destroying() && !comp->gameObject().goingAway(); }

namespace {
// Opacity and material are two separate effects, and each call touches just one. Enable with the
// same bSetOpacity that was used to disable, or the other effect is not undone. Switching on sets
// opacity to 1, not to the value it had before.
void dim(eng::GameObject* obj, bool bSetOpacity, bool on) {
    if (!obj) return;
    if (bSetOpacity) setOpacity(obj, on ? 1.0f : 0.5f);
    else if (on) resetMaterial(obj);
    else grayscale(obj);
}

// The game's own buttons extend the UI button, so one lookup finds either kind.
void switchButton(eng::GameObject* gobj, bool bSetOpacity, std::string_view targetChildName, bool on) {
    eng::Button* button = gobj ? gobj->get<eng::Button>() : nullptr;
    // Checked before anything is dimmed, so an object without a button keeps its look.
    if (!button) {
        logWarning("there is no Button component!");
        return;
    }
    dim(gobj, bSetOpacity, on);
    button->setInteractable(on);
    // If the lookup gives null, dim ignores it: a misspelled child name passes without a warning.
    if (!targetChildName.empty()) dim(gobj->child(targetChildName), bSetOpacity, on);
}
}  // namespace

void disableButton(eng::GameObject* gobj, bool bSetOpacity, std::string_view targetChildName) {
    switchButton(gobj, bSetOpacity, targetChildName, false);
}

void enableButton(eng::GameObject* gobj, bool bSetOpacity, std::string_view targetChildName) {
    switchButton(gobj, bSetOpacity, targetChildName, true);
}

void changeBoxColliderSize(eng::GameObject* obj, eng::Vec2 size) {
    if (!obj) {
        logWarning("there is no game object!");
        return;
    }
    auto* box = obj->get<eng::BoxCollider2D>();
    if (!box) {
        logWarning("there is no box collider component!");
        return;
    }
    box->size = size;
}

}  // namespace MyUtils

// ---- UI rectangle extensions ----------------------------------------------------------------

eng::Vec2 RectTransformExtensions::GetSize(const eng::UiRect& rt) { return rt.size(); }
float RectTransformExtensions::GetWidth(const eng::UiRect& rt) { return rt.size().x; }
float RectTransformExtensions::GetHeight(const eng::UiRect& rt) { return rt.size().y; }

// The change is split around the pivot: growing from width 100 to 140 with pivot x 0.25 moves the
// left edge by 10 to the left and the right edge by 30 to the right. Both offsets are computed
// before either is written, so the first write cannot influence the second.
void RectTransformExtensions::SetSize(eng::UiRect& rt, eng::Vec2 newSize) {
    eng::Vec2 old = rt.size(), pivot = rt.pivot();
    eng::Vec2 d = newSize - old;
    eng::Vec2 offMin = rt.offsetMin() - d * pivot;
    eng::Vec2 offMax = rt.offsetMax() + d * (eng::Vec2{1, 1} - pivot);
    rt.setOffsetMin(offMin);
    rt.setOffsetMax(offMax);
}

// Passing the present height makes the vertical difference 0, so the vertical offsets keep their
// values; SetHeight does the same for the width.
void RectTransformExtensions::SetWidth(eng::UiRect& rt, float newSize) { SetSize(rt, {newSize, rt.size().y}); }
void RectTransformExtensions::SetHeight(eng::UiRect& rt, float newSize) { SetSize(rt, {rt.size().x, newSize}); }

void RectTransformExtensions::SetPositionOfPivot(eng::UiRect& rt, eng::Vec2 newPos) {
    rt.localPosition.x = newPos.x;
    rt.localPosition.y = newPos.y;
}

// Works back from the corner to the pivot, which is what the local position stores. For size (100,
// 40), pivot (0.5, 0.5) and corner (10, 50) the position becomes (60, 30): y is subtracted because
// the pivot lies below the top edge.
void RectTransformExtensions::SetLeftTopPosition(eng::UiRect& rt, eng::Vec2 newPos) {
    eng::Vec2 size = rt.size(), pivot = rt.pivot();
    rt.localPosition.x = newPos.x + pivot.x * size.x;
    rt.localPosition.y = newPos.y - (1 - pivot.y) * size.y;
}

namespace {
// Without a UI rectangle f is not called and no warning is logged, so the object setters below
// then do nothing.
template <class F>
void onRect(eng::GameObject& obj, F&& f) {
    if (eng::UiRect* rt = eng::uiRectOf(obj)) f(*rt);
}
}  // namespace

// GetWidth and GetHeight for objects read through this, so they answer 0 when there is no
// rectangle.
eng::Vec2 RectTransformExtensions::GetSize(const eng::GameObject& obj) {
    const eng::UiRect* rt = eng::uiRectOf(obj);
    return rt ? rt->size() : eng::Vec2{};
}
float RectTransformExtensions::GetWidth(const eng::GameObject& obj) { return GetSize(obj).x; }
float RectTransformExtensions::GetHeight(const eng::GameObject& obj) { return GetSize(obj).y; }
void RectTransformExtensions::SetSize(eng::GameObject& obj, eng::Vec2 s) {
    // The rectangle argument selects the UiRect overload, which does the work; this is not a
    // recursive call. The other object setters forward the same way.
    onRect(obj, [&](eng::UiRect& rt) { SetSize(rt, s); });
}
void RectTransformExtensions::SetWidth(eng::GameObject& obj, float w) {
    onRect(obj, [&](eng::UiRect& rt) { SetWidth(rt, w); });
}
void RectTransformExtensions::SetHeight(eng::GameObject& obj, float h) {
    onRect(obj, [&](eng::UiRect& rt) { SetHeight(rt, h); });
}
void RectTransformExtensions::SetPositionOfPivot(eng::GameObject& obj, eng::Vec2 p) {
    onRect(obj, [&](eng::UiRect& rt) { SetPositionOfPivot(rt, p); });
}
void RectTransformExtensions::SetLeftTopPosition(eng::GameObject& obj, eng::Vec2 p) {
    onRect(obj, [&](eng::UiRect& rt) { SetLeftTopPosition(rt, p); });
}
void RectTransformExtensions::SetSize(const eng::Component& comp, eng::Vec2 s) { SetSize(comp.gameObject(), s); }
