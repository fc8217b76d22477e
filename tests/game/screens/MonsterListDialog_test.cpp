// The team manager and its cages: moves between the team and the standby list by the pointer (the
// size limit, going back, the saved order), the blocks' marks, the cages column by column, taps
// opening the sheet and the sheet's refreshes on the recorded block, rebuilds and the wheel.
#include <gtest/gtest.h>

#include "engine/ui/controls.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/TempData.hpp"
#include "game/util/DraggableGUI.hpp"
#include "tests/game/screens/MonsterScreensSupport.hpp"

using monster_screens::HomeFixture;
using Mode = MonsterListDialog::Mode;

namespace {

// errors() is a running total for the test and not a count since the last drag, so the expected
// numbers grow with every block that glides back after a real drag.
struct TeamManager : ::testing::Test, HomeFixture {
    int errors() { return app.audio().playCount("error_sound"); }
    eng::GameObject* activePanelObj(MonsterListDialog* d) { return d->activePanel.get(); }
};

TEST_F(TeamManager, TheSizeLimitDecidesWhetherAStandbyMonsterJoinsTheTeam) {
    // Three active monsters fill the team, whose limit is 3, so the remaining places start at 3 -
    // 3 = 0.
    MonsterPtr a = own(MonsterStatus::Active), b = own(MonsterStatus::Active), c = own(MonsterStatus::Active);
    MonsterPtr waiting = own(MonsterStatus::Standby);
    MonsterListDialog* d = openList(Mode::Standby);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->activeCount, 3);
    EXPECT_EQ(d->standbyCount, 1);
    EXPECT_NE(textOf(d->lblRemain.get()).find(":  <size=30><color=white>0</color></size>"), std::string::npos);

    // Full team: the growl, the block glides back, nothing changes.
    ASSERT_EQ(standbyBlocks(d).size(), 1u);
    // The drop lands in the middle of the team panel, so it is the limit that turns the monster
    // away and not a missed target.
    dragPointer(centreOf(standbyBlocks(d)[0]), centreOf(activePanelObj(d)));
    app.advance(0.5);
    EXPECT_TRUE(waiting->isStandby());
    EXPECT_EQ(GameData::Instance->monsters.back(), waiting);
    EXPECT_EQ(textOf(scene->growlDlg ? scene->growlDlg->textObj.get() : nullptr),
              MyUtils::getString("Popup/S_GROWL_COMPANIONS_ARE_FULL").value());
    EXPECT_EQ(errors(), 1);  // really dragged
    ASSERT_EQ(standbyBlocks(d).size(), 1u);

    // One of the team moved out: one place free, and the drop succeeds.
    dragPointer(centreOf(activeBlocks(d)[0]), centreOf(d->scrollablePanel.get()));
    app.advance(0.5);
    EXPECT_TRUE(a->isStandby());
    EXPECT_NE(textOf(d->lblRemain.get()).find("<color=white>1</color>"), std::string::npos);
    // Only the successful drop plays this sound; the refused one before it played the error
    // instead.
    EXPECT_EQ(app.audio().playCount("put_item_sound"), 1);
    eng::GameObject* block = nullptr;
    // Found by its monster and not by position, since the standby list now also holds the one that
    // left the team.
    for (eng::GameObject* s : standbyBlocks(d))
        if (s->get<MonsterBlock>()->monster == waiting) block = s;
    ASSERT_NE(block, nullptr);
    dragPointer(centreOf(block), centreOf(activePanelObj(d)));
    app.advance(0.5);
    EXPECT_TRUE(waiting->isActive());
    // The moved monster is last in the saved order and last of the team.
    EXPECT_EQ(GameData::Instance->monsters.back(), waiting);
    ASSERT_EQ(activeBlocks(d).size(), 3u);
    EXPECT_EQ(activeBlocks(d).back()->get<MonsterBlock>()->monster, waiting);
    (void)b, (void)c;
}

