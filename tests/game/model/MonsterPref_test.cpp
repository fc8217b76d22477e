// Behaviour preferences: normalisation of the chance lists, reset, and the saved form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/MonsterPref.hpp"
#include "tests/game/model/ItemTestSupport.hpp"

using item_test::ItemFixture;

// The first entry in 0..100 takes the whole difference between 100 and the sum of the list, and
// that sum counts out-of-range entries too. {150, 20, 0} sums to 170, so 20 becomes 20 - 70 = -50
// while 150 stays.
TEST(MonsterPrefNormalise, AdjustsTheFirstEntryWithinRange) {
    struct Case {
        std::vector<int> in;
        std::vector<int> out;
        // True means that the sum was not 100, even where no entry could be adjusted: {} and {-5,
        // 200} report true and come back as they were.
        bool changed;
    };
    const std::vector<Case> cases = {
        {{60, 60, 0, 0}, {40, 60, 0, 0}, true},
        {{0, 0, 0, 0}, {100, 0, 0, 0}, true},
        {{100, 0, 0, 0}, {100, 0, 0, 0}, false},
        {{25, 25, 25, 25}, {25, 25, 25, 25}, false},
        {{}, {}, true},
        {{0, 50}, {50, 50}, true},
        // The adjusted entry may go negative; the draw over the list still ends.
        {{30, 100, 100}, {-100, 100, 100}, true},
        // Entries outside 0..100 are passed over.
        {{150, 20, 0}, {150, -50, 0}, true},
        {{-5, 200}, {-5, 200}, true},
        {{101, 40}, {101, -1}, true},
    };
    for (const auto& c : cases) {
        // The call edits its argument in place, so it gets a copy and the const table keeps its
        // input.
        std::vector<int> list = c.in;
        EXPECT_EQ(MonsterPref::checkChanceValue(list), c.changed);
        EXPECT_EQ(list, c.out);
    }
}

// A single entry takes the full difference, so {0} becomes {100}. {70, 70} is 40 over, which comes
// off the front only and gives {30, 70}.
TEST(MonsterPrefNormalise, AllThreeListsAreNormalised) {
    MonsterPref pref;
    pref.actionChanceList = {50, 0, 0, 0};
    pref.skillChanceList = {0};
    pref.magicChanceList = {70, 70};
    pref.checkAllChanceValue();
    EXPECT_EQ(pref.actionChanceList, (std::vector<int>{100, 0, 0, 0}));
    EXPECT_EQ(pref.skillChanceList, (std::vector<int>{100}));
    EXPECT_EQ(pref.magicChanceList, (std::vector<int>{30, 70}));
}

// Reset is not a plain clear: the action list goes back to four entries with all the weight on the
// first, while the skill and magic lists end up empty.
TEST(MonsterPrefReset, KeepsTheCustomiseFlag) {
    MonsterPref pref;
    pref.bCustomize = true;
    pref.bUseTalent = true;
    pref.actionChanceList = {10, 20, 30, 40};
    pref.skillChanceList = {100};
    pref.magicChanceList = {100, 0};
    pref.reset();
    EXPECT_TRUE(pref.bCustomize);
    EXPECT_FALSE(pref.bUseTalent);
    EXPECT_EQ(pref.actionChanceList, (std::vector<int>{100, 0, 0, 0}));
    EXPECT_TRUE(pref.skillChanceList.empty());
    EXPECT_TRUE(pref.magicChanceList.empty());
}

// Each list here sums to 100, so the normalisation on load has nothing to adjust and the record
// can come back equal.
TEST_F(ItemFixture, MonsterPrefSavedFormReadsBackEqual) {
    MonsterPref pref;
    pref.bCustomize = true;
    pref.bUseTalent = false;
    pref.actionChanceList = {40, 30, 20, 10};
    pref.skillChanceList = {100};
    pref.magicChanceList = {0, 100};
    const eng::Json saved = pref.toJSON();
    // Comparing the dumped text pins the order of the keys as well as their values.
    EXPECT_EQ(saved.dump(),
              R"({"bCustomize":true,"bUseTalent":false,"actionChanceList":[40,30,20,10],)"
              R"("skillChanceList":[100],"magicChanceList":[0,100]})");

    auto back = MonsterPref::getInstance(*eng::Json::parse(saved.dump()));
    EXPECT_TRUE(back->bCustomize);
    EXPECT_FALSE(back->bUseTalent);
    EXPECT_EQ(back->actionChanceList, pref.actionChanceList);
    EXPECT_EQ(back->skillChanceList, pref.skillChanceList);
    EXPECT_EQ(back->magicChanceList, pref.magicChanceList);
    EXPECT_EQ(back->toJSON(), saved);
    EXPECT_EQ(back->ToString(), "[MonsterPref] bUseTalent: False, chance: [40,30,20,10]");
}

// An empty list stays empty on load, because it has no entry that could take the missing 100.
TEST_F(ItemFixture, MonsterPrefLoadNormalisesTheLists) {
    auto pref = MonsterPref::getInstance(*eng::Json::parse(
        R"({"bCustomize":false,"bUseTalent":true,"actionChanceList":[60,60,0,0],)"
        R"("skillChanceList":[],"magicChanceList":[0,0]})"));
    EXPECT_TRUE(pref->bUseTalent);
    EXPECT_EQ(pref->actionChanceList, (std::vector<int>{40, 60, 0, 0}));
    EXPECT_TRUE(pref->skillChanceList.empty());
    EXPECT_EQ(pref->magicChanceList, (std::vector<int>{100, 0}));
}

TEST_F(ItemFixture, MonsterPrefMissingKeysFailTheLoad) {
    const std::string full =
        R"({"bCustomize":true,"bUseTalent":true,"actionChanceList":[0,100,0,0],)"
        R"("skillChanceList":[100],"magicChanceList":[100]})";
    for (const char* key : {"bCustomize", "bUseTalent", "actionChanceList", "skillChanceList", "magicChanceList"}) {
        // A fresh copy for each key keeps exactly one key missing per round.
        eng::Json obj = *eng::Json::parse(full);
        obj.erase(key);
        logs.clear();
        MonsterPref pref;
        pref.reset();
        EXPECT_FALSE(pref.parseJSON(obj)) << key;
        EXPECT_TRUE(logs.hasError("get exception: ")) << key;
    }
    // Keys read before the missing one keep their new values; the rest stay as they were.
    eng::Json obj = *eng::Json::parse(full);
    obj.erase("skillChanceList");
    MonsterPref pref;
    pref.reset();
    pref.skillChanceList = {7};
    // A failed load does not reach the normalisation: if it did, the {7} left in the skill list
    // would have become {100}.
    EXPECT_FALSE(pref.parseJSON(obj));
    EXPECT_TRUE(pref.bCustomize);
    EXPECT_EQ(pref.actionChanceList, (std::vector<int>{0, 100, 0, 0}));
    EXPECT_EQ(pref.skillChanceList, (std::vector<int>{7}));
}
