// What the battle shows on one actor: animations, flashes and particle effects on its effect layer,
// status markers that exist once, the single animations, the angel wings and the developer
// markers. Every operation returns its seconds at once; the pictures arrive with their templates.
// With the display off nothing is made, but every operation returns the same seconds and plays no
// sound, so a battle runs the same either way. Every draw here only changes the looks and comes
// from the presentation stream of the generator.
#include <cmath>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/tween/tween.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsFactory.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {

constexpr int kOrder = MonsterSprite::EFFECT_SORTING_ORDER;

// A template load whose missing asset is told through the actor's own log.
void loadFor(MonsterSprite* ms, const std::string& key, const std::string& missing,
             std::function<void(MonsterSprite*, const eng::GameObject*)> done) {
    // The load can finish after the actor has gone. The reference is tested first, so done always
    // receives a living actor and a valid template; in the other cases done is not called.
    MonsterSpriteRef self(ms);
    eng::Addressables::loadTemplate(key, [self, missing, done = std::move(done)](eng::LoadStatus st,
                                                                                const eng::GameObject* proto) {
        MonsterSprite* m = self.get();
        if (!m) return;
        if (st != eng::LoadStatus::Ok || !proto) {
            m->logWarning(missing);
            return;
        }
        done(m, proto);
    });
}

// A scale set by a member keeps the mirroring the instance was given.
void scaleTo(eng::GameObject* o, float sx, float sy) {
    // Only the sign of the old x survives: an instance at x scale -1 given scale 2 ends at (-2,
    // 2). A z of 0 is replaced by 1.
    eng::Vec3& s = o->transform().localScale;
    s = {s.x < 0 ? -sx : sx, sy, s.z == 0 ? 1 : s.z};
}
void scaleTo(eng::GameObject* o, float k) { scaleTo(o, k, k); }
void setLocal(eng::GameObject* o, float x, float y) {
    o->transform().localPosition = {x, y, o->transform().localPosition.z};
}

float looks(float lo, float hi) { return float(eng::Random::looksWithin(lo, hi)); }
// A whole number of degrees in [0, 360), as an integer draw.
float looksDegrees() { return float(eng::Random::looksRange(0, 360)); }

// The instance's own height in world units (its renderers' box).
float heightOf(eng::GameObject* o) {
    // The limits start the wrong way round so that the first renderer sets both. With no renderer
    // hi stays below lo and the height is 0. Boxes from 1 to 3 and from 2 to 5 give 5 - 1 = 4.
    float lo = 1e9f, hi = -1e9f;
    std::vector<eng::Renderer*> rs;
    o->collectInChildren(rs, true);
    for (eng::Renderer* r : rs) {
        const eng::Bounds b = r->bounds();
        lo = std::min(lo, b.min().y);
        hi = std::max(hi, b.max().y);
    }
    return hi > lo ? hi - lo : 0;
}

}  // namespace

// Every animation template shares one suffix; it is empty, so "Anim/" + name is the key.
std::string MonsterSprite::animTemplateName(std::string_view name) { return "Anim/" + std::string(name); }

// ---- mechanisms

void MonsterSprite::playAnimation(const std::string& name, eng::Vec2 localPos, eng::Vec2 scale,
                                  const std::string& folder, std::function<void(eng::GameObject*)> callback) {
    // With the display off the callback is not called either, so nothing a battle depends on may
    // be placed in it.
    if (!isDisplayEnabled()) return;
    loadFor(this, MyUtils::templateKey(name, folder), "cannot find the template: " + folder + "/" + name,
            [name, localPos, scale, callback = std::move(callback)](MonsterSprite* ms, const eng::GameObject* proto) {
                // The layer is looked up when the template arrives, not when the effect is asked
                // for, because it may have gone in the meantime.
                eng::Transform* layer = ms->effectLayer.get();
                if (!layer) return;
                eng::GameObject* o = eng::instantiate(*proto, layer);
                // The name is the handle by which removeAnimation finds the instance later.
                o->setName(name);
                o->setActive(true);
                // The scale has to be set before updateObjectDisplayByDirection, which flips the
                // sign of x; setting it afterwards would undo the mirroring. For the same reason
                // callbacks change the size through scaleTo.
                o->transform().localScale = {scale.x, scale.y, 1};
                o->transform().localPosition = {localPos.x, localPos.y, 0};
                MyUtils::setSortingOrder(o, kOrder, false);
                ms->updateObjectDisplayByDirection(o);
                // One play-through of the first child's animation.
                if (o->transform().childCount() > 0)
                    if (auto* an = o->transform().childAt(0)->gameObject().get<eng::SpriteAnimator>()) {
                        // A current length of zero or less falls back on the first state of the
                        // controller. An instance without a child or animator gets no timed
                        // removal here and stays until its callback schedules one or the layer is
                        // cleared.
                        float len = an->current().length;
                        if (len <= 0 && an->controller && !an->controller->states.empty())
                            len = an->controller->states.front().length;
                        eng::destroy(o, len);
                    }
                // Runs last, so a callback can override the scale, position and name given above.
                if (callback) callback(o);
            });
}

