// The equipment screen and the inventory as the pointer uses them: drops onto bag icons, slots
// and lists in the order they are tested (full bag before same bag, swaps, refusals with their
// sound), the read-only form for a monster the player does not own, the list's layout and its
// blocks, selecting and using an item, paging, and the inventory's sort and selling value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/templates/ScreenParts.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/screens/ItemBlock.hpp"
#include "game/screens/ItemListDialog.hpp"
#include "game/screens/MonsterEqDialog.hpp"
#include "game/util/DraggableGUI.hpp"
#include "tests/game/screens/MonsterScreensSupport.hpp"

using monster_screens::HomeFixture;
using AM = MyDialog::AnimationMode;
using T = ItemType;

namespace {

// Bases are constructed before members, so HomeFixture is set up before GameData::Instance is
// dereferenced and own() makes the monster. Each test starts with that active monster and two
// empty level-1 bags.
struct BagFixture : ::testing::Test, HomeFixture {
    GameData& gd = *GameData::Instance;
    MonsterPtr m = own(MonsterStatus::Active);

    BagFixture() {
        // Drops whatever bags the saved data starts with, so that indices 0 and 1 are the bags
        // added here.
        gd.baggages.clear();
        gd.addBaggage(Baggage::getInstance(1));
        gd.addBaggage(Baggage::getInstance(1));
    }
    // Bags count from 0 here, while the remarks in the tests count from 1: bag 2 is index 1. The
    // item is returned even if the bag refused it, with the failure recorded.
    ItemPtr put(int bag, T type, int level = 1) {
        ItemPtr it = Item::getInstance(type, level, 100);
        EXPECT_TRUE(gd.baggages[size_t(bag)]->addItem(it));
        return it;
    }
    // Brings the bag up to the count, including what it already holds, and does not add that many.
    // The check against the capacity also keeps the loop finite: a full bag would refuse each item
    // and the number would never rise.
    void fill(int bag, int count) {
        Baggage& b = *gd.baggages[size_t(bag)];
        ASSERT_LE(count, b.capacity());
        while (b.getItemNumber() < count) put(bag, T::Rune_Luk);
    }
    // Puts the item on and works the monster's values out at once, so that a test can read con
    // with the item counted in.
    ItemPtr wear(int slot, T type) {
        ItemPtr it = Item::getInstance(type, 1, 100);
        EXPECT_TRUE(m->addItem(slot, it));
        m->feedAttr(true, 0);
        return it;
    }
    // Without an argument it opens for the fixture's own monster.
    MonsterEqDialog* openEq(MonsterPtr who = nullptr) {
        scene->showMonsterEquipment(actorFor(who ? who : m));
        app.advance(1.0);  // the template, the zoom, every block and its picture
        return scene->monsterEqDlg.get();
    }
    ItemListDialog* openList() {
        scene->showItemListDlg();
        app.advance(1.0);
        return scene->itemListDlg.get();
    }

