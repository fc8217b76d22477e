#pragma once
// Parts of the world's walker templates that other template files build on.
#include <memory>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

namespace eng {
class SpriteRenderer;
}

namespace WorldTemplates {
// A child block of the white sprite in a colour, at a local position and size.
eng::SpriteRenderer& addBlock(eng::GameObject& parent, const char* name, eng::Color color, eng::Vec3 at, eng::Vec2 size,
                              int order);
// A walker: the block "Sprite" with its facing mark, a shadow, an effect layer, the speech parts,
// a body seen by trigger volumes and a foot box near its bottom edge.
std::unique_ptr<eng::GameObject> walkerBase(const char* name, eng::Color color, eng::Vec2 size, int order);
// The speech bubble ("Dialogue") and the notify mark above an object of that height.
void addSpeechParts(eng::GameObject& root, float height);
// The interaction menu beside a walker whose Character is already added (the advance button opens
// it), for a walker height tall.
void addInteractMenu(eng::GameObject& root, float height);
}  // namespace WorldTemplates