// The short form places the pack at the layer's origin at scale 1; callers using it mostly resize
// and move it in their callback.
void MonsterSprite::playEffectsPack(const std::string& name, std::function<void(eng::GameObject*)> callback) {
    playEffectsPack(name, {0, 0}, {1, 1}, std::move(callback));
}
void MonsterSprite::playEffectsPack(const std::string& name, eng::Vec2 localPos, eng::Vec2 scale,
                                    std::function<void(eng::GameObject*)> callback) {
    playAnimation(name, localPos, scale, "Effects Pack", std::move(callback));
}
void MonsterSprite::playCartoonFlash(const std::string& name, std::function<void(eng::GameObject*)> callback) {
    playCartoonFlash(name, {0, 0}, {1, 1}, std::move(callback));
}
void MonsterSprite::playCartoonFlash(const std::string& name, eng::Vec2 localPos, eng::Vec2 scale,
                                     std::function<void(eng::GameObject*)> callback) {
    playAnimation(name, localPos, scale, "Cartoon Flash", std::move(callback));
}
void MonsterSprite::playCartoonExplosion(const std::string& name, eng::Vec2 localPos, eng::Vec2 scale,
                                         std::function<void(eng::GameObject*)> callback) {
    playAnimation(name, localPos, scale, "Cartoon Explosion", std::move(callback));
}

// Keeps at most one instance per name once it is on the layer: a later call finds it and switches
// it on again, ignoring the new position and duration. The duration is returned unchanged whether
// or not anything was made.
float MonsterSprite::playParticleEffect(const std::string& name, eng::Vec2 localPos, float duration,
                                        const std::string& sound, bool bSetSortingOrder, bool bAutoDestroy) {
    if (!name.empty() && isDisplayEnabled()) {
        eng::Transform* layer = effectLayer.get();
        if (eng::Transform* t = layer ? layer->find(name) : nullptr) {
            t->gameObject().setActive(true);
        } else {
            loadFor(this, MyUtils::templateKey(name, "Particle Effects"), "cannot get the template data: " + name,
                    [name, localPos, duration, bSetSortingOrder, bAutoDestroy](MonsterSprite* ms,
                                                                               const eng::GameObject* proto) {
                        eng::Transform* l = ms->effectLayer.get();
                        if (!l) return;
                        eng::GameObject* o = eng::instantiate(*proto, l);
                        // This name is what the find above and removeStatus look for, so it must
                        // equal the one passed in.
                        o->setName(name);
                        o->setActive(true);
                        if (bSetSortingOrder) MyUtils::setSortingOrder(o, kOrder, true);
                        o->transform().localPosition = {localPos.x, localPos.y, 0};
                        // Without bAutoDestroy the duration is just the time the caller waits; the
                        // instance stays on the layer until something else removes it.
                        if (bAutoDestroy) eng::destroy(o, duration);
                    });
        }
    }
    // Asked for at the call, not when the template arrives, and also when an existing instance is
    // reused.
    if (!sound.empty()) playSoundEffect(sound, false);
    return duration;
}

// Works for any effect on the layer under its object name, not just for status markers; a name
// that is not there is ignored.
void MonsterSprite::removeStatus(const std::string& name) { removeAnimation(name); }
void MonsterSprite::removeAnimation(const std::string& name) {
    if (eng::Transform* layer = effectLayer.get())
        if (eng::Transform* t = layer->find(name)) eng::destroy(&t->gameObject());
}
void MonsterSprite::clearAnimation() {
    eng::Transform* layer = effectLayer.get();
    if (!layer) return;
    // The index counts upwards over the live child list, so this relies on eng::destroy not taking
    // the child out of the layer during the loop.
    for (size_t i = 0; i < layer->childCount(); ++i) eng::destroy(&layer->childAt(i)->gameObject());
}
void MonsterSprite::clearExtraDisplay() {
    AttackableObject::clearExtraDisplay();
    clearAnimation();
}
// Adds the "magic/" folder itself, so names are given without it: "heal_sound" plays
// "magic/heal_sound".
void MonsterSprite::playMagicSFX(const std::string& name) {
    if (isValid() && isDisplayEnabled()) SoundManager::play("magic/" + name);
}
// Mirroring is read from the sign of the sprite's x scale; an actor without a sprite renderer
// counts as not mirrored.
bool MonsterSprite::isFlipHorizontal() const {
    const eng::SpriteRenderer* s = sr.get();
    return s && s->transform().localScale.x < 0;
}
// Negates whatever sign is there, so it must run once per fresh instance; a second call would turn
// it back.
void MonsterSprite::updateObjectDisplayByDirection(eng::GameObject* obj) const {
    if (obj && isFlipHorizontal()) obj->transform().localScale.x = -obj->transform().localScale.x;
}
// The shield object is switched off, not destroyed, so shieldAnim can still be shown again.
void MonsterSprite::hideShieldAnim() {
    if (eng::GameObject* o = shieldAnim.get()) o->setActive(false);
}