    // The item blocks of the list (an empty list holds its message instead).
    static std::vector<eng::GameObject*> listBlocks(const ItemBagDialog* d) {
        std::vector<eng::GameObject*> out;
        for (eng::GameObject* b : blocksIn(d->displayPanel.get()))
            if (b->get<ItemBlock>()) out.push_back(b);
        return out;
    }
    // Finds a block by the item it holds, so tests need not know its place in the list. Null means
    // the item is not listed, and drag() stops on that.
    static eng::GameObject* blockOf(const ItemBagDialog* d, const ItemPtr& item) {
        for (eng::GameObject* b : listBlocks(d))
            if (b->get<ItemBlock>()->item == item) return b;
        return nullptr;
    }
    static eng::GameObject* slotPanel(const MonsterEqDialog* d, int k) { return &d->slotTargets()[size_t(k)]->gameObject(); }
    // Tells what the slot shows, which the tests check apart from what the monster's itemDic
    // holds. Null is a slot drawn empty.
    static eng::GameObject* slotBlock(const MonsterEqDialog* d, int k) {
        auto blocks = blocksIn(slotPanel(d, k));
        return blocks.empty() ? nullptr : blocks.front();
    }
    static eng::GameObject* icon(const ItemBagDialog* d, int i) { return d->baggageIcon(i); }
    static std::string iconCount(const ItemBagDialog* d, int i) { return textOf(MyUtils::getChild(icon(d, i), "Number Panel/Text")); }
    std::string growled() { return textOf(scene->growlDlg ? scene->growlDlg->textObj.get() : nullptr); }
    static std::string popup(const char* key) { return MyUtils::getString(std::string("Popup/") + key).value_or("?"); }
    // Counts from the start of the test, so later checks include the earlier sounds.
    int sound(const char* name) { return app.audio().playCount(name); }
    // Waits half a second after the release, so a refused block is back and a rebuilt list is
    // complete before the test looks. As in any helper, the ASSERT returns from here and not from
    // the test.
    void drag(const eng::GameObject* from, const eng::GameObject* to) {
        ASSERT_TRUE(from && to);
        dragPointer(centreOf(from), centreOf(to));
        app.advance(0.5);
    }
};

// ---------------------------------------------------------------- drops onto bags

TEST_F(BagFixture, ABagTakesAnItemUntilItIsFullAndItsOwnFullBagSaysSoToo) {
    fill(0, 3);
    fill(1, 10);  // a level-1 bag holds 10
    MonsterEqDialog* d = openEq();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(listBlocks(d).size(), 3u);
    EXPECT_EQ(iconCount(d, 1), "10");
    // Kept to follow one item through the refusals and on to its new place.
    const ItemPtr first = gd.baggages[0]->items[0];

    // The eleventh item: refused with the growl, the block glides back.
    drag(listBlocks(d)[0], icon(d, 1));
    EXPECT_EQ(growled(), popup("S_GROWL_BAGGAGE_CAPACITY_FULL"));
    EXPECT_EQ(gd.baggages[0]->getItemNumber(), 3);
    EXPECT_EQ(gd.baggages[1]->getItemNumber(), 10);
    EXPECT_EQ(first->baggage, gd.baggages[0].get());
    EXPECT_EQ(sound("error_sound"), 1);
    ASSERT_EQ(listBlocks(d).size(), 3u);

    // The bag it came from, full too: the same growl, though nothing would move.
    fill(0, 10);
    // The bag was filled behind the dialog's back. The reset and the change of bag and back bring
    // the list in line with it before the next drag.
    d->reset();
    d->doSelectBaggage(1);
    d->doSelectBaggage(0);
    app.advance(0.5);
    scene->growlDlg->hide();
    app.step();
    drag(listBlocks(d)[0], icon(d, 0));
    EXPECT_EQ(growled(), popup("S_GROWL_BAGGAGE_CAPACITY_FULL"));
    // Both drops so far were refused, so nothing has sounded as put.
    EXPECT_EQ(sound("put_item_sound"), 0);

    // Room in bag 2: the item lands last there and both counts change.
    gd.baggages[1]->removeItem(gd.baggages[1]->items.back());
    d->reset();
    drag(listBlocks(d)[0], icon(d, 1));
    EXPECT_EQ(gd.baggages[1]->items.back(), first);
    EXPECT_EQ(first->baggage, gd.baggages[1].get());
    EXPECT_EQ(iconCount(d, 0), "9");
    EXPECT_EQ(iconCount(d, 1), "10");
    EXPECT_EQ(sound("put_item_sound"), 1);
    EXPECT_EQ(listBlocks(d).size(), 9u);
}

TEST_F(BagFixture, AWornItemDraggedOntoABagIconEmptiesTheSlotKeepingHpAndMp) {
    const ItemPtr rune = wear(0, T::Rune_Con);
    // Read with the rune on. A level-1 rune of quality 100 adds 8, which must be gone once it is
    // taken off.
    const int conWorn = m->con;
    // Low and different values, so that a refill or a mix-up of the two during the recomputation
    // would show.
    m->hp = 3;
    m->mp = 2;
    MonsterEqDialog* d = openEq();
    ASSERT_NE(slotBlock(d, 0), nullptr);
    drag(slotBlock(d, 0), icon(d, 1));
    EXPECT_FALSE(m->itemDic.contains(0));
    EXPECT_EQ(rune->owner, nullptr);
    EXPECT_EQ(gd.baggages[1]->items.back(), rune);
    EXPECT_EQ(m->con, conWorn - 8);
    EXPECT_EQ(m->hp, 3);
    EXPECT_EQ(m->mp, 2);
    EXPECT_EQ(slotBlock(d, 0), nullptr);
    EXPECT_EQ(iconCount(d, 1), "1");
}

// ---------------------------------------------------------------- drops onto slots

TEST_F(BagFixture, ABagItemOnAnOccupiedSlotSendsTheWornItemToTheNewOnesPlaceEvenInAFullBag) {
    fill(0, 10);
    const ItemPtr newOne = Item::getInstance(T::Rune_Con, 1, 100);
    // The bag is full, so put() could not add the new item. It replaces the one at index 4 by
    // hand, and the bag pointers of both items must then be set by hand too.
    gd.baggages[0]->items[4]->baggage = nullptr;
    gd.baggages[0]->items[4] = newOne;
    newOne->baggage = gd.baggages[0].get();
    const ItemPtr old = wear(1, T::Rune_Str);
    // Read with the old rune still worn, so the gain of 8 after the swap comes from the new one.
    const int con = m->con;
    MonsterEqDialog* d = openEq();
    drag(blockOf(d, newOne), slotPanel(d, 1));
    EXPECT_EQ(m->getItem(1), newOne);
    EXPECT_EQ(newOne->owner, m.get());
    EXPECT_EQ(newOne->baggage, nullptr);
    // The new item leaves index 4 and the worn one takes that same place, so the swap needs no
    // free room and the number stays at ten.
    ASSERT_EQ(gd.baggages[0]->getItemNumber(), 10);
    EXPECT_EQ(gd.baggages[0]->items[4], old);
    EXPECT_EQ(old->baggage, gd.baggages[0].get());
    EXPECT_EQ(old->owner, nullptr);
    EXPECT_EQ(m->con, con + 8);
    ASSERT_NE(slotBlock(d, 1), nullptr);
    EXPECT_EQ(slotBlock(d, 1)->get<ItemBlock>()->item, newOne);
    EXPECT_NE(blockOf(d, old), nullptr);
}

TEST_F(BagFixture, BetweenSlotsAnItemMovesOrSwapsWithoutWorkingTheValuesOut) {
    const ItemPtr a = wear(0, T::Rune_Con);
    const ItemPtr b = wear(2, T::Rune_Str);
    // Empties the slot without the monster's own removal. The owner is cleared as well, so that
    // the rune can be put on again further down.
    m->itemDic.erase(2);  // slot 2 empty for the first move
    b->owner = nullptr;
    m->con = 999;  // a recomputation would show
    MonsterEqDialog* d = openEq();
    drag(slotBlock(d, 0), slotPanel(d, 2));
    EXPECT_FALSE(m->itemDic.contains(0));
    EXPECT_EQ(m->getItem(2), a);
    EXPECT_EQ(m->con, 999);

    // Both slots are filled now, with b in 0 and a in 2, so the same drag that moved an item
    // before has to swap two.
    ASSERT_TRUE(m->addItem(0, b));
    d->reset();
    app.advance(0.2);
    drag(slotBlock(d, 0), slotPanel(d, 2));
    EXPECT_EQ(m->getItem(0), a);
    EXPECT_EQ(m->getItem(2), b);
    EXPECT_EQ(m->con, 999);
    // One sound for the move and one for the swap.
    EXPECT_EQ(sound("put_item_sound"), 2);
}

TEST_F(BagFixture, RefusedDropsLeaveEverythingAndOnlyARealDragSoundsTheError) {
    const ItemPtr scroll = put(0, T::Magic_Scroll);
    const ItemPtr rune = put(0, T::Rune_Dex);
    MonsterEqDialog* d = openEq();

    // A scroll on a slot: the growl, nothing worn.
    drag(blockOf(d, scroll), slotPanel(d, 3));
    EXPECT_EQ(growled(), popup("S_GROWL_CANNOT_EQUIP_CONSUMABLE_ITEM"));
    EXPECT_TRUE(m->itemDic.empty());
    EXPECT_EQ(scroll->baggage, gd.baggages[0].get());
    EXPECT_EQ(sound("error_sound"), 1);

    // Back onto its own list: refused, the block back in the list.
    drag(blockOf(d, rune), d->scrollablePanel.get());
    EXPECT_EQ(sound("error_sound"), 2);
    // Compares the whole list, so a refused drop may not change the order of the items either.
    EXPECT_EQ(gd.baggages[0]->items, (std::vector<ItemPtr>{scroll, rune}));
    ASSERT_NE(blockOf(d, rune), nullptr);
    EXPECT_EQ(blockOf(d, rune)->transform().parent(), &d->displayPanel->transform());

    // A tap is no failed move: no error sound, the item is selected.
    tapPointer(centreOf(blockOf(d, rune)));
    app.advance(0.5);
    // Still the two errors of the drags above; the tap added none.
    EXPECT_EQ(sound("error_sound"), 2);
    EXPECT_EQ(d->selectedBlock.get(), blockOf(d, rune));
    EXPECT_EQ(sound("put_item_sound"), 0);
}

// ---------------------------------------------------------------- the read-only form

TEST_F(BagFixture, InBattleAndForAMonsterThePlayerDoesNotOwnOnlyTheWornItemsShowToRead) {
    fill(0, 2);
    // A detached object carries the battle scene. The dialogs are told of a battle by
    // BattleScene::Instance being set, with no battle running.
    auto stand = eng::GameObject::makeDetached("Battle Scene Stand", false);
    BattleScene* live = &stand->add<BattleScene>();
    for (bool inBattle : {true, false}) {
        SCOPED_TRACE(inBattle ? "own monster in battle" : "not the player's, at home");
        // The two passes reach the same form by different ways: the player's own monster during a
        // battle, then a monster the player does not own, outside of one.
        MonsterPtr who = inBattle ? m : Monster::getInstance(MonsterType::Treant, 3);
        const ItemPtr rune = Item::getInstance(T::Rune_Con, 2, 90);
        who->itemDic.clear();
        ASSERT_TRUE(who->addItem(0, rune));
        // Set just for the opening and cleared right after it. The form must be settled when the
        // dialog opens, as the checks below run without the instance.
        BattleScene::Instance = inBattle ? live : nullptr;
        MonsterEqDialog* d = openEq(who);
        BattleScene::Instance = nullptr;
        ASSERT_NE(d, nullptr);
        // This flag tells the two cases apart, while isBattleForm() holds for both.
        EXPECT_EQ(d->bProcessingBattle, inBattle);
        EXPECT_TRUE(d->isBattleForm());
        EXPECT_FALSE(d->baggagePanel->activeSelf());
        EXPECT_FALSE(d->scrollablePanel->activeSelf());
        EXPECT_FALSE(d->scrollControlPanel->activeSelf());
        eng::GameObject* worn = slotBlock(d, 0);
        ASSERT_NE(worn, nullptr);
        // The block has no drag component at all, so the drag tried below has nothing to take hold
        // of.
        EXPECT_EQ(worn->get<DraggableGUI>(), nullptr);

        // Dragging does nothing; a tap selects and reads.
        dragPointer(centreOf(worn), centreOf(slotPanel(d, 2)));
        app.advance(0.5);
        EXPECT_EQ(who->getItem(0), rune);
        EXPECT_FALSE(who->itemDic.contains(2));
        tapPointer(centreOf(slotBlock(d, 0)));
        EXPECT_EQ(textOf(MyUtils::getChild(d->itemInfoPanel.get(), "Name")), rune->name());
        EXPECT_EQ(textOf(MyUtils::getChild(d->itemInfoPanel.get(), "Level Panel/Text")), "L2");
        EXPECT_EQ(gd.baggages[0]->getItemNumber(), 2);
        EXPECT_EQ(rune->owner, who.get());
        // The next pass opens the same dialog for another monster and needs it closed first.
        d->hide(AM::Immediately);
        app.step();
    }

    // The inventory in battle: neither bags nor items.
    BattleScene::Instance = live;
    ItemListDialog* inv = openList();
    BattleScene::Instance = nullptr;
    EXPECT_FALSE(inv->baggagePanel->activeSelf());
    EXPECT_FALSE(inv->scrollablePanel->activeSelf());
    // With no bags shown, none is selected, and -1 stands for that.
    EXPECT_EQ(inv->selectedBaggageIdx, -1);
}

// ---------------------------------------------------------------- the list and its blocks

TEST_F(BagFixture, SevenItemsMakeTwoRowsAndEachBlockShowsWhatItsItemIs) {
    // Six runes fill the first row, so the scroll, at index 6, starts the second.
    fill(1, 6);
    const ItemPtr scroll = put(1, T::Magic_Scroll);
    scroll->targetMagicType = MagicType::Fireball;
    // Marks the scroll as new before the list is built, so that its block shows the symbol.
    TempData::addNewItem(scroll);
    MonsterEqDialog* d = openEq();
    d->doSelectBaggage(1);
    app.advance(0.5);
    const std::vector<eng::GameObject*> blocks = listBlocks(d);
    ASSERT_EQ(blocks.size(), 7u);
    const eng::Vec2 size = MyUtils::getBoundarySize(d->templateBlock.get());
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i]->name(), "Item Block " + std::to_string(i + 1));
        const eng::Vec3 at = blocks[i]->transform().localPosition;
        // Six to a row, 5 apart, with a margin of 9. Index 6 gives column 6 % 6 = 0 and row 6 / 6
        // = 1, so its block lies at x = 9 and one step down.
        EXPECT_FLOAT_EQ(at.x, (size.x + 5) * float(i % 6) + 9) << i;
        EXPECT_FLOAT_EQ(at.y, -9 - (size.y + 5) * float(i / 6)) << i;
    }
    // Two rows with their gaps, less the gap after the last row, plus the margin of 9 at the top
    // and the bottom.
    EXPECT_FLOAT_EQ(eng::uiRectOf(*d->displayPanel)->size().y, 2 * (size.y + 5) - 5 + 18);

    // Equipment shows its quality; the scroll its magic and its new mark, and no quality.
    EXPECT_EQ(textOf(MyUtils::getChild(blocks[0], "Info Panel/Text")), "100%");
    EXPECT_FALSE(MyUtils::getChild(blocks[0], "Magic Icon")->activeSelf());
    EXPECT_FALSE(MyUtils::getChild(blocks[0], "New Symbol")->activeSelf());
    EXPECT_FALSE(MyUtils::getChild(blocks[6], "Info Panel")->activeSelf());
    EXPECT_TRUE(MyUtils::getChild(blocks[6], "Magic Icon")->activeSelf());
    EXPECT_TRUE(MyUtils::getChild(blocks[6], "New Symbol")->activeSelf());
    // A list block holds a smaller block with the picture inside its display panel. The highlight
    // checked below belongs to that inner one.
    ASSERT_EQ(blocksIn(MyUtils::getChild(blocks[6], "Display Panel")).size(), 1u);

    // Selecting it: highlighted, read, Use offered, the new mark gone for good.
    d->onSelectItem(blocks[6]);
    EXPECT_TRUE(MyUtils::getChild(blocksIn(MyUtils::getChild(blocks[6], "Display Panel"))[0], "Selected BG")->activeSelf());
    EXPECT_EQ(textOf(MyUtils::getChild(d->itemInfoPanel.get(), "Name")), scroll->name());
    EXPECT_FALSE(MyUtils::getChild(d->itemInfoPanel.get(), "Level Panel")->activeSelf());
    EXPECT_TRUE(d->btnUse->activeSelf());
    EXPECT_FALSE(TempData::isNewItem(scroll));
    EXPECT_FALSE(MyUtils::getChild(blocks[6], "New Symbol")->activeSelf());
    // Selecting another item must take the highlight off the previous block, and a rune offers no
    // Use.
    d->onSelectItem(blocks[0]);
    EXPECT_FALSE(MyUtils::getChild(blocksIn(MyUtils::getChild(blocks[6], "Display Panel"))[0], "Selected BG")->activeSelf());
    EXPECT_FALSE(d->btnUse->activeSelf());
    // The level tag sits right after the name as drawn.
    eng::GameObject* name = MyUtils::getChild(d->itemInfoPanel.get(), "Name");
    EXPECT_FLOAT_EQ(MyUtils::getChild(d->itemInfoPanel.get(), "Level Panel")->transform().localPosition.x,
                    name->transform().localPosition.x + MyUtils::getActualWidth(name));

    // Another bag: the selected bag's icon takes the tint, the item read goes with its list.
    d->doSelectBaggage(0);
    EXPECT_EQ(MyUtils::getColor(MyUtils::getChild(icon(d, 0), "BG")), ItemBagDialog::SELECTED_ICON_COLOR);
    EXPECT_EQ(MyUtils::getColor(MyUtils::getChild(icon(d, 1), "BG")), MyColor::white);
    EXPECT_EQ(textOf(MyUtils::getChild(d->itemInfoPanel.get(), "Name")), "");
    app.step(2);  // the sound starts once its clip is in
    // Two selections are made by this test; the third sound comes from the opening, which selects
    // the first bag itself.
    EXPECT_EQ(sound("select_baggage_sound"), 3);
}

