#pragma once
// What the monster lists share about one monster block: how a block shows its monster (picture,
// level, name, stars and the favourite, new and dead marks), where the blocks of a grid go, and
// the block of a given monster. The team manager, the training room, the monster shop and the
// handbook lay their blocks out on the same grid rule with their own paddings.
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "game/model/ModelTypes.hpp"

class MyScene;

namespace monster_blocks {

// The block shows m: "Image" its picture, "Level"/"Text" "L" and the level, "Name"/"Text" its
// name, "Star"/"Text" its stars, "Favorite" for a favourite; "New Symbol" stays only for a monster
// with the new mark; the dead mark (deadName) shows instead of the picture for 0 HP or less and is
// removed otherwise. The block's MonsterBlock (added when missing) holds m.
void showMonster(eng::GameObject& block, const MonsterPtr& m, std::string_view deadName);

// Block i of a grid with perRow blocks of w x h a line, padding from the top-left corner and gap
// between blocks; y grows downward as negative.
eng::Vec2 gridPosition(int i, int perRow, eng::Vec2 size, float padding, float gap);
// The content height of n such blocks: the rows, the gaps between them and a padding at each end.
float gridHeight(int n, int perRow, float h, float padding, float gap);

// The live block under container whose MonsterBlock holds m, or null.
eng::GameObject* findBlock(const eng::GameObject* container, const Monster* m);

// A right click or a long press on the block opens the monster sheet for its monster, through the
// dialog's scene (the current game scene when it has none).
void openSheetOnHold(eng::GameObject& block, const eng::Ref<MyScene>& scene);
// The sheet's refreshes on a block: its new mark removed; its favourite mark shown from m.
void dropNewSymbol(eng::GameObject* block);
void showFavorite(eng::GameObject* block, const Monster& m);

// The resting colour of a block (its own image), white without one; and its tint.
eng::Color colorOf(const eng::GameObject* block);
void tint(eng::GameObject* block, eng::Color color);

}  // namespace monster_blocks
