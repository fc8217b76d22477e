// The battle actor on the board: walks and their timing, epic footprints, the knock-away, the
// per-round reset and values under effects, sides under Chaos, display scale and positions, the
// shake, the blink, healing of the dead, the display switched off, and an actor outside battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Effect.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/util/MotionEffects.hpp"
#include "tests/engine/ui_test_support.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using battle_test::BattleFixture;

namespace {
// Row first, then column, both from zero. Cell numbers run down a column before they go on to the
// next, six to a column, so at(3, 8) is 8 * 6 + 3 = 51.
int at(int r, int c) { return BattleFixture::cellOf(r, c); }
// The effect goes straight into the actor's list, where the next reading of a value finds it. Mind
// the order of the numbers: getInstance takes the rounds before the value, this helper the value
// before the rounds.
std::shared_ptr<Effect> give(MonsterSprite* ms, Effect::Type t, int value, int rounds = 3) {
    auto e = Effect::getInstance(ms, t, rounds, value);
    ms->effectList.push_back(e);
    return e;
}
}  // namespace

struct ActorWalk : ::testing::Test {
    BattleFixture f;
};

TEST_F(ActorWalk, FiveCellsWithThreeStepsEndOnTheThirdInSixTenthsChangingTheBoardAtTheEnd) {
    MonsterSprite* me = f.place(at(0, 0), false);
    f.app.step();
    // The search comes before findPath and moveToGrid, which work from what it leaves on the
    // cells: a cell it has not reached has no path.
    f.bs->searchPath(me, 5, true);
    MyGrid* target = f.bs->getGrid(0, 5);
    ASSERT_EQ(me->findPath(target).size(), 5u);
    // The path has five cells but the actor only three steps, so the walk is cut short: it returns
    // 3 and ends on (0, 3) instead of the target (0, 5).
    me->steps = 3;
    bool done = false;
    EXPECT_EQ(me->moveToGrid(target, [&] { done = true; }), 3);
    EXPECT_EQ(f.bs->getGrid(0, 1)->color, MyGrid::MOVING_COLOR);
    // Three steps take 0.6 s, and the checks stand on both sides of that: at 0.5 s the walk is
    // still running, at 0.65 s it has ended.
    f.app.advance(0.5);
    EXPECT_FALSE(done);
    EXPECT_EQ(me->currPosIndex, at(0, 0));  // still registered where it started
    EXPECT_TRUE(f.bs->getGrid(0, 0)->isOccupied());
    f.app.advance(0.15);
    // The callback, the new index, the cell taken and the cell given up are checked at the same
    // moment: the board changes once, at the end, not cell by cell.
    EXPECT_TRUE(done);
    EXPECT_EQ(me->currPosIndex, at(0, 3));
    EXPECT_EQ(f.bs->getGrid(0, 3)->getOccupiedMonster(), me);
    EXPECT_FALSE(f.bs->getGrid(0, 0)->isOccupied());
    EXPECT_EQ(me->steps, 0);
}

