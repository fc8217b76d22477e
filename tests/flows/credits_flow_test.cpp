// The credits as the title's menu opens them once they were seen: the text rolls in from below
// with the hint already shown, and the close button leaves to the title. The program started
// straight into the credits draws the rolling text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/testing/test_app.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/CreditScene.hpp"
#include "game/scene/BaseScene.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/flows/FramePictures.hpp"

using namespace eng;

TEST(CreditsFlow, SeenCreditsOpenedFromTheTitleRollWithTheHintAndCloseBackToTheTitle) {
    TestApp app;
    homeSeenBefore();
    UserPref::setDidViewCredit(true);
    app.loadScene("MainScene");
    app.step();
    BaseScene* title = GameManager::getCurrScene();
    ASSERT_NE(title, nullptr);
    // What the menu's credits do once the credits were seen.
    TempData::Instance()->bShowCreditByMainMenu = true;
    title->goCreditScene();
    ASSERT_TRUE(app.runUntil([&] { return CreditScene::Instance() != nullptr; }, 2.0));
    app.step();
    CreditScene& credits = *CreditScene::Instance();
    EXPECT_TRUE(credits.lblProceed->activeInHierarchy());
    EXPECT_NE(credits.lblCredit->text.find("Thank you for playing!"), std::string::npos);

    // Some seconds into the roll the first lines are in the upper half of the frame.
    app.advance(8.5);
    const Rect area = uiRectOf(*credits.displayPanel)->parentUi()->worldRect();
    const Rect text = credits.lblCredit->rectTransform()->worldRect();
    EXPECT_GT(text.y + text.height, area.y);
    EXPECT_LT(text.y + text.height, area.y + area.height);
    flows::FramePictures pictures;
    pictures.take("credits_rolling", "CREDITS_PICTURES");
    pictures.expectDrawn(1);

    flows::Hand{app}.tap(credits.creditDlg->child("Close Button"));
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "MainScene"; }, 2.0));
    EXPECT_FALSE(TempData::Instance()->bShowCreditByMainMenu);
}

#ifdef FRAME_CHECK_EXE
TEST(CreditsFlow, TheProgramStartedInTheCreditsDrawsTheRollingText) {
    const std::string dir = ::testing::TempDir() + "credits_flow_data";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string png = dir + "/credits.png";
    const std::string run = std::string("'") + MENAGERIE_EXE + "' --headless --scene CreditScene --frames 450 --seed 7" +
                            " --data-dir '" + dir + "' --dump-frame '" + png + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(std::system((std::string("'") + FRAME_CHECK_EXE + "' '" + png + "' >/dev/null 2>&1").c_str()), 0);
}
#endif
