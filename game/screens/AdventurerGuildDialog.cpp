/*
 * Runs the guild board on the saved job list. show() first lets the saved state make due jobs,
 * then reads the countdown and builds the rows; tick() carries the countdown on. Row buttons carry
 * an index into the live list, so an action that removes a job is followed by updateDisplay(),
 * which renumbers the rows. The purchase of a companion place runs in two steps, a question and a
 * confirmed step that checks the price and reputation again.
 */
#include "game/screens/AdventurerGuildDialog.hpp"

#include <string>

#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsFactory.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsTime.hpp"

namespace {

BaseScene* baseSceneOf(const MyDialog& d) {
    if (auto* s = dynamic_cast<BaseScene*>(d.scene.get())) return s;
    // A dialog wired to no game scene falls back on the running one, so the status bar can still
    // be reached.
    return GameManager::getCurrScene();
}

MyStatusBar* statusBarOf(const MyDialog& d) {
    BaseScene* s = baseSceneOf(d);
    return s ? s->statusBar.get() : nullptr;
}

float rowHeight(const eng::GameObject* tmpl) { return tmpl ? MyUtils::getBoundarySize(tmpl).y : 0; }

void showChild(eng::GameObject* row, const char* name, bool bShow) {
    // A child the row does not have is skipped, so templates may leave parts out.
    if (eng::GameObject* c = MyUtils::getChild(row, name)) c->setActive(bShow);
}

}  // namespace

void AdventurerGuildDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(btnIncrMaxCompanions);
    v(lblReputation);
    v(lblRemainTime);
}

void AdventurerGuildDialog::onCreate() {
    MyDialog::onCreate();
    // The rows are built by updateDisplay once the due jobs are made, not by the base show.
    bSkipInitBlocks = true;
}

// Callers get the live list, not a copy: what the saved state adds or removes shows in the next
// call. Null means there is no saved state, which differs from an empty board.
std::vector<QuestPtr>* AdventurerGuildDialog::dataList() const {
    return GameData::Instance ? &GameData::Instance->guildQuests : nullptr;
}

// ---------------------------------------------------------------- show, countdown

bool AdventurerGuildDialog::show() {
    if (!MyDialog::show()) return false;
    if (GameData* gd = GameData::Instance) {
        // Due jobs are made before the remaining time is read and before the rows are built, so
        // both the countdown and the list already include them.
        gd->attemptGenerateGuildQuests(false);
        refreshRemainTime = gd->getGenerateGuildQuestsRemainTime();
    }
    updateDisplay(false);
    updateRemainTime();
    return true;
}

void AdventurerGuildDialog::updateDisplay(bool bKeepDisplayPanelPos) {
    eng::Vec3 kept;
    // The rebuild may move the panel, so its position is taken before and put back after it.
    // Actions on a row pass true to keep the player's scroll place; show() passes false.
    if (bKeepDisplayPanelPos && displayPanel) kept = displayPanel->transform().localPosition;
    initBlocks();
    if (bKeepDisplayPanelPos && displayPanel) displayPanel->transform().localPosition = kept;
    GameData* gd = GameData::Instance;
    if (!gd) return;
    MyUtils::changeText(lblReputation.get(), std::to_string(gd->reputation));
    // This only ever switches the button off. Below the limit it is left in the state it already
    // has.
    if (gd->maxActiveCompanions >= MAX_COMPANIONS) updateButton(btnIncrMaxCompanions.get(), false);
}

void AdventurerGuildDialog::updateRemainTime() {
    MyUtils::changeText(lblRemainTime.get(), MyUtils::getTimeStringShort(refreshRemainTime, false));
}

void AdventurerGuildDialog::tick() {
    // Zero stays visible for one tick. From 1, the count drops to 0 and jobs are requested; the
    // following tick starts again at REFILL_PERIOD without requesting more.
    if (refreshRemainTime <= 0) {
        refreshRemainTime = GameData::REFILL_PERIOD;
    } else {
        --refreshRemainTime;
        if (refreshRemainTime == 0)
            if (GameData* gd = GameData::Instance) gd->attemptGenerateGuildQuests(false);
    }
    updateRemainTime();
}

// ---------------------------------------------------------------- rows

void AdventurerGuildDialog::initBlocks() {
    std::vector<QuestPtr>* list = dataList();
    const int n = list && templateBlock ? int(list->size()) : 0;
    // Building drains the queue, so it must be a copy; draining the live list would empty the
    // saved board. Its size equals n, one entry for each row asked for.
    remainList = n > 0 ? *list : std::vector<QuestPtr>{};
    rebuildBlocks(n);
}

MyDialog::BlockItem AdventurerGuildDialog::takeNextBlockItem() {
    // Parks the job in building_, where fillBlock() picks it up for the row being made.
    return takeFirstOf(remainList, building_);
}

eng::Vec2 AdventurerGuildDialog::blockPosition(int index) const {
    // Rows run downwards from ROW_TOP. With a template 100 high, row 2 sits at -10 - 120 * 2 =
    // -250.
    return {ROW_X, ROW_TOP - (rowHeight(templateBlock.get()) + ROW_GAP) * float(index)};
}

