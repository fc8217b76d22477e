#pragma once
// What localisation needs of the saved player state before that state exists in this code base.
// Each function has the contract of the call it stands for; the saved-state work replaces the
// bodies in LocalizationSeams.cpp with the real reads and writes and drops the stub controls.
#include <optional>
#include <string>

namespace l10n_seam {

struct SavedPlayer {
    std::optional<std::string> playerName;  // GameData::Instance->playerName (may be missing)
    int notoriety = 0;                      // GameData::Instance->notoriety
};

// The saved player state's name and notoriety; nullopt when there is no saved state
// (GameData::Instance is null).
std::optional<SavedPlayer> savedPlayer();

// Writes `name` into the saved player state's player name; does nothing without a saved state.
void storeSavedPlayerName(const std::string& name);

// Stub controls (only until the saved state lands): what savedPlayer() answers. Setting nullopt
// means no saved state. storeSavedPlayerName updates the stub's name.
void setSavedPlayerStub(std::optional<SavedPlayer> state);

}  // namespace l10n_seam
