#pragma once
// battlesim's command line:
//   battlesim [--fixture FILE | --random-teams LEVEL] [--battles N] [--seed S] [--difficulty D]
//             [--area NAME] [--max-rounds N] [--presentation]
// prints the report lines on out. A bad command line or fixture: one line on err naming the entry,
// exit code 2, no battle.
#include <ostream>
#include <string>
#include <vector>

namespace battlesim {

// The fixture of the speed figure: 4 against 4 at level 5, casters, healers and two talent users.
std::string defaultFixturePath();

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace battlesim
