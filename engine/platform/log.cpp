/*
 * Sends each line to standard error, then to an optional file, then to the registered sinks, after
 * counting it by level. One state object holds the switches, counters and targets. It is made on
 * first use, so logging works even while the statics of other units are being initialised.
 */
#include "engine/platform/log.hpp"

#include "engine/codec/json.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace eng {
namespace {
struct LogState {
    std::vector<LogSink*> sinks;
    bool console = true;
    std::unique_ptr<std::ofstream> file;
    bool info = true;
    int64_t counts[3] = {0, 0, 0};
};
LogState& state() {
    static LogState s;
    return s;
}
// The JSON codec sits below the logger; its error lines (a NaN written, a write into the wrong
// kind) are routed here.
const bool jsonHooked = [] {
    Json::setErrorHook([](std::string_view text) { Log::error(text); });
    return true;
}();
}  // namespace

const char* Log::levelName(Level level) {
    switch (level) {
        case Info: return "info";
        case Warning: return "warning";
        case Error: return "error";
    }
    return "info";
}

void Log::write(Level level, std::string_view text) {
    (void)jsonHooked;
    auto& s = state();
    if (level == Info && !s.info) return;
    ++s.counts[level == Error ? 2 : level == Warning ? 1 : 0];
    if (s.console) {
        std::cerr << '[' << levelName(level) << "] " << text << '\n';
    }
    if (s.file) {
        *s.file << '[' << levelName(level) << "] " << text << '\n';
        // Flushed after each line so that the file is complete up to the last line if the program
        // dies.
        s.file->flush();
    }
    // Copy: a sink may remove itself while being written to.
    auto sinks = s.sinks;
    for (auto* sink : sinks) sink->write(level, text);
}

// The sink is not owned: it must be removed before it is destroyed. Adding it twice still gives it
// each line once.
void Log::addSink(LogSink* sink) {
    auto& s = state().sinks;
    if (std::find(s.begin(), s.end(), sink) == s.end()) s.push_back(sink);
}

void Log::removeSink(LogSink* sink) {
    auto& s = state().sinks;
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

void Log::setConsole(bool on) { state().console = on; }

void Log::setInfoEnabled(bool on) { state().info = on; }
bool Log::infoEnabled() { return state().info; }
int64_t Log::count(Level level) { return state().counts[level == Error ? 2 : level == Warning ? 1 : 0]; }
void Log::resetCounts() {
    for (auto& c : state().counts) c = 0;
}

bool Log::setFile(const std::string& path) {
    auto& s = state();
    // The old file closes first, so when the new one cannot be opened, lines go to no file at all.
    s.file.reset();
    if (path.empty()) return true;
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) return false;
    s.file = std::move(f);
    return true;
}

}  // namespace eng
