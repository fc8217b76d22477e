/*
 * Checks how a sprite mask cuts another sprite by means of clip rectangles. One large sprite is
 * drawn under each mask setting, with the mask object active or not, and its commands are picked
 * out of the last draw list by owner. Inside a mask it is drawn once under the mask's rectangle;
 * outside, it is drawn four times, once for each band around the hole.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "tests/engine/ui_test_support.hpp"

using namespace eng;

namespace {
// The clip rectangles and quads one sprite draws in the last frame.
struct Drawn {
    std::vector<Rect> clips;
    int quads = 0;
};
// Clips are kept in the order they are pushed, which the test relies on when it picks bands by
// index.
Drawn drawnBy(const std::string& owner) {
    Drawn d;
    for (auto& it : RenderSystem::lastList().items) {
        if (it.owner != owner) continue;
        if (auto* c = std::get_if<ClipPushCmd>(&it.cmd)) d.clips.push_back(c->rect);
        if (std::holds_alternative<QuadCmd>(it.cmd)) ++d.quads;
    }
    return d;
}

Sprite block() {
    Sprite s;
    s.name = "block";
    s.rect = {0, 0, 100, 100};
    s.pixelsPerUnit = 100;
    return s;
}
}  // namespace

TEST(RenderSpriteMask, MaskedSpritesAreClippedInsideOrAroundTheMaskRectangle) {
    TestApp app;  // 1136 x 640
    uitest::camera();
    // The renderers hold only a pointer to the sprite; being static, it outlives them and the app.
    static const Sprite sprite = block();
    GameObject* maskObj = create("Hole");
    maskObj->add<SpriteMask>().sprite = &sprite;  // 1 x 1 world unit at the origin: 64 px around the centre

    struct Case {
        SpriteRenderer::Mask mask;
        bool withMask;
        int quads;
        size_t clips;
    };
    // With no active mask, an inside sprite has nowhere to show and draws nothing, while an
    // outside sprite is drawn whole without a clip.
    const std::vector<Case> cases = {
        {SpriteRenderer::Mask::None, true, 1, 0},
        {SpriteRenderer::Mask::InsideMask, true, 1, 1},
        {SpriteRenderer::Mask::OutsideMask, true, 4, 4},
        {SpriteRenderer::Mask::InsideMask, false, 0, 0},
        {SpriteRenderer::Mask::OutsideMask, false, 1, 0},
    };
    GameObject* dark = create("Dark");
    // Twenty units are 1280 pixels each way, more than the screen, so there is something to draw
    // on all four sides of the hole.
    dark->transform().localScale = {20, 20, 1};
    auto& sr = dark->add<SpriteRenderer>();
    sr.sprite = &sprite;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mask) * 10 + c.withMask);
        sr.mask = c.mask;
        maskObj->setActive(c.withMask);
        app.step();
        Drawn d = drawnBy("Dark");
        EXPECT_EQ(d.quads, c.quads);
        // Stops the test here on a mismatch, because the checks below index into the clips.
        ASSERT_EQ(d.clips.size(), c.clips);
        const Rect hole{568 - 32, 320 - 32, 64, 64};
        if (c.mask == SpriteRenderer::Mask::InsideMask && c.withMask) {
            EXPECT_NEAR(d.clips[0].x, hole.x, 0.5f);
            EXPECT_NEAR(d.clips[0].width, hole.width, 0.5f);
        }
        if (c.mask == SpriteRenderer::Mask::OutsideMask && c.withMask) {
            // The four bands meet the hole's edges and never cover its centre.
            for (const Rect& r : d.clips) EXPECT_FALSE(r.contains(hole.center()));
            // The bands come in the order above, below, left, right, with y growing upwards. For
            // the hole from (536, 288) to (600, 352) they start at y 352, end at y 288, end at x
            // 536 and start at x 600.
            EXPECT_NEAR(d.clips[0].y, hole.y + hole.height, 0.5f);
            EXPECT_NEAR(d.clips[1].y + d.clips[1].height, hole.y, 0.5f);
            EXPECT_NEAR(d.clips[2].x + d.clips[2].width, hole.x, 0.5f);
            EXPECT_NEAR(d.clips[3].x, hole.x + hole.width, 0.5f);
        }
    }
}
