// The behaviour preferences: a slider moved shares the rest of its list among the others from
// their old values, closing evens each list out to 100, the toggles, the skill and magic panels,
// and what a missing record or a row without a list does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/controls.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "game/model/Magic.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/screens/MonsterAIDialog.hpp"
#include "game/util/MyCustValue.hpp"
#include "tests/game/screens/MonsterScreensSupport.hpp"

using monster_screens::HomeFixture;
using AM = MyDialog::AnimationMode;

namespace {

// Not a gtest fixture but a plain object made inside each test, so every case of a table gets a
// new one. The monster m is created after the HomeFixture base, which own() comes from.
struct AIFixture : HomeFixture {
    MonsterPtr m = own(MonsterStatus::Active);

    MonsterAIDialog* open() {
        scene->showMonsterAIDialog(actorFor(m));
        app.advance(0.5);
        return scene->monsterAIDlg.get();
    }
    // Closing is the step that brings the chance lists to a sum of 100, so tests compare the lists
    // before and after it. A failed ASSERT leaves this helper but not the test that called it.
    void close(MonsterAIDialog* d) {
        ASSERT_TRUE(d->hide(AM::Immediately));
        app.step();
    }
    // The player moves the slider of a row: it is the selected control while it changes.
    static void move(const eng::GameObject* container, int row, float v) {
        eng::Slider* s = MonsterAIDialog::getSliderByIndex(container, row);
        ASSERT_NE(s, nullptr) << "row " << row;
        // Selected first, because the change is handled inside setValue(): the tests read the
        // chance list straight afterwards, with no frame in between.
        eng::UiEvents::setSelected(&s->gameObject());
        s->setValue(v);
    }
    // The percentage is a sibling of the slider, so it is looked up from their common parent. A
    // missing row gives a text that no percentage can match, and the test fails there with a
    // readable message.
    static std::string label(const eng::GameObject* container, int row) {
        eng::Slider* s = MonsterAIDialog::getSliderByIndex(container, row);
        return s ? textOf(MyUtils::getChild(&s->transform().parent()->gameObject(), "Value")) : "<no row>";
    }
    // Replaces the monster's magics with the first n kinds of the table. n must not be above 3,
    // the length of that table.
    void giveMagics(int n) {
        m->magics.clear();
        const MagicType kinds[] = {MagicType::Fireball, MagicType(2), MagicType(3)};
        for (int i = 0; i < n; ++i) m->magics.push_back(Magic::getInstance(kinds[i], 1, m.get()));
    }
    // Opens the magic panel and waits while it grows. The returned container can be passed to
    // move() and label() just like the action panel.
    eng::GameObject* magicList(MonsterAIDialog* d) {
        d->doAdjustMagicSettings();
        app.advance(0.4);
        return MyUtils::getChild(d->magicSettingPanel.get(), "Scrollable Panel/Viewport/Display Panel");
    }
};

TEST(MonsterAIDialog, AMovedActionSliderSharesTheRestAndClosingEvensTheListOut) {
    struct Case {
        const char* what;
        std::vector<int> start;
        int row;
        float value;
        std::vector<int> moved, closed;
    };
    // First case: the other three rows share 50 by their old weights, 25 / 75 x 50 = 16.67, stored
    // as 17 each. The list then adds up to 101, and closing takes the extra point from entry 0, 50
    // to 49. Where the other rows all stood at 0, the rest is divided equally: 60 / 3 = 20.
    const std::vector<Case> cases = {
        {"thirds of 50 round up", {25, 25, 25, 25}, 0, 0.50f, {50, 17, 17, 17}, {49, 17, 17, 17}},
        {"only Attack had a share", {100, 0, 0, 0}, 1, 0.40f, {60, 40, 0, 0}, {60, 40, 0, 0}},
        {"nothing to share from: equal parts", {0, 0, 100, 0}, 2, 0.40f, {20, 20, 40, 20}, {20, 20, 40, 20}},
        {"all of it", {25, 25, 25, 25}, 3, 1.00f, {0, 0, 0, 100}, {0, 0, 0, 100}},
        {"rounds to what is stored", {25, 25, 25, 25}, 0, 0.254f, {25, 25, 25, 25}, {25, 25, 25, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIFixture f;
        // With customising on, the action rows are on show when the dialog opens.
        f.m->pref->bCustomize = true;
        f.m->pref->actionChanceList = c.start;
        MonsterAIDialog* d = f.open();
        ASSERT_NE(d, nullptr);
        const eng::GameObject* rows = d->actionSettingsPanel.get();
        AIFixture::move(rows, c.row, c.value);
        EXPECT_EQ(f.m->pref->actionChanceList, c.moved);
        // Every row, the moved one too, shows its stored percentage; no row moved by a share
        // started another change.
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(AIFixture::label(rows, j), std::to_string(c.moved[size_t(j)]) + "%") << j;
            // The moved slider is left out, as its own value can be finer than the whole
            // percentage stored: 0.254 against 25.
            if (j != c.row) {
                EXPECT_FLOAT_EQ(MonsterAIDialog::getSliderByIndex(rows, j)->value, float(c.moved[size_t(j)]) * 0.01f);
            }
        }
        f.close(d);
        EXPECT_EQ(f.m->pref->actionChanceList, c.closed);
        // After closing, the dialog no longer points to the monster's record.
        EXPECT_EQ(d->pref, nullptr);
    }
}

TEST(MonsterAIDialog, MagicRowsShareInSinglePrecisionAndAOneEntryListComesBackTo100) {
    {
        AIFixture f;
        f.giveMagics(3);
        f.m->pref->magicChanceList = {0, 50, 50};
        MonsterAIDialog* d = f.open();
        eng::GameObject* list = f.magicList(d);
        ASSERT_EQ(HomeFixture::blocksIn(list).size(), 3u);
        EXPECT_EQ(AIFixture::label(list, 1), "50%");
        // 50 / 100 x 45 = 22.5 each: halves go to the even neighbour.
        AIFixture::move(list, 0, 0.55f);
        // 55 + 22 + 22 is 99; the missing point stays open until closing adds it to entry 0,
        // making 56.
        EXPECT_EQ(f.m->pref->magicChanceList, (std::vector<int>{55, 22, 22}));
        f.close(d);
        EXPECT_EQ(f.m->pref->magicChanceList, (std::vector<int>{56, 22, 22}));
    }
    {
        AIFixture f;
        f.giveMagics(1);
        f.m->pref->magicChanceList = {100};
        MonsterAIDialog* d = f.open();
        eng::GameObject* list = f.magicList(d);
        AIFixture::move(list, 0, 0.30f);
        // A single entry has no neighbours to take the other 70, so the list stays at 30 while the
        // dialog is open and returns to 100 on closing.
        EXPECT_EQ(f.m->pref->magicChanceList, (std::vector<int>{30}));
        f.close(d);
        EXPECT_EQ(f.m->pref->magicChanceList, (std::vector<int>{100}));
    }
}

TEST(MonsterAIDialog, RowsWithoutTheirEntryOrListChangeNothing) {
    AIFixture f;
    f.giveMagics(2);
    f.m->pref->magicChanceList = {100};  // shorter than the monster's magics
    f.m->pref->actionChanceList = {25, 25, 25, 25};
    MonsterAIDialog* d = f.open();
    eng::GameObject* list = f.magicList(d);
    // Rows are made from the monster's two magics, not from the list of chances, which is why a
    // row without an entry can exist.
    ASSERT_EQ(HomeFixture::blocksIn(list).size(), 2u);
    EXPECT_EQ(AIFixture::label(list, 1), "0%");  // the row past the list reads nothing from it

    // Emptied so that the message counts below start from zero; the second count, 2, includes the
    // first message.
    f.app.log().clear();
    AIFixture::move(list, 1, 0.4f);
    EXPECT_EQ(f.m->pref->magicChanceList, (std::vector<int>{100}));
    EXPECT_EQ(f.app.log().count("prefChanceList is null or index exceeds"), 1);

    // A row whose holder names no list.
    eng::GameObject* row = &MonsterAIDialog::getSliderByIndex(d->actionSettingsPanel.get(), 0)->transform().parent()->gameObject();
    // str1 on the row's holder decides which list a slider writes to, so changing it cuts this row
    // off from the action chances.
    row->get<MyCustValue>()->str1 = "Talent";
    AIFixture::move(d->actionSettingsPanel.get(), 0, 0.9f);
    EXPECT_EQ(f.m->pref->actionChanceList, (std::vector<int>{25, 25, 25, 25}));
    EXPECT_EQ(f.app.log().count("prefChanceList is null or index exceeds"), 2);
}

TEST(MonsterAIDialog, CustomisingOffShowsTheDisabledPanelAndKeepsTheChances) {
    AIFixture f;
    f.m->pref->bCustomize = true;
    // These already add up to 100, so closing has nothing to even out and any change seen at the
    // end would come from the toggles.
    f.m->pref->actionChanceList = {10, 20, 30, 40};
    MonsterAIDialog* d = f.open();
    EXPECT_TRUE(d->actionSettingsPanel->activeSelf());
    EXPECT_FALSE(d->disabledPanel->activeSelf());
    EXPECT_EQ(AIFixture::label(d->actionSettingsPanel.get(), 3), "40%");

    d->toggleCustomize->setIsOn(false);
    // The record follows the toggle at once; no frame is run between the two.
    EXPECT_FALSE(f.m->pref->bCustomize);
    EXPECT_FALSE(d->actionSettingsPanel->activeSelf());
    EXPECT_FALSE(d->lblAcctionSettingsField->activeSelf());
    EXPECT_TRUE(d->disabledPanel->activeSelf());
    d->toggleUseTalent->setIsOn(true);
    EXPECT_TRUE(f.m->pref->bUseTalent);
    f.close(d);
    EXPECT_EQ(f.m->pref->actionChanceList, (std::vector<int>{10, 20, 30, 40}));

    // Opened again on a record with customising off, the toggle follows the record.
    MonsterAIDialog* again = f.open();
    EXPECT_FALSE(again->toggleCustomize->isOn);
    EXPECT_TRUE(again->disabledPanel->activeSelf());
}

TEST(MonsterAIDialog, TheSkillPanelOfAMonsterWithoutActiveSkillsSaysItIsEmpty) {
    AIFixture f;
    f.m->skills.clear();
    MonsterAIDialog* d = f.open();
    d->doAdjustSkillSettings();
    f.app.advance(0.4);
    eng::GameObject* panel = d->skillSettingPanel.get();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(panel->transform().localScale.y, 1);  // grown in
    EXPECT_TRUE(d->mask->activeSelf());
    EXPECT_TRUE(HomeFixture::blocksIn(MyUtils::getChild(panel, "Scrollable Panel/Viewport/Display Panel")).empty());
    // An empty list here shows a text of its own, next to zero blocks.
    EXPECT_TRUE(MyUtils::getChild(panel, "Empty Text")->activeSelf());

    // The back key closes the panel first and is taken; the next one is left to close the dialog.
    EXPECT_TRUE(d->processEscFunc());
    f.app.advance(0.4);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(d->mask->activeSelf());
    EXPECT_FALSE(d->processEscFunc());
}

TEST(MonsterAIDialog, AMonsterWithoutPreferencesChangesNothing) {
    AIFixture f;
    // Opened once with customising on, so that the toggle is known to be on before the record is
    // taken away.
    f.m->pref->bCustomize = true;
    MonsterAIDialog* d = f.open();
    f.close(d);
    f.m->pref = nullptr;
    f.app.log().clear();
    d = f.open();
    EXPECT_EQ(f.app.log().count("pref data is wrong!"), 1);
    // Still on, which shows that opening without a record stops before it writes to the controls.
    EXPECT_TRUE(d->toggleCustomize->isOn);  // as it was left
    // close() also asserts that hide() succeeds, so evening out the lists has to cope with there
    // being no record.
    f.close(d);
}

}  // namespace
