// The placed props: keys and doors (one key once, a door that still opens after a reload), guarded
// obstacles and their quest rules, the tomb's price and what it brings back, traps (the player only,
// encounters off), triggers (a story again, an absent second character), the altar once, the
// direction board's text and quest objects.
#include <gtest/gtest.h>

#include "engine/tilemap/movers.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/progression/Quest.hpp"
#include "game/world/Character.hpp"
#include "game/world/CharacterData.hpp"
#include "tests/game/world/PropsTestSupport.hpp"

using namespace eng;

namespace {
// The key, its twin and the door's pairKeyGuid share this one value, which is all that ties them
// together.
const char* kKey = "0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a";

// The caller keeps the returned pointer to set more fields after the quest is added, or to read
// the state that a prop has left in it. A quest already held under the same id is not removed
// here, so loops that reuse an id call removeQuest first.
QuestPtr questIn(const std::string& id, Quest::State state) {
    auto q = std::make_shared<Quest>();
    q->identifier = id;
    q->state = state;
    GameData::Instance->addQuest(q);
    return q;
}

// A walker that is not the player: a body and a box, no player's mover.
GameObject* roamer(GameObject* layer, Vec2 at) {
    GameObject* g = create("Roaming Enemy", &layer->transform());
    g->add<Body>();
    g->add<BoxVolume>().size = {0.2f, 0.2f, 1};
    g->transform().setPosition({at.x, at.y, 0});
    return g;
}
}  // namespace

// The door can open in two ways: by the run's list of owned keys, or by the key's saved flag. The
// test empties the list before the door is used with success, so only the flag can have opened it.
TEST_F(PropsFixture, AKeyIsTakenOnceAndItsDoorOpensAlsoAfterASaveAndReload) {
    start();
    const Vec2 at = playerFoot();
    MapKey& key = placed<MapKey>("MapKey", "Key", at);
    key.guid = kKey;
    MapDoor& door = placed<MapDoor>("MapDoor", "Door", at + Vec2{0.1f, 0});
    door.guid = "0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d";
    door.pairKeyGuid = kKey;
    app.step();

    // The door is tried before the key is taken, as the lock could not be seen afterwards. The
    // refusal does not put the door to rest: no time passes before the use below that succeeds.
    EXPECT_FALSE(door.interact()) << "locked without its key";
    EXPECT_TRUE(key.interact());
    EXPECT_TRUE(app.log().contains("[Key] ##### add this key!"));
    EXPECT_EQ(heard("collect_item_sound"), 1);
    EXPECT_TRUE(key.isTriggered());

    // A second key of the same guid (the same key placed twice) cannot be taken again.
    MapKey& twin = placed<MapKey>("MapKey", "Twin", at);
    twin.guid = kKey;
    app.log().clear();
    EXPECT_FALSE(twin.interact());
    EXPECT_TRUE(app.log().contains("get duplicated key! "));
    // The list still holds one entry, so the refused twin added nothing.
    EXPECT_EQ(TempData::Instance()->ownedKeyGuids.size(), 1u);

    // Saved and reloaded in a new run: the run's list of keys is empty, the key's flag is saved.
    ASSERT_TRUE(GameData::parseJsonString(GameData::Instance->toJSONText()));
    // The reset comes after the saved text is read back and clears only what belongs to the run.
    // The objects of the scene stay alive, so the same door can be used again.
    TempData::Instance()->reset();
    EXPECT_TRUE(TempData::Instance()->ownedKeyGuids.empty());
    EXPECT_TRUE(door.interact());
    EXPECT_TRUE(app.log().contains("[Door] ##### open this door!"));
    EXPECT_TRUE(door.isTriggered());
    EXPECT_TRUE(TempData::Instance()->ownedKeyGuids.empty()) << "no key is added by opening";
    EXPECT_EQ(heard("door_lock_open_sound"), 1);
    EXPECT_EQ(growlText(), MyScene::popupText("S_GROWL_HAS_OPEN_A_DOOR"));

    // A door without its key's guid says so and stays shut.
    MapDoor& bare = placed<MapDoor>("MapDoor", "Bare Door", at);
    app.log().clear();
    EXPECT_FALSE(bare.interact());
    EXPECT_TRUE(app.log().contains("pairKeyGuid is empty!"));
}

