#pragma once
// Stand-in for the world's character component until it is built: what a quest calls on the
// character that owns it. The world work replaces this file with game/world/Character.hpp, keeping
// these members with these contracts.
#include <string>

#include "engine/core/object.hpp"

class Quest;

class Character : public eng::ComponentT<Character> {
public:
    // The character's identity in the saved state (npcDic) and as a quest's ownerGuid.
    std::string guid;

    // Display name, with its title when asked. Stand-in: the scene object's name.
    virtual std::string getName(bool bShowTitle = false) const {
        (void)bShowTitle;
        return gameObject().name();
    }

    // A quest changed its state (null: the character's own quest): refreshes the quest mark, moves
    // the character 0.03 s later when its move condition is met, and for a quest linked to a random
    // maze resets the maze (Completed) or opens its entrance (Accepted). Stand-in: nothing.
    virtual void questDidChangeState(Quest* targetQuest) { (void)targetQuest; }
};
