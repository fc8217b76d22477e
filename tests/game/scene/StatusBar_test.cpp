// The status bar: its counters, number pop-ups, flying icons and once-only introduction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/addressables.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/scene/PopupTestSupport.hpp"

namespace {

// Common ground for the status bar tests. SetUp fills the game data and marks the introduction as
// seen, but builds no bar, because a bar reads this state when it starts. A test therefore changes
// the preference or the data first and calls makeBar() afterwards. The two counting helpers look
// at the canvas and not at the bar, since pop-ups and flying icons are children of the canvas.
struct StatusBarFixture : ::testing::Test, PopupSceneFixture {
    MyStatusBar* bar = nullptr;

    // The options pass straight to the scene fixture, so that a derived fixture can choose another
    // screen size before the scene is built.
    explicit StatusBarFixture(eng::TestOptions opt = {}) : PopupSceneFixture(opt) {}

    void SetUp() override {
        GameData::reset();
        GameData::Instance->money = 1200;
        GameData::Instance->gem = 7;
        UserPref::set(MyStatusBar::INTRO_PREF_KEY, 1);  // the intro has been seen, unless a test says
    }

    // Builds a bar from its template under the canvas and lets it start. The scene has to be
    // assigned before the step, because start runs inside that step. Calling it again adds a
    // second bar beside the first, which the introduction test uses.
    MyStatusBar* makeBar() {
        const eng::GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey("StatusBar"));
        EXPECT_NE(proto, nullptr);
        eng::GameObject* g = eng::instantiate(*proto, &canvas->transform());
        MyStatusBar* b = g->get<MyStatusBar>();
        b->scene = scene;
        app.step();  // start
        return b;
    }

    // The UI texts floating on the canvas, with their colours.
    std::vector<std::pair<std::string, eng::Color>> floatingTexts() const {
        std::vector<std::pair<std::string, eng::Color>> out;
        // Being a direct child of the canvas tells a pop-up from the bar's own labels, which sit
        // deeper in the tree. Objects already being destroyed are skipped, so a pop-up that has
        // ended does not count for another frame.
        for (eng::Text* t : eng::findAll<eng::Text>(false))
            if (t->gameObject().transform().parent() == &canvas->transform() && !t->gameObject().goingAway())
                out.emplace_back(t->text, t->color);
        return out;
    }

    // Counts icons by the object name they are given, so renaming the flying icon breaks the tests
    // that use this. Icons on their way out are left out.
    int flyingIcons() const {
        int n = 0;
        for (const auto& child : canvas->children())
            if (child->name() == "Flying Icon" && !child->goingAway()) ++n;
        return n;
    }
};

TEST_F(StatusBarFixture, CountersAreWrittenOnceAndOnlyWhenTheyChange) {
    bar = makeBar();
    EXPECT_EQ(textOf(bar->lblMoney.get()), "1200");
    EXPECT_EQ(textOf(bar->lblGem.get()), "7");
    // Writing into the label behind the bar's back shows whether a refresh touches it. Money is
    // still 1200, so the next updateDisplay must leave the foreign text standing, and the change
    // to 1000000 must then overwrite it.
    bar->lblMoney->get<eng::Text>()->text = "untouched";
    bar->updateDisplay(true);
    EXPECT_EQ(textOf(bar->lblMoney.get()), "untouched");
    GameData::Instance->money = 1000000;
    bar->updateDisplay(true);
    EXPECT_EQ(textOf(bar->lblMoney.get()), "1000000");  // no grouping
    EXPECT_TRUE(floatingTexts().empty());               // a refresh pops nothing
}

