/*
 * Fills the controls from a monster's preference record and routes the player's changes back to
 * it. show takes the record once the base has accepted, fillDisplay copies it into the toggles and
 * sliders, and hide has the record check its chances before letting go of it. A slider move runs
 * through onSliderValueChanged, which finds the row from the selected control, to applyNewValue,
 * which rewrites the list and the sibling sliders. The skill and magic popups build their rows on
 * opening and feed the same path, with a MyCustValue on the row giving list name and index.
 */
#include "game/screens/MonsterAIDialog.hpp"

#include <algorithm>
#include <string>

#include "engine/math/math.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/Const.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/model/Skill.hpp"
#include "game/util/MyCustValue.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"

namespace {

// A percentage from a slider value, and back.
int percentOf(float v) { return eng::roundHalfEvenInt(v * 100.0f); }
// Multiplying by 0.01f and back by 100 can land just beside a whole number, so percentOf must
// round: truncating could turn a stored 29 into 28.
float sliderValueOf(int percent) { return float(percent) * 0.01f; }

eng::GameObject* listOf(const eng::GameObject* panel) {
    return MyUtils::getChild(panel, "Scrollable Panel/Viewport/Display Panel");
}

}  // namespace

// pref is not passed on here, as it is a shared record pointer and not an eng::Ref.
void MonsterAIDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(toggleCustomize);
    v(toggleUseTalent);
    v(actionSettingsPanel);
    v(skillSettingPanel);
    v(magicSettingPanel);
    v(disabledPanel);
    v(lblAcctionSettingsField);
    v(monster);
    v(currShowingPopupPanel);
}

void MonsterAIDialog::onCreate() {
    MyDialog::onCreate();
    // The listeners hold a Ref and test it before the call, so an event that arrives after the
    // dialog is gone does nothing.
    eng::Ref<MonsterAIDialog> self(this);
    if (eng::Toggle* t = toggleCustomize.get())
        t->onValueChanged.addListener([self](bool on) {
            if (self) self->onToggleCustomizeValueChanged(on);
        });
    if (eng::Toggle* t = toggleUseTalent.get())
        t->onValueChanged.addListener([self](bool on) {
            if (self) self->onToggleUseTaletnValueChanged(on);
        });
    // Only the action rows are hooked here. The skill and magic rows do not exist yet and get
    // their listener in showAbilityPanel. An index past the live rows yields null, which
    // listenToSlider ignores.
    if (actionSettingsPanel)
        for (size_t i = 0; i < actionSettingsPanel->transform().childCount(); ++i)
            listenToSlider(getSliderByIndex(actionSettingsPanel.get(), int(i)));
}

void MonsterAIDialog::listenToSlider(eng::Slider* slider) {
    if (!slider) return;
    eng::Ref<MonsterAIDialog> self(this);
    slider->onValueChanged.addListener([self](float v) {
        if (self) self->onSliderValueChanged(v);
    });
}

// ---------------------------------------------------------------- show and hide

bool MonsterAIDialog::show() { return MyDialog::show(); }

bool MonsterAIDialog::show(MonsterSprite* ms, AnimationMode aAnimMode) {
    monster = ms;
    animMode = aAnimMode;
    if (!MyDialog::show()) return false;
    // Must be set before fillDisplay, whose toggle handlers write into pref. A null sprite or data
    // object gives a null record, which fillDisplay reports.
    pref = ms && ms->dataobj ? ms->dataobj->pref : nullptr;
    fillDisplay();
    return true;
}

