#pragma once
// The compass direction between two points of the utility library's geometry group, until that
// group exists. The hook stands for MyUtils::getGeoDirection with its contract; the geometry work
// replaces this file (and MyUtilsGeometrySeams.cpp) with the real operation.
#include <functional>

#include "engine/math/math.hpp"
#include "game/core/CommonConst.hpp"

namespace MyUtilsGeometrySeams {

struct Hooks {
    // MyUtils::getGeoDirection(from, to): the compass direction (East .. NorthEast, eight sectors)
    // in which `to` lies seen from `from`. Stand-in: Unknown.
    std::function<CommonConst::GeoDirection(eng::Vec2 from, eng::Vec2 to)> getGeoDirection;
};

Hooks& hooks();
void reset();

}  // namespace MyUtilsGeometrySeams
