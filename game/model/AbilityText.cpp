/*
 * Builds the coloured, numbered and localised text pieces for abilities and effects. An installed
 * lookup takes over get completely; without one the game's localisation answers, and a key it does
 * not find gives an empty string.
 */
#include "game/model/AbilityText.hpp"

#include "engine/core/statics.hpp"
#include "game/core/Const.hpp"
#include "game/util/MyUtilsCore.hpp"
#include "game/util/MyUtilsText.hpp"

namespace ability_text {
namespace {
// Built on first use, so a setLookup call during static initialisation already finds it
// constructed.
Lookup& lookup() {
    static Lookup l;
    return l;
}
// Only the initialiser matters: it registers the handler that drops an installed lookup.
[[maybe_unused]] const bool kReset = eng::Statics::onReset([] { lookup() = nullptr; });
}  // namespace

std::string get(const std::string& key, const std::vector<std::string>& args) {
    if (lookup()) return lookup()(key, args);
    TextArgs textArgs(args.begin(), args.end());
    return MyUtils::getString(key, textArgs).value_or(std::string());
}

void setLookup(Lookup l) { lookup() = std::move(l); }

std::string valueColored(const std::string& text) {
    return "<color=#" + MyUtils::Color2Hex(Const::VALUE_COLOR) + ">" + text + "</color>";
}

std::string roman(int n) {
    if (n < 1 || n > 10) return "";
    return MyUtils::getRomanNumberString(n).value_or("");
}

}  // namespace ability_text
