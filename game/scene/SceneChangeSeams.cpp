/*
 * Forwards each request to the scene, dialog or flash component that carries it out.
 */
#include "game/scene/SceneChangeSeams.hpp"

#include "engine/core/object.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/FlashEffects.hpp"

namespace SceneChangeSeams {

void alert(MyScene& scene, const std::string& key, std::function<void()> onClose) {
    scene.alert(key, std::move(onClose));
}

void clearVisibleDialogs() { MyDialog::clearVisibleDialogs(false); }

void setupDialog(MyScene& scene, MyDialog& dlg) { scene.setupDialog(&dlg); }

void setCameraPosition(eng::Vec2 pos) {
    // Without a current scene the request is dropped.
    if (MyScene* s = MyScene::getCurrScene()) s->setCameraPosition(pos);
}

// A panel without its flashing component only shows and hides.
void startFlash(eng::GameObject& panel) {
    // With the component present, activating the panel is left to its start, and stopFlash
    // likewise leaves hiding to stop.
    if (MyFlash* f = panel.get<MyFlash>()) f->start();
    else panel.setActive(true);
}
void stopFlash(eng::GameObject& panel) {
    if (MyFlash* f = panel.get<MyFlash>()) f->stop();
    else panel.setActive(false);
}

}  // namespace SceneChangeSeams
