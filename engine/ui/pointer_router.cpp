#include "engine/ui/pointer_router.hpp"

#include <algorithm>
#include <map>

#include "engine/core/application.hpp"
#include "engine/core/statics.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

namespace {

struct PointerTrack {
    bool down = false;
    int button = 0;
    Vec2 pressPos, lastPos;
    Ref<GameObject> hovered;    // owner of the enter/exit handler under the pointer
    Ref<GameObject> pressObj;   // owner of the press handler
    Ref<GameObject> releaseObj; // owner of the release handler at the press
    Ref<GameObject> clickObj;   // owner of the click handler at the press
    Ref<GameObject> dragObj;    // owner of the drag handler at the press
    bool eligibleForClick = false;
    bool dragging = false;
    Ref<GameObject> collider;   // object whose collider the press went down on
};

struct RouterState {
    bool installed = false;
    std::map<int, PointerTrack> tracks;
    Ref<GameObject> selected;
};
RouterState& rs() {
    static RouterState s;
    return s;
}
[[maybe_unused]] const bool kReset = Statics::onReset([] {
    rs().tracks.clear();
    rs().selected.reset();
});

// The handler of kind H on exactly this object (no bubbling), if it is still there.
template <class H>
H* handlerOn(GameObject* g) {
    if (!g || !g->activeInHierarchy() || g->goingAway()) return nullptr;
    for (auto& c : g->components()) {
        if (c->destroying() || !c->enabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) return h;
    }
    return nullptr;
}

template <class H>
GameObject* ownerOf(GameObject* hit) {
    GameObject* owner = nullptr;
    UiEvents::findHandler<H>(hit, &owner);
    return owner;
}

bool insideHalfOpen(const Rect& r, Vec2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

void collectHits(GameObject& g, Vec2 p, bool clippedOut, std::vector<GameObject*>& out) {
    if (!g.activeSelf() || g.destroying()) return;
    UiRect* r = uiRectOf(g);
    if (auto* clip = g.get<RectClip>(); clip && clip->enabled() && r)
        if (!insideHalfOpen(r->worldRect(), p)) clippedOut = true;
    if (!clippedOut && r) {
        for (auto* gr : g.getAll<Graphic>())
            if (gr->enabled() && gr->raycastTarget && insideHalfOpen(r->worldRect(), p)) {
                out.push_back(&g);
                break;
            }
    }
    for (auto& ch : g.children()) collectHits(*ch, p, clippedOut, out);
}

PointerEvent makeEvent(int id, const PointerTrack& t, Vec2 pos, int button) {
    PointerEvent e;
    e.pointerId = id;
    e.button = button;
    e.position = pos;
    e.pressPosition = t.pressPos;
    e.delta = pos - t.lastPos;
    e.pressed = t.pressObj;
    if (t.dragging) e.dragged = t.dragObj;
    return e;
}

// The topmost 2D collider under a screen point: nearest to the camera, then the higher sorting
// order of the object's renderer.
GameObject* colliderUnder(Vec2 screenPx) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vec2 w = cam->screenToWorld({screenPx.x, screenPx.y, 0}).xy();
    GameObject* best = nullptr;
    float bestZ = 0;
    int bestOrder = 0;
    for (Collider2D* c : PointQuery::overlapPointAll(w)) {
        GameObject* g = &c->gameObject();
        float z = g->transform().position().z;
        auto* rend = g->get<Renderer>();
        int order = rend ? rend->sortingOrder : 0;
        if (!best || z < bestZ || (z == bestZ && order > bestOrder)) {
            best = g;
            bestZ = z;
            bestOrder = order;
        }
    }
    return best;
}

enum class ColliderMsg { Press, Click, Release };
void sendCollider(GameObject* g, ColliderMsg m) {
    if (!g || g->goingAway()) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : g->components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || c->destroying() || !c->isActiveAndEnabled()) continue;
        switch (m) {
            case ColliderMsg::Press: c->onColliderPress(); break;
            case ColliderMsg::Click: c->onColliderClick(); break;
            case ColliderMsg::Release: c->onColliderRelease(); break;
        }
    }
}

