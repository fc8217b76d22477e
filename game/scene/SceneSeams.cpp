#include "game/scene/SceneSeams.hpp"

#include "game/core/SoundManager.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/scene/MyScene.hpp"

namespace SceneSeams {

MyScene* currentGameScene() { return MyScene::getCurrScene(); }

MyDialog* obtainDialog(MyScene& scene) {
    (void)scene;
    return nullptr;
}

void escapeLastVisibleDialog(MyScene& scene) {
    MyDialog* dlg = MyDialog::getLastVisibleDialog();
    if (!dlg) return;
    if (!dlg->isEscapable()) {
        scene.growl("S_GROWL_CANNOT_ESCAPE_DIALOG");
        SoundManager::playError();
        return;
    }
    if (!dlg->processEscFunc()) dlg->doClose();
}

}  // namespace SceneSeams
