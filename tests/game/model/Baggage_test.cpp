// Bags: values by level, holding and releasing items, order, and the saved form; and the use of
// the scrolls a bag holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/NullRulesScene.hpp"
#include "tests/game/model/ItemTestSupport.hpp"

namespace {

using T = ItemType;

class BagRecords : public item_test::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        // Basic data exists here for Axe and Rune_Con only. The base SetUp has already run, so
        // this assignment has the last word on the table.
        GameManager::Instance()->tables().itemBasicDatas =
            *eng::Json::parse(R"({"Axe":{"attr":{"Hp":20},"mat":{"4":8}},"Rune_Con":{"attr":{"Con":8},"mat":{"1":8}}})");
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    void TearDown() override {
        // The listener captured this fixture, so it is removed before the rest is torn down.
        SoundManager::setListener(nullptr);
        ItemFixture::TearDown();
    }
    std::vector<std::string> sounds;
};

}  // namespace

TEST(BaggageValues, ByLevel) {
    struct Case {
        int level, capacity, loading, price, selling;
    };
    // The rows follow a pattern: capacity is 5 * level + 5, loading is 1000 per place, the price
    // triples with each level from 1000, and selling gives a quarter of the price. Level 3 has 20
    // places, 20000 loading, costs 9000 and sells for 2250.
    const std::vector<Case> cases = {
        {1, 10, 10000, 1000, 250},
        {2, 15, 15000, 3000, 750},
        {3, 20, 20000, 9000, 2250},
        {4, 25, 25000, 27000, 6750},
        {5, 30, 30000, 81000, 20250},
    };
    for (const auto& c : cases) {
        auto bag = Baggage::getInstance(c.level);
        EXPECT_EQ(bag->capacity(), c.capacity) << c.level;
        EXPECT_EQ(bag->loading(), c.loading) << c.level;
        EXPECT_EQ(bag->price(), c.price) << c.level;
        EXPECT_EQ(bag->getSellingPrice(), c.selling) << c.level;
        EXPECT_EQ(Baggage::getPrice(c.level), c.price);
        EXPECT_EQ(bag->sprite(), "baggage_" + std::to_string(c.level));
    }
    // Creating a bag clamps the level, so 8 comes back as MAX_LEVEL. getPrice takes the level as
    // given: by the tripling, level 14 would cost 1594323000, and from level 15 on the price no
    // longer fits in 32 bits.
    EXPECT_EQ(Baggage::getInstance(8)->level, Baggage::MAX_LEVEL);
    // A level no bag can have (only a damaged save gives one) saturates instead of overflowing.
    EXPECT_EQ(Baggage::getPrice(400), INT32_MAX);
    // The draw is random, so many rounds check only the range: both 1 and the given maximum are
    // allowed. A maximum of 0 must still give a valid level, 1.
    for (int i = 0; i < 100; ++i) {
        const int lv = Baggage::getRandomLevel(3);
        ASSERT_TRUE(lv >= 1 && lv <= 3);
    }
    EXPECT_EQ(Baggage::getRandomLevel(0), 1);
}

TEST_F(BagRecords, TextsUseTheLevel) {
    auto bag = Baggage::getInstance(2);
    EXPECT_EQ(bag->name(), "S_BAGGAGE_NAME_2");
    // The description is filled with the capacity, 15 for level 2, not with the level itself.
    EXPECT_EQ(bag->desc(), "S_BAGGAGE_DESC(<color=#F0F0F0>15</color>)");
}

