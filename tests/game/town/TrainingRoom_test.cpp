// The training room: the fee and its refusals (nothing charged), the boxes' time on the wall clock
// and the tick, collection with its experience and one level at most, the three places, bad
// records, and the sheet's refreshes on the room's blocks.
#include <gtest/gtest.h>

#include "engine/ui/ui_rect.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/town/TrainingRoomDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtilsTime.hpp"
#include "tests/game/town/FacilityTestSupport.hpp"

namespace {

// Sends monsters to train and collects them through the room, and checks that the monster's
// status, its entry in trainingDic and the boxes on screen agree. A training goes from train,
// which picks a listed monster and confirms, to a tap on its box and on the process button once
// the time is up; closing the alert that follows then resets the room. The time is measured on the
// wall clock, which the tests move with app.wall(), while app.advance runs frames for the dialogs.
// An open room shows the new time after tick.
struct TrainingRoom : ::testing::Test, facilities::FacilityFixture {
    TrainingRoomDialog* room = nullptr;
    GameData& gd() { return *GameData::Instance; }

    TrainingRoomDialog* openRoom() {
        // Made once per test; the tests that loop over cases hide this same room and open it
        // again.
        if (!room) room = make<TrainingRoomDialog>("TrainingRoomDialog");
        return open(room);
    }
    eng::GameObject* box(int i) { return room->dropboxArray[size_t(i)].get(); }
    eng::GameObject* boxBlock(int i) {
        std::vector<eng::GameObject*> b = blocksIn(MyUtils::getChild(box(i), "Droppable Panel"));
        // An empty box gives null, which the tests use to check that a place is free.
        return b.empty() ? nullptr : b[0];
    }
    eng::GameObject* info(int i) { return MyUtils::getChild(box(i), "Mask/Info Panel"); }
    // The player picks m in the list and asks to train it; the question is answered okay.
    void train(const MonsterPtr& m) {
        tap(blockOf(room, m));
        // doTraining only asks the question; the training itself follows from the okay.
        room->doTraining();
        okay();
    }
};

TEST_F(TrainingRoom, TheFeeFollowsLevelAndSignAndExactMoneyLeavesNothing) {
    struct Case {
        Const::ZodiacSign sign;
        int fee;
    };
    // At level 4 the fee is 2000. Sagittarius pays a tenth less, 1800, and Aries stands for a sign
    // that changes nothing.
    for (const Case& c : {Case{Const::ZodiacSign::Unknown, 2000}, Case{Const::ZodiacSign::Sagittarius, 1800},
                          Case{Const::ZodiacSign::Aries, 2000}}) {
        SCOPED_TRACE(int(c.sign));
        gd().monsters.clear();
        // Without this the monster of the case before would still be training, and the new one
        // would not be in the first box.
        gd().clearTrainingMonsters();
        MonsterPtr m = own(MonsterStatus::Standby, MonsterType::Treant, 4);
        m->playerZodiac = c.sign;
        // Exactly the fee: a check that asked for more than the fee would refuse here, and a wrong
        // fee would leave a rest.
        gd().money = c.fee;
        const int trained = gd().getStatisticsData(Const::StatisticsType::TRAINING_MONSTER_COUNT);
        openRoom();
        ASSERT_NE(blockOf(room, m), nullptr);
        tap(blockOf(room, m));
        EXPECT_EQ(textOf(MyUtils::getChild(room->descPanel.get(), "Text")), m->basicInfo());
        // The steps of train are written out here so that the question can be checked before it is
        // answered.
        room->doTraining();
        app.advance(0.5);
        ASSERT_TRUE(scene->isShowingConfirm());
        scene->doConfirmOkay();
        app.advance(0.5);
        EXPECT_EQ(gd().money, 0);
        EXPECT_TRUE(m->isTraining());
        EXPECT_NE(gd().trainingDic.get(m->guid), nullptr);
        EXPECT_EQ(gd().getStatisticsData(Const::StatisticsType::TRAINING_MONSTER_COUNT), trained + 1);
        // It left the list for the first box, which shows its full time.
        EXPECT_EQ(blockOf(room, m), nullptr);
        ASSERT_NE(boxBlock(0), nullptr);
        EXPECT_EQ(boxBlock(0)->get<MonsterBlock>()->monster, m);
        EXPECT_FALSE(shows(boxBlock(0), "Level"));
        // The wall clock has not moved since the start, so the box shows the full 600 s.
        EXPECT_EQ(textOf(MyUtils::getChild(info(0), "Remain Time Text")), MyUtils::getTimeStringShort(600, false));
        room->hide(MyDialog::AnimationMode::Immediately);
        app.step();
    }
}

TEST_F(TrainingRoom, EachRefusalSaysWhyAndChargesNothing) {
    struct Case {
        const char* name;
        std::function<MonsterPtr()> setUp;
        const char* alert;  // null: only the warning
        const char* warning;
    };
    // The level 4 fee is 2000, so 1999 is one short. The level 10 monster has money enough and is
    // refused for its level alone.
    const std::vector<Case> cases = {
        {"money short", [] { GameData::Instance->money = 1999; return own(MonsterStatus::Standby, MonsterType::Treant, 4); },
         "S_ALERT_MONEY_IS_NOT_ENOUGH", nullptr},
        {"level 10", [] { return own(MonsterStatus::Standby, MonsterType::Treant, 10); }, "S_ALERT_MONSTER_LEVEL_IS_MAXIMUM",
         nullptr},
        {"registered already",
         [] {
             MonsterPtr m = own(MonsterStatus::Standby, MonsterType::Treant, 4);
             // The entry exists while the status is still Standby, so the monster can be picked
             // from the list, but adding it a second time fails. The room must then leave it on
             // standby and keep the money.
             GameData::Instance->trainingDic.insert(m->guid, MyUtils::getNow());
             return m;
         },
         nullptr, "add training monster failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gd().monsters.clear();
        gd().trainingDic.clear();
        // Set before setUp, because the case that is short of money replaces it with its own
        // amount.
        gd().money = 50000;
        MonsterPtr m = c.setUp();
        const int money = gd().money, before = errors();
        openRoom();
        train(m);
        EXPECT_EQ(gd().money, money);
        EXPECT_FALSE(m->isTraining());
        EXPECT_EQ(errors(), before + 1);
        // Where only a warning is expected, the empty text shows that no alert was opened.
        EXPECT_EQ(alertText(), c.alert ? popup(c.alert) : "");
        if (c.warning) {
            EXPECT_TRUE(app.log().contains(c.warning));
        }
        closeAlert();
        room->hide(MyDialog::AnimationMode::Immediately);
        app.step();
    }

    // A team monster cannot be picked for training at all.
    gd().monsters.clear();
    gd().trainingDic.clear();
    MonsterPtr member = own(MonsterStatus::Active);
    openRoom();
    // Set directly because a team monster has no block in the list to tap; doTraining has to
    // refuse it by itself.
    room->selectedMonster = member;
    room->doTraining();
    EXPECT_FALSE(scene->isShowingConfirm());
    EXPECT_EQ(alertText(), popup("S_ALERT_CANNOT_DO_TRAINING"));
    closeAlert();
    // Nothing picked: the big error sound.
    room->selectedMonster.reset();
    room->doTraining();
    // A short run of frames lets the sound reach the audio before it is counted.
    app.advance(0.1);
    EXPECT_EQ(app.audio().playCount("error_big_sound"), 1);
    EXPECT_TRUE(app.log().contains("selectedMonster is null!"));
}

TEST_F(TrainingRoom, TheBoxCountsDownOnTheTickAndIsCollectedOnceComplete) {
    gd().money = 50000;
    MonsterPtr m = own(MonsterStatus::Standby, MonsterType::Treant, 4);
    openRoom();
    train(m);
    ASSERT_TRUE(m->isTraining());
    // One second short of the 600 s, to check the last moment at which the training is still
    // running.
    app.wall().advance(599);
    // The city scene ticks its visible dialogs every second.
    room->tick();
    EXPECT_EQ(textOf(MyUtils::getChild(info(0), "Remain Time Text")), "0:01");
    EXPECT_TRUE(shows(info(0), "Remain Time Text"));
    EXPECT_FALSE(shows(info(0), "Completed Text"));
    tap(boxBlock(0));
    // An unfinished box can be selected, but it offers neither collection nor a new training.
    EXPECT_EQ(room->selectedMonster, m);
    EXPECT_FALSE(room->processButton()->activeSelf());
    EXPECT_FALSE(room->btnExecuteTraining->get<MyButton>()->enabled());

    // The training is complete at exactly 600 s, not one second later.
    app.wall().advance(1);
    room->tick();
    EXPECT_TRUE(shows(info(0), "Completed Text"));
    EXPECT_FALSE(shows(info(0), "Remain Time Text"));
    EXPECT_FALSE(shows(info(0), "Icon"));
    tap(boxBlock(0));
    eng::GameObject* pb = room->processButton();
    ASSERT_TRUE(pb->activeSelf());
    // Near the block's bottom right corner.
    const eng::Vec2 size = MyUtils::getBoundarySize(boxBlock(0));
    const eng::Vec3 at = boxBlock(0)->transform().position();
    // Measured from the block's position with y growing upward: 40 in from the right edge and 45
    // up from the bottom edge.
    EXPECT_FLOAT_EQ(pb->transform().position().x, at.x + size.x - 40);
    EXPECT_FLOAT_EQ(pb->transform().position().y, at.y + 45 - size.y);

    const int expBefore = m->exp;
    tap(pb);
    EXPECT_TRUE(m->isStandby());
    EXPECT_EQ(gd().trainingDic.get(m->guid), nullptr);
    EXPECT_EQ(app.audio().playCount("gain_exp_sound"), 1);
    // The experience gained is random, so it is taken from the difference and then used to build
    // the expected alert.
    const int gained = m->exp - expBefore;
    EXPECT_GE(gained, 1);
    const std::string alert = alertText();
    EXPECT_EQ(alert, MyUtils::getString("Popup/S_ALERT_MONSTER_INCR_EXP",
                                        {TextArg(m->name()), TextArg("<color=#5cb4ff>" + std::to_string(gained) + "</color>")})
                         .value());
    // Closing the alert resets the room: the monster is listed again and the box is empty.
    closeAlert();
    app.advance(0.5);
    EXPECT_NE(blockOf(room, m), nullptr);
    EXPECT_EQ(boxBlock(0), nullptr);
    EXPECT_EQ(room->selectedMonster, nullptr);
}

TEST_F(TrainingRoom, ATrainingRunsWhileTheGameIsClosed) {
    MonsterPtr m = own(MonsterStatus::Standby, MonsterType::Treant, 4);
    // These two calls leave the state of a running training without opening the room: the status
    // on the monster and its start in the records.
    m->setAsTraining();
    ASSERT_TRUE(gd().addTrainingMonster(m));
    // No room exists to tick during this hour, so the time has to come from the saved start when
    // the room opens.
    app.wall().advance(3600);
    openRoom();
    EXPECT_TRUE(shows(info(0), "Completed Text"));
    tap(boxBlock(0));
    EXPECT_TRUE(room->processButton()->activeSelf());
}

TEST_F(TrainingRoom, AFourthWaitsForAPlaceAndTakesItOnceOneIsCollected) {
    gd().money = 50000;
    std::vector<MonsterPtr> ms;
    for (int i = 0; i < 4; ++i) ms.push_back(own(MonsterStatus::Standby, MonsterType::Treant, 2));
    openRoom();
    for (int i = 0; i < 3; ++i) train(ms[size_t(i)]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(boxBlock(i)->get<MonsterBlock>()->monster, ms[size_t(i)]);
    // Read after three fees have been paid, so any charge for the refused fourth would show.
    const int money = gd().money;
    train(ms[3]);
    EXPECT_EQ(alertText(), popup("S_ALERT_TRAINING_MONSTERS_ARE_FULL"));
    EXPECT_EQ(gd().money, money);
    EXPECT_FALSE(ms[3]->isTraining());
    closeAlert();

    app.wall().advance(600);
    room->tick();
    // The middle box is emptied on purpose, to see whether the one behind it moves up.
    tap(boxBlock(1));
    tap(room->processButton());
    // Closing the alert resets the room, which puts the boxes in their new order and frees the
    // place for the fourth.
    closeAlert();
    app.advance(0.5);
    train(ms[3]);
    EXPECT_TRUE(ms[3]->isTraining());
    // The boxes follow the saved order of the training monsters.
    EXPECT_EQ(boxBlock(0)->get<MonsterBlock>()->monster, ms[0]);
    // ms[2] has moved up from the third box to the second, and the newcomer takes the last place,
    // not the one that was emptied.
    EXPECT_EQ(boxBlock(1)->get<MonsterBlock>()->monster, ms[2]);
    EXPECT_EQ(boxBlock(2)->get<MonsterBlock>()->monster, ms[3]);
}

TEST_F(TrainingRoom, ACollectionRaisesOneLevelAtMost) {
    MonsterPtr m = own(MonsterStatus::Standby, MonsterType::Treant, 3);
    // Far past the next level already: one collection still raises one level.
    m->exp = Monster::calculateReqExp(6);
    m->setAsTraining();
    ASSERT_TRUE(gd().addTrainingMonster(m));
    // Completes the training without moving the clock.
    gd().finishAllTrainingMonsters();
    openRoom();
    tap(boxBlock(0));
    tap(room->processButton());
    // The experience set above is enough for level 6, yet level 3 becomes 4 and the sound plays
    // once.
    EXPECT_EQ(m->level, 4);
    EXPECT_EQ(app.audio().playCount("level_up_sound"), 1);
}

TEST(TrainingExperience, ASpanOfAThousandGivesOneToThreeHundredAndReachesBothEnds) {
    // This test has no fixture, so it makes its own app.
    eng::TestApp app;
    // Both start on the wrong side of the range, so the first draw replaces them.
    int least = 1000, most = 0;
    // Stops as soon as both ends have been drawn; the 20000 rounds only bound the wait when one of
    // them never comes.
    for (int i = 0; i < 20000 && (least > 100 || most < 300); ++i) {
        const int exp = TrainingRoomDialog::collectedExp(1000);
        // A span of 1000 gives between a tenth and three tenths of it, both ends included.
        ASSERT_GE(exp, 100);
        ASSERT_LE(exp, 300);
        least = std::min(least, exp);
        most = std::max(most, exp);
    }
    EXPECT_EQ(least, 100);
    EXPECT_EQ(most, 300);
}

TEST_F(TrainingRoom, BadRecordsShowNoTimeOrCountAsLongPast) {
    MonsterPtr unrecorded = own(MonsterStatus::Training);
    MonsterPtr garbled = own(MonsterStatus::Training);
    // The boxes follow the order of the monsters, so the one without a record is in box 0 and this
    // one in box 1.
    gd().trainingDic.insert(garbled->guid, "not a time");
    openRoom();
    // Without a record: no time, and no collection.
    EXPECT_FALSE(info(0)->activeSelf());
    tap(boxBlock(0));
    EXPECT_EQ(room->selectedMonster, unrecorded);
    EXPECT_FALSE(room->processButton()->activeSelf());
    // The button is hidden, so the call is made directly: it must refuse a monster without a
    // record by itself and leave it in training.
    room->doFinishTraining();
    EXPECT_TRUE(unrecorded->isTraining());
    // A start that does not read is long past: complete.
    EXPECT_TRUE(shows(info(1), "Completed Text"));
    tap(boxBlock(1));
    tap(room->processButton());
    EXPECT_TRUE(garbled->isStandby());
}

TEST_F(TrainingRoom, TheSheetDropsTheNewMarkAndShowsTheFavouriteOnTheRoomsBlock) {
    beInCity();
    MonsterPtr m = own(MonsterStatus::Standby);
    // Marked before the room opens, so that its block is built with the symbol.
    TempData::addNewMonster(m);
    openRoom();
    // The same pointer is used in all checks below, so the sheet has to refresh this very block in
    // place; a rebuilt list would leave it pointing at an old one.
    eng::GameObject* block = blockOf(room, m);
    ASSERT_NE(MyUtils::getChild(block, "New Symbol"), nullptr);
    // A right click opens the sheet, which drops the mark.
    app.input().press(centreOf(block), 1);
    // One frame between press and release lets the input see the button held down.
    app.step();
    app.input().release(centreOf(block), 1);
    app.advance(1.0);
    ASSERT_TRUE(scene->monsterInfoDlg && scene->monsterInfoDlg->isVisible());
    EXPECT_FALSE(TempData::isNewMonster(m));
    EXPECT_EQ(MyUtils::getChild(block, "New Symbol"), nullptr);
    scene->monsterInfoDlg->doSwitchFavorite();
    // Gives the refresh of the favourite time to reach the room's block under the sheet.
    app.advance(0.5);
    EXPECT_TRUE(m->bFavorite);
    EXPECT_TRUE(shows(block, "Favorite"));
    // A monster the room does not show.
    room->updateMonsterBlockFavorite(Monster::getInstance(MonsterType::Treant, 1));
    // That monster was never added to GameData and has no block; the update must only log this and
    // return.
    EXPECT_TRUE(app.log().contains("cannot find the block!"));
}

}  // namespace
