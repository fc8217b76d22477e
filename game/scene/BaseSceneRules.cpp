// The game scene's side of RulesScene that its other parts do not already provide: the rules'
// conversation with the scene's player, where the player stands, the status bar's money change and
// the scene controller's pop-ups.
#include <optional>
#include <utility>

#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/world/Player.hpp"

void BaseScene::showRulesStory(Character* rightChar, Quest* aQuest, const std::vector<std::string>& msgKeyList,
                               const std::vector<std::string>& acceptMsgKeyList,
                               const std::vector<std::string>& denyMsgKeyList, Callback onEnd) {
    showStory(player.get(), rightChar, aQuest, msgKeyList, acceptMsgKeyList, denyMsgKeyList, std::move(onEnd));
}

std::optional<eng::Vec2> BaseScene::playerPosition() const {
    if (!player) return std::nullopt;
    return player->transform().position().xy();
}

void BaseScene::showPopupedMoney(int val) {
    if (statusBar) statusBar->showPopupedMoney(val);
}

void BaseScene::showRulesGrowl(const std::string& key, bool bPlaySoundEffect, float duration) {
    growl(key, bPlaySoundEffect, duration);
}

void BaseScene::showRulesAlert(const std::string& key, Callback callback) { alert(key, std::move(callback)); }

void BaseScene::showRulesAlertCust(const std::string& key, Callback callback, const std::string& iconSheet,
                                   const std::string& iconName, const std::string& custText, float custPanelH) {
    std::optional<std::string> text;
    if (!custText.empty()) text = custText;
    alertCust(key, std::move(callback), MyUtils::getSpriteFromSheet(iconName, iconSheet), text, custPanelH);
}
