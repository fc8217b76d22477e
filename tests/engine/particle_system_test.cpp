// The particle start colour as a two-colour gradient: its ends, the middle, clamping, and the
// single colour when no gradient is set.
#include <gtest/gtest.h>

#include "engine/render/particle_system.hpp"

TEST(ParticleStartColor, GradientRunsBetweenItsTwoColoursAndClampsOutside) {
    eng::ParticleSystem ps;
    ps.startColor = {0.2f, 0.4f, 0.6f, 1};
    EXPECT_EQ(ps.startColorAt(0.7f), ps.startColor);  // no gradient: the one colour

    ps.setStartColorGradient({1, 1, 1, 1}, {1, 0, 0, 0});
    struct Case {
        float t;
        eng::Color want;
    };
    for (const Case& c : {Case{0, {1, 1, 1, 1}}, Case{1, {1, 0, 0, 0}}, Case{0.5f, {1, 0.5f, 0.5f, 0.5f}},
                          Case{-2, {1, 1, 1, 1}}, Case{3, {1, 0, 0, 0}}}) {
        const eng::Color got = ps.startColorAt(c.t);
        EXPECT_FLOAT_EQ(got.g, c.want.g) << c.t;
        EXPECT_FLOAT_EQ(got.a, c.want.a) << c.t;
    }
    EXPECT_NE(ps.describe().find("gradient=#FFFFFFFF..#FF000000"), std::string::npos) << ps.describe();
}
