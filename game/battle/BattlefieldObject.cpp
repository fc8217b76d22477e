/*
 * Makes things on the battle board appear, take hits, get used up and vanish. A factory copies a
 * template, stores the type and calls init(), which picks sprite, sizes and colours from it.
 * Removal goes through the virtual destroySelf(): with a fade it marks the object as leaving at
 * once, and the end of the fade calls it again without one to remove the scene object. An
 * obstacle's damage runs from hurt() to the number, the bar and perhaps the removal; a pick-up
 * runs from process() to its fade and effect.
 */
#include "game/battle/BattlefieldObject.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/battle/MyGrid.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Talent.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/SpriteCopies.hpp"

namespace {
const char* kindName(BattlefieldObject::Kind k) {
    switch (k) {
        case BattlefieldObject::Kind::Monster: return "Monster";
        case BattlefieldObject::Kind::Obstacle: return "Obstacle";
        case BattlefieldObject::Kind::Consumable: return "Consumable";
        default: return "Unknown";
    }
}
constexpr std::string_view kBattlefieldAtlas = "battlefield_atlas";
}  // namespace

// ---- BattlefieldObject

void BattlefieldObject::onCreate() {
    MyObject::onCreate();
    // Outside a battle there is no instance and bs is not set, which is why the code below tests
    // bs before using it. Overrides have to call up to this method to get the scene.
    if (BattleScene* b = BattleScene::Instance) {
        bs = b;
        scene = eng::Ref<MyScene>(b);
    }
}

void BattlefieldObject::onStart() { MyObject::onStart(); }

void BattlefieldObject::visitRefs(const eng::RefVisitor& v) {
    MyObject::visitRefs(v);
    v(sr);
    v(box2d);
}

bool BattlefieldObject::hasObject() const { return isValid(); }

std::string BattlefieldObject::ToString() const { return std::string("[BattlefieldObject] kind: ") + kindName(kind); }

// The middle of the lower edge, taking the transform as the centre: a transform at y 5 with a
// height of 2 gives y 4. An object that is gone yields the origin, which looks the same as a real
// position there.
eng::Vec2 BattlefieldObject::getPosition() const {
    if (!hasObject()) return {0, 0};
    const eng::Vec3 p = transform().position();
    return {p.x, p.y - getSize().y / 2};
}

// One unit above the lower edge, whatever the height: y 5 in the example of getPosition().
eng::Vec2 BattlefieldObject::getFlyingTextPos() const {
    const eng::Vec2 p = getPosition();
    return {p.x, p.y + 1};
}

eng::Vec2 BattlefieldObject::checkedSize(eng::Vec2 size) const {
    if (size.x == 0 || size.y == 0)
        MyObject::logWarning("the size is incorrect! " + ToString() + ", size: (" + std::to_string(size.x) + ", " +
                             std::to_string(size.y) + ")");
    return size;
}

// The collider decides if there is one and the sprite is only the fallback; with neither, the
// result is zero and a warning is logged. The y scale serves both axes, so a negative x scale does
// not make the width negative.
eng::Vec2 BattlefieldObject::getSize() const {
    eng::Vec2 size{0, 0};
    if (const eng::BoxCollider2D* c = box2d.get()) {
        const float sy = hasObject() ? transform().localScale.y : 1.0f;
        size = {c->size.x * sy, c->size.y * sy};
    } else if (const eng::SpriteRenderer* s = sr.get(); s && s->sprite) {
        const eng::Vec3 b = s->bounds().size();
        const float sy = s->transform().localScale.y;
        // Divides the sprite's own scale out of its drawn bounds: 3 by 6 at scale 1.5 gives 2 by
        // 4. A zero scale skips the division and leaves the size at zero.
        if (sy != 0) size = {b.x / sy, b.y / sy};
    }
    return checkedSize(size);
}

eng::Vec2 BattlefieldObject::getAxis() const { return BattleBoard::getAxisByIndex(currPosIndex); }

