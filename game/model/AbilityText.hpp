#pragma once
// Localised texts of abilities and effects through the game's localisation, or through a
// replaceable lookup that tests install to see the keys and arguments.
#include <functional>
#include <string>
#include <vector>

namespace ability_text {

using Lookup = std::function<std::string(const std::string& key, const std::vector<std::string>& args)>;

// key is "Section/S_..." as the records build it; args fill {0}, {1}, ...
std::string get(const std::string& key, const std::vector<std::string>& args = {});
void setLookup(Lookup lookup);

// "<color=#RRGGBB>" + text + "</color>" in the colour that highlights numbers.
std::string valueColored(const std::string& text);
// Roman numerals for levels 1..10; empty otherwise.
std::string roman(int n);

}  // namespace ability_text
