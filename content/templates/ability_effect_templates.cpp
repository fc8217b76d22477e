// The effect templates the spells and talents wait for, drawn in the battle effects' style: shapes
// drawn by code in the effect's colours, so each reads at a glance. The toxic cloud is a green
// cloud bubbling, the fireball a fiery disc with its trail, the breath a cone of flames, the roar
// rings of sound spreading, the tornado a grey whirl rising, the storm cloud dark clouds giving off
// bolts and the leaves green leaves drifting down. Every one ends itself: the storm cloud, the
// leaves and the flying fireball keep playing until their spell or talent stops or removes them,
// and even so the cloud and the older fireball picture end after a run of their own.
#include "content/templates/BattleTemplates.hpp"
#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shape_art.hpp"
#include "engine/resources/addressables.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {

using BattleTemplates::ParticleLook;
using eng::Color;
using eng::GameObject;
using eng::Shape;

Color rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) { return Color::fromBytes(r, g, b, a); }

const Color kToxic = rgb(110, 200, 60), kToxicDark = rgb(60, 130, 40), kOrange = rgb(255, 120, 20),
            kFlame = rgb(255, 80, 0), kYellow = rgb(255, 230, 80), kRed = rgb(220, 40, 20), kPale = rgb(170, 220, 255),
            kWhite = rgb(240, 245, 255), kGrey = rgb(180, 180, 190), kStorm = rgb(70, 70, 90), kLeaf = rgb(120, 190, 60),
            kLeafDark = rgb(70, 140, 40);

// The still picture of an effect that flies (the cloud, the fireball): a shape under the root.
void picture(GameObject& root, Shape shape, Color color, eng::Vec2 size) {
    GameObject* pic = eng::create("Sprite", &root.transform());
    pic->transform().localScale = {size.x, size.y, 1};
    auto& sr = pic->add<eng::SpriteRenderer>();
    sr.sprite = eng::ShapeArt::sprite(shape);
    sr.color = color;
    sr.sortingOrder = MonsterSprite::EFFECT_SORTING_ORDER;
}

// Bubbles rising off the cloud, for a run longer than any flight of it.
const ParticleLook kToxicCloud{"toxic_cloud", Shape::Ring, kToxic, kToxicDark, 2.5f, false, 3, 5, 0.7f, 0.5f, 90, 60,
                               0.2f, 1.2f, 0.4f};
// The older fireball picture (no spell sends it): a fiery disc that flares once.
const ParticleLook kFireballAnim{"fireball", Shape::Drop, kYellow, kRed, 0.6f, false, 8, 6, 0.5f, 0.6f, 180, 40, 0.3f,
                                 0.4f, 0.1f};

const ParticleLook kFireTrail{"Trail", Shape::Disc, kYellow, kFlame, 1, true, 0, 20, 0.35f, 0.3f, 180, 50, 0.35f, 0.3f, 0.1f};
const ParticleLook kBolts{"Bolts", Shape::Bolt, kYellow, kWhite, 1, true, 0, 2, 0.3f, 0.0f, -90, 0, 0.6f, 1, 1.6f};
const ParticleLook kDust{"Dust", Shape::Cloud, rgb(150, 140, 120, 180), rgb(110, 100, 90, 100), 3.5f, false, 4, 3, 1.0f,
                         0.4f, 0, 180, 0.7f, 1.4f, 0.4f};

const ParticleLook& fireball() {
    static const ParticleLook v{"pe_fireball", Shape::Disc, kOrange, kYellow, 1, true, 1, 4, 0.4f, 0.0f, 0, 0, 0.6f, 0.8f,
                                0, {0, 0}, 0, &kFireTrail};
    return v;
}
const ParticleLook& fireBreathing() {
    // Flames thrown forward from the mouth in a cone.
    static const ParticleLook v{"pe_fire_breathing", Shape::Drop, kYellow, kFlame, 2, false, 6, 30, 0.6f, 5.0f, 0, 25,
                                0.3f, 2.2f, 0.1f};
    return v;
}
const ParticleLook& sonicWave() {
    // Rings of sound spreading forward and growing.
    static const ParticleLook v{"pe_sonic_wave", Shape::Ring, kPale, kWhite, 2, false, 2, 5, 0.8f, 3.0f, 0, 8, 0.4f, 3.0f};
    return v;
}
const ParticleLook& tornado() {
    static const ParticleLook v{"pe_tornado", Shape::Swirl, kGrey, kWhite, 3.5f, false, 3, 10, 1.2f, 1.8f, 90, 12, 0.6f,
                                1.8f, 0.3f, {0, 0}, 0.2f, &kDust};
    return v;
}
const ParticleLook& stormCloud() {
    // The cloud hangs at its own height over the field; the talent places it at the caster's x.
    static const ParticleLook v{"pe_storm_cloud", Shape::Cloud, kStorm, rgb(40, 40, 55), 1, true, 4, 6, 1.6f, 0.15f, 0, 360,
                                1.3f, 1.2f, 1.8f, {0, 0}, 3.5f, &kBolts};
    return v;
}
const ParticleLook& fallingLeaves() {
    static const ParticleLook v{"pe_falling_leaves", Shape::Leaf, kLeaf, kLeafDark, 2, true, 6, 10, 3.0f, 0.8f, -90, 40,
                                0.35f, 1, 4.0f, {0, -0.3f}, 2.5f};
    return v;
}

std::unique_ptr<GameObject> buildToxicCloud() {
    auto root = BattleTemplates::buildParticleEffect(kToxicCloud);
    picture(*root, Shape::Cloud, rgb(110, 200, 60, 220), {1.6f, 1.1f});
    return root;
}

std::unique_ptr<GameObject> buildFireballAnim() {
    auto root = BattleTemplates::buildParticleEffect(kFireballAnim);
    picture(*root, Shape::Disc, kOrange, {0.7f, 0.7f});
    return root;
}

std::unique_ptr<GameObject> buildFireball() {
    auto root = BattleTemplates::buildParticleEffect(fireball());
    picture(*root, Shape::Disc, kOrange, {0.5f, 0.5f});
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    using eng::TemplateRegistry;
    TemplateRegistry::add(MyUtils::templateKey("toxic_cloud", "Anim"), buildToxicCloud);
    TemplateRegistry::add(MyUtils::templateKey("fireball", "Anim"), buildFireballAnim);
    const char* pe = "Particle Effects";
    TemplateRegistry::add(MyUtils::templateKey("pe_fireball", pe), buildFireball);
    for (const ParticleLook* look : {&fireBreathing(), &sonicWave(), &tornado(), &stormCloud(), &fallingLeaves()})
        TemplateRegistry::add(MyUtils::templateKey(look->name, pe),
                              [look] { return BattleTemplates::buildParticleEffect(*look); });
    return true;
}();

}  // namespace