TEST_F(BagFixture, ARebuildStopsTheRunningBuilderAndAnIconWithoutABagIsOff) {
    gd.baggages[0]->level = 2;  // room for 15
    fill(0, 12);
    fill(1, 2);
    MonsterEqDialog* d = openEq();
    d->doSelectBaggage(1);
    // A single frame, so that the building of the second bag's blocks has begun and is not yet
    // done.
    app.step(1);
    d->doSelectBaggage(0);  // while bag 2's blocks are still being made
    app.advance(0.5);
    // Exactly the first bag's items: a builder left running would add blocks of the other bag to
    // these twelve.
    EXPECT_EQ(listBlocks(d).size(), 12u);
    // The player has two bags, so the icon at index 3 stands for none. It shows no number and its
    // picture is fully transparent.
    EXPECT_FALSE(MyUtils::getChild(icon(d, 3), "Number Panel")->activeSelf());
    EXPECT_FLOAT_EQ(MyUtils::getOpacity(MyUtils::getChild(icon(d, 3), "BG/Image")), 0);

    // Dropped onto the icon of a bag the player does not have.
    app.log().clear();
    drag(listBlocks(d)[0], icon(d, 3));
    EXPECT_EQ(app.log().count("targetBaggage is null!"), 1);
    EXPECT_EQ(gd.baggages[0]->getItemNumber(), 12);
}

