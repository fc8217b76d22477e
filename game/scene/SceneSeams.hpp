#pragma once
// What the scene framework asks of the game scene base and the reward pop-up, which are built
// later. Each function keeps the contract its callers rely on; the bodies here answer for a game
// where those parts do not exist yet and are replaced when they arrive.
#include <string>

class MyScene;
class MyDialog;
namespace eng {
class GameObject;
}

namespace SceneSeams {

// The running game scene (the game manager's current scene); now the current scene controller.
MyScene* currentGameScene();

// The scene's reward pop-up (its field obtainDlg), when it has one. Now: none has one.
MyDialog* obtainDialog(MyScene& scene);

// Closes the top dialog of the visible stack as the Escape action does: a dialog that is not
// escapable is refused with the growl "S_GROWL_CANNOT_ESCAPE_DIALOG"; otherwise, unless its own
// Escape handling consumes it, its doClose() runs.
void escapeLastVisibleDialog(MyScene& scene);

// The waiting block's behaviour restarted: its dot counter and elapsed time back to 0, its width
// set when width > 0, its displayed text. Now: the block has no behaviour of its own yet, and the
// scene shows the text on the child "Text" itself.
void restartWaitingBlock(eng::GameObject& block, const std::string& text, float width);

// Starts the rotator of the waiting block's icon. Now: no rotator exists; nothing turns.
void startIconRotation(eng::GameObject* icon);

}  // namespace SceneSeams
