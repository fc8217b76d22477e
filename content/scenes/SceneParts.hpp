#pragma once
// Pieces every scene builder of the game uses: the camera, the UI canvas with its layers, labels
// and buttons, and the scene controller object.
#include <string>

#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

class BaseScene;

namespace eng {
class Text;
}

namespace SceneParts {

// "MainCamera" looking at the origin, with the given background.
eng::GameObject& addCamera(eng::Color background);
// "UICanvas", a screen canvas.
eng::GameObject& addCanvas();
// A centred label across the canvas at height y (pixels from the middle).
eng::Text& addLabel(eng::Transform& parent, const char* name, const std::string& text, int size, float y);
// A button placed where told, with a label over all of it.
eng::GameObject& addButton(eng::Transform& parent, const char* name, const std::string& text,
                           const ui::Place& where);
// The object every scene's controller lives on.
eng::GameObject& addController();
// A scene without the parts of a map scene: no player, status bar, area name or event panel.
void withoutMapParts(BaseScene& scene);

}  // namespace SceneParts
