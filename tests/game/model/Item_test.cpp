// Items: creation, prices, the attribute values with their rounding, texts, the effect on a
// wearer, the consumable scrolls and the saved form.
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
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/NullRulesScene.hpp"
#include "tests/game/model/ItemTestSupport.hpp"

namespace {

using A = AttributeType;
using T = ItemType;

// Prototypes of our own, so the expectations do not follow the shipped values.
constexpr const char* kItemTable = R"({
"Axe": {"attr": {"Hp": 20, "Critical_Hit": 30}, "mat": {"4": 8, "8": 5, "12": 2}},
"Shield": {"attr": {"Con": 10, "Str": 4, "Dex": 2, "Int": 1, "Luk": 3, "Hp": 7, "Mp": 5, "Damage_Base": 3,
           "Critical_Hit": 11, "Dodge_Chance": 45, "Physical_Resist": 50, "Magical_Resist": 25, "Regen_Ap": 2,
           "Stun_Chance": 40, "Regen_Hp": 6, "Extra_Exp": 50},
           "mat": {"4": 7, "no number": 3}},
"Club": {"attr": {"hitpoints": 9, "damage_base": 4}, "mat": {}}
})";

class ItemRecords : public item_test::ItemFixture {
protected:
    // The base part runs first because it creates the app, seeds the random numbers and sets the
    // texts; the item table, the sound listener and the saved state are then laid on top of it.
    void SetUp() override {
        ItemFixture::SetUp();
        GameManager::Instance()->tables().itemBasicDatas = *eng::Json::parse(kItemTable);
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
        GameData::setInstance(std::make_unique<GameData>());  // where notoriety and sign are read
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it has to go before the fixture does; a
        // sound played later would otherwise write into a destroyed list.
        SoundManager::setListener(nullptr);
        ItemFixture::TearDown();
    }

    // The extra quality is set after creation because getInstance takes no such argument. A
    // quality of 0 asks for a random one, and consumables replace the level and quality passed
    // here with 1 and 100.
    static ItemPtr make(T type, int level, int quality, int extra = 0) {
        auto item = Item::getInstance(type, level, quality);
        item->extraQuality = extra;
        return item;
    }

    // Names of the sounds played during the test, in order; the listener's flag is dropped.
    std::vector<std::string> sounds;
};


// Loads the same prototypes as ItemRecords but installs no GameData, for the test that needs a
// price before a saved state exists.
class ItemFixtureWithTable : public item_test::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        GameManager::Instance()->tables().itemBasicDatas = *eng::Json::parse(kItemTable);
    }
};

}  // namespace

// An axe costs 2000 x 2^(level - 1) x q x q x notoriety factor, where q is quality plus extra
// quality over 100. At level 2 and quality 150 that is 2000 x 2 x 2.25 = 9000; at level 5 and 150
// + 100 it is 2000 x 16 x 6.25 = 200000.
TEST_F(ItemRecords, PricesFollowLevelQualityNotorietyAndZodiac) {
    struct Case {
        T type;
        int level, quality, extra;
        int notoriety;  // the saved notoriety; its factor 1 + 3 x notoriety / 99,999, at most 4
        Const::ZodiacSign sign;
        int price, buying, selling;
    };
    using Z = Const::ZodiacSign;
    // Selling brings a quarter of the price before the Taurus discount, so 2000 bought for 1800
    // still sells for 500. The row with 50 - 10 has q x q = 0.16, which is lifted to 0.2 and gives
    // 400.
    const std::vector<Case> cases = {
        {T::Axe, 1, 100, 0, 0, Z::Unknown, 2000, 2000, 500},
        {T::Axe, 3, 100, 0, 0, Z::Unknown, 8000, 8000, 2000},
        {T::Axe, 1, 50, 0, 0, Z::Unknown, 500, 500, 125},
        {T::Axe, 2, 150, 0, 0, Z::Unknown, 9000, 9000, 2250},
        // Extra quality counts with the quality; below q x q = 0.2 the floor takes over.
        {T::Axe, 5, 150, 100, 0, Z::Unknown, 200000, 200000, 50000},
        {T::Axe, 1, 50, -10, 0, Z::Unknown, 400, 400, 100},
        // The shop price follows the notoriety factor (1.5 and the cap 4).
        {T::Axe, 1, 100, 0, 16667, Z::Unknown, 3000, 3000, 750},
        {T::Axe, 3, 100, 0, 99999, Z::Unknown, 32000, 32000, 8000},
        // Taurus pays 10 % less; halves go to the even neighbour (1984.5, 1102.5).
        {T::Axe, 1, 100, 0, 0, Z::Taurus, 2000, 1800, 500},
        {T::Axe, 1, 105, 0, 0, Z::Taurus, 2205, 1984, 551},
        {T::Axe, 2, 105, 0, 0, Z::Aries, 4410, 4410, 1102},
        // Scrolls have fixed bases, a bag offered as an item the bag's price.
        {T::Magic_Scroll, 1, 100, 0, 33333, Z::Unknown, 2000, 2000, 500},
        {T::Portal_Scroll, 1, 100, 0, 0, Z::Taurus, 500, 450, 125},
        {T::Baggage, 3, 100, 0, 99999, Z::Unknown, 9000, 9000, 2250},
    };
    for (const auto& c : cases) {
        // Both values are global and outlive a row, so each row sets them before it asks for a
        // price.
        GameData::Instance->notoriety = c.notoriety;
        GameData::Instance->playerZodiacSign = c.sign;
        auto item = make(c.type, c.level, c.quality, c.extra);
        const std::string what = Item::typeName(c.type) + " L" + std::to_string(c.level) + " Q" +
                                 std::to_string(c.quality) + "+" + std::to_string(c.extra);
        EXPECT_EQ(item->price(), c.price) << what;
        EXPECT_EQ(item->getBuyingPrice(), c.buying) << what;
        EXPECT_EQ(item->getSellingPrice(), c.selling) << what;
    }
}

