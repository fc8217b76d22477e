#include "game/scene/BaseSceneHookWiring.hpp"

#include <utility>

#include "game/core/GameManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/world/Player.hpp"

namespace BaseSceneSeams {

namespace {

// The hook that runs call on the running game scene, and the stand-in it replaces when none runs.
template <class... A, class F>
std::function<void(A...)> toScene(std::function<void(A...)> standIn, F call) {
    // An argument is forwarded on one branch or the other, so a moved value such as a callback is
    // used once.
    return [standIn = std::move(standIn), call = std::move(call)](A... a) {
        if (BaseScene* s = GameManager::getCurrScene()) call(*s, std::forward<A>(a)...);
        else standIn(std::forward<A>(a)...);
    };
}

}  // namespace

void wireToRunningScene(Hooks& h) {
    h.hasCurrScene = [] { return GameManager::getCurrScene() != nullptr; };
    h.removeObject = toScene(h.removeObject, [](BaseScene& s, const std::string& id, bool bImmediately, bool bOnlyHide) {
        s.removeObject(id, bImmediately, bOnlyHide);
    });
    h.hideObject = toScene(h.hideObject, [](BaseScene& s, const std::string& id, bool bImmediately) {
        s.hideObject(id, bImmediately);
    });
    h.revealObject = toScene(h.revealObject, [](BaseScene& s, const std::string& id, bool bImmediately) {
        s.revealObject(id, bImmediately);
    });
    h.showStory = toScene(h.showStory, [](BaseScene& s, Character* rightChar, Quest* aQuest,
                                          const std::vector<std::string>& msgKeyList,
                                          const std::vector<std::string>& acceptMsgKeyList,
                                          const std::vector<std::string>& denyMsgKeyList, Callback onEnd) {
        // The hook carries no player, so the scene supplies its own, which can be null.
        s.showStory(s.player.get(), rightChar, aQuest, msgKeyList, acceptMsgKeyList, denyMsgKeyList, std::move(onEnd));
    });
    h.showObtainDlg = toScene(h.showObtainDlg, [](BaseScene& s, const ObtainRequest& r) { s.showRulesReward(r); });
    h.notifyQuestUpdated = toScene(h.notifyQuestUpdated, [](BaseScene& s, Quest* aQuest, bool bPlaySFX) {
        s.notifyQuestUpdated(aQuest, bPlaySFX);
    });
    h.showChapter = toScene(h.showChapter, [](BaseScene& s, Const::StoryChapter chapter, Callback callback) {
        s.showChapter(chapter, std::move(callback));
    });
    h.updateCharacters = toScene(h.updateCharacters, [](BaseScene& s, bool bInit) { s.updateCharacters(bInit); });
    h.meetEnemy = toScene(h.meetEnemy, [](BaseScene& s) { s.meetEnemy(); });
    h.showPopupedMoney = toScene(h.showPopupedMoney, [](BaseScene& s, int val) {
        if (s.statusBar) s.statusBar->showPopupedMoney(val);
    });
    h.updateStatusBar = toScene(h.updateStatusBar, [](BaseScene& s) { s.updateStatusBar(); });
}

}  // namespace BaseSceneSeams