// ---- "Effects Pack" members

void MonsterSprite::playBlast(float duration, bool /*bPlaySFX*/) {
    playEffectsPack("blast", {0, -1.8f}, {1, 1}, [duration](eng::GameObject* o) { eng::destroy(o, duration); });
}
void MonsterSprite::playBleedingEffect(float duration, bool bPlaySFX) {
    playEffectsPack("blood_drop", {0, -2.3f}, {0.5f, 0.5f}, [duration](eng::GameObject* o) { eng::destroy(o, duration); });
    if (bPlaySFX) playSoundEffect("effect/bleeding_sound", false);
}
// The pack is resized and placed in the callback, after mirroring, while the sound is asked for at
// once. The removal time therefore counts from the arrival of the template.
void MonsterSprite::playLeechEffect(float duration, bool bPlaySFX) {
    playEffectsPack("suck_blood", [duration](eng::GameObject* o) {
        scaleTo(o, 1.5f);
        setLocal(o, 0, -1.5f);
        eng::destroy(o, duration);
    });
    if (bPlaySFX) playSoundEffect("skill/leech_sound", false);
}
float MonsterSprite::playConfusionEffect(bool bPlaySFX) {
    // Read at the call and copied, so the callback needs no access to the actor when the template
    // arrives.
    const bool baby = isBaby();
    playEffectsPack("confusion", [baby](eng::GameObject* o) {
        scaleTo(o, 2);
        setLocal(o, 0, baby ? -4.2f : -3);
        eng::destroy(o, 0.7f);
    });
    if (bPlaySFX) playSoundEffect("effect/confusion_sound", false);
    return 0.7f;
}
namespace {
// Says which object magicPack fades to 0.8; None leaves the opacity of the template.
enum class Dim { None, Root, FirstChild };
// A pack of the magic family: dimmed to 0.8 (the root or its first child), scaled, placed, and
// its magic sound once it shows, when asked.
void magicPack(MonsterSprite* ms, const char* pack, Dim dim, float scale, float y, const char* sound, bool bPlaySFX) {
    // The sound waits for the picture here, unlike in members that play it at the call, and is
    // dropped if the actor has gone by then. The callback keeps the bare sound pointer, so callers
    // must pass a string literal or other text that lives on.
    MonsterSpriteRef self(ms);
    ms->playEffectsPack(pack, [self, dim, scale, y, sound, bPlaySFX](eng::GameObject* o) {
        if (dim == Dim::Root) MyUtils::setOpacity(o, 0.8f);
        if (dim == Dim::FirstChild && o->transform().childCount() > 0)
            MyUtils::setOpacity(&o->transform().childAt(0)->gameObject(), 0.8f);
        scaleTo(o, scale);
        setLocal(o, 0, y);
        if (MonsterSprite* m = self.get(); m && bPlaySFX) m->playMagicSFX(sound);
    });
}
}  // namespace

// Fades the whole pack, doubles it, lowers it by 1.7 and plays "magic/heal_sound" once it shows.
// The 0.4 is the caller's wait and does not depend on the load.
float MonsterSprite::playHealEffect(bool bPlaySFX) {
    magicPack(this, "treatment", Dim::Root, 2, -1.7f, "heal_sound", bPlaySFX);
    return 0.4f;
}
// Fades the first child alone, so the root and any other children keep their opacity.
float MonsterSprite::playRejuventationEffect(bool bPlaySFX) {
    magicPack(this, "distortion", Dim::FirstChild, 1.3f, -1.3f, "rejuvenation_sound", bPlaySFX);
    return 0.5f;
}
float MonsterSprite::playDispelEffect(bool bPlaySFX) {
    magicPack(this, "transfer", Dim::Root, 1.5f, -1.5f, "dispel_sound", bPlaySFX);
    return 0.5f;
}

