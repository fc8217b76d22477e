// Deaths of characters on a world map: notoriety by role, the treasure and the objects a death
// removes and reveals, the tomb of every later visit and the ghost of about one in five, bandits at
// town bosses, and hostages rescued once for good.
#include <gtest/gtest.h>

#include "game/util/MyUtilsRandom.hpp"
#include "game/world/Bandit.hpp"
#include "game/world/Hostage.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/MapObjects.hpp"
#include "tests/game/world/NpcTestSupport.hpp"

using namespace eng;

namespace {
using CStatus = CharacterData::Status;

// Adds to the NPC fixture what deaths need: a ghost template, characters whose record is already
// Dying or Death, bosses with a place for a bandit, and lookups that skip objects on their way
// out.
struct NpcDeathFixture : NpcFixture {
    // The fixture owns the template and the scene gets a bare pointer to it, so it has to stay
    // alive while ghosts may still be made.
    std::unique_ptr<GameObject> ghostTmpl = GameObject::makeDetached("GhostTemplate");
    NpcDeathFixture() {
        ghostTmpl->add<Ghost>();
        scene().ghostTemplate = ghostTmpl.get();
    }
    // A character whose saved record says it was beaten (Dying) or is dead.
    Character& recorded(CStatus status, const std::function<void(Character&)>& setUp = {}) {
        return npc([&](Character& v) {
            // Runs before the record is stored because it may replace the guid, and the record has
            // to be filed under the final one.
            if (setUp) setUp(v);
            gd().npcDic.insert_or_assign(v.guid, CharacterData::getInstance(status));
        });
    }
    std::vector<MapTomb*> tombs() const {
        std::vector<MapTomb*> out;
        // A destroyed object stays among the children until a later step, so those going away are
        // skipped; otherwise a tomb just removed would still be counted.
        for (const auto& g : scene().objectLayer->gameObject().children())
            if (auto* m = g->get<MapTomb>(); m && !g->goingAway()) out.push_back(m);
        return out;
    }
    GameObject* objectNamed(const std::string& name) const {
        for (const auto& g : scene().objectLayer->gameObject().children())
            if (g->name() == name && !g->goingAway()) return g.get();
        return nullptr;
    }
    // The living ghosts of the scene that carry the guid.
    int ghostsOf(const std::string& guid) const {
        int n = 0;
        // Entries can be null. A ghost carries the guid of the dead character it rose from, so the
        // type has to be checked as well as the guid.
        for (const auto& e : scene().mapEnemies)
            if (e && !e->gameObject().goingAway() && dynamic_cast<const Ghost*>(e.get()) && e->getGuid() == guid) ++n;
        return n;
    }
    // A boss with a spot for its bandit.
    Character& boss(Character::Type type, const std::string& guid = {}) {
        return npc([&](Character& v) {
            v.type = type;
            if (!guid.empty()) v.guid = guid;
            // The spot is a child of the boss, 0.4 to its right, and is in place before the boss
            // decides whether it is threatened.
            GameObject* spot = create("Bandit Spot", &v.transform());
            spot->transform().localPosition = {0.4f, 0, 0};
            v.banditSpot = spot;
        });
    }
    Character* banditOf(const Character& b) const {
        // The bandit is not a child of the boss but its sibling, found by a name built from the
        // boss's own.
        GameObject* g = b.transform().parent()->gameObject().child("Bandit - " + b.gameObject().name());
        return g && !g->goingAway() ? g->get<Character>() : nullptr;
    }
};
}  // namespace

