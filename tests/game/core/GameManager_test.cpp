/*
 * Checks how the device size is turned into one of a few fixed resolutions, and how the singleton
 * managers are created, adopted, kept across scenes and ended. The singleton tests get a manager
 * through Instance(), through startManagers() or by adding the component to an object themselves,
 * then look at object names and log messages to tell which path was taken. Every test has its own
 * TestApp, so no scene or manager is meant to carry over.
 */
#include <gtest/gtest.h>

#include "engine/core/application.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"

using namespace eng;

TEST(GameManagerResolution, ClassByHeightToWidthRatio) {
    TestApp app;
    using R = CommonConst::ResolutionType;
    // The class follows height / width, and a ratio exactly on a limit belongs to the less wide
    // class: 600 / 1250 = 0.48 is Wide2, while 640 / 1385, about 0.46, is Wide3. The last two
    // numbers are the fixed size of the class, so 1920 x 1080 (0.5625) ends as 1136 x 640.
    struct Case {
        int w, h;
        R type;
        int resW, resH;
    } cases[] = {
        {1024, 768, R::Normal, 1024, 768}, {1136, 640, R::Wide, 1136, 640}, {1280, 640, R::Wide2, 1280, 640},
        {1385, 640, R::Wide3, 1385, 640},  {1250, 600, R::Wide2, 1280, 640},  // exactly 0.48
        {1000, 510, R::Wide, 1136, 640},                                     // exactly 0.51
        {1000, 650, R::Normal, 1024, 768},                                   // exactly 0.65
        {1920, 1080, R::Wide, 1136, 640},
    };
    for (const auto& c : cases) {
        // The device size has to be set before the type is asked for, since the class is worked
        // out from it.
        Screen::setDeviceSize({c.w, c.h});
        EXPECT_EQ(GameManager::getResolutionType(), c.type) << c.w << "x" << c.h;
        GameManager::initResolution();
        EXPECT_EQ(Screen::width(), c.resW) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::height(), c.resH) << c.w << "x" << c.h;
        EXPECT_TRUE(Screen::fullscreen());
    }
    EXPECT_TRUE(app.log().contains("##### bFullscreen: True, resArray: 1136 x 640"));
}

namespace {
int countNamed(const std::string& name) {
    int n = 0;
    forEachObject([&](GameObject& g) {
        // Objects already being destroyed can still be visited, so they are left out of the count.
        if (g.name() == name && !g.destroying()) ++n;
    });
    return n;
}
}  // namespace

TEST(GameManagerSingleton, OneManagerSurvivesSceneChanges) {
    TestApp app;
    // Each scene starts the managers again while it is built, so a manager that did not survive
    // the change, or was not found again, would show as a wrong count.
    for (int i = 0; i < 3; ++i)
        SceneRegistry::add(920 + i, "Plain" + std::to_string(i), [](SceneBuilder&) { GameManager::startManagers(); });
    for (int i = 0; i < 3; ++i) app.loadScene("Plain" + std::to_string(i));
    EXPECT_EQ(countNamed("(singleton) GameManager"), 1);
    EXPECT_EQ(GameManager::Instance(), GameManager::Instance());
    EXPECT_TRUE(GameManager::Instance()->bInitialized);
    EXPECT_EQ(countNamed("(singleton) TempData"), 1);
}

TEST(GameManagerSingleton, PlacedManagerIsAdoptedAndEndsWithItsScene) {
    TestApp app;
    // The component sits in the scene before anyone asks for the instance, so Instance() finds it
    // and creates no object of its own.
    SceneRegistry::add(930, "WithPlacedManager", [](SceneBuilder&) { create("Placed Temp")->add<TempData>(); });
    SceneRegistry::add(931, "WithoutManager", [](SceneBuilder&) {});
    app.loadScene("WithPlacedManager");
    TempData* placed = TempData::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject().name(), "Placed Temp");
    EXPECT_TRUE(app.log().contains("[Singleton] Using instance already created: Placed Temp"));

    app.loadScene("WithoutManager");
    // The adopted manager went with its scene; the type is not ended for the run.
    TempData* fresh = TempData::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject().name(), "(singleton) TempData");
}

TEST(GameManagerSingleton, DestroyingASecondComponentLeavesInstanceWorking) {
    TestApp app;
    TempData* first = TempData::Instance();
    ASSERT_NE(first, nullptr);
    GameObject* stray = create("Stray");
    stray->add<TempData>();
    destroy(stray);
    // The step lets the destruction run its course. Only the end of the instance in use may affect
    // Instance(), not that of a second component.
    app.step();
    EXPECT_EQ(TempData::Instance(), first);
    EXPECT_FALSE(app.log().contains("already destroyed on application quit"));
}

TEST(GameManagerSingleton, TwoActiveManagersAreReportedAndTheFirstIsUsed) {
    TestApp app;
    GameObject* a = create("A");
    auto& ta = a->add<TempData>();
    create("B")->add<TempData>();
    EXPECT_EQ(TempData::Instance(), &ta);
    EXPECT_TRUE(app.log().contains("there should never be more than 1 singleton!", Log::Error));
}

TEST(GameManagerSingleton, AfterShutdownInstanceGivesNoneWithTheWarning) {
    TestApp app;
    // The manager must exist before the quit, because the warning is about one that was destroyed
    // and not one that was never made.
    ASSERT_NE(TempData::Instance(), nullptr);
    Application::quit();
    EXPECT_EQ(TempData::Instance(), nullptr);
    EXPECT_TRUE(app.log().contains(
        "[Singleton] Instance 'TempData' already destroyed on application quit. Won't create again - returning null.",
        Log::Warning));
}
