#include "engine/core/frame_schedule.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/due_queue.hpp"
#include "engine/time/fast_forward.hpp"
#include "engine/time/time.hpp"

namespace eng {

namespace {

struct Booking {
    // Held while booked, so that a booking reads its routine without locking a weak handle; a
    // routine that is stopped meanwhile is let go when its booking comes up or is swept.
    std::shared_ptr<RoutineEntry> entry;
    Component* owner = nullptr;  // alive while the entry has not finished: a component's destructor ends its routines
    uint64_t ticket = 0;
    // Still the latest booking of a routine that can go on.
    bool live() const { return entry && !entry->finished && entry->ticket == ticket; }
};
// A booking of a stopped (or since re-booked) routine.
struct BookingStale {
    bool operator()(const Booking& b) const { return !b.live(); }
};
using TimedQueue = DueQueue<Booking, BookingStale>;

// Hierarchy order as a sortable key: the scene (the persistent one first), the sibling index plus
// one of every object from the root down, then 0 and the component's index, so that an object's
// components sort before its children. Keys of many components lie side by side in one buffer,
// kept between uses.
struct OrderKeys {
    struct Span {
        uint32_t off = 0, len = 0;
    };
    std::vector<uint32_t> pool;
    Span add(const Component& c) {
        const auto start = pool.size();
        const GameObject& g = c.gameObject();
        const auto& comps = g.components();
        uint32_t ci = 0;
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i].get() == &c) ci = uint32_t(i);
        pool.push_back(ci);
        pool.push_back(0);
        const GameObject* o = &g;
        for (; o; o = o->parent()) pool.push_back(o->orderIndex() + 1);
        pool.push_back(g.scene() == &SceneManager::persistent() ? 0 : 1);
        std::reverse(pool.begin() + std::ptrdiff_t(start), pool.end());
        return {uint32_t(start), uint32_t(pool.size() - start)};
    }
    bool less(Span a, Span b) const {
        auto pa = pool.begin() + a.off, pb = pool.begin() + b.off;
        return std::lexicographical_compare(pa, pa + a.len, pb, pb + b.len);
    }
};

// Where one component sorts against others by hierarchy order, as OrderKeys::less says, without
// working out each other component's whole key: two objects' paths from the root part at one
// level, where only the two siblings' indexes are needed.
struct OrderProbe {
    std::vector<const GameObject*> own, other;  // the objects from the component's up to the root
    const Component* c = nullptr;
    uint32_t sceneKey = 0, index = 0;

    static uint32_t sceneKeyOf(const GameObject& g) { return g.scene() == &SceneManager::persistent() ? 0 : 1; }
    static uint32_t indexOf(const Component& c) {
        const auto& comps = c.gameObject().components();
        uint32_t ci = 0;
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i].get() == &c) ci = uint32_t(i);
        return ci;
    }
    void set(const Component& comp) {
        c = &comp;
        own.clear();
        for (const GameObject* o = &comp.gameObject(); o; o = o->parent()) own.push_back(o);
        sceneKey = sceneKeyOf(comp.gameObject());
        index = indexOf(comp);
    }
    // Whether the component set sorts before y.
    bool before(const Component& y, OrderKeys& keys) {
        const GameObject& gy = y.gameObject();
        const uint32_t sy = sceneKeyOf(gy);
        if (sceneKey != sy) return sceneKey < sy;
        other.clear();
        for (const GameObject* o = &gy; o; o = o->parent()) other.push_back(o);
        size_t a = own.size(), b = other.size();
        for (; a && b; --a, --b) {
            const GameObject* x = own[a - 1];
            const GameObject* z = other[b - 1];
            if (x == z) continue;
            const uint32_t ix = x->orderIndex(), iz = z->orderIndex();
            if (ix != iz) return ix < iz;
            // Siblings of one index in two scenes: the whole keys say.
            keys.pool.clear();
            const OrderKeys::Span ka = keys.add(*c);
            return keys.less(ka, keys.add(y));
        }
        if (!a && !b) return index < indexOf(y);  // one object: its components in their order
        return !a;  // an object's components sort before its children's
    }
};

