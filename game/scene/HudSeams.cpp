#include "game/scene/HudSeams.hpp"

#include "game/scene/MyScene.hpp"

namespace HudSeams {


void openDialog(MyScene* scene, const std::string& opener) {
    if (!scene) {
        MyScene::logWarning("scene is null!");
        return;
    }
    MyScene::log("open dialog: " + opener);
}

}  // namespace HudSeams
