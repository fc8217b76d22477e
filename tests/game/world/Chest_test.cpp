// Chests: the reward factor's rounding, full bags that pay nothing and leave the chest closed, an
// opened chest, the counters by kind, a beast chest with no room for its baby, resource piles and
// their pictures, random chests that hold for the run and draw again in a new game, and the
// resource record made from zeros.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Baggage.hpp"
#include "game/world/ResourceObject.hpp"
#include "tests/game/world/PropsTestSupport.hpp"

using namespace eng;

// Scaling runs on a detached object, so no scene or fixture is needed. It changes money, gems and
// materials with one factor and leaves the item alone, because that field is not an amount.
TEST(ChestRewards, TheFactorRoundsHalvesToEven) {
    struct Case {
        int money;
        double factor;
        int want;
    };
    // The products are 123.5, 0.5, 1.5 and 2.5. Rounding halves up would also give 124 and 2 for
    // the first and third, so it is 1 (giving 0, not 1) and 5 (giving 2, not 3) that prove the
    // even rule.
    for (const Case& c : {Case{100, 1.235, 124}, Case{1, 0.5, 0}, Case{3, 0.5, 2}, Case{5, 0.5, 2}}) {
        SCOPED_TRACE(c.money);
        auto g = GameObject::makeDetached("Chest");
        Chest& chest = g->add<Chest>();
        chest.rewardMoney = chest.rewardGem = chest.rewardMaterial = c.money;
        chest.rewardItem = 1;
        chest.scaleRewards(c.factor);
        EXPECT_EQ(chest.rewardMoney, c.want);
        EXPECT_EQ(chest.rewardGem, c.want);
        EXPECT_EQ(chest.rewardMaterial, c.want);
        EXPECT_EQ(chest.rewardItem, 1) << "the item is not scaled";
    }
    // The drawn factor lies in [0.5, 1.5].
    eng::Random::seed(7);
    // A reward of 1000 shows the drawn factor in thousandths, so 0.5 gives 500 and 1.5 gives 1500.
    // Both ends are allowed, and the fixed seed makes the fifty draws the same on each run.
    for (int i = 0; i < 50; ++i) {
        auto g = GameObject::makeDetached("Chest");
        Chest& chest = g->add<Chest>();
        chest.rewardMoney = 1000;
        chest.randomizeReward();
        EXPECT_GE(chest.rewardMoney, 500);
        EXPECT_LE(chest.rewardMoney, 1500);
    }
}

// The chest holds both money and an item, and the item has nowhere to go. The whole reward must be
// refused together: if the 100 coins were paid on the failed try, the later successful one would
// bring the total to 200.
TEST_F(PropsFixture, FullBagsPayNothingAndLeaveTheChestClosedUntilThereIsRoom) {
    start();
    Chest& chest = placed<Chest>("Chest", "Chest", playerFoot());
    chest.guid = "03030303030303030303030303030303";
    chest.rewardMoney = 100;
    chest.rewardItem = 1;
    app.step();
    // Money is zeroed and the bags are removed after the first step, so the amounts checked below
    // can come only from this chest.
    GameData::Instance->money = 0;
    GameData::Instance->getBaggages().clear();

    EXPECT_FALSE(chest.interact());
    EXPECT_EQ(GameData::Instance->money, 0) << "nothing is paid";
    EXPECT_FALSE(chest.bDidOpen);
    EXPECT_FALSE(chest.isTriggered());
    EXPECT_EQ(heard("error_big_sound"), 1);
    EXPECT_EQ(growlText(), MyScene::popupText("S_GROWL_BAGGAGE_CAPACITY_FULL"));
    // A few more frames are run because a lid set moving by mistake would show only once its
    // animation had advanced.
    app.step(3);
    EXPECT_EQ(chest.dAnim->frame, 0) << "the lid stays shut";

    // Adding a bag is the only change between the two tries, so the same chest must have kept its
    // full reward and its closed state after the refusal.
    GameData::Instance->addBaggage(Baggage::getInstance(1));
    EXPECT_TRUE(chest.interact());
    EXPECT_EQ(GameData::Instance->money, 100);
    EXPECT_EQ(GameData::Instance->getBaggageItems(0)->size(), 1u);
    EXPECT_TRUE(chest.isTriggered());
    // One second is enough for the lid to reach its last frame. The frame and the stopped
    // animation are checked separately, since a looping animation could happen to be on that
    // frame.
    app.advance(1.0);
    EXPECT_EQ(chest.dAnim->frame, Chest::FINAL_FRAME_INDEX);
    EXPECT_FALSE(chest.dAnim->animating) << "it stops on the open lid";

    // Opened: the player says so and nothing more happens.
    app.log().clear();
    // The log was emptied just before, so the message has to come from this call. The money
    // staying at 100 shows that the reward is not paid again.
    EXPECT_FALSE(chest.interact());
    EXPECT_TRUE(app.log().contains("Chest has been opened."));
    EXPECT_EQ(GameData::Instance->money, 100);
    // The chest was placed at the player's foot, so distance cannot explain this answer; being
    // opened does.
    EXPECT_FALSE(chest.isPlayerNearby()) << "an opened chest is never near";
}

