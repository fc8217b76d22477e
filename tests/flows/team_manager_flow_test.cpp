// The player arranges the team at home as the window delivers the pointer: the status bar's
// companion button opens the cages, the switch shows the team and the standby list, a standby
// monster dragged onto the team joins it (and is last in the saved order), a full team refuses
// with a growl, a tap opens the sheet, a skill is upgraded with a skill point, the monster is
// renamed and marked favourite, Escape closes the learning panel and then the sheet, and closing
// the list closes a sheet still open.
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/MonsterInfoDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {

using flows::centreOf;
using flows::Hand;
using flows::liveChildren;

}  // namespace

TEST(TeamManagerFlow, FromTheCagesToTheTeamAndTheSheet) {
    TestOptions opt;
    opt.firstScene = "MainScene";
    TestApp app(opt);
    UserPref::setLanguageCode("en");
    homeSeenBefore();
    ASSERT_TRUE(flows::playFromTitle(app));
    auto* home = dynamic_cast<BaseScene*>(MyScene::getCurrScene());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(app.runUntil([&] { return home->statusBar && GameData::Instance; }, 2.0));
    MyStatusBar* bar = home->statusBar.get();
    GameObject* intro = nullptr;
    ASSERT_TRUE(app.runUntil(
        [&] {
            intro = bar->getTargetTutorialPanel();
            return intro && intro->activeInHierarchy();
        },
        3.0));
    app.advance(2.5);
    Hand player{app};
    player.tap(intro->child("Button Close"));
    ASSERT_TRUE(app.runUntil([&] { return !intro->activeInHierarchy(); }, 1.0));

    // Two fight, two wait; one of the waiting has a skill to raise.
    GameData& gd = *GameData::Instance;
    gd.monsters.clear();
    gd.maxActiveCompanions = 3;
    std::vector<MonsterPtr> team;
    for (int i = 0; i < 4; ++i) {
        MonsterPtr m = Monster::getInstance(MonsterType::Treant, 3 + i);
        m->status = i < 2 ? MonsterStatus::Active : MonsterStatus::Standby;
        gd.monsters.push_back(m);
        team.push_back(m);
    }
    MonsterPtr joining = team[2], refused = team[3];
    gd.capturedMonsters = {Monster::getInstance(MonsterType::Treant, 9)};

    // The companion button opens the cages.
    player.tap(bar->gameObject().child("Btn Companion"));
    ASSERT_TRUE(app.runUntil([&] { return home->monsterListDlg && home->monsterListDlg->isVisible(); }, 2.0));
    app.advance(0.5);
    MonsterListDialog* list = home->monsterListDlg.get();
    EXPECT_EQ(list->mode, MonsterListDialog::Mode::Captured);
    EXPECT_TRUE(list->capturedPanel->activeInHierarchy());
    EXPECT_EQ(liveChildren(MyUtils::getChild(list->cages[0].get(), "Container")).size(), 1u);

    // The switch shows the team and the standby list.
    player.tap(list->gameObject().child("Switch Button"));
    app.advance(0.5);
    EXPECT_EQ(list->mode, MonsterListDialog::Mode::Standby);
    EXPECT_TRUE(list->scrollablePanel->activeInHierarchy());
    GameObject* teamBox = MyUtils::getChild(list->activePanel.get(), "Container");
    ASSERT_EQ(liveChildren(teamBox).size(), 2u);
    ASSERT_EQ(liveChildren(list->displayPanel.get()).size(), 2u);

    // A standby monster dragged onto the team joins it, last in the saved order.
    player.drag(liveChildren(list->displayPanel.get()).at(0), list->activePanel.get());
    app.advance(0.6);
    EXPECT_TRUE(joining->isActive());
    EXPECT_EQ(gd.monsters.back(), joining);
    ASSERT_EQ(liveChildren(teamBox).size(), 3u);
    EXPECT_EQ(liveChildren(teamBox).back()->get<MonsterBlock>()->monster, joining);
    EXPECT_EQ(app.audio().playCount("put_item_sound"), 1);

    // With a full team: the growl, and the block glides back.
    GameObject* last = liveChildren(list->displayPanel.get()).at(0);
    player.drag(last, list->activePanel.get());
    app.advance(0.6);
    EXPECT_TRUE(refused->isStandby());
    ASSERT_TRUE(home->growlDlg);
    EXPECT_EQ(MyUtils::getChild(&home->growlDlg->gameObject(), "Text")->get<eng::Text>()->text,
              MyUtils::getString("Popup/S_GROWL_COMPANIONS_ARE_FULL").value());
    EXPECT_EQ(last->transform().parent(), &list->displayPanel->transform());

    // A tap opens the sheet.
    refused->skillPts = 1;
    ASSERT_FALSE(refused->skills.empty());
    SkillPtr skill = refused->skills[0];
    skill->assignLevel(2, true);
    player.tap(last);
    ASSERT_TRUE(app.runUntil([&] { return home->monsterInfoDlg && home->monsterInfoDlg->isVisible(); }, 2.0));
    app.advance(0.5);
    MonsterInfoDialog* sheet = home->monsterInfoDlg.get();
    EXPECT_EQ(sheet->monster->dataobj, refused);

    // A skill upgraded with the skill point, through the learning panel and the confirmation.
    player.tap(sheet->btnLearning.get());
    app.advance(0.5);
    ASSERT_TRUE(sheet->learningPanel->activeInHierarchy());
    player.tap(MyUtils::getChild(sheet->learningPanel.get(), "Container/Skill 1/Upgrade Button"));
    ASSERT_TRUE(app.runUntil([&] { return home->isShowingConfirm() && !home->confirmDlg->isAnimating(); }, 2.0));
    player.tap(home->confirmDlg->btnOkay.get());
    app.advance(0.5);
    EXPECT_EQ(skill->level, 3);
    EXPECT_EQ(refused->skillPts, 0);

    // Escape closes the learning panel first.
    app.input().key(Key::Escape);
    app.advance(0.5);
    EXPECT_FALSE(sheet->learningPanel->activeInHierarchy());
    EXPECT_TRUE(sheet->isVisible());

    // A rename through the prompt.
    player.tap(sheet->btnRename.get());
    ASSERT_TRUE(app.runUntil([&] { return home->isShowingPrompt() && !home->promptDlg->isAnimating(); }, 2.0));
    home->promptDlg->inputer->text = "Bramble";
    player.tap(home->promptDlg->btnOkay.get());
    app.advance(0.5);
    EXPECT_EQ(refused->custName, "Bramble");
    EXPECT_EQ(sheet->lblName->get<eng::Text>()->text, "Bramble");

    // The favourite mark reaches the list block 0.1 s later.
    GameObject* mark = MyUtils::getChild(last, "Favorite");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->activeSelf());
    player.tap(sheet->btnFavorite.get());
    app.advance(0.15);
    EXPECT_TRUE(refused->bFavorite);
    EXPECT_TRUE(mark->activeSelf());

    // Escape closes the sheet; the list stays.
    app.input().key(Key::Escape);
    app.advance(0.5);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(list->isVisible());

    // Closing the list closes a sheet still open.
    player.tap(last);
    ASSERT_TRUE(app.runUntil([&] { return sheet->isVisible(); }, 2.0));
    app.advance(0.5);
    player.tap(list->btnClose.get());
    app.advance(0.6);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(sheet->isVisible());
}