// A routine due in this phase, with the place of its component in the hierarchy.
struct Due {
    OrderKeys::Span key;
    Booking b;
};

struct State {
    // Components with a frame hook (each knows its slot) and the hooks each has.
    std::vector<Component*> hooked;
    std::vector<unsigned> hookMasks;
    // By hook slot, while the lists are built: which of them hold the component (a bit per list),
    // so that a change finds what to take out without looking through every list.
    std::vector<uint8_t> inLists;
    // onFrame every frame, onFixedStep, onLateFrame, and onFrame on a frame with a mouse edge.
    std::array<FrameSchedule::ComponentList, 4> lists;
    // Working space of a rebuild, kept so that one that finds the same order allocates nothing.
    struct Keyed {
        OrderKeys::Span key;
        Component* c;
        unsigned hooks;
        uint32_t slot;
    };
    OrderKeys listKeys, dueKeys, placeKeys;
    OrderProbe probe;
    // The hooked components of a changed subtree, with their hooks.
    std::vector<std::pair<Component*, unsigned>> changed;
    std::vector<char> changedVisited;  // placeAgain's: whether each of them is visited now
    std::vector<char> changedMark;     // placeAgain's: by hook slot, whether it is among them
    std::vector<Keyed> keyed;
    std::array<std::vector<Component*>, 4> built;

    TimedQueue scaled, realtime;
    std::vector<Booking> everyFrame, fixedStep, endOfFrame;
    // Due routines of objects the frame does not visit now, looked at again in each phase of their
    // kind (Frame, Fixed, EndOfFrame): activation lets them go on.
    std::array<std::vector<Booking>, 3> parked;
    uint64_t tickets = 0;
    // False only while everyFrame, endOfFrame and the parked lists are all empty (set by every
    // booking there, cleared by the report that finds them empty): most fast-forward frames of a
    // battle have none of them.
    bool frameWork = true;
    // Kept between phases so that a phase with a little due allocates nothing.
    std::vector<Booking> taken;
    std::vector<Due> due;
    // The slot of the routine stepped where its booking sits in the scaled queue, while it runs;
    // a reset meanwhile hands its entry here, so that it outlives the cleared queue.
    bool loneRunning = false;
    uint32_t loneSlot = 0;
    std::shared_ptr<RoutineEntry> loneKept;
    void bookAgain(Booking&& b, const WaitState& w);
};
// Never destroyed: components that outlive static destruction (objects of a scene never
// unloaded at exit) still sign off here. Made on first use, read inline.
State* gState = nullptr;
[[gnu::noinline]] State& makeState() {
    gState = new State;
    return *gState;
}
inline State& st() { return gState ? *gState : makeState(); }

size_t listIndex(unsigned hook) { return FrameSchedule::listIndex(hook); }
constexpr size_t kOnMouseEdgeList = FrameSchedule::kOnMouseEdgeList;

void rebuildLists() {
    auto& s = st();
    auto& keys = s.listKeys;
    keys.pool.clear();
    s.keyed.clear();
    for (size_t i = 0; i < s.hooked.size(); ++i) {
        Component* c = s.hooked[i];
        if (FrameSchedule::visited(c->gameObject())) s.keyed.push_back({keys.add(*c), c, s.hookMasks[i], uint32_t(i)});
    }
    std::sort(s.keyed.begin(), s.keyed.end(),
              [&keys](const State::Keyed& a, const State::Keyed& b) { return keys.less(a.key, b.key); });
    for (auto& b : s.built) b.clear();
    std::fill(s.inLists.begin(), s.inLists.end(), uint8_t(0));
    for (auto& k : s.keyed) {
        auto put = [&s, &k](size_t list) {
            s.built[list].push_back(k.c);
            s.inLists[k.slot] |= uint8_t(1u << list);
        };
        for (unsigned h : {Component::kHookFixed, Component::kHookLate})
            if (k.hooks & h) put(listIndex(h));
        if (k.hooks & Component::kHookFrame) {
            put(kOnMouseEdgeList);
            if (!k.c->frameOnMouseEdgesOnly()) put(listIndex(Component::kHookFrame));
        }
    }
    // Most changes leave the order of the hooked components as it was: the lists stay.
    for (size_t i = 0; i < s.built.size(); ++i)
        if (!s.lists[i] || *s.lists[i] != s.built[i])
            s.lists[i] = std::make_shared<const std::vector<Component*>>(s.built[i]);
    FrameSchedule::builtGeneration_ = FrameSchedule::generation_;
    FrameSchedule::lists_ = s.lists.data();
}

}  // namespace

