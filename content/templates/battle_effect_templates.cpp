// The battle's effects, drawn by code in shapes that say what they are (a green cross heals, a
// gold shield guards, a snowflake freezes, a bolt stuns...), each ending itself:
// - "Effects Pack/<name>" and the flash and explosion sheets: a faint still shape at the root and,
//   as its first child, the shape growing and fading over a sheet of frames in one pass, after
//   which the effect is gone;
// - "Anim/<name>": one animated shape that removes itself after its pass;
// - "Particle Effects/<name>": particle systems (some with a child system) in the effect's
//   colours; status markers and auras loop until taken away, every other run ends and removes
//   its object once its last particle has died.
// The content of each is lifted so that it lands on the monster where the battle places it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shape_art.hpp"
#include "engine/render/sprite_animator.hpp"
#include "content/templates/BattleTemplates.hpp"
#include "engine/resources/addressables.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Shape;

constexpr int kOrder = MonsterSprite::EFFECT_SORTING_ORDER;
constexpr int kFrames = 8;
constexpr float kPackSize = 1.5f;
constexpr float kParticleSize = 1.4f;  // the same for particles  // the packs' content, in units before the members' scales

Color rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) { return Color::fromBytes(r, g, b, a); }

// A one-pass animation of the shape's sheet, registered once under its own path.
const eng::AnimController* sheetController(const std::string& name, Shape shape, float length) {
    const std::string path = "Animations/AnimController/fx/" + name;
    if (const eng::AnimController* c = eng::AnimControllerRegistry::find(path)) return c;
    eng::AnimController c;
    c.name = name;
    eng::AnimController::State st;
    st.name = "play";
    st.length = length;
    st.loop = false;
    st.frames = eng::ShapeArt::sheet(shape, kFrames);
    c.states.push_back(std::move(st));
    eng::AnimControllerRegistry::add(path, std::move(c));
    return eng::AnimControllerRegistry::find(path);
}

eng::SpriteRenderer& shapeSprite(GameObject& o, Shape shape, Color color) {
    auto& sr = o.add<eng::SpriteRenderer>();
    sr.sprite = eng::ShapeArt::sprite(shape);
    sr.color = color;
    sr.sortingOrder = kOrder;
    return sr;
}

// The animated part: the sheet over one pass, then what onEnd says goes.
void animate(GameObject& o, const std::string& name, Shape shape, Color color, float length,
             eng::SpriteAnimator::OnEnd onEnd) {
    auto& sr = shapeSprite(o, shape, color);
    sr.sprite = eng::ShapeArt::sheet(shape, kFrames).front();
    auto& an = o.add<eng::SpriteAnimator>();
    an.controller = sheetController(name, shape, length);
    an.onEnd = onEnd;
}

// ---- packs and sheets

struct Pack {
    const char* name;
    Shape still;      // the faint shape at the root
    Shape moving;     // the sheet of the first child
    Color color;
    float length;     // seconds of the one pass
    float lift;       // local height of the content (so it lands on the monster)
    float size = 1;   // content scale
    float turn = 0;   // degrees (arrows pointing up or down)
    const char* firstChild = "Anim";
};

std::unique_ptr<GameObject> buildPack(const Pack& p) {
    auto root = GameObject::makeDetached(p.name);
    const float size = p.size * kPackSize;
    auto part = [&](const char* name, float k) {
        GameObject* g = eng::create(name, &root->transform());
        g->transform().localPosition = {0, p.lift, 0};
        g->transform().localScale = {size * k, size * k, 1};
        g->transform().localRotationZ = p.turn;
        return g;
    };
    // The first child carries the animation whose pass is the effect's life.
    animate(*part(p.firstChild, 1), p.name, p.moving, p.color, p.length, eng::SpriteAnimator::OnEnd::DestroyParent);
    Color faint = p.color;
    faint.a *= 0.9f;
    shapeSprite(*part("Shape", 0.8f), p.still, faint);
    Color glow = p.color;
    glow.a = 0.35f;
    shapeSprite(*part("Glow", 1.2f), Shape::Disc, glow);
    // The root draws nothing itself; its renderer carries the opacity a member gives it.
    root->add<eng::SpriteRenderer>().sortingOrder = kOrder;
    return root;
}

