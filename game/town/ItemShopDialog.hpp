#pragma once
// ItemShopDialog: the city's item counter. The shop view lists the town's stock (buying); each of
// the four baggage views lists one bag's items (selling). A bag can be sold whole when its items
// fit into the other bags, and ten gems buy a lucky draw: a better stock at once, presented one
// block every 0.4 s, during which every action is refused with the error sound.
//
// The lists are the stock and the bag lists themselves, so a purchase or a sale changes the saved
// state at once; the dialog keeps no state of its own between openings and writes nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/town/City.hpp"

class ItemShopDialog : public eng::ComponentT<ItemShopDialog, MyDialog> {
public:
    static constexpr int NUMBER_PER_ROW = 6;
    static constexpr float CREATE_NEXT_BLOCK_DELAY_GENERATING = 0.4f;
    static constexpr int LUCKY_DRAW_COST = 10;
    static constexpr int NO_COUNTDOWN = 999999;
    // Margin of the grid inside the list, and what the content height adds to the lines.
    static constexpr float GRID_MARGIN = 5;
    static constexpr float GRID_PAD = 10;

    // Template fields.
    eng::Ref<eng::GameObject> baggagePanel, itemInfoPanel, pricePanel;
    eng::Ref<eng::GameObject> btnShopItems, btnPurchase, btnSell, btnSellBaggage, lblRemainTime;

    // State.
    eng::Ref<eng::GameObject> selectedBlock, selectedCategory;
    ItemPtr selectedItem;
    int selectedBaggageIdx = -1;
    int refreshRemainTime = NO_COUNTDOWN;
    bool bViewShop = false;
    bool bGeneratingItems = false;
    std::vector<ItemPtr> remainList;

    void onCreate() override;
    void detectKeyCode() override;
    bool show() override;
    using MyDialog::show;
    void doClickBlock(int index) override;
    void initBlocks() override;
    void tick() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // ---- Bound by the template's buttons.
    void doSelectShop() { doSelectShop(false); }
    void doSelectShop(bool bForce);
    void doSelectBaggage(int index);
    void doPurchase();
    void doSell();
    void doSellBaggage();
    void doLuckyDraw();

    // ---- Confirmation answers.
    void confirmedPurchase();
    void confirmedSell();
    void confirmedSellBaggage();
    void confirmedLuckyDraw(int cost);

    void disableUIButtons();
    void enableUIButtons();
    void updateBaggageIcons();
    void showItemInfo(Item* item);
    void clearItemInfo();
    void resetList();
    // The list shown: the town's stock in the shop view, the viewed bag's own list in a bag view,
    // none without either.
    std::vector<ItemPtr>* dataList() const;
    // Blocks still being placed.
    bool isBuilding() const { return blocksRoutine_.running(); }

    ENG_MESSAGES(ItemShopDialog, MyDialog,
                 ::eng::MessageTable::Entry{"doSelectShop", [](eng::Component& c, const eng::MsgArg&) {
                                                static_cast<ItemShopDialog&>(c).doSelectShop();
                                            }},
                 ENG_MSG(doSelectBaggage), ENG_MSG(doPurchase), ENG_MSG(doSell), ENG_MSG(doSellBaggage),
                 ENG_MSG(doLuckyDraw))

private:
    // What the list is: the stock of the town, one bag, or nothing.
    std::weak_ptr<City> stockCity_;
    std::weak_ptr<Baggage> viewedBag_;
    eng::RoutineHandle blocksRoutine_;
    eng::Routine placeBlocks(int index);
    void placeBlock(const ItemPtr& item, int index);
    void markCategory(eng::GameObject* category);
    // The confirmation "Popup/" + key with the name as its parameter; okay calls answer.
    void askAbout(const char* key, const std::string& name, void (ItemShopDialog::*answer)());
    // The same about the selected item: refused with the error sound during a draw's presentation,
    // a warning without a selection.
    void askAboutSelected(const char* key, void (ItemShopDialog::*answer)());
};
