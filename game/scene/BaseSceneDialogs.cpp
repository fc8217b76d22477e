// The game scene's shared dialogs: each is made from its template on first use, kept in its field,
// wired to the scene's dialog hooks and placed in the canvas's draw order, then shown. Later calls
// reuse it.
#include <utility>

#include "engine/core/statics.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/model/Monster.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/SceneDialogs.hpp"
#include "game/scene/ObtainRequestQueue.hpp"
#include "game/town/City.hpp"
#include "game/world/Player.hpp"

namespace {

using AM = MyDialog::AnimationMode;
using scene_dialogs::ensureDialog;

// An empty reference gives null, which the callers here pass on to assignUISiblingIndex as "no
// parent dialog".
template <class D>
eng::GameObject* objectOf(const eng::Ref<D>& d) {
    return d ? &d->gameObject() : nullptr;
}

// A dialog that was never opened has an empty field and counts as not visible, so the hooks below
// can test a field without asking first whether its dialog exists.
template <class D>
bool visible(const eng::Ref<D>& d) {
    return d && d->isVisible();
}

}  // namespace

// ---------------------------------------------------------------- one load per template

void BaseScene::withDialogTemplate(const std::string& name, bool bExists, bool bKeepEvery,
                                   std::function<void(const eng::GameObject*)> request) {
    // The entry is made on the first request for a name and stays afterwards, so the loading flag
    // and the waiting requests belong to the template's name, not to one call.
    DialogLoad& load = dialogLoads_[name];
    // A null template tells the request to use what the scene already holds. It then runs inside
    // this call, before withDialogTemplate returns. While a load is under way, the request joins
    // the waiting ones instead.
    if (bExists && !load.loading) {
        request(nullptr);
        return;
    }
    // A dropped request is never called. If showMonsterList is asked twice during one load, only
    // the second mode is shown and only the second callback runs.
    if (!bKeepEvery) load.requests.clear();  // only the newest request waits
    // Read when the load ends. The openers here use one value per template name: true for the
    // reward pop-up, false for the rest.
    load.bAnswerFailure = bKeepEvery;
    load.requests.push_back(std::move(request));
    // One load serves all who wait: three rewards asked for during it cause one loadTemplate call
    // and three runs of their requests.
    if (load.loading) return;
    // Set before loadTemplate is called. If the answer came within that call, setting the flag
    // afterwards would leave it true for good, and later requests would wait for a load that had
    // already ended.
    load.loading = true;
    eng::Ref<BaseScene> self(this);
    // The scene hears of a failure too, so that its next request loads again.
    loadTemplate(name, {}, [self, name](const eng::GameObject* proto) {
        // With the scene gone its waiting requests are not run, and their callbacks are not called
        // from here.
        BaseScene* s = self.get();
        if (!s) return;
        DialogLoad& l = s->dialogLoads_[name];
        // The flag is cleared and the list moved out before any request runs. A request may run a
        // caller's callback that asks for the same dialog again, which would otherwise add to the
        // vector being walked or wait for a finished load.
        l.loading = false;
        std::vector<std::function<void(const eng::GameObject*)>> requests = std::move(l.requests);
        l.requests.clear();
        if (!proto && !l.bAnswerFailure) return;  // shows nothing; the next request loads again
        for (auto& r : requests) {
            // Checked before each request, because an earlier one may have run a callback that
            // ended the scene. The requests themselves use their scene reference without testing
            // it and rely on this.
            if (!self) return;
            r(proto);
        }
    });
}

// ---------------------------------------------------------------- monster dialogs

void BaseScene::showMonsterHandbook(MonsterHandbookDialog::Mode mode, eng::GameObject* parentDlgObj) {
    eng::Ref<BaseScene> self(this);
    // The parent is kept as a reference because the request may run long after this call, once the
    // template has arrived.
    eng::Ref<eng::GameObject> parent(parentDlgObj);
    withDialogTemplate("Dialog/MonsterHandbookDialog", bool(monsterHandbookDlg), false,
                       [self, mode, parent](const eng::GameObject* tmpl) {
                           BaseScene* s = self.get();
                           MonsterHandbookDialog* dlg = ensureDialog(*s, s->monsterHandbookDlg, tmpl);
                           if (!dlg) return;
                           s->assignUISiblingIndex(&dlg->gameObject(), 0, parent.get());
                           dlg->show(mode);
                       });
}