// Brings the current lists to what a rebuild would make of them after these components (each with
// its hooks) came, went, moved or changed whether the frame visits them, while the others kept
// their order: they leave the lists and come back in their place if visited. A list that holds
// none of them and takes none of them back stays as it is; a component's place is found with its
// own path up to the root worked out once.

void FrameSchedule::placeAgain(const std::vector<std::pair<Component*, unsigned>>& changed) {
    auto& s = st();
    // Marked by hook slot (every component of the lists has one), so that finding them in the
    // lists costs one look each.
    auto& marks = s.changedMark;
    if (marks.size() < s.hooked.size()) marks.resize(s.hooked.size(), 0);
    for (const auto& ch : changed) marks[size_t(ch.first->hookSlot_)] = 1;
    auto isChanged = [&marks](const Component* c) { return c->hookSlot_ >= 0 && marks[size_t(c->hookSlot_)]; };
    auto belongs = [](const Component* c, unsigned hooks, size_t list) {
        if (list == kOnMouseEdgeList) return (hooks & Component::kHookFrame) != 0;
        if (list == listIndex(Component::kHookFrame)) return (hooks & Component::kHookFrame) && !c->frameOnMouseEdgesOnly();
        if (list == listIndex(Component::kHookFixed)) return (hooks & Component::kHookFixed) != 0;
        return (hooks & Component::kHookLate) != 0;
    };
    auto& visitedNow = s.changedVisited;
    visitedNow.clear();
    for (const auto& ch : changed) visitedNow.push_back(FrameSchedule::visited(ch.first->gameObject()));
    auto& keys = s.placeKeys;
    for (size_t i = 0; i < s.lists.size(); ++i) {
        const auto& current = *s.lists[i];
        const uint8_t bit = uint8_t(1u << i);
        bool inserts = false, removes = false;
        for (size_t k = 0; k < changed.size(); ++k) {
            uint8_t& in = s.inLists[size_t(changed[k].first->hookSlot_)];
            if (in & bit) removes = true;
            // Each goes out, and back in if the frame visits it for this list's hook.
            if (visitedNow[k] && belongs(changed[k].first, changed[k].second, i)) {
                inserts = true;
                in |= bit;
            } else {
                in &= uint8_t(~bit);
            }
        }
        if (!inserts && !removes) continue;
        auto& next = s.built[i];
        next = current;
        if (removes) std::erase_if(next, isChanged);
        for (size_t k = 0; k < changed.size(); ++k) {
            Component* c = changed[k].first;
            if (!visitedNow[k] || !belongs(c, changed[k].second, i)) continue;
            auto& probe = s.probe;
            probe.set(*c);
            auto at = std::upper_bound(next.begin(), next.end(), c, [&keys, &probe](const Component*, const Component* y) {
                return probe.before(*y, keys);
            });
            next.insert(at, c);
        }
        if (current != next) s.lists[i] = std::make_shared<const std::vector<Component*>>(next);
    }
    for (const auto& ch : changed) marks[size_t(ch.first->hookSlot_)] = 0;
}

// A component's arrival, departure or a change of a subtree is worked into lists that are current
// at once (a few places found by order); lists already due for a rebuild just wait for it.
void FrameSchedule::componentCreated(Component& c) {
    if (c.hookSlot_ >= 0 || c.frameHooks() == 0) return;
    ++changes_;
    auto& s = st();
    c.hookSlot_ = int(s.hooked.size());
    s.hooked.push_back(&c);
    s.hookMasks.push_back(c.frameHooks());
    s.inLists.push_back(0);
    if (FrameSchedule::listsBuilt()) placeAgain({{&c, c.frameHooks()}});
    else ++FrameSchedule::generation_;
}