TEST_F(ItemRecords, EvaluatedPriceIsCachedUntilForced) {
    auto item = make(T::Axe, 1, 100);
    EXPECT_EQ(item->evalPrice(false), 2000);
    // Changing the level or the notoriety does not drop the stored price: the unforced call still
    // answers 2000. Forcing it gives 2000 x 2 for level 2 x 2 for notoriety = 8000.
    item->level = 2;
    GameData::Instance->notoriety = 33333;  // factor 2
    EXPECT_EQ(item->evalPrice(false), 2000);
    EXPECT_EQ(item->evalPrice(true), 8000);
    // The read-only price always recomputes.
    item->level = 1;
    // Back at level 1 with factor 2 the price is 4000, although the last evaluated price was 8000,
    // so price() does not read the stored one.
    EXPECT_EQ(item->price(), 4000);
}

// A value is multiplied by 1 + 0.75 x (level - 1) and by quality plus extra quality over 100, and
// rounded once at the end. For level 3, quality 150 and value 10 that is 10 x 2.5 x 1.5 = 37.5,
// which goes to 38.
TEST_F(ItemRecords, AttributeValuesRoundHalvesToEven) {
    struct Case {
        int level, quality, extra, value, expected;
    };
    const std::vector<Case> cases = {
        {1, 100, 0, 20, 20},
        {3, 150, 0, 10, 38},   // 37.5
        {2, 120, 0, 5, 10},    // 10.5: single-precision arithmetic would give 11
        {2, 100, 0, 2, 4},     // 3.5
        {1, 50, 0, 5, 2},      // 2.5
        {1, 50, 0, 7, 4},      // 3.5
        {4, 50, 0, 3, 5},      // 4.875
        {5, 150, 100, 10, 100},
        {1, 100, 30, 5, 6},    // 6.5
        {1, 50, 0, -5, -2},    // -2.5
        {0, 100, 0, 9, 2},     // a level of 0 has factor 0.25: 2.25
    };
    for (const auto& c : cases) {
        // A bare item is enough here: the scaling needs the level and the two qualities, but no
        // type and no prototype.
        Item item;
        item.level = c.level;
        item.quality = c.quality;
        item.extraQuality = c.extra;
        Attribute a(A::Hp, c.value);
        EXPECT_EQ(item.getActualAttrValue(a), c.expected)
            << "L" << c.level << " Q" << c.quality << "+" << c.extra << " v" << c.value;
    }
    auto axe = make(T::Axe, 3, 150);
    EXPECT_EQ(axe->getActualAttrValue(0), 75);  // Hp 20 x 2.5 x 1.5
    EXPECT_EQ(axe->getActualAttrValue(1), 112);  // Critical_Hit 30 x 3.75 = 112.5
    // The axe has two attributes, so index 2 is just past the end. Like a negative index and a
    // null attribute, it yields 0 instead of failing.
    EXPECT_EQ(axe->getActualAttrValue(2), 0);
    EXPECT_EQ(axe->getActualAttrValue(-1), 0);
    EXPECT_EQ(axe->getActualAttrValue(nullptr), 0);
    EXPECT_FLOAT_EQ(axe->getLevelFactor(), 2.5f);
    EXPECT_FLOAT_EQ(axe->getQualityFactor(), 1.5f);
    // Prices and attributes use different level factors: at level 3 the price factor has doubled
    // twice to 4, while the attribute factor has grown by two steps of 0.75 to 2.5.
    EXPECT_FLOAT_EQ(axe->getPriceLevelFactor(), 4.0f);
}

