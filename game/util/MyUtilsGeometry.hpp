#pragma once
// MyUtils: angles, distances and compass directions; the extent of an object (its boundary size,
// centre, corners and rectangle); hit tests and random points inside an object; UI layout (preferred
// sizes, insets, sibling order, children, buttons). The world is 2D: x to the right, y upward.
// Queries about a missing object or component answer neutral values: (0, 0) sizes, -1 widths and
// insets, false hit tests, null children.
#include <string_view>

#include "engine/math/bounds.hpp"
#include "engine/math/math.hpp"
#include "game/core/CommonConst.hpp"
#include "game/util/MyUtilsCore.hpp"

namespace eng {
class GameObject;
class Component;
class Transform;
class UiRect;
}  // namespace eng

namespace MyUtils {

// ---- Angles, distances, points (degrees unless named radian) --------------------------------
float angle2Radian(float angle);
float radian2Angle(float radian);
float Sin(float angle);
float Cos(float angle);
float getDistance(eng::Vec2 a, eng::Vec2 b);
// atan2(b.y - a.y, b.x - a.x), and the same in degrees (-180..180, 0 to the right, 90 upward).
float getRadian(eng::Vec2 a, eng::Vec2 b);
float getAngle(eng::Vec2 a, eng::Vec2 b);
eng::Vec2 getPosWithAngleFromPos(eng::Vec2 startPos, float angle, float distance);
// a + (b - a) x percent, percent clamped to 0..1.
eng::Vec2 getPosBetween2Pos(eng::Vec2 a, eng::Vec2 b, float percent);
// The point distance from a toward b, never past b (a itself when a and b coincide).
eng::Vec2 getPosBetween2PosByDistance(eng::Vec2 a, eng::Vec2 b, float distance);
// With ratio |dy| / |dx|: below 0.25 East or West, above 3 (or a purely vertical move) North or
// South, else the diagonal; no move at all is Unknown.
CommonConst::GeoDirection getGeoDirection(eng::Vec2 origin, eng::Vec2 destination);

// ---- Extent of an object --------------------------------------------------------------------
// The bounds size of the world renderer; else a UI element's rectangle size times its local scale
// (the plain size when a scale is 0 or less); else (0, 0).
eng::Vec2 getBoundarySize(const eng::GameObject* gobj);
eng::Vec2 getBoundarySize(const eng::Component* comp);
// A UI element: position + size x world scale x (0.5 - pivot); else the centre of the world
// renderer's bounds; else the position.
eng::Vec2 getCenterPos(const eng::GameObject* gobj);
eng::Vec2 _getPositionByAlignment(const eng::GameObject* gobj, CommonConst::HorizontalAlignment hor,
                                  CommonConst::VerticalAlignment vert);
eng::Vec2 getCenterBottomPos(const eng::GameObject* gobj);
eng::Vec2 getCenterTopPos(const eng::GameObject* gobj);
eng::Vec2 getLeftBottomPos(const eng::GameObject* gobj);
eng::Vec2 getLeftTopPos(const eng::GameObject* gobj);
eng::Vec2 getLeftMiddlePos(const eng::GameObject* gobj);
eng::Vec2 getRightBottomPos(const eng::GameObject* gobj);
eng::Vec2 getRightTopPos(const eng::GameObject* gobj);
eng::Vec2 getRightMiddlePos(const eng::GameObject* gobj);
// With s the world x scale and (w, h) the boundary size: size (w s, h s) at the position, moved for
// a UI element by -(w s pivot.x, h s pivot.y).
eng::Rect getRectArea(const eng::GameObject* obj);
// The pixel size of the sprite shown (sprite renderer, else UI image): its texture rectangle, or
// its sprite rectangle when that is 0 x 0; in world units when bWorldSize. (0, 0) without one.
eng::Vec2 getSpriteActualSize(const eng::GameObject* obj, bool bWorldSize = true);
eng::Vec2 getSpriteActualSize(const eng::Component* comp);
// The size of the 3D collider's bounds, else of the 2D collider's; (0, 0) without either.
eng::Vec2 getColliderSize(const eng::GameObject* obj);
eng::Vec2 getColliderSize(const eng::Component* comp);
// The centre of the 2D collider's bounds; (-9999, -9999) without one.
eng::Vec2 getColliderPosition(const eng::GameObject* obj);
eng::Vec2 getColliderPosition(const eng::Component* comp);
// The position minus the centre of the sprite renderer's bounds; (0, 0) without one.
eng::Vec2 getPivotOffset(const eng::Component* comp);
eng::Rect bounds2Rect(const eng::Bounds& bounds);
// The overlap; a negative width or height when there is none.
eng::Rect getOverlapRect(const eng::Rect& r1, const eng::Rect& r2);
eng::Rect getOverlapRect(const eng::Bounds& b1, const eng::Bounds& b2);

// ---- Hit tests ------------------------------------------------------------------------------
// A world renderer: its bounds contain (pos.x, pos.y, 0); else a UI element: its rectangle moved to
// its position contains pos, edges included; else false.
bool isPosInsideArea(eng::Vec2 pos, const eng::GameObject* area);
bool isPosInsideEllipse(eng::Vec2 pos, const eng::Rect& ellipseRect);
bool isObjectsIntersected(const eng::GameObject* obj1, const eng::GameObject* obj2);
bool isCollidersIntersected(const eng::GameObject* obj1, const eng::GameObject* obj2);

// ---- Random points --------------------------------------------------------------------------
eng::Vec2 getRandomPosWithin(const eng::GameObject* gobj, float padding = 0);
eng::Vec2 getRandomLocalPosWithin(const eng::GameObject* gobj, float padding = 0);
// A point inside the 2D polygon collider: (0, 0) when inside, else the first of up to 101 uniform
// draws in its bounds that is inside, or the last one. Without a polygon collider the warning
// "there is no polygon collider" and (0, 0).
eng::Vec2 getRandomPosWithinPolygon(const eng::GameObject* gobj);

// ---- UI layout ------------------------------------------------------------------------------
// The preferred layout width times the local x scale, and the preferred height; -1 without a UI
// rectangle.
float getActualWidth(const eng::GameObject* obj);
float getActualHeight(const eng::GameObject* obj);
// Insets from the anchors; each logs "the object doesn't contain a UI rectangle component." without
// one (the getters then answer -1).
void setRTLeftRight(eng::GameObject* gobj, float left, float right);
void setRTLeftRightBottomTop(eng::GameObject* gobj, float left, float right, float bottom, float top);
float getRTLeft(const eng::GameObject* gobj);
float getRTRight(const eng::GameObject* gobj);
float getRTBottom(const eng::GameObject* gobj);
float getRTTop(const eng::GameObject* gobj);
bool isStretch(const eng::Component* comp);
// The sibling index becomes refObj's + offset, never below 0. Warnings "gobj is null!" and
// "refObj is null".
void assignUISiblingIndex(eng::GameObject* gobj, const eng::GameObject* refObj, int offset = 0);
void setRaycastTarget(eng::GameObject* gobj, bool value);
// Destroys every child (at the end of the frame: until then they are still counted).
void removeAllChildren(eng::GameObject* obj);
void removeAllChildren(eng::Transform* trans);
void hideAllChildren(eng::GameObject* obj);
bool removeChild(eng::GameObject* parent, std::string_view childName);
eng::GameObject* getChild(const eng::GameObject* parent, std::string_view childName);
// The value label's local x := the field's local x + its width + gap (the boundary width instead
// when bDonNotExceedOrgWidth and it is the smaller).
void repositionFieldAndValueLabel(const eng::GameObject* fieldObj, eng::GameObject* valueObj, float gap,
                                  bool bDonNotExceedOrgWidth = false);
bool isObjValid(const eng::Component* comp);
// Dims (opacity 0.5, else grey) and disables the object's button, and dims the named child the
// same way; the warning "there is no Button component!" without a button.
void disableButton(eng::GameObject* gobj, bool bSetOpacity = false, std::string_view targetChildName = {});
void enableButton(eng::GameObject* gobj, bool bSetOpacity = false, std::string_view targetChildName = {});
// Warnings "there is no game object!" and "there is no box collider component!".
void changeBoxColliderSize(eng::GameObject* obj, eng::Vec2 size);

}  // namespace MyUtils

