#pragma once
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/controls.hpp"

// Registers the common templates of the scene's pop-ups, masks and indicators (done once at start
// up; again puts the game's own builders back).
void registerDialogTemplates();
// The game scene's shared dialogs ("Dialog/..."), and the hidden monster sprite that feeds the
// monster information dialog; registerDialogTemplates includes them.
void registerSharedDialogTemplates();
// The monster sheet and the team manager ("Dialog/MonsterInfoDialog", "Dialog/MonsterListDialog");
// registerSharedDialogTemplates includes them.
void registerMonsterScreenTemplates();
// The city's own dialogs (development, miner, town portal, market, gem exchange);
// registerSharedDialogTemplates includes them.
void registerCityTemplates();
// The equipment screen, the inventory, the material bag and the behaviour preferences
// ("Dialog/MonsterEqDialog", "Dialog/ItemListDialog", "Dialog/MaterialDialog",
// "Dialog/MonsterAIDialog"); registerSharedDialogTemplates includes them.
void registerItemScreenTemplates();
// The guild board, the journal, the achievements and the player's profile ("Dialog/AdventurerGuildDialog",
// "Dialog/JournalDialog", "Dialog/AchievementDialog", "Dialog/PlayerInfoDialog");
// registerSharedDialogTemplates includes them.
void registerProgressionDialogTemplates();
// The training room, the monster shop and the handbook ("Dialog/TrainingRoomDialog",
// "Dialog/MonsterShopDialog", "Dialog/MonsterHandbookDialog"); registerSharedDialogTemplates
// includes them.
void registerMonsterFacilityTemplates();
// The city's item shop and blacksmith ("Dialog/ItemShopDialog", "Dialog/BlacksmithDialog");
// registerSharedDialogTemplates includes them.
void registerShopTemplates();
// The title's language, login and registration dialogs ("Dialog/LanguageDialog",
// "Dialog/LoginDialog", "Dialog/RegisterDialog"); registerSharedDialogTemplates includes them.
void registerAccountTemplates();
// The title's main menu, settings, credits text and storage-permission dialogs
// ("Dialog/MainMenuDialog", "Dialog/SettingDialog", "Dialog/CreditDialog",
// "Dialog/ReqPermissionDialog"); registerSharedDialogTemplates includes them.
void registerTitleTemplates();
// The language dialog made from its template under the canvas, shared by the loading scene and the
// title; the title's login and registration dialogs the same way. None (logged) without the template.
class LanguageDialog;
class LoginDialog;
class RegisterDialog;
LanguageDialog* makeLanguageDialog(eng::Transform& canvas);
LoginDialog* makeLoginDialog(eng::Transform& canvas);
RegisterDialog* makeRegisterDialog(eng::Transform& canvas);
// The title's own dialogs, the same way.
class MainMenuDialog;
class SettingDialog;
class MyDialog;
MainMenuDialog* makeMainMenuDialog(eng::Transform& canvas);
SettingDialog* makeSettingDialog(eng::Transform& canvas);
MyDialog* makeCreditDialog(eng::Transform& canvas);
MyDialog* makeReqPermissionDialog(eng::Transform& canvas);

namespace dialog_parts {
// A button whose click sends op to the dialog root; its label is the child "Text".
eng::GameObject* dialogButton(eng::GameObject& root, const char* name, const char* op, const ui::Place& where);
// The small "X" in the top-right corner that closes the dialog.
eng::GameObject* closeButton(eng::GameObject& root);
// A white one-line text field with its grey "Placeholder" and dark text, both 10 px in from its sides.
eng::InputField& inputField(eng::GameObject& parent, const char* name, const ui::Place& where);
// A framed dialog's background, header bar (the drag handle), title and close button.
void frame(eng::GameObject& root, const char* title);
}  // namespace dialog_parts
