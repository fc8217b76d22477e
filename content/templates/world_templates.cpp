// Templates of the world's walkers, vehicles and home props. Placeholder art: a coloured block each
// with a dark mark on the side it faces, a speech bubble and a notify mark above the walkers; the
// name is the object's own.
#include "content/templates/WorldTemplates.hpp"
#include "engine/physics/volume.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/world/Hostage.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/PlaceholderLook.hpp"
#include "game/world/Player.hpp"

namespace {

const eng::Sprite* whiteBlock() { return eng::Resources::sprite("Images/main_atlas/white_block"); }

eng::SpriteRenderer& addBlock(eng::GameObject& parent, const char* name, eng::Color color, eng::Vec3 at, eng::Vec2 size,
                              int order) {
    eng::GameObject* g = eng::create(name, &parent.transform());
    auto& sr = g->add<eng::SpriteRenderer>();
    sr.sprite = whiteBlock();
    sr.color = color;
    sr.sortingOrder = order;
    g->transform().localPosition = at;
    g->transform().localScale = {size.x, size.y, 1};
    return sr;
}

// The speech bubble above a walker: a pale panel with the typed message, a small advance button at
// its corner, and a notify mark (an icon on a disc) that shows over the head when there is news.
void addSpeechParts(eng::GameObject& root, float height) {
    eng::GameObject* bubble = eng::create("Dialogue", &root.transform());
    bubble->transform().localPosition = {0, height / 2 + 0.22f, 0};
    eng::GameObject* panel = eng::create("Display Panel", &bubble->transform());
    addBlock(*panel, "Background", eng::Color::fromBytes(250, 248, 230), {0, 0, 0.01f}, {1.1f, 0.36f}, 0);
    eng::GameObject* msg = eng::create("Message", &panel->transform());
    msg->transform().localPosition = {-0.52f, 0.15f, 0};
    auto& text = msg->add<eng::MeshText>();
    text.fontSize = 20;
    text.characterSize = 0.05f;
    text.color = eng::Color::fromBytes(40, 40, 50);
    bubble->setActive(false);
    eng::GameObject* adv = eng::create("Btn Advance", &root.transform());
    adv->transform().localPosition = {0.5f, height / 2 + 0.08f, 0};
    addBlock(*adv, "Sprite", eng::Color::fromBytes(90, 140, 230), {}, {0.1f, 0.1f}, 0);
    adv->setActive(false);
    eng::GameObject* mark = eng::create("Notify Dialog", &root.transform());
    mark->transform().localPosition = {0, height / 2 + 0.14f, 0};
    addBlock(*mark, "Disc", eng::Color::fromBytes(255, 220, 60), {0, 0, 0.01f}, {0.16f, 0.16f}, 0);
    addBlock(*mark, "Icon", eng::Color::white(), {}, {0.1f, 0.1f}, 0);
    mark->setActive(false);
}

eng::MeshText& addLabel(eng::GameObject& parent, const char* name, eng::Vec3 at, float charSize, eng::Color color) {
    eng::GameObject* g = eng::create(name, &parent.transform());
    g->transform().localPosition = at;
    auto& t = g->add<eng::MeshText>();
    t.fontSize = 20;
    t.characterSize = charSize;
    t.color = color;
    t.sortingOrder = 42;  // over the menu's card and buttons
    return t;
}

// The interaction menu beside a character the player can talk to: a dark card with the name, the
// feeling in red and a column of pale buttons (made from the hidden "Act Button"), laid out in
// units of 1/200 of a world unit; the advance button opens it.
void addInteractMenu(eng::GameObject& root, float height) {
    eng::GameObject* adv = root.child("Btn Advance");
    // In front of the map's areas and spawn bounds, so a tap on it is the button's.
    eng::Vec3 at = adv->transform().localPosition;
    adv->transform().localPosition = {at.x, at.y, -0.05f};
    auto& box = adv->add<eng::BoxVolume>();
    box.size = {0.14f, 0.14f, 1};
    auto& advBtn = adv->add<MySpriteButton>();
    advBtn.targetObject = &root;
    advBtn.targetMethodName = "doAdvanceInteract";
    eng::GameObject* panel = eng::create("Interact Panel", &root.transform());
    panel->transform().localPosition = {0.22f, height / 2 + 0.3f, -0.05f};
    panel->transform().localScale = {0.005f, 0.005f, 1};
    addBlock(*panel, "Card", eng::Color::fromBytes(40, 36, 48, 230), {65, 24, 0.02f}, {134, 40}, 40);
    addLabel(*panel, "Name", {4, 40, 0}, 10, eng::Color::fromBytes(245, 240, 225));
    addLabel(*panel, "Feeling", {100, 40, 0}, 10, eng::Color::fromBytes(203, 64, 40));
    eng::GameObject* column = eng::create("Button Column", &panel->transform());
    addBlock(*column, "Background", eng::Color::fromBytes(40, 36, 48, 230), {65, -5, 0.02f}, {134, 10}, 40);
    eng::GameObject* btn = eng::create("Act Button", &column->transform());
    auto& bbox = btn->add<eng::BoxVolume>();
    bbox.size = {120, 26, 1};
    bbox.center = {60, -13, 0};
    eng::SpriteRenderer& face = addBlock(*btn, "Face", eng::Color::fromBytes(236, 226, 196), {60, -13, 0.01f}, {120, 26}, 41);
    auto& sb = btn->add<MySpriteButton>();
    sb.displaySpriteRender = &face;
    addLabel(*btn, "Text", {6, -5, 0}, 10, eng::Color::fromBytes(50, 40, 30));
    panel->setActive(false);
    auto& c = *root.get<Character>();
    c.interactPanel = panel;
    c.interactInnerPanel = column;
    c.actButtonTempalte = btn;
    c.lblName = panel->child("Name");
    c.lblFeeling = panel->child("Feeling");
}

// The block (child "Sprite") with its facing mark, a shadow at its feet, an effect layer, the speech
// parts, a body seen by trigger volumes and a foot box near its bottom edge.
std::unique_ptr<eng::GameObject> walkerBase(const char* name, eng::Color color, eng::Vec2 size, int order) {
    auto root = eng::GameObject::makeDetached(name);
    addBlock(*root, "Shadow", eng::Color{0, 0, 0, 0.3f}, {0, -size.y / 2 + 0.02f, 0.01f}, {size.x * 0.9f, 0.06f},
             order - 1);
    eng::SpriteRenderer& sr = addBlock(*root, "Sprite", color, {}, size, order);
    addBlock(sr.gameObject(), "Facing", eng::Color::fromBytes(30, 30, 40), {0, -0.4f, -0.01f}, {0.3f, 0.2f}, order + 1);
    eng::create("Effect Layer", &root->transform());
    addSpeechParts(*root, size.y);
    root->add<PlaceholderLook>().baseColor = color;
    root->add<eng::DirectionalAnimation>();
    auto& body = root->add<eng::TileBody>();
    body.footOffset = {0, -size.y / 2 + 0.05f};
    body.footSize = {size.x * 0.7f, 0.08f};
    root->add<eng::Body>();
    auto& v = root->add<eng::BoxVolume>();
    v.size = {size.x * 0.7f, size.y * 0.3f, 1};
    v.center = {0, -size.y * 0.35f, 0};
    return root;
}

std::unique_ptr<eng::GameObject> buildAvatar(eng::Color color, Character::Gender gender) {
    auto root = walkerBase("Player", color, {0.32f, 0.48f}, 10);
    root->add<eng::PlayerMover>();
    auto& p = root->add<Player>();
    p.type = Character::Type::Player;
    p.gender = gender;
    return root;
}

// A villager wanders around where it stands, greets a player who comes near and answers when used.
std::unique_ptr<eng::GameObject> buildVillager() {
    auto root = walkerBase("Villager", eng::Color::fromBytes(120, 170, 220), {0.3f, 0.44f}, 9);
    root->get<eng::TileBody>()->maxSpeed = 0.5f;
    root->add<eng::CharacterMover>();
    auto& c = root->add<Character>();
    c.type = Character::Type::Villager;
    c.gender = Character::Gender::Male;
    c.bMoveRandom = true;
    c.periodCallDuration = 1.0f;
    c.bDetectPlayer = true;
    c.bResponsePlayer = true;
    c.nearbyDistance = 0.6f;
    addInteractMenu(*root, 0.44f);
    return root;
}

// A captive: a grey, hunched figure with a rope band, waiting to be freed.
std::unique_ptr<eng::GameObject> buildHostage() {
    auto root = walkerBase("Hostage", eng::Color::fromBytes(150, 150, 160), {0.3f, 0.36f}, 9);
    addBlock(*root->child("Sprite"), "Rope", eng::Color::fromBytes(160, 110, 50), {0, 0.05f, -0.02f}, {1.05f, 0.18f}, 11);
    root->get<eng::TileBody>()->maxSpeed = 0.5f;
    root->add<eng::CharacterMover>();
    auto& h = root->add<Hostage>();
    h.gender = Character::Gender::Female;
    h.bDetectPlayer = true;
    h.nearbyDistance = 0.6f;
    return root;
}

std::unique_ptr<eng::GameObject> buildVehicle(const char* name, eng::Color color, eng::Vec2 size, eng::VehicleMover::Kind kind) {
    auto root = walkerBase(name, color, size, 8);
    root->get<eng::TileBody>()->maxSpeed = kind == eng::VehicleMover::Aircraft ? 2.5f : 2.0f;
    root->add<eng::VehicleMover>().kind = kind;
    // The vehicle's extent is its box: the whole hull.
    auto* v = root->get<eng::BoxVolume>();
    v->size = {size.x, size.y, 1};
    v->center = {};
    // Its position is remembered for the run by guid: the map's, else one of its own.
    root->add<MapVehicle>().bGenerateGuid = true;
    return root;
}

// A block of colour the player uses; Use is its map object (one per object: the scene uses the
// first it finds, and the map's fields go to it).
template <class Use = MapObject>
std::unique_ptr<eng::GameObject> buildProp(const char* name, eng::Color color, eng::Vec2 size) {
    auto root = eng::GameObject::makeDetached(name);
    auto& sr = root->add<eng::SpriteRenderer>();
    sr.sprite = whiteBlock();
    sr.color = color;
    sr.sortingOrder = 4;
    root->transform().localScale = {size.x, size.y, 1};
    root->add<eng::BoxVolume>();
    root->add<Use>();
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    // The four avatars, by the saved character index.
    const eng::Color avatars[] = {eng::Color::fromBytes(230, 200, 90), eng::Color::fromBytes(230, 120, 160),
                                  eng::Color::fromBytes(110, 200, 120), eng::Color::fromBytes(170, 130, 230)};
    const char* keys[] = {"Player", "Player1", "Player2", "Player3"};
    for (int i = 0; i < 4; ++i) {
        eng::Color c = avatars[i];
        // The avatars alternate: a boy, a girl, a boy, a girl (as their portraits do).
        const Character::Gender g = i % 2 == 0 ? Character::Gender::Male : Character::Gender::Female;
        eng::TemplateRegistry::add(MyUtils::templateKey(keys[i]), [c, g] { return buildAvatar(c, g); });
    }
    eng::TemplateRegistry::add(MyUtils::templateKey("Villager"), buildVillager);
    eng::TemplateRegistry::add(MyUtils::templateKey("Hostage"), buildHostage);
    eng::TemplateRegistry::add(MyUtils::templateKey("Boat"), [] {
        return buildVehicle("Boat", eng::Color::fromBytes(150, 95, 50), {0.5f, 0.32f}, eng::VehicleMover::Boat);
    });
    eng::TemplateRegistry::add(MyUtils::templateKey("Balloon"), [] {
        return buildVehicle("Balloon", eng::Color::fromBytes(220, 70, 60), {0.44f, 0.56f}, eng::VehicleMover::Aircraft);
    });
    eng::TemplateRegistry::add(MyUtils::templateKey("Bed"), [] { return buildProp("Bed", eng::Color::fromBytes(200, 70, 80), {0.6f, 0.6f}); });
    eng::TemplateRegistry::add(MyUtils::templateKey("Cage"), [] { return buildProp("Cage", eng::Color::fromBytes(170, 170, 180), {0.3f, 0.3f}); });
    // The home's stash is a chest of its own look.
    eng::TemplateRegistry::add(MyUtils::templateKey("Stash"),
                               [] { return buildProp<Chest>("Stash", eng::Color::fromBytes(140, 100, 40), {0.3f, 0.26f}); });
    // What closes the home's way out until the tutorial reaches it: a row of crates.
    eng::TemplateRegistry::add(MyUtils::templateKey("ExitObstacle"), [] {
        auto root = buildProp("ExitObstacle", eng::Color::fromBytes(120, 80, 50), {0.32f, 0.32f});
        root->get<eng::BoxVolume>()->isTrigger = false;
        return root;
    });
    // The way out of the dream world: a pale arch the player uses to wake up.
    eng::TemplateRegistry::add(MyUtils::templateKey("DreamExit"),
                               [] { return buildProp("DreamExit", eng::Color::fromBytes(190, 170, 240), {0.4f, 0.5f}); });
    return true;
}();

}  // namespace

namespace WorldTemplates {
eng::SpriteRenderer& addBlock(eng::GameObject& parent, const char* name, eng::Color color, eng::Vec3 at, eng::Vec2 size,
                              int order) {
    return ::addBlock(parent, name, color, at, size, order);
}
std::unique_ptr<eng::GameObject> walkerBase(const char* name, eng::Color color, eng::Vec2 size, int order) {
    return ::walkerBase(name, color, size, order);
}
void addSpeechParts(eng::GameObject& root, float height) { ::addSpeechParts(root, height); }
void addInteractMenu(eng::GameObject& root, float height) { ::addInteractMenu(root, height); }
}  // namespace WorldTemplates
