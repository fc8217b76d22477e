/*
 * Routes each frame's pointers and wheel to UI handlers, and left presses also to world colliders.
 * A PointerTrack per pointer id keeps what a press hit, so that later moves and the release reach
 * the same owners even when the pointer has left them. Within a frame route() takes each pointer
 * through press, move, release and hover in that order, then drops the tracks of vanished pointers
 * and sends the wheel. The helpers share the track, and makeEvent() reads it, so the track has to
 * be updated at the right moment around every callback.
 */
#include "engine/ui/pointer_router.hpp"

#include <algorithm>
#include <map>

#include "engine/core/application.hpp"
#include "engine/core/statics.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/volume.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"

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
};
// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
RouterState& rs() {
    static RouterState s;
    return s;
}
[[maybe_unused]] const bool kReset = Statics::onReset([] {
    // The installed flag stays set, so a later install() adds no second hook.
    rs().tracks.clear();
});

template <class H>
GameObject* ownerOf(GameObject* hit) {
    GameObject* owner = nullptr;
    UiHandlers::find<H>(hit, &owner);
    return owner;
}

GameObject* rayTop(Vec2 p) {
    auto all = UiRaycast::raycastAll(p);
    return all.empty() ? nullptr : all.front();
}

PointerEvent makeEvent(int id, const PointerTrack& t, Vec2 pos, int button) {
    PointerEvent e;
    e.pointerId = id;
    e.button = button;
    e.position = pos;
    e.pressPosition = t.pressPos;
    // Measured against the last routed position, so lastPos may only advance after the events of a
    // move are sent.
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
    auto consider = [&](GameObject* g) {
        float z = g->transform().position().z;
        auto* rend = g->get<Renderer>();
        int order = rend ? rend->sortingOrder : 0;
        // Smaller z wins, then higher order. Both comparisons are strict, so on a full tie the
        // first candidate stays; flat colliders are considered before boxes and win such a tie.
        if (!best || z < bestZ || (z == bestZ && order > bestOrder)) {
            best = g;
            bestZ = z;
            bestOrder = order;
        }
    };
    for (Collider2D* c : PointQuery::overlapPointAll(w)) consider(&c->gameObject());
    // The world's boxes are picked the same way as the flat colliders.
    for (BoxVolume* v : Volumes::overlapPointAll(w)) consider(&v->gameObject());
    return best;
}

enum class ColliderMsg { Press, Click, Release };
void sendCollider(GameObject* g, ColliderMsg m) {
    if (!g || g->goingAway()) return;
    // A callback may add or remove components, so the loop runs over a copied list of references
    // and checks each one again just before its call.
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
    GameObject* hit = rayTop(p.pressPosition);

    // Selection first, so that a field pressed away from sees its deselection before the press.
    GameObject* sel = ownerOf<UiSelectHandler>(hit);
    if (sel != UiEvents::selected()) UiEvents::setSelected(sel);

    // Each kind of handler is looked up separately, since they may sit on different objects: a
    // button inside a scroll view owns the press and the click, while the scroll view owns the
    // drag.
    t.pressObj = ownerOf<UiPressHandler>(hit);
    t.releaseObj = ownerOf<UiReleaseHandler>(hit);
    t.clickObj = ownerOf<UiClickHandler>(hit);
    t.dragObj = ownerOf<UiDragHandler>(hit);
    t.eligibleForClick = true;
    if (auto* h = UiHandlers::on<UiPressHandler>(t.pressObj.get())) {
        PointerEvent e = makeEvent(id, t, p.pressPosition, p.button);
        h->onUiPress(e);
    }

    if (p.button == 0) {
        // The collider is picked whether or not a UI element was hit, and only for button 0.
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
        // Compares squares, which avoids a square root, and measures from the press, so many small
        // moves add up to a drag.
        if (d.x * d.x + d.y * d.y >= kDragThresholdPx * kDragThresholdPx) {
            t.dragging = true;
            // A drag that begins on another handler takes the press away: it is released at once
            // and can no longer click.
            if (t.dragObj.get() != t.pressObj.get()) {
                // Sent before the references are cleared, because makeEvent() and the lookup still
                // need them.
                if (auto* h = UiHandlers::on<UiReleaseHandler>(t.releaseObj.get())) {
                    PointerEvent e = makeEvent(id, t, pos, t.button);
                    h->onUiRelease(e);
                }
                t.eligibleForClick = false;
                t.pressObj.reset();
                t.releaseObj.reset();
                t.clickObj.reset();
            }
            if (auto* h = UiHandlers::on<UiDragHandler>(t.dragObj.get())) {
                PointerEvent e = makeEvent(id, t, pos, t.button);
                e.dragged = t.dragObj;
                h->onUiBeginDrag(e);
            }
        }
    }
    // The frame that begins a drag also sends its first onUiDrag(), so the handler receives the
    // distance already covered.
    if (t.dragging)
        if (auto* h = UiHandlers::on<UiDragHandler>(t.dragObj.get())) {
            PointerEvent e = makeEvent(id, t, pos, t.button);
            h->onUiDrag(e);
        }
    t.lastPos = pos;
}

