/*
 * Runs the message pop-ups on top of MyDialog's show and hide. Showing first asks MyDialog, which
 * refuses during an animation, and then fills in the text, places an optional custom panel and
 * fits the height to both. Okay and cancel start the hide and run their own callback straight
 * after, while onHideCB waits for didHide at the end of the hide. The confirmation adds a flag so
 * that one show gets one answer; the prompt adds an input field with its focus and text. Settings
 * that show resets, such as bHideable, have to be made after show.
 */
#include "game/scene/MyAlertDialog.hpp"

#include <algorithm>

#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyUtils.hpp"

namespace {
eng::GameObject* childOf(const eng::GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    eng::Transform* t = parent->transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

// The button's child "Text" shows the given label, or the localised default key.
void labelButton(eng::GameObject* btn, const std::optional<std::string>& text, const char* defaultKey) {
    if (!btn) return;
    // An empty optional picks the default key, while a given but empty string is kept and blanks
    // the label.
    MyUtils::changeChildText(btn, text ? *text : MyUtils::getString(defaultKey).value_or(std::string()), "Text");
}
}  // namespace

// ---------------------------------------------------------------- alert

void MyAlertDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(desc);
    v(btnOkay);
    v(custPanel);
    v(iconTriangle);
}

void MyAlertDialog::onCreate() {
    MyDialog::onCreate();
    // Zero scale keeps the dialog invisible until show, since isVisible needs both x and y above
    // zero.
    transform().localScale = {0, 0, transform().localScale.z};
}

void MyAlertDialog::onFixedStep() {
    MyDialog::onFixedStep();
    // MyDialog::onFixedStep has just counted closableRemain down. A step from 0.06 to 0.04 lands
    // in this window: the icon comes on, and -999 ends the delay, so the branch does not run
    // again.
    if (closableRemain > 0 && closableRemain <= 0.05f && iconTriangle) {
        iconTriangle->setActive(true);
        closableRemain = -999;
    }
}

// Above zero, MyDialog::hide refuses until the count has run out; zero or less blocks nothing and
// leaves the icon as it is.
void MyAlertDialog::setClosableDelay(float val) {
    closableRemain = val;
    if (val > 0 && iconTriangle) iconTriangle->setActive(false);
}

bool MyAlertDialog::show(const std::string& msg, eng::TextAnchor alignment, const std::optional<std::string>& buttonText,
                         eng::GameObject* aCustPanel) {
    (void)buttonText;  // the okay button keeps its template label
    if (!MyDialog::show()) return false;
    // Set again on an accepted show, so setHideable(false) has to come after it.
    bHideable = true;
    if (desc) {
        MyUtils::changeText(desc.get(), msg);
        if (auto* t = desc->get<eng::Text>()) t->alignment = alignment;
    }
    eng::UiRect* r = eng::uiRectOf(gameObject());
    // The width can shrink but not grow: with a maxWidth of 800, 900 becomes 800 and 600 stays.
    // This comes before adjustContentHeight measures the text.
    if (r) RectTransformExtensions::SetSize(*r, {std::min(r->size().x, maxWidth), r->size().y});
    if (aCustPanel && aCustPanel != custPanel.get()) {
        // The new panel takes over the old slot's parent and y, so both are read before the slot
        // is destroyed. It is centred across: a dialog 800 wide and a panel 500 wide give x = 150.
        eng::GameObject* slot = custPanel.get();
        eng::Transform* parent = slot ? slot->transform().parent() : &transform();
        const float slotY = slot ? slot->transform().localPosition.y : 0;
        aCustPanel->transform().setParent(parent, false);
        aCustPanel->transform().localScale = {1, 1, 1};
        const float dlgW = r ? r->size().x : 0;
        const float panelW = MyUtils::getBoundarySize(aCustPanel).x;
        if (eng::UiRect* pr = eng::uiRectOf(*aCustPanel))
            RectTransformExtensions::SetPositionOfPivot(*pr, {(dlgW - panelW) / 2, slotY});
        if (slot) eng::destroy(slot);
        custPanel = aCustPanel;
        aCustPanel->setActive(true);
        MyUtils::setRaycastTarget(aCustPanel, false);
        for (auto& ch : aCustPanel->children()) MyUtils::setRaycastTarget(ch.get(), false);
    } else if (!aCustPanel && custPanel) {
        // With the panel inactive, adjustContentHeight counts 20 in place of the panel's height.
        custPanel->setActive(false);
    }
    adjustContentHeight();
    return true;
}

float MyAlertDialog::getDescriptionHeight() const { return desc ? MyUtils::getActualHeight(desc.get()) : 0; }

// Example: an offset of 90, 100 of text, no active panel (20) and a button 60 high give 270; with
// the prompt's offset of 130 it is 310.
void MyAlertDialog::adjustContentHeight() {
    const float h = getDescriptionHeight();
    if (desc)
        if (eng::UiRect* dr = eng::uiRectOf(*desc)) RectTransformExtensions::SetHeight(*dr, h);
    const float p = (custPanel && custPanel->activeSelf()) ? MyUtils::getBoundarySize(custPanel.get()).y : 20;
    const float btnH = btnOkay ? MyUtils::getBoundarySize(btnOkay.get()).y : 0;
    if (eng::UiRect* r = eng::uiRectOf(gameObject())) RectTransformExtensions::SetHeight(*r, totalHeightOffset + h + p + btnH);
}