void MonsterAIDialog::fillDisplay() {
    hideMask();
    for (eng::GameObject* p : {skillSettingPanel.get(), magicSettingPanel.get()})
        if (p) p->setActive(false);
    if (!pref) {
        logWarning("pref data is wrong!");
        return;
    }
    // With notification: a changed state runs the toggles' handlers.
    if (toggleCustomize) toggleCustomize->setIsOn(pref->bCustomize);
    if (toggleUseTalent) toggleUseTalent->setIsOn(pref->bUseTalent);
    // Silent, because the slider handler would otherwise treat the filling as a move by the player
    // and redistribute the list.
    for (size_t i = 0; i < pref->actionChanceList.size(); ++i)
        setSliderValue(actionSettingsPanel.get(), int(i), sliderValueOf(pref->actionChanceList[i]), false);
    // Called even though the toggle's handler does the same: when the toggle already had this
    // state, no change event runs and the rows would keep their old visibility.
    showActionRows(pref->bCustomize);
}

bool MonsterAIDialog::hide(AnimationMode mode) {
    if (!MyDialog::hide(mode)) return false;
    // The check has to come before the reset, while the record is still reachable. If the base
    // refuses to hide, the record stays bound and editing goes on.
    if (pref) pref->checkAllChanceValue();
    pref.reset();
    return true;
}

// The disabled panel is the opposite of the action rows, so exactly one of the two sides shows.
void MonsterAIDialog::showActionRows(bool bCustomize) {
    if (lblAcctionSettingsField) lblAcctionSettingsField->setActive(bCustomize);
    if (actionSettingsPanel) actionSettingsPanel->setActive(bCustomize);
    if (disabledPanel) disabledPanel->setActive(!bCustomize);
}

// ---------------------------------------------------------------- toggles

void MonsterAIDialog::onToggleCustomizeValueChanged(bool value) {
    if (pref) pref->bCustomize = value;
    SoundManager::playClick(1);
    showActionRows(value);
}

void MonsterAIDialog::onToggleUseTaletnValueChanged(bool value) {
    if (pref) pref->bUseTalent = value;
    SoundManager::playClick(1);
}

// ---------------------------------------------------------------- sliders

eng::Slider* MonsterAIDialog::getSliderByIndex(const eng::GameObject* container, int index) {
    if (!container || index < 0) return nullptr;
    // Rows of a rebuild in this frame are still there until the frame ends: they are not counted.
    int i = 0;
    for (const auto& row : container->children()) {
        // Rows going away do not use up an index: with three dying rows followed by two new ones,
        // index 0 is the first new row. A live row without a slider does count, and gives null.
        if (row->goingAway()) continue;
        if (i++ < index) continue;
        eng::GameObject* slider = MyUtils::getChild(row.get(), "Slider");
        return slider ? slider->get<eng::Slider>() : nullptr;
    }
    return nullptr;
}

void MonsterAIDialog::updateSliderLabel(const eng::Slider* slider) {
    if (!slider) {
        logWarning("slider is null!");
        return;
    }
    // The label is a sibling of the slider, so it is looked up through the row they share.
    const eng::Transform* row = slider->transform().parent();
    if (eng::GameObject* label = row ? MyUtils::getChild(&row->gameObject(), "Value") : nullptr)
        MyUtils::changeText(label, std::to_string(percentOf(slider->value)) + "%");
}

void MonsterAIDialog::setSliderValue(const eng::GameObject* container, int index, float value, bool bNotify) {
    eng::Slider* slider = getSliderByIndex(container, index);
    if (!slider) return;
    if (bNotify) slider->setValue(value);
    else slider->setValueSilently(value);
    // A silent change runs no handler, so the label has to be brought up to date by hand.
    updateSliderLabel(slider);
}

std::vector<int>* MonsterAIDialog::listNamed(std::string_view name) const {
    if (!pref) return nullptr;
    if (name == "Action") return &pref->actionChanceList;
    if (name == "Skill") return &pref->skillChanceList;
    if (name == "Magic") return &pref->magicChanceList;
    return nullptr;
}

