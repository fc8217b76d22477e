#pragma once
// What the cloud save needs of the scene change that is not built yet: the forced relogin.
#include <string>

class MyScene;

namespace AccountSeams {
// The forced relogin with the alert key on the scene (GameManager::processReloginRoutine once the
// scene change exists).
void processRelogin(MyScene* scene, const std::string& alertMsgKey);
}  // namespace AccountSeams