namespace {
// A member whose callback only scales and places it.
std::function<void(eng::GameObject*)> placed(float scale, float y, float destroyAfter = -1) {
    // A negative destroyAfter, the default, schedules no removal; 0 or more does, counted from
    // when the instance is placed.
    return [scale, y, destroyAfter](eng::GameObject* o) {
        scaleTo(o, scale);
        setLocal(o, 0, y);
        if (destroyAfter >= 0) eng::destroy(o, destroyAfter);
    };
}
}  // namespace

namespace {
// A buff or a weakening: the pack scaled and placed; the seconds its caller waits.
float statPack(MonsterSprite* ms, const char* pack, float scale, float y, float seconds, float destroyAfter = -1) {
    // The seconds returned and destroyAfter are separate: the first is the caller's wait, the
    // second the life of the picture.
    ms->playEffectsPack(pack, placed(scale, y, destroyAfter));
    return seconds;
}
}  // namespace

float MonsterSprite::playSpeedUpEffect() { return statPack(this, "speed_up", 1.5f, -1.5f, 0.5f); }
// The caller waits 1 second, but no removal is passed on, so the picture's life is decided in
// playAnimation.
float MonsterSprite::playSpeedDownEffect() { return statPack(this, "slime_trap", 1.7f, -1.7f, 1); }
float MonsterSprite::playAttackUpEffect() { return statPack(this, "attack_up", 1.5f, -1.5f, 0.5f); }
// The last two arguments are the wait and the removal: the pack at scale 1 and y -1 is waited for
// 1 second and destroyed 1 second after it is placed.
float MonsterSprite::playAttackDownEffect() { return statPack(this, "attack_down", 1, -1, 1, 1); }
float MonsterSprite::playArmorUpEffect() { return statPack(this, "invincible", 1.5f, -1.5f, 0.5f); }
float MonsterSprite::playArmorDownEffect() { return statPack(this, "weakness_analysis", 1, -1, 0.5f); }
// The duration has no effect here; the pack keeps its template's opacity and its sound waits for
// the picture.
void MonsterSprite::playMagicProtectionEffect(float /*duration*/, bool bPlaySFX) {
    magicPack(this, "damage_bounce", Dim::None, 1.5f, -1.5f, "cast_positive_magic", bPlaySFX);
}
float MonsterSprite::playSilentEffect() {
    playEffectsPack("silent", {0, 1.3f}, {1.5f, 1.5f}, [](eng::GameObject* o) { eng::destroy(o, 1); });
    return 1;
}
// Only the child called "rage" is made half transparent; if the template has no such child the
// pack shows at its own opacity.
void MonsterSprite::playBerserkEffect() {
    playEffectsPack("rage", {0, -1.5f}, {1.5f, 1.5f}, [](eng::GameObject* o) {
        if (eng::GameObject* c = o->child("rage")) MyUtils::setOpacity(c, 0.5f);
    });
}

namespace {
// The three strikes and the frozen pair grow with the monster and sound whatever the caller asks.
void sized(MonsterSprite* ms, const char* pack, float k, float y, const char* sound) {
    // The monster's display scale multiplies the size but not the offset: k 2 on a monster of
    // scale 1.5 gives 3, with y still as passed. It is read at the call, not when the template
    // arrives.
    const float s = k * ms->getDisplayScale();
    ms->playEffectsPack(pack, placed(s, y));
    if (MonsterSprite::isDisplayEnabled()) SoundManager::play(sound);
}
}  // namespace

void MonsterSprite::playRockAttackEffect() { sized(this, "rock_attack", 2, -1.5f, "rock_attack_sound"); }
void MonsterSprite::playFireColumnEffect() { sized(this, "fire_column", 2, -1.35f, "fire_column_sound"); }
void MonsterSprite::playWindAttackEffect() { sized(this, "wind_attack", 2, -1.35f, "wind_attack_sound"); }
// Starts a chain of timed steps: the frozen pack now, the break-up after 0.5 seconds, and the
// removal of the frozen pack 0.5 seconds later, 1 second in all. Each step holds a reference to
// the actor and ends the chain if it has gone.
void MonsterSprite::playFrozenEffect() {
    sized(this, "frozen_retain", 1.5f, -1.35f, "frozen_sound");
    MonsterSpriteRef self(this);
    delayProcess(0.5f, [self] {
        if (MonsterSprite* ms = self.get()) ms->playFrozenDisappearEffect();
    });
}
// Can also be called by itself to thaw early; it still takes the frozen pack away after its own
// half second.
void MonsterSprite::playFrozenDisappearEffect() {
    sized(this, "frozen_disappear", 1.5f, -1.35f, "frozen_disappear_sound");
    MonsterSpriteRef self(this);
    delayProcess(0.5f, [self] {
        if (MonsterSprite* ms = self.get()) ms->removeFrozenEffect();
    });
}
// The name must match the pack played by playFrozenEffect, since playAnimation names the instance
// after it.
void MonsterSprite::removeFrozenEffect() { removeAnimation("frozen_retain"); }

