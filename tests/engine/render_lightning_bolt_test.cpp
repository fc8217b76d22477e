// The lightning bolt: a jagged line whose ends lie on its two points, drawn for its life of game
// time and then gone; listed under its name with where it runs.
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/lightning_bolt.hpp"
#include "engine/testing/test_app.hpp"

using namespace eng;

TEST(LightningBolt, RunsBetweenItsPointsForItsLifeAndIsListedAndDrawn) {
    TestApp app;
    create("Main Camera")->add<Camera>().gameObject().transform().localPosition = {0, 0, -10};
    auto& bolt = create("Bolt")->add<LightningBolt>();
    bolt.life = 0.3f;
    app.step();
    EXPECT_FALSE(bolt.isAlive());

    bolt.trigger({-2, 1}, {3, -1.5f});
    ASSERT_TRUE(bolt.isAlive());
    const auto& pts = bolt.points();
    ASSERT_EQ(pts.size(), size_t(bolt.segments + 1));
    EXPECT_FLOAT_EQ(pts.front().x, -2);
    EXPECT_FLOAT_EQ(pts.front().y, 1);
    EXPECT_FLOAT_EQ(pts.back().x, 3);
    EXPECT_FLOAT_EQ(pts.back().y, -1.5f);
    // Jagged: some point between the ends leaves the straight line, none by more than the jag.
    bool kinked = false;
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        const float t = float(i) / float(bolt.segments);
        const Vec2 straight{-2 + 5 * t, 1 - 2.5f * t};
        const float off = (Vec2{pts[i].x, pts[i].y} - straight).length();
        EXPECT_LE(off, bolt.jag + 1e-4f);
        kinked = kinked || off > 1e-3f;
    }
    EXPECT_TRUE(kinked);

    app.step();
    EXPECT_NE(app.listing().find("LightningBolt(order=0 from=(-2.00,1.00) to=(3.00,-1.50) points=11 alive)"),
              std::string::npos)
        << app.listing();
    const auto owners = RenderSystem::lastList().ownersOf<MeshCmd>();
    EXPECT_NE(std::find(owners.begin(), owners.end(), "Bolt"), owners.end());

    app.advance(0.32);
    EXPECT_FALSE(bolt.isAlive());
    app.step();
    const auto after = RenderSystem::lastList().ownersOf<MeshCmd>();
    EXPECT_EQ(std::find(after.begin(), after.end(), "Bolt"), after.end());
}