// The counter is chosen by the type field alone: a plain Chest with its type set to Beast counts
// as a beast. Normal and Supper share one counter.
TEST_F(PropsFixture, EachKindOfChestCountsInItsOwnStatistic) {
    using S = Const::StatisticsType;
    struct Case {
        Chest::Type type;
        S counter;
    };
    start();
    const Case cases[] = {{Chest::Type::Normal, S::OPEN_CHEST_COUNT}, {Chest::Type::Loot, S::COLLECT_LOOT_COUNT},
                          {Chest::Type::Materials, S::COLLECT_MATERIAL_COUNT}, {Chest::Type::Beast, S::COLLECT_BEAST_COUNT},
                          {Chest::Type::Supper, S::OPEN_CHEST_COUNT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // The starting value is read again in each round because of the shared counter. If Normal
        // takes it from n to n + 1, Supper must take it from n + 1 to n + 2.
        const int before = GameData::Instance->getStatisticsData(c.counter);
        Chest& chest = placed<Chest>("Chest", "Counted", playerFoot());
        chest.type = c.type;
        // One gem gives the chest something to pay, since a chest without a reward returns false
        // from interact.
        chest.rewardGem = 1;
        EXPECT_TRUE(chest.interact());
        EXPECT_EQ(GameData::Instance->getStatisticsData(c.counter), before + 1);
    }
    // An empty chest says so, stays closed and still counts.
    Chest& empty = placed<Chest>("Chest", "Empty", playerFoot());
    // The return value and the counter are independent: an empty chest returns false and still
    // adds one, so a caller cannot use the result to tell whether the statistic moved.
    const int before = GameData::Instance->getStatisticsData(S::OPEN_CHEST_COUNT);
    EXPECT_FALSE(empty.interact());
    EXPECT_TRUE(app.log().contains("the chest doesn't contain any reward."));
    EXPECT_FALSE(empty.bDidOpen);
    EXPECT_EQ(GameData::Instance->getStatisticsData(S::OPEN_CHEST_COUNT), before + 1);
}

TEST_F(PropsFixture, ABeastChestWithTwelveCapturedStaysClosedAndGivesNothing) {
    start();
    // Each addition is asserted, so the test stops here if the list takes fewer than twelve,
    // instead of failing later for a less clear reason.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(GameData::Instance->addCapturedMonster(Monster::getInstance(MonsterType(1), 1)));
    BeastChest& chest = placed<BeastChest>("BeastChest", "Beast", playerFoot());
    chest.rewardMonster = MonsterType(1);
    EXPECT_FALSE(chest.interact());
    EXPECT_EQ(GameData::Instance->capturedMonsters.size(), 12u);
    EXPECT_FALSE(chest.bDidOpen);
    EXPECT_EQ(heard("error_big_sound"), 1);

    // Removing one leaves eleven, and the retry fills the list to twelve again. The refused try
    // must therefore have kept the baby in the chest.
    GameData::Instance->capturedMonsters.pop_back();
    EXPECT_TRUE(chest.interact()) << "tried again once there is room";
    // The size is asserted before back() is read, because the checks below take the last entry to
    // be the newcomer.
    ASSERT_EQ(GameData::Instance->capturedMonsters.size(), 12u);
    EXPECT_TRUE(GameData::Instance->capturedMonsters.back()->isBaby());
    EXPECT_EQ(GameData::Instance->capturedMonsters.back()->level, 1);
}

TEST_F(PropsFixture, ResourcePilesAreBagsWithAPictureTheirRecordRestores) {
    start();
    eng::Random::seed(11);
    std::set<int> pictures;
    // Each pile draws a picture from 1 to 4 when it is placed and is destroyed before the next
    // one. Forty draws leave ample chance for all four to turn up in the set.
    for (int i = 0; i < 40; ++i) {
        ResChest& pile = placed<ResChest>("ResourcePile", "Pile", {9, 9});
        EXPECT_GE(pile.imgIndex, 1);
        EXPECT_LE(pile.imgIndex, 4);
        pictures.insert(pile.imgIndex);
        EXPECT_TRUE(pile.bDestroyAfterOpen);
        EXPECT_EQ(pile.getSize(), (Vec2{0, 0})) << "a bag stands on its position";
        destroy(&pile.gameObject());
    }
    EXPECT_EQ(pictures.size(), 4u);
    ResChest& pile = placed<ResChest>("ResourcePile", "Pile", playerFoot());
    // The picture is forced to 3 so that the record has a known value to carry. The second pile
    // draws its own picture on being placed, and parsing the record must overwrite it.
    pile.imgIndex = 3;
    RandomObjDataPtr rec = pile.buildRandomObjData();
    EXPECT_EQ(rec->imgIndex, 3);
    ResChest& again = placed<ResChest>("ResourcePile", "Pile Again", {9, 9});
    again.parseRandomObjData(rec);
    EXPECT_EQ(again.imgIndex, 3);

    pile.rewardMaterial = 4;
    // The Ref turns false once the pile is destroyed. The plain reference must not be used after
    // the advance below, since its object is gone by then.
    Ref<ResChest> kept = &pile;
    EXPECT_TRUE(pile.interact());
    app.advance(1.2);
    EXPECT_FALSE(kept) << "a picked pile fades away";
}

TEST_F(PropsFixture, ARandomChestHoldsForTheRunAndANewGameDrawsAgain) {
    const char* sure = "04040404040404040404040404040404";
    const char* maybe = "05050505050505050505050505050505";
    // One call is a whole visit: it builds the map with both chests, looks for the uncertain one
    // and leaves again, so that the next call is a new entry.
    auto visit = [&] {
        start([&](Visit& vv) {
            placed<Chest>("Chest", "Sure Chest", {3, 3}, vv.objects).guid = sure;
            Chest& m = placed<Chest>("Chest", "Maybe Chest", {4, 4}, vv.objects);
            m.guid = maybe;
            m.appearChance = 30;
        });
        bool present = false;
        // The chest is searched for by name among the map's objects, as a chest that lost its draw
        // may no longer exist. One that is still listed but going away counts as absent.
        for (size_t i = 0; i < v.objects->transform().childCount(); ++i) {
            const GameObject& g = v.objects->transform().childAt(i)->gameObject();
            if (g.name() == "Maybe Chest" && !g.goingAway()) present = true;
        }
        leave(v);
        return present;
    };
    std::set<bool> firstDraws;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        eng::Random::seed(seed);
        // The reset marks a new game and has to come before the first visit; otherwise the draw
        // kept from the previous round would decide this one.
        TempData::Instance()->reset();
        const bool first = visit();
        firstDraws.insert(first);
        // The generator is not seeded again between visits, so a fresh draw could differ. Equal
        // answers mean that the first draw was remembered.
        EXPECT_EQ(visit(), first) << "the second visit of the run shows the same";
        EXPECT_EQ(visit(), first) << "and the third";
    }
    // Both outcomes have to occur among the twelve seeds, or the equal answers above would also
    // fit a chest that ignores its chance.
    EXPECT_EQ(firstDraws.size(), 2u) << "new games drew both ways";
}

