// Templates of the placed map objects and of those a game scene makes on demand: signs, boards,
// doors and keys, obstacles, the altar, tombs, traps, triggers, quest objects, chests and bags (the
// resource pile is the world map's), puzzle pieces, slots and answer handlers, teleporters, portals and random-maze
// entrances. Placeholder art: a coloured block each, shaped and coloured by kind (a chest's lid
// rises as it opens), so a map reads the same before the pictures arrive.
#include "content/templates/WorldTemplates.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/volume.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/MyTeleporter.hpp"
#include "game/world/Player.hpp"
#include "game/world/PuzzleObject.hpp"
#include "game/world/TownPortal.hpp"

namespace {

using C = eng::Color;

// Turns an existing object into a coloured block by adding a sprite and scaling the object itself.
// That scale also applies to every child added later, so callers give child positions and sizes as
// fractions of the block.
eng::GameObject* block(eng::GameObject& root, eng::Color color, eng::Vec2 size, int order) {
    auto& sr = root.add<eng::SpriteRenderer>();
    sr.sprite = eng::Resources::sprite("Images/main_atlas/white_block");
    sr.color = color;
    sr.sortingOrder = order;
    root.transform().localScale = {size.x, size.y, 1};
    return &root;
}

// The block as the object itself (scaled to its size, so that its box and its opacity are the
// block's); parts added under it are placed and sized in units of the block.
std::unique_ptr<eng::GameObject> prop(const char* name, eng::Color color, eng::Vec2 size, bool trigger, int order = 4) {
    auto root = eng::GameObject::makeDetached(name);
    block(*root, color, size, order);
    root->add<eng::BoxVolume>().isTrigger = trigger;
    return root;
}

// A chest's look follows its opening animation: the lid rises and the inside darkens at frame 3.
class ChestLidLook : public eng::ComponentT<ChestLidLook> {
public:
    float closedY = 0, openY = 0;
    // Sets the lid from the animation's current frame instead of keeping progress of its own, so
    // the two can't drift apart. It does nothing if the animation or the lid is missing.
    void onLateFrame() override {
        auto* anim = gameObject().get<eng::DirectionalAnimation>();
        eng::GameObject* lid = gameObject().child("Lid");
        if (!anim || !lid) return;
        // The casts matter: with whole numbers the division would give 0 until the last frame and
        // the lid would jump. With a final index of 3, frame 1 gives t = 1/3 and a lid height of
        // 0.35 + 0.4 / 3, about 0.48.
        const float t = float(anim->frame) / float(Chest::FINAL_FRAME_INDEX);
        eng::Vec3 p = lid->transform().localPosition;
        lid->transform().localPosition = {p.x, closedY + (openY - closedY) * t, p.z};
        if (eng::GameObject* inside = gameObject().child("Inside")) inside->setActive(anim->frame == Chest::FINAL_FRAME_INDEX);
    }
};

template <class T>
std::unique_ptr<eng::GameObject> chestOf(const char* name, eng::Color body, eng::Color lid, eng::Vec2 size) {
    // The body is drawn at order 4, the inside at 5 and the lid at 6, so the closed lid hides the
    // opening behind it.
    auto root = prop(name, body, size, false);
    eng::GameObject& inside =
        WorldTemplates::addBlock(*root, "Inside", C::fromBytes(40, 25, 15), {0, 0.25f, -0.005f}, {0.8f, 0.3f}, 5).gameObject();
    inside.setActive(false);
    WorldTemplates::addBlock(*root, "Lid", lid, {0, 0.35f, -0.01f}, {1.05f, 0.3f}, 6);
    auto& anim = root->add<eng::DirectionalAnimation>();
    // Frames count from 0, so one more than the final index is needed for the final frame to be
    // reached.
    anim.frameCount = Chest::FINAL_FRAME_INDEX + 1;
    anim.fps = 8;
    auto& look = root->add<ChestLidLook>();
    // Must equal the y the lid was placed at above, or the lid would jump the first time
    // ChestLidLook runs. The rise of 0.4 is in units of the body: on a body 0.24 high it comes to
    // about 0.1.
    look.closedY = 0.35f;
    look.openY = 0.75f;
    root->add<T>();
    return root;
}

// The root carries the look, the particles and the TownPortal, while a child named "Area" carries
// the trigger volume and the teleporter. TownPortal is given pointers to both, so they must exist
// before it is filled in.
std::unique_ptr<eng::GameObject> buildPortal(const char* name, eng::Color color) {
    auto root = eng::GameObject::makeDetached(name);
    block(*root, color, {0.6f, 0.9f}, 5);
    auto& ps = root->add<eng::ParticleSystem>();
    ps.startColor = color;
    // At 12 particles a second living one second each, about 12 are in the air at a time. Each
    // drifts some 0.3 units before it fades.
    ps.rateOverTime = 12;
    ps.startLifetime = 1;
    ps.startSpeed = 0.3f;
    ps.startSize = 0.06f;
    ps.shapeRadius = 0.3f;
    // The particles wait to be started through the ps pointer handed to the portal below.
    ps.playOnAwake = false;
    eng::GameObject* area = eng::create("Area", &root->transform());
    auto& v = area->add<eng::BoxVolume>();
    v.isTrigger = true;
    // Measured in units of the scaled root, so the area that reacts is 0.6 * 0.6 = 0.36 wide and
    // 0.6 * 0.9 = 0.54 high, smaller than the visible portal.
    v.size = {0.6f, 0.6f, 1};
    auto& tp = root->add<TownPortal>();
    tp.teleporter = &area->add<MyTeleporter>();
    tp.ps = &ps;
    tp.autoHideDur = TownPortal::DEFAULT_AUTO_HIDE_DURATION;
    return root;
}

std::unique_ptr<eng::GameObject> buildTomb() {
    auto root = prop("Tomb", C::fromBytes(150, 150, 160), {0.36f, 0.44f}, false);
    WorldTemplates::addBlock(*root, "Cross", C::fromBytes(90, 90, 100), {0, 0.15f, -0.01f}, {0.16f, 0.5f}, 5);
    root->add<MapTomb>();
    return root;
}

std::unique_ptr<eng::GameObject> buildTreasureBag() {
    auto root = prop("TreasureBag", C::fromBytes(200, 160, 60), {0.26f, 0.26f}, false);
    WorldTemplates::addBlock(*root, "Knot", C::fromBytes(120, 80, 30), {0, 0.5f, -0.01f}, {0.4f, 0.25f}, 5);
    // A bag is an ordinary Chest with loot settings, but without the lid, the inside and the frame
    // animation that chestOf adds. The flag asks for it to be removed once opened.
    auto& c = root->add<Chest>();
    c.type = Chest::Type::Loot;
    c.bDestroyAfterOpen = true;
    c.bIsLoot = true;
    return root;
}

// The root is not scaled here, so the parts are sized in world units, not in fractions of a block.
// That also keeps the speech parts from being stretched.
std::unique_ptr<eng::GameObject> buildSign(const char* name, bool board) {
    auto root = eng::GameObject::makeDetached(name);
    WorldTemplates::addBlock(*root, "Post", C::fromBytes(110, 80, 50), {0, -0.12f, 0}, {0.05f, 0.2f}, 4);
    WorldTemplates::addBlock(*root, "Sprite", C::fromBytes(220, 190, 130), {0, 0.02f, -0.01f}, {0.34f, 0.18f}, 5);
    if (board) WorldTemplates::addBlock(*root, "Arrow", C::fromBytes(220, 190, 130), {0.2f, 0.02f, -0.01f}, {0.08f, 0.1f}, 5);
    auto& v = root->add<eng::BoxVolume>();
    v.size = {0.34f, 0.4f, 1};
    // Comes before the lookups of "Dialogue" and "Notify Dialog" below, which are to find the
    // children added here.
    WorldTemplates::addSpeechParts(*root, 0.4f);
    // A directional board is a kind of MapSign, so one base pointer is enough to fill the fields
    // shared by both.
    MapSign* s = board ? &root->add<MapDirectionalBoard>() : &root->add<MapSign>();
    s->nearbyDistance = 0.5f;
    s->dialogue = root->child("Dialogue");
    s->notifyDlg = root->child("Notify Dialog");
    return root;
}

std::unique_ptr<eng::GameObject> buildKey() {
    auto root = eng::GameObject::makeDetached("MapKey");
    block(*root, C::fromBytes(240, 200, 40), {0.16f, 0.08f}, 5);
    // As a trigger the key doesn't block movement; it can be walked into.
    auto& v = root->add<eng::BoxVolume>();
    v.isTrigger = true;
    eng::GameObject* shadow = eng::create("Shadow", &root->transform());
    auto& ssr = shadow->add<eng::SpriteRenderer>();
    ssr.sprite = eng::Resources::sprite("Images/main_atlas/white_block");
    ssr.color = C{0, 0, 0, 0.3f};
    ssr.sortingOrder = 4;
    // In units of the key, which is 0.08 high: -1.2 puts the shadow about 0.1 below it. The
    // positive z and the lower sorting order keep it behind the key.
    shadow->transform().localPosition = {0, -1.2f, 0.01f};
    shadow->transform().localScale = {0.9f, 0.5f, 1};
    auto& k = root->add<MapKey>();
    k.shadow = shadow;
    return root;
}

// Leaves the behaviour to the caller, which adds its own component to the returned object, as the
// door and the trigger do.
std::unique_ptr<eng::GameObject> buildSimple(const char* name, eng::Color color, eng::Vec2 size, bool trigger) {
    auto root = eng::GameObject::makeDetached(name);
    block(*root, color, size, 4);
    root->add<eng::BoxVolume>().isTrigger = trigger;
    return root;
}

std::unique_ptr<eng::GameObject> buildAltar() {
    auto root = prop("MapAltar", C::fromBytes(210, 230, 240), {0.4f, 0.36f}, false);
    WorldTemplates::addBlock(*root, "Glow", C::fromBytes(120, 220, 255), {0, 0.6f, -0.01f}, {0.4f, 0.28f}, 5);
    root->add<MapAltar>();
    return root;
}

std::unique_ptr<eng::GameObject> buildMazeView() {
    auto root = eng::GameObject::makeDetached("MapMazeView");
    block(*root, C::fromBytes(60, 40, 70), {0.4f, 0.34f}, 4);
    root->add<eng::BoxVolume>().isTrigger = true;
    root->add<MapMazeView>();
    return root;
}

// Stores the function under its key and builds nothing yet. Lookups must form the key through
// templateKey as well to find it.
void add(const char* key, std::function<std::unique_ptr<eng::GameObject>()> make) {
    eng::TemplateRegistry::add(MyUtils::templateKey(key), std::move(make));
}

// Registration runs as a side effect of initialising this constant, so no call is needed. It
// happens during static initialisation, so the registry must be usable that early, and the
// builders should not be run here.
[[maybe_unused]] const bool kRegistered = [] {
    add("TownPortal", [] { return buildPortal("TownPortal", C::fromBytes(90, 150, 255)); });
    add("DevilPortal", [] {
        // Its arrival shows the devil portal and points the devildom's way out at the town left.
        auto root = buildPortal("DevilPortal", C::fromBytes(200, 40, 60));
        // Relies on buildPortal having set teleporter already; the flag belongs to the component
        // on the "Area" child, not to the root.
        root->get<TownPortal>()->teleporter->bCityToDevildom = true;
        return root;
    });
    add("Tomb", buildTomb);
    add("TreasureBag", buildTreasureBag);
    add("Chest", [] { return chestOf<Chest>("Chest", C::fromBytes(150, 100, 40), C::fromBytes(230, 190, 50), {0.3f, 0.24f}); });
    add("BeastChest",
        [] { return chestOf<BeastChest>("BeastChest", C::fromBytes(70, 130, 70), C::fromBytes(160, 220, 120), {0.3f, 0.24f}); });
    add("MapSign", [] { return buildSign("MapSign", false); });
    add("MapDirectionalBoard", [] { return buildSign("MapDirectionalBoard", true); });
    add("MapDoor", [] {
        auto root = buildSimple("MapDoor", C::fromBytes(90, 95, 110), {0.32f, 0.48f}, false);
        root->add<MapDoor>();
        return root;
    });
    add("MapKey", buildKey);
    add("MapObstacle", [] {
        auto root = prop("MapObstacle", C::fromBytes(120, 110, 100), {0.4f, 0.36f}, false);
        root->add<MapObstacle>();
        return root;
    });
    add("MapAltar", buildAltar);
    add("MapTrap", [] {
        // Sorting order 1 draws the trap under the objects that use the default of 4, so it looks
        // like part of the floor.
        auto root = prop("MapTrap", C::fromBytes(150, 40, 40, 150), {0.3f, 0.3f}, true, 1);
        root->add<MapTrap>();
        return root;
    });
    add("MapTrigger", [] {
        // Unseen in play: drawn fully transparent.
        auto root = buildSimple("MapTrigger", C{1, 1, 1, 0}, {0.32f, 0.32f}, true);
        root->add<MapTrigger>();
        return root;
    });
    add("QuestObject", [] {
        auto root = prop("QuestObject", C::fromBytes(190, 90, 220), {0.2f, 0.2f}, false, 5);
        root->add<QuestObject>();
        return root;
    });
    add("PuzzleObject", [] {
        // Order 6 keeps a piece visible when it lies on a receiver, which is drawn at order 1. It
        // is not a trigger, and it is the one template in this group given a Body.
        auto root = prop("PuzzleObject", C::fromBytes(255, 150, 40), {0.22f, 0.22f}, false, 6);
        root->add<eng::Body>();
        root->add<PuzzleObject>();
        return root;
    });
    add("PuzzleReceiver", [] {
        // At 0.3 against the piece's 0.22, the slot leaves a rim of 0.04 on each side of a centred
        // piece. Being a trigger, it lets the piece move onto it.
        auto root = prop("PuzzleReceiver", C::fromBytes(60, 60, 80), {0.3f, 0.3f}, true, 1);
        root->add<PuzzleReceiver>();
        return root;
    });
    add("PuzzleAnswerHandler", [] {
        // Pure logic: it has no sprite and no volume, so it can't be seen or touched on the map.
        auto root = eng::GameObject::makeDetached("PuzzleAnswerHandler");
        root->add<PuzzleAnswerHandler>();
        return root;
    });
    add("MapMazeView", buildMazeView);
    // A carved stone that, when used, asks its scene by name (a riddle's answer, a portal's trip).
    add("MazeStone", [] {
        // The rune added next is sized in units of this stone: 0.5 * 0.3 = 0.15 wide and 0.3 *
        // 0.38, about 0.11, high.
        auto root = prop("MazeStone", C::fromBytes(120, 125, 140), {0.3f, 0.38f}, false);
        WorldTemplates::addBlock(*root, "Rune", C::fromBytes(150, 230, 255), {0, 0.1f, -0.01f}, {0.5f, 0.3f}, 5);
        root->add<MapObject>();
        return root;
    });
    return true;
}();

}  // namespace
