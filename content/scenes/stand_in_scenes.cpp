#include "content/scenes/StandInScenes.hpp"

#include "content/scenes/ControlParts.hpp"
#include "content/scenes/SceneParts.hpp"
#include "content/templates/BattleTemplates.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/core/statics.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/world/WorldScenes.hpp"

void StandInBattleScene::onStart() {
    BattleScene::onStart();
    resetBattlefield();
    const Const::BattleResult result = chosenResult;
    delayProcess(chosenDuration, [this, result] { endBattle(result); }, "endBattle");
}

void StandInBattleScene::endBattle(Const::BattleResult result) {
    TempData* td = TempData::Instance();
    if (!td) return;
    td->battleResult = result;
    if (result == Const::BattleResult::Defeated) {
        td->lostMoney += chosenLostMoney;
        td->playerStartingMsg = "S_CHAR_MSG_PLAYER_DEAD";
        clearState();
        GameManager::changeSceneWithGeneralEffect("HomeScene");
        return;
    }
    loadState();
}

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

// The board picture, its background and the cell, obstacle and pick-up templates (kept inactive
// in the scene, as a scene's own templates are).
void addBattlefield(BattleScene& scene) {
    eng::GameObject* bg = eng::create("BattlefieldBG");
    auto& bgSr = bg->add<eng::SpriteRenderer>();
    bgSr.sortingOrder = -200;
    scene.battlefieldBG = &bgSr;
    eng::GameObject* bf = eng::create("Battlefield");
    bf->transform().localPosition = {0, -0.6f, 0};
    auto& bfSr = bf->add<eng::SpriteRenderer>();
    bfSr.sprite = eng::Resources::sprite("Images/battlefield_atlas/bf_battlefield");
    bfSr.sortingOrder = -100;
    scene.battlefield = &bfSr;
    eng::GameObject* holder = eng::create("Battle Templates");
    holder->setActive(false);
    scene.gridTemplate = eng::instantiate(*BattleTemplates::buildGrid(), &holder->transform());
    scene.obstacleTemplate = eng::instantiate(*BattleTemplates::buildObstacle(), &holder->transform());
    scene.consumableTemplate = eng::instantiate(*BattleTemplates::buildConsumable(), &holder->transform());
}

const bool registered = [] {
    eng::Statics::onReset([] {
        StandInBattleScene::chosenResult = Const::BattleResult::Victory;
        StandInBattleScene::chosenDuration = 1.0f;
        StandInBattleScene::chosenLostMoney = 0;
    });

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
        SceneParts::addCamera(eng::Color::fromBytes(40, 70, 40));
        eng::GameObject* objects = eng::create("ObjectLayer");
        eng::GameObject* characters = eng::create("CharacterLayer");
        eng::GameObject* stand = eng::create("PlayerStandPoint", &objects->transform());
        stand->transform().localPosition = {1, 2, 0};
        eng::GameObject& canvas = SceneParts::addCanvas();
        eng::GameObject* ctrl = nullptr;
        auto& scene = addSceneController<HomeScene>(canvas, ctrl);
        scene.objectLayer = &objects->transform();
        scene.characterLayer = &characters->transform();
        scene.playerStandPoint = stand;
        scene.playerTemplateArray = {"Player"};
        scene.bgmName = "home_bgm";
        scene.bEnemyTriggerable = true;
        ControlParts::addOnScreenControls(scene, canvas.transform());
        ctrl->setActive(true);
    });

    eng::SceneRegistry::add(3, "BattleScene", [](eng::SceneBuilder&) {
        SceneParts::addCamera(eng::Color::fromBytes(60, 20, 20));
        eng::GameObject& canvas = SceneParts::addCanvas();
        SceneParts::addLabel(canvas.transform(), "Title", "Battle", 40, 200);
        eng::GameObject* ctrl = nullptr;
        auto& scene = addSceneController<StandInBattleScene>(canvas, ctrl);
        addBattlefield(scene);
        SceneParts::withoutMapParts(scene);
        scene.bgmName = "battle_bgm";
        ctrl->setActive(true);
    });
    return true;
}();

}  // namespace
