#pragma once
// TrainingRoomDialog: the city's training room. The standby monsters are listed five a line; the
// player picks one and pays its fee, and it trains for 600 s of wall-clock time in one of the three
// boxes, also while the game is closed. A complete training is collected from its box with the
// "Process Button": the monster goes back to standby with 10-30 % of its level's experience span.
//
// The trainings live in the saved state (the start times and the monsters' status); the room
// keeps no state of its own between openings. Completion is read from the clock at every look, so
// the boxes' remaining times follow the scene's one-second tick.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/screens/MonsterGridDialog.hpp"

class BaseScene;

class TrainingRoomDialog : public MonsterGridDialog<TrainingRoomDialog, MonsterPtr> {
public:
    enum class Mode { Traning = 0 };

    static constexpr int NUMBER_PER_ROW = 5;
    static constexpr float BLOCK_PADDING = 5;
    static constexpr float BLOCK_GAP = 5;
    static constexpr eng::Color SELECTED_BLOCK_COLOR = eng::Color::fromBytes(255, 186, 83, 255);
    // Where the "Process Button" sits on a complete box's block, from the block's size (w, h).
    static constexpr float PROCESS_BUTTON_INSET_X = 40;
    static constexpr float PROCESS_BUTTON_INSET_Y = 45;

    // Parts of the template.
    eng::Ref<eng::GameObject> trainingPanel;
    eng::Ref<eng::GameObject> bottomPanel;
    eng::Ref<eng::GameObject> descPanel;
    eng::Ref<eng::GameObject> btnExecuteTraining;
    eng::Ref<eng::GameObject> btnTraining;
    std::vector<eng::Ref<eng::GameObject>> dropboxArray;
    eng::Ref<eng::GameObject> infoPanel;

    // State.
    Mode mode = Mode::Traning;
    eng::Ref<eng::GameObject> selectedBlock;
    MonsterPtr selectedMonster;
    eng::Color blockColor{1, 1, 1, 1};
    bool bShowingStandby = true;

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;
    bool show() override;
    using MyDialog::show;
    void doClickBlock(int index) override;
    void initBlocks() override;
    void tick() override;

    // ---- Handlers the template's buttons call by name.
    void doTraining();
    void doFinishTraining();
    void doHideInfoPanel();
    void hideAllTutorialAndInfoPanels();

    // The training question's okay; rebuilds list, boxes and display.
    void confrimedTraining();
    void reset();

    // The monster sheet's refreshes on the block of m.
    void hideMonsterNewSymbol(const MonsterPtr& m);
    void updateMonsterBlockFavorite(const MonsterPtr& m);

    // ---- Parts, open for tests.
    void fillBoxes();
    void applyMode();
    void updateTrainingMonsterRemainTime(const MonsterPtr& m);
    // The box a training monster's block is in, by its place in the training list; null past the boxes.
    eng::GameObject* boxOf(const MonsterPtr& m) const;
    // The block showing m, in the list or in its box; null when none.
    eng::GameObject* blockOf(const MonsterPtr& m) const;
    // The "Process Button", wherever the template put it.
    eng::GameObject* processButton() const;
    // Whether the training of m is over (a record 600 s old or more).
    static bool isTrainingComplete(const MonsterPtr& m);
    // The experience of one collection for a span: round(s x span), s drawn in [0.1, 0.3].
    static int collectedExp(int span);

    ENG_MESSAGES(TrainingRoomDialog, MyDialog, ENG_MSG(doTraining), ENG_MSG(doFinishTraining), ENG_MSG(doHideInfoPanel),
                 ENG_MSG(hideAllTutorialAndInfoPanels))

protected:
    void fillGridBlock(eng::GameObject& block, int index, const MonsterPtr& m) override;

private:
    void forgetSelection();
    void refuse(const char* key);
};
