// The stand-in screens the game scene opens really show, hide and record how they were asked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/screens/ScreenStandIns.hpp"
#include "tests/game/scene/PopupTestSupport.hpp"

namespace {

TEST(ScreenStandIns, EachShowsHidesAndReportsItsVisibility) {
    PopupSceneFixture f;
    // Creation and showing are given as functions because they need the concrete dialog type.
    // Hiding and visibility go through MyDialog. The cast in show is valid because make added that
    // very type.
    struct Case {
        std::string name;
        std::function<MyDialog*(eng::GameObject*)> make;
        std::function<bool(MyDialog*)> show;
    };
    using AM = MyDialog::AnimationMode;
    const std::vector<Case> cases = {
        {"blacksmith", [](auto g) { return &g->template add<BlacksmithDialog>(); },
         [](MyDialog* d) { return static_cast<BlacksmithDialog*>(d)->show(AM::Slide); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyDialog* dlg = c.make(uitest::element(f.canvas, c.name, {0, 0, 300, 200}));
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_TRUE(c.show(dlg));
        // A slide needs time before the dialog is checked, whereas the immediate hide below is
        // expected to be complete after a single step.
        f.app.advance(0.5);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_TRUE(dlg->hide(AM::Immediately));
        f.app.step();
        EXPECT_FALSE(dlg->isVisible());
    }
}

}  // namespace