TEST_F(BagFixture, UsingAScrollTeachesTheMonsterAndAFailedUseChangesNothing) {
    const ItemPtr scroll = put(0, T::Magic_Scroll);
    scroll->targetMagicType = MagicType::Fireball;
    const ItemPtr broken = put(0, T::Magic_Scroll);
    // A scroll without a known magic can be selected and confirmed, but its use then fails, which
    // is the case wanted here.
    broken->targetMagicType = MagicType::Unknown;
    // Without this the check for Fireball could pass on a magic the monster already had.
    m->magics.clear();
    MonsterEqDialog* d = openEq();

    d->onSelectItem(blockOf(d, broken));
    d->doUseItem();
    app.advance(0.5);
    ASSERT_TRUE(scene->isShowingConfirm());
    scene->doConfirmOkay();
    app.advance(0.5);
    EXPECT_EQ(gd.baggages[0]->getItemNumber(), 2);
    EXPECT_EQ(d->selectedBlock.get(), blockOf(d, broken));  // unchanged

    d->onSelectItem(blockOf(d, scroll));
    d->doUseItem();
    app.advance(0.5);
    scene->doConfirmOkay();
    app.advance(0.5);
    EXPECT_TRUE(m->hasMagic(MagicType::Fireball));
    // The used scroll leaves the bag and the failed one stays. The selection goes with the used
    // item, unlike after the failed use.
    EXPECT_EQ(gd.baggages[0]->items, (std::vector<ItemPtr>{broken}));
    EXPECT_EQ(listBlocks(d).size(), 1u);
    EXPECT_EQ(d->selectedBlock.get(), nullptr);

    app.log().clear();
    // Nothing is selected any more, so the call logs and returns without an item to use.
    d->doUseItem();
    EXPECT_EQ(app.log().count("cannot get selected block!"), 1);
}