// Each guard is out of the way for a different reason, and all of them must count as down before
// the rock goes. The second visit starts with the rock's flag already saved, so it takes the
// silent path.
TEST_F(PropsFixture, AnObstacleGoesWhenItsGuardsAreDownAndSaysSoOnce) {
    struct Guard {
        const char* name;
        CharacterData::Status status;
        bool active;
    };
    // The third guard has a Normal status and is only inactive, so being switched off is enough by
    // itself. The first shows that Dying already counts, before Death.
    const Guard guards[] = {{"Dying Guard", CharacterData::Status::Dying, true},
                            {"Dead Guard", CharacterData::Status::Death, true},
                            {"Away Guard", CharacterData::Status::Normal, false}};
    for (const Guard& g : guards) {
        // The first four letters serve as guid: "Dying Guard" gives "Dyin". The characters made in
        // each visit cut their names the same way, and this is how they match these records.
        const std::string guid = std::string(g.name).substr(0, 4);
        GameData::Instance->createNPCData(guid);
        GameData::Instance->getNPCData(guid)->status = g.status;
    }
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        MapObstacle* ob = nullptr;
        // The guards and the rock's list are filled in during start, so they are complete before
        // the clock is advanced below.
        start([&](Visit& vv) {
            ob = &placed<MapObstacle>("MapObstacle", "Rock", {3, 3}, vv.objects);
            ob->guid = "0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b";
            ob->bAutoDestroy = true;
            ob->autoDestroyMsg = "S_GROWL_SOMETHING_APPEAR";
            for (const Guard& g : guards) {
                GameObject* c = create(g.name, &vv.characters->transform());
                c->add<Character>().guid = std::string(g.name).substr(0, 4);
                c->setActive(g.active);
                ob->connectedObjArray.push_back(c);
            }
        });
        // The rock is destroyed during the test, which would leave ob dangling. The Ref turns
        // false instead and can be asked safely at any time.
        Ref<MapObstacle> rock = ob;
        // The two advances stand on either side of the half second: 0.3 s is too early and 0.6 s
        // is past it. The wait is the same on the second visit.
        app.advance(0.3);
        EXPECT_TRUE(rock) << "it waits half a second";
        app.advance(0.3);
        EXPECT_FALSE(rock) << "no guard stands";
        EXPECT_TRUE(GameData::Instance->isObjTriggered("0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b"));
        // The message comes the first time only.
        EXPECT_EQ(heard("beep/beep2_sound"), visit == 0 ? 1 : 0);
        EXPECT_EQ(growlText(), visit == 0 ? MyScene::popupText("S_GROWL_SOMETHING_APPEAR") : "");
        leave(v);
        // Without this the beep of the first visit would still be counted in the second, where
        // none is expected.
        sounds.clear();
    }
}