TEST_F(ActorWalk, RefusedTargetsAndUnreachedCells) {
    MonsterSprite* me = f.place(at(2, 2), false);
    f.place(at(2, 3), false);
    f.app.step();
    // With two steps (2, 3) is near enough, so what refuses it is its occupant and not the
    // distance.
    f.bs->searchPath(me, 2, true);
    me->steps = 2;
    EXPECT_EQ(me->moveToGrid(f.bs->getGrid(2, 2)), 0);  // its own cell
    EXPECT_EQ(me->moveToGrid(f.bs->getGrid(2, 3)), 0);  // taken
    // Unreached: no path, no walk, but the routine still runs and calls back.
    bool done = false;
    // (5, 9) is 3 rows and 7 columns off, ten steps against the two searched.
    EXPECT_TRUE(me->findPath(f.bs->getGrid(5, 9)).empty());
    EXPECT_EQ(me->moveToGrid(f.bs->getGrid(5, 9), [&] { done = true; }), 0);
    f.app.step(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(me->currPosIndex, at(2, 2));
}

TEST_F(ActorWalk, ANewWalkCancelsTheOldOneWithoutItsBoardChange) {
    MonsterSprite* me = f.place(at(0, 0), false);
    f.app.step();
    f.bs->searchPath(me, 4, true);
    me->steps = 4;
    bool first = false;
    me->moveToGrid(f.bs->getGrid(0, 2), [&] { first = true; });
    // A tenth of a second in, the first walk is under way and the actor is still registered at (0,
    // 0), so the search made from there holds good for the second walk too.
    f.app.advance(0.1);
    me->steps = 4;
    me->moveToGrid(f.bs->getGrid(2, 0));
    // One second is longer than both walks together, so a first walk that had survived would have
    // called back and taken (0, 2) by now.
    f.app.advance(1.0);
    EXPECT_FALSE(first);
    EXPECT_EQ(me->currPosIndex, at(2, 0));
    EXPECT_FALSE(f.bs->getGrid(0, 2)->isOccupied());
}

TEST_F(ActorWalk, AnEpicWalkMovesItsWholeFootprint) {
    // Cell 57 is (3, 9). An epic takes it together with the cell above, the cell to the left and
    // the one above that: 57, 56, 51 and 50.
    MonsterSprite* epic = f.place(57, true, MonsterKind::Epic);
    f.app.step();
    // One step to the left, from 57 to 51. The two footprints overlap in 50 and 51, so the epic's
    // own cells must not count as blocked.
    f.bs->searchPath(epic, 1, true);
    epic->steps = 1;
    EXPECT_EQ(epic->moveToGrid(f.bs->getGrid(3, 8)), 1);
    f.app.advance(0.3);
    EXPECT_EQ(epic->currPosIndex, at(3, 8));
    std::vector<int> held;
    for (MyGrid* g : f.bs->board.grids)
        if (g->getOccupiedObject() == epic) held.push_back(g->index());
    EXPECT_EQ(held, (std::vector<int>{44, 45, 50, 51, 56, 57}));
    for (int c : {44, 45, 50, 51}) EXPECT_TRUE(f.bs->getGrid(c)->isOccupied());
    // The column it left is free again.
    EXPECT_TRUE(f.bs->getGrid(3, 9)->isOccupied());  // still within the new footprint
    EXPECT_FALSE(f.bs->getGrid(1, 9)->isOccupied());
}

TEST_F(ActorWalk, KnockAwayToAFreeCellInRangeNoneFreeAndAnEpicThatStays) {
    MonsterSprite* me = f.place(at(2, 2), false);
    f.app.step();
    // Unlike a walk, this move changes the board at once: the checks below pass without a frame in
    // between, and only the way to the new place on screen takes time.
    me->moveToEmptyPosition(1);
    // Several neighbours are free, so the test reads which one was taken and checks only that it
    // is one step from the old cell.
    const int now = me->currPosIndex;
    EXPECT_NE(now, at(2, 2));
    EXPECT_EQ(f.bs->getGrid(now)->getOccupiedMonster(), me);
    EXPECT_FALSE(f.bs->getGrid(2, 2)->isOccupied());
    EXPECT_EQ(f.bs->getGrid(2, 2)->getDistanceBetween(*f.bs->getGrid(now)), 1);
    // Its new home is the new cell, where the move ends, not where the move's last frame drew it.
    f.app.advance(0.5);
    const eng::Vec2 stand = f.bs->getGrid(now)->getMonsterStandPosition();
    EXPECT_NEAR(me->initialPos.x, stand.x, 1e-4);
    // The actor's home is its centre, which lies half its height above the point where it stands
    // in the cell.
    EXPECT_NEAR(me->initialPos.y, stand.y + me->getSize().y / 2, 1e-4);

    // Boxed in: it stays.
    for (MyGrid* g : f.bs->getGridsWithin(me, 1)) g->setAsOccupied();
    me->moveToEmptyPosition(1);
    EXPECT_EQ(me->currPosIndex, now);
    EXPECT_TRUE(f.app.log().contains("there is no empty position."));

    MonsterSprite* epic = f.place(57, true, MonsterKind::Epic);
    // Range 3 around 57 has free cells, since the ones marked above reach column 4 at the
    // farthest. The epic is not moved even so, and it keeps all four of its cells.
    epic->moveToEmptyPosition(3);
    EXPECT_EQ(epic->currPosIndex, 57);
    for (int c : {50, 51, 56, 57}) EXPECT_EQ(f.bs->getGrid(c)->getOccupiedObject(), epic);
}

TEST_F(ActorWalk, FrontCellsFollowTheFacing) {
    MonsterSprite* me = f.place(at(2, 4), false);
    f.app.step();
    EXPECT_EQ(me->getFrontGrid(), f.bs->getGrid(2, 5));
    me->changeDirection();
    EXPECT_TRUE(me->bRevertDir);
    EXPECT_EQ(me->getFrontGrid(), f.bs->getGrid(2, 3));
    // The line in front leaves out the actor's own cell: facing left from column 4 it is columns 0
    // to 3, four cells. Facing right it would be five, columns 5 to 9, so the count also shows the
    // direction.
    EXPECT_EQ(me->getFrontLineGrids().size(), 4u);
    // Turning toward a point: to its right it faces right again; the same x changes nothing.
    me->autoChangeDirection({me->getCenterPosition().x, 0});
    EXPECT_TRUE(me->bRevertDir);
    me->autoChangeDirection({me->getCenterPosition().x + 1, 0});
    EXPECT_FALSE(me->bRevertDir);
}

// ---- the round and its values

struct ActorValues : ::testing::Test {
    BattleFixture f;
};

TEST_F(ActorValues, ResetRegeneratesByTheSumRatesTakeTheLargestAndAResetTwiceOnlyWarns) {
    MonsterSprite* me = f.place(at(1, 1), false);
    f.app.step();
    give(me, Effect::Type::Revive, 20);
    give(me, Effect::Type::Revive, 30);
    EXPECT_EQ(me->getActualRegenHp(), 50);
    give(me, Effect::Type::Attack_Up, 200);
    give(me, Effect::Type::Attack_Up, 300);
    // Attack_Up counts in thousandths and only the largest is taken: 1 + 300 / 1000 = 1.3, where a
    // sum, as for Revive above, would give 1.5.
    EXPECT_FLOAT_EQ(me->getActualDamageFactor(1), 1.3f);

    // Sixty below full leaves room for the whole 50, so the result, 10 below full, shows the
    // regeneration itself and not the limit at full health.
    me->dataobj->hp = me->dataobj->maxHp - 60;
    me->resetForNextRound();
    EXPECT_EQ(me->getHp(), me->getMaxHp() - 10);
    EXPECT_EQ(me->steps, me->dataobj->maxSteps);
    me->resetForNextRound();
    EXPECT_TRUE(f.app.log().contains("already reset before!"));
}

TEST_F(ActorValues, ApFloorElementsCappedAtTenAndZodiacOnThePlayersSideOnly) {
    MonsterSprite* me = f.place(at(1, 1), false);
    f.app.step();
    me->dataobj->regenAp = 7;
    give(me, Effect::Type::Speed_Down, 1000);
    EXPECT_EQ(me->getActualRegenAp(), 0);
    me->effectList.clear();
    give(me, Effect::Type::Speed_Up, 500);
    // 7 + 7 * 500 / 1000 = 10.5, and the fraction is dropped.
    EXPECT_EQ(me->getActualRegenAp(), 10);

    me->dataobj->elementDic[Const::Element::Fire] = 8;
    give(me, Effect::Type::Enhance_Fire, 5);
    EXPECT_EQ(me->getElementDic()[Const::Element::Fire], 10);

    // Only the side changes between the two readings below: the sign adds 50 to the resistance of
    // the player's actor, and the same actor as an enemy is back at its base.
    me->dataobj->playerZodiac = Const::ZodiacSign::Cancer;
    const int base = me->dataobj->r_physicalResist;
    EXPECT_EQ(me->getActualPhysicalResist(), base + 50);
    me->bEnemy = true;
    EXPECT_EQ(me->getActualPhysicalResist(), base);
}

TEST_F(ActorValues, AnIllusionRefillsStepsButStopsBeforeRegeneration) {
    MonsterSprite* me = f.place(at(1, 1), false);
    f.app.step();
    me->bFake = true;
    // Regeneration would raise the 5 points of health set below, so finding them unchanged after
    // the reset shows that an illusion never gets that far.
    give(me, Effect::Type::Revive, 30);
    me->dataobj->hp = 5;
    const int ap = me->dataobj->ap;
    me->resetForNextRound();
    EXPECT_EQ(me->getHp(), 5);
    EXPECT_EQ(me->dataobj->ap, ap);
    EXPECT_EQ(me->steps, me->dataobj->maxSteps);
}

TEST_F(ActorValues, ChaosFlipsHostileAndFriendAndTheDeadGainNoHp) {
    MonsterSprite* me = f.place(at(1, 1), false);
    MonsterSprite* mate = f.place(at(2, 1), false);
    MonsterSprite* foe = f.place(at(1, 8), true);
    f.app.step();
    EXPECT_TRUE(me->isHostile(foe));
    EXPECT_TRUE(me->isFriend(mate));
    EXPECT_FALSE(me->isHostile(me));
    // Chaos works by being there; its value of 0 plays no part. Only this actor's view turns
    // round: the mate is now hostile to it and the foe a friend, while neither of them carries the
    // effect.
    give(me, Effect::Type::Chaos, 0);
    EXPECT_TRUE(me->isHostile(mate));
    EXPECT_TRUE(me->isFriend(foe));

    // Killed by reflection in its own hit, it must not be healed back under its tomb.
    mate->dataobj->hp = 0;
    // increaseHp gives back the points really gained, so the refusal shows both in the 0 returned
    // and in the health that stays at 0.
    EXPECT_EQ(mate->increaseHp(40), 0);
    EXPECT_EQ(mate->getHp(), 0);
}

// ---- display

struct ActorDisplay : ::testing::Test {
    BattleFixture f;
};

TEST(ActorScale, ABabyOnANormalScreenKeepsTheActorAtNormalScale) {
    BattleFixture f({.deviceSize = {1024, 768}});
    ASSERT_FLOAT_EQ(MonsterSprite::getNormalScale(), 0.75f);
    MonsterSprite* baby = f.place(at(0, 0), false, MonsterKind::Baby);
    // Half of 0.75 is 0.375, but the half is put on the picture alone: the actor keeps 0.75, the
    // picture has 0.5, and the two multiplied give the size shown.
    EXPECT_FLOAT_EQ(baby->getDisplayScale(), 0.375f);
    EXPECT_FLOAT_EQ(baby->transform().localScale.x, 0.75f);
    EXPECT_FLOAT_EQ(baby->sr->transform().localScale.x, 0.5f);
}

TEST_F(ActorDisplay, KindScalesAttackPositionsAndTheTombBar) {
    const float n = MonsterSprite::getNormalScale();
    EXPECT_FLOAT_EQ(n, 0.7f);  // the 1136 x 640 screen is a wide one
    MonsterSprite* baby = f.place(at(0, 0), false, MonsterKind::Baby);
    MonsterSprite* epic = f.place(57, true, MonsterKind::Epic);
    MonsterSprite* me = f.place(at(2, 2), false);
    MonsterSprite* right = f.place(at(2, 3), true);
    MonsterSprite* below = f.place(at(3, 2), true);
    f.app.step();
    EXPECT_FLOAT_EQ(baby->getDisplayScale(), 0.35f);
    // 0.7 * 2.5 = 1.75. For an epic the whole factor sits on the actor's own transform, not on the
    // picture as a baby's does.
    EXPECT_FLOAT_EQ(epic->getDisplayScale(), 1.75f);
    EXPECT_FLOAT_EQ(epic->transform().localScale.x, 1.75f);

    const eng::Vec2 pr = right->getPosition();
    // The attacker comes from the left, so it stops left of the target's centre by half the
    // target's width and the gap of 0.1.
    EXPECT_FLOAT_EQ(me->getAttackPos(right, 0.1f).x, pr.x - right->getSize().x / 2 - 0.1f);
    const eng::Vec2 pb = below->getPosition();
    EXPECT_FLOAT_EQ(me->getAttackPos(below, 0).y, pb.y + below->getSize().y / 2);
    EXPECT_EQ(me->getAttackPos(nullptr, 0), (eng::Vec2{0, 0}));

    // A tomb of HP -20 out of 50: its remaining strength, in purple.
    me->dataobj->maxHp = 50;
    me->dataobj->hp = -20;
    me->showHealthBar(2, false);
    auto* bar = me->healthBar->get<eng::SpriteRenderer>();
    EXPECT_EQ(bar->color.r, MonsterSprite::TOMB_BAR_COLOR.r);
    // (50 - 20) / 50 = 0.6 of the bar's full width. The health of a tomb runs below zero, so its
    // strength is counted up from minus the maximum.
    EXPECT_NEAR(me->healthBar->transform().localScale.x, 0.6f * me->defaultHpBarScale.x, 1e-5);
}

TEST_F(ActorDisplay, AShakeWhileMovingReturnsZeroWithoutItsCallback) {
    MonsterSprite* me = f.place(at(2, 2), false);
    f.app.step();
    me->moveTo(me->getPosition() + eng::Vec2{1, 0}, {}, 0.5f);
    bool called = false;
    EXPECT_FLOAT_EQ(me->shake(1, [&] { called = true; }, 0.3f), 0);
    f.app.advance(0.6);
    // By 0.6 s the move of 0.5 s has ended and the callback has still not come: a refused shake is
    // dropped, not put off. The 0 returned is what tells the caller.
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(me->shake(1, [&] { called = true; }, 0.3f), 0.3f);
    f.app.advance(0.5);
    EXPECT_TRUE(called);
}

TEST_F(ActorDisplay, AShakeMovesThePictureAndLeavesTheActorWhereItStands) {
    MonsterSprite* me = f.place(at(2, 2), false);
    f.app.step();
    const eng::Vec2 home = me->getCenterPosition();
    const eng::Vec3 picture = me->sr->transform().localPosition;
    me->shake(3, {}, 0.2f);
    float moved = 0;
    for (int i = 0; i < 8; ++i) {
        f.app.step();
        EXPECT_EQ(me->getCenterPosition().x, home.x);
        moved = std::max(moved, std::abs(me->sr->transform().localPosition.x - picture.x));
    }
    EXPECT_GT(moved, 0.1f);
    f.app.advance(0.2);
    // Compared exactly: the picture is put back to its old place and not left at the last offset,
    // or repeated shakes would let it drift away from its actor.
    EXPECT_EQ(me->sr->transform().localPosition.x, picture.x);
}

TEST(ActorDisplayOff, ACapturedActorAndABrokenTombFadeAwayAndGoAsWhenDrawn) {
    // The fade's callback comes on the same terms with the display off as with it: at the fade's
    // end, for an actor already marked for removal too, so both go away in both.
    struct Case {
        const char* what;
        void (*remove)(MonsterSprite&);
    };
    const Case cases[] = {
        {"captured", [](MonsterSprite& ms) { ms.setAsCaptured(); }},
        {"tomb broken", [](MonsterSprite& ms) { ms.onTombDestroyed(); }},
    };
    for (const Case& c : cases)
        for (bool display : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (display ? " drawn" : " bare"));
            BattleFixture f;
            MonsterSprite::setDisplayEnabled(display);
            MonsterSprite* foe = f.place(at(1, 6), true);
            f.place(at(3, 6), true);  // the battle goes on
            f.place(at(2, 2), false);
            f.app.step();
            // This reference turns false once the actor is destroyed, so it can be asked when the
            // plain pointer foe must no longer be used.
            eng::Ref<MonsterSprite> ref(foe);
            c.remove(*foe);
            // Still there at 0.9 s, gone at 1.3 s: the end of the fade lies between the two in all
            // four runs.
            f.app.advance(0.9);
            EXPECT_TRUE(ref);
            f.app.advance(0.4);
            EXPECT_FALSE(ref);
            // TempData is reached through a static Instance, and a captured monster left in its
            // list could be carried into the next run.
            if (TempData* td = TempData::Instance()) td->tmpCapturedMonsters.clear();
            MonsterSprite::setDisplayEnabled(true);
        }
}

