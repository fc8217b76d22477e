#pragma once
// What the scene framework asks of the game scene base and the reward pop-up, which are built
// later. Each function keeps the contract its callers rely on; the bodies here answer for a game
// where those parts do not exist yet and are replaced when they arrive.
class MyScene;
class MyDialog;

namespace SceneSeams {

// The running game scene (the game manager's current scene); now the current scene controller.
MyScene* currentGameScene();

// The scene's reward pop-up (its field obtainDlg), when it has one. Now: none has one.
MyDialog* obtainDialog(MyScene& scene);

// Closes the top dialog of the visible stack as the Escape action does: a dialog that is not
// escapable is refused with the growl "S_GROWL_CANNOT_ESCAPE_DIALOG"; otherwise, unless its own
// Escape handling consumes it, its doClose() runs.
void escapeLastVisibleDialog(MyScene& scene);

}  // namespace SceneSeams
