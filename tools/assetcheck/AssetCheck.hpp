#pragma once
// The asset check: what the code and the content ask of the shipped assets, checked before a
// player meets it.
//
// - Text keys: every key literal in game/ and content/ ("Popup/S_ALERT_X", a bare "S_X" or a
//   family prefix such as "S_ZODIAC_") exists in every built-in language, and the languages agree
//   on each text's parameters; the text functions of the named enumerations are run over every
//   value, through the real lookup, and every key they miss is reported.
// - Static tables: every row is named after a value of its enumeration, names only existing
//   species, abilities, materials, goods and areas, and every key it holds exists.
// - Handlers: every operation a button or a bound event sends by name is declared by some
//   component (ENG_MSG in its message table); in every registered template, a binding whose
//   target the template sets reaches a component of that target that answers it.
// - Lines: each story quest's name and hint, the lines the map files give their objects (a
//   teacher's paid line too) and the conversation lines of the characters' code exist in every
//   built-in language.
#include <filesystem>
#include <string>
#include <vector>

namespace assetcheck {

struct Report {
    std::vector<std::string> problems;
    int templatesBuilt = 0;
    bool ok() const { return problems.empty(); }
};

// Checks the tree at root: root/game, root/content and root/engine for the code, root/assets for
// the term files and the static tables.
Report checkTree(const std::filesystem::path& root);

}  // namespace assetcheck
