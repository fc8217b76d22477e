/*
 * Registers as a log sink on construction and unregisters on destruction; in between, write()
 * stores level and text pairs, which texts() returns without the levels.
 */
#pragma once
// Collects the log lines written while it lives, with the console kept quiet.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/log.hpp"

struct UtilLogCapture : eng::LogSink {
    std::vector<std::pair<int, std::string>> lines;
    UtilLogCapture() {
        eng::Log::setConsole(false);
        eng::Log::addSink(this);
    }
    ~UtilLogCapture() override {
        eng::Log::removeSink(this);
        eng::Log::setConsole(true);
    }
    // The text is copied because a string_view does not own its characters.
    void write(int level, std::string_view text) override { lines.emplace_back(level, std::string(text)); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(l.second);
        return out;
    }
};
