#pragma once
// The rules' scene when no game scene runs, and the tests' recording stand-in for one. Every call
// is recorded as one line (see each operation); a conversation ends at once and a reward pop-up
// hides at once unless `bHoldEnds` keeps them for the test (endStory, ObtainRequestQueue::
// didHideObtainDlg).
#include <optional>
#include <string>
#include <vector>

#include "game/core/RulesScene.hpp"

class NullRulesScene : public RulesScene {
public:
    // Stands for a running game scene (RulesScene::running()); the shared null scene does not.
    bool bRunning = false;
    // Conversations wait in pendingStories for endStory; reward pop-ups stay shown.
    bool bHoldEnds = false;

    // Where the player stands: none, as without a scene, unless the test places one.
    std::optional<eng::Vec2> playerPos;

    // A town portal asked for (createTownPortal).
    struct PortalRequest {
        int cityIdx = 0;
        eng::Vec2 pos;
        float duration = 0;
        bool bCallback = false;
    };

    std::vector<std::string> calls;
    std::vector<Callback> pendingStories;
    std::vector<ObtainRequest> shownRewards;
    std::vector<PortalRequest> townPortals;

    // The recorded lines that begin with prefix, and how many there are.
    std::vector<std::string> callsOf(const std::string& prefix) const;
    int count(const std::string& prefix) const { return int(callsOf(prefix).size()); }
    // Ends the oldest held conversation (none held: false).
    bool endStory();

    bool isGameSceneRunning() const override { return bRunning; }
    // "remove ID now|fade[ hide]", "hide ID now|fade", "reveal ID now|fade".
    void removeObject(const std::string& objectId, bool bImmediately, bool bOnlyHide) override;
    void hideObject(const std::string& objectId, bool bImmediately) override;
    void revealObject(const std::string& objectId, bool bImmediately) override;
    // "story FIRST-LINE".
    void showRulesStory(Character* rightChar, Quest* aQuest, const std::vector<std::string>& msgKeyList,
                        const std::vector<std::string>& acceptMsgKeyList,
                        const std::vector<std::string>& denyMsgKeyList, Callback onEnd) override;
    // "reward MONEY".
    void showRulesReward(const ObtainRequest& request) override;
    // "updated QUEST-ID[ sfx]", "chapter NUMBER", "characters", "meetEnemy", "popMoney VAL",
    // "statusBar".
    void notifyQuestUpdated(Quest* aQuest, bool bPlaySFX) override;
    void showChapter(Const::StoryChapter chapter, Callback callback) override;
    void updateCharacters(bool bInit) override;
    void meetEnemy() override;
    void showPopupedMoney(int val) override;
    void updateStatusBar() override;
    // "growl TEXT", "alert KEY", "alertCust KEY SHEET/ICON SIZE".
    void showRulesGrowl(const std::string& key, bool bPlaySoundEffect, float duration) override;
    void showRulesAlert(const std::string& key, Callback callback) override;
    void showRulesAlertCust(const std::string& key, Callback callback, const std::string& iconSheet,
                            const std::string& iconName, const std::string& custText, float custPanelH) override;
    // playerPos; "townPortal CITY" (its callback runs at once, as the portal would show),
    // "hideInventoryDialogs".
    std::optional<eng::Vec2> playerPosition() const override { return playerPos; }
    void createTownPortal(int cityIdx, eng::Vec2 pos, float duration, Callback callback) override;
    void hideInventoryDialogs() override;
};