TEST_F(BagFixture, PagingMovesTheListAndSwitchesTheScrollViewOffAgain) {
    gd.baggages[0]->level = 5;
    fill(0, 30);
    MonsterEqDialog* d = openEq();
    eng::Transform& content = d->displayPanel->transform();
    const float y0 = content.localPosition.y;
    d->doScrollDisplayPanel(1);
    EXPECT_TRUE(d->scrollRect->enabled());
    // Long enough for the page to move, but short of the switch-off.
    app.advance(0.16);
    const float paged = content.localPosition.y;
    EXPECT_GT(paged, y0 + 100);  // towards the end of the list
    EXPECT_TRUE(d->scrollRect->enabled());
    // A second page before the switch-off: the switch-off waits for the newer one.
    d->doScrollDisplayPanel(-1);
    // 0.26 s have now passed since the first page and 0.1 s since the second. The first page's
    // switch-off would have come by now, as the check 0.25 s after the second page finds the view
    // off; that it is still on shows that the older one was dropped.
    app.advance(0.1);
    EXPECT_TRUE(d->scrollRect->enabled());
    app.advance(0.15);
    EXPECT_FALSE(d->scrollRect->enabled());
    EXPECT_LT(content.localPosition.y, paged);
    // The wheel pages through the same call.
    const float before = content.localPosition.y;
    // The callback gets the dialog itself, and scrolling down raises the content, as
    // doScrollDisplayPanel(1) does.
    d->onScrollDownCB(d);
    app.advance(0.1);
    EXPECT_GT(content.localPosition.y, before);
    EXPECT_TRUE(d->scrollRect->enabled());
}

