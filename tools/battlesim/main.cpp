// battlesim: seeded computer-against-computer battles, replayed exactly and timed (see Cli.hpp).
#include <iostream>

#include "tools/battlesim/Cli.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return battlesim::runCli(args, std::cout, std::cerr);
}
