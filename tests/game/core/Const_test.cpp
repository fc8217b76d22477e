/*
 * Checks that the names and values of the game's enums match one to one, in both directions. The
 * template walks the table of one enum and the first test only lists the enums to walk, so a new
 * one needs a single line there. The second test covers what the tables do not hold: an unknown
 * name gives no value, and an unlisted value gives an empty name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/CommonConst.hpp"
#include "game/core/Const.hpp"
#include "game/util/MyUtilsCore.hpp"

namespace {
// Every listed value has one name, every name reads back as its value: a copied line with a
// forgotten edit shows up as a duplicate or a mismatch.
template <class E>
void expectNamesRoundTrip(const char* what) {
    SCOPED_TRACE(what);
    std::set<std::string_view> names;
    std::set<int> values;
    for (const auto& e : EnumTable<E>::entries) {
        // insert reports false for a name already in the set, which is how a duplicate is found.
        EXPECT_TRUE(names.insert(e.name).second) << "duplicate name " << e.name;
        EXPECT_TRUE(values.insert(int(e.value)).second) << "duplicate value of " << e.name;
        // The table is read in both directions, since a lookup could fail in one and work in the
        // other.
        EXPECT_EQ(enumFromName<E>(e.name), e.value) << e.name;
        EXPECT_EQ(enumName(e.value), e.name);
    }
}
}  // namespace

TEST(ConstEnums, NamesAndValuesCorrespond) {
    expectNamesRoundTrip<Const::Element>("Element");
    expectNamesRoundTrip<Const::StoryChapter>("StoryChapter");
    expectNamesRoundTrip<Const::ZodiacSign>("ZodiacSign");
    expectNamesRoundTrip<Const::BattleResult>("BattleResult");
    expectNamesRoundTrip<Const::CardGameResult>("CardGameResult");
    expectNamesRoundTrip<Const::WorldEndCond>("WorldEndCond");
    expectNamesRoundTrip<Const::RedeemCodeType>("RedeemCodeType");
    expectNamesRoundTrip<Const::RedeemCodeStatus>("RedeemCodeStatus");
    expectNamesRoundTrip<Const::StatisticsType>("StatisticsType");
    expectNamesRoundTrip<CommonConst::Platform>("Platform");
    expectNamesRoundTrip<CommonConst::ResolutionType>("ResolutionType");
    expectNamesRoundTrip<CommonConst::Direction>("Direction");
    expectNamesRoundTrip<CommonConst::GeoDirection>("GeoDirection");
    expectNamesRoundTrip<CommonConst::HorizontalAlignment>("HorizontalAlignment");
    expectNamesRoundTrip<CommonConst::VerticalAlignment>("VerticalAlignment");
}

TEST(ConstEnums, UnknownNamesAndUnnamedValues) {
    EXPECT_EQ(enumFromName<Const::Element>("earth"), std::nullopt);  // names compare exactly
    EXPECT_EQ(enumFromName<Const::Element>(""), std::nullopt);
    EXPECT_EQ(enumName(Const::Element(7)), "");
    // Where enumName gives nothing, toText falls back to the number, so the text is not empty.
    EXPECT_EQ(MyUtils::toText(Const::Element(7)), "7");
    EXPECT_EQ(MyUtils::toText(Const::CardGameResult::Lose), "Lose");
    EXPECT_EQ(MyUtils::toText(Const::StatisticsType::EARNED_MONEY_BY_SLOT_MACHINE), "EARNED_MONEY_BY_SLOT_MACHINE");
}