TEST_F(TeamManager, TheLastOfTheTeamCanLeaveAndADropOnTheOwnListGoesBack) {
    MonsterPtr only = own(MonsterStatus::Active);
    MonsterPtr first = own(MonsterStatus::Standby);
    MonsterPtr second = own(MonsterStatus::Standby);
    MonsterListDialog* d = openList(Mode::Standby);
    ASSERT_NE(d, nullptr);

    // A standby block dropped on its own list: back in place, silently when not really dragged.
    eng::GameObject* moved = standbyBlocks(d)[0];
    // Taken before anything moves, to compare with the place the block returns to.
    const eng::Vec2 home = centreOf(moved);
    tapPointer(home);
    app.advance(0.5);
    EXPECT_EQ(errors(), 0);
    ASSERT_TRUE(scene->monsterInfoDlg && scene->monsterInfoDlg->isVisible());  // a tap opens the sheet
    // The sheet is closed without animation and a frame passes, so that the following drag reaches
    // the list and not the dialog above it.
    scene->monsterInfoDlg->hide(MyDialog::AnimationMode::Immediately);
    app.step();
    // The short way of 40 and 30 keeps the pointer within the block's own list but is far enough
    // to count as a drag, which is why the error sounds this time.
    dragPointer(home, home + eng::Vec2{40, -30});
    app.advance(0.5);
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(first->isStandby());
    // The saved order is the active monster, then the two on standby, so index 1 shows that a drop
    // on the own list changes nothing in it.
    EXPECT_EQ(GameData::Instance->monsters[1], first);
    ASSERT_EQ(standbyBlocks(d).size(), 2u);
    EXPECT_EQ(centreOf(moved), home);
    // Position alone would not be enough: the block must also be a child of the list's panel again
    // to scroll along with it.
    EXPECT_EQ(moved->transform().parent(), &d->displayPanel->transform());

    // There is no lower limit for the team: the only member may leave, and its block is added at
    // the end of the standby list.
    dragPointer(centreOf(activeBlocks(d)[0]), centreOf(d->scrollablePanel.get()));
    app.advance(0.5);
    EXPECT_TRUE(only->isStandby());
    EXPECT_TRUE(activeBlocks(d).empty());
    EXPECT_EQ(d->activeCount, 0);
    ASSERT_EQ(standbyBlocks(d).size(), 3u);
    EXPECT_EQ(standbyBlocks(d).back()->get<MonsterBlock>()->monster, only);
}

TEST_F(TeamManager, BlocksShowTheirMarksAndADeadMonsterStillMoves) {
    MonsterPtr dead = own(MonsterStatus::Standby);
    // Zero hit points are what makes a monster dead here; its status stays standby, so it can
    // still be moved.
    dead->hp = 0;
    dead->bFavorite = true;
    MonsterPtr fresh = own(MonsterStatus::Standby);
    TempData::addNewMonster(fresh);
    MonsterListDialog* d = openList(Mode::Standby);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(standbyBlocks(d).size(), 2u);
    eng::GameObject* deadBlock = standbyBlocks(d)[0];
    eng::GameObject* freshBlock = standbyBlocks(d)[1];
    EXPECT_EQ(deadBlock->name(), "Treant");
    EXPECT_EQ(textOf(MyUtils::getChild(deadBlock, "Level/Text")), "L3");
    EXPECT_EQ(textOf(MyUtils::getChild(deadBlock, "Name/Text")), dead->name());
    EXPECT_EQ(textOf(MyUtils::getChild(deadBlock, "Star/Text")), std::to_string(dead->getStars()));
    EXPECT_TRUE(MyUtils::getChild(deadBlock, "Dead Icon")->activeSelf());
    // The skull takes the place of the portrait, so exactly one of the two is visible.
    EXPECT_FALSE(MyUtils::getChild(deadBlock, "Image")->activeSelf());
    EXPECT_TRUE(MyUtils::getChild(deadBlock, "Favorite")->activeSelf());
    // Symbols that do not apply are absent from the block altogether, as are the dead icon and the
    // new mark here. The favourite is different: it stays as a hidden child, so that the sheet can
    // switch it on later.
    EXPECT_EQ(MyUtils::getChild(deadBlock, "New Symbol"), nullptr);
    EXPECT_EQ(MyUtils::getChild(freshBlock, "Dead Icon"), nullptr);
    EXPECT_TRUE(MyUtils::getChild(freshBlock, "New Symbol")->activeSelf());
    EXPECT_FALSE(MyUtils::getChild(freshBlock, "Favorite")->activeSelf());

    // The new monster's sheet opened from its block takes the symbol off the block 0.1 s later.
    tapPointer(centreOf(freshBlock));
    app.advance(0.5);
    ASSERT_TRUE(scene->monsterInfoDlg && scene->monsterInfoDlg->isVisible());
    // The list remembers the tapped block, and through it the sheet's changes find their way back
    // to the right one.
    EXPECT_EQ(d->currShowingInfoObj.get(), freshBlock);
    EXPECT_FALSE(TempData::isNewMonster(fresh));
    EXPECT_EQ(MyUtils::getChild(freshBlock, "New Symbol"), nullptr);
    scene->monsterInfoDlg->hide(MyDialog::AnimationMode::Immediately);
    app.step();

    dragPointer(centreOf(deadBlock), centreOf(activePanelObj(d)));
    app.advance(0.5);
    EXPECT_TRUE(dead->isActive());
}

