// A new game from the title: the home's opening chapter and its tutorial to the open exit, the
// sleep, out onto the world map and into a village, whose job giver's forced event offers a job;
// the job's random maze entered through its world-map entrance, its quest object taken and the maze
// left back there; and the end-choice maze through the credits.
#include <gtest/gtest.h>

#include "engine/physics/volume.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/CreditScene.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/Quest.hpp"
#include "game/progression/StoryProcessor.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/util/MyUtilsTime.hpp"
#include "game/world/Character.hpp"
#include "game/world/CharacterData.hpp"
#include "game/world/HomeScene.hpp"
#include "game/world/MapMaze.hpp"
#include "game/world/MyTeleporter.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/MazeScene.hpp"
#include "game/world/MapProps.hpp"
#include "game/world/Player.hpp"
#include "game/world/VillageScene.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/game/progression/EndingSupport.hpp"
#include "tests/game/progression/StorySupport.hpp"
#include "tests/game/world/NpcTestSupport.hpp"

using namespace eng;

namespace {
StoryProcessor* story() { return storytest::processor(); }
bool chapterPlays(TestApp& app, Const::StoryChapter ch) {
    return app.runUntil([&] { return story() && story()->isShowing() && story()->chapter == ch; }, 4.0);
}
bool alertUp(TestApp& app, BaseScene* s) {
    return app.runUntil([&] { return s->isShowingAlert() && s->alertDlg && !s->alertDlg->bAnimating; }, 3.0);
}
bool confirmUp(TestApp& app, BaseScene* s) {
    return app.runUntil([&] { return s->isShowingConfirm() && !s->confirmDlg->bAnimating; }, 3.0);
}
bool arrived(TestApp& app, const std::string& scene) {
    return app.runUntil([&] { return app.currentScene() == scene && GameManager::getCurrScene() && GameManager::getPlayer(); },
                        5.0);
}
}  // namespace

