#pragma once
// The pop-up messages of the scene controller (MyScene::growl, alert, alertCust) that the game's
// rules show. Each hook stands for that operation on the current scene, with its contract, and by
// default forwards to it (nothing without a current scene). Tests replace the hooks to watch.
#include <functional>
#include <string>

namespace MySceneSeams {

using Callback = std::function<void()>;

struct Hooks {
    // MyScene::growl(key, bPlaySoundEffect, duration): a short message in the screen corner that
    // fades by itself (3 s for a negative duration); a key beginning "S_" is looked up as
    // "Popup/" + key, any other text is shown unchanged.
    std::function<void(const std::string& key, bool bPlaySoundEffect, float duration)> growl;
    // MyScene::alert(key, callback): the scene's single alert with the same key rule; callback when
    // it closes.
    std::function<void(const std::string& key, Callback callback)> alert;
    // MyScene::alertCust(key, callback, aCustIcon, aCustText, custPanelH, delayLeave): an alert with
    // a custom panel custPanelH high holding the icon (a square of that size, the sprite iconName of
    // the sheet iconSheet) and the text.
    std::function<void(const std::string& key, Callback callback, const std::string& iconSheet,
                       const std::string& iconName, const std::string& custText, float custPanelH)>
        alertCust;
};

Hooks& hooks();
void reset();

}  // namespace MySceneSeams
