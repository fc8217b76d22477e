// The developer feeders: a made-up team, materials, bag items and equipment on the real saved
// state and tables, a strong monster in a battle actor that is held weakly, and made-up species
// data on a monster.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/testing/test_app.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/model/Monster.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/model/Skill.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/screens/SharedDialogs.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

namespace {

// Every test starts on a loaded home scene with its real state. gd and td are plain pointers taken
// once that scene is up, so gd must not be used after a test has replaced the GameData instance.
struct DeveloperFeeders : ::testing::Test {
    eng::TestApp app;
    GameData* gd = nullptr;
    TempData* td = nullptr;

    DeveloperFeeders() {
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step(3);
        gd = GameData::Instance;
        td = TempData::Instance();
    }

    MonsterPtr monster(MonsterType type, int level) { return Monster::getInstance(type, level); }
};

}  // namespace

TEST_F(DeveloperFeeders, CreateMonstersReplacesTheTeamAndFillsTeamCapturedAndTeamAgain) {
    ASSERT_NE(gd, nullptr);
    // For a count of 17, three go to the team, twelve are captured and the remaining two join the
    // team, giving 5 and 12. A count of 2 never gets past the first three, and 0 just empties
    // everything.
    struct Case {
        int count;
        size_t team, captured;
    };
    // Three in the team, then twelve captured, then the team again.
    for (const Case& c : {Case{17, 5, 12}, Case{2, 2, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.count);
        // One monster in both the team and training, and another among the captured, give each
        // call something to clear away.
        MonsterPtr old = monster(MonsterType::Goblin, 2);
        gd->addMonster(old);
        gd->addTrainingMonster(old);
        gd->addCapturedMonster(monster(MonsterType::Goblin, 2));

        td->testing_createMonsters(c.count, 4, true);
        ASSERT_EQ(gd->monsters.size(), c.team);
        EXPECT_EQ(gd->capturedMonsters.size(), c.captured);
        EXPECT_TRUE(gd->trainingDic.empty());
        std::set<int> cells;
        for (size_t i = 0; i < gd->monsters.size(); ++i) {
            const Monster& m = *gd->monsters[i];
            EXPECT_NE(&m, old.get());
            EXPECT_EQ(m.level, 4);
            EXPECT_EQ(m.hp, m.maxHp);
            EXPECT_EQ(m.mp, m.maxMp);
            // Only the first three stand on the field, each on a cell from 0 to 11. Those added
            // after the captured ones wait on standby with -1 for no cell.
            if (i < 3) {
                EXPECT_TRUE(m.isActive());
                EXPECT_GE(m.tmpStandPosIndex, 0);
                EXPECT_LE(m.tmpStandPosIndex, 11);
                cells.insert(m.tmpStandPosIndex);
            } else {
                EXPECT_TRUE(m.isStandby());
                EXPECT_EQ(m.tmpStandPosIndex, -1);
            }
        }
        // The set drops repeats, so its size equals the number of active monsters only if no two
        // share a cell.
        EXPECT_EQ(cells.size(), std::min<size_t>(c.team, 3)) << "three different stand cells";
    }
}

TEST_F(DeveloperFeeders, CreateMonstersDrawsLevelsBetterOnesAndMagics) {
    // Fifteen is three for the team and twelve captured, so both lists are gathered below to look
    // at every monster made.
    td->testing_createMonsters(15, 0, true);
    std::vector<MonsterPtr> all = gd->monsters;
    all.insert(all.end(), gd->capturedMonsters.begin(), gd->capturedMonsters.end());
    ASSERT_EQ(all.size(), 15u);
    std::set<int> levels;
    int withMagics = 0;
    for (const MonsterPtr& m : all) {
        levels.insert(m->level);
        EXPECT_GE(m->level, 1);
        EXPECT_LE(m->level, 10);
        // A better monster's potentials only ever rise from its species'.
        auto proto = Monster::getPrototypeValue(m->type);
        ASSERT_TRUE(proto.has_value());
        EXPECT_GE(m->pCon, *proto->get("con"));
        EXPECT_GE(m->pStr, *proto->get("str"));
        EXPECT_GE(m->pDex, *proto->get("dex"));
        EXPECT_GE(m->pInte, *proto->get("inte"));
        EXPECT_GE(m->pLuk, *proto->get("luk"));
        if (!m->magics.empty()) ++withMagics;
        // The chance list runs parallel to the magics and must keep the same length.
        EXPECT_EQ(m->pref->magicChanceList.size(), m->magics.size());
    }
    // The draws are random, so only their spread is checked and not exact levels.
    EXPECT_GT(levels.size(), 1u) << "a level of 0 draws one per monster";
    EXPECT_GT(withMagics, 0);
}

TEST_F(DeveloperFeeders, CreateMonstersWithoutASavedStateOnlyWarns) {
    GameData::setInstance(nullptr);
    // Lines logged earlier are counted first; each of the three feeders must then add exactly one
    // warning and return.
    const int before = app.log().count("GameData instance is null!");
    td->testing_createMonsters(3, 1, false);
    td->testing_feedMaterials();
    td->testing_feedBaggageItems(1);
    EXPECT_EQ(app.log().count("GameData instance is null!"), before + 3);
}

TEST_F(DeveloperFeeders, MaterialsAndBagItems) {
    td->testing_feedMaterials();
    std::set<int> amounts;
    for (ItemMaterialType t : ItemMaterial::getAllTypes()) {
        const int n = gd->getMaterialNumber(t);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 499);
        amounts.insert(n);
    }
    // A single amount for every material would mean that it was drawn once and reused.
    EXPECT_GT(amounts.size(), 1u);

    // The one starting bag holds ten: a given level, then no room for a second lot.
    ASSERT_EQ(gd->baggages.size(), 1u);
    td->testing_feedBaggageItems(3);
    ASSERT_EQ(gd->baggages[0]->items.size(), 10u);
    for (const ItemPtr& item : gd->baggages[0]->items) {
        EXPECT_EQ(item->level, 3);
        EXPECT_FALSE(Item::isConsumable(item->type));
    }
    // The bag already holds ten, so all ten of the second lot are turned away and reported.
    td->testing_feedBaggageItems(3);
    EXPECT_EQ(gd->baggages[0]->items.size(), 10u);
    EXPECT_TRUE(app.log().contains("the bags are full: 10 items not added"));

    // A negative level draws one per item.
    gd->baggages[0]->clearItems();
    td->testing_feedBaggageItems(-1);
    std::set<int> levels;
    for (const ItemPtr& item : gd->baggages[0]->items) levels.insert(item->level);
    EXPECT_GT(levels.size(), 1u);
    // The set is sorted, so checking its first and last entries bounds all the levels drawn.
    EXPECT_GE(*levels.begin(), 1);
    EXPECT_LE(*levels.rbegin(), Item::MAX_LEVEL);
}

