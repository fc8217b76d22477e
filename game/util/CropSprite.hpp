#pragma once
// The player drags a rectangle over a sprite (its outline drawn with four lines) and the sprite is
// replaced by the cut-out part, a new object "CroppedSprite". 100 pixels per world unit throughout.
#include <memory>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

// Keeps a sprite made at run time alive as long as the object showing it.
class OwnedSprite : public eng::ComponentT<OwnedSprite> {
public:
    std::shared_ptr<const eng::Sprite> sprite;
};

class CropSprite : public eng::ComponentT<CropSprite> {
public:
    eng::Ref<eng::GameObject> spriteToCrop;  // needs a sprite renderer and a 2D collider

    void onStart() override;
    void onFrame() override;
    eng::LineRenderer* createAndGetLine(std::string_view lineName);
    bool isSpriteTouched(const eng::GameObject* sprite) const;
    void drawRectangle();
    // The new object, or null when the sprite to crop has no sprite to cut from.
    eng::GameObject* cropSprite();
    void visitRefs(const eng::RefVisitor& v) override {
        v(spriteToCrop);
        v(leftLine);
        v(rightLine);
        v(topLine);
        v(bottomLine);
    }
    bool isPressed() const { return isMousePressed; }

private:
    eng::Vec3 pointerWorld() const;
    eng::Vec3 startPoint, endPoint;
    bool isMousePressed = false;
    eng::Ref<eng::LineRenderer> leftLine, rightLine, topLine, bottomLine;
};
