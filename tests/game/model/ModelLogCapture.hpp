#pragma once
// Collects the log lines written while it lives, with the console kept quiet; shared by the item,
// ability and effect tests.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/log.hpp"

namespace model_test {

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

}  // namespace model_test
