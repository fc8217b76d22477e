#pragma once
// MyUtils: screen and camera measures, conversions between screen, world and pointer positions,
// and the UI event system's queries. Screen positions are pixels from the bottom-left corner; the
// main camera is orthographic, its size half the visible world height. Without a main camera the
// conversions use a camera of size 5 at the origin covering the screen, the game's default view.
#include "engine/math/bounds.hpp"
#include "engine/math/math.hpp"

namespace eng {
class GameObject;
class SpriteAnimator;
}  // namespace eng

namespace MyUtils {

// (screen width, screen height) in pixels.
eng::Vec2 getScreenSize();
// Screen height / screen width (not width / height), in single precision.
float getScreenRatio();
// World units per pixel: 2 x the main camera's size / its pixel height.
float getPixelRatio();
// The visible world size: getPixelRatio() x the screen size.
eng::Vec2 getWorldSize();
// The main camera's orthographic size.
float getCameraSize();
// Centred on the main camera, of size (width / height x 2 x size, 2 x size, 0).
eng::Bounds getCameraBounds();
// The world point of a screen point and the screen point of a world point, depth 0.
eng::Vec3 getWorldPos(eng::Vec3 aCanvasPos);
eng::Vec3 getScreenPos(eng::Vec3 aWorldPos);
// The pointer's position in world coordinates, depth 0.
eng::Vec3 getMousePos();
// True when the UI event system reports the pointer over a UI element, else IsPointerOverUIObject().
bool isClickingGUI();
// True when a UI hit test at the pointer's screen position finds an element.
bool IsPointerOverUIObject();
// The UI element selected in the UI event system, or null.
eng::GameObject* getSelectedGUI();
// isPosInsideArea with the pointer's screen position for a UI element, else its world position.
bool isClickingObj(eng::GameObject* obj);
// False for no animator; else whether the current state of layer 0 is still running.
bool IsAnimatorPlaying(const eng::SpriteAnimator* anAnimator);

}  // namespace MyUtils