TEST_F(StatusBarFixture, NumberPopupsShowSignAndColourOfTheirKind) {
    bar = makeBar();
    struct Case {
        const char* name;
        // The calls are wrapped in lambdas because the five kinds take different arguments. They
        // capture the fixture, so they use the bar made above.
        std::function<void()> pop;
        std::string text;
        eng::Color color;
    };
    const std::vector<Case> cases = {
        {"money lost", [&] { bar->showPopupedMoney(-250); }, "-250", MyColor::red},
        {"money gained", [&] { bar->showPopupedMoney(40); }, "+40", MyColor::yellow},
        {"gems", [&] { bar->showPopupedGem(3); }, "+3", eng::Color::fromBytes(0x2b, 0xd8, 0xe8, 255)},
        {"material", [&] { bar->showPopupedMaterial(2, true); }, "+2", eng::Color::fromBytes(0x7f, 0xe2, 0x9e, 255)},
        {"items", [&] { bar->showPopupedItems(4); }, "+4", eng::Color::fromBytes(0xeb, 0xa0, 0x3e, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.pop();
        app.step();
        const auto texts = floatingTexts();
        // Exactly one text is expected, which also proves that the pop-up of the previous case is
        // gone. That is why each round ends by advancing two seconds.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].first, c.text);
        EXPECT_EQ(texts[0].second, c.color);
        app.advance(2);  // gone
        EXPECT_TRUE(floatingTexts().empty());
    }
    // An amount of zero has no sign to show and must pop nothing, not "+0".
    bar->showPopupedMoney(0);
    app.step();
    EXPECT_TRUE(floatingTexts().empty());
}

TEST_F(StatusBarFixture, FlyingIconCountsAndTheReportAtOneAndAHalfSeconds) {
    bar = makeBar();
    struct Case {
        const char* name;
        std::function<void(MyUtils::MyCallback)> play;
        int icons;
        std::string popup;
    };
    // The icon count grows far more slowly than the amount: 500 money sends 5 icons, 50 sends 2,
    // 10 sends 1 and 5 sends none, yet the pop-up still names the full amount. The shrink flag
    // turns 9 gems from 9 icons into 3. An empty item list has neither icons nor pop-up, but its
    // callback is still due, because the checks on it below run for all cases.
    const std::vector<Case> cases = {
        {"500 money", [&](auto cb) { bar->playFlyingMoneyAnimation(500, 100, cb); }, 5, "+500"},
        {"50 money", [&](auto cb) { bar->playFlyingMoneyAnimation(50, 100, cb); }, 2, "+50"},
        {"10 money", [&](auto cb) { bar->playFlyingMoneyAnimation(10, 100, cb); }, 1, "+10"},
        {"5 money", [&](auto cb) { bar->playFlyingMoneyAnimation(5, 100, cb); }, 0, "+5"},
        {"9 gems shrunk", [&](auto cb) { bar->playFlyingGemAnimation(9, 100, cb, true); }, 3, "+9"},
        {"9 gems", [&](auto cb) { bar->playFlyingGemAnimation(9, 100, cb, false); }, 9, "+9"},
        {"12 goods", [&](auto cb) { bar->playFlyingGoodsAnimation(GoodsType::Apple, 12, 100, cb); }, 3, "+12"},
        {"9 stones shrunk",
         [&](auto cb) { bar->playFlyingMaterialAnimation(ItemMaterialType::Stone_1, 9, 100, cb, true); }, 3, "+9"},
        {"two items", [&](auto cb) { bar->playFlyingItemAnimation({ItemType{}, ItemType{}}, 100, cb, true); }, 2, "+2"},
        {"no items", [&](auto cb) { bar->playFlyingItemAnimation({}, 100, cb, false); }, 0, ""},
    };
    std::vector<std::string> sounds;
    // The listener writes into a local vector by reference, so it must be taken off again before
    // this test returns. The last line of the test does that.
    SoundManager::setListener([&](const std::string& name, bool) { sounds.push_back(name); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int called = 0;
        sounds.clear();
        // The log keeps growing over the cases, so the warnings already there are noted first and
        // subtracted later. With 9 stones shrunk, 0 icons show and 3 new warnings appear, which
        // gives the expected 3.
        const int missingArt = app.log().count("cannot get correct sprite!");
        // Changed meanwhile: the report refreshes the counters.
        GameData::Instance->money += 1;
        const std::string moneyNow = std::to_string(GameData::Instance->money);
        c.play([&] {
            // Counting the calls, and not just setting a flag, lets the checks below catch a
            // report that comes twice.
            ++called;
            // The refresh and the sound come before the callback.
            EXPECT_EQ(textOf(bar->lblMoney.get()), moneyNow);
            EXPECT_EQ(sounds.empty() ? "" : sounds.back(), "pickup_sound");
        });
        app.advance(1.3);  // every icon is out and none has landed yet
        // The goods, materials and items have no art here: each of their icons ends at the
        // factory's warning instead of showing.
        EXPECT_EQ(flyingIcons() + app.log().count("cannot get correct sprite!") - missingArt, c.icons);
        EXPECT_EQ(called, 0);
        // The clock now stands at 1.48 s and the report is still due. The next 0.04 s brings it to
        // 1.52 s, so the callback is pinned to a window around 1.5 s.
        app.advance(0.18);
        EXPECT_EQ(called, 0);
        app.advance(0.04);
        EXPECT_EQ(called, 1);
        const auto texts = floatingTexts();
        // The callback has already been checked at this point, so an empty list is seen to report
        // without showing a number.
        if (c.popup.empty()) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].first, c.popup);
        }
        // Long enough for the icons to land and disappear. The second look at the counter makes
        // sure that no landing icon reports again.
        app.advance(3);
        EXPECT_EQ(flyingIcons(), 0);
        EXPECT_EQ(called, 1);
    }
    SoundManager::setListener({});
}

