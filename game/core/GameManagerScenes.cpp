// The game manager's scene changes, the forced relogin and the placing of the player.
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_transition.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/frontend/ServerInfo.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Player.hpp"

// The position in this array is the transition index taken by changeScene, so reordering the names
// changes what existing callers get. Index 2, for example, loads "Transitions/blinds". The length
// of ten matches the 0 to 9 check there; change both together.
const char* const GameManager::transitionTemplate[10] = {"plain",  "fade",     "blinds", "newspaper", "cartoon",
                                                         "ninja",  "cinema",   "pixelate", "tetris",  "tiles"};

// The leaving scene gets onExit first, then visible dialogs are cleared, and only then is the load
// requested. With no current scene the exit step is skipped and the load still goes ahead.
void GameManager::changeScene(const std::string& targetSceneName, int transitionIndex) {
    BaseScene* curr = getCurrScene();
    log(">>> curr scene: " + (curr ? curr->gameObject().name() + " (" + curr->typeName() + ")" : std::string()) +
        ", target scene: " + targetSceneName);
    if (curr) curr->onExit();
    MyDialog::clearVisibleDialogs(false);
    // This check must come before the array is indexed. An index such as 10 or -1 is logged and
    // becomes 2, so the scene still changes.
    if (transitionIndex < 0 || transitionIndex > 9) {
        logWarning("wrong transition index: " + std::to_string(transitionIndex));
        transitionIndex = 2;
    }
    eng::SceneTransition::instance().load(targetSceneName,
                                          std::string("Transitions/") + transitionTemplate[transitionIndex]);
}

void GameManager::reloadScene() { changeScene(MyUtils::getCurrentSceneName(), 2); }
void GameManager::loadNextScene() {
    if (GameManager* gm = Instance()) gm->_loadNextScene();
}
void GameManager::loadPrevScene() {
    if (GameManager* gm = Instance()) gm->_loadPrevScene();
}
void GameManager::_loadNextScene() { changeSceneWithGeneralEffect(MyUtils::getNextSceneName()); }
void GameManager::_loadPrevScene() { changeSceneWithGeneralEffect(MyUtils::getPrevSceneName()); }

BaseScene* GameManager::getCurrScene() {
    MyScene* s = MyScene::getCurrScene();
    // The cast gives null when the current scene is not a BaseScene, so callers must test for null
    // even while a scene is running.
    return s ? dynamic_cast<BaseScene*>(s) : nullptr;
}

Player* GameManager::getPlayer() {
    BaseScene* s = getCurrScene();
    return s ? s->player.get() : nullptr;
}

void GameManager::setPlayerPosition(const std::string& targetObjName) {
    // An empty name and one made only of spaces, tabs or line breaks both give npos here.
    if (targetObjName.find_first_not_of(" \t\r\n") == std::string::npos) {
        logWarning("there is no target object name!");
        return;
    }
    BaseScene* scene = getCurrScene();
    Player* player = scene ? scene->player.get() : nullptr;
    if (!player) {
        logWarning("there is no player");
        return;
    }
    eng::GameObject* target = eng::findActive(targetObjName);
    // The object layer is tried only when no active object has the name. Using scene unchecked is
    // fine here, because a non-null player implies a non-null scene.
    if (!target && scene->objectLayer) {
        if (eng::Transform* t = scene->objectLayer->find(targetObjName)) target = &t->gameObject();
    }
    if (!target) {
        logWarning("cannot find the target object! object name: " + targetObjName);
        return;
    }
    eng::GameObject* spot = target->child("ExitSpot");
    // A child named "ExitSpot" takes precedence over the target's own position. Player and camera
    // both use the chosen point.
    const eng::Vec2 pos = (spot ? spot : target)->transform().position().xy();
    player->setCenterBottomPos(pos);
    player->loadDirection();
    if (MyScene* s = MyScene::getCurrScene()) s->setCameraPosition(pos);
}

void GameManager::processReloginRoutine(BaseScene* scene, const std::string& alertMsgKey) {
    if (scene) {
        scene->stopAllRoutines();
        scene->pause(false);
        if (!alertMsgKey.empty()) {
            // The reset waits for the alert's callback, and the return keeps it from also running
            // at once. Without a scene or a message key it runs immediately.
            scene->alert(alertMsgKey, [] { _backLoadingScene(); });
            return;
        }
    }
    _backLoadingScene();
}

void GameManager::_backLoadingScene() {
    // Both resets come before the scene change is requested, so the old session data is cleared by
    // then.
    TempData::reset();
    ServerInfo::Reset();
    changeScene("LoadingScene", 2);
}
