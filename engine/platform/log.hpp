#pragma once
// The one logger: three levels, standard error by default, extra sinks (a file, a test capture).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(int level, std::string_view text) = 0;
};

struct Log {
    enum Level { Info = 0, Warning = 1, Error = 2 };
    static void write(Level level, std::string_view text);
    static void info(std::string_view text) { write(Info, text); }
    static void warning(std::string_view text) { write(Warning, text); }
    static void error(std::string_view text) { write(Error, text); }
    static void addSink(LogSink* sink);
    static void removeSink(LogSink* sink);
    // Standard error is on unless a test capture wants the console quiet.
    static void setConsole(bool on);
    // Also append every line to this file (empty closes it).
    static bool setFile(const std::string& path);
    static const char* levelName(Level level);
    // Info lines can be switched off (a batch run keeps only what went wrong); warnings and
    // errors always go out. Every line written is counted by level, info lines only while on.
    static void setInfoEnabled(bool on);
    static bool infoEnabled();
    static int64_t count(Level level);
    static void resetCounts();
};

}  // namespace eng
