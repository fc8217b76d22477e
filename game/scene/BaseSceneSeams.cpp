#include "game/scene/BaseSceneSeams.hpp"

#include "engine/core/statics.hpp"
#include "game/scene/BaseSceneHookWiring.hpp"
#include "game/scene/ObtainRequestQueue.hpp"

namespace BaseSceneSeams {
namespace {

Hooks standIns() {
    Hooks h;
    h.hasCurrScene = [] { return false; };
    h.removeObject = [](const std::string&, bool, bool) {};
    h.hideObject = [](const std::string&, bool) {};
    h.revealObject = [](const std::string&, bool) {};
    h.showStory = [](Character*, Quest*, const std::vector<std::string>&, const std::vector<std::string>&,
                     const std::vector<std::string>&, Callback onEnd) {
        if (onEnd) onEnd();
    };
    h.showObtainDlg = [](const ObtainRequest&) { ObtainRequestQueue::didHideObtainDlg(); };
    h.notifyQuestUpdated = [](Quest*, bool) {};
    h.showChapter = [](Const::StoryChapter, Callback) {};
    h.updateCharacters = [](bool) {};
    h.meetEnemy = [] {};
    h.showPopupedMoney = [](int) {};
    h.updateStatusBar = [] {};
    wireToRunningScene(h);
    return h;
}

[[maybe_unused]] const bool registered = eng::Statics::onReset([] { reset(); });

}  // namespace

Hooks& hooks() {
    static Hooks h = standIns();
    return h;
}

void reset() { hooks() = standIns(); }

// An emptied hook counts as no scene, since calling an empty std::function would throw.
bool hasCurrScene() { return hooks().hasCurrScene && hooks().hasCurrScene(); }

}  // namespace BaseSceneSeams
