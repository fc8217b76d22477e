// Characters the player talks to, on a world map: where their record lives, the feeling's bounds,
// payments through the prompts, the random-event clock, praise, the menu's entries and anger.
#include <gtest/gtest.h>

#include "engine/render/renderer.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsTime.hpp"
#include "game/world/WorldScenes.hpp"
#include "tests/game/town/MarketTestSupport.hpp"
#include "tests/game/world/NpcTestSupport.hpp"

using namespace eng;

namespace {
using CStatus = CharacterData::Status;

// The names of the menu's buttons in their order from top to bottom, skipping empty slots. The
// names are text keys, so the tests do not depend on a language.
std::vector<std::string> entries(const Character& c) {
    std::vector<std::string> out;
    for (const auto& b : c.actButtons)
        if (b) out.push_back(b->name());
    return out;
}
std::string feelingLabel(const Character& c) {
    const MeshText* t = c.lblFeeling ? c.lblFeeling->get<MeshText>() : nullptr;
    return t ? t->text : std::string("<none>");
}
}  // namespace

TEST_F(NpcFixture, ATemporaryCharactersFeelingLivesInTheRunAndASavedOnesInTheSavedState) {
    gd().money = 10000;
    // The temporary character goes first. Both rounds spend from the same purse, hence 9500 after
    // the first gift and 9000 after the second.
    for (bool bTemp : {true, false}) {
        SCOPED_TRACE(bTemp);
        Character& c = npc([&](Character& v) { v.bTempObject = bTemp; });
        EXPECT_EQ(c.getFeeling(), Character::DEFAULT_FEELING_VALUE) << "the basic feeling without a record";
        c.didInputGiftGiving(nullptr, "500");
        EXPECT_EQ(c.getFeeling(), 55);
        // The record has to be in exactly one of the two stores: the run's for a temporary
        // character, the saved state's for the other.
        EXPECT_EQ(bool(td().tmpNpcDic.get(c.guid)), bTemp);
        EXPECT_EQ(bool(gd().npcDic.get(c.guid)), !bTemp);
        EXPECT_EQ(feelingLabel(c), "<color=#CB4028>55</color>") << "the menu is rebuilt with the new feeling";
        EXPECT_EQ(gd().money, bTemp ? 9500 : 9000);
    }
    // A new game forgets the run's records; the saved one goes with the saved state.
    TempData::reset();
    EXPECT_TRUE(td().tmpNpcDic.empty());
    // Written out and read into a separate GameData, so the check sees what was saved and not what
    // is still in memory.
    const Json saved = gd().toJSON();
    GameData reloaded;
    ASSERT_TRUE(reloaded.parseJSON(saved));
    // One record, not two: the temporary character has not slipped into the saved state.
    ASSERT_EQ(reloaded.npcDic.size(), 1u);
    EXPECT_EQ((*reloaded.npcDic.begin()).second->feeling, 55);
}

TEST_F(NpcFixture, TheFeelingStaysWithinZeroAndAHundred) {
    gd().money = 5000;
    Character& generous = npc([](Character& v) { v.basicFeeling = 95; });
    // A gift of 500 was worth 5 points above, so at that rate 1000 would lift 95 to 105; the
    // feeling stops at 100.
    generous.didInputGiftGiving(nullptr, "1000");
    EXPECT_EQ(generous.getFeeling(), 100);

    Character& hurt = npc([](Character& v) { v.basicFeeling = 3; });
    // The assault only asks at first. The feeling drops and the fight is recorded once the
    // question is confirmed.
    hurt.doAssault();
    settle();
    ASSERT_TRUE(scene().isShowingConfirm());
    scene().doConfirmOkay();
    EXPECT_EQ(hurt.getFeeling(), 0);
    EXPECT_EQ(td().fightingNpcGuid.value_or(""), hurt.guid) << "the assault is a fight with the character";
}

