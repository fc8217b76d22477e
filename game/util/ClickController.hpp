#pragma once
// Spawns its effect templates in turn where the primary button is pressed, over the UI too.
#include <vector>

#include "engine/core/object.hpp"

class ClickController : public eng::ComponentT<ClickController> {
public:
    std::vector<eng::Ref<eng::GameObject>> effects;  // templates, in the order they are spawned
    int index = 0;

    void onFrame() override;
    // A copy of the template at targetPos; on the right half of the screen it is mirrored
    // (local scale (-1, 1, 1)) so that it faces the middle.
    eng::GameObject* ShowTargetEffectObject(const eng::GameObject* effectTemplate, eng::Vec3 targetPos);
};