TEST_F(DeveloperFeeders, ItemsFillAllFourSlotsReplacingWhatIsWorn) {
    MonsterPtr m = monster(MonsterType::Goblin, 5);
    // The test keeps its own pointer to this item, so its owner can still be read after it has
    // been replaced.
    ItemPtr worn = Item::getInstance(Item::Type(1), 1, 100);
    ASSERT_TRUE(m->addItem(2, worn));
    // HP is set far below the maximum so that a refill during the recomputation would be noticed.
    m->hp = 1;
    td->testing_feedItems(m);
    ASSERT_EQ(m->getItemNumber(), 4);
    for (int slot = 0; slot < 4; ++slot) {
        ASSERT_NE(m->getItem(slot), nullptr) << slot;
        EXPECT_EQ(m->getItem(slot)->owner, m.get());
    }
    EXPECT_NE(m->getItem(2), worn);
    // A replaced item must forget its wearer, or it would go on pointing at a monster that no
    // longer has it.
    EXPECT_EQ(worn->owner, nullptr);
    EXPECT_EQ(m->hp, 1) << "the recomputation keeps HP";

    td->testing_feedItems(nullptr);
    EXPECT_TRUE(app.log().contains("m is null!"));
}

// The actor arrives once its template has loaded; it is held weakly, so it reads as none once its
// scene has gone, and the monster it kept alive goes with it.
TEST_F(DeveloperFeeders, AStrongMonsterInABattleActorHeldWeakly) {
    BaseScene* scene = GameManager::getCurrScene();
    ASSERT_NE(scene, nullptr);
    // Collecting the actors in a list shows how often the callback ran as well as what it was
    // given.
    std::vector<MonsterSprite*> got;
    td->testing_createMonsterSprite([&](MonsterSprite* ms) { got.push_back(ms); }, true);
    EXPECT_TRUE(got.empty()) << "never inside the call";
    app.advance(0.5);
    ASSERT_EQ(got.size(), 1u);
    MonsterSprite* ms = got[0];
    ASSERT_NE(ms->dataobj, nullptr);
    const Monster& m = *ms->dataobj;
    EXPECT_EQ(m.level, 99);
    for (int p : {m.pCon, m.pStr, m.pDex, m.pInte, m.pLuk}) EXPECT_EQ(p, 10);
    // An attribute is level times potential plus 3, here 99 x 10 + 3 = 993.
    EXPECT_EQ(m.baseCon, 99 * 10 + 3);
    EXPECT_EQ(td->tmpMonsterSprite.get(), ms);
    // The true passed above also opens the information sheet on the new actor.
    ASSERT_TRUE(scene->monsterInfoDlg);
    EXPECT_EQ(scene->monsterInfoDlg->monster.get(), ms);
    // A weak pointer lets the test see the monster being released without keeping it alive itself.
    std::weak_ptr<Monster> monsterGone = ms->dataobj->weak_from_this();

    // Another one without the sheet: the first actor is let go, the sheet is not shown again.
    eng::Ref<MonsterSprite> first = ms;
    // No callback is needed; the actor can be picked up from tmpMonsterSprite instead.
    td->testing_createMonsterSprite(nullptr, false);
    app.advance(0.5);
    EXPECT_FALSE(first);
    EXPECT_TRUE(monsterGone.expired());
    ASSERT_TRUE(td->tmpMonsterSprite);
    // The sheet object remains, but its reference to the first actor has become empty along with
    // the actor.
    EXPECT_FALSE(scene->monsterInfoDlg->monster);

    std::weak_ptr<Monster> second = td->tmpMonsterSprite->dataobj->weak_from_this();
    // Changing the scene destroys the second actor. The scene pointer taken at the top belongs to
    // the old scene and is not used from here on.
    GameManager::changeSceneWithGeneralEffect("MainScene");
    app.step(3);
    EXPECT_FALSE(td->tmpMonsterSprite);
    EXPECT_TRUE(second.expired());
}

