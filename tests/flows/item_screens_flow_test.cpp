// The player's items at home as the window delivers the pointer: the status bar's items button
// opens the inventory, an item dragged from bag 1's list onto bag 2's icon moves there, the bag is
// sorted; the material button opens the bag of materials and the goods tab switches; from the team
// manager a monster's sheet opens its equipment, where a bag item dropped on a worn one swaps them,
// and its behaviour preferences, where the Attack slider is dragged and closing evens the lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/controls.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/ItemBlock.hpp"
#include "game/screens/ItemListDialog.hpp"
#include "game/screens/MaterialDialog.hpp"
#include "game/screens/MonsterAIDialog.hpp"
#include "game/screens/MonsterEqDialog.hpp"
#include "game/screens/MonsterInfoDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {

using flows::centreOf;
using flows::Hand;

// Collects the list's direct children that carry an ItemBlock, in child order; a null list gives
// an empty vector. Children already on their way out are skipped, so blocks left over from a
// refresh do not add to the count. The pointers are borrowed from the list, so callers ask again
// after an action that may rebuild it.
std::vector<GameObject*> itemBlocks(const GameObject* list) {
    std::vector<GameObject*> out;
    if (list)
        for (const auto& c : list->children())
            if (!c->goingAway() && c->get<ItemBlock>()) out.push_back(c.get());
    return out;
}

// The start both tests share. It keeps a reference to the app, which therefore has to outlive it,
// and home and bar stay null until start() has got that far, so they are used only after it
// returned true.
struct Home {
    TestApp& app;
    BaseScene* home = nullptr;
    MyStatusBar* bar = nullptr;

    // Gives false at the first step that does not come about in time, which lets the caller's
    // ASSERT_TRUE end the test before a null pointer is used.
    bool start() {
        UserPref::setLanguageCode("en");
        homeSeenBefore();
        if (!flows::playFromTitle(app)) return false;
        home = dynamic_cast<BaseScene*>(MyScene::getCurrScene());
        // Waits for both, because the bar is read on the next line and the tests dereference
        // GameData::Instance straight after start().
        if (!home || !app.runUntil([&] { return home->statusBar && GameData::Instance; }, 2.0)) return false;
        bar = home->statusBar.get();
        GameObject* intro = nullptr;
        if (!app.runUntil(
                [&] {
                    // Asked for again on each pass, since the panel can be null at first; the
                    // value of the last pass is the one tapped below.
                    intro = bar->getTargetTutorialPanel();
                    return intro && intro->activeInHierarchy();
                },
                3.0))
            return false;
        // The intro does not accept its close button at once; an earlier tap would be lost and the
        // one-second wait below would run out.
        app.advance(2.5);
        Hand{app}.tap(intro->child("Button Close"));
        return app.runUntil([&] { return !intro->activeInHierarchy(); }, 1.0);
    }
};