TEST_F(ItemRecords, CreationDrawsQualityAndSetsUpConsumables) {
    for (int i = 0; i < 100; ++i) {
        // A quality of 0 means "draw one", so the result must lie between the two limits, both
        // included.
        auto item = Item::getInstance(T::Axe, 2, 0);
        ASSERT_GE(item->quality, Item::QUALITY_MIN);
        ASSERT_LE(item->quality, Item::QUALITY_MAX);
    }
    auto axe = make(T::Axe, 4, 120);
    EXPECT_EQ(axe->level, 4);
    EXPECT_EQ(axe->quality, 120);
    // The guid is 32 lowercase hexadecimal digits without separators.
    EXPECT_EQ(axe->guid.size(), 32u);
    EXPECT_EQ(axe->guid.find_first_not_of("0123456789abcdef"), std::string::npos);
    ASSERT_EQ(axe->attrList.size(), 2u);
    // The list keeps the order of the prototype table, which matters because values are also
    // fetched by index.
    EXPECT_EQ(axe->attrList[0], Attribute(A::Hp, 20));
    EXPECT_EQ(axe->attrList[1], Attribute(A::Critical_Hit, 30));
    EXPECT_EQ(axe->matDic.size(), 3u);

    // Consumables are level 1, quality 100; the magic scroll teaches some magic.
    auto scroll = Item::getInstance(T::Magic_Scroll, 4, 80);
    EXPECT_EQ(scroll->level, 1);
    EXPECT_EQ(scroll->quality, 100);
    // The level 4 and quality 80 passed in are overridden. The magic is drawn at random, so the
    // test asks only that it has a known kind; a portal scroll keeps the Unknown magic.
    EXPECT_NE(magicKindOf(scroll->targetMagicType), MagicKind::Unknown);
    EXPECT_TRUE(scroll->attrList.empty());
    auto portal = Item::getInstance(T::Portal_Scroll, 3, 0);
    EXPECT_EQ(portal->targetMagicType, MagicType::Unknown);
    EXPECT_TRUE(portal->isConsumable());
    // The two markers are exclusive bounds: the consumables lie between them, and neither marker
    // counts as one.
    EXPECT_FALSE(Item::isConsumable(T::CONSUMABLE_START));
    EXPECT_FALSE(Item::isConsumable(T::CONSUMABLE_END));

    // Unknown names in the prototype read as the Unknown attribute, names are matched ignoring case.
    auto club = make(T::Club, 1, 100);
    // An unreadable attribute name is kept as an entry and not dropped, so damage_base stays at
    // index 1.
    ASSERT_EQ(club->attrList.size(), 2u);
    EXPECT_EQ(club->attrList[0].type, A::Unknown);
    EXPECT_EQ(club->attrList[1].type, A::Damage_Base);

    logs.clear();
    auto unknown = Item::getInstance(T::Unknown, 1, 100);
    EXPECT_TRUE(logs.hasWarning("unknown item type."));
    // An item of unknown type gets no guid, unlike the items made above.
    EXPECT_TRUE(unknown->guid.empty());

    // A type without a prototype keeps no attributes; its price follows level and quality alone.
    logs.clear();
    auto cube = make(T::Magical_Cube, 2, 100);
    EXPECT_TRUE(logs.hasWarning("cannot retrieve the prototype data. type: Magical_Cube"));
    EXPECT_TRUE(cube->attrList.empty());
    EXPECT_EQ(cube->price(), 4000);

    auto twin = axe->copy();
    // A copy is an item of its own: it takes over type, level, quality and attributes but receives
    // a fresh guid, so the two can be told apart once saved.
    EXPECT_NE(twin->guid, axe->guid);
    EXPECT_EQ(twin->type, axe->type);
    EXPECT_EQ(twin->level, 4);
    EXPECT_EQ(twin->quality, 120);
    EXPECT_EQ(twin->attrList, axe->attrList);
    EXPECT_EQ(twin->owner, nullptr);
    EXPECT_EQ(twin->baggage, nullptr);
}

