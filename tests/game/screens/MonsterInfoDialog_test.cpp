// The monster sheet: its layouts and texts, what it offers for whose monster in and out of battle,
// skill upgrades and talent learning paid with skill points, rename, favourite, the tip, the
// marks, and the order in which the back key closes its panels.
#include <gtest/gtest.h>

#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_mesh.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/screens/MonsterSheetLayout.hpp"
#include "game/util/MyButton.hpp"
#include "game/screens/MonsterBlockView.hpp"
#include "game/screens/SharedDialogs.hpp"
#include "game/town/MonsterShopDialog.hpp"
#include "game/world/WorldScenes.hpp"
#include "tests/game/screens/MonsterScreensSupport.hpp"

using monster_screens::HomeFixture;
using AM = MyDialog::AnimationMode;

namespace {

// A key without a text gives "?" instead of reading an empty optional, so a missing translation
// shows up as a readable mismatch in the comparison.
std::string en(const char* key) { return MyUtils::getStringWithDetection(key).value_or("?"); }

TEST(MonsterSheetLayout, RadarFractionsAndElementBars) {
    // Expected fractions are the value over the largest one: with 10 as the largest, 5 gives 0.5
    // and 1 gives 0.1. A zero comes out as 0.05, so a corner of the radar does not collapse into
    // the centre.
    EXPECT_EQ(sheet_layout::radarFractions({0, 10, 5, 1, 0}), (std::array<float, 5>{0.05f, 1, 0.5f, 0.1f, 0.05f}));

    const float H = 110;
    struct Case {
        std::array<int, 4> values;
        float b;
        size_t rows;
    };
    // Only elements with bars get a row, and the bar height shrinks as rows are added: 24 for two
    // rows, 18 for three, 14.4 for four. With no rows the height is still 24, so the sizes stay
    // defined for a monster without elements.
    for (const Case& c : {Case{{10, 0, 3, 0}, 24, 2}, Case{{1, 2, 3, 0}, 18, 3}, Case{{1, 1, 1, 1}, 14.4f, 4},
                          Case{{0, 0, 0, 0}, 24, 0}}) {
        const sheet_layout::ElementBars bars = sheet_layout::elementBars(c.values, H);
        EXPECT_FLOAT_EQ(bars.barHeight, c.b);
        EXPECT_FLOAT_EQ(bars.barWidth, c.b / 2);
        ASSERT_EQ(bars.rows.size(), c.rows);
        const float n = float(c.rows);
        // The height left over by the rows is shared by n + 1 gaps. Two rows give (110 - 48) / 3 =
        // 20.67, three give 14, four give 10.48, and no rows give the whole 110.
        EXPECT_FLOAT_EQ(bars.gap, (H - c.b * n) / (n + 1));
        // The gap above the first row is capped at 7. The gaps in these four cases are all larger
        // than that, so the expected top is 7 in each of them.
        EXPECT_FLOAT_EQ(bars.top, std::min(bars.gap, 7.0f));
    }
    // Earth 10 bars in the first row, Fire 3 in the second.
    const sheet_layout::ElementBars two = sheet_layout::elementBars({10, 0, 3, 0}, H);
    EXPECT_EQ(two.rows[0].element, Const::Element::Earth);
    ASSERT_EQ(two.rows[0].positions.size(), 10u);
    // Bars are half as wide as they are high, here 12, and stand 2 apart. Starting at 10 the step
    // is 14, which gives 10, 24 and 38.
    EXPECT_FLOAT_EQ(two.rows[0].positions[0].x, 10);
    EXPECT_FLOAT_EQ(two.rows[0].positions[1].x, 24);
    EXPECT_FLOAT_EQ(two.rows[0].positions[2].x, 38);
    EXPECT_FLOAT_EQ(two.rows[0].positions[0].y, -7);
    EXPECT_EQ(two.rows[1].element, Const::Element::Fire);
    ASSERT_EQ(two.rows[1].positions.size(), 3u);
    // Positions go down as negative y: the top margin of 7, the first row of 24 and a full gap of
    // 20.67 put the second row at about -51.67. The cap of 7 applies only to the margin at the
    // top, not between rows.
    EXPECT_FLOAT_EQ(two.rows[1].positions[0].y, -(7 + 24 + (H - 48) / 3));
}

// Pairs the gtest fixture with the home scene set up by HomeFixture, and adds the steps the tests
// share: opening the sheet for an actor, preparing an owned monster and answering confirmations.
struct MonsterSheet : ::testing::Test, HomeFixture {
    // Opens the sheet the way the scene does and lets 0.6 s pass so that the opening has finished
    // before anything is read. The visibility check is not fatal, so the result can still be null
    // and callers that use it at once assert on it.
    MonsterInfoDialog* open(MonsterSprite* ms) {
        scene->showMonsterInfo(ms, nullptr);
        app.advance(0.6);
        MonsterInfoDialog* d = scene->monsterInfoDlg.get();
        EXPECT_TRUE(d && d->isVisible());
        return d;
    }
    // The points are set on the monster's data before the actor is made and the sheet is opened,
    // so the learning panel is built with them.
    MonsterSprite* ownedActor(int skillPts = 0) {
        MonsterPtr m = own(MonsterStatus::Active);
        m->skillPts = skillPts;
        return actorFor(m);
    }
    // A missing object counts as hidden, so a button that was removed and one that was switched
    // off both pass the same check.
    static bool shown(const eng::Ref<eng::GameObject>& g) { return g && g->activeSelf(); }
    // Gives the text even when the alert is no longer visible, and an empty string when no alert
    // dialog exists. An old text can therefore still be read here; tests tell alerts apart by
    // their wording.
    std::string alertText() { return scene->alertDlg ? textOf(scene->alertDlg->desc.get()) : ""; }
    // Time runs before the check because the confirmation needs a moment to open, and again
    // afterwards so that its result is applied. A failed ASSERT leaves only this helper, not the
    // calling test, whose own expectations then fail as well.
    void answerOkay() {
        app.advance(0.5);
        ASSERT_TRUE(scene->isShowingConfirm());
        scene->doConfirmOkay();
        app.advance(0.5);
    }
};

TEST_F(MonsterSheet, TextsOfRatesRoundsAndExperience) {
    // Rates are whole numbers in tenths of a percent: 7 is 0.7%, 125 is 12.5%. One decimal is kept
    // even for zero.
    EXPECT_EQ(MonsterInfoDialog::rateText(7), "0.7%");
    EXPECT_EQ(MonsterInfoDialog::rateText(125), "12.5%");
    EXPECT_EQ(MonsterInfoDialog::rateText(0), "0.0%");
    // The exact spacing matters: two spaces before the colour tag and one after it. The derived
    // values of the opened sheet are compared with the same shape further down.
    EXPECT_EQ(MonsterInfoDialog::derivedLabel("S_ATTR_DODGE_CHANCE", "0.7%"),
              en("S_ATTR_DODGE_CHANCE") + "  <color=#EEE>0.7%</color> ");
    EXPECT_EQ(MonsterInfoDialog::roundsText(3, false), "3 " + en("S_ROUND"));
    // The flag only drops the space between the number and the word. A count of -1 means the
    // effect has no end and gets its own text instead of a number.
    EXPECT_EQ(MonsterInfoDialog::roundsText(3, true), "3" + en("S_ROUND"));
    EXPECT_EQ(MonsterInfoDialog::roundsText(-1, false), en("S_EFFECT_REMAIN_INFINITE"));

    Monster m;
    m.level = 4;
    m.exp = Monster::calculateReqExp(4);
    // The bar covers the stretch from the experience required for the current level to that of the
    // next. At level 4, having exactly the amount for 4 is empty and the amount for 5 is full.
    EXPECT_FLOAT_EQ(MonsterInfoDialog::expFraction(m), 0);
    m.exp = Monster::calculateReqExp(5);
    EXPECT_FLOAT_EQ(MonsterInfoDialog::expFraction(m), 1);
    // Experience beyond the next level, here enough for level 6 while still at 4, stays at 1
    // rather than overflowing the gauge.
    m.exp = Monster::calculateReqExp(6);
    EXPECT_FLOAT_EQ(MonsterInfoDialog::expFraction(m), 1);
}

TEST_F(MonsterSheet, ShowFillsTheRadarGaugesValuesBarsAndEffects) {
    MonsterSprite* ms = ownedActor();
    Monster& m = *ms->dataobj;
    // One potential at zero and one at 10 pin the two ends of the radar: the first radius must
    // come out as 0.05 and the second as 1. The latter holds as long as no other potential is
    // above 10.
    m.pCon = 0;
    m.pStr = 10;
    // Cleared first, so that the elements the species brings along do not add bars. Earth 10 and
    // Fire 3 then give exactly the 13 bars counted below.
    m.elementDic = {};
    m.elementDic[Const::Element::Earth] = 10;
    m.elementDic[Const::Element::Fire] = 3;
    // Half the hit points make the gauge's mask differ from both a full and an empty one, so a
    // height that was never updated would be noticed.
    m.hp = m.maxHp / 2;
    // The two effects cover the opposite cases of an entry: a limited negative one with value 0,
    // and an endless positive one with a value to show.
    auto poison = Effect::getInstance(ms, Effect::Type::Poisoned, 3, 0);
    auto forever = Effect::getInstance(ms, Effect::Type::Attack_Up, -1, 20);
    ms->effectList = {poison, forever};
    // The language is fixed before the sheet opens, because the texts compared below are built
    // while it opens.
    UserPref::setLanguageCode("en");
    MonsterInfoDialog* d = open(ms);
    ASSERT_NE(d, nullptr);

    EXPECT_EQ(textOf(d->lblName.get()), m.name());
    // The 3 is the level own() gives its monsters; a change there has to be followed here.
    EXPECT_EQ(textOf(d->lblLevel.get()), "L3");
    EXPECT_EQ(textOf(d->lblTotalAttrs.get()), std::to_string(m.getTotalPotentialPoints()));
    auto* radar = MyUtils::getChild(d->basicAttrPanel.get(), "Diagram")->get<eng::PolygonGraphic>();
    ASSERT_EQ(radar->radii.size(), 5u);
    EXPECT_FLOAT_EQ(radar->radii[0], 0.05f);
    EXPECT_FLOAT_EQ(radar->radii[1], 1.0f);
    // The radar draws the potentials such as pStr, while the numbers beside it are the actual
    // attributes such as str.
    EXPECT_EQ(textOf(MyUtils::getChild(d->basicAttrPanel.get(), "Values/STR")), std::to_string(m.str));
    EXPECT_EQ(textOf(MyUtils::getChild(d->basicAttrPanel.get(), "Labels/CON")), en("S_ATTR_CON"));

    eng::GameObject* hpImage = MyUtils::getChild(d->conditionPanel.get(), "HP Block/Image");
    const float full = eng::uiRectOf(*hpImage)->size().y;
    // The mask is cut to the share of hit points left: with half of them it is half as high as the
    // full image. The small tolerance absorbs float rounding.
    EXPECT_NEAR(eng::uiRectOf(*MyUtils::getChild(hpImage, "Mask"))->size().y, full * float(m.hp) / float(m.maxHp), 0.01f);
    EXPECT_EQ(textOf(MyUtils::getChild(d->conditionPanel.get(), "HP Block/Text")), std::to_string(m.hp));

    // The critical chance goes through rateText and is therefore also in tenths of a percent,
    // unlike the restored action points below, which are printed as they are.
    EXPECT_EQ(textOf(d->lblCriticalHit.get()),
              en("S_ATTR_CRITICAL_HIT") + "  <color=#EEE>" + MonsterInfoDialog::rateText(ms->getActualCriticalChance()) +
                  "</color> ");
    EXPECT_EQ(textOf(d->lblDamage.get()), en("S_ATTR_PHYSICAL_DAMAGE") + "  <color=#EEE>" + ms->getDamageString() + "</color> ");
    EXPECT_EQ(textOf(d->lblApRestore.get()),
              en("S_ATTR_REGEN_AP") + "  <color=#EEE>" + std::to_string(ms->getActualRegenAp()) + "</color> ");

    auto bars = blocksIn(MyUtils::getChild(d->elementalPanel.get(), "Container Panel"));
    // One object per bar, not per row: 10 for Earth plus 3 for Fire. The first is 12 by 24 and the
    // second starts at x 24, the same figures as in the two-row layout test.
    ASSERT_EQ(bars.size(), 13u);
    EXPECT_EQ(eng::uiRectOf(*bars[0])->size(), (eng::Vec2{12, 24}));
    EXPECT_FLOAT_EQ(bars[1]->transform().localPosition.x, 24);

    auto entries = blocksIn(MyUtils::getChild(d->effectPanel.get(), "Scrollable Panel/Viewport/Display Panel"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->name(), "Effect: " + poison->name());
    // With a value of 0 the entry has just the name and the rounds, without a colon and number.
    EXPECT_EQ(textOf(MyUtils::getChild(entries[0], "Text")),
              poison->name() + "<size=20><color=#999>(3 " + en("S_ROUND") + ")</color></size>");
    // An effect with a value puts it between the name and the remaining time, and -1 rounds turn
    // into the text for an endless effect.
    EXPECT_EQ(textOf(MyUtils::getChild(entries[1], "Text")),
              forever->name() + ": <color=#eee>" + forever->getValueString() + "</color><size=20><color=#999>(" +
                  en("S_EFFECT_REMAIN_INFINITE") + ")</color></size>");
    EXPECT_EQ(MyUtils::getChild(entries[0], "Text")->get<eng::Text>()->color, MonsterInfoDialog::EFFECT_NEGATIVE_COLOR);
    EXPECT_EQ(MyUtils::getChild(entries[1], "Text")->get<eng::Text>()->color, MonsterInfoDialog::EFFECT_POSTIVE_COLOR);

    // Shown again without effects: the list is empty with height 0.
    d->hide(AM::Immediately);
    ms->effectList.clear();
    // The checks below go on using the first pointer, so they rely on the scene showing the same
    // dialog object again and on its effect list being rebuilt at each opening.
    open(ms);
    app.step();
    eng::GameObject* list = MyUtils::getChild(d->effectPanel.get(), "Scrollable Panel/Viewport/Display Panel");
    EXPECT_TRUE(blocksIn(list).empty());
    EXPECT_FLOAT_EQ(eng::uiRectOf(*list)->size().y, 0);
}

TEST_F(MonsterSheet, WhatIsOfferedDependsOnWhoseMonsterAndTheBattle) {
    // The first four flags set the situation, the last three say which buttons must be visible.
    // Rename and learning share one flag because they are offered under the same condition.
    struct Case {
        const char* name;
        bool enemy, summoned, owned, battle;
        bool ai, favorite, renameAndLearning;
    };
    // Read down the columns, the rows say: the AI button is missing only for an enemy, the
    // favourite for an enemy or a summoned monster, and rename and learning appear only for an
    // owned monster outside battle.
    const Case cases[] = {
        {"own, at home", false, false, true, false, true, true, true},
        {"own, in battle", false, false, true, true, true, true, false},
        {"enemy in battle", true, false, false, true, false, false, false},
        {"own summoned in battle", false, true, false, true, true, false, false},
        {"not the player's (the arena)", false, false, false, false, true, true, false},
    };
    auto battle = eng::GameObject::makeDetached("Battle Scene Stand", false);
    BattleScene* live = &battle->add<BattleScene>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A monster from getInstance alone is not put among the player's monsters, which is what
        // separates the enemy, summoned and arena rows from the owned ones.
        MonsterPtr m = c.owned ? own(MonsterStatus::Active) : Monster::getInstance(MonsterType::Treant, 3);
        MonsterSprite* ms = actorFor(m);
        ms->bEnemy = c.enemy;
        ms->bSummoned = c.summoned;
        // The battle is present only while the sheet opens. The dialog has to take note of it
        // then, in bProcessingBattle, since the instance is gone again when the buttons are
        // checked.
        BattleScene::Instance = c.battle ? live : nullptr;
        MonsterInfoDialog* d = open(ms);
        // Reset before the fatal assertion, so that a failing row does not leave the static
        // pointer aimed at a stand that dies with this test.
        BattleScene::Instance = nullptr;
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->bProcessingBattle, c.battle);
        EXPECT_EQ(shown(d->btnAI), c.ai);
        EXPECT_EQ(shown(d->btnFavorite), c.favorite);
        EXPECT_EQ(shown(d->btnRename), c.renameAndLearning);
        EXPECT_EQ(shown(d->btnLearning), c.renameAndLearning);
        // Closed without animation and given a frame, so that the next row starts from a hidden
        // sheet.
        d->hide(AM::Immediately);
        app.step();
    }
    MonsterInfoDialog* d = scene->monsterInfoDlg.get();
    // Without a monster the sheet refuses to open: it returns false and logs the reason.
    EXPECT_FALSE(d->show(nullptr));
    EXPECT_TRUE(app.log().contains("ms is null!"));
}

