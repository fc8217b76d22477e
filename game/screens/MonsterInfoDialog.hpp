#pragma once
// MonsterInfoDialog: the one detail sheet of a monster. It always shows a battle actor: the live
// one in battle (values under its effects), elsewhere a hidden actor the scene wraps around a saved
// record. It fills portrait, name, level, the potentials radar, the basic attributes, the gauges,
// the derived values, the element bars, the effects and the hate and protector marks; it opens
// the skill, magic and extra-attribute lists, the learning panel (skill upgrades and the talent,
// paid with skill points), the info and help panels, rename, the favourite flag and the two child
// dialogs (equipment, behaviour) through the scene.
//
// Renaming and learning are offered only outside battle and only for a monster the player owns
// (one of the saved or captured monsters): any other, such as an arena fighter, shows as in
// battle, since what is done to it would be lost with it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/scene/MyDialog.hpp"

class MonsterSprite;

class MonsterInfoDialog : public eng::ComponentT<MonsterInfoDialog, MyDialog> {
public:
    static constexpr const char* ATTR_COLOR_VALUE = "#EEE";
    static constexpr eng::Color EFFECT_POSTIVE_COLOR = eng::Color::fromBytes(59, 248, 46, 255);
    static constexpr eng::Color EFFECT_NEGATIVE_COLOR = eng::Color::fromBytes(248, 70, 46, 255);
    static constexpr eng::Color DISABLED_TEXT_COLOR = eng::Color::fromBytes(100, 100, 100, 255);
    static constexpr eng::Color DISABLED_TEXT_COLOR2 = eng::Color::fromBytes(60, 60, 60, 255);
    static constexpr float DISABLED_OPACITY = 0.3f;
    static constexpr eng::Color FAVORITE_ON_COLOR = eng::Color::fromBytes(219, 44, 44, 255);
    static constexpr eng::Color FAVORITE_OFF_COLOR = eng::Color::fromBytes(202, 173, 134, 255);
    static constexpr float RADAR_REDRAW_DELAY = 0.03f;
    static constexpr float LIST_REFRESH_DELAY = 0.1f;
    static constexpr float FLASH_DURATION = 1.0f;
    static constexpr int TIP_MAX_COUNT = 99;
    static constexpr int TIP_SHOWN_COUNT = 3;

    // Scene objects set in the template.
    eng::Ref<eng::GameObject> lblName, lblLevel, lblTotalAttrs;
    eng::Ref<eng::GameObject> picture;
    eng::Ref<eng::GameObject> basicAttrPanel, conditionPanel;
    eng::Ref<eng::GameObject> lblDamage, lblCriticalHit, lblDodge, lblApRestore, lblPhyResist, lblMagResist;
    eng::Ref<eng::GameObject> effectPanel, effectTemplateBlock;
    eng::Ref<eng::GameObject> elementalPanel;
    eng::Ref<eng::GameObject> gridEarth, gridWater, gridFire, gridWind;
    eng::Ref<eng::GameObject> skillsPanel, magicsPanel, extraAttrPanel, learningPanel;
    eng::Ref<eng::GameObject> tutorialElemental, tutorialBasicAttr;
    eng::Ref<eng::GameObject> infoPanel, skillInfoPanel, magicInfoPanel, expInfoPanel, talentInfoPanel;
    eng::Ref<eng::GameObject> btnTalent, btnAI, btnFavorite, btnRename, btnLearning;
    eng::Ref<eng::GameObject> hatePanel, protectorPanel;
    eng::Ref<eng::GameObject> monsterEqDlgTemplate, monsterAIDlgTemplate;

    // State.
    eng::Ref<MonsterSprite> monster;
    eng::Ref<eng::GameObject> currShowingPopupPanel;
    AnimationMode popupPanelAnimMode = AnimationMode::Immediately;
    bool bProcessingBattle = false;

