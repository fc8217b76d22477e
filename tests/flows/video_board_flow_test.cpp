// A rewarded video from the first city's video board, as a player gets it: the board by
// interaction, the offer confirmed, the video played by the scripted service, the gems flying to
// the status bar and its number counting up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/testing/fake_ad_service.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/frontend/ADManager.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/town/CityScene.hpp"
#include "game/world/MapObject.hpp"
#include "game/world/Player.hpp"
#include "tests/flows/FlowSupport.hpp"

using namespace eng;

TEST(VideoBoardFlow, TheBoardConfirmedPlaysTheVideoAndTheGemsFlyAndCount) {
    TestApp app;
    GameData* gd = flows::newGameCityIntrosSeen();
    // The scripted service is installed before the manager's init(), and autoPlay ends a shown
    // video as finished, so the test never has to end it by hand.
    auto ads = std::make_shared<FakeAdService>();
    ads->autoPlay = AdResult::Finished;
    AdService::install(ads);
    ADManager::Instance()->init();

    CityScene* city = flows::enterFirstCity(app);
    ASSERT_NE(city, nullptr);
    app.step(3);
    // Both numbers are read before the board is used, since the later checks are relative: 10 gems
    // and 5 videos would have to become 13 and 4.
    const int gems = gd->gem;
    const int videos = gd->remainRewardVideo;
    ASSERT_GT(videos, 0);

    GameObject* board = city->findObject("Video Board");
    ASSERT_NE(board, nullptr);
    MapObject* spot = board->get<MapObject>();
    ASSERT_NE(spot, nullptr);
    // The player is put just below the board's foot, and the wait lets the board notice this
    // before the interaction is triggered.
    city->player->setPosition(spot->getCenterBottomPos() + Vec2{0, -0.3f});
    ASSERT_TRUE(app.runUntil([&] { return spot->isPlayerNearby(); }, 2.0));
    city->doInteraction();
    ASSERT_TRUE(app.runUntil([&] { return city->isShowingConfirm() && !city->confirmDlg->bAnimating; }, 2.0));
    const Text* ask = city->confirmDlg->desc ? city->confirmDlg->desc->get<Text>() : nullptr;
    ASSERT_NE(ask, nullptr);
    // This is a plain substring search: with 5 videos left, a 5 anywhere in the question satisfies
    // it.
    EXPECT_NE(ask->text.find(std::to_string(videos)), std::string::npos) << ask->text;
    city->confirmDlg->doOkay();
    app.step(3);
    EXPECT_TRUE(ads->shown.empty()) << "no video is ready yet: the player waits";

    // Nothing is confirmed a second time: the earlier okay is still pending, and the video
    // becoming ready is enough to start it.
    ads->makeReady(ADManager::PLACEMENT_ID_REWARD_VIDEO);
    ASSERT_TRUE(app.runUntil([&] { return gd->gem == gems + 3; }, 2.0));
    EXPECT_EQ(ads->shown.size(), 1u);
    EXPECT_EQ(gd->remainRewardVideo, videos - 1);
    const Text* count = city->statusBar->lblGem ? city->statusBar->lblGem->get<Text>() : nullptr;
    ASSERT_NE(count, nullptr);
    // The saved gem number is already raised here, while the label counts up to it, so the text
    // gets its own wait.
    EXPECT_TRUE(app.runUntil([&] { return count->text == std::to_string(gems + 3); }, 4.0)) << count->text;
    EXPECT_GT(app.audio().playCount("gem_sound"), 0);
    // Time runs on before the check so that an alert raised late within these six seconds is
    // caught too.
    app.advance(6.0);
    EXPECT_FALSE(city->isShowingAlert()) << "no time-up after the video started";
}
