// The blacksmith: drops on the slots, the bag icons and the list (one table), the costs of both
// modes with the Capricorn discount (another), the whole job from the drags to the result, the
// drawn quality's range, where the new item lands, and a finish that finds a charge refused or an
// item gone giving everything back while the dialog takes no input during the job.
#include <gtest/gtest.h>

#include <set>

#include "engine/input/input.hpp"
#include "engine/testing/log_capture.hpp"
#include "game/core/Const.hpp"
#include "game/util/DraggableGUI.hpp"
#include "tests/game/town/ShopTestSupport.hpp"

namespace {

using Mode = BlacksmithDialog::Mode;

// Plays the blacksmith through pointer drags and taps on a dialog opened in the scene, then checks
// the slots, the bags and the player's money, gems and materials. Most tests fill bags first, open
// the dialog, drag up to three items into its slots and start the job with process(). Time is then
// advanced by hand, since the result arrives only when the progress bar has run out. A slotted
// item still belongs to its bag until the job finishes, and many expectations rest on that. Tests
// that loop over cases clear the bags and destroy the dialog between rounds.
struct Blacksmith : ::testing::Test, shop_test::ShopFixture {
    static ItemPtr axe(int level, int quality) { return Item::getInstance(ItemType::Axe, level, quality); }

    eng::GameObject* slotObj(BlacksmithDialog* d, int i) { return &d->slots[size_t(i)]->gameObject(); }
    // Searches the list first and then the three slots, because a block is moved under the slot it
    // was dropped on. Null means that the item has no block in either place, for example when it
    // lies in a bag that is not being viewed.
    eng::GameObject* blockOf(BlacksmithDialog* d, const ItemPtr& item) {
        for (eng::GameObject* b : blocks(d))
            if (shop_parts::itemOf(b) == item) return b;
        for (int i = 0; i < 3; ++i)
            for (eng::GameObject* b : blocksIn(slotObj(d, i)))
                if (shop_parts::itemOf(b) == item) return b;
        return nullptr;
    }
    eng::GameObject* icon(BlacksmithDialog* d, int i) { return shop_parts::baggageIcon(d->baggagePanel.get(), i); }
    std::string iconCount(BlacksmithDialog* d, int i) { return textOf(MyUtils::getChild(icon(d, i), "Number Panel/Text")); }
    // Looks the block up at the moment of the drag, so it works from the list and from a slot
    // alike. The wait at the end matters: measured earlier, a refused block could still be in
    // flight.
    void drop(BlacksmithDialog* d, const ItemPtr& item, const eng::GameObject* target) {
        eng::GameObject* b = blockOf(d, item);
        ASSERT_NE(b, nullptr);
        dragPointer(centreOf(b), centreOf(target));
        app.advance(0.5);  // a refused block flies back
    }
    // Item i goes to slot i, so at most three items may be passed. The items have to be in the
    // viewed bag, or they have no block to drag.
    void fillSlots(BlacksmithDialog* d, const std::vector<ItemPtr>& items) {
        for (size_t i = 0; i < items.size(); ++i) drop(d, items[i], slotObj(d, int(i)));
    }
    // Sets the stock relative to what the item needs, rounded up. A factor of 1 gives exactly the
    // need; with 0.5 a need of 4 becomes a stock of 2. Materials the item does not need are left
    // alone.
    void materials(const Item& it, double factor) {
        for (const auto& [type, n] : it.getActualReqMaterials())
            GameData::Instance->materialDic[type] = int(std::ceil(n * factor));
    }
    // A snapshot of everything a job may take, so that one comparison shows whether a refused or
    // failed job changed something.
    struct Purse {
        int money, gem;
        eng::OrderedMap<ItemMaterialType, int> mats;
        std::vector<std::vector<ItemPtr>> bags;
        // The defaulted comparison covers the bags as well: they must hold the same items in the
        // same order, so an item taken out and put back at another position would count as a
        // change.
        bool operator==(const Purse&) const = default;
    };
    // The item lists are copied, so later changes to a bag do not reach into a snapshot already
    // taken.
    Purse purse() const {
        Purse p{GameData::Instance->money, GameData::Instance->gem, GameData::Instance->materialDic, {}};
        for (const BaggagePtr& b : GameData::Instance->baggages) p.bags.push_back(b->items);
        return p;
    }
    void process(BlacksmithDialog* d) {
        tapAndConfirm(d->btnProcess.get());
    }
};

TEST_F(Blacksmith, DropsOnSlotsBagsAndTheList) {
    struct Case {
        const char* what;
        Mode mode;
        // Where the dragged item comes from and goes: "list", "slot0", "slot1", "bag1" (the second).
        const char* from;
        const char* to;
        ItemType type;
        int level;
        // Decides whether the second bag gets no free place or four, the difference between a
        // refused and an accepted drop on its icon.
        bool secondBagFull;
        const char* growlKey;  // null: accepted
    } cases[] = {
        {"an axe into a slot", Mode::Upgrade, "list", "slot0", ItemType::Axe, 2, false, nullptr},
        {"a scroll into a slot", Mode::Upgrade, "list", "slot0", ItemType::Portal_Scroll, 1, false,
         "S_GROWL_CANNOT_HANDLE_CONSUMABLE_ITEM"},
        {"a level-5 axe to upgrade", Mode::Upgrade, "list", "slot1", ItemType::Axe, 5, false, "S_GROWL_ITEM_LEVEL_IS_MAX"},
        {"a level-5 axe to craft", Mode::Craft, "list", "slot1", ItemType::Axe, 5, false, nullptr},
        {"onto another bag", Mode::Upgrade, "list", "bag1", ItemType::Axe, 2, false, nullptr},
        {"onto a full bag", Mode::Upgrade, "list", "bag1", ItemType::Axe, 2, true, "S_GROWL_BAGGAGE_CAPACITY_FULL"},
        {"from a slot back to the list", Mode::Upgrade, "slot0", "list", ItemType::Axe, 2, false, nullptr},
        {"from a slot onto another bag", Mode::Upgrade, "slot0", "bag1", ItemType::Axe, 2, false, nullptr},
    };
    for (const auto& c : cases) {
        GameData::Instance->baggages.clear();
        BaggagePtr first = bag(2), second = c.secondBagFull ? bagWithRoom(0) : bagWithRoom(4);
        ItemPtr item = Item::getInstance(c.type, c.level, 90);
        first->addItem(item);
        // A companion that stays in the first bag, so its icon has a count to show both before and
        // after the drag: 2 with the item, 1 without.
        first->addItem(axe(1, 70));
        BlacksmithDialog* d = openSmith();
        if (c.mode == Mode::Craft) {
            tap(d->btnCraft.get());
            app.advance(0.5);
        }
        // Cases that start in a slot need a first drag to get there. The drop under test is the
        // one further down.
        if (std::string(c.from) == "slot0") drop(d, item, slotObj(d, 0));
        // Confirms the starting place in both directions: the item is in slot 0 for the cases that
        // begin there, and the slot does not hold it otherwise.
        ASSERT_EQ(d->itemDic[0] == item, std::string(c.from) == "slot0") << c.what;
        const std::string to = c.to;
        const eng::GameObject* target = to == "list" ? d->scrollablePanel.get()
                                        : to == "bag1" ? icon(d, 1)
                                                       : slotObj(d, to == "slot0" ? 0 : 1);
        // Counts are compared with the values just before the drop, so errors from earlier cases
        // do not matter.
        const int errorsBefore = errors();
        const int secondBefore = second->getItemNumber();
        drop(d, item, target);
        const bool accepted = c.growlKey == nullptr;
        EXPECT_EQ(growl(), accepted ? std::string() : popup(c.growlKey)) << c.what;
        EXPECT_EQ(errors(), errorsBefore + (accepted ? 0 : 1)) << c.what;
        if (to == "slot0" || to == "slot1") {
            EXPECT_EQ(d->itemDic[to == "slot0" ? 0 : 1] == item, accepted) << c.what;
            // A slotted item leaves the list and its bag's count, not its bag.
            EXPECT_EQ(blockOf(d, item) && blockOf(d, item)->transform().parent() == &d->displayPanel->transform(),
                      !accepted)
                << c.what;
            EXPECT_TRUE(first->hasItem(item)) << c.what;
            // The icon leaves a slotted item out although the bag still holds it: two axes in the
            // bag and one in the slot show as "1". A refused drop leaves "2".
            EXPECT_EQ(iconCount(d, 0), accepted ? "1" : "2") << c.what;
        } else if (to == "bag1") {
            EXPECT_EQ(second->hasItem(item), accepted) << c.what;
            EXPECT_EQ(second->getItemNumber(), secondBefore + (accepted ? 1 : 0)) << c.what;
            EXPECT_EQ(iconCount(d, 1), std::to_string(second->getItemNumber())) << c.what;
            // Covers both origins. An accepted move takes the item out of the first bag and leaves
            // 1; a refused one from the list leaves 2, with nothing to subtract because the item
            // is in no slot.
            EXPECT_EQ(iconCount(d, 0), std::to_string(first->getItemNumber() - (d->isInSlot(item.get()) ? 1 : 0)))
                << c.what;
        }
        // Whether it went to the list or to the other bag, the item must have vacated its slot, or
        // it would be in two places at once.
        if (std::string(c.from) == "slot0" && accepted) {
            EXPECT_EQ(d->itemDic[0], nullptr) << c.what;
        }
        eng::destroy(&d->gameObject());
        // Without this wait the next case could read the old message through growl() and take it
        // for its own.
        app.advance(3.5);  // the growl fades
    }
}

TEST_F(Blacksmith, AnItemDroppedBackWhereItCameFromFliesBack) {
    BaggagePtr b = bag(1);
    ItemPtr it = axe(1, 80);
    b->addItem(it);
    BlacksmithDialog* d = openSmith();
    eng::LogCapture log;
    drop(d, it, d->scrollablePanel.get());
    // The list is where the item already is, so the drop finds no new owner. The log line is the
    // sign that this path was taken and that the block was sent back.
    EXPECT_TRUE(log.contains("cannot find the original droppable object."));
    EXPECT_EQ(blockOf(d, it)->transform().parent(), &d->displayPanel->transform());
    EXPECT_EQ(d->itemDic[0], nullptr);
}

TEST_F(Blacksmith, ASlotItemDroppedOnAnotherSlotSwapsWithIt) {
    BaggagePtr b = bag(2);
    ItemPtr x = axe(2, 60), y = axe(2, 70);
    b->addItem(x);
    b->addItem(y);
    BlacksmithDialog* d = openSmith();
    fillSlots(d, {x, y});
    // Both slots must be filled before the drag, otherwise the test would show a plain move into
    // an empty slot and not a swap.
    ASSERT_EQ(d->itemDic[0], x);
    ASSERT_EQ(d->itemDic[1], y);
    drop(d, x, slotObj(d, 1));
    EXPECT_EQ(d->itemDic[0], y);
    EXPECT_EQ(d->itemDic[1], x);
    // Each slot shows its own item's block.
    EXPECT_EQ(shop_parts::itemOf(blocksIn(slotObj(d, 0)).at(0)), y);
    EXPECT_EQ(shop_parts::itemOf(blocksIn(slotObj(d, 1)).at(0)), x);
    // Neither item fell back to the list on the way: both of the bag's items are still in slots.
    EXPECT_TRUE(blocks(d).empty());
}

TEST_F(Blacksmith, OnlyThreeItemsOfOneTypeAndLevelShowTheProcessButton) {
    struct Case {
        const char* what;
        Mode mode;
        std::vector<std::pair<ItemType, int>> items;
        bool process;
    } cases[] = {
        {"three level-2 axes", Mode::Upgrade, {{ItemType::Axe, 2}, {ItemType::Axe, 2}, {ItemType::Axe, 2}}, true},
        {"two axes and a club", Mode::Upgrade, {{ItemType::Axe, 2}, {ItemType::Axe, 2}, {ItemType::Club, 2}}, false},
        {"levels 2, 2 and 3", Mode::Craft, {{ItemType::Axe, 2}, {ItemType::Axe, 2}, {ItemType::Axe, 3}}, false},
        {"two axes only", Mode::Upgrade, {{ItemType::Axe, 2}, {ItemType::Axe, 2}}, false},
        {"three level-5 axes to craft", Mode::Craft, {{ItemType::Axe, 5}, {ItemType::Axe, 5}, {ItemType::Axe, 5}}, true},
    };
    for (const auto& c : cases) {
        GameData::Instance->baggages.clear();
        BaggagePtr b = bag(2);
        std::vector<ItemPtr> items;
        for (auto [t, l] : c.items) {
            items.push_back(Item::getInstance(t, l, 80));
            b->addItem(items.back());
        }
        BlacksmithDialog* d = openSmith();
        // The mode has to change before the slots are filled, because upgrade mode refuses level-5
        // items and the last case would end with empty slots.
        if (c.mode == Mode::Craft) d->doCraftItem();
        app.advance(0.5);
        fillSlots(d, items);
        EXPECT_EQ(d->btnProcess->activeSelf(), c.process) << c.what;
        // The cost blocks must appear and vanish together with the button: two axes and a club
        // fill the slots, yet show neither.
        eng::GameObject* req = MyUtils::getChild(d->requirementPanel.get(), "Display Panel");
        EXPECT_EQ(!blocksIn(req).empty(), c.process) << c.what;
        eng::destroy(&d->gameObject());
        app.step(1);
    }
}

// In the table the price doubles with the level: an upgrade costs 5000 at level 1 and 5000 * 8 =
// 40000 at level 4, a craft 500 at level 1 and 500 * 16 = 8000 at level 5. Gems double likewise
// from 1. Capricorn takes a tenth off the money, 10000 to 9000, but leaves the gems at 2.
TEST_F(Blacksmith, CostsFollowModeLevelAndSign) {
    struct Case {
        Mode mode;
        int level;
        Const::ZodiacSign sign;
        int money, gems;
    } cases[] = {
        {Mode::Upgrade, 1, Const::ZodiacSign::Aries, 5000, 1},
        {Mode::Upgrade, 2, Const::ZodiacSign::Aries, 10000, 2},
        {Mode::Upgrade, 2, Const::ZodiacSign::Capricorn, 9000, 2},
        {Mode::Upgrade, 4, Const::ZodiacSign::Aries, 40000, 8},
        {Mode::Craft, 1, Const::ZodiacSign::Aries, 500, 0},
        {Mode::Craft, 2, Const::ZodiacSign::Aries, 1000, 0},
        {Mode::Craft, 5, Const::ZodiacSign::Aries, 8000, 0},
        {Mode::Craft, 5, Const::ZodiacSign::Capricorn, 7200, 0},
    };
    BaggagePtr b = bag(3);
    BlacksmithDialog* d = openSmith();
    for (const auto& c : cases) {
        // Set before the costs are asked for, since the discount depends on the player's current
        // sign and not on the item.
        GameData::Instance->playerZodiacSign = c.sign;
        ItemPtr it = axe(c.level, 80);
        const int money = c.mode == Mode::Craft ? d->getCraftCost(it.get()) : d->getUpgradeCost(it.get());
        EXPECT_EQ(money, c.money) << int(c.mode) << " L" << c.level;
        if (c.mode == Mode::Upgrade) {
            EXPECT_EQ(BlacksmithDialog::getUpgradeReqGems(it.get()), c.gems) << c.level;
        }
        // The requirement blocks show the same: coin, then gems and every material for an upgrade.
        d->mode = c.mode;
        // Called directly with the mode set by hand, so the blocks can be checked without filling
        // three slots for each row of the table.
        d->showRequirement(*it);
        std::vector<std::string> numbers;
        for (eng::GameObject* blk : blocksIn(MyUtils::getChild(d->requirementPanel.get(), "Display Panel"))) {
            EXPECT_EQ(blk->name(), "Material Block");
            numbers.push_back(textOf(MyUtils::getChild(blk, "Number")));
        }
        // The order is part of the check: money first, then gems, then the materials in the order
        // getActualReqMaterials gives them. A craft shows the money alone.
        std::vector<std::string> want{std::to_string(c.money)};
        if (c.mode == Mode::Upgrade) {
            want.push_back(std::to_string(c.gems));
            for (const auto& [type, n] : it->getActualReqMaterials()) want.push_back(std::to_string(n));
        }
        EXPECT_EQ(numbers, want) << int(c.mode) << " L" << c.level;
        app.step(1);
    }
    // Outside the tables: the warning and a price nobody can pay.
    eng::LogCapture log;
    // Level 5 is the highest, so there is no upgrade price for it. The temporary axe lives until
    // the end of the full expression, long enough for the call that gets its raw pointer.
    EXPECT_EQ(d->getUpgradeCost(axe(5, 80).get()), BlacksmithDialog::NO_COST);
    // A missing item is answered with the same price as an unknown level.
    EXPECT_EQ(d->getCraftCost(nullptr), BlacksmithDialog::NO_COST);
    EXPECT_TRUE(log.contains("cannot get the upgrade cost! item level: 5"));
}

TEST_F(Blacksmith, ThreeAxesUpgradeIntoOneOfTheNextLevelWithTheLowestQuality) {
    GameData::Instance->playerZodiacSign = Const::ZodiacSign::Capricorn;
    BaggagePtr b = bag(2);
    // An axe that takes no part, to show that the job removes the three slotted items and nothing
    // else.
    ItemPtr keep = axe(1, 100);
    std::vector<ItemPtr> three{axe(2, 60), axe(2, 70), axe(2, 95)};
    b->addItem(keep);
    for (auto& it : three) b->addItem(it);
    // The level-2 price of 10000 less the Capricorn tenth. With exact amounts, a charge without
    // the discount would be refused, and a charge taken twice could not be paid.
    GameData::Instance->money = 9000;
    GameData::Instance->gem = 2;  // exactly enough
    materials(*three[0], 1.0);
    // Copied before the job, so the amounts to compare with do not depend on what happens to the
    // items later.
    const auto need = three[0]->getActualReqMaterials();
    // 1.5 times the level-1 table, rounded halves to even.
    for (const auto& [type, n] : need)
        EXPECT_EQ(n, eng::roundHalfEvenInt(*three[0]->matDic.get(type) * 1.5));

    BlacksmithDialog* d = openSmith();
    fillSlots(d, three);
    ASSERT_TRUE(d->btnProcess->activeSelf());
    // Four axes in the bag less three in slots.
    EXPECT_EQ(iconCount(d, 0), "1");
    EXPECT_EQ(blocks(d).size(), 1u);
    process(d);
    // Nothing is charged while the bar fills.
    EXPECT_EQ(GameData::Instance->money, 9000);
    // Partway through the job: the hammer must have sounded at least twice by now. The three
    // seconds that follow carry it past its end.
    app.advance(2.5);
    EXPECT_GE(app.audio().playCount("metal_hit_sound"), 2);
    app.advance(3.0);

    EXPECT_EQ(GameData::Instance->money, 0);
    EXPECT_EQ(GameData::Instance->gem, 0);
    for (const auto& [type, n] : need) EXPECT_EQ(GameData::Instance->getMaterialNumber(type), 0);
    // Four axes, less the three used, plus the new one.
    ASSERT_EQ(b->getItemNumber(), 2);
    EXPECT_EQ(b->items[0], keep);
    // The new item is appended, so it comes after the axe that was kept.
    const ItemPtr made = b->items[1];
    EXPECT_EQ(made->type, ItemType::Axe);
    EXPECT_EQ(made->level, 3);
    // An upgrade takes the lowest of 60, 70 and 95. The average would have been 75, so the two
    // rules cannot be confused here.
    EXPECT_EQ(made->quality, 60);
    // The used items must also forget their bag; a pointer left behind would name a bag that no
    // longer holds them.
    for (auto& it : three) EXPECT_EQ(it->baggage, nullptr);
    EXPECT_EQ(GameData::Instance->getStatisticsData(Const::StatisticsType::UPGRADE_ITEM_COUNT), 1);
    // The result panel over the dialog's mask, then closed.
    EXPECT_TRUE(d->generateItemPanel->activeSelf());
    EXPECT_EQ(shop_parts::itemOf(d->generateItemPanel.get()), made);
    EXPECT_EQ(textOf(MyUtils::getChild(d->generateItemPanel.get(), "Quality Panel/Text")), "60%");
    EXPECT_EQ(app.audio().playCount("gain_item_sound"), 1);
    tap(MyUtils::getChild(d->generateItemPanel.get(), "Okay Button"));
    EXPECT_FALSE(d->generateItemPanel->activeSelf());
    EXPECT_FALSE(d->mask->activeSelf());
    EXPECT_EQ(d->itemDic[0], nullptr);
}

// Runs the finishing step 600 times and looks at the lowest and highest quality drawn. The
// possible values run from 75 to 150, which makes 76 of them, so a value comes up about eight
// times on average.
TEST_F(Blacksmith, CraftingDrawsTheQualityFromTheAverageTo150) {
    BaggagePtr b = bag(3);
    GameData::Instance->money = 99999999;
    BlacksmithDialog* d = openSmith();
    d->doCraftItem();
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) {
        std::vector<ItemPtr> three{axe(2, 60), axe(2, 70), axe(2, 95)};
        for (auto& it : three) b->addItem(it);
        // Slots are filled directly and finishProcess() is called without the bar, which skips the
        // drags and the waiting in every round.
        for (size_t s = 0; s < 3; ++s) d->itemDic[s] = three[s];
        d->finishProcess();
        ASSERT_EQ(b->getItemNumber(), 1);
        seen.insert(b->items[0]->quality);
        EXPECT_EQ(b->items[0]->level, 2);
        // Empties the bag again, so that the next round also ends with exactly one item.
        b->removeItem(b->items[0]);
    }
    EXPECT_EQ(*seen.begin(), 75);  // round(225 / 3)
    EXPECT_EQ(*seen.rbegin(), 150);
    // A level-2 craft costs 1000, so the total shows that each round was charged once: 600000 in
    // all, leaving 99399999.
    EXPECT_EQ(GameData::Instance->money, 99999999 - 600 * 1000);
}

