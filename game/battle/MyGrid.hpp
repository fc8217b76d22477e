#pragma once
// Stand-in for one cell of the battle board until the battle scene exists: the parts the ability
// records read. The real cell replaces this file under the same name.
#include "game/combat/MonsterSprite.hpp"

class MyGrid {
public:
    virtual ~MyGrid() = default;
    int row = 0;  // 0..5
    int col = 0;  // 0..9
    bool bOccupied = false;
    MonsterSpriteRef occupant;  // the monster standing here, if any

    int index() const { return row + col * 6; }
    // The monster on the cell, or none (the real cell holds any battlefield object).
    virtual MonsterSprite* getOccupiedMonster() const { return occupant.get(); }
};
