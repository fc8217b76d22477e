#pragma once
// What the utility library asks of parts of the game that are built later: the vertex gradient of
// the effects, the 3D volumes of the world and the game manager's font choice. Each function keeps
// the contract its caller relies on; its body here is the answer for a game where that part does
// not exist yet, and is replaced when the part arrives.
#include <optional>
#include <string>

#include "engine/math/math.hpp"

namespace eng {
class GameObject;
}  // namespace eng

namespace MyUtils::seams {

// The resource name of the game's UI font ("Fonts/" + name), as the game manager chooses it for
// the current language.
std::string gameFontName();

// Sets the alpha of both colours of the object's vertex gradient, when it carries one.
void setGradientAlpha(eng::GameObject& obj, float alpha);

// The size (x, y) of the object's 3D collider, when it has one. Now: none has one.
std::optional<eng::Vec2> colliderSize3D(const eng::GameObject& obj);

}  // namespace MyUtils::seams
