#pragma once
// Two things the utility library asks of other parts of the game, each keeping the contract its
// caller relies on: the vertex gradient of the effects (MyGradient, set here) and the 3D volumes
// of the world, which do not exist yet (the body answers for a world without any and is replaced
// when they arrive).
#include <optional>

#include "engine/math/math.hpp"

namespace eng {
class GameObject;
}  // namespace eng

namespace MyUtils::seams {

// Sets the alpha of both colours of the object's vertex gradient, when it carries one.
void setGradientAlpha(eng::GameObject& obj, float alpha);

// The size (x, y) of the object's 3D collider, when it has one. Now: none has one.
std::optional<eng::Vec2> colliderSize3D(const eng::GameObject& obj);

}  // namespace MyUtils::seams