TEST_F(NpcFixture, PromptAmountsAreRefusedUnlessWholeAndAffordableAndADonationOf99LowersNothing) {
    Character& priest = npc([](Character& v) { v.type = Character::Type::Priest; });
    gd().money = 150;
    gd().notoriety = 40;
    // The cases run in this order on one purse: 99 leaves 150 - 99 = 51, and each refusal after it
    // must leave those 51. The last amount, 52, is one more than the player has.
    struct Case {
        const char* text;
        int money;
        const char* alert;  // empty: none
    } cases[] = {
        {"", 150, ""},  // blank: nothing at all
        {"99", 51, ""},
        {"12a", 51, "S_ALERT_INPUT_TEXT_FORMAT_WRONG"},
        {"-100", 51, "S_ALERT_INPUT_TEXT_FORMAT_WRONG"},  // would pay the player
        {"52", 51, "S_ALERT_MONEY_IS_NOT_ENOUGH"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        priest.didInputDonate(nullptr, k.text);
        settle();
        EXPECT_EQ(gd().money, k.money);
        // Looks at the first character of the expected key, so an empty key means that no alert
        // may show.
        EXPECT_EQ(scene().isShowingAlert(), *k.alert != 0);
        // The alert is closed and given time to go, or the next case would find it still showing.
        scene().hideAlert();
        settle(30);
    }
    // Donations count in whole hundreds, so 99 is paid for but takes nothing off the notoriety of
    // 40.
    EXPECT_EQ(gd().notoriety, 40) << "99 / 100 is 0";
    EXPECT_TRUE(app.log().contains("value is negative"));
    EXPECT_TRUE(heard("buy_sound"));
}

TEST_F(NpcFixture, TheEventClockRollsTenPercentFromTwoHoursOnAndOnlyAboveEightyFeeling) {
    Character& c = npc([](Character& v) { v.basicFeeling = 81; });
    // The record has to exist first, because the test writes the feeling and the clock straight
    // into cdata.
    ASSERT_TRUE(c.createData());
    struct Case {
        int secondsAgo, feeling;
        bool rolls;
    } cases[] = {{7199, 81, false}, {7200, 81, true}, {7200, 80, false}, {20000, 100, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.secondsAgo) + " s, feeling " + std::to_string(k.feeling));
        for (int seed = 1; seed <= 40; ++seed) {
            // Feeling and clock are set again for every seed, since a success moves the clock to
            // now.
            c.cdata->feeling = k.feeling;
            c.cdata->lastTriggerEventDate = MyUtils::getNowDate().addSeconds(-k.secondsAgo);
            Random::seed(uint64_t(seed));
            const bool roll = MyUtils::chance(Character::GENERATE_EVENT_CHANCE);
            // The number that follows the roll in this seed's sequence. If the attempt made
            // exactly one draw, the next randomInt gives this number; if it made none, the
            // sequence is still at its start and gives another.
            const int after = MyUtils::randomInt(1000);
            Random::seed(uint64_t(seed));
            const bool got = c.attemptTriggerEvent(false);
            EXPECT_EQ(got, k.rolls && roll);
            // No draw is made where no roll is due.
            EXPECT_EQ(MyUtils::randomInt(1000) == after, k.rolls);
            // A success restarts the clock; anything else leaves it.
            EXPECT_EQ(MyUtils::getElapsedSeconds(c.cdata->lastTriggerEventDate) < 5, got);
        }
    }
    // Forced: one period counts even when it has not passed.
    c.cdata->lastTriggerEventDate = MyUtils::getNowDate().addSeconds(-10);
    // The last case left the feeling at 100, so the 10 s on the clock are the only thing that
    // could stand in the way.
    EXPECT_TRUE(c.attemptTriggerEvent(true));
}

