#pragma once
// What the status bar asks of parts built alongside it: the shared dialogs the game scene opens. Each function keeps its caller's contract; the bodies answer for a
// game where those parts are not there yet and switch to them when they arrive.
#include <string>

class MyScene;
namespace eng {
struct Sprite;
}

namespace HudSeams {

// The scene's shared dialogs, by the name of the opener the status bar's buttons call
// ("showPlayerInfoDlg", "showMonsterList", "showMaterialDlg", "showItemListDlg", "showJournalDlg",
// "showMonsterHandbook"). Now: the game scene's openers are not there, so the request is logged.
void openDialog(MyScene* scene, const std::string& opener);

}  // namespace HudSeams