// The needed amount is the prototype's amount x (1 + 0.5 x (level - 1)), with halves to even.
// Level 3 doubles 8, 5 and 2 to 16, 10 and 4, which add up to the logged 30; level 2 makes 5 into
// 7.5 and so 8.
TEST_F(ItemRecords, RequiredMaterialsGrowWithTheLevel) {
    auto axe = make(T::Axe, 3, 100);
    auto mats = axe->getActualReqMaterials();
    EXPECT_EQ(*mats.get(ItemMaterialType::Iron), 16);
    EXPECT_EQ(*mats.get(ItemMaterialType::Wood), 10);
    EXPECT_EQ(*mats.get(ItemMaterialType::Nail), 4);
    EXPECT_TRUE(logs.has(eng::Log::Info, "##### total: 30"));
    axe->level = 2;
    // The amounts are worked out again from the prototype's numbers, not from the previous result:
    // iron is 8 x 1.5 = 12, though the call before gave 16.
    mats = axe->getActualReqMaterials();
    EXPECT_EQ(*mats.get(ItemMaterialType::Iron), 12);
    EXPECT_EQ(*mats.get(ItemMaterialType::Wood), 8);  // 7.5
    EXPECT_EQ(*mats.get(ItemMaterialType::Nail), 3);
    // A material key that is no number counts as material 0.
    auto shield = make(T::Shield, 1, 100);
    EXPECT_EQ(*shield->matDic.get(ItemMaterialType::Unknown), 3);
}

TEST_F(ItemRecords, NamesDescriptionsAndIcons) {
    auto axe = make(T::Axe, 3, 100);
    EXPECT_EQ(axe->name(), "Item/S_ITEM_NAME_AXE");
    EXPECT_EQ(axe->fullname(), "Item/S_ITEM_NAME_AXE III");
    // The level is written as a Roman numeral. Level 0 has none, but the space after the name
    // stays.
    axe->level = 0;
    EXPECT_EQ(axe->fullname(), "Item/S_ITEM_NAME_AXE ");
    axe->level = 1;
    // The lines show the scaled values with their sign, here unchanged because level 1 and quality
    // 100 both have factor 1. The per mille 30 appears as 3.0%.
    EXPECT_EQ(axe->desc(),
              "S_ATTR_HP <color=#F0F0F0>+20</color>\n"
              "S_ATTR_CRITICAL_HIT <color=#F0F0F0>+3.0%</color>");
    EXPECT_EQ(axe->sprite(), "item_axe");
    EXPECT_EQ(Item::getSpriteByType(T::Magic_Artifact_Dodge), "item_magic_artifact_dodge");

    auto scroll = make(T::Magic_Scroll, 1, 100);
    // The scroll was created with a random magic, so it is fixed here to make the text
    // predictable.
    scroll->targetMagicType = MagicType::Fireball;
    EXPECT_EQ(scroll->desc(),
              "Item/S_ITEM_DESC_MAGIC_SCROLL(<color=white>" + Magic::getNameByType(MagicType::Fireball) + "</color>)");
    EXPECT_EQ(make(T::Portal_Scroll, 1, 100)->desc(), "Item/S_ITEM_DESC_PORTAL_SCROLL()");

    // A bag offered as an item takes the bag's texts and icon of its level.
    auto bag = make(T::Baggage, 4, 100);
    EXPECT_EQ(bag->name(), "S_BAGGAGE_NAME_4");
    EXPECT_EQ(bag->desc(), "S_BAGGAGE_DESC(<color=#F0F0F0>25</color>)");
    EXPECT_EQ(bag->sprite(), "baggage_4");
    EXPECT_EQ(bag->getNameColor(), Item::DEFAULT_NAME_COLOR);

    // Levels 2 to 5 have colours of their own. Levels 0 and 6 probe both sides of the normal range
    // and must fall back to the default instead of reading past a list.
    const std::vector<std::pair<int, eng::Color>> colours = {
        {0, Item::DEFAULT_NAME_COLOR},
        {1, Item::DEFAULT_NAME_COLOR},
        {2, eng::Color::fromBytes(95, 195, 195)},
        {3, eng::Color::fromBytes(255, 247, 71)},
        {4, eng::Color::fromBytes(33, 173, 255)},
        {5, eng::Color::fromBytes(40, 255, 104)},
        {6, Item::DEFAULT_NAME_COLOR},
    };
    for (const auto& [level, colour] : colours) {
        axe->level = level;
        EXPECT_EQ(axe->getNameColor(), colour) << level;
    }
    axe->playSoundEffect();
    // The sound's name is built from the item type and reaches the test through the listener set
    // up by the fixture.
    EXPECT_EQ(sounds.back(), "item/axe_sound");
}

