#pragma once
// MonsterListDialog: where the player arranges the owned monsters. Standby mode shows the active
// team beside the standby list, and monsters move between the two by drag and drop; Captured mode
// shows the captured monsters in twelve cages. A tap on a monster opens its sheet, and the block
// tapped is recorded so the sheet's refreshes (new mark, favourite) land on it.
//
// Moves change the saved state at once (status and place in the saved list); the screen saves
// nothing itself. Blocks are placed one per frame delay by a routine per list; a rebuild stops
// the list's running routine first, so two builds never leave blocks side by side.
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/scene/MyDialog.hpp"

class DraggableGUI;
class DroppableGUI;

// On every monster block (also the monster shop's): the monster shown and the shop's
// multi-selection mark.
class MonsterBlock : public eng::ComponentT<MonsterBlock> {
public:
    MonsterPtr monster;
    bool bSelected = false;
};

class MonsterListDialog : public eng::ComponentT<MonsterListDialog, MyDialog> {
public:
    enum class Mode { Standby = 0, Captured = 1 };

    static constexpr int CAGE_COUNT = 12;
    static constexpr int CAGES_PER_COLUMN = 4;
    static constexpr float CAGE_SPACING = 10;
    static constexpr float CAGE_MARGIN = 5;
    static constexpr float BLOCK_SPACING = 7;
    static constexpr int ACTIVE_PER_ROW = 2;
    static constexpr int STANDBY_PER_ROW = 3;
    static constexpr float WHEEL_FACTOR = 0.7f;
    static constexpr float WHEEL_DURATION = 0.15f;
    static constexpr float WHEEL_OFF_DELAY = 0.2f;
    static constexpr int DRAG_TUTORIAL_STATE = 101;

    Mode mode = Mode::Standby;
    eng::Ref<eng::GameObject> topmostPanel;
    eng::Ref<eng::GameObject> activePanel;
    eng::Ref<eng::GameObject> capturedPanel;
    eng::Ref<eng::GameObject> cageTemplate;
    eng::Ref<eng::GameObject> lblRemain;
    eng::Ref<eng::GameObject> infoActivePanel;
    eng::RoutineHandle willResetScrollpanel;
    eng::Ref<DraggableGUI> selectedMonster;
    eng::Ref<DraggableGUI> currDraggingObj;
    int standbyCount = 0, activeCount = 0;
    std::vector<eng::Ref<eng::GameObject>> cages;
    eng::Ref<eng::GameObject> currShowingInfoObj;

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;

    bool show(Mode aMode);
    // Not meant for this dialog: it warns and shows without building anything.
    bool show() override;
    using MyDialog::show;
    bool hide(AnimationMode aMode) override;
    void didHide() override;

    void reset();
    void restorePanelColor();
    void hideMonsterNewSymbol(const MonsterPtr& m);
    void updateMonsterBlockFavorite(const MonsterPtr& m);
    void showDraggingTutorial();
    void hideDraggingTutorial();

    // ---- Handlers the template's buttons call by name.
    void doSwitchMonsterList();
    void doShowActiveMonstersInfo();
    void doClickCage();
    void showCageMonsterInfo(eng::GameObject* cage);

    // ---- Parts, open for tests.
    void showModePart();
    void buildActiveList();
    void buildStandbyList();
    void fillCages();
    void onDragMonster(DraggableGUI* d);
    void onDropMonster(DraggableGUI* d);
    void onLeftClickMonster(DraggableGUI* d);
    void onRightClickMonster(DraggableGUI* d);
    void scrollByWheel(int direction);
    // The standby list's content height for count blocks of height h.
    static float standbyContentHeight(int count, float h);
    // Whether a list is still placing its blocks.
    bool isBuilding() const;

    ENG_MESSAGES(MonsterListDialog, MyDialog, ENG_MSG(doSwitchMonsterList), ENG_MSG(doShowActiveMonstersInfo),
                 ENG_MSG(doClickCage))

private:
    eng::RoutineHandle activeRoutine_, standbyRoutine_;
    eng::Routine placeBlocks(std::vector<MonsterPtr> list, eng::Ref<eng::GameObject> container, int perRow,
                             bool bStandby);
    eng::GameObject* createBlock(const MonsterPtr& m, eng::GameObject* container, eng::Vec2 pos);
    DroppableGUI* findDropTarget(eng::GameObject* container) const;
    void makeDraggable(eng::GameObject* block, DroppableGUI* home);
    void goBack(DraggableGUI* d);
    void openSheetFor(eng::GameObject* block);
};

// The cages' dialog: the same screen.
class MonsterCageDialog : public eng::ComponentT<MonsterCageDialog, MonsterListDialog> {};
