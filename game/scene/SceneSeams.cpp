/*
 * Looks both answers up afresh on each call; a scene that is not a BaseScene yields no pop-up,
 * only null.
 */
#include "game/scene/SceneSeams.hpp"

#include "game/scene/BaseScene.hpp"
#include "game/scene/MyScene.hpp"

namespace SceneSeams {

MyScene* currentGameScene() { return MyScene::getCurrScene(); }

MyDialog* obtainDialog(MyScene& scene) {
    auto* game = dynamic_cast<BaseScene*>(&scene);
    return game ? game->obtainDlg.get() : nullptr;
}

}  // namespace SceneSeams