TEST_F(Blacksmith, TheNewItemLandsInTheViewedBagElseInTheFirstWithRoom) {
    struct Case {
        const char* what;
        int viewedFree;
        int expectBag;
    } cases[] = {{"room in the viewed bag", 2, 1}, {"the viewed bag full", 0, 0}};
    for (const auto& c : cases) {
        GameData::Instance->baggages.clear();
        // Has exactly three places and is filled by the three axes, so it is full when the job
        // starts. In the second case the viewed bag is full as well, and the new axe finds a place
        // in the first bag only because the used items are taken out before it is put in.
        BaggagePtr first = bagWithRoom(3);
        std::vector<ItemPtr> three{axe(1, 60), axe(1, 70), axe(1, 80)};
        for (auto& it : three) first->addItem(it);
        BaggagePtr viewed = bagWithRoom(c.viewedFree);
        GameData::Instance->money = 100000;
        BlacksmithDialog* d = openSmith();
        d->doCraftItem();
        app.advance(0.5);
        fillSlots(d, three);
        // Comes after the slots are filled, because the axes can be dragged only while their own
        // bag is the one on show.
        d->doSelectBaggage(1);
        app.advance(0.5);
        // Switching bags keeps the slots.
        ASSERT_EQ(d->itemDic[2], three[2]) << c.what;
        process(d);
        app.advance(5.5);
        const BaggagePtr target = c.expectBag == 1 ? viewed : first;
        EXPECT_EQ(target->items.back()->type, ItemType::Axe) << c.what;
        EXPECT_EQ(target->items.back()->level, 1) << c.what;
        // The new axe has the same type and level as the used ones, so the two checks above could
        // be met by an old axe left in the bag. This one rules that out for the first of them.
        EXPECT_FALSE(target->hasItem(three[0])) << c.what;
        eng::destroy(&d->gameObject());
        app.step(1);
    }
}

