#pragma once
// What a scene built from a map file gets beside its tile map and objects: the templates of its
// roaming enemies and ghosts, and on a world map its index, its layers found by name (made empty
// when the file has none), its resource pile, its vehicles and the leave-vehicle button.
#include "engine/core/object.hpp"

class BaseScene;
struct MapFile;

namespace WorldMapParts {
void wire(BaseScene& scene, eng::GameObject& ctrl, eng::Transform& objects, eng::Transform& canvas, const MapFile& file);
}  // namespace WorldMapParts