TEST_F(NpcFixture, AClockSetBackByTwoHoursRestartsTheEventClockWithAWarning) {
    Character& c = npc([](Character& v) { v.basicFeeling = 90; });
    ASSERT_TRUE(c.createData());
    // A date ahead of now gives a negative time. Counted in whole periods of two hours, -100 /
    // 7200 is 0, which is neither due nor an error, while -7200 / 7200 further down is -1 and sets
    // off the warning.
    c.cdata->lastTriggerEventDate = MyUtils::getNowDate().addSeconds(100);
    EXPECT_FALSE(c.attemptTriggerEvent(false));
    EXPECT_FALSE(app.log().contains("count is less than zero"));
    // The pair of bounds holds the reading near -100: the clock was not restarted, and only the
    // test's own running time may have passed.
    EXPECT_GT(MyUtils::getElapsedSeconds(c.cdata->lastTriggerEventDate), -101) << "unchanged";
    EXPECT_LT(MyUtils::getElapsedSeconds(c.cdata->lastTriggerEventDate), -90);

    c.cdata->lastTriggerEventDate = MyUtils::getNowDate().addSeconds(7200);
    EXPECT_FALSE(c.attemptTriggerEvent(false));
    EXPECT_TRUE(app.log().contains("count is less than zero. lastTriggerEventDate: "));
    EXPECT_EQ(MyUtils::getElapsedSeconds(c.cdata->lastTriggerEventDate), 0) << "restarted from now";
}

TEST_F(NpcFixture, AnEventInATownOffersAJobMostlyAndItsEntryJoinsTheMenu) {
    td().currZone = MapZoneType::City_1;
    Character& c = npc([](Character& v) { v.basicFeeling = 90; });
    ASSERT_TRUE(c.createData());
    c.cdata->lastTriggerEventDate = MyUtils::getNowDate().addSeconds(-7200);
    // Leaves the random numbers at a seed that leads to a job offer, so interact has to follow
    // directly; a draw in between would change the outcome.
    ASSERT_TRUE(seedForAJobOffer());
    ASSERT_TRUE(c.interact());
    EXPECT_TRUE(c.bOfferJob);
    EXPECT_EQ(typed(c), charText("S_CHAR_MSG_OFFER_RANDOM_QUEST"));
    c.doAdvanceInteract();
    // The offer's entry goes to the top, and the entries of an ordinary villager follow unchanged.
    const std::vector<std::string> want = {"S_VIEW_COMMISSION", "S_ASSAULT", "S_SOCIALIZE", "S_GIFT_GIVING"};
    EXPECT_EQ(entries(c), want);
    // Outside towns and villages there are no events.
    td().currZone = MapZoneType::Unknown;
    // Ten periods have passed and the feeling is at its highest, so the zone alone can forbid the
    // event.
    Character& out = npc([](Character& v) { v.basicFeeling = 100; });
    ASSERT_TRUE(out.createData());
    out.cdata->lastTriggerEventDate = MyUtils::getNowDate().addSeconds(-72000);
    EXPECT_FALSE(out.isAbleToTriggerEvent());
}

TEST_F(NpcFixture, PraiseIsConsideredOncePerCharacter) {
    gd().worldCond = Const::WorldEndCond::Peace;
    // A seed whose 50 % roll fails.
    uint64_t seed = 1;
    // Searches for a seed instead of fixing one, so the test does not depend on how the generator
    // maps seeds to rolls.
    for (;; ++seed) {
        Random::seed(seed);
        if (!MyUtils::chance(Character::PRAISE_CHANCE)) break;
    }
    Character& c = npc();
    ASSERT_TRUE(c.createData());
    // Seeded after the character is made, so that draws during its creation cannot use up the
    // roll.
    Random::seed(seed);
    ASSERT_TRUE(c.interact());
    // The flag is set although the roll failed. It marks that praise was considered, not that it
    // was given, and so blocks later tries.
    EXPECT_TRUE(c.cdata->bDidPraise);
    settle();
    EXPECT_TRUE(storyLines().empty()) << "no praise this time";
    // With a 50 % chance at each use, 20 silent ones by luck alone would happen about once in a
    // million.
    for (int i = 0; i < 20; ++i) {
        c.stopInteract();
        ASSERT_TRUE(c.interact());
        settle();
        EXPECT_TRUE(storyLines().empty()) << "never again";
    }
    // Another character whose roll succeeds praises, and the feeling rises by 30 at the story's end.
    Character& other = npc();
    ASSERT_TRUE(other.createData());
    for (uint64_t s = 1;; ++s) {
        Random::seed(s);
        if (MyUtils::chance(Character::PRAISE_CHANCE)) {
            // The trial roll used up the draw, so the same seed is set again for the character.
            Random::seed(s);
            break;
        }
    }
    ASSERT_TRUE(other.interact());
    settle();
    const std::vector<std::string> praise = {"S_STORY_MSG_PRAISE_HERO_1", "S_STORY_MSG_PRAISE_HERO_2"};
    EXPECT_EQ(storyLines(), praise);
    endStory();
    // The 30 points arrive when the story ends: 50 + 30 = 80.
    EXPECT_EQ(other.getFeeling(), 80);
    EXPECT_TRUE(heard("positive_effect2_sound"));
}

