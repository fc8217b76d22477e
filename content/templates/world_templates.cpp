// Templates of the world's walkers, vehicles and home props. Placeholder art: a coloured block each
// with a dark mark on the side it faces; the name is the object's own.
#include "engine/physics/volume.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/PlaceholderLook.hpp"
#include "game/world/Player.hpp"

namespace {

const eng::Sprite* whiteBlock() { return eng::Resources::sprite("Images/main_atlas/white_block"); }

// The block, its facing mark, a body seen by trigger volumes and a foot box near its bottom edge.
std::unique_ptr<eng::GameObject> walkerBase(const char* name, eng::Color color, eng::Vec2 size, int order) {
    auto root = eng::GameObject::makeDetached(name);
    auto& sr = root->add<eng::SpriteRenderer>();
    sr.sprite = whiteBlock();
    sr.color = color;
    sr.sortingOrder = order;
    root->transform().localScale = {size.x, size.y, 1};
    eng::GameObject* mark = eng::create("Facing", &root->transform());
    auto& msr = mark->add<eng::SpriteRenderer>();
    msr.sprite = whiteBlock();
    msr.color = eng::Color::fromBytes(30, 30, 40);
    msr.sortingOrder = order + 1;
    mark->transform().localScale = {0.3f, 0.2f, 1};
    root->add<PlaceholderLook>().baseColor = color;
    root->add<eng::DirectionalAnimation>();
    auto& body = root->add<eng::TileBody>();
    body.footOffset = {0, -size.y / 2 + 0.05f};
    body.footSize = {size.x * 0.7f, 0.08f};
    root->add<eng::Body>();
    // In the block's scaled space: the foot of the block.
    auto& v = root->add<eng::BoxVolume>();
    v.size = {0.7f, 0.3f, 1};
    v.center = {0, -0.35f, 0};
    return root;
}

std::unique_ptr<eng::GameObject> buildAvatar(eng::Color color) {
    auto root = walkerBase("Player", color, {0.32f, 0.48f}, 10);
    root->get<eng::TileBody>()->maxSpeed = 1.5f;
    root->add<eng::PlayerMover>();
    root->add<Player>();
    return root;
}

std::unique_ptr<eng::GameObject> buildVillager() {
    auto root = walkerBase("Villager", eng::Color::fromBytes(120, 170, 220), {0.3f, 0.44f}, 9);
    root->add<eng::CharacterMover>();
    root->add<Character>();
    return root;
}

std::unique_ptr<eng::GameObject> buildVehicle(const char* name, eng::Color color, eng::Vec2 size, eng::VehicleMover::Kind kind) {
    auto root = walkerBase(name, color, size, 8);
    root->get<eng::TileBody>()->maxSpeed = kind == eng::VehicleMover::Aircraft ? 2.5f : 2.0f;
    root->add<eng::VehicleMover>().kind = kind;
    root->add<MapVehicle>();
    return root;
}

std::unique_ptr<eng::GameObject> buildProp(const char* name, eng::Color color, eng::Vec2 size) {
    auto root = eng::GameObject::makeDetached(name);
    auto& sr = root->add<eng::SpriteRenderer>();
    sr.sprite = whiteBlock();
    sr.color = color;
    sr.sortingOrder = 4;
    root->transform().localScale = {size.x, size.y, 1};
    root->add<eng::BoxVolume>();
    root->add<MapObject>();
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    // The four avatars, by the saved character index.
    const eng::Color avatars[] = {eng::Color::fromBytes(230, 200, 90), eng::Color::fromBytes(230, 120, 160),
                                  eng::Color::fromBytes(110, 200, 120), eng::Color::fromBytes(170, 130, 230)};
    const char* keys[] = {"Player", "Player1", "Player2", "Player3"};
    for (int i = 0; i < 4; ++i) {
        eng::Color c = avatars[i];
        eng::TemplateRegistry::add(MyUtils::templateKey(keys[i]), [c] { return buildAvatar(c); });
    }
    eng::TemplateRegistry::add(MyUtils::templateKey("Villager"), buildVillager);
    eng::TemplateRegistry::add(MyUtils::templateKey("Boat"), [] {
        return buildVehicle("Boat", eng::Color::fromBytes(150, 95, 50), {0.5f, 0.32f}, eng::VehicleMover::Boat);
    });
    eng::TemplateRegistry::add(MyUtils::templateKey("Balloon"), [] {
        return buildVehicle("Balloon", eng::Color::fromBytes(220, 70, 60), {0.44f, 0.56f}, eng::VehicleMover::Aircraft);
    });
    eng::TemplateRegistry::add(MyUtils::templateKey("Bed"), [] { return buildProp("Bed", eng::Color::fromBytes(200, 70, 80), {0.6f, 0.6f}); });
    eng::TemplateRegistry::add(MyUtils::templateKey("Cage"), [] { return buildProp("Cage", eng::Color::fromBytes(170, 170, 180), {0.3f, 0.3f}); });
    eng::TemplateRegistry::add(MyUtils::templateKey("Stash"), [] { return buildProp("Stash", eng::Color::fromBytes(140, 100, 40), {0.3f, 0.26f}); });
    eng::TemplateRegistry::add(MyUtils::templateKey("Chest"), [] {
        auto root = buildProp("Chest", eng::Color::fromBytes(210, 170, 40), {0.3f, 0.24f});
        root->get<MapObject>()->setEnabled(false);  // the chest's own component answers instead
        root->add<Chest>();
        return root;
    });
    return true;
}();

}  // namespace
