#pragma once
// savetool: the game's enciphered files (save files, the map-state file, the persistent record)
// read and written with this build's cipher settings, for looking into a save or mending one.
//
//   savetool decrypt FILE            prints the JSON text of the file
//   savetool encrypt JSONFILE OUT    writes OUT as the game would write that JSON
//   savetool check DIR               lists the saves of data directory DIR, newest first, each
//                                    readable or why not
//
// The save key and the other cipher settings are never printed, whatever the input.
#include <ostream>
#include <string>
#include <vector>

namespace savetool {

// Exit codes; each bad input has its own.
enum Exit : int {
    kOk = 0,
    kSomeUnreadable = 1,  // check: at least one save cannot be read
    kUsage = 2,           // the command line is wrong
    kNoFile = 3,          // a file or directory is missing, cannot be read or cannot be written
    kNotBase64 = 4,       // the file is not Base64 text
    kWrongKey = 5,        // the file does not decipher: another key or damaged cipher text
    kBrokenJson = 6,      // the deciphered text (or the JSON file given) is not a JSON object
};

// A file deciphered as the game reads it: code kOk and the JSON text, or the exit code and a
// one-line reason naming the file.
struct Deciphered {
    int code = kOk;
    std::string text;
    std::string why;
};
Deciphered decipherFile(const std::string& path);

// Runs one command line (args without the program name); results go to out, errors to err.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace savetool