TEST_F(NpcFixture, TheMenuOffersEachEntryOnlyWhereItApplies) {
    struct Case {
        const char* name;
        std::function<void(Character&)> setUp;
        bool madness;
        // The expected order matters as well as the content: entries of the role and the world's
        // state come before the common ones.
        std::vector<std::string> entries;
        std::string feeling;
    } cases[] = {
        {"villager", {}, false, {"S_ASSAULT", "S_SOCIALIZE", "S_GIFT_GIVING"}, "50"},
        {"enemy", [](Character& v) { v.bEnemy = true; }, false, {"S_ASSAULT"}, "0"},
        {"priest in madness", [](Character& v) { v.type = Character::Type::Priest; }, true,
         {"S_MONSTERIZE", "S_DONATE", "S_ASSAULT", "S_SOCIALIZE", "S_GIFT_GIVING"}, "50"},
        {"miner who helps", [](Character& v) {
             v.type = Character::Type::Miner;
             v.bRequestable = true;
         }, false, {"S_REQUEST_HELP", "S_CHOOSE_MATERIAL", "S_ASSAULT", "S_SOCIALIZE", "S_GIFT_GIVING"}, "50"},
        {"teacher", [](Character& v) { v.type = Character::Type::Teacher; }, false,
         {"S_LEARN", "S_ASSAULT", "S_SOCIALIZE", "S_GIFT_GIVING"}, "50"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Set before the character is made and its menu built, and set back for the roles that are
        // not in madness.
        gd().worldCond = k.madness ? Const::WorldEndCond::Madness : Const::WorldEndCond::Unknown;
        Character& c = npc(k.setUp);
        c.doAdvanceInteract();
        EXPECT_TRUE(c.interactPanel->activeSelf());
        EXPECT_EQ(entries(c), k.entries);
        EXPECT_EQ(feelingLabel(c), "<color=#CB4028>" + k.feeling + "</color>");
        EXPECT_EQ(scene().interactingChar.get(), &c);
        // Laid out down the column, one button height and the gap apart.
        const float step = c.interactBtnSize.y + Character::INTERACT_BUTTON_GAP_Y;
        for (size_t i = 0; i < c.actButtons.size(); ++i)
            EXPECT_FLOAT_EQ(c.actButtons[i]->transform().localPosition.y, -(step * float(i) + 5));
        // Hiding the menu has to make the character usable again, or the player could not talk to
        // it a second time.
        c.doHideAdvanceInteract();
        EXPECT_FALSE(c.interactPanel->activeSelf());
        EXPECT_TRUE(c.bInteractable);
    }
}

TEST_F(NpcFixture, AnAngryCharacterOfTypeUnknownFightsAtOnceAndAnyOtherMakesPeaceOneTimeInFive) {
    Character& stranger = npc([](Character& v) { v.type = Character::Type::Unknown; });
    stranger.updateStatus(CStatus::Angry);
    ASSERT_TRUE(stranger.interact());
    // No time is advanced here: an Unknown character starts the fight within interact itself.
    EXPECT_EQ(td().fightingNpcGuid.value_or(""), stranger.guid);
    td().fightingNpcGuid.reset();
    // A started fight leaves its guid and bLeaving set. Both are cleared so that the next
    // character starts from a scene that is not leaving.
    scene().bLeaving = false;

    int peace = 0, fights = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Character& c = npc();
        c.updateStatus(CStatus::Angry);
        // Seeded after the character exists, so the peace roll is the first draw of the
        // interaction, as in the prediction.
        Random::seed(seed);
        const bool expectPeace = MyUtils::chance(Character::PEACE_CHANCE);
        Random::seed(seed);
        ASSERT_TRUE(c.interact());
        EXPECT_EQ(c.getData()->status, expectPeace ? CStatus::Normal : CStatus::Angry);
        EXPECT_EQ(typed(c), charText(expectPeace ? "S_CHAR_MSG_PEACE" : "S_CHAR_MSG_ANGRY"));
        EXPECT_FALSE(td().fightingNpcGuid.has_value()) << "the fight comes 1.5 s later";
        // Just past the 1.5 s delay. A character that made peace must still have started no fight
        // by then.
        app.advance(1.6);
        EXPECT_EQ(td().fightingNpcGuid.has_value(), !expectPeace);
        (expectPeace ? peace : fights)++;
        td().fightingNpcGuid.reset();
        scene().bLeaving = false;
    }
    // Fights must occur, but peace is not demanded: at one in five, ten rolls miss it about one
    // time in ten.
    EXPECT_GT(fights, 0);
}

