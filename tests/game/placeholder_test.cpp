/*
 * Checks civil-date formatting and that unparsable text yields DateTime::min() instead of failing.
 */
#include <gtest/gtest.h>

#include "engine/time/datetime.hpp"

TEST(DateTimeBasics, CivilRoundTrip) {
    auto t = eng::DateTime::fromCivil(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(t.format(), "2024-03-05 07:08:09");
    EXPECT_EQ(eng::DateTime::parse("garbage"), eng::DateTime::min());
}
