#include "game/model/AbilityText.hpp"

#include "engine/core/statics.hpp"

namespace ability_text {
namespace {
Lookup& lookup() {
    static Lookup l;
    return l;
}
[[maybe_unused]] const bool kReset = eng::Statics::onReset([] { lookup() = nullptr; });
// The colour that highlights numbers in ability descriptions.
constexpr const char* kValueColor = "FFD200";
}  // namespace

std::string get(const std::string& key, const std::vector<std::string>& args) {
    if (lookup()) return lookup()(key, args);
    return key;
}

void setLookup(Lookup l) { lookup() = std::move(l); }

std::string valueColored(const std::string& text) {
    return std::string("<color=#") + kValueColor + ">" + text + "</color>";
}

std::string roman(int n) {
    static const char* kRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    if (n < 1 || n > 10) return "";
    return kRoman[n - 1];
}

}  // namespace ability_text
