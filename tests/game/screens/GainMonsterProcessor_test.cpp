// The gained-monster presentation: stars come one by one and end in a centred row, clicks are
// ignored until every star has come, and the hand-over queue itself is worked through to empty.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resources/addressables.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/screens/GainMonsterProcessor.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/scene/PopupTestSupport.hpp"

namespace {

// Works on the real hand-over queue in TempData. A test queues monsters with gained(), and show()
// takes them from there. The finish callback is counted, so a test can tell a closed presentation
// from one that never ran.
struct GainMonsterPresentation : ::testing::Test, PopupSceneFixture {
    GainMonsterProcessor* gm = nullptr;
    int finished = 0;

    void SetUp() override {
        // The queue lives in a singleton, so monsters left by an earlier test would otherwise be
        // shown first.
        TempData::reset();
        useTerms({{"S_GAIN_SOMETHING", "Obtained"}});
        const eng::GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey("GainMonsterProcessor"));
        ASSERT_NE(proto, nullptr);
        eng::GameObject* g = eng::instantiate(*proto, &canvas->transform());
        g->setActive(false);
        gm = g->get<GainMonsterProcessor>();
        gm->onFinishCB = [this] { ++finished; };
    }

    static MonsterPtr gained(int stars) {
        MonsterPtr m = Monster::getInstance(MonsterType::Treant, 1);
        // The star count is set by hand before the monster is queued, as the presentation builds
        // its row from it.
        m->stars = stars;
        TempData::addGainedMonster(m);
        return m;
    }

    // Dividing by the width of a star makes the result independent of the art. The order is that
    // of the children.
    std::vector<float> starXsInWidths() const {
        std::vector<float> out;
        const float w = eng::uiRectOf(*gm->iconStarTemplate)->size().x;
        for (const auto& c : gm->scorePanel->children())
            if (!c->goingAway()) out.push_back(c->transform().localPosition.x / w);
        return out;
    }
};

TEST_F(GainMonsterPresentation, StarsEndInACentredRowAndTheFifthComesAtThreePointOne) {
    struct Case {
        int stars;
        std::vector<float> xs;  // in star widths, child order
    };
    // Stars fill the row from the outside in, in pairs right and left. With n stars the outermost
    // sit (n - 1) / 2 widths from the middle: 1.5 for four and 2 for five, where the last star
    // takes the centre.
    const std::vector<Case> cases = {
        {1, {0}}, {2, {0.5f, -0.5f}}, {4, {1.5f, -1.5f, 0.5f, -0.5f}}, {5, {2, -2, 1, -1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        gained(c.stars);
        gm->show();
        EXPECT_TRUE(gm->isShowing());
        EXPECT_EQ(MyUtils::getChild(gm->messageObj.get(), "Text")->get<eng::Text>()->text,
                  "Obtained - " + Monster::getDefaultName(MonsterType::Treant));
        if (c.stars == 5) {
            // Four stars are out at 3.05 s and the fifth has joined by 3.15 s, which encloses its
            // arrival.
            app.advance(3.05);
            EXPECT_EQ(starXsInWidths().size(), 4u);
            app.advance(0.1);
            EXPECT_EQ(starXsInWidths().size(), 5u);
        }
        app.advance(4);
        const std::vector<float> xs = starXsInWidths();
        ASSERT_EQ(xs.size(), c.xs.size());
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-4f) << "star " << i;
        for (const auto& s : gm->scorePanel->children())
            EXPECT_EQ(s->transform().localScale, (eng::Vec3{1, 1, 1}));  // the shake has settled
        gm->onClick();
        EXPECT_FALSE(gm->isShowing());
    }
    // One call for each presentation that was closed, none missing and none doubled.
    EXPECT_EQ(finished, int(cases.size()));
}

TEST_F(GainMonsterPresentation, AQueueOfThreeIsClickedThroughFromThreePointFiveAfterEach) {
    gained(3);
    gained(1);
    gained(2);
    gm->show();
    // Held by reference, so each check sees the queue as it is at that moment.
    const std::vector<MonsterPtr>& queue = TempData::Instance()->gainedMonsterList;
    for (int shown = 1; shown <= 3; ++shown) {
        SCOPED_TRACE(shown);
        // A monster leaves the queue when it is shown, not when it is clicked away: with the first
        // of three on screen, two remain.
        EXPECT_EQ(queue.size(), size_t(3 - shown));
        app.advance(3.4);
        gm->onClick();  // too early: nothing
        EXPECT_TRUE(gm->isShowing());
        EXPECT_EQ(queue.size(), size_t(3 - shown));
        // This brings the time since the monster appeared to 3.6 s. The wait is the same for
        // three, one or two stars.
        app.advance(0.2);
        gm->onClick();
    }
    EXPECT_FALSE(gm->isShowing());
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(gm->monster, nullptr);
    EXPECT_EQ(finished, 1);
    // Clicks on the hidden overlay do nothing more.
    gm->onClick();
    EXPECT_EQ(finished, 1);
}

TEST_F(GainMonsterPresentation, AnEmptyQueueShowsNothingAndNeverFinishes) {
    gm->show();
    app.advance(4);
    EXPECT_FALSE(gm->isShowing());
    // The callback belongs to a presentation that was shown and closed. A caller that waits for it
    // after an empty queue would wait forever.
    EXPECT_EQ(finished, 0);
}

}  // namespace
