#pragma once
// Copies of an object's sprite: a row of fading after-images (MyGhostSprite) and a dark shadow
// under it (MySpriteShadow), each made as children of the object.
#include "engine/core/object.hpp"

class MyGhostSprite : public eng::ComponentT<MyGhostSprite> {
public:
    int count = 0;
    float gapX = 0, gapY = 0;
    void onStart() override;
};

class MySpriteShadow : public eng::ComponentT<MySpriteShadow> {
public:
    enum class Mode { Default = 0, TopDown = 1 };
    Mode mode = Mode::Default;
    float distance = 0.4f;
    float targetScale = 1.05f;
    float targetZ = 0;
    bool bAdjustSortingOrder = true;
    float zOffset = 0;

    // Replaces the child "Shadow" with a new one made from the current sprite.
    void process();
    void onStart() override { process(); }
};
