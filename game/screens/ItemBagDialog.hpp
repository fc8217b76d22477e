#pragma once
// ItemBagDialog: what the equipment screen and the inventory share - the four bag icons, the item
// list of the selected bag (six a row, one block per short delay), the item blocks with their
// picture, quality, magic icon and new mark, selecting an item to read it, dragging blocks onto the
// bag icons, paging the list, and the two endings of a drop. The screens add what a drop onto
// their other targets does and what Use does.
//
// Every accepted change is made on the saved state at once and the dialog is rebuilt from it; a
// refused drop changes nothing and sends the block back.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/scene/MyDialog.hpp"

class DraggableGUI;
class DroppableGUI;

class ItemBagDialog : public eng::ComponentT<ItemBagDialog, MyDialog> {
public:
    static constexpr int NUMBER_PER_ROW = 6;
    static constexpr int BAGGAGE_ICONS = 4;
    static constexpr eng::Color SELECTED_ICON_COLOR = eng::Color::fromBytes(255, 185, 50, 255);
    static constexpr float BLOCK_GAP = 5;
    static constexpr float LIST_PADDING = 9;
    static constexpr float SCROLL_DURATION = 0.15f;
    static constexpr float SCROLL_OFF_DELAY = 0.2f;

    // Scene objects set in the template.
    eng::Ref<eng::GameObject> baggagePanel, itemInfoPanel, scrollControlPanel, btnUse, topmostPanel;

    // State.
    eng::RoutineHandle willResetScrollpanel;
    std::vector<ItemPtr>* dataList = nullptr;  // the selected bag's own list
    std::vector<ItemPtr> remainDataList;       // still to be built into blocks
    eng::Ref<eng::GameObject> selectedBlock;
    int selectedBaggageIdx = -1;
    eng::Ref<eng::GameObject> selectedBaggageObj;
    bool bProcessingBattle = false;

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;
    bool hide(AnimationMode mode) override;
    void initBlocks() override;

    // Clears the selection and the item information, hides Use and rebuilds the list; in the
    // battle form hides the list, the bag icons and the paging, else shows them and refreshes the
    // icons.
    virtual void reset();
    void initBaggages();

    // ---- Handlers the template's buttons call by name.
    void doSelectBaggage(int index);
    void doScrollDisplayPanel(int direction);
    void doUseItem();

    // ---- Parts, open for tests.
    // A copy of the template block showing item, dragged (outside the battle form) from origin.
    eng::GameObject* createItemBlock(const ItemPtr& item, DroppableGUI* origin);
    void onSelectItem(eng::GameObject* block);
    void onDragItem(DraggableGUI* d);
    void onDropItem(DraggableGUI* d);
    // The list's own drop target (on the scroll panel).
    DroppableGUI* listDropTarget() const;
    // The bag icon "Baggage " + (index + 1).
    eng::GameObject* baggageIcon(int index) const;
    // Whether the dialog shows only what can be read: in battle, or (the equipment screen) for a
    // monster the player does not own.
    virtual bool isBattleForm() const { return bProcessingBattle; }

    ENG_MESSAGES(ItemBagDialog, MyDialog, ENG_MSG(doSelectBaggage), ENG_MSG(doScrollDisplayPanel), ENG_MSG(doUseItem))

protected:
    // The start of each show: no bag and no list. Then, after the base show, beginShowing.
    void prepareShowing();
    void beginShowing();
    virtual void showItemInfo(Item& item);
    virtual void hideItemInfo();
    // Whether Use is offered for the item.
    virtual bool isUsable(const Item&) const { return false; }
    // The item is used after the player confirmed.
    virtual void useItem(const ItemPtr& item) { (void)item; }
    // A worn item dropped onto a bag target (from the slot source): moved into bag. Whether it was
    // accepted; a refusal leaves the saved state as it was. Only the equipment screen has slots.
    virtual bool moveSlotItemToBaggage(DroppableGUI* source, const ItemPtr& item, Baggage& bag);
    // A drop onto a target that is no bag target, likewise.
    virtual bool dropOnOther(DroppableGUI* target, DroppableGUI* source, const ItemPtr& item);

    BlockItem takeNextBlockItem() override;
    void fillBlock(eng::GameObject& block, int index) override;
    eng::Vec2 blockPosition(int index) const override;
    float contentHeightFor(int n) const override;

    static void logOtherDroppable(const DroppableGUI* target);
    // Whether an object's parent is named with the prefix ("Dropbox", "Baggage").
    static bool parentNamed(const DroppableGUI* target, std::string_view prefix);

private:
    ItemPtr lastTaken_;
    void dressItemBlock(eng::GameObject& block, const ItemPtr& item, DroppableGUI* origin);
    // A bag target's bag index, -1 when it is none: the selected bag for the list, the number
    // after "Baggage" minus 1 for an icon.
    int targetBaggageIndex(DroppableGUI* target) const;
    bool dropOnBaggage(DroppableGUI* target, DroppableGUI* source, const ItemPtr& item);
};
