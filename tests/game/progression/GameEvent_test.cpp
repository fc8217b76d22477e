// World events as a game scene finds them in the saved state: what its start settles, drops or
// lists with which count-down, the panel's tick settling an attack whose time ran out while the
// player stayed, and the announcement of a won attack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/progression/EventPanel.hpp"
#include "game/progression/GameEvent.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {

constexpr int kCityValue = 100000;

// A returning player's home whose saved state holds the given events (the saved form, read as a
// save is read), the second city worth kCityValue.
struct EventWorld {
    TestApp app;
    std::vector<std::string> sounds;

    explicit EventWorld(TestOptions opt = {}) : app(opt) {
        homeSeenBefore();
        UserPref::setLanguageCode("en");
        UserPref::set(MyStatusBar::INTRO_PREF_KEY, 1);
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    ~EventWorld() { SoundManager::setListener({}); }

    // The saved date of an event started that long ago.
    static std::string ago(double seconds) { return MyUtils::getTimestamp(MyUtils::getNowDate().addSeconds(-seconds)); }

    void saveHolds(const std::string& eventsJson) {
        GameData::Instance->getCity(MapZoneType::City_2)->value = kCityValue;
        Json state = GameData::Instance->toJSON();
        state.set("events", *Json::parse(eventsJson));
        ASSERT_TRUE(GameData::parseJsonData(state));
    }
    void enterHome() {
        app.loadScene("HomeScene");
        app.step();
    }

    static BaseScene* scene() { return GameManager::getCurrScene(); }
    static City& city(MapZoneType z) { return *GameData::Instance->getCity(z); }
    std::string alertText() const {
        BaseScene* s = scene();
        if (!s || !s->isShowingAlert() || !s->alertDlg || !s->alertDlg->desc) return "<no alert>";
        const Text* t = s->alertDlg->desc->get<Text>();
        return t ? t->text : "<no text>";
    }
    bool heard(const std::string& name) const {
        for (const auto& s : sounds)
            if (s == name) return true;
        return false;
    }
    // Each row's message and count-down, as shown.
    static std::vector<std::string> rows() {
        std::vector<std::string> out;
        EventPanel* p = scene() ? scene()->eventPanel.get() : nullptr;
        if (!p) return {"<no panel>"};
        for (size_t i = 0; i < p->blockList.size(); ++i) {
            const GameObject* msg = MyUtils::getChild(p->blockList[i].get(), "Text");
            const GameObject* remain = p->remainTimeList[i].get();
            auto text = [](const GameObject* g) {
                const Text* t = g ? g->get<Text>() : nullptr;
                return t ? t->text : std::string("<none>");
            };
            out.push_back(text(msg) + " " + text(remain));
        }
        return out;
    }
};

}  // namespace