TEST(ResourceRecord, AllZerosAreDecidedWithinTheirRanges) {
    using M = ItemMaterialType;
    // Rows are indexed by type minus one, so a record of type 3 must have Stick, Wood, Rope or Fur
    // as its material.
    const std::vector<std::vector<M>> byType = {{M::Stone_2, M::Stone_3, M::Iron, M::Copper},
                                                {M::Stone_1, M::Gold, M::Sulfur, M::Bone},
                                                {M::Stick, M::Wood, M::Rope, M::Fur},
                                                {M::Cloth, M::Nail, M::Paper, M::Glass}};
    // The bounds are indexed by level minus one and include both ends: level 3 reads index 2 and
    // allows amounts from 10 to 14.
    const int lo[] = {4, 7, 10, 12}, hi[] = {6, 10, 14, 19};
    eng::Random::seed(3);
    std::set<int> levels;
    for (int i = 0; i < 400; ++i) {
        ResourceObjectPtr r = ResourceObject::getInstance(0, 0, ResourceObject::Type::Unknown, M::Unknown, 0);
        ASSERT_GE(r->level, 1);
        ASSERT_LE(r->level, 4);
        levels.insert(r->level);
        // Level and type are asserted, not just expected, because they index the tables below and
        // a value outside 1 to 4 would read past them.
        ASSERT_GE(int(r->type), 1);
        ASSERT_LE(int(r->type), 4);
        const auto& mats = byType[size_t(int(r->type) - 1)];
        EXPECT_NE(std::find(mats.begin(), mats.end(), r->matType), mats.end()) << r->ToString();
        EXPECT_GE(r->amount, lo[r->level - 1]) << r->ToString();
        EXPECT_LE(r->amount, hi[r->level - 1]) << r->ToString();
    }
    EXPECT_EQ(levels.size(), 4u);
    // Given values stay; the record reads back what it wrote, and a missing key fails.
    ResourceObjectPtr r = ResourceObject::getInstance(7, 2, ResourceObject::Type::Wood, M::Rope, 9);
    // The text shows all five fields, so comparing it after the JSON round trip compares the whole
    // record.
    EXPECT_EQ(r->ToString(), "[ResourceObject: 7] type: Wood, level: 2, matType: Rope, amount: 9");
    ResourceObject back;
    ASSERT_TRUE(back.parseJSON(r->toJSON()));
    EXPECT_EQ(back.ToString(), r->ToString());
    eng::Json partial = r->toJSON();
    // Only one key is removed from an otherwise valid record, so the failure can come from nothing
    // else.
    partial.erase("amount");
    EXPECT_FALSE(ResourceObject().parseJSON(partial));
}