// The callback runs right after the list is shown, not when it closes. It does not run if the
// dialog could not be made.
void BaseScene::showMonsterList(MonsterListDialog::Mode mode, MyUtils::MyCallback callback) {
    eng::Ref<BaseScene> self(this);
    withDialogTemplate("Dialog/MonsterListDialog", bool(monsterListDlg), false,
                       [self, mode, callback = std::move(callback)](const eng::GameObject* tmpl) {
                           BaseScene* s = self.get();
                           MonsterListDialog* dlg = ensureDialog(*s, s->monsterListDlg, tmpl);
                           if (!dlg) return;
                           s->assignUISiblingIndex(&dlg->gameObject(), 0, nullptr);
                           dlg->show(mode);
                           if (callback) callback();
                       });
}

// The info dialog works from a MonsterSprite, so plain monster data first needs one: the sprite
// kept in TempData if it carries this very monster, otherwise a new one.
void BaseScene::showMonsterInfoByData(Monster* m) {
    if (!m) {
        logWarning("m is null!");
        return;
    }
    TempData* td = TempData::Instance();
    if (!td) return;
    // Compared by address: another Monster object with equal values still gets a sprite of its
    // own.
    if (MonsterSprite* kept = td->tmpMonsterSprite.get(); kept && kept->dataobj.get() == m) {
        showMonsterInfo(kept, nullptr);
        return;
    }
    eng::Ref<BaseScene> self(this);
    // A monster of the saved state is shared; one made in code without an owner is only seen.
    MonsterPtr data = m->weak_from_this().lock();
    // The aliasing constructor with an empty owner gives a pointer to m that neither deletes it
    // nor extends its life, so ownership stays with the caller.
    if (!data) data = MonsterPtr(MonsterPtr(), m);
    MonsterSprite::createInstance(data, monsterSpriteTemplate.get(), [self](MonsterSprite* ms) {
        if (!ms) return;
        if (self) self->showMonsterInfo(ms, nullptr);
        // The sprite only carries the data to the dialog, so its object is switched off. That, and
        // handing it to TempData, happens even if the scene has gone in the meantime.
        ms->gameObject().setActive(false);
        if (TempData* t = TempData::Instance()) t->keepMonsterSprite(ms);
    });
}

void BaseScene::showMonsterInfo(MonsterSprite* ms, eng::GameObject* parentDlgObj) {
    eng::Ref<BaseScene> self(this);
    eng::Ref<MonsterSprite> sprite(ms);
    eng::Ref<eng::GameObject> parent(parentDlgObj);
    // Either the dialog itself or a template held by the scene makes a load needless. The request
    // then gets a null template and falls back on monsterInfoDlgTemplate.
    const bool bReady = monsterInfoDlg || monsterInfoDlgTemplate;
    withDialogTemplate("Dialog/MonsterInfoDialog", bReady, false,
                       [self, sprite, parent](const eng::GameObject* tmpl) {
                           BaseScene* s = self.get();
                           s->showMonsterInfoWithTemplate(sprite.get(), parent.get(),
                                                          tmpl ? tmpl : s->monsterInfoDlgTemplate.get());
                       });
}

// Second half of showMonsterInfo, run once a template or the finished dialog is at hand.
void BaseScene::showMonsterInfoWithTemplate(MonsterSprite* ms, eng::GameObject* parentDlgObj,
                                            const eng::GameObject* tmpl) {
    MonsterInfoDialog* dlg = ensureDialog(*this, monsterInfoDlg, tmpl);
    if (!dlg) return;
    eng::GameObject* parent = parentDlgObj;
    // A parent named by the caller wins. Without one, a visible monster list becomes the parent;
    // with neither, null is passed.
    if (!parent && visible(monsterListDlg)) parent = objectOf(monsterListDlg);
    assignUISiblingIndex(&dlg->gameObject(), 0, parent);
    dlg->show(ms);
}

// The sprite is held by reference until the template is there, then
// showMonsterEquipmentWithTemplate makes or reuses the dialog and shows it.
void BaseScene::showMonsterEquipment(MonsterSprite* ms) {
    eng::Ref<BaseScene> self(this);
    eng::Ref<MonsterSprite> sprite(ms);
    withDialogTemplate("Dialog/MonsterEqDialog", bool(monsterEqDlg), false, [self, sprite](const eng::GameObject* tmpl) {
        self->showMonsterEquipmentWithTemplate(sprite.get(), tmpl);
    });
}

