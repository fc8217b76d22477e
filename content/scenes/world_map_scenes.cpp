/*
 * Registers one builder for each of the five world maps during static initialisation; a builder
 * runs later, when its scene is wanted, makes a MapScene from the map of that name and switches
 * its controller on.
 */
#include "content/scenes/MapSceneBuild.hpp"

#include <algorithm>

#include "content/scenes/ControlParts.hpp"
#include "content/maps/MapFile.hpp"
#include "content/scenes/SceneParts.hpp"
#include "content/scenes/WorldMapParts.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/util/SmoothCamera2D.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/WorldScenes.hpp"

namespace {
using map_scene_build::addSceneController;
using map_scene_build::buildMapScene;

const bool registered = [] {
    // The five world maps (Map1Scene at 4, the others from 41); their towns are the city scenes.
    static const std::string mapNames[] = {"Map1Scene", "Map2Scene", "Map3Scene", "Map4Scene", "Map5Scene"};
    for (int i = 0; i < 5; ++i) {
        // The builder keeps this bare pointer, which stays valid because mapNames is static.
        const char* map = mapNames[i].c_str();
        // Index 0 gives 4, index 1 gives 41 and index 4 gives 44.
        eng::SceneRegistry::add(i == 0 ? 4 : 40 + i, map, [map](eng::SceneBuilder&) {
            buildMapScene<MapScene>(map, eng::Color::fromBytes(20, 30, 20))->setActive(true);
        });
    }

    return true;
}();

}  // namespace
