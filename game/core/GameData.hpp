#pragma once
// Stand-in for the saved player state until it is built: the entry points the game manager calls,
// with their contracts. The saved-state work replaces this file under the same names.
#include <string>
#include <vector>

class GameData {
public:
    // The current saved state; null until a load or a reset made one.
    static GameData* Instance;
    // Save files kept in the save directory.
    static constexpr int MAX_FILES = 5;

    bool bNewGame = false;
    float playElaspedSeconds = 0;

    // Makes a new game the current state.
    static void reset();
    // The compact JSON text of Instance.
    static std::string getJsonString();
    // Parses the text; a JSON object becomes the current state only when it parses whole (the
    // previous state stays otherwise); false for text that is not a JSON object or does not parse.
    static bool parseJsonString(const std::string& content);

    // ---- Save files (game/core/GameDataFiles.cpp) ----------------------------------------------
    // DATA + "/SavedGames".
    static std::string getDirPath();
    // A new file name in it for the current UTC second: "Data_AutoSave_yyyyMMddHHmmss.gd".
    static std::string getFilePath();
    // The directory's files, whatever their names, by creation time; empty without the directory.
    static std::vector<std::string> getFileList(bool bSortingByTimeDesc);
    static int getFileCount();
    // Empty when there is none.
    static std::string getLatestFile();
    static std::string getOldestFile();
    // Keeps the newest MAX_FILES files.
    static void deleteOldFiles();
    // Writes the state to a new save file (no path: a name from the UTC second); false when the
    // file was not written.
    static bool save(const std::string& filePath = std::string());
    // Reads the newest save file that can be read (or filePath) unless a state is loaded and
    // bForce is false; returns the current state. Without any file, or when no state exists and no
    // file can be read: a new game (the unreadable files stay on disk).
    static GameData* load(const std::string& filePath = std::string(), bool bForce = false);
    static void deleteAllFiles();
    static void clearSavedData();
    // DATA + "/UserData", "/Temp" and "/Download_Cust_Image".
    static std::string getUserDataDirPath();
    static std::string getTempDataDirPath();
    static std::string getDownloadCustImageDirPath();
};
