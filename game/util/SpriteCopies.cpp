/*
 * Builds extra sprite objects under a sprite: a row of fading ghosts made once at start, and a
 * dark shadow rebuilt on each call of process. Both copy the sprite from the object's own
 * SpriteRenderer and make nothing visible without one. As children, the copies move along with
 * their object.
 */
#include "game/util/SpriteCopies.hpp"

#include <cmath>
#include <string>

#include "engine/render/renderer.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsFactory.hpp"

void MyGhostSprite::onStart() {
    auto* own = gameObject().get<eng::SpriteRenderer>();
    eng::GameObject* panel = eng::create("Ghost Images Panel", &transform());
    panel->transform().localPosition = {0, 0, 0};
    panel->transform().localScale = {1, 1, 0};
    if (!own) return;
    float a = own->color.a;
    for (int i = 0; i < count; ++i) {
        eng::GameObject* ghost = MyUtils::createSpriteObject(own->sprite);
        if (!ghost) continue;
        ghost->setName("Ghost " + std::to_string(i));
        ghost->transform().setParent(&panel->transform(), false);
        ghost->transform().localPosition = {gapX * float(i), gapY * float(i), 0};
        ghost->transform().localScale = {1, 1, 0};
        // The opacity falls in equal steps and stays above zero for a visible sprite: with count 3
        // and alpha 1 the ghosts get 0.75, 0.5 and 0.25.
        MyUtils::setOpacity(ghost, a - a / float(count + 1) * float(i + 1));
        MyUtils::setSortingOrder(ghost, own->sortingOrder - 1 - i);
    }
}

// Earlier shadows are removed first, so repeated calls do not pile them up. This comes before the
// renderer test, so a call with the sprite disabled takes its shadow away.
void MySpriteShadow::process() {
    for (auto& ch : gameObject().children())
        if (ch->name() == "Shadow" && !ch->destroying()) eng::destroy(ch.get());
    auto* own = gameObject().get<eng::SpriteRenderer>();
    if (!own || !own->enabled()) return;
    eng::GameObject* shadow = eng::create("Shadow", &transform());
    auto& sr = shadow->add<eng::SpriteRenderer>();
    sr.sprite = own->sprite;
    sr.color = eng::Color::fromBytes(0, 0, 0, 128);
    if (bAdjustSortingOrder) sr.sortingOrder = own->sortingOrder - 1;
    eng::Transform& t = shadow->transform();
    t.localScale = {1, 1, 0};
    t.localRotationZ = 0;
    if (mode == Mode::Default) {
        float r = transform().rotationZ() * 0.017453292f;
        t.localScale = {targetScale, 0.6f, 0};
        // The offset turns against the object's rotation, so the shadow stays straight below it in
        // the world. At 90 degrees the local offset is (-distance, 0), which the parent's rotation
        // turns into (0, -distance).
        t.localPosition = {-distance * std::sin(r), -distance * std::cos(r), zOffset};
    } else {
        t.localScale = {targetScale, targetScale, 0};
        t.localPosition = {0, 0, zOffset};
    }
    // A targetZ other than zero replaces zOffset in both modes.
    if (targetZ != 0) t.localPosition.z = targetZ;
}