const Color kGreen = rgb(70, 220, 90), kRed = rgb(230, 40, 40), kGold = rgb(255, 205, 60), kCyan = rgb(90, 220, 255),
            kPurple = rgb(170, 80, 230), kIce = rgb(170, 225, 255), kBrown = rgb(150, 100, 55), kOrange = rgb(255, 140, 30),
            kWhite = rgb(245, 245, 245), kGrey = rgb(150, 150, 160), kDarkRed = rgb(150, 0, 10), kBlue = rgb(70, 130, 255),
            kYellow = rgb(255, 240, 60), kSlime = rgb(90, 170, 40), kPale = rgb(210, 255, 200);

const std::vector<Pack>& packs() {
    static const std::vector<Pack> v = {
        {"blast", Shape::Star, Shape::Star, kOrange, 0.6f, 1.8f, 1.2f},
        {"blood_drop", Shape::Drop, Shape::Drop, kDarkRed, 0.8f, 4.6f, 1.2f},
        {"suck_blood", Shape::Drop, Shape::Ring, kRed, 0.8f, 1.0f},
        {"confusion", Shape::Swirl, Shape::Star, kPurple, 0.7f, 1.5f, 0.6f},
        {"treatment", Shape::Cross, Shape::Ring, kGreen, 1.0f, 0.85f, 0.7f},
        {"distortion", Shape::Leaf, Shape::Ring, kPale, 1.0f, 1.0f, 0.9f},
        {"transfer", Shape::Ring, Shape::Spark, kWhite, 1.0f, 1.0f, 0.9f},
        {"speed_up", Shape::Arrow, Shape::Ring, kCyan, 0.8f, 1.0f, 0.8f, 90},
        {"slime_trap", Shape::Disc, Shape::Drop, kSlime, 1.0f, 1.0f, 0.8f},
        {"attack_up", Shape::Arrow, Shape::Star, kRed, 0.8f, 1.0f, 0.8f, 90},
        {"attack_down", Shape::Arrow, Shape::Ring, kPurple, 1.0f, 1.0f, 0.9f, -90},
        {"invincible", Shape::Shield, Shape::Ring, kGold, 0.8f, 1.0f, 0.9f},
        {"weakness_analysis", Shape::Shield, Shape::Arrow, kGrey, 0.8f, 1.0f, 0.9f, -90},
        {"damage_bounce", Shape::Shield, Shape::Ring, kBlue, 1.0f, 1.0f, 0.9f},
        {"silent", Shape::Cross, Shape::Ring, kGrey, 1.0f, 0.0f, 0.5f, 45},
        {"rage", Shape::Star, Shape::Disc, kRed, 1.0f, 1.0f, 0.9f, 0, "rage"},
        {"rock_attack", Shape::Disc, Shape::Star, kBrown, 0.8f, 1.0f, 0.8f},
        {"fire_column", Shape::Drop, Shape::Drop, kOrange, 1.0f, 0.9f, 1.0f},
        {"wind_attack", Shape::Swirl, Shape::Swirl, kPale, 0.8f, 0.9f, 1.0f},
        {"frozen_retain", Shape::Snowflake, Shape::Snowflake, kIce, 1.2f, 1.2f, 1.0f},
        {"frozen_disappear", Shape::Snowflake, Shape::Spark, kWhite, 0.6f, 1.2f, 1.0f},
        {"ice_thorn", Shape::Spark, Shape::Spark, kIce, 0.8f, 0.0f, 0.8f},
        {"undead_fire", Shape::Drop, Shape::Drop, kPurple, 1.0f, 0.0f, 0.8f},
    };
    return v;
}

struct Sheet {
    std::string name;
    const char* folder;
    Shape shape;
    Color color;
    float length;
    float size;
};

const std::vector<Sheet>& sheets() {
    static const std::vector<Sheet> v = {
        {"FlashFX24_0", "Cartoon Flash", Shape::Ring, kBlue, 0.6f, 1.2f},    // magic shield
        {"FlashFX25_0", "Cartoon Flash", Shape::Cross, kGold, 0.8f, 1.0f},   // revive
        {"FlashFX28_0", "Cartoon Flash", Shape::Spark, kCyan, 0.8f, 1.0f},   // recharge
        {"FlashFX45_0", "Cartoon Flash", Shape::Bolt, kYellow, 0.5f, 1.0f},  // paralysing magic
        {"Explosion1_0", "Cartoon Explosion", Shape::Star, kOrange, 0.6f, 1.5f},
        {"Explosion2_0", "Cartoon Explosion", Shape::Cloud, kGrey, 0.8f, 1.5f},
        {"Explosion3_0", "Cartoon Explosion", Shape::Ring, kRed, 0.6f, 1.5f},
    };
    return v;
}