// With a fade, onDestroy() runs twice: here, so that bDestroying is set while the sprite still
// fades, and again when the end of the fade calls this with bFadeEffect false. onDestroy() and
// clearExtraDisplay() therefore have to bear being repeated.
void BattlefieldObject::destroySelf(bool bFadeEffect, float fadeDur) {
    if (bFadeEffect) fadeOut(fadeDur, true);
    else if (hasObject()) eng::destroy(&gameObject());
    onDestroy();
}

void BattlefieldObject::fadeIn(float duration) {
    if (auto* s = sr.get()) Fade::In(&s->gameObject(), duration);
}

void BattlefieldObject::fadeOut(float duration, bool bDestroy) {
    auto* s = sr.get();
    // Without a sprite there is no fade whose end could remove the object, so the removal happens
    // at once.
    if (!s) {
        if (bDestroy) destroySelf(false, 0.5f);
        return;
    }
    eng::Ref<BattlefieldObject> self(this);
    // Runs later, so it tests its reference and does nothing if the object has gone by then.
    // destroySelf() is virtual, so the clean-up of the derived class runs here too.
    Fade::Out(&s->gameObject(), duration, [self, bDestroy] {
        if (bDestroy && self) self->destroySelf(false, 0.5f);
    });
}

void BattlefieldObject::onDestroy() {
    bDestroying = true;
    clearExtraDisplay();
}

void BattlefieldObject::setSortingOrder(int z) {
    if (auto* s = sr.get()) s->sortingOrder = z;
}

// ---- AttackableObject

void AttackableObject::onCreate() {
    BattlefieldObject::onCreate();
    hideIndicator();
    if (auto* bar = healthBar.get()) {
        // Read before any bar is shown, because showHealthBar() overwrites the x scale with a
        // share of this one. Working from the live scale would shrink the bar further with each
        // hit.
        defaultHpBarScale = {bar->transform().localScale.x, bar->transform().localScale.y};
        bar->setActive(false);
    }
}

void AttackableObject::visitRefs(const eng::RefVisitor& v) {
    BattlefieldObject::visitRefs(v);
    v(indicator);
    v(healthBar);
}

void AttackableObject::showIndicator() {
    eng::GameObject* ind = indicator.get();
    if (!ind) return;
    ind->transform().localPosition = {0, DEFAULT_INDICATOR_POS_Y, 0};
    ind->setActive(true);
    if (auto* sh = ind->get<MyShaker>()) {
        sh->reset();
        sh->distance = 5;
    }
}

void AttackableObject::hideIndicator() {
    if (eng::GameObject* ind = indicator.get()) ind->setActive(false);
}

// Turns hit points into a share, 150 of 200 giving 0.75; a maximum of zero or less gives 0 instead
// of a division. The call is virtual, so an obstacle gets its own version with the timed hiding.
void AttackableObject::showHealthBar(float duration, bool bFade) {
    const int maxHp = getMaxHp();
    showHealthBar(HP_BAR_COLOR, maxHp > 0 ? float(getHp()) / float(maxHp) : 0.0f, duration, bFade);
}

void AttackableObject::showHealthBar(eng::Color color, float percent, float /*duration*/, bool bFade) {
    eng::GameObject* bar = healthBar.get();
    if (!hasObject() || !bar) return;
    if (auto* s = bar->get<eng::SpriteRenderer>()) s->color = color;
    bar->setActive(true);
    // Only x carries the share, so the height stays. A default x scale of 2 at 0.75 gives 1.5, and
    // the cap at 1 stops a larger share from stretching the bar past its default width.
    bar->transform().localScale = {std::min(percent, 1.0f) * defaultHpBarScale.x, defaultHpBarScale.y, 1};
    fadeBar(bar, bFade, 0.6f);
}

void AttackableObject::fadeBar(eng::GameObject* bar, bool bFade, float alpha) {
    // A fade is a component stepped every frame; unseen, the bar takes its end alpha at once.
    if (bFade && MonsterSprite::isDisplayEnabled()) Fade::To(bar, 0.5f, alpha);
    else Fade::Set(bar, alpha);
}

