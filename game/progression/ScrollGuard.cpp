/*
 * Waits SETTLE seconds, then clears the flag that blocks taps.
 */
#include "game/progression/ScrollGuard.hpp"

namespace scroll_guard {

eng::Routine settle(bool* bScrolling) {
    co_await eng::Wait{SETTLE};
    *bScrolling = false;
}

}  // namespace scroll_guard