TEST_F(BagRecords, HoldsItemsUpToItsCapacity) {
    auto bag = Baggage::getInstance(1);
    auto monster = std::make_shared<Monster>();
    std::vector<ItemPtr> items;
    for (int i = 0; i < bag->capacity(); ++i) {
        auto item = Item::getInstance(T::Axe, 1, 100);
        // Starts each item with an owner to show that addItem clears it: an item belongs to a
        // monster or to a bag, not both.
        item->owner = monster.get();
        ASSERT_TRUE(bag->addItem(item));
        EXPECT_EQ(item->owner, nullptr);
        EXPECT_EQ(item->baggage, bag.get());
        // The test's own reference keeps each item alive after the bag has let it go.
        items.push_back(item);
    }
    EXPECT_FALSE(bag->isEnoughCapacity());
    EXPECT_EQ(bag->getRemainCapacity(), 0);
    auto extra = Item::getInstance(T::Axe, 1, 100);
    extra->owner = monster.get();
    EXPECT_FALSE(bag->addItem(extra));
    EXPECT_EQ(extra->owner, monster.get());  // a refused item is left as it was
    EXPECT_EQ(extra->baggage, nullptr);
    EXPECT_FALSE(bag->addItem(nullptr));

    EXPECT_TRUE(bag->hasItem(items[3]));
    EXPECT_FALSE(bag->hasItem(extra));
    EXPECT_FALSE(bag->removeItem(extra));
    EXPECT_TRUE(bag->removeItem(items[3]));
    EXPECT_EQ(items[3]->baggage, nullptr);
    EXPECT_FALSE(bag->hasItem(items[3]));
    // Ten items went in, the refused one never counted and one was removed, which leaves 9 and one
    // free place.
    EXPECT_EQ(bag->getItemNumber(), 9);
    EXPECT_EQ(bag->getRemainCapacity(), 1);

    // Unlike removeItem, clearItems only empties the list. Code that clears a bag and keeps the
    // items must reset their baggage link itself.
    bag->clearItems();
    EXPECT_EQ(bag->getItemNumber(), 0);
    EXPECT_EQ(items[0]->baggage, bag.get());  // the items keep their link
}

TEST_F(BagRecords, ABagThatGoesAwayLetsItsItemsGo) {
    auto item = Item::getInstance(T::Axe, 1, 100);
    {
        auto bag = Baggage::getInstance(1);
        bag->addItem(item);
    }
    // The link is a raw pointer and the item outlives the bag, so the bag must null it on
    // destruction or it would dangle.
    EXPECT_EQ(item->baggage, nullptr);
}

TEST_F(BagRecords, SortsByTypeHighestFirst) {
    auto bag = Baggage::getInstance(2);
    // Added out of order and with Rune_Con twice, so the result shows both the ordering and that
    // equal types are kept side by side.
    for (T t : {T::Rune_Con, T::Regen_Ap, T::Magic_Scroll, T::Baggage, T::Axe, T::Portal_Scroll, T::Rune_Con})
        bag->addItem(Item::getInstance(t, 1, 100));
    bag->sort();
    std::vector<T> order;
    for (const auto& i : bag->items) order.push_back(i->type);
    EXPECT_EQ(order, (std::vector<T>{T::Baggage, T::Portal_Scroll, T::Magic_Scroll, T::Regen_Ap, T::Axe, T::Rune_Con,
                                     T::Rune_Con}));
}

TEST_F(BagRecords, SavedFormReadsBackEqual) {
    auto bag = Baggage::getInstance(3);
    bag->addItem(Item::getInstance(T::Axe, 2, 120));
    bag->addItem(Item::getInstance(T::Portal_Scroll, 1, 100));
    const eng::Json saved = bag->toJSON();
    // rfind with position 0 matches at the start only, so this is a prefix test. It stops at the
    // guid, whose value differs between items, and fixes the key order level, items, guid.
    EXPECT_EQ(saved.dump().rfind(R"({"level":3,"items":[{"guid":")", 0), 0u);

    auto back = std::make_shared<Baggage>();
    ASSERT_TRUE(back->parseJSON(*eng::Json::parse(saved.dump())));
    EXPECT_EQ(back->level, 3);
    ASSERT_EQ(back->items.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back->items[i]->guid, bag->items[i]->guid);
        // The link must point at the bag that was read into, not at the one that was saved.
        EXPECT_EQ(back->items[i]->baggage, back.get());
        EXPECT_EQ(back->items[i]->owner, nullptr);
    }
    EXPECT_EQ(back->items[0]->attrList, bag->items[0]->attrList);
    EXPECT_EQ(back->toJSON(), saved);
}

