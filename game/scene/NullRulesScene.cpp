/*
 * Appends a line to calls for each scene operation, in call order, and keeps stories, rewards and
 * portals as data as well. Callbacks are treated differently: a story's runs at once or is held, a
 * portal's runs at once, and those of chapters and alerts are not run.
 */
#include "game/scene/NullRulesScene.hpp"

#include <utility>

#include "game/progression/Quest.hpp"
#include "game/scene/ObtainRequestQueue.hpp"

namespace {
// The leading space is part of the result, so it can follow an object id directly.
std::string when(bool bImmediately) { return bImmediately ? " now" : " fade"; }
}  // namespace

// A match must start at the first character. Prefixes can overlap: "alert" also finds the
// "alertCust" lines, while "alert " with its space does not. An empty prefix returns every line.
std::vector<std::string> NullRulesScene::callsOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

bool NullRulesScene::endStory() {
    if (pendingStories.empty()) return false;
    // Taken out of the list before it runs, because the callback may start another story and so
    // change pendingStories.
    Callback onEnd = std::move(pendingStories.front());
    pendingStories.erase(pendingStories.begin());
    // An empty callback still counts as an ended story, and the result is true.
    if (onEnd) onEnd();
    return true;
}

void NullRulesScene::removeObject(const std::string& objectId, bool bImmediately, bool bOnlyHide) {
    calls.push_back("remove " + objectId + when(bImmediately) + (bOnlyHide ? " hide" : ""));
}

void NullRulesScene::hideObject(const std::string& objectId, bool bImmediately) {
    calls.push_back("hide " + objectId + when(bImmediately));
}

void NullRulesScene::revealObject(const std::string& objectId, bool bImmediately) {
    calls.push_back("reveal " + objectId + when(bImmediately));
}

void NullRulesScene::showRulesStory(Character*, Quest*, const std::vector<std::string>& msgKeyList,
                                    const std::vector<std::string>&, const std::vector<std::string>&, Callback onEnd) {
    // Only the first key is recorded; an empty list leaves "story " with nothing after it. The
    // line is written before onEnd runs, so calls made by the callback come after it.
    calls.push_back("story " + (msgKeyList.empty() ? std::string() : msgKeyList.front()));
    if (bHoldEnds) pendingStories.push_back(std::move(onEnd));
    else if (onEnd) onEnd();
}

void NullRulesScene::showRulesReward(const ObtainRequest& request) {
    calls.push_back("reward " + std::to_string(request.moneyNum));
    shownRewards.push_back(request);
    // Re-enters the queue from inside its own call to this method, which works because the queue
    // marks the request as showing beforehand.
    if (!bHoldEnds) ObtainRequestQueue::didHideObtainDlg();
}

void NullRulesScene::notifyQuestUpdated(Quest* aQuest, bool bPlaySFX) {
    calls.push_back("updated " + (aQuest ? aQuest->identifier : std::string()) + (bPlaySFX ? " sfx" : ""));
}

void NullRulesScene::showChapter(Const::StoryChapter chapter, Callback) {
    calls.push_back("chapter " + std::to_string(static_cast<int>(chapter)));
}

void NullRulesScene::updateCharacters(bool) { calls.push_back("characters"); }
void NullRulesScene::meetEnemy() { calls.push_back("meetEnemy"); }
void NullRulesScene::showPopupedMoney(int val) { calls.push_back("popMoney " + std::to_string(val)); }
void NullRulesScene::updateStatusBar() { calls.push_back("statusBar"); }

void NullRulesScene::showRulesGrowl(const std::string& key, bool, float) { calls.push_back("growl " + key); }
void NullRulesScene::showRulesAlert(const std::string& key, Callback) { calls.push_back("alert " + key); }

void NullRulesScene::showRulesAlertCust(const std::string& key, Callback, const std::string& iconSheet,
                                        const std::string& iconName, const std::string&, float custPanelH) {
    // The panel height loses its fraction: 120.9 is recorded as 120.
    calls.push_back("alertCust " + key + " " + iconSheet + "/" + iconName + " " + std::to_string(int(custPanelH)));
}

void NullRulesScene::createTownPortal(int cityIdx, eng::Vec2 pos, float duration, Callback callback) {
    calls.push_back("townPortal " + std::to_string(cityIdx));
    // Stores whether a callback was given, not the callback itself.
    townPortals.push_back({cityIdx, pos, duration, bool(callback)});
    if (callback) callback();
}

void NullRulesScene::hideInventoryDialogs() { calls.push_back("hideInventoryDialogs"); }
