#pragma once
// The rule of the typed text boxes that take taps (the conversation and the epilogue): while the
// player scrolls the text, a tap is a slip of the finger, so a change of the vertical position by
// more than 0.01 blocks taps until SETTLE seconds after the last such change. The owner keeps the
// state in its own fields bScrolling, lastScrollingValue and delayHandler.
#include <cmath>

#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"

namespace scroll_guard {

inline constexpr float SETTLE = 0.2f;

// Clears the owner's flag once the text has lain still. Defined in one file: a coroutine's frame
// is a type of its own, and inline copies of it in several files need not agree on its layout.
eng::Routine settle(bool* bScrolling);

// The owner's scroll position (normalised) changed to val.
template <class Owner>
void onScrolling(Owner& o, eng::Vec2 val) {
    if (std::abs(val.y - o.lastScrollingValue) <= 0.01f) return;
    o.lastScrollingValue = val.y;
    o.bScrolling = true;
    o.stopRoutine(o.delayHandler);
    o.delayHandler = o.startRoutine(settle(&o.bScrolling));
}

}  // namespace scroll_guard
