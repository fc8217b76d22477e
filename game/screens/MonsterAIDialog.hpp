#pragma once
// MonsterAIDialog: how one of the player's monsters behaves when the computer acts for it in
// battle - whether its own settings apply, whether it uses its talent when it can, and the three
// chance lists (actions, active skills, magics), each meant to sum to 100. Moving one slider
// shares the rest among the others of its list in proportion to their old values; the lists are
// evened out to exactly 100 when the dialog closes. Edits go straight into the monster's record.
#include <vector>

#include "engine/core/object.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/scene/MyDialog.hpp"

class MonsterSprite;
namespace eng {
class Slider;
class Toggle;
}  // namespace eng

class MonsterAIDialog : public eng::ComponentT<MonsterAIDialog, MyDialog> {
public:
    static constexpr float POPUP_DURATION = 0.3f;
    static constexpr float ROW_GAP = 5;

    eng::Ref<eng::Toggle> toggleCustomize, toggleUseTalent;
    eng::Ref<eng::GameObject> actionSettingsPanel, skillSettingPanel, magicSettingPanel, disabledPanel;
    eng::Ref<eng::GameObject> lblAcctionSettingsField;
    eng::Ref<MonsterSprite> monster;
    MonsterPrefPtr pref;
    eng::Ref<eng::GameObject> currShowingPopupPanel;

    // Hooks the toggles and the action sliders to their handlers.
    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // Shows the monster's preferences; false when the base refuses.
    bool show(MonsterSprite* ms, AnimationMode aAnimMode);
    bool show() override;
    using MyDialog::show;
    // Evens the three lists out and lets go of the record.
    bool hide(AnimationMode mode) override;
    void doClickMask() override;
    void initBlocks() override {}
    bool processEscFunc() override;

    // ---- Handlers of the controls (the toggles' and sliders' change events, the two buttons).
    void onToggleCustomizeValueChanged(bool value);
    void onToggleUseTaletnValueChanged(bool value);
    void onSliderValueChanged(float value);
    void doAdjustSkillSettings();
    void doAdjustMagicSettings();

    // ---- Parts, open for tests.
    // The slider of the container's row index, none past its rows.
    static eng::Slider* getSliderByIndex(const eng::GameObject* container, int index);
    static void setSliderValue(const eng::GameObject* container, int index, float value, bool bNotify);
    // Sets row k of list to round(v x 100) and shares the rest among the other rows.
    void applyNewValue(const eng::GameObject* container, int k, float v, std::vector<int>* list);
    void hidePopupPanel(eng::GameObject* panel, bool bImmediately);
    // The list a row's value holder names: "Action", "Skill", "Magic"; none for another name.
    std::vector<int>* listNamed(std::string_view name) const;

    ENG_MESSAGES(MonsterAIDialog, MyDialog, ENG_MSG(onSliderValueChanged), ENG_MSG(doAdjustSkillSettings),
                 ENG_MSG(doAdjustMagicSettings))

private:
    void fillDisplay();
    void showActionRows(bool bCustomize);
    static void updateSliderLabel(const eng::Slider* slider);
    void listenToSlider(eng::Slider* slider);
    // One row per ability, with its icon and the chance of the same place in the list.
    void showAbilityPanel(eng::GameObject* panel, const std::vector<std::string>& icons, const std::vector<int>& chances);
};