void handlePress(int id, PointerTrack& t, const PointerState& p) {
    t.down = true;
    t.button = p.button;
    t.pressPos = p.pressPosition;
    t.lastPos = p.pressPosition;
    t.dragging = false;
    GameObject* hit = UiEvents::raycast(p.pressPosition);

    // Selection first, so that a field pressed away from sees its deselection before the press.
    GameObject* sel = ownerOf<UiSelectHandler>(hit);
    if (sel != rs().selected.get()) UiEvents::setSelected(sel);

    t.pressObj = ownerOf<UiPressHandler>(hit);
    t.releaseObj = ownerOf<UiReleaseHandler>(hit);
    t.clickObj = ownerOf<UiClickHandler>(hit);
    t.dragObj = ownerOf<UiDragHandler>(hit);
    t.eligibleForClick = true;
    if (auto* h = handlerOn<UiPressHandler>(t.pressObj.get())) {
        PointerEvent e = makeEvent(id, t, p.pressPosition, p.button);
        h->onUiPress(e);
    }

    if (p.button == 0) {
        t.collider = colliderUnder(p.pressPosition);
        sendCollider(t.collider.get(), ColliderMsg::Press);
    } else {
        t.collider.reset();
    }
}

void handleMove(int id, PointerTrack& t, Vec2 pos) {
    if (!t.down) return;
    if (pos == t.lastPos) return;
    if (!t.dragging && t.dragObj) {
        Vec2 d = pos - t.pressPos;
        if (d.x * d.x + d.y * d.y >= UiEvents::dragThresholdPx * UiEvents::dragThresholdPx) {
            t.dragging = true;
            // A drag that begins on another handler takes the press away: it is released at once
            // and can no longer click.
            if (t.dragObj.get() != t.pressObj.get()) {
                if (auto* h = handlerOn<UiReleaseHandler>(t.releaseObj.get())) {
                    PointerEvent e = makeEvent(id, t, pos, t.button);
                    h->onUiRelease(e);
                }
                t.eligibleForClick = false;
                t.pressObj.reset();
                t.releaseObj.reset();
                t.clickObj.reset();
            }
            if (auto* h = handlerOn<UiDragHandler>(t.dragObj.get())) {
                PointerEvent e = makeEvent(id, t, pos, t.button);
                e.dragged = t.dragObj;
                h->onUiBeginDrag(e);
            }
        }
    }
    if (t.dragging)
        if (auto* h = handlerOn<UiDragHandler>(t.dragObj.get())) {
            PointerEvent e = makeEvent(id, t, pos, t.button);
            h->onUiDrag(e);
        }
    t.lastPos = pos;
}

void handleRelease(int id, PointerTrack& t, const PointerState& p) {
    if (!t.down) return;
    Vec2 pos = p.position;
    GameObject* hit = UiEvents::raycast(pos);
    if (auto* h = handlerOn<UiReleaseHandler>(t.releaseObj.get())) {
        PointerEvent e = makeEvent(id, t, pos, t.button);
        h->onUiRelease(e);
    }
    if (t.eligibleForClick && t.clickObj && ownerOf<UiClickHandler>(hit) == t.clickObj.get())
        if (auto* h = handlerOn<UiClickHandler>(t.clickObj.get())) {
            PointerEvent e = makeEvent(id, t, pos, t.button);
            h->onUiClick(e);
        }
    if (t.dragging) {
        if (auto* h = UiEvents::findHandler<UiDropHandler>(hit)) {
            PointerEvent e = makeEvent(id, t, pos, t.button);
            h->onUiDrop(e);
        }
        if (auto* h = handlerOn<UiDragHandler>(t.dragObj.get())) {
            PointerEvent e = makeEvent(id, t, pos, t.button);
            h->onUiEndDrag(e);
        }
    }
    if (t.button == 0) {
        GameObject* pressedOn = t.collider.get();
        if (pressedOn && colliderUnder(pos) == pressedOn) sendCollider(pressedOn, ColliderMsg::Click);
        sendCollider(t.collider.get(), ColliderMsg::Release);
    }
    t.down = false;
    t.dragging = false;
    t.pressObj.reset();
    t.releaseObj.reset();
    t.clickObj.reset();
    t.dragObj.reset();
    t.collider.reset();
    t.eligibleForClick = false;
}

