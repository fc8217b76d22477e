#pragma once
// The set-up of the placed props, chests, puzzles and teleporters read from a map file: their
// fields, and their references to other objects of the map by name.
#include <functional>
#include <string>

#include "engine/codec/json.hpp"

namespace eng {
class GameObject;
}

namespace prop_fields {
// The fields the object's kind reads (unknown ones are left to the other readers).
void apply(const eng::Json& fields, eng::GameObject& g);
// One reference of the object: field -> the object of that name (null when none is built). Lists
// take one reference per entry.
void applyRef(eng::GameObject& g, const std::string& field, eng::GameObject* target);
}  // namespace prop_fields