std::unique_ptr<GameObject> buildSheet(const Sheet& s) {
    auto root = GameObject::makeDetached(s.name);
    GameObject* frames = eng::create("Frames", &root->transform());
    frames->transform().localScale = {s.size * kPackSize, s.size * kPackSize, 1};
    animate(*frames, s.name, s.shape, s.color, s.length, eng::SpriteAnimator::OnEnd::DestroyParent);
    Color glow = s.color;
    glow.a = 0.3f;
    shapeSprite(*root, Shape::Disc, glow);
    return root;
}

// ---- single animations

struct Single {
    const char* name;
    Shape shape;
    Color color;
    float length;
    float size;
    float lift = 0;
};

const std::vector<Single>& singles() {
    static const std::vector<Single> v = {
        {"cast_magic", Shape::Ring, kPurple, 0.7f, 1.0f, -0.3f},  // a magic circle at the feet
        {"magic_effect1", Shape::Star, kGold, 0.6f, 0.8f},
        {"lightning_spark", Shape::Bolt, kYellow, 0.5f, 0.8f},
        {"claw_attack", Shape::Claw, kWhite, 0.4f, 0.8f},
        {"fear_effect", Shape::Swirl, rgb(60, 40, 110), 1.0f, 1.2f},
        {"spray_aura", Shape::Disc, kWhite, 0.8f, 1.4f, 0.5f},
        {"smoke_puff", Shape::Cloud, rgb(200, 200, 205), 0.6f, 1.0f},
        {"capture", Shape::Ring, kRed, 1.0f, 1.0f},
    };
    return v;
}

std::unique_ptr<GameObject> buildSingle(const Single& s) {
    const std::string key = MonsterSprite::animTemplateName(s.name);
    auto root = GameObject::makeDetached(key.substr(key.rfind('/') + 1));
    // The picture is the child "Sprite" (the aura takes the colour it is played in there); the
    // root takes the scale the battle gives and carries the opacity.
    root->add<eng::SpriteRenderer>().sortingOrder = kOrder;
    GameObject* pic = eng::create("Sprite", &root->transform());
    pic->transform().localPosition = {0, s.lift, 0};
    pic->transform().localScale = {s.size * kPackSize, s.size * kPackSize, 1};
    animate(*pic, s.name, s.shape, s.color, s.length, eng::SpriteAnimator::OnEnd::DestroyParent);
    return root;
}

// ---- particles

using Pe = BattleTemplates::ParticleLook;

// How far above the point the battle gives an effect is born: those placed at a monster's feet
// rise from its middle.
float liftOf(std::string_view name) {
    static const std::map<std::string_view, float> lifts = {
        {"pe_negative_magic_aura", 1.3f}, {"pe_positive_magic_aura", 1.3f}, {"pe_enhance_earth", 1.5f},
        {"pe_enhance_water", 1.5f},       {"pe_enhance_fire", 1.5f},        {"pe_enhance_wind", 1.5f},
        {"pe_resurrect_light", 1.4f},     {"pe_sword_whirl_effect", 1.0f},  {"pe_death_effect", 1.0f},
        {"pe_aura_1", 1.2f},              {"pe_aura_2", 1.2f},              {"pe_aura_3", 1.2f},
        {"pe_aura_4", 1.2f},
    };
    auto it = lifts.find(name);
    return it == lifts.end() ? 0.0f : it->second;
}

void addSystem(GameObject& o, const Pe& p, float lift) {
    auto& ps = o.add<eng::ParticleSystem>();
    ps.shapeOffset = {0, lift + p.lift};
    ps.duration = p.duration;
    ps.loop = p.loop;
    ps.setStartColorGradient(p.from, p.to);
    ps.burstCount = p.burst;
    ps.rateOverTime = p.rate;
    ps.startLifetime = p.life;
    ps.startSpeed = p.speed * 0.6f;
    ps.startSpeedMax = p.speed;
    ps.directionAngle = p.dir;
    ps.spreadAngle = p.spread;
    ps.startSize = p.size * kParticleSize * 0.7f;
    ps.startSizeMax = p.size * kParticleSize;
    ps.endSize = p.endSize;
    ps.shapeRadius = p.radius;
    ps.gravity = p.gravity;
    ps.randomRotation = p.shape != Shape::Arrow && p.shape != Shape::Drop;
    ps.sprite = eng::ShapeArt::sprite(p.shape);
    ps.sortingOrder = kOrder;
    // A run ends its object; a looping marker stays until it is taken away.
    ps.stopAction = p.loop ? eng::ParticleSystem::StopAction::None : eng::ParticleSystem::StopAction::Destroy;
}

}  // namespace

