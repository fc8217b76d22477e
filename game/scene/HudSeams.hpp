#pragma once
// What the status bar asks of the game scene: the shared dialogs its buttons open.
#include <string>

class MyScene;
namespace eng {
struct Sprite;
}

namespace HudSeams {

// The scene's shared dialogs, by the name of the opener the status bar's buttons call
// ("showPlayerInfoDlg", "showMonsterList", "showMaterialDlg", "showItemListDlg", "showJournalDlg",
// "showMonsterHandbook", "showGemExchangeDlg"): the game scene's opener of that name runs (the list in its captured
// mode, the handbook in its intro mode). A scene that is no game scene only logs the request.
void openDialog(MyScene* scene, const std::string& opener);

}  // namespace HudSeams
