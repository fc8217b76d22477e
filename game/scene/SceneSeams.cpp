#include "game/scene/SceneSeams.hpp"

#include "game/scene/MyScene.hpp"

namespace SceneSeams {

MyScene* currentGameScene() { return MyScene::getCurrScene(); }

MyDialog* obtainDialog(MyScene& scene) {
    (void)scene;
    return nullptr;
}

}  // namespace SceneSeams