// ---------------------------------------------------------------- the inventory

TEST_F(BagFixture, TheInventoryMovesBetweenBagsButNotOntoItsOwnList) {
    const ItemPtr rune = put(0, T::Rune_Int);
    ItemListDialog* d = openList();
    ASSERT_NE(d, nullptr);
    // The drop on its own list is refused with the error sound, and the item stays in its bag for
    // the second drag.
    drag(blockOf(d, rune), d->scrollablePanel.get());
    EXPECT_EQ(rune->baggage, gd.baggages[0].get());
    EXPECT_EQ(sound("error_sound"), 1);
    drag(blockOf(d, rune), icon(d, 1));
    EXPECT_EQ(rune->baggage, gd.baggages[1].get());
    EXPECT_EQ(iconCount(d, 1), "1");
    // The first bag's list is still the one shown, and its single item has left it.
    EXPECT_TRUE(listBlocks(d).empty());
}

TEST_F(BagFixture, TheInventoryOffersUseForAPortalScrollOnlyAndShowsAQuarterOfThePrice) {
    const ItemPtr magic = put(0, T::Magic_Scroll);
    const ItemPtr portal = put(0, T::Portal_Scroll);
    // Prices: 2 x 50^2 / 5 = 1000 and 53^2 / 5 = 561.8, so 562.
    const ItemPtr thousand = Item::getInstance(T::Rune_Con, 2, 50);
    const ItemPtr odd = Item::getInstance(T::Rune_Con, 1, 53);
    gd.baggages[0]->addItem(thousand);
    gd.baggages[0]->addItem(odd);
    ItemListDialog* d = openList();
    struct Case {
        ItemPtr item;
        bool use;
        // The text expected in the price panel. For the scrolls it is taken from
        // getSellingPrice(), for the runes it is worked out by hand.
        std::string value;
    };
    // 562 x 0.25 = 140.5: the even neighbour.
    for (const Case& c : {Case{magic, false, std::to_string(magic->getSellingPrice())},
                          Case{portal, true, std::to_string(portal->getSellingPrice())},
                          Case{thousand, false, "250"}, Case{odd, false, "140"}}) {
        SCOPED_TRACE(c.item->name());
        d->onSelectItem(blockOf(d, c.item));
        // A magic scroll offers Use on the equipment screen but not here.
        EXPECT_EQ(d->btnUse->activeSelf(), c.use);
        EXPECT_EQ(textOf(MyUtils::getChild(d->pricePanel.get(), "Text")), c.value);
    }
    // Changing the bag drops the selection, and the price must go with it.
    d->doSelectBaggage(1);
    EXPECT_EQ(textOf(MyUtils::getChild(d->pricePanel.get(), "Text")), "");
}

