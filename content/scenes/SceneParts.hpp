#pragma once
// Pieces every scene builder of the game uses: the camera, the UI canvas with its layers, labels
// and buttons, and the scene controller object.
#include <string>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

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
// A button of the given size centred at pos (pixels from the middle), with a label.
eng::GameObject& addButton(eng::Transform& parent, const char* name, const std::string& text, eng::Vec2 pos,
                           eng::Vec2 size);
// The object every scene's controller lives on.
eng::GameObject& addController();

}  // namespace SceneParts