TEST(ActorDisplayOff, TheSameSecondsCallbacksFacingAndPositions) {
    auto run = [](bool display) {
        BattleFixture f;  // its set-up resets the switch: set after it
        MonsterSprite::setDisplayEnabled(display);
        eng::Random::seed(5);
        MonsterSprite* me = f.place(at(0, 0), false);
        f.place(at(2, 3), true);
        f.app.step();
        std::vector<std::string> trace;
        // Drawn, the search also offers the cells; bare, it only computes. The steps it leaves on
        // the cells must be the same, or the two walks would part here.
        f.bs->searchPath(me, 4, !display);
        me->steps = 4;
        me->moveToGrid(f.bs->getGrid(1, 2), [&] { trace.push_back("walked"); });
        me->fadeTo(0.5f, 0.3f, [&] { trace.push_back("faded"); });
        trace.push_back("shake " + std::to_string(me->shake(1, [&] { trace.push_back("shaken"); }, 0.2f)));
        f.app.advance(1.0);
        me->moveToEmptyPosition(2);
        f.app.advance(0.5);
        const eng::Vec2 p = me->getCenterPosition();
        // The position is cut to hundredths of a unit. The next random number is added because it
        // shows whether one run drew more numbers than the other, even where all else agrees.
        trace.push_back("at " + std::to_string(me->currPosIndex) + " " + std::to_string(int(p.x * 100)) + "," +
                        std::to_string(int(p.y * 100)) + (me->bRevertDir ? " left" : " right") + " next " +
                        std::to_string(eng::Random::next()));
        MonsterSprite::setDisplayEnabled(true);
        return trace;
    };
    // The two runs may be evaluated in either order. Each builds its own battle and seeds the
    // generator itself, so the order does not matter.
    EXPECT_EQ(run(true), run(false));
}