float AdventurerGuildDialog::contentHeightFor(int n) const {
    // Each row counts with its gap, the last one included: three rows of 100 need 360.
    return (rowHeight(templateBlock.get()) + ROW_GAP) * float(n);
}

void AdventurerGuildDialog::fillBlock(eng::GameObject& block, int index) {
    QuestPtr job = std::move(building_);
    if (!job) return;
    block.setName("Quest Block " + std::to_string(index + 1));
    MyUtils::changeChildSprite(&block, MyUtils::getSpriteOrPlaceholder(job->sprite()), "Icon Panel/BG/Image");
    MyUtils::changeChildText(&block, job->name(), "Desc Panel/Text");
    MyUtils::changeChildText(&block, std::to_string(job->getRewardMoney()), "Reward Panel/Money Text");
    MyUtils::changeChildText(&block, std::to_string(job->getRewardReputation()), "Reward Panel/Reputation Text");
    // All four buttons learn the row's index, hidden ones too. The number is right only until the
    // list changes, which is why every removal is followed by a rebuild.
    for (const char* name : {"Accept Button", "Decline Button", "Report Button", "Abandon Button"})
        if (eng::GameObject* b = MyUtils::getChild(&block, name))
            if (auto* btn = b->get<MyButton>()) btn->targetMethodParam = index;

    // A job in this state still waits for the player's choice, so just the accept and decline
    // buttons show, and the row is done.
    if (job->state == QuestState::Unknown) {
        showChild(&block, "Accept Button", true);
        showChild(&block, "Decline Button", true);
        showChild(&block, "Report Button", false);
        showChild(&block, "Abandon Button", false);
        showChild(&block, "State Text", false);
        return;
    }
    // The template keeps accept and decline hidden for the other states.
    MyUtils::changeChildText(&block,
                             MyUtils::getString("S_STATE").value_or("") + ": <color=#6e2525>" +
                                 MyUtils::getString("S_UNCOMPLETED").value_or("") + "</color>",
                             "State Text");
    // A solved job can be reported; one in another state can only be abandoned and shows the
    // "uncompleted" text. The two sets never show together.
    const bool bSolved = job->state == QuestState::Solved;
    showChild(&block, "Report Button", bSolved);
    showChild(&block, "Abandon Button", !bSolved);
    showChild(&block, "State Text", !bSolved);
}

// ---------------------------------------------------------------- the jobs

QuestPtr AdventurerGuildDialog::jobAt(int index) const {
    std::vector<QuestPtr>* list = dataList();
    // The index comes from a button or a delayed callback and is checked against the list as it is
    // now. With 3 jobs, 0 to 2 are accepted; 3 or -1 logs the warning and gives null.
    if (!list || list->empty() || index < 0 || index >= int(list->size())) {
        logWarning("cannot retrieve the data!");
        return nullptr;
    }
    return (*list)[size_t(index)];
}

void AdventurerGuildDialog::doAccept(int index) {
    QuestPtr job = jobAt(index);
    if (!job) return;
    job->accept(false);  // its refusals change nothing the board shows
    updateDisplay(true);
    if (MyStatusBar* bar = statusBarOf(*this)) bar->showJournalButtonAttention();
    if (TempData* td = TempData::Instance()) td->bShowingAttentionOnJoural = true;
    SoundManager::playBeep(3);
}

void AdventurerGuildDialog::doDecline(int index) {
    QuestPtr job = jobAt(index);
    if (!job) return;
    // No null check is needed: jobAt() found the job through this same instance.
    GameData::Instance->removeGuildQuest(job);
    updateDisplay(true);
}

void AdventurerGuildDialog::doReport(int index) {
    QuestPtr job = jobAt(index);
    if (!job) return;
    // A job that does not complete stays on the board, with no rebuild and no pop-up.
    if (!job->complete(false, false, nullptr)) return;
    if (GameData* gd = GameData::Instance) gd->removeGuildQuest(job);
    updateDisplay(true);
    // The pop-up comes after the rebuild and reads the reward from the local pointer, since the
    // job is no longer in the list.
    showPopupedReputation(job->getRewardReputation());
}

void AdventurerGuildDialog::doAbandon(int index) {
    // Looked up here only so that no question is asked about a row that does not exist.
    if (!jobAt(index)) return;
    // The question can stay open longer than the dialog lives, so the callback tests this
    // reference before it touches anything.
    eng::Ref<AdventurerGuildDialog> self(this);
    confirm("S_CONFIRM_ABANDON_QUEST", [self, index] {
        if (!self) return;
        // The list may have changed while the question was up.
        QuestPtr job = self->jobAt(index);
        if (!job) return;
        job->abandon();
        if (GameData* gd = GameData::Instance) gd->removeGuildQuest(job);
        self->updateDisplay(true);
        // The penalty is negated for display: a penalty of 5 rises as a red "-5".
        self->showPopupedReputation(-job->getPunishedRepuation());
        SoundManager::playCancel();
    });
}

