#include "game/scene/SceneChangeSeams.hpp"

#include "engine/core/object.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/scene/MyScene.hpp"

namespace SceneChangeSeams {

void alert(MyScene& scene, const std::string& key, std::function<void()> onClose) {
    scene.alert(key, std::move(onClose));
}

void clearVisibleDialogs() { MyDialog::clearVisibleDialogs(false); }

void setupDialog(MyScene& scene, MyDialog& dlg) { scene.setupDialog(&dlg); }

void setCameraPosition(eng::Vec2 pos) {
    if (MyScene* s = MyScene::getCurrScene()) s->setCameraPosition(pos);
}

void startFlash(eng::GameObject& panel) { panel.setActive(true); }
void stopFlash(eng::GameObject& panel) { panel.setActive(false); }

}  // namespace SceneChangeSeams