TEST_F(NpcFixture, TheCardDuelsResultMovesTheFeelingAndTheGoodsDialogTellsWhetherItTraded) {
    Character& c = npc();
    struct Case {
        Const::CardGameResult result;
        int feeling;
        const char* line;
    } cases[] = {{Const::CardGameResult::Win, 60, "S_CHAR_MSG_CARD_GAME_WIN"},
                 {Const::CardGameResult::Lose, 55, "S_CHAR_MSG_CARD_GAME_LOSE"},
                 {Const::CardGameResult::Draw, 55, "S_CHAR_MSG_CARD_GAME_DRAW"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        c.stopInteract();
        c.stopSpeaking();
        c.doSocialize();
        settle();
        ASSERT_NE(scene().cardGameProcessor.get(), nullptr);
        CardGameProcessor& cg = *scene().cardGameProcessor;
        // Only the points decide the result: 3 to 1 is a win, 1 to 3 a loss and 1 to 1 a draw.
        cg.playerPts = k.result == Const::CardGameResult::Win ? 3 : 1;
        cg.oppPts = k.result == Const::CardGameResult::Lose ? 3 : 1;
        // Closing the game hands the result to the character, which changes its feeling and
        // speaks; nothing has to be advanced for that.
        cg.hide();
        EXPECT_EQ(c.getFeeling(), k.feeling);
        EXPECT_EQ(typed(c), charText(k.line));
    }
    // Each duel counts as socializing, whatever its result.
    EXPECT_EQ(gd().getStatisticsData(Const::StatisticsType::SOCIAL_NPC_COUNT), 3);

    // A goods offer: the dialog lowers the amount; the offer ends at the use after it ran out.
    td().currZone = MapZoneType::City_1;
    c.stopSpeaking();
    c.bOfferGoods = true;
    // Two units of goods 3 at a price of 40, written straight into the offer instead of waiting
    // for an event to make one.
    c.tmpGoodsDataDic[3] = 2;
    c.tmpGoodsPriceDic[3] = 40;
    c.doBuyGoods();
    settle();
    GoodsShopDialog* shop = scene().goodsShopDlg.get();
    ASSERT_NE(shop, nullptr);
    gd().money = 1000;
    ASSERT_TRUE(market::trade(app, *shop, GoodsType(3), 1));
    settle(30);
    // The character comments on the trade when the dialog closes, so the line is checked after
    // this.
    ASSERT_TRUE(scene().goodsShopDlg->hide(MyDialog::AnimationMode::Immediately));
    settle(20);
    // Both units are gone although the trade was called with 1, so that argument is not a number
    // of units.
    EXPECT_EQ(c.tmpGoodsDataDic[3], 0);
    EXPECT_EQ(typed(c), charText("S_CHAR_MSG_SELL_GOODS_DONE"));
    c.stopInteract();
    c.stopSpeaking();
    EXPECT_EQ(c.triggerEvent(), 3);
    EXPECT_FALSE(c.bOfferGoods);
}

TEST_F(NpcFixture, ASavedCharacterRecordThatDoesNotParseFailsOnlyThatRecord) {
    Character& c = npc();
    // Gives the good character a record of its own, at 50 + 7 = 57, to compare after loading.
    c.incrFeeling(7);
    Json saved = gd().toJSON();
    Json bad = Json::object();
    bad.set("status", 1);
    bad.set("feeling", "lots");  // mistyped
    bad.set("bDidPraise", false);
    bad.set("lastTriggerEventDate", "2026-01-01 00:00:00");
    Json npcs = saved["npcDic"];
    npcs.set("0123456789abcdef0123456789abcdef", bad);
    // The changed dictionary is a copy, so it has to be put back for the broken record to become
    // part of the saved state.
    saved.set("npcDic", npcs);
    GameData reloaded;
    ASSERT_TRUE(reloaded.parseJSON(saved)) << "the saved state still loads";
    // The failed record keeps what it read (the saved state's rule for every record); the other
    // characters' records and the rest of the state are untouched.
    ASSERT_EQ(reloaded.npcDic.size(), 2u);
    EXPECT_EQ((*reloaded.npcDic.get(c.guid))->feeling, 57);
    EXPECT_TRUE(app.log().contains("get exception: "));
    EXPECT_EQ(reloaded.money, gd().money);
}

TEST_F(NpcFixture, AMinersTeachersAndHelpersEntriesDoTheirOwnThing) {
    // A teacher's lesson costs 100 once; later lessons are free.
    gd().money = 150;
    Character& teacher = npc([](Character& v) {
        v.type = Character::Type::Teacher;
        // The lesson's story key is this one with "_PAID" added.
        v.displayMessage = "S_CHAR_MSG_TEACHER_LESSON_1";
    });
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        teacher.doLearn();
        settle();
        EXPECT_EQ(storyLines(), std::vector<std::string>{"S_CHAR_MSG_TEACHER_LESSON_1_PAID"});
        endStory();
        // 50 in both rounds: 150 - 100 the first time, and nothing taken the second. The triggered
        // flag remembers that the lesson was paid for.
        EXPECT_EQ(gd().money, 50);
        EXPECT_TRUE(teacher.isTriggered());
    }
    // A helper helps a friend with an accepted quest, once; a stranger does not.
    auto q = std::make_shared<Quest>();
    q->identifier = "Q_NPC_HELP";
    q->state = Quest::State::Accepted;
    q->targetNumber = 5;
    gd().addQuest(q);
    // 79 and 80 lie on either side of the limit for a friend, and each value gets a helper of its
    // own.
    for (int feeling : {79, 80}) {
        SCOPED_TRACE(feeling);
        Character& helper = npc([&](Character& v) {
            v.bRequestable = true;
            v.requestHelpQuestId = "Q_NPC_HELP";
            v.basicFeeling = feeling;
        });
        helper.doRequestHelp();
        EXPECT_EQ(typed(helper), charText(feeling < 80 ? "S_CHAR_MSG_NOT_FAMILIAR" : "S_CHAR_MSG_REQUEST_HELP_SUCCESSFULLY"));
        // The list of helpers may not exist until someone helps, so a missing list counts as 0.
        EXPECT_EQ(q->helpingCharGuids ? q->helpingCharGuids->size() : 0u, feeling < 80 ? 0u : 1u);
    }
    // A miner in a town opens the miner dialog of its number.
    app.loadScene("City1Scene");
    app.step(3);
    // The miner's dialog belongs to the city scene, so that scene has to be loaded and running
    // before the miner is made.
    ASSERT_NE(CityScene::Instance, nullptr);
    Character& miner = npc([](Character& v) {
        v.type = Character::Type::Miner;
        v.targetMethodParam = "2";
    });
    miner.doChooseMaterial();
    settle(30);
    MinerDialog* minerDlg = CityScene::Instance->minerDlg.get();
    ASSERT_NE(minerDlg, nullptr);
    EXPECT_TRUE(minerDlg->isVisible());
    // The number reaches the character as the text "2" and the dialog as the integer 2.
    EXPECT_EQ(minerDlg->minerIdx, 2);
}
