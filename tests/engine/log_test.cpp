/*
 * Sends lines through the global log and compares what a capturing sink and the per-level counters
 * hold afterwards. The sink is a local handed over by address, so each test takes it out again
 * before the first ASSERT, which could end the test early.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.hpp"

namespace {
struct Capture : eng::LogSink {
    std::vector<std::pair<int, std::string>> lines;
    void write(int level, std::string_view text) override { lines.emplace_back(level, std::string(text)); }
};
}  // namespace

TEST(Log, SinksReceiveEveryLevelUnfiltered) {
    Capture c;
    eng::Log::addSink(&c);
    eng::Log::info("a");
    eng::Log::warning("b");
    eng::Log::error("c");
    eng::Log::removeSink(&c);
    eng::Log::info("not captured");
    ASSERT_EQ(c.lines.size(), 3u);
    EXPECT_EQ(c.lines[1], (std::pair<int, std::string>{eng::Log::Warning, "b"}));
}

TEST(Log, InfoLinesCanBeSwitchedOffWhileWarningsAndErrorsAreCounted) {
    Capture c;
    eng::Log::addSink(&c);
    eng::Log::setConsole(false);
    eng::Log::resetCounts();
    // A switched-off info line reaches neither the sink nor its counter: of the five calls below
    // four are captured, and Info counts 1, for "heard".
    eng::Log::setInfoEnabled(false);
    eng::Log::info("quiet");
    eng::Log::warning("w");
    eng::Log::error("e1");
    eng::Log::error("e2");
    eng::Log::setInfoEnabled(true);
    eng::Log::info("heard");
    eng::Log::removeSink(&c);
    eng::Log::setConsole(true);
    ASSERT_EQ(c.lines.size(), 4u);
    EXPECT_EQ(c.lines[0].second, "w");
    EXPECT_EQ(eng::Log::count(eng::Log::Warning), 1);
    EXPECT_EQ(eng::Log::count(eng::Log::Error), 2);
    EXPECT_EQ(eng::Log::count(eng::Log::Info), 1);
}
