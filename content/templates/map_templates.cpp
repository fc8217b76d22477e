// Templates of the map objects a game scene makes on demand: the town and devil portals, the tomb
// of a dead character and the treasure bag a dying character leaves. Placeholder art: a coloured
// block each, so the map reads the same before the pictures arrive.
#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/Player.hpp"

namespace {

eng::GameObject* block(eng::GameObject& root, eng::Color color, eng::Vec2 size, int order) {
    auto& sr = root.add<eng::SpriteRenderer>();
    sr.sprite = eng::Resources::sprite("Images/main_atlas/white_block");
    sr.color = color;
    sr.sortingOrder = order;
    root.transform().localScale = {size.x, size.y, 1};
    return &root;
}

std::unique_ptr<eng::GameObject> buildPortal(const char* name, eng::Color color) {
    auto root = eng::GameObject::makeDetached(name);
    block(*root, color, {0.6f, 0.9f}, 5);
    auto& tp = root->add<TownPortal>();
    tp.autoHideDur = 30;
    return root;
}

std::unique_ptr<eng::GameObject> buildTomb() {
    auto root = eng::GameObject::makeDetached("Tomb");
    block(*root, eng::Color::fromBytes(150, 150, 160), {0.4f, 0.5f}, 4);
    root->add<MapTomb>();
    return root;
}

std::unique_ptr<eng::GameObject> buildTreasureBag() {
    auto root = eng::GameObject::makeDetached("TreasureBag");
    block(*root, eng::Color::fromBytes(200, 160, 60), {0.3f, 0.3f}, 4);
    root->add<Chest>();
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    eng::TemplateRegistry::add(MyUtils::templateKey("TownPortal"),
                               [] { return buildPortal("TownPortal", eng::Color::fromBytes(90, 150, 255)); });
    eng::TemplateRegistry::add(MyUtils::templateKey("DevilPortal"),
                               [] { return buildPortal("DevilPortal", eng::Color::fromBytes(200, 40, 60)); });
    eng::TemplateRegistry::add(MyUtils::templateKey("Tomb"), buildTomb);
    eng::TemplateRegistry::add(MyUtils::templateKey("TreasureBag"), buildTreasureBag);
    return true;
}();

}  // namespace