void MonsterAIDialog::onSliderValueChanged(float value) {
    // The event carries a value but not its slider, so the row is taken from the selected control.
    // This is why sibling sliders are set silently: an event from one of them would be booked on
    // the selected row.
    eng::GameObject* selected = eng::UiEvents::selected();
    if (!selected || !selected->get<eng::Slider>()) return;
    const eng::Transform* row = selected->transform().parent();
    if (!row) return;
    const eng::Transform* container = row->parent();
    // num1 is the row's place in the list and str1 the name that listNamed understands. A row
    // without the holder is ignored.
    const MyCustValue* holder = row->gameObject().get<MyCustValue>();
    if (!container || !holder) return;
    applyNewValue(&container->gameObject(), holder->num1, value, listNamed(holder->str1));
}

// Example: {50, 30, 20} with row 0 moved to 0.6 gives a = 60, rest = 50 and left = 40, so the
// others become 30/50 x 40 = 24 and 20/50 x 40 = 16. The sum can drift by rounding: with row 0 at
// 50 and three equal others, each gets 16.67, rounded to 17, and the list sums to 101 until the
// check in hide.
void MonsterAIDialog::applyNewValue(const eng::GameObject* container, int k, float v, std::vector<int>* list) {
    const int n = list ? int(list->size()) : 0;
    if (!list || k < 0 || k >= n) {
        logWarning("prefChanceList is null or index exceeds");
        return;
    }
    std::vector<int>& L = *list;
    const int a = percentOf(v);
    // Moves too small to change the whole percentage stop here, so the other rows are not shared
    // out and rounded again for nothing.
    if (a == L[size_t(k)]) return;
    L[size_t(k)] = a;
    // Only the label is written for the moved row; its slider stays where the player holds it.
    if (eng::Slider* slider = getSliderByIndex(container, k)) {
        const eng::Transform* row = slider->transform().parent();
        if (eng::GameObject* label = row ? MyUtils::getChild(&row->gameObject(), "Value") : nullptr)
            MyUtils::changeText(label, std::to_string(a) + "%");
    }
    // Summed before the loop below overwrites the old values, so that the shares are all measured
    // against the same total.
    int rest = 0;
    for (int j = 0; j < n; ++j)
        if (j != k) rest += L[size_t(j)];
    const float left = float(100 - a);
    for (int j = 0; j < n; ++j) {
        if (j == k) continue;
        // Shares of the old values, the division first; with nothing to share from, equal parts.
        const float share = rest > 0 ? float(L[size_t(j)]) / float(rest) * left : 1.0f / float(n - 1) * left;
        L[size_t(j)] = std::clamp(eng::roundHalfEvenInt(share), 0, 100);
        setSliderValue(container, j, sliderValueOf(L[size_t(j)]), false);
    }
}

// ---------------------------------------------------------------- skill and magic panels

void MonsterAIDialog::doAdjustSkillSettings() {
    const Monster* m = monster && monster->dataobj ? monster->dataobj.get() : nullptr;
    std::vector<std::string> icons;
    if (m)
        for (const SkillPtr& s : m->getActiveSkills())
            if (s) icons.push_back(s->getIconName());
    // The panel gets a copy of the chances for display. Later edits reach the record through
    // listNamed, not through this copy. Without a record the rows show 0.
    showAbilityPanel(skillSettingPanel.get(), icons, pref ? pref->skillChanceList : std::vector<int>{});
}

void MonsterAIDialog::doAdjustMagicSettings() {
    const Monster* m = monster && monster->dataobj ? monster->dataobj.get() : nullptr;
    std::vector<std::string> icons;
    if (m)
        for (const MagicPtr& g : m->magics)
            if (g) icons.push_back(g->getIconName());
    showAbilityPanel(magicSettingPanel.get(), icons, pref ? pref->magicChanceList : std::vector<int>{});
}