TEST_F(ItemRecords, EffectsOnTheWearerGoToTheirValues) {
    auto monster = std::make_shared<Monster>();
    auto shield = make(T::Shield, 1, 100);
    // The item holds a plain pointer to its wearer and does not keep it alive, so the monster has
    // to outlive its use here.
    shield->owner = monster.get();
    shield->affectOwnerBasicAttr();
    EXPECT_EQ(monster->con, 10);
    EXPECT_EQ(monster->str, 4);
    EXPECT_EQ(monster->dex, 2);
    EXPECT_EQ(monster->inte, 1);
    EXPECT_EQ(monster->luk, 3);
    EXPECT_EQ(monster->maxHp, 0);  // the basic part touches nothing else

    // This call adds the general and the extra attributes and leaves the basic ones to
    // affectOwnerBasicAttr, so a wearer needs both calls. Raising a maximum raises the current
    // value with it: hp and maxHp both reach 7.
    shield->affectOwner();
    EXPECT_EQ(monster->con, 10);  // the basic attributes are not added twice
    EXPECT_EQ(monster->maxHp, 7);
    EXPECT_EQ(monster->hp, 7);
    EXPECT_EQ(monster->maxMp, 5);
    EXPECT_EQ(monster->mp, 5);
    EXPECT_EQ(monster->dmgBase, 3);
    EXPECT_EQ(monster->r_criticalChance, 11);
    EXPECT_EQ(monster->r_dodgeChance, 45);
    EXPECT_EQ(monster->r_physicalResist, 50);
    EXPECT_EQ(monster->r_magicalResist, 25);
    EXPECT_EQ(monster->regenAp, 2);
    EXPECT_EQ(monster->getExtraAttribute(A::Stun_Chance), 40);
    EXPECT_EQ(monster->getExtraAttribute(A::Regen_Hp), 6);
    EXPECT_EQ(monster->getExtraAttribute(A::Extra_Exp), 50);

    // The general part alone leaves the extra attributes.
    auto other = std::make_shared<Monster>();
    // The same shield is handed to a fresh monster, so the sums from the first one cannot leak
    // into these checks.
    shield->owner = other.get();
    shield->level = 3;  // factor 2.5
    shield->affectOwnerGeneralAttr();
    EXPECT_EQ(other->maxHp, 18);  // 17.5
    // The scaling reaches per mille attributes too: 50 x 2.5 = 125.
    EXPECT_EQ(other->r_physicalResist, 125);
    EXPECT_EQ(other->getExtraAttribute(A::Stun_Chance), 0);
    EXPECT_EQ(other->con, 0);

    // Without a wearer nothing happens.
    shield->owner = nullptr;
    logs.clear();
    shield->affectOwner();
    shield->affectOwnerBasicAttr();
    EXPECT_TRUE(logs.hasWarning("the item's owner is null!"));
}

TEST_F(ItemRecords, LevelOperations) {
    Item item;
    // A level beyond the top is cut to MAX_LEVEL, and raising it further is refused with false.
    item.assignLevel(9);
    EXPECT_EQ(item.level, Item::MAX_LEVEL);
    EXPECT_FALSE(item.incrLevel());
    // Resetting gives level 1, which is why one raise leads to 2 and two drops to 0. Level 0 is
    // the floor: the next drop returns false.
    item.resetLevel();
    EXPECT_TRUE(item.incrLevel());
    EXPECT_EQ(item.level, 2);
    EXPECT_TRUE(item.decrLevel());
    EXPECT_TRUE(item.decrLevel());
    EXPECT_EQ(item.level, 0);
    EXPECT_FALSE(item.decrLevel());
    for (int i = 0; i < 100; ++i) {
        const int lv = Item::getRandomLevel();
        ASSERT_TRUE(lv >= 1 && lv <= Item::MAX_LEVEL);
        // General types are numbered from 1 without the consumables, which have a draw of their
        // own.
        const int t = static_cast<int>(Item::getRandomGeneralType());
        ASSERT_TRUE(t >= 1 && t <= Item::TOTAL_GENERAL_TYPE);
        ASSERT_TRUE(Item::isConsumable(Item::getRandomConsumableType()));
    }
    EXPECT_EQ(Item::getAllGeneralTypes().size(), static_cast<size_t>(Item::TOTAL_GENERAL_TYPE));
    EXPECT_EQ(Item::getAllConsumableTypes(), (std::vector<T>{T::Magic_Scroll, T::Portal_Scroll}));
}

