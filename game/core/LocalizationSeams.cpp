#include "game/core/LocalizationSeams.hpp"

#include "engine/core/statics.hpp"

namespace l10n_seam {
namespace {
std::optional<SavedPlayer>& stub() {
    static std::optional<SavedPlayer> s;
    return s;
}
std::string& languageStub() {
    static std::string s;
    return s;
}
const bool kReset = eng::Statics::onReset([] {
    stub().reset();
    languageStub().clear();
});
}  // namespace

std::optional<SavedPlayer> savedPlayer() { return stub(); }

void storeSavedPlayerName(const std::string& name) {
    if (stub()) stub()->playerName = name;
}

std::string storedLanguageCode() { return languageStub(); }

void setStoredLanguageCodeStub(std::string code) { languageStub() = std::move(code); }

void setSavedPlayerStub(std::optional<SavedPlayer> state) { stub() = std::move(state); }

}  // namespace l10n_seam