void MonsterSprite::playIcicleEffect(float /*duration*/, bool bPlaySFX) {
    MonsterSpriteRef self(this);
    playEffectsPack("ice_thorn", [self](eng::GameObject* o) {
        MonsterSprite* ms = self.get();
        if (!ms) return;
        // From here on the layer knows it as "Icicle", so removeAnimation would have to be given
        // that name and not the pack's.
        o->setName("Icicle");
        // Scaling must come before heightOf, which measures the instance as it stands in the
        // world.
        scaleTo(o, 1.5f * ms->getDisplayScale());
        const eng::Vec2 p = ms->getCenterPosition();
        // Placed in world units above the actor's centre by the instance's own height: a centre at
        // y 1 and a height of 2 put it at y 3. Its z is kept.
        o->transform().setPosition({p.x, p.y + heightOf(o), o->transform().position().z});
    });
    if (bPlaySFX) playMagicSFX("icicle_sound");
}
// Placed like the icicle, but at the template's scale and under the pack's name. The sound is
// asked for at the call and does not wait for the load.
void MonsterSprite::playDevourSoulEffect(float /*duration*/, bool bPlaySFX) {
    MonsterSpriteRef self(this);
    playEffectsPack("undead_fire", [self](eng::GameObject* o) {
        MonsterSprite* ms = self.get();
        if (!ms) return;
        const eng::Vec2 p = ms->getCenterPosition();
        o->transform().setPosition({p.x, p.y + heightOf(o), o->transform().position().z});
    });
    if (bPlaySFX) playMagicSFX("devour_soul_sound");
}

// ---- "Cartoon Flash" members

float MonsterSprite::playParalyzeMagicAnim(bool bPlaySFX) {
    // The empty braces stand for no callback, which playAnimation allows; the flash then keeps
    // position 0 and scale 1.
    playCartoonFlash("FlashFX45_0", {});
    if (bPlaySFX) playMagicSFX("cast_negative_magic_sound");
    return 0.5f;
}

// ---- single animations

namespace {
// Loads "Anim/<name>" and hands the instance, named, to place.
void singleAnim(MonsterSprite* ms, std::string_view name, std::function<void(MonsterSprite*, eng::GameObject*)> place,
                const std::string& objectName = {}) {
    // Leaves before the load, so place is not called while the display is off. Sounds are up to
    // the calling member.
    if (!MonsterSprite::isDisplayEnabled()) return;
    const std::string tmpl = MonsterSprite::animTemplateName(name);
    loadFor(ms, MyUtils::templateKey(tmpl), "cannot find the animation template: " + tmpl,
            [objectName, tmpl, place = std::move(place)](MonsterSprite* m, const eng::GameObject* proto) {
                // The instance starts without a parent, outside any layer. The place function has
                // to attach it through onLayer or onSceneLayer, which destroy it when their layer
                // has gone.
                eng::GameObject* o = eng::instantiate(*proto, nullptr);
                // An instance the table does not name keeps its template's own name.
                o->setName(objectName.empty() ? tmpl.substr(tmpl.rfind('/') + 1) : objectName);
                o->setActive(true);
                place(m, o);
            });
}

// Under the actor's effect layer, in front of everything, at a scale.
bool onLayer(MonsterSprite* ms, eng::GameObject* o, float sx, float sy) {
    // False means the instance has been destroyed and the caller must stop using it. On success
    // the scale is set outright and every renderer gets the effect order; the mirroring step of
    // playAnimation is not part of this path.
    eng::Transform* layer = ms->effectLayer.get();
    if (!layer) {
        eng::destroy(o);
        return false;
    }
    o->transform().setParent(layer, false);
    o->transform().localScale = {sx, sy, 1};
    MyUtils::setSortingOrder(o, kOrder, true);
    return true;
}

// Under the battle scene's effect layer (gone when there is none).
bool onSceneLayer(MonsterSprite* ms, eng::GameObject* o) {
    // Goes by the scene the actor belongs to when the template arrives. Unlike onLayer it sets
    // neither scale nor sorting order, so a caller that needs them sets them afterwards.
    BattleScene* b = ms->bs.get();
    eng::Transform* layer = b ? b->getEffectLayer() : nullptr;
    if (!layer) {
        eng::destroy(o);
        return false;
    }
    o->transform().setParent(layer, false);
    return true;
}

// A baby's spark sits low; the others' lands anywhere near the middle, turned any way.
void scatter(MonsterSprite* ms, eng::GameObject* o) {
    // A baby takes no position draws, while the rotation below is drawn for every monster.
    if (ms->isBaby()) setLocal(o, 0, -0.7f);
    else setLocal(o, looks(-0.3f, 0.3f), looks(-0.3f, 0.3f));
    o->transform().localRotationZ = looksDegrees();
}
}  // namespace