void FrameSchedule::componentGone(Component& c) {
    if (c.hookSlot_ < 0) return;
    ++changes_;
    auto& s = st();
    const uint8_t in = s.inLists[size_t(c.hookSlot_)];
    Component* last = s.hooked.back();
    s.hooked[size_t(c.hookSlot_)] = last;
    s.hookMasks[size_t(c.hookSlot_)] = s.hookMasks.back();
    s.inLists[size_t(c.hookSlot_)] = s.inLists.back();
    last->hookSlot_ = c.hookSlot_;
    s.hooked.pop_back();
    s.hookMasks.pop_back();
    s.inLists.pop_back();
    c.hookSlot_ = -1;
    if (!FrameSchedule::listsBuilt()) {
        ++FrameSchedule::generation_;
        return;
    }
    // Out of the lists, and not back: it is no longer among the hooked components.
    for (size_t i = 0; i < s.lists.size(); ++i) {
        if (!(in & (1u << i))) continue;
        auto next = *s.lists[i];
        std::erase(next, &c);
        s.lists[i] = std::make_shared<const std::vector<Component*>>(std::move(next));
    }
}

void FrameSchedule::hierarchyChanged() {
    ++changes_;
    ++FrameSchedule::generation_;
}

void FrameSchedule::hierarchyChanged(const GameObject& g) {
    ++changes_;
    auto& s = st();
    auto& changed = s.changed;
    changed.clear();
    auto collect = [&s, &changed](const GameObject& o, const auto& self) -> void {
        for (const auto& c : o.components())
            if (c->hookSlot_ >= 0) changed.push_back({c.get(), s.hookMasks[size_t(c->hookSlot_)]});
        for (const auto& ch : o.children()) self(*ch, self);
    };
    collect(g, collect);
    if (changed.empty()) return;
    if (FrameSchedule::listsBuilt()) placeAgain(changed);
    else ++FrameSchedule::generation_;
}

const FrameSchedule::ComponentList& FrameSchedule::listAfterRebuild(size_t index) {
    rebuildLists();
    return st().lists[index];
}

bool FrameSchedule::visited(const GameObject& g) {
    const GameObject* o = &g;
    for (; o; o = o->parent())
        if (!o->activeSelf() || o->destroying()) return false;
    const Scene* sc = g.scene();
    return sc && (sc == &SceneManager::persistent() || sc == &SceneManager::active());
}

void State::bookAgain(Booking&& b, const WaitState& w) {
    b.ticket = b.entry->ticket = ++tickets;
    switch (w.kind) {
        case WaitKind::Scaled: {
            const uint64_t seq = b.entry->seq;
            scaled.push(w.wakeUs, seq, std::move(b));
            break;
        }
        case WaitKind::Realtime: {
            const uint64_t seq = b.entry->seq;
            realtime.push(w.wakeUs, seq, std::move(b));
            break;
        }
        case WaitKind::Fixed:
            fixedStep.push_back(std::move(b));
            FrameSchedule::mayBeBooked_[size_t(RoutinePhase::Fixed)] = true;
            break;
        case WaitKind::EndOfFrame:
            endOfFrame.push_back(std::move(b));
            FrameSchedule::mayBeBooked_[size_t(RoutinePhase::EndOfFrame)] = true;
            frameWork = true;
            break;
        case WaitKind::None:
        case WaitKind::Frame:
        case WaitKind::Until:
            everyFrame.push_back(std::move(b));
            frameWork = true;
            break;
        case WaitKind::Child: break;  // never goes on, as before
    }
}

void FrameSchedule::book(std::shared_ptr<RoutineEntry> e, Component& owner) {
    const WaitState* w = e->pendingWait();
    if (!w) return;
    st().bookAgain(Booking{std::move(e), &owner, 0}, *w);
}

