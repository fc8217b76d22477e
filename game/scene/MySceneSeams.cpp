/*
 * Routes pop-ups through one shared table of functions, which hooks() hands out by reference for
 * calling or replacing and reset() refills with the defaults.
 */
#include "game/scene/MySceneSeams.hpp"

#include <optional>

#include "engine/core/statics.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace MySceneSeams {
namespace {

// The scene controller's own pop-ups, on the current scene; nothing without one.
Hooks standIns() {
    Hooks h;
    // The scene is looked up at each call, so the defaults follow a scene change.
    h.growl = [](const std::string& key, bool bPlaySoundEffect, float duration) {
        if (MyScene* scene = MyScene::getCurrScene()) scene->growl(key, bPlaySoundEffect, duration);
    };
    // Without a scene the callback is dropped and does not run.
    h.alert = [](const std::string& key, Callback callback) {
        if (MyScene* scene = MyScene::getCurrScene()) scene->alert(key, std::move(callback));
    };
    h.alertCust = [](const std::string& key, Callback callback, const std::string& iconSheet,
                     const std::string& iconName, const std::string& custText, float custPanelH) {
        MyScene* scene = MyScene::getCurrScene();
        if (!scene) return;
        std::optional<std::string> text;
        // Empty text is passed on as nullopt, not as "".
        if (!custText.empty()) text = custText;
        scene->alertCust(key, std::move(callback), MyUtils::getSpriteFromSheet(iconName, iconSheet), text, custPanelH);
    };
    return h;
}

[[maybe_unused]] const bool registered = eng::Statics::onReset([] { reset(); });

}  // namespace

Hooks& hooks() {
    // Built on the first call, so it is usable even during static initialisation.
    static Hooks h = standIns();
    return h;
}

// Assigns in place, so references already taken from hooks() stay valid.
void reset() { hooks() = standIns(); }

}  // namespace MySceneSeams
