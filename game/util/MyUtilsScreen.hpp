#pragma once
// Screen and pointer queries of the utility library that the scene base needs from its first day.
// getScreenSize and getScreenRatio are complete; getWorldSize, getMousePos and isClickingGUI stand
// in (with their contracts) until the camera conversions and the UI event system exist, which
// replace their bodies.
#include "engine/math/math.hpp"

namespace MyUtils {

// (screen width, screen height) in pixels.
eng::Vec2 getScreenSize();
// Screen height / screen width (not width / height), in single precision.
float getScreenRatio();
// The visible world size: world units per pixel x the screen size. Stand-in: a camera of
// orthographic size 5 (10 units high).
eng::Vec2 getWorldSize();
// The pointer's position in world coordinates (main camera), depth 0. Stand-in: a camera of size 5
// at the origin.
eng::Vec3 getMousePos();
// True when the pointer is over a UI element. Stand-in: false (no UI event system yet).
bool isClickingGUI();

}  // namespace MyUtils