void AdventurerGuildDialog::showPopupedReputation(int val) {
    if (val == 0 || !scene || !lblReputation) return;
    // Only gains need a sign added, as std::to_string writes the minus itself: 3 becomes "+3" and
    // -5 stays "-5". A change of 0 has already returned.
    const std::string text = (val > 0 ? "+" : "") + std::to_string(val);
    const eng::Vec2 pos = MyUtils::getCenterPos(lblReputation.get()) + eng::Vec2{0, 10};
    scene->showFlyingText(text, pos, POPUP_FONT_SIZE, val > 0 ? MyColor::green : MyColor::red, POPUP_RISE,
                          POPUP_DURATION, false, true);
}

// ---------------------------------------------------------------- the companions purchase

void AdventurerGuildDialog::doIncrMaxCompanions() {
    GameData* gd = GameData::Instance;
    if (!gd) return;
    // The title takes the extra places back from every player without an account at each start,
    // so only a registered player may buy them.
    if (!GameManager::isRegisteredPlayer()) {
        alert("S_ALERT_RESTRICTED_FUNC_FOR_GUEST");
        SoundManager::playError();
        return;
    }
    const int n = gd->maxActiveCompanions;
    if (n >= MAX_COMPANIONS) {
        logWarning("should not happen this!");
        return;
    }
    eng::GameObject* panel = MyUtils::createUIPanel(MyColor::transparent, nullptr);
    panel->setName("Cust Panel");
    if (eng::UiRect* r = eng::uiRectOf(*panel)) r->setSizeDelta({500, 50});
    // Makes one icon with a number and hangs it on the panel at the given x. Scale and position
    // are set after the parent, because both are relative to it.
    auto addBlock = [panel](const char* name, const char* sprite, int value, float x) {
        eng::GameObject* b = MyUtils::createImageTextPanel(name, 50, MyUtils::getSpriteOrPlaceholder(sprite),
                                                           std::to_string(value));
        if (!b) return;
        b->transform().setParent(&panel->transform(), false);
        b->transform().localPosition = {x, 0, 0};
        b->transform().localScale = {1, 1, 1};
    };
    // Both figures are for the place being bought: with 3 places now, the cost and the needed
    // reputation of the 4th are shown.
    addBlock("Money Block", "icon_coin", GameManager::getIncrMaxCompanionsCost(n + 1), 50);
    addBlock("Reputation Block", "icon_reputation", GameManager::getIncrMaxCompanionsReqReputation(n + 1), 300);
    eng::Ref<AdventurerGuildDialog> self(this);
    // With no scene there is no question to hand the panel to, so it is destroyed here instead of
    // being left behind.
    if (!scene) {
        eng::destroy(panel);
        return;
    }
    scene->confirm(
        "S_CONFIRM_INCR_COMPANIONS", eng::TextAnchor::MiddleCenter,
        [self] {
            if (self) self->confirmedIncrMaxCompanions();
        },
        {}, std::nullopt, std::nullopt, panel, true);
}

void AdventurerGuildDialog::confirmedIncrMaxCompanions() {
    GameData* gd = GameData::Instance;
    if (!gd) return;
    // Everything is read again, since money, reputation and places may have changed while the
    // question was up.
    const int m = gd->maxActiveCompanions + 1;
    const int price = GameManager::getIncrMaxCompanionsCost(m);
    // Having exactly the price is enough. Both checks come before any change, so a refusal costs
    // nothing.
    if (gd->getMoney() < price) {
        alert("S_ALERT_MONEY_IS_NOT_ENOUGH");
        SoundManager::playErrorBig();
        return;
    }
    // The reputation is a threshold, not a price.
    if (gd->reputation < GameManager::getIncrMaxCompanionsReqReputation(m)) {
        alert("S_ALERT_REPUTATION_IS_NOT_ENOUGH");
        SoundManager::playErrorBig();
        return;
    }
    gd->decreaseMoney(price, false);
    gd->maxActiveCompanions = m;
    // Runs after the new number is stored, so that the limit test inside already sees it.
    updateDisplay(false);
    if (BaseScene* s = baseSceneOf(*this)) {
        if (s->statusBar) s->statusBar->showPopupedMoney(-price);
        // The bar is refreshed after the money has been taken, so it can show the new amount.
        s->updateStatusBar();
    }
    if (scene) {
        const std::string text =
            MyUtils::getString("Popup/S_ALERT_COMPANIONS_REACH_AMOUNT", {m}).value_or("S_ALERT_COMPANIONS_REACH_AMOUNT");
        scene->alert(text, eng::TextAnchor::MiddleCenter, {}, std::nullopt, nullptr, false, REACH_ALERT_DELAY);
    }
    SoundManager::play("incr_companions_sound");
    // Buying the last place also closes the offer: going from 5 to 6 disables the button and adds
    // a growl to the alert.
    if (m >= MAX_COMPANIONS) {
        updateButton(btnIncrMaxCompanions.get(), false);
        growl("S_GROWL_COMPANION_NUMBER_REACH_MAX");
        SoundManager::playBeep(1);
    }
}
