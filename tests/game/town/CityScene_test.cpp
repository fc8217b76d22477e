// The city hub on the real city scenes: its start, what the level and unlocks show, the house's
// sale, the miners' pay-out, the video offer, the facility openers and a threatened keeper.
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <string>
#include <vector>

#include "engine/physics/volume.hpp"
#include "content/templates/DialogTemplates.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "game/scene/MyLoadingIndicator.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/town/CityTestSupport.hpp"

namespace {

using MT = MapZoneType;

// Looks in the object layer first, then among the characters. False can mean absent, inactive or
// being destroyed; an object that is still fading out counts as active.
bool activeNamed(CityScene* s, const char* name) {
    eng::Transform* t = s->objectLayer ? s->objectLayer->find(name) : nullptr;
    if (!t) t = s->characterLayer ? s->characterLayer->find(name) : nullptr;
    return t && t->gameObject().activeSelf() && !t->gameObject().destroying();
}

TEST_F(CityFixture, TheFirstVisitOfAGameGuidesToTheChiefAndShowsTheIntroOnceAndLaterVisitsDoNot) {
    // The tutorial mark and the intro setting are both reset, because either one left over would
    // suppress its part of the first visit.
    gd->removeTutorialTriggered(CityScene::TUTORIAL_CHIEF_KEY);
    UserPref::set("Basic_UI_Intro", 0);
    gd->remainRewardVideo = 0;
    // Two hours and ten seconds ago: two full hours give two videos, and the ten spare seconds
    // keep the result clear of the hour's edge.
    gd->lastGenerateRewardVideoTime = MyUtils::getNowDate().addSeconds(-2 * 3600 - 10);
    CityScene* s = enter(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->city, city(1)) << "the scene binds its town's saved record";
    EXPECT_EQ(gd->remainRewardVideo, 2) << "a video per full hour since the last";
    EXPECT_EQ(s->tutorialState, 1);
    // The mark is set as soon as the guide starts, not when it ends, so leaving midway does not
    // bring the guide back.
    EXPECT_TRUE(gd->isTutorialTriggered("TUT_CHIEF"));
    Character* chief = character(s, "Chief");
    ASSERT_NE(chief, nullptr);
    app.step(3);
    ASSERT_TRUE(s->fingerIndicator);
    EXPECT_TRUE(s->fingerIndicator->activeSelf());
    // The finger stands over the chief, so the two x positions must agree.
    EXPECT_NEAR(s->fingerIndicator->transform().position().x, chief->transform().position().x, 0.01f);
    EXPECT_EQ(UserPref::get("Basic_UI_Intro"), 1);
    ASSERT_TRUE(s->tutorialPanelMobile);
    EXPECT_TRUE(s->tutorialPanelMobile->activeSelf());
    EXPECT_TRUE(s->isPaused());
    EXPECT_FALSE(s->hideTutorialPanel()) << "the panel stays for its first two seconds";
    // Just past the two-second hold, after which hiding succeeds and also lifts the pause.
    app.advance(2.1);
    EXPECT_TRUE(s->hideTutorialPanel());
    EXPECT_FALSE(s->isPaused());
    ASSERT_TRUE(chief->getQuest());
    EXPECT_EQ(chief->getQuest()->identifier, "MAIN_1");

    // The same saved state enters again. The mark and the intro setting stored by the first visit
    // now keep the finger, the panel and the pause away.
    s = enter(1);
    EXPECT_EQ(s->tutorialState, 0);
    EXPECT_FALSE(s->fingerIndicator && s->fingerIndicator->activeSelf());
    EXPECT_FALSE(s->tutorialPanelMobile->activeSelf());
    EXPECT_FALSE(s->isPaused());
}

TEST_F(CityFixture, TheGuideMovesOnAtTheChiefsConversationAndAtEachCheckPoint) {
    gd->removeTutorialTriggered(CityScene::TUTORIAL_CHIEF_KEY);
    CityScene* s = enter(1);
    Character* chief = character(s, "Chief");
    ASSERT_TRUE(chief && chief->getQuest());
    // Starts the chief's conversation while the guide is in state 1; true means the quest was
    // handled.
    EXPECT_TRUE(s->processQuest(chief, chief->getQuest()));
    app.step(3);
    EXPECT_FALSE(s->fingerIndicator && s->fingerIndicator->activeSelf()) << "the conversation hides the finger";
    // The end of the story is reported by hand instead of playing it through, which moves the
    // guide from state 1 to 2.
    s->didEndStory();
    EXPECT_EQ(s->tutorialState, 2);
    s->onPlayerNearCheckPoint1();
    s->onPlayerNearCheckPoint2();
    // Each check point adds one step: from 2 to 3 at the first, then to 4 at the second.
    EXPECT_EQ(s->tutorialState, 4);
    EXPECT_TRUE(app.log().contains("########### onPlayerNearCheckPoint1"));
    EXPECT_TRUE(app.log().contains("########### onPlayerNearCheckPoint2"));
}

TEST_F(CityFixture, TheKeeperMinersAndMachinesFollowTheLevelAndTheUnlockFlags) {
    // The flags are the names passed to unlock(). The two bool lists hold miners and machines 1 to
    // 3 in order.
    struct Case {
        int value;
        std::vector<const char*> flags;
        bool keeper;
        std::vector<bool> miners, machines;
    };
    // The first two rows put the keeper's threshold above 10000 and no higher than 30000. At 60000
    // the first machine stands, while the second still waits even when its miner is unlocked.
    const std::vector<Case> cases = {
        {10000, {}, false, {false, false, false}, {false, false, false}},
        {30000, {}, true, {false, false, false}, {false, false, false}},
        {60000, {"miner1"}, true, {true, false, false}, {true, false, false}},
        // A flag shows its miner whatever the level; a machine waits for its level.
        {60000, {"miner2"}, true, {false, true, false}, {true, false, false}},
        {150000, {"miner1", "miner2", "miner3"}, true, {true, true, true}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CityPtr rec = city(2);
        rec->value = c.value;
        // The record outlives each scene, so flags from the previous case would otherwise carry
        // over into this one.
        rec->unlockStatusDic.clear();
        for (const char* f : c.flags) rec->unlock(f);
        CityScene* s = enter(2);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(activeNamed(s, "Portal Keeper"), c.keeper);
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            // Names in the scene count from 1 and the lists from 0, hence i - 1.
            EXPECT_EQ(activeNamed(s, ("Miner " + std::to_string(i)).c_str()), c.miners[i - 1]);
            EXPECT_EQ(activeNamed(s, ("MatMachine " + std::to_string(i)).c_str()), c.machines[i - 1]);
        }
    }
    // Gone with its scene.
    app.loadScene("HomeScene");
    // A few frames let the old scene go before the static pointer is checked; it must not be left
    // pointing at a destroyed scene.
    app.step(3);
    EXPECT_EQ(CityScene::Instance, nullptr);
}

TEST_F(CityFixture, AMachineShowsItsMinersMaterialAndUnitsReadyOrNothingWithoutAMaterial) {
    CityPtr rec = city(2);
    // At this value all three machines stand, so the second one's hidden parts come from its lack
    // of a material and not from the level.
    rec->value = 150000;
    rec->setMaterialType(1, ItemMaterialType(3));
    // Three hours and five seconds ago. One unit is ready per full hour, so the number reads 3,
    // and the spare seconds keep it from falling just short.
    rec->collectMatTimeDic.insert_or_assign(1, MyUtils::getTimestamp(MyUtils::getNowDate().addSeconds(-3 * 3600 - 5)));
    CityScene* s = enter(2);
    eng::GameObject* m1 = s->matMachine1.get();
    eng::GameObject* m2 = s->matMachine2.get();
    ASSERT_TRUE(m1 && m2);
    EXPECT_TRUE(m1->child("Icon")->activeSelf());
    EXPECT_EQ(m1->child("Icon")->get<eng::SpriteRenderer>()->sprite,
              MyUtils::getSpriteFromSheet(ItemMaterial::getSpriteByTypeSmall(ItemMaterialType(3))));
    EXPECT_EQ(m1->child("Number")->get<eng::MeshText>()->text, "3");
    EXPECT_FALSE(m2->child("Icon")->activeSelf());
    EXPECT_FALSE(m2->child("Number")->activeSelf());
}

TEST_F(CityFixture, AHouseBoughtLeavesNoBoardAndAPurchaseFadesItAndIsNeverPaidTwice) {
    // A new game owns the first city's house: no board, an open door.
    CityScene* s = enter(1);
    EXPECT_FALSE(s->findObject("On Sale Board"));
    // The door's volume is what lets the player in; whether it is enabled follows the house's
    // unlock flag.
    EXPECT_TRUE(s->houseDoor->child("Area")->get<eng::BoxVolume>()->enabled());

    gd->money = 25000;
    s = enter(2);
    ASSERT_TRUE(s->findObject("On Sale Board"));
    EXPECT_FALSE(s->houseDoor->child("Area")->get<eng::BoxVolume>()->enabled()) << "no way in before the purchase";
    s->doConfirmPurchaseHouse();
    ASSERT_TRUE(confirmUp(s));
    s->confirmDlg->doOkay();
    app.step(2);
    // The house costs 10000, so 25000 leaves 15000.
    EXPECT_EQ(gd->money, 15000);
    EXPECT_TRUE(city(2)->isHouseUnlocked());
    EXPECT_EQ(app.audio().playCount("positive_effect_sound"), 1);
    EXPECT_TRUE(s->houseDoor->child("Area")->get<eng::BoxVolume>()->enabled());
    EXPECT_TRUE(activeNamed(s, "On Sale Board")) << "the board fades out";
    // Used again during its fade: the house is not sold twice.
    s->doConfirmPurchaseHouse();
    // Half a second into the fade the board is still there and can still be used, but the unlocked
    // house brings up no question and takes no money.
    app.advance(0.5);
    EXPECT_FALSE(s->isShowingConfirm());
    EXPECT_EQ(gd->money, 15000);
    // By now over two seconds have passed since the purchase, enough for the fade to end and the
    // board to go.
    app.advance(1.5);
    EXPECT_FALSE(activeNamed(s, "On Sale Board"));

    // One short of the price. The question still comes up, and the refusal follows only after OK,
    // leaving money, flag and board as they were.
    gd->money = 9999;
    s = enter(3);
    s->doConfirmPurchaseHouse();
    ASSERT_TRUE(confirmUp(s));
    s->confirmDlg->doOkay();
    EXPECT_EQ(takeAlert(s), popupText("S_ALERT_MONEY_IS_NOT_ENOUGH"));
    EXPECT_EQ(app.audio().playCount("error_big_sound"), 1);
    EXPECT_EQ(gd->money, 9999);
    EXPECT_FALSE(city(3)->isHouseUnlocked());
    EXPECT_TRUE(activeNamed(s, "On Sale Board"));
}

TEST_F(CityFixture, AMinerPaysItsFullHoursOnlyOnceItsClockRunsAndAlwaysSpeaks) {
    CityPtr rec = city(2);
    rec->value = 150000;
    rec->unlockAll();
    rec->setMaterialType(1, ItemMaterialType(2));
    CityScene* s = enter(2);
    Character* miner = character(s, "Miner 1");
    ASSERT_NE(miner, nullptr);
    // The later checks are relative to this number, so they hold whatever a new game starts with.
    const int before = gd->getMaterialNumber(ItemMaterialType(2));

    // The first collection only starts the clock: nothing paid, nothing flies.
    s->doCollectMaterial("1");
    app.step(2);
    EXPECT_EQ(gd->getMaterialNumber(ItemMaterialType(2)), before);
    EXPECT_TRUE(rec->collectMatTimeDic.contains(1));
    EXPECT_TRUE(miner->bSpeaking);
    app.advance(2);
    EXPECT_EQ(app.audio().playCount("material_sound"), 0);

    // Silenced first, so that bSpeaking being true again proves the second collection made the
    // miner speak.
    miner->stopSpeaking();
    // Two and a half hours on the wall clock, which the miners' hours are counted by. Only the two
    // full hours pay, so the number rises by 2.
    app.wall().advance(2 * 3600 + 1800);
    s->doCollectMaterial("1");
    app.step(2);
    EXPECT_TRUE(miner->bSpeaking);
    app.advance(3);
    EXPECT_EQ(gd->getMaterialNumber(ItemMaterialType(2)), before + 2);
    EXPECT_GT(app.audio().playCount("material_sound"), 0);
    // The half hour left over is less than one unit, so the machine shows 0 straight after the
    // pay-out.
    EXPECT_EQ(s->matMachine1->child("Number")->get<eng::MeshText>()->text, "0");

    // Without its worker the collection is still applied, then reported.
    eng::destroy(&character(s, "Miner 2")->gameObject());
    // The destroyed miner is really gone only after a frame.
    app.step();
    s->doCollectMaterial("2");
    // The clock starts although nobody is there to speak: the record is changed before the worker
    // is looked up.
    EXPECT_TRUE(rec->collectMatTimeDic.contains(2));
    EXPECT_TRUE(app.log().contains("cannot get the worker!"));
}

TEST_F(CityFixture, TheVideoOfferAlertsWithoutVideosAndAsksWithSome) {
    CityScene* s = enter(2);
    // Set after entering, because the scene's start can add videos for the hours that have passed.
    gd->remainRewardVideo = 0;
    s->showRewardVideo();
    EXPECT_EQ(takeAlert(s), popupText("S_ALERT_AD_REWARDED_VIDEO_ZERO"));
    EXPECT_EQ(app.audio().playCount("error_sound"), 1);
    EXPECT_FALSE(s->isShowingConfirm());

    gd->remainRewardVideo = 2;
    s->showRewardVideo();
    ASSERT_TRUE(confirmUp(s));
    // The question names how many videos are left, so the expected text is built with 2.
    EXPECT_EQ(descOf(s->confirmDlg.get()), MyUtils::getString("Popup/S_CONFIRM_PLAY_REWARD_VIDEO", {2}).value_or(""));
    s->confirmDlg->doOkay();
    app.step(2);
    EXPECT_TRUE(s->loadingIndicator && s->loadingIndicator->isVisible()) << "the wait for a video";
}

TEST_F(CityFixture, EachOpenerLoadsItsTemplateOnceAndShowsItsDialogWhichTheVisibleListOrders) {
    CityScene* s = enter(2);
    // The dialog is fetched through a function because its pointer is still empty when the list is
    // built and is filled only once the template has loaded.
    struct Opener {
        const char* name;
        std::function<void()> open;
        std::function<MyDialog*()> dlg;
    };
    const std::vector<Opener> openers = {
        {"item shop", [s] { s->showItemShopDlg(); }, [s] { return s->itemShopDlg.get(); }},
        {"blacksmith", [s] { s->showBlacksmithDlg(); }, [s] { return s->blacksmithDlg.get(); }},
        {"monster shop", [s] { s->showMonsterShopDlg(); }, [s] { return s->monsterShopDlg.get(); }},
        {"training room", [s] { s->showTrainingRoomDlg(); }, [s] { return s->trainingRoomDlg.get(); }},
        {"guild", [s] { s->showAdventurerGuildDlg(); }, [s] { return s->adventurerGuildDlg.get(); }},
        {"slot machine", [s] { s->showSlotMachineDlg(); }, [s] { return s->slotMachineDlg.get(); }},
        {"arena", [s] { s->showMonsterArenaDlg(); }, [s] { return s->monsterArenaDlg.get(); }},
        {"development", [s] { s->showCityDevelopmentDlg(); }, [s] { return s->cityDevDlg.get(); }},
        {"portal", [s] { s->showTownPortalDlg(); }, [s] { return s->portalDlg.get(); }},
        {"miner", [s] { s->showMinerDlg(2); }, [s] { return s->minerDlg.get(); }},
    };
    std::vector<MyDialog*> shown;
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.name);
        // Two asks in one frame make one dialog.
        o.open();
        o.open();
        app.advance(0.5);
        ASSERT_NE(o.dlg(), nullptr);
        EXPECT_TRUE(o.dlg()->isVisible());
        int made = 0;
        for (size_t i = 0; i < s->UICanvas->childCount(); ++i) {
            // Compares the exact runtime type, so another dialog that shares a base class is not
            // counted as a second copy.
            const MyDialog* d = s->UICanvas->childAt(i)->gameObject().get<MyDialog>();
            if (d && typeid(*d) == typeid(*o.dlg())) ++made;
        }
        EXPECT_EQ(made, 1);
        // The dialogs are left open, so the list grows in opening order and can be compared with
        // the scene's own order at the end.
        shown.push_back(o.dlg());
    }
    EXPECT_EQ(s->blacksmithDlg->animMode, MyDialog::AnimationMode::Slide);
    EXPECT_EQ(s->minerDlg->minerIdx, 2);
    // The base's dialogs first, then the city's in their fixed order.
    s->showJournalDlg();
    app.advance(0.5);
    // The journal was opened last but is expected first, which shows that the order is fixed and
    // does not follow the openings.
    std::vector<MyDialog*> expected{s->journalDlg.get()};
    expected.insert(expected.end(), shown.begin(), shown.end());
    EXPECT_EQ(s->getCurrVisibleDialogs(), expected);
}

