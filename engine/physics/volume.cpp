/*
 * Tracks which trigger and body boxes overlap and tells both objects when a pair starts or stops.
 * Creating the first volume hooks step into the fixed-step phase. Each step lists the overlapping
 * pairs, compares them with the list kept from the step before and sends the differences. Handlers
 * may disable volumes while events go out, so a pair is checked again before each send.
 */
#include "engine/physics/volume.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/application.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/listing_format.hpp"

namespace eng {

namespace {
// Held as Refs because a volume may be gone by the step that finds the pair parted; get can then
// answer null, which usable rejects.
struct Pair {
    Ref<BoxVolume> trigger, other;
};
struct State {
    // Keyed by the two volumes' ids; kept in key order so the events go out in a fixed order.
    std::vector<std::pair<std::pair<ObjectId, ObjectId>, Pair>> inside;
};
State& st() {
    static State s;
    return s;
}
// A reset forgets the pairs without sending exits, so a pair overlapping at the next step counts
// as new.
[[maybe_unused]] const bool kReset = Statics::onReset([] { st() = State{}; });
bool hooked = false;  // hooks outlive resets

bool usable(const BoxVolume* v) { return v && v->isActiveAndEnabled() && !v->gameObject().goingAway(); }

void send(GameObject& g, BoxVolume& other, bool enter) {
    // Walks a copy of the component list, since a handler may change the object's own; each
    // component is checked right before its call.
    std::vector<Ref<Component>> comps;
    for (auto& c : g.components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || c->destroying() || !c->isActiveAndEnabled()) continue;
        if (enter) c->onVolumeEnter(other);
        else c->onVolumeExit(other);
    }
}
}  // namespace

Bounds BoxVolume::bounds() const {
    Vec3 s = transform().lossyScale();
    Vec3 c = transform().transformPoint(center);
    // The absolute values matter for mirrored objects: a negative extent would swap min and max
    // and make the overlap tests fail.
    return Bounds(c, {std::fabs(size.x * s.x), std::fabs(size.y * s.y), std::fabs(size.z * s.z)});
}

bool BoxVolume::containsXY(Vec2 p) const {
    Bounds b = bounds();
    Vec3 lo = b.min(), hi = b.max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

bool BoxVolume::overlapsXY(const BoxVolume& o) const {
    Bounds a = bounds(), b = o.bounds();
    Vec3 al = a.min(), ah = a.max(), bl = b.min(), bh = b.max();
    return al.x <= bh.x && ah.x >= bl.x && al.y <= bh.y && ah.y >= bl.y;
}

void BoxVolume::onCreate() { Volumes::install(); }

std::string BoxVolume::describe() const {
    Bounds b = bounds();
    return std::string(isTrigger ? "trigger" : "volume") + " size=" + listing::vec2(b.size().xy());
}

void Volumes::install() {
    if (hooked) return;
    hooked = true;
    Application::addHook(Phase::FixedStep, [] { Volumes::step(); });
}

void Volumes::step() {
    std::vector<BoxVolume*> all = findAll<BoxVolume>();
    std::vector<BoxVolume*> triggers, bodies;
    for (BoxVolume* v : all) {
        if (!usable(v)) continue;
        if (v->isTrigger) triggers.push_back(v);
        // A trigger with a Body goes into both lists, so two such volumes form two pairs, one in
        // each order.
        if (v->gameObject().get<Body>()) bodies.push_back(v);
    }
    using Key = std::pair<ObjectId, ObjectId>;
    std::vector<std::pair<Key, Pair>> now;
    for (BoxVolume* t : triggers)
        for (BoxVolume* b : bodies)
            if (&t->gameObject() != &b->gameObject() && t->overlapsXY(*b))
                now.push_back({{t->id(), b->id()}, Pair{t, b}});
    // set_difference below needs both lists sorted by the same key order.
    std::sort(now.begin(), now.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    State& s = st();
    std::vector<Pair> left, entered;
    auto lessKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::vector<std::pair<Key, Pair>> gone;
    // With pairs {A, B} before and {B, C} now, A lands in gone and C in fresh; B sends nothing.
    std::set_difference(s.inside.begin(), s.inside.end(), now.begin(), now.end(), std::back_inserter(gone), lessKey);
    std::vector<std::pair<Key, Pair>> fresh;
    std::set_difference(now.begin(), now.end(), s.inside.begin(), s.inside.end(), std::back_inserter(fresh), lessKey);
    // Stored before events go out, so a handler that runs step again compares against this round's
    // pairs.
    s.inside = std::move(now);

    // Pairs that parted: told only while both volumes still take part.
    for (auto& [k, p] : gone) {
        BoxVolume* t = p.trigger.get();
        BoxVolume* o = p.other.get();
        if (!usable(t) || !usable(o)) continue;
        send(t->gameObject(), *o, false);
        // The handlers just called may have disabled either volume.
        if (usable(t) && usable(o)) send(o->gameObject(), *t, false);
    }
    // Enters follow exits, so a body going straight from one trigger to another hears of the exit
    // first.
    for (auto& [k, p] : fresh) {
        BoxVolume* t = p.trigger.get();
        BoxVolume* o = p.other.get();
        if (!usable(t) || !usable(o)) continue;
        send(t->gameObject(), *o, true);
        if (usable(t) && usable(o)) send(o->gameObject(), *t, true);
    }
    for (Body* b : findAll<Body>()) b->velocity = {};
}

std::vector<BoxVolume*> Volumes::overlapPointAll(Vec2 p) {
    std::vector<BoxVolume*> out;
    for (BoxVolume* v : findAll<BoxVolume>())
        if (usable(v) && v->containsXY(p)) out.push_back(v);
    return out;
}

}  // namespace eng
