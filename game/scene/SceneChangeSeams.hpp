#pragma once
// What the game scene base, the scene change and the loading scene ask of parts that are being
// built alongside them (the flash effect), and the few
// scene and dialog operations they reach through here. Each function keeps the contract its
// callers rely on; the bodies answer for a game where those parts do not exist yet and switch to
// them when they arrive.
#include <functional>
#include <string>

#include "engine/math/math.hpp"

class MyScene;
class MyDialog;
namespace eng {
class GameObject;
}

namespace SceneChangeSeams {

// The scene's alert with a text key ("S_" keys under "Popup/"); onClose runs when it is closed.
void alert(MyScene& scene, const std::string& key, std::function<void()> onClose);
// Forgets every visible dialog without hiding it (they go with their scene).
void clearVisibleDialogs();
// Wires a dialog's show and hide observers to the scene.
void setupDialog(MyScene& scene, MyDialog& dlg);
// The current scene's camera centred on a world point.
void setCameraPosition(eng::Vec2 pos);

// The flash panel's start (activates it and flashes) and stop (deactivates it).
void startFlash(eng::GameObject& panel);
void stopFlash(eng::GameObject& panel);

}  // namespace SceneChangeSeams
