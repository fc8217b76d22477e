#pragma once
// The battle's command layout: the action ring with its skills and magics lists and the control
// buttons that stand at the commanded monster (drawn in the world, a hundredth of a unit a pixel),
// and on the screen the confirm panel, the screen cancel button, the rage gauge, the battle-wide
// controls, the message line and the help panel.
#include "engine/core/object.hpp"

class BattleScene;

namespace BattleCommandParts {

void add(BattleScene& scene, eng::Transform& canvas);

}  // namespace BattleCommandParts