TEST_F(TeamManager, CapturedMonstersFillTheCagesColumnByColumn) {
    std::vector<MonsterPtr> captured;
    // Thirteen monsters for twelve cages: the last one must be left out with a log entry and not
    // written past the end. The levels run from 1 to 13.
    for (int i = 0; i < 13; ++i) captured.push_back(Monster::getInstance(MonsterType::Treant, 1 + i));
    GameData::Instance->capturedMonsters = captured;
    MonsterPtr member = own(MonsterStatus::Active);
    MonsterListDialog* d = openList(Mode::Captured);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->cages.size(), 12u);
    EXPECT_TRUE(app.log().contains("count exceeds cages length!"));
    EXPECT_TRUE(d->capturedPanel->activeSelf());
    EXPECT_FALSE(d->scrollablePanel->activeSelf());
    const eng::Vec2 size = eng::uiRectOf(*d->cageTemplate)->size();
    eng::GameObject* fifth = d->cages[4].get();
    // Cages fill downwards in columns of four. Index 4 is therefore the top of the second column,
    // one cage width plus a gap of 10 to the right and 5 in from the edge, while index 3 is the
    // bottom of the first with three steps above it.
    EXPECT_EQ(fifth->name(), "Cage 5");
    EXPECT_EQ(fifth->transform().localPosition.x, size.x + 10 + 5);
    EXPECT_EQ(fifth->transform().localPosition.y, -5);
    EXPECT_EQ(d->cages[3]->transform().localPosition.y, -((size.y + 10) * 3 + 5));
    auto inCage = blocksIn(MyUtils::getChild(fifth, "Container"));
    ASSERT_EQ(inCage.size(), 1u);
    EXPECT_EQ(inCage[0]->get<MonsterBlock>()->monster, captured[4]);
    EXPECT_FALSE(MyUtils::getChild(inCage[0], "Level")->activeSelf());
    // A caged monster cannot be dragged, so its block has no drag component and hides its level.
    EXPECT_EQ(inCage[0]->get<DraggableGUI>(), nullptr);

    // A cage's tap opens its monster; the team built in this mode does not drag but opens too.
    tapPointer(centreOf(fifth));
    app.advance(0.5);
    ASSERT_TRUE(scene->monsterInfoDlg && scene->monsterInfoDlg->isVisible());
    EXPECT_EQ(scene->monsterInfoDlg->monster->dataobj, captured[4]);
    scene->monsterInfoDlg->hide(MyDialog::AnimationMode::Immediately);
    app.step();
    // A right click on a cage does the same and records the cage's block.
    const eng::Vec2 second = centreOf(d->cages[1].get());
    // Button 1 is the right one. Press and release are a frame apart, so that they are seen as a
    // click.
    app.input().press(second, 1);
    app.step();
    app.input().release(second, 1);
    app.advance(0.5);
    ASSERT_TRUE(scene->monsterInfoDlg->isVisible());
    EXPECT_EQ(scene->monsterInfoDlg->monster->dataobj, captured[1]);
    ASSERT_TRUE(d->currShowingInfoObj);
    EXPECT_EQ(d->currShowingInfoObj->get<MonsterBlock>()->monster, captured[1]);
    scene->monsterInfoDlg->hide(MyDialog::AnimationMode::Immediately);
    app.step();
    // Without a cage the call only logs and opens nothing.
    d->showCageMonsterInfo(nullptr);
    EXPECT_TRUE(app.log().contains("cannot get the selected cage object!"));
    eng::GameObject* teamBlock = activeBlocks(d).at(0);
    d->doSwitchMonsterList();
    app.advance(0.5);
    EXPECT_EQ(activeBlocks(d).at(0), teamBlock);  // the team is not rebuilt by the switch
    EXPECT_TRUE(d->scrollablePanel->activeSelf());
    // This block was built while the cages were shown and is kept by the switch, so it still does
    // not drag: the monster stays in the team although the drop target would accept it.
    dragPointer(centreOf(teamBlock), centreOf(d->scrollablePanel.get()));
    app.advance(0.5);
    EXPECT_TRUE(member->isActive());
    EXPECT_EQ(activeBlocks(d).at(0), teamBlock);
    tapPointer(centreOf(teamBlock));
    app.advance(0.5);
    EXPECT_TRUE(scene->monsterInfoDlg->isVisible());
    EXPECT_EQ(scene->monsterInfoDlg->monster->dataobj, member);
}

