// The monster arena in the first city: stakes and their cap, the pay-out of a settled fight into
// the pot, the four monsters kept until a fight settles, the fighters' period bookkeeping and
// choices, stakes refused in the settling pause, the transfer, and the sheet of an arena monster.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/Quest.hpp"
#include "game/screens/MonsterEqDialog.hpp"
#include "game/screens/MonsterInfoDialog.hpp"
#include "game/town/CityScene.hpp"
#include "game/town/MonsterArenaDialog.hpp"
#include "game/util/MyButton.hpp"
#include "tests/game/town/BettingTestSupport.hpp"

namespace {

// Opens the arena on top of the betting fixture and gives the tests steps for staking, fighting
// and waiting. Two amounts are in play: dlg->money is what the dialog counts down with each stake,
// and gd->money is the saved money, charged when the fight starts.
struct ArenaFixture : BettingFixture {
    MonsterArenaDialog* dlg = nullptr;

    void SetUp() override {
        BettingFixture::SetUp();
        // A fatal failure in the base only ends the base's own SetUp, so without this check the
        // arena would be opened on a half-built city.
        if (HasFatalFailure()) return;
        open();
        // Drops the sounds of opening the dialog, so that a test hears only what it causes itself.
        sounds.clear();
    }

    // Also used to come back after doClose, so dlg is fetched anew from the city each time.
    void open() {
        city->showMonsterArenaDlg();
        dlg = opened(city->monsterArenaDlg);
        ASSERT_NE(dlg, nullptr);
    }
    // A tap on bet block k with the chosen stake per tap.
    void bet(int k, int perTap, int n = 1) {
        dlg->doChangeBetValue(perTap);
        for (int i = 0; i < n; ++i) {
            // The dialog refuses a stake when no object is selected, so the block is selected
            // first, as a real tap would do. Bet numbers run from 1 to 4, the blocks from 0 to 3.
            eng::UiEvents::setSelected(dlg->betBlocks[size_t(k - 1)].get());
            dlg->doBet(k);
        }
    }
    // Plays the fight until one fighter is left (the next period settles it).
    bool fightToTheLast() {
        // The last fighter left does not end the fight yet: bRunning and the pay-out wait for the
        // next period. That gap lets a test see the winner before the settlement.
        return app.runUntil([&] { return dlg->monsters.size() <= 1; }, 600);
    }
    bool settled() {
        // Both flags must be off, because the fight is followed by a settling pause in which
        // stakes are still refused.
        return app.runUntil([&] { return !dlg->bRunning && !dlg->bSettling; }, 600);
    }
    // Plain pointers, so that two lists are equal only if they name the very same monsters in the
    // same order, not merely similar ones.
    std::vector<Monster*> offered() const {
        std::vector<Monster*> out;
        for (const MonsterPtr& m : TempData::Instance()->arenaMonsterList) out.push_back(m.get());
        return out;
    }
    // Makes a goblin whose intelligence and spells are fixed. The magics it was created with are
    // cleared first, so that exactly Fireball and Heal, in this order and at level 5, or none at
    // all, remain.
    static MonsterPtr fighter(int pInte, bool withSpells) {
        MonsterPtr m = Monster::getInstance(MonsterType::Goblin, MonsterArenaDialog::DEFAULT_MONSTER_LEVEL);
        m->pInte = pInte;
        m->magics.clear();
        if (withSpells)
            for (MagicType t : {MagicType::Fireball, MagicType::Heal}) m->magics.push_back(Magic::getInstance(t, 5, m.get()));
        return m;
    }
};

TEST_F(ArenaFixture, AStakeStopsAtNineHundredNinetyNineAndChargesOnlyTheDifference) {
    ASSERT_EQ(dlg->betBlocks.size(), 4u);
    EXPECT_EQ(dlg->betValue, 10) << "the lowest stake is remembered first";
    EXPECT_FALSE(usable(dlg->btnStart));
    EXPECT_FALSE(usable(dlg->btnTransfer)) << "an empty pot";
    // Starts close to the cap: 950 + 100 would be 1050, so the stake stops at 999 and only 999 -
    // 950 = 49 is charged.
    dlg->betDic[2] = 950;
    const int money = dlg->money;
    bet(2, 100);
    EXPECT_EQ(dlg->betDic[2], 999);
    EXPECT_EQ(money - dlg->money, 49);
    EXPECT_TRUE(usable(dlg->btnStart));
    // With a stake on the table the dialog can be left neither by its button nor by the escape
    // key.
    EXPECT_FALSE(dlg->btnClose->activeSelf());
    EXPECT_FALSE(dlg->isEscapable());
    sounds.clear();
    bet(2, 100);
    // The tap itself still clicks, then the error follows, and neither stake nor money moves.
    EXPECT_EQ(sounds, (std::vector<std::string>{"click/click_stone_sound", "error_sound"}));
    EXPECT_EQ(dlg->betDic[2], 999);
    EXPECT_EQ(money - dlg->money, 49);
    EXPECT_EQ(gd->money, 100000) << "the saved money is charged at the start";

    // Too little money, or a tap with no block under it, is refused too.
    sounds.clear();
    dlg->money = 50;
    bet(1, 100);
    // Done by hand because bet() would select a block. Ten is affordable with the 50 left, so the
    // missing selection is the only reason for this refusal.
    eng::UiEvents::setSelected(nullptr);
    dlg->doChangeBetValue(10);
    dlg->doBet(1);
    EXPECT_EQ(heard("error_sound"), 2);
    EXPECT_EQ(dlg->betDic[1], 0);
    EXPECT_EQ(dlg->money, 50);
}

TEST_F(ArenaFixture, TenOnEachMonsterCostsFortyAndPaysThirtyWhoeverSurvives) {
    QuestPtr job = Quest::getInstance(QuestType::WinMonsterArena);
    job->state = QuestState::Accepted;
    // Far above the 90 earned in this test, so the quest stays open and its progress can be read
    // at the end.
    job->targetNumber = 1000;
    gd->guildQuests = {job};
    struct Case {
        uint64_t seed;
        int potBefore, potAfter;
    };
    // With ten on all four, 40 is charged and the survivor's stake pays 30 into the pot. The third
    // case starts at 99,999,990, where 30 more would make 100,000,020, and stops at the top of
    // 99,999,999.
    const std::vector<Case> cases = {{1, 0, 30}, {2, 30, 60}, {3, 99'999'990, 99'999'999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        eng::Random::seed(c.seed);
        // The dialog keeps its own number for the pot beside the saved one, so both are set to the
        // same start.
        dlg->gambleMoney = gd->gambleMoney = c.potBefore;
        const int money = gd->money;
        // Covering every monster makes the pay-out independent of who wins. The seeds vary the
        // fight, but not the expected result.
        for (int k = 1; k <= 4; ++k) bet(k, 10);
        dlg->doStart();
        EXPECT_EQ(gd->money, money - 40);
        EXPECT_TRUE(dlg->bRunning);
        EXPECT_EQ(SoundManager::getCurrBgmName().value_or(""), "bgm_arena");
        EXPECT_EQ(dlg->monsters.size(), 4u);
        ASSERT_TRUE(fightToTheLast());
        ASSERT_TRUE(settled());
        EXPECT_EQ(gd->gambleMoney, c.potAfter);
        EXPECT_TRUE(usable(dlg->btnTransfer));
        EXPECT_TRUE(dlg->btnClose->activeSelf());
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(dlg->betDic[k], 0);
    }
    // Each win counts in full, also the one the pot's top cut short.
    EXPECT_EQ(gd->getStatisticsData(Const::StatisticsType::EARNED_MONEY_BY_MONSTER_ARENA), 90);
    // Three wins of 30 make 90, although the third one raised the pot by only 9.
    EXPECT_EQ(job->progress, 90);
    EXPECT_EQ(heard("positive_effect_sound"), 3);
}

TEST_F(ArenaFixture, StakesOnlyOnLosersPayNothingAndFourNewMonstersComeAfterTheWait) {
    bool found = false;
    // Which monster wins depends on the seed, so seeds are tried until monster 1 loses. The loop
    // then ends, and the checks of the pause run once.
    for (uint64_t seed = 1; seed <= 12 && !found; ++seed) {
        eng::Random::seed(seed);
        // A seed whose fight was won left its pay-out in the pot; each try starts from an empty one.
        gd->gambleMoney = dlg->gambleMoney = 0;
        const std::vector<Monster*> before = offered();
        bet(1, 10);
        dlg->doStart();
        ASSERT_TRUE(fightToTheLast());
        ASSERT_FALSE(dlg->monsters.empty());
        // custValue holds the number of the fighter's bet block, so a survivor with any number but
        // 1 means that the only stake is lost.
        const bool bLost = dlg->monsters.front()->custValue != 1;
        sounds.clear();
        app.advance(0.6);  // the period that settles
        // A won fight is no use here, but it has to settle fully before the next try can place a
        // stake.
        if (!bLost) {
            ASSERT_TRUE(settled());
            continue;
        }
        found = true;
        EXPECT_EQ(heard("negative_effect_sound"), 1);
        EXPECT_EQ(gd->gambleMoney, 0);
        EXPECT_NE(offered(), before) << "drawn anew at the settle";
        // The settling pause refuses stakes; the money stays as it is.
        const int money = dlg->money;
        bet(2, 10);
        EXPECT_EQ(heard("error_sound"), 1);
        EXPECT_EQ(dlg->money, money);
        EXPECT_EQ(dlg->betDic[2], 0);
        app.advance(1.0);
        EXPECT_TRUE(dlg->bSettling) << "the reset comes 1.5 s after the settle";
        // The settlement fell within the first 0.6 s, so the reset is due after 2.1 s at the
        // latest. By now 0.6 + 1.0 + 0.6 = 2.2 s have passed.
        app.advance(0.6);
        EXPECT_FALSE(dlg->bSettling);
        EXPECT_EQ(dlg->betDic[1], 0);
        EXPECT_TRUE(dlg->btnClose->activeSelf());
        EXPECT_FALSE(usable(dlg->btnTransfer));
    }
    // Without this check the test would pass unseen if monster 1 won with all twelve seeds.
    EXPECT_TRUE(found) << "no seed lost the stake on monster 1";
}

TEST_F(ArenaFixture, TheSameFourComeBackUntilAFightSettles) {
    const std::vector<Monster*> first = offered();
    ASSERT_EQ(first.size(), 4u);
    dlg->doClose();
    app.advance(1);
    open();
    // Closing and opening alone must not draw new monsters, or a player could reopen the arena
    // until the four suit him.
    EXPECT_EQ(offered(), first);
    for (const MonsterPtr& m : TempData::Instance()->arenaMonsterList) {
        EXPECT_EQ(m->level, 10);
        // Intelligence above 5 brings the two spells. A monster with exactly 5 is not covered by
        // the rule, which is why the choice test uses 5 for its dull fighter.
        if (m->pInte > 5) {
            ASSERT_EQ(m->magics.size(), 2u);
            EXPECT_EQ(m->magics[0]->type, MagicType::Fireball);
            EXPECT_EQ(m->magics[1]->type, MagicType::Heal);
            EXPECT_EQ(m->magics[1]->level, 5);
        }
    }
    eng::Random::seed(4);
    bet(3, 10);
    dlg->doStart();
    ASSERT_TRUE(fightToTheLast());
    ASSERT_TRUE(settled());
    dlg->doClose();
    app.advance(1);
    open();
    EXPECT_NE(offered(), first);
}

TEST_F(ArenaFixture, APeriodGrowsActionPointsAndManaAndQueuesAFighterAtThirty) {
    // Fighters without spells can only attack, so the mana read after the period is not changed by
    // a spell cast in it.
    TempData::Instance()->arenaMonsterList = {fighter(3, false), fighter(3, false), fighter(3, false), fighter(3, false)};
    // Lets the dialog take up the replaced list. It comes before the stake, since a reset clears
    // the stakes.
    dlg->reset();
    bet(1, 10);
    // Set before the start, so that no period runs on its own and spoils the prepared values.
    dlg->preareTime = 1e6f;  // the periods are run by hand below
    dlg->doStart();
    ASSERT_EQ(dlg->monsters.size(), 4u);
    struct Case {
        int ap, regen, mp, maxMp;
        int wantAp, wantMp;
        bool queued;
    };
    // The points grow by regen, and from 30 on they drop to 0 and the fighter is queued: 25 + 10 =
    // 35 queues, 29 + 0 stays one short, and 95 + 40 leaves 0 and not the surplus of 105. Mana
    // rises by 1 in these rows, except in the second, where it is already full.
    const std::vector<Case> cases = {{0, 10, 5, 10, 10, 6, false},
                                     {25, 10, 10, 10, 0, 10, true},
                                     {29, 0, 0, 3, 29, 1, false},
                                     {95, 40, 2, 9, 0, 3, true}};
    for (size_t i = 0; i < cases.size(); ++i) {
        Monster& d = *dlg->monsters[i]->dataobj;
        d.ap = cases[i].ap;
        d.regenAp = cases[i].regen;
        d.mp = cases[i].mp;
        d.maxMp = cases[i].maxMp;
    }
    // A copy, because fallen fighters leave dlg->monsters during a fight and the indices would no
    // longer match the cases.
    std::vector<eng::Ref<MonsterSprite>> fighters = dlg->monsters;
    dlg->waitingList.clear();
    // With the queue's first action taken at once, look at the queue as the period built it.
    dlg->periodCall();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Monster& d = *fighters[i]->dataobj;
        EXPECT_EQ(d.ap, cases[i].wantAp);
        EXPECT_EQ(d.mp, cases[i].wantMp);
    }
    EXPECT_EQ(dlg->waitingList.size(), 1u) << "two queued, the first acted";
    // Fighters are queued in their order in the list. The second and fourth reached 30, the second
    // acted at once, and the fourth is left waiting.
    EXPECT_EQ(dlg->waitingList.front().get(), fighters[3].get());
}

TEST_F(ArenaFixture, DullFightersAlwaysAttackAndSmartOnesHealWhenInDangerOrThrowFireballs) {
    TempData::Instance()->arenaMonsterList = {fighter(5, true), fighter(9, true), fighter(3, false), fighter(3, false)};
    dlg->reset();
    bet(1, 10);
    dlg->preareTime = 1e6f;
    dlg->doStart();
    ASSERT_EQ(dlg->monsters.size(), 4u);
    MonsterSprite* dull = dlg->monsters[0].get();
    MonsterSprite* smart = dlg->monsters[1].get();
    MonsterSprite* target = dlg->monsters[2].get();
    // The log counts run on for the whole test, so later numbers are taken as differences from
    // these.
    const int heals0 = app.log().count("play heal animation"), balls0 = app.log().count("play fireball animation");

    // Intelligence 5 with both spells and all the mana it wants: attacks only.
    for (int i = 0; i < 20; ++i) {
        // The state is set anew each round: 100 of 1000 health is a danger in which a smart
        // fighter would heal, and 500 mana would pay for either spell. Only the low intelligence
        // can explain why neither is used.
        dull->dataobj->mp = dull->dataobj->maxMp = 500;
        dull->dataobj->maxHp = 1000;
        dull->dataobj->hp = 100;
        for (auto& f : dlg->monsters)
            if (f.get() != dull) f->dataobj->hp = f->dataobj->maxHp = 100000;
        // A queue with just this fighter makes it the one to act, whatever the others have
        // gathered.
        dlg->waitingList = {dull};
        dlg->processActions();
        app.advance(0.5);
    }
    EXPECT_EQ(app.log().count("play heal animation"), heals0) << "dull fighters never heal";
    EXPECT_EQ(app.log().count("play fireball animation"), balls0) << "nor throw fireballs";
    EXPECT_EQ(dull->dataobj->mp, 500);

    // In danger with mana for the heal: about 70 % heals, the rest fireballs.
    const int trials = 200;
    for (int i = 0; i < trials; ++i) {
        Monster& d = *smart->dataobj;
        // Restored for each trial, since a heal raises the health and a spell spends mana.
        // Otherwise later trials would no longer start in danger.
        d.maxHp = 1000;
        d.hp = 100;
        d.mp = d.maxMp = 500;
        target->dataobj->hp = target->dataobj->maxHp = 100000;
        dlg->processSmartAI(smart, target);
        app.step(20);
    }
    const int heals = app.log().count("play heal animation") - heals0;
    const int balls = app.log().count("play fireball animation") - balls0;
    // Of 200 trials 140 heals are expected, and between 121 and 159 are accepted, which leaves
    // room for chance.
    EXPECT_GT(heals, trials * 60 / 100);
    EXPECT_LT(heals, trials * 80 / 100);
    // With mana for both spells, each trial ends in one or the other and never in a plain attack.
    EXPECT_EQ(heals + balls, trials);

    // Without twice the heal's cost in mana it throws fireballs; without mana for those, it attacks.
    Monster& d = *smart->dataobj;
    const int healCost = d.getMagic(MagicType::Heal)->getActualCost();
    const int fireCost = d.getMagic(MagicType::Fireball)->getActualCost();
    d.hp = 100;
    // One point below twice the heal's cost rules the heal out, and there is no more than a
    // fireball needs. With costs of 12 and 10 this gives min(23, 20) = 20.
    d.mp = std::min(2 * healCost - 1, 2 * fireCost);
    // If the heal is the cheaper spell, the mana set above may not reach a fireball either. With
    // costs of 8 and 10 it is 15 of the 20 needed, and the check is left out.
    if (d.mp >= 2 * fireCost) {
        const int b = app.log().count("play fireball animation");
        dlg->processSmartAI(smart, target);
        EXPECT_EQ(app.log().count("play fireball animation"), b + 1);
        // The fireball also spends twice its cost and not only asks for it: in the example with 20
        // mana, nothing is left.
        EXPECT_EQ(d.mp, std::min(2 * healCost - 1, 2 * fireCost) - 2 * fireCost);
    }
    app.advance(1);
    d.hp = 100;
    d.mp = 0;
    // Still far more than the plain attack should need to be noticed, and noted here as the value
    // that the hit has to lower.
    const int targetHp = target->dataobj->hp = 1000;
    dlg->processSmartAI(smart, target);
    app.advance(0.5);
    EXPECT_LT(target->dataobj->hp, targetHp) << "the plain attack landed";
}

TEST_F(ArenaFixture, TheTransferMovesThePotAndTheSheetShowsAnArenaMonsterAsInBattle) {
    dlg->gambleMoney = gd->gambleMoney = 0;
    dlg->show();
    EXPECT_FALSE(usable(dlg->btnTransfer));
    // Only the saved pot is changed, so the button can become usable only if the reopened dialog
    // reads it from there.
    gd->gambleMoney = 700;
    dlg->doClose();
    app.advance(1);
    open();
    ASSERT_TRUE(usable(dlg->btnTransfer));
    const int money = gd->money;
    dlg->doTransfer();
    // The money has moved already when doTransfer returns, but the dialog stays busy for a while.
    // The close button is back once that is over.
    EXPECT_TRUE(dlg->bRunning);
    EXPECT_EQ(gd->money, money + 700);
    EXPECT_EQ(gd->gambleMoney, 0);
    app.advance(1.5);
    EXPECT_FALSE(dlg->bRunning);
    EXPECT_FALSE(usable(dlg->btnTransfer));
    EXPECT_TRUE(dlg->btnClose->activeSelf());

    // An arena monster is neither saved nor captured: its sheet shows it as in battle.
    eng::GameObject* info = MyUtils::getChild(dlg->betBlocks[1].get(), "Info Button");
    ASSERT_NE(info, nullptr);
    dlg->showMonsterInfo(info);
    app.advance(1);
    MonsterInfoDialog* sheet = city->monsterInfoDlg.get();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->isVisible());
    ASSERT_TRUE(sheet->monster);
    // Block 1 and entry 1 of the arena list belong together, so the sheet must hold that very
    // monster and not a copy.
    EXPECT_EQ(sheet->monster->dataobj.get(), TempData::Instance()->arenaMonsterList[1].get());
    EXPECT_TRUE(sheet->isShownAsInBattle());
    // Its equipment only shows the worn items, to be read: nothing can be put on it.
    sheet->doShowEquipment();
    app.advance(1);
    MonsterEqDialog* eq = city->monsterEqDlg.get();
    ASSERT_NE(eq, nullptr);
    ASSERT_TRUE(eq->isVisible());
    EXPECT_TRUE(eq->isBattleForm());
}

}  // namespace