TEST_F(Blacksmith, RefusedPriceChecksStartNoJob) {
    // The full price of a level-2 upgrade is 10000 money and 2 gems. Each row falls short in one
    // respect and has enough of the rest, so the alert can be traced to that one check.
    struct Case {
        const char* what;
        int money, gem;
        double materials;
        const char* alertKey;
    } cases[] = {
        {"money short", 9999, 2, 1, "S_ALERT_MONEY_IS_NOT_ENOUGH"},
        {"a gem short", 10000, 1, 1, "S_ALERT_GEM_IS_NOT_ENOUGH"},
        {"materials short", 10000, 2, 0.5, "S_ALERT_MATERIAL_NOT_ENOUGH"},
    };
    for (const auto& c : cases) {
        GameData::Instance->baggages.clear();
        BaggagePtr b = bag(2);
        std::vector<ItemPtr> three{axe(2, 60), axe(2, 70), axe(2, 95)};
        for (auto& it : three) b->addItem(it);
        GameData::Instance->money = c.money;
        GameData::Instance->gem = c.gem;
        materials(*three[0], c.materials);
        BlacksmithDialog* d = openSmith();
        fillSlots(d, three);
        // Taken after the drags: slotted items still lie in their bag, so the snapshot contains
        // all three.
        const Purse before = purse();
        eng::LogCapture log;
        process(d);
        EXPECT_TRUE(log.contains("cannot proceed.")) << c.what;
        EXPECT_TRUE(scene->isShowingAlert()) << c.what;
        EXPECT_FALSE(d->bProcessing) << c.what;
        // Longer than the 5.5 seconds in which the other tests see a job finish, so a job started
        // in spite of the alert would have taken its charge by now.
        app.advance(6);
        EXPECT_EQ(purse(), before) << c.what;
        EXPECT_EQ(d->itemDic[0], three[0]) << c.what;
        // The alert belongs to the scene and not to the dialog, so it is closed separately; left
        // open, it would satisfy the next case's check.
        scene->hideAlert();
        eng::destroy(&d->gameObject());
        app.advance(1);
    }
}