TEST_F(BagFixture, AnUnexpectedTargetOrAFailedRemovalIsLoggedAndChangesNothing) {
    const ItemPtr rune = put(0, T::Rune_Int);
    ItemListDialog* d = openList();
    // A drop target the inventory does not know, beside the list.
    eng::GameObject* other = ui::child(d->gameObject(), "Other Panel", screen_parts::at(20, 470, 100, 100));
    ui::image(*other, {.color = MyColor::gray});
    // This component makes the panel a drop target, so the drop reaches the dialog instead of
    // ending on nothing.
    other->add<DroppableGUI>();
    app.step();
    drag(blockOf(d, rune), other);
    EXPECT_EQ(app.log().count("should not happen this!!!!!!!!!!!!!!!!!!!!!! it's other droppable: Other Panel"), 1);
    EXPECT_EQ(gd.baggages[0]->items, (std::vector<ItemPtr>{rune}));

    // The item says it lies in bag 2, which does not hold it: moving it to bag 1 cannot take it out.
    rune->baggage = gd.baggages[1].get();
    drag(blockOf(d, rune), icon(d, 0));
    EXPECT_EQ(app.log().count("remove item from original baggage failed!"), 1);
    // One entry, not two: when the removal fails, the item is not added to the target bag.
    EXPECT_EQ(gd.baggages[0]->items, (std::vector<ItemPtr>{rune}));
    EXPECT_TRUE(gd.baggages[1]->items.empty());
    EXPECT_EQ(sound("put_item_sound"), 0);
}

