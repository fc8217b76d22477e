#pragma once
// What the game's rules ask of the running game scene (BaseScene) and of its status bar, until the
// game scene base exists. Each hook stands for one BaseScene operation with that operation's
// contract. The stand-ins behave as a running game would without those parts: there is no current
// scene, a conversation ends at once, a reward pop-up closes at once, so no rule waits for ever.
// Tests replace the hooks to watch the calls and to decide when a conversation ends. While a game
// scene runs, the hooks reach its real operations (BaseSceneHookWiring.hpp); the stand-ins answer
// when none runs.
#include <functional>
#include <string>
#include <vector>

#include "game/core/Const.hpp"
#include "game/model/ModelTypes.hpp"

class Quest;
class Character;

namespace BaseSceneSeams {

using Callback = std::function<void()>;

// The arguments of BaseScene::showObtainDlg(moneyNum, gemNum, materialNum, aMatType, aItem,
// aMonster, callback).
struct ObtainRequest {
    int moneyNum = 0;
    int gemNum = 0;
    int materialNum = 0;
    ItemMaterialType matType = static_cast<ItemMaterialType>(0);
    ItemPtr item;
    MonsterPtr monster;
    Callback callback;
};

struct Hooks {
    // GameManager::getCurrScene() is not null: a game scene controller is running.
    // Stand-in: false.
    std::function<bool()> hasCurrScene;

    // BaseScene::removeObject(objectId, bImmediately, bOnlyHide), hideObject(objectId,
    // bImmediately), revealObject(objectId, bImmediately): the map object of that name in the
    // object layer, else the character layer, is removed (destroyed, or only hidden), hidden or
    // revealed, at once or with a fade and a sound; a warning when it is not found.
    // Stand-ins: nothing.
    std::function<void(const std::string& objectId, bool bImmediately, bool bOnlyHide)> removeObject;
    std::function<void(const std::string& objectId, bool bImmediately)> hideObject;
    std::function<void(const std::string& objectId, bool bImmediately)> revealObject;

    // BaseScene::showStory(player, rightChar, aQuest, aMsgKeyList, aAcceptMsgKeyList,
    // aDenyMsgKeyList, callback): pauses the scene and plays the conversation between the player
    // (left) and rightChar; `onEnd` runs once when it ends. Stand-in: it ends at once.
    std::function<void(Character* rightChar, Quest* aQuest, const std::vector<std::string>& msgKeyList,
                       const std::vector<std::string>& acceptMsgKeyList,
                       const std::vector<std::string>& denyMsgKeyList, Callback onEnd)>
        showStory;

    // BaseScene::showObtainDlg for one request: pauses the scene and shows the reward pop-up.
    // When the pop-up has hidden, the scene's dialog-hidden hook resumes the scene and calls
    // ObtainRequestQueue::didHideObtainDlg() (game/scene/ObtainRequestQueue.hpp), which runs the
    // request's callback. Requests reach it only through that queue, one at a time.
    // Stand-in: the pop-up hides at once.
    std::function<void(const ObtainRequest& request)> showObtainDlg;

    // BaseScene::notifyQuestUpdated(aQuest, bPlaySFX): growls the localised
    // "Popup/S_GROWL_QUEST_STATE_UPDATED" with the quest's name, beep 3 when bPlaySFX.
    std::function<void(Quest* aQuest, bool bPlaySFX)> notifyQuestUpdated;
    // BaseScene::showChapter(chapter, callback): pauses the scene and plays the story chapter.
    std::function<void(Const::StoryChapter chapter, Callback callback)> showChapter;
    // BaseScene::updateCharacters(bInit): each character of the character layer refreshes its
    // quest mark (and initialises again when bInit).
    std::function<void(bool bInit)> updateCharacters;
    // BaseScene::meetEnemy(): starts the encounter with TempData::comingEnemies.
    std::function<void()> meetEnemy;
    // The scene's status bar: MyStatusBar::showPopupedMoney(val) (a rising "+N" or "-N" at the
    // money counter) and BaseScene::updateStatusBar() (MyStatusBar::updateDisplay(true)).
    std::function<void(int val)> showPopupedMoney;
    std::function<void()> updateStatusBar;
};

Hooks& hooks();
// Puts every hook back to its stand-in.
void reset();

// hooks().hasCurrScene().
bool hasCurrScene();

}  // namespace BaseSceneSeams