void BaseScene::showMonsterEquipmentWithTemplate(MonsterSprite* ms, const eng::GameObject* tmpl) {
    MonsterEqDialog* dlg = ensureDialog(*this, monsterEqDlg, tmpl);
    if (!dlg) return;
    // The info dialog is the parent only while it is visible; dialogWillHide closes this dialog
    // along with it.
    assignUISiblingIndex(&dlg->gameObject(), 0, visible(monsterInfoDlg) ? objectOf(monsterInfoDlg) : nullptr);
    dlg->show(ms, AM::Zoom);
}

void BaseScene::showMonsterAIDialog(MonsterSprite* ms) {
    eng::Ref<BaseScene> self(this);
    eng::Ref<MonsterSprite> sprite(ms);
    withDialogTemplate("Dialog/MonsterAIDialog", bool(monsterAIDlg), false, [self, sprite](const eng::GameObject* tmpl) {
        self->showMonsterAIDialogWithTemplate(sprite.get(), tmpl);
    });
}

void BaseScene::showMonsterAIDialogWithTemplate(MonsterSprite* ms, const eng::GameObject* tmpl) {
    MonsterAIDialog* dlg = ensureDialog(*this, monsterAIDlg, tmpl);
    if (!dlg) return;
    // Same parent rule as for the equipment dialog, so both can belong to one open info dialog.
    assignUISiblingIndex(&dlg->gameObject(), 0, visible(monsterInfoDlg) ? objectOf(monsterInfoDlg) : nullptr);
    dlg->show(ms, AM::Zoom);
}

// ---------------------------------------------------------------- the plain dialogs

namespace {
// The request of an opener whose dialog shows without arguments, drawn by the mask rule.
template <class D>
std::function<void(const eng::GameObject*)> plainRequest(BaseScene* scene, eng::Ref<D> BaseScene::*field) {
    // The field is passed as a pointer to member and read only when the request runs, so a dialog
    // made since the call is found and reused.
    eng::Ref<BaseScene> self(scene);
    return [self, field](const eng::GameObject* tmpl) {
        BaseScene* s = self.get();
        D* dlg = ensureDialog(*s, s->*field, tmpl);
        if (!dlg) return;
        s->assignUISiblingIndex(&dlg->gameObject(), 0, nullptr);
        dlg->show();
    };
}
}  // namespace

// The field decides whether a load is needed: it is empty until the dialog has been made, and from
// then on the request runs at once. The other plain openers below work the same way.
void BaseScene::showMaterialDlg() {
    withDialogTemplate("Dialog/MaterialDialog", bool(materialDlg), false, plainRequest(this, &BaseScene::materialDlg));
}

void BaseScene::showJournalDlg() {
    withDialogTemplate("Dialog/JournalDialog", bool(journalDlg), false, plainRequest(this, &BaseScene::journalDlg));
}

void BaseScene::showPlayerInfoDlg(bool bForce) {
    (void)bForce;  // the dialog opens the same either way
    withDialogTemplate("Dialog/PlayerInfoDialog", bool(playerInfoDlg), false,
                       plainRequest(this, &BaseScene::playerInfoDlg));
}

void BaseScene::showItemListDlg() {
    withDialogTemplate("Dialog/ItemListDialog", bool(itemListDlg), false, plainRequest(this, &BaseScene::itemListDlg));
}

void BaseScene::showAchievemntDlg() {
    withDialogTemplate("Dialog/AchievementDialog", bool(achDlg), false, plainRequest(this, &BaseScene::achDlg));
}

void BaseScene::showGemExchangeDlg() {
    // Tested before anything is requested, so a guest gets the alert without the template being
    // loaded.
    if (GameManager::isGuestPlayer()) {
        alert("S_ALERT_RESTRICTED_FUNC_FOR_GUEST");
        SoundManager::playError();
        return;
    }
    withDialogTemplate("Dialog/GemExchangeDialog", bool(gemExchangeDlg), false,
                       plainRequest(this, &BaseScene::gemExchangeDlg));
}

void BaseScene::showGoodsShopDlg(Character* fromChar) {
    CityPtr city = GameManager::getCurrCity();
    if (!city) return;  // not in a town: no shop, and no goods renewed
    // Done before the request, which may run at once, so the town's goods have been seen to by the
    // time the shop is shown.
    city->attemptGenerateGoods(false);
    eng::Ref<BaseScene> self(this);
    eng::Ref<Character> from(fromChar);
    withDialogTemplate("Dialog/GoodsShopDialog", bool(goodsShopDlg), false, [self, from](const eng::GameObject* tmpl) {
        BaseScene* s = self.get();
        GoodsShopDialog* dlg = ensureDialog(*s, s->goodsShopDlg, tmpl);
        if (!dlg) return;
        s->assignUISiblingIndex(&dlg->gameObject(), 0, nullptr);
        dlg->show(from.get());
    });
}

