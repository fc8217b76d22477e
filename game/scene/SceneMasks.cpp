#include "game/scene/SceneMasks.hpp"

#include "game/scene/BaseScene.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/scene/MyScene.hpp"
#include "game/scene/SceneSeams.hpp"

void AlertMask::doClick() {
    MyScene* scene = SceneSeams::currentGameScene();
    if (!scene) return;
    if (scene->isShowingAlert()) scene->hideAlert();
    if (MyDialog* reward = SceneSeams::obtainDialog(*scene))
        if (reward->isVisible()) reward->hide(MyDialog::AnimationMode::Unknown);
}

void BgMask::doClick() {
    if (MyScene* scene = SceneSeams::currentGameScene()) BaseScene::escapeTopDialog(*scene);
}