// An actor made straight in a layer stands as one made as usual and then moved there: same parent,
// place among the layer's children, local transform, look and start; whatever the layers' state.
TEST(ActorCreation, MadeStraightInTheObjectLayerEndsAsMadeAndMovedThere) {
    struct Case {
        const char* what;
        eng::Vec3 objectLayerAt, characterLayerAt;
        bool characterLayerActive;
    };
    for (const Case& c : {Case{"both layers at the origin", {}, {}, true},
                          Case{"the object layer moved", {1.5f, -2, 0.25f}, {}, true},
                          Case{"the character layer moved", {}, {-3, 0.5f, 0}, true},
                          Case{"the character layer hidden", {}, {}, false}}) {
        SCOPED_TRACE(c.what);
        BattleFixture f;
        eng::Transform& objects = *f.bs->objectLayer;
        eng::Transform& characters = *f.bs->characterLayer;
        objects.localPosition = c.objectLayerAt;
        characters.localPosition = c.characterLayerAt;
        characters.gameObject().setActive(c.characterLayerActive);
        const eng::GameObject& tmpl = *f.bs->monsterTemplate;
        MonsterPtr usual = Monster::getInstance(MonsterType::Treant, 5, MonsterKind::Baby);
        MonsterPtr straight = Monster::getInstance(MonsterType::Treant, 5, MonsterKind::Baby);
        MonsterSprite* moved = nullptr;
        // With the template at hand the callback comes before createInstance returns, so the
        // pointer can be tested right after the call.
        MonsterSprite::createInstance(usual, &tmpl, [&](MonsterSprite* ms) { moved = ms; });
        ASSERT_NE(moved, nullptr);
        // The usual actor is moved into the layer before the other is made. That fixes the order
        // looked for below: moved second to last, made last.
        moved->transform().setParent(&objects);
        MonsterSprite* made = MonsterSprite::createInstanceIn(straight, tmpl, objects);
        ASSERT_NE(made, nullptr);
        made->transform().setParent(&objects);  // as its caller does: a move only when it was made elsewhere
        f.app.step();

        EXPECT_EQ(made->dataobj, straight);
        EXPECT_EQ(made->transform().parent(), &objects);
        ASSERT_GE(objects.childCount(), 2u);
        EXPECT_EQ(objects.childAt(objects.childCount() - 2), &moved->transform());
        EXPECT_EQ(objects.childAt(objects.childCount() - 1), &made->transform());
        EXPECT_EQ(made->transform().localPosition, moved->transform().localPosition);
        EXPECT_EQ(made->transform().localScale, moved->transform().localScale);
        EXPECT_EQ(made->transform().localRotationZ, moved->transform().localRotationZ);
        EXPECT_EQ(made->sr->sprite, moved->sr->sprite);
        EXPECT_EQ(made->sr->transform().localScale, moved->sr->transform().localScale);
        EXPECT_EQ(made->gameObject().activeInHierarchy(), moved->gameObject().activeInHierarchy());
        EXPECT_EQ(made->started(), moved->started());
    }
}