// ---------------------------------------------------------------- the reward pop-up

void BaseScene::showObtainDlg(int moneyNum, int gemNum, int materialNum, ItemMaterialType aMatType, ItemPtr aItem,
                              MonsterPtr aMonster, MyUtils::MyCallback callback) {
    // Paused here rather than when the pop-up appears, so the world also stands still while the
    // template loads. dialogDidHide resumes it after the last reward, and showObtainWithTemplate
    // does so if no dialog can be made.
    pause(false);
    ObtainDialog::Request r;
    r.moneyNum = moneyNum;
    r.gemNum = gemNum;
    r.materialNum = materialNum;
    r.matType = aMatType;
    // The request carries plain pointers. They stay valid because its callback, copied along with
    // it, holds the shared ones.
    r.item = aItem.get();
    r.monster = aMonster.get();
    // The item and the monster live at least until their pop-up has hidden.
    r.callback = [callback = std::move(callback), aItem, aMonster] {
        if (callback) callback();
    };
    eng::Ref<BaseScene> self(this);
    // Every request waits for the template: each is owed its pop-up and its callback.
    withDialogTemplate("Dialog/ObtainDialog", bool(obtainDlg), true, [self, r](const eng::GameObject* tmpl) {
        self->showObtainWithTemplate(r, false, tmpl);
    });
}

void BaseScene::showObtainDlg(const eng::Sprite* aSprite, MyUtils::MyCallback callback) {
    ObtainDialog::Request r;
    r.sprite = aSprite;
    r.callback = std::move(callback);
    eng::Ref<BaseScene> self(this);
    // Both forms wait under the same name, so a money reward followed by a sprite during one load
    // are handed over in that order.
    withDialogTemplate("Dialog/ObtainDialog", bool(obtainDlg), true, [self, r](const eng::GameObject* tmpl) {
        self->showObtainWithTemplate(r, true, tmpl);
    });
}

// A null template means either that the dialog already exists or that the load failed; obtainDlg
// tells the two apart.
void BaseScene::showObtainWithTemplate(const ObtainDialog::Request& r, bool bSpriteForm, const eng::GameObject* tmpl) {
    // A failed load has already been reported: no second warning for it.
    ObtainDialog* dlg = obtainDlg || tmpl ? ensureDialog(*this, obtainDlg, tmpl) : nullptr;
    if (!dlg) {
        // Nothing can show: the scene goes on and the caller still gets its callback.
        resume();
        if (r.callback) r.callback();
        return;
    }
    assignUISiblingIndex(&dlg->gameObject(), 1, nullptr);
    if (bSpriteForm) dlg->show(r.sprite, r.callback);
    else dlg->show(r.moneyNum, r.gemNum, r.materialNum, r.matType, r.item, r.monster, r.callback);
}

// A reward is pending from the moment it waits for its template until the dialog is no longer
// busy.
bool BaseScene::isObtainDlgPending() const {
    if (obtainDlg && obtainDlg->isBusy()) return true;
    // Looked up with find, since operator[] would add an entry and cannot be used in a const
    // method.
    auto it = dialogLoads_.find("Dialog/ObtainDialog");
    return it != dialogLoads_.end() && !it->second.requests.empty();
}

// ---------------------------------------------------------------- all at once

void BaseScene::hideAllDialogs() {
    MyDialog::clearVisibleDialogs(true);
    // A reward that waited its turn came up while everything closed: it takes its place in the
    // visible stack and over its alert mask again, which the closing took from it.
    if (ObtainDialog* reward = obtainDlg.get(); reward && (reward->isAnimating() || reward->isVisible())) {
        // A pop-up still in its animation counts as well as one that is fully visible.
        MyDialog::addVisibleDialog(reward);
        showAlertMask();
    }
}

// ---------------------------------------------------------------- the dialog hooks

std::vector<MyDialog*> BaseScene::getCurrVisibleDialogs() {
    // The base scene's dialogs come first, then this scene's in the fixed order below, which says
    // nothing about which was opened last.
    std::vector<MyDialog*> out = MyScene::getCurrVisibleDialogs();
    auto add = [&out](MyDialog* d) {
        if (d && d->isVisible()) out.push_back(d);
    };
    add(monsterHandbookDlg.get());
    add(monsterListDlg.get());
    add(monsterInfoDlg.get());
    add(monsterEqDlg.get());
    add(monsterAIDlg.get());
    add(materialDlg.get());
    add(journalDlg.get());
    add(playerInfoDlg.get());
    add(itemListDlg.get());
    add(obtainDlg.get());
    add(goodsShopDlg.get());
    add(achDlg.get());
    add(gemExchangeDlg.get());
    return out;
}