TEST_F(PropsFixture, AnObstacleShownByAQuestAndTakenAwayByAnother) {
    struct Case {
        const char* what;
        Quest::State reveal, disappear;
        bool active;
    };
    // Each row gives the state of the reveal quest, then that of the disappear quest. The first
    // row has the disappear quest completed as well, so it shows that the object stays hidden as
    // long as its reveal quest is not done.
    const Case cases[] = {
        {"the reveal quest only accepted: hidden, the disappear rule not looked at", Quest::State::Accepted,
         Quest::State::Completed, false},
        {"revealed, the disappear quest not done: there", Quest::State::Completed, Quest::State::Accepted, true},
        {"revealed, then the disappear quest done: gone", Quest::State::Completed, Quest::State::Completed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Quests live in the game data and outlast the scene, so those of the previous round are
        // taken out before the same ids are added in new states.
        GameData::Instance->removeQuest("Q_SHOW");
        GameData::Instance->removeQuest("Q_GONE");
        questIn("Q_SHOW", c.reveal);
        questIn("Q_GONE", c.disappear);
        MapObstacle* ob = nullptr;
        start([&](Visit& vv) {
            ob = &placed<MapObstacle>("MapObstacle", "Gate Stone", {3, 3}, vv.objects);
            ob->bAppearByQuest = true;
            ob->revealQuestId = "Q_SHOW";
            ob->disappearQuestId = "Q_GONE";
        });
        app.advance(0.6);
        // Gone means inactive here, not destroyed: ob is still read in every case, unlike the
        // auto-destroyed rock of the test above.
        EXPECT_EQ(ob->gameObject().activeSelf(), c.active);
        leave(v);
    }
}

TEST_F(PropsFixture, TheTombCostsByLevelAndBringsTheVillagerBackForItsPrice) {
    struct Case {
        int money;
        bool paid;
    };
    // One coin below the price and exactly the price: 14999 is refused and left untouched, while
    // 15000 is enough and leaves 0.
    for (const Case& c : {Case{14999, false}, Case{15000, true}}) {
        SCOPED_TRACE(c.money);
        GameData::Instance->money = c.money;
        const std::string guid = "villager-4";
        GameData::Instance->createNPCData(guid);
        GameData::Instance->getNPCData(guid)->status = CharacterData::Status::Death;
        // A run-only villager: its death was written into the hand-over record too.
        TempData::Instance()->createNPCData(guid);
        TempData::Instance()->tmpNpcDic[guid]->status = CharacterData::Status::Death;
        Character* villager = nullptr;
        MapTomb* tomb = nullptr;
        start([&](Visit& vv) {
            GameObject* g = create("Villager Four", &vv.characters->transform());
            villager = &g->add<Character>();
            villager->guid = guid;
            g->setActive(false);
            tomb = &placed<MapTomb>("Tomb", "Tomb", {2, 2}, vv.objects);
            // The tomb finds the villager's object by its name and the records by the guid, so
            // both must match what was created above.
            tomb->npcObjName = "Villager Four";
            tomb->npcName = "Four";
            tomb->npcGuid = guid;
            tomb->npcLevel = 4;
        });
        EXPECT_EQ(tomb->getCost(), 15000);
        // The answer is true in both rounds, even with too little money. The price is only
        // enforced in confirmedResurrect.
        EXPECT_TRUE(tomb->interact()) << "it asks first";
        // In the paid round the tomb is destroyed, so its end is checked through a Ref and not
        // through the raw pointer.
        Ref<MapTomb> kept = tomb;
        tomb->confirmedResurrect();
        app.advance(1.2);
        if (!c.paid) {
            EXPECT_EQ(GameData::Instance->money, 14999);
            EXPECT_TRUE(kept) << "the tomb stays";
            EXPECT_EQ(GameData::Instance->getNPCData(guid)->status, CharacterData::Status::Death);
            EXPECT_FALSE(villager->gameObject().activeSelf());
        } else {
            EXPECT_EQ(GameData::Instance->money, 0);
            EXPECT_FALSE(kept) << "the tomb fades and goes";
            EXPECT_EQ(GameData::Instance->getNPCData(guid)->status, CharacterData::Status::Normal);
            EXPECT_EQ(TempData::Instance()->tmpNpcDic[guid]->status, CharacterData::Status::Normal)
                << "the run's record stands up too, so the next visit makes no new tomb";
            EXPECT_TRUE(villager->gameObject().activeSelf());
            // The villager stands up where the tomb was placed, at (2, 2), and not where its own
            // object was created.
            EXPECT_EQ(villager->transform().position().xy(), (Vec2{2, 2}));
            EXPECT_EQ(heard("buy_sound"), 1);
        }
        leave(v);
    }
}

// The same trap is entered twice, first by a roamer and then by the player, so a difference in
// outcome can only come from who walked in or from the encounter switch.
TEST_F(PropsFixture, TrapsFightOnlyThePlayerAndAreUsedUpEvenWithEncountersOff) {
    questIn("Q_TRAP", Quest::State::Accepted);
    start();
    // The traps are placed far from the player and from one another, so each is sprung only when
    // the test moves somebody onto it.
    const Vec2 far{20, 20};
    MapTrap& trap = placed<MapTrap>("MapTrap", "Pit", far);
    trap.guid = "0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c";
    trap.reqQuestId = "Q_TRAP";
    trap.level = 7;
    trap.number = 3;
    app.step();
    // A roaming enemy walking through hands nothing to the next battle.
    roamer(v.enemies, far);
    app.step(3);
    // The quest is handed over as soon as a trap is sprung, so an empty target shows that the
    // roamer did not spring it.
    EXPECT_FALSE(TempData::Instance()->battleTargetQuest);
    EXPECT_FALSE(trap.isTriggered());

    // The player with encounters off: used up without a fight.
    TempData::Instance()->bDisableMeetEnemy = true;
    Ref<MapTrap> kept = &trap;
    player().setCenterBottomPos(far);
    app.step(3);
    // The battle's quest is set even with encounters off. Only the description of the enemies is
    // left out, which is why the level below is still 0 although this trap has level 7.
    ASSERT_TRUE(TempData::Instance()->battleTargetQuest);
    EXPECT_EQ(TempData::Instance()->battleTargetQuest->identifier, "Q_TRAP");
    app.advance(0.2);
    EXPECT_TRUE(app.log().contains("meet enemy function is disabled."));
    EXPECT_TRUE(GameData::Instance->isObjTriggered("0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c"));
    EXPECT_FALSE(kept) << "destroyed";
    EXPECT_EQ(TempData::Instance()->meetEnemyLevel, 0) << "no fight was described";

    // Encounters on: the fight is described for the battle.
    TempData::Instance()->bDisableMeetEnemy = false;
    MapTrap& second = placed<MapTrap>("MapTrap", "Pit 2", {30, 30});
    second.level = 5;
    second.number = 2;
    second.bEpic = true;
    // The fight is called directly, without walking in, so only the copying of level, number and
    // the epic mark is tested.
    second.fight();
    EXPECT_EQ(TempData::Instance()->meetEnemyLevel, 5);
    EXPECT_EQ(TempData::Instance()->meetEnemyNumber, 2);
    EXPECT_TRUE(TempData::Instance()->bMeetEpicEnemy);

    // A quest trap the player does not hold is not sprung.
    MapTrap& locked = placed<MapTrap>("MapTrap", "Pit 3", {40, 40});
    // Encounters are on again by now, so the missing quest is the only reason left for the trap to
    // hold back.
    locked.reqQuestId = "Q_NOT_HELD";
    app.step();
    player().setCenterBottomPos({40, 40});
    app.step(3);
    EXPECT_TRUE(app.log().contains("don't trigger the trap! Pit 3"));
}

// Three outcomes are compared: a story trigger is processed but never saved, a character trigger
// is saved even without its conversation, and an empty one is neither processed nor saved.
TEST_F(PropsFixture, AStoryTriggerPlaysAgainAndAnAbsentSecondCharacterStillUsesItUp) {
    start();
    const Vec2 at = playerFoot();
    // A story trigger: it plays, is not saved as triggered and listens again 10 s later.
    MapTrigger& story = placed<MapTrigger>("MapTrigger", "Story Spot", {20, 20});
    story.guid = "0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e";
    story.bTriggerStory = true;
    story.storyChapter = Const::StoryChapter::Home;
    // False is returned although the story plays, so the result does not tell whether anything
    // happened. The flag bProcessed does, and it is also what blocks the second call.
    EXPECT_FALSE(story.trigger());
    EXPECT_FALSE(story.isTriggered());
    EXPECT_FALSE(story.trigger()) << "still processed";
    app.advance(10.1);
    EXPECT_FALSE(story.bProcessed) << "re-armed";
    // Listening again takes both parts: the processed mark is cleared and the collider is back on,
    // without which nobody could walk into it.
    EXPECT_TRUE(story.m_collider->enabled());

    // A character's quest for two, the second absent: used up without a conversation.
    GameObject* c = create("Elder", &v.characters->transform());
    Character& elder = c->add<Character>();
    auto q = std::make_shared<Quest>();
    q->identifier = "Q_ELDER";
    q->msgKeyList = {"S_CHAR_MSG_PLAYER_NOTHING_HAPPEN"};
    // The quest is put on the character itself and not into the game data. The trigger reaches it
    // through targetCharName.
    elder.quest = q;
    app.step();
    MapTrigger& duo = placed<MapTrigger>("MapTrigger", "Duo Spot", at + Vec2{0.3f, 0});
    duo.guid = "0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f";
    duo.bTriggerCharQuest = true;
    duo.targetCharName = "Elder";
    duo.targetCharName2 = "Nobody";
    app.step();
    // A missing partner counts as a use: the answer is true and the flag is saved, so the spot
    // will not wait for the second character to turn up.
    EXPECT_TRUE(duo.interact());
    EXPECT_TRUE(app.log().contains("2nd character doesn't show up."));
    EXPECT_TRUE(duo.isTriggered());

    // A trigger with nothing to do reacts to nobody.
    MapTrigger& idle = placed<MapTrigger>("MapTrigger", "Idle", {30, 30});
    app.step();
    roamer(v.enemies, {30, 30});
    player().setCenterBottomPos({30, 30});
    app.step(3);
    EXPECT_TRUE(app.log().contains("don't trigger it! Idle"));
    EXPECT_FALSE(idle.bProcessed);
}

TEST_F(PropsFixture, TheAltarHealsOnceAndTheBoardNamesItsPlace) {
    start();
    MapAltar& altar = placed<MapAltar>("MapAltar", "Altar", playerFoot());
    altar.guid = "01010101010101010101010101010101";
    altar.gameObject().setActive(true);
    app.step();
    EXPECT_TRUE(altar.interact());
    EXPECT_EQ(heard("holy_sound"), 1);
    EXPECT_FALSE(altar.interact()) << "once";
    EXPECT_EQ(heard("holy_sound"), 1);

    MapDirectionalBoard& board = placed<MapDirectionalBoard>("MapDirectionalBoard", "Board", playerFoot());
    app.step();
    EXPECT_FALSE(board.show()) << "no destination";
    board.destination = "S_ZONE_CITY_1";
    // The bubble must exist before it is read below. The refused show has also not left the board
    // paused, so the next call can go ahead.
    ASSERT_TRUE(board.dialogue);
    EXPECT_FALSE(board.bPaused);
    ASSERT_TRUE(board.show());
    // If the text table has no entry, the key itself is expected, so the check holds whether or
    // not the place has a translated name.
    const std::string place = MyUtils::getString("Map/S_ZONE_CITY_1").value_or("S_ZONE_CITY_1");
    EXPECT_NE(board.displayMessage.find(place), std::string::npos) << board.displayMessage;
    EXPECT_TRUE(board.dialogue->activeSelf());
    app.advance(3.1);
    EXPECT_FALSE(board.dialogue->activeSelf()) << "the bubble hides after its duration";
}

TEST_F(PropsFixture, AQuestObjectSolvesOrCountsItsAcceptedQuest) {
    struct Case {
        bool byProgress;
        int target;
        Quest::State after;
    };
    // Without progress the quest is solved at once, whatever its target. With progress one relic
    // counts as one: 1 of 2 leaves it Accepted, 1 of 1 makes it Solved.
    for (const Case& c : {Case{false, 0, Quest::State::Solved}, Case{true, 2, Quest::State::Accepted}, Case{true, 1, Quest::State::Solved}}) {
        SCOPED_TRACE(std::to_string(c.byProgress) + "/" + std::to_string(c.target));
        GameData::Instance->removeQuest("Q_FIND");
        QuestPtr q = questIn("Q_FIND", Quest::State::Accepted);
        // The target is set after the quest was added, which works because q and the game data
        // share one object. The state is read through q for the same reason.
        q->targetNumber = c.target;
        start();
        QuestObject& relic = placed<QuestObject>("QuestObject", "Relic", playerFoot());
        relic.guid = "02020202020202020202020202020202";
        relic.questId = "Q_FIND";
        relic.bIncrProgress = c.byProgress;
        app.step();
        // The relic is destroyed within the next steps even when the quest is not yet solved, so
        // it is followed by a Ref.
        Ref<QuestObject> kept = &relic;
        EXPECT_TRUE(relic.interact());
        EXPECT_EQ(q->state, c.after);
        app.step(2);
        EXPECT_FALSE(kept) << "taken";
        EXPECT_TRUE(GameData::Instance->isObjTriggered("02020202020202020202020202020202"));
        // The saved flag outlasts the scene. Left in place, it would mark the next round's relic,
        // which has the same guid, as already taken.
        GameData::Instance->removeObjTriggered("02020202020202020202020202020202");
        leave(v);
    }
    // Without its quest accepted it is nothing to the player.
    start();
    // No quest of this id was ever added, so the use is refused and the log names the quest that
    // was looked for.
    QuestObject& stray = placed<QuestObject>("QuestObject", "Stray", playerFoot());
    stray.questId = "Q_NOT_HELD";
    app.step();
    EXPECT_FALSE(stray.interact());
    EXPECT_TRUE(app.log().contains("cannot get the quest: Q_NOT_HELD"));
}