TEST_F(StatusBarFixture, IconsTakenAwayWhileTheyHoldLeaveTheRestFlying) {
    bar = makeBar();
    int called = 0;
    // Without shrinking, 9 gems give 9 icons, so all of them are on the canvas when they are
    // removed from outside.
    bar->playFlyingGemAnimation(9, 100, [&] { ++called; }, false);
    app.advance(1.3);  // all nine out, none on the move yet for the last ones
    ASSERT_EQ(flyingIcons(), 9);
    for (const auto& child : canvas->children())
        if (child->name() == "Flying Icon") eng::destroy(child.get());
    app.advance(3);
    EXPECT_EQ(flyingIcons(), 0);
    // The report does not depend on the icons surviving: it comes once even though they were all
    // destroyed before 1.5 s.
    EXPECT_EQ(called, 1);
}

TEST_F(StatusBarFixture, IntroOpensOnceAndCannotBeClosedForTwoSeconds) {
    useTerms({{"Tutorial/S_TUTORIAL_STATUS_BAR", "Money and gems are up here."}});
    // Undoes the value from SetUp. It has to happen before makeBar(), because the bar decides at
    // its start whether to open the panel.
    UserPref::set(MyStatusBar::INTRO_PREF_KEY, 0);
    bar = makeBar();
    eng::GameObject* panel = bar->tutorialPanelMobile.get();  // 1136 x 640 is a wide screen
    ASSERT_TRUE(panel->activeSelf());
    // The panel shows its text, translated, not an empty box.
    app.step();
    std::vector<eng::Text*> texts;
    panel->collectInChildren(texts);
    std::vector<std::string> shown;
    for (const eng::Text* t : texts) shown.push_back(t->text);
    // Comparing the whole list checks two things at once: the translated term is there, and the
    // panel holds no further text.
    EXPECT_EQ(shown, std::vector<std::string>{"Money and gems are up here."});
    EXPECT_FALSE(bar->tutorialPanelTablet->activeSelf());
    // The preference is written when the panel opens, not when it is closed, so the introduction
    // counts as seen even if it is never dismissed.
    EXPECT_EQ(UserPref::get(MyStatusBar::INTRO_PREF_KEY), 1);
    EXPECT_FALSE(scene->isPaused());  // the bar's panel does not pause
    // The first attempt to close falls just short of 2 s and must be ignored. Another 0.2 s passes
    // the limit and the same call works.
    app.advance(1.9);
    bar->hideTutorialPanel();
    EXPECT_TRUE(panel->activeSelf());
    app.advance(0.2);
    bar->hideTutorialPanel();
    EXPECT_FALSE(panel->activeSelf());

    // Its button reopens it, closable at once; a later bar does not open it by itself.
    bar->doShowIntroTutorial();
    EXPECT_TRUE(panel->activeSelf());
    bar->hideTutorialPanel();
    EXPECT_FALSE(panel->activeSelf());
    // The first bar has left the preference at 1, so this second one starts with its panel closed.
    MyStatusBar* second = makeBar();
    EXPECT_FALSE(second->tutorialPanelMobile->activeSelf());
}