void FrameSchedule::stepRoutinesIfDue(RoutinePhase phase) {
    auto& s = st();
    // Most phases have nothing due (fixed steps and frame ends come several times a frame with
    // nothing waiting for them; a frame woken for a tween wakes no routine): they return before
    // the work's own set-up.
    if (s.parked[size_t(phase)].empty()) {
        if (phase == RoutinePhase::Frame && s.everyFrame.empty() && !s.scaled.anyDueBy(Time::timeUs()) &&
            !s.realtime.anyDueBy(Time::realtimeUs()))
            return;
        if ((phase == RoutinePhase::Fixed && s.fixedStep.empty()) ||
            (phase == RoutinePhase::EndOfFrame && s.endOfFrame.empty())) {
            mayBeBooked_[size_t(phase)] = false;
            return;
        }
    }
    stepDue(phase);
}

// A component lets go of its finished routines once one of those it resumed has ended; the
// others stopped meanwhile go then or at its next start, which looks for them as well.
void FrameSchedule::prune(Component* c) {
    std::erase_if(c->routines_, [](const std::shared_ptr<RoutineEntry>& r) { return r->finished; });
}

// Most frames of a battle wake one routine, on the scaled clock, which then waits on that clock
// again. When it is the only one due in the phase, it is resumed where its booking sits and, if it
// waits on the scaled clock once more, booked again in the same slot with one sift of the queue:
// what taking it out, resuming it and booking it again would do. Returns false, having done
// nothing, when the phase has more (or other) work or its booking is not simply to be resumed.
bool FrameSchedule::stepLoneScaled() {
    auto& s = st();
    auto& q = s.scaled;
    const int64_t found = q.loneDueSlot(Time::timeUs());
    if (found < 0) return false;
    const auto slot = uint32_t(found);
    {
        const Booking& b = q.at(slot);
        // A stale booking is dropped, one of an object not visited now parked, the usual way.
        if (!b.live() || !visited(b.owner->gameObject())) return false;
    }
    Component* const owner = q.at(slot).owner;
    RoutineEntry& e = *q.at(slot).entry;
    const uint64_t clears = q.clears();
    // While it runs its booking stays live (same ticket, not finished), so the queue keeps it:
    // no sweep or drop takes the slot.
    s.loneRunning = true;
    s.loneSlot = slot;
    if (!owner->destroying()) e.step(RoutinePhase::Frame);  // a component marked for destruction resumes nothing more
    s.loneRunning = false;
    const bool kept = q.clears() == clears;
    std::shared_ptr<RoutineEntry> gone;  // what leaves the queue, let go at the end as a taken booking would be
    const WaitState* w = e.finished ? nullptr : e.pendingWait();
    if (kept && w && w->kind == WaitKind::Scaled && q.atFront(slot)) {
        Booking& again = q.at(slot);
        again.ticket = e.ticket = ++s.tickets;
        q.requeueFront(w->wakeUs, e.seq);
        return true;
    }
    if (kept) {
        gone = std::move(q.at(slot).entry);  // the slot now reads as stale wherever it sits
        if (q.atFront(slot)) q.dropFront();
    } else {
        gone = std::move(s.loneKept);
    }
    if (e.finished) prune(owner);
    else if (w) s.bookAgain(Booking{std::move(gone), owner, 0}, *w);
    return true;
}