TEST(ItemScreensFlow, TheInventoryMovesAndSortsAndTheMaterialBagSwitchesTabs) {
    TestOptions opt;
    opt.firstScene = "MainScene";
    TestApp app(opt);
    Home h{app};
    ASSERT_TRUE(h.start());
    GameData& gd = *GameData::Instance;
    // The bags of the new game are replaced so that the exact counts below hold: index 0 gets
    // three items, index 1 gets one.
    gd.baggages.clear();
    gd.addBaggage(Baggage::getInstance(1));
    gd.addBaggage(Baggage::getInstance(1));
    const ItemPtr rune = Item::getInstance(ItemType::Rune_Con, 1, 100);
    const ItemPtr portal = Item::getInstance(ItemType::Portal_Scroll);
    const ItemPtr grail = Item::getInstance(ItemType::Holy_Grail, 1, 100);
    // The order matters. Once the rune has left, grail stands before portal, so the sort has to
    // exchange them; had they been added as portal, grail, the check after the sort would pass
    // even if the button did nothing.
    for (const ItemPtr& it : {rune, grail, portal}) gd.baggages[0]->addItem(it);
    gd.baggages[1]->addItem(Item::getInstance(ItemType::Rune_Str, 1, 100));
    Hand player{app};

    player.tap(&h.bar->btnItems->gameObject());
    ASSERT_TRUE(app.runUntil([&] { return h.home->itemListDlg && h.home->itemListDlg->isVisible(); }, 2.0));
    // A dialog can be visible while it is still animating, so the blocks are counted and dragged
    // only after this pause.
    app.advance(0.6);
    ItemListDialog* inv = h.home->itemListDlg.get();
    ASSERT_EQ(itemBlocks(inv->displayPanel.get()).size(), 3u);

    GameObject* block = nullptr;
    // Found by its item and not by its position, so the test does not depend on the order in which
    // the list shows the bag.
    for (GameObject* b : itemBlocks(inv->displayPanel.get()))
        if (b->get<ItemBlock>()->item == rune) block = b;
    player.drag(block, inv->baggageIcon(1));
    app.advance(0.6);
    // The moved item is expected at the end of the target bag, as the same ItemPtr that was
    // dragged. The number panels then read 3 - 1 = 2 and 1 + 1 = 2.
    EXPECT_EQ(gd.baggages[1]->items.back(), rune);
    EXPECT_EQ(MyUtils::getChild(inv->baggageIcon(0), "Number Panel/Text")->get<eng::Text>()->text, "2");
    EXPECT_EQ(MyUtils::getChild(inv->baggageIcon(1), "Number Panel/Text")->get<eng::Text>()->text, "2");
    EXPECT_EQ(app.audio().playCount("put_item_sound"), 1);

    player.tap(MyUtils::getChild(&inv->gameObject(), "Sort Button"));
    app.advance(0.5);
    EXPECT_EQ(gd.baggages[0]->items, (std::vector<ItemPtr>{portal, grail}));
    EXPECT_EQ(itemBlocks(inv->displayPanel.get()).front()->get<ItemBlock>()->item, portal);
    player.tap(inv->btnClose.get());
    app.advance(0.6);
    EXPECT_FALSE(inv->isVisible());

    // Filled before the dialog opens. The goods are two kinds with 3 and 1 pieces, and the total
    // of 2 expected below shows that kinds are counted, not the 4 pieces.
    gd.materialDic[ItemMaterialType(2)] = 5;
    gd.goodsDic[GoodsType(1)] = 3;
    gd.goodsDic[GoodsType(7)] = 1;
    player.tap(&h.bar->btnMaterial->gameObject());
    ASSERT_TRUE(app.runUntil([&] { return h.home->materialDlg && h.home->materialDlg->isVisible(); }, 2.0));
    app.advance(0.6);
    MaterialDialog* bag = h.home->materialDlg.get();
    EXPECT_EQ(bag->dispMode, MaterialDialog::DisplayMode::Materials);
    // Computed from the dictionary, because the new game may have put materials there already;
    // entries with a count of zero are left out.
    EXPECT_EQ(bag->total, int(std::count_if(gd.materialDic.begin(), gd.materialDic.end(),
                                            [](const auto& e) { return e.second > 0; })));
    player.tap(bag->btnViewGoods.get());
    app.advance(0.5);
    EXPECT_EQ(bag->dispMode, MaterialDialog::DisplayMode::Goods);
    EXPECT_EQ(bag->total, 2);
    EXPECT_EQ(app.audio().playCount("open_storage_sound"), 1);
}