TEST_F(BagRecords, SavedFormFailures) {
    for (const char* key : {"level", "items"}) {
        eng::Json obj = *eng::Json::parse(R"({"level":2,"items":[]})");
        obj.erase(key);
        // Cleared on each pass so that the error from the previous key cannot satisfy this one.
        logs.clear();
        Baggage bag;
        EXPECT_FALSE(bag.parseJSON(obj)) << key;
        EXPECT_TRUE(logs.hasError("get exception: ")) << key;
    }
    // An item that fails its own parse stays in the bag as far as it was read.
    logs.clear();
    auto bag = std::make_shared<Baggage>();
    // The second item has only a guid and a type, so its parse fails after the type is set. The
    // bag still reports success, keeps the item and links it, and the failure shows only in the
    // log.
    ASSERT_TRUE(bag->parseJSON(*eng::Json::parse(
        R"({"level":1,"items":[{"guid":"00000000000000000000000000000001","type":8,"level":2,"quality":90,)"
        R"("extraQuality":0,"targetMagicType":-1},{"guid":"00000000000000000000000000000002","type":4}]})")));
    ASSERT_EQ(bag->items.size(), 2u);
    EXPECT_EQ(bag->items[1]->type, T::Rune_Str);
    EXPECT_EQ(bag->items[1]->baggage, bag.get());
    EXPECT_TRUE(logs.hasError("get exception: "));
    EXPECT_TRUE(logs.hasWarning("parse error!!!!!!!!!!!!!!!!!!!!!!!! "));
}

TEST_F(BagRecords, ScrollsAreUsedFromTheirBag) {
    auto scene = std::make_shared<NullRulesScene>();
    scene->playerPos = eng::Vec2{2.0f, -1.5f};
    RulesScene::install(scene);
    auto state = std::make_unique<GameData>();
    state->stayCityIndex = 3;
    GameData::setInstance(std::move(state));
    // A reference, so it follows later additions and the clear() in the loop below.
    const std::vector<NullRulesScene::PortalRequest>& portals = scene->townPortals;
    auto hidden = [&scene] { return scene->count("hideInventoryDialogs"); };

    auto bag = Baggage::getInstance(1);
    auto portal = Item::getInstance(T::Portal_Scroll, 1, 100);
    bag->addItem(portal);
    // The portal scroll needs no target monster.
    EXPECT_TRUE(portal->consume(nullptr));
    ASSERT_EQ(portals.size(), 1u);
    EXPECT_EQ(portals[0].cityIdx, 3);
    // The portal opens 0.3 to the right of the player: 2.0 + 0.3 = 2.3, at the same height. The
    // city comes from stayCityIndex.
    EXPECT_FLOAT_EQ(portals[0].pos.x, 2.3f);
    EXPECT_FLOAT_EQ(portals[0].pos.y, -1.5f);
    EXPECT_FLOAT_EQ(portals[0].duration, -1.0f);
    EXPECT_FALSE(portals[0].bCallback);
    EXPECT_EQ(hidden(), 1);
    // A scroll that worked is used up: it leaves the bag and loses its link.
    EXPECT_FALSE(bag->hasItem(portal));
    EXPECT_EQ(portal->baggage, nullptr);

    // Refusals keep the item where it is.
    struct Refusal {
        const char* what;
        T type;
        bool inBag;
        bool withTarget;
        // Null means that no particular warning is looked for.
        const char* warning;
        bool errorSound;
    };
    auto monster = std::make_shared<Monster>();
    const std::vector<Refusal> refusals = {
        {"a scroll in no bag", T::Portal_Scroll, false, false, "the item's baggage is null!", false},
        {"a magic scroll without a target", T::Magic_Scroll, true, false, nullptr, true},
        {"an item that is no scroll", T::Axe, true, true, nullptr, true},
    };
    for (const auto& r : refusals) {
        auto item = Item::getInstance(r.type, 1, 100);
        if (r.inBag) bag->addItem(item);
        logs.clear();
        sounds.clear();
        // Drops the portal opened earlier, so the empty check at the end of the pass speaks for
        // this row alone.
        scene->townPortals.clear();
        EXPECT_FALSE(item->consume(r.withTarget ? monster.get() : nullptr)) << r.what;
        if (r.warning) {
            EXPECT_TRUE(logs.hasWarning(r.warning)) << r.what;
        }
        // Compares in both directions: a row without errorSound fails if the error sound was the
        // last one played.
        EXPECT_EQ(!sounds.empty() && sounds.back() == "error_sound", r.errorSound) << r.what;
        EXPECT_EQ(bag->hasItem(item), r.inBag) << r.what;
        EXPECT_TRUE(portals.empty());
    }

    // Without a player in the scene no portal can open: the scroll is kept.
    scene->playerPos.reset();
    auto stranded = Item::getInstance(T::Portal_Scroll, 1, 100);
    bag->addItem(stranded);
    logs.clear();
    EXPECT_FALSE(stranded->consume(nullptr));
    EXPECT_TRUE(logs.hasWarning("cannot get the player!"));
    EXPECT_TRUE(bag->hasItem(stranded));
}
