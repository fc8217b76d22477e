#include "game/core/AccountSeams.hpp"

#include "engine/platform/log.hpp"
#include "game/scene/MyScene.hpp"

namespace AccountSeams {
void processRelogin(MyScene* scene, const std::string& alertMsgKey) {
    // Until the scene change can restart at the loading scene, the player at least learns why the
    // account was signed out.
    eng::Log::warning("forced relogin: " + alertMsgKey);
    if (scene) scene->alert(alertMsgKey);
}
}  // namespace AccountSeams
