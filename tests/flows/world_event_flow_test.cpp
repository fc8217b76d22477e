// A saved city attack as the next start finds it: the save read at the start, the title's Play into
// the home, and the event panel under the status bar listing the attack with its count-down,
// pictured as the window draws it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/testing/test_app.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/progression/EventPanel.hpp"
#include "game/progression/GameEvent.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/flows/FramePictures.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

TEST(WorldEventFlow, AGameSceneWhoseSaveHoldsAnEventShowsItsRow) {
    TestApp app;
    flows::FramePictures pictures;
    UserPref::setLanguageCode("en");
    UserPref::set(MyStatusBar::INTRO_PREF_KEY, 1);

    // A game played before, saved with the second town under attack for 28,000 s.
    homeSeenBefore();
    auto attack = std::make_shared<GameEvent>();
    attack->type = GameEvent::Type::Attack_City;
    attack->message = "Monsters march on the town";
    attack->value1 = static_cast<int>(MapZoneType::City_2);
    attack->date = MyUtils::getNowDate().addSeconds(-28000);
    GameData::Instance->events = {attack};
    GameManager::saveData();
    GameData::setInstance(nullptr);

    // The next start reads the save and goes on to the home.
    app.loadScene("LoadingScene");
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "MainScene"; }, 6.0));
    ASSERT_NE(GameData::Instance, nullptr);
    ASSERT_EQ(GameData::Instance->events.size(), 1u);
    ASSERT_TRUE(flows::playFromTitle(app));

    EventPanel* panel = nullptr;
    ASSERT_TRUE(app.runUntil(
        [&] {
            BaseScene* s = GameManager::getCurrScene();
            panel = s ? s->eventPanel.get() : nullptr;
            return panel && panel->blockList.size() == 1 && panel->remainTimeList[0];
        },
        2.0));
    app.step(2);
    GameObject* row = panel->blockList[0].get();
    EXPECT_TRUE(row->activeInHierarchy());
    EXPECT_EQ(row->name(), "Event Block");
    const Text* msg = MyUtils::getChild(row, "Text")->get<Text>();
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->text, "Monsters march on the town");
    const Text* remain = panel->remainTimeList[0]->get<Text>();
    ASSERT_NE(remain, nullptr);
    EXPECT_EQ(remain->text, "13:20");
    EXPECT_TRUE(GameData::Instance->getCity(MapZoneType::City_2)->bFighting);
    // On the screen, below the top edge, on the left.
    const Rect area = MyUtils::getRectArea(row);
    EXPECT_GT(area.min().x, 0);
    EXPECT_LT(area.max().x, float(app.options().deviceSize.x) / 2);
    EXPECT_GT(area.min().y, 0);
    EXPECT_LT(area.max().y, float(app.options().deviceSize.y));

    pictures.take("event_panel", "EVENT_PICTURES");
    pictures.expectDrawn(1);
}
