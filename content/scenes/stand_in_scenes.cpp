#include "content/scenes/StandInScenes.hpp"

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

// Fields every stand-in shares: the canvas and the layers.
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
eng::GameObject* buildMapScene(const char* sceneName, eng::Color background) {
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
    return ctrl;
}

const bool registered = [] {
    eng::SceneRegistry::add(1, "MainScene", [](eng::SceneBuilder&) {
        SceneParts::addCamera(eng::Color::fromBytes(24, 30, 52));
        eng::GameObject& canvas = SceneParts::addCanvas();
        SceneParts::addLabel(canvas.transform(), "Title", "Menagerie", 56, 120);
        eng::GameObject& play = SceneParts::addButton(canvas.transform(), "BtnPlay", "Play",
                                                      ui::Pin{.pos = {0, -80}, .size = {200, 60}});
        play.get<eng::Button>()->onClick.addListener([] { GameManager::changeSceneWithGeneralEffect("HomeScene"); });
        eng::GameObject* ctrl = nullptr;
        auto& scene = addSceneController<StandInTitleScene>(canvas, ctrl);
        SceneParts::withoutMapParts(scene);
        scene.bgmName = "title_bgm";
        ctrl->setActive(true);
    });

    eng::SceneRegistry::add(2, "HomeScene", [](eng::SceneBuilder&) {
        eng::GameObject* ctrl = buildMapScene<HomeScene>("HomeScene", eng::Color::fromBytes(40, 70, 40));
        ctrl->setActive(true);
    });

    // The five world maps (Map1Scene at 4, the others from 41) and their towns (from 51).
    static const std::string mapNames[] = {"Map1Scene", "Map2Scene", "Map3Scene", "Map4Scene", "Map5Scene"};
    static const std::string cityNames[] = {"City1Scene", "City2Scene", "City3Scene", "City4Scene", "City5Scene"};
    for (int i = 0; i < 5; ++i) {
        const char* map = mapNames[i].c_str();
        eng::SceneRegistry::add(i == 0 ? 4 : 40 + i, map, [map](eng::SceneBuilder&) {
            buildMapScene<MapScene>(map, eng::Color::fromBytes(20, 30, 20))->setActive(true);
        });
        const char* city = cityNames[i].c_str();
        eng::SceneRegistry::add(51 + i, city, [city](eng::SceneBuilder&) {
            buildMapScene<CityScene>(city, eng::Color::fromBytes(40, 36, 30))->setActive(true);
        });
    }

    return true;
}();

}  // namespace
