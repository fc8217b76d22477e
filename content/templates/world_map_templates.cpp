// Templates of what the world maps and the towns hold: the roaming enemy, the ghost, the bandit
// who threatens a town's boss, the resource pile, the town marker and the townsfolk. Placeholder
// art in the walkers' style: blocks of the white sprite, each kind in its own colour and shape (the
// enemy horned and red-eyed, the ghost pale with a ragged hem, the bandit masked, the marker a
// house with a roof), named as the object.
#include "content/templates/WorldTemplates.hpp"
#include "engine/physics/volume.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/town/CityScene.hpp"
#include "game/town/CityView.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/world/Bandit.hpp"
#include "game/world/Character.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/Chest.hpp"
#include "game/world/MapObject.hpp"

namespace {

using WorldTemplates::addBlock;

// A roamer: shadow, the "Sprite" block, a trigger box over its body, and the steering that makes
// it wander over the cells one can walk on.
std::unique_ptr<eng::GameObject> roamerBase(const char* name, eng::Color color, eng::Vec2 size, float speed) {
    auto root = eng::GameObject::makeDetached(name);
    addBlock(*root, "Shadow", eng::Color{0, 0, 0, 0.3f}, {0, -size.y / 2 + 0.02f, 0.01f}, {size.x * 0.9f, 0.06f}, 8);
    eng::GameObject* sprite = eng::create("Sprite", &root->transform());
    addBlock(*sprite, "Body", color, {}, size, 9);
    auto& body = root->add<eng::TileBody>();
    body.maxSpeed = speed;
    body.footOffset = {0, -size.y / 2 + 0.05f};
    body.footSize = {size.x * 0.7f, 0.08f};
    auto& steer = root->add<eng::Steering>();
    steer.mode = eng::Steering::Wander;
    steer.maxSpeed = speed;
    steer.maxForce = speed * 0.1f;
    auto& v = root->add<eng::BoxVolume>();
    v.isTrigger = true;
    // Low on the body, where it meets the walkers' feet.
    v.size = {size.x * 0.8f, size.y * 0.6f, 1};
    v.center = {0, -size.y * 0.2f, 0};
    return root;
}

std::unique_ptr<eng::GameObject> buildEnemy() {
    const eng::Vec2 size{0.36f, 0.3f};
    auto root = roamerBase("Enemy", eng::Color::fromBytes(150, 40, 120), size, 0.45f);
    eng::GameObject& sprite = *root->child("Sprite");
    const eng::Color horn = eng::Color::fromBytes(60, 20, 40), eye = eng::Color::fromBytes(255, 70, 50);
    addBlock(sprite, "Horn L", horn, {-0.12f, 0.19f, -0.01f}, {0.06f, 0.09f}, 10);
    addBlock(sprite, "Horn R", horn, {0.12f, 0.19f, -0.01f}, {0.06f, 0.09f}, 10);
    addBlock(sprite, "Eye L", eye, {-0.07f, 0.04f, -0.01f}, {0.06f, 0.05f}, 10);
    addBlock(sprite, "Eye R", eye, {0.07f, 0.04f, -0.01f}, {0.06f, 0.05f}, 10);
    root->add<MapEnemy>();
    return root;
}

std::unique_ptr<eng::GameObject> buildGhost() {
    const eng::Vec2 size{0.3f, 0.38f};
    auto root = roamerBase("Ghost", eng::Color{0.85f, 0.85f, 1.0f, 0.75f}, size, 0.25f);
    // A ghost floats over water and hills alike.
    root->get<eng::TileBody>()->collisions = false;
    eng::GameObject& sprite = *root->child("Sprite");
    const eng::Color hem{0.85f, 0.85f, 1.0f, 0.75f}, eye = eng::Color::fromBytes(40, 40, 90);
    for (int i = 0; i < 3; ++i)
        addBlock(sprite, "Hem", hem, {-0.1f + 0.1f * float(i), -0.21f, -0.01f}, {0.07f, 0.05f}, 9);
    addBlock(sprite, "Eye L", eye, {-0.06f, 0.06f, -0.01f}, {0.05f, 0.07f}, 10);
    addBlock(sprite, "Eye R", eye, {0.06f, 0.06f, -0.01f}, {0.05f, 0.07f}, 10);
    root->add<Ghost>();
    return root;
}

// A townsperson of a role: stands, greets a player who comes near and answers when used.
std::unique_ptr<eng::GameObject> buildPerson(const char* name, Character::Type type, eng::Color color, bool bBandit = false) {
    auto root = WorldTemplates::walkerBase(name, color, {0.3f, 0.44f}, 9);
    root->get<eng::TileBody>()->maxSpeed = 0.5f;
    root->add<eng::CharacterMover>();
    Character& c = bBandit ? root->add<Bandit>() : root->add<Character>();
    c.type = type;
    c.gender = Character::Gender::Male;
    c.periodCallDuration = 1.0f;
    c.bDetectPlayer = true;
    c.bResponsePlayer = true;
    c.nearbyDistance = 0.6f;
    WorldTemplates::addInteractMenu(*root, 0.44f);
    return root;
}

std::unique_ptr<eng::GameObject> buildBandit() {
    auto root = buildPerson("Bandit", Character::Type::Bandit, eng::Color::fromBytes(70, 70, 80), true);
    // A name of its own when it appears.
    root->get<Character>()->nameKey = Bandit::GENERATE_NEW;
    addBlock(*root->child("Sprite"), "Mask", eng::Color::fromBytes(200, 30, 30), {0, 0.28f, -0.01f}, {1.0f, 0.12f}, 10);
    return root;
}

// A facility's boss keeps a spot beside it where a bandit stands when one threatens; it wears a
// cap of its trade's colour and, when used, sends the scene the message the map names (it opens
// its facility) rather than chatting.
std::unique_ptr<eng::GameObject> buildBoss(const char* name, Character::Type type, eng::Color color, eng::Color cap) {
    auto root = buildPerson(name, type, color);
    addBlock(*root->child("Sprite"), "Cap", cap, {0, 0.42f, -0.01f}, {0.9f, 0.16f}, 10);
    eng::GameObject* spot = eng::create("Bandit Spot", &root->transform());
    spot->transform().localPosition = {0.5f, 0, 0};
    Character& c = *root->get<Character>();
    c.banditSpot = spot;
    c.bResponsePlayer = false;
    return root;
}

// A plain thing of the town the player uses: a block of its colour that sends the scene the message
// the map names, then rests for its cool-down.
std::unique_ptr<eng::GameObject> buildTownThing(const char* name, eng::Color color, eng::Vec2 size, float coolDown) {
    auto root = eng::GameObject::makeDetached(name);
    addBlock(*root, "Post", eng::Color::fromBytes(110, 80, 50), {0, -size.y / 2, 0}, {0.05f, size.y / 2}, 4);
    addBlock(*root, "Sprite", color, {0, 0.05f, -0.01f}, size, 5);
    root->add<eng::BoxVolume>().size = {size.x, size.y + 0.1f, 1};
    auto& o = root->add<MapObject>();
    o.interactDur = coolDown;
    o.nearbyDistance = 0.5f;
    return root;
}

// A miner's machine: a grey box with the small icon of the miner's material and the units ready.
std::unique_ptr<eng::GameObject> buildMatMachine() {
    auto root = eng::GameObject::makeDetached("MatMachine");
    addBlock(*root, "Box", eng::Color::fromBytes(120, 120, 130), {}, {0.3f, 0.26f}, 4);
    addBlock(*root, "Chute", eng::Color::fromBytes(60, 60, 70), {0, -0.09f, -0.01f}, {0.2f, 0.06f}, 5);
    eng::GameObject* icon = eng::create("Icon", &root->transform());
    icon->transform().localPosition = {-0.06f, 0.03f, -0.02f};
    auto& sr = icon->add<eng::SpriteRenderer>();
    sr.sortingOrder = 6;
    icon->transform().localScale = {0.5f, 0.5f, 1};
    eng::GameObject* number = eng::create("Number", &root->transform());
    number->transform().localPosition = {0.07f, 0.03f, -0.02f};
    auto& t = number->add<eng::MeshText>();
    t.fontSize = 20;
    t.characterSize = 0.05f;
    t.color = eng::Color::fromBytes(255, 240, 120);
    t.sortingOrder = 6;
    return root;
}

std::unique_ptr<eng::GameObject> buildResourcePile() {
    auto root = eng::GameObject::makeDetached("ResourcePile");
    auto& sr = root->add<eng::SpriteRenderer>();
    sr.sprite = eng::Resources::sprite("Images/main_atlas/white_block");
    sr.sortingOrder = 4;
    root->transform().localScale = {0.26f, 0.16f, 1};
    root->add<eng::BoxVolume>();
    auto& pile = root->add<ResChest>();
    pile.rewardMaterial = 3;
    pile.bGenerateGuid = false;
    pile.nearbyDistance = 0.5f;
    return root;
}

// A house with a roof and a door: where a town lies on the world map. Its marker records the
// town's place in the town's record.
std::unique_ptr<eng::GameObject> buildTownMarker() {
    auto root = eng::GameObject::makeDetached("TownMarker");
    addBlock(*root, "Walls", eng::Color::fromBytes(235, 225, 200), {0, 0, 0}, {0.5f, 0.34f}, 3);
    addBlock(*root, "Roof", eng::Color::fromBytes(170, 50, 40), {0, 0.25f, 0}, {0.62f, 0.16f}, 3);
    addBlock(*root, "Door", eng::Color::fromBytes(110, 70, 40), {0, -0.08f, -0.01f}, {0.12f, 0.18f}, 4);
    // Off until the map names the marker's town: a marker of no town records nothing.
    root->add<CityView>().setEnabled(false);
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    eng::TemplateRegistry::add(MyUtils::templateKey("Enemy"), buildEnemy);
    eng::TemplateRegistry::add(MyUtils::templateKey("Ghost"), buildGhost);
    eng::TemplateRegistry::add(MyUtils::templateKey("Bandit"), buildBandit);
    eng::TemplateRegistry::add(MyUtils::templateKey("ResourcePile"), buildResourcePile);
    eng::TemplateRegistry::add(MyUtils::templateKey("TownMarker"), buildTownMarker);
    eng::TemplateRegistry::add(MyUtils::templateKey("Priest"), [] {
        return buildPerson("Priest", Character::Type::Priest, eng::Color::fromBytes(245, 245, 250));
    });
    eng::TemplateRegistry::add(MyUtils::templateKey("Miner"), [] {
        return buildPerson("Miner", Character::Type::Miner, eng::Color::fromBytes(120, 90, 60));
    });
    eng::TemplateRegistry::add(MyUtils::templateKey("Teacher"), [] {
        return buildPerson("Teacher", Character::Type::Teacher, eng::Color::fromBytes(60, 90, 160));
    });
    eng::TemplateRegistry::add(MyUtils::templateKey("Traveler"), [] {
        return buildPerson("Traveler", Character::Type::Traveler, eng::Color::fromBytes(90, 150, 90));
    });
    // The facilities' bosses, each in its trade's colours.
    struct Boss {
        const char* name;
        Character::Type type;
        eng::Color color, cap;
    };
    using T = Character::Type;
    using C = eng::Color;
    static const Boss bosses[] = {
        {"Adventurer_Guild_Boss", T::Adventurer_Guild_Boss, C::fromBytes(150, 110, 70), C::fromBytes(60, 120, 60)},
        {"Item_Shop_Boss", T::Item_Shop_Boss, C::fromBytes(240, 170, 60), C::fromBytes(200, 60, 40)},
        {"Monster_Shop_Boss", T::Monster_Shop_Boss, C::fromBytes(120, 200, 120), C::fromBytes(40, 110, 40)},
        {"Blacksmith_Boss", T::Blacksmith_Boss, C::fromBytes(110, 110, 120), C::fromBytes(230, 90, 30)},
        {"Training_Room_Boss", T::Training_Room_Boss, C::fromBytes(200, 120, 90), C::fromBytes(240, 240, 240)},
        {"Portal_Keeper", T::Portal_Keeper, C::fromBytes(110, 120, 230), C::fromBytes(60, 200, 255)},
        {"Gamble_Center_Boss", T::Gamble_Center_Boss, C::fromBytes(200, 60, 120), C::fromBytes(255, 215, 0)},
        {"Monster_Arena_Boss", T::Monster_Arena_Boss, C::fromBytes(180, 50, 50), C::fromBytes(90, 20, 20)},
        {"City_Development_Boss", T::City_Development_Boss, C::fromBytes(90, 160, 200), C::fromBytes(255, 255, 255)},
        {"Goods_Shop_Boss", T::Goods_Shop_Boss, C::fromBytes(230, 200, 120), C::fromBytes(130, 180, 60)},
    };
    for (const Boss& b : bosses)
        eng::TemplateRegistry::add(MyUtils::templateKey(b.name), [b] { return buildBoss(b.name, b.type, b.color, b.cap); });
    eng::TemplateRegistry::add(MyUtils::templateKey("Chief"), [] {
        return buildPerson("Chief", Character::Type::Chief, eng::Color::fromBytes(170, 90, 170));
    });
    eng::TemplateRegistry::add(MyUtils::templateKey("MatMachine"), buildMatMachine);
    // A check point of the first city's guide: unseen, three cells by two.
    eng::TemplateRegistry::add(MyUtils::templateKey("MapCheckPoint"), [] {
        auto root = eng::GameObject::makeDetached("MapCheckPoint");
        auto& v = root->add<eng::BoxVolume>();
        v.size = {0.96f, 0.64f, 1};
        v.isTrigger = true;
        root->add<MapCheckPoint>();
        return root;
    });
    // The house's sale board stands before the door; the video board offers rewarded videos.
    eng::TemplateRegistry::add(MyUtils::templateKey("OnSaleBoard"), [] {
        return buildTownThing("OnSaleBoard", eng::Color::fromBytes(230, 60, 60), {0.36f, 0.22f}, 1.4f);
    });
    eng::TemplateRegistry::add(MyUtils::templateKey("VideoBoard"), [] {
        return buildTownThing("VideoBoard", eng::Color::fromBytes(80, 200, 230), {0.3f, 0.22f}, 1.4f);
    });
    return true;
}();

}  // namespace
