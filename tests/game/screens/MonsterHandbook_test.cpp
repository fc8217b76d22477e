// The monster handbook and the egg: the hundred blocks and their size, locked species, what a show
// clears, the information panel with its radar and element cells and the ways it closes, the hatch
// for 30 gems with its refusals, and the egg that cannot be skipped before the presentation.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/ui/ui_mesh.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/GainMonsterProcessor.hpp"
#include "game/screens/HatchEggProcessor.hpp"
#include "game/screens/MonsterHandbookDialog.hpp"
#include "game/screens/MonsterSheetParts.hpp"
#include "game/util/MyButton.hpp"
#include "tests/game/town/FacilityTestSupport.hpp"

namespace {

using Mode = MonsterHandbookDialog::Mode;

// Fixture for the handbook and the egg that follows from it. Tests unlock species before opening,
// because a block is made enabled or disabled when the book builds its list.
struct Handbook : ::testing::Test, facilities::FacilityFixture {
    GameData& gd() { return *GameData::Instance; }
    MonsterHandbookDialog* openBook(Mode mode) {
        scene->showMonsterHandbook(mode, nullptr);
        app.advance(2.0);  // the template, the slide and the hundred blocks
        return scene->monsterHandbookDlg.get();
    }
    void unlock(MonsterType t) { gd().unlockedCreatureTypes.insert(t, true); }
    // Blocks stand in the order of the species' numbers, which start at 1, so species t is at
    // index t - 1. An index past the end gives null, and so does a number of 0, whose -1 turns
    // into a huge size_t.
    static eng::GameObject* blockFor(MonsterHandbookDialog* d, MonsterType t) {
        std::vector<eng::GameObject*> blocks = blocksIn(d->displayPanel.get());
        const size_t i = size_t(int(t) - 1);
        return i < blocks.size() ? blocks[i] : nullptr;
    }
    // Hatches t from the handbook in its hatching mode, answering the question.
    MonsterHandbookDialog* hatch(MonsterType t) {
        unlock(t);
        MonsterHandbookDialog* d = openBook(Mode::HatchEgg);
        tap(blockFor(d, t));
        okay();
        return d;
    }
};

TEST_F(Handbook, AHundredSpeciesMakeSeventeenRowsOfBlocksSizedByThePanel) {
    unlock(MonsterType::Treant);
    MonsterHandbookDialog* d = openBook(Mode::Intro);
    ASSERT_NE(d, nullptr);
    std::vector<eng::GameObject*> blocks = blocksIn(d->displayPanel.get());
    ASSERT_EQ(blocks.size(), 100u);
    const float panelW = eng::uiRectOf(*d->displayPanel)->size().x;
    const eng::Vec2 size = MonsterHandbookDialog::blockSizeFor(panelW);
    EXPECT_EQ(eng::uiRectOf(*blocks[0])->size(), size);
    // 100 blocks, six to a row, need 17 rows (16 x 6 = 96). Each row adds its height and a gap of
    // 10, then the last gap comes off and 20 is added for the edges.
    EXPECT_FLOAT_EQ(eng::uiRectOf(*d->displayPanel)->size().y, (size.y + 10) * 17 - 10 + 20);
    EXPECT_EQ(blocks[99]->name(), "Monster Block 100");
    // The last row holds four, its first block under the first of the row above.
    EXPECT_FLOAT_EQ(blocks[96]->transform().localPosition.x, blocks[0]->transform().localPosition.x);
    EXPECT_FLOAT_EQ(blocks[96]->transform().localPosition.y, -10 - (size.y + 10) * 16);

    struct Case {
        float width, w, h;
    };
    // w = (width - 70) / 6 and h = w x 1.15385, rounded halves to even.
    for (const Case& c : {Case{860, 790.0f / 6, 152}, Case{880, 135, 156}, Case{130, 10, 12}}) {
        SCOPED_TRACE(c.width);
        EXPECT_FLOAT_EQ(MonsterHandbookDialog::blockSizeFor(c.width).x, c.w);
        EXPECT_FLOAT_EQ(MonsterHandbookDialog::blockSizeFor(c.width).y, c.h);
    }

    // An unlocked species carries its type; a locked one is disabled.
    EXPECT_TRUE(blocks[0]->get<MyButton>()->interactable);
    EXPECT_EQ(blocks[0]->get<MyButton>()->targetMethodParam, int(MonsterType::Treant));
    EXPECT_FALSE(blocks[1]->get<MyButton>()->interactable);
    tap(blocks[1]);
    EXPECT_FALSE(d->isShowingInfoPanel());
    // A tap on a locked block must not even note the species, so the selection is still Unknown.
    EXPECT_EQ(d->selectedMonsterType, MonsterType::Unknown);
}

TEST_F(Handbook, ShowingClearsTheAttentionMarkAndTheNewlyUnlockedInBothModes) {
    // Both modes run on the same scene. The mark and the list are set again in each pass, so the
    // second pass does not merely find what the first one cleared.
    for (Mode mode : {Mode::Intro, Mode::HatchEgg}) {
        SCOPED_TRACE(int(mode));
        ASSERT_TRUE(scene->statusBar);
        scene->statusBar->showHandbookButtonAttention();
        TempData::Instance()->newUnlockedCreatureTypeList = {MonsterType::Treant};
        MonsterHandbookDialog* d = openBook(mode);
        EXPECT_TRUE(TempData::Instance()->newUnlockedCreatureTypeList.empty());
        EXPECT_FALSE(shows(&scene->statusBar->btnHandbook->gameObject(), "Attention Symbol"));
        const bool hatch = mode == Mode::HatchEgg;
        // The two icons exclude each other: the egg's is on in hatching mode and the book's in the
        // other.
        EXPECT_EQ(d->iconHatchEgg->activeSelf(), hatch);
        EXPECT_EQ(d->icon->activeSelf(), !hatch);
        EXPECT_EQ(textOf(d->lblField.get()),
                  MyUtils::getString(hatch ? "S_DLG_TITLE_HANDBOOK_HATCH" : "S_DLG_TITLE_HANDBOOK_INTRO").value());
        // Closed at once, so that the next mode goes through a complete new show.
        d->hide(MyDialog::AnimationMode::Immediately);
        app.step();
    }
    // The show without a mode is not meant for the handbook.
    EXPECT_FALSE(scene->monsterHandbookDlg->show());
    EXPECT_TRUE(app.log().contains("should not call this method!"));
}

TEST_F(Handbook, TheInfoPanelShowsTheSpeciesAndClosesByMaskTapOrEscape) {
    unlock(MonsterType::Treant);
    MonsterHandbookDialog* d = openBook(Mode::Intro);
    // One way of closing the panel. The lambdas capture by reference and are called inside this
    // test, while d and the fixture are still alive.
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const std::vector<Case> cases = {
        {"the mask", [&] { tap(d->mask.get()); }},
        {"a tap on the panel", [&] { tap(MyUtils::getChild(d->infoPanel.get(), "Name")); }},
        {"Escape", [&] {
             // Sent as a real key press, so it also covers the way from the input to the dialog;
             // further down processEscFunc() is called directly for its return value.
             app.input().key(eng::Key::Escape);
             app.advance(0.1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The block is tapped anew for each case, since the case before has closed the panel.
        tap(blockFor(d, MonsterType::Treant));
        app.advance(0.3);
        ASSERT_TRUE(d->isShowingInfoPanel());
        EXPECT_TRUE(d->mask->activeSelf());
        EXPECT_EQ(d->infoPanel->transform().localScale.x, 1);
        EXPECT_EQ(textOf(MyUtils::getChild(d->infoPanel.get(), "Name")), Monster::getDefaultName(MonsterType::Treant));
        EXPECT_EQ(textOf(MyUtils::getChild(d->descPanel.get(), "Viewport/Text")),
                  Monster::getDescByType(MonsterType::Treant));
        c.close();
        app.advance(0.3);
        // Checked after the 0.3 s of the closing animation, when the panel and its mask should
        // both be gone.
        EXPECT_FALSE(d->isShowingInfoPanel());
        EXPECT_FALSE(d->mask->activeSelf());
        EXPECT_TRUE(d->isVisible()) << "the handbook itself stays";
    }

    // The radar from the species' potentials (Treant: 7 5 2 2 4) and a cell per element point.
    tap(blockFor(d, MonsterType::Treant));
    app.advance(0.3);
    auto* poly = MyUtils::getChild(d->basicAttrPanel.get(), "Diagram")->get<eng::PolygonGraphic>();
    ASSERT_EQ(poly->radii.size(), 5u);
    const std::array<float, 5> want = {0.7f, 0.5f, 0.2f, 0.2f, 0.4f};
    // Each corner of the radar is the potential divided by 10: 7 gives 0.7 and 2 gives 0.2.
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(poly->radii[i], want[i]);
    // The expected number of cells is the sum over the four elements, one cell for each point,
    // whatever the species' points are.
    const std::array<int, 4> points = MonsterHandbookDialog::elementPointsOf(MonsterType::Treant);
    EXPECT_EQ(int(blocksIn(MyUtils::getChild(d->elementalPanel.get(), "Container Panel")).size()),
              points[0] + points[1] + points[2] + points[3]);

    // Escape: first the help, then the panel, then the handbook.
    tap(MyUtils::getChild(d->basicAttrPanel.get(), "Help Button"));
    ASSERT_TRUE(d->tutorialPanel->activeSelf());
    EXPECT_TRUE(d->tutorialBasicAttr->activeSelf());
    // Each call takes away one layer and returns true. The help lies on top, so the panel below it
    // must survive the first call; with nothing left to close, the last call returns false.
    EXPECT_TRUE(d->processEscFunc());
    EXPECT_FALSE(d->tutorialPanel->activeSelf());
    EXPECT_TRUE(d->isShowingInfoPanel());
    EXPECT_TRUE(d->processEscFunc());
    app.advance(0.3);
    EXPECT_FALSE(d->isShowingInfoPanel());
    EXPECT_FALSE(d->processEscFunc());
}

// Tests the drawing function by itself, on a detached panel in a bare app, without the handbook or
// a scene.
TEST(HandbookParts, ElementCellsTakeTheirHeightFromHowManyElementsHavePoints) {
    eng::TestApp app;
    auto root = eng::GameObject::makeDetached("Panel", true);
    eng::GameObject* container = eng::create("Container Panel", &root->transform(), true);
    eng::uiRectOf(*container)->setSizeDelta({240, 84});
    // cells owns the four models and templates points into them, so cells must live through all
    // the drawing below.
    std::array<std::unique_ptr<eng::GameObject>, 4> cells;
    std::array<eng::GameObject*, 4> templates{};
    for (size_t i = 0; i < 4; ++i) {
        cells[i] = eng::GameObject::makeDetached("Cell " + std::to_string(i), true);
        templates[i] = cells[i].get();
    }
    struct Case {
        std::array<int, 4> points;
        float height;
        size_t cells;
    };
    // Four elements with points get cells 14.4 high and two get 24, so fewer elements mean bigger
    // cells. The number of cells is the sum of the points, 0 + 3 + 0 + 2 = 5. With no points there
    // are no cells, and the size checks have nothing to run on.
    for (const Case& c : {Case{{1, 2, 3, 4}, 14.4f, 10}, Case{{0, 3, 0, 2}, 24, 5}, Case{{0, 0, 0, 0}, 0, 0}}) {
        SCOPED_TRACE(c.cells);
        sheet_parts::drawElementBars(container, c.points, templates);
        app.step();
        std::vector<eng::GameObject*> shown;
        // Every case draws into the same container, so cells of the case before that are on their
        // way out must not be counted.
        for (const auto& ch : container->children())
            if (!ch->goingAway()) shown.push_back(ch.get());
        ASSERT_EQ(shown.size(), c.cells);
        for (eng::GameObject* cell : shown) {
            // A cell is half as wide as it is high, 14.4 by 7.2; the small tolerance allows for
            // float arithmetic.
            EXPECT_NEAR(eng::uiRectOf(*cell)->size().y, c.height, 1e-4);
            EXPECT_NEAR(eng::uiRectOf(*cell)->size().x, c.height / 2, 1e-4);
        }
    }
}

TEST_F(Handbook, ThirtyGemsHatchAndTheEggPlaysItsFullTimeBeforeThePresentation) {
    // Exactly the price, so a successful hatch leaves 0 and a second one could not be paid.
    gd().gem = 30;
    // The statistic is compared with its earlier value, so what it held before does not matter.
    const int hatchedBefore = gd().getStatisticsData(Const::StatisticsType::HATCH_EGG_COUNT);
    MonsterHandbookDialog* d = hatch(MonsterType::Treant);
    EXPECT_EQ(gd().gem, 0);
    ASSERT_EQ(gd().monsters.size(), 1u);
    const MonsterPtr m = gd().monsters[0];
    EXPECT_EQ(m->type, MonsterType::Treant);
    EXPECT_EQ(m->level, 1);
    EXPECT_TRUE(m->isStandby());
    EXPECT_TRUE(TempData::isNewMonster(m));
    // The new monster is also put on the list of gained monsters, as the same object that the
    // house holds.
    EXPECT_EQ(TempData::Instance()->gainedMonsterList, (std::vector<MonsterPtr>{m}));
    EXPECT_EQ(gd().getStatisticsData(Const::StatisticsType::HATCH_EGG_COUNT), hatchedBefore + 1);

    HatchEggProcessor* egg = scene->hatchEggProcessor.get();
    ASSERT_TRUE(egg && egg->isShowing());
    // A click on the egg changes nothing.
    app.advance(1.0);
    tap(MyUtils::getChild(&egg->gameObject(), "Click Area"));
    EXPECT_TRUE(egg->isShowing());
    const float turn = MyUtils::getChild(&egg->gameObject(), "Egg")->transform().localRotationZ;
    // The egg rocks by whole degrees, at most 2 to either side, so the angle must equal its own
    // rounding at whatever moment it is read.
    EXPECT_LE(std::abs(turn), 2.0f);
    EXPECT_EQ(turn, std::round(turn));
    // 0.5 s after the confirmation's slide, the egg ends 4 s + 1.1 s after the confirmation.
    app.advance(5.0 - 1.1 - 0.5 - 0.05);
    EXPECT_TRUE(egg->isShowing());
    // The presentation must not start while the egg is still showing. The processor may not exist
    // yet, so the pointer is tested first.
    EXPECT_FALSE(scene->gainMonsterProcessor && scene->gainMonsterProcessor->isShowing());
    app.advance(0.3);
    // The full number of shakes was played, so the egg ran to its end.
    EXPECT_EQ(egg->shakeCount, 40);
    EXPECT_FALSE(egg->isShowing());
    app.advance(0.2);
    ASSERT_TRUE(scene->gainMonsterProcessor && scene->gainMonsterProcessor->isShowing());
    // The presentation receives the very monster that was hatched.
    EXPECT_EQ(scene->gainMonsterProcessor->monster, m);
    EXPECT_TRUE(d->isVisible()) << "the handbook stays under the presentation";
}

TEST_F(Handbook, TooFewGemsOrAFullHouseChangeNothing) {
    // 29 gems: the alert, nothing paid, nothing made.
    gd().gem = 29;
    hatch(MonsterType::Treant);
    EXPECT_EQ(alertText(), popup("S_ALERT_GEM_IS_NOT_ENOUGH"));
    EXPECT_EQ(gd().gem, 29);
    EXPECT_TRUE(gd().monsters.empty());
    // Refused before the egg stage: the processor was not even created.
    EXPECT_FALSE(scene->hatchEggProcessor);
    closeAlert();
    // The alert and the book are both closed, so that the second part starts from a new opening.
    scene->monsterHandbookDlg->hide(MyDialog::AnimationMode::Immediately);
    app.step();

    // Thirty monsters held: the growl, the gems back, no egg.
    for (int i = 0; i < Const::MAX_MONSTERS; ++i) own(MonsterStatus::Standby);
    gd().gem = 30;
    hatch(MonsterType::Treant);
    EXPECT_EQ(gd().gem, 30);
    EXPECT_EQ(int(gd().monsters.size()), Const::MAX_MONSTERS);
    // The growl may not have been made; the check keeps the test from following a null pointer.
    EXPECT_EQ(textOf(scene->growlDlg ? scene->growlDlg->textObj.get() : nullptr),
              popup("S_GROWL_CAPTURED_MONSTERS_ARE_FULL"));
    EXPECT_FALSE(scene->hatchEggProcessor);
    // Nothing may wait on this list after a refusal, since a successful hatch puts its monster
    // there.
    EXPECT_TRUE(TempData::Instance()->gainedMonsterList.empty());
}

}  // namespace
