#include "engine/ui/ui_rect.hpp"

#include <algorithm>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/listing_format.hpp"

namespace eng {

namespace {
// UI objects get their rectangle through the kernel's factory; every program that uses UI links
// this file, so the install runs before the first UI object is made.
[[maybe_unused]] const bool kInstalled = (RenderSystem::install(), true);

}  // namespace

// The anchoredPositions below g as they are when g's rectangle is gRect.
void UiRect::collectBelow(const GameObject& g, Rect gRect, std::vector<std::pair<UiRect*, Vec2>>& out) {
    for (auto& ch : g.children()) {
        auto* r = objectCast<UiRect>(&ch->transform());
        if (!r) continue;  // a world object below UI: its subtree does not hang on our rectangle
        out.emplace_back(r, r->localPosition.xy() - r->refIn(gRect));
        collectBelow(*ch, r->rectIn(gRect), out);
    }
}

UiRect* uiRectOf(const GameObject& g) { return objectCast<UiRect>(&g.transform()); }

std::unique_ptr<Transform> UiRect::makeForFactory() { return std::make_unique<UiRect>(); }

UiRect* UiRect::parentUi() const { return objectCast<UiRect>(parent()); }

Rect UiRect::parentRect() const {
    if (auto* p = parentUi()) return p->rect();
    return {};
}

Vec2 UiRect::refIn(Rect r) const {
    Vec2 amin = r.min() + anchorMin_ * r.size();
    Vec2 amax = r.min() + anchorMax_ * r.size();
    return amin + (amax - amin) * pivot_;
}

Rect UiRect::rectIn(Rect r) const {
    Vec2 size = (anchorMax_ - anchorMin_) * r.size() + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 UiRect::anchorRef() const { return refIn(parentRect()); }

Vec2 UiRect::anchoredPosition() const { return localPosition.xy() - anchorRef(); }

void UiRect::setAnchoredPosition(Vec2 v) {
    Vec2 p = anchorRef() + v;
    localPosition.x = p.x;
    localPosition.y = p.y;
}

Rect UiRect::rect() const { return rectIn(parentRect()); }

Vec2 UiRect::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 UiRect::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2{1, 1} - pivot_); }

// Every change of this rectangle goes through here: the element lands at its new anchoredPosition
// and each UI element below keeps its own.
template <class F>
void UiRect::changeKeepingChildren(F&& f) {
    std::vector<std::pair<UiRect*, Vec2>> below;
    collectBelow(gameObject(), rect(), below);
    Vec2 ap = f();
    setAnchoredPosition(ap);
    for (auto& [r, v] : below) r->setAnchoredPosition(v);
}

void UiRect::setLayout(Vec2 amin, Vec2 amax, Vec2 piv, Vec2 anchored, Vec2 sd) {
    changeKeepingChildren([&] {
        anchorMin_ = amin;
        anchorMax_ = amax;
        pivot_ = piv;
        sizeDelta_ = sd;
        return anchored;
    });
}

void UiRect::setAnchorMin(Vec2 v) { setLayout(v, anchorMax_, pivot_, anchoredPosition(), sizeDelta_); }
void UiRect::setAnchorMax(Vec2 v) { setLayout(anchorMin_, v, pivot_, anchoredPosition(), sizeDelta_); }
void UiRect::setAnchors(Vec2 mn, Vec2 mx) { setLayout(mn, mx, pivot_, anchoredPosition(), sizeDelta_); }
void UiRect::setPivot(Vec2 v) { setLayout(anchorMin_, anchorMax_, v, anchoredPosition(), sizeDelta_); }
void UiRect::setSizeDelta(Vec2 v) { setLayout(anchorMin_, anchorMax_, pivot_, anchoredPosition(), v); }

void UiRect::setOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    setLayout(anchorMin_, anchorMax_, pivot_, anchoredPosition() + d * (Vec2{1, 1} - pivot_), sizeDelta_ - d);
}

void UiRect::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    setLayout(anchorMin_, anchorMax_, pivot_, anchoredPosition() + d * pivot_, sizeDelta_ + d);
}

void UiRect::setSizeKeepPivot(Vec2 size) {
    // offsetMin -= d * pivot and offsetMax += d * (1 - pivot) leave anchoredPosition where it is.
    Vec2 d = size - rect().size();
    setLayout(anchorMin_, anchorMax_, pivot_, anchoredPosition(), sizeDelta_ + d);
}

void UiRect::reparented(const Transform* oldParent, bool keepWorld) {
    auto* oldUi = objectCast<const UiRect>(oldParent);
    Rect oldParentRect = oldUi ? oldUi->rect() : Rect{};
    std::vector<std::pair<UiRect*, Vec2>> below;
    collectBelow(gameObject(), rectIn(oldParentRect), below);
    if (!keepWorld) setAnchoredPosition(localPosition.xy() - refIn(oldParentRect));
    for (auto& [r, v] : below) r->setAnchoredPosition(v);
}

void UiRect::worldCorners(Vec3 out[4]) const {
    Rect r = rect();
    out[0] = transformPoint({r.x, r.y, 0});
    out[1] = transformPoint({r.x, r.y + r.height, 0});
    out[2] = transformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = transformPoint({r.x + r.width, r.y, 0});
}

Rect UiRect::worldRect() const {
    Vec3 c[4];
    worldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string UiRect::describe() const { return "rect=" + listing::rectPx(worldRect()); }

}  // namespace eng
