#include "game/scene/BaseSceneHookWiring.hpp"

#include "game/core/GameManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/world/Player.hpp"

namespace BaseSceneSeams {

void wireToRunningScene(Hooks& h) {
    const Hooks standIn = h;
    h.hasCurrScene = [] { return GameManager::getCurrScene() != nullptr; };
    h.removeObject = [f = standIn.removeObject](const std::string& id, bool bImmediately, bool bOnlyHide) {
        if (BaseScene* s = GameManager::getCurrScene()) s->removeObject(id, bImmediately, bOnlyHide);
        else f(id, bImmediately, bOnlyHide);
    };
    h.hideObject = [f = standIn.hideObject](const std::string& id, bool bImmediately) {
        if (BaseScene* s = GameManager::getCurrScene()) s->hideObject(id, bImmediately);
        else f(id, bImmediately);
    };
    h.revealObject = [f = standIn.revealObject](const std::string& id, bool bImmediately) {
        if (BaseScene* s = GameManager::getCurrScene()) s->revealObject(id, bImmediately);
        else f(id, bImmediately);
    };
    h.showStory = [f = standIn.showStory](Character* rightChar, Quest* aQuest, const std::vector<std::string>& msgKeyList,
                                          const std::vector<std::string>& acceptMsgKeyList,
                                          const std::vector<std::string>& denyMsgKeyList, Callback onEnd) {
        if (BaseScene* s = GameManager::getCurrScene())
            s->showStory(s->player.get(), rightChar, aQuest, msgKeyList, acceptMsgKeyList, denyMsgKeyList, std::move(onEnd));
        else
            f(rightChar, aQuest, msgKeyList, acceptMsgKeyList, denyMsgKeyList, std::move(onEnd));
    };
    h.showObtainDlg = [f = standIn.showObtainDlg](const ObtainRequest& r) {
        if (BaseScene* s = GameManager::getCurrScene()) s->showRulesReward(r);
        else f(r);
    };
    h.notifyQuestUpdated = [f = standIn.notifyQuestUpdated](Quest* aQuest, bool bPlaySFX) {
        if (BaseScene* s = GameManager::getCurrScene()) s->notifyQuestUpdated(aQuest, bPlaySFX);
        else f(aQuest, bPlaySFX);
    };
    h.showChapter = [f = standIn.showChapter](Const::StoryChapter chapter, Callback callback) {
        if (BaseScene* s = GameManager::getCurrScene()) s->showChapter(chapter, std::move(callback));
        else f(chapter, std::move(callback));
    };
    h.updateCharacters = [f = standIn.updateCharacters](bool bInit) {
        if (BaseScene* s = GameManager::getCurrScene()) s->updateCharacters(bInit);
        else f(bInit);
    };
    h.meetEnemy = [f = standIn.meetEnemy] {
        if (BaseScene* s = GameManager::getCurrScene()) s->meetEnemy();
        else f();
    };
    h.showPopupedMoney = [f = standIn.showPopupedMoney](int val) {
        if (BaseScene* s = GameManager::getCurrScene()) {
            if (s->statusBar) s->statusBar->showPopupedMoney(val);
        } else {
            f(val);
        }
    };
    h.updateStatusBar = [f = standIn.updateStatusBar] {
        if (BaseScene* s = GameManager::getCurrScene()) s->updateStatusBar();
        else f();
    };
}

}  // namespace BaseSceneSeams
