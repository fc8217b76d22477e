#pragma once
// Making a scene's dialog from its template: shared by the game scene base and the scenes that keep
// dialogs of their own (the city's facilities).
#include "engine/core/object.hpp"
#include "game/scene/BaseScene.hpp"

namespace scene_dialogs {

// The dialog of the field, made from tmpl under the canvas and wired to the scene when there is
// none yet. Without either: the warning, and null.
template <class D>
D* ensureDialog(BaseScene& s, eng::Ref<D>& field, const eng::GameObject* tmpl) {
    if (D* d = field.get()) return d;
    if (!tmpl) {
        BaseScene::logWarning("template is null!");
        return nullptr;
    }
    eng::GameObject* obj = eng::instantiate(*tmpl, s.UICanvas.get(), false);
    D* dlg = obj->get<D>();
    if (!dlg) {
        BaseScene::logWarning("the template " + tmpl->name() + " holds no dialog of the expected kind!");
        eng::destroy(obj);
        return nullptr;
    }
    field = dlg;
    dlg->scene = &s;
    s.setupDialog(dlg);
    return dlg;
}

}  // namespace scene_dialogs