TEST_F(BagFixture, APortalScrollUsedFromTheInventoryLeavesItsBagAndClosesTheInventory) {
    const ItemPtr portal = put(0, T::Portal_Scroll);
    ItemListDialog* d = openList();
    d->onSelectItem(blockOf(d, portal));
    d->doUseItem();
    app.advance(0.5);
    ASSERT_TRUE(scene->isShowingConfirm());
    scene->doConfirmOkay();
    app.advance(0.8);
    // Once confirmed, the scroll is taken from its bag and its pointer to the bag is cleared too,
    // so neither side still refers to the other.
    EXPECT_TRUE(gd.baggages[0]->items.empty());
    EXPECT_EQ(portal->baggage, nullptr);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(BagFixture, SortingPutsScrollsFirstThenTheHigherTypes) {
    // Types made straight from numbers, 3 and 20, to give two items whose order follows from the
    // type alone.
    const ItemPtr low = put(0, T(3));
    const ItemPtr magic = put(0, T::Magic_Scroll);
    const ItemPtr high = put(0, T(20));
    const ItemPtr portal = put(0, T::Portal_Scroll);
    ItemListDialog* d = openList();
    d->doSort();
    app.advance(0.5);
    // The sort rearranges the bag's own list and not just the display, so the new order is part of
    // the saved data.
    EXPECT_EQ(gd.baggages[0]->items, (std::vector<ItemPtr>{portal, magic, high, low}));
    const std::vector<eng::GameObject*> blocks = listBlocks(d);
    ASSERT_EQ(blocks.size(), 4u);
    // The blocks are rebuilt in the new order. The two ends are checked, as they are the ones that
    // change places.
    EXPECT_EQ(blocks[0]->get<ItemBlock>()->item, portal);
    EXPECT_EQ(blocks[3]->get<ItemBlock>()->item, low);
}

}  // namespace