void AttackableObject::hideHealthBar(bool bFade) {
    eng::GameObject* bar = healthBar.get();
    if (!hasObject() || !bar) return;
    // The bar stays active and only turns transparent; the next showHealthBar() brings its alpha
    // back to 0.6.
    fadeBar(bar, bFade, 0);
}

void AttackableObject::showFlyingDamage(int val) {
    // The offset only places the numbers: without the presentation none is drawn or reset.
    if (!MonsterSprite::isDisplayEnabled()) return;
    if (val <= 0 || !hasObject() || !gameObject().activeInHierarchy() || !bs) return;
    const eng::Vec2 p = getFlyingTextPos();
    // Uses the offset left by the previous call, and the next one is rolled only afterwards. The
    // first number stands at the text position itself, the second up to 1 to the side and 0.5 up
    // or down.
    bs->showFlyingDamage(val, {p.x + flyingDmgOffset.x, p.y + flyingDmgOffset.y});
    // Numbers of one burst scatter; the first after a quiet second stands where it belongs.
    flyingDmgOffset = {float(eng::Random::looksWithin(-1, 1)), float(eng::Random::looksWithin(-0.5, 0.5))};
    eng::Ref<AttackableObject> self(this);
    delayProcess(1.0f, [self] {
        if (self) self->flyingDmgOffset = {0, 0};
    });
}

void AttackableObject::clearExtraDisplay() {
    // Immediate rather than faded: onDestroy() calls this as a removal begins, and the bar is not
    // left hanging over the fading sprite.
    if (eng::GameObject* bar = healthBar.get()) Fade::Set(bar, 0);
}

void AttackableObject::setSortingOrder(int z) {
    BattlefieldObject::setSortingOrder(z);
    if (eng::GameObject* bar = healthBar.get())
        if (auto* s = bar->get<eng::SpriteRenderer>()) s->sortingOrder = z + 1;
}

// ---- Obstacle

std::string Obstacle::typeName(Type type) {
    switch (type) {
        case Type::Rock_1: return "Rock_1";
        case Type::Rock_2: return "Rock_2";
        case Type::Rock_3: return "Rock_3";
        case Type::Wood_1: return "Wood_1";
        case Type::Wood_2: return "Wood_2";
        default: return "Unknown";
    }
}

// The component is added if the template has none. The type has to be stored before init(), which
// reads it to choose everything else. No cells are assigned here, so occupiedGrids has to be
// filled separately.
Obstacle* Obstacle::getInstance(Type aType, const eng::GameObject& tmpl, eng::Transform* parent) {
    eng::GameObject* obj = eng::instantiate(tmpl, parent);
    obj->setName("Obstacle-" + typeName(aType));
    obj->setActive(true);
    Obstacle* ob = obj->get<Obstacle>();
    if (!ob) ob = &obj->add<Obstacle>();
    ob->type = aType;
    ob->init();
    return ob;
}

// Draws only between the two rocks that take a single cell, so one free cell is enough for a
// random obstacle.
Obstacle::Type Obstacle::getRandomType() { return MyUtils::randomInt(2) == 0 ? Type::Rock_1 : Type::Rock_2; }

int Obstacle::getObstacleOccupiedNumber(Type type) {
    switch (type) {
        case Type::Rock_1:
        case Type::Rock_2: return 1;
        case Type::Rock_3: return 3;
        case Type::Wood_1: return 2;
        case Type::Wood_2: return 4;
        default: return 0;
    }
}