// The animation is stretched sideways by 1.2: 2.04 by 1.7 for a grown monster and 1.02 by 0.85 for
// a baby.
void MonsterSprite::playCastMagicAnim(bool bPlaySFX) {
    singleAnim(this, "cast_magic", [](MonsterSprite* ms, eng::GameObject* o) {
        const float k = ms->isBaby() ? 0.85f : 1.7f;
        if (!onLayer(ms, o, 1.2f * k, k)) return;
        setLocal(o, 0, 0);
    }, "Cast Magic Anim");
    if (bPlaySFX) playSoundEffect("cast_magic_sound", false);
}
void MonsterSprite::playMagicEffect1Anim(bool bPlaySFX) {
    singleAnim(this, "magic_effect1", [](MonsterSprite* ms, eng::GameObject* o) {
        const float k = ms->isBaby() ? 0.5f : 1;
        if (!onLayer(ms, o, k, k)) return;
        scatter(ms, o);
    }, "Magic Effect1 Anim");
    if (bPlaySFX) playMagicSFX("cast_positive_magic_sound");
}
void MonsterSprite::playLightningSparkAnimation(bool bPlaySFX) {
    singleAnim(this, "lightning_spark", [](MonsterSprite* ms, eng::GameObject* o) {
        // The size varies between 0.8 and 1.2, which halving turns into 0.4 to 0.6 for a baby. It
        // is drawn when the template arrives, so with the display off there is no draw.
        float k = looks(0.8f, 1.2f);
        if (ms->isBaby()) k /= 2;
        if (!onLayer(ms, o, k, k)) return;
        scatter(ms, o);
    }, "Paralyzed Effect");
    if (bPlaySFX) playSoundEffect("effect/paralyzed_sound", false);
}
// A baby gets half the size and a lower place, like its other sparks, but the claw is not
// scattered or turned.
void MonsterSprite::playClawAttackEffect(bool bPlaySFX) {
    singleAnim(this, "claw_attack", [](MonsterSprite* ms, eng::GameObject* o) {
        const bool baby = ms->isBaby();
        const float k = baby ? 1.0f : 2.0f;
        if (!onLayer(ms, o, k, k)) return;
        setLocal(o, 0, baby ? -0.7f : 0);
    }, "Claw Attack Effect");
    if (bPlaySFX) playSoundEffect("skill/claw_attack_sound", false);
}
void MonsterSprite::playFearEffect(float /*duration*/, bool bPlaySFX) {
    if (bPlaySFX) playSoundEffect("effect/fear_sound", false);
    singleAnim(this, "fear_effect", [](MonsterSprite* ms, eng::GameObject* o) {
        if (!onLayer(ms, o, 1, 1)) return;
        const eng::Vec3 p = ms->transform().position();
        // The world position is set after onLayer, so the effect sits on the actor itself even if
        // the layer is offset from it. The layer's child keeps its own z.
        o->transform().setPosition({p.x, p.y, o->transform().position().z});
        MyUtils::setOpacity(o, 0.5f);
    });
}
void MonsterSprite::playSprayAuraAnimation(eng::Color color) {
    // Without a scene there is no layer to hold the aura, so the load is skipped. onSceneLayer
    // checks again, as the scene may end while the template loads.
    if (!bs.get()) return;
    singleAnim(this, "spray_aura", [color](MonsterSprite* ms, eng::GameObject* o) {
        if (!onSceneLayer(ms, o)) return;
        const eng::Vec2 c = ms->getCenterPosition();
        // The feet are half the visible height below the centre: a centre at y 2 and a height of 3
        // give 0.5.
        const float bottom = c.y - ms->getSpriteActualSize().y / 2;
        o->transform().setPosition({c.x, bottom, o->transform().position().z});
        if (eng::GameObject* s = o->child("Sprite")) MyUtils::setColor(s, color);
    });
}
void MonsterSprite::playSmokeAnim(bool bPlaySFX) {
    singleAnim(this, "smoke_puff", [](MonsterSprite* ms, eng::GameObject* o) {
        if (!onSceneLayer(ms, o)) return;
        const eng::Vec2 size = ms->getSpriteActualSize();
        // The puff grows with the visible height: a height of 2 gives scale 1, or 0.5 for a baby.
        const float k = size.y * (ms->isBaby() ? 0.25f : 0.5f);
        // Set before the placing below, because heightOf there must see the final size.
        o->transform().localScale = {k, k, 1};
        const eng::Vec2 c = ms->getCenterPosition();
        const float bottom = c.y - size.y / 2;
        // Raises the puff by half its own height from the feet, less 0.1: with the feet at y 1 and
        // a puff 1.2 high it goes to 1.5.
        o->transform().setPosition({c.x, bottom + heightOf(o) / 2 - 0.1f, o->transform().position().z});
        // Uses the actor's own animation order instead of the common effect order, so the smoke is
        // layered relative to this monster.
        MyUtils::setSortingOrder(o, ms->getAnimSortingOrder(), true);
    }, "Smoke Puff Animation");
    if (bPlaySFX) playSoundEffect("smoke_puff_sound", false);
}

