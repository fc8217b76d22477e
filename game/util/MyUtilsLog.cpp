/*
 * Passes plain lines to eng::Log at three levels; the coloured and formatted variants build their
 * text first and then go through the plain info overload.
 */
#include "game/util/MyUtilsLog.hpp"

#include "engine/platform/log.hpp"

namespace MyUtils {

void log(std::string_view str) { eng::Log::info(str); }
void logWarning(std::string_view str) { eng::Log::warning(str); }
void logError(std::string_view str) { eng::Log::error(str); }

// Lines that are switched off are not put together.
void log(std::string_view str, const eng::Color& aColor) {
    if (!eng::Log::infoEnabled()) return;
    std::string line = "<color=#";
    line += Color2Hex(aColor);
    line += ">";
    line += str;
    line += "</color>";
    log(line);
}

void logPurple(std::string_view str) { log(str, MyColor::purple); }
void logOrange(std::string_view str) { log(str, MyColor::orange); }
void logBlue(std::string_view str) { log(str, MyColor::skyblue); }
void logGreen(std::string_view str) { log(str, MyColor::green); }

void logFormat(std::string_view pattern, const std::vector<std::string>& args) {
    // Tested before formatComposite runs, so switched-off info lines cost no formatting; the
    // template overload has already turned its arguments into text by then.
    if (!eng::Log::infoEnabled()) return;
    log(formatComposite(pattern, args));
}

void testing() { log("---------------------- testing -------------------------"); }

}  // namespace MyUtils
