#pragma once
// The two drawings of a monster's sheet that other screens show the same way (the handbook too):
// the potentials radar and the rows of element bars. Pure layout, no scene objects.
#include <array>
#include <vector>

#include "engine/math/math.hpp"
#include "game/core/Const.hpp"

class Monster;

namespace sheet_layout {

// The radar's vertex distances, as fractions of its radius, in the order CON, STR, DEX, INT, LUK:
// potential / 10 (potentials run 0..10), at least 0.05 so that a potential of 0 still shows.
std::array<float, 5> radarFractions(const Monster& m);
std::array<float, 5> radarFractions(const std::array<int, 5>& potentials);

// One row of bars: the element, its count of bars and each bar's local position in the container.
struct ElementRow {
    Const::Element element;
    int count = 0;
    std::vector<eng::Vec2> positions;
};

struct ElementBars {
    float barHeight = 0, barWidth = 0, gap = 0, top = 0, pitch = 0;
    std::vector<ElementRow> rows;  // the elements above 0 only, in the order Earth, Water, Fire, Wind
};

// values: Earth, Water, Fire and Wind (each 0..10); containerHeight: the height H of the panel.
// Each element point is one bar w x b: one row per shown element, bars 2 apart from x = 10.
ElementBars elementBars(const std::array<int, 4>& values, float containerHeight);

}  // namespace sheet_layout
