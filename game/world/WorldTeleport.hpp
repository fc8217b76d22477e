#pragma once
// The game's side of a teleporter: where the player goes. Another scene: its name goes to the
// hand-over state as the arrival spot and the scene changes with the general transition (2); the
// same scene (blank target): the player is put at the target object (on its "ExitSpot" child when
// it has one). This is the move of a plain teleporter; the game's own (MyTeleporter) adds its quest
// gate, question, fades and sounds and moves the player itself.
namespace eng {
class TeleporterBase;
class GameObject;
}  // namespace eng

struct WorldTeleport {
    // Installs the move into the engine's teleporters (once; the game scene does it).
    static void install();
    static void move(eng::TeleporterBase& teleporter, eng::GameObject& who);
};
