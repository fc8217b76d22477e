#pragma once
// How a walker or vehicle without art reads at a glance: its block in its colour, a dark mark on
// the side it faces (the block is the child "Sprite", the mark its child "Facing"), and a two-frame
// walk shown as the block darkening on the second frame. It follows the object's directional
// animation after the frame's motion.
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

class PlaceholderLook : public eng::ComponentT<PlaceholderLook> {
public:
    eng::Color baseColor = eng::Color::white();
    void onLateFrame() override;
};
