/*
 * Builds the object trees for grid cells, obstacles, consumables and monsters on the battlefield.
 * The four builders start from a detached root, hang sprites and helper objects under it, and hand
 * the root to the caller, who owns the whole tree through the unique_ptr. Except for the grid
 * cell, the game component on the root is given pointers to the parts it works with, so a part
 * that is added, renamed or dropped has to be matched in that wiring. The monster builder is also
 * entered in the template registry during static initialisation, while the others are plain
 * functions to call.
 */
#include "content/templates/BattleTemplates.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "game/battle/BattlefieldObject.hpp"
#include "game/battle/MyGrid.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/SpriteCopies.hpp"

using eng::GameObject;

namespace BattleTemplates {
namespace {

// Creates a child of parent with a sprite renderer and returns the renderer. Callers keep its
// address in component fields while they go on adding objects, so component addresses must not
// change as the tree grows. A null path leaves the sprite empty, for parts whose picture is chosen
// later.
eng::SpriteRenderer& addSprite(GameObject& parent, const char* name, const char* path, eng::Vec3 pos = {0, 0, 0},
                               eng::Color color = MyColor::white, bool active = true) {
    GameObject* o = eng::create(name, &parent.transform());
    o->transform().localPosition = pos;
    auto& sr = o->add<eng::SpriteRenderer>();
    sr.sprite = path ? eng::Resources::sprite(path) : nullptr;
    sr.color = color;
    // The active state is set last, once the renderer has its sprite and colour.
    o->setActive(active);
    return sr;
}

// The HP bar: a red strip above the object, hidden until hit.
GameObject& addHealthBar(GameObject& root, float y) {
    // The strip is a plain block shaped by scale alone, so anything hung under it would be
    // squashed by the same 1.2 by 0.12.
    auto& bar = addSprite(root, "HealthBar", "Images/main_atlas/white_block", {0, y, 0}, AttackableObject::HP_BAR_COLOR);
    bar.transform().localScale = {1.2f, 0.12f, 1};
    return bar.gameObject();
}

// The shaking target mark: a small yellow diamond.
GameObject& addIndicator(GameObject& root) {
    auto& ind = addSprite(root, "Indicator", "Images/battlefield_atlas/bf_indicator", {0, 1.7f, 0});
    ind.gameObject().add<MyShaker>();
    return ind.gameObject();
}

}  // namespace

std::unique_ptr<GameObject> buildGrid() {
    auto root = GameObject::makeDetached("Grid");
    auto& tile = addSprite(*root, "Tile", "Images/battlefield_atlas/bf_grid");
    // The tile has its picture but starts fully transparent, so a change of colour is enough to
    // show it.
    tile.color = MyColor::transparent;
    // The collider sits on the root and covers the full cell, whatever the tile looks like.
    root->add<eng::BoxCollider2D>().size = {GRID_W, GRID_H};
    root->add<MyGridCell>();
    return root;
}

std::unique_ptr<GameObject> buildObstacle() {
    auto root = GameObject::makeDetached("Obstacle");
    // No picture yet: the renderer is handed over in ob.sr so that one can be set for the
    // particular obstacle.
    auto& sprite = addSprite(*root, "Sprite", nullptr, {0, 0.3f, 0});
    sprite.gameObject().add<MySpriteShadow>();
    auto& box = root->add<eng::BoxCollider2D>();
    box.size = {1.4f, 1.2f};
    auto& ob = root->add<Obstacle>();
    ob.sr = &sprite;
    ob.box2d = &box;
    ob.healthBar = &addHealthBar(*root, 1.2f);
    ob.indicator = &addIndicator(*root);
    return root;
}

std::unique_ptr<GameObject> buildConsumable() {
    auto root = GameObject::makeDetached("ConsumableObject");
    auto& shadow = addSprite(*root, "Shadow", "Images/battlefield_atlas/bf_ball_shadow", {0, -0.35f, 0},
                             eng::Color(0, 0, 0, 0.375f));
    auto& halo = addSprite(*root, "Halo", "Images/battlefield_atlas/bf_ball_halo", {0, 0.1f, 0},
                           eng::Color(1, 1, 1, 0.5f));
    auto& sprite = addSprite(*root, "Sprite", nullptr, {0, 0.1f, 0});
    // The shaker is on the sprite child, not the root, so the shadow and halo are not its siblings
    // in motion and the object's own position stays free for other code.
    auto& shaker = sprite.gameObject().add<MyShaker>();
    shaker.direction = MyShaker::Direction::Vertical;
    shaker.distance = 0.1f;
    GameObject* pe = eng::create("Particles", &root->transform());
    auto& ps = pe->add<eng::ParticleSystem>();
    ps.duration = 1.5f;
    auto& co = root->add<ConsumableObject>();
    co.sr = &sprite;
    co.halo = &halo;
    co.shadow = &shadow;
    co.ps = &ps;
    return root;
}

std::unique_ptr<GameObject> buildMonsterSprite() {
    auto root = GameObject::makeDetached("MonsterSprite");
    auto& shadow = addSprite(*root, "Shadow", "Images/battlefield_atlas/bf_shadow", {0, -0.75f, 0},
                             eng::Color(0, 0, 0, 0.375f));
    auto& sprite = addSprite(*root, "Sprite", nullptr);
    // The tomb, both corner icons and the name label start inactive, while the three symbols
    // further down start active.
    auto& tomb = addSprite(*root, "Tomb", "Images/battlefield_atlas/bf_tomb", {0, -0.2f, 0}, MyColor::white, false);
    auto& summoned = addSprite(*root, "IconSummoned", "Images/battlefield_atlas/bf_icon_summoned", {-0.7f, 0.9f, 0},
                               MyColor::white, false);
    auto& enemy = addSprite(*root, "IconEnemy", "Images/battlefield_atlas/bf_icon_enemy", {0.7f, 0.9f, 0},
                            MyColor::white, false);
    GameObject* effects = eng::create("EffectLayer", &root->transform());
    auto& active = addSprite(*root, "ActiveSymbol", "Images/battlefield_atlas/bf_active_symbol", {0, 1.7f, 0});
    // This symbol and the indicator added at the end both sit at y 1.7 and both shake, so they
    // cover the same spot if shown together.
    active.gameObject().add<MyShaker>();
    auto& enemySym = addSprite(*root, "EnemySymbol", "Images/battlefield_atlas/bf_enemy_symbol", {0, 1.4f, 0});
    auto& target = addSprite(*root, "TargetSign", "Images/battlefield_atlas/bf_target_sign", {0, 0, 0});
    GameObject* name = eng::create("Name", &root->transform());
    name->transform().localPosition = {0, 1.3f, 0};
    auto& label = name->add<eng::MeshText>();
    label.fontSize = 28;
    label.characterSize = 0.1f;
    name->setActive(false);
    auto& box = root->add<eng::BoxCollider2D>();
    box.size = {1.3f, 1.5f};
    // Two sprays are built, and the flag tells them apart: false gives the one kept as
    // templateBloodSpray, true the one kept as templateBloodSprayLarge.
    GameObject* spray = addBloodSpray(*root, false);
    GameObject* sprayLarge = addBloodSpray(*root, true);
    auto& ms = root->add<MonsterSprite>();
    // The field types differ: some take the renderer, some the game object, and effectLayer the
    // transform.
    ms.sr = &sprite;
    ms.box2d = &box;
    ms.shadow = &shadow;
    ms.tomb = &tomb;
    ms.iconSummoned = &summoned;
    ms.iconEnemy = &enemy;
    ms.effectLayer = &effects->transform();
    ms.activeSymbol = &active.gameObject();
    ms.enemySymbol = &enemySym.gameObject();
    ms.targetSign = &target.gameObject();
    ms.lblName = name;
    ms.templateBloodSpray = spray;
    ms.templateBloodSprayLarge = sprayLarge;
    ms.healthBar = &addHealthBar(*root, 1.1f);
    ms.indicator = &addIndicator(*root);
    return root;
}

namespace {
// The variable exists just to run the lambda at program start. Initialisation order between source
// files is not fixed, so the registry has to be usable before main begins. The builder itself is
// merely stored here and runs when a monster template is asked for.
[[maybe_unused]] const bool kRegistered = [] {
    eng::TemplateRegistry::add(MyUtils::templateKey("MonsterSprite"), buildMonsterSprite);
    return true;
}();
}  // namespace

}  // namespace BattleTemplates
