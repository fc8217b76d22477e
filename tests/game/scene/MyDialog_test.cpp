/*
 * Tests the dialog base class: its show and hide animations, the stack of visible dialogs,
 * placement and dragging, scaling, and the building of list rows one by one. Dialogs are made from
 * plain canvas elements, and simulated time carries them through a slide, during which another
 * show or hide is refused. The stack of visible dialogs and the preference store are static,
 * shared by the dialogs of a test and not owned by one of them. The last test covers the rule by
 * which the scene orders its canvas children around the two masks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/preference_store.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/UserPref.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/util/MyButton.hpp"
#include "tests/game/scene/PopupTestSupport.hpp"

using namespace eng;
using Mode = MyDialog::AnimationMode;

namespace {

// Records the observers and the list rebuilds of a dialog.
struct RecordingDialog : ComponentT<RecordingDialog, MyDialog> {
    // Filled by the overridden observers, apart from the callback list in the fixture, so a test
    // can tell the virtual calls from the callbacks. Each override still calls the base, which
    // keeps the dialog's normal behaviour.
    std::vector<std::string> events;
    int initBlocksCalls = 0;
    void initBlocks() override {
        MyDialog::initBlocks();
        ++initBlocksCalls;
    }
    void didShow() override {
        events.push_back("didShow");
        MyDialog::didShow();
    }
    void didHide() override {
        events.push_back("didHide");
        MyDialog::didHide();
    }
};

// Supplies one recording dialog on the scene's canvas. The canvas comes from the base class, which
// is constructed before SetUp() runs.
struct DialogFixture : ::testing::Test, PopupSceneFixture {
    RecordingDialog* dlg = nullptr;
    std::vector<std::string> cbs;

    void SetUp() override {
        GameObject* g = uitest::element(canvas, "TestDialog", {100, 100, 400, 300});
        dlg = &g->add<RecordingDialog>();
        // Each callback writes its own name to one list, so a single comparison checks both which
        // callbacks ran and in what order.
        dlg->willShowCB = [this](MyDialog*) { cbs.push_back("willShow"); };
        dlg->willHideCB = [this](MyDialog*) { cbs.push_back("willHide"); };
        dlg->didShowCB = [this](MyDialog*) { cbs.push_back("didShow"); };
        dlg->didHideCB = [this](MyDialog*) { cbs.push_back("didHide"); };
    }
    // A failed ASSERT in a helper leaves just the helper: the test goes on, so a dialog that could
    // not be shown also shows up in the checks that follow the call.
    void showFully() {
        ASSERT_TRUE(dlg->show());
        app.advance(0.4);
        ASSERT_FALSE(dlg->isAnimating());
    }
};

}  // namespace

TEST_F(DialogFixture, HideDuringTheShowIsRefusedAndTheDialogEndsShown) {
    ASSERT_TRUE(dlg->show());
    EXPECT_TRUE(dlg->isAnimating());
    EXPECT_FALSE(dlg->hide(Mode::Slide));
    EXPECT_TRUE(app.log().contains("dialog is animating!"));
    EXPECT_FALSE(dlg->show());  // a show is refused the same way
    app.advance(0.4);
    EXPECT_TRUE(dlg->isVisible());
    // The slide works on the vertical scale. The refused hide must not have stopped it before it
    // reached the target.
    EXPECT_FLOAT_EQ(dlg->transform().localScale.y, dlg->targetScale.y);
    // The refused show and hide leave no trace here: one willShow, one didShow and no willHide.
    EXPECT_EQ(cbs, (std::vector<std::string>{"willShow", "didShow"}));
}

TEST_F(DialogFixture, AClosableDelayRefusesTheHideUntilItHasPassed) {
    showFully();
    dlg->setClosableDelay(1);
    EXPECT_FALSE(dlg->hide(Mode::Unknown));
    EXPECT_TRUE(app.log().contains("not closable yet, remain: "));
    // A refused hide must leave the dialog on the stack, or the next Escape would act on the wrong
    // dialog.
    EXPECT_EQ(MyDialog::getLastVisibleDialog(), dlg);
    // Just past the delay of 1 s set above, so the same hide is now accepted.
    app.advance(1.02);
    EXPECT_TRUE(dlg->hide(Mode::Unknown));
    // It leaves the stack when the hide starts and is still visible while it slides up.
    EXPECT_TRUE(MyDialog::getVisibleDialogs().empty());
    EXPECT_TRUE(dlg->isVisible());
    app.advance(0.4);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(dlg->gameObject().activeSelf());
}

TEST_F(DialogFixture, ShowOnAShownDialogReplaysWithoutASecondStackEntry) {
    GameObject* other = uitest::element(canvas, "Other", {0, 0, 200, 200});
    auto& second = other->add<MyDialog>();
    showFully();
    ASSERT_TRUE(second.show());
    app.advance(0.4);
    // The first slide is over by now, so this show is accepted although the dialog is already
    // visible.
    ASSERT_TRUE(dlg->show());
    EXPECT_TRUE(dlg->isAnimating());  // the animation plays again
    EXPECT_EQ(dlg->initBlocksCalls, 2);  // and the rows are rebuilt
    // The stack keeps the old place: the dialog shown later stays on top.
    EXPECT_EQ(MyDialog::getVisibleDialogs(), (std::vector<MyDialog*>{dlg, &second}));
    EXPECT_EQ(MyDialog::getLastVisibleDialog(), &second);
}

TEST_F(DialogFixture, ImmediateModesCallOnlyTheDidCallbacks) {
    dlg->animMode = Mode::Immediately;
    // No time is advanced in this part: in this mode the final state and the stack are right as
    // soon as the call returns.
    ASSERT_TRUE(dlg->show());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->isAnimating());
    EXPECT_EQ(MyDialog::getLastVisibleDialog(), dlg);
    ASSERT_TRUE(dlg->hide(Mode::Immediately));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(MyDialog::getVisibleDialogs().empty());
    EXPECT_EQ(cbs, (std::vector<std::string>{"didShow", "didHide"}));

    // An immediate hide of a dialog that slides in and out otherwise.
    cbs.clear();
    dlg->animMode = Mode::Slide;
    showFully();
    // The mode given to hide() outranks the dialog's own, so willHide is absent below although the
    // show slid in.
    ASSERT_TRUE(dlg->hide(Mode::Immediately));
    EXPECT_EQ(cbs, (std::vector<std::string>{"willShow", "didShow", "didHide"}));
}

TEST_F(DialogFixture, ClearingTheVisibleDialogsDuringASlideCompletesItThenHides) {
    ASSERT_TRUE(dlg->show());
    app.step();  // sliding in
    ASSERT_TRUE(dlg->isAnimating());
    MyDialog::clearVisibleDialogs(true);
    // The slide is carried to its end before the hide, so didShow still comes, ahead of didHide.
    // Code that pairs the two can rely on this.
    EXPECT_EQ(dlg->events, (std::vector<std::string>{"didShow", "didHide"}));
    EXPECT_TRUE(MyDialog::getVisibleDialogs().empty());
    EXPECT_FALSE(dlg->gameObject().activeSelf());
    app.advance(0.5);  // the completed tween does not come back
    // A tween left running would have reported didShow once more during the 0.5 s above.
    EXPECT_EQ(dlg->events.size(), 2u);

    // Without hiding, the stack is only forgotten.
    showFully();
    MyDialog::clearVisibleDialogs(false);
    EXPECT_TRUE(MyDialog::getVisibleDialogs().empty());
    // The dialog is now visible but no longer on the stack, so getLastVisibleDialog() cannot find
    // it.
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(DialogFixture, AutoHideTakesEffectOnlyWhenSetAfterTheShow) {
    dlg->autoHideDuration = 0.5f;
    showFully();  // the show resets it
    app.advance(1.0);
    EXPECT_TRUE(dlg->isVisible());
    // Set after the show, so it counts. At 0.9 s the dialog is still there; at 1.4 s the one
    // second and the slide-out that follows it have both passed.
    dlg->autoHideDuration = 1;
    app.advance(0.9);
    EXPECT_TRUE(dlg->isVisible());
    app.advance(0.5);  // hidden after 1 s, then slid up
    EXPECT_FALSE(dlg->isVisible());
}

// ---------------------------------------------------------------- placement and dragging

TEST(MyDialogPlacement, ADroppedPositionSurvivesAReloadOfThePreferenceStore) {
    PopupSceneFixture f;
    // The store is shared by the whole process. A file-backed one is needed here because the
    // position must outlive the store object that wrote it.
    PreferenceStore::install(std::make_shared<FilePreferenceStore>());
    // Called twice to imitate a restart. The object's name has to be the same both times, since
    // the position is stored under it.
    auto makeDialog = [&f] {
        GameObject* g = uitest::element(f.canvas, "DragDialog", {300, 500, 400, 300});
        // Pivot at the top-left corner: the stored pivot comes back as that corner.
        eng::uiRectOf(*g)->setPivot({0, 1});
        // Inactive until the header exists and the alignments are set, so that the dialog does not
        // start up with its default placement.
        g->setActive(false);
        GameObject* header = uitest::element(g, "Header", {0, 260, 400, 40});
        (void)header;
        auto& d = g->add<MyDialog>();
        // With no alignment on either axis, the dialog is not placed again over the dropped or
        // restored position.
        d.horizonalAlignemnt = CommonConst::HorizontalAlignment::Unknown;
        d.verticalAlignment = CommonConst::VerticalAlignment::Unknown;
        g->setActive(true);
        return &d;
    };
    MyDialog* dlg = makeDialog();
    ASSERT_TRUE(dlg->show());
    f.app.advance(0.4);
    const Vec2 before = dlg->transform().position().xy();
    // The drag starts on the header, the part of the dialog that takes it. Its area is read after
    // the slide-in, when it has reached its final place.
    const Vec2 grab = MyUtils::getRectArea(dlg->header.get()).center();
    f.app.input().drag(grab, grab + Vec2{-120, 50}, 6);
    f.app.step(2);
    const Vec2 dropped = dlg->transform().position().xy();
    EXPECT_NEAR(dropped.x, before.x - 120, 1);
    EXPECT_NEAR(dropped.y, before.y + 50, 1);
    EXPECT_FLOAT_EQ(UserPref::getDialogPosX("DragDialog"), dropped.x);
    // Written out here because the store installed next reads the file and knows nothing of this
    // one's memory.
    ASSERT_TRUE(PreferenceStore::current().save().ok());

    // A restart: the store read back from its file, the dialog made anew.
    PreferenceStore::install(std::make_shared<FilePreferenceStore>());
    destroy(&dlg->gameObject());
    // One frame for the destroyed dialog to go, so that two objects named "DragDialog" do not
    // exist side by side.
    f.app.step();
    MyDialog* again = makeDialog();
    f.app.step();  // start: the stored place is restored
    EXPECT_NEAR(again->transform().position().x, dropped.x, 0.5f);
    EXPECT_NEAR(again->transform().position().y, dropped.y, 0.5f);
    // Takes the file-backed store out again, so that tests run later in the same process do not
    // work on its file.
    PreferenceStore::install(nullptr);
}

TEST(MyDialogPlacement, APressOnOverlappingHeadersDragsTheDialogOnTop) {
    PopupSceneFixture f;
    std::vector<MyDialog*> dlgs;
    // Both dialogs get the same rectangle, so their headers cover each other fully and a press
    // hits both. "Upper" is made and shown last, which puts it on top.
    for (const char* name : {"Lower", "Upper"}) {
        GameObject* g = uitest::element(f.canvas, name, {300, 200, 400, 300});
        g->setActive(false);
        uitest::element(g, "Header", {0, 260, 400, 40});
        auto& d = g->add<MyDialog>();
        d.horizonalAlignemnt = CommonConst::HorizontalAlignment::Unknown;
        d.verticalAlignment = CommonConst::VerticalAlignment::Unknown;
        g->setActive(true);
        d.show();
        dlgs.push_back(&d);
    }
    f.app.advance(0.4);
    const Vec2 lowerBefore = dlgs[0]->transform().position().xy();
    const Vec2 grab = MyUtils::getRectArea(dlgs[1]->header.get()).center();
    f.app.input().drag(grab, grab + Vec2{80, -40}, 5);
    f.app.step(2);
    // Compared exactly, without a tolerance: the dialog below must not move at all.
    EXPECT_EQ(dlgs[0]->transform().position().xy(), lowerBefore);
    // Both started at the same place, so the lower one's position also serves as the upper one's
    // starting point.
    EXPECT_NEAR(dlgs[1]->transform().position().x, lowerBefore.x + 80, 1);
}

TEST(MyDialogPlacement, LowScreensShowDialogsAtNineTenths) {
    struct Case {
        Vec2i screen;
        float scale;
    };
    for (Case c : {Case{{1136, 640}, 0.9f}, Case{{1024, 768}, 1.0f}}) {
        SCOPED_TRACE(c.screen.y);
        TestOptions opt;
        // The screen size has to be in the options before the fixture is built, because the
        // dialog's scale follows from it.
        opt.deviceSize = c.screen;
        PopupSceneFixture f(opt);
        GameObject* g = uitest::element(f.canvas, "Sized", {0, 0, 400, 300});
        auto& d = g->add<MyDialog>();
        // The target is settled once the component is added, before the first show, and the slide
        // then ends at it.
        EXPECT_FLOAT_EQ(d.targetScale.x, c.scale);
        d.show();
        f.app.advance(0.4);
        EXPECT_FLOAT_EQ(d.transform().localScale.y, c.scale);
        // Centred by its actual size (the pivot is its lower-left corner).
        const Vec2 p = g->transform().position().xy();
        // For 1136 by 640, a dialog 400 by 300 at 0.9 measures 360 by 270, so its corner lies at
        // 568 - 180 = 388 and 320 - 135 = 185. For 1024 by 768 at full size the corner is at 312
        // and 234.
        EXPECT_NEAR(p.x + 200 * c.scale, c.screen.x / 2.0f, 1);
        EXPECT_NEAR(p.y + 150 * c.scale, c.screen.y / 2.0f, 1);
    }
}

// ---------------------------------------------------------------- list rows

namespace {
// A list of optional items: absent ones take no row and no index.
struct ListDialog : ComponentT<ListDialog, MyDialog> {
    // data is what the test sets and stays untouched. remain is the copy that a build uses up, so
    // a reopened dialog starts again from the full list.
    std::vector<std::optional<std::string>> data, remain;
    // Announces just the present items: for a, absent, b, c the count is 3, not 4. An empty list
    // gives 0, which leads to the empty message.
    void initBlocks() override {
        remain = data;
        int present = 0;
        for (auto& d : data) present += d.has_value();
        rebuildBlocks(present);
    }
    // Removes one item per call and reports it as present, absent or the end. The item is kept in
    // current, where fillBlock() finds it.
    BlockItem takeNextBlockItem() override {
        if (remain.empty()) return BlockItem::End;
        std::optional<std::string> item = remain.front();
        remain.erase(remain.begin());
        current = item;
        return item ? BlockItem::Present : BlockItem::Absent;
    }
    // Relies on current holding a value, which is so after a Present answer. A call after an
    // absent item would dereference an empty optional.
    void fillBlock(GameObject& block, int) override { MyUtils::changeChildText(&block, *current, "Text"); }
    std::optional<std::string> current;
};

struct ListFixture : PopupSceneFixture {
    ListDialog* dlg = nullptr;
    GameObject* display = nullptr;
    // A frame of 0.01 s keeps the step small enough for the test to see each row arrive on its own
    // frame.
    ListFixture() : PopupSceneFixture(TestOptions{.frameDt = 0.01}) {
        GameObject* g = uitest::element(canvas, "ListDialog", {100, 100, 500, 400});
        // The dialog finds the panel, the viewport, the display panel and the template row as
        // children with these names, so changing a name here cuts off the list.
        GameObject* panel = uitest::element(g, "Scrollable Panel", {0, 0, 500, 400});
        GameObject* viewport = uitest::element(panel, "Viewport", {0, 0, 500, 400});
        display = uitest::element(viewport, "Display Panel", {0, 0, 500, 0}, false);
        GameObject* row = uitest::element(g, "Template Block", {0, 0, 480, 60});
        row->add<MyButton>().targetMethodName = "doClickBlock";
        GameObject* label = uitest::element(row, "Text", {0, 0, 480, 60}, false);
        label->add<Text>();
        // Added last, when the children it looks up already exist.
        dlg = &g->add<ListDialog>();
    }
    // Gives each row as name=text in child order, so one comparison covers the numbering, the
    // content and the order. Destroyed rows can stay among the children until the frame ends, so
    // they are left out.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (auto& ch : display->children())
            if (!ch->goingAway()) out.push_back(ch->name() + "=" + textOf(ch->child("Text")));
        return out;
    }
};
}  // namespace

TEST(MyDialogRows, OneRowComesPerWaitAndAbsentItemsTakeNoIndex) {
    ListFixture f;
    f.dlg->data = {std::string("a"), std::nullopt, std::string("b"), std::string("c")};
    ASSERT_TRUE(f.dlg->show());
    // The first row is there as soon as show() returns, without a frame in between; each later
    // item takes one wait.
    EXPECT_EQ(f.rows(), (std::vector<std::string>{"Block 1=a"}));
    f.app.step();  // the absent item's wait
    EXPECT_EQ(f.rows().size(), 1u);
    f.app.step();
    EXPECT_EQ(f.rows(), (std::vector<std::string>{"Block 1=a", "Block 2=b"}));
    f.app.step();
    EXPECT_EQ(f.rows(), (std::vector<std::string>{"Block 1=a", "Block 2=b", "Block 3=c"}));
    // Frames after the end of the list must add nothing, neither an empty row nor a repeated one.
    f.app.step(3);
    EXPECT_EQ(f.rows().size(), 3u);
    // Each row's button carries its index; the rows stack downward.
    GameObject* third = f.display->child("Block 3");
    // The index counts from 0 and the name from 1, so "Block 3" carries 2. The absent second item
    // shifts neither.
    EXPECT_EQ(third->get<MyButton>()->targetMethodParam, 2);
    EXPECT_LT(third->transform().localPosition.y, f.display->child("Block 2")->transform().localPosition.y);
    EXPECT_GT(eng::uiRectOf(*f.display)->size().y, 0);

    // Reopening destroys the rows and builds them again.
    f.app.advance(0.4);
    // The slide-in had to be over before this point, as a show during it would be refused and the
    // old rows would stay.
    f.dlg->data = {std::string("x")};
    ASSERT_TRUE(f.dlg->show());
    f.app.step();
    EXPECT_EQ(f.rows(), (std::vector<std::string>{"Block 1=x"}));
}

TEST(MyDialogRows, AnEmptyListShowsTheNoDataMessageInTheMiddle) {
    ListFixture f;
    PopupSceneFixture::useTerms({{"S_NO_DATA", "No data"}});
    ASSERT_TRUE(f.dlg->show());
    GameObject* msg = f.display->child("Empty Message");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(PopupSceneFixture::textOf(msg), "No data");
    // The middle of the 500 by 400 viewport, measured from the top left with y falling: 500 / 2 =
    // 250 and -400 / 2 = -200.
    EXPECT_EQ(msg->transform().localPosition.xy(), (Vec2{250, -200}));
    // The message adds no height, so an empty list has nothing to scroll.
    EXPECT_FLOAT_EQ(eng::uiRectOf(*f.display)->size().y, 0);

    // A dialog without a list says so.
    GameObject* g = uitest::element(f.canvas, "Plain", {0, 0, 100, 100});
    g->add<MyDialog>().showEmptyMessage();
    EXPECT_TRUE(f.app.log().contains("display panel is null!"));
}

// ---------------------------------------------------------------- the scene's draw order

TEST(MySceneDrawOrder, TheFourCasesOfTheRule) {
    // The second argument keeps the fixture from waiting for the masks, so the first case can be
    // tried while they are still absent.
    PopupSceneFixture f(TestOptions{}, false);
    auto* canvas = f.canvas;
    GameObject* a = uitest::element(canvas, "A", {0, 0, 10, 10});
    GameObject* b = uitest::element(canvas, "B", {0, 0, 10, 10});
    GameObject* obj = uitest::element(canvas, "Obj", {0, 0, 10, 10});

    // Before the masks arrive: last.
    obj->transform().setAsFirstSibling();
    f.scene->assignUISiblingIndex(obj, 0);
    EXPECT_EQ(obj->transform().siblingIndex(), int(canvas->transform().childCount()) - 1);

    f.app.step(2);  // both masks are here now
    GameObject* bg = f.scene->bgMask.get();
    GameObject* alertMask = f.scene->alertMask.get();
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(alertMask, nullptr);
    // The background mask goes to the very bottom of the canvas, which is why an index of 1 below
    // means directly above it.
    EXPECT_EQ(bg->transform().siblingIndex(), 0);

    // With the alert mask: offset 1 directly above it; offset 0 moves an object lying above the
    // mask directly below it and leaves one below it where it is.
    obj->transform().setAsFirstSibling();
    f.scene->assignUISiblingIndex(obj, 1);
    EXPECT_EQ(obj->transform().siblingIndex(), alertMask->transform().siblingIndex() + 1);
    f.scene->assignUISiblingIndex(obj, 0);
    EXPECT_EQ(obj->transform().siblingIndex() + 1, alertMask->transform().siblingIndex());
    // Puts A between the two masks, so offset 0 finds it already below the alert mask and must not
    // move it.
    a->transform().setSiblingIndex(1);
    const int aIdx = a->transform().siblingIndex();
    f.scene->assignUISiblingIndex(a, 0);
    EXPECT_EQ(a->transform().siblingIndex(), aIdx);

    // A reference object: directly above it, from either side.
    b->transform().setAsLastSibling();
    // Moving an object up from below its reference shifts the reference down by one. With Obj at 0
    // and B at 5, taking Obj out leaves B at 4, so Obj must end at 5, not 6.
    obj->transform().setAsFirstSibling();
    f.scene->assignUISiblingIndex(obj, 0, b);
    EXPECT_EQ(obj->transform().siblingIndex(), b->transform().siblingIndex() + 1);
    obj->transform().setAsLastSibling();
    // From above nothing shifts: with B at 2 and Obj last, Obj goes to 3.
    b->transform().setSiblingIndex(2);
    f.scene->assignUISiblingIndex(obj, 0, b);
    EXPECT_EQ(obj->transform().siblingIndex(), b->transform().siblingIndex() + 1);

    // Only the background mask: directly above it.
    f.scene->alertMask.reset();
    // Starts from the far end, so that the expected place directly above the background mask can
    // be reached just by a move.
    obj->transform().setAsLastSibling();
    f.scene->assignUISiblingIndex(obj, 0);
    EXPECT_EQ(obj->transform().siblingIndex(), bg->transform().siblingIndex() + 1);
}
