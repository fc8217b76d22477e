// The effect templates the spells and talents wait for: the toxic cloud, the fireball and the
// talents' breath, roar, tornado, storm cloud and falling leaves. Placeholder art: each is a block
// in its own colour and shape with its name written on it, so a battle reads before the pictures
// arrive. The particle ones carry a particle system with the run the talent expects: the storm
// cloud and the leaves keep playing until the talent stops them, the others end on their own.
#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "game/util/AnimationComponents.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {

using eng::GameObject;

// The block that stands for the effect, with its name on it, under the root; the root keeps scale
// 1 so the performers may scale it.
void block(GameObject& root, const char* label, eng::Color color, eng::Vec2 size, eng::Vec2 offset = {0, 0}) {
    GameObject* body = eng::create("Sprite", &root.transform());
    body->transform().localPosition = {offset.x, offset.y, 0};
    body->transform().localScale = {size.x, size.y, 1};
    auto& sr = body->add<eng::SpriteRenderer>();
    sr.sprite = eng::Resources::sprite("Images/main_atlas/white_block");
    sr.color = color;
    GameObject* name = eng::create("Label", &root.transform());
    name->transform().localPosition = {offset.x, offset.y, 0};
    auto& text = name->add<eng::MeshText>();
    text.text = label;
    text.fontSize = 20;
    text.characterSize = 0.1f;
    text.anchor = eng::TextAnchor::MiddleCenter;
    text.alignment = eng::TextAlignment::Center;
}

eng::ParticleSystem& particles(GameObject& root, float duration, bool loop, eng::Color color) {
    auto& ps = root.add<eng::ParticleSystem>();
    ps.duration = duration;
    ps.loop = loop;
    ps.startColor = color;
    // A run that ends takes its object with it.
    if (!loop) root.add<ParticleEffectAutoDestroy>();
    return ps;
}

std::unique_ptr<GameObject> buildToxicCloud() {
    auto root = GameObject::makeDetached("toxic_cloud");
    block(*root, "toxic_cloud", eng::Color::fromBytes(110, 200, 60, 200), {1.2f, 0.8f});
    return root;
}

std::unique_ptr<GameObject> buildFireball() {
    auto root = GameObject::makeDetached("pe_fireball");
    const eng::Color orange = eng::Color::fromBytes(255, 120, 20);
    block(*root, "pe_fireball", orange, {0.4f, 0.4f});
    particles(*root, 1, true, orange);
    return root;
}

// The breath reaches forward from the caster's mouth: the block lies in front of the origin.
std::unique_ptr<GameObject> buildFireBreathing() {
    auto root = GameObject::makeDetached("pe_fire_breathing");
    const eng::Color flame = eng::Color::fromBytes(255, 80, 0, 200);
    block(*root, "pe_fire_breathing", flame, {3.0f, 0.6f}, {1.5f, 0});
    particles(*root, 2, false, flame);
    return root;
}

std::unique_ptr<GameObject> buildSonicWave() {
    auto root = GameObject::makeDetached("pe_sonic_wave");
    const eng::Color pale = eng::Color::fromBytes(170, 220, 255, 160);
    block(*root, "pe_sonic_wave", pale, {2.0f, 0.3f});
    particles(*root, 2, false, pale);
    return root;
}

std::unique_ptr<GameObject> buildTornado() {
    auto root = GameObject::makeDetached("pe_tornado");
    const eng::Color grey = eng::Color::fromBytes(180, 180, 190, 200);
    block(*root, "pe_tornado", grey, {0.8f, 2.4f}, {0, 1.2f});
    particles(*root, 3.5f, false, grey);
    return root;
}

// The cloud hangs at its own height over the field; the talent places it at the caster's x.
std::unique_ptr<GameObject> buildStormCloud() {
    auto root = GameObject::makeDetached("pe_storm_cloud");
    root->transform().localPosition = {0, 3.5f, 0};
    const eng::Color dark = eng::Color::fromBytes(70, 70, 90, 220);
    block(*root, "pe_storm_cloud", dark, {4.0f, 1.0f});
    particles(*root, 1, true, dark);
    return root;
}

std::unique_ptr<GameObject> buildFallingLeaves() {
    auto root = GameObject::makeDetached("pe_falling_leaves");
    root->transform().localPosition = {0, 2.5f, 0};
    const eng::Color leaf = eng::Color::fromBytes(120, 190, 60, 200);
    block(*root, "pe_falling_leaves", leaf, {8.0f, 0.4f});
    particles(*root, 2, true, leaf);
    return root;
}

// The older fireball picture (no spell sends it).
std::unique_ptr<GameObject> buildFireballAnim() {
    auto root = GameObject::makeDetached("fireball");
    block(*root, "fireball", eng::Color::fromBytes(255, 90, 30), {0.6f, 0.3f});
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    using eng::TemplateRegistry;
    TemplateRegistry::add(MyUtils::templateKey("toxic_cloud", "Anim"), buildToxicCloud);
    TemplateRegistry::add(MyUtils::templateKey("fireball", "Anim"), buildFireballAnim);
    const char* pe = "Particle Effects";
    TemplateRegistry::add(MyUtils::templateKey("pe_fireball", pe), buildFireball);
    TemplateRegistry::add(MyUtils::templateKey("pe_fire_breathing", pe), buildFireBreathing);
    TemplateRegistry::add(MyUtils::templateKey("pe_sonic_wave", pe), buildSonicWave);
    TemplateRegistry::add(MyUtils::templateKey("pe_tornado", pe), buildTornado);
    TemplateRegistry::add(MyUtils::templateKey("pe_storm_cloud", pe), buildStormCloud);
    TemplateRegistry::add(MyUtils::templateKey("pe_falling_leaves", pe), buildFallingLeaves);
    return true;
}();

}  // namespace