void handleHover(int id, PointerTrack& t, Vec2 pos, bool present) {
    GameObject* now = present ? ownerOf<UiEnterExitHandler>(UiEvents::raycast(pos)) : nullptr;
    GameObject* before = t.hovered.get();
    if (now == before) return;
    if (auto* h = handlerOn<UiEnterExitHandler>(before)) {
        PointerEvent e = makeEvent(id, t, pos, t.button);
        h->onUiExit(e);
    }
    t.hovered = Ref<GameObject>(now);
    if (auto* h = handlerOn<UiEnterExitHandler>(now)) {
        PointerEvent e = makeEvent(id, t, pos, t.button);
        h->onUiEnter(e);
    }
}

}  // namespace

GameObject* UiEvents::selected() { return rs().selected.get(); }

void UiEvents::setSelected(GameObject* g) {
    GameObject* old = rs().selected.get();
    if (old == g) return;
    rs().selected = Ref<GameObject>(g);
    if (auto* h = handlerOn<UiSelectHandler>(old)) h->onUiDeselect();
    if (auto* h = handlerOn<UiSelectHandler>(g)) h->onUiSelect();
}

std::vector<GameObject*> UiEvents::raycastAll(Vec2 p) {
    std::vector<Canvas*> canvases;
    forEachObject(
        [&](GameObject& g) {
            if (g.goingAway() || !g.activeInHierarchy()) return;
            if (auto* cv = g.get<Canvas>())
                if (cv->enabled() && cv->mode == Canvas::Mode::Screen && (!g.parent() || !g.parent()->getInParents<Canvas>()))
                    canvases.push_back(cv);
        },
        false);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<GameObject*> hits;
    for (auto* c : canvases) collectHits(c->gameObject(), p, false, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* UiEvents::raycast(Vec2 p) {
    auto all = raycastAll(p);
    return all.empty() ? nullptr : all.front();
}

bool UiEvents::pointerOverUi(int pointerId) {
    const auto& ps = Input::pointers();
    if (pointerId < 0) {
        if (ps.empty()) return raycast(Input::pointerPosition()) != nullptr;
        for (auto& p : ps)
            if (raycast(p.position)) return true;
        return false;
    }
    for (auto& p : ps)
        if (p.id == pointerId) return raycast(p.position) != nullptr;
    return pointerId == 0 && raycast(Input::pointerPosition()) != nullptr;
}

void PointerRouter::install() {
    if (rs().installed) return;
    rs().installed = true;
    Application::addHook(Phase::Pointer, [] { PointerRouter::update(); });
}

void PointerRouter::update() {
    auto& tracks = rs().tracks;
    const auto& ps = Input::pointers();
    for (const PointerState& p : ps) {
        PointerTrack& t = tracks[p.id];
        if (p.pressed) handlePress(p.id, t, p);
        handleMove(p.id, t, p.position);
        if (p.released) handleRelease(p.id, t, p);
        // A touch exists only while it is down; the mouse hovers all the time.
        handleHover(p.id, t, p.position, p.id == 0 || p.down);
    }
    // Tracks of touches that are gone.
    for (auto it = tracks.begin(); it != tracks.end();) {
        bool present = std::any_of(ps.begin(), ps.end(), [&](const PointerState& p) { return p.id == it->first; });
        if (!present) {
            handleHover(it->first, it->second, {}, false);
            it = tracks.erase(it);
        } else {
            ++it;
        }
    }
    Vec2 wheel = Input::scrollDelta();
    if (wheel.x != 0 || wheel.y != 0)
        if (auto* h = UiEvents::findHandler<UiScrollHandler>(UiEvents::raycast(Input::pointerPosition()))) {
            PointerEvent e;
            e.position = Input::pointerPosition();
            e.scroll = wheel;
            h->onUiScroll(e);
        }
}

}  // namespace eng
