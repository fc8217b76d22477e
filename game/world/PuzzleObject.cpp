#include "game/world/PuzzleObject.hpp"

#include "game/scene/BaseScene.hpp"
#include "game/world/Player.hpp"

bool PuzzleObject::interact() {
    Player* p = getScene() ? getScene()->player.get() : nullptr;
    if (!p) return false;
    p->pickupObject(this);
    return true;
}
