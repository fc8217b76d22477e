// The world map's leave-vehicle button, shown in place of the interaction button while the player
// drives: what the player calls of it until the world map scene brings the button itself.
#include "game/world/Player.hpp"
#include "game/world/WorldScenes.hpp"

void MapScene::showLeaveVehicleButton() {}
void MapScene::hideLeaveVehicleButton() {}

void MapScene::doLeaveVehicle() {
    if (player) player->attemptLeaveVehicle();
}
