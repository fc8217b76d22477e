#include "game/world/PuzzleObject.hpp"

#include "game/scene/BaseScene.hpp"
#include "game/world/Player.hpp"

bool PuzzleObject::interact() {
    Player* p = scene ? scene->player.get() : nullptr;
    if (!p) return false;
    p->pickupObject(this);
    return true;
}