// The UI rectangle extensions. Each works on a UI rectangle, or on an object or component through
// its UI rectangle, which must exist.
struct RectTransformExtensions {
    static eng::Vec2 GetSize(const eng::UiRect& rt);
    static float GetWidth(const eng::UiRect& rt);
    static float GetHeight(const eng::UiRect& rt);
    // The pivot point stays where it is: with d = newSize - the old size, offsetMin -= d x pivot and
    // offsetMax += d x (1 - pivot).
    static void SetSize(eng::UiRect& rt, eng::Vec2 newSize);
    static void SetWidth(eng::UiRect& rt, float newSize);
    static void SetHeight(eng::UiRect& rt, float newSize);
    // The local position becomes (newPos.x, newPos.y), depth kept.
    static void SetPositionOfPivot(eng::UiRect& rt, eng::Vec2 newPos);
    // Puts the rectangle's top-left corner on newPos.
    static void SetLeftTopPosition(eng::UiRect& rt, eng::Vec2 newPos);

    static eng::Vec2 GetSize(const eng::GameObject& obj);
    static float GetWidth(const eng::GameObject& obj);
    static float GetHeight(const eng::GameObject& obj);
    static void SetSize(eng::GameObject& obj, eng::Vec2 newSize);
    static void SetWidth(eng::GameObject& obj, float newSize);
    static void SetHeight(eng::GameObject& obj, float newSize);
    static void SetPositionOfPivot(eng::GameObject& obj, eng::Vec2 newPos);
    static void SetLeftTopPosition(eng::GameObject& obj, eng::Vec2 newPos);
    static void SetSize(const eng::Component& comp, eng::Vec2 newSize);
};
