#pragma once
// BlacksmithDialog: three items of one type and level, dragged from a bag into the three slots,
// become one new item after a 5-second job: an upgrade (one level up, the lowest quality of the
// three, for money, gems and materials) or a craft (the same level, a newly drawn quality, for
// money). Slotted items stay in their bags until the job finishes and are missing from the list and
// from their bag's count.
//
// While the job runs the dialog takes no input, its close button and Escape included. The finish
// checks that the slots still hold their items in bags, then consumes and charges in one step;
// when a removal or a charge is refused it gives everything back and makes nothing.
#include <array>
#include <string>
#include <vector>

#include "engine/codec/ordered_map.hpp"
#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/scene/MyDialog.hpp"

class DraggableGUI;
class DroppableGUI;

class BlacksmithDialog : public eng::ComponentT<BlacksmithDialog, MyDialog> {
public:
    enum class Mode : int { Upgrade = 0, Craft = 1 };

    static constexpr int NUMBER_PER_ROW = 6;
    static constexpr int MAX_PUTTABLE_ITEMS = 3;
    static constexpr int UPGRADE_REQ_GEMS_BASE = 1;
    static constexpr std::array<int, 5> CRAFT_ITEM_COST{500, 1000, 2000, 4000, 8000};
    static constexpr std::array<int, 4> UPGRADE_ITEM_COST{5000, 10000, 20000, 40000};
    static constexpr float PROGRESS_TIME = 5.0f;
    static constexpr int NO_COST = 999999;
    static constexpr float GRID_MARGIN = 9;
    static constexpr float GRID_PAD = 18;
    static constexpr float WHEEL_DURATION = 0.15f;
    static constexpr float WHEEL_OFF_DELAY = 0.2f;

    // Template fields.
    eng::Ref<eng::GameObject> operationPanel, baggagePanel, requirementPanel, itemInfoPanel, topmostPanel;
    eng::Ref<eng::GameObject> btnCraft, btnUpgrade, btnProcess, reqResTemplateBlock, generateItemPanel;

    // State.
    Mode mode = Mode::Upgrade;
    std::array<ItemPtr, MAX_PUTTABLE_ITEMS> itemDic{};
    int selectedBaggageIdx = -1;
    eng::Ref<eng::GameObject> selectedBaggageObj, selectedBlock;
    eng::RoutineHandle willResetScrollpanel;
    // The job is running: the dialog takes no input.
    bool bProcessing = false;
    std::vector<eng::Ref<DroppableGUI>> slots;

    void onCreate() override;
    bool show(AnimationMode aAnimMode);
    bool show() override { return show(animMode); }
    using MyDialog::show;
    bool hide(AnimationMode mode) override;
    void didShow() override;
    void didHide() override;
    void initBlocks() override;
    bool isEscapable() override { return !bProcessing; }
    bool isAbleToClickButton() override { return !bProcessing && MyDialog::isAbleToClickButton(); }
    void visitRefs(const eng::RefVisitor& v) override;

    // ---- Bound by the template's buttons.
    void doUpgradeItem();
    void doCraftItem();
    void doSelectBaggage(int index);
    void doProcess();
    void hideGeneratedItem();
    void hideAllTutorialAndInfoPanels();

    // ---- The item blocks' drag callbacks.
    void onDragItem(DraggableGUI* d);
    void onDropItem(DraggableGUI* d);
    void onSelectItem(DraggableGUI* d);

    void confirmedProcess();
    void finishProcess();
    void doScrollDisplayPanel(int direction);

    void reset();
    void refreshDisplay();
    void updateBaggageIcons();
    void updateSlots();
    void checkSlots();
    void showRequirement(const Item& item);
    void clearRequirement();
    void showGenerateItem(const ItemPtr& item);

    // ---- Costs of the item in slot 0 (none: 999999).
    int getCraftCost(const Item* item) const;
    int getUpgradeCost(const Item* item) const;
    static int getUpgradeReqGems(const Item* item);

    // The viewed bag's own item list; none without a bag.
    std::vector<ItemPtr>* dataList() const;
    bool isInSlot(const Item* item) const;
    DroppableGUI* listDropTarget() const;
    bool isBuilding() const { return blocksRoutine_.running(); }

    ENG_MESSAGES(BlacksmithDialog, MyDialog, ENG_MSG(doUpgradeItem), ENG_MSG(doCraftItem), ENG_MSG(doSelectBaggage),
                 ENG_MSG(doProcess), ENG_MSG(hideGeneratedItem), ENG_MSG(hideAllTutorialAndInfoPanels))

private:
    std::vector<ItemPtr> remainDataList_;
    eng::RoutineHandle blocksRoutine_;
    eng::Routine placeBlocks();
    eng::GameObject* createItemBlock(const ItemPtr& item, DroppableGUI* origin, eng::GameObject* container);
    void refuseDrop(DraggableGUI* d);
    int slotOf(const DroppableGUI* target) const;
    int baggageIndexOf(const DroppableGUI* target) const;
    void applyMode();
    void setProcessing(bool b);
};