TEST(ActorOutsideBattle, AnActorForTheDetailsScreenSkipsEveryBattleCall) {
    eng::TestApp app;
    homeSeenBefore();
    app.loadScene("HomeScene");
    app.step(2);
    MonsterSprite* made = nullptr;
    MonsterSprite::createInstance(MonsterType::Treant, 3, nullptr, [&](MonsterSprite* ms) { made = ms; });
    EXPECT_EQ(made, nullptr);  // the template arrives in a later frame
    app.step(3);
    ASSERT_NE(made, nullptr);
    // With no battle scene, bs is empty, and the questions about cells and enemies answer null or
    // false instead of reaching into a board.
    EXPECT_FALSE(made->bs);
    EXPECT_EQ(made->getCurrGrid(), nullptr);
    EXPECT_EQ(made->getFrontGrid(), nullptr);
    EXPECT_FALSE(made->isNearbyEnemy());
    EXPECT_FALSE(made->isAbleToPerformTalent());
    made->moveToEmptyPosition(2);
    EXPECT_TRUE(app.log().contains("battle scene is null!"));
    made->didClick();
    EXPECT_EQ(made->increaseHp(5), 0);  // at full health: nothing to gain, nothing shown
}

TEST_F(ActorDisplay, AStoppedBlinkEndsOnlyTheActorsOwnTweensSoASlidingDialogStillShows) {
    MonsterSprite* me = f.place(at(2, 2), false);
    MonsterSprite* other = f.place(at(3, 3), false);
    f.app.step();
    eng::GameObject* canvas = eng::findActive("UICanvas");
    ASSERT_NE(canvas, nullptr);
    auto* dlg = &uitest::element(canvas, "SlidingDialog", {100, 100, 400, 300})->add<MyDialog>();
    bool shown = false;
    dlg->didShowCB = [&](MyDialog*) { shown = true; };
    me->blink();
    // Two tweens of others run beside the blink, this move and the dialog's slide, and both are
    // under way when it is stopped.
    other->moveTo(other->getPosition() + eng::Vec2{1, 0}, {}, 0.4f);
    ASSERT_TRUE(dlg->show());  // slides in
    f.app.step(2);
    me->stopBlink();
    EXPECT_EQ(me->sr->color, eng::Color::white());
    f.app.advance(0.6);
    // didShowCB comes at the end of the slide. Had stopBlink ended every tween, it would not come
    // and the dialog would go on counting as animating.
    EXPECT_TRUE(shown);
    EXPECT_FALSE(dlg->isAnimating());
    // Another actor's walk went on to its end as well.
    EXPECT_NEAR(other->getCenterPosition().x, f.bs->getGrid(3, 3)->centre.x + 1, 1e-4);
}

