#include "engine/ui/ui_raycast.hpp"

#include <algorithm>

#include "engine/core/live_list.hpp"
#include "engine/core/statics.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_router.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

namespace {
Ref<GameObject>& selectedRef() {
    static Ref<GameObject> r;
    return r;
}
[[maybe_unused]] const bool kReset = Statics::onReset([] { selectedRef().reset(); });

// The point in the element's own rectangle space.
bool inside(const UiRect& r, Vec3 world) {
    Vec3 local = r.inverseTransformPoint(world);
    return r.rect().contains(local.xy());
}

// Collects hits in draw order. Whether the point is inside an element is worked out once, when
// first asked, and the graphics are taken from the components without a list of their own.
void walk(const GameObject& g, Vec3 world, std::vector<Graphic*>& out) {
    if (!g.activeSelf() || g.destroying()) return;
    const UiRect* r = uiRectOf(g);
    int in = -1;
    auto isIn = [&] {
        if (in < 0) in = r && inside(*r, world) ? 1 : 0;
        return in == 1;
    };
    if (auto* clip = g.get<RectClip>(); clip && clip->enabled())
        if (r && !isIn()) return;
    if (r)
        for (auto& c : g.components())
            if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled() && gr->raycastTarget && isIn())
                out.push_back(gr);
    for (auto& ch : g.children()) walk(*ch, world, out);
}
}  // namespace

std::vector<Graphic*> UiRaycast::graphicsAt(Vec2 screenPx) {
    // The root canvases, in the order a walk of the scenes meets them; only the canvases are
    // looked at, never the whole scene.
    std::vector<Canvas*> screen, world;
    for (Canvas* c : LiveList<Canvas>::all()) {
        const GameObject& g = c->gameObject();
        if (!inWalkedScene(g) || g.goingAway() || !g.activeInHierarchy()) continue;
        if (g.get<Canvas>() != c || !c->isActiveAndEnabled()) continue;
        if (g.parent() && g.parent()->getInParents<Canvas>()) continue;
        (c->mode == Canvas::Mode::Screen ? screen : world).push_back(c);
    }
    auto walked = [](const Canvas* a, const Canvas* b) { return walkedBefore(a->gameObject(), b->gameObject()); };
    std::sort(screen.begin(), screen.end(), walked);
    std::sort(world.begin(), world.end(), walked);
    auto byOrder = [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; };
    std::stable_sort(screen.begin(), screen.end(), byOrder);
    std::stable_sort(world.begin(), world.end(), byOrder);
    std::vector<Graphic*> out;
    for (auto it = screen.rbegin(); it != screen.rend(); ++it) {
        std::vector<Graphic*> hits;
        walk((*it)->gameObject(), {screenPx.x, screenPx.y, 0}, hits);
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
    if (Camera* cam = Camera::main()) {
        Vec3 w = cam->screenToWorld({screenPx.x, screenPx.y, 0});
        for (auto it = world.rbegin(); it != world.rend(); ++it) {
            std::vector<Graphic*> hits;
            walk((*it)->gameObject(), w, hits);
            out.insert(out.end(), hits.rbegin(), hits.rend());
        }
    }
    return out;
}

std::vector<GameObject*> UiRaycast::raycastAll(Vec2 screenPx) {
    std::vector<GameObject*> out;
    for (auto* g : graphicsAt(screenPx))
        if (std::find(out.begin(), out.end(), &g->gameObject()) == out.end()) out.push_back(&g->gameObject());
    return out;
}

GameObject* UiEvents::selected() { return selectedRef().get(); }
// The previous selection hears of its deselection, the new one of its selection.
void UiEvents::setSelected(GameObject* g) {
    GameObject* old = selectedRef().get();
    if (old == g) return;
    // The old one hears of its deselection while it still holds the selection, as handlers that
    // ask "which one is selected" at the end of an edit expect.
    if (auto* h = UiHandlers::on<UiSelectHandler>(old)) h->onUiDeselect();
    selectedRef() = g;
    if (auto* h = UiHandlers::on<UiSelectHandler>(g)) h->onUiSelect();
}

bool UiEvents::pointerOverUi(int pointerId) {
    if (pointerId < 0) return !UiRaycast::graphicsAt(Input::pointerPosition()).empty();
    for (auto& p : Input::pointers())
        if (p.id == pointerId) return !UiRaycast::graphicsAt(p.position).empty();
    return false;
}

float LayoutUtil::preferredWidth(const GameObject& g) {
    float w = 0;
    for (auto* t : g.getAll<Text>())
        if (t->enabled()) w = std::max(w, t->preferredWidth());
    for (auto* i : g.getAll<Image>())
        if (i->enabled()) w = std::max(w, i->preferredSize().x);
    return w;
}

float LayoutUtil::preferredHeight(const GameObject& g) {
    float h = 0;
    for (auto* t : g.getAll<Text>())
        if (t->enabled()) h = std::max(h, t->preferredHeight());
    for (auto* i : g.getAll<Image>())
        if (i->enabled()) h = std::max(h, i->preferredSize().y);
    return h;
}

}  // namespace eng