TEST_F(MonsterSheet, SkillUpgradesAndTheTalentArePaidWithSkillPoints) {
    MonsterSprite* ms = ownedActor(1);
    Monster& m = *ms->dataobj;
    ASSERT_FALSE(m.skills.empty());
    SkillPtr skill = m.skills[0];
    // Level 4 is one below the maximum of 5, so with the single point given above exactly one
    // upgrade is possible.
    skill->assignLevel(4, true);
    MonsterInfoDialog* d = open(ms);
    ASSERT_NE(d, nullptr);
    d->doShowLearningPanel();
    app.advance(0.3);
    // Blocks are named from 1 while doUpgradeSkill counts from 0, so "Skill 1" belongs to index 0.
    eng::GameObject* up = MyUtils::getChild(d->learningPanel.get(), "Container/Skill 1/Upgrade Button");
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_EQ(textOf(MyUtils::getChild(d->learningPanel.get(), "SP Block/Value")), "1");

    // 4 to 5: confirmed and paid; the button goes.
    d->doUpgradeSkill(0);
    answerOkay();
    EXPECT_EQ(skill->level, 5);
    EXPECT_EQ(m.skillPts, 0);
    EXPECT_EQ(app.audio().playCount("learn_magic_sound"), 1);
    // Looked up again rather than reusing the earlier pointer, which would be stale if the upgrade
    // rebuilt the panel.
    up = MyUtils::getChild(d->learningPanel.get(), "Container/Skill 1/Upgrade Button");
    ASSERT_NE(up, nullptr);
    EXPECT_FALSE(up->activeSelf());

    // At 5, asked again: the maximum alert without a confirmation.
    const int errors = app.audio().playCount("error_sound");
    d->doUpgradeSkill(0);
    app.advance(0.5);
    EXPECT_FALSE(scene->isShowingConfirm());
    // No points are left at this moment either, since 1 - 1 = 0. Getting the maximum alert and not
    // the one about points shows that the level is checked first.
    EXPECT_EQ(alertText(), MyUtils::getString("Popup/S_ALERT_SKILL_LEVEL_IS_MAX").value());
    EXPECT_EQ(app.audio().playCount("error_sound"), errors + 1);
    scene->hideAlert();
    app.advance(0.5);

    // No points left: the confirmation, then the alert, nothing changed.
    if (m.skills.size() > 1) {
        SkillPtr other = m.skills[1];
        const int before = other->level;
        // Unlike the maximum level, missing points are only noticed after the player has
        // confirmed. This needs a skill still below 5, otherwise no confirmation would appear to
        // be answered.
        d->doUpgradeSkill(1);
        answerOkay();
        EXPECT_EQ(other->level, before);
        EXPECT_EQ(m.skillPts, 0);
        EXPECT_EQ(alertText(), MyUtils::getString("Popup/S_ALERT_SKILL_POINTS_NOT_ENOUGH").value());
        scene->hideAlert();
        app.advance(0.5);
    }
    // An index past the monster's skills is logged and nothing else happens.
    d->doUpgradeSkill(7);
    EXPECT_TRUE(app.log().contains("cannot get the skill data!"));

    // The talent costs 10 points.
    if (!m.talent) m.talent = Talent::getInstance(TalentType::Fire_Breathing);
    // Level 0 is a talent not learned yet. Exactly 10 points are enough, and learning it leaves
    // none.
    m.talent->level = 0;
    m.skillPts = 10;
    d->doUpgradeTalent();
    answerOkay();
    EXPECT_EQ(m.talent->level, 1);
    EXPECT_EQ(m.skillPts, 0);
    m.talent.reset();
    d->doUpgradeTalent();
    EXPECT_TRUE(app.log().contains("cannot get the talent data!"));
}

