// The player's commands on the battle scene: what each action needs, the ring and its lists, the
// ability dispatch, the target choice and the area confirmation, walking by taps, the rage gauge,
// the arrow, and the battle-wide controls with the camera, the message line and the help panel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/SmoothCamera2D.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using battle_test::BattleFixture;
using Action = MonsterSprite::Action;

namespace {

// A battle with its flow stopped, the player's turn, and actors that stand in the side lists.
struct Commands : BattleFixture {
    // English is stored first and then selected, because the tests compare growls, messages and
    // labels with literal English strings. The two flags are set by hand afterwards, so a test can
    // give commands at once without waiting for the battle's opening.
    explicit Commands(eng::TestOptions opt = {}) : BattleFixture(opt) {
        UserPref::setLanguageCode("en");
        LocalizationManager::instance().selectStoredLanguage();
        // Past the start's animation, in the player's turn.
        bs->bAnimating = false;
        bs->bPlayerTurn = true;
    }
    // Puts a neutral monster on a cell and into the list of its side. It gets 3 steps and 100 AP,
    // which covers the 10 AP of an attack and the 5 AP of a defence, so a test that needs a
    // shortage lowers the values afterwards. The order of joining matters: in the tests with two
    // own monsters, the one joined first is the one commanded first.
    MonsterSprite* join(int row, int col, bool enemy) {
        MonsterSprite* ms = place(cellOf(row, col), enemy);
        battle_test::neutral(ms);
        ms->bActive = true;
        ms->steps = 3;
        ms->dataobj->ap = 100;
        (enemy ? bs->enemies : bs->monsters).emplace_back(ms);
        return ms;
    }
    // ms becomes the commanded monster (it must be the first that can be).
    MonsterSprite* command(MonsterSprite* ms) {
        // The battle itself picks the monster and the check confirms the pick. It is an EXPECT
        // because the fatal ASSERT macros of GoogleTest cannot be used in a function that returns
        // a value; after a mismatch the test therefore goes on with ms.
        bs->focusNextMonster();
        EXPECT_EQ(bs->currMonster.get(), ms);
        return ms;
    }
    // Adds an active skill, whatever mode the type comes with. The target number decides the step
    // that follows its choice: 0 is the caster itself, 1 a single target, 999 everything in range
    // after a confirmation, and -1 the dead. doSelectSkill takes the index in this list, so the
    // first skill given is number 0.
    SkillPtr giveSkill(MonsterSprite* ms, SkillType type, int targetNumber, int range) {
        SkillPtr s = Skill::getInstance(type, 1, ms->dataobj.get());
        s->mode = SkillWorkingMode::Active;
        s->targetNumber = targetNumber;
        s->range = range;
        s->cost = 10;
        s->ownerSprite = ms;
        ms->dataobj->skills.push_back(s);
        return s;
    }
    // Works as giveSkill does and uses the same target numbers. MP is raised to 999, so that a
    // test about range, target or silence is not decided by the price of the magic.
    MagicPtr giveMagic(MonsterSprite* ms, MagicType type, int targetNumber, int range) {
        MagicPtr m = Magic::getInstance(type, 1, ms->dataobj.get());
        m->targetNumber = targetNumber;
        m->range = range;
        m->ownerSprite = ms;
        ms->dataobj->magics.push_back(m);
        ms->dataobj->mp = 999;
        return m;
    }
    // Replaces any talent the monster had. The owner is filled in by hand here, whereas skills and
    // magics receive it from getInstance. Choosing the talent from the ring also needs full rage,
    // which the caller sets through ragePts.
    void giveTalent(MonsterSprite* ms, int targetNumber, int range) {
        ms->dataobj->talent = Talent::getInstance(TalentType::Heavy_Strike);
        Talent& t = *ms->dataobj->talent;
        t.level = 1;
        t.owner = ms->dataobj.get();
        t.ownerSprite = ms;
        t.cost = 10;
        t.targetNumber = targetNumber;
        t.range = range;
    }
    // Puts a bare effect straight on the list with its type as the one value set, so it counts
    // from the next check on without an attack or a magic to cause it.
    static void addEffect(MonsterSprite* ms, Effect::Type type) {
        auto e = std::make_shared<Effect>();
        e->type = type;
        ms->effectList.push_back(e);
    }
    // Plays frames for up to one second until a growl exists, since it need not be there in the
    // frame of the refusal. Without one the result is an empty string, so the comparison in the
    // test fails instead of a null being followed. A growl that is still held from before
    // satisfies the wait too.
    std::string growlText() {
        app.runUntil([&] { return bool(bs->growlDlg); }, 1.0);
        if (!bs->growlDlg || !bs->growlDlg->textObj) return {};
        return MyUtils::getTextFromComponent(bs->growlDlg->textObj->get<eng::Text>()).value_or("");
    }
    eng::GameObject* ringButton(const char* name) { return bs->actButtonsPanel->child(name); }
    // A missing object or one without a Button counts as not interactable. An EXPECT_FALSE on this
    // therefore says little alone; the tests pair it with an EXPECT_TRUE on the same button in its
    // other state.
    bool interactable(eng::GameObject* g) { return g && g->get<eng::Button>() && g->get<eng::Button>()->interactable; }
};

// Commands stays separate from the GoogleTest base so that the flight and camera tests can build
// several battles in one test, each with its own seed or screen size.
class CommandTest : public ::testing::Test, public Commands {};

}  // namespace

// ---- availability and refusals