std::unique_ptr<GameObject> BattleTemplates::buildParticleEffect(const Pe& p) {
    auto root = GameObject::makeDetached(p.name);
    root->transform().localPosition = {0, 0, 0};
    const float lift = liftOf(p.name);
    addSystem(*root, p, lift);
    if (p.child) {
        GameObject* c = eng::create(p.child->name, &root->transform());
        addSystem(*c, *p.child, lift);
        // A child ends with its parent's object.
        c->get<eng::ParticleSystem>()->stopAction = eng::ParticleSystem::StopAction::None;
    }
    return root;
}

namespace {

const Pe kSparkChild{"Sparks", Shape::Spark, kWhite, kGold, 1.0f, false, 6, 4, 0.6f, 1.2f, 90, 360, 0.25f, 0.2f, 0.3f};
const Pe kSmokeChild{"Smoke", Shape::Cloud, rgb(120, 120, 120, 200), rgb(70, 70, 70, 120), 1.0f, false, 5, 0, 1.4f, 0.6f,
                     90, 120, 0.9f, 1.6f, 0.4f};
const Pe kFireChild{"Fire", Shape::Disc, kYellow, kOrange, 0.5f, false, 18, 0, 0.7f, 3.0f, 90, 360, 0.5f, 0.3f};
const Pe kBubbleChild{"Bubbles", Shape::Ring, rgb(140, 230, 90), rgb(90, 170, 40), 1.0f, false, 0, 6, 0.8f, 0.6f, 90, 60,
                      0.2f, 1.2f, 0.3f};

const std::vector<Pe>& particles() {
    static const std::vector<Pe> v = {
        // Markers of a lasting state: they loop until the state ends.
        {"pe_chaos_status", Shape::Star, kPurple, kYellow, 1, true, 4, 6, 0.9f, 0.4f, 0, 360, 0.35f, 0.7f, 0.45f},
        {"pe_hate_status", Shape::Drop, kRed, kDarkRed, 1, true, 3, 5, 0.8f, 0.5f, 90, 40, 0.35f, 0.8f, 0.35f},
        {"pe_stunned_status", Shape::Star, kYellow, kWhite, 0.7f, true, 4, 7, 0.7f, 0.5f, 0, 360, 0.32f, 0.7f, 0.4f},
        {"pe_paralyzed_status", Shape::Bolt, kYellow, kCyan, 1.3f, true, 2, 4, 0.5f, 0.2f, 90, 360, 0.35f, 1, 0.5f},
        {"pe_aura_1", Shape::Ring, kCyan, kWhite, 1, true, 0, 3, 1.2f, 0.4f, 90, 20, 0.5f, 1.6f, 0.5f},
        {"pe_aura_2", Shape::Arrow, kBlue, kCyan, 1, true, 0, 3, 1.0f, 0.8f, 90, 10, 0.3f, 1, 0.5f},
        {"pe_aura_3", Shape::Star, kRed, kOrange, 1, true, 0, 3, 1.0f, 0.6f, 90, 20, 0.3f, 1, 0.5f},
        {"pe_aura_4", Shape::Claw, kPurple, rgb(60, 30, 90), 1, true, 0, 3, 1.0f, 0.5f, 90, 20, 0.35f, 1, 0.5f},
        // Runs that end.
        {"pe_energy_lost", Shape::Spark, kCyan, kBlue, 1, false, 8, 4, 0.8f, 1.0f, -90, 60, 0.3f, 0.3f, 0.5f},
        {"pe_furious_stare", Shape::Ring, kRed, kOrange, 2.5f, false, 1, 2, 0.9f, 0.0f, 90, 0, 0.8f, 2.2f},
        {"pe_dark_beetles", Shape::Disc, rgb(40, 30, 50), rgb(90, 60, 110), 2.5f, false, 6, 6, 1.2f, 1.0f, 0, 360, 0.15f,
         1, 0.6f},
        {"pe_sword_whirl_effect", Shape::Crescent, kWhite, kGrey, 1.5f, false, 3, 6, 0.5f, 0.2f, 0, 360, 1.0f, 1.3f, 0.2f},
        {"pe_sword_slash_effect", Shape::Crescent, kWhite, kIce, 0.3f, false, 2, 0, 0.3f, 0.5f, 0, 30, 1.1f, 1.3f},
        {"pe_critical_up_effect", Shape::Arrow, kRed, kOrange, 1, false, 4, 4, 0.7f, 1.5f, 90, 20, 0.3f, 1, 0.5f},
        {"pe_poisoned_effect", Shape::Drop, kSlime, rgb(140, 60, 200), 1, false, 4, 6, 0.8f, 0.8f, 90, 50, 0.22f, 0.6f,
         0.4f, {0, 0}, 0, &kBubbleChild},
        {"pe_anger_effect", Shape::Star, kRed, kDarkRed, 1, false, 5, 3, 0.6f, 1.0f, 90, 90, 0.3f, 0.5f, 0.3f},
        {"pe_bloodlust_effect", Shape::Drop, kDarkRed, kRed, 1, false, 10, 4, 0.8f, 1.5f, 90, 120, 0.2f, 0.8f, 0.3f,
         {0, -3}},
        {"pe_resist_effect", Shape::Shield, kGold, kWhite, 1, false, 1, 2, 0.8f, 0.1f, 90, 0, 0.9f, 1.3f},
        {"pe_weaken_effect", Shape::Arrow, kPurple, kGrey, 1, false, 4, 4, 0.8f, 1.2f, -90, 20, 0.3f, 1, 0.5f},
        {"pe_dodge_down_effect", Shape::Wing, kGrey, kPurple, 1, false, 3, 3, 0.8f, 0.8f, -90, 40, 0.4f, 1, 0.4f},
        {"pe_magic_hit", Shape::Star, kPurple, kWhite, 1, false, 12, 0, 0.5f, 2.5f, 0, 360, 0.3f, 0.2f},
        {"pe_negative_magic_aura", Shape::Ring, kPurple, rgb(60, 20, 90), 1, false, 2, 4, 0.8f, 0.3f, 90, 10, 0.8f, 1.8f,
         0.3f},
        {"pe_confusion_magic", Shape::Swirl, kPurple, kYellow, 1, false, 3, 3, 0.8f, 0.2f, 90, 360, 0.6f, 1.6f, 0.3f},
        {"pe_chaos_effect", Shape::Swirl, kPurple, kRed, 1.2f, false, 4, 4, 0.9f, 0.6f, 0, 360, 0.5f, 1.4f, 0.5f},
        {"pe_positive_magic_aura", Shape::Ring, kGold, kWhite, 1, false, 2, 4, 0.8f, 0.3f, 90, 10, 0.8f, 1.8f, 0.3f,
         {0, 0}, 0, &kSparkChild},
        {"pe_loss_ap_effect", Shape::Disc, kGrey, kBlue, 1, false, 8, 4, 0.7f, 1.0f, -90, 90, 0.2f, 0.3f, 0.5f},
        {"pe_enhance_earth", Shape::Leaf, kBrown, kSlime, 2, false, 4, 5, 1.0f, 0.8f, 90, 40, 0.35f, 0.8f, 0.5f},
        {"pe_enhance_water", Shape::Drop, kBlue, kIce, 2, false, 4, 5, 1.0f, 0.8f, 90, 40, 0.3f, 0.8f, 0.5f},
        {"pe_enhance_fire", Shape::Drop, kOrange, kRed, 2, false, 4, 6, 0.8f, 1.0f, 90, 30, 0.35f, 0.5f, 0.5f},
        {"pe_enhance_wind", Shape::Swirl, kPale, kWhite, 2, false, 3, 4, 1.0f, 0.8f, 90, 60, 0.4f, 1.2f, 0.5f},
        {"pe_resurrect_light", Shape::Disc, kGold, kWhite, 3, false, 2, 6, 1.2f, 1.2f, 90, 20, 0.5f, 0.6f, 0.6f, {0, 0},
         0, &kSparkChild},
        {"pe_death_mark", Shape::Claw, kDarkRed, rgb(40, 0, 0), 1.5f, false, 1, 0, 1.4f, 0.0f, 90, 0, 1.2f, 1.1f},
        {"pe_death_effect", Shape::Cloud, rgb(90, 70, 110), rgb(30, 20, 40), 1, false, 6, 0, 1.0f, 0.8f, 90, 120, 0.6f,
         1.5f, 0.4f},
        // Effects placed on the field.
        {"pe_spout_hit", Shape::Drop, kBlue, kIce, 1, false, 14, 0, 0.7f, 3.0f, 90, 140, 0.25f, 0.5f, 0.2f, {0, -6}},
        {"pe_sword_wave", Shape::Crescent, kWhite, kIce, 0.7f, false, 1, 8, 0.4f, 0.0f, 0, 0, 1.4f, 1.1f},
        {"pe_magic_implosion", Shape::Spark, kPurple, kWhite, 3, false, 10, 8, 0.8f, -1.5f, 0, 360, 0.3f, 0.2f, 1.5f},
        {"pe_fleeing_souls", Shape::Drop, kPale, kWhite, 3, false, 4, 4, 1.5f, 1.2f, 90, 40, 0.4f, 0.8f, 0.6f},
        {"pe_wandering_spirits", Shape::Disc, kPale, kCyan, 3, false, 6, 5, 2.0f, 0.6f, 0, 360, 0.4f, 0.8f, 3.0f},
        {"pe_absorb_energy", Shape::Spark, kCyan, kGreen, 3, false, 8, 6, 1.0f, -1.2f, 0, 360, 0.3f, 0.2f, 1.2f},
        {"pe_dark_sun", Shape::Disc, rgb(60, 0, 80), rgb(20, 0, 30), 3, false, 1, 1, 2.5f, 0.0f, 90, 0, 2.4f, 1.2f, 0,
         {0, 0}, 0, &kSmokeChild},
        {"pe_explosion_small", Shape::Star, kYellow, kOrange, 0.5f, false, 16, 0, 0.6f, 2.5f, 0, 360, 0.4f, 0.3f, 0,
         {0, 0}, 0, &kSmokeChild},
        {"pe_explosion_large", Shape::Star, kYellow, kRed, 0.8f, false, 30, 0, 0.9f, 4.0f, 0, 360, 0.7f, 0.3f, 0.2f,
         {0, 0}, 0, &kFireChild},
        {"pe_hurrican", Shape::Swirl, kPale, kGrey, 3, false, 2, 4, 2.0f, 4.0f, 0, 10, 1.8f, 1.4f, 0.5f},
        {"pe_sweep_effect", Shape::Crescent, kWhite, kGrey, 0.3f, false, 2, 0, 0.3f, 1.0f, 0, 20, 1.3f, 1.3f},
        {"pe_puncture_effect", Shape::Arrow, kWhite, kGrey, 0.3f, false, 3, 0, 0.3f, 3.0f, 0, 10, 0.9f, 1.0f},
        {"pe_demon_tentacle", Shape::Wave, rgb(70, 20, 90), rgb(20, 60, 30), 1, true, 2, 3, 0.9f, 1.0f, 90, 30, 1.1f, 1.2f,
         0.6f},
    };
    return v;
}

// The blood sprays an actor carries (inactive in its template): red drops flung out once.
const Pe kBloodSpray{"BloodSpray", Shape::Drop, kRed, kDarkRed, 0.3f, false, 10, 0, 0.5f, 2.0f, 90, 160, 0.18f, 0.6f, 0.1f,
                     {0, -6}};
const Pe kBloodSprayLarge{"BloodSprayLarge", Shape::Drop, kRed, kDarkRed, 0.3f, false, 22, 0, 0.6f, 3.0f, 90, 200, 0.25f,
                          0.6f, 0.15f, {0, -6}};


}  // namespace

namespace BattleTemplates {
void registerEffectTemplates() {
    using eng::TemplateRegistry;
    for (const Pack& p : packs()) TemplateRegistry::add(MyUtils::templateKey(p.name, "Effects Pack"), [p] { return buildPack(p); });
    for (const Sheet& s : sheets()) TemplateRegistry::add(MyUtils::templateKey(s.name, s.folder), [s] { return buildSheet(s); });
    for (const Single& s : singles())
        TemplateRegistry::add(MyUtils::templateKey(MonsterSprite::animTemplateName(s.name)), [s] { return buildSingle(s); });
    for (const Pe& p : particles())
        TemplateRegistry::add(MyUtils::templateKey(p.name, "Particle Effects"), [p] { return BattleTemplates::buildParticleEffect(p); });
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    registerEffectTemplates();
    return true;
}();
}  // namespace

GameObject* addBloodSpray(GameObject& parent, bool bLarge) {
    const Pe& p = bLarge ? kBloodSprayLarge : kBloodSpray;
    GameObject* o = eng::create(p.name, &parent.transform());
    addSystem(*o, p, 0);
    o->setActive(false);
    return o;
}
}  // namespace BattleTemplates