// The same fixture on a 4:3 screen. At 1024 x 768 the ratio is about 1.33, against about 1.78 for
// 1136 x 640, and that makes the bar choose its other panel.
struct TabletStatusBar : StatusBarFixture {
    TabletStatusBar() : StatusBarFixture(eng::TestOptions{.deviceSize = {1024, 768}}) {}
};

TEST_F(TabletStatusBar, TheNormalLayoutOpensTheTabletPanel) {
    UserPref::set(MyStatusBar::INTRO_PREF_KEY, 0);
    bar = makeBar();
    EXPECT_TRUE(bar->tutorialPanelTablet->activeSelf());
    EXPECT_FALSE(bar->tutorialPanelMobile->activeSelf());
}

TEST_F(StatusBarFixture, AttentionMarksAndButtonVisibility) {
    bar = makeBar();
    // The mark is found by its child name in the template, so the name is part of what this test
    // fixes.
    eng::GameObject* mark = &bar->btnJournal->gameObject().transform().find("Attention Symbol")->gameObject();
    EXPECT_FALSE(mark->activeSelf());
    bar->showJournalButtonAttention();
    EXPECT_TRUE(mark->activeSelf());
    // On the button's top-right corner, clear of the middle of its picture.
    const eng::Rect face = eng::uiRectOf(bar->btnJournal->gameObject())->worldRect();
    const eng::Vec2 badge = eng::uiRectOf(*mark)->worldRect().center();
    // The badge centre must lie more than a quarter of the face's width and height from its
    // middle, which puts it in the outer part of the button. World y grows upwards, so a larger y
    // means nearer the top.
    EXPECT_GT(badge.x, face.center().x + face.width / 4);
    EXPECT_GT(badge.y, face.center().y + face.height / 4);
    bar->hideJournalButtonAttention();
    EXPECT_FALSE(mark->activeSelf());

    // The hand-over state's news marks the journal and the handbook; the bar never hides them itself.
    eng::GameObject* bookMark = &bar->btnHandbook->gameObject().transform().find("Attention Symbol")->gameObject();
    TempData::Instance()->bShowingAttentionOnJoural = true;
    TempData::Instance()->newUnlockedCreatureTypeList.push_back(MonsterType{});
    bar->updateDisplay(false);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_TRUE(bookMark->activeSelf());
    // With the news gone, another refresh must not switch the journal's mark off. Only
    // hideJournalButtonAttention(), used above, clears it.
    TempData::Instance()->bShowingAttentionOnJoural = false;
    TempData::Instance()->newUnlockedCreatureTypeList.clear();
    bar->updateDisplay(false);
    EXPECT_TRUE(mark->activeSelf());

    // The introduction button stays visible when the others are switched off, so the handbook
    // button stands for those that follow the flag.
    bar->updateAllButtons(false);
    EXPECT_FALSE(bar->btnHandbook->gameObject().activeSelf());
    EXPECT_TRUE(bar->btnIntro->gameObject().activeSelf());
    bar->updateAllButtons(true);
    EXPECT_TRUE(bar->btnHandbook->gameObject().activeSelf());
}

}  // namespace
