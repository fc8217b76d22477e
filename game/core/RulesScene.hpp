#pragma once
// What the game's rules (the quests, the game manager's rule formulas and the items used from a
// bag) ask of the running game scene. The game scene (BaseScene) implements it; when none runs, the
// rules reach a NullRulesScene (game/scene/NullRulesScene.hpp), which records every call and answers
// as a game without a scene would: no player, a conversation ends at once and a reward pop-up hides
// at once, so no rule waits for ever. Tests install a NullRulesScene of their own to watch the
// calls, to stand for a running scene and to decide when a conversation ends.
//
// It lives beside the rules rather than with the scenes, so that the records (which never see a
// scene) can reach the scene through it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "game/core/Const.hpp"
#include "game/model/ModelTypes.hpp"

class Quest;
class Character;

class RulesScene {
public:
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

    virtual ~RulesScene() = default;

    // The scene the rules reach: one a test installed, else the running game scene
    // (GameManager::getCurrScene), else the shared null scene.
    static RulesScene& current();
    // current() stands for a running game scene: a game scene runs, or the installed scene says so.
    static bool running();
    // Tests: the rules reach this scene instead (even while a game scene runs); none puts the
    // default choice back, as every test's start does.
    static void install(std::shared_ptr<RulesScene> scene);

    // A real scene is running by being there; a null one says whether it stands for one.
    virtual bool isGameSceneRunning() const { return true; }

    // The map object of that name in the object layer, else the character layer, is removed
    // (destroyed, or only hidden), hidden or revealed, at once or with a fade and a sound; a
    // warning when it is not found.
    virtual void removeObject(const std::string& objectId, bool bImmediately, bool bOnlyHide) = 0;
    virtual void hideObject(const std::string& objectId, bool bImmediately) = 0;
    virtual void revealObject(const std::string& objectId, bool bImmediately) = 0;

    // BaseScene::showStory(player, rightChar, aQuest, aMsgKeyList, aAcceptMsgKeyList,
    // aDenyMsgKeyList, callback): pauses the scene and plays the conversation between the player
    // (left) and rightChar; `onEnd` runs once when it ends.
    virtual void showRulesStory(Character* rightChar, Quest* aQuest, const std::vector<std::string>& msgKeyList,
                                const std::vector<std::string>& acceptMsgKeyList,
                                const std::vector<std::string>& denyMsgKeyList, Callback onEnd) = 0;

    // BaseScene::showObtainDlg for one request: pauses the scene and shows the reward pop-up.
    // When the pop-up has hidden, ObtainRequestQueue::didHideObtainDlg() (ObtainRequestQueue.hpp)
    // is told, and runs the request's callback. Requests reach it only through that queue, one at
    // a time.
    virtual void showRulesReward(const ObtainRequest& request) = 0;

    // Growls the localised "Popup/S_GROWL_QUEST_STATE_UPDATED" with the quest's name, beep 3 when
    // bPlaySFX.
    virtual void notifyQuestUpdated(Quest* aQuest, bool bPlaySFX) = 0;
    // Pauses the scene and plays the story chapter.
    virtual void showChapter(Const::StoryChapter chapter, Callback callback) = 0;
    // Each character of the character layer refreshes its quest mark (and initialises again when
    // bInit).
    virtual void updateCharacters(bool bInit) = 0;
    // Starts the encounter with TempData::comingEnemies.
    virtual void meetEnemy() = 0;
    // The status bar: a rising "+N" or "-N" at the money counter, and its refresh
    // (MyStatusBar::updateDisplay(true)).
    virtual void showPopupedMoney(int val) = 0;
    virtual void updateStatusBar() = 0;

    // The scene controller's pop-ups (MyScene::growl, alert, alertCust). A growl is a short
    // message in the screen corner that fades by itself (3 s for a negative duration); a key
    // beginning "S_" is looked up as "Popup/" + key, any other text is shown unchanged. The alert
    // is the scene's single alert with the same key rule; callback when it closes. alertCust adds
    // a custom panel custPanelH high holding the icon (a square of that size, the sprite iconName
    // of the sheet iconSheet) and the text (none when empty).
    virtual void showRulesGrowl(const std::string& key, bool bPlaySoundEffect, float duration) = 0;
    virtual void showRulesAlert(const std::string& key, Callback callback) = 0;
    virtual void showRulesAlertCust(const std::string& key, Callback callback, const std::string& iconSheet,
                                    const std::string& iconName, const std::string& custText, float custPanelH) = 0;

    // The world position of the scene's player (BaseScene.player); none without a player.
    virtual std::optional<eng::Vec2> playerPosition() const = 0;
    // BaseScene::createTownPortal(cityIdx, pos, duration, callback): the scene's town portal, to
    // "City" + cityIdx + "Scene" with the target teleporter "Town Portal Area", shown at pos (an
    // active devil portal hides first), hiding after duration seconds, never by itself when the
    // duration is negative; the callback runs once the portal shows.
    virtual void createTownPortal(int cityIdx, eng::Vec2 pos, float duration, Callback callback) = 0;
    // Hides the monster list and the item list dialogs (BaseScene.monsterListDlg, itemListDlg),
    // each only when it is visible, with the dialog's default animation.
    virtual void hideInventoryDialogs() = 0;
};