TEST_F(ActorDisplay, DrawingOrderOfItsPartsAndAuraParticlesKeepTheirOwn) {
    MonsterSprite* me = f.place(at(2, 2), true);
    f.app.step();
    eng::GameObject* aura = eng::create("pe_aura_1", me->effectLayer.get());
    auto& auraSr = aura->add<eng::SpriteRenderer>();
    auraSr.sortingOrder = 7;
    eng::GameObject* fx = eng::create("smoke", me->effectLayer.get());
    auto& fxSr = fx->add<eng::SpriteRenderer>();
    // One number sets all the parts: the icons, the health bar and the plain effect go one above
    // it to 501, the tomb nine below to 491, the shadow ten below to 490. The aura is passed over
    // and stays at 7.
    me->setSortingOrder(500);
    EXPECT_EQ(me->getSortingOrder(), 500);
    EXPECT_EQ(me->getAnimSortingOrder(), 501);
    EXPECT_EQ(me->iconEnemy->sortingOrder, 501);
    EXPECT_EQ(me->iconSummoned->sortingOrder, 501);
    EXPECT_EQ(me->tomb->sortingOrder, 491);
    EXPECT_EQ(me->shadow->sortingOrder, 490);
    EXPECT_EQ(me->healthBar->get<eng::SpriteRenderer>()->sortingOrder, 501);
    EXPECT_EQ(fxSr.sortingOrder, 501);
    EXPECT_EQ(auraSr.sortingOrder, 7);
    // Its own cell as target: the target's own position.
    EXPECT_EQ(me->getAttackPos(me, 0.3f), me->getPosition());
}

