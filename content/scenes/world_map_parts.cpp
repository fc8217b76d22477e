/*
 * Completes a scene built from a map file with the parts that play needs: hidden templates to copy
 * from, the object layers, the vehicles and the button for leaving one. Every scene passed to wire
 * gets a record name and the enemy and ghost templates; the rest is for a MapScene alone. The
 * layers and vehicles are looked up by name under objects, so the map's objects must be in place
 * before the call.
 */
#include "content/scenes/WorldMapParts.hpp"

#include "content/maps/MapFile.hpp"
#include "content/scenes/ControlParts.hpp"
#include "engine/resources/addressables.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/world/MapScene.hpp"
#include "game/world/Player.hpp"

namespace WorldMapParts {

namespace {
// A template copied under the scene's hidden holder, so the scene can refer to it.
eng::GameObject* templateCopy(eng::Transform& holder, const char* key) {
    // An unregistered key gives null, and the scene's template field is then left empty.
    const eng::GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey(key));
    return proto ? eng::instantiate(*proto, &holder) : nullptr;
}

// Reuses the layer if the map already has it, and otherwise makes an empty one, so the result is
// never null.
eng::Transform* layerNamed(eng::Transform& objects, const char* name) {
    if (eng::Transform* t = objects.find(name)) return t;
    return &eng::create(name, &objects)->transform();
}
}  // namespace

void wire(BaseScene& scene, eng::GameObject& ctrl, eng::Transform& objects, eng::Transform& canvas, const MapFile& file) {
    // The scene's records (its random objects, its resource spots) go under its own name.
    if (scene.sceneAppearName.empty()) scene.sceneAppearName = file.scene;
    eng::GameObject* holder = eng::create("Templates", &ctrl.transform());
    // Hidden before the copies are made, so that no template is ever live in the scene.
    holder->setActive(false);
    scene.enemyTemplate = templateCopy(holder->transform(), "Enemy");
    scene.ghostTemplate = templateCopy(holder->transform(), "Ghost");
    auto* map = dynamic_cast<MapScene*>(&scene);
    // Scenes of other kinds stop here.
    if (!map) return;
    map->index = file.controllerFields["index"].asInt();
    map->areaLayer = layerNamed(objects, "Area Layer");
    map->spawnLayer = layerNamed(objects, "Spawn Layer");
    map->mazeLayer = layerNamed(objects, "Maze Layer");
    map->randomMazeLayer = layerNamed(objects, "Random Maze Layer");
    map->resourceLayer = layerNamed(objects, "Resource Layer");
    map->resObjTemplate = templateCopy(holder->transform(), "ResourcePile");
    if (eng::Transform* b = objects.find("Boat")) map->boat = b->gameObject().get<MapVehicle>();
    if (eng::Transform* b = objects.find("Balloon")) map->balloon = b->gameObject().get<MapVehicle>();
    MyButton& leave = ControlParts::addControlButton(canvas, "Btn Leave Vehicle", "btn_leave_vehicle", &ctrl, "doLeaveVehicle");
    leave.gameObject().setActive(false);
    map->btnLeaveVehicle = &leave;
}

}  // namespace WorldMapParts