TEST_F(NpcDeathFixture, ABeatenCharacterAddsTheNotorietyOfItsRoleOnReturnAndLiesInATomb) {
    struct Case {
        Character::Type type;
        bool bEnemy;
        int notoriety;
    } cases[] = {{Character::Type::Priest, false, 2000}, {Character::Type::Sister, false, 2000},
                 {Character::Type::Kid, false, 1000},    {Character::Type::Chief, false, 500},
                 {Character::Type::Guard, false, 100},   {Character::Type::Thief, true, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(enumName(k.type));
        gd().notoriety = 0;
        sounds.clear();
        // Dying is what a lost fight leaves in the record. Creating the character settles it: the
        // notoriety is added and the status moves on to Death before npc returns.
        Character& c = recorded(CStatus::Dying, [&](Character& v) {
            v.type = k.type;
            v.bEnemy = k.bEnemy;
        });
        EXPECT_EQ(gd().notoriety, k.notoriety);
        // heard gives a count and the comparison gives 0 or 1, so this asks for exactly one sound
        // when notoriety was added and none for the thief.
        EXPECT_EQ(heard("negative_effect_sound"), k.notoriety > 0);
        EXPECT_EQ(c.getData()->status, CStatus::Death);
        EXPECT_FALSE(c.bInteractable);
        app.advance(2.0);
        EXPECT_FALSE(c.gameObject().activeSelf()) << "faded out";
        std::vector<MapTomb*> t = tombs();
        ASSERT_FALSE(t.empty());
        // The newest tomb is the last child, and it keeps the guid of the character lying in it.
        EXPECT_EQ(t.back()->npcGuid, c.guid);
        // Tombs are cleared after each role, and the step that follows completes the removal, so
        // the next role starts with an empty layer.
        for (MapTomb* m : t) destroy(&m->gameObject());
        app.step();
    }
}

TEST_F(NpcDeathFixture, ADyingCharacterDropsItsTreasureSettlesItsQuestsAndItsObjects) {
    QuestPtr own = std::make_shared<Quest>();
    own->identifier = "Q_NPC_OWN";
    own->state = Quest::State::Accepted;
    gd().addQuest(own);
    QuestPtr hunt = std::make_shared<Quest>();
    hunt->identifier = "Q_NPC_HUNT";
    hunt->state = Quest::State::Accepted;
    // A target of 1 means that this single death is enough to solve the hunt.
    hunt->targetNumber = 1;
    gd().addQuest(hunt);
    GameObject* barricade = create("Barricade", scene().objectLayer.get());
    barricade->add<MapObject>();
    GameObject* stash = create("Stash", scene().objectLayer.get());
    stash->setActive(false);
    // One character carries everything a death can settle. Its own quest and the quest counting
    // its death are separate and move in opposite directions.
    Character& rogue = recorded(CStatus::Dying, [&](Character& v) {
        v.bEnemy = true;
        v.bHaveQuest = true;
        v.questId = "Q_NPC_OWN";
        v.onDeadQuestId = "Q_NPC_HUNT";
        v.bHaveTreasure = true;
        v.treasureMoney = 300;
        v.removeObjectsWhenDead = {barricade};
        v.revealObjectsWhenDead = {stash};
    });
    EXPECT_EQ(own->state, Quest::State::Unknown) << "its own quest starts over";
    EXPECT_EQ(hunt->state, Quest::State::Solved) << "the quest counting its death is solved";
    EXPECT_TRUE(stash->activeSelf());
    // The list is emptied as it is worked through, so no pointer to the destroyed barricade stays
    // behind.
    EXPECT_TRUE(rogue.removeObjectsWhenDead.empty());
    EXPECT_TRUE(heard("bag_dropped_sound"));
    // The barricade and the bag are checked after a delay, whereas the quests, the stash and the
    // sound were already settled above.
    app.advance(1.5);
    EXPECT_EQ(objectNamed("Barricade"), nullptr);
    GameObject* bag = objectNamed("TreasureBag");
    ASSERT_NE(bag, nullptr);
    EXPECT_GT(bag->get<Chest>()->rewardMoney, 0) << "the bag holds the treasure (varied by the chest)";

    // A death without quest, treasure or objects simply skips those steps.
    Character& plain = recorded(CStatus::Dying);
    EXPECT_EQ(plain.getData()->status, CStatus::Death);
}

TEST_F(NpcDeathFixture, TheDeadLieInATombAtEveryVisitAndAboutOneInFiveRisesAsAGhost) {
    // One guid serves all visits, so this is the same dead character met again and again.
    const std::string guid = map_objects::freshGuid();
    int ghosts = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Random::seed(seed);
        // The roll is made once to learn its outcome, then the seed is set again so that the
        // character makes the same roll. This relies on the ghost's chance being the first draw
        // made during creation; an earlier draw there would break the prediction.
        const bool rises = MyUtils::chance(Character::BECOME_GHOST_CHANCE);
        Random::seed(seed);
        Character& c = recorded(CStatus::Death, [&](Character& v) { v.guid = guid; });
        settle();
        EXPECT_FALSE(c.gameObject().activeSelf());
        ASSERT_EQ(tombs().size(), 1u) << "a tomb at every visit";
        EXPECT_EQ(ghostsOf(guid), rises ? 1 : 0);
        ghosts += rises;
        // The tomb and the ghost of this visit are removed, or the next visit would count them
        // too.
        for (MapTomb* m : tombs()) destroy(&m->gameObject());
        for (auto& e : scene().mapEnemies)
            if (e && e->getGuid() == guid) destroy(&e->gameObject());
        app.step();
    }
    EXPECT_GT(ghosts, 0);
    // One in five of 30 visits is about 6 ghosts, so the bounds of 1 to 14 leave room for the
    // seeds.
    EXPECT_LT(ghosts, 15);
    // Once its ghost is recorded in the run, no other rises.
    td().enemyDic.insert_or_assign(guid, EnemyData::getInstance(guid, EnemyData::Type::Ghost, EnemyData::Status::Normal, 1, -1));
    // Appearing is not enough to leave such a record, or the loop above would have seen no ghost
    // after its first.
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Random::seed(seed);
        recorded(CStatus::Death, [&](Character& v) { v.guid = guid; });
        settle();
        EXPECT_EQ(ghostsOf(guid), 0);
    }
}