// ---- particle members

float MonsterSprite::playParalyzedStatus() { return playParticleEffect("pe_paralyzed_status", {0, 0}, 1.3f, {}, true, false); }
// The status markers are played without automatic removal, so each play needs its matching remove
// with the same template name. Playing one that is still on the layer just switches it on again.
void MonsterSprite::removeParalyzedStatus() { removeStatus("pe_paralyzed_status"); }
// The 0.7 is the time the caller waits, not the life of the marker, which lasts until
// removeStunnedStatus.
float MonsterSprite::playStunnedStatus() { return playParticleEffect("pe_stunned_status", {0, 1.2f}, 0.7f, {}, true, false); }
void MonsterSprite::removeStunnedStatus() { removeStatus("pe_stunned_status"); }
float MonsterSprite::playChaosStatus() { return playParticleEffect("pe_chaos_status", {0, 1}, 1, {}, true, false); }
void MonsterSprite::removeChaosStatus() { removeStatus("pe_chaos_status"); }
float MonsterSprite::playHateStatus() { return playParticleEffect("pe_hate_status", {0, 1}, 1, {}, true, false); }
void MonsterSprite::removeHateStatus() { removeStatus("pe_hate_status"); }

namespace {
// Full keys with the folder, because these go through playSoundEffect and not playMagicSFX, which
// would add "magic/" a second time.
const std::string kNegativeSound = "magic/cast_negative_magic_sound";
const std::string kPositiveSound = "magic/cast_positive_magic_sound";
}  // namespace

// From here on the members are one-shot effects, yet like the markers they mostly ask for no
// removal; an instance still on the layer is switched on again by the next call.
float MonsterSprite::playEnergyLostEffect() { return playParticleEffect("pe_energy_lost", {0, 0}, 1, {}, true, false); }
float MonsterSprite::playFuriousStareEffect() { return playParticleEffect("pe_furious_stare", {0, 0}, 2.5f, {}, true, false); }
float MonsterSprite::playDarkBeetlesEffect() { return playParticleEffect("pe_dark_beetles", {0, 0}, 2.5f, {}, true, false); }
// The one particle member that asks for automatic removal: the instance is destroyed 1.5 seconds
// after it is made, so a later call loads a new one.
float MonsterSprite::playSwordWhirlEffect() {
    return playParticleEffect("pe_sword_whirl_effect", {0, -1}, 1.5f, {}, true, true);
}
// The slash sound is part of the effect and has no switch; it is asked for on every call, even
// when the instance is reused.
float MonsterSprite::playSwordSlashEffect() {
    return playParticleEffect("pe_sword_slash_effect", {0, 0}, 0.3f, "attack/attack_slash_sound", true, false);
}
float MonsterSprite::playCriticalUpEffect() { return playParticleEffect("pe_critical_up_effect", {0, 0.3f}, 1, {}, true, false); }
float MonsterSprite::playPoisonedEffect() { return playParticleEffect("pe_poisoned_effect", {0, 0.3f}, 1, {}, true, false); }
float MonsterSprite::playAngerEffect() { return playParticleEffect("pe_anger_effect", {0, 0.3f}, 1, {}, true, false); }
float MonsterSprite::playBloodlustEffect() { return playParticleEffect("pe_bloodlust_effect", {0, 0}, 1, {}, true, false); }
float MonsterSprite::playResistEffect() { return playParticleEffect("pe_resist_effect", {0, 0.5f}, 1, {}, true, false); }
// The caller's switch affects just the sound; the picture and the 1 second are the same either
// way. The members below that take bPlaySFX follow this pattern, except playEnhanceElementEffect.
float MonsterSprite::playWeakenEffect(bool bPlaySFX) {
    return playParticleEffect("pe_weaken_effect", {0, 0}, 1, bPlaySFX ? kNegativeSound : "", true, false);
}
float MonsterSprite::playDodgeDownEffect(bool bPlaySFX) {
    return playParticleEffect("pe_dodge_down_effect", {0, 0}, 1, bPlaySFX ? kNegativeSound : "", true, false);
}
float MonsterSprite::playMagicHitAnim(bool bPlaySFX) {
    return playParticleEffect("pe_magic_hit", {0, 0}, 1, bPlaySFX ? kNegativeSound : "", true, false);
}
float MonsterSprite::playNegativeMagicAnim(bool bPlaySFX) {
    return playParticleEffect("pe_negative_magic_aura", {0, -1.3f}, 1, bPlaySFX ? kNegativeSound : "", true, false);
}
float MonsterSprite::playConfusionMagicAnim(bool bPlaySFX) {
    return playParticleEffect("pe_confusion_magic", {0, 0}, 1, bPlaySFX ? kNegativeSound : "", true, false);
}
float MonsterSprite::playChaosEffect(bool bPlaySFX) {
    return playParticleEffect("pe_chaos_effect", {0, 0}, 1.2f, bPlaySFX ? kNegativeSound : "", true, false);
}
float MonsterSprite::playPositiveMagicAnim(bool bPlaySFX) {
    return playParticleEffect("pe_positive_magic_aura", {0, -1.3f}, 1, bPlaySFX ? kPositiveSound : "", true, false);
}
float MonsterSprite::playLossApEffect() { return playParticleEffect("pe_loss_ap_effect", {0, 0}, 1, {}, true, false); }
// The switch bPlaySFX has no effect here. An element outside the four shows nothing but still
// returns 2, so the caller's timing does not depend on the element.
float MonsterSprite::playEnhanceElementEffect(Const::Element element, bool /*bPlaySFX*/) {
    const char* name = nullptr;
    switch (element) {
        case Const::Element::Earth: name = "pe_enhance_earth"; break;
        case Const::Element::Water: name = "pe_enhance_water"; break;
        case Const::Element::Fire: name = "pe_enhance_fire"; break;
        case Const::Element::Wind: name = "pe_enhance_wind"; break;
        default: return 2;
    }
    // The earth effect is shifted right by 1; the other three are centred.
    const float x = element == Const::Element::Earth ? 1.0f : 0.0f;
    return playParticleEffect(name, {x, -1.5f}, 2, {}, true, false);
}
// The sound name goes to playSoundEffect as it stands, without the "magic/" folder the other magic
// effects use.
float MonsterSprite::playResurrectAnim(bool bPlaySFX) {
    return playParticleEffect("pe_resurrect_light", {0, -1.4f}, 3, bPlaySFX ? "resurrect_sound" : "", true, false);
}

