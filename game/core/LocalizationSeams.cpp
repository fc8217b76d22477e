/*
 * Keeps one optional saved player in a function-local static, created on first use, which the
 * functions here read or change and a statics reset empties.
 */
#include "game/core/LocalizationSeams.hpp"

#include "engine/core/statics.hpp"

namespace l10n_seam {
namespace {
std::optional<SavedPlayer>& stub() {
    static std::optional<SavedPlayer> s;
    return s;
}
const bool kReset = eng::Statics::onReset([] {
    stub().reset();
});
}  // namespace

std::optional<SavedPlayer> savedPlayer() { return stub(); }

void storeSavedPlayerName(const std::string& name) {
    if (stub()) stub()->playerName = name;
}

void setSavedPlayerStub(std::optional<SavedPlayer> state) { stub() = std::move(state); }

}  // namespace l10n_seam
