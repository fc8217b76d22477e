/*
 * Drives a scene's pop-ups through requests on the scene object: alerts, prompts, confirmations,
 * growls, waiting blocks, and the loading and pressing indicators. A request may come before the
 * pop-up's template has been built, so a test issues it, moves the simulated clock on, and then
 * reads the object the scene holds by reference. Most timing checks stop just short of a limit and
 * then just past it, which makes the order of the advances part of the test. The last group checks
 * the pause switch, clicks on the two masks, log messages for absent parts, and which pop-ups the
 * scene's tick reaches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/templates/DialogTemplates.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/SceneMasks.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyLoadingIndicator.hpp"
#include "game/util/MyAnimatingTextMaskBlock.hpp"
#include "game/util/MyPressingIndicator.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/scene/PopupTestSupport.hpp"

using namespace eng;
using Mode = MyDialog::AnimationMode;

namespace {
// Googletest builds a new fixture for each TEST_F, so the scene, the canvas and the app's clock
// start afresh and no pop-up is carried over from an earlier test.
struct PopupFixture : ::testing::Test, PopupSceneFixture {
    // Lets a first request's template arrive and the pop-up finish sliding in.
    void settle() { app.advance(0.5); }
    // A tap needs a point. The area is read at the time of the call, so a button that moves with
    // its sliding dialog has to be asked again before each tap.
    Vec2 centreOf(const GameObject* g) const { return MyUtils::getRectArea(g).center(); }
    float heightOf(const Component* c) const { return eng::uiRectOf(c->gameObject())->size().y; }
};
}  // namespace

TEST_F(PopupFixture, AlertAndPromptHeightsFollowTheirTextAndTheWidthIsCapped) {
    // Long enough to reach the width limit of 800 and still need several lines, so one text
    // exercises both the cap and the growing height.
    const std::string longText(400, 'w');
    struct Case {
        const char* name;
        std::function<void()> request;
        std::function<MyAlertDialog*()> dialog;
        float fixedPart;
    };
    // The dialog is fetched through a function because the scene's reference is still empty when
    // this table is built; it is filled once the request's template has arrived. The prompt is
    // cast to MyAlertDialog so that one loop can measure both.
    const std::vector<Case> cases = {
        {"alert", [&] { scene->alert(longText); }, [&] { return scene->alertDlg.get(); }, 90},
        {"prompt", [&] { scene->prompt(longText, [](MyPromptDialog*, const std::string&) {}); },
         [&] { return static_cast<MyAlertDialog*>(scene->promptDlg.get()); }, 130},
    };
    // Nothing here hides the alert before the prompt is requested, so in the second round the
    // prompt must take the place directly over the mask although the alert got that place first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.request();
        settle();
        MyAlertDialog* dlg = c.dialog();
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(dlg->isVisible());
        const float textH = dlg->getDescriptionHeight();
        EXPECT_GT(textH, 26);  // wrapped on several lines
        EXPECT_FLOAT_EQ(eng::uiRectOf(dlg->gameObject())->size().x, 800);
        const float buttonH = eng::uiRectOf(*dlg->btnOkay)->size().y;
        // The height is the case's fixed part, the text, 20 and the okay button. With a text of
        // 100 and a button of 60, an alert would be 90 + 100 + 20 + 60 = 270 high and a prompt
        // 310.
        EXPECT_FLOAT_EQ(heightOf(dlg), c.fixedPart + textH + 20 + buttonH);
        // Above the alert mask, which the request showed.
        EXPECT_EQ(siblingOf(&dlg->gameObject()), siblingOf(scene->alertMask.get()) + 1);
        EXPECT_TRUE(scene->alertMask->activeSelf());
    }
}

TEST_F(PopupFixture, KeysBeginningSAreLookedUpUnderPopupOtherTextsShowUnchanged) {
    // The same key exists with and without the section, so a lookup that left out "Popup/" would
    // find "wrong section" and fail instead of falling back unnoticed.
    useTerms({{"Popup/S_HELLO", "Hello there"}, {"S_HELLO", "wrong section"}});
    struct Case {
        std::string key, shown;
    };
    // The second and third cases pin down the rule: S_ counts at the start of the text and in
    // upper case, and anything else is shown as it was given.
    for (const Case& c : {Case{"S_HELLO", "Hello there"}, Case{"HELLO S_", "HELLO S_"}, Case{"s_hello", "s_hello"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(MyScene::popupText(c.key), c.shown);
        scene->alert(c.key);
        scene->growl(c.key, false);
        settle();
        EXPECT_EQ(textOf(scene->alertDlg->desc.get()), c.shown);
        EXPECT_EQ(textOf(scene->growlDlg->textObj.get()), c.shown);
        // The alert has to be gone before the next round, since a request that meets an animating
        // alert is refused. The growl can stay, as a new request replaces its text.
        scene->hideAlert();
        settle();
    }
}

TEST_F(PopupFixture, TwoAlertRequestsBeforeTheTemplateArriveMakeOneAlertWithTheLaterRequest) {
    std::vector<int> ran;
    // No frame runs between the two requests, so both are made while the template is still to
    // come.
    scene->alert("first", [&] { ran.push_back(1); });
    scene->alert("second", [&] { ran.push_back(2); }, std::nullopt, nullptr, false, 0.5f);
    settle();
    EXPECT_EQ(countLive<MyAlertDialog>(), 1);
    ASSERT_TRUE(scene->isShowingAlert());
    EXPECT_EQ(textOf(scene->alertDlg->desc.get()), "second");
    // The later request's delay came with it; once it has passed, okay hides and only its callback runs.
    scene->alertDlg->doOkay();
    // The delay of 0.5 s counts from the show, which came slightly after the request, so the 0.5 s
    // of settle() do not quite use it up and the first okay is refused. The 0.2 s below take it
    // past the limit.
    EXPECT_TRUE(scene->isShowingAlert());
    app.advance(0.2);
    scene->alertDlg->doOkay();
    EXPECT_TRUE(ran.empty());  // not before the alert has disappeared
    settle();
    EXPECT_FALSE(scene->isShowingAlert());
    EXPECT_EQ(ran, (std::vector<int>{2}));
    EXPECT_FALSE(scene->alertMask->activeSelf());

    // A request while the shown alert still slides in is refused; its text and callback are set.
    scene->alert("third", [&] { ran.push_back(3); });
    // One frame is enough to begin the slide-in and too short to end it, so the next request meets
    // an animating alert.
    app.step();
    scene->alert("fourth", [&] { ran.push_back(4); });
    EXPECT_TRUE(app.log().contains("dialog is animating!"));
    // The text on show is still the third request's, while the callback is already the fourth's:
    // the hide below adds 4 to the list, and 3 does not appear in it.
    EXPECT_EQ(textOf(scene->alertDlg->desc.get()), "third");
    settle();
    scene->onClickAlertMask();  // a click on the mask hides a visible alert
    settle();
    EXPECT_EQ(ran, (std::vector<int>{2, 4}));
}

TEST_F(PopupFixture, AClosableDelayKeepsTheAlertAndItsTriangleHiddenUntilItHasPassed) {
    int hidden = 0;
    scene->alert("wait", [&] { ++hidden; }, std::nullopt, nullptr, false, 2);
    settle();
    MyAlertDialog* dlg = scene->alertDlg.get();
    EXPECT_FALSE(dlg->iconTriangle->activeSelf());
    dlg->doOkay();
    scene->onClickAlertMask();
    // With the 0.5 s of settle() this makes 1.7 s, still inside the delay of 2 s, so neither the
    // okay nor the mask click above may have hidden the alert.
    app.advance(1.2);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->iconTriangle->activeSelf());
    app.advance(0.4);  // about 2 s after the show
    EXPECT_TRUE(dlg->iconTriangle->activeSelf());
    dlg->doOkay();
    // The press is accepted now, but the callback waits for the end of the slide-out, hence 0 here
    // and 1 after settle().
    EXPECT_EQ(hidden, 0);
    settle();
    EXPECT_EQ(hidden, 1);
}

TEST_F(PopupFixture, AConfirmationAnswersOncePerShow) {
    std::vector<std::string> ran;
    // Both callbacks write to one list, so a check of the whole list shows which answer came and
    // also that no second one followed.
    auto ask = [&] {
        scene->confirm("sure?", [&] { ran.push_back("ok"); }, [&] { ran.push_back("cancel"); });
    };
    ask();
    settle();
    MyConfirmDialog* dlg = scene->confirmDlg.get();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(scene->bgMask->activeSelf());  // a confirmation shows the background mask

    // The close button cancels, once.
    GameObject* close = dlg->gameObject().child("Close Button");
    ASSERT_NE(close, nullptr);
    app.input().tap(centreOf(close));
    app.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel"}));
    // This tap falls into the slide-out that the first one started. The confirmation has been
    // answered for this show, so the list must stay as it is.
    app.input().tap(centreOf(close));
    app.step();
    settle();
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel"}));
    EXPECT_FALSE(scene->isShowingConfirm());
    EXPECT_FALSE(scene->bgMask->activeSelf());

    // Three okay presses during the slide-out run the okay callback once.
    ran.clear();
    ask();
    settle();
    dlg->doOkay();
    app.step();
    dlg->doOkay();
    // A cancel after the okay is swallowed as well: the first answer settles the show, whichever
    // button comes next.
    dlg->doCancel();
    dlg->doOkay();
    settle();
    EXPECT_EQ(ran, (std::vector<std::string>{"ok"}));

    // A press while it still slides in answers at once; the dialog stays open, and a later press
    // closes it without answering again.
    ran.clear();
    ask();
    // Leaves the dialog in the middle of its slide-in, when an answer can be given but a hide is
    // refused.
    app.step();
    dlg->doOkay();
    EXPECT_EQ(ran, (std::vector<std::string>{"ok"}));
    settle();
    EXPECT_TRUE(scene->isShowingConfirm());
    // The earlier press used up this show's answer without closing the dialog, so this one has
    // just the closing left to do.
    scene->doConfirmOkay();
    settle();
    EXPECT_FALSE(scene->isShowingConfirm());
    EXPECT_EQ(ran, (std::vector<std::string>{"ok"}));
    // Button labels fall back to the localised yes and no.
    EXPECT_EQ(textOf(dlg->btnCancel->child("Text")), MyUtils::getString("S_NO").value());
}

TEST_F(PopupFixture, TheBackgroundMaskStaysWhileAPopupRemainsAndAnAlertAloneNeverShowsIt) {
    scene->alert("just an alert");
    settle();
    // An alert brings its own mask, so the background mask must stay off even though a pop-up is
    // visible.
    EXPECT_FALSE(scene->bgMask->activeSelf());
    scene->hideAlert();
    settle();
    scene->confirm("one", {});
    // Two pop-ups now need the background mask. Closing the confirmation first shows that the mask
    // depends on what remains, not on the last pop-up closed.
    scene->prompt("two", [](MyPromptDialog*, const std::string&) {});
    settle();
    EXPECT_TRUE(scene->bgMask->activeSelf());
    scene->doConfirmCancel();
    settle();
    EXPECT_TRUE(scene->bgMask->activeSelf());  // the prompt is still there
    scene->doPromptCancel();
    settle();
    EXPECT_FALSE(scene->bgMask->activeSelf());
}

TEST_F(PopupFixture, PromptsLimitTheirInputAndAPromptWithoutCancelStaysUntilItsCallbackAccepts) {
    std::vector<std::string> answers;
    scene->prompt("Name?", "", 8, std::string("your name"),
                  [&](MyPromptDialog* p, const std::string& text) {
                      answers.push_back(text);
                      // The prompt does not close by itself on okay; the callback decides.
                      // Returning here without a hide keeps it open for another try.
                      if (text.size() < 2) return;  // refused: stays open
                      // Must come before the hide: the prompt was requested so that it stays until
                      // accepted, and this call lets the hide on the next line through.
                      p->setHideable(true);
                      p->hide(Mode::Unknown);
                  },
                  {}, std::nullopt, std::nullopt, nullptr, true, true);
    settle();
    MyPromptDialog* dlg = scene->promptDlg.get();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->btnCancel->activeSelf());
    EXPECT_EQ(textOf(dlg->inputer->gameObject().child("Placeholder")), "your name");
    // The prompt gives its input the focus when it is shown, which is why the typing below needs
    // no tap first.
    EXPECT_EQ(UiEvents::selected(), &dlg->inputer->gameObject());
    // Twelve letters against a limit of 8: the last four are dropped and "abcdefgh" stays.
    app.input().type("abcdefghijkl");
    app.step();
    EXPECT_EQ(dlg->getInputtedText(), "abcdefgh");

    // One character is fewer than the two the callback asks for, so okay records the answer but
    // leaves the prompt open. The "ab" below is accepted.
    dlg->setInputtedText("a");
    dlg->doOkay();
    settle();
    EXPECT_TRUE(scene->isShowingPrompt());
    EXPECT_EQ(UiEvents::selected(), nullptr);  // okay took the focus from the input
    dlg->setInputtedText("ab");
    dlg->doOkay();
    settle();
    EXPECT_FALSE(scene->isShowingPrompt());
    EXPECT_EQ(answers, (std::vector<std::string>{"a", "ab"}));

    // The short form accepts 999 characters.
    scene->prompt("Again?", [](MyPromptDialog*, const std::string&) {});
    settle();
    // dlg was taken from the first prompt, so these checks also rely on the scene using the same
    // dialog object for the second request.
    EXPECT_EQ(dlg->inputer->characterLimit, 999);
    EXPECT_EQ(dlg->maxLength, 999);
}

TEST_F(PopupFixture, AGrowlLastsThreeSecondsThenFadesAndANewOneRestartsIt) {
    // A duration of -1 selects the default of three seconds, which the advances below bracket at
    // 2.9 s and 3.4 s.
    scene->growl("hi", false, -1);
    app.step(2);
    GrowlMessage* g = scene->growlDlg.get();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(siblingOf(&g->gameObject()), siblingOf(scene->alertMask.get()) + 1);
    const float start = g->startAlpha;
    app.advance(2.9);
    EXPECT_FLOAT_EQ(g->alpha, start);
    app.advance(0.5);
    EXPECT_LT(g->alpha, start);
    // At 3.4 s the fade has begun but not ended, so the next growl meets one that is partly faded.
    EXPECT_TRUE(g->isVisible());
    scene->growl("again", false, -1);  // replaces the text and restarts the time
    app.advance(2.9);
    // About 6.3 s after the first request. Without a restart the growl would have faded out long
    // before.
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(textOf(g->textObj.get()), "again");
    // Sized for a fade that loses one unit of alpha a second. From a start of 0.8 it would end 3.8
    // s after the request, and 2.9 + 0.2 + 0.8 + 0.1 = 4.0 s have passed by then.
    app.advance(0.2 + start + 0.1);
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(countLive<GrowlMessage>(), 1);

    // Duration 0: the fade starts at once.
    scene->growl("now", false, 0);
    app.step(2);
    EXPECT_LT(g->alpha, start);
}

TEST_F(PopupFixture, SavingAndCheckingBlocksHideAfterOneSecond) {
    struct Case {
        std::function<void()> show;
        const char* text;
        float width;
    };
    // Both calls fill the same block of the scene, so the second round also checks that the text,
    // width and dots of the first do not linger.
    for (const Case& c : {Case{[&] { scene->showSavingMaskBlock(true); }, "Saving", 160},
                          Case{[&] { scene->showCheckingMaskBlock(true); }, "Checking", 180}}) {
        SCOPED_TRACE(c.text);
        c.show();
        app.step(2);
        GameObject* block = scene->animatingTextMaskBlock.get();
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(block->activeSelf());
        EXPECT_EQ(textOf(block->child("Text")), c.text);
        // The component keeps the text without dots, while the label checked below has one added
        // to it.
        EXPECT_EQ(block->get<MyAnimatingTextMaskBlock>()->displayText, c.text);
        EXPECT_FLOAT_EQ(eng::uiRectOf(*block)->size().x, c.width);
        // Only a change of angle is compared below, so the direction and speed of the turn can be
        // altered without breaking this test.
        const float turned = block->child("Icon")->transform().localRotationZ;
        app.advance(0.3);
        EXPECT_NE(block->child("Icon")->transform().localRotationZ, turned);  // the icon turns
        app.advance(0.2);
        EXPECT_EQ(textOf(block->child("Text")), std::string(c.text) + ".");  // a dot every interval
        // Reaches about 0.8 s, short of the one second after which the block hides. The 0.2 s
        // below, with the two frames stepped at the start, go past it.
        app.advance(0.3);
        EXPECT_TRUE(block->activeSelf());
        app.advance(0.2);
        EXPECT_FALSE(block->activeSelf());
    }
    // Without auto-hide it stays.
    scene->showLoadingMaskBlock(false);
    // Twice the time after which an auto-hiding block would have gone.
    app.advance(2);
    EXPECT_TRUE(scene->animatingTextMaskBlock->activeSelf());
}

TEST_F(PopupFixture, LoadingIndicatorsLoopOrFinishOnce) {
    int finished = 0;
    scene->showLoadingIndicator(1, true);
    app.step(2);
    MyLoadingIndicator* ind = scene->loadingIndicator.get();
    ASSERT_NE(ind, nullptr);
    app.advance(1.5);
    EXPECT_TRUE(ind->isVisible());
    // With a period of 1 s, some 1.5 s leave a looping indicator near 0.5, whereas one that did
    // not loop would stand at 1.
    EXPECT_LT(ind->percent, 0.6f);  // started again

    // A running indicator keeps its own settings; a hidden one takes the new ones.
    scene->showLoadingIndicator(0.5f, false);
    // The request asked for no loop, so a true here shows that its settings were dropped while the
    // indicator was running.
    EXPECT_TRUE(ind->bLoop);
    scene->hideLoadingIndicator();
    ind->onFinishCB = [&] { ++finished; };
    scene->showLoadingIndicator(0.5f, false);
    // Twice the duration of 0.5 s, so an indicator that looped by mistake would have finished more
    // than once.
    app.advance(1.0);
    EXPECT_FALSE(ind->isVisible());
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(ind->percent, 1);
}

TEST_F(PopupFixture, AHideAskedBeforeTheTemplateArrivesIsNotUndoneByTheShow) {
    // A request answered before the indicator and the waiting block have loaded: shown, then
    // hidden in the same frame; once loaded, neither covers the screen.
    ASSERT_FALSE(scene->loadingIndicator);
    // Both references must still be empty, or the requests below would act on loaded objects and
    // miss the case of a pending show.
    ASSERT_FALSE(scene->animatingTextMaskBlock);
    scene->showLoadingIndicator(2, true);
    scene->showAnimatingTextMaskBlock("Connecting", 200, false);
    scene->hideLoadingIndicator();
    scene->hideAnimatingTextMaskBlock();
    app.step(3);
    // The objects must have arrived by now; otherwise the checks that they are hidden would prove
    // nothing.
    ASSERT_TRUE(scene->loadingIndicator && scene->animatingTextMaskBlock);
    EXPECT_FALSE(scene->loadingIndicator->isVisible());
    EXPECT_FALSE(scene->animatingTextMaskBlock->activeSelf());
    // Shown again later, they show.
    scene->showAnimatingTextMaskBlock("Connecting", 200, false);
    scene->showLoadingIndicator(2, true);
    app.step();
    EXPECT_TRUE(scene->loadingIndicator->isVisible());
    EXPECT_TRUE(scene->animatingTextMaskBlock->activeSelf());
}

TEST_F(PopupFixture, ThePressingIndicatorComesOnTopAtEveryShow) {
    EXPECT_FALSE(scene->isPressingIndicatorVisible());
    scene->showPressingIndicator({200, 150});
    app.step(2);
    ASSERT_TRUE(scene->isPressingIndicatorVisible());
    GameObject* ind = &scene->pressingIndicator->gameObject();
    EXPECT_EQ(ind->transform().position().xy(), (Vec2{200, 150}));
    // A newer sibling is drawn above the indicator, so the second show has to move the indicator
    // to the last place again.
    uitest::element(canvas, "Later", {0, 0, 10, 10});
    scene->showPressingIndicator({10, 20});
    EXPECT_EQ(siblingOf(ind), int(canvas->transform().childCount()) - 1);
    scene->hidePressingIndicator();
    EXPECT_FALSE(scene->isPressingIndicatorVisible());
}

TEST(MessagePopupLoads, AFailedTemplateShowsNothingAndTheNextRequestLoadsAgain) {
    PopupSceneFixture f;
    // Stands in for a template that cannot be built by returning an empty pointer. The registry is
    // shared by the whole process, so the game's builder has to be registered again before the
    // test ends.
    TemplateRegistry::add(MyUtils::templateKey("GrowlMessage", "Common"), [] { return std::unique_ptr<GameObject>(); });
    f.scene->growl("lost", false);
    f.app.step(2);
    EXPECT_EQ(f.scene->growlDlg.get(), nullptr);
    EXPECT_TRUE(f.app.log().contains("cannot get the template data! filepath: "));
    // The game's builder back: the next request loads again.
    registerDialogTemplates();
    TemplateRegistry::clearBuilt();
    f.scene->growl("found", false);
    f.app.step(2);
    ASSERT_NE(f.scene->growlDlg.get(), nullptr);
    EXPECT_EQ(PopupSceneFixture::textOf(f.scene->growlDlg->textObj.get()), "found");
}

// ---------------------------------------------------------------- the scene's other controls

namespace {
// Supplies the test's own button through getPauseButton(), the hook by which the scene reaches the
// button whose picture it changes.
struct PausableScene : ComponentT<PausableScene, MyScene> {
    Ref<GameObject> pauseButton;
    int ticks = 0;
    GameObject* getPauseButton() override { return pauseButton.get(); }
};

// Counts ticks in place of the alert's own tick, which is not called, so the count shows just how
// often the scene passed one on.
struct TickingDialog : ComponentT<TickingDialog, MyAlertDialog> {
    int ticks = 0;
    void tick() override { ++ticks; }
};
}  // namespace

TEST(MySceneControls, ThePauseSwitchShowsTheLabelAndTurnsTheButton) {
    TestApp app;
    GameObject* canvas = uitest::canvas("UICanvas");
    GameObject* ctl = create("The Scene Controller");
    // Kept inactive until the canvas and the button are assigned, so that the scene starts up with
    // both in place.
    ctl->setActive(false);
    auto& scene = ctl->add<PausableScene>();
    scene.UICanvas = &canvas->transform();
    GameObject* button = uitest::element(canvas, "Pause Button", {10, 10, 64, 64});
    uitest::element(button, "Image", {0, 0, 64, 64});
    scene.pauseButton = button;
    ctl->setActive(true);
    app.step(2);

    scene.doSwitchPause();
    app.step(2);
    EXPECT_TRUE(scene.isPaused());
    ASSERT_NE(scene.lblPaused.get(), nullptr);
    EXPECT_TRUE(scene.lblPaused->activeSelf());
    EXPECT_EQ(scene.lblPaused->transform().siblingIndex(), 1);
    EXPECT_EQ(scene.lblPaused->transform().position().xy(), (Vec2{568, 320}));
    const Image* img = button->child("Image")->get<Image>();
    ASSERT_NE(img->sprite, nullptr);
    // The picture shows what the next press will do: play while paused, pause while running.
    EXPECT_EQ(img->sprite->name, "btn_play");

    scene.doSwitchPause();
    EXPECT_FALSE(scene.isPaused());
    EXPECT_FALSE(scene.lblPaused->activeSelf());
    EXPECT_EQ(img->sprite->name, "btn_pause");

    // While the scene leaves, the switch is ignored.
    scene.bLeaving = true;
    scene.doSwitchPause();
    EXPECT_FALSE(scene.isPaused());
}

TEST(MySceneControls, MaskClicksCloseTheTopPopupOrDialog) {
    PopupSceneFixture f;
    f.scene->alert("top");
    f.app.advance(0.5);
    f.scene->alertMask->get<AlertMask>()->doClick();
    f.app.advance(0.5);
    EXPECT_FALSE(f.scene->isShowingAlert());

    // The background mask acts as Escape on the top of the visible stack.
    GameObject* g = uitest::element(f.canvas, "Stubborn", {0, 0, 300, 200});
    auto& dlg = g->add<MyDialog>();
    ASSERT_TRUE(dlg.show());
    // Lets the slide-in finish, because a hide during it is refused and the clicks below would
    // then test the wrong rule.
    f.app.advance(0.4);
    dlg.bEscapable = false;
    f.scene->bgMask->get<BgMask>()->doClick();
    EXPECT_TRUE(f.app.log().contains("the dialog(Stubborn) cannot be escaped!"));
    // Gives a slide-out time to finish, so that a dialog wrongly closed by the click would no
    // longer be visible at the next check.
    f.app.advance(0.4);
    EXPECT_TRUE(dlg.isVisible());
    dlg.bEscapable = true;
    f.scene->bgMask->get<BgMask>()->doClick();
    f.app.advance(0.4);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(MySceneControls, WiringTickAndCameraWithoutTheirParts) {
    PopupSceneFixture f;
    f.scene->setupDialog(nullptr);
    EXPECT_TRUE(f.app.log().contains("dlg parameter is null!"));
    f.scene->moveCamera({1, 2});
    EXPECT_TRUE(f.app.log().contains("there is no SmoothCamera2D component!"));
    f.scene->hideIndicator(nullptr, false);
    EXPECT_TRUE(f.app.log().contains("there is no indicator object!"));

    // The tick reaches the scene's visible pop-ups only.
    GameObject* g = uitest::element(f.canvas, "Ticking", {0, 0, 300, 200});
    auto& dlg = g->add<TickingDialog>();
    // Puts the test's dialog in the alert's place without a request, so the scene's tick treats it
    // as its own alert.
    f.scene->alertDlg = &dlg;
    f.app.advance(2);
    EXPECT_EQ(dlg.ticks, 0);
    ASSERT_TRUE(dlg.show("tick", TextAnchor::MiddleCenter, std::nullopt, nullptr));
    f.app.advance(2);
    // One tick a second, so 2 s give 2. The same 2 s before the show gave none.
    EXPECT_EQ(dlg.ticks, 2);
}
