// Attributes, materials and goods: display rules, groups, names and the goods prototype load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/model/Goods.hpp"
#include "game/model/ItemAttribute.hpp"
#include "game/model/ItemMaterial.hpp"
#include "tests/game/model/ItemTestSupport.hpp"

using item_test::ItemFixture;
using A = AttributeType;

// A per mille value is divided by ten and shown with the requested number of decimals, while a
// plain value ignores that number, so a shield of 40 with two decimals stays "40".
TEST(AttributeValueText, PointsAsIntegersPerMilleAsPercent) {
    struct Case {
        A type;
        int value;
        int precise;
        const char* expected;
    };
    // The two rows without decimals pin the rounding between them: 125 is 12.5 and becomes 12,
    // which rules out rounding halves up, and 135 is 13.5 and becomes 14, which rules out cutting
    // off.
    const std::vector<Case> cases = {
        {A::Critical_Hit, 125, 1, "12.5%"},
        {A::Regen_Hp, 125, 1, "125"},
        {A::Magical_Shield, 40, 2, "40"},
        {A::Physical_Dmg_Reflection, 125, 2, "12.50%"},
        // The whole-number form takes halves to the even neighbour.
        {A::Magical_Dmg_Reflection, 125, 0, "12%"},
        {A::Dodge_Chance, 135, 0, "14%"},
        // Extra experience and the unknown type count as per mille too.
        {A::Extra_Exp, 50, 1, "5.0%"},
        {A::Unknown, 7, 1, "0.7%"},
        {A::Hp, -3, 1, "-3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Attribute::getInstance(c.type, c.value).getValueString(c.precise), c.expected)
            << Attribute::typeName(c.type) << " " << c.value;
    }
}

// One letter per type stands for three yes/no answers, so a type that claims two groups, or none,
// fails at least one of the checks in the loop.
TEST(AttributeGroups, EveryTypeBelongsToExactlyOneGroup) {
    // B basic, G general, X extra; P per mille.
    struct Case {
        A type;
        char group;
        bool perMille;
    };
    const std::vector<Case> cases = {
        {A::Hp, 'G', false},
        {A::Mp, 'G', false},
        {A::Con, 'B', false},
        {A::Str, 'B', false},
        {A::Dex, 'B', false},
        {A::Int, 'B', false},
        {A::Luk, 'B', false},
        {A::Damage_Base, 'G', false},
        {A::Critical_Hit, 'G', true},
        {A::Dodge_Chance, 'G', true},
        {A::Stun_Chance, 'X', true},
        {A::Physical_Resist, 'G', true},
        {A::Magical_Resist, 'G', true},
        {A::Destructive_Magic_Power, 'X', true},
        {A::Negative_Magic_Power, 'X', true},
        {A::Positive_Magic_Power, 'X', true},
        {A::Physical_Dmg_Reflection, 'X', true},
        {A::Magical_Dmg_Reflection, 'X', true},
        {A::Magical_Shield, 'X', false},
        {A::Absorb_Hp, 'X', false},
        {A::Absorb_Mp, 'X', false},
        {A::Regen_Hp, 'X', false},
        {A::Regen_Mp, 'X', false},
        {A::Regen_Ap, 'G', false},
        {A::Extra_Exp, 'X', true},
    };
    // The count must match before the loop runs: a type added to the enum and to TOTAL_TYPE stops
    // the test here until it has a row with its group and unit.
    ASSERT_EQ(cases.size(), static_cast<size_t>(Attribute::TOTAL_TYPE));
    for (const auto& c : cases) {
        const std::string n = Attribute::typeName(c.type);
        EXPECT_EQ(Attribute::isBasicAttr(c.type), c.group == 'B') << n;
        EXPECT_EQ(Attribute::isGeneralAttr(c.type), c.group == 'G') << n;
        EXPECT_EQ(Attribute::isExtraAttr(c.type), c.group == 'X') << n;
        EXPECT_EQ(Attribute::isPercentageValue(c.type), c.perMille) << n;
        // Extra experience is per mille but counts as neither kind of numeric value.
        EXPECT_EQ(Attribute::isNumericValue(c.type), !c.perMille) << n;
    }
    // The unknown type has no row because it lies outside the 25 counted types. It still formats
    // as per mille, yet none of the three groups may claim it.
    EXPECT_TRUE(Attribute::isPercentageValue(A::Unknown));
    EXPECT_FALSE(Attribute::isBasicAttr(A::Unknown) || Attribute::isGeneralAttr(A::Unknown) ||
                 Attribute::isExtraAttr(A::Unknown));
}

// The fixture's texts hold no attribute keys, so a name comes back as the key that was looked up,
// which is what the first two checks compare.
TEST_F(ItemFixture, AttributeNamesAndLookups) {
    EXPECT_EQ(Attribute::getNameByType(A::Critical_Hit), "S_ATTR_CRITICAL_HIT");
    EXPECT_EQ(Attribute::getInstance(A::Int, 3).name(), "S_ATTR_INT");
    EXPECT_EQ(Attribute::getInstance(A::Regen_Hp, 12).ToString(), "[Attribute: Regen_Hp] value: 12");
    // Table keys are matched ignoring case after trimming; anything else is Unknown.
    EXPECT_EQ(Attribute::typeFromName("critical_HIT"), A::Critical_Hit);
    EXPECT_EQ(Attribute::typeFromName(" Hp "), A::Hp);
    EXPECT_EQ(Attribute::typeFromName("Hitpoints"), A::Unknown);
    // The draw has to stay within the numbers 1 to TOTAL_TYPE. The seed set by the fixture makes
    // the 200 draws repeatable, and the assertion ends the loop at the first bad one.
    for (int i = 0; i < 200; ++i) {
        const int n = static_cast<int>(Attribute::getRandomType());
        ASSERT_GE(n, 1);
        ASSERT_LE(n, Attribute::TOTAL_TYPE);
    }
}

TEST_F(ItemFixture, MaterialNamesAndIconsUseTheNumber) {
    using M = ItemMaterialType;
    EXPECT_EQ(ItemMaterial::getNameByType(M::Iron), "Item/S_ITEM_MAT_4");
    EXPECT_EQ(ItemMaterial::getSpriteByType(M::Iron), "mat_4");
    EXPECT_EQ(ItemMaterial::getSpriteByTypeSmall(M::Iron), "mat_4_s");
    EXPECT_EQ(ItemMaterial::getInstance(M::Glass).sprite(), "mat_16");
    EXPECT_EQ(ItemMaterial::getInstance(M::Iron).ToString(), "[ItemMaterial: Iron]");
    const auto all = ItemMaterial::getAllTypes();
    ASSERT_EQ(all.size(), static_cast<size_t>(ItemMaterial::TOTAL_TYPE));
    // Position i must hold number i + 1, since names and icons are built from that number: Iron is
    // 4, hence "mat_4". A gap or a swap in the list would show here.
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(static_cast<int>(all[i]), static_cast<int>(i) + 1);
    EXPECT_EQ(ItemMaterial::typeFromNumber(17), M::Unknown);
}

TEST_F(ItemFixture, GoodsLoadTheirPrototype) {
    // The table has to be in place before a record is made. Apple lacks "sigma" and Corn is absent
    // on purpose; they feed the two failure cases further down.
    GameManager::Instance()->tables().goodsBasicDatas = *eng::Json::parse(
        R"({"Fish1":{"base_price":35,"sigma":55,"weight":600,"max_number":150},)"
        R"("Apple":{"base_price":12,"weight":200,"max_number":300}})");

    const Goods fish = Goods::getInstance(GoodsType::Fish1);
    EXPECT_EQ(fish.basePrice, 35);
    EXPECT_EQ(fish.sigma, 55);
    EXPECT_EQ(fish.weight, 600);
    EXPECT_EQ(fish.maxNumber, 150);
    EXPECT_EQ(fish.name(), "Item/S_ITEM_GOODS_FISH1");
    EXPECT_EQ(fish.sprite(), "goods_fish1");

    // A kind missing from the table keeps zeros.
    const Goods corn = Goods::getInstance(GoodsType::Corn);
    EXPECT_EQ(corn.basePrice + corn.sigma + corn.weight + corn.maxNumber, 0);
    EXPECT_TRUE(logs.hasWarning("wrong goods type! Corn"));
    EXPECT_TRUE(logs.hasWarning("cannot retrieve the prototype data. type: Corn"));

    // A prototype without one of its keys fails the load.
    logs.clear();
    // Apple is built by hand instead of through getInstance, so that the result of
    // loadPrototypeData can be read directly.
    Goods apple;
    apple.type = GoodsType::Apple;
    EXPECT_FALSE(apple.loadPrototypeData());
    EXPECT_TRUE(logs.hasError("get exception: "));

    // Emptying the log ties the warning below to the Unknown kind and not to the cases before it.
    logs.clear();
    Goods none = Goods::getInstance(GoodsType::Unknown);
    EXPECT_EQ(none.basePrice, 0);
    EXPECT_TRUE(logs.hasWarning("unknown item type."));
}

TEST_F(ItemFixture, GoodsSharedRecordsAreOnePerKind) {
    GameManager::Instance()->tables().goodsBasicDatas =
        *eng::Json::parse(R"({"Wheat":{"base_price":5,"sigma":10,"weight":1000,"max_number":500}})");
    const Goods* wheat = Goods::getBasicData(GoodsType::Wheat);
    ASSERT_NE(wheat, nullptr);
    EXPECT_EQ(wheat->basePrice, 5);
    // This compares addresses, not contents: a second request must hand out the same record, so
    // callers share it. The unknown kind has no record and gives null.
    EXPECT_EQ(Goods::getBasicData(GoodsType::Wheat), wheat);
    EXPECT_EQ(Goods::getBasicData(GoodsType::Unknown), nullptr);
    EXPECT_EQ(Goods::getAllTypes().size(), static_cast<size_t>(Goods::TOTAL_TYPE));
}
