#pragma once
// On every item block of the item lists (bags, slots, shops): the item the block shows, so a
// clicked or dropped block finds its record.
#include "engine/core/object.hpp"
#include "game/model/ModelTypes.hpp"

class ItemBlock : public eng::ComponentT<ItemBlock> {
public:
    ItemPtr item;
};
