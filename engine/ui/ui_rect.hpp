#pragma once
// The rectangle of a UI element: a Transform whose position is placed from its parent's rectangle.
//
// With the parent's rectangle R (in the parent's local space, the parent's pivot at the origin; a
// parent that is no UI element counts as an empty rectangle at the origin), the anchor rectangle is
// A = R.min + anchor * R.size, the size is (A.max - A.min) + sizeDelta, and
//   localPosition = A.min + (A.max - A.min) * pivot + anchoredPosition
//   offsetMin     = anchoredPosition - sizeDelta * pivot          (left, bottom)
//   offsetMax     = anchoredPosition + sizeDelta * (1 - pivot)    (right, top; negative inwards)
// localPosition stays the Transform's own field and is the truth: anchoredPosition is read from it,
// so moving the transform (tweens, setPosition) and setting anchoredPosition are one state. Every
// setter that changes this rectangle's size keeps the anchoredPosition of every element below it,
// so children follow their anchors. A screen canvas root has pivot 0.5 at (w/2, h/2), so
// screen-UI world coordinates are screen pixels.
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

namespace eng {

class UiRect : public ComponentT<UiRect, Transform> {
public:
    bool isUi() const override { return true; }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    // Each keeps this element's anchoredPosition (and its children's).
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    // Anchors, pivot and size in one go: the common case of a freshly made element.
    void setLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

    // The rectangle in local space: (-pivot * size, size).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Changes the size so that the pivot point stays where it is: with d = size - old size,
    // offsetMin -= d * pivot and offsetMax += d * (1 - pivot).
    void setSizeKeepPivot(Vec2 size);
    // The four world corners: bottom-left, top-left, top-right, bottom-right.
    void worldCorners(Vec3 out[4]) const;
    // The world box of the corners (screen pixels under a screen canvas).
    Rect worldRect() const;
    // The parent's rectangle in its local space (empty at the origin for a non-UI parent).
    Rect parentRect() const;
    UiRect* parentUi() const;

    std::string describe() const override;
    // Keeps the anchoredPosition (unless keepWorld) and every UI descendant's across a change of
    // parent.
    void reparented(const Transform* oldParent, bool keepWorld) override;

    // Builds the transform of UI objects; installed by RenderSystem::install.
    static std::unique_ptr<Transform> makeForFactory();

private:
    Vec2 anchorRef() const;  // the point anchoredPosition is measured from, in the parent's space
    Vec2 refIn(Rect parentRect) const;
    Rect rectIn(Rect parentRect) const;
    template <class F>
    void changeKeepingChildren(F&& f);
    static void collectBelow(const GameObject& g, Rect gRect, std::vector<std::pair<UiRect*, Vec2>>& out);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

// The UI rectangle of an object, or null.
UiRect* uiRectOf(const GameObject& g);

}  // namespace eng