// ---- the wings and the developer markers

float MonsterSprite::playAngelWingsEffect() {
    // Shown through the scene, not the actor's effect layer, so clearAnimation does not remove the
    // wings. Without a scene or display the same 3 seconds are returned.
    BattleScene* b = bs.get();
    if (!b || !isDisplayEnabled()) return 3;
    // The floating sprites' default order (-9999: on top).
    b->showFlyingSprite(MyUtils::getSpriteOrPlaceholder("effect_angel_wings"), getCenterPosition(), 0.7f, false, 2, 3,
                        false, -9999, [](eng::GameObject* o) {
                            // The wings fade as they say, not as a plain floating sprite does.
                            if (auto* r = o->get<eng::SpriteRenderer>()) eng::tw::kill(*r);
                            // Starts invisible, and must follow the kill above, since a fade still
                            // running on the renderer would overwrite this value.
                            MyUtils::setOpacity(o, 0);
                            Fade::To(o, 0.2f, 0.7f);
                            // The sprite may be gone before the fade-out begins, so the delayed
                            // step tests a reference. The delay of 0.2 and the 2.8 given to
                            // Fade::Out add up to the 3 seconds returned.
                            eng::Ref<eng::GameObject> ref(o);
                            MyUtils::delayProcess(0.2f, [ref] {
                                if (eng::GameObject* g = ref.get()) Fade::Out(g, 2.8f);
                            });
                        });
    return 3;
}

// Marks the standing point, the centre in red, the top in blue and the higher head point in
// yellow. With the standing point at y 1 and a height of 2, the top is at 3 and the head point at
// 1 + 2.5 = 3.5.
void MonsterSprite::testing_createAllPositionPoints() {
    const eng::Vec2 pos = getPosition();
    const float h = getSpriteActualSize().y;
    MyUtils::createCheckPoint(pos, 0.4f, -1);
    MyUtils::createCheckPoint(getCenterPosition(), MyUtils::Color32{255, 0, 0, 255}, 0.3f, -1);
    MyUtils::createCheckPoint({pos.x, pos.y + h}, MyUtils::Color32{0, 0, 255, 255}, 0.3f, -1);
    // The head's higher point: a quarter of the sprite above its top.
    MyUtils::createCheckPoint({pos.x, pos.y + h * 1.25f}, MyUtils::Color32{255, 255, 0, 255}, 0.3f, -1);
}