TEST_F(ItemRecords, SavedFormReadsBackEqual) {
    auto axe = make(T::Axe, 3, 130, 12);
    const eng::Json saved = axe->toJSON();
    // The exact text fixes the key names, their order and the number 8 for an axe, all of which
    // existing saves depend on. An item without a magic stores -1.
    EXPECT_EQ(saved.dump(), R"({"guid":")" + axe->guid +
                                R"(","type":8,"level":3,"quality":130,"extraQuality":12,"targetMagicType":-1})");

    Item back;
    // Reading goes through the dumped text, so the writer and the parser are tested as well.
    // Attributes are not in the saved form; they are loaded again from the prototype table by
    // type, which therefore has to be filled first.
    ASSERT_TRUE(back.parseJSON(*eng::Json::parse(saved.dump())));
    EXPECT_EQ(back.guid, axe->guid);
    EXPECT_EQ(back.type, T::Axe);
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.quality, 130);
    EXPECT_EQ(back.extraQuality, 12);
    EXPECT_EQ(back.attrList, axe->attrList);  // the prototype came back with it
    EXPECT_EQ(back.toJSON(), saved);

    auto scroll = make(T::Magic_Scroll, 1, 100);
    scroll->targetMagicType = MagicType::Haste;
    Item scrollBack;
    ASSERT_TRUE(scrollBack.parseJSON(scroll->toJSON()));
    EXPECT_EQ(scrollBack.targetMagicType, MagicType::Haste);
}

TEST_F(ItemRecords, SavedFormWithAMissingKeyFails) {
    const eng::Json full = make(T::Axe, 2, 100)->toJSON();
    // One key at a time is removed from a complete copy, which shows that each of the six is
    // required by itself. The log is emptied per key, so an earlier error cannot stand in for a
    // missing one.
    for (const char* key : {"guid", "type", "level", "quality", "extraQuality", "targetMagicType"}) {
        eng::Json obj = full;
        obj.erase(key);
        logs.clear();
        Item item;
        EXPECT_FALSE(item.parseJSON(obj)) << key;
        EXPECT_TRUE(logs.hasError("get exception: ")) << key;
    }
}

TEST_F(ItemFixtureWithTable, PricesAndPortalsReadTheSavedState) {
    // No saved state: factor 1, no sign, the first town.
    auto axe = Item::getInstance(T::Axe, 1, 100);
    EXPECT_EQ(axe->price(), 2000);

    auto state = std::make_unique<GameData>();
    state->notoriety = 33333;  // factor 1 + 3 x 33,333 / 99,999 = 2
    state->playerZodiacSign = Const::ZodiacSign::Taurus;
    state->stayCityIndex = 4;
    GameData::setInstance(std::move(state));
    // The axe was made before this state existed and still costs twice as much now, so the state
    // is read at the time of asking. Taurus then takes 10% off: 3600.
    EXPECT_EQ(axe->price(), 4000);
    EXPECT_EQ(axe->getBuyingPrice(), 3600);
    // Uncapped, this notoriety would give 1 + 3 x 2 = 7 and a price of 14000.
    GameData::Instance->notoriety = 99999 * 2;  // the factor stops at 4
    EXPECT_EQ(axe->price(), 8000);

    auto scene = std::make_shared<NullRulesScene>();
    scene->playerPos = eng::Vec2{0, 0};
    // The scene must be installed before the scroll is used, because the opened portal is recorded
    // there.
    RulesScene::install(scene);
    auto bag = Baggage::getInstance(1);
    auto portal = Item::getInstance(T::Portal_Scroll, 1, 100);
    bag->addItem(portal);
    EXPECT_TRUE(portal->consume(nullptr));
    ASSERT_EQ(scene->townPortals.size(), 1u);
    // The portal leads to the town stored as stayCityIndex above, 4, and not to the first town.
    EXPECT_EQ(scene->townPortals[0].cityIdx, 4);
}