bool MyAlertDialog::hide(AnimationMode mode) {
    // bHideable is tested first, so a locked dialog starts no animation and keeps the scene's
    // alert mask.
    if (!bHideable || !MyDialog::hide(mode)) return false;
    if (MyScene* s = scene.get()) s->hideAlertMask();
    return true;
}

void MyAlertDialog::doOkay() { hide(AnimationMode::Unknown); }

// The base call has already cleared bAnimating, so a show from the callback is not refused for
// that reason. The custom panel is emptied before the callback, as doing it afterwards would wipe
// content the callback had just put there.
void MyAlertDialog::didHide() {
    MyDialog::didHide();
    if (custPanel) {
        MyUtils::removeAllChildren(custPanel.get());
        if (eng::UiRect* r = eng::uiRectOf(*custPanel)) RectTransformExtensions::SetHeight(*r, 0);
    }
    if (onHideCB) {
        // The callback may open the next alert, which replaces onHideCB.
        std::function<void()> cb = static_cast<const std::function<void()>&>(onHideCB);  // a Callback copy is empty
        cb();
    }
}

// ---------------------------------------------------------------- confirmation

bool MyConfirmDialog::show(const std::string& msg, eng::TextAnchor alignment,
                           const std::optional<std::string>& buttonOkayText,
                           const std::optional<std::string>& buttonCancelText, eng::GameObject* aCustPanel,
                           bool aPlaySoundEffect) {
    (void)aPlaySoundEffect;
    if (!MyAlertDialog::show(msg, alignment, std::nullopt, aCustPanel)) return false;
    // Cleared after an accepted show; a refused one leaves the earlier answer standing.
    bAnswered = false;
    labelButton(btnOkay.get(), buttonOkayText, "S_YES");
    labelButton(btnCancel.get(), buttonCancelText, "S_NO");
    return true;
}

void MyConfirmDialog::doOkay() {
    hide(AnimationMode::Unknown);
    if (bAnswered) return;
    // Set before the callback runs, so that a new request made inside it can clear the flag
    // without having it set again here.
    bAnswered = true;
    if (onOkayCB) {
        std::function<void()> cb = static_cast<const std::function<void()>&>(onOkayCB);
        cb();
    }
}

// Shares bAnswered with doOkay. The dialog's doClose() also leads here, so closing counts as
// cancelling.
void MyConfirmDialog::doCancel() {
    hide(AnimationMode::Unknown);
    if (bAnswered) return;
    bAnswered = true;
    if (onCancelCB) {
        std::function<void()> cb = static_cast<const std::function<void()>&>(onCancelCB);
        cb();
    }
}

// ---------------------------------------------------------------- prompt

void MyPromptDialog::visitRefs(const eng::RefVisitor& v) {
    MyAlertDialog::visitRefs(v);
    v(btnCancel);
    v(inputer);
}

bool MyPromptDialog::show(const std::string& msg, eng::TextAnchor alignment,
                          const std::optional<std::string>& buttonOkayText,
                          const std::optional<std::string>& buttonCancelText, eng::GameObject* aCustPanel,
                          bool aPlaySoundEffect) {
    (void)aPlaySoundEffect;
    // Has to precede the base show, which already uses the offset in adjustContentHeight.
    totalHeightOffset = 130;
    if (!MyAlertDialog::show(msg, alignment, std::nullopt, aCustPanel)) return false;
    labelButton(btnOkay.get(), buttonOkayText, "S_OKAY");
    labelButton(btnCancel.get(), buttonCancelText, "S_CANCEL");
    if (eng::InputField* in = inputer.get()) {
        in->characterLimit = maxLength;
        eng::UiEvents::setSelected(&in->gameObject());
    }
    return true;
}

bool MyPromptDialog::hide(AnimationMode mode) {
    // Focus is dropped before the base decides, so a refused hide takes it from the input too.
    eng::UiEvents::setSelected(nullptr);
    return MyAlertDialog::hide(mode);
}

// The callback runs even when hide is refused. After setHideable(false) the dialog stays up while
// the callback judges the text; to close it, the callback needs setHideable(true) before hide.
void MyPromptDialog::doOkay() {
    hide(AnimationMode::Unknown);
    if (onOkayCB) {
        std::function<void(MyPromptDialog*, const std::string&)> cb =
            static_cast<const std::function<void(MyPromptDialog*, const std::string&)>&>(onOkayCB);
        cb(this, getInputtedText());
    }
}

void MyPromptDialog::doCancel() {
    hide(AnimationMode::Unknown);
    if (onCancelCB) {
        std::function<void()> cb = static_cast<const std::function<void()>&>(onCancelCB);
        cb();
    }
}

void MyPromptDialog::setMaxLength(int n) {
    // Kept as well as applied, because show writes maxLength to the field again.
    maxLength = n;
    if (eng::InputField* in = inputer.get()) in->characterLimit = n;
}

std::string MyPromptDialog::getInputtedText() const { return inputer ? inputer->text : std::string(); }

void MyPromptDialog::setInputtedText(const std::string& text) {
    if (eng::InputField* in = inputer.get()) in->setText(text);
}

void MyPromptDialog::setPlaceholderText(const std::string& text) {
    eng::GameObject* ph = inputer ? childOf(&inputer->gameObject(), "Placeholder") : nullptr;
    if (!ph) {
        logWarning("the input field has no Placeholder!");
        return;
    }
    MyUtils::changeText(ph, text);
}

void MyPromptDialog::hideCancelButton() {
    // show does not turn the button back on.
    if (btnCancel) btnCancel->setActive(false);
}
