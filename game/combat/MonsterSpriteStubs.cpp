// The actor's status-effect hooks and its presentation. What of the presentation is still to come
// is neutral: it logs that it is not there yet, changes nothing and returns its seconds.
#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"

void MonsterSprite::onEffectAffected(const Effect& e) {
    using T = Effect::Type;
    switch (e.type) {
        case T::Paralyzed: playParalyzedStatus(); break;
        case T::Stunned: playStunnedStatus(); break;
        case T::Chaos: playChaosStatus(); break;
        case T::Hate: playHateStatus(); break;
        case T::Invisible: fadeTo(0.4f, 1.0f); break;
        case T::Devoured: disappear(); break;
        case T::Marked: showTargetSign(); break;
        case T::Extra_Steps:
            extraSteps = e.value1;
            playSpeedUpEffect();
            break;
        default: break;
    }
}

void MonsterSprite::onEffectUnaffected(const Effect& e) {
    using T = Effect::Type;
    switch (e.type) {
        case T::Paralyzed: removeParalyzedStatus(); break;
        case T::Stunned: removeStunnedStatus(); break;
        case T::Chaos: removeChaosStatus(); break;
        case T::Hate: removeHateStatus(); break;
        case T::Invisible:
            fadeIn(1.0f);
            if (isDisplayEnabled()) SoundManager::play("become_visible_sound", 0, false, -1);
            break;
        case T::Devoured: appear(); break;
        // A caster that is gone hands over no killer: the owner dies in nobody's name.
        case T::Death_Mark: onDeathMarkGone(e.caster.get()); break;
        case T::Marked: hideTargetSign(); break;
        case T::Extra_Steps: extraSteps = 0; break;
        default: break;
    }
}

// ---- presentation played on the actor
void MonsterSprite::playAnimation(const std::string& name, eng::Vec2 /*localPos*/, eng::Vec2 /*scale*/,
                                  const std::string& folder, std::function<void(eng::GameObject*)> /*callback*/) {
    notBuiltYet(("playAnimation " + folder + "/" + name).c_str());
}
void MonsterSprite::playEffectsPack(const std::string& name, std::function<void(eng::GameObject*)> callback) {
    playAnimation(name, {0, 0}, {1, 1}, "Effects Pack", std::move(callback));
}
void MonsterSprite::playCartoonFlash(const std::string& name, std::function<void(eng::GameObject*)> callback) {
    playAnimation(name, {0, 0}, {1, 1}, "Cartoon Flash", std::move(callback));
}
float MonsterSprite::playParticleEffect(const std::string& name, eng::Vec2 /*localPos*/, float duration,
                                        const std::string& sound, bool /*bSetSortingOrder*/, bool /*bAutoDestroy*/) {
    notBuiltYet(("playParticleEffect " + name).c_str());
    if (!sound.empty()) playSoundEffect(sound, false);
    return duration;
}
void MonsterSprite::removeStatus(const std::string& name) { removeAnimation(name); }
void MonsterSprite::removeAnimation(const std::string& name) {
    if (eng::Transform* layer = effectLayer.get())
        if (eng::Transform* t = layer->find(name)) eng::destroy(&t->gameObject());
}
void MonsterSprite::clearAnimation() {
    eng::Transform* layer = effectLayer.get();
    if (!layer) return;
    for (size_t i = 0; i < layer->childCount(); ++i) eng::destroy(&layer->childAt(i)->gameObject());
}
void MonsterSprite::playMagicSFX(const std::string& name) {
    if (isValid() && isDisplayEnabled()) SoundManager::play("magic/" + name);
}
bool MonsterSprite::isFlipHorizontal() const {
    const eng::SpriteRenderer* s = sr.get();
    return s && s->transform().localScale.x < 0;
}
void MonsterSprite::updateObjectDisplayByDirection(eng::GameObject* obj) const {
    if (obj && isFlipHorizontal()) obj->transform().localScale.x = -obj->transform().localScale.x;
}
void MonsterSprite::playSmokeAnim(bool /*bPlaySFX*/) { notBuiltYet("playSmokeAnim"); }
void MonsterSprite::hideShieldAnim() {
    if (eng::GameObject* o = shieldAnim.get()) o->setActive(false);
}
void MonsterSprite::playParalyzedStatus() { notBuiltYet("playParalyzedStatus"); }
void MonsterSprite::removeParalyzedStatus() { removeStatus("pe_paralyzed_status"); }
void MonsterSprite::playStunnedStatus() { notBuiltYet("playStunnedStatus"); }
void MonsterSprite::removeStunnedStatus() { removeStatus("pe_stunned_status"); }
void MonsterSprite::playChaosStatus() { playParticleEffect("pe_chaos_status", {0, 1}, 1, {}, true, false); }
void MonsterSprite::removeChaosStatus() { removeStatus("pe_chaos_status"); }
void MonsterSprite::playHateStatus() { notBuiltYet("playHateStatus"); }
void MonsterSprite::removeHateStatus() { removeStatus("pe_hate_status"); }
void MonsterSprite::playSpeedUpEffect() { playEffectsPack("speed_up", {}); }
float MonsterSprite::playHealEffect(bool bPlaySFX) {
    playEffectsPack("treatment", {});
    if (bPlaySFX) playMagicSFX("heal_sound");
    return 0.4f;
}
float MonsterSprite::playAttackUpEffect() {
    playEffectsPack("attack_up", {});
    return 0.5f;
}
void MonsterSprite::playBerserkEffect() { playEffectsPack("rage", {}); }
float MonsterSprite::playPositiveMagicAnim(bool bPlaySFX) {
    playParticleEffect("pe_positive_magic_aura", {0, -1.3f}, 1, bPlaySFX ? "magic/cast_positive_magic_sound" : "",
                       false, true);
    return 1;
}
void MonsterSprite::clearExtraDisplay() {
    AttackableObject::clearExtraDisplay();
    clearAnimation();
}
