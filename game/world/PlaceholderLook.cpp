#include "game/world/PlaceholderLook.hpp"

#include "engine/render/renderer.hpp"
#include "engine/tilemap/movers.hpp"

void PlaceholderLook::onLateFrame() {
    auto* anim = gameObject().get<eng::DirectionalAnimation>();
    if (!anim) return;
    eng::GameObject* block = gameObject().child("Sprite");
    auto* sr = block ? block->get<eng::SpriteRenderer>() : nullptr;
    if (!sr) return;
    if (eng::GameObject* mark = block->child("Facing")) {
        eng::Vec2 f = anim->facing;
        // In the block's own (scaled) space: the middle of the side faced.
        mark->transform().localPosition = {f.x * 0.4f, f.y * 0.4f, -0.01f};
        // The mark fades with its block.
        if (auto* msr = mark->get<eng::SpriteRenderer>()) msr->color.a = sr->color.a;
    }
    const float k = anim->animating && anim->frame == 1 ? 0.8f : 1.0f;
    sr->color = {baseColor.r * k, baseColor.g * k, baseColor.b * k, sr->color.a};
}
