// The scenes of the home, the newbie world, the mazes (fixed and random) and the villages, each made
// from its map file; their controllers' own fields come from the file's controller fields and from
// objects found by name.
#include <string>
#include <vector>

#include "content/scenes/MapSceneBuild.hpp"
#include "content/templates/ProcessorTemplates.hpp"
#include "content/ui_dsl.hpp"
#include "engine/ui/image.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/progression/TheEndProcessor.hpp"
#include "game/world/HomeScene.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/MazeScene.hpp"
#include "game/world/NewbieWorldScene.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/VillageScene.hpp"

namespace {
using map_scene_build::buildMapScene;

eng::GameObject* named(const BaseScene& s, const char* name) {
    eng::Transform* t = s.objectLayer ? s.objectLayer->find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// A map object that calls the scene's handler of that name when used.
void bindToScene(eng::GameObject* g, BaseScene& scene, const char* op) {
    MapObject* mo = g ? g->get<MapObject>() : nullptr;
    if (!mo) return;
    mo->bHandleSendMessage = true;
    mo->targetObject = &scene.gameObject();
    mo->targetMethodName = op;
}

// A black mask over the whole screen, hidden until the sleep.
eng::GameObject* addSleepMask(BaseScene& scene) {
    if (!scene.UICanvas) return nullptr;
    eng::GameObject* g = ui::child(scene.UICanvas->gameObject(), "Sleep Mask", ui::Fill, false);
    ui::image(*g, {.color = eng::Color::fromBytes(0, 0, 0)});
    return g;
}

// The zone names of the mazes in zone order, and the scene name the auto-rename rule gives each:
// the zone name without its underscores + "Scene".
std::string sceneOfZone(MapZoneType t) {
    std::string n(enumName(t));
    std::erase(n, '_');
    return n + "Scene";
}

// The epilogue of the world's end over the whole screen, hidden until the end is chosen: a night
// screen that takes every tap, and in its middle the text panel whose lines are typed, white on
// deep blue, scrolling as they grow.
TheEndProcessor* addEpilogue(eng::GameObject& canvas) {
    eng::GameObject* root = ui::child(canvas, "TheEndProcessor", ui::Fill, false);
    ui::image(*root, {.color = eng::Color::fromBytes(10, 10, 20, 230)});
    auto& tp = root->add<TheEndProcessor>();
    eng::GameObject* panel = ui::child(*root, "Text Panel", ui::Pin{.size = {900, 360}}, false);
    ui::image(*panel, {.color = eng::Color::fromBytes(24, 36, 60, 235), .raycastTarget = false});
    tp.tt1 = &typedScrollText(*panel, 30, {48, 40});
    tp.dispPanel = panel;
    tp.bgmName = "bgm_the_end";
    return &tp;
}

void configureMaze(MazeScene& s, const MapFile& f) {
    const eng::Json& c = f.controllerFields;
    s.enemyLv = c["enemyLv"].asInt();
    s.bGenerateGhost = c["ghosts"].asBool();
    s.ghostNumber = c["ghostNumber"].asInt();
    s.bHandleTheEndCond = c["theEndCond"].asBool();
    s.entrance = named(s, "Entrance");
    if (eng::GameObject* g = named(s, "Ghost Layer")) s.ghostLayer = &g->transform();
    if (s.bHandleTheEndCond && s.UICanvas) s.theEndProcessor = addEpilogue(s.UICanvas->gameObject());
}

void registerMaze(int buildIndex, const std::string& scene, eng::Color background) {
    eng::SceneRegistry::add(buildIndex, scene, [scene, background](eng::SceneBuilder&) {
        buildMapScene<MazeScene>(scene, background, configureMaze)->setActive(true);
    });
}

const bool registered = [] {
    eng::SceneRegistry::add(2, "HomeScene", [](eng::SceneBuilder&) {
        eng::GameObject* ctrl = buildMapScene<HomeScene>("HomeScene", eng::Color::fromBytes(40, 70, 40),
                                                         [](HomeScene& h, const MapFile&) {
                                                             h.sleepMask = addSleepMask(h);
                                                             h.entrance = named(h, "Home Door");
                                                             h.bed = named(h, "Bed");
                                                             h.cage = named(h, "Cage");
                                                             h.obstacle = named(h, "Exit Obstacle");
                                                             // Open unless the opening chapter or a save closes it.
                                                             if (h.obstacle) h.obstacle->setActive(false);
                                                             if (eng::GameObject* st = named(h, "Stash")) h.stash = st->get<Chest>();
                                                             bindToScene(h.bed.get(), h, "doClickBed");
                                                             bindToScene(h.cage.get(), h, "doClickCage");
                                                         });
        ctrl->setActive(true);
    });

    eng::SceneRegistry::add(60, "NewbieWorldScene", [](eng::SceneBuilder&) {
        buildMapScene<NewbieWorldScene>("NewbieWorldScene", eng::Color::fromBytes(40, 30, 70),
                                        [](NewbieWorldScene& n, const MapFile&) {
                                            n.sleepMask = addSleepMask(n);
                                            bindToScene(named(n, "Bed"), n, "doSleep");
                                            bindToScene(named(n, "Exit"), n, "doExit");
                                            if (eng::GameObject* layer = named(n, "Spawn Layer"))
                                                for (size_t i = 0; i < layer->transform().childCount(); ++i) {
                                                    eng::GameObject& spot = layer->transform().childAt(i)->gameObject();
                                                    auto* found = spot.get<MapEnemySpawnPoint>();
                                                    auto& p = found ? *found : spot.add<MapEnemySpawnPoint>();
                                                    p.scene = &n;
                                                    n.spawnAreaList.emplace_back(&p);
                                                }
                                        })
            ->setActive(true);
    });

    // The fixed mazes 1001 .. 1028 and the devildom.
    for (int z = static_cast<int>(MapZoneType::Maze_1); z <= static_cast<int>(MapZoneType::Maze_Coast_Ruin); ++z)
        registerMaze(200 + z - 1000, sceneOfZone(static_cast<MapZoneType>(z)), eng::Color::fromBytes(24, 22, 30));
    registerMaze(250, sceneOfZone(MapZoneType::Maze_Devildom), eng::Color::fromBytes(40, 10, 14));
    // The random mazes of the jobs.
    for (int k = 1; k <= 10; ++k)
        registerMaze(260 + k, "RM" + std::to_string(k) + "Scene", eng::Color::fromBytes(18, 24, 30));
    // The villages 501 .. 515.
    for (int z = static_cast<int>(MapZoneType::Village_Idio); z <= static_cast<int>(MapZoneType::Village_Baerney); ++z) {
        const std::string scene = sceneOfZone(static_cast<MapZoneType>(z));
        eng::SceneRegistry::add(300 + z - 500, scene, [scene](eng::SceneBuilder&) {
            buildMapScene<VillageScene>(scene, eng::Color::fromBytes(30, 50, 30),
                                        [](VillageScene& v, const MapFile&) { v._initVariables(); })
                ->setActive(true);
        });
    }
    return true;
}();

}  // namespace