    // A row of a pop-up list: "level", "iconName", "fullname", "value", "cost".
    using Row = std::map<std::string, std::string>;

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // Fills and shows the sheet; false with "ms is null!" without an actor or its monster, false
    // when the base show refuses.
    bool show(MonsterSprite* ms);
    // The plain show of the base, without refilling.
    bool show() override;
    using MyDialog::show;
    bool hide(AnimationMode mode) override;
    void doClickMask() override;
    void initBlocks() override {}
    bool processEscFunc() override;

    void updateDisplay();
    void updateAttrPanel();
    void updateName();
    // The equipment or behaviour dialog starts to hide while the sheet shows.
    void childDlgWillHide(MyDialog* dlg);

    // ---- Handlers the template's buttons call by name.
    void doShowElementalTutorial();
    void doShowBasicAttrTutorial();
    void doHideInfoPanel();
    void doShowExpInfo();
    void doClickSkillBlock(int index);
    void doClickMagicBlock(int index);
    void doClickTalentBlock(int displayMode);
    void doShowSkills();
    void doShowMagics();
    void doShowExtraAttr();
    void doShowLearningPanel();
    void doUpgradeSkill(int index);
    void doUpgradeTalent();
    void doRename();
    void doSwitchFavorite();
    void doShowEquipment();
    void doShowAISettingDialog();

    // ---- Parts, open for the screens that share them and for tests.
    std::vector<eng::GameObject*> buildPopupPanel(eng::GameObject* targetPanel, const std::vector<Row>& rows, float gap);
    void showLearningPanel(AnimationMode mode, int highlightedIndex);
    void showPopupPanel(eng::GameObject* panel, AnimationMode mode);
    void hidePopupPanel(eng::GameObject* panel, AnimationMode mode);
    void showInfoPanel(eng::GameObject* target, const eng::GameObject* block, float offsetX, float offsetY);
    void hideAllTutorialAndInfoPanels();
    // Rename and learning are withheld: a battle was live at show, or the player does not own it.
    bool isShownAsInBattle() const;
    // One of the saved or captured monsters.
    static bool isOwnedByPlayer(const Monster* m);

    // ---- Texts.
    // Field name, two blanks, the value in the value colour, one blank.
    static std::string derivedLabel(const std::string& fieldKey, const std::string& value);
    // A per-mille rate with one decimal and "%".
    static std::string rateText(int perMille);
    // The rounds part of an effect entry (without its size and colour tags).
    static std::string roundsText(int remainRounds, bool bAsiaLanguage);
    // The experience bar's fill, 0..1.
    static float expFraction(const Monster& m);
    std::string elementalHelpText() const;

    ENG_MESSAGES(MonsterInfoDialog, MyDialog, ENG_MSG(doShowElementalTutorial), ENG_MSG(doShowBasicAttrTutorial),
                 ENG_MSG(doHideInfoPanel), ENG_MSG(doShowExpInfo), ENG_MSG(doClickSkillBlock),
                 ENG_MSG(doClickMagicBlock), ENG_MSG(doClickTalentBlock), ENG_MSG(doShowSkills),
                 ENG_MSG(doShowMagics), ENG_MSG(doShowExtraAttr), ENG_MSG(doShowLearningPanel),
                 ENG_MSG(doUpgradeSkill), ENG_MSG(doUpgradeTalent), ENG_MSG(doRename), ENG_MSG(doSwitchFavorite),
                 ENG_MSG(doShowEquipment), ENG_MSG(doShowAISettingDialog), ENG_MSG(onClickDisabledButton))

private:
    Monster* data() const;
    void updateBasicAttrs();
    void updateRadar();
    void updateConditions();
    void updateElements();
    void updateEffects();
    void updateTalentButton();
    void updateFavoriteButton();
    void updateMarks();
    // Tells the open list 0.1 s later: mode 0 the new mark went, mode 1 the favourite changed.
    void requestListRefresh(int mode);
    void flash(eng::GameObject* block);
};

// The sheet's lookups shared by its two source files: a child by path, a local place, a term.
namespace sheet_detail {
eng::GameObject* part(const eng::GameObject* parent, std::string_view path);
void placeLocal(eng::GameObject* obj, eng::Vec2 pos);
std::string text(std::string_view key);
}  // namespace sheet_detail