TEST_F(TeamManager, ContentHeightRebuildsAndTheRecordedBlockAsAWeakHandle) {
    EXPECT_EQ(MonsterListDialog::standbyContentHeight(7, 100), 328);
    // An empty list has no height at all, so no margin is left over when there are no blocks.
    EXPECT_EQ(MonsterListDialog::standbyContentHeight(0, 100), 0);
    for (int i = 0; i < 7; ++i) own(MonsterStatus::Standby);
    MonsterListDialog* d = openList(Mode::Standby);
    ASSERT_NE(d, nullptr);
    const float h = eng::uiRectOf(*d->templateBlock)->size().y;
    EXPECT_FLOAT_EQ(eng::uiRectOf(*d->displayPanel)->size().y, MonsterListDialog::standbyContentHeight(7, h));

    // A rebuild while the blocks are still being placed leaves one set.
    d->buildStandbyList();
    // Blocks are placed over several frames, and after three the first build is still running. The
    // second call has to drop what was placed so far, otherwise more than seven blocks would
    // remain.
    app.step(3);
    EXPECT_TRUE(d->isBuilding());
    d->buildStandbyList();
    app.advance(0.5);
    EXPECT_EQ(standbyBlocks(d).size(), 7u);

    // Refreshes without a recorded block, or after it went, take the warning path.
    d->hideMonsterNewSymbol(nullptr);
    EXPECT_TRUE(app.log().contains("cannot find the block!"));
    tapPointer(centreOf(standbyBlocks(d)[0]));
    app.advance(0.5);
    ASSERT_TRUE(d->currShowingInfoObj);
    // Rebuilding destroys the recorded block. The handle must then read as empty instead of
    // pointing at the old object.
    d->buildStandbyList();
    app.advance(0.5);
    EXPECT_FALSE(d->currShowingInfoObj);
    // The plain show() without a mode is not meant for this dialog and only logs.
    d->show();
    EXPECT_TRUE(app.log().contains("should not call this method!"));
}

TEST_F(TeamManager, EachWheelStepScrollsSeventyPercentAndScrollingGoesOffAfterTheLast) {
    // Enough blocks to make the content higher than the visible part, so that there is something
    // to scroll.
    for (int i = 0; i < 30; ++i) own(MonsterStatus::Standby);
    MonsterListDialog* d = openList(Mode::Standby);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->scrollRect);
    // Scrolling is off while the list is at rest; a wheel step switches it on for a short while.
    EXPECT_FALSE(d->scrollRect->enabled());
    const float y0 = d->displayPanel->transform().localPosition.y;
    const float visible = eng::uiRectOf(*d->scrollablePanel)->size().y;
    d->scrollByWheel(1);
    EXPECT_TRUE(d->scrollRect->enabled());
    app.advance(0.16);
    // A step moves the content up by 0.7 of the visible height, for example 280 for 400, so part
    // of the old rows stays in view. It is complete after 0.16 s.
    EXPECT_NEAR(d->displayPanel->transform().localPosition.y, y0 + 0.7f * visible, 0.5f);
    d->scrollByWheel(-1);
    app.advance(0.1);
    // This is 0.26 s after the first step, yet scrolling is still on, while 0.25 s after the
    // second it is off. Each step has to start the countdown anew.
    EXPECT_TRUE(d->scrollRect->enabled());
    app.advance(0.15);
    EXPECT_FALSE(d->scrollRect->enabled());
}

TEST_F(TeamManager, TheLimitHelpAndTheDraggingTutorialFinger) {
    own(MonsterStatus::Standby);
    MonsterListDialog* d = openList(Mode::Standby);
    ASSERT_NE(d, nullptr);
    d->doShowActiveMonstersInfo();
    EXPECT_TRUE(d->infoActivePanel->activeInHierarchy());
    EXPECT_EQ(textOf(MyUtils::getChild(d->infoActivePanel.get(), "Text")),
              MyUtils::getString("Tutorial/S_INFO_MAX_COMPANIONS").value() + ": <color=#0597eb>3</color>");

    d->showDraggingTutorial();
    app.advance(0.5);
    ASSERT_TRUE(scene->fingerIndicatorUI);
    EXPECT_TRUE(scene->fingerIndicatorUI->activeInHierarchy());
    const eng::Vec3 start = scene->fingerIndicatorUI->transform().position();
    app.advance(0.5);
    // The finger has to be on its way to the left, the direction in which a block is dragged, and
    // not just visible in one place.
    EXPECT_LT(scene->fingerIndicatorUI->transform().position().x, start.x);
    d->hideDraggingTutorial();
    app.step(2);
    EXPECT_FALSE(scene->fingerIndicatorUI->activeInHierarchy());

    // In the home's dragging lesson the first successful drop takes the finger away.
    d->showDraggingTutorial();
    app.advance(0.3);
    ASSERT_TRUE(scene->fingerIndicatorUI->activeInHierarchy());
    // The finger is only taken away by a drop while the scene is in this tutorial state, so it is
    // set before dragging. The team is empty here, so the limit cannot refuse the drop.
    scene->tutorialState = MonsterListDialog::DRAG_TUTORIAL_STATE;
    dragPointer(centreOf(standbyBlocks(d).at(0)), centreOf(activePanelObj(d)));
    app.advance(0.5);
    EXPECT_EQ(activeBlocks(d).size(), 1u);
    EXPECT_FALSE(scene->fingerIndicatorUI->activeInHierarchy());
}

}  // namespace