// Rebuilds the rows from the template on each opening, then unfolds the panel. The rows' handlers
// depend on num1 matching the row's place among the live children of the list.
void MonsterAIDialog::showAbilityPanel(eng::GameObject* panel, const std::vector<std::string>& icons,
                                       const std::vector<int>& chances) {
    if (!panel) return;
    eng::GameObject* list = listOf(panel);
    eng::GameObject* tmpl = MyUtils::getChild(panel, "Template Block");
    if (list && tmpl) {
        // The template is switched off before it is cloned, so the copies start hidden and appear
        // only once they are filled.
        tmpl->setActive(false);
        MyUtils::removeAllChildren(list);
        const float h = MyUtils::getBoundarySize(tmpl).y;
        const int rows = int(icons.size());
        if (eng::UiRect* lr = eng::uiRectOf(*list)) {
            // There is one gap fewer than rows: three rows of height 40 with a gap of 5 need 45 x
            // 3 - 5 = 130. No rows give 0 instead of a negative height.
            lr->setSizeDelta({lr->sizeDelta().x, rows > 0 ? (h + ROW_GAP) * float(rows) - ROW_GAP : 0});
            lr->setAnchoredPosition({lr->anchoredPosition().x, 0});  // back to the top
        }
        for (int i = 0; i < rows; ++i) {
            eng::GameObject* row = eng::instantiate(*tmpl, &list->transform());
            row->setName("Block " + std::to_string(i + 1));
            MyDialog::hangListRow(*row, i, h, ROW_GAP);
            const std::string& iconName = icons[size_t(i)];
            const eng::Sprite* sprite =
                iconName.empty() ? nullptr : MyUtils::getSpriteFromSheet(iconName, Const::SPRITE_SHEET_MAGIC_ICON);
            if (eng::GameObject* img = MyUtils::getChild(row, "Image Mask/Image")) MyUtils::changeSprite(img, sprite);
            // A row past the end of its list shows 0; moving it is refused with a warning.
            const int chance = size_t(i) < chances.size() ? chances[size_t(i)] : 0;
            // The new row is the last live child, so index i finds it even while rows of the
            // previous opening are still waiting to be destroyed.
            listenToSlider(getSliderByIndex(list, i));
            setSliderValue(list, i, sliderValueOf(chance), false);
            // Only the index is set; the list name in str1 is whatever the template carries.
            if (auto* holder = row->get<MyCustValue>()) holder->num1 = i;
            row->setActive(true);
        }
        if (eng::GameObject* empty = MyUtils::getChild(panel, "Empty Text")) empty->setActive(rows == 0);
    }
    showMask();
    panel->setActive(true);
    eng::Transform& t = panel->transform();
    // Starts flat and grows to full height, so the scale is reset on each opening whatever the
    // last closing left behind.
    t.localScale = {1, 0, 1};
    eng::tw::scaleY(t, 1, POPUP_DURATION);
    currShowingPopupPanel = panel;
    SoundManager::play("dialog_show_sound");
}

// The immediate form switches the panel off at once, without tween or sound. The other folds it
// first, so the panel remains active until the tween ends.
void MonsterAIDialog::hidePopupPanel(eng::GameObject* panel, bool bImmediately) {
    if (!panel) return;
    hideMask();
    if (bImmediately) {
        panel->setActive(false);
        return;
    }
    eng::Transform& t = panel->transform();
    t.localScale = {1, 1, 1};
    // The panel may be destroyed while the tween runs, so the callback goes through a Ref instead
    // of the raw pointer.
    eng::Ref<eng::GameObject> ref(panel);
    eng::tw::scaleY(t, 0, POPUP_DURATION).onComplete([ref] {
        if (eng::GameObject* g = ref.get()) g->setActive(false);
    });
    SoundManager::play("dialog_hide_sound");
}

void MonsterAIDialog::doClickMask() {
    MyDialog::doClickMask();
    // Both popups go at once, without the folding tween.
    for (eng::GameObject* p : {skillSettingPanel.get(), magicSettingPanel.get()})
        if (p) p->setActive(false);
}

bool MonsterAIDialog::processEscFunc() {
    // currShowingPopupPanel is not cleared on closing, so whether a popup is open is read from its
    // active state. With none open the result is false and nothing is closed.
    if (eng::GameObject* p = currShowingPopupPanel.get(); p && p->activeSelf()) {
        hidePopupPanel(p, false);
        return true;
    }
    return false;
}