TEST_F(DeveloperFeeders, FakeSpeciesDataOnAMonster) {
    // The data is drawn at random, so twenty fresh monsters are tried to meet more of the range.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        MonsterPtr m = monster(MonsterType::Goblin, 10);
        m->testing_feedFakePrototypeData();
        for (int p : {m->pCon, m->pStr, m->pDex, m->pInte, m->pLuk}) {
            EXPECT_GE(p, 0);
            EXPECT_LE(p, 9);
        }
        EXPECT_EQ(m->elementDic.size(), 4u);
        // Ten points in all are shared out over the four elements, however they fall.
        EXPECT_EQ(m->getTotalElementalPoints(), 10);
        EXPECT_EQ(m->dmgBasePercent, 10);
        EXPECT_EQ(m->dmgDiceNumber, 5);
        // The level's attributes follow the new potentials.
        EXPECT_EQ(m->baseStr, 10 * m->pStr + 3);
        EXPECT_EQ(m->level, 10);
        EXPECT_EQ(m->pref->magicChanceList.size(), m->magics.size());
        // Skills: of the species, each once, at levels 1..5 (round(10 / 10 x 4) + 1), paid for.
        const std::vector<SkillType> species = m->getAvailableSkillsForLearning();
        std::set<SkillType> seen;
        int spent = 0;
        ASSERT_FALSE(m->skills.empty());
        for (const SkillPtr& s : m->skills) {
            EXPECT_NE(std::find(species.begin(), species.end(), s->type), species.end());
            EXPECT_TRUE(seen.insert(s->type).second) << "each type once";
            EXPECT_GE(s->level, 1);
            EXPECT_LE(s->level, 5);
            EXPECT_EQ(s->owner, m.get());
            // A skill costs as many points as its level: two skills at levels 3 and 5 take 8 from
            // the default points, and the rest must be what is left to spend.
            spent += s->level;
        }
        EXPECT_EQ(m->skillPts, m->getDefaultSkillPoints(true) - spent);
    }
}

TEST_F(DeveloperFeeders, RandomSkillsOfALowLevelMonsterStayLow) {
    // Level 1: round(0.4) + 1 = 1; skills held before are let go first.
    MonsterPtr m = monster(MonsterType::Goblin, 1);
    const size_t speciesCount = m->getAvailableSkillsForLearning().size();
    ASSERT_GT(speciesCount, 0u);
    for (int round = 0; round < 10; ++round) {
        // The same monster is fed ten times over; if earlier skills were kept, their number could
        // pass the limit checked below.
        m->testing_feedRandomSkils();
        ASSERT_FALSE(m->skills.empty());
        // At most three are given, or fewer where the species has fewer to learn.
        EXPECT_LE(m->skills.size(), std::min<size_t>(3, speciesCount));
        for (const SkillPtr& s : m->skills) EXPECT_EQ(s->level, 1);
    }
}
