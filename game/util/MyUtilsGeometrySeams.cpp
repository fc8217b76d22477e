/*
 * Holds one replaceable set of hooks, created on first use with a direction hook that answers
 * Unknown and put back to that by reset().
 */
#include "game/util/MyUtilsGeometrySeams.hpp"

#include "engine/core/statics.hpp"

namespace MyUtilsGeometrySeams {
namespace {

Hooks standIns() {
    Hooks h;
    h.getGeoDirection = [](eng::Vec2, eng::Vec2) { return CommonConst::GeoDirection::Unknown; };
    return h;
}

[[maybe_unused]] const bool registered = eng::Statics::onReset([] { reset(); });

}  // namespace

Hooks& hooks() {
    static Hooks h = standIns();
    return h;
}

void reset() { hooks() = standIns(); }

}  // namespace MyUtilsGeometrySeams
