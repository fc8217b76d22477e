// The projectiles of the skills ("Particle Effects"): the venom blob of Spout_Venom and the web
// thread of Web, each a named sprite drawn by code until real art comes, flying head first.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shape_art.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/addressables.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {

// A picture of that size in pixels and colour under the projectile's own name: the shape drawn by
// code, or a flat rectangle without one.
const eng::Sprite* drawn(const char* name, int w, int h, eng::Color color, std::optional<eng::Shape> shape) {
    static std::map<std::string, std::unique_ptr<eng::Sprite>> made;
    auto& slot = made[name];
    if (!slot) {
        slot = std::make_unique<eng::Sprite>();
        slot->name = name;
        slot->atlas = "Particle Effects";
        slot->rect = {0, 0, w, h};
        if (shape) {
            slot->texture = eng::ShapeArt::picture(*shape, w, h, color);
        } else {
            slot->placeholder = true;
            slot->placeholderColor = color;
        }
    }
    return slot.get();
}

std::unique_ptr<eng::GameObject> buildProjectile(const char* name, int w, int h, eng::Color color,
                                                 std::optional<eng::Shape> shape = std::nullopt) {
    auto root = eng::GameObject::makeDetached(name);
    auto& sr = root->add<eng::SpriteRenderer>();
    sr.sprite = drawn(name, w, h, color, shape);
    sr.sortingOrder = 30000;
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    eng::TemplateRegistry::add(MyUtils::templateKey("pe_spout", "Particle Effects"), [] {
        return buildProjectile("pe_spout", 40, 28, eng::Color::fromBytes(70, 200, 40), eng::Shape::Disc);  // a green blob
    });
    eng::TemplateRegistry::add(MyUtils::templateKey("pe_shoot_web", "Particle Effects"), [] {
        return buildProjectile("pe_shoot_web", 64, 6, eng::Color::fromBytes(245, 245, 245));  // a white thread
    });
    return true;
}();

}  // namespace
