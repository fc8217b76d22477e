/*
 * Passes the arguments, without the program name, to savetool::run and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/savetool/savetool.hpp"

int main(int argc, char** argv) {
    return savetool::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
