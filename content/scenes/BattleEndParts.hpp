#pragma once
// The battle's end screen on the scene's canvas: the ending mask (tapped to leave once the hint
// shows), the victory and defeat panels with their "Text", the reward panel with its block
// "Template" ("Image", "Text") and "Display Panel", and the continue hint. All start hidden.
#include "engine/core/object.hpp"

class BattleScene;

namespace BattleEndParts {
void add(BattleScene& scene, eng::Transform& canvas);
}