TEST_F(MonsterSheet, RenameFavouriteAndTheMagicTip) {
    MonsterSprite* ms = ownedActor();
    // The later checks go through this data pointer, because the tap below opens the sheet for an
    // actor that the list provides and not necessarily for the one made here.
    MonsterPtr m = ms->dataobj;
    MonsterListDialog* list = openList(MonsterListDialog::Mode::Standby);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(activeBlocks(list).size(), 1u);
    // Opened by tapping the block and not through open(), so that the list knows which block
    // belongs to the sheet and the favourite mark can reach it.
    tapPointer(centreOf(activeBlocks(list)[0]));
    app.advance(0.6);
    MonsterInfoDialog* d = scene->monsterInfoDlg.get();
    ASSERT_TRUE(d && d->isVisible());
    ms = d->monster.get();

    // An empty name brings the species name back.
    m->custName = "Stumpy";
    d->updateName();
    EXPECT_EQ(textOf(d->lblName.get()), "Stumpy");
    d->doRename();
    app.advance(0.5);
    ASSERT_TRUE(scene->isShowingPrompt());
    // The prompt starts with the current custom name and limits its length while typing.
    EXPECT_EQ(scene->promptDlg->inputer->text, "Stumpy");
    EXPECT_EQ(scene->promptDlg->inputer->characterLimit, Monster::MAX_NAME_LENGTH);
    scene->promptDlg->inputer->text = "";
    scene->doPromptOkay();
    app.advance(0.5);
    // The empty text is stored as the custom name, and the label then falls back to the default
    // name of the type.
    EXPECT_EQ(m->custName, "");
    EXPECT_EQ(textOf(d->lblName.get()), Monster::getDefaultName(m->type));

    // The favourite: its tint now, the list block's mark 0.1 s later.
    eng::GameObject* mark = MyUtils::getChild(activeBlocks(list)[0], "Favorite");
    d->doSwitchFavorite();
    EXPECT_TRUE(m->bFavorite);
    EXPECT_EQ(MyUtils::getChild(d->btnFavorite.get(), "Image")->get<eng::Image>()->color, MonsterInfoDialog::FAVORITE_ON_COLOR);
    // Checked at once and again after 0.12 s, which puts the change of the mark on both sides of
    // its 0.1 s delay.
    EXPECT_FALSE(mark->activeSelf());
    app.advance(0.12);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(app.audio().playCount("beep/beep3_sound"), 1);

    // The magic tip on the first three openings of the list only.
    int tips = 0;
    for (int i = 0; i < 5; ++i) {
        // The growl keeps its last text, so it is blanked before each opening. Otherwise a tip
        // from an earlier round would be counted again.
        if (scene->growlDlg) MyUtils::changeText(scene->growlDlg->textObj.get(), "");
        d->doShowMagics();
        app.step(2);
        if (scene->growlDlg && !textOf(scene->growlDlg->textObj.get()).empty()) ++tips;
        // Closes the magic list as the back key would, leaving the sheet open for the next round.
        d->processEscFunc();
        app.advance(0.4);
    }
    EXPECT_EQ(tips, 3);
}

