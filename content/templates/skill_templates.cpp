// The projectiles of the skills ("Particle Effects"): the venom blob of Spout_Venom and the web
// thread of Web, each a named sprite drawn by code until real art comes, flying head first.
#include <map>
#include <memory>
#include <string>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/addressables.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {

// A flat placeholder picture of that size in pixels and colour, under the projectile's own name.
const eng::Sprite* drawn(const char* name, int w, int h, eng::Color color) {
    static std::map<std::string, std::unique_ptr<eng::Sprite>> made;
    auto& slot = made[name];
    if (!slot) {
        slot = std::make_unique<eng::Sprite>();
        slot->name = name;
        slot->atlas = "Particle Effects";
        slot->rect = {0, 0, w, h};
        slot->placeholder = true;
        slot->placeholderColor = color;
    }
    return slot.get();
}

std::unique_ptr<eng::GameObject> buildProjectile(const char* name, int w, int h, eng::Color color) {
    auto root = eng::GameObject::makeDetached(name);
    auto& sr = root->add<eng::SpriteRenderer>();
    sr.sprite = drawn(name, w, h, color);
    sr.sortingOrder = 30000;
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    eng::TemplateRegistry::add(MyUtils::templateKey("pe_spout", "Particle Effects"), [] {
        return buildProjectile("pe_spout", 40, 28, eng::Color::fromBytes(70, 200, 40));  // a green blob
    });
    eng::TemplateRegistry::add(MyUtils::templateKey("pe_shoot_web", "Particle Effects"), [] {
        return buildProjectile("pe_shoot_web", 64, 6, eng::Color::fromBytes(245, 245, 245));  // a white thread
    });
    return true;
}();

}  // namespace
