/*
 * Records log lines in memory so that a test can search them or print the latest ones. The object
 * registers itself as a sink by its own address for as long as it lives, which is why it cannot be
 * copied. Lines pile up in arrival order until clear(), and every query reads that one list.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/log.hpp"

namespace eng {

// Keeps every log line while installed.
class LogCapture : public LogSink {
public:
    struct Line {
        int level;
        std::string text;
    };
    LogCapture() { Log::addSink(this); }
    ~LogCapture() override { Log::removeSink(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(int level, std::string_view text) override { lines_.push_back({level, std::string(text)}); }
    const std::vector<Line>& lines() const { return lines_; }
    // Lines containing the fragment (at any level, or only at level when >= 0).
    int count(std::string_view fragment, int level = -1) const {
        int n = 0;
        // An empty fragment matches every line, so it counts all lines of the level.
        for (auto& l : lines_)
            if ((level < 0 || l.level == level) && l.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    bool contains(std::string_view fragment, int level = -1) const { return count(fragment, level) > 0; }
    std::string tail(size_t n = 50) const {
        std::string out;
        // Avoids an unsigned underflow: 3 lines with n = 50 start at 0, 60 lines start at 10.
        size_t from = lines_.size() > n ? lines_.size() - n : 0;
        for (size_t i = from; i < lines_.size(); ++i)
            out += std::string("[") + Log::levelName(Log::Level(lines_[i].level)) + "] " + lines_[i].text + "\n";
        return out;
    }
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

}  // namespace eng
