#pragma once
// Stand-in for the saved player state until it is built: the entry points the game manager calls,
// with their contracts. The saved-state work replaces this file under the same names.
#include <string>

class GameData {
public:
    // The current saved state; null until a load or a reset made one.
    static GameData* Instance;
    // Writes the state to a new save file (no path: a name from the UTC second); false on failure.
    static bool save(const std::string& filePath = std::string());
    // Reads the newest save file (or filePath) unless a state is loaded and bForce is false;
    // returns the current state. Without a file: a new game.
    static GameData* load(const std::string& filePath = std::string(), bool bForce = false);
    // Makes a new game the current state.
    static void reset();
};
