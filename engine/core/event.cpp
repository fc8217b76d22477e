/*
 * Warns when the target's sendMessage returns 0, and still hands that count back to the caller.
 */
#include "engine/core/event.hpp"

#include "engine/platform/log.hpp"

namespace eng {

int sendMessageRequired(GameObject& target, std::string_view op, const MsgArg& arg) {
    int n = target.sendMessage(op, arg);
    if (n == 0)
        Log::warning("named message " + std::string(op) + " has no receiver on " + target.name());
    return n;
}

}  // namespace eng