void Obstacle::init() {
    hp = DEFAULT_HP;
    struct Row {
        const char* sprite;
        float scale, shadow;
        bool collider;
        eng::Vec2 colliderSize;
    };
    Row r{nullptr, 1, 0.4f, false, {}};
    switch (type) {
        case Type::Rock_1: r = {"bf_rock_1", 1, 0.32f, true, {1.84f, 1.44f}}; break;
        case Type::Rock_2: r = {"bf_rock_2", 1, 0.4f, true, {1.84f, 1.93f}}; break;
        case Type::Rock_3: r = {"bf_rock_3", 0.78f, 0.5f, false, {}}; break;
        case Type::Wood_1: r = {"bf_wood_1", 0.8f, 0.45f, false, {}}; break;
        case Type::Wood_2: r = {"bf_wood_2", 1, 0.4f, false, {}}; break;
        default: break;
    }
    occupiedNumber = getObstacleOccupiedNumber(type);
    if (auto* s = sr.get()) {
        s->sprite = r.sprite ? MyUtils::getSpriteOrPlaceholder(r.sprite, kBattlefieldAtlas) : nullptr;
        s->transform().localScale = {r.scale, r.scale, 1};
        if (auto* sh = s->gameObject().get<MySpriteShadow>()) sh->distance = r.shadow;
    }
    // Only the two one-cell rocks set a collider size; other types keep what they came with.
    // getSize() reads the collider first, so this also moves the lower edge and the damage
    // numbers.
    if (r.collider)
        if (auto* c = box2d.get()) c->size = r.colliderSize;
}

std::string Obstacle::getName() const {
    switch (type) {
        case Type::Rock_1:
        case Type::Rock_2:
        case Type::Rock_3: return LocalizationManager::getString("S_OBSTACLE_ROCK");
        case Type::Wood_1:
        case Type::Wood_2: return LocalizationManager::getString("S_OBSTACLE_WOOD");
        default: return {};
    }
}

// The first cell stands for the whole obstacle, so the order of occupiedGrids matters. Unlike the
// base version this ignores currPosIndex, and without cells it answers (0, 0).
eng::Vec2 Obstacle::getAxis() const { return occupiedGrids.empty() ? eng::Vec2{0, 0} : occupiedGrids.front()->axis(); }

// Returns the full points even when fewer were left. Two hits of 120 on 200 leave 80 and then -40;
// both return 120, and the second removes the obstacle. isAttackable() is false from then on,
// although the sprite is still fading.
int Obstacle::hurt(int points, MonsterSprite* /*attacker*/) {
    hp -= points;
    showFlyingDamage(points);
    showHealthBar(2, true);
    if (hp <= 0) {
        if (BattleScene* b = bs.get()) b->removeObstacle(this);
        destroySelf(true, 0.5f);
    }
    return points;
}

void Obstacle::showHealthBar(eng::Color color, float percent, float duration, bool bFade) {
    AttackableObject::showHealthBar(color, percent, duration, bFade);
    // No hide timer is started once the removal has begun. Otherwise the bar begins to fade out
    // after the given duration, 2 seconds for a hit.
    if (bDestroying) return;
    eng::Ref<Obstacle> self(this);
    delayProcess(duration, [self] {
        if (self) self->hideHealthBar();
    });
}

void Obstacle::didClick() {
    MyObject::log("did click obstacle: " + getName());
    MyObject::didClick();
    if (BattleScene* b = bs.get()) b->onClickObject(this);
}

void Obstacle::destroySelf(bool bFadeEffect, float fadeDur) {
    // The cells are released when the fade starts, not when it ends, so they no longer wait for
    // the sprite to disappear.
    for (MyGrid* g : occupiedGrids) g->clearOccupiedObject();
    // The end of the fade calls this again with bFadeEffect false, so the test also keeps the
    // sound from playing twice.
    if (bFadeEffect) SoundManager::play("debris_sound");
    AttackableObject::destroySelf(bFadeEffect, fadeDur);
}

void Obstacle::onCreate() { AttackableObject::onCreate(); }

// ---- ConsumableObject

std::string ConsumableObject::typeName(Type type) {
    switch (type) {
        case Type::IncrRage: return "IncrRage";
        case Type::IncrHp: return "IncrHp";
        case Type::IncrMaxSteps: return "IncrMaxSteps";
        case Type::IncrPhyDmg: return "IncrPhyDmg";
        case Type::MagicShield: return "MagicShield";
        case Type::CallCompanion: return "CallCompanion";
        case Type::Explosion: return "Explosion";
        case Type::Guardian: return "Guardian";
        default: return "Unknown";
    }
}

