#pragma once
// battlesim's command line:
//   battlesim [--fixture FILE | --random-teams LEVEL] [--battles N] [--seed S] [--difficulty D]
//             [--area NAME] [--max-rounds N] [--presentation [--dump-frame FILE --dump-at SECONDS]]
// prints the report lines on out. With --dump-frame it plays battle 0 alone, drawn offscreen, until
// the game time --dump-at after its start (or its end) and writes that frame's picture (exit code 3
// when it cannot). A bad command line or fixture: one line on err naming the entry, exit code 2, no
// battle.
#include <ostream>
#include <string>
#include <vector>

namespace battlesim {

// The fixture of the speed figure: 4 against 4 at level 5, casters, healers and two talent users.
std::string defaultFixturePath();

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace battlesim