TEST_F(NpcDeathFixture, BanditsThreatenOnlyUnlockedBossesOfPlayersKnownEnough) {
    // Recorded threats: an item-shop boss gets its bandit; the portal keeper of a town whose portal
    // cannot be unlocked never does.
    td().currZone = MapZoneType::City_1;
    const std::string shopGuid = map_objects::freshGuid(), keeperGuid = map_objects::freshGuid();
    // Both bosses get the same recorded threat, so the difference below comes from the keeper's
    // role and town alone.
    td().banditStatusDic.insert_or_assign(shopGuid, CStatus::Normal);
    td().banditStatusDic.insert_or_assign(keeperGuid, CStatus::Normal);
    Character& shop = boss(Character::Type::Item_Shop_Boss, shopGuid);
    Character& keeper = boss(Character::Type::Portal_Keeper, keeperGuid);
    settle(12);
    EXPECT_TRUE(shop.bThreatened);
    ASSERT_NE(banditOf(shop), nullptr);
    // The bandit shares the boss's guid, the key under which banditStatusDic keeps its state; that
    // is how beating it is tied to this boss.
    EXPECT_EQ(banditOf(shop)->guid, shopGuid);
    EXPECT_NE(dynamic_cast<Bandit*>(banditOf(shop)), nullptr) << "the template's robber speaks and fights as a bandit";
    EXPECT_FALSE(keeper.bThreatened);
    EXPECT_EQ(banditOf(keeper), nullptr);
    // A threatened boss calls for help and ends the use after 3 s.
    ASSERT_TRUE(shop.interact());
    EXPECT_EQ(typed(shop), charText("S_CHAR_MSG_CALL_HELP"));

    // New threats: never below a reputation of 500, one time in 33 from there.
    for (int reputation : {499, 500}) {
        SCOPED_TRACE(reputation);
        gd().reputation = reputation;
        int threats = 0;
        for (uint64_t seed = 1; seed <= 100; ++seed) {
            Random::seed(seed);
            // Predicted as for the ghosts above. At 499 the roll may well succeed, but the boss
            // still stays unthreatened.
            const bool roll = MyUtils::chance(Character::BANDIT_SHOW_CHANCE);
            Random::seed(seed);
            Character& b = boss(Character::Type::Blacksmith_Boss);
            EXPECT_EQ(b.bThreatened, reputation >= 500 && roll);
            threats += b.bThreatened;
            destroy(&b.gameObject());
        }
        // Also demands at least one threat among the 100 seeds at 500, where about 3 are expected,
        // so the loop cannot pass without having seen one.
        EXPECT_EQ(threats > 0, reputation >= 500);
    }
}

