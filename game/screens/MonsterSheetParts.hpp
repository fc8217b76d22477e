#pragma once
// The two drawings the monster sheet and the handbook make the same way on their own template
// parts: the potentials radar on a polygon graphic and the element bars copied from one template
// per element. The layout itself is sheet_layout's.
#include <array>

#include "engine/core/object.hpp"

namespace sheet_parts {

// The radar's five vertex distances set on the polygon of diagram; a moment later diagram is
// switched off and on so that it redraws with them.
void drawRadar(eng::GameObject* diagram, const std::array<float, 5>& fractions, float redrawDelay);

// The container emptied, then one bar per element point copied from templates (Earth, Water, Fire,
// Wind) at its place; values are the points in the same order.
void drawElementBars(eng::GameObject* container, const std::array<int, 4>& values,
                     const std::array<eng::GameObject*, 4>& templates);

}  // namespace sheet_parts