void FrameSchedule::stepDue(RoutinePhase phase) {
    auto& s = st();
    if (phase == RoutinePhase::Frame && s.parked[0].empty() && s.everyFrame.empty() &&
        !s.realtime.anyDueBy(Time::realtimeUs()) && stepLoneScaled())
        return;
    auto& due = s.due;
    auto& parked = s.parked[size_t(phase)];
    // Routines of objects the frame does not visit stay booked: deactivation or destruction ends
    // them soon enough.
    auto take = [&s, &due, &parked, phase](Booking&& b) {
        if (!b.live()) return;
        if (!visited(b.owner->gameObject())) {
            parked.push_back(std::move(b));
            mayBeBooked_[size_t(phase)] = true;
            s.frameWork = true;
        } else {
            due.push_back({{}, std::move(b)});
        }
    };
    auto& taken = s.taken;
    auto takeAll = [&taken, &take](std::vector<Booking>& from) {
        if (from.empty()) return;
        taken.swap(from);  // what is taken may go back to the list it came from
        for (auto& b : taken) take(std::move(b));
        taken.clear();
    };
    takeAll(parked);
    switch (phase) {
        case RoutinePhase::Frame:
            s.scaled.takeDue(Time::timeUs(), take);
            s.realtime.takeDue(Time::realtimeUs(), take);
            takeAll(s.everyFrame);
            break;
        case RoutinePhase::Fixed: takeAll(s.fixedStep); break;
        case RoutinePhase::EndOfFrame: takeAll(s.endOfFrame); break;
    }
    if (due.empty()) return;

    if (due.size() > 1) {
        // Routines of one component (an object's delayed calls due together) go in start order
        // without working out where the component sits.
        const Component* first = due.front().b.owner;
        if (std::all_of(due.begin() + 1, due.end(), [first](const Due& d) { return d.b.owner == first; })) {
            std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.b.entry->seq < b.b.entry->seq; });
        } else {
            auto& keys = s.dueKeys;
            keys.pool.clear();
            for (auto& d : due) d.key = keys.add(*d.b.owner);
            std::sort(due.begin(), due.end(), [&keys](const Due& a, const Due& b) {
                if (keys.less(a.key, b.key)) return true;
                if (keys.less(b.key, a.key)) return false;
                return a.b.entry->seq < b.b.entry->seq;
            });
        }
    }

    Component* owner = nullptr;
    bool skip = false, ended = false;
    for (auto& d : due) {
        if (d.b.owner != owner) {
            if (ended) prune(owner);
            owner = d.b.owner;
            skip = owner->destroying();  // a component marked for destruction resumes nothing more
            ended = false;
        }
        RoutineEntry& e = *d.b.entry;
        if (!skip) e.step(phase);
        if (e.finished) ended = true;
        else if (const WaitState* w = e.pendingWait()) s.bookAgain(std::move(d.b), *w);
    }
    if (ended) prune(owner);
    due.clear();
}

void FrameSchedule::reset() {
    ++changes_;
    auto& s = st();
    if (s.loneRunning) s.loneKept = std::move(s.scaled.at(s.loneSlot).entry);
    s.scaled.clear();
    s.realtime.clear();
    s.everyFrame.clear();
    s.fixedStep.clear();
    s.endOfFrame.clear();
    for (auto& p : s.parked) p.clear();
    ++FrameSchedule::generation_;
}

namespace {
// Next-frame work and polled conditions, looked for only when some such list holds a booking: in a
// battle they are nearly always empty.
[[gnu::noinline]] void reportFrameWork(State& s, DueSoon& d) {
    for (const Booking& b : s.everyFrame) {
        if (!b.live()) continue;
        const WaitState* w = b.entry->pendingWait();
        if (w && w->kind == WaitKind::Until) d.polled = true;
        else d.nextFrame = true;
    }
    if (!s.endOfFrame.empty()) d.nextFrame = true;
    // Parked routines only ever ask for the next frame: nothing to look for once it is asked.
    if (!d.nextFrame)
        for (const auto& parked : s.parked)
            for (const Booking& b : parked)
                if (b.live() && FrameSchedule::visited(b.owner->gameObject())) d.nextFrame = true;
}

// What the routines have coming, for fast-forward frames.
void reportDue(DueSoon& d) {
    auto& s = st();
    d.atScaled(s.scaled.nextDue());
    d.atReal(s.realtime.nextDue());
    if (s.frameWork) {
        if (s.everyFrame.empty() && s.endOfFrame.empty() && s.parked[0].empty() && s.parked[1].empty() &&
            s.parked[2].empty())
            s.frameWork = false;
        else
            reportFrameWork(s, d);
    }
    if (!s.fixedStep.empty()) d.fixedStepDue = true;
    for (const Component* c : *FrameSchedule::withHook(Component::kHookFixed))
        if (c->wantsFixedSteps()) {
            d.fixedSteps = true;
            break;
        }
}
[[maybe_unused]] const bool kDueReported = (FastForward::addSource(reportDue), true);
}  // namespace

}  // namespace eng