TEST_F(ActorWalk, PathTiesGoByLeftRightDownUpFromTheTargetBackAndTheSceneOffersTheCurrentMonster) {
    MonsterSprite* me = f.place(at(2, 0), false);
    f.app.step();
    f.bs->searchPath(me, 2, true);
    // Two routes of two steps to (3, 1): seen from the target, Left (3, 0) comes before Up (2, 1).
    const auto path = me->findPath(f.bs->getGrid(3, 1));
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0], f.bs->getGrid(3, 0));
    EXPECT_EQ(path[1], f.bs->getGrid(3, 1));

    f.bs->currMonster = me;
    // One step now, though the search above was made with two: enableGrids goes by the steps the
    // current monster has left, so (2, 2), two cells away, is not offered.
    me->steps = 1;
    f.bs->enableGrids();
    for (MyGrid* g : f.bs->getNearbyGrids(me)) EXPECT_TRUE(g->colliderEnabled) << g->ToString();
    EXPECT_FALSE(f.bs->getGrid(2, 2)->colliderEnabled);
    ASSERT_NE(f.bs->btnFinishMove.get(), nullptr);
    EXPECT_TRUE(f.bs->btnFinishMove->activeSelf());
}

TEST_F(ActorValues, EffectsHoldTheirActorsWeaklyAGoneCasterOrOwnerIsSafe) {
    MonsterSprite* owner = f.place(at(1, 1), false);
    MonsterSprite* caster = f.place(at(1, 8), true);
    f.app.step();
    auto mark = Effect::getInstance(owner, Effect::Type::Death_Mark, 2, 0);
    mark->caster = caster;
    eng::destroy(&caster->gameObject());
    f.app.step();
    EXPECT_FALSE(mark->caster);
    mark->unaffect();  // the mark ends in nobody's name: the owner still dies of it
    EXPECT_TRUE(owner->bWillDead);
    f.app.advance(1.1);
    EXPECT_FALSE(owner->isAlive());

    auto stun = Effect::getInstance(owner, Effect::Type::Stunned, 2, 100);
    eng::destroy(&owner->gameObject());
    f.app.step();
    // With the owner gone there is nobody left to release from the stun, so the call ends with a
    // line in the log.
    stun->unaffect();
    EXPECT_TRUE(f.app.log().contains("owner or ownerSprite is null!"));
}

TEST_F(ActorDisplay, ABabyEnemyShowsItsIconAndItsNameInTheColourOfItsStars) {
    MonsterSprite* baby = f.place(at(1, 8), true, MonsterKind::Baby);
    MonsterSprite* mate = f.place(at(1, 1), false);
    f.app.step();
    baby->dataobj->custName = "Pip";
    baby->dataobj->stars = 3;
    baby->updateDisplay();
    mate->updateDisplay();
    EXPECT_TRUE(baby->iconEnemy->gameObject().activeSelf());
    EXPECT_FALSE(mate->iconEnemy->gameObject().activeSelf());
    ASSERT_TRUE(baby->lblName->activeSelf());
    auto* label = baby->lblName->get<eng::MeshText>();
    EXPECT_EQ(label->text, "Pip");
    EXPECT_EQ(label->color, eng::Color::fromBytes(75, 238, 86));
    EXPECT_NE(baby->gameObject().get<MyShaker>(), nullptr);
    EXPECT_EQ(mate->gameObject().get<MyShaker>(), nullptr);
}
