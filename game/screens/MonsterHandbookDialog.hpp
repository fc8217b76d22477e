#pragma once
// MonsterHandbookDialog: the handbook of all 100 species. Unlocked species show their picture and
// can be clicked; the others are dark silhouettes that cannot. In Intro mode (the status bar's
// handbook button) a click opens the species' information panel: picture, name, description,
// the potentials radar and the element points. In HatchEgg mode (from the monster shop) a click
// offers to hatch a level-1 monster of the species for 30 gems: the egg shakes for 4 s, then the
// gained-monster presentation shows the new monster. The handbook stays open under both.
//
// Every show rebuilds the blocks from the species unlocked now and forgets the selection; showing
// also clears the status bar's attention mark and the list of newly unlocked species.
#include <vector>

#include "engine/core/object.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/screens/MonsterGridDialog.hpp"

class BaseScene;

class MonsterHandbookDialog : public MonsterGridDialog<MonsterHandbookDialog, MonsterType> {
public:
    enum class Mode { Intro = 0, HatchEgg = 1 };

    static constexpr int NUMBER_PER_ROW = 6;
    static constexpr float BLOCK_PADDING = 10;
    static constexpr float BLOCK_GAP = 10;
    // The display panel's width less these margins is shared by the blocks of one line.
    static constexpr float PANEL_MARGIN = 50;
    static constexpr float PANEL_SCROLLBAR = 20;
    static constexpr float BLOCK_ASPECT = 1.15385f;
    static constexpr int HATCH_EGG_PRICE = 30;
    static constexpr float HATCH_EGG_DURATION = 4.0f;
    static constexpr float INFO_PANEL_ANIM_DURATION = 0.15f;
    static constexpr float RADAR_REDRAW_DELAY = 0.03f;

    // Parts of the template.
    eng::Ref<eng::GameObject> iconHatchEgg;
    eng::Ref<eng::GameObject> lblField;
    eng::Ref<eng::GameObject> infoPanel;
    eng::Ref<eng::GameObject> basicAttrPanel;
    eng::Ref<eng::GameObject> elementalPanel;
    eng::Ref<eng::GameObject> areaPanel;
    eng::Ref<eng::GameObject> descPanel;
    eng::Ref<eng::GameObject> gridEarth, gridWater, gridFire, gridWind;
    eng::Ref<eng::GameObject> tutorialBasicAttr, tutorialElements, tutorialArea;

    // State.
    Mode mode = Mode::Intro;
    eng::Ref<eng::GameObject> selectedBlock;
    MonsterType selectedMonsterType = MonsterType::Unknown;

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;
    bool show(Mode aMode);
    // Not meant for this dialog: the error, and nothing is shown.
    bool show() override;
    using MyDialog::show;
    void doClickBlock(int index) override;
    void doClickMask() override;
    void initBlocks() override;
    bool processEscFunc() override;

    void updateDisplayByMode();
    void showInfoPanel(MonsterType mt, bool bAnimate);
    void hideInfoPanel(bool bAnimate);
    bool isShowingInfoPanel() const;
    void doClickInfoPanel();
    void doShowBasicAttributeTutorial();
    void doShowElementalTutorial();
    void doShowAreaTutorial();

    // The hatch offer for mt, and its okay: the gems paid, the monster made, the egg played.
    void processHatch(MonsterType mt);
    void confirmedHatch(MonsterType mt);

    // The block size for a display panel of width panelWidth: (w, round(w x 1.15385)).
    static eng::Vec2 blockSizeFor(float panelWidth);
    // The radar's vertex distances and the element points of a species, from its prototype.
    static std::array<float, 5> radarFractionsOf(MonsterType mt);
    static std::array<int, 4> elementPointsOf(MonsterType mt);

    ENG_MESSAGES(MonsterHandbookDialog, MyDialog, ENG_MSG(doClickInfoPanel), ENG_MSG(doShowBasicAttributeTutorial),
                 ENG_MSG(doShowElementalTutorial), ENG_MSG(doShowAreaTutorial))

protected:
    void fillGridBlock(eng::GameObject& block, int index, const MonsterType& type) override;
    eng::Vec2 gridBlockSize() const override { return blockSize_; }

private:
    void showHelp(eng::GameObject* part);
    void updateBasicAttrPanel(MonsterType mt);
    void updateElementalPanel(MonsterType mt);
    eng::Vec2 blockSize_;
};