TEST_F(CommandTest, EachActionIsOfferedByItsAPAndWhatStandsBesideTheMonster) {
    // The setup receives the test and the monster as arguments, so the lambdas of the table need
    // no captures and act on whichever battle the loop has prepared.
    struct Case {
        const char* what;
        Action act;
        std::function<void(CommandTest&, MonsterSprite*)> setUp;
        bool offered;
    };
    // The monster stands on (2, 2), so (2, 3) is the cell beside it. Limits are tested from both
    // sides where they are exact: 4 and 5 AP for Defend, 99 and 100 for the rage. Tombs, which are
    // monsters with 0 HP, and obstacles are good for Attack but not for Capture.
    const Case cases[] = {
        {"rest with no AP", Action::Rest, [](CommandTest&, MonsterSprite* me) { me->dataobj->ap = 0; }, true},
        {"attack with 9 AP", Action::Attack, [](CommandTest& t, MonsterSprite* me) { t.join(2, 3, true); me->dataobj->ap = 9; }, false},
        {"attack beside an enemy", Action::Attack, [](CommandTest& t, MonsterSprite*) { t.join(2, 3, true); }, true},
        {"attack beside nothing", Action::Attack, [](CommandTest&, MonsterSprite*) {}, false},
        {"attack beside a tomb", Action::Attack,
         [](CommandTest& t, MonsterSprite*) { t.join(2, 3, true)->dataobj->hp = 0; }, true},
        {"capture beside a tomb", Action::Capture,
         [](CommandTest& t, MonsterSprite*) { t.join(2, 3, true)->dataobj->hp = 0; }, false},
        {"attack beside an obstacle", Action::Attack,
         [](CommandTest& t, MonsterSprite*) { t.bs->createObstacle(t.bs->getGrid(2, 3), Obstacle::Type::Rock_1); }, true},
        {"capture beside an obstacle", Action::Capture,
         [](CommandTest& t, MonsterSprite*) { t.bs->createObstacle(t.bs->getGrid(2, 3), Obstacle::Type::Rock_1); }, false},
        {"capture beside an enemy", Action::Capture, [](CommandTest& t, MonsterSprite*) { t.join(2, 3, true); }, true},
        {"defend with 4 AP", Action::Defend, [](CommandTest&, MonsterSprite* me) { me->dataobj->ap = 4; }, false},
        {"defend with 5 AP", Action::Defend, [](CommandTest&, MonsterSprite* me) { me->dataobj->ap = 5; }, true},
        {"skill without active skills", Action::Skill, [](CommandTest&, MonsterSprite* me) { me->dataobj->ap = 999; }, false},
        {"skill with one", Action::Skill,
         [](CommandTest& t, MonsterSprite* me) { t.giveSkill(me, SkillType::Grab, 1, 1); }, true},
        {"magic castable", Action::Magic,
         [](CommandTest& t, MonsterSprite* me) { t.giveMagic(me, MagicType::Fireball, 1, 3); }, true},
        {"magic while silent", Action::Magic,
         [](CommandTest& t, MonsterSprite* me) {
             // The same magic as in the case before, so the Silent effect is the sole difference
             // between offered and refused.
             t.giveMagic(me, MagicType::Fireball, 1, 3);
             addEffect(me, Effect::Type::Silent);
         },
         false},
        {"talent below full rage", Action::Talent,
         [](CommandTest& t, MonsterSprite* me) {
             // The talent is the same in both rage cases; one point of rage, 99 against 100, turns
             // the answer.
             t.giveTalent(me, 1, 1);
             t.bs->ragePts = 99;
         },
         false},
        {"talent at full rage", Action::Talent,
         [](CommandTest& t, MonsterSprite* me) {
             t.giveTalent(me, 1, 1);
             t.bs->ragePts = 100;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one battle, so the board is emptied and a frame is played before the
        // next monster joins on the same cell.
        battle_test::clearBattle(*bs);
        app.step();
        MonsterSprite* me = join(2, 2, false);
        // The surroundings and the AP are prepared before the monster is commanded. The question
        // is then put to checkActionAvailable directly, so no button is pressed and no action
        // starts.
        c.setUp(*this, me);
        command(me);
        EXPECT_EQ(bs->checkActionAvailable(me, c.act), c.offered);
    }
}

TEST_F(CommandTest, RefusalsGrowlAndChangeNothing) {
    MonsterSprite* me = command(join(2, 2, false));
    me->steps = 3;
    // Attack with nothing beside: the growl names the action, with the small error sound.
    EXPECT_FALSE(bs->doClickActionButton(Action::Attack));
    EXPECT_EQ(growlText(), "Attack cannot be used now.");
    EXPECT_EQ(app.audio().playCount("error_sound"), 1);
    // A refused action does not end the move: the steps are still 3. An accepted one does spend
    // them, as the target choice test shows after its Attack.
    EXPECT_EQ(me->steps, 3);
    // Outside the player's turn, or once the monster has an action, a click is refused.
    bs->bPlayerTurn = false;
    EXPECT_FALSE(bs->doClickActionButton(Action::Rest));
    EXPECT_TRUE(app.log().contains("currMonster is null!"));
    bs->bPlayerTurn = true;

    // AP short at assignment: the big error sound, and the target choice stays open.
    MonsterSprite* foe = join(2, 3, true);
    // With an enemy now beside the monster, the same click that was refused above is accepted and
    // opens the target choice.
    ASSERT_TRUE(bs->doClickActionButton(Action::Attack));
    EXPECT_TRUE(bs->bSelectingTarget);
    // The AP falls after the button has accepted the action. With 5 AP the button itself would
    // refuse, since Attack needs 10, and the second check, made when the target is clicked, would
    // not be reached.
    me->dataobj->ap = 5;
    bs->onClickObject(foe);
    app.step();
    EXPECT_EQ(app.audio().playCount("error_big_sound"), 1);
    EXPECT_EQ(me->action, Action::Unknown);
    EXPECT_TRUE(bs->bSelectingTarget);
    EXPECT_TRUE(foe->isSelectable());
    EXPECT_EQ(growlText(), "Not enough AP.");
    // Enough AP: the target is taken, the choice closes and the monster acts.
    me->dataobj->ap = 100;
    bs->onClickObject(foe);
    // The action and target are set within the click itself, so no frame is played before these
    // checks.
    EXPECT_EQ(me->action, Action::Attack);
    EXPECT_EQ(me->targetObj.get(), foe);
    EXPECT_FALSE(bs->bSelectingTarget);
    EXPECT_TRUE(bs->processMonsterActionRoutine.running());
}

TEST_F(CommandTest, ZWhileTheCellsShowRestsAtOnceAndStillTakesThePickUp) {
    MonsterSprite* me = join(2, 2, false);
    // The pick-up lies on the cell where the monster already stands. Resting in place must still
    // end the move in the normal way, because that is where the object is collected.
    bs->createConsumableObj(bs->getGrid(2, 2), ConsumableObject::Type::IncrRage);
    command(me);
    // Steps left and a visible finish button show that the battle is still in the phase where
    // cells are offered. Otherwise Z would be tested with the ring open.
    ASSERT_GT(me->steps, 0);
    ASSERT_TRUE(bs->btnFinishMove->activeSelf());
    app.input().key(eng::Key::Z);
    app.step(2);
    EXPECT_EQ(me->steps, 0);
    EXPECT_EQ(me->action, Action::Rest);
    // The pick-up is worth 50 points of rage. A key that rested without going through the end of
    // the move would leave the gauge without them.
    EXPECT_EQ(bs->ragePts, 50);
    EXPECT_FALSE(bs->btnFinishMove->activeSelf());
}

// ---- the ring and its lists

TEST_F(CommandTest, TheRingKeepsInsideTheRightEdgeAndAShowSoonAfterAHideStays) {
    MonsterSprite* me = command(join(2, 2, false));
    // At x = 2 the ring sits on the monster; at x = 9 it would pass the right edge and is held at
    // 8.7. Both calls return 0.4, the seconds that the unfolding takes.
    for (auto [x, expected] : {std::pair{2.0f, 2.0f}, std::pair{9.0f, 8.7f}}) {
        me->transform().setPosition({x, 0, 0});
        EXPECT_FLOAT_EQ(bs->showActionPerformPanel(me), 0.4f);
        EXPECT_NEAR(bs->actionPerformPanel->transform().position().x, expected, 1e-3);
    }
    // The buttons unfold to their designed places in 0.4 s.
    eng::GameObject* attack = ringButton("Attack");
    // Right after the call the buttons are still folded together at x = 0, so a tap position must
    // not be read from them until the 0.4 s are over.
    EXPECT_EQ(attack->transform().localPosition.x, 0);
    app.advance(0.45);
    EXPECT_EQ(attack->transform().localPosition, bs->actionBtnPosDic["Attack"]);
    // One sound for each of the two shows in the loop above.
    EXPECT_EQ(app.audio().playCount("ui_object_shifting_sound"), 2);

    // The hide needs 0.2 s and is interrupted after 0.1 s by a new show. At 0.4 s in total the old
    // hide would long have switched the panel off, so a panel that is still active proves the show
    // cancelled it.
    EXPECT_FLOAT_EQ(bs->hideActionPerformPanel(false), 0.2f);
    app.advance(0.1);
    bs->showActionPerformPanel(me);
    app.advance(0.3);
    EXPECT_TRUE(bs->actionPerformPanel->activeSelf());
    // With true the hide is immediate: no time is returned and the panel is off before the next
    // frame. The null monster below likewise returns 0, with a line in the log.
    EXPECT_FLOAT_EQ(bs->hideActionPerformPanel(true), 0);
    EXPECT_FALSE(bs->actionPerformPanel->activeSelf());
    EXPECT_EQ(bs->showActionPerformPanel(nullptr), 0);
    EXPECT_TRUE(app.log().contains("ms is null!"));
}

TEST_F(CommandTest, TheListsSizeClampAndGreyTheirRows) {
    MonsterSprite* me = join(2, 2, false);
    join(2, 9, true);  // out of every reach
    giveSkill(me, SkillType::Grab, 1, 1);  // no target in reach: greyed
    // Target number 0 means the caster itself, so this row needs nobody in reach and stays enabled
    // beside the greyed one.
    SkillPtr self = giveSkill(me, SkillType::Bite, 0, 0);
    // A name that matches no icon, so the row has to fall back to the question mark checked below.
    self->iconName = "no_such_icon";
    giveMagic(me, MagicType::Fireball, 1, 1);  // out of reach, still offered
    command(me);
    // Ending the move brings up the ring, from which the list is then opened.
    bs->finishMove();
    app.step();
    ASSERT_TRUE(bs->doClickActionButton(Action::Skill));
    eng::GameObject* panel = bs->skillsPanel.get();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_TRUE(bs->actionMask->activeSelf());
    eng::GameObject* display = panel->child("Display Panel");
    ASSERT_EQ(display->transform().childCount(), 2u);
    // The panel grows with its rows: each takes the template's height plus a gap of 5, less the
    // gap after the last. With a height of 40, two rows would give 2 * 45 - 5 = 85.
    const float h = eng::uiRectOf(*panel->child("Template Block"))->size().y;
    EXPECT_FLOAT_EQ(eng::uiRectOf(*panel)->sizeDelta().y, 2 * (h + 5) - 5);
    eng::GameObject* first = display->child("Block 1");
    eng::GameObject* second = display->child("Block 2");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->get<MyButton>(), nullptr);  // greyed: no button
    EXPECT_EQ(first->child("Name")->get<eng::Text>()->color, BattleScene::DISABLED_TEXT_COLOR);
    ASSERT_NE(second->get<MyButton>(), nullptr);
    // The button carries the index in the monster's skill list, counted from 0, while the blocks
    // are named from 1. Block 2 therefore sends 1, and the greyed skill before it still takes up
    // its index.
    EXPECT_EQ(second->get<MyButton>()->targetMethodParam, 1);
    EXPECT_EQ(second->child("Mask/Image")->get<eng::Image>()->sprite->name, "T_Flat_Question_icon_white");
    // The other buttons are dimmed; the mask closes the list and gives them back.
    EXPECT_FALSE(interactable(ringButton("Rest")));
    bs->onClickActionPanelMask();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(interactable(ringButton("Rest")));

    ASSERT_TRUE(bs->doClickActionButton(Action::Magic));
    eng::GameObject* magicRow = bs->magicsPanel->child("Display Panel/Block 1");
    ASSERT_NE(magicRow, nullptr);
    EXPECT_NE(magicRow->get<MyButton>(), nullptr);
    EXPECT_EQ(magicRow->get<MyButton>()->targetMethodParam, 0);

    // The clamps, on a close view: never below the screen's foot, never past its right edge.
    bs->getCamera()->orthoSize = 3;
    const eng::Vec2 world = MyUtils::getWorldSize();
    // A monster far beyond the lower right corner pushes the ring and the list against both limits
    // at once. The list then stops 0.2 to the right of half the world's width and 0.1 above the
    // lower edge.
    me->transform().setPosition({world.x, -world.y, 0});
    bs->showActionPerformPanel(me);
    bs->showSkillsPanel(me);
    EXPECT_NEAR(panel->transform().position().x, world.x / 2 + 0.2f, 1e-3);
    EXPECT_NEAR(panel->transform().position().y, 0.1f - world.y / 2, 1e-3);
}

TEST_F(CommandTest, EachTargetRuleOfAnAbilityOpensItsOwnStep) {
    // The three results tell the possible next steps apart: the ability is assigned at once, the
    // area waits for a confirmation, or a target has to be chosen. At most one of them is expected
    // in a case.
    struct Case {
        const char* what;
        std::function<void(CommandTest&, MonsterSprite*)> choose;
        Action assignedAfterAFifthOfASecond;  // Unknown: nothing assigned
        bool confirmShown, choosing;
    };
    // The target number alone decides the outcome, in the same way for skills, magics and the
    // talent: 999 shows the confirmation, 0 assigns the action, 1 opens the choice. The skill with
    // -1 opens a choice as well, even though no tomb stands on this board.
    const Case cases[] = {
        {"skill on all", [](CommandTest& t, MonsterSprite* me) { t.giveSkill(me, SkillType::Grab, 999, 2); t.bs->doSelectSkill(0); },
         Action::Unknown, true, false},
        {"skill on the dead", [](CommandTest& t, MonsterSprite* me) { t.giveSkill(me, SkillType::Resurrect, -1, 2); t.bs->doSelectSkill(0); },
         Action::Unknown, false, true},
        {"skill on one", [](CommandTest& t, MonsterSprite* me) { t.giveSkill(me, SkillType::Grab, 1, 1); t.bs->doSelectSkill(0); },
         Action::Unknown, false, true},
        {"skill on itself", [](CommandTest& t, MonsterSprite* me) { t.giveSkill(me, SkillType::Grab, 0, 0); t.bs->doSelectSkill(0); },
         Action::Skill, false, false},
        {"magic on all", [](CommandTest& t, MonsterSprite* me) { t.giveMagic(me, MagicType::Fireball, 999, 3); t.bs->doSelectMagic(0); },
         Action::Unknown, true, false},
        {"magic on itself", [](CommandTest& t, MonsterSprite* me) { t.giveMagic(me, MagicType::Fireball, 0, 0); t.bs->doSelectMagic(0); },
         Action::Magic, false, false},
        {"magic on one", [](CommandTest& t, MonsterSprite* me) { t.giveMagic(me, MagicType::Fireball, 1, 3); t.bs->doSelectMagic(0); },
         Action::Unknown, false, true},
        {"talent on all", [](CommandTest& t, MonsterSprite* me) { t.giveTalent(me, 999, 2); t.bs->doSelectTalent(); },
         Action::Unknown, true, false},
        {"talent on itself", [](CommandTest& t, MonsterSprite* me) { t.giveTalent(me, 0, 0); t.bs->doSelectTalent(); },
         Action::Talent, false, false},
        {"talent on one", [](CommandTest& t, MonsterSprite* me) { t.giveTalent(me, 1, 1); t.bs->doSelectTalent(); },
         Action::Unknown, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        battle_test::clearBattle(*bs);
        // Hidden by hand, so that a confirmation opened by an area case cannot be taken for the
        // result of the next one.
        bs->confirmActPanel->setActive(false);
        app.step();
        MonsterSprite* me = join(2, 2, false);
        join(2, 3, true);
        command(me);
        c.choose(*this, me);
        // An ability on the caster itself is assigned after a short delay, so the result is read
        // after 0.2 s and not right after the choice.
        app.advance(0.2);
        EXPECT_EQ(me->action, c.assignedAfterAFifthOfASecond);
        EXPECT_EQ(bs->confirmActPanel->activeSelf(), c.confirmShown);
        EXPECT_EQ(bs->bSelectingTarget, c.choosing);
        // Ends the step that was opened and forgets the assigned action, so the next case starts
        // with no marks, no choice and no action.
        bs->hideAllIndicators();
        bs->doCancelAction();
        me->action = Action::Unknown;
    }
    // With nobody commanded, a choice of magic or talent must end in a log line and not follow the
    // empty handle.
    bs->currMonster.reset();
    bs->doSelectMagic(0);
    bs->doSelectTalent();
    EXPECT_TRUE(app.log().contains("perform magic failed!"));
    EXPECT_TRUE(app.log().contains("perform talent failed!"));
}

// ---- target choice

TEST_F(CommandTest, TheCandidatesFollowTheRangeTheSideAndTheRow) {
    // Distance is the sum of the row and column differences. From (2, 2) the foe on (3, 3) is 1 +
    // 1 = 2 away, and the friend on (5, 2) is 3 away.
    MonsterSprite* me = join(2, 2, false);
    MonsterSprite* friendNear = join(1, 2, false);
    MonsterSprite* friendFar = join(2, 4, false);   // 2 away
    MonsterSprite* friendFarther = join(5, 2, false);  // 3 away
    MonsterSprite* foeNear = join(2, 1, true);
    MonsterSprite* foeOtherRow = join(3, 3, true);  // 2 away
    command(me);
    // Keeps the order of the list it is given, so the results can be compared directly with a
    // vector written in that order.
    auto selectable = [&](std::vector<MonsterSprite*> list) {
        std::vector<MonsterSprite*> out;
        for (MonsterSprite* m : list)
            if (m->isSelectable()) out.push_back(m);
        return out;
    };
    const std::vector<MonsterSprite*> all{me, friendNear, friendFar, friendFarther, foeNear, foeOtherRow};
    eng::Camera* cam = bs->getCamera();

    // The second argument chooses the side, false for friends and true for foes, and the fourth is
    // the range. The sixth lets the caster itself be a candidate, and the last keeps the
    // candidates to the caster's row.
    bs->processChooseTargetRoutine(me, false, Action::Skill, 1, {}, true, false);
    EXPECT_EQ(selectable(all), (std::vector<MonsterSprite*>{me, friendNear}));
    EXPECT_TRUE(bs->btnCancelChoose->activeSelf());
    bs->hideAllIndicators();
    bs->processChooseTargetRoutine(me, false, Action::Skill, 2, {}, false, false);
    EXPECT_EQ(selectable(all), (std::vector<MonsterSprite*>{friendNear, friendFar}));
    app.advance(0.4);
    // A range of 2 still fits the default view; the range of 3 below makes the camera draw back to
    // the large size. The 0.4 s let the zoom finish before the size is read.
    EXPECT_FLOAT_EQ(cam->orthoSize, BattleScene::CAMERA_SIZE_DEFAULT);
    bs->hideAllIndicators();
    bs->processChooseTargetRoutine(me, false, Action::Skill, 3, {}, false, false);
    EXPECT_EQ(selectable(all), (std::vector<MonsterSprite*>{friendNear, friendFar, friendFarther}));
    EXPECT_TRUE(bs->btnCancelChooseUI->activeSelf());
    app.advance(0.4);
    EXPECT_FLOAT_EQ(cam->orthoSize, BattleScene::CAMERA_SIZE_LARGE);
    bs->hideAllIndicators();
    // Sweep and Puncture keep to the caster's row.
    bs->processChooseTargetRoutine(me, true, Action::Skill, 2, {}, false, true);
    // The other foe is also within range 2, but it stands in row 3 and so drops out on the row
    // rule alone.
    EXPECT_EQ(selectable(all), (std::vector<MonsterSprite*>{foeNear}));
    bs->hideAllIndicators();

    // Attack adds the tombs and obstacles beside; Capture does not.
    foeNear->dataobj->hp = 0;
    Obstacle* rock = bs->createObstacle(bs->getGrid(3, 2), Obstacle::Type::Rock_1);
    ASSERT_TRUE(bs->doClickActionButton(Action::Attack));
    EXPECT_TRUE(foeNear->isSelectable());
    EXPECT_TRUE(rock->isSelectable());
    bs->doCancelChoose();
    EXPECT_FALSE(rock->isSelectable());
    // Accepting Attack ended the move. Cancelling the choice therefore leads back to the ring and
    // not to the cells.
    EXPECT_EQ(me->steps, 0);  // the move is not given back
    EXPECT_TRUE(bs->actionPerformPanel->activeSelf());
    bs->processChooseTargetRoutine(me, true, Action::Capture, 1, {}, false, false);
    EXPECT_FALSE(foeNear->isSelectable());
    EXPECT_FALSE(rock->isSelectable());
    // A click on a non-candidate is refused with a sound; while an action runs, with a warning.
    bs->onClickObject(friendNear);
    app.step();
    EXPECT_EQ(app.audio().playCount("error_sound"), 1);
    // Set by hand to imitate an action in progress. The click must then be turned away before it
    // is checked against the candidates, and the monster stays without an action.
    bs->bProcessingActions = true;
    bs->onClickObject(foeOtherRow);
    EXPECT_TRUE(app.log().contains("it's not player turn."));
    EXPECT_EQ(me->action, Action::Unknown);
}

TEST_F(CommandTest, ResurrectionOffersOnlyTheTombsOfTheCastersFriends) {
    MonsterSprite* me = join(2, 2, false);
    MonsterSprite* ourTomb = join(1, 2, false);
    MonsterSprite* theirTomb = join(3, 2, true);
    ourTomb->dataobj->hp = 0;
    theirTomb->dataobj->hp = 0;
    command(me);
    // Range 1 reaches both tombs, so the side is what separates them: (1, 2) holds a friend's and
    // (3, 2) an enemy's.
    SkillPtr raise = giveSkill(me, SkillType::Resurrect, -1, 1);
    bs->processChooseDeadTarget(me, raise);
    EXPECT_TRUE(ourTomb->isSelectable());
    EXPECT_FALSE(theirTomb->isSelectable());
    // A click on a tomb goes through the same handler as one on a living target, and the skill
    // given to the choice is kept as the selected one.
    bs->onClickObject(ourTomb);
    EXPECT_EQ(me->action, Action::Skill);
    EXPECT_EQ(me->selectedSkill, raise);
    EXPECT_EQ(me->targetObj.get(), ourTomb);
}

TEST_F(CommandTest, ConfirmingAnAreaWhileADialogSlidesInLetsTheDialogFinish) {
    MonsterSprite* me = join(2, 2, false);
    MonsterSprite* foe = join(2, 3, true);
    command(me);
    SkillPtr area = giveSkill(me, SkillType::Grab, 999, 2);
    bs->doSelectSkill(0);
    // The caster is not marked by its own area skill, only the foe beside it. The marked monsters
    // and cells last until the confirmation.
    ASSERT_EQ(bs->tmpMarkedMonsterList.size(), 1u);
    EXPECT_EQ(bs->tmpMarkedMonsterList[0].get(), foe);
    EXPECT_FALSE(bs->board.markedGrids.empty());
    bs->alert("S_ALERT_FLEE_FAILED");
    // Waits for the moment when the dialog is in motion, since confirming before or after the
    // slide would not test anything.
    ASSERT_TRUE(app.runUntil([&] { return bs->alertDlg && bs->alertDlg->bAnimating; }, 1.0));
    bs->doConfirmAction();
    EXPECT_TRUE(bs->tmpMarkedMonsterList.empty());
    EXPECT_FALSE(bs->confirmActPanel->activeSelf());
    EXPECT_EQ(me->action, Action::Skill);
    EXPECT_EQ(me->selectedSkill, area);
    // An area has no single target, so the handle stays empty and the action is known from the
    // selected skill.
    EXPECT_EQ(me->targetObj.get(), nullptr);
    // Confirming must not stop the dialog's animation. If it were cut off half way, the flag could
    // stay set and this wait would run out after 2 s.
    EXPECT_TRUE(app.runUntil([&] { return !bs->alertDlg->bAnimating; }, 2.0));
    EXPECT_TRUE(bs->alertDlg->isVisible());
}

// ---- walking by taps

TEST_F(CommandTest, AWalkWithStepsLeftAndNoHostileBesideShowsTheCellsAgainElseTheRing) {
    MonsterSprite* me = join(2, 2, false);
    join(2, 6, true);
    command(me);
    me->steps = 3;
    // Gives the cells their colliders for the 3 steps just set, so the first tap finds a cell that
    // can be walked to.
    bs->enableGrids();
    bs->onClickGrid(bs->getGrid(2, 3));
    EXPECT_FALSE(bs->getGrid(2, 4)->colliderEnabled);  // no second walk while walking
    app.advance(0.5);
    EXPECT_EQ(me->currPosIndex, cellOf(2, 3));
    EXPECT_EQ(bs->getGrid(2, 3)->getOccupiedMonster(), me);
    // One cell costs one step, 3 - 1 = 2. The enemy on (2, 6) is still three cells away, so the
    // cells are offered again and the ring stays closed.
    EXPECT_EQ(me->steps, 2);
    EXPECT_TRUE(bs->getGrid(2, 4)->colliderEnabled);
    EXPECT_FALSE(bs->actionPerformPanel->activeSelf());
    // Beside the enemy the move ends and the ring comes.
    bs->onClickGrid(bs->getGrid(2, 5));
    app.advance(1.0);
    EXPECT_EQ(me->steps, 0);
    EXPECT_TRUE(bs->actionPerformPanel->activeSelf());
    // A cell another object holds is no walk.
    bs->onClickGrid(bs->getGrid(2, 6));
    EXPECT_EQ(me->currPosIndex, cellOf(2, 5));
}

// ---- the rage gauge and the arrow

TEST_F(CommandTest, TheGaugeShowsTenthsOfTheRageAndBlinksWhenFull) {
    eng::GameObject* display = bs->ragePanel->child("Display Panel");
    eng::GameObject* blinker = bs->ragePanel->child("BG/Blinker");
    // Ten bars, R0 to R9, each standing for ten points of rage; the cases below rely on this order
    // of the children.
    ASSERT_EQ(display->transform().childCount(), 10u);
    EXPECT_EQ(display->transform().childAt(9)->gameObject().name(), "R9");
    EXPECT_EQ(display->transform().childAt(3)->localPosition, (eng::Vec3{105, 2, 0}));
    auto opacityOf = [&](int i) { return MyUtils::getOpacity(display->transform().childAt(size_t(i))->gameObject().child("Image")); };
    // Bar i shows (points - 10 * i) / 10, held between 0 and 1. With 37 points bars 0 to 2 are
    // solid, bar 3 has (37 - 30) / 10 = 0.7 and bar 4 is empty. When the gauge is full the bar
    // values are not checked.
    struct Case {
        int pts;
        float b0, b3, b4, b9;
        bool full;
    };
    for (const Case& c : {Case{0, 0, 0, 0, 0, false}, Case{37, 1, 0.7f, 0, 0, false}, Case{99, 1, 1, 1, 0.9f, false},
                          Case{100, 0, 0, 0, 0, true}, Case{149, 0, 0, 0, 0, true}}) {
        SCOPED_TRACE(c.pts);
        // The count grows over the whole test, so the difference is compared. A full gauge sounds
        // once for an update, even when it was already full before, as from 100 to 149.
        const int sounds = app.audio().playCount("rage_max_sound");
        bs->ragePts = c.pts;
        bs->updateRagePanel();
        app.step();
        EXPECT_EQ(display->activeSelf(), !c.full);
        EXPECT_EQ(blinker->activeSelf(), c.full);
        EXPECT_EQ(app.audio().playCount("rage_max_sound") - sounds, c.full ? 1 : 0);
        if (!c.full) {
            EXPECT_NEAR(opacityOf(0), c.b0, 1e-5);
            EXPECT_NEAR(opacityOf(3), c.b3, 1e-5);
            EXPECT_NEAR(opacityOf(4), c.b4, 1e-5);
            EXPECT_NEAR(opacityOf(9), c.b9, 1e-5);
        }
    }
    // A pick-up at 99 goes past full; nothing more rises until a talent empties the gauge.
    bs->ragePts = 99;
    // The sum is not cut at 100: 99 + 50 = 149. The next point is then refused because the gauge
    // already counts as full.
    bs->incrRagePts(50);
    EXPECT_EQ(bs->ragePts, 149);
    bs->incrRagePts(1);
    EXPECT_EQ(bs->ragePts, 149);
    EXPECT_TRUE(bs->isRageMaximum());
    bs->resetRagePts();
    EXPECT_EQ(bs->ragePts, 0);
    EXPECT_TRUE(display->activeSelf());
    EXPECT_FALSE(blinker->activeSelf());
    EXPECT_NEAR(opacityOf(0), 0, 1e-5);

    // The arrow: at most 2.3 long, centred halfway along its direction.
    EXPECT_FALSE(bs->isDraggingArrowExisted());
    bs->createDraggingArrow(MyColor::yellow);
    ASSERT_TRUE(bs->isDraggingArrowExisted());
    bs->updateDraggingArrow({0, 0}, {0, 1});
    EXPECT_FLOAT_EQ(bs->draggingArrow->transform().localScale.x, 1);
    // From (0, 0) to (3, 4) the distance is 5, so the length is cut to 2.3. The direction is (0.6,
    // 0.8) and half the length 1.15, which puts the centre at (0.69, 0.92).
    bs->updateDraggingArrow({0, 0}, {3, 4});
    EXPECT_FLOAT_EQ(bs->draggingArrow->transform().localScale.x, 2.3f);
    EXPECT_NEAR(bs->draggingArrow->transform().position().x, 0.6f * 1.15f, 1e-5);
    EXPECT_NEAR(bs->draggingArrow->transform().position().y, 0.8f * 1.15f, 1e-5);
    bs->removeDraggingArrow();
    EXPECT_FALSE(bs->isDraggingArrowExisted());
}

TEST(BattleGauge, AFullGaugeSoundsWhenTheBattleIsFirstDrawn) {
    eng::TestApp app;
    homeSeenBefore();
    app.loadScene("HomeScene");
    app.step();
    // The rage is carried between scenes in TempData, so it has to be set before the battle is
    // loaded.
    TempData::Instance()->ragePts = 100;
    app.loadScene("BattleScene");
    app.step(2);
    ASSERT_NE(BattleScene::Instance, nullptr);
    EXPECT_EQ(BattleScene::Instance->ragePts, 100);
    // At least one sound is asked for, because the number of redraws during the first two frames
    // does not matter here.
    EXPECT_GE(app.audio().playCount("rage_max_sound"), 1);
}

// ---- battle-wide controls

TEST_F(CommandTest, AutoBattleTakesEveryMonsterAndGivesTheCommandBackAfterTheActingOne) {
    MonsterSprite* a = join(2, 2, false);
    MonsterSprite* b = join(3, 2, false);
    command(a);
    ASSERT_TRUE(bs->getGrid(2, 3)->colliderEnabled);
    // Switching on hands the commanded monster over as well, so its cells stop taking taps at
    // once.
    bs->doSwitchAI();
    EXPECT_TRUE(bs->bEnableAI);
    EXPECT_FALSE(bs->getGrid(2, 3)->colliderEnabled);
    EXPECT_TRUE(bs->btnAI->child("BG")->activeSelf());
    ASSERT_TRUE(app.runUntil([&] { return bs->bProcessingActions; }, 1.0));
    // Off while a monster acts: it finishes, then the next one is commanded.
    bs->doSwitchAI();
    // The button shows the new state immediately, although the monster already acting is left to
    // finish.
    EXPECT_FALSE(bs->btnAI->child("Halo")->activeSelf());
    // Both conditions are needed: the action shows that the monster has had its go, and the
    // cleared flag that it is over. The turn must then come to the second monster as a command,
    // with no action chosen for it.
    ASSERT_TRUE(app.runUntil([&] { return a->action != Action::Unknown && !bs->bProcessingActions; }, 3.0));
    app.step(2);
    EXPECT_EQ(bs->currMonster.get(), b);
    EXPECT_EQ(b->action, Action::Unknown);
}

TEST_F(CommandTest, EndTurnDuringATalentsPanelChangesNothingAndTheTalentStrikes) {
    MonsterSprite* a = join(2, 2, false);
    MonsterSprite* b = join(3, 2, false);
    giveTalent(a, 0, 0);  // on itself: assigned as soon as it is chosen
    bs->ragePts = 100;
    command(a);
    // W is the key for the talent. This one needs no target, so two frames are enough to see it
    // assigned.
    app.input().key(eng::Key::W);
    app.step(2);
    ASSERT_EQ(a->action, Action::Talent);
    // The talent's panel empties the gauge, then the talent is released after 1.5 s.
    ASSERT_TRUE(app.runUntil([&] { return bs->ragePts == 0; }, 1.0));
    // The AP is read while the talent is announced but not yet released, so the later difference
    // is exactly its cost.
    const int ap = a->dataobj->ap;
    // Pressed in the middle of the announcement, the end of the turn is ignored: the running
    // action goes on, the other monster is not made to rest and the button stays usable.
    bs->doChangeSide();
    EXPECT_TRUE(bs->processMonsterActionRoutine.running());
    EXPECT_EQ(b->action, Action::Unknown);
    EXPECT_TRUE(interactable(bs->btnChangeSide.get()));
    ASSERT_TRUE(app.runUntil([&] { return !bs->bProcessingActions && bs->currMonster.get() == b; }, 4.0));
    EXPECT_EQ(a->dataobj->ap, ap - a->dataobj->talent->cost);  // it struck, paying its cost
    // Now the press ends the turn: whoever has not acted rests.
    bs->doChangeSide();
    EXPECT_EQ(b->action, Action::Rest);
    // Resting is given to monsters without an action; the one that used its talent keeps it.
    EXPECT_EQ(a->action, Action::Talent);
    EXPECT_FALSE(interactable(bs->btnChangeSide.get()));
    ASSERT_TRUE(app.runUntil([&] { return !bs->bPlayerTurn; }, 3.0));
}

TEST(BattleFlight, AboutThreeTriesInTenSucceedAndAFailureCostsNoAction) {
    int fled = 0;
    const int tries = 100;
    // Each try is a new battle with its own fixed seed, so the count of escapes depends on the
    // seeds and not on the time of the run.
    for (int seed = 1; seed <= tries; ++seed) {
        eng::TestOptions opt;
        opt.seed = uint64_t(seed);
        Commands c(opt);
        MonsterSprite* me = c.command(c.join(2, 2, false));
        c.bs->doFlee();
        // An escape ends this try here, since the checks that follow describe a failed one.
        if (c.bs->battleResult == Const::BattleResult::Flee) {
            ++fled;
            continue;
        }
        // A failure: the alert, the big error sound, the button off until the next round and
        // the monster still to act.
        EXPECT_FALSE(c.interactable(c.bs->btnFlee.get()));
        c.app.step();
        EXPECT_EQ(c.app.audio().playCount("error_big_sound"), 1);
        EXPECT_EQ(me->action, Action::Unknown);
        EXPECT_EQ(c.bs->currMonster.get(), me);
        // Resetting the display is what gives the button back for the next round.
        c.bs->resetUIDisplay();
        EXPECT_TRUE(c.interactable(c.bs->btnFlee.get()));
    }
    // With a chance of 0.3, a hundred tries give 30 escapes on average with a deviation of about
    // 4.6. The limits of 18 and 42 lie 12 to either side, wide enough for chance but narrow enough
    // to notice a different rate.
    EXPECT_GE(fled, 18);
    EXPECT_LE(fled, 42);
}

TEST_F(CommandTest, TheZoomButtonActsOnlyAtTheTwoSizes) {
    MonsterSprite* me = command(join(2, 2, false));
    eng::Camera* cam = bs->getCamera();
    app.advance(0.4);
    ASSERT_FLOAT_EQ(cam->orthoSize, BattleScene::CAMERA_SIZE_DEFAULT);
    // The button toggles: from the default size to the large one and back. The icon names the next
    // step, so at the large size it shows zooming in.
    bs->doZoomInOut();
    app.advance(0.4);
    EXPECT_FLOAT_EQ(cam->orthoSize, BattleScene::CAMERA_SIZE_LARGE);
    EXPECT_EQ(bs->btnSwitchZoom->child("Image")->get<eng::Image>()->sprite->name, "dlg_icon_zoom_in");
    bs->doZoomInOut();
    app.advance(0.4);
    EXPECT_FLOAT_EQ(cam->orthoSize, BattleScene::CAMERA_SIZE_DEFAULT);
    EXPECT_EQ(bs->btnSwitchZoom->child("Image")->get<eng::Image>()->sprite->name, "dlg_icon_zoom_out");
    // An icon changed by something else in between is put back by the next zoom.
    bs->btnSwitchZoom->child("Image")->get<eng::Image>()->sprite = nullptr;
    bs->zoomIn(me, false);
    ASSERT_NE(bs->btnSwitchZoom->child("Image")->get<eng::Image>()->sprite, nullptr);
    EXPECT_EQ(bs->btnSwitchZoom->child("Image")->get<eng::Image>()->sprite->name, "dlg_icon_zoom_out");
    app.advance(0.4);
    // Neither of the two sizes, as in the middle of a zoom. The button must leave it alone,
    // because the size does not tell which way to go.
    cam->orthoSize = 6.5f;
    bs->doZoomInOut();
    app.advance(0.4);
    EXPECT_FLOAT_EQ(cam->orthoSize, 6.5f);
    (void)me;
}

// Without the presentation a zoom still brings the camera to its size on time (a battle's frames
// follow that tween), but the camera is given nowhere to go and the button keeps its icon.
TEST_F(CommandTest, WithoutThePresentationAZoomOnlyResizesTheCamera) {
    MonsterSprite* me = command(join(2, 2, false));
    eng::Camera* cam = bs->getCamera();
    SmoothCamera2D* follower = cam->gameObject().get<SmoothCamera2D>();
    auto icon = [&] { return bs->btnSwitchZoom->child("Image")->get<eng::Image>()->sprite->name; };
    // The run with the presentation on comes first and shows that this zoom does move the target
    // and change the icon. Without it, the unchanged values of the second run would prove nothing.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        // Starts both runs from the same wide view, with the presentation still on, so the target
        // and the icon have known values before the zoom in.
        bs->zoomOut();
        app.advance(0.4);
        const eng::Vec3 overview = follower->getTargetPosition();
        BattleScene::setPresentationEnabled(shown);
        bs->zoomIn(me, false);
        app.advance(0.4);
        // The setting is static and outlives a battle, so it is turned on again before the checks.
        BattleScene::setPresentationEnabled(true);
        EXPECT_FLOAT_EQ(cam->orthoSize, BattleScene::CAMERA_SIZE_DEFAULT);
        EXPECT_EQ(follower->getTargetPosition().x != overview.x, shown);
        EXPECT_EQ(icon(), shown ? "dlg_icon_zoom_out" : "dlg_icon_zoom_in");
    }
}

TEST(BattleCamera, TheBoundsWidenBySizeAndResolution) {
    struct Case {
        eng::Vec2i device;
        float margin;
    };
    // The wider screen gets half a unit more margin around the board.
    for (const Case& c : {Case{{1024, 768}, 1.0f}, Case{{1136, 640}, 1.5f}}) {
        SCOPED_TRACE(c.device.x);
        eng::TestOptions opt;
        opt.deviceSize = c.device;
        Commands t(opt);
        SmoothCamera2D* follower = t.bs->getCamera()->gameObject().get<SmoothCamera2D>();
        ASSERT_NE(follower, nullptr);
        const eng::Vec2 size = t.bs->bfSize;
        // bfPos is the upper left corner of the board, and y grows upwards. The centre therefore
        // lies half a width to its right and half a height below.
        const eng::Vec2 centre{t.bs->bfPos.x + size.x / 2, t.bs->bfPos.y - size.y / 2};
        // A small view keeps the board's half plus the margin; a wide one its own half.
        t.bs->moveCamera({1, 1}, {2, 2});
        EXPECT_FLOAT_EQ(follower->minX, centre.x - (size.x / 2 + c.margin));
        EXPECT_FLOAT_EQ(follower->maxY, centre.y + size.y / 2 + c.margin + 3);
        // Half of the 40 by 30 view, 20 and 15, is more than the board with its margin, so here
        // the view decides the bounds.
        t.bs->moveCamera({1, 1}, {40, 30});
        EXPECT_FLOAT_EQ(follower->maxX, centre.x + 20);
        EXPECT_FLOAT_EQ(follower->minY, centre.y - 15);
    }
}

TEST_F(CommandTest, TheMessageLineByAction) {
    MonsterSprite* me = join(2, 2, false);
    MonsterSprite* foe = join(2, 3, true);
    SkillPtr one = giveSkill(me, SkillType::Grab, 1, 1);
    SkillPtr all = giveSkill(me, SkillType::Bite, 999, 1);
    MagicPtr magic = giveMagic(me, MagicType::Fireball, 1, 3);
    giveTalent(me, 1, 1);
    const std::string name = me->getName();
    const std::string foeName = foe->getName();
    // The expected texts are built from the names of the monsters and abilities at run time, so a
    // changed name does not break the table.
    struct Case {
        Action act;
        std::function<void()> setUp;
        std::string text;
    };
    const Case cases[] = {
        {Action::Rest, [] {}, "Resting..."},
        {Action::Defend, [] {}, "Defending..."},
        {Action::Attack, [&] { me->targetObj = foe; }, name + " attacks " + foeName},
        {Action::Capture, [&] { me->targetObj = foe; }, name + " tries to capture " + foeName},
        {Action::Skill, [&] { me->selectedSkill = one; me->targetObj = me; },
         name + " uses <color=#ff8c47>" + one->name() + "</color> on itself"},
        {Action::Skill, [&] { me->selectedSkill = all; }, name + " uses <color=#ff8c47>" + all->name() + "</color>"},
        {Action::Magic, [&] { me->selectedMagic = magic; me->targetObj = foe; },
         name + " casts <color=#46b7ff>" + magic->name() + "</color> on " + foeName},
        {Action::Talent, [] {}, name + " unleashes <color=#ce58ff>" + me->dataobj->talent->name() + "</color>"},
        {Action::Skill, [&] { me->selectedSkill.reset(); }, ""},
        {Action::Unknown, [] {}, ""},
    };
    eng::GameObject* line = bs->actionMsgPanel->child("Text");
    auto shown = [&] { return MyUtils::getTextFromComponent(line->get<eng::Text>()).value_or("?"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A target left from the case before would end up in the next text. The skill on everyone
        // follows the one on the caster and must not say "on itself".
        me->targetObj.reset();
        c.setUp();
        me->action = c.act;
        bs->updateActionMessage(me, true);
        EXPECT_EQ(shown(), c.text);
    }
    // With false the line tells whose turn it is and ignores the action; an enemy is marked as
    // such before its name.
    bs->updateActionMessage(me, false);
    EXPECT_EQ(shown(), name + "'s turn");
    bs->updateActionMessage(foe, false);
    EXPECT_EQ(shown(), "Enemy " + foeName + "'s turn");
    // The range the camera reads: Attack 1, an ability its own, nothing 0.
    me->action = Action::Attack;
    EXPECT_EQ(bs->getSelectedActionRange(me), 1);
    me->action = Action::Magic;
    // The magic selected in the table is still set, so its range of 3 is read.
    EXPECT_EQ(bs->getSelectedActionRange(me), 3);
    me->action = Action::Rest;
    EXPECT_EQ(bs->getSelectedActionRange(me), 0);
}

TEST_F(CommandTest, TheHelpPanelOnPCAndElsewhere) {
    eng::GameObject* help = bs->tutorialPanelMobile.get();
    ASSERT_NE(help, nullptr);
    eng::GameObject* info = help->child("Intro/Action Info Panel");
    // The designed place and width are noted before the panel is completed, since the layout for
    // other platforms changes them.
    const eng::Vec3 designed = info->transform().localPosition;
    const float restWidth = eng::uiRectOf(*info->child("Rest"))->sizeDelta().x;
    // On PC the hotkeys are shown and the layout stays as designed; the AP costs are written into
    // the labels on both paths.
    bs->completeHelpPanel(help, CommonConst::Platform::PC);
    EXPECT_TRUE(help->child("Intro/Hotkey Panel")->activeSelf());
    EXPECT_EQ(MyUtils::getTextFromComponent(info->child("Attack/Text")->get<eng::Text>()).value_or(""),
              "Attack:<color=#ddd> 10</color>");
    EXPECT_EQ(MyUtils::getTextFromComponent(info->child("Skill/Text")->get<eng::Text>()).value_or(""),
              "Skill:<color=#ddd> depends on the ability</color>");
    EXPECT_EQ(info->transform().localPosition, designed);
    EXPECT_FLOAT_EQ(eng::uiRectOf(*info->child("Rest"))->sizeDelta().x, restWidth);

    // Elsewhere (the real path: the platform the game reports is not PC).
    ASSERT_TRUE(bs->showTutorialPanel(0));
    EXPECT_TRUE(help->activeSelf());
    EXPECT_FALSE(help->child("Intro/Hotkey Panel")->activeSelf());
    EXPECT_EQ(info->transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(eng::uiRectOf(*info->child("Rest"))->sizeDelta().x, 300);
    EXPECT_FLOAT_EQ(eng::uiRectOf(*info->child("Talent"))->sizeDelta().x, 500);
    EXPECT_EQ(info->child("Talent")->transform().localPosition.x, 320);
    EXPECT_EQ(MyUtils::getTextFromComponent(info->child("Rest/Text")->get<eng::Text>()).value_or(""),
              "Rest:<color=#ddd> 0</color>");
}

TEST_F(CommandTest, ResumingHandsTheTurnOnAndTheRoundResetsTheControls) {
    MonsterSprite* me = join(2, 2, false);
    // Not paused: nothing more than the base.
    EXPECT_TRUE(bs->resume());
    EXPECT_EQ(bs->currMonster.get(), nullptr);
    // After a real pause, resuming also looks for the next monster to command, which the call
    // without a pause did not do.
    bs->pause(false);
    EXPECT_TRUE(bs->resume());
    EXPECT_EQ(bs->currMonster.get(), me);
    // With the auto battle the waiting monsters go on.
    bs->bEnableAI = true;
    // The waiting list is optional and must be created before a monster can be added. Resuming
    // with the auto battle on then works through this list instead of waiting for a command.
    bs->waitingActList.emplace();
    bs->waitingActList->emplace_back(me);
    bs->pause(false);
    EXPECT_TRUE(bs->resume());
    app.step();
    EXPECT_TRUE(bs->processMonsterActionRoutine.running());

    // The label and the button are put in the wrong state on purpose, so the reset has something
    // to undo.
    bs->lblCommand->setActive(true);
    MyUtils::disableButton(bs->btnChangeSide.get());
    bs->resetUIDisplay();
    EXPECT_FALSE(bs->lblCommand->activeSelf());
    EXPECT_TRUE(interactable(bs->btnChangeSide.get()));
    bs->showContinueMessage();
    // The message starts invisible and fades in to 0.8 within about a second, not to full opacity.
    EXPECT_NEAR(MyUtils::getOpacity(bs->lblProceed.get()), 0, 1e-5);
    app.advance(1.05);
    EXPECT_NEAR(MyUtils::getOpacity(bs->lblProceed.get()), 0.8f, 1e-3);
    EXPECT_FALSE(bs->isShowingMask());
    bs->actionMask->setActive(true);
    bs->actionPerformPanel->setActive(true);
    EXPECT_TRUE(bs->isShowingMask());
}

TEST_F(CommandTest, WithNoOwnMonsterLeftTheSummonedActThenTheSideChanges) {
    MonsterSprite* mine = join(2, 2, false);
    MonsterSprite* summoned = join(3, 2, false);
    summoned->bSummoned = true;
    // The own monster has already acted, and a summoned one does not take commands. No one is left
    // to command, so the waiting list is created and the summoned monster acts by itself.
    mine->action = Action::Rest;
    bs->focusNextMonster();
    EXPECT_EQ(bs->currMonster.get(), nullptr);
    ASSERT_TRUE(bs->waitingActList.has_value());
    ASSERT_TRUE(app.runUntil([&] { return summoned->action != Action::Unknown; }, 2.0));
    // The flag marks the change of side, which must come after the summoned monster has acted.
    ASSERT_TRUE(app.runUntil([&] { return bs->bAnimating; }, 3.0));
    // A monster in Chaos is not commanded: its own behaviour acts.
    battle_test::clearBattle(*bs);
    app.step();
    MonsterSprite* wild = join(2, 2, false);
    addEffect(wild, Effect::Type::Chaos);
    // The change of side above has altered these flags, so the player's turn is restored by hand
    // before the second part.
    bs->bAnimating = false;
    bs->bPlayerTurn = true;
    bs->focusNextMonster();
    EXPECT_TRUE(bs->processMonsterActionRoutine.running());
    EXPECT_FALSE(wild->activeSymbol && wild->activeSymbol->activeSelf() && bs->btnFinishMove->activeSelf());
    EXPECT_FALSE(bs->btnFinishMove->activeSelf());
}

TEST_F(CommandTest, ATapOnARingButtonSendsItsActionNumber) {
    MonsterSprite* me = command(join(2, 2, false));
    bs->finishMove();
    // Longer than the 0.4 s of unfolding, so the button is at its final place when its position is
    // read for the tap.
    app.advance(0.6);
    ASSERT_TRUE(bs->actionPerformPanel->activeSelf());
    EXPECT_EQ(MyUtils::getTextFromComponent(ringButton("Defend")->child("Text")->get<eng::Text>()).value_or(""), "Defend");
    // The tap needs screen coordinates, so the button's place in the world is converted through
    // the main camera.
    const eng::Vec3 at = eng::Camera::main()->worldToScreen(ringButton("Defend")->transform().position());
    app.input().tap({at.x, at.y});
    app.advance(0.3);
    EXPECT_EQ(me->action, Action::Defend);
}

TEST_F(CommandTest, MissingLayoutPartsAreLoggedAndSkipped) {
    MonsterSprite* me = join(2, 2, false);
    giveSkill(me, SkillType::Grab, 1, 1);
    command(me);
    // A list panel without its row template or container.
    bs->skillsPanel = eng::create("Bare Panel");
    EXPECT_TRUE(bs->doClickActionButton(Action::Skill));
    EXPECT_TRUE(app.log().contains("the list panel has no row template or display panel: Bare Panel"));
    // No gauge, no message line, no help panel: nothing is drawn and nothing breaks.
    bs->ragePanel.reset();
    bs->actionMsgPanel.reset();
    // Above full, so that the update would have to switch the blinker on if a gauge were there.
    bs->ragePts = 120;
    bs->updateRagePanel();
    bs->restoreRagePanel();
    bs->updateActionMessage(me, false);
    bs->completeHelpPanel(nullptr, CommonConst::Platform::PC);
    EXPECT_TRUE(app.log().contains("the help panel has no intro!"));
    bs->actionPerformPanel.reset();
    // Without a ring both calls report no duration, so a caller that waits for the returned time
    // goes on at once.
    EXPECT_EQ(bs->showActionPerformPanel(me), 0);
    EXPECT_EQ(bs->hideActionPerformPanel(false), 0);
}
