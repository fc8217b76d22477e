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