// An unknown type gives an empty name, which init() turns into no sprite at all rather than a
// placeholder.
std::string ConsumableObject::spriteName(Type type) {
    switch (type) {
        case Type::IncrRage: return "bf_energy_ball_orange";
        case Type::IncrHp: return "bf_energy_ball_green";
        case Type::IncrMaxSteps: return "bf_energy_ball_yellow";
        case Type::IncrPhyDmg: return "bf_energy_ball_red";
        case Type::MagicShield: return "bf_energy_ball_blue";
        case Type::CallCompanion: return "bf_energy_ball_purple";
        case Type::Explosion: return "bf_energy_ball_sp1";
        case Type::Guardian: return "bf_energy_ball_sp2";
        default: return {};
    }
}

eng::Color ConsumableObject::particleColor(Type type) {
    switch (type) {
        case Type::IncrRage: return MyColor::orange;
        case Type::IncrHp: return MyColor::green;
        case Type::IncrMaxSteps: return MyColor::yellow;
        case Type::IncrPhyDmg: return MyColor::red;
        case Type::MagicShield: return MyColor::blue;
        case Type::CallCompanion: return MyColor::purple;
        case Type::Explosion: return MyColor::pink;
        case Type::Guardian: return MyColor::skyblue;
        default: return MyColor::white;
    }
}

ConsumableObject* ConsumableObject::getInstance(Type aType, const eng::GameObject& tmpl, eng::Transform* parent) {
    eng::GameObject* obj = eng::instantiate(tmpl, parent);
    obj->setName("ConsumableObject-" + typeName(aType));
    obj->setActive(true);
    ConsumableObject* co = obj->get<ConsumableObject>();
    if (!co) co = &obj->add<ConsumableObject>();
    co->type = aType;
    co->init();
    return co;
}

// The draw is cast straight to the enum, so the values have to run from 1 to TOTAL_TYPE without
// gaps. A new type needs TOTAL_TYPE raised and a case in each switch of this class, process()
// included.
ConsumableObject::Type ConsumableObject::getRandomType() { return Type(MyUtils::randomIntWithin(1, TOTAL_TYPE)); }

void ConsumableObject::init() {
    const std::string name = spriteName(type);
    if (auto* s = sr.get()) {
        s->sprite = name.empty() ? nullptr : MyUtils::getSpriteOrPlaceholder(name, kBattlefieldAtlas);
        if (auto* sh = s->gameObject().get<MyShaker>()) sh->delay = float(eng::Random::looksValue());
    }
    if (auto* p = ps.get()) {
        const eng::Color to = particleColor(type);
        const eng::Color w = MyColor::white;
        // The gradient starts a fifth of the way from white to the type's colour: a channel going
        // from 1 to 0 starts at 0.8.
        const eng::Color from{w.r + (to.r - w.r) * 0.2f, w.g + (to.g - w.g) * 0.2f, w.b + (to.b - w.b) * 0.2f,
                              w.a + (to.a - w.a) * 0.2f};
        p->setStartColorGradient(from, to);
    }
}

void ConsumableObject::onCreate() { BattlefieldObject::onCreate(); }

void ConsumableObject::visitRefs(const eng::RefVisitor& v) {
    BattlefieldObject::visitRefs(v);
    v(halo);
    v(shadow);
    v(ps);
}

void ConsumableObject::setSortingOrder(int z) {
    BattlefieldObject::setSortingOrder(z);
    // With z at 20 the halo is at 19 and the shadow at 10, both behind the ball.
    if (auto* h = halo.get()) h->sortingOrder = z - 1;
    if (auto* s = shadow.get()) s->sortingOrder = z - SHADOW_SORTING_ORDER_OFFSET;
}

