#pragma once
// What the frame loop visits, kept so that a frame costs what is due rather than the scene's size.
//
// Frame hooks: the components whose class overrides onFrame, onFixedStep or onLateFrame, in
// hierarchy order, the onFrame ones that only poll mouse edges in a list of their own (persistent scene first, an object's components before its children). The order
// is worked out again only after the hierarchy changed (objects made, moved, activated or marked
// for destruction; components added or removed). A phase walks the list as it stood when the phase
// began, as a walk of the whole scene would: an object activated during a phase is first visited by
// the next phase.
//
// Routines: booked by what they wait for. Timed waits sit in a queue ordered by due time (scaled
// and real time apart), next-frame waits and conditions in a list polled every frame, fixed-step
// and end-of-frame waits in lists of their own. A phase takes what is due and resumes it in
// hierarchy order of the components, then start order within a component, as before; a routine
// that is not ready yet is booked again.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"

namespace eng {

class FrameSchedule {
public:
    using ComponentList = std::shared_ptr<const std::vector<Component*>>;

    // A component came alive (its onCreate ran) or is going (its destructor).
    static void componentCreated(Component& c);
    static void componentGone(Component& c);
    // Objects were made, moved, activated, deactivated or marked for destruction.
    static void hierarchyChanged();
    // The object (made, moved, switched, going) with its subtree: only the components of that
    // subtree with a frame hook change place or drop out, the others keep their order.
    static void hierarchyChanged(const GameObject& g);

    // The components with that frame hook, in hierarchy order; objects inactive or going away at
    // this moment are left out. The onFrame list leaves out the components that want it only on
    // a mouse edge (Component::setFrameOnMouseEdgesOnly); the second list has them too.
    // Inline while the lists are current: a frame asks for them in every phase.
    static const ComponentList& withHook(unsigned hook) {
        return upToDate() ? lists_[listIndex(hook)] : listAfterRebuild(listIndex(hook));
    }
    static const ComponentList& frameHooksOnMouseEdge() {
        return upToDate() ? lists_[kOnMouseEdgeList] : listAfterRebuild(kOnMouseEdgeList);
    }

    // Books a routine after it began or was resumed; the booking holds it.
    static void book(std::shared_ptr<RoutineEntry> e, Component& owner);
    static uint64_t nextRoutineSeq() { return ++routineSeqs_; }
    // Resumes the routines due in this phase. Inline for the fixed-step and end-of-frame phases,
    // which mostly have nothing booked.
    static void stepRoutines(RoutinePhase phase) {
        if (phase != RoutinePhase::Frame && !mayBeBooked_[size_t(phase)]) return;
        stepRoutinesIfDue(phase);
    }

    // Whether the frame loop visits this object now (active, not going away, in a loaded scene).
    static bool visited(const GameObject& g);
    // Counts every change that can alter what the frame loop visits (the hierarchy notices and
    // components coming or going). While it stands still, every component of a list withHook
    // gave is still visited, so a phase need not ask each one's object again.
    static uint64_t hierarchyChanges() { return changes_; }
    // Whether a component of such a list runs its hook now, in a phase that began when
    // hierarchyChanges() was changesAtStart: Component::isActiveAndEnabled, with the walk up its
    // objects left out while nothing has changed.
    static bool runsInPhase(const Component& c, uint64_t changesAtStart) {
        if (!c.started_ || !c.enabled_ || !c.enabledCalled_ || c.destroying_) return false;
        return changes_ == changesAtStart || c.isActiveAndEnabled();
    }

    static void reset();

    // Where each hook's list sits among the lists (onFrame, onFixedStep, onLateFrame, and onFrame
    // on a frame with a mouse edge).
    static constexpr size_t kOnMouseEdgeList = 3;
    static constexpr size_t listIndex(unsigned hook) {
        return hook == Component::kHookFrame ? 0 : hook == Component::kHookFixed ? 1 : 2;
    }
    // Whether the lists were built and nothing has changed the order since.
    static bool listsBuilt() { return lists_ && upToDate(); }

    // The schedule's own bookkeeping, inline for the getters above: the lists' order is worked
    // out again once the generation has moved on since they were built.
    static inline uint64_t generation_ = 1, builtGeneration_ = 0;
    static inline const ComponentList* lists_ = nullptr;  // the built lists, kept for ever
    // By phase: false only while no routine is booked or parked for the fixed-step or end-of-frame
    // phase (set by every booking there, cleared by the phase that finds none).
    static inline bool mayBeBooked_[3] = {true, true, true};

private:
    static bool upToDate() { return builtGeneration_ == generation_; }
    static void stepRoutinesIfDue(RoutinePhase phase);
    static const ComponentList& listAfterRebuild(size_t index);
    // stepRoutines once something may be due.
    [[gnu::noinline]] static void stepDue(RoutinePhase phase);
    // The common case of stepDue: one routine due, on the scaled clock.
    static bool stepLoneScaled();
    static void prune(Component* c);
    // Works components (each with its hooks) that came, moved or switched into the current lists.
    static void placeAgain(const std::vector<std::pair<Component*, unsigned>>& changed);
    static inline uint64_t changes_ = 0;
    static inline uint64_t routineSeqs_ = 0;
};

}  // namespace eng