TEST_F(Blacksmith, DuringTheJobTheDialogTakesNoInputAndAFailedFinishGivesEverythingBack) {
    struct Case {
        const char* what;
        // What changes between the start of the job, when everything was still affordable, and its
        // end: the money drops below the price, or one of the three items leaves its bag.
        bool takeMoney, takeItem;
    } cases[] = {{"money gone short", true, false}, {"a slot item gone", false, true}};
    for (const auto& c : cases) {
        GameData::Instance->baggages.clear();
        BaggagePtr b = bag(2);
        std::vector<ItemPtr> three{axe(2, 60), axe(2, 70), axe(2, 95)};
        for (auto& it : three) b->addItem(it);
        GameData::Instance->money = 10000;
        GameData::Instance->gem = 2;
        materials(*three[0], 1);
        BlacksmithDialog* d = openSmith();
        fillSlots(d, three);
        process(d);
        ASSERT_TRUE(d->bProcessing) << c.what;

        // The close button, Escape and drags are refused while the bar fills.
        tap(d->btnClose.get());
        app.input().key(eng::Key::Escape);
        app.advance(0.5);
        EXPECT_TRUE(d->isVisible()) << c.what;
        EXPECT_EQ(growl(), popup("S_GROWL_CANNOT_ESCAPE_DIALOG")) << c.what;
        // Tries to pull an item out of its slot during the job. It has to stay, because the finish
        // works with the three slots as they were at the start.
        drop(d, three[0], d->scrollablePanel.get());
        EXPECT_EQ(d->itemDic[0], three[0]) << c.what;

        if (c.takeMoney) GameData::Instance->money = 5000;
        // Taken from the bag behind the dialog's back: the slot still refers to the axe, so the
        // finish has to notice that the bag no longer has it.
        if (c.takeItem) b->removeItem(three[1]);
        // Taken after the change above, so "everything back" means the state just before the
        // finish: 5000 money in the first case and two axes in the second.
        const Purse before = purse();
        eng::LogCapture log;
        const int errorsBefore = errors();
        // Together with the half second and the drag above, this carries the job past its end.
        app.advance(5.0);
        EXPECT_FALSE(d->bProcessing) << c.what;
        EXPECT_TRUE(log.contains("something is wrong!")) << c.what;
        EXPECT_GE(errors(), errorsBefore + 1) << c.what;
        EXPECT_EQ(purse(), before) << c.what;
        EXPECT_FALSE(d->generateItemPanel->activeSelf()) << c.what;
        // A failed job does not count as an upgrade. Both cases fail, so the number is still zero
        // in the second round.
        EXPECT_EQ(GameData::Instance->getStatisticsData(Const::StatisticsType::UPGRADE_ITEM_COUNT), 0) << c.what;
        // The dialog answers again.
        tap(d->btnClose.get());
        app.advance(0.5);
        EXPECT_FALSE(d->isVisible()) << c.what;
        eng::destroy(&d->gameObject());
        app.advance(3.5);
    }
}

TEST_F(Blacksmith, TheWheelPagesTheListWithTheScrollViewOnForAMoment) {
    BaggagePtr b = bag(5);
    // Thirty items, so that the list has further rows to page to.
    for (int i = 0; i < 30; ++i) b->addItem(axe(1, 60 + i));
    BlacksmithDialog* d = openSmith();
    // Remembered before the page turns: going forward moves the panel up, so y has to grow.
    const float y0 = d->displayPanel->transform().localPosition.y;
    d->doScrollDisplayPanel(1);
    app.advance(0.1);
    // The view is on while the page turns, so its bounds keep the list in reach, and off again
    // shortly after.
    EXPECT_TRUE(d->scrollRect->enabled());
    EXPECT_GT(d->displayPanel->transform().localPosition.y, y0);
    // With the first wait this makes 0.3 seconds since the call, by which time the scroll view
    // must have been switched off again.
    app.advance(0.2);
    EXPECT_FALSE(d->scrollRect->enabled());
}

}  // namespace