TEST_F(CityFixture, AFailedFacilityLoadShowsNothingAndTheNextUseLoadsAgain) {
    CityScene* s = enter(2);
    // The template is replaced by one that builds nothing, which stands for a failed load.
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/CityDevelopmentDialog"),
                               [] { return std::unique_ptr<eng::GameObject>(); });
    // Templates built earlier are kept, so they must be dropped before the replacement is used.
    // The same is needed below after the real ones are registered again.
    eng::TemplateRegistry::clearBuilt();
    s->showCityDevelopmentDlg();
    app.advance(0.5);
    EXPECT_FALSE(s->cityDevDlg);
    registerCityTemplates();
    eng::TemplateRegistry::clearBuilt();
    s->showCityDevelopmentDlg();
    EXPECT_NE(opened(s->cityDevDlg), nullptr);
}

TEST_F(CityFixture, AThreatenedKeeperCallsForHelpInsteadOfOpeningItsFacility) {
    // This first visit serves only to read the keeper's guid, under which the bandit's status is
    // stored.
    CityScene* probe = enter(2);
    const std::string guid = character(probe, "Item_Shop_Boss")->guid;
    TempData::Instance()->banditStatusDic.insert_or_assign(guid, CharacterData::Status::Normal);
    // The scene has to be entered again, since the bandit is placed while a scene starts from the
    // status set above.
    CityScene* s = enter(2);
    Character* boss = character(s, "Item_Shop_Boss");
    app.step(10);
    eng::Transform* bandit = s->characterLayer->find("Bandit - Item_Shop_Boss");
    ASSERT_NE(bandit, nullptr);
    EXPECT_NEAR(bandit->position().x, boss->banditSpot->transform().position().x, 0.01f);
    // The use still counts as handled and returns true, although it leads to a call for help and
    // not to the shop.
    EXPECT_TRUE(boss->interact());
    app.advance(0.5);
    EXPECT_FALSE(s->itemShopDlg) << "a threatened keeper opens nothing";
    EXPECT_TRUE(boss->bSpeaking);

    // A keeper left alone opens its facility when used.
    EXPECT_TRUE(character(s, "Blacksmith_Boss")->interact());
    EXPECT_NE(opened(s->blacksmithDlg), nullptr);
}

}  // namespace