void ConsumableObject::destroySelf(bool bFadeEffect, float fadeDur) {
    // Cleared only if the cell still refers to this ball. At the end of a fade another pick-up may
    // already lie there, and an unconditional reset would drop it.
    if (belongGrid && belongGrid->extraObj.get() == this) belongGrid->extraObj.reset();
    BattlefieldObject::destroySelf(bFadeEffect, fadeDur);
}

void ConsumableObject::fadeOut(float duration, bool bDestroy) {
    // Only the sprite's fade carries bDestroy. Halo and shadow fade beside it for the same time
    // without a callback, so they do not trigger a removal of their own.
    BattlefieldObject::fadeOut(duration, bDestroy);
    if (auto* h = halo.get()) Fade::Out(&h->gameObject(), duration);
    if (auto* s = shadow.get()) Fade::Out(&s->gameObject(), duration);
    if (auto* p = ps.get()) p->loop = false;
}

void ConsumableObject::fadeIn(float duration) {
    BattlefieldObject::fadeIn(duration);
    if (auto* h = halo.get()) Fade::In(&h->gameObject(), duration);
    if (auto* s = shadow.get()) Fade::In(&s->gameObject(), duration);
    if (auto* p = ps.get()) p->loop = true;
}

// The ball is used up before target or type is looked at: the scene is told to remove it and a
// one-second fade starts even if nobody gains anything. Most types return 0.7, while the talent
// types return the time their talent asks for. Without a battle scene the steps that need it are
// skipped and the rest still runs.
float ConsumableObject::process(MonsterSprite* target) {
    BattleScene* b = bs.get();
    if (b) b->removeConsumableObject(this);
    fadeOut(1, true);
    if (!target) return DEFAULT_DURATION;
    const int rounds = DEFAULT_EFFECT_ROUNDS;
    switch (type) {
        case Type::IncrRage:
            // A monster that is not the player's uses up the ball without gaining rage, yet the
            // caller still waits.
            if (target->isBelongToPlayer()) {
                if (b) b->incrRagePts(50);
                target->playBerserkEffect();
                target->playSoundEffect("incr_rage_sound", false);
            }
            return DEFAULT_DURATION;
        case Type::IncrHp:
            target->increaseHp(target->getMaxHp());
            target->playHealEffect(true);
            return DEFAULT_DURATION;
        case Type::IncrMaxSteps:
            target->affectEffect(Effect::Type::Extra_Steps, rounds, 2, 0, 0, nullptr, true);
            return DEFAULT_DURATION;
        case Type::IncrPhyDmg:
            target->affectEffect(Effect::Type::Attack_Up, rounds, 1500, 0, 0, nullptr, true);
            target->playAttackUpEffect();
            target->playMagicSFX("cast_positive_magic");
            return DEFAULT_DURATION;
        case Type::MagicShield:
            target->affectEffect(Effect::Type::Magic_Shield, rounds, 150, 0, 0, nullptr, true);
            target->playPositiveMagicAnim(false);
            target->playMagicShieldEffect(false);
            target->playSoundEffect("effect/magic_shield_sound", false);
            return DEFAULT_DURATION;
        case Type::CallCompanion:
            // The companion gets the type and level of the monster on the ball. Without monster
            // data none is created, but both sounds still play.
            if (b && target->dataobj) b->createFriend(target, target->dataobj->type, target->dataobj->level, -1);
            target->playSoundEffect("call_companion_sound", false);
            target->playSoundEffect("footstep_sound", false);
            return DEFAULT_DURATION;
        case Type::Explosion:
        case Type::Guardian: {
            TalentPtr t = Talent::getInstance(type == Type::Explosion ? Talent::Type::Magic_Implosion
                                                                     : Talent::Type::Guardian);
            if (!t) return DEFAULT_DURATION;
            // The owner and its sprite have to be in place before perform(), which acts for them
            // and returns the wait.
            t->owner = target->dataobj.get();
            t->ownerSprite = target;
            const float wait = t->perform();
            // The talent's hits land through delayed calls that refer to it: it lives until done.
            if (b) b->keepAliveFor(t, wait);
            return wait;
        }
        default: return DEFAULT_DURATION;
    }
}
