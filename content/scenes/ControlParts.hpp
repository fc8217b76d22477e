#pragma once
// The on-screen controls of a playable scene: the movement joystick "MoveJoystick" at the lower
// left and the interact and release buttons at the lower right (the two share one place, since only
// one of them shows at a time). The scene decides what shows: the joystick only in joystick mode.
#include "engine/core/object.hpp"

class BaseScene;
class MyButton;

namespace ControlParts {

// The pad (it takes the presses) with its "Handle" in the middle.
eng::GameObject& addMoveJoystick(eng::Transform& canvas);
// A square button placed by its lower-right corner, inset from the canvas's lower-right corner;
// a click sends method to target.
MyButton& addControlButton(eng::Transform& canvas, const char* name, const char* sprite, eng::GameObject* target,
                           const char* method);
// The joystick and both buttons, set on the scene: interact asks the scene to interact; release
// is bound to the player when the scene creates it.
void addOnScreenControls(BaseScene& scene, eng::Transform& canvas);

}  // namespace ControlParts