void BaseScene::dialogWillHide(MyDialog* dlg) {
    MyScene::dialogWillHide(dlg);
    if (!dlg) return;
    // Resolved before anything is hidden, and null unless the info dialog is visible, so the
    // branches below need no further test.
    MonsterInfoDialog* info = visible(monsterInfoDlg) ? monsterInfoDlg.get() : nullptr;
    if (dlg == monsterListDlg.get()) {
        // Only the info dialog is closed here. The equipment and AI dialogs depend on it and are
        // handled in its own branch.
        if (info) info->hide(AM::Unknown);
    } else if (dlg == monsterInfoDlg.get()) {
        if (visible(monsterEqDlg)) monsterEqDlg->hide(AM::Unknown);
        if (visible(monsterAIDlg)) monsterAIDlg->hide(AM::Unknown);
    } else if (dlg == monsterEqDlg.get() || dlg == monsterAIDlg.get()) {
        // A child closing leaves the info dialog open and only tells it which one is going.
        if (info) info->childDlgWillHide(dlg);
    }
}

void BaseScene::hideInventoryDialogs() {
    if (visible(monsterListDlg)) monsterListDlg->hide(AM::Unknown);
    if (visible(itemListDlg)) itemListDlg->hide(AM::Unknown);
}

void BaseScene::dialogDidHide(MyDialog* dlg) {
    MyScene::dialogDidHide(dlg);
    // Its opener paused the scene. A reward still waiting for the pop-up keeps the scene paused
    // until the last one has hidden.
    if (dlg && obtainDlg && dlg == obtainDlg.get() && !obtainDlg->isBusy()) resume();
    // The character is told only when no pop-up is left, so moving from one dialog to another does
    // not end the conversation. The reference is cleared afterwards so that it is told once.
    if (!isShowingPopupDlg() && player && player->interactingChar) {
        player->interactingChar->dialogDidHide();
        player->interactingChar.reset();
    }
}

// ---------------------------------------------------------------- references and the rules' rewards

void BaseScene::visitDialogRefs(const eng::RefVisitor& v) {
    // A new dialog field needs a line here and one in getCurrVisibleDialogs. The two templates at
    // the end are held by the scene but are not dialogs to show.
    v(monsterHandbookDlg);
    v(monsterListDlg);
    v(monsterInfoDlg);
    v(monsterEqDlg);
    v(monsterAIDlg);
    v(materialDlg);
    v(journalDlg);
    v(playerInfoDlg);
    v(itemListDlg);
    v(obtainDlg);
    v(goodsShopDlg);
    v(achDlg);
    v(gemExchangeDlg);
    v(monsterSpriteTemplate);
    v(monsterInfoDlgTemplate);
}

namespace {
// The game rules' reward request handed to a scene and not yet hidden there: the rules' queue
// waits for it before it shows the next one.
struct RulesReward {
    bool open = false;
    // Only compared with the scene being destroyed, never followed, so it may outlive that scene.
    const BaseScene* scene = nullptr;
};
RulesReward& rulesReward() {
    static RulesReward r;
    return r;
}
// The constant exists for its initializer, which registers the reset at start-up; its value is not
// read.
[[maybe_unused]] const bool kResetRulesReward = eng::Statics::onReset([] { rulesReward() = {}; });

void finishRulesReward() {
    // Cleared before the queue is told, because the queue may hand over its next reward within
    // that call, and clearing afterwards would wipe the new record.
    rulesReward() = {};
    ObtainRequestQueue::didHideObtainDlg();
}
}  // namespace

void BaseScene::showRulesReward(const ObtainRequest& r) {
    // Recorded before the pop-up is requested, since a failure can run the callback inside
    // showObtainDlg.
    rulesReward() = {true, this};
    showObtainDlg(r.moneyNum, r.gemNum, r.materialNum, r.matType, r.item, r.monster, [] {
        // If onDestroyed has already finished this reward, a late callback must not move the queue
        // on a second time.
        if (rulesReward().open) finishRulesReward();
    });
}

void BaseScene::onDestroyed() {
    MyScene::onDestroyed();
    // The pop-up's callback may not come once its scene is gone, so the queue is released here.
    // The comparison keeps an old scene from ending a reward that was since given to a new one.
    if (rulesReward().open && rulesReward().scene == this) finishRulesReward();
}
