#pragma once
// Whole-file access for the game's enciphered files (save files, the persistent record, the
// map-state file): one line of Base64 cipher text of the record's compact JSON text.
//
// A file is never written in place: the text goes to a temporary file under DATA + "/Temp",
// which is flushed and then renamed over the target, so a crash mid-write leaves the previous
// file whole and no partial file where the game looks for its saves.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace EncipheredFile {

// A file that cannot be written, read or deciphered; what() names the file and the cause (never
// a secret) and is logged after "get an exception: ".
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// DATA + "/Temp".
std::string tempDirPath();

// Enciphers the text with the save key and puts it at path (whose directory must exist).
void write(const std::string& path, std::string_view plainText);

// The deciphered text of the file.
std::string read(const std::string& path);

// The save steps of a record kept alone in its own file: the log line "###### dirPath: " + dirPath,
// the directory made when it is missing, then write(path, plainText). A failure is logged as the
// warning "get an exception: " + cause instead of thrown; the result says whether the file was
// written.
bool saveRecord(const std::string& dirPath, const std::string& path, std::string_view plainText);

// read(path), with a failure logged as the warning "get an exception: " + cause and none returned.
std::optional<std::string> loadRecord(const std::string& path);

}  // namespace EncipheredFile
