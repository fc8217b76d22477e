#pragma once
// What the item shop and the blacksmith draw alike: the grid of item blocks, six to a line, the
// item information panel, the selection mark of a block and the four baggage icons.
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "game/model/ModelTypes.hpp"

class BaseScene;
class MyDialog;

namespace shop_parts {

constexpr int NUMBER_PER_ROW = 6;
constexpr float BLOCK_GAP = 5;
// Tint of the selected category or baggage icon; the others are white.
constexpr eng::Color SELECTED_ICON_COLOR = eng::Color::fromBytes(255, 185, 50, 255);

// Local position of grid block index: margin in from the top-left corner, w x h blocks 5 apart.
eng::Vec2 gridPosition(int index, float w, float h, float margin);
// Content height of a grid of n blocks of height h with pad added: (h + 5) x lines - 5 + pad.
float gridHeight(int n, float h, float pad);

// Dresses a block just made from a template: the picture panel in "Display Panel" at size, the
// item carried, "Info Panel" with the quality (hidden for bag offers and scrolls) and "Magic Icon"
// with a magic scroll's magic.
void fillItemBlock(eng::GameObject& block, const ItemPtr& item, float size);
// The item a block carries, or none.
ItemPtr itemOf(const eng::GameObject* block);
// Shows or hides the selection mark: "Selected BG" under the first child of "Display Panel".
void markBlock(eng::GameObject* block, bool bSelected);

// Name in the item's colour, description, and for all but scrolls "L" + level right after the name.
void showItemInfo(eng::GameObject* infoPanel, Item& item);
void clearItemInfo(eng::GameObject* infoPanel);

// One baggage icon ("BG/Image", "Number Panel/Text" and its button): a held bag's picture, on, with
// the number shown; no bag: no picture, off, no number.
void drawBaggageIcon(eng::GameObject* icon, const Baggage* bag, int shownNumber);
// The icon "Baggage " + (index + 1) under the panel.
eng::GameObject* baggageIcon(const eng::GameObject* panel, int index);
void tint(eng::GameObject* obj, eng::Color color);

// The game scene the dialog belongs to, else the current one.
BaseScene* sceneOf(const MyDialog& d);
// A growl without its own sound, then the error sound.
void refuse(const MyDialog& d, const char* growlKey);

}  // namespace shop_parts