TEST(WorldEvents, ASceneStartSettlesDropsOrListsEachSavedEvent) {
    struct Case {
        const char* what;
        std::string events;          // the saved list; "@N" is a date N seconds before it is read
        std::vector<std::string> rows;  // shown after the start
        bool lost;                   // alerted 0.4 s in, the town down 3 to 6 %
        const char* warning;         // logged while reading or checking
        bool datedAtRead = false;    // the date the moment the save was read
    };
    const Case cases[] = {
        {"lost while away", R"([{"type":1,"message":"Siege","date":"@28801","value1":2}])", {}, true, nullptr},
        {"running", R"([{"type":1,"message":"Siege","date":"@28000","value1":2}])", {"Siege 13:20"}, false, nullptr},
        {"no date: dated when read", R"([{"type":1,"message":"Siege","value1":2}])", {"Siege 8:00:00"}, false, nullptr, true},
        {"a date that does not parse: as none", R"([{"type":1,"message":"Siege","date":"bad","value1":2}])",
         {"Siege 8:00:00"}, false, "the event's date cannot be read, it is taken as now: \"bad\"", true},
        {"a town the state does not hold", R"([{"type":1,"message":"Siege","date":"@100","value1":9999}])", {}, false,
         "cannot get the city data! cityType: 9999"},
        {"no town", R"([{"type":1,"message":"Siege","date":"@100","value1":0}])", {}, false,
         "cannot get the city data! cityType: Unknown"},
        {"no known kind: listed, never decided", R"([{"type":7,"message":"Omen","date":"@100"}])", {"Omen 0:00"},
         false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventWorld w;
        // Read a while after the fixture's start, so that "now" is not the clock's first moment.
        w.app.wall().advance(3600);
        std::string events = c.events;
        for (const char* n : {"@28801", "@28000", "@100"})
            if (size_t at = events.find(n); at != std::string::npos)
                events.replace(at, std::string(n).size(), EventWorld::ago(std::stod(n + 1)));
        w.saveHolds(events);
        if (c.warning) {
            EXPECT_TRUE(w.app.log().contains(c.warning, Log::Warning)) << w.app.log().tail();
        }
        if (c.datedAtRead) {
            ASSERT_EQ(GameData::Instance->events.size(), 1u);
            EXPECT_EQ(GameData::Instance->events[0]->date, MyUtils::getNowDate());
        }

        w.enterHome();
        w.app.advance(0.3);
        EXPECT_EQ(w.alertText(), "<no alert>") << "nothing before 0.4 s";
        w.app.advance(0.2);
        City& town = EventWorld::city(MapZoneType::City_2);
        if (c.lost) {
            const int loss = kCityValue - town.value;
            EXPECT_GE(loss, kCityValue * 3 / 100);
            EXPECT_LE(loss, kCityValue * 6 / 100);
            EXPECT_EQ(w.alertText(), town.name() + " fell to the monsters: its value dropped by " + std::to_string(loss) + ".");
            EXPECT_TRUE(w.heard("city_fight_lose_sound"));
            EXPECT_FALSE(town.bFighting);
        } else {
            EXPECT_EQ(w.alertText(), "<no alert>");
            EXPECT_EQ(town.value, kCityValue);
        }
        EXPECT_EQ(EventWorld::rows(), c.rows);
        EXPECT_EQ(GameData::Instance->events.size(), c.rows.size());
        EXPECT_EQ(town.bFighting, !c.rows.empty() && c.events.find("\"value1\":2") != std::string::npos);
    }
}

TEST(WorldEvents, ThePanelSettlesAnAttackWhenItsCountDownRunsOutAndKeepsCountingTheRest) {
    TestOptions longStay;
    longStay.frameDt = 0.1;  // a quarter of an hour of play
    EventWorld w(longStay);
    w.saveHolds("[{\"type\":7,\"message\":\"Omen\"},{\"type\":1,\"message\":\"Siege\",\"date\":\"" + EventWorld::ago(28000) +
                "\",\"value1\":2}]");
    w.enterHome();
    ASSERT_TRUE(w.app.runUntil([] { return EventWorld::rows().size() == 2; }, 1.0));
    EXPECT_EQ(EventWorld::rows(), (std::vector<std::string>{"Omen 0:00", "Siege 13:20"}));
    // The event that never ends checks the list every second; the attack's row still counts down.
    w.app.wall().advance(1);
    w.app.advance(1.0);
    EXPECT_EQ(EventWorld::rows(), (std::vector<std::string>{"Omen 0:00", "Siege 13:19"}));

    // The player stays until the attack's time has run out, the wall clock going on with the game.
    for (int s = 0; s < 800 && GameData::Instance->events.size() == 2; ++s) {
        w.app.wall().advance(1);
        w.app.advance(1.0);
    }
    ASSERT_TRUE(w.app.runUntil([&] { return w.alertText() != "<no alert>"; }, 2.0));
    City& town = EventWorld::city(MapZoneType::City_2);
    EXPECT_LT(town.value, kCityValue);
    EXPECT_TRUE(w.heard("city_fight_lose_sound"));
    EXPECT_EQ(EventWorld::rows(), (std::vector<std::string>{"Omen 0:00"}));
    ASSERT_EQ(GameData::Instance->events.size(), 1u);
    EXPECT_EQ(GameData::Instance->events[0]->message, "Omen");
}

TEST(WorldEvents, AWonAttackAlertsItsReputationAtTheNextStart) {
    EventWorld w;
    // Nothing in the game decides an attack won: the test does, on a new attack on the second town.
    GameEventPtr e = GameEvent::getInstance(GameEvent::Type::Attack_City, "Siege");
    EXPECT_EQ(e->date, MyUtils::getNowDate());
    EXPECT_EQ(e->state, GameEvent::State::Unknown);
    EXPECT_EQ(e->tmpRemainTime, GameEvent::ATTACK_WINDOW);
    e->value1 = 2;
    EXPECT_EQ(e->check(), GameEvent::State::Unknown);
    EXPECT_TRUE(EventWorld::city(MapZoneType::City_2).bFighting);
    const int reputation = GameData::Instance->reputation;
    e->processResult(true);
    EXPECT_EQ(e->state, GameEvent::State::Success);
    EXPECT_GE(e->resultPts, 50);
    EXPECT_LE(e->resultPts, 100);
    EXPECT_EQ(GameData::Instance->reputation, reputation + e->resultPts);
    EXPECT_FALSE(EventWorld::city(MapZoneType::City_2).bFighting);
    GameData::Instance->events = {e};

    w.enterHome();
    ASSERT_TRUE(w.app.runUntil([&] { return w.alertText() != "<no alert>"; }, 1.0));
    EXPECT_EQ(w.alertText(), "The town drove the monsters back! Reputation +" + std::to_string(e->resultPts) + ".");
    EXPECT_TRUE(w.heard("city_fight_win_sound"));
    EXPECT_TRUE(GameData::Instance->events.empty());
    EXPECT_TRUE(EventWorld::rows().empty());
}

TEST(WorldEvents, AttacksSettledTogetherAreAlertedOneAfterTheOther) {
    EventWorld w;
    GameData::Instance->getCity(MapZoneType::City_3)->value = kCityValue;
    const std::string lost = EventWorld::ago(28801);
    w.saveHolds(R"([{"type":1,"message":"A","date":")" + lost + R"(","value1":2},{"type":7,"message":"Omen"},)" +
                R"({"type":1,"message":"B","date":")" + lost + R"(","value1":3}])");
    w.enterHome();
    ASSERT_TRUE(w.app.runUntil([&] { return w.alertText() != "<no alert>"; }, 1.0));
    const std::string second = EventWorld::city(MapZoneType::City_3).name();
    EXPECT_EQ(w.alertText().find(EventWorld::city(MapZoneType::City_2).name() + " fell"), 0u) << w.alertText();
    EXPECT_EQ(EventWorld::rows(), (std::vector<std::string>{"Omen 0:00"})) << "both gone from the list at once";
    w.app.advance(1.0);
    EXPECT_EQ(w.alertText().find(second), std::string::npos) << "the second waits for the first to close";

    ASSERT_TRUE(w.app.runUntil([&] { return !EventWorld::scene()->alertDlg->bAnimating; }, 1.0));
    EventWorld::scene()->alertDlg->doOkay();
    ASSERT_TRUE(w.app.runUntil([&] { return w.alertText().find(second + " fell") == 0; }, 2.0)) << w.alertText();
    EXPECT_LT(EventWorld::city(MapZoneType::City_3).value, kCityValue);
}
