/*
 * Answers clicks on two masks through the current scene and does nothing when there is none; the
 * alert mask looks for the reward pop-up even with no alert showing.
 */
#include "game/scene/SceneMasks.hpp"

#include "game/scene/BaseScene.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/scene/MyScene.hpp"

void AlertMask::doClick() {
    MyScene* scene = MyScene::getCurrScene();
    if (!scene) return;
    if (scene->isShowingAlert()) scene->hideAlert();
    auto* game = dynamic_cast<BaseScene*>(scene);
    if (MyDialog* reward = game ? game->obtainDlg.get() : nullptr)
        if (reward->isVisible()) reward->hide(MyDialog::AnimationMode::Unknown);
}

void BgMask::doClick() {
    if (MyScene* scene = MyScene::getCurrScene()) BaseScene::escapeTopDialog(*scene);
}
