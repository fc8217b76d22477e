#pragma once
// The shared dialogs the game scene opens (the monster, inventory and bag screens, the betting
// games), gathered for the scene and the sheet that hold them.
#include "game/model/ModelTypes.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/screens/ItemListDialog.hpp"
#include "game/screens/MaterialDialog.hpp"
#include "game/screens/MonsterAIDialog.hpp"
#include "game/screens/MonsterEqDialog.hpp"
#include "game/screens/MonsterInfoDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/town/MonsterArenaDialog.hpp"
#include "game/town/SlotMachineDialog.hpp"

class MonsterSprite;