TEST_F(MonsterSheet, MarksOfHateAndProtectionShowTheCaster) {
    MonsterSprite* ms = ownedActor();
    MonsterSprite* caster = actorFor(Monster::getInstance(MonsterType::Treant, 5));
    auto hate = Effect::getInstance(ms, Effect::Type::Hate, 2, 0);
    // The caster is set by hand, as getInstance receives only the affected actor. Its portrait is
    // what the mark has to show.
    hate->caster = caster;
    ms->effectList = {hate};
    MonsterInfoDialog* d = open(ms);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->hatePanel->activeSelf());
    // Each mark depends on its own effect: with only Hate in the list the protector's mark stays
    // off.
    EXPECT_FALSE(d->protectorPanel->activeSelf());
    const eng::Sprite* face = MyUtils::getChild(d->hatePanel.get(), "Image")->get<eng::Image>()->sprite;
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name, caster->dataobj->getSprite());
}

TEST_F(MonsterSheet, TheBackKeyClosesTheInfoPanelThenTheLearningPanelThenTheSheet) {
    MonsterInfoDialog* d = open(ownedActor());
    ASSERT_NE(d, nullptr);
    d->doShowLearningPanel();
    app.advance(0.3);
    // The info panel is opened last, on top of the learning panel, so three layers are open
    // counting the sheet.
    d->doShowExpInfo();
    ASSERT_TRUE(d->infoPanel->activeSelf());
    // One press closes one layer. The checks after it make sure the press is used up by the info
    // panel and does not reach those below.
    app.input().key(eng::Key::Escape);
    app.advance(0.3);
    EXPECT_FALSE(d->infoPanel->activeSelf());
    EXPECT_TRUE(d->learningPanel->activeSelf());
    EXPECT_TRUE(d->isVisible());
    app.input().key(eng::Key::Escape);
    app.advance(0.3);
    EXPECT_FALSE(d->learningPanel->activeSelf());
    EXPECT_TRUE(d->isVisible());
    // With both panels closed the key finally goes to the sheet itself.
    app.input().key(eng::Key::Escape);
    app.advance(0.5);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(MonsterSheet, InACityTheVisibleMonsterShopHearsOfTheNewMarkGone) {
    auto city = eng::GameObject::makeDetached("City Scene Stand", false);
    CityScene::Instance = &city->add<CityScene>();
    MonsterPtr m = Monster::getInstance(MonsterType::Treant, 3);
    m->status = MonsterStatus::Standby;
    GameData::Instance->monsters.push_back(m);
    // Marked as new before the shop is shown, because its blocks get their symbol when they are
    // built.
    TempData::addNewMonster(m);
    const eng::GameObject* tmpl = eng::TemplateRegistry::get(MyUtils::templateKey("Dialog/MonsterShopDialog"));
    ASSERT_NE(tmpl, nullptr);
    auto* shop = eng::instantiate(*tmpl, scene->UICanvas.get())->get<MonsterShopDialog>();
    app.step();
    ASSERT_TRUE(shop->show());
    app.advance(0.5);
    eng::GameObject* block = monster_blocks::findBlock(shop->displayPanel.get(), m.get());
    ASSERT_NE(block, nullptr);
    ASSERT_NE(MyUtils::getChild(block, "New Symbol"), nullptr);
    // Opening the sheet takes the monster off the new list, and with a city present and the shop
    // visible the symbol must leave the shop's block too.
    open(actorFor(m));
    EXPECT_FALSE(TempData::isNewMonster(m));
    CityScene::Instance = nullptr;
    EXPECT_EQ(MyUtils::getChild(block, "New Symbol"), nullptr);
}

TEST_F(MonsterSheet, PopupRowsShowDisabledAndPassiveAbilitiesAndOpenBySlideOrZoom) {
    MonsterInfoDialog* d = open(ownedActor());
    ASSERT_NE(d, nullptr);
    // The rows cover the combinations: level 0 means disabled and cost 0 means passive. So the
    // first is active and usable, the second passive and disabled, the third passive but usable.
    // The first one's icon does not exist.
    const std::vector<MonsterInfoDialog::Row> rows = {
        {{"level", "2"}, {"iconName", "no_such_icon"}, {"fullname", "Bite II"}, {"cost", "15"}},
        {{"level", "0"}, {"fullname", "Roar"}, {"cost", "0"}},
        {{"level", "1"}, {"fullname", "Thick Hide"}, {"cost", "0"}},
    };
    const std::vector<eng::GameObject*> built = d->buildPopupPanel(d->skillsPanel.get(), rows, 5);
    ASSERT_EQ(built.size(), 3u);
    eng::GameObject* tmpl = MyUtils::getChild(d->skillsPanel.get(), "Template Block");
    const float h = eng::uiRectOf(*tmpl)->size().y;
    eng::GameObject* list = MyUtils::getChild(d->skillsPanel.get(), "Scrollable Panel/Viewport/Display Panel");
    // The spacing of 5 lies only between blocks, hence the last one is taken off. With h = 40,
    // three blocks need 45 * 3 - 5 = 130, and the third starts at -90.
    EXPECT_FLOAT_EQ(eng::uiRectOf(*list)->size().y, (h + 5) * 3 - 5);
    EXPECT_EQ(built[2]->name(), "Block 3");
    EXPECT_FLOAT_EQ(eng::uiRectOf(*built[2])->anchoredPosition().y, -(h + 5) * 2);
    // An active row: its cost; a missing icon falls back to the question mark.
    EXPECT_TRUE(MyUtils::getChild(built[0], "Cost Panel")->activeSelf());
    EXPECT_EQ(textOf(MyUtils::getChild(built[0], "Cost Panel/Value")), "15");
    EXPECT_FALSE(MyUtils::getChild(built[0], "Passive")->activeSelf());
    EXPECT_EQ(MyUtils::getChild(built[0], "Image")->get<eng::Image>()->sprite->name, "T_Flat_Question_icon_white");
    // The button carries the row's index from 0, although the objects are named from "Block 1".
    EXPECT_EQ(built[0]->get<MyButton>()->targetMethodParam, 0);
    // A disabled passive row: dimmed, its texts grey, its button only sounds the error.
    EXPECT_FLOAT_EQ(MyUtils::getOpacity(built[1]), MonsterInfoDialog::DISABLED_OPACITY);
    EXPECT_EQ(MyUtils::getChild(built[1], "Name")->get<eng::Text>()->color, MonsterInfoDialog::DISABLED_TEXT_COLOR);
    EXPECT_TRUE(MyUtils::getChild(built[1], "Passive")->activeSelf());
    EXPECT_FALSE(MyUtils::getChild(built[1], "Cost Panel")->activeSelf());
    EXPECT_EQ(built[1]->get<MyButton>()->targetMethodName, "onClickDisabledButton");
    // The third row is passive as well, so it is the level of 0 that decides on the error button
    // and not the passive ability.
    EXPECT_NE(built[2]->get<MyButton>()->targetMethodName, "onClickDisabledButton");
    EXPECT_FALSE(MyUtils::getChild(d->skillsPanel.get(), "Empty Text")->activeSelf());
    // Building with no rows replaces the former ones, returns nothing and brings up the empty
    // text.
    EXPECT_TRUE(d->buildPopupPanel(d->skillsPanel.get(), {}, 5).empty());
    EXPECT_TRUE(MyUtils::getChild(d->skillsPanel.get(), "Empty Text")->activeSelf());

    struct Case {
        AM mode;
        eng::Vec3 start;
        double duration;
    };
    // Sliding starts at full width with no height, zooming starts from a point in both directions
    // and takes half as long.
    for (const Case& c : {Case{AM::Slide, {1, 0, 1}, 0.3}, Case{AM::Zoom, {0, 0, 1}, 0.15}}) {
        SCOPED_TRACE(int(c.mode));
        const int shows = app.audio().playCount("dialog_show_sound");
        d->showPopupPanel(d->skillsPanel.get(), c.mode);
        EXPECT_TRUE(d->mask->activeSelf());
        // Read before any time passes: the starting scale has to be set by the call itself, or the
        // panel would flash at full size for a frame.
        EXPECT_EQ(d->skillsPanel->transform().localScale, c.start);
        app.advance(c.duration + 0.05);
        EXPECT_EQ(d->skillsPanel->transform().localScale, (eng::Vec3{1, 1, 1}));
        EXPECT_EQ(app.audio().playCount("dialog_show_sound"), shows + 1);
        d->doClickMask();  // the overlay's tap closes the panel with its own mode
        // The overlay goes at once, while the panel itself is only switched off when its closing
        // animation has run.
        EXPECT_FALSE(d->mask->activeSelf());
        app.advance(c.duration + 0.05);
        EXPECT_FALSE(d->skillsPanel->activeSelf());
    }
}

}  // namespace
