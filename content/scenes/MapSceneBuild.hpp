#pragma once
// A game scene made from its map file: camera, layers, the controller with its fields, the
// on-screen controls, the tile map and the objects; the scene's own fields are set by configure
// once the objects exist. A missing or broken file leaves what is valid.
#include <algorithm>
#include <functional>
#include <optional>

#include "content/maps/MapFile.hpp"
#include "content/scenes/ControlParts.hpp"
#include "content/scenes/SceneParts.hpp"
#include "content/scenes/WorldMapParts.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/SmoothCamera2D.hpp"
#include "game/world/MapZone.hpp"

namespace map_scene_build {

// The controller under its object (inactive until the builder is done) and the canvas.
template <class T>
T& addSceneController(eng::GameObject& canvas, eng::GameObject*& ctrlObj) {
    ctrlObj = &SceneParts::addController();
    ctrlObj->setActive(false);
    T& scene = ctrlObj->add<T>();
    scene.UICanvas = &canvas.transform();
    return scene;
}

// A scene made from its map file: camera, layers, the controller with its fields, the on-screen
// controls, the tile map and the objects. A missing or broken file leaves what is valid.
template <class T>
eng::GameObject* buildMapScene(const std::string& sceneName, eng::Color background,
                               const std::function<void(T&, const MapFile&)>& configure = {}) {
    eng::GameObject& cam = SceneParts::addCamera(background);
    eng::GameObject* objects = eng::create("ObjectLayer");
    eng::GameObject* characters = eng::create("CharacterLayer");
    eng::GameObject* enemies = eng::create("EnemyLayer");
    eng::GameObject& canvas = SceneParts::addCanvas();
    eng::GameObject* ctrl = nullptr;
    auto& scene = addSceneController<T>(canvas, ctrl);
    // The camera the scene moves and the player's arrival hands to the follower.
    scene.mainCamera = cam.get<eng::Camera>();
    scene.objectLayer = &objects->transform();
    scene.characterLayer = &characters->transform();
    scene.enemyLayer = &enemies->transform();
    scene.playerTemplateArray = {"Player", "Player1", "Player2", "Player3"};
    ControlParts::addOnScreenControls(scene, canvas.transform());
    std::optional<MapFile> file = MapFile::load(sceneName);
    if (!file) return ctrl;
    const eng::Json& f = file->controllerFields;
    scene.bgmName = f["music"].asString().value_or("");
    scene.bEnemyTriggerable = f["encounters"].asBool();
    if (f.has("zone") || f.has("index")) {
        auto& zone = ctrl->add<MapZone>();
        zone.type = enum_support::fromNameIgnoreCase<MapZone::Type>(f["zone"].asString().value_or(""));
        zone.mapIndex = f["index"].asInt();
    }
    eng::TileMap* map = file->build(scene);
    WorldMapParts::wire(scene, *ctrl, objects->transform(), canvas.transform(), *file);
    // A map changed by play (its fog) keeps its state in the map-state store.
    map->keepsOwnState = std::any_of(map->layers.begin(), map->layers.end(),
                                     [](const eng::TileMap::Layer& l) { return l.kind == eng::TileMap::Layer::Fog; });
    if (eng::Transform* stand = objects->transform().find("PlayerStandPoint")) scene.playerStandPoint = &stand->gameObject();
    // Close enough to read the placeholders; the camera follows the player and keeps within a
    // map larger than its view (a smaller one, a room, it simply follows).
    auto* camera = cam.get<eng::Camera>();
    camera->orthoSize = 2.5f;
    auto& follow = cam.add<SmoothCamera2D>();
    eng::Rect r = map->worldRect();
    const float viewH = 2 * camera->orthoSize, viewW = viewH * camera->aspect();
    if (r.width > viewW) follow.minX = r.x, follow.maxX = r.x + r.width;
    if (r.height > viewH * 1.2f) follow.minY = r.y, follow.maxY = r.y + r.height;
    // The bounds keep the camera's own view inside the map.
    follow.setTargetWorldSize({viewW, viewH});
    if (configure) configure(scene, *file);
    return ctrl;
}


}  // namespace map_scene_build
