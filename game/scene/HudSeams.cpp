/*
 * Turns the name of an opener into a call on the game scene, using a dynamic cast to tell a
 * BaseScene from a plain scene. A null scene or an unknown name opens nothing and leaves a
 * warning.
 */
#include "game/scene/HudSeams.hpp"

#include "game/scene/BaseScene.hpp"
#include "game/scene/MyScene.hpp"

namespace HudSeams {

void openDialog(MyScene* scene, const std::string& opener) {
    if (!scene) {
        MyScene::logWarning("scene is null!");
        return;
    }
    auto* game = dynamic_cast<BaseScene*>(scene);
    if (!game) {
        // A plain scene keeps no shared dialogs.
        MyScene::log("open dialog: " + opener);
        return;
    }
    // Names are compared whole and with case, so "showmonsterlist" ends at the warning.
    if (opener == "showPlayerInfoDlg") game->showPlayerInfoDlg(false);
    else if (opener == "showMonsterList") game->showMonsterList(MonsterListDialog::Mode::Captured);
    else if (opener == "showMaterialDlg") game->showMaterialDlg();
    else if (opener == "showItemListDlg") game->showItemListDlg();
    else if (opener == "showJournalDlg") game->showJournalDlg();
    else if (opener == "showGemExchangeDlg") game->showGemExchangeDlg();
    else if (opener == "showMonsterHandbook") game->showMonsterHandbook(MonsterHandbookDialog::Mode::Intro, nullptr);
    else MyScene::logWarning("unknown dialog opener: " + opener);
}

}  // namespace HudSeams