void handleRelease(int id, PointerTrack& t, const PointerState& p) {
    if (!t.down) return;
    Vec2 pos = p.position;
    GameObject* hit = rayTop(pos);
    if (auto* h = UiHandlers::on<UiReleaseHandler>(t.releaseObj.get())) {
        PointerEvent e = makeEvent(id, t, pos, t.button);
        h->onUiRelease(e);
    }
    // A click needs the same click owner under the pointer at press and release; moving between
    // children of one button still counts.
    if (t.eligibleForClick && t.clickObj && ownerOf<UiClickHandler>(hit) == t.clickObj.get())
        if (auto* h = UiHandlers::on<UiClickHandler>(t.clickObj.get())) {
            PointerEvent e = makeEvent(id, t, pos, t.button);
            h->onUiClick(e);
        }
    if (t.dragging) {
        // The drop goes to whatever lies under the pointer now, before the drag's owner learns
        // that the drag has ended.
        if (auto* h = UiHandlers::find<UiDropHandler>(hit)) {
            PointerEvent e = makeEvent(id, t, pos, t.button);
            h->onUiDrop(e);
        }
        if (auto* h = UiHandlers::on<UiDragHandler>(t.dragObj.get())) {
            PointerEvent e = makeEvent(id, t, pos, t.button);
            h->onUiEndDrag(e);
        }
    }
    if (t.button == 0) {
        GameObject* pressedOn = t.collider.get();
        // The collider clicks only if it is still the topmost one under the pointer; its release
        // follows in either case.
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
    GameObject* now = present ? ownerOf<UiEnterExitHandler>(rayTop(pos)) : nullptr;
    GameObject* before = t.hovered.get();
    // Compares handler owners, not the objects hit, so moving between children of one owner sends
    // neither exit nor enter.
    if (now == before) return;
    if (auto* h = UiHandlers::on<UiEnterExitHandler>(before)) {
        PointerEvent e = makeEvent(id, t, pos, t.button);
        h->onUiExit(e);
    }
    // Stored between exit and enter, so the track already names the new owner when onUiEnter()
    // runs.
    t.hovered = Ref<GameObject>(now);
    if (auto* h = UiHandlers::on<UiEnterExitHandler>(now)) {
        PointerEvent e = makeEvent(id, t, pos, t.button);
        h->onUiEnter(e);
    }
}

}  // namespace

void PointerRouter::install() {
    // A second hook would route every frame twice.
    if (rs().installed) return;
    rs().installed = true;
    Application::addHook(Phase::Pointer, [] { PointerRouter::update(); });
}

namespace {
// The routing of a frame with pointers, tracks or a wheel.
[[gnu::noinline]] void route() {
    auto& tracks = rs().tracks;
    const auto& ps = Input::pointers();
    for (const PointerState& p : ps) {
        PointerTrack& t = tracks[p.id];
        // All three steps can run in one frame, so a tap that starts and ends between two frames
        // still gives a press, a release and a click.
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
            // Sends the pending exit before the track is erased; otherwise a control would stay
            // highlighted after its touch is gone.
            handleHover(it->first, it->second, {}, false);
            it = tracks.erase(it);
        } else {
            ++it;
        }
    }
    Vec2 wheel = Input::scrollDelta();
    if (wheel.x != 0 || wheel.y != 0)
        if (auto* h = UiHandlers::find<UiScrollHandler>(rayTop(Input::pointerPosition()))) {
            PointerEvent e;
            e.position = Input::pointerPosition();
            e.scroll = wheel;
            h->onUiScroll(e);
        }
}
}  // namespace

void PointerRouter::update() {
    // No pointer now or before and no wheel: nothing to route (every frame without a mouse).
    if (Input::noPointersNorWheel() && rs().tracks.empty()) return;
    route();
}

}  // namespace eng
