#include "game/scene/MySceneSeams.hpp"

#include "engine/core/statics.hpp"

namespace MySceneSeams {
namespace {

Hooks standIns() {
    Hooks h;
    h.growl = [](const std::string&, bool, float) {};
    h.alert = [](const std::string&, Callback) {};
    h.alertCust = [](const std::string&, Callback, const std::string&, const std::string&, const std::string&,
                     float) {};
    return h;
}

[[maybe_unused]] const bool registered = eng::Statics::onReset([] { reset(); });

}  // namespace

Hooks& hooks() {
    static Hooks h = standIns();
    return h;
}

void reset() { hooks() = standIns(); }

}  // namespace MySceneSeams
