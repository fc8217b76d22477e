#pragma once
// What the scene framework asks of the game scene base and the reward pop-up, which are built
// later. Each function keeps the contract its callers rely on; the bodies here answer for a game
// where those parts do not exist yet and are replaced when they arrive.
class MyScene;
class MyDialog;

namespace SceneSeams {

// The running game scene (the game manager's current scene); now the current scene controller.
MyScene* currentGameScene();

// The scene's reward pop-up (the game scene's field obtainDlg), when it has one.
MyDialog* obtainDialog(MyScene& scene);

}  // namespace SceneSeams