TEST(WorldScenesFlow, TheHomesTutorialTheSleepAVillageAJobsRandomMazeAndTheWorldsEnd) {
    TestOptions opt;
    opt.firstScene = "MainScene";
    TestApp app(opt);
    UserPref::setLanguageCode("en");
    ASSERT_TRUE(flows::playFromTitle(app));
    ASSERT_TRUE(arrived(app, "HomeScene"));
    HomeScene* home = HomeScene::Instance;
    ASSERT_TRUE(home);
    MonsterPtr m = Monster::getInstance(MonsterType::Treant, 3);
    GameData::Instance->monsters.push_back(m);

    // The opening chapter closes the way out until the tutorial reaches it.
    ASSERT_TRUE(chapterPlays(app, Const::StoryChapter::Begin));
    EXPECT_FALSE(home->entrance->activeSelf());
    EXPECT_TRUE(home->obstacle->activeSelf());
    ASSERT_TRUE(storytest::tapThrough(app));
    EXPECT_EQ(home->tutorialState, HomeScene::TUTORIAL_STASH);
    // The stash's reward closes: the chapter Home, then the cage.
    home->showObtainDlg(100, 0, 0, ItemMaterialType(0), nullptr, nullptr, {});
    ASSERT_TRUE(app.runUntil([&] { return home->obtainDlg && home->obtainDlg->isVisible(); }, 3.0));
    app.advance(0.5);
    home->obtainDlg->doClose();
    ASSERT_TRUE(chapterPlays(app, Const::StoryChapter::Home));
    ASSERT_TRUE(storytest::tapThrough(app));
    EXPECT_EQ(home->tutorialState, HomeScene::TUTORIAL_CAGE);
    home->doClickCage();
    // The standby list shows, and 0.3 s later its finger demonstrates the dragging.
    ASSERT_TRUE(app.runUntil([&] { return home->monsterListDlg && home->monsterListDlg->isVisible(); }, 3.0));
    EXPECT_EQ(home->monsterListDlg->mode, MonsterListDialog::Mode::Standby);
    EXPECT_TRUE(app.runUntil([&] { return home->fingerIndicatorUI && home->fingerIndicatorUI->activeInHierarchy(); }, 2.0));
    app.advance(0.5);
    home->monsterListDlg->doClose();
    ASSERT_TRUE(app.runUntil([&] { return home->tutorialState == HomeScene::TUTORIAL_BED; }, 2.0));

    // The bed: healed at two thirds of the 4 s, then the save and the chapter Go_City.
    m->hp = 1;
    app.log().clear();
    home->doClickBed();
    ASSERT_TRUE(confirmUp(app, home));
    home->doConfirmOkay();
    app.advance(2.6);
    EXPECT_EQ(m->hp, 1);
    app.advance(0.1);
    EXPECT_EQ(m->hp, m->maxHp);
    ASSERT_TRUE(chapterPlays(app, Const::StoryChapter::Go_City));
    EXPECT_TRUE(app.log().contains("save game data... filePath: "));
    ASSERT_TRUE(storytest::tapThrough(app));
    EXPECT_EQ(home->tutorialState, HomeScene::TUTORIAL_EXIT);
    EXPECT_TRUE(home->entrance->activeSelf());
    EXPECT_FALSE(home->obstacle->activeSelf());

    // Out through the door into the town stayed in, and through its gate onto the world map.
    TempData::Instance()->bDisableMeetEnemy = true;
    Transform* door = home->entrance->transform().find("Area");
    ASSERT_TRUE(door);
    door->gameObject().get<TeleporterBase>()->doTeleport(GameManager::getPlayer()->gameObject());
    ASSERT_TRUE(arrived(app, "City1Scene"));
    app.advance(0.5);
    Transform* cityGate = GameManager::getCurrScene()->objectLayer->find("Map Gate/Area");
    ASSERT_TRUE(cityGate);
    cityGate->gameObject().get<TeleporterBase>()->doTeleport(GameManager::getPlayer()->gameObject());
    ASSERT_TRUE(arrived(app, "Map1Scene"));

    // Into a village, where the job giver's event is forced: it offers a job, which is accepted
    // and takes a hidden entrance of this map with a free maze type.
    GameManager::changeSceneWithGeneralEffect("VillageIdioScene");
    ASSERT_TRUE(arrived(app, "VillageIdioScene"));
    ASSERT_TRUE(VillageScene::Instance);
    EXPECT_EQ(TempData::Instance()->currZone, MapZoneType::Village_Idio);
    Character* giver = VillageScene::Instance->getCharacterByName("Job Giver");
    ASSERT_TRUE(giver);
    // A friend of the player met two hours ago.
    giver->createData();
    ASSERT_TRUE(giver->getData());
    giver->getData()->feeling = 90;
    giver->getData()->lastTriggerEventDate = MyUtils::getNowDate().addSeconds(-7200);
    ASSERT_TRUE(seedForAJobOffer());
    ASSERT_TRUE(giver->interact());
    ASSERT_TRUE(giver->bOfferJob);
    giver->doAdvanceInteract();
    giver->doViewJob();
    ASSERT_TRUE(storytest::tapUntil(app, [] { return storytest::panelAsks(story()); }));
    story()->doAccept();
    ASSERT_TRUE(storytest::tapUntil(app, [] { return !story()->isShowing(); }));
    QuestPtr job = GameData::Instance->getQuest(giver->guid);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->state, QuestState::Accepted);
    const int index = job->linkedMazeIdx;
    MapMazePtr record = GameData::Instance->getMapMazeData(index);
    ASSERT_TRUE(record && record->bVisible);
    EXPECT_EQ(index / 100, 1);
    EXPECT_TRUE(GameData::Instance->randomMazeResetDic.contains(record->type));
    GameManager::changeSceneWithGeneralEffect("Map1Scene");
    ASSERT_TRUE(arrived(app, "Map1Scene"));

    // The job's entrance shows on the world map and leads into its random maze, reset once.
    Transform* gate = GameManager::getCurrScene()->objectLayer->find(MapMazeView::getNameByIndex(index));
    ASSERT_TRUE(gate);
    EXPECT_TRUE(gate->gameObject().activeSelf()) << "a visible record shows its entrance";
    auto& view = *gate->gameObject().get<MapMazeView>();
    const std::string mazeScene = "RM" + std::to_string(record->type) + "Scene";
    EXPECT_EQ(view.targetScene, mazeScene);
    view.doTeleport(GameManager::getPlayer()->gameObject());
    ASSERT_TRUE(arrived(app, mazeScene));
    MazeScene* maze = MazeScene::Instance;
    ASSERT_TRUE(maze && maze->bRandomMaze);
    EXPECT_FALSE(GameData::Instance->randomMazeResetDic.contains(record->type));
    ASSERT_TRUE(app.runUntil([&] { return story() && story()->isShowing(); }, 2.0));
    ASSERT_TRUE(storytest::tapThrough(app));
    // Its quest object is the job's: taken, the job is solved and the object gone.
    Transform* qo = maze->objectLayer->find("Quest Object");
    ASSERT_TRUE(qo);
    QuestObject* relic = qo->gameObject().get<QuestObject>();
    EXPECT_EQ(relic->questId, job->identifier);
    ASSERT_TRUE(relic->interact());
    EXPECT_EQ(job->state, QuestState::Solved);
    app.advance(0.5);
    storytest::tapUntil(app, [] { return !story() || !story()->isShowing(); });
    EXPECT_FALSE(maze->objectLayer->find("Quest Object"));
    // Out through its exit: back at the entrance on the world map, the index forgotten.
    app.advance(0.5);
    Transform* exit = maze->entrance->transform().find("Area");
    exit->gameObject().get<TeleporterBase>()->doTeleport(GameManager::getPlayer()->gameObject());
    EXPECT_EQ(TempData::Instance()->targetTeleporterName.value_or(""), MapMazeView::getNameByIndex(index));
    EXPECT_EQ(TempData::Instance()->currMazeIndex, 0);
    ASSERT_TRUE(arrived(app, "Map1Scene"));

    // The end-choice maze, by name: accepting chooses madness; Emma dies; three alerts; the credits.
    GameManager::changeSceneWithGeneralEffect("MazeCoastRuinScene");
    ASSERT_TRUE(arrived(app, "MazeCoastRuinScene"));
    maze = MazeScene::Instance;
    ASSERT_TRUE(maze && maze->getCharacterByName("Emma"));
    maze->showChapter(Const::StoryChapter::The_End_Choices, {});
    ASSERT_TRUE(storytest::tapUntil(app, [] { return storytest::panelAsks(story()); }));
    story()->doAccept();
    ASSERT_TRUE(storytest::tapUntil(app, [] { return !story()->isShowing(); }));
    ASSERT_TRUE(app.runUntil([&] { return GameData::Instance->worldCond == Const::WorldEndCond::Madness; }, 1.0));
    app.advance(2.2);
    EXPECT_FALSE(maze->getCharacterByName("Emma"));
    ASSERT_TRUE(endingtest::tapThrough(app, maze->theEndProcessor.get()));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(alertUp(app, maze)) << i;
        maze->alertDlg->doOkay();
        app.advance(0.5);
    }
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "CreditScene"; }, 3.0));
    // Seen to their end the first time, the credits leave to the scene they were opened from.
    CreditScene* credits = CreditScene::Instance();
    ASSERT_TRUE(credits);
    ASSERT_TRUE(app.runUntil([&] { return credits->bLeavable; }, 60.0));
    credits->doClose();
    EXPECT_TRUE(arrived(app, "MazeCoastRuinScene"));
}
