// The scene's pop-ups, masks and indicators: lazily made from the common templates, placed in the
// canvas's draw order and wired to the scene.
#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyLoadingIndicator.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/FlyingText.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyAnimatingTextMaskBlock.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyPressingIndicator.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/SmoothCamera2D.hpp"

namespace {
// Null in, null out: a missing parent and a missing child look the same to the caller, which
// checks only the result.
eng::GameObject* childOf(const eng::GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    eng::Transform* t = parent->transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

// Binds a click of the object's button (its own or its first child's) to fn.
void bindClick(eng::GameObject& obj, std::function<void()> fn) {
    // The object's own button comes first, then one found in its children. Without either, fn is
    // dropped and nothing is bound.
    eng::Button* b = obj.get<eng::Button>();
    if (!b) b = obj.getInChildren<eng::Button>(true);
    if (b) b->onClick.addListener(std::move(fn));
}
}  // namespace

// ---------------------------------------------------------------- template loads

void MyScene::loadCommonTemplate(const std::string& name, std::function<void(const eng::GameObject*)> done) {
    loadTemplate(name, "Common", std::move(done));
}

void MyScene::loadTemplate(const std::string& name, std::string_view subDir,
                           std::function<void(const eng::GameObject*)> done) {
    // The same lines as MyUtils::loadTemplateAsync, which tells its callback only of success: the
    // scene must also hear of a failure so that its next request loads again.
    const std::string key = MyUtils::templateKey(name, subDir);
    // The key is an owned string built from name and subDir before this call, so the string_view
    // need not outlive it. The callback keeps its own copy for the log lines.
    eng::Addressables::loadTemplate(key, [key, done = std::move(done)](eng::LoadStatus status, const eng::GameObject* proto) {
        if (status == eng::LoadStatus::Failed) {
            MyUtils::logWarning("load template failed! filepath: " + key);
            // Cleared so that done has a single sign of failure to test, whatever pointer came
            // with the failed status.
            proto = nullptr;
        } else if (!proto) {
            MyUtils::logWarning("cannot get the template data! filepath: " + key);
        }
        // Called on failure too, with null. withPopup() depends on this to clear its loading flag;
        // otherwise a failed template would never be asked for again.
        if (done) done(proto);
    });
}

void MyScene::withPopup(const std::string& name, const std::function<bool()>& made,
                        std::function<void(const eng::GameObject&)> create, std::function<void()> request,
                        std::string_view subDir) {
    // Once the object exists the request runs inside this call, before withPopup() returns.
    // Otherwise it runs when the load reports back, so callers must not count on the pop-up being
    // there right after the call.
    if (made()) {
        request();
        return;
    }
    PendingLoad& p = pendingLoads_[name];
    // Two alerts raised before the dialog has loaded show only the second one. The first request
    // is destroyed along with the callbacks it captured, so those are not called.
    p.request = std::move(request);  // the newest request wins
    if (p.loading) return;
    // Set before the load starts, so the flag is already right if the callback arrives at once.
    // Later requests then only replace the waiting one.
    p.loading = true;
    eng::Ref<MyScene> self(this);
    loadTemplate(name, subDir, [self, name, create = std::move(create)](const eng::GameObject* proto) {
        MyScene* s = self.get();
        // Because this check comes first, the create functions can use their scene reference
        // without testing it again. The request functions do test it, as well as the object they
        // work on.
        if (!s) return;
        PendingLoad& pl = s->pendingLoads_[name];
        pl.loading = false;
        // The request is moved out and the entry cleared before create and the request run. Either
        // of them may therefore queue a new request under the same name without it being wiped
        // here. The explicit null is needed because a moved-from std::function has no guaranteed
        // value.
        std::function<void()> req = std::move(pl.request);
        pl.request = nullptr;
        if (!proto) return;  // shows nothing; the next request loads again
        // Must precede the request, which looks up the object that create stores in the scene. If
        // create could not store it, the request finds nothing and returns, and the next call
        // loads again because made() is still false.
        create(*proto);
        if (req) req();
    });
}

void MyScene::replacePendingRequest(const std::string& name, std::function<void()> request) {
    auto it = pendingLoads_.find(name);
    // Acts only during a load. With no entry, or after the load has ended, the request is dropped,
    // so callers deal with an existing object themselves.
    if (it != pendingLoads_.end() && it->second.loading) it->second.request = std::move(request);
}

eng::GameObject* MyScene::instantiateUnderCanvas(const eng::GameObject& proto) {
    // The scene's canvas becomes the parent. The pop-up creators and the two mask loaders go
    // through here, while the spotlight is made without a parent.
    return eng::instantiate(proto, UICanvas.get(), false);
}

// ---------------------------------------------------------------- masks and draw order

void MyScene::loadFromTemplate() {
    // Masks are loaded ahead of use and not through withPopup(), so no request waits for them. The
    // callbacks check the scene, the prototype and the field again, since any of these may have
    // changed during the load; a mask set meanwhile is kept and no second one is made.
    eng::Ref<MyScene> self(this);
    if (!bgMask) {
        loadCommonTemplate("BgMask", [self](const eng::GameObject* proto) {
            MyScene* s = self.get();
            if (!s || !proto || s->bgMask) return;
            eng::GameObject* g = s->instantiateUnderCanvas(*proto);
            s->bgMask = g;
            g->setActive(false);
            // Behind every other UI object.
            g->transform().setAsFirstSibling();
            g->transform().setPosition({s->screenSize.x / 2, s->screenSize.y / 2, 0});
            // Zero insets on all four sides stretch the mask over its whole parent.
            MyUtils::setRTLeftRightBottomTop(g, 0, 0, 0, 0);
        });
    }
    if (!alertMask) {
        loadCommonTemplate("AlertMask", [self](const eng::GameObject* proto) {
            MyScene* s = self.get();
            if (!s || !proto || s->alertMask) return;
            eng::GameObject* g = s->instantiateUnderCanvas(*proto);
            s->alertMask = g;
            g->setActive(false);
            MyUtils::setRTLeftRightBottomTop(g, 0, 0, 0, 0);
            bindClick(*g, [self] {
                if (self) self->onClickAlertMask();
            });
        });
    } else {
        // A mask that came with the scene data has no listener from the load above, so it gets the
        // same click binding here.
        bindClick(*alertMask, [self] {
            if (self) self->onClickAlertMask();
        });
    }
}

void MyScene::showMask() {
    // Does nothing while the mask has not arrived, and the show is not remembered. The other three
    // mask switches work the same way.
    if (bgMask) bgMask->setActive(true);
}
void MyScene::hideMask() {
    if (bgMask) bgMask->setActive(false);
}
void MyScene::showAlertMask() {
    if (alertMask) alertMask->setActive(true);
}
void MyScene::hideAlertMask() {
    if (alertMask) alertMask->setActive(false);
}

void MyScene::onClickAlertMask() {
    // Only a visible alert is closed by a click on the mask. Confirm and prompt use the same mask
    // but are not touched here, so they wait for an answer.
    if (alertDlg && alertDlg->isVisible()) alertDlg->hide(MyDialog::AnimationMode::Unknown);
}

void MyScene::assignUISiblingIndex(eng::GameObject* obj, int offset, eng::GameObject* refObj) {
    if (!obj) return;
    eng::Transform& t = obj->transform();
    if (refObj) {
        const int own = t.siblingIndex(), ref = refObj->transform().siblingIndex();
        // Taking obj out from below refObj moves refObj one place down, while taking it from above
        // does not, so the passed offset depends on where obj is now. With offset 0 and refObj at
        // 4, an object at 7 passes 1 and an object at 2 passes 0.
        MyUtils::assignUISiblingIndex(obj, refObj, own > ref ? offset + 1 : offset);
        return;
    }
    if (eng::GameObject* am = alertMask.get()) {
        const int maskIdx = am->transform().siblingIndex();
        // With offset 0, an object that is already below the mask keeps its place. One above it
        // takes the mask's index and pushes the mask up: with the mask at 4 and the object at 6,
        // the object goes to 4 and the mask to 5.
        if (offset != 0) MyUtils::assignUISiblingIndex(obj, am, offset);
        else if (t.siblingIndex() > maskIdx) t.setSiblingIndex(maskIdx);
        return;
    }
    if (eng::GameObject* bm = bgMask.get()) {
        // Reached only without an alert mask. The added 1 puts even offset 0 above the background
        // mask, so the object is not covered by it.
        MyUtils::assignUISiblingIndex(obj, bm, offset + 1);
        return;
    }
    t.setAsLastSibling();
}

// ---------------------------------------------------------------- dialog wiring

void MyScene::setupDialog(MyDialog* dlg) {
    if (!dlg) {
        logWarning("dlg parameter is null!");
        return;
    }
    // Activated so that its creation hook has run before the observers are bound.
    dlg->gameObject().setActive(true);
    eng::Ref<MyScene> self(this);
    // The observers hold a Ref to the scene and test it on each call, because the dialog may
    // report after the scene has gone. They call the virtual hooks, so a derived scene's overrides
    // are reached. Binding replaces any observers set earlier on this dialog.
    dlg->willShowCB = [self](MyDialog* d) {
        if (self) self->dialogWillShow(d);
    };
    dlg->willHideCB = [self](MyDialog* d) {
        if (self) self->dialogWillHide(d);
    };
    dlg->didShowCB = [self](MyDialog* d) {
        if (self) self->dialogDidShow(d);
    };
    dlg->didHideCB = [self](MyDialog* d) {
        if (self) self->dialogDidHide(d);
    };
    // Back to inactive, so that a prepared dialog stays unseen until its first show.
    dlg->gameObject().setActive(false);
}

void MyScene::dialogWillShow(MyDialog* dlg) {
    // The alert does without the background mask because its request shows the alert mask itself.
    // Every other dialog gets the background mask here, so confirm and prompt have both.
    if (dlg != static_cast<MyDialog*>(alertDlg.get())) showMask();
}

void MyScene::dialogDidHide(MyDialog* dlg) {
    (void)dlg;
    // The mask is shared by the dialogs. It goes only when the last one has closed, else closing
    // one of two would uncover the scene behind the other.
    if (!isShowingPopupDlg()) hideMask();
}

void MyScene::prepareMessageDialog(MyAlertDialog& dlg) {
    // Set before setupDialog() activates the object, so the dialog already knows its scene at that
    // point.
    dlg.scene = this;
    MyUtils::setRTLeftRightBottomTop(&dlg.gameObject(), MyAlertDialog::PADDING_X, MyAlertDialog::PADDING_X,
                                     MyAlertDialog::PADDING_Y, MyAlertDialog::PADDING_Y);
    setupDialog(&dlg);
    // Offset 1 puts the dialog above the alert mask, if there is one. The requests repeat this at
    // every show, because the mask may have arrived later or the order may have changed since.
    assignUISiblingIndex(&dlg.gameObject(), 1);
}

// ---------------------------------------------------------------- the "S_" rule

std::string MyScene::popupText(const std::string& key) {
    // rfind with start position 0 is a prefix test. "S_X" is looked up as "Popup/S_X" and falls
    // back to "S_X" itself when there is no such string, so a missing entry shows its key instead
    // of an empty pop-up.
    if (key.rfind("S_", 0) == 0) return MyUtils::getString("Popup/" + key).value_or(key);
    return key;
}

// ---------------------------------------------------------------- alert

void MyScene::alert(const std::string& key, eng::TextAnchor alignment, std::function<void()> callback,
                    const std::optional<std::string>& buttonText, eng::GameObject* custPanel, bool bPlaySoundEffect,
                    float delayLeave) {
    (void)bPlaySoundEffect;  // the okay button keeps its template label and no sound plays
    const std::string text = popupText(key);
    // The panel is carried as a Ref and read again when the request runs, which may be after a
    // load. If it has been destroyed by then, the dialog gets null and not a dangling pointer.
    eng::Ref<eng::GameObject> panel(custPanel);
    eng::Ref<MyScene> self(this);
    withPopup(
        "AlertDialog", [this] { return bool(alertDlg); },
        [self](const eng::GameObject& proto) {
            MyScene* s = self.get();
            eng::GameObject* g = s->instantiateUnderCanvas(proto);
            auto* dlg = g->get<MyAlertDialog>();
            // A template without the component leaves alertDlg empty, so the waiting request shows
            // nothing and the next alert loads the template again.
            if (!dlg) {
                logWarning("the template AlertDialog has no alert dialog!");
                return;
            }
            s->alertDlg = dlg;
            s->prepareMessageDialog(*dlg);
        },
        [self, text, alignment, callback = std::move(callback), buttonText, panel, delayLeave]() mutable {
            // This function is mutable because it moves the callback out of its capture, so it is
            // good for one run only. withPopup() keeps to that: it either runs the request at once
            // or hands it over once after the load.
            MyScene* s = self.get();
            MyAlertDialog* dlg = s ? s->alertDlg.get() : nullptr;
            if (!dlg) return;
            s->assignUISiblingIndex(&dlg->gameObject(), 1);
            s->showAlertMask();
            dlg->setClosableDelay(delayLeave);
            // Overwrites the callback of the previous alert, since a single dialog object serves
            // all of them. An alert raised while another is still up replaces that one's callback
            // as well.
            dlg->onHideCB = std::move(callback);
            dlg->show(text, alignment, buttonText, panel.get());
        });
}

void MyScene::alert(const std::string& key, std::function<void()> callback, const std::optional<std::string>& buttonText,
                    eng::GameObject* custPanel, bool bPlaySoundEffect, float delayLeave) {
    alert(key, eng::TextAnchor::MiddleCenter, std::move(callback), buttonText, custPanel, bPlaySoundEffect, delayLeave);
}

void MyScene::alertNoMoney() { alert("S_ALERT_MONEY_IS_NOT_ENOUGH", eng::TextAnchor::MiddleCenter, {}, std::nullopt, nullptr, false, -1); }

// Builds a 500 wide panel for the custom area of a dialog, with an optional object on the left and
// an optional text to its right. Both are children of the returned panel, which the caller passes
// on as custPanel. With neither, the panel is empty and transparent.
eng::GameObject* MyScene::makeCustPanel(eng::GameObject* custObj, const std::optional<std::string>& custText, float h) {
    eng::GameObject* panel = MyUtils::createUIPanel(MyColor::transparent);
    panel->setName("Cust Panel");
    if (eng::UiRect* r = eng::uiRectOf(*panel)) r->setSizeDelta({500, h});
    float a = 0;
    if (custObj) {
        custObj->transform().setParent(&panel->transform(), false);
        if (eng::UiRect* r = eng::uiRectOf(*custObj)) {
            // Anchors and pivot at (0, 0) make the object's position that of its lower left
            // corner, which the centring sums below count on.
            r->setAnchors({0, 0}, {0, 0});
            r->setPivot({0, 0});
        } else {
            logWarning("the custom object has no UI rectangle!");
        }
        custObj->transform().localScale = {1, 1, 1};
        // Measured after the scale is set to 1, because the width at the old scale would give the
        // wrong position. An object 60 wide without text goes to (500 - 60) / 2 = 220.
        a = MyUtils::getBoundarySize(custObj).x;
        custObj->transform().localPosition = {(500 - a) / 2, 0, 0};
    }
    if (custText) {
        eng::GameObject* txt = MyUtils::createUITextObject(*custText, MyColor::white, int(h));
        txt->setName("Cust Text");
        txt->transform().setParent(&panel->transform(), false);
        if (eng::UiRect* r = eng::uiRectOf(*txt)) {
            r->setAnchors({0, 0}, {0, 0});
            r->setPivot({0, 0});
            r->setSizeDelta({400, h});
        }
        txt->transform().localScale = {1, 1, 1};
        if (auto* t = txt->get<eng::Text>()) {
            // Best fit lets the font shrink from h down to 16 until the text fits the 400 by h
            // box. It has to be set before the width is measured below, as the fitted size decides
            // that width.
            t->bestFit = true;
            t->minSize = 16;
            t->maxSize = int(h);
        }
        const float t = MyUtils::getActualWidth(txt);
        // Icon and text centred as one group with a 10 px gap.
        const float x0 = (500 - (a + t + 10)) / 2;
        // With an object 60 wide and a text 130 wide, x0 is (500 - 200) / 2 = 150. The object
        // moves from its centred place to 150, and the text starts at 150 + 60 + 10 = 220.
        if (custObj) {
            custObj->transform().localPosition = {x0, 0, 0};
            txt->transform().localPosition = {x0 + a + 10, 0, 0};
        } else {
            txt->transform().localPosition = {x0, 0, 0};
        }
    }
    return panel;
}

void MyScene::alertCust(const std::string& key, std::function<void()> callback, const eng::Sprite* sprite,
                        const std::optional<std::string>& custText, float custPanelH, float delayLeave) {
    eng::GameObject* img = MyUtils::createImageObject(sprite);
    // Without an image object the null goes on to the overload below, where makeCustPanel() leaves
    // the icon out. With one, the icon is a square as high as the panel.
    if (img) {
        img->setName("Cust Icon");
        if (eng::UiRect* r = eng::uiRectOf(*img)) r->setSizeDelta({custPanelH, custPanelH});
    }
    alertCust(key, std::move(callback), img, custText, custPanelH, delayLeave);
}

void MyScene::alertCust(const std::string& key, std::function<void()> callback, eng::GameObject* custObj,
                        const std::optional<std::string>& custText, float custPanelH, float delayLeave) {
    eng::GameObject* panel = makeCustPanel(custObj, custText, custPanelH);
    alert(key, eng::TextAnchor::MiddleCenter, std::move(callback), std::nullopt, panel, false, delayLeave);
}

void MyScene::hideAlert() {
    // Acts only on a dialog that has been made. The request of an alert still waiting for its
    // template is left in place.
    if (alertDlg) alertDlg->hide(MyDialog::AnimationMode::Unknown);
}
bool MyScene::isShowingAlert() const { return alertDlg && alertDlg->isVisible(); }

// ---------------------------------------------------------------- confirmation

void MyScene::confirm(const std::string& key, eng::TextAnchor alignment, std::function<void()> okCB,
                      std::function<void()> cancelCB, const std::optional<std::string>& buttonOkayText,
                      const std::optional<std::string>& buttonCancelText, eng::GameObject* custPanel,
                      bool bPlaySoundEffect) {
    (void)bPlaySoundEffect;
    // Resolved when confirm() is called, so the text belongs to the moment of the request even if
    // the dialog appears only after a load.
    const std::string text = popupText(key);
    eng::Ref<eng::GameObject> panel(custPanel);
    eng::Ref<MyScene> self(this);
    withPopup(
        "ConfirmDialog", [this] { return bool(confirmDlg); },
        [self](const eng::GameObject& proto) {
            MyScene* s = self.get();
            eng::GameObject* g = s->instantiateUnderCanvas(proto);
            auto* dlg = g->get<MyConfirmDialog>();
            if (!dlg) {
                logWarning("the template ConfirmDialog has no confirm dialog!");
                return;
            }
            s->confirmDlg = dlg;
            s->prepareMessageDialog(*dlg);
        },
        [self, text, alignment, okCB = std::move(okCB), cancelCB = std::move(cancelCB), buttonOkayText,
         buttonCancelText, panel]() mutable {
            MyScene* s = self.get();
            MyConfirmDialog* dlg = s ? s->confirmDlg.get() : nullptr;
            if (!dlg) return;
            s->assignUISiblingIndex(&dlg->gameObject(), 1);
            s->showAlertMask();
            // Both callbacks are replaced at every question, also by empty ones. This keeps an
            // earlier question's answer from running for the new one on the reused dialog.
            dlg->onCancelCB = std::move(cancelCB);
            dlg->onOkayCB = std::move(okCB);
            dlg->bAnswered = false;  // a new question may be answered once
            dlg->show(text, alignment, buttonOkayText, buttonCancelText, panel.get(), true);
        });
}

void MyScene::confirm(const std::string& key, std::function<void()> okCB, std::function<void()> cancelCB,
                      const std::optional<std::string>& buttonOkayText, const std::optional<std::string>& buttonCancelText,
                      eng::GameObject* custPanel, bool bPlaySoundEffect) {
    confirm(key, eng::TextAnchor::MiddleCenter, std::move(okCB), std::move(cancelCB), buttonOkayText, buttonCancelText,
            custPanel, bPlaySoundEffect);
}

void MyScene::confirmCust(const std::string& key, std::function<void()> okCB, std::function<void()> cancelCB,
                          const eng::Sprite* sprite, const std::optional<std::string>& custText, float custPanelH) {
    eng::GameObject* img = MyUtils::createImageObject(sprite);
    if (img) {
        img->setName("Cust Icon");
        if (eng::UiRect* r = eng::uiRectOf(*img)) r->setSizeDelta({custPanelH, custPanelH});
    }
    confirmCust(key, std::move(okCB), std::move(cancelCB), img, custText, custPanelH);
}

void MyScene::confirmCust(const std::string& key, std::function<void()> okCB, std::function<void()> cancelCB,
                          eng::GameObject* custObj, const std::optional<std::string>& custText, float custPanelH) {
    // The panel is made at once, even if the dialog must still load. confirm() carries it as a Ref
    // until then. The missing button texts go on as nullopt.
    eng::GameObject* panel = makeCustPanel(custObj, custText, custPanelH);
    confirm(key, eng::TextAnchor::MiddleCenter, std::move(okCB), std::move(cancelCB), std::nullopt, std::nullopt, panel,
            true);
}

void MyScene::hideConfirm() {
    if (confirmDlg) confirmDlg->hide(MyDialog::AnimationMode::Unknown);
}
bool MyScene::isShowingConfirm() const { return confirmDlg && confirmDlg->isVisible(); }
void MyScene::doConfirmOkay() {
    // The visibility test also covers a dialog that has not been made, so the pointer is valid
    // here. A call made while no question is up is ignored.
    if (isShowingConfirm()) confirmDlg->doOkay();
}
void MyScene::doConfirmCancel() {
    if (isShowingConfirm()) confirmDlg->doCancel();
}

// ---------------------------------------------------------------- prompt

void MyScene::prompt(const std::string& key, const std::string& text, int maxLength,
                     const std::optional<std::string>& placeHolder, PromptOkCallback okCB, std::function<void()> cancelCB,
                     const std::optional<std::string>& buttonOkayText, const std::optional<std::string>& buttonCancelText,
                     eng::GameObject* custPanel, bool bPlaySoundEffect, bool bDisableCancel) {
    eng::Ref<eng::GameObject> panel(custPanel);
    eng::Ref<MyScene> self(this);
    withPopup(
        "PromptDialog", [this] { return bool(promptDlg); },
        [self](const eng::GameObject& proto) {
            MyScene* s = self.get();
            eng::GameObject* g = s->instantiateUnderCanvas(proto);
            auto* dlg = g->get<MyPromptDialog>();
            if (!dlg) {
                logWarning("the template PromptDialog has no prompt dialog!");
                return;
            }
            s->promptDlg = dlg;
            s->prepareMessageDialog(*dlg);
            // The lift comes after prepareMessageDialog(), whose insets place the rectangle and
            // would otherwise override it. A dialog at height 0 ends at 200 on the normal layout,
            // at 180 on the wide one and stays at 0 on others.
            if (MyUtils::isPlatformMobile()) {
                // Above the on-screen keyboard; only at creation.
                float up = 0;
                if (GameManager::getResolutionType() == CommonConst::ResolutionType::Normal) up = 200;
                else if (GameManager::getResolutionType() == CommonConst::ResolutionType::Wide) up = 180;
                eng::Vec3 p = g->transform().localPosition;
                g->transform().localPosition = {p.x, p.y + up, p.z};
            }
        },
        [self, key, text, maxLength, placeHolder, okCB = std::move(okCB), cancelCB = std::move(cancelCB), buttonOkayText,
         buttonCancelText, panel, bPlaySoundEffect, bDisableCancel]() mutable {
            MyScene* s = self.get();
            MyPromptDialog* dlg = s ? s->promptDlg.get() : nullptr;
            if (!dlg) return;
            s->assignUISiblingIndex(&dlg->gameObject(), 1);
            s->showAlertMask();
            // Unlike alert and confirm, the key is turned into text here, when the prompt is
            // shown, and not when it is requested.
            dlg->show(popupText(key), eng::TextAnchor::MiddleCenter, buttonOkayText, buttonCancelText, panel.get(),
                      bPlaySoundEffect);
            dlg->onCancelCB = std::move(cancelCB);
            dlg->onOkayCB = std::move(okCB);
            // Text and length limit are written at every prompt because the dialog is reused and
            // would otherwise still hold the previous values. The text goes in before the limit.
            dlg->setInputtedText(text);
            dlg->setMaxLength(maxLength);
            // A missing or empty placeholder leaves the one the dialog already has.
            if (placeHolder && !placeHolder->empty()) dlg->setPlaceholderText(*placeHolder);
            if (bDisableCancel) {
                dlg->hideCancelButton();
                dlg->bHideable = false;
            }
        });
}

void MyScene::prompt(const std::string& key, PromptOkCallback okCB) {
    // The short form starts with an empty input, a limit of 999, no cancel callback and the
    // default buttons, and it can be cancelled.
    prompt(key, "", 999, std::nullopt, std::move(okCB), {}, std::nullopt, std::nullopt, nullptr, true, false);
}

void MyScene::hidePrompt() {
    if (promptDlg) promptDlg->hide(MyDialog::AnimationMode::Unknown);
}
bool MyScene::isShowingPrompt() const { return promptDlg && promptDlg->isVisible(); }
void MyScene::doPromptOkay() {
    if (isShowingPrompt()) promptDlg->doOkay();
}
void MyScene::doPromptCancel() {
    if (isShowingPrompt()) promptDlg->doCancel();
}
// Counts the prompt too, although the name mentions only the other two.
bool MyScene::isShowingAlertOrConfirm() const { return isShowingAlert() || isShowingConfirm() || isShowingPrompt(); }

// ---------------------------------------------------------------- growl

void MyScene::growl(const std::string& key, bool bPlaySoundEffect, float duration) {
    const std::string text = popupText(key);
    eng::Ref<MyScene> self(this);
    withPopup(
        "GrowlMessage", [this] { return bool(growlDlg); },
        [self](const eng::GameObject& proto) {
            MyScene* s = self.get();
            eng::GameObject* g = s->instantiateUnderCanvas(proto);
            auto* gm = g->get<GrowlMessage>();
            if (!gm) {
                logWarning("the template GrowlMessage has no growl message!");
                return;
            }
            s->growlDlg = gm;
            g->setActive(true);
            // Placed once, at creation, 5 pixels in from the far corner: a 1280 by 720 screen
            // gives (1275, 715). Later growls change only the draw order, the text and the
            // duration.
            g->transform().setPosition({s->screenSize.x - 5, s->screenSize.y - 5, 0});
        },
        [self, text, bPlaySoundEffect, duration] {
            MyScene* s = self.get();
            GrowlMessage* gm = s ? s->growlDlg.get() : nullptr;
            if (!gm) return;
            s->assignUISiblingIndex(&gm->gameObject(), 1);
            gm->show(text, duration);
            // Played inside the request, so a growl that waits for its template sounds when it
            // appears, and one replaced by a newer growl makes no sound.
            if (bPlaySoundEffect) SoundManager::play("popup_message_sound");
        });
}

// ---------------------------------------------------------------- loading and pressing indicators

void MyScene::showLoadingIndicator(float duration, bool bLoop) {
    if (loadingIndicator && loadingIndicator->gameObject().activeSelf()) return;  // keeps its own settings
    eng::Ref<MyScene> self(this);
    withPopup(
        "LoadingIndicator", [this] { return bool(loadingIndicator); },
        [self](const eng::GameObject& proto) {
            MyScene* s = self.get();
            eng::GameObject* g = s->instantiateUnderCanvas(proto);
            // Stays empty when the template lacks the component. The request then returns early,
            // and the next show loads again.
            s->loadingIndicator = g->get<MyLoadingIndicator>();
            g->setActive(true);
        },
        [self, duration, bLoop] {
            MyScene* s = self.get();
            MyLoadingIndicator* ind = s ? s->loadingIndicator.get() : nullptr;
            if (!ind) return;
            ind->gameObject().setActive(true);
            // The settings are written before show() starts the indicator. They come from the
            // newest request, so several calls during the load end with the last duration and loop
            // flag.
            ind->duration = duration;
            ind->bLoop = bLoop;
            ind->show();
        });
}

void MyScene::hideLoadingIndicator() {
    // An existing indicator is hidden directly and the replacement below then has no load to act
    // on. During the first load it is the other way round. If no show was ever asked, neither step
    // does anything.
    if (loadingIndicator) loadingIndicator->hide();
    // Hidden before its template arrived: it arrives hidden.
    eng::Ref<MyScene> self(this);
    replacePendingRequest("LoadingIndicator", [self] {
        if (self && self->loadingIndicator) self->loadingIndicator->hide();
    });
}

void MyScene::autoHideLoading(float delay, MyUtils::MyCallback callback) {
    eng::Ref<MyScene> self(this);
    // The delay is not given a key, so the caller has no name by which to stop it. When it ends,
    // mask and indicator are hidden first and the callback runs after them, so whatever it shows
    // is not hidden again by this step.
    delayProcess(delay, [self, callback = std::move(callback)] {
        if (MyScene* s = self.get()) {
            s->hideMask();
            s->hideLoadingIndicator();
        }
        if (callback) callback();
    });
}

bool MyScene::isPressingIndicatorVisible() const {
    const MyPressingIndicator* p = pressingIndicator.get();
    // All three must hold: the indicator has been made, it is active together with its parents,
    // and its component is enabled. An object that is active with a disabled component counts as
    // hidden.
    return p && p->gameObject().activeInHierarchy() && p->enabled();
}

void MyScene::showPressingIndicator(eng::Vec2 pos) {
    eng::Ref<MyScene> self(this);
    withPopup(
        "PressingIndicator", [this] { return bool(pressingIndicator); },
        [self](const eng::GameObject& proto) {
            MyScene* s = self.get();
            eng::GameObject* g = s->instantiateUnderCanvas(proto);
            s->pressingIndicator = g->get<MyPressingIndicator>();
            g->setActive(true);
            g->transform().setAsLastSibling();
        },
        [self, pos] {
            MyScene* s = self.get();
            MyPressingIndicator* p = s ? s->pressingIndicator.get() : nullptr;
            if (!p) return;
            p->gameObject().setActive(true);
            // Repeated at each show, not only at creation, because pop-ups made since then were
            // added to the same canvas and would cover it.
            p->transform().setAsLastSibling();
            p->show(pos);
        });
}

void MyScene::hidePressingIndicator() {
    if (pressingIndicator) pressingIndicator->hide();
}

// ---------------------------------------------------------------- waiting block and spotlight

void MyScene::showAnimatingTextMaskBlock(const std::string& text, float width, bool bAutoHide) {
    eng::Ref<MyScene> self(this);
    withPopup(
        "AnimatingTextMaskBlock", [this] { return bool(animatingTextMaskBlock); },
        [self](const eng::GameObject& proto) {
            MyScene* s = self.get();
            s->animatingTextMaskBlock = s->instantiateUnderCanvas(proto);
        },
        [self, text, width, bAutoHide] {
            // The whole restart is one request, so a first show after a load and a repeated show
            // on the existing block go the same way.
            if (MyScene* s = self.get()) s->restartAnimatingTextMaskBlock(text, width, bAutoHide);
        });
}

void MyScene::restartAnimatingTextMaskBlock(const std::string& text, float width, bool bAutoHide) {
    eng::GameObject* block = animatingTextMaskBlock.get();
    if (!block) return;
    if (auto* behaviour = block->get<MyAnimatingTextMaskBlock>()) {
        // The counters start again from zero, so that a reused block does not go on from the
        // middle of its last animation.
        behaviour->counter = 0;
        behaviour->elapsedTime = 0;
        // A width of zero or less keeps the width the block already has, which may come from an
        // earlier text.
        if (width > 0) behaviour->setWidth(width);
        behaviour->displayText = text;
    }
    // Writes the text straight into the child as well. displayText above is only the behaviour's
    // own copy.
    MyUtils::changeChildText(block, text, "Text");
    block->setActive(true);
    if (eng::GameObject* icon = childOf(block, "Icon"))
        if (auto* rotater = icon->get<MyRotater>()) rotater->begin();
    if (bAutoHide) {
        eng::Ref<MyScene> self(this);
        // Hides the block one second after this restart. No key is given, so a restart within that
        // second does not cancel the earlier hide: with shows at 0 s and 0.6 s, the hide due at 1
        // s still runs.
        delayProcess(1, [self] {
            if (self) self->hideAnimatingTextMaskBlock();
        });
    }
}

void MyScene::hideAnimatingTextMaskBlock() {
    if (animatingTextMaskBlock) animatingTextMaskBlock->setActive(false);
    // The empty function cancels a show that is waiting for the template. The template still
    // arrives and the block is made, but no text is started on it.
    replacePendingRequest("AnimatingTextMaskBlock", {});
}

void MyScene::loadTargetedMask(MyUtils::MyCallback then) {
    eng::Ref<MyScene> self(this);
    withPopup(
        "TargetedMask", [this] { return bool(targetedMask); },
        [self](const eng::GameObject& proto) {
            MyScene* s = self.get();
            // Without a parent, since the spotlight is placed in world units by showTargetedMask()
            // and not in canvas pixels.
            eng::GameObject* g = eng::instantiate(proto, nullptr, false);  // a world object
            s->targetedMask = g;
            MyUtils::setOpacity(childOf(g, "Mask"), 0.5f);
        },
        [then = std::move(then)] {
            // Runs at once when the mask exists. During the load a newer call takes its place, so
            // then is not certain to be called, and nothing should wait on it.
            if (then) then();
        });
}

// ---------------------------------------------------------------- pause label and button

void MyScene::showPausedLabel() {
    eng::Ref<MyScene> self(this);
    withPopup(
        "PausedLabel", [this] { return bool(lblPaused); },
        [self](const eng::GameObject& proto) {
            MyScene* s = self.get();
            eng::GameObject* g = s->instantiateUnderCanvas(proto);
            s->lblPaused = g;
            g->setActive(true);
            // Index 1 is directly above the first sibling, the place loadFromTemplate() gives the
            // background mask. The label thus stays below the dialogs further up.
            g->transform().setSiblingIndex(1);
            g->transform().setPosition({s->screenSize.x / 2, s->screenSize.y / 2, 0});
        },
        [self] {
            if (MyScene* s = self.get())
                if (s->lblPaused) s->lblPaused->setActive(true);
        });
}

void MyScene::hidePausedLabel() {
    // Hides a label that exists. The step below covers the other case, a label whose template is
    // still loading, by clearing its request.
    if (lblPaused) lblPaused->setActive(false);
    // A label still on its way must not appear after the resume.
    auto it = pendingLoads_.find("PausedLabel");
    if (it != pendingLoads_.end()) it->second.request = nullptr;
}

void MyScene::updatePauseButton(bool bPause) {
    // The base scene returns null here, so without an override of getPauseButton() the icon update
    // does nothing.
    eng::GameObject* btn = getPauseButton();
    if (!btn) return;
    // bPause names the action the button offers next, not the current state: true shows the pause
    // icon while the game runs, false the play icon while it is paused.
    const eng::Sprite* sprite = MyUtils::getSpriteFromSheet(bPause ? "btn_pause" : "btn_play");
    if (eng::GameObject* image = childOf(btn, "Image")) MyUtils::changeSprite(image, sprite);
}

void MyScene::doSwitchPause() {
    // Once the scene is being left, the button neither changes the pause state nor plays its
    // sound.
    if (bLeaving) return;
    SoundManager::play("pause_sound");
    if (bPaused) {
        // The label goes before resume(), which also drops a label that is still loading. The
        // button is updated last in both branches, with true after a resume and false after a
        // pause.
        hidePausedLabel();
        resume();
        updatePauseButton(true);
    } else {
        pause(true);
        updatePauseButton(false);
    }
}


// ---------------------------------------------------------------- camera and indicators

void MyScene::moveCamera(eng::Vec2 endPos) { moveCamera(endPos, MyUtils::getWorldSize()); }

void MyScene::moveCamera(eng::Vec2 endPos, eng::Vec2 aWorldSize) {
    (void)aWorldSize;
    // Checks the mainCamera field, not the camera found by getCamera(). Only a target is set here;
    // the follower does the moving. Use setCameraPosition() to place the camera at once.
    SmoothCamera2D* follower = mainCamera ? mainCamera->gameObject().get<SmoothCamera2D>() : nullptr;
    if (!follower) {
        logWarning("there is no SmoothCamera2D component!");
        return;
    }
    follower->setTargetPosition(endPos);
}

void MyScene::setCameraPosition(eng::Vec2 endPos) {
    if (!mainCamera) return;
    if (auto* follower = mainCamera->gameObject().get<SmoothCamera2D>()) {
        // With a follower the position goes through it and not straight to the transform, so that
        // the follower knows of the jump.
        follower->setPosition(endPos);
        return;
    }
    eng::Transform& t = mainCamera->transform();
    // The depth is kept: a camera at z -10 moved to (3, 4) ends at (3, 4, -10). Writing 0 would
    // change its distance from the scene.
    t.setPosition({endPos.x, endPos.y, t.position().z});
}

void MyScene::showFlyingTextMesh(const std::string& text, eng::Vec2 pos, int fontSize, eng::Color color, float distance,
                                 float duration, bool bAutoResize, int sortingOrder, FlyingCallback callback) {
    FlyingText::createInstanceWithTextMesh(text, {pos.x, pos.y, 0}, fontSize, color, distance, duration, uiLayer.get(),
                                           bAutoResize, sortingOrder, std::move(callback));
}

void MyScene::showFlyingRichMeshText(const std::string& templateName, const std::string& text, eng::Vec2 pos,
                                     int fontSize, eng::Color color, float distance, float duration, bool bAutoResize,
                                     int sortingOrder, FlyingCallback callback) {
    FlyingText::createInstanceWithRichMeshText(templateName, text, {pos.x, pos.y, 0}, fontSize, color, distance, duration,
                                               uiLayer.get(), bAutoResize, sortingOrder, std::move(callback));
}

void MyScene::showFlyingText(const std::string& text, eng::Vec2 pos, int fontSize, eng::Color color, float distance,
                             float duration, bool bAutoResize, bool bBold, FlyingCallback callback) {
    // This variant goes under the canvas, while the mesh and sprite variants go under uiLayer. It
    // takes a bold flag where they take a sorting order.
    FlyingText::createInstanceWithText(text, {pos.x, pos.y, 0}, fontSize, color, distance, duration, UICanvas.get(),
                                       bAutoResize, bBold, std::move(callback));
}

void MyScene::showFlyingSprite(const eng::Sprite* sprite, eng::Vec2 pos, float scale, bool bCreateShadow, float distance,
                               float duration, bool bAutoResize, int sortingOrder, FlyingCallback callback) {
    FlyingSprite::createInstance(sprite, {pos.x, pos.y, 0}, scale, distance, duration, uiLayer.get(), bCreateShadow,
                                 bAutoResize, sortingOrder, std::move(callback));
}

void MyScene::hideIndicator(eng::GameObject* indicator, bool bClearTarget) {
    // Only deactivated: the indicator stays in indicatorList until clearIndicators() destroys it.
    if (indicator) indicator->setActive(false);
    else logWarning("there is no indicator object!");
    // Done even when the indicator is null, so a caller can open the click gate in any case. With
    // false, clicks remain limited to the indicated target although its finger is no longer
    // visible.
    if (bClearTarget) indicatedTarget.reset();
}
