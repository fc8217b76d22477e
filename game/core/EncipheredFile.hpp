#pragma once
// Whole-file access for the game's enciphered files (save files, the persistent record, the
// map-state file): one line of Base64 cipher text of the record's compact JSON text.
//
// A file is never written in place: the text goes to a temporary file under DATA + "/Temp",
// which is flushed and then renamed over the target, so a crash mid-write leaves the previous
// file whole and no partial file where the game looks for its saves.
#include <cstdint>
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

// The largest save file the game reads. The largest state a player can reach (a full team in full
// equipment, every captured place, bag and town taken, a hundred quests) saves to about 160 KB;
// a file of tens of megabytes takes seconds and hundreds of megabytes to parse, so such a file is
// refused unread and the next older save is tried.
inline constexpr int64_t MAX_SAVE_FILE_BYTES = 4 * 1024 * 1024;

// DATA + "/Temp".
std::string tempDirPath();

// Removes what writes stopped before their rename (the program killed, the power lost) left in
// DATA + "/Temp": the temporary files the writer names. Run at the first load of a run, when no
// write of this run can be under way; each removal is logged.
void removeStaleTempFiles();

// Enciphers the text with the save key and puts it at path (whose directory must exist).
void write(const std::string& path, std::string_view plainText);

// The deciphered text of the file. With maxBytes above 0, a larger file is refused before it is
// read, the error naming the file and its size.
std::string read(const std::string& path, int64_t maxBytes = 0);

// The save steps of a record kept alone in its own file: the log line "###### dirPath: " + dirPath,
// the directory made when it is missing, then write(path, plainText). A failure is logged as the
// warning "get an exception: " + cause instead of thrown; the result says whether the file was
// written.
bool saveRecord(const std::string& dirPath, const std::string& path, std::string_view plainText);

// read(path), with a failure logged as the warning "get an exception: " + cause and none returned.
std::optional<std::string> loadRecord(const std::string& path);

}  // namespace EncipheredFile