TEST(ItemScreensFlow, TheSheetOpensTheEquipmentAndTheBehaviourPreferences) {
    TestOptions opt;
    opt.firstScene = "MainScene";
    TestApp app(opt);
    Home h{app};
    ASSERT_TRUE(h.start());
    GameData& gd = *GameData::Instance;
    // With both monster lists emptied, the Treant is the only monster, so the first child of the
    // team container below must be its entry.
    gd.monsters.clear();
    gd.capturedMonsters.clear();
    MonsterPtr m = Monster::getInstance(MonsterType::Treant, 5);
    m->status = MonsterStatus::Active;
    gd.monsters.push_back(m);
    const ItemPtr worn = Item::getInstance(ItemType::Rune_Str, 1, 100);
    ASSERT_TRUE(m->addItem(0, worn));
    m->feedAttr(false, 0);
    gd.baggages.clear();
    gd.addBaggage(Baggage::getInstance(1));
    const ItemPtr rune = Item::getInstance(ItemType::Rune_Con, 1, 100);
    gd.baggages[0]->addItem(rune);
    // Read while the first rune is still worn, so the 8 expected later is the net change of the
    // swap.
    const int con = m->con;
    Hand player{app};

    player.tap(&h.bar->btnCompanion->gameObject());
    ASSERT_TRUE(app.runUntil([&] { return h.home->monsterListDlg && h.home->monsterListDlg->isVisible(); }, 2.0));
    app.advance(0.5);
    MonsterListDialog* list = h.home->monsterListDlg.get();
    // The list may open in either mode, and the switch is tapped only when it is not already in
    // Standby.
    if (list->mode != MonsterListDialog::Mode::Standby) {
        player.tap(list->gameObject().child("Switch Button"));
        app.advance(0.5);
    }
    GameObject* team = MyUtils::getChild(list->activePanel.get(), "Container");
    ASSERT_FALSE(team->children().empty());
    player.tap(team->children().front().get());
    ASSERT_TRUE(app.runUntil([&] { return h.home->monsterInfoDlg && h.home->monsterInfoDlg->isVisible(); }, 2.0));
    app.advance(0.5);
    MonsterInfoDialog* sheet = h.home->monsterInfoDlg.get();
    // Holds the text of the sheet's CON value. It is compared again while the equipment dialog is
    // still open, so the sheet has to refresh without being reopened.
    const std::string strBefore = MyUtils::getChild(sheet->basicAttrPanel.get(), "Values/CON")->get<eng::Text>()->text;

    // The equipment: the bag's rune dropped on the worn one swaps them.
    player.tap(MyUtils::getChild(&sheet->gameObject(), "Equipment Button"));
    ASSERT_TRUE(app.runUntil([&] { return h.home->monsterEqDlg && h.home->monsterEqDlg->isVisible(); }, 2.0));
    app.advance(0.6);
    MonsterEqDialog* eq = h.home->monsterEqDlg.get();
    ASSERT_EQ(itemBlocks(eq->displayPanel.get()).size(), 1u);
    // Slot 0 is where the worn rune was put. After the drop the bag must hold exactly that rune,
    // which rules out both a lost item and a doubled one.
    player.drag(itemBlocks(eq->displayPanel.get())[0], &eq->slotTargets()[0]->gameObject());
    app.advance(0.6);
    EXPECT_EQ(m->getItem(0), rune);
    EXPECT_EQ(gd.baggages[0]->items, (std::vector<ItemPtr>{worn}));
    EXPECT_EQ(m->con, con + 8);
    EXPECT_NE(MyUtils::getChild(sheet->basicAttrPanel.get(), "Values/CON")->get<eng::Text>()->text, strBefore);
    player.tap(eq->btnClose.get());
    app.advance(0.6);
    EXPECT_FALSE(eq->isVisible());

    // The behaviour preferences: the Attack slider dragged to its middle.
    m->pref->bCustomize = true;
    // The four chances add up to 100, and the first one, 25, is the value the Attack slider shows
    // when the dialog opens.
    m->pref->actionChanceList = {25, 25, 25, 25};
    player.tap(MyUtils::getChild(&sheet->gameObject(), "AI Button"));
    ASSERT_TRUE(app.runUntil([&] { return h.home->monsterAIDlg && h.home->monsterAIDlg->isVisible(); }, 2.0));
    app.advance(0.6);
    MonsterAIDialog* ai = h.home->monsterAIDlg.get();
    eng::Slider* attack = MonsterAIDialog::getSliderByIndex(ai->actionSettingsPanel.get(), 0);
    ASSERT_NE(attack, nullptr);
    const Rect track = MyUtils::getRectArea(&attack->gameObject());
    // The drag starts at a quarter of the track, where a value of 25 out of 100 puts the handle,
    // and ends at 0.8 of it. The check asks only for more than 50, clearly beyond the starting
    // value.
    player.dragBetween({track.x + track.width * 0.25f, track.center().y}, {track.x + track.width * 0.8f, track.center().y});
    app.advance(0.3);
    EXPECT_GT(m->pref->actionChanceList[0], 50);
    player.tap(ai->btnClose.get());
    app.advance(0.6);
    EXPECT_FALSE(ai->isVisible());
    // Summed only after the dialog has closed. An empty list is passed over, as its sum would be 0
    // and not 100.
    for (const std::vector<int>* l : {&m->pref->actionChanceList, &m->pref->skillChanceList, &m->pref->magicChanceList})
        if (!l->empty()) {
            EXPECT_EQ(std::accumulate(l->begin(), l->end(), 0), 100);
        }
    // The sheet was opened before both dialogs and must still be there once each of them has been
    // closed.
    EXPECT_TRUE(sheet->isVisible());
}

}  // namespace