TEST_F(NpcDeathFixture, ABeatenBanditDiesOnReturnOnceAndTheBossIsFree) {
    const std::string guid = map_objects::freshGuid();
    // The record says that the bandit was beaten. The boss is free at once, but the bandit is
    // still brought in once to die in view.
    td().banditStatusDic.insert_or_assign(guid, CStatus::Dying);
    gd().reputation = 600;
    Character& first = boss(Character::Type::Goods_Shop_Boss, guid);
    EXPECT_FALSE(first.bThreatened);
    settle(12);
    Character* bandit = banditOf(first);
    ASSERT_NE(bandit, nullptr);
    // The reward is 20, from 600 to 620, and the status moves from Dying to Death with it. That
    // stored Death keeps the reward from being paid twice.
    EXPECT_EQ(gd().reputation, 620);
    EXPECT_EQ(*td().banditStatusDic.get(guid), CStatus::Death);
    EXPECT_EQ(gd().getStatisticsData(Const::StatisticsType::EXPEL_BANDIT_COUNT), 1);
    app.advance(2.0);
    EXPECT_FALSE(bandit->gameObject().activeSelf());
    EXPECT_TRUE(tombs().empty()) << "a bandit leaves no tomb";
    destroy(&first.gameObject());
    app.step();
    // The next visit: no bandit, no second reward, whatever the dice say.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::seed(seed);
        Character& again = boss(Character::Type::Goods_Shop_Boss, guid);
        settle(12);
        EXPECT_FALSE(again.bThreatened);
        EXPECT_EQ(banditOf(again), nullptr);
        destroy(&again.gameObject());
    }
    EXPECT_EQ(gd().reputation, 620);
}

TEST_F(NpcDeathFixture, ThreeRescuesSolveTheQuestAndARescuedHostageStaysGone) {
    QuestPtr q = std::make_shared<Quest>();
    q->identifier = "Q_NPC_CAPTIVES";
    q->state = Quest::State::Accepted;
    q->targetNumber = 3;
    // Guid, quest and position are set before the step in which the hostage decides whether to be
    // there. It stands 0.4 from the player, close enough to be used.
    auto hostage = [&](const std::string& guid) -> Hostage& {
        GameObject* g = instantiate(*TemplateRegistry::get(MyUtils::templateKey("Hostage")), scene().characterLayer.get());
        auto& h = *g->get<Hostage>();
        h.guid = guid;
        h.bHaveQuest = true;
        h.questId = "Q_NPC_CAPTIVES";
        h.setPosition(player().getCenterBottomPos() + Vec2{0.4f, 0.05f});
        app.step();
        return h;
    };
    // Without the quest recorded the captives are not there.
    Hostage& early = hostage(map_objects::freshGuid());
    EXPECT_FALSE(early.gameObject().activeSelf());
    gd().addQuest(q);

    std::vector<std::string> guids;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each captive needs its own guid, because a rescue is remembered per guid.
        guids.push_back(map_objects::freshGuid());
        Hostage& h = hostage(guids.back());
        ASSERT_TRUE(h.gameObject().activeSelf());
        // Read anew in each round, as every rescue adds 50 to what the last one left.
        const int reputation = gd().reputation;
        ASSERT_TRUE(h.interact());
        EXPECT_EQ(q->progress, i + 1);
        EXPECT_EQ(q->state, i < 2 ? Quest::State::Accepted : Quest::State::Solved);
        EXPECT_FALSE(h.isPlayerNearby()) << "leaving";
        settle();
        EXPECT_EQ(storyLines(), std::vector<std::string>{"S_QUEST_MSG_RESCUE_A_HOSTAGE"});
        // The reputation is checked after the story has been ended, while the quest's progress
        // moved at the interaction itself.
        endStory();
        EXPECT_EQ(gd().reputation, reputation + 50);
        EXPECT_FALSE(h.interact()) << "a second use does nothing";
        EXPECT_EQ(q->progress, i + 1);
    }
    EXPECT_EQ(gd().getStatisticsData(Const::StatisticsType::SAVE_HOSTAGE_COUNT), 3);
    // Later visits: a rescued hostage is hidden although its quest is still recorded.
    Hostage& back = hostage(guids.front());
    // The first guid is used again on a new object, so what hides it is the saved rescue and not
    // the old object's state.
    EXPECT_FALSE(back.gameObject().activeSelf());
}
