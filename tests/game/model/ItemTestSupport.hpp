#pragma once
// Shared by the item, bag, goods, attribute and preference tests: a log capture, a fixture that
// starts each test from a clean slate, and a text lookup that shows which key and arguments a
// record asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "game/model/ItemServices.hpp"

namespace item_test {

class LogCapture : public eng::LogSink {
public:
    LogCapture() {
        eng::Log::addSink(this);
        eng::Log::setConsole(false);
    }
    ~LogCapture() override {
        eng::Log::removeSink(this);
        eng::Log::setConsole(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    void write(int level, std::string_view text) override { lines.push_back({level, std::string(text)}); }
    bool has(int level, std::string_view needle) const {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
            return l.first == level && l.second.find(needle) != std::string::npos;
        });
    }
    bool hasWarning(std::string_view needle) const { return has(eng::Log::Warning, needle); }
    bool hasError(std::string_view needle) const { return has(eng::Log::Error, needle); }
    void clear() { lines.clear(); }
    std::vector<std::pair<int, std::string>> lines;
};

// "key(arg0|arg1)" or just "key": enough to see what was asked for.
inline std::string showKey(const std::string& key, const std::vector<std::string>& args) {
    if (args.empty()) return key;
    std::string out = key + "(";
    for (size_t i = 0; i < args.size(); ++i) out += (i ? "|" : "") + args[i];
    return out + ")";
}

class ItemFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Statics::resetAll();
        eng::Random::seed(7);
        ItemServices::hooks().getString = showKey;
    }
    void TearDown() override { eng::Statics::resetAll(); }
    LogCapture logs;
};

}  // namespace item_test
