// The save files of the saved player state: one enciphered file per save in DATA + "/SavedGames",
// the newest five kept. The record itself (its JSON form, reset and parse) is GameData.cpp's.
#include <exception>

#include "engine/platform/data_dir.hpp"
#include "game/core/AES.hpp"
#include "game/core/EncipheredFile.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/util/MyUtils.hpp"

namespace {
// Moves the current state between memory and disk. Saving turns Instance into JSON text, enciphers
// it into a file and then prunes the directory; loading walks the files newest first until one
// deciphers and parses. Both rest on getFileList, whose order by creation time, not by name,
// decides which file is newest or oldest. Failures end as log warnings and a fallback result, such
// as false, an empty list or a new game.
void logInfo(std::string_view text) { MyUtils::log(text); }
}  // namespace

std::string GameData::getDirPath() { return eng::DataDir::root() + "/SavedGames"; }

std::string GameData::getFilePath() {
    return getDirPath() + "/Data_AutoSave_" + MyUtils::getNow("yyyyMMddHHmmss") + ".gd";
}

std::string GameData::getUserDataDirPath() { return eng::DataDir::root() + "/UserData"; }
std::string GameData::getTempDataDirPath() { return eng::DataDir::root() + "/Temp"; }
std::string GameData::getDownloadCustImageDirPath() { return eng::DataDir::root() + "/Download_Cust_Image"; }

std::vector<std::string> GameData::getFileList(bool bSortingByTimeDesc) {
    std::vector<std::string> out;
    if (!eng::DataDir::current().isDirectory(getDirPath())) return out;
    auto entries = MyUtils::listFilesByCreationTime(getDirPath(), bSortingByTimeDesc);
    // A failed listing looks the same to callers as an empty directory: deleteOldFiles then
    // removes nothing, and load starts a new game.
    if (!entries) {
        logWarning("get an exception: " + entries.error());
        return out;
    }
    for (const auto& e : entries.value()) out.push_back(e.path);
    return out;
}

int GameData::getFileCount() { return static_cast<int>(getFileList(false).size()); }

std::string GameData::getLatestFile() {
    auto files = getFileList(true);
    return files.empty() ? std::string() : files.front();
}

std::string GameData::getOldestFile() {
    auto files = getFileList(false);
    return files.empty() ? std::string() : files.front();
}

void GameData::deleteOldFiles() {
    auto files = getFileList(false);
    // The list runs oldest first, so the front is what goes: with 7 files, i = 0 and 1 are deleted
    // and 5 remain. Adding MAX_FILES to i, rather than subtracting it from the unsigned size,
    // avoids wrap-around when there are fewer than 5.
    for (size_t i = 0; i + MAX_FILES < files.size(); ++i) {
        if (auto st = eng::DataDir::current().removeFile(files[i]); !st) logWarning("get an exception: " + st.error());
    }
}

bool GameData::save(const std::string& filePath) {
    if (!Instance) {
        logWarning("there is no instance existed! can't save data...");
        return false;
    }
    bool written = false;
    try {
        eng::DataDir& dir = eng::DataDir::current();
        if (!dir.isDirectory(getDirPath())) {
            if (auto st = dir.makeDirs(getDirPath()); !st) throw EncipheredFile::Error(st.error());
        }
        std::string path = filePath.empty() ? getFilePath() : filePath;
        if (TempData* temp = TempData::Instance()) {
            // Adds only the time since the last save, then moves the mark to now, so the next save
            // does not count the same stretch twice. This must precede getJsonString() for the
            // file to hold the new total.
            Instance->playElaspedSeconds += static_cast<float>(MyUtils::getElapsedSeconds(temp->lastSavePlayTime));
            temp->lastSavePlayTime = MyUtils::getNowDate();
        }
        if (Instance->bNewGame) Instance->bNewGame = false;
        EncipheredFile::write(path, getJsonString());
        // Set before the pruning, so an exception from deleteOldFiles still reports the save as
        // written.
        written = true;
        logInfo("save game data... filePath: " + path);
        deleteOldFiles();
    } catch (const std::exception& e) {
        logWarning(std::string("get an exception: ") + e.what());
    }
    return written;
}

GameData* GameData::load(const std::string& filePath, bool bForce) {
    if (Instance && !bForce) return Instance;

    std::vector<std::string> candidates;
    if (!filePath.empty()) {
        candidates.push_back(filePath);
    } else if (!eng::DataDir::current().isDirectory(getDirPath())) {
        logWarning("the directory is not existed!");
    } else {
        candidates = getFileList(true);
    }

    logInfo("load game data... filePath: " + (candidates.empty() ? std::string() : candidates.front()));
    // Only the first candidate is checked for existence. This branch replaces Instance with a new
    // game even when bForce was given over a loaded state.
    if (candidates.empty() || !eng::DataDir::current().exists(candidates.front())) {
        logWarning("cannot find the game data file!");
        reset();
        return Instance;
    }

    // A damaged or oversized newest file must not cost the player the game: the older files are
    // tried in turn, newest first, and left on disk whatever happens.
    for (size_t i = 0; i < candidates.size(); ++i) {
        const std::string& path = candidates[i];
        if (i > 0) logInfo("load game data... filePath: " + path);
        try {
            // A failed parse puts the previous state back, so each further try starts from the
            // same Instance.
            if (parseJsonString(EncipheredFile::read(path, EncipheredFile::MAX_SAVE_FILE_BYTES))) return Instance;
            logWarning("the game data file cannot be parsed! filePath: " + path);
        } catch (const std::exception& e) {
            logWarning(std::string("get an exception: ") + e.what());
        }
    }
    // After a forced load in which no file could be read, the state held before the call stays
    // current; a new game is made only if there was none.
    if (!Instance) {
        logWarning("no game data file can be read, a new game starts in memory; the files are kept");
        reset();
    }
    return Instance;
}

void GameData::deleteAllFiles() {
    for (const auto& path : getFileList(false)) MyUtils::deleteFile(path);
}

// Instance is left as it is, so a later save() creates the directory again and writes the state
// still in memory.
void GameData::clearSavedData() {
    logInfo("clear game data...");
    if (eng::DataDir::current().isDirectory(getDirPath())) {
        for (const auto& path : getFileList(false)) MyUtils::deleteFile(path);
        MyUtils::deleteDir(getDirPath());
    } else {
        logWarning("cannot find the game data file!");
    }
}
