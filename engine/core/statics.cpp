/*
 * Keeps reset callbacks in a list built on first use, so static initialisers can register early,
 * and runs them in registration order.
 */
#include "engine/core/statics.hpp"

#include <vector>

namespace eng {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

bool Statics::onReset(std::function<void()> fn) {
    resets().push_back(std::move(fn));
    return true;
}

void Statics::resetAll() {
    for (auto& fn : resets()) fn();
}

}  // namespace eng
