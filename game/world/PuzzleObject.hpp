#pragma once
// Stand-in for the puzzle piece of mazes until the puzzles are built: what the player relies on
// (its answer, its pick-up and release sounds, its collisions) and its use, which has the player
// pick it up.
#include <string>

#include "game/world/MapObject.hpp"

class PuzzleObject : public eng::ComponentT<PuzzleObject, MapObject> {
public:
    int answer = 0;
    std::string pickupSound = "pickup2_sound";
    std::string releaseSound = "put_item_sound";
    eng::Vec2 initPos{-9999, -9999};

    // The scene's player picks it up (a piece already carried is put down first); false without a
    // player.
    bool interact() override;
};
